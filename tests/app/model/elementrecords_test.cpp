/*
 * Checks how element records are appended, created with defaults, deleted and cleared.
 * ForElementArray turns a type number into that type's array, so the generic tests can loop over
 * the types and tell records apart with Tag and TagOf. The tests of defaults go through CreateElem
 * and then SetNewElementValues, in that order, because the second fills the record the first one
 * added. The remaining tests cover what hangs on a record: a well's schedule, a basemap's numbered
 * file and the spare slot kept behind the records of each array.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "model/elementtypes.h"
#include "model/modEditElements.h"
#include "model/modElementRecords.h"
#include "model/modSchedules.h"
#include "scratch.h"
#include "teststate.h"

namespace korvane {
namespace {

using namespace modElementRecords;

// A mark that tells records of any type apart.
template <class Record>
void Tag(Record& r, int i) {
  // The first member that exists takes the mark, so a record with both a Name and an X is marked
  // by name. TagOf must test the members in the same order, or it would read a field that was
  // never marked. The choice is made at compile time, so the other branches need not compile for
  // the record.
  if constexpr (requires { r.Name; }) {
    r.Name = "tag" + std::to_string(i);
  } else if constexpr (requires { r.Nickname; }) {
    r.Nickname = "tag" + std::to_string(i);
  } else if constexpr (requires { r.X; }) {
    r.X = i;
  } else if constexpr (requires { r.Line; }) {
    r.Line.nNodes = i;
  } else if constexpr (requires { r.Zone; }) {
    r.Zone.nNodes = i;
  } else if constexpr (requires { r.Ring; }) {
    r.Ring.nNodes = i;
  } else if constexpr (requires { r.Segment; }) {
    r.Segment.nDefined = i;
  } else {
    r.nNodes = i;  // an injection front is a bare polyline
  }
}

// Reads back the number that Tag wrote: "tag11" loses its first three characters and gives 11. An
// empty name gives -1, so that an untouched record can be read too; std::stoi would throw on the
// empty string.
template <class Record>
int TagOf(const Record& r) {
  if constexpr (requires { r.Name; }) {
    return r.Name.empty() ? -1 : std::stoi(r.Name.substr(3));
  } else if constexpr (requires { r.Nickname; }) {
    return r.Nickname.empty() ? -1 : std::stoi(r.Nickname.substr(3));
  } else if constexpr (requires { r.X; }) {
    return static_cast<int>(r.X);
  } else if constexpr (requires { r.Line; }) {
    return r.Line.nNodes;
  } else if constexpr (requires { r.Zone; }) {
    return r.Zone.nNodes;
  } else if constexpr (requires { r.Ring; }) {
    return r.Ring.nNodes;
  } else if constexpr (requires { r.Segment; }) {
    // nDefined is a floating-point field, and the small whole numbers used as marks survive the
    // conversion exactly.
    return static_cast<int>(r.Segment.nDefined);
  } else {
    return r.nNodes;
  }
}

// Collects the type numbers that have an array. ForElementArray reports whether it found one, so
// the empty callback serves only as a probe on a throwaway state.
std::vector<int> ArrayTypes() {
  std::vector<int> types;
  State st;
  for (const ElementTypeInfo& type : ElementTypes()) {
    if (ForElementArray(st.model, type.id, [](auto&) {})) types.push_back(type.id);
  }
  return types;
}

TEST(ElementRecords, EveryArrayAppendsAndDeletesWithTheIndexShift) {
  testing_support::ScratchFolder scratch;  // basemaps delete their numbered files
  const std::vector<int> types = ArrayTypes();
  // The fixed count catches a type that drops out of the lookup, which the loop below would
  // otherwise skip in silence. It has to change when an array type is added.
  EXPECT_EQ(types.size(), 44u);  // the store's arrays but the pipelines
  for (int type : types) {
    doubles::TestState ts;
    State& st = ts.st;
    st.workspace.ModelDirectory = scratch.path();
    for (int i = 0; i < 3; ++i) {
      const int index = AppendRecord(st, type);
      ASSERT_EQ(index, i) << type;
      // Marks the three records 10, 11 and 12, so that the shift after the deletion can be
      // followed.
      ForElementArray(st.model, type, [&](auto& array) { Tag(array[index], 10 + i); });
    }
    EXPECT_EQ(modEditElements::ElementCount(st, type), 3) << type;
    EXPECT_EQ(modEditElements::ElementUpperBound(st, type), 2) << type;

    DeleteElem(st, type, 0);
    ForElementArray(st.model, type, [&](auto& array) {
      // A failed ASSERT inside the lambda leaves only the lambda; the test itself goes on to the
      // next check.
      ASSERT_EQ(array.Count(), 2) << type;
      // An array keeps one default slot behind its records, so two records mean three slots.
      EXPECT_EQ(array.Slots(), 3u) << type;
      EXPECT_EQ(TagOf(array[0]), 11) << type;
      EXPECT_EQ(TagOf(array[1]), 12) << type;
      // After the shift the spare slot must look like a new record. If it still held the mark 12,
      // the next record appended could start out with old values.
      EXPECT_EQ(TagOf(array.Spare()), TagOf(std::decay_t<decltype(array[0])>{})) << type;
    });
    // Two records are left, so index 2 is now one past the end and must be refused with an error.
    EXPECT_THROW(DeleteElem(st, type, 2), vb::VbError) << type;
  }
}

// A model may hold a million wells, each record a part of a page touched anew as they are read:
// the members lie so that less than a word of padding falls between them (the order of the first
// ones, which initialisers give, leaves one gap after the kind).
TEST(ElementRecords, AWellRecordHoldsLessThanAWordOfPadding) {
  // Adds up the members by hand, and the rest of the record's size is padding. A new member has to
  // be added here as well, since otherwise it counts as padding; one extra double would already
  // fail the test. The subtraction is unsigned, so a sum larger than the record wraps to a huge
  // number and fails too.
  constexpr std::size_t members = sizeof(std::string) + 5 * sizeof(double) + sizeof(SpeciesValues) +
                                  3 * sizeof(int) + 4 * sizeof(bool) + sizeof(LayerFlags);
  EXPECT_LT(sizeof(WellRecord) - members, sizeof(double));
}

TEST(ElementRecords, CountsGoPastSixteenBits) {
  // The engine takes 50,000 circles; a 16-bit count stopped at 32,767.
  State st;
  for (int i = 0; i < 40000; ++i) AppendRecord(st, ElementType::CirInhom);
  st.model.CirInhoms[39999].Name = "last";
  EXPECT_EQ(modEditElements::ElementCount(st, ElementType::CirInhom), 40000);
  EXPECT_EQ(modEditElements::ElementUpperBound(st, ElementType::CirInhom), 39999);
  EXPECT_EQ(modEditElements::GetElementKey(ElementType::CirInhom, 39999), "CirIn 39999");
  // Deleting the first record moves all the others down by one, which takes "last" from 39999 to
  // 39998, still beyond the 16-bit range.
  DeleteElem(st, ElementType::CirInhom, 0);
  EXPECT_EQ(st.model.CirInhoms[39998].Name, "last");
}

// CreateElem appends a record and also picks it in the graphics window, where the test double
// collects the indices. The values read here come from creation alone, since SetNewElementValues
// is not called.
TEST(ElementRecords, CreateMembersPickTheNewRecord) {
  doubles::TestState ts;
  State& st = ts.st;
  EXPECT_EQ(CreateElem(st, ElementType::Well), 0);
  EXPECT_EQ(CreateElem(st, ElementType::Well), 1);
  EXPECT_EQ(st.model.Wells[1].ScheduleIndex, -1);
  EXPECT_EQ(CreateElem(st, ElementType::PartCircle), 0);
  EXPECT_EQ(st.model.PartCircles[0].Count, 8);
  EXPECT_EQ(CreateElem(st, ElementType::PartLine), 0);
  EXPECT_EQ(st.model.PartLines[0].Count, 10);
  EXPECT_EQ(CreateElem(st, ElementType::FESubModel), 0);
  EXPECT_EQ(st.model.FESubModels[0].Name, "FESubmodel_1");
  EXPECT_EQ(st.model.FESubModels[0].Generation.MaxNodes, 3000);
  // One entry per creation, in order: wells 0 and 1, then the first particle circle, particle line
  // and submodel, each at index 0.
  EXPECT_EQ(ts.graphicsWindow.pickInds, (std::vector<int>{0, 1, 0, 0, 0}));

  // Observations and single particles are appended at their click; the settings objects and
  // porosity zones are appended by nothing.
  for (int type : {200, 400, 401, 402, 404, 405, 601, 100, 101, 452, 700, 9999}) {
    EXPECT_EQ(CreateElem(st, type), -1) << type;
  }
  // The refused types must not pick anything either, so the list still holds the five entries from
  // above.
  EXPECT_EQ(ts.graphicsWindow.pickInds.size(), 5u);
  // These two functions take the point's coordinates and return the index of the new record. The
  // observation's name carries index + 1, so the second one is "ObsPoint #2".
  EXPECT_EQ(NewHeadObs(st, 1.0, 2.0), 0);
  EXPECT_EQ(NewHeadObs(st, 3.0, 4.0), 1);
  EXPECT_EQ(st.model.HeadObservations[1].Name, "ObsPoint #2");
  EXPECT_EQ(st.model.HeadObservations[1].X, 3.0);
  EXPECT_EQ(NewParticle(st, 5.0, 6.0), 0);
  EXPECT_EQ(st.model.Particles[0].Y, 6.0);
}

// A model whose aquifer values are all distinct, so that each derived value shows its source.
struct NewValuesFixture : ::testing::Test {
  doubles::TestState ts;
  State& st = ts.st;
  void SetUp() override {
    AquiferSettings& aq = st.model.Aquifer;
    aq.Conductivity = 2.0;
    aq.Porosity = 0.25;
    aq.BaseElevation = 5.0;
    aq.Thickness = 40.0;
    // Most values change with the layer, so one copied from the wrong layer shows up: layer 3 has
    // conductivity 4 and thickness 23. Only entries 0 to 9 are filled, which lets the tests check
    // that entry 10 keeps its default.
    for (int k = 0; k < 10; ++k) {
      aq.LayerConductivity[k] = 1.0 + k;
      aq.LayerThickness[k] = 20.0 + k;
      aq.LayerPorosity[k] = 0.1 + 0.01 * k;
      aq.AquitardVerticalK[k] = 0.001 * (k + 1);
      aq.AquitardThickness[k] = 2.0 + k;
      aq.AquitardPorosity[k] = 0.4;
    }
    // New records take their label flag from this setting, which is why the tests expect Label to
    // be true except on transport objects.
    st.labels.LabelAsDefault = true;
    // A second record of each type, so that names carry index + 1 = 2.
  }
  template <class Array>
  auto& Second(int type, Array& array) {
    // The first record is only there to take index 0. `type` and `array` must belong together,
    // because the index comes from the type's array and is then used on `array`. The returned
    // reference points into the store, and the tests finish with it before adding another record
    // of that type.
    AppendRecord(st, type);
    const int index = CreateElem(st, type);
    EXPECT_EQ(index, 1);
    SetNewElementValues(st, type, index);
    return array[index];
  }
};

TEST_F(NewValuesFixture, LineElementsAndLakes) {
  // The bed conductivity and both range limits come from the aquifer's conductivity of 2, while
  // width and bed thickness start at 1.
  const auto& river = Second(ElementType::River, st.model.Rivers);
  EXPECT_EQ(river.Name, "River #2");
  EXPECT_EQ(river.Kind, RiverKind::HeadSpecified);
  EXPECT_EQ(river.Width, 1.0);
  EXPECT_EQ(river.BedThickness, 1.0);
  EXPECT_EQ(river.BedConductivity, 2.0);
  EXPECT_EQ(river.RangeLow, 2.0);
  EXPECT_EQ(river.RangeHigh, 2.0);
  EXPECT_TRUE(river.Label);
  EXPECT_FALSE(river.Disabled);

  const auto& thin = Second(ElementType::ThinInhom, st.model.ThinInhoms);
  EXPECT_EQ(thin.Name, "ThinInhom #2");
  EXPECT_EQ(thin.Conductivity, 2.0);
  EXPECT_EQ(thin.Thickness, 1.0);
  EXPECT_EQ(thin.RangeLow, 0.0);
  EXPECT_EQ(Second(ElementType::Qnorm, st.model.NormalFluxBoundaries).Name, "Qnorm #2");
  EXPECT_EQ(Second(ElementType::NoFlow, st.model.NoFlowBoundaries).Name, "No-Flow #2");

  // The four lake types differ in their bed defaults. Only the elliptical lake takes the aquifer's
  // conductivity, and only the circular one starts with a bed thickness of 0, so the defaults
  // cannot be shared without changing behaviour.
  const auto& lake = Second(ElementType::Lake, st.model.Lakes);
  EXPECT_EQ(lake.Name, "Lake #2");
  EXPECT_EQ(lake.BedConductivity, 0.0);
  EXPECT_EQ(lake.BedThickness, 1.0);
  const auto& cirLake = Second(ElementType::CirLake, st.model.CirLakes);
  EXPECT_EQ(cirLake.Name, "Cir. Lake #2");
  EXPECT_EQ(cirLake.BedThickness, 0.0);
  const auto& ellLake = Second(ElementType::EllLake, st.model.EllLakes);
  EXPECT_EQ(ellLake.Name, "Ell. Lake. #2");
  EXPECT_EQ(ellLake.BedConductivity, 2.0);
  EXPECT_EQ(ellLake.BedThickness, 1.0);
  const auto& blob = Second(ElementType::BlobLake, st.model.BlobLakes);
  EXPECT_EQ(blob.Name, "Blobular Lake #2");
  EXPECT_EQ(blob.BedConductivity, 0.0);
  EXPECT_EQ(blob.BedThickness, 1.0);
  EXPECT_TRUE(blob.Label);
}

TEST_F(NewValuesFixture, WellsAndParticles) {
  const auto& well = Second(ElementType::Well, st.model.Wells);
  EXPECT_EQ(well.Name, "Well #2");
  EXPECT_EQ(well.Radius, 0.2);
  // -1 means that the well has no schedule, since 0 is already a valid schedule index.
  EXPECT_EQ(well.ScheduleIndex, -1);
  EXPECT_FALSE(well.CaptureZone);
  EXPECT_EQ(well.CaptureParticles, 6);
  // A new well is screened in all ten layers that the fixture fills, and the flag behind them
  // stays off.
  for (int k = 0; k < 10; ++k) EXPECT_TRUE(well.Screened[k]) << k;
  EXPECT_FALSE(well.Screened[10]);
  EXPECT_TRUE(well.Label);

  st.model.Tracking.CaptureAll = true;
  st.model.Tracking.ParticlesPerWell = 12;
  // Calls CreateElem directly because Second expects index 1 and this is the third well. The
  // tracking settings are read when the defaults are filled in, so they must be changed before
  // that.
  const int third = CreateElem(st, ElementType::Well);
  SetNewElementValues(st, ElementType::Well, third);
  EXPECT_TRUE(st.model.Wells[third].CaptureZone);
  EXPECT_EQ(st.model.Wells[third].CaptureParticles, 12);

  st.model.Aquifer.LayerCount = 3;
  const auto& horWell = Second(ElementType::HorWell, st.model.HorWells);
  EXPECT_EQ(horWell.Name, "HorizWell #2");
  // The layer is a zero-based index: even with three layers set, the new well starts in the first.
  EXPECT_EQ(horWell.Layer, 0);
  EXPECT_EQ(horWell.Conductivity, 2.0);
  EXPECT_EQ(horWell.Thickness, 0.0);
  EXPECT_EQ(Second(ElementType::PartCircle, st.model.PartCircles).Name, "Circle of Particles #2");
  EXPECT_EQ(Second(ElementType::PartLine, st.model.PartLines).Name, "Line of Particles #2");
}

TEST_F(NewValuesFixture, Inhomogeneities) {
  const auto& poly = Second(ElementType::PolyInhom, st.model.PolyInhoms);
  EXPECT_EQ(poly.Name, "Inhom #2");
  // A new inhomogeneity starts at ten times the aquifer's conductivity, 10 x 2 = 20, so it differs
  // from its surroundings. The elliptical, circular, pilot point and RBF records below follow the
  // same rule.
  EXPECT_EQ(poly.Conductivity, 20.0);
  EXPECT_EQ(poly.RangeLow, 0.0);
  EXPECT_EQ(poly.Porosity, 0.25);
  const auto& base = Second(ElementType::BaseInhom, st.model.BaseInhoms);
  EXPECT_EQ(base.Name, "Base Inhom #2");
  EXPECT_EQ(base.Base, 5.0);
  EXPECT_EQ(base.Thickness, 40.0);
  const auto& ell = Second(ElementType::EllInhom, st.model.EllInhoms);
  EXPECT_EQ(ell.Name, "Ell. Inhom. #2");
  EXPECT_EQ(ell.Conductivity, 20.0);
  // The elliptical, circular and pilot point ranges start at the aquifer's own conductivity, not
  // at the tenfold value, whereas the polygon's lower limit stays 0.
  EXPECT_EQ(ell.RangeLow, 2.0);
  EXPECT_EQ(ell.RangeHigh, 2.0);
  const auto& cir = Second(ElementType::CirInhom, st.model.CirInhoms);
  EXPECT_EQ(cir.Name, "Cir. Inhom. #2");
  EXPECT_EQ(cir.Conductivity, 20.0);
  EXPECT_EQ(cir.RangeHigh, 2.0);
  const auto& pilot = Second(ElementType::PilotPoint, st.model.PilotPoints);
  EXPECT_EQ(pilot.Name, "Pilot Point #2");
  EXPECT_EQ(pilot.Conductivity, 20.0);
  EXPECT_EQ(pilot.RangeLow, 2.0);
  EXPECT_EQ(pilot.Radius, 0.5);
  const auto& rbf = Second(ElementType::RBFInhom, st.model.RBFInhoms);
  EXPECT_EQ(rbf.Name, "Dev. Inhom. #2");
  EXPECT_EQ(rbf.Coefficient, 1.0);
  EXPECT_EQ(rbf.MaxConductivity, 20.0);
  EXPECT_EQ(rbf.Kernel, RbfKernel::Exponential);
  EXPECT_EQ(rbf.AuxSetting, 50);
  EXPECT_EQ(Second(ElementType::SmoothInhom, st.model.SmoothInhoms).Name, "Variable Inhom #2");

  const auto& ml = Second(ElementType::MLInhom, st.model.MLInhoms);
  EXPECT_EQ(ml.Name, "ML_Inhom. #2");
  EXPECT_EQ(ml.BaseElevation, 5.0);
  const auto& cyl = Second(ElementType::MLCirInhom, st.model.MLCirInhoms);
  EXPECT_EQ(cyl.Name, "Cyl. Inhom. #2");
  for (int k = 0; k < 10; ++k) {
    // The factor of ten applies to each layer separately, so layer 3 gets 10 x 4 = 40; thicknesses
    // and porosities are copied unscaled. The expected values repeat the fixture's expressions, so
    // comparing doubles exactly is reliable here.
    EXPECT_EQ(ml.LayerConductivity[k], 10.0 * (1.0 + k)) << k;
    EXPECT_EQ(ml.LayerThickness[k], 20.0 + k) << k;
    EXPECT_EQ(ml.LayerPorosity[k], 0.1 + 0.01 * k) << k;
    EXPECT_EQ(ml.AquitardConductivity[k], 0.001 * (k + 1)) << k;
    EXPECT_EQ(ml.AquitardThickness[k], 2.0 + k) << k;
    EXPECT_EQ(ml.AquitardPorosity[k], 0.4) << k;
    EXPECT_EQ(cyl.LayerConductivity[k], 10.0 * (1.0 + k)) << k;
    EXPECT_EQ(cyl.LayerThickness[k], 20.0 + k) << k;
    EXPECT_EQ(cyl.LayerPorosity[k], 0.0) << k;  // no dialog sets a cylinder's porosities
  }
  // Filling stops after ten layers, so the next entry keeps the zero of a new record.
  EXPECT_EQ(ml.LayerConductivity[10], 0.0);
  EXPECT_EQ(cyl.AquitardThickness[10], 0.0);

  // The cylinder follows the aquifer's thicknesses whenever its dialog opens.
  st.model.Aquifer.LayerThickness[3] = 99.0;
  // The cylinder was created with 20 + 3 = 23 for this layer. The changed aquifer value reaches it
  // only through this call.
  AlignCylinderWithAquifer(st, 1);
  EXPECT_EQ(st.model.MLCirInhoms[1].LayerThickness[3], 99.0);
}

TEST_F(NewValuesFixture, RechargeAndLeakageZones) {
  const auto& recharge = Second(ElementType::AreaSink, st.model.AreaSinks);
  EXPECT_EQ(recharge.Name, "Recharge Zone #2");
  EXPECT_TRUE(recharge.IsUniform);
  EXPECT_TRUE(recharge.IsRecharge);
  const int leak = CreateElem(st, ElementType::AreaSink);
  // The last argument asks for a leakage zone. It lives in the same array as the recharge zones
  // and shares their numbering, so at index 2 it becomes "#3".
  SetNewElementValues(st, ElementType::AreaSink, leak, true);
  EXPECT_EQ(st.model.AreaSinks[leak].Name, "Leakage Zone #3");
  EXPECT_FALSE(st.model.AreaSinks[leak].IsRecharge);
  EXPECT_TRUE(st.model.AreaSinks[leak].IsUniform);
  const auto& circle = Second(ElementType::CirAreaSink, st.model.CirAreaSinks);
  EXPECT_EQ(circle.Name, "Cir. Recharge Zone #2");
  EXPECT_TRUE(circle.IsRecharge);
}

TEST_F(NewValuesFixture, TransportObjects) {
  const auto& source = Second(ElementType::SourceZone, st.model.SourceZones);
  EXPECT_EQ(source.Name, "SourceZone #2");
  EXPECT_FALSE(source.Label);  // transport objects start unlabelled
  EXPECT_EQ(Second(ElementType::EllSourceZone, st.model.EllSourceZones).Name, "Ell Source Zone #2");
  const auto& soil = Second(ElementType::SoilZone, st.model.SoilZones);
  EXPECT_EQ(soil.Name, "Soil Zone #2");
  EXPECT_EQ(soil.SoilType, 0);
  EXPECT_EQ(Second(ElementType::EllSoilZone, st.model.EllSoilZones).Name, "Ell. Soil Zone #2");
  // Sources start with different time spans: a plane source holds its concentration from 0 to 10,
  // while a point source is an instantaneous spill whose end time is 0.
  const auto& plane = Second(ElementType::PlaneSource, st.model.PlaneSources);
  EXPECT_EQ(plane.Name, "Plane Source #2");
  EXPECT_EQ(plane.SourceKind, PlaneSourceKind::ConstantConcentration);
  EXPECT_EQ(plane.StartTime, 0.0);
  EXPECT_EQ(plane.EndTime, 10.0);
  const auto& point = Second(ElementType::PointSource, st.model.PointSources);
  EXPECT_EQ(point.Name, "Point Source #2");
  EXPECT_EQ(point.SourceKind, PointSourceKind::InstantaneousSpill);
  EXPECT_EQ(point.EndTime, 0.0);
}

// Fills the store with two records per type and some values outside the arrays, clears it, and
// checks both what is reset and what has to survive.
TEST(ClearAllElements, LeavesOneEmptySlotInEveryArray) {
  doubles::TestState ts;
  State& st = ts.st;
  for (int type : ArrayTypes()) {
    AppendRecord(st, type);
    AppendRecord(st, type);
  }
  // Pipelines are added separately because ForElementArray does not reach them, so the loops over
  // ArrayTypes would miss them.
  st.model.Pipelines.Append();
  st.model.ElementCounter = 7;
  st.model.Basemaps[0].MapData.PolygonCount = 3;
  st.model.GeorefPoints.nDefined = 2.0;
  st.model.Transport.Mesh.BoundaryDefined = true;
  st.model.Transport.Mesh.Boundary.nNodes = 4;
  st.model.Transport.Mesh.MaxNodes = 100;
  modSchedules::AddNewTimeSeries(st, 0);
  st.model.SelectionList.push_back({1, 0, -1});
  st.model.Solution.Tolerance = 1e-3;
  st.model.Transport.SpeciesCount = 3;

  modEditElements::ClearAllElements(st);
  for (int type : ArrayTypes()) {
    EXPECT_EQ(modEditElements::ElementCount(st, type), 0) << type;
    EXPECT_EQ(modEditElements::ElementUpperBound(st, type), -1) << type;
    // The one slot left is the spare behind zero records, the same rule as after a deletion.
    ForElementArray(st.model, type, [&](auto& array) { EXPECT_EQ(array.Slots(), 1u) << type; });
  }
  EXPECT_EQ(st.model.Pipelines.Count(), 0);
  EXPECT_EQ(st.model.ElementCounter, 0);
  EXPECT_EQ(st.model.GeorefPoints.nDefined, 0.0);
  EXPECT_FALSE(st.model.Transport.Mesh.BoundaryDefined);
  EXPECT_EQ(st.model.Transport.Mesh.Boundary.nNodes, 0);
  // The node limit goes back to its default of 3000 and not to zero, unlike the node count of the
  // boundary above.
  EXPECT_EQ(st.model.Transport.Mesh.MaxNodes, 3000);
  EXPECT_EQ(st.model.Schedules.Count(), 0);
  // The selection, the settings and the transport set-up are not the clearing's business.
  EXPECT_EQ(st.model.SelectionList.size(), 1u);
  EXPECT_EQ(st.model.Solution.Tolerance, 1e-3);
  EXPECT_EQ(st.model.Transport.SpeciesCount, 3);
}

TEST(ClearAllElements, AWellReadAfterAClearGetsTheFirstSchedule) {
  // Schedules used to survive the clearing and pile up with every model opened.
  doubles::TestState ts;
  State& st = ts.st;
  for (int model = 0; model < 3; ++model) {
    modEditElements::ClearAllElements(st);
    const int well = CreateElem(st, ElementType::Well);
    st.model.Wells[well].Kind = WellKind::Transient;
    st.model.Wells[well].ScheduleIndex = modSchedules::AddNewTimeSeries(st, 0);
    // If one schedule survived a clearing, the second round would get index 1 and a count of 2.
    EXPECT_EQ(st.model.Wells[well].ScheduleIndex, 0) << model;
    EXPECT_EQ(st.model.Schedules.Count(), 1) << model;
  }
}

TEST(ClearMapData, EmptiesTheGeometryBlock) {
  MapDataRecord map;
  map.Polylines.resize(5);
  map.PolylineCount = 5;
  map.PointCount = 2;
  map.Loaded = true;
  map.Extents = {10.0, 10.0, 0.0, 0.0};
  modEditElements::ClearMapData(map);
  // Each list keeps one entry while its count is 0. The list sizes therefore say nothing about how
  // many shapes are loaded; only the counters do.
  EXPECT_EQ(map.Polylines.size(), 1u);
  EXPECT_EQ(map.Polygons.size(), 1u);
  EXPECT_EQ(map.Points.size(), 1u);
  EXPECT_EQ(map.Ellipses.size(), 1u);
  EXPECT_EQ(map.PolylineCount + map.PolygonCount + map.PointCount + map.EllipseCount, 0);
  EXPECT_FALSE(map.Loaded);
  EXPECT_GT(map.Extents.west, map.Extents.east);  // the empty rectangle
}

// Wells refer to schedules by index, so removing a schedule also means correcting the index in
// every well that points behind it.
TEST(DeleteElem, AWellTakesItsScheduleAlong) {
  doubles::TestState ts;
  State& st = ts.st;
  for (int i = 0; i < 3; ++i) CreateElem(st, ElementType::Well);
  st.model.Wells[0].ScheduleIndex = modSchedules::AddNewTimeSeries(st, 0);
  st.model.Wells[2].ScheduleIndex = modSchedules::AddNewTimeSeries(st, 0);
  // Marks the schedule of well 2, so that the surviving one can be recognised after it moves from
  // index 1 to 0.
  st.model.Schedules[1].Rates[0] = 7.5;
  DeleteElem(st, ElementType::Well, 0);
  ASSERT_EQ(st.model.Wells.Count(), 2);
  EXPECT_EQ(st.model.Schedules.Count(), 1);
  // The former well 1 had no schedule, and its -1 must not be lowered along with the real indices.
  EXPECT_EQ(st.model.Wells[0].ScheduleIndex, -1);
  // The former well 2 is now well 1, and its index drops from 1 to 0 to follow its schedule.
  EXPECT_EQ(st.model.Wells[1].ScheduleIndex, 0);
  EXPECT_EQ(st.model.Schedules[0].Rates[0], 7.5);
}

TEST(DeleteElem, ABasemapRenumbersTheFilesAfterIt) {
  testing_support::ScratchFolder scratch;
  doubles::TestState ts;
  State& st = ts.st;
  st.workspace.ModelDirectory = scratch.path();
  for (int i = 0; i < 3; ++i) {
    const int index = AppendRecord(st, ElementType::Basemap);
    st.model.Basemaps[index].Nickname = "map" + std::to_string(i);
    // File numbers start at 1, so the basemap at index i owns "basemap i+1.bna". The contents
    // carry the old index, which shows later which file ended up under which name.
    st.model.Basemaps[index].SourceFile = "basemap " + std::to_string(i + 1) + ".bna";
    testing_support::writeFile(scratch.path() / st.model.Basemaps[index].SourceFile, "file" + std::to_string(i));
  }
  DeleteElem(st, ElementType::Basemap, 0);
  ASSERT_EQ(st.model.Basemaps.Count(), 2);
  EXPECT_EQ(st.model.Basemaps[0].Nickname, "map1");
  EXPECT_EQ(st.model.Basemaps[0].SourceFile, "basemap 1.bna");
  EXPECT_EQ(st.model.Basemaps[1].SourceFile, "basemap 2.bna");
  // The first file is gone and the others have moved down one number: 2 became 1 and 3 became 2.
  // The moves have to run upwards from the deleted number, because moving 3 to 2 first would hit a
  // file still in use.
  EXPECT_EQ(testing_support::readFile(scratch.path() / "basemap 1.bna"), "file1");
  EXPECT_EQ(testing_support::readFile(scratch.path() / "basemap 2.bna"), "file2");
  EXPECT_FALSE(std::filesystem::exists(scratch.path() / "basemap 3.bna"));
  // With every file in place, the deletion must finish without showing the user a message.
  EXPECT_TRUE(ts.dialogs.Messages().empty());
}

}  // namespace
}  // namespace korvane
