// The isotherm and reaction dialogs: the soil/species table and the pair editor, the decay
// chain and the cation exchange sets, and the marks an active exchange set puts on its pairs.
#include <gtest/gtest.h>

#include "teststate.h"
#include "transport/frmTransportIsotherms.h"
#include "transport/frmTransportReactions.h"
#include "workspace/modIniFile.h"

namespace korvane {
namespace {

// Prepares a transport store with a chosen number of species and soil types for the isotherm and
// the reaction dialogs, whose fixtures derive from this one. Both dialogs edit the same store, so
// the tests act on the controls and read the records, or fill the records and look at the controls
// after Load. The exchange sets link the two: they are edited in the reaction dialog, and an
// active one decides the isotherm kind of its pairs. Use has to run before Load, since Load builds
// its lists from the store.
class TransportDataTest : public ::testing::Test {
 protected:
  TransportDataTest() {
    modIniFile::SetTransportDefaults(t.st);
    t.st.workspace.TimeUnit = 2;
  }
  TransportStore& store() { return t.st.model.Transport; }
  // Species 1 .. n named "Species #k" and soil types beyond the background soil.
  void Use(int species, int soils) {
    store().SpeciesCount = species;
    // Soil type 0, the background soil, is already there, so the loop starts at 1 and Use(3, 7)
    // appends six records.
    for (int s = 1; s < soils; ++s) {
      SoilTypeRecord& soil = store().SoilTypes[store().SoilTypes.Append()];
      soil.Name = "Soil " + std::to_string(s);
      soil.BulkDensity = 1.5;
    }
    // This runs over the background soil too. Each soil type gets one isotherm more than there are
    // species: three species give the indices 0 to 3.
    for (SoilTypeRecord& soil : store().SoilTypes) soil.Isotherms.resize(static_cast<std::size_t>(species) + 1);
  }
  // Soil and species both count from 0, so species 0 is the one listed as "Species #1". The index
  // is not checked, so Use must have sized the isotherms first. The result is a reference, so
  // edits made in the dialog can be read through it.
  SorptionIsotherm& pair(int soil, int species) {
    return store().SoilTypes[soil].Isotherms[static_cast<std::size_t>(species)];
  }
  doubles::TestState t;
};

class IsothermsTest : public TransportDataTest {
 protected:
  frmTransportIsotherms form{t.st};
};

TEST_F(IsothermsTest, NewModelShowsOnePairOfKindNone) {
  form.Load();
  EXPECT_EQ(form.Control("cmbSoilType").items, std::vector<std::string>{"Background Soil"});
  EXPECT_EQ(form.Control("cmbSpecies").items, std::vector<std::string>{"Species #1"});
  EXPECT_EQ(form.Value("optIsotherm0"), 1);
  EXPECT_FALSE(form.Control("txtInfo0").visible);
  EXPECT_TRUE(form.Control("cmdGrid0").visible);
  // The table has 25 buttons, five soil types across and five species down. With one soil type and
  // one species only the first is shown.
  for (int i = 1; i < 25; ++i) EXPECT_FALSE(form.Control("cmdGrid" + std::to_string(i)).visible) << i;
  EXPECT_EQ(form.Text("lblGridSoil0"), "Background Soil:");
  EXPECT_FALSE(form.Control("lblGridSoil1").visible);
}

TEST_F(IsothermsTest, TableButtonsChooseSoilAndSpeciesAndEditOnlyThatPair) {
  Use(3, 7);
  form.Load();
  // Five soil types of the seven are in the table, three species rows.
  EXPECT_TRUE(form.Control("cmdGrid4").visible);
  EXPECT_TRUE(form.Control("cmdGrid14").visible);
  EXPECT_FALSE(form.Control("cmdGrid15").visible);
  // A button's number is soil + 5 * species, here 1 + 5 * 2 = 11.
  form.Click("cmdGrid" + std::to_string(1 + 5 * 2));  // soil 1, species 2
  EXPECT_EQ(form.SelectedSoil(), 1);
  EXPECT_EQ(form.SelectedSpecies(), 2);
  EXPECT_EQ(form.Value("cmbSoilType"), 1);
  EXPECT_EQ(form.Value("cmbSpecies"), 2);

  form.SetValue("optIsotherm2", 1);
  EXPECT_EQ(pair(1, 2).Kind, IsothermKind::Freundlich);
  EXPECT_EQ(form.Value("cmdGrid11"), IsothermKind::Freundlich) << "the table shows the pair's kind";
  EXPECT_EQ(form.Text("lblInfo0"), "Kf [l/kg]^(1/n):");
  EXPECT_EQ(form.Text("lblInfo1"), "a:");
  form.SetText("txtInfo1", "0.7");
  EXPECT_EQ(pair(1, 2).FreundlichN, 0.7);
  form.SetValue("optIsotherm3", 1);
  EXPECT_EQ(form.Text("lblInfo1"), "S(capacity)[mg/kg]:");
  // The second box edits a different field for each kind. The 50 goes into Capacity, and the
  // Freundlich value 0.7 stays stored for a return to that kind.
  form.SetText("txtInfo1", "50");
  EXPECT_EQ(pair(1, 2).Capacity, 50.0);
  EXPECT_EQ(pair(1, 2).FreundlichN, 0.7);
  form.SetText("txtInfo0", "-4");
  EXPECT_EQ(pair(1, 2).K, 4.0);
  EXPECT_EQ(form.Text("txtInfo0"), "4");
  // The same species in another soil type must be untouched, which shows that the edits reach only
  // the selected pair.
  EXPECT_EQ(pair(0, 2).Kind, IsothermKind::None);
  EXPECT_EQ(pair(0, 2).Capacity, 0.0);

  // Linear hides the second box, and an edit of it then changes nothing.
  form.SetValue("optIsotherm1", 1);
  EXPECT_FALSE(form.Control("txtInfo1").visible);
  EXPECT_EQ(form.Text("lblInfo0"), "Kd [l/kg]:");
  form.SetText("txtInfo1", "99");
  EXPECT_EQ(pair(1, 2).Capacity, 50.0);

  // The sixth soil type is reached through the list.
  form.SelectItem("cmbSoilType", 6);
  EXPECT_EQ(form.SelectedSoil(), 6);
  // Choosing a soil type from the list keeps the species, so this edits soil 6 with species 2.
  form.SetValue("optIsotherm1", 1);
  EXPECT_EQ(pair(6, 2).Kind, IsothermKind::Linear);
}

TEST_F(IsothermsTest, ActiveExchangeSetsMarkTheirPairsWhetherTypedOrRead) {
  Use(3, 2);
  CationExchangeRecord& set = store().CationExchanges[1];  // typed, not read: no count raised
  set.Active = true;
  set.SoilType = 1;
  set.CationCount = 2;
  set.Cations[0] = 0;
  set.Cations[1] = 2;
  // This set names soil 0 and species 1 but is not active, so Load must leave that pair at None.
  CationExchangeRecord& inactive = store().CationExchanges[0];
  inactive.SoilType = 0;
  inactive.CationCount = 1;
  inactive.Cations[0] = 1;
  form.Load();
  EXPECT_EQ(pair(1, 0).Kind, IsothermKind::NonEquilibrium);
  EXPECT_EQ(pair(1, 2).Kind, IsothermKind::NonEquilibrium);
  // Species 1 is not among the cations of the active set, so only species 0 and 2 of soil 1 are
  // marked.
  EXPECT_EQ(pair(1, 1).Kind, IsothermKind::None);
  EXPECT_EQ(pair(0, 1).Kind, IsothermKind::None);
  form.Click("cmdGrid1");  // soil 1, species 0
  EXPECT_EQ(form.Value("optIsotherm4"), 1);
  EXPECT_TRUE(form.Control("optIsotherm4").enabled);
  // The kind of a marked pair comes from the exchange set, so the other four options cannot be
  // chosen here.
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(form.Control("optIsotherm" + std::to_string(i)).enabled);
  EXPECT_FALSE(form.Control("lblInfo0").visible);
}

class ReactionsTest : public TransportDataTest {
 protected:
  frmTransportReactions form{t.st};
};

TEST_F(ReactionsTest, DecayChainOfThreeSpecies) {
  Use(3, 1);
  form.Load();
  // In each list the species' own place reads "None", so an item number is always the index of a
  // species.
  EXPECT_EQ(form.Control("cmbDaughter1").items, (std::vector<std::string>{"Species #1", "None", "Species #3"}));
  for (int i = 0; i < 3; ++i) {
    // Each species is its own daughter at first, which means no daughter, and the yield box stays
    // disabled until another species is chosen.
    EXPECT_EQ(form.Value("cmbDaughter" + std::to_string(i)), i);
    EXPECT_FALSE(form.Control("txtYieldCoeff" + std::to_string(i)).enabled);
    EXPECT_EQ(form.Text("txtYieldCoeff" + std::to_string(i)), "1");
  }
  EXPECT_FALSE(form.Control("cmbDaughter3").visible);
  EXPECT_EQ(form.Text("lblTitle2"), "Decay Rate [1/d]");
  form.SelectItem("cmbDaughter1", 2);
  EXPECT_EQ(store().DaughterSpecies[1], 2);
  EXPECT_TRUE(form.Control("txtYieldCoeff1").enabled);
  form.SetText("txtYieldCoeff1", "-0.5");
  EXPECT_EQ(store().DaughterYield[1], 0.5);
}

TEST_F(ReactionsTest, StoredNegativeDecayStaysUntilTypedAndAStaleDaughterSurvives) {
  Use(2, 1);
  // The negative rate is put straight into the store, past the dialog that would drop its sign.
  store().Species[0].DecayRate = -0.1;
  store().DaughterSpecies[1] = 4;  // left from a removed species
  form.Load();
  EXPECT_EQ(form.Text("txtDecay0"), "-0.1");
  // Load only shows the value. The sign goes when the text is edited, so opening the dialog does
  // not change a stored model.
  EXPECT_EQ(store().Species[0].DecayRate, -0.1);
  // Index 4 has no item in a list of two species, so nothing is selected. The stored index must
  // not be overwritten by that, either on Load or on closing.
  EXPECT_EQ(form.Value("cmbDaughter1"), -1);
  EXPECT_EQ(store().DaughterSpecies[1], 4);
  form.SetText("txtDecay0", "");  // the user's keys: the old text deleted, the new one typed
  form.SetText("txtDecay0", "-0.1");
  EXPECT_EQ(form.Text("txtDecay0"), "0.1");
  EXPECT_EQ(store().Species[0].DecayRate, 0.1);
  form.QueryUnload();
  EXPECT_EQ(store().DaughterSpecies[1], 4);
}

TEST_F(ReactionsTest, CationExchangeSetEditing) {
  Use(2, 2);
  form.Load();
  EXPECT_EQ(form.Control("cmbCESoilType").items, (std::vector<std::string>{"none selected", "Background Soil", "Soil 1"}));
  EXPECT_FALSE(form.Control("txtCEC").enabled);
  EXPECT_EQ(form.Text("txtCEC"), "1");
  EXPECT_EQ(form.Text("txtAnion"), "0.3");
  form.SetValue("chkActivate0", 1);
  // This reference to the first set stays in use to the end of the test, also while the dialog
  // shows the second set.
  CationExchangeRecord& set = store().CationExchanges[0];
  EXPECT_TRUE(set.Active);
  EXPECT_TRUE(form.Control("txtCEC").enabled);
  // Item 0 stands for no soil type, so the soil index is the item less one: item 2 stores 1 and
  // item 0 stores -1. The cation lists below work the same way.
  form.SelectItem("cmbCESoilType", 2);
  EXPECT_EQ(set.SoilType, 1);
  form.SelectItem("cmbCESoilType", 0);
  EXPECT_EQ(set.SoilType, -1);
  form.SetText("txtCEC", "-2");
  EXPECT_EQ(set.CEC, 2.0);

  form.Click("cmdAddCation");
  form.Click("cmdAddCation");
  EXPECT_EQ(set.CationCount, 2);
  EXPECT_FALSE(form.Control("cmdAddCation").enabled) << "no more cations than species";
  // A new cation starts without a species, shown by -1, and with selectivity 0.
  EXPECT_EQ(set.Cations[1], -1);
  EXPECT_EQ(set.Selectivity[1], 0.0);
  EXPECT_EQ(form.Control("cmbCations1").items, (std::vector<std::string>{"None Selected", "Species #1", "Species #2"}));
  form.SelectItem("cmbCations1", 2);
  EXPECT_EQ(set.Cations[1], 1);
  form.SelectItem("cmbCations1", 0);
  EXPECT_EQ(set.Cations[1], -1);
  // The valence is the item number plus one, so item 1 stores 2.
  form.SelectItem("cmbValence1", 1);
  EXPECT_EQ(set.Valence[1], 2);
  EXPECT_EQ(form.Text("Label11"), "[mol/L]");
  EXPECT_EQ(form.Text("Label10"), "[-]");
  // The selectivity boxes start at the second cation: box 0 holds the value of cation 1.
  form.SetText("txtSelectivityCoeff0", "3.5");
  EXPECT_EQ(set.Selectivity[1], 3.5);

  // The second set is another record.
  form.SelectItem("cmbCatExNum", 1);
  EXPECT_EQ(form.SelectedExchangeSet(), 1);
  EXPECT_EQ(form.Value("chkActivate0"), 0);
  EXPECT_FALSE(form.Control("cmdRemoveCation").enabled);
  // The dialog has to go back to the first set before the click, since the buttons act on the set
  // that is shown.
  form.SelectItem("cmbCatExNum", 0);
  form.Click("cmdRemoveCation");
  EXPECT_EQ(set.CationCount, 1);
  // Removing a cation also resets its slot: the valence 2 chosen above is back at 1.
  EXPECT_EQ(set.Valence[1], 1);
  EXPECT_FALSE(form.Control("cmbCations1").enabled);
  EXPECT_TRUE(form.Control("cmbCations1").items.empty());
}

TEST_F(ReactionsTest, NoticeAndPagesByWhoOpensTheDialog) {
  // The map window's button: reactions disabled, the notice first, the tabs switch pages.
  form.DisableReactions();
  form.Load();
  EXPECT_TRUE(form.Control("fraTEMPFRAME").visible);
  form.SetValue("tabRxNs", 1);
  EXPECT_TRUE(form.Control("fraParentDaughterDecay").visible);
  EXPECT_FALSE(form.Control("fraTEMPFRAME").visible);
  form.SetValue("tabRxNs", 0);
  EXPECT_TRUE(form.Control("fraCationExchange").visible);
  form.SetValue("tabRxNs", 3);
  EXPECT_TRUE(form.Control("fraTEMPFRAME").visible);
  // Closing changes the form's own state, which is why the next Load hides the notice.
  form.QueryUnload();
  EXPECT_TRUE(form.ReactionsEnabled()) << "OK enables reactions";

  // From the menu afterwards: the notice hidden, every tab showing it.
  form.Load();
  EXPECT_FALSE(form.Control("fraTEMPFRAME").visible);
  form.SetValue("tabRxNs", 1);
  EXPECT_TRUE(form.Control("fraTEMPFRAME").visible);
  EXPECT_FALSE(form.Control("fraParentDaughterDecay").visible);
  form.QueryUnload();

  // From a source's decay button: the decay page with the tabs disabled.
  form.ShowDecayPageOnly();
  form.Load();
  EXPECT_TRUE(form.Control("fraParentDaughterDecay").visible);
  EXPECT_FALSE(form.Control("fraTEMPFRAME").visible);
  EXPECT_FALSE(form.Control("tabRxNs").enabled);
  EXPECT_EQ(form.Value("tabRxNs"), 1);
}

}  // namespace
}  // namespace korvane
