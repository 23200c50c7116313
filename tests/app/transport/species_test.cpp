// The species dialog: adding and removing species, the rules of its boxes, which also apply to
// the values shown when the rows are refreshed.
#include <gtest/gtest.h>

#include "teststate.h"
#include "transport/frmTransportSpecies.h"
#include "workspace/modIniFile.h"

namespace korvane {
namespace {

// Drives the species dialog through its boxes and buttons and checks both the texts it shows and
// the records behind them. Each test gets its own program state with the transport defaults and a
// form bound to it. A test arranges the store, calls Load to show it, then clicks or types, and
// the form writes back into that same store. Messages for the user gather in the state's dialog
// double in the order raised.
class SpeciesTest : public ::testing::Test {
 protected:
  SpeciesTest() {
    // The form member is already built when this body runs, so the defaults reach its boxes only
    // through the Load in each test.
    modIniFile::SetTransportDefaults(t.st);
    t.st.workspace.LengthUnit = 3;
    t.st.workspace.TimeUnit = 2;
  }
  TransportStore& store() { return t.st.model.Transport; }
  SpeciesRecord& species(int i) { return store().Species[static_cast<std::size_t>(i)]; }
  std::vector<std::string> Messages() { return t.dialogs.Messages(); }
  doubles::TestState t;
  frmTransportSpecies form{t.st};
};

TEST_F(SpeciesTest, OpeningShowsTheRowsInUseWithUnitHeadings) {
  // A count of zero does not stay: Load raises it to one and fills row 0 with the default name and
  // weight.
  store().SpeciesCount = 0;
  form.Load();
  EXPECT_EQ(store().SpeciesCount, 1);
  EXPECT_EQ(species(0).Name, "Species #1");
  EXPECT_EQ(species(0).MolecularWeight, 12.0);
  EXPECT_EQ(form.Text("txtMolWt0"), "12");
  EXPECT_TRUE(form.Control("txtSpeciesName0").visible);
  EXPECT_FALSE(form.Control("txtSpeciesName1").visible);
  EXPECT_FALSE(form.Control("chkDisable1").visible);
  EXPECT_EQ(form.Text("Label2"), "Decay Rate [1/d]");
  // C2 B2 is the UTF-8 form of the superscript two. The slash ends the second escape, where a hex
  // digit would be read as part of it.
  EXPECT_EQ(form.Text("Label30"), "Diffusion Coeff. [m\xC2\xB2/d]");
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(t.graphicsWindow.calls.back(), "ResetConcPlotInfo");
}

TEST_F(SpeciesTest, AddStopsAtSixAndRemoveAtOne) {
  form.Load();
  form.Click("cmdRemoveSpecies");
  EXPECT_EQ(Messages(), std::vector<std::string>{"Brantle requires at least one species to perform transport calculations"});
  // Five clicks take the count from one to six, which also shows that the refused removal left the
  // single row in place.
  for (int n = 2; n <= 6; ++n) form.Click("cmdAddSpecies");
  EXPECT_EQ(store().SpeciesCount, 6);
  EXPECT_EQ(species(5).Name, "Species #6");
  EXPECT_EQ(form.Text("txtSpeciesName5"), "Species #6");
  EXPECT_EQ(species(5).MolecularWeight, 12.0);
  form.Click("cmdAddSpecies");
  EXPECT_EQ(Messages().back(), "6Species is the maximum allowed");
  EXPECT_EQ(store().SpeciesCount, 6);

  // Remove takes the last row, whichever row was edited; adding again restores its defaults.
  form.SetText("txtSpeciesName5", "Benzene");
  form.SetText("txtMolWt5", "78.1");
  form.Click("cmdRemoveSpecies");
  EXPECT_EQ(store().SpeciesCount, 5);
  EXPECT_FALSE(form.Control("txtSpeciesName5").visible);
  form.Click("cmdAddSpecies");
  EXPECT_EQ(species(5).Name, "Species #6");
  EXPECT_EQ(species(5).MolecularWeight, 12.0);
}

TEST_F(SpeciesTest, AddGrowsEveryIsothermListKeepingItsItems) {
  SoilTypeRecord& second = store().SoilTypes[store().SoilTypes.Append()];
  second.Name = "Clay";
  store().SpeciesCount = 3;
  for (SoilTypeRecord& soil : store().SoilTypes) {
    // Three species go with four items, one spare, so a fourth species must bring five. The marked
    // item 1 would be lost if the lists were rebuilt instead of extended.
    soil.Isotherms.assign(4, SorptionIsotherm{});
    soil.Isotherms[1] = {IsothermKind::Freundlich, 2.5, 0.7, 0.0};
  }
  form.Load();
  form.Click("cmdAddSpecies");
  for (const SoilTypeRecord& soil : store().SoilTypes) {
    ASSERT_EQ(soil.Isotherms.size(), 5u) << soil.Name;
    EXPECT_EQ(soil.Isotherms[1].Kind, IsothermKind::Freundlich);
    EXPECT_EQ(soil.Isotherms[1].FreundlichN, 0.7);
    EXPECT_EQ(soil.Isotherms[4].Kind, IsothermKind::None);
  }
}

TEST_F(SpeciesTest, BoxRulesForTypedValues) {
  form.Load();
  form.SetText("txtSpeciesDisp0", "-1");
  EXPECT_EQ(species(0).DiffusionCoeff, 0.0);
  EXPECT_EQ(form.Text("txtSpeciesDisp0"), "-1") << "the box keeps what was typed";
  // Text that is no number ends like a weight of zero: the message appears and 1 is stored.
  form.SetText("txtMolWt0", "abc");
  EXPECT_EQ(species(0).MolecularWeight, 1.0);
  // The sign is dropped without a message, and unlike the diffusion box this one is rewritten to
  // show the stored value.
  form.SetText("txtBackGroundConc0", "-5");
  EXPECT_EQ(species(0).BackgroundConc, 5.0);
  EXPECT_EQ(form.Text("txtBackGroundConc0"), "5");
  form.SetText("txtSpeciesDecay0", "-0.2");
  EXPECT_EQ(species(0).DecayRate, -0.2) << "a negative decay rate is growth, and kept";
  form.SetText("txtSpeciesName0", "");
  EXPECT_EQ(species(0).Name, "");
  EXPECT_EQ(Messages(), (std::vector<std::string>{"Species diffusion coefficient may not be negative",
                                                  "Species molecular weights may not be negative or zero",
                                                  "If a decay rate is less than zero, it will cause growth"}));
}

TEST_F(SpeciesTest, StoredValuesPassThroughTheRulesWhenShown) {
  store().SpeciesCount = 3;
  species(0).DecayRate = -0.1;
  species(1).MolecularWeight = 0.0;
  species(2).DecayRate = -3.0;
  species(2).BackgroundConc = -4.0;
  species(2).Disabled = true;
  form.Load();
  // Messages follow the row order and repeats are not merged: rows 0 and 2 both report growth,
  // while the negative background of row 2 turns to 4 silently.
  EXPECT_EQ(Messages(), (std::vector<std::string>{"If a decay rate is less than zero, it will cause growth",
                                                  "Species molecular weights may not be negative or zero",
                                                  "If a decay rate is less than zero, it will cause growth"}));
  EXPECT_EQ(species(0).DecayRate, -0.1);
  EXPECT_EQ(species(1).MolecularWeight, 1.0);
  EXPECT_EQ(form.Text("txtMolWt1"), "0");
  EXPECT_EQ(species(2).BackgroundConc, 4.0);
  EXPECT_EQ(form.Value("chkDisable2"), 1);
  EXPECT_EQ(form.Value("chkDisable0"), 0);
}

}  // namespace
}  // namespace korvane
