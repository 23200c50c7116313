/*
 * Checks which values a model holds at program start and which of them a later reset brings back.
 * The fixture runs the startup defaults and then the model reset on a fresh state, and every test
 * begins from there. One test reads the general settings, one changes them and resets again to
 * separate the kept from the restored, and one reads the transport store.
 */
#include <gtest/gtest.h>

#include "model/modElementRecords.h"
#include "model/modSchedules.h"
#include "teststate.h"
#include "workspace/modIniFile.h"

namespace korvane {
namespace {

struct StartedProgram : ::testing::Test {
  doubles::TestState ts;
  // Refers into ts, which must stay declared first because members are initialised in declaration
  // order.
  State& st = ts.st;
  void SetUp() override {
    modIniFile::SetStartupDefaults(st);
    // The reset leaves settings such as Tolerance as it finds them, so it cannot be what gives
    // them their first values.
    modIniFile::ResetModelDefaults(st);
  }
};

TEST_F(StartedProgram, ShowsANewModel) {
  const SolutionOptions& s = st.model.Solution;
  EXPECT_EQ(s.Engine, Engine::Tovel);  // the Ferrow engine is not installed
  EXPECT_EQ(s.MaxIterations, 500);
  EXPECT_EQ(s.MinIterations, 5);
  EXPECT_EQ(s.Tolerance, 1e-6);
  EXPECT_EQ(s.ConstraintPoints, 2);
  EXPECT_EQ(s.SuperblockPrecision, 4);
  EXPECT_TRUE(s.AutoSave);
  EXPECT_TRUE(s.CheckBeforeRun);
  EXPECT_EQ(s.OutputTimes, std::vector<double>{0.0});
  EXPECT_EQ(s.GridWindow.north, 1000.0);
  EXPECT_EQ(s.GridWindow.east, 1000.0);
  EXPECT_EQ(st.view.ViewWindow.north, 1000.0);
  EXPECT_EQ(st.view.ViewWindow.west, 0.0);
  EXPECT_TRUE(st.model.Run.Solve);
  EXPECT_FALSE(st.model.Run.Track);
  EXPECT_TRUE(st.model.FarField.PlaceFar);
  EXPECT_EQ(st.model.FarField.RefHead, 50.0);
  // Defaults fill indexes 0 to 9, with the name numbered one above its index: index 9 is "Aquifer
  // # 10". Index 10 can be read but stays blank, or 0 for the aquitard value.
  EXPECT_EQ(st.model.Aquifer.LayerNames[0], "Aquifer # 1");
  EXPECT_EQ(st.model.Aquifer.LayerNames[9], "Aquifer # 10");
  EXPECT_EQ(st.model.Aquifer.LayerNames[10], "");
  EXPECT_EQ(st.model.Aquifer.AquitardVerticalK[9], 0.001);
  EXPECT_EQ(st.model.Aquifer.AquitardVerticalK[10], 0.0);
  EXPECT_EQ(st.model.Tracking.ParticlesPerWell, 8);
  EXPECT_EQ(st.formats.CoordinateFormat, "0.0###");
}

TEST_F(StartedProgram, ANewModelKeepsTheKeptSettings) {
  // A reference, so the checks after the reset read the live options and not a copy.
  SolutionOptions& s = st.model.Solution;
  s.Tolerance = 1e-4;
  s.MaxIterations = 50;
  s.CompareHeads = true;
  s.AutoSave = false;
  s.GridResolution = 300;
  st.model.Tracking.Steps = 40;
  st.model.Tracking.Direction = 1;
  st.model.Tracking.CaptureAll = true;
  st.model.Tracking.Duration = 5.0;
  st.model.Aquifer.LayerCount = 3;
  st.model.Aquifer.LayerNames[0] = "Sand";
  st.model.Aquifer.SeaLevel = 2.5;
  st.model.Aquifer.Conductivity = 7.0;
  st.model.MomentPoint = {1.0, 2.0, true};
  st.model.Solution.ContourMaskEnabled = true;
  st.model.AdditionalCommands.push_back({"Debug", true, 0});
  modElementRecords::CreateElem(st, ElementType::Well);
  st.labels.ShowObservationLabels = false;

  modIniFile::ResetModelDefaults(st);
  // Kept and restored fields share the same structs: in Solution, Tolerance stays 1e-4 while
  // MaxIterations goes from 50 back to 500; in Aquifer, SeaLevel stays 2.5 while LayerCount goes
  // from 3 to 1. Assigning a fresh struct would lose the kept ones.
  EXPECT_EQ(s.Tolerance, 1e-4);
  EXPECT_TRUE(s.CompareHeads);
  EXPECT_FALSE(s.AutoSave);
  EXPECT_EQ(s.MaxIterations, 500);
  EXPECT_EQ(s.GridResolution, 100);
  EXPECT_EQ(st.model.Tracking.Steps, 40);
  EXPECT_EQ(st.model.Tracking.Direction, 1);
  EXPECT_FALSE(st.model.Tracking.CaptureAll);
  EXPECT_EQ(st.model.Tracking.Duration, 100.0);
  EXPECT_EQ(st.model.Aquifer.LayerCount, 1);
  EXPECT_EQ(st.model.Aquifer.LayerNames[0], "Aquifer # 1");
  EXPECT_EQ(st.model.Aquifer.Conductivity, 1.0);
  EXPECT_EQ(st.model.Aquifer.SeaLevel, 2.5);
  EXPECT_FALSE(st.model.MomentPoint.Defined);
  EXPECT_FALSE(st.model.Solution.ContourMaskEnabled);
  EXPECT_TRUE(st.model.AdditionalCommands.empty());
  EXPECT_EQ(st.model.Wells.Count(), 0);
  // This flag sits outside st.model, yet the reset restores it too.
  EXPECT_TRUE(st.labels.ShowObservationLabels);
}

TEST_F(StartedProgram, TransportOfANewModel) {
  const TransportStore& t = st.model.Transport;
  EXPECT_EQ(t.SpeciesCount, 1);
  EXPECT_EQ(t.Species[0].Name, "Species #1");
  EXPECT_EQ(t.Species[0].MolecularWeight, 1.0);
  // Names go beyond SpeciesCount: index 5 is already "Species #6" while only one species is in
  // use.
  EXPECT_EQ(t.Species[5].Name, "Species #6");
  ASSERT_EQ(t.SoilTypes.Count(), 1);
  EXPECT_EQ(t.SoilTypes[0].Name, "Background Soil");
  EXPECT_EQ(t.SoilTypes[0].BulkDensity, 1.0);
  ASSERT_EQ(t.SoilTypes[0].Isotherms.size(), 2u);
  EXPECT_EQ(t.SoilTypes[0].Isotherms[0].Kind, IsothermKind::None);
  EXPECT_EQ(t.SoilTypes[0].Isotherms[0].FreundlichN, 1.0);

  const TransportSettings& s = t.Settings;
  EXPECT_EQ(s.TransportMethod, TransportMethod::None);
  EXPECT_EQ(s.TransportOutputTimeCount, 1);
  EXPECT_EQ(s.TransportOutputTimes[0], 0.0);
  EXPECT_EQ(s.Dispersivity[0], 5.0);
  EXPECT_EQ(s.Dispersivity[1], 0.5);
  EXPECT_EQ(s.Dispersivity[2], 0.0);
  EXPECT_EQ(s.TemporalWeight, 0.5);
  EXPECT_EQ(s.AnalyticPrecision, 3);
  EXPECT_EQ(s.AnalyticResolution, 70);
  // Entry 4 refers to itself with a yield of 1.
  EXPECT_EQ(t.DaughterSpecies[4], 4);
  EXPECT_EQ(t.DaughterYield[4], 1.0);
  // Soil type 0 is the background soil, so "none chosen" has to be -1.
  EXPECT_EQ(t.CationExchanges[0].SoilType, -1);
  EXPECT_EQ(t.CationExchanges[0].Cations[3], -1);
  EXPECT_EQ(t.CationExchanges[0].Selectivity[3], 0.1);
  EXPECT_EQ(t.CationExchanges[0].Valence[3], 1);
  EXPECT_EQ(t.CationExchanges[0].CEC, 1.0);
  EXPECT_EQ(t.CationExchanges[0].CationCount, 0);
  EXPECT_FALSE(t.Grid.isValid);
  EXPECT_EQ(t.Grid.resolution, 50);

  // A soil zone of a new model refers to the background soil.
  const int zone = modElementRecords::CreateElem(st, ElementType::SoilZone);
  modElementRecords::SetNewElementValues(st, ElementType::SoilZone, zone);
  // SoilTypes has a single entry here, so the zone's index must be 0 for this lookup to stay in
  // range.
  EXPECT_EQ(t.SoilTypes[st.model.SoilZones[zone].SoilType].Name, "Background Soil");
}

}  // namespace
}  // namespace korvane
