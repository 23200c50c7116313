/*
 * Checks the four texts shown for a model element: value summary, name, map label and tree entry.
 * Each test sets fields directly on records in the fixture's State, or uses none, and compares the
 * returned string exactly, so number format, unit text and brackets all count. The label and tree
 * tests rest on the other two, because their texts are a name with, in some cases, the summary in
 * brackets. Summaries also depend on the workspace units, and labels on the style settings in
 * st.labels.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "model/elementtypes.h"
#include "model/modEditElementsNames.h"
#include "model/modElementRecords.h"
#include "teststate.h"

namespace korvane {
namespace {

using namespace modEditElements;
using namespace ElementType;

// A model in metres and days.
struct ElementNames : ::testing::Test {
  doubles::TestState ts;
  State& st = ts.st;
  // These two unit numbers give the "m" and "d" in the expected texts, so they must be set before
  // any summary is read.
  void SetUp() override {
    st.workspace.LengthUnit = 3;
    st.workspace.TimeUnit = 2;
  }
  // Appends records of the type up to index `index` and returns that record's index.
  int Append(int type, int index = 0) {
    // Starting below zero makes even index 0 append one record. The loop ends only once
    // AppendRecord returns at least `index`, so pass only types that get records. On an empty
    // array, Append(Well, 3) leaves wells 0 to 3.
    int last = -1;
    while (last < index) last = modElementRecords::AppendRecord(st, type);
    return last;
  }
};

// The sign of a well's flow comes from Inject, not from Discharge: 250 reads -250 for a pumping
// well and 250 for an injecting one.
TEST_F(ElementNames, WellSummariesByKind) {
  Append(Well, 3);
  WellRecord& w = st.model.Wells[0];
  w.Discharge = 250.0;
  EXPECT_EQ(GetElementSummary(st, Well, 0), "Q=-250 m\u00B3/d");
  w.Inject = true;
  EXPECT_EQ(GetElementSummary(st, Well, 0), "Q=250 m\u00B3/d");
  st.model.Wells[1].Kind = WellKind::Head;
  st.model.Wells[1].Head = 100.5;
  EXPECT_EQ(GetElementSummary(st, Well, 1), "h=100.5");
  st.model.Wells[2].Kind = WellKind::Transient;
  EXPECT_EQ(GetElementSummary(st, Well, 2), "Transient");
  // A kind given as a bare number still gets the transient text, not an empty summary.
  st.model.Wells[3].Kind = 7;
  EXPECT_EQ(GetElementSummary(st, Well, 3), "Transient");
}

// Runs one table row per element type, or per kind where the kind decides which value is shown.
// The setter changes record 0, and the summary must then match the row's text.
TEST_F(ElementNames, SummariesOfEveryTypeThatHasOne) {
  struct Case {
    int type;
    std::function<void(ModelStore&)> set;
    std::string expected;
  };
  // A concentration observation needs no setter because its summary is its number, index + 1: "1"
  // here and "3" for index 2 in TreeTexts.
  const std::vector<Case> cases = {
      {PolyInhom, [](ModelStore& m) { m.PolyInhoms[0].Conductivity = 5.0; }, "k=5 m/d"},
      {Lake,
       [](ModelStore& m) {
         // The kind chooses between flow and head. The polygon lake's unit stands in square
         // brackets, while the elliptical and blob lakes show theirs bare.
         m.Lakes[0].Kind = LakeKind::ExtractionSpecified;
         m.Lakes[0].Extraction = 40.0;
       },
       "Q=40 [m\u00B3/d]"},
      {Lake,
       [](ModelStore& m) {
         m.Lakes[0].Kind = LakeKind::ResistanceSpecified;
         m.Lakes[0].Head = 12.25;
       },
       "h=12.25"},
      {ThinInhom, [](ModelStore& m) { m.ThinInhoms[0].Conductivity = 0.5; }, "k=.5 m/d"},
      {AreaSink, [](ModelStore& m) { m.AreaSinks[0].Rate = 0.001; }, "N=.001 m/d"},
      {CirInhom, [](ModelStore& m) { m.CirInhoms[0].Conductivity = 3.0; }, "k=3 m/d"},
      {Qnorm, [](ModelStore& m) { m.NormalFluxBoundaries[0].NormalDischarge = -2.5; }, "Qn=-2.5"},
      {HorWell, [](ModelStore& m) { m.HorWells[0].Discharge = 80.0; }, "Q=80 m\u00B3/d"},
      {BaseInhom,
       [](ModelStore& m) {
         m.BaseInhoms[0].Base = 10.0;
         m.BaseInhoms[0].Thickness = 25.0;
       },
       "B=10, T=25"},
      {CirLake,
       [](ModelStore& m) {
         // A circular lake shows its head even with the extraction kind set, so this row expects
         // h=7 and no flow.
         m.CirLakes[0].Kind = LakeKind::ExtractionSpecified;
         m.CirLakes[0].Head = 7.0;
       },
       "h=7"},
      {EllInhom, [](ModelStore& m) { m.EllInhoms[0].Conductivity = 9.0; }, "k=9 m/d"},
      {EllLake,
       [](ModelStore& m) {
         m.EllLakes[0].Kind = LakeKind::ExtractionSpecified;
         m.EllLakes[0].Extraction = 40.0;
       },
       "Q=40 m\u00B3/d"},
      {EllLake, [](ModelStore& m) { m.EllLakes[0].Head = 3.0; }, "h=3"},
      {CirAreaSink, [](ModelStore& m) { m.CirAreaSinks[0].Rate = 2.0; }, "N=2 m/d"},
      {PilotPoint, [](ModelStore& m) { m.PilotPoints[0].Conductivity = 4.0; }, "k=4 m/d"},
      {BlobLake,
       [](ModelStore& m) {
         m.BlobLakes[0].Kind = LakeKind::ExtractionSpecified;
         m.BlobLakes[0].Extraction = 6.0;
       },
       "Q=6 m\u00B3/d"},
      {BlobLake, [](ModelStore& m) { m.BlobLakes[0].Head = 8.0; }, "h=8"},
      {RBFInhom, [](ModelStore& m) { m.RBFInhoms[0].MaxConductivity = 20.0; }, "k'=20 m/d"},
      {FESubModel, [](ModelStore& m) { m.FESubModels[0].Mesh.NumNodes = 1200; }, "#nodes=1200"},
      {PartCircle, [](ModelStore& m) { m.PartCircles[0].Count = 8; }, "8 particles"},
      {PartLine, [](ModelStore& m) { m.PartLines[0].Count = 10; }, "10 particles"},
      {Headwater, [](ModelStore& m) { m.Headwaters[0].Inflow = 15.0; }, "Q=15 m\u00B3/d"},
      {HeadObs, [](ModelStore& m) { m.HeadObservations[0].Value = 101.5; }, "h=101.5"},
      {ConcObs, [](ModelStore&) {}, "1"},
      {BaseFlowObs, [](ModelStore& m) { m.BaseFlowObservations[0].Value = 30.0; },
       "Q=30 m\u00B3/d"},
      {GradientObs, [](ModelStore& m) { m.GradientObservations[0].Value = 0.002; }, "g=.002"},
      {LakeObs, [](ModelStore& m) { m.LakeObservations[0].Flux = 12.0; }, "Q=12 m\u00B3/d"},
      {Borehole, [](ModelStore& m) { m.Boreholes[0].StratumCount = 4; }, "#=4"},
      {PoroZone, [](ModelStore& m) { m.PoroZones[0].Porosity = 0.3; }, "n=.3"},
      {Basemap,
       [](ModelStore& m) {
         // The summary adds up the four shape counts, 1 + 2 + 3 + 4 = 10. Leaving out any one of
         // them would give a different total.
         MapDataRecord& d = m.Basemaps[0].MapData;
         d.PolylineCount = 1;
         d.PolygonCount = 2;
         d.PointCount = 3;
         d.EllipseCount = 4;
       },
       "#shp=10"},
      // No summary.
      {River, [](ModelStore&) {}, ""},
      {SmoothInhom, [](ModelStore&) {}, ""},
      {MLCirInhom, [](ModelStore&) {}, ""},
      {MLInhom, [](ModelStore&) {}, ""},
      {NoFlow, [](ModelStore&) {}, ""},
      {Particle, [](ModelStore&) {}, ""},
      {Transect, [](ModelStore&) {}, ""},
      {SourceZone, [](ModelStore&) {}, ""},
      {PointSource, [](ModelStore&) {}, ""},
  };
  // Some types appear in two rows and each setter writes to record 0, so every row gets its own
  // store. The workspace is copied because a new state would lack the units set in SetUp.
  for (const Case& c : cases) {
    doubles::TestState fresh;
    fresh.st.workspace = st.workspace;
    modElementRecords::AppendRecord(fresh.st, c.type);
    c.set(fresh.st.model);
    EXPECT_EQ(GetElementSummary(fresh.st, c.type, 0), c.expected) << c.type;
    // Index -1 stands for the type as a whole, which has no value to summarise.
    EXPECT_EQ(GetElementSummary(fresh.st, c.type, -1), "") << c.type;
  }
  // Neither call has a record behind it, so both a type without a summary and an unknown type
  // number must come back empty.
  EXPECT_EQ(GetElementSummary(st, MomentPoint, 0), "");
  EXPECT_EQ(GetElementSummary(st, 9999, 0), "");
}

// A zone stores a zero-based index into the transport soil types, and its summary is the name
// found there. Index 1 must reach "Clay", the second entry, since the first one was given no name.
TEST_F(ElementNames, SoilZonesShowTheirSoilType) {
  st.model.Transport.SoilTypes.Append();
  st.model.Transport.SoilTypes.Append();
  st.model.Transport.SoilTypes[1].Name = "Clay";
  Append(SoilZone);
  Append(EllSoilZone);
  st.model.SoilZones[0].SoilType = 1;
  EXPECT_EQ(GetElementSummary(st, SoilZone, 0), "Clay");
  st.model.EllSoilZones[0].SoilType = 5;  // a soil type that does not exist
  EXPECT_EQ(GetElementSummary(st, EllSoilZone, 0), "");
}

TEST_F(ElementNames, ModelWithoutUnitsShowsLetters) {
  // Overrides the units from SetUp; zero for both yields the dimension letters L and T in place of
  // unit names.
  st.workspace.LengthUnit = 0;
  st.workspace.TimeUnit = 0;
  Append(PolyInhom);
  st.model.PolyInhoms[0].Conductivity = 5.0;
  EXPECT_EQ(GetElementSummary(st, PolyInhom, 0), "k=5 L/T");
}

// Covers the sources of a name: the record's Name or Nickname, a generated number, or a fixed
// text. For types with a name, index -1 gives the name of the type itself.
TEST_F(ElementNames, NamesOfRecordsAndNumberedObjects) {
  Append(River);
  st.model.Rivers[0].Name = "Mill Creek";
  Append(Basemap);
  st.model.Basemaps[0].Nickname = "roads";
  Append(ConcObs);
  struct Case {
    int type, index;
    const char* expected;
  };
  // Generated numbers are index + 1, so transect 2 reads #3, except for headwaters, which print
  // the index unchanged. These numbered objects have no records here, so their names come from the
  // index alone.
  const Case cases[] = {
      {River, 0, "Mill Creek"},
      {River, -1, "River"},
      {River, 1, ""},  // past the last river
      {Basemap, 0, "roads"},
      {Particle, 0, "Particle #1"},
      {Headwater, 0, "Headwater #0"},
      {Headwater, 4, "Headwater #4"},
      {Transect, 2, "Transect #3"},
      {ZoneBudget, 0, "Zone Budget #1"},
      {ConstraintPolygon, 11, "Constraint Polygon #12"},
      {MomentPoint, 0, "Moment Calculation Point"},
      {Aquifer, 0, "Aquifer"},
      {FarField, 0, "Reference Point"},
      {ContourMask, 0, "Contour Mask"},
      {GeorefPoints, 0, "Georeferencing Points"},
      {ConcObs, 0, ""},  // its record has no name
      {InjectionFront, 0, ""},
      {TransportMesh, 0, ""},
      {TransportGrid, 0, ""},
      {9999, 0, ""},
      {Aquifer, -1, "Aquifer"},
      {InjectionFront, -1, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GetElementName(st, c.type, c.index), c.expected) << c.type << " " << c.index;
  }
}

TEST_F(ElementNames, LabelsFollowTheLabelStyle) {
  Append(River);
  st.model.Rivers[0].Name = "Mill Creek";
  Append(PolyInhom);
  st.model.PolyInhoms[0].Name = "Sand";
  st.model.PolyInhoms[0].Conductivity = 5.0;
  Append(HeadObs, 2);
  st.model.HeadObservations[2].Name = "MW-3";
  st.model.HeadObservations[2].Value = 42.0;
  Append(PilotPoint);
  st.model.PilotPoints[0].Name = "PP";
  st.model.PilotPoints[0].Conductivity = 2.0;
  Append(Borehole);
  st.model.Boreholes[0].Name = "B1";
  st.model.Boreholes[0].StratumCount = 3;

  // Styles are kept per type in slot type - 1, because type numbers start at 1. Style 0 shows the
  // name, 2 the name with its summary, and 1 and 3 nothing.
  auto& styles = st.labels.LabelMode;
  styles[River - 1] = 1;
  EXPECT_EQ(GetElementLabelText(st, River, 0), "");
  styles[River - 1] = 2;
  // Style 2 adds the brackets even when the type has no summary, which leaves an empty pair for a
  // river.
  EXPECT_EQ(GetElementLabelText(st, River, 0), "Mill Creek ()");
  styles[River - 1] = 0;
  EXPECT_EQ(GetElementLabelText(st, River, 0), "Mill Creek");
  styles[River - 1] = 3;
  EXPECT_EQ(GetElementLabelText(st, River, 0), "");
  EXPECT_EQ(GetElementLabelText(st, River, -1), "");

  styles[PolyInhom - 1] = 2;
  EXPECT_EQ(GetElementLabelText(st, PolyInhom, 0), "Sand (k=5 m/d)");
  styles[PilotPoint - 1] = 0;
  EXPECT_EQ(GetElementLabelText(st, PilotPoint, 0), "k=2 m/d");  // whatever the style

  // Head observations ignore the per-type slots and follow this one setting, with 0 and 2 meaning
  // the same as there.
  st.labels.ObservationLabelMode = 0;
  EXPECT_EQ(GetElementLabelText(st, HeadObs, 2), "MW-3");
  st.labels.ObservationLabelMode = 2;
  EXPECT_EQ(GetElementLabelText(st, HeadObs, 2), "MW-3 (h=42)");
  // Other types are labelled by their name.
  EXPECT_EQ(GetElementLabelText(st, Borehole, 0), "B1");
  EXPECT_EQ(GetElementLabelText(st, Particle, 0), "Particle #1");
}

// Unlike a label of style 2, a tree text adds brackets only when there is a summary, so the river
// stays plain. A concentration observation has no name, which is why its text begins with a space.
TEST_F(ElementNames, TreeTexts) {
  Append(River);
  st.model.Rivers[0].Name = "Mill Creek";
  Append(Well);
  st.model.Wells[0].Name = "PW-1";
  st.model.Wells[0].Discharge = 250.0;
  Append(ConcObs, 2);
  EXPECT_EQ(GetElementTreeText(st, River, 0), "Mill Creek");
  EXPECT_EQ(GetElementTreeText(st, Well, 0), "PW-1 (Q=-250 m\u00B3/d)");
  EXPECT_EQ(GetElementTreeText(st, ConcObs, 2), " (3)");
  EXPECT_EQ(GetElementTreeText(st, Headwater, 0), "Headwater #0");
}

}  // namespace
}  // namespace korvane
