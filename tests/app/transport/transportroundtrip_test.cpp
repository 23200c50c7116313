// A model with transport, observations, calibration ranges and boreholes saved as the program
// saves it, reopened into a fresh program state from its folder and saved again: the store
// comes back as it was and the second save writes the same bytes as the first.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "../modelfile/modelfilefixture.h"
#include "common/modCommonFunctions.h"
#include "model/modEditElementsCreate.h"
#include "meshes/meshfiles.h"
#include "meshes/modGridFiles.h"
#include "modelfile/modCreateInput.h"
#include "modelfile/modReadInput.h"
#include "modelfile/modTransportInput.h"
#include "platform/datetime.h"

namespace {

namespace fs = std::filesystem;
using namespace korvane;
using modelfile_test::CountFlowElements;
using modelfile_test::FolderFiles;
using modelfile_test::Lines;
using modelfile_test::SplitLines;

// A model whose grid and mesh files go through the program's own grid and mesh modules, so that
// the concentration grid and the transport mesh travel as files of the model folder.
class TransportModel : public modelfile_test::Model {
 public:
  TransportModel() {
    st().windows.gridFiles = &grids_;
    st().windows.meshFiles = &meshes_;
  }

 private:
  modGridFiles::GridFiles grids_{st()};
  MeshFiles meshes_{st(), st().meshes};
};

// A mesh file of two triangles sharing a side, as the mesh generator leaves one.
const char* const kConcMesh =
    "4\n2\n5\n0\n"
    "0 100 100 1\n1 300 100 1\n2 300 300 1 3 4\n3 100 300 1\n"
    "0 0 1 2 -1 1 -1 0 1 2 .5 7 x\n"
    "1 0 2 3 -1 -1 0 3 4 1 0 0 x\n"
    "0 1 2 0 -1 0 -1 1\n"
    "1 2 0 1 3 0 1 0\n"
    "2 0 1 2 -1 0 -1 2\n"
    "3 2 3 0 -1 1 -1 3\n"
    "4 3 0 2 -1 1 -1 1 25\n";

// A ring through the corners, counter-clockwise as the files hold rings.
PolygonRecord Ring(const State& st, std::vector<PointRecord> corners) {
  return modelfile_test::Ring(st, std::move(corners));
}

// An ellipse whose angle is one the files' whole degrees give back: the reader takes the angle
// as degrees times pi over 180, the gradient observation's as degrees over 180 times pi.
EllipseRecord Ellipse(double xc, double yc, double a, double b, double angle) {
  EllipseRecord e;
  e.xc = xc;
  e.yc = yc;
  e.a = a;
  e.b = b;
  e.angle = angle;
  return e;
}

template <class Record>
Record& Add(State& st, ElementArray<Record>& array, int typeId) {
  modEditElements::CreateElement(st, typeId);
  return array.Last();
}

// ---- The hand-built model ----

// Every transport, observation, borehole and calibration-range field away from its default.
void EveryFieldModel(State& st) {
  ModelStore& m = st.model;
  ModelRecord& record = *st.workspace.ActiveModel();
  record.Name = "Plume study";
  record.Author = "A. Modeller";
  record.Description = "Solvent plume below the works";
  record.Created = platform::ParseDate("2021-04-05 06:07:08").value();
  record.LengthUnit = 3;
  record.TimeUnit = 2;
  st.view.ShowTransportMesh = true;

  TransportStore& t = m.Transport;
  t.SpeciesCount = 3;
  t.Species[0] = {"TCE", 0.0025, 1.5e-5, 131.4, 0.75, false};
  t.Species[1] = {"cis DCE", -0.001, 2e-5, 96.9, 0.0, true};
  t.Species[2] = {"Vinyl chloride", 0.125, 3e-5, 62.5, 0.01, false};
  t.DaughterSpecies = {1, 2, 0, 0, 0, 0, 0};
  t.DaughterYield = {0.75, 0.5, 0.25, 0, 0, 0, 0};
  t.SoilTypes.Clear();
  SoilTypeRecord& sand = t.SoilTypes[t.SoilTypes.Append()];
  sand.Name = "Sandy loam";
  sand.BulkDensity = 1.65;
  sand.Isotherms = {{IsothermKind::Linear, 0.25, 1.0, 0.0},
                    {IsothermKind::Freundlich, 0.5, 0.8, 0.0},
                    {IsothermKind::Langmuir, 0.125, 1.0, 40.0},
                    {}};
  SoilTypeRecord& peat = t.SoilTypes[t.SoilTypes.Append()];
  peat.Name = "Peat";
  peat.BulkDensity = 1.1;
  peat.Isotherms = {{IsothermKind::Linear, 2.5, 1.0, 0.0}, {}, {}, {}};
  CationExchangeRecord& exchange = t.CationExchanges[0];
  exchange.Active = true;
  exchange.SoilType = 1;
  exchange.CationCount = 2;
  exchange.Cations = {0, 2, 0, 0, 0, 0, 0};
  exchange.Valence = {1, 2, 0, 0, 0, 0, 0};
  exchange.Selectivity = {0, 3.5, 0, 0, 0, 0, 0};
  exchange.AnionActivity = 0.01;
  exchange.CEC = 0.05;
  CationExchangeRecord& off = t.CationExchanges[1];
  off.Active = false;
  off.SoilType = 0;
  off.CationCount = 1;
  off.Cations = {2, 0, 0, 0, 0, 0, 0};
  off.Valence = {3, 0, 0, 0, 0, 0, 0};
  off.AnionActivity = 0.02;
  off.CEC = 0.5;

  TransportSettings& s = t.Settings;
  s.TransportMethod = TransportMethod::Streamline;
  s.DispersionMethod = 1;
  s.AdvectionStepKind = 2;
  s.TransportOutputTimes = {0.0, 10.0, 25.5, 0.0};  // the reader keeps a spare entry
  s.TransportOutputTimeCount = 3;
  s.TransportWriteInterval = 2.0;
  s.TransportTimeStep = 0.5;
  s.AdvectionTimeStep = 0.25;
  s.AdvectionSpaceStep = 3.0;
  s.TemporalWeight = 0.625;
  s.UpstreamWeight = 0.125;
  s.Dispersivity = {12.5, 1.25, 0.125, 0.0};
  s.TransportDiscretisation = TransportDiscretisation::Grid;

  GridFrame& grid = t.Grid;
  grid.x0 = 50.0;
  grid.y0 = 60.0;
  grid.angle = 0.0;
  grid.nx = 3;
  grid.ny = 2;
  grid.xs = {0.0, 100.0, 150.0, 400.0};
  grid.ys = {0.0, 200.0, 350.0};
  grid.isValid = true;
  grid.window = {410.0, 450.0, 50.0, 60.0};
  grid.resolution = 2;

  MeshGenerationSettings& mesh = t.Mesh;
  mesh.Boundary = Ring(st, {{0, 0}, {500, 0}, {500, 500}, {0, 500}});
  mesh.BoundaryDefined = true;
  mesh.ReferenceSpacing = 25.0;
  mesh.DomainSpacing = 2.0;
  mesh.InhomSpacing = 0.5;
  mesh.LakeSpacing = 0.75;
  mesh.RiverSpacing = 0.25;
  mesh.SourceSpacing = 1.5;
  mesh.UseSourceSpacing = false;
  mesh.ThinInhomSpacing = 0.375;
  mesh.WellSpacing = 0.125;

  SourceZoneRecord& spill = Add(st, m.SourceZones, ElementType::SourceZone);
  spill.Name = "Tank farm spill";
  spill.Outline = Ring(st, {{100, 100}, {200, 100}, {200, 200}, {100, 200}});
  spill.Conc = {100.0, 5.0, 0.5};
  spill.Sorbed = {10.0, 0.5, 0.05};
  spill.SourceKind = SourceZoneKind::ConstantSource;
  SourceZoneRecord& recharge = Add(st, m.SourceZones, ElementType::SourceZone);
  recharge.Name = "Lagoon";
  recharge.Outline = Ring(st, {{250, 250}, {300, 250}, {275, 300}});
  recharge.Conc = {1.0, 2.0, 3.0};
  recharge.SourceKind = SourceZoneKind::ContaminatedRecharge;
  recharge.Disabled = true;
  SourceZoneRecord& initial = Add(st, m.SourceZones, ElementType::SourceZone);
  initial.Name = "Old plume";
  initial.Outline = Ring(st, {{300, 300}, {400, 300}, {400, 400}});
  initial.Conc = {0.25, 0.0, 0.125};
  initial.Sorbed = {0.0, 0.0, 0.5};
  initial.SourceKind = SourceZoneKind::InitialConditions;
  EllSourceZoneRecord& drum = Add(st, m.EllSourceZones, ElementType::EllSourceZone);
  drum.Name = "Drum store";
  drum.Ellipse = Ellipse(150.0, 350.0, 40.0, 20.0, 45 * kPi / 180);
  drum.Conc = {7.0, 8.0, 9.0};
  drum.Sorbed = {0.5, 0.25, 0.125};
  drum.SourceKind = SourceZoneKind::ConstantSource;
  drum.Disabled = true;
  EllSourceZoneRecord& halo = Add(st, m.EllSourceZones, ElementType::EllSourceZone);
  halo.Name = "Halo";
  halo.Ellipse = Ellipse(350.0, 150.0, 30.0, 10.0, 0.0);
  halo.Conc = {0.5, 0.5, 0.5};
  halo.SourceKind = SourceZoneKind::InitialConditions;
  SoilZoneRecord& lens = Add(st, m.SoilZones, ElementType::SoilZone);
  lens.Name = "Peat lens";
  lens.Outline = Ring(st, {{50, 400}, {150, 400}, {150, 450}, {50, 450}});
  lens.SoilType = 1;
  lens.Disabled = true;
  EllSoilZoneRecord& pocket = Add(st, m.EllSoilZones, ElementType::EllSoilZone);
  pocket.Name = "Sand pocket";
  pocket.Ellipse = Ellipse(420.0, 420.0, 25.0, 12.5, 90 * kPi / 180);
  pocket.SoilType = 0;
  EllSoilZoneRecord& fen = Add(st, m.EllSoilZones, ElementType::EllSoilZone);
  fen.Name = "Fen";
  fen.Ellipse = Ellipse(80.0, 80.0, 20.0, 10.0, 0.0);
  fen.SoilType = 1;
  fen.Disabled = true;
  // Under the streamline method analytic sources are written disabled: these are disabled.
  PlaneSourceRecord& plane = Add(st, m.PlaneSources, ElementType::PlaneSource);
  plane.Name = "Trench";
  plane.SourceKind = PlaneSourceKind::Pulse;
  plane.Segment.x = {10.0, 20.0};
  plane.Segment.y = {30.0, 40.0};
  plane.Segment.nDefined = 2.0;
  plane.StartTime = 1.5;
  plane.EndTime = 20.0;
  plane.Conc = {3.0, 2.0, 1.0};
  plane.PDDecay = true;
  plane.Disabled = true;
  PlaneSourceRecord& wall = Add(st, m.PlaneSources, ElementType::PlaneSource);
  wall.Name = "Leaking wall";
  wall.SourceKind = PlaneSourceKind::ConstantConcentration;
  wall.Segment.x = {60.0, 60.0};
  wall.Segment.y = {10.0, 90.0};
  wall.Segment.nDefined = 2.0;
  wall.StartTime = 4.0;
  wall.EndTime = 1E+99;
  wall.Conc = {0.5, 0.25, 0.125};
  wall.Disabled = true;
  PointSourceRecord& point = Add(st, m.PointSources, ElementType::PointSource);
  point.Name = "Injection test";
  point.SourceKind = PointSourceKind::Pulse;
  point.Position = {222.5, 111.25};
  point.StartTime = 2.0;
  point.EndTime = 8.0;
  point.Mass = {1000.0, 500.0, 250.0};
  point.Disabled = true;
  PointSourceRecord& spillPoint = Add(st, m.PointSources, ElementType::PointSource);
  spillPoint.Name = "Tanker";
  spillPoint.SourceKind = PointSourceKind::InstantaneousSpill;
  spillPoint.Position = {20.0, 480.0};
  spillPoint.StartTime = 3.0;
  spillPoint.EndTime = 3.0;
  spillPoint.Mass = {40.0, 0.0, 4.0};
  spillPoint.PDDecay = true;
  spillPoint.Disabled = true;
  // Two fronts that meet end to start, and one of three nodes.
  for (const std::vector<PointRecord>& nodes : std::vector<std::vector<PointRecord>>{
           {{0, 0}, {10, 0}}, {{10, 0}, {20, 0}}, {{100, 10}, {110, 20}, {130, 20}}}) {
    PolylineRecord& front = Add(st, m.InjectionFronts, ElementType::InjectionFront);
    for (const PointRecord& p : nodes) modGeometry::AddPolylineNode(st, front, p.x, p.y);
  }
  for (const PointRecord& p : {PointRecord{120.5, 130.25}, PointRecord{-40.0, 77.0}}) {
    ConcObsPointRecord& obs = m.ConcObsPoints[m.ConcObsPoints.Append()];
    obs.X = p.x;
    obs.Y = p.y;
  }

  // Flow elements that carry concentrations into the transport domain, and calibration ranges.
  WellRecord& well = Add(st, m.Wells, ElementType::Well);
  well.Name = "Supply well";
  well.X = 175.0;
  well.Y = 225.0;
  well.Discharge = 500.0;
  well.Radius = 0.25;
  well.Conc = {0.5, 0.25, 0.0};
  const std::array<std::array<double, 3>, 3> riverNodes{{{60.0, 300.0, 12.0}, {200.0, 300.0, 11.5}, {420.0, 300.0, 11.0}}};
  RiverRecord& river = modelfile_test::AddHeadRiver(st, "Mill race", riverNodes);
  river.Conc = {0.125, 0.0, 0.25};
  PolyInhomRecord& inhom = Add(st, m.PolyInhoms, ElementType::PolyInhom);
  inhom.Name = "Gravel channel";
  inhom.Polygon = Ring(st, {{-900, -900}, {-800, -900}, {-800, -800}, {-900, -800}});
  inhom.Conductivity = 40.0;
  inhom.Porosity = 0.3;
  inhom.HasCalibRange = true;
  inhom.RangeLow = 10.0;
  inhom.RangeHigh = 160.0;
  CircleElementRecord& disc = Add(st, m.CirInhoms, ElementType::CirInhom);
  disc.Name = "Clay disc";
  disc.Circle = {-500.0, -500.0, 50.0};
  disc.Conductivity = 0.5;
  disc.HasCalibRange = true;
  disc.RangeLow = 0.05;
  disc.RangeHigh = 5.0;
  CircleElementRecord& pond = Add(st, m.CirAreaSinks, ElementType::CirAreaSink);
  pond.Name = "Infiltration pond";
  pond.Circle = {-700.0, 700.0, 30.0};
  pond.Rate = 0.002;
  pond.IsRecharge = true;
  pond.HasCalibRange = true;
  pond.RangeLow = 0.0005;
  pond.RangeHigh = 0.008;

  m.HeadObservations[m.HeadObservations.Append()] = {100.0, 250.5, 12.25, 0.0, "Well at the mill"};
  m.HeadObservations[m.HeadObservations.Append()] = {-20.0, 40.0, 9.5, 0.0, "P7"};
  m.BaseFlowObservations[m.BaseFlowObservations.Append()] = {200.0, 300.0, 1500.0, 0, 0, "Gauge at the weir"};
  m.GradientObservations[m.GradientObservations.Append()] = {5.0, 6.0, 0.001, kPi / 4, "Slope north east"};
  m.LakeObservations[m.LakeObservations.Append()] = {50.0, 25.0, 0, -0.5, "Pond flux"};
  BoreholeRecord& hole = m.Boreholes[m.Boreholes.Append()];
  modelfile_test::FillTwoStrataBorehole(hole);
  BoreholeRecord& log = m.Boreholes[m.Boreholes.Append()];
  log.Name = "Trial pit";
  log.X = -300.0;
  log.Y = 120.5;
  log.SurfaceElevation = 55.5;
  log.StratumCount = 1;
  log.Conductivity = {3.0};
  log.VertConductivity = {0.3};
  log.Porosity = {0.25};
  log.Thickness = {2.5};
  log.StratumBottom = {50.25};
  log.FormationName = {"Made ground"};
  CountFlowElements(st);
}

// ---- The comparison ----

// What the files do not carry, set in the expected store as the reopened model holds it:
// - every record's Label and the zones' map labels: drawn from the view's settings, not saved;
// - a base-flow observation's river and segment, a lake-flux observation's lake: found again
//   when the observation is moved (the observations file holds the position and the value);
// - a head observation's direction: the head lines hold none;
// - a concentration monitoring point's name: "ConcObsPoints" lines hold x and y only;
// - a borehole's label;
// - the species after the species count, and the cation-exchange reactions after the soil
//   types: neither is written;
// - the parent-daughter chain unless a parent-daughter source is written (its lines carry it);
// - the mesh boundary's node limit and its discontinuous-boundary choice: no tag holds them;
// - the transport settings that the method or discretisation does not write: the analytical
//   precision and flow kind (analytical only), the plotting window and resolution (analytic
//   window only), the mesh output choices (mesh only): a reopened model holds a new model's;
// - the time step under the analytical method: the file holds the longest step between the
//   output times in its place;
// - the calibration groups and the calibration settings: kept in memory for the session only.
// The models here also keep away from what the transport input cannot tell apart:
// - an elliptical source zone of contaminated recharge: written as "EllSourceZone" with the
//   end time of a constant source, it reads back as a constant source;
// - a plane source released at once, or one whose geometry line held a fifth number: written
//   with its start and end times as a pulse;
// - an enabled analytic source under any method but the analytical one: written "Disable", as
//   the transport engine must not take it, it reads back disabled.
void TakeUncarried(const State& reopened, State& expected) {
  ModelStore& m = expected.model;
  const ModelStore& r = reopened.model;
  for (SourceZoneRecord& z : m.SourceZones) z.Label = false;
  for (EllSourceZoneRecord& z : m.EllSourceZones) z.Label = false;
  for (SoilZoneRecord& z : m.SoilZones) z.Label = false;
  for (EllSoilZoneRecord& z : m.EllSoilZones) z.Label = false;
  for (PlaneSourceRecord& z : m.PlaneSources) z.Label = false;
  for (PointSourceRecord& z : m.PointSources) z.Label = false;
  for (BaseFlowObservationRecord& o : m.BaseFlowObservations) o.RiverIndex = o.SegmentIndex = 0;
  for (LakeObservationRecord& o : m.LakeObservations) o.LakeIndex = 0;
  for (ObservationRecord& o : m.HeadObservations) o.Direction = 0.0;
  for (ConcObsPointRecord& o : m.ConcObsPoints) o.Name.clear();
  for (BoreholeRecord& b : m.Boreholes) b.Label = false;
  TransportStore& t = m.Transport;
  const TransportStore& rt = r.Transport;
  for (std::size_t j = static_cast<std::size_t>(std::max(t.SpeciesCount, 0)); j < t.Species.size(); ++j)
    t.Species[j] = rt.Species[j];
  for (std::size_t i = 0; i < t.CationExchanges.size(); ++i) {
    CationExchangeRecord& rx = t.CationExchanges[i];
    const CationExchangeRecord& back = rt.CationExchanges[i];
    if (static_cast<int>(i) >= t.SoilTypes.Count() || rx.CationCount <= 0) {
      rx = back;
      continue;
    }
    rx.Selectivity[0] = back.Selectivity[0];  // unused: the base cation's line holds 0.0 there
    for (std::size_t k = static_cast<std::size_t>(rx.CationCount); k < rx.Cations.size(); ++k) {
      rx.Cations[k] = back.Cations[k];
      rx.Valence[k] = back.Valence[k];
      rx.Selectivity[k] = back.Selectivity[k];
    }
  }
  // The transport mesh is read from the folder's mesh file when the transport input reads its
  // mesh, which it does under the mesh discretisation only.
  if (t.Settings.TransportDiscretisation != TransportDiscretisation::Mesh) m.TransportMesh = r.TransportMesh;
  const bool chain = std::any_of(m.PlaneSources.begin(), m.PlaneSources.end(), [](auto& s) { return s.PDDecay; }) ||
                     std::any_of(m.PointSources.begin(), m.PointSources.end(), [](auto& s) { return s.PDDecay; });
  for (std::size_t j = 0; j < t.DaughterSpecies.size(); ++j) {
    if (chain && j < static_cast<std::size_t>(t.SpeciesCount)) continue;
    t.DaughterSpecies[j] = rt.DaughterSpecies[j];
    t.DaughterYield[j] = rt.DaughterYield[j];
  }
  t.Mesh.MaxNodes = rt.Mesh.MaxNodes;
  t.Mesh.IncludeDiscontinuous = rt.Mesh.IncludeDiscontinuous;
  TransportSettings& s = t.Settings;
  const TransportSettings& rs = rt.Settings;
  if (s.TransportMethod != TransportMethod::Analytical) {
    s.AnalyticPrecision = rs.AnalyticPrecision;
    s.AnalyticFlowKind = rs.AnalyticFlowKind;
  } else {
    s.TransportTimeStep = rs.TransportTimeStep;
  }
  if (s.TransportDiscretisation != TransportDiscretisation::AnalyticWindow) {
    s.AnalyticWindow = rs.AnalyticWindow;
    s.AnalyticResolution = rs.AnalyticResolution;
  }
  if (s.TransportDiscretisation != TransportDiscretisation::Mesh) {
    s.MeshBNAOutput = rs.MeshBNAOutput;
    s.MeshDXFOutput = rs.MeshDXFOutput;
  }
  t.NextSourceZoneKind = rt.NextSourceZoneKind;  // the map's next choice, not the model's
}

// The transport records field by field.
auto Fields(const SpeciesRecord& r) {
  return std::tie(r.Name, r.DecayRate, r.DiffusionCoeff, r.MolecularWeight, r.BackgroundConc, r.Disabled);
}
auto Fields(const SorptionIsotherm& r) { return std::tie(r.Kind, r.K, r.FreundlichN, r.Capacity); }
auto Fields(const CationExchangeRecord& r) {
  return std::tie(r.Active, r.SoilType, r.Cations, r.Selectivity, r.Valence, r.AnionActivity, r.CEC, r.CationCount);
}
auto Fields(const SourceZoneRecord& r) {
  return std::tie(r.Name, r.Outline, r.Conc, r.Sorbed, r.SourceKind, r.Disabled, r.Label);
}
auto Fields(const EllSourceZoneRecord& r) {
  return std::tie(r.Name, r.Ellipse, r.Conc, r.Sorbed, r.SourceKind, r.Disabled, r.Label);
}
auto Fields(const SoilZoneRecord& r) { return std::tie(r.Name, r.Outline, r.SoilType, r.Disabled, r.Label); }
auto Fields(const EllSoilZoneRecord& r) { return std::tie(r.Name, r.Ellipse, r.SoilType, r.Disabled, r.Label); }
auto Fields(const PlaneSourceRecord& r) {
  return std::tie(r.Name, r.SourceKind, r.Segment, r.StartTime, r.EndTime, r.Conc, r.PDDecay, r.Disabled, r.Label,
                  r.ExtraValue);
}
auto Fields(const PointSourceRecord& r) {
  return std::tie(r.Name, r.SourceKind, r.Position, r.StartTime, r.EndTime, r.Mass, r.PDDecay, r.Disabled, r.Label);
}
auto Fields(const TransportSettings& r) {
  return std::tie(r.TransportMethod, r.DispersionMethod, r.AdvectionStepKind, r.TransportOutputTimes,
                  r.TransportOutputTimeCount, r.TransportWriteInterval, r.TransportTimeStep, r.AdvectionTimeStep,
                  r.AdvectionSpaceStep, r.TemporalWeight, r.UpstreamWeight, r.AnalyticPrecision,
                  r.TransportDiscretisation, r.AnalyticFlowKind, r.Dispersivity, r.ImportInitialConditions,
                  r.InitialConditionsFile, r.DiagnosticsOnly, r.AnalyticWindow, r.AnalyticResolution, r.MeshDXFOutput,
                  r.MeshBNAOutput);
}
template <class Record>
bool Same(const Record& a, const Record& b) {
  return Fields(a) == Fields(b);
}
bool Same(const SoilTypeRecord& a, const SoilTypeRecord& b) {
  return a.Name == b.Name && a.BulkDensity == b.BulkDensity && a.Isotherms.size() == b.Isotherms.size() &&
         std::equal(a.Isotherms.begin(), a.Isotherms.end(), b.Isotherms.begin(),
                    [](const SorptionIsotherm& x, const SorptionIsotherm& y) { return Same(x, y); });
}

bool SameGrid(const GridFrame& a, const GridFrame& b) {
  return std::tie(a.window, a.isValid, a.xs, a.ys, a.x0, a.y0, a.angle, a.nx, a.ny, a.resolution) ==
         std::tie(b.window, b.isValid, b.xs, b.ys, b.x0, b.y0, b.angle, b.nx, b.ny, b.resolution);
}

template <class Record, class Same>
void ExpectSameArray(const char* what, const ElementArray<Record>& expected, const ElementArray<Record>& actual,
                     Same same) {
  ASSERT_EQ(actual.Count(), expected.Count()) << what;
  for (int i = 0; i < expected.Count(); ++i) EXPECT_TRUE(same(expected[i], actual[i])) << what << " " << i;
}

template <class Record>
void ExpectSameArray(const char* what, const ElementArray<Record>& expected, const ElementArray<Record>& actual) {
  ExpectSameArray(what, expected, actual, [](const Record& a, const Record& b) { return Same(a, b); });
}

void ExpectSameStore(const State& expected, const State& actual) {
  const ModelStore& a = expected.model;
  const ModelStore& b = actual.model;
  const TransportStore& ta = a.Transport;
  const TransportStore& tb = b.Transport;
  EXPECT_EQ(tb.SpeciesCount, ta.SpeciesCount);
  for (std::size_t j = 0; j < ta.Species.size(); ++j) {
    EXPECT_TRUE(Same(tb.Species[j], ta.Species[j])) << "species " << j << " \"" << tb.Species[j].Name << "\"";
  }
  EXPECT_EQ(tb.DaughterSpecies, ta.DaughterSpecies);
  EXPECT_EQ(tb.DaughterYield, ta.DaughterYield);
  ExpectSameArray("soil type", ta.SoilTypes, tb.SoilTypes);
  for (std::size_t i = 0; i < ta.CationExchanges.size(); ++i) {
    const CationExchangeRecord& x = ta.CationExchanges[i];
    const CationExchangeRecord& y = tb.CationExchanges[i];
    EXPECT_TRUE(Same(y, x)) << "cation exchange " << i;
    EXPECT_EQ(y.Cations, x.Cations);
    EXPECT_EQ(y.Valence, x.Valence);
    EXPECT_EQ(y.Selectivity, x.Selectivity);
  }
  EXPECT_TRUE(Same(tb.Settings, ta.Settings)) << "transport settings";
  {
    const TransportSettings& x = ta.Settings;
    const TransportSettings& y = tb.Settings;
    EXPECT_EQ(y.TransportOutputTimes, x.TransportOutputTimes);
    EXPECT_EQ(y.Dispersivity, x.Dispersivity);
    EXPECT_EQ(std::tie(y.TransportMethod, y.DispersionMethod, y.AdvectionStepKind, y.TransportOutputTimeCount,
                       y.TransportWriteInterval, y.TransportTimeStep, y.AdvectionTimeStep, y.AdvectionSpaceStep,
                       y.TemporalWeight, y.UpstreamWeight, y.AnalyticPrecision, y.TransportDiscretisation,
                       y.AnalyticFlowKind, y.AnalyticResolution),
              std::tie(x.TransportMethod, x.DispersionMethod, x.AdvectionStepKind, x.TransportOutputTimeCount,
                       x.TransportWriteInterval, x.TransportTimeStep, x.AdvectionTimeStep, x.AdvectionSpaceStep,
                       x.TemporalWeight, x.UpstreamWeight, x.AnalyticPrecision, x.TransportDiscretisation,
                       x.AnalyticFlowKind, x.AnalyticResolution));
    EXPECT_TRUE(y.AnalyticWindow == x.AnalyticWindow);
  }
  EXPECT_TRUE(tb.Mesh == ta.Mesh) << "transport mesh boundary";
  EXPECT_TRUE(SameGrid(ta.Grid, tb.Grid)) << "concentration grid";
  EXPECT_TRUE(b.TransportMesh == a.TransportMesh)
      << "transport mesh " << b.TransportMesh.Loaded << " " << a.TransportMesh.Loaded << " " << b.TransportMesh.Nodes.size() << " " << a.TransportMesh.Nodes.size();
  ExpectSameArray("source zone", a.SourceZones, b.SourceZones);
  ExpectSameArray("elliptical source zone", a.EllSourceZones, b.EllSourceZones);
  ExpectSameArray("soil zone", a.SoilZones, b.SoilZones);
  ExpectSameArray("elliptical soil zone", a.EllSoilZones, b.EllSoilZones);
  ExpectSameArray("plane source", a.PlaneSources, b.PlaneSources);
  ExpectSameArray("point source", a.PointSources, b.PointSources);
  ExpectSameArray("injection front", a.InjectionFronts, b.InjectionFronts,
                  [](const PolylineRecord& x, const PolylineRecord& y) { return x == y; });
  ExpectSameArray("concentration monitoring point", a.ConcObsPoints, b.ConcObsPoints,
                  [](const ConcObsPointRecord& x, const ConcObsPointRecord& y) {
                    return std::tie(x.X, x.Y, x.Name) == std::tie(y.X, y.Y, y.Name);
                  });
  ExpectSameArray("well concentrations", a.Wells, b.Wells,
                  [](const WellRecord& x, const WellRecord& y) { return x.Conc == y.Conc; });
  ExpectSameArray("river concentrations", a.Rivers, b.Rivers,
                  [](const RiverRecord& x, const RiverRecord& y) { return x.Conc == y.Conc; });
  const auto sameRange = [](const auto& x, const auto& y) {
    return std::tie(x.HasCalibRange, x.RangeLow, x.RangeHigh) == std::tie(y.HasCalibRange, y.RangeLow, y.RangeHigh);
  };
  ExpectSameArray("inhomogeneity range", a.PolyInhoms, b.PolyInhoms, sameRange);
  ExpectSameArray("circular inhomogeneity range", a.CirInhoms, b.CirInhoms, sameRange);
  ExpectSameArray("circular recharge range", a.CirAreaSinks, b.CirAreaSinks, sameRange);
  const auto sameObservation = [](const ObservationRecord& x, const ObservationRecord& y) {
    return std::tie(x.X, x.Y, x.Value, x.Direction, x.Name) == std::tie(y.X, y.Y, y.Value, y.Direction, y.Name);
  };
  ExpectSameArray("head observation", a.HeadObservations, b.HeadObservations, sameObservation);
  ExpectSameArray("gradient observation", a.GradientObservations, b.GradientObservations, sameObservation);
  ExpectSameArray("base-flow observation", a.BaseFlowObservations, b.BaseFlowObservations,
                  [](const BaseFlowObservationRecord& x, const BaseFlowObservationRecord& y) {
                    return std::tie(x.X, x.Y, x.Value, x.RiverIndex, x.SegmentIndex, x.Name) ==
                           std::tie(y.X, y.Y, y.Value, y.RiverIndex, y.SegmentIndex, y.Name);
                  });
  ExpectSameArray("lake-flux observation", a.LakeObservations, b.LakeObservations,
                  [](const LakeObservationRecord& x, const LakeObservationRecord& y) {
                    return std::tie(x.X, x.Y, x.LakeIndex, x.Flux, x.Name) ==
                           std::tie(y.X, y.Y, y.LakeIndex, y.Flux, y.Name);
                  });
  ExpectSameArray("borehole", a.Boreholes, b.Boreholes, [](const BoreholeRecord& x, const BoreholeRecord& y) {
    return std::tie(x.X, x.Y, x.Name, x.StratumBottom, x.SurfaceElevation, x.MeasuredFromSurface, x.FormationName,
                    x.Conductivity, x.VertConductivity, x.Porosity, x.Thickness, x.StratumCount, x.Label) ==
           std::tie(y.X, y.Y, y.Name, y.StratumBottom, y.SurfaceElevation, y.MeasuredFromSurface, y.FormationName,
                    y.Conductivity, y.VertConductivity, y.Porosity, y.Thickness, y.StratumCount, y.Label);
  });
  EXPECT_EQ(actual.view.ShowTransportMesh, expected.view.ShowTransportMesh);
}

// Every file of the folder with the lines that hold the time of the write left out. The flow
// element blocks of the model file are the model file's own round trip, tested beside its
// reader: here its lines are compared without the blanks at their ends (a flow element's name).
FolderFiles SavedFiles(const fs::path& folder) {
  FolderFiles files = modelfile_test::FolderContents(folder);
  for (auto& [name, text] : files) {
    const bool modelFile = name == "tovel.dat" || fs::path(name).extension() == ".fwl";
    Lines lines = SplitLines(text);
    std::erase_if(lines, [](const std::string& l) { return l.rfind("* KRVN edited_: ", 0) == 0; });
    if (modelFile) {
      for (std::string& l : lines) l.erase(l.find_last_not_of(' ') + 1);
    }
    text = modelfile_test::JoinLines(lines);
  }
  return files;
}

bool Save(State& st) {
  modCreateInput::PrepareDerivedSettings(st);
  return modCreateInput::WriteToInputFile(st, true, false);
}

// Saves the model, reopens it from its folder into a fresh program state, compares the stores,
// saves the reopened model and compares every file of the folder with the first save's.
void ExpectSaveReopenSaveUnchanged(TransportModel& model) {
  State& st = model.st();
  const fs::path folder = st.workspace.ModelDirectory;
  ModelRecord& record = *st.workspace.ActiveModel();
  record.Location = folder.string();
  ASSERT_TRUE(Save(st));
  EXPECT_EQ(model.doubles().dialogs.Messages(), std::vector<std::string>{});
  const FolderFiles first = SavedFiles(folder);

  TransportModel reopened;
  State& again = reopened.st();
  again.workspace.ModelDirectory = folder;
  again.workspace.ActiveModel()->Location = folder.string();
  ASSERT_TRUE(modReadInput::ReadFlowInputFile(again, folder / (record.Name + ".fwl")));
  EXPECT_EQ(reopened.doubles().dialogs.Messages(), std::vector<std::string>{});
  TakeUncarried(again, st);
  ExpectSameStore(st, again);

  ASSERT_TRUE(Save(again));
  const FolderFiles second = SavedFiles(folder);
  for (const auto& [file, text] : first) {
    const auto it = second.find(file);
    if (it == second.end()) {
      ADD_FAILURE() << file << " is not written again";
    } else {
      EXPECT_EQ(it->second, text) << file;
    }
  }
  for (const auto& [file, text] : second) {
    if (first.find(file) == first.end()) ADD_FAILURE() << file << " is new at the second save";
  }
}

TEST(TransportRoundTrip, EveryFieldSavesReopensAndSavesUnchanged) {
  TransportModel model;
  EveryFieldModel(model.st());
  // The transport mesh is the generator's file of the folder, which a save leaves as it is.
  testing_support::writeFile(model.folder() / "ConcMesh.ftm", kConcMesh);
  model.st().windows.meshFiles->ReadmeshFTM(model.folder() / "ConcMesh.ftm", model.st().model.TransportMesh);
  ExpectSaveReopenSaveUnchanged(model);
}

// A front whose first node lies at a negative x: the writer keeps a blank between the keyword and
// the sign, and a file of an earlier save, which ran the two together, reads as the same front.
TEST(TransportRoundTrip, AStartFaceAtANegativeXKeepsItsKeywordApart) {
  TransportModel model;
  State& st = model.st();
  st.model.Transport.Settings.TransportMethod = TransportMethod::Streamline;
  PolylineRecord& front = Add(st, st.model.InjectionFronts, ElementType::InjectionFront);
  modGeometry::AddPolylineNode(st, front, -3675.25, -2759.25);
  modGeometry::AddPolylineNode(st, front, -3666.25, 2808.25);
  std::string text, message;
  ASSERT_TRUE(modTransportInput::TransportFileText(st, text, message)) << message;
  const Lines lines = SplitLines(text);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "StreamlineStartFace -3675.25 -2759.25 -3666.25  2808.25  100 "),
            lines.end())
      << text;

  for (const char* face : {"StreamlineStartFace -3675.25 -2759.25 -3666.25  2808.25  100 \n",
                           "StreamlineStartFace-3675.25 -2759.25 -3666.25  2808.25  100 \n"}) {
    SCOPED_TRACE(face);
    TransportModel earlier;
    const fs::path file = earlier.folder() / "earlier.brl";
    testing_support::writeFile(file, face);
    ASSERT_TRUE(modTransportInput::ReadTransportFile(earlier.st(), file, message)) << message;
    const ModelStore& m = earlier.st().model;
    ASSERT_EQ(m.InjectionFronts.Count(), 1);
    EXPECT_TRUE(m.InjectionFronts[0] == front);
    EXPECT_EQ(m.AdditionalCommands.size(), 0u);
  }
}

// ---- Models of random values ----

class RandomModel {
 public:
  RandomModel(State& st, unsigned seed) : st_(st), random_(seed) {}
  void Build();

 private:
  bool Coin() { return random_() % 2 != 0; }
  int Whole(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_); }
  double Uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random_); }
  // Coordinates in quarters and values in thousandths: numbers the files' texts carry exactly,
  // and whose sums and differences (a borehole's levels below its surface) are exact too.
  double Coordinate() { return std::round(Uniform(-5000, 5000) * 4) / 4; }
  double Value(double lo, double hi) { return std::round(Uniform(lo, hi) * 1000) / 1000; }
  // A time after `time`, in thousandths as well.
  double Later(double time) { return std::round((time + Value(0.5, 10)) * 1000) / 1000; }
  // A name of one to three words, or none.
  std::string Name(bool mayBeEmpty) {
    static const char* const kWords[] = {"North", "well", "MW-3", "deep", "Zone", "#7", "old", "A"};
    const int words = Whole(mayBeEmpty ? 0 : 1, 3);
    std::string name;
    for (int i = 0; i < words; ++i) name += std::string(i > 0 ? " " : "") + kWords[Whole(0, 7)];
    return name;
  }
  PolygonRecord Rectangle() {
    const double x = Coordinate(), y = Coordinate(), w = Whole(1, 400), h = Whole(1, 400);
    return Ring(st_, {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}});
  }
  SpeciesValues PerSpecies(int species) {
    SpeciesValues values{};
    for (int j = 0; j < species; ++j) values[static_cast<std::size_t>(j)] = Value(0, 100);
    return values;
  }
  void Transport();
  void Zones();
  void Observations();

  State& st_;
  std::mt19937 random_;
};

void RandomModel::Build() {
  ModelRecord& record = *st_.workspace.ActiveModel();
  record.Name = "Random";
  record.Author = Name(true);
  record.Description = Name(true);
  record.Created = platform::ParseDate("2022-01-01 00:00:00").value();
  record.LengthUnit = 3;
  record.TimeUnit = 2;
  st_.view.ShowTransportMesh = Coin();
  Transport();
  Zones();
  Observations();
  CountFlowElements(st_);
}

void RandomModel::Transport() {
  TransportStore& t = st_.model.Transport;
  t.SpeciesCount = Whole(1, TransportStore::kMaxSpecies);
  for (int j = 0; j < t.SpeciesCount; ++j) {
    SpeciesRecord& sp = t.Species[static_cast<std::size_t>(j)];
    sp = {Name(false), Value(-0.1, 0.1), Value(0, 0.01), Value(1, 300), Value(0, 5), Coin()};
    t.DaughterSpecies[static_cast<std::size_t>(j)] = Whole(0, t.SpeciesCount - 1);
    t.DaughterYield[static_cast<std::size_t>(j)] = Value(0, 1);
  }
  t.SoilTypes.Clear();
  const int soils = Whole(1, 3);
  for (int i = 0; i < soils; ++i) {
    SoilTypeRecord& soil = t.SoilTypes[t.SoilTypes.Append()];
    soil.Name = Name(false);
    soil.BulkDensity = Value(0.5, 2.5);
    soil.Isotherms.assign(static_cast<std::size_t>(t.SpeciesCount) + 1, SorptionIsotherm{});
    for (int j = 0; j < t.SpeciesCount; ++j) {
      SorptionIsotherm& iso = soil.Isotherms[static_cast<std::size_t>(j)];
      iso.Kind = Whole(IsothermKind::None, IsothermKind::Langmuir);
      if (iso.Kind == IsothermKind::None) continue;
      iso.K = Value(0.001, 10);
      if (iso.Kind == IsothermKind::Freundlich) iso.FreundlichN = Value(0.1, 2);
      if (iso.Kind == IsothermKind::Langmuir) iso.Capacity = Value(1, 100);
    }
  }
  // The reactions of the first soil types, each of at least one cation.
  const int reactions = Whole(0, soils);
  for (int i = 0; i < reactions; ++i) {
    CationExchangeRecord& rx = t.CationExchanges[static_cast<std::size_t>(i)];
    rx = CationExchangeRecord{};
    rx.Active = Coin();
    rx.SoilType = Whole(0, soils - 1);
    rx.CationCount = Whole(1, std::min(t.SpeciesCount, 7));
    for (int k = 0; k < rx.CationCount; ++k) {
      const auto c = static_cast<std::size_t>(k);
      rx.Cations[c] = Whole(0, t.SpeciesCount - 1);
      rx.Valence[c] = Whole(1, 3);
      if (k > 0) rx.Selectivity[c] = Value(0.1, 10);
    }
    rx.AnionActivity = Value(0, 0.1);
    rx.CEC = Value(0, 1);
  }

  TransportSettings& s = t.Settings;
  static const int kMethods[] = {TransportMethod::RandomWalk, TransportMethod::Streamline, TransportMethod::MMOC,
                                 TransportMethod::MOC,        TransportMethod::Eulerian,   TransportMethod::Analytical};
  s.TransportMethod = kMethods[Whole(0, 5)];
  const bool analytical = s.TransportMethod == TransportMethod::Analytical;
  s.DispersionMethod = analytical ? 2 : Whole(0, 2);
  s.AdvectionStepKind = Whole(0, 2);
  const int times = Whole(1, 5);
  s.TransportOutputTimes.clear();
  double time = Value(0, 10);
  for (int k = 0; k < times; ++k) {
    s.TransportOutputTimes.push_back(time);
    time = std::round((time + Value(0.5, 50)) * 1000) / 1000;
  }
  s.TransportOutputTimes.push_back(0.0);
  s.TransportOutputTimeCount = times;
  s.TransportWriteInterval = Whole(1, 5);
  s.TransportTimeStep = Value(0.01, 10);
  if (analytical) {
    // The analytical method steps by the longest step between its output times, as held.
    double step = 0.0;
    for (int k = 1; k < times; ++k) {
      step = std::max(step, s.TransportOutputTimes[static_cast<std::size_t>(k)] -
                                s.TransportOutputTimes[static_cast<std::size_t>(k - 1)]);
    }
    s.TransportTimeStep = step;  // as the writer derives it; the file holds its text
    s.AnalyticPrecision = Whole(1, 6);
    s.AnalyticFlowKind = Whole(0, 1);
  }
  s.AdvectionTimeStep = Value(0.001, 1);
  s.AdvectionSpaceStep = Value(0.001, 10);
  s.TemporalWeight = Value(0, 1);
  s.UpstreamWeight = Value(0, 1);
  s.Dispersivity = {Value(0, 50), Value(0, 5), Value(0, 1), 0.0};
  s.TransportDiscretisation = Whole(TransportDiscretisation::Grid, TransportDiscretisation::AnalyticWindow);
  if (s.TransportDiscretisation == TransportDiscretisation::Grid) {
    GridFrame& grid = t.Grid;
    grid.x0 = Coordinate();
    grid.y0 = Coordinate();
    grid.angle = Value(0, 1);
    grid.nx = Whole(1, 6);
    grid.ny = Whole(1, 6);
    grid.xs = {0.0};
    grid.ys = {0.0};
    for (int i = 0; i < grid.nx; ++i) grid.xs.push_back(grid.xs.back() + Whole(1, 200) * 0.5);
    for (int j = 0; j < grid.ny; ++j) grid.ys.push_back(grid.ys.back() + Whole(1, 200) * 0.5);
    grid.isValid = true;
    // The window and resolution that a grid file gives.
    grid.window = {grid.y0 + grid.ys.back(), grid.x0 + grid.xs.back(), grid.x0, grid.y0};
    grid.resolution = std::min(grid.nx, grid.ny);
  } else if (s.TransportDiscretisation == TransportDiscretisation::Mesh) {
    s.MeshBNAOutput = Coin();
    s.MeshDXFOutput = Coin();
  } else {
    // A plotting window of whole cells, at least sixteen a side as the file's reader takes them.
    const double x = Coordinate(), y = Coordinate(), size = Whole(1, 40) * 0.5;
    const int nx = Whole(16, 60), ny = Whole(16, 60);
    s.AnalyticWindow = {y + ny * size / 2, x + nx * size / 2, x - nx * size / 2, y - ny * size / 2};
    s.AnalyticResolution = std::max(nx, ny);
  }
  MeshGenerationSettings& mesh = t.Mesh;
  if (Coin()) {
    mesh.Boundary = Rectangle();
    mesh.BoundaryDefined = true;
    mesh.ReferenceSpacing = Value(1, 100);
    mesh.DomainSpacing = Value(0.1, 3);
    mesh.InhomSpacing = Value(0.1, 3);
    mesh.LakeSpacing = Value(0.1, 3);
    mesh.RiverSpacing = Value(0.1, 3);
    mesh.SourceSpacing = Value(0.1, 3);
    mesh.UseSourceSpacing = Coin();
    mesh.ThinInhomSpacing = Value(0.1, 3);
    mesh.WellSpacing = Value(0.1, 3);
  }
}

void RandomModel::Zones() {
  ModelStore& m = st_.model;
  const TransportStore& t = m.Transport;
  const int species = t.SpeciesCount;
  const bool analytical = t.Settings.TransportMethod == TransportMethod::Analytical;
  for (int k = Whole(0, 3); k > 0; --k) {
    SourceZoneRecord& zone = Add(st_, m.SourceZones, ElementType::SourceZone);
    zone.Name = Name(false);
    zone.Outline = Rectangle();
    zone.Conc = PerSpecies(species);
    zone.Sorbed = PerSpecies(species);
    zone.SourceKind = Whole(0, 2);
    zone.Disabled = Coin();
  }
  for (int k = Whole(0, 2); k > 0; --k) {
    EllSourceZoneRecord& zone = Add(st_, m.EllSourceZones, ElementType::EllSourceZone);
    zone.Name = Name(false);
    zone.Ellipse = Ellipse(Coordinate(), Coordinate(), Value(1, 100), Value(1, 100), Whole(0, 179) * kPi / 180);
    zone.Conc = PerSpecies(species);
    zone.Sorbed = PerSpecies(species);
    zone.SourceKind = Coin() ? SourceZoneKind::ConstantSource : SourceZoneKind::InitialConditions;
    zone.Disabled = Coin();
  }
  for (int k = Whole(0, 2); k > 0; --k) {
    SoilZoneRecord& zone = Add(st_, m.SoilZones, ElementType::SoilZone);
    zone.Name = Name(false);
    zone.Outline = Rectangle();
    zone.SoilType = Whole(0, t.SoilTypes.Count() - 1);
    zone.Disabled = Coin();
  }
  for (int k = Whole(0, 2); k > 0; --k) {
    EllSoilZoneRecord& zone = Add(st_, m.EllSoilZones, ElementType::EllSoilZone);
    zone.Name = Name(false);
    zone.Ellipse = Ellipse(Coordinate(), Coordinate(), Value(1, 100), Value(1, 100), Whole(0, 179) * kPi / 180);
    zone.SoilType = Whole(0, t.SoilTypes.Count() - 1);
    zone.Disabled = Coin();
  }
  // Analytic sources are enabled only under the analytical method: the file writes them
  // disabled under any other.
  for (int k = Whole(0, 2); k > 0; --k) {
    PlaneSourceRecord& src = Add(st_, m.PlaneSources, ElementType::PlaneSource);
    src.Name = Name(false);
    src.Segment.x = {Coordinate(), Coordinate()};
    src.Segment.y = {Coordinate(), Coordinate()};
    src.Segment.nDefined = 2.0;
    src.StartTime = Value(0, 10);
    const bool constant = Coin();
    src.SourceKind = constant ? PlaneSourceKind::ConstantConcentration : PlaneSourceKind::Pulse;
    src.EndTime = constant ? 1E+99 : Later(src.StartTime);
    src.Conc = PerSpecies(species);
    src.PDDecay = Coin();
    src.Disabled = !analytical || Coin();
  }
  for (int k = Whole(0, 2); k > 0; --k) {
    PointSourceRecord& src = Add(st_, m.PointSources, ElementType::PointSource);
    src.Name = Name(false);
    src.Position = {Coordinate(), Coordinate()};
    src.StartTime = Value(0, 10);
    const bool spill = Coin();
    src.SourceKind = spill ? PointSourceKind::InstantaneousSpill : PointSourceKind::Pulse;
    src.EndTime = spill ? src.StartTime : Later(src.StartTime);
    src.Mass = PerSpecies(species);
    src.PDDecay = Coin();
    src.Disabled = !analytical || Coin();
  }
  if (t.Settings.TransportMethod == TransportMethod::Streamline) {
    // Fronts of two to four nodes, each second one starting where the one before ends.
    PointRecord end{Coordinate(), Coordinate()};
    for (int k = Whole(1, 4); k > 0; --k) {
      PolylineRecord& front = Add(st_, m.InjectionFronts, ElementType::InjectionFront);
      PointRecord p = Coin() ? end : PointRecord{Coordinate(), Coordinate()};
      for (int n = Whole(2, 4); n > 0; --n) {
        modGeometry::AddPolylineNode(st_, front, p.x, p.y);
        end = p;
        p = {p.x + Whole(1, 50), p.y + Whole(-50, 50)};
      }
    }
  }
  for (int k = Whole(0, 3); k > 0; --k) {
    ConcObsPointRecord& obs = m.ConcObsPoints[m.ConcObsPoints.Append()];
    obs.X = Coordinate();
    obs.Y = Coordinate();
  }
  if (Coin()) {
    CircleElementRecord& lens = Add(st_, m.CirInhoms, ElementType::CirInhom);
    lens.Name = "Lens";
    lens.Circle = {Coordinate() + 20000, Coordinate(), Value(5, 300)};
    lens.Conductivity = Value(0.01, 100);
    lens.HasCalibRange = Coin();
    if (lens.HasCalibRange) {
      lens.RangeLow = Value(0.001, 0.01);
      lens.RangeHigh = Value(100, 1000);
    }
  }
}

void RandomModel::Observations() {
  ModelStore& m = st_.model;
  for (int k = Whole(0, 3); k > 0; --k)
    m.HeadObservations[m.HeadObservations.Append()] = {Coordinate(), Coordinate(), Value(-10, 100), 0.0, Name(true)};
  for (int k = Whole(0, 2); k > 0; --k)
    m.BaseFlowObservations[m.BaseFlowObservations.Append()] = {Coordinate(), Coordinate(), Value(-500, 500), 0, 0,
                                                               Name(true)};
  for (int k = Whole(0, 2); k > 0; --k)
    m.GradientObservations[m.GradientObservations.Append()] = {Coordinate(), Coordinate(), Value(0, 0.1),
                                                               Whole(0, 359) / 180.0 * kPi, Name(true)};
  for (int k = Whole(0, 2); k > 0; --k)
    m.LakeObservations[m.LakeObservations.Append()] = {Coordinate(), Coordinate(), 0, Value(-5, 5), Name(true)};
  for (int k = Whole(0, 2); k > 0; --k) {
    BoreholeRecord& hole = m.Boreholes[m.Boreholes.Append()];
    hole.Name = Name(true);
    hole.X = Coordinate();
    hole.Y = Coordinate();
    hole.SurfaceElevation = Whole(-40, 400) * 0.25;
    hole.MeasuredFromSurface = Coin();
    hole.StratumCount = Whole(0, 3);
    for (int j = 0; j < hole.StratumCount; ++j) {
      hole.Conductivity.push_back(Value(0.001, 100));
      hole.VertConductivity.push_back(Value(0.001, 10));
      hole.Porosity.push_back(Value(0.01, 0.5));
      hole.Thickness.push_back(Whole(1, 80) * 0.25);
      hole.StratumBottom.push_back(Whole(-400, 400) * 0.25);
      hole.FormationName.push_back(Name(true));
    }
  }
}

TEST(TransportRoundTrip, RandomModelsFromATableOfSeedsSaveReopenAndSaveUnchanged) {
  for (unsigned seed = 1; seed <= 200; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    TransportModel model;
    RandomModel(model.st(), seed).Build();
    if (model.st().model.Transport.Settings.TransportDiscretisation == TransportDiscretisation::Mesh) {
      testing_support::writeFile(model.folder() / "ConcMesh.ftm", kConcMesh);
      model.st().windows.meshFiles->ReadmeshFTM(model.folder() / "ConcMesh.ftm", model.st().model.TransportMesh);
    }
    ExpectSaveReopenSaveUnchanged(model);
    if (HasFailure()) break;  // one seed shows the fault; the rest would repeat it
  }
}

}  // namespace
