// A flow model saved, reopened and saved again: the reopened store holds what was saved, and
// the second save writes the same files (the model file, the engine input and their
// companions), for a model of every flow element kind, for models of random values and for the
// bundled examples.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "common/modCommonFunctions.h"
#include "geometry/modGeometryPolygon.h"
#include "geometry/modGeometryPolyline.h"
#include "model/modElementRecords.h"
#include "model/modSchedules.h"
#include "modelfile/modCreateInput.h"
#include "modelfile/modReadInput.h"
#include "modelfilefixture.h"

namespace {

using namespace korvane;
using namespace modelfile_test;
namespace fs = std::filesystem;

// The flow element types the model file carries, by their arrays.
constexpr int kFlowTypes[] = {
    ElementType::Well,        ElementType::HorWell,    ElementType::River,     ElementType::Lake,
    ElementType::CirLake,     ElementType::EllLake,    ElementType::PolyInhom, ElementType::ThinInhom,
    ElementType::CirInhom,    ElementType::PilotPoint, ElementType::RBFInhom,  ElementType::EllInhom,
    ElementType::SmoothInhom, ElementType::MLCirInhom, ElementType::MLInhom,   ElementType::BaseInhom,
    ElementType::AreaSink,    ElementType::CirAreaSink, ElementType::Qnorm,    ElementType::NoFlow,
    ElementType::Particle,    ElementType::PartCircle, ElementType::PartLine,  ElementType::Transect,
    ElementType::ZoneBudget,  ElementType::Headwater,
};

// What the model file does not carry, so that a reopened model starts without it:
// - free-form lakes (31): held in memory only, no block of the model file;
// - porosity zones (601): written as the porosity of polygonal inhomogeneities, no block of
//   their own;
// - pipelines: no line of their own, rebuilt from the rivers and lakes before every write;
// - the element and node selection, the run flags and history, the georeferencing in
//   progress: program state, on no line of any file;
// - submodels: their blocks name the mesh and property files of the mesh module, which this
//   model does not make;
// - the transport set-up, observations, calibration and boreholes: they travel in files of
//   their own, whose round trip is tested with those files.
// Fields that no line of the model file holds are listed in ForgetUncarriedFields.

// Sets the fields of `expected` that no line of the model file holds to what the reopened model
// has, each with the reason.
void ForgetUncarriedFields(ModelStore& expected, const ModelStore& reopened) {
  SolutionOptions& s = expected.Solution;
  s.AutoSave = reopened.Solution.AutoSave;              // a program option (Korvane.ini), no line
  s.CheckBeforeRun = reopened.Solution.CheckBeforeRun;  // a program option (Korvane.ini), no line
  TrackingSettings& t = expected.Tracking;
  t.QuickTrackForDurationOnly = reopened.Tracking.QuickTrackForDurationOnly;  // the map's own tracker
  // "CaptureAll n" is written only when capture zones are traced for all wells.
  if (!t.CaptureAll) t.ParticlesPerWell = reopened.Tracking.ParticlesPerWell;
  // A layered aquifer is written as its "MultiLayer" blocks of per-layer values; the one-layer
  // lines (conductivity and its range, storage, thickness, porosity, vertical flow, coast) are
  // not written.
  if (expected.Aquifer.LayerCount > 1) {
    AquiferSettings layered = expected.Aquifer;
    expected.Aquifer = reopened.Aquifer;
    expected.Aquifer.LayerCount = layered.LayerCount;
    expected.Aquifer.BaseElevation = layered.BaseElevation;
    expected.Aquifer.LayerConductivity = layered.LayerConductivity;
    expected.Aquifer.LayerThickness = layered.LayerThickness;
    expected.Aquifer.LayerPorosity = layered.LayerPorosity;
    expected.Aquifer.AquitardVerticalK = layered.AquitardVerticalK;
    expected.Aquifer.AquitardThickness = layered.AquitardThickness;
    expected.Aquifer.AquitardPorosity = layered.AquitardPorosity;
  }
  // The "CirLake", "EllipticalLake" and "EllipticalReservoir" lines hold no bed: reading gives
  // such a lake the bed values of a new one.
  const auto bedOf = [](auto& lake, const auto& read) {
    if (lake.Kind == LakeKind::ResistanceSpecified) return;
    lake.Depth = read.Depth;
    lake.BedConductivity = read.BedConductivity;
    lake.BedThickness = read.BedThickness;
  };
  for (int i = 0; i < std::min(expected.CirLakes.Count(), reopened.CirLakes.Count()); ++i)
    bedOf(expected.CirLakes[i], reopened.CirLakes[i]);
  for (int i = 0; i < std::min(expected.EllLakes.Count(), reopened.EllLakes.Count()); ++i)
    bedOf(expected.EllLakes[i], reopened.EllLakes[i]);
  // An ellipse's angle is written in degrees, as a number text of the model's digits: it comes
  // back to within that text's rounding.
  const auto angleOf = [](EllipseRecord& e, const EllipseRecord& read) {
    if (std::fabs(e.angle - read.angle) < 1e-12) e.angle = read.angle;
  };
  for (int i = 0; i < std::min(expected.EllLakes.Count(), reopened.EllLakes.Count()); ++i)
    angleOf(expected.EllLakes[i].Ellipse, reopened.EllLakes[i].Ellipse);
  for (int i = 0; i < std::min(expected.EllInhoms.Count(), reopened.EllInhoms.Count()); ++i)
    angleOf(expected.EllInhoms[i].Ellipse, reopened.EllInhoms[i].Ellipse);
  // A layered element holds one line per layer of the model: its values for layers below the
  // last are not written.
  const auto layersOf = [&](auto& record, const auto& read) {
    for (std::size_t k = static_cast<std::size_t>(expected.Aquifer.LayerCount); k < record.LayerThickness.size(); ++k) {
      for (auto member : {&std::remove_cvref_t<decltype(record)>::LayerConductivity,
                          &std::remove_cvref_t<decltype(record)>::LayerThickness,
                          &std::remove_cvref_t<decltype(record)>::LayerPorosity,
                          &std::remove_cvref_t<decltype(record)>::AquitardConductivity,
                          &std::remove_cvref_t<decltype(record)>::AquitardThickness,
                          &std::remove_cvref_t<decltype(record)>::AquitardPorosity}) {
        (record.*member)[k] = (read.*member)[k];
      }
    }
  };
  for (int i = 0; i < std::min(expected.MLCirInhoms.Count(), reopened.MLCirInhoms.Count()); ++i)
    layersOf(expected.MLCirInhoms[i], reopened.MLCirInhoms[i]);
  for (int i = 0; i < std::min(expected.MLInhoms.Count(), reopened.MLInhoms.Count()); ++i)
    layersOf(expected.MLInhoms[i], reopened.MLInhoms[i]);
  // A uniform recharge zone ends in "&" alone: the engine's area sink takes no precision class.
  for (int i = 0; i < std::min(expected.AreaSinks.Count(), reopened.AreaSinks.Count()); ++i) {
    if (expected.AreaSinks[i].IsUniform) expected.AreaSinks[i].Precision = reopened.AreaSinks[i].Precision;
  }
}

template <class Record>
std::string RecordName(const Record& record) {
  if constexpr (requires { record.Name; }) {
    return record.Name;
  } else {
    return "";
  }
}

// A failure for each record of the type's arrays that differs.
void ExpectSameElements(const ModelStore& expected, const ModelStore& actual) {
  for (const int type : kFlowTypes) {
    ForElementArray(expected, type, [&](const auto& a) {
      ForElementArray(actual, type, [&](const auto& b) {
        if constexpr (std::is_same_v<decltype(a), decltype(b)> && requires { a[0] == b[0]; }) {
          ASSERT_EQ(b.Count(), a.Count()) << "element type " << type;
          for (int i = 0; i < a.Count(); ++i) {
            EXPECT_TRUE(a[i] == b[i]) << "element type " << type << ", record " << i << " (" << RecordName(a[i])
                                      << ")";
          }
        }
      });
    });
  }
}

void ExpectSameSettings(const ModelStore& expected, const ModelStore& actual) {
  EXPECT_TRUE(expected.Aquifer == actual.Aquifer) << "aquifer";
  EXPECT_TRUE(expected.FarField == actual.FarField) << "far field";
  EXPECT_TRUE(expected.Solution == actual.Solution) << "solution options";
  EXPECT_TRUE(expected.Tracking == actual.Tracking) << "tracking";
  EXPECT_TRUE(expected.MomentPoint == actual.MomentPoint) << "moment point";
  ASSERT_EQ(actual.Schedules.Count(), expected.Schedules.Count()) << "schedules";
  for (int i = 0; i < expected.Schedules.Count(); ++i) {
    EXPECT_TRUE(expected.Schedules[i] == actual.Schedules[i]) << "schedule " << i;
  }
  EXPECT_EQ(actual.ElementCounter, expected.ElementCounter);
  EXPECT_EQ(actual.AdditionalCommands, expected.AdditionalCommands);
}

// Every file of the folder but the lines that hold the time of the save.
FolderFiles SavedFiles(const fs::path& folder) {
  FolderFiles files = FolderContents(folder);
  for (auto& [name, text] : files) {
    Lines lines = SplitLines(text);
    std::erase_if(lines, [](const std::string& l) { return l.rfind("* KRVN edited_: ", 0) == 0; });
    text = JoinLines(lines);
  }
  return files;
}

void ExpectSameFiles(const FolderFiles& first, const FolderFiles& second) {
  for (const auto& [file, text] : first) {
    const auto it = second.find(file);
    if (it == second.end()) {
      ADD_FAILURE() << file << " not written again";
      continue;
    }
    if (it->second == text) continue;
    const Lines a = SplitLines(text);
    const Lines b = SplitLines(it->second);
    std::size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    ADD_FAILURE() << file << " differs from line " << i + 1 << ":\n  " << (i < a.size() ? a[i] : "(end)") << "\n  "
                  << (i < b.size() ? b[i] : "(end)");
  }
  for (const auto& [file, text] : second) {
    if (!first.contains(file)) ADD_FAILURE() << file << " written only at the second save";
  }
}

bool Save(State& st) {
  modCreateInput::PrepareDerivedSettings(st);
  return modCreateInput::WriteToInputFile(st, true, false);
}

// Opens the model file of the folder into a fresh model, as the program opens a model.
std::unique_ptr<Model> Reopen(const fs::path& folder, const std::string& name) {
  auto model = std::make_unique<Model>();
  State& st = model->st();
  st.workspace.ModelDirectory = folder;
  st.workspace.ActiveModel()->Location = folder.string();
  EXPECT_TRUE(modReadInput::ReadFlowInputFile(st, folder / (name + ".fwl")));
  return model;
}

// Saves the model, reopens it, saves it again: `expected` (the store as the save should bring
// it back) and the reopened store equal, and the second save's files those of the first.
// Returns the reopened model.
std::unique_ptr<Model> ExpectRoundTrip(Model& model, const ModelStore& expected, const std::string& name,
                                       const std::vector<std::string>& reopenMessages = {}) {
  State& st = model.st();
  const fs::path folder = st.workspace.ModelDirectory;
  st.workspace.ActiveModel()->Name = name;
  st.workspace.ActiveModel()->Location = folder.string();
  EXPECT_TRUE(Save(st));
  EXPECT_EQ(model.doubles().dialogs.Messages(), std::vector<std::string>{}) << "first save";
  const FolderFiles first = SavedFiles(folder);
  auto reopened = Reopen(folder, name);
  State& again = reopened->st();
  EXPECT_EQ(reopened->doubles().dialogs.Messages(), reopenMessages);
  ModelStore want = expected;
  ForgetUncarriedFields(want, again.model);
  ExpectSameElements(want, again.model);
  ExpectSameSettings(want, again.model);
  const ModelRecord& a = *st.workspace.ActiveModel();
  const ModelRecord& b = *again.workspace.ActiveModel();
  EXPECT_EQ(b.Author, a.Author);
  EXPECT_EQ(b.Description, a.Description);
  EXPECT_EQ(b.Created, a.Created);
  EXPECT_EQ(b.LengthUnit, a.LengthUnit);
  EXPECT_EQ(b.TimeUnit, a.TimeUnit);
  EXPECT_EQ(again.geologicMedia.LocalMedia, st.geologicMedia.LocalMedia);
  EXPECT_TRUE(Save(again));
  ExpectSameFiles(first, SavedFiles(folder));
  return reopened;
}

}  // namespace

namespace {

PolylineRecord Line(const State& st, std::vector<PointRecord> points) {
  PolylineRecord line;
  for (const PointRecord& p : points) modGeometry::AddPolylineNode(st, line, p.x, p.y);
  return line;
}

template <class Record>
Record& Add(State& st, ElementArray<Record>& array, int type, const std::string& name) {
  Record& record = array[modElementRecords::CreateElem(st, type)];
  record.Name = name;
  return record;
}

// A river as reading leaves one: its per-node lists one entry longer than its nodes.
RiverRecord& AddRiver(State& st, const std::string& name, int kind, std::vector<std::array<double, 3>> nodes) {
  RiverRecord& r = Add(st, st.model.Rivers, ElementType::River, name);
  r.Kind = kind;
  for (const auto& [x, y, value] : nodes) {
    modGeometry::AddPolylineNode(st, r.Line, x, y);
    r.Heads.push_back(kind == RiverKind::ExtractionSpecified ? 0.0 : value);
    r.Extractions.push_back(kind == RiverKind::ExtractionSpecified ? value : 0.0);
    r.Depths.push_back(kind == RiverKind::ResistanceSpecified ? 1.25 : 0.0);
    r.Locks.push_back(false);
  }
  r.Heads.push_back(0.0);
  r.Extractions.push_back(0.0);
  r.Depths.push_back(0.0);
  r.Locks.push_back(false);
  return r;
}

// The model of every flow element kind the model file holds, each field away from its
// default where the element's block carries it. Names end in a blank, as every name read from
// a block header does; rings run counter-clockwise and head-specified rivers downstream, the
// way the file holds them. `layers` above 1 makes it a layered model, whose wells are written
// as layered wells and which holds the layered inhomogeneities.
void HandBuiltModel(State& st, int layers) {
  ModelStore& m = st.model;
  m.Solution.Engine = Engine::Ferrow;  // every element kind, head-specified wells among them
  AquiferSettings& a = m.Aquifer;
  a.Conductivity = 12.5;
  a.HasCalibrationRange = true;
  a.CalibrationLow = 2.5;
  a.CalibrationHigh = 40.0;
  a.SpecificStorage = 0.0002;
  a.BaseElevation = -15.5;
  a.Thickness = 42.0;
  a.Porosity = 0.27;
  a.VerticalFlow = true;
  a.Coastal = true;
  a.SeaLevel = 1.5;
  a.SeawaterGravity = 1.025;
  a.LayerCount = layers;
  if (layers > 1) {
    constexpr double kPorosities[] = {0.2, 0.25, 0.3};
    for (std::size_t k = 0; k < static_cast<std::size_t>(layers); ++k) {
      a.LayerConductivity[k] = 5.0 + k;
      a.LayerThickness[k] = 10.0 + k;
      a.LayerPorosity[k] = kPorosities[k];
      const bool last = k + 1 == static_cast<std::size_t>(layers);
      a.AquitardVerticalK[k] = last ? 0.0 : 0.01 * (k + 1);
      a.AquitardThickness[k] = last ? 0.0 : 2.0 + k;
      a.AquitardPorosity[k] = last ? 0.0 : 0.05;
    }
  }
  FarFieldSettings& f = m.FarField;
  f.Mode = 0;
  f.Gradient = 0.002;
  f.FlowAngle = kPi / 6;
  f.RefX = 2500.0;
  f.RefY = -750.0;
  f.RefHead = 31.5;
  f.PlaceFar = false;
  SolutionOptions& s = m.Solution;
  s.Precision = 5;
  s.Algorithm = 1;
  s.MaxIterations = 250;
  s.MinIterations = 4;
  s.Tolerance = 1e-8;
  s.Relaxation = 0.75;
  s.RelaxationKind = 1;
  s.SuperblocksOn = true;
  s.SuperblockPrecision = 4;
  s.SuperblockNestLevels = 3;
  s.SuperblocksExplicit = true;
  s.WarmStart = true;
  s.ArcInfoOutput = true;
  s.Transient = true;
  s.TransientMode = 1;
  s.OutputTimeCount = 3;
  s.OutputTimes = {1.0, 10.0, 100.0};
  s.GridResolution = 80;
  s.GridQxQy = false;
  s.GridWindow = {1000.0, 2000.0, -2000.0, -1000.0};
  s.ContourMask = Ring(st, {{-500, -500}, {500, -500}, {500, 500}, {-500, 500}});
  s.ContourMaskEnabled = true;
  TrackingSettings& t = m.Tracking;
  t.Duration = 3650.0;
  t.Steps = 250;
  t.Direction = 1;
  t.CaptureAll = true;
  t.ParticlesPerWell = 12;
  t.ArcInfoTracks = true;
  t.AsciiTracks = true;
  m.MomentPoint = {123.0, 456.0, true};

  // Wells: a pumping and an injection well, a head-specified well and a transient well of three
  // stress periods; every well is a layered well in a layered model.
  WellRecord& pumping = Add(st, m.Wells, ElementType::Well, "Mill well ");
  pumping = {"Mill well ", 100.0, 200.0, 350.0, WellKind::Discharge, 0.0, 0.15};
  pumping.CaptureZone = true;
  pumping.CaptureParticles = 16;
  WellRecord& injection = Add(st, m.Wells, ElementType::Well, "Injector ");
  injection = {"Injector ", 1100.0, 200.0, 80.0, WellKind::Discharge, 0.0, 0.3, true};
  injection.Disabled = true;
  {
    WellRecord& head = Add(st, m.Wells, ElementType::Well, "Spring ");
    head = {"Spring ", 2100.0, 250.0, 0.0, WellKind::Head, 27.25, 0.5};
    WellRecord& transient = Add(st, m.Wells, ElementType::Well, "Seasonal ");
    transient = {"Seasonal ", 3100.0, 300.0, 120.0, WellKind::Transient, 0.0, 0.2};
    transient.ScheduleIndex = modSchedules::AddNewTimeSeries(st, 0);
    modSchedules::AddTSInterval(st, transient.ScheduleIndex);
    modSchedules::AddTSInterval(st, transient.ScheduleIndex);
    TimeSeriesRecord& schedule = m.Schedules[transient.ScheduleIndex];
    schedule.EndTimes = {30.0, 90.0, 365.0, 0.0};
    schedule.Rates = {120.0, 60.0, 240.0, 0.0};
  }
  for (WellRecord& well : m.Wells) {
    if (well.Kind != WellKind::Transient) well.ScheduleIndex = -1;
    std::fill_n(well.Screened.begin(), AquiferSettings::kMaxLayers, true);
    if (layers > 1 && &well == &m.Wells[0]) well.Screened[1] = false;
  }
  HorWellRecord& collector = Add(st, m.HorWells, ElementType::HorWell, "Collector ");
  collector.Discharge = 500.0;
  collector.Conductivity = 2.5;
  collector.Thickness = 0.4;
  collector.Ends = {{-300.0, -100.0}, {50.0, 75.0}, 2.0};
  collector.Precision = 2;
  collector.Layer = layers > 1 ? 1 : 0;
  HorWellRecord& drain = Add(st, m.HorWells, ElementType::HorWell, "Tile drain ");
  drain.Discharge = -25.0;
  drain.Ends = {{-400.0, -200.0}, {-350.0, -150.0}, 2.0};
  drain.Disabled = true;
  m.Headwaters[m.Headwaters.Append()] = {400.0, 50.0, 0.75};

  // Rivers of every kind.
  AddRiver(st, "Upper reach ", RiverKind::HeadSpecified, {{{0, 0, 20}, {50, 10, 15}, {100, 0, 12}}}).Precision = 3;
  AddRiver(st, "Ditch ", RiverKind::SurfaceDrain, {{{0, 100, 11}, {50, 110, 10.5}, {100, 100, 10}}}).Disabled =
      true;
  AddRiver(st, "Outfall ", RiverKind::ExtractionSpecified, {{{0, 200, 0.5}, {10, 200, -0.25}}});
  RiverRecord& resistance =
      AddRiver(st, "Leaky reach ", RiverKind::ResistanceSpecified, {{{0, 300, 20}, {30, 305, 19}}});
  resistance.BedThickness = 0.5;
  resistance.Width = 4.0;
  resistance.BedConductivity = 2.5;
  resistance.Conductance = 20.0;
  resistance.HasCalibRange = true;
  resistance.RangeLow = 1.0;
  resistance.RangeHigh = 5.0;
  resistance.Precision = 2;
  AddRiver(st, "Perched ", RiverKind::Disconnected, {{{0, 400, 9}, {20, 400, 7}, {40, 405, 4}}});

  // Lakes of every kind and shape.
  const auto lake = [&](const std::string& name, int kind, double x) -> LakeRecord& {
    LakeRecord& l = Add(st, m.Lakes, ElementType::Lake, name);
    l.Kind = kind;
    l.Outline = Ring(st, {{x, 1000}, {x + 100, 1000}, {x + 100, 1050}, {x, 1050}});
    return l;
  };
  LakeRecord& reservoir = lake("Reservoir ", LakeKind::ExtractionSpecified, 0);
  reservoir.Extraction = 250.0;
  reservoir.HasCalibRange = true;
  reservoir.RangeLow = 100.0;
  reservoir.RangeHigh = 400.0;
  reservoir.Precision = 2;
  LakeRecord& leaky = lake("Leaky lake ", LakeKind::ResistanceSpecified, 200);
  leaky.Head = 30.0;
  leaky.BedConductivity = 0.01;
  leaky.BedThickness = 2.0;
  leaky.Depth = 3.0;
  leaky.LeakageFactor = 1.5;  // the dialog's, with the shore offset by three of them
  leaky.Offset = Ring(st, {{204.5, 1004.5}, {295.5, 1004.5}, {295.5, 1045.5}, {204.5, 1045.5}});
  leaky.Disabled = true;
  LakeRecord& pond = lake("Pond ", LakeKind::HeadSpecified, 400);
  pond.Head = 12.5;
  pond.Precision = 4;
  CirLakeRecord& round = Add(st, m.CirLakes, ElementType::CirLake, "Round ");
  round.Circle = {10, 1200, 5};
  round.Head = 7.0;
  round.Precision = 1;
  CirLakeRecord& roundLeaky = Add(st, m.CirLakes, ElementType::CirLake, "Round leaky ");
  roundLeaky.Kind = LakeKind::ResistanceSpecified;
  roundLeaky.Circle = {40, 1200, 6};
  roundLeaky.Head = 7.5;
  roundLeaky.Depth = 2.0;
  roundLeaky.BedConductivity = 0.1;
  roundLeaky.BedThickness = 0.5;
  for (int kind : {LakeKind::HeadSpecified, LakeKind::ExtractionSpecified, LakeKind::ResistanceSpecified}) {
    EllLakeRecord& e = Add(st, m.EllLakes, ElementType::EllLake, "Oval " + std::to_string(kind) + " ");
    e.Kind = kind;
    e.Ellipse = {100.0 * kind, 1400.0, 0.5, 20.0, 10.0};
    e.Precision = kind;
    if (kind == LakeKind::ExtractionSpecified) e.Extraction = 80.0;
    if (kind != LakeKind::ExtractionSpecified) e.Head = 15.0;
    if (kind == LakeKind::ResistanceSpecified) {
      e.Depth = 2.0;
      e.BedConductivity = 0.2;
      e.BedThickness = 0.75;
      e.Disabled = true;
      e.HasCalibRange = true;
      e.RangeLow = 0.1;
      e.RangeHigh = 0.4;
    }
  }

  // Inhomogeneities, recharge zones and line boundaries.
  PolyInhomRecord& clay = Add(st, m.PolyInhoms, ElementType::PolyInhom, "Clay lens ");
  clay.Polygon = Ring(st, {{0, -500}, {100, -500}, {100, -400}, {0, -400}});
  clay.Conductivity = 0.5;
  clay.Porosity = 0.45;
  clay.HasCalibRange = true;
  clay.RangeLow = 0.1;
  clay.RangeHigh = 1.0;
  clay.Precision = 2;
  clay.Disabled = true;
  ThinInhomRecord& wall = Add(st, m.ThinInhoms, ElementType::ThinInhom, "Slurry wall ");
  wall.Line = Line(st, {{200, -500}, {210, -500}, {220, -495}});
  wall.Conductivity = 0.01;
  wall.Thickness = 0.3;
  wall.HasCalibRange = true;
  wall.RangeLow = 0.001;
  wall.RangeHigh = 0.1;
  wall.Precision = 5;
  CircleElementRecord& lens = Add(st, m.CirInhoms, ElementType::CirInhom, "Gravel pit ");
  lens.Circle = {300, -450, 20};
  lens.Conductivity = 200.0;
  lens.HasCalibRange = true;
  lens.RangeLow = 50.0;
  lens.RangeHigh = 500.0;
  lens.Precision = 3;
  CircleElementRecord& pilot = Add(st, m.PilotPoints, ElementType::PilotPoint, "Pilot ");
  pilot.Point = {350, -450};
  pilot.Conductivity = 3.0;
  pilot.Radius = 0.5;
  pilot.HasCalibRange = true;
  pilot.RangeLow = 1.0;
  pilot.RangeHigh = 9.0;
  for (int kernel : {RbfKernel::Linear, RbfKernel::Exponential, RbfKernel::Gaussian, RbfKernel::Monod}) {
    CircleElementRecord& rbf = Add(st, m.RBFInhoms, ElementType::RBFInhom, "Basis " + std::to_string(kernel) + " ");
    rbf.Circle = {400.0 + 10 * kernel, -450, 3};
    rbf.MaxConductivity = 40.0;
    rbf.Kernel = kernel;
    rbf.Coefficient = 1.5 * (kernel + 1);
    rbf.AuxSetting = 50;
    rbf.Precision = kernel;
  }
  EllInhomRecord& ellipse = Add(st, m.EllInhoms, ElementType::EllInhom, "Channel fill ");
  ellipse.Ellipse = {500, -450, 0.25, 60, 20};
  ellipse.Conductivity = 9.0;
  ellipse.HasCalibRange = true;
  ellipse.RangeLow = 3.0;
  ellipse.RangeHigh = 27.0;
  ellipse.Precision = 4;
  SmoothInhomRecord& smooth = Add(st, m.SmoothInhoms, ElementType::SmoothInhom, "Fan ");
  smooth.Polygon = Ring(st, {{600, -500}, {700, -500}, {700, -400}, {600, -400}});
  smooth.ControlPoints = {{610, -490}, {690, -410}};
  smooth.ControlValues = {2.0, 8.0};
  smooth.ControlPointCount = 2;
  smooth.Precision = 1;
  BaseInhomRecord& trough = Add(st, m.BaseInhoms, ElementType::BaseInhom, "Trough ");
  trough.Polygon = Ring(st, {{800, -500}, {900, -500}, {900, -400}, {800, -400}});
  trough.Base = -25.0;
  trough.Thickness = 30.0;
  trough.HasCalibRange = true;
  trough.RangeLow = -30.0;
  trough.RangeHigh = -20.0;
  trough.Precision = 2;
  AreaSinkRecord& rain = Add(st, m.AreaSinks, ElementType::AreaSink, "Rain ");
  rain.Polygon = Ring(st, {{0, -800}, {100, -800}, {100, -700}, {0, -700}});
  rain.Rate = 0.001;
  rain.IsRecharge = true;
  rain.IsUniform = true;
  rain.HasCalibRange = true;
  rain.RangeLow = 0.0005;
  rain.RangeHigh = 0.002;
  rain.Precision = 1;
  AreaSinkRecord& gauges = Add(st, m.AreaSinks, ElementType::AreaSink, "Gauged leakage ");
  gauges.Polygon = Ring(st, {{200, -800}, {300, -800}, {300, -700}, {200, -700}});
  gauges.ControlPoints = {{210, -790}, {290, -710}};
  gauges.ControlValues = {0.001, 0.003};
  gauges.ControlPointCount = 2;
  gauges.Precision = 3;
  gauges.Disabled = true;
  CircleElementRecord& infiltration = Add(st, m.CirAreaSinks, ElementType::CirAreaSink, "Basin ");
  infiltration.Circle = {400, -750, 15};
  infiltration.Rate = 0.01;
  infiltration.IsRecharge = true;
  infiltration.HasCalibRange = true;
  infiltration.RangeLow = 0.005;
  infiltration.RangeHigh = 0.02;
  QnormRecord& inflow = Add(st, m.NormalFluxBoundaries, ElementType::Qnorm, "Inflow ");
  inflow.NormalDischarge = -0.5;
  inflow.Line = Line(st, {{-1000, -1000}, {-1000, 1000}});
  inflow.Precision = 2;
  NoFlowRecord& ridge = Add(st, m.NoFlowBoundaries, ElementType::NoFlow, "Bedrock ridge ");
  ridge.Line = Line(st, {{1000, -1000}, {1000, 500}, {1200, 800}});
  ridge.Disabled = true;
  ridge.Precision = 1;
  if (layers > 1) {
    MLInhomRecord& ml = Add(st, m.MLInhoms, ElementType::MLInhom, "Layered lens ");
    ml.Polygon = Ring(st, {{0, -1200}, {100, -1200}, {100, -1100}, {0, -1100}});
    ml.BaseElevation = -20.0;
    for (std::size_t k = 0; k < static_cast<std::size_t>(layers); ++k) {
      const bool last = k + 1 == static_cast<std::size_t>(layers);
      ml.LayerConductivity[k] = 5.0 * (k + 1);
      ml.AquitardConductivity[k] = last ? 0.0 : 0.01 * (k + 1);
      ml.LayerThickness[k] = 10.0 + k;
      ml.AquitardThickness[k] = last ? 0.0 : 1.0 + k;
      ml.LayerPorosity[k] = 0.2;
      ml.AquitardPorosity[k] = 0.05;
    }
    ml.Precision = 1;
    MLCirInhomRecord& cylinder = Add(st, m.MLCirInhoms, ElementType::MLCirInhom, "Cylinder ");
    cylinder.Circle = {300, -1150, 25};
    modElementRecords::AlignCylinderWithAquifer(st, 0);
    for (std::size_t k = 0; k < static_cast<std::size_t>(layers); ++k) {
      cylinder.LayerConductivity[k] = 7.0 + k;
      cylinder.AquitardConductivity[k] = k + 1 < static_cast<std::size_t>(layers) ? 0.5 : 0.0;
    }
  }

  // Tracking: particles of every kind, a transect and a zone budget.
  m.Particles[m.Particles.Append()] = {1.5, 2.25};
  m.Particles[m.Particles.Append()] = {-3.0, 4.0};
  PartCirRecord& circle = m.PartCircles[modElementRecords::CreateElem(st, ElementType::PartCircle)];
  circle = {"Circle of Particles #1", {0.0, 0.0, 10.0}, 8};
  PartCirRecord& offCircle = m.PartCircles[modElementRecords::CreateElem(st, ElementType::PartCircle)];
  offCircle = {"Circle of Particles #2", {50.5, -20.0, 2.5}, 3, true};
  PartLineRecord& row = m.PartLines[modElementRecords::CreateElem(st, ElementType::PartLine)];
  row = {"Line of Particles #1", {{0.0, 10.0}, {0.0, 0.0}, 2.0}, 10};
  PartLineRecord& offRow = m.PartLines[modElementRecords::CreateElem(st, ElementType::PartLine)];
  offRow = {"Line of Particles #2", {{1.0, 1.0}, {2.0, 3.0}, 2.0}, 1, true};
  m.Transects[modElementRecords::CreateElem(st, ElementType::Transect)].Line =
      Line(st, {{-50, -50}, {50, -50}, {50, 60.5}});
  m.ZoneBudgets[modElementRecords::CreateElem(st, ElementType::ZoneBudget)].Zone =
      Ring(st, {{10, 10}, {40, 10}, {40, 30}, {10, 30}});
  CountFlowElements(st);

  ModelRecord& record = *st.workspace.ActiveModel();
  record.Author = "A. Modeller";
  record.Description = "Every flow element of the model file";
  record.Created = platform::ParseDate("2020-02-02 02:02:02").value();
  record.LengthUnit = 3;
  record.TimeUnit = 2;
  GeologicMediumRecord medium;
  medium.name = "Till \"dense\", grey";
  medium.kxy = 1.5e-6;
  medium.poro = 0.12;
  medium.description = " weathered top ";
  medium.source = "Log 7";
  st.geologicMedia.LocalMedia = {medium};
}

TEST(ModelRoundTrip, AModelOfEveryFlowElementKindSavesReopensAndSavesUnchanged) {
  for (const int layers : {1, 3}) {
    SCOPED_TRACE(std::to_string(layers) + " layers");
    Model model;
    State& st = model.st();
    HandBuiltModel(st, layers);
    const ModelStore expected = st.model;
    ExpectRoundTrip(model, expected, "Every kind");
  }
}

}  // namespace

namespace {

// A model of a few elements of several kinds at random places, of random values, from one
// seed. Values have the digits the file's number text and the coordinate rounding keep.
void RandomModel(State& st, unsigned seed) {
  std::mt19937 random(seed);
  const auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); };
  const auto coordinate = [&] { return std::round(uniform(-5000, 5000) * 100) / 100; };
  const auto value = [&](double lo, double hi) { return std::round(uniform(lo, hi) * 1000) / 1000; };
  const auto coin = [&] { return random() % 2 != 0; };
  ModelStore& m = st.model;
  m.Solution.Engine = coin() ? Engine::Ferrow : Engine::Tovel;
  AquiferSettings& a = m.Aquifer;
  a.Conductivity = value(0.1, 50);
  a.Thickness = value(5, 100);
  a.BaseElevation = value(-50, 50);
  a.Porosity = value(0.05, 0.45);
  if (coin()) {
    a.HasCalibrationRange = true;
    a.CalibrationLow = value(0.01, 0.1);
    a.CalibrationHigh = value(50, 500);
  }
  FarFieldSettings& f = m.FarField;
  f.Mode = coin() ? 1 : 0;
  f.Gradient = f.Mode == 0 ? value(0.0001, 0.01) : 0.0;
  f.Discharge = f.Mode == 1 ? value(0.1, 5) : 0.0;
  f.FlowAngle = f.Mode == 0 ? 0.0 : kPi / 2;
  f.RefX = coordinate();
  f.RefY = coordinate();
  f.RefHead = value(1, 100);
  f.PlaceFar = false;
  const int count = std::uniform_int_distribution<int>(1, 4)(random);
  for (int k = 0; k < count; ++k) {
    const std::string number = std::to_string(k + 1) + " ";
    WellRecord& well = Add(st, m.Wells, ElementType::Well, "Well " + number);
    well.X = std::round((coordinate() + 20000.0 * k) * 100) / 100;  // capture zones find their well by position
    well.Y = coordinate();
    well.Discharge = value(0, 500);
    well.Inject = coin();
    well.Radius = value(0.05, 1.0);
    std::fill_n(well.Screened.begin(), AquiferSettings::kMaxLayers, true);
    if (coin()) {
      well.CaptureZone = true;
      well.CaptureParticles = std::uniform_int_distribution<int>(1, 50)(random);
    }
    if (coin()) {
      well.Kind = WellKind::Transient;
      well.ScheduleIndex = modSchedules::AddNewTimeSeries(st, 0);
      const int periods = std::uniform_int_distribution<int>(1, 5)(random);
      for (int p = 1; p < periods; ++p) modSchedules::AddTSInterval(st, well.ScheduleIndex);
      TimeSeriesRecord& schedule = m.Schedules[well.ScheduleIndex];
      double end = 0.0;
      for (int p = 0; p < periods; ++p) {
        end = std::round((end + value(1, 100)) * 1000) / 1000;
        schedule.EndTimes[static_cast<std::size_t>(p)] = end;
        schedule.Rates[static_cast<std::size_t>(p)] = value(-500, 500);
      }
    }
    CircleElementRecord& lens = Add(st, m.CirInhoms, ElementType::CirInhom, "Lens " + number);
    lens.Circle = {coordinate(), coordinate(), value(5, 300)};
    lens.Conductivity = value(0.01, 100);
    lens.Precision = std::uniform_int_distribution<int>(0, 5)(random);
    if (coin()) {
      lens.HasCalibRange = true;
      lens.RangeLow = value(0.001, 0.01);
      lens.RangeHigh = value(100, 1000);
    }
    const double x = coordinate();
    const double y = coordinate();
    const double side = value(10, 500);
    AreaSinkRecord& zone = Add(st, m.AreaSinks, ElementType::AreaSink, "Zone " + number);
    zone.Polygon = Ring(st, {{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}});
    zone.Rate = value(0.001, 0.01);  // a rate of 0 would carry no sign
    zone.IsRecharge = coin();
    zone.IsUniform = true;
    const double top = value(10, 50);
    const double fall = value(0.1, 5);
    RiverRecord& river =
        AddRiver(st, "Stream " + number, RiverKind::HeadSpecified,
                 {{{coordinate(), coordinate(), top}, {coordinate(), coordinate(), std::round((top - fall) * 1000) / 1000}}});
    river.Disabled = coin();
    m.Headwaters[m.Headwaters.Append()] = {coordinate(), coordinate(), value(0.1, 3)};
    m.Particles[m.Particles.Append()] = {coordinate(), coordinate()};
  }
  CountFlowElements(st);
  ModelRecord& record = *st.workspace.ActiveModel();
  record.Author = "Seed " + std::to_string(seed);
  record.Description = "A random model";
  record.LengthUnit = 3;
  record.TimeUnit = 2;
  record.Created = platform::ParseDate("2022-01-01 00:00:00").value();
}

TEST(ModelRoundTrip, RandomModelsFromATableOfSeedsSaveReopenAndSaveUnchanged) {
  for (unsigned seed = 1; seed <= 200; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Model model;
    RandomModel(model.st(), seed);
    const ModelStore expected = model.st().model;
    ExpectRoundTrip(model, expected, "Random");
    if (HasFailure()) break;  // one seed shows the fault; the others would repeat it
  }
}

// Opens the model of an example folder copied into the model's folder, as the program opens
// it (an engine input alone is taken as the model file).
void OpenExample(Model& model, const fs::path& example) {
  State& st = model.st();
  for (const auto& file : fs::directory_iterator(example)) fs::copy_file(file.path(), model.folder() / file.path().filename());
  fs::path modelFile = model.folder() / "tovel.dat";
  for (const auto& file : fs::directory_iterator(model.folder())) {
    if (file.path().extension() == ".fwl") modelFile = file.path();
  }
  st.workspace.ActiveModel()->Location = model.folder().string();
  ASSERT_TRUE(modReadInput::ReadFlowInputFile(st, modelFile));
}

// Every example: opened, saved, reopened and saved again; the reopened store is the store the
// first save was made from, and the third save writes the files of the second.
TEST(ModelRoundTrip, TheExamplesSaveReopenAndSaveUnchanged) {
  int opened = 0;
  for (const auto& entry : fs::directory_iterator(fs::path(TOVEL_SOURCE_DIR) / "examples")) {
    if (!entry.is_directory()) continue;
    SCOPED_TRACE(entry.path().filename().string());
    Model model;
    OpenExample(model, entry.path());
    State& st = model.st();
    // What opening tells of the example (its kept lines of the transport engine) it tells
    // again of the saved model, and nothing more; the saved model has units.
    std::vector<std::string> told = model.doubles().dialogs.Messages();
    std::erase(told, "This model does not currently have units described. Please enter units.");
    std::erase(told,
               "No system units were specified (space units are required for transport simulation). It will be "
               "assumed that the system is in meters");
    model.doubles().dialogs.shown.clear();
    const std::string name = st.workspace.ActiveModel()->Name;
    ASSERT_FALSE(name.empty());
    // The examples give no units; the save asks for them.
    st.workspace.ActiveModel()->LengthUnit = 3;
    st.workspace.ActiveModel()->TimeUnit = 2;
    ASSERT_TRUE(Save(st));
    const ModelStore saved = st.model;
    auto reopened = ExpectRoundTrip(model, saved, name, told);
    ++opened;
  }
  EXPECT_EQ(opened, 4);
}

}  // namespace

namespace {

// The engine reads its keywords in any letter case: a hand-written input in capitals gives the
// model its elements and settings rather than lines kept for the engine alone.
TEST(ModelRoundTrip, KeywordsInAnyLetterCaseAreReadAsTheEngineReadsThem) {
  const ReadCase cases[] = {
      {"capitals",
       "BASEANDTHICKNESS -5 20\nCONDUCTIVITY 10\nPOROSITY 0.25\nUNIFORM -0.5 0\nTIME 2000 50\n"
       "WELL north\n 150 100 300 0.3\n&\nPARTICLE 550 -480 east 1\nENDINPUT\n",
       [](const ModelStore& m) {
         EXPECT_EQ(m.Aquifer.BaseElevation, -5.0);
         EXPECT_EQ(m.Aquifer.Thickness, 20.0);
         EXPECT_EQ(m.Aquifer.Conductivity, 10.0);
         EXPECT_EQ(m.Aquifer.Porosity, 0.25);
         EXPECT_EQ(m.FarField.Mode, 1);
         EXPECT_EQ(m.FarField.Discharge, 0.5);
         EXPECT_EQ(m.Tracking.Duration, 2000.0);
         EXPECT_EQ(m.Tracking.Steps, 50);
         ASSERT_EQ(m.Wells.Count(), 1);
         EXPECT_EQ(m.Wells[0].Discharge, 300.0);
         ASSERT_EQ(m.Particles.Count(), 1);
         EXPECT_EQ(m.Particles[0], (ParticleRecord{550, -480}));
         EXPECT_TRUE(m.AdditionalCommands.empty());
       },
       ""},
      {"mixed case", "bAsEaNdThIcKnEsS 1 30\nhWeLl drain\n 25\n 0 0\n 10 0\n&\n",
       [](const ModelStore& m) {
         EXPECT_EQ(m.Aquifer.Thickness, 30.0);
         ASSERT_EQ(m.HorWells.Count(), 1);
         EXPECT_EQ(m.HorWells[0].Discharge, 25.0);
         EXPECT_TRUE(m.AdditionalCommands.empty());
       },
       ""},
      {"a word that is no keyword in any case is kept for the engine", "SEED 42\n",
       [](const ModelStore& m) {
         ASSERT_EQ(m.AdditionalCommands.size(), 1u);
         EXPECT_EQ(m.AdditionalCommands[0].Text, "SEED 42");
       },
       ""},
  };
  ForEachRead(cases);
}

}  // namespace
