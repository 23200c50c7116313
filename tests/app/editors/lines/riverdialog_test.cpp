// The river dialog: its kinds and the view each gets, the bed of a resistance river, the DEM
// and cleaning buttons and the checks on closing.
#include "editors/lines/frmElemRiver.h"
#include "lineformfixture.h"

namespace korvane {
namespace {

using namespace lineforms_test;
using namespace ElementType;

// Fixture for the dialog's tests. One model record is made current before any river is opened.
// index is -1 until OpenNew or a test digitises a river, so r() must not be used before that. form
// takes st from the base, which is built first.
struct RiverDialog : LineForms {
  frmElemRiver form{st};
  int index = -1;
  RiverDialog() {
    st.workspace.Models.assign(1, ModelRecord{});
    st.workspace.CurrentModelIndex = 0;
  }
  RiverRecord& r() { return st.model.Rivers[index]; }
  // A new river through the nodes, the dialog opened on it.
  void OpenNew(const Nodes& nodes) {
    // Digitise returns the new river's index, and opening with editing false makes the dialog
    // treat the river as new rather than as one already set up.
    index = Digitise(River, nodes);
    Reopen(false);
  }
  void Reopen(bool editing) {
    // A dialog that is still open is closed first, while it holds its old index, so its closing
    // steps run and may leave messages. After an explicit QueryUnload the form is no longer loaded
    // and this is skipped. The editing flag and the index must be set before Load.
    if (form.Loaded()) form.QueryUnload();
    st.model.EditingExistingElement = editing;
    form.SetIndex(index);
    form.Load();
  }
  static Nodes Straight(int n) {
    Nodes nodes;
    for (int k = 0; k < n; ++k) nodes.emplace_back(10.0 * k, 0.0);
    return nodes;
  }
};

TEST_F(RiverDialog, ANewRiverStartsHeadSpecifiedWithTheAquifersConductivity) {
  // Set before opening, because a new river takes its bed conductivity from the aquifer. With
  // width 1 and thickness 1 the conductance is 7 * 1 / 1 = 7.
  st.model.Aquifer.Conductivity = 7.0;
  OpenNew({{0, 0}, {10, 0}});
  EXPECT_EQ(form.Caption(), " River / Stream");
  EXPECT_EQ(r().Name, "River #1");
  EXPECT_EQ(r().Kind, RiverKind::HeadSpecified);
  EXPECT_EQ(r().Width, 1.0);
  EXPECT_EQ(r().BedThickness, 1.0);
  EXPECT_EQ(r().BedConductivity, 7.0);
  // Both ends of the range start on the conductivity itself, and HasCalibRange stays false until a
  // range is given.
  EXPECT_EQ(r().RangeLow, 7.0);
  EXPECT_EQ(r().RangeHigh, 7.0);
  EXPECT_FALSE(r().HasCalibRange);
  EXPECT_EQ(r().Conductance, 7.0);
  EXPECT_EQ(form.Value("optRivHS0"), 1);
  EXPECT_TRUE(form.Control("picRiver0").visible);
  EXPECT_FALSE(form.Control("picRiver1").visible);
  EXPECT_FALSE(form.Control("txtRivCond").enabled);
  EXPECT_FALSE(form.Control("picPelvane").visible);
  EXPECT_EQ(form.Text("lblRivCond"), "Bottom Conductivity [L/T]");
  EXPECT_EQ(form.Text("lblSpecify0"), "Constant Elevation [L]");
  EXPECT_FALSE(form.Control("lblSpecify2").visible);
  EXPECT_TRUE(form.Control("cmdAssignConc").visible);
}

TEST_F(RiverDialog, TheOptionsStoreTheirKindsAndReopenOnThem) {
  st.model.Solution.Engine = Engine::Ferrow;
  OpenNew({{0, 0}, {10, 0}});
  // The stored kind for each option button, indexed by option. Options 1 and 2 are crossed: option
  // 1 stores kind 2 and option 2 stores kind 1, so a button number must not be used as a kind.
  const int kinds[] = {0, 2, 1, 3, 4};
  for (int option = 0; option < 5; ++option) {
    form.SetValue("optRivHS" + std::to_string(option), 1);
    EXPECT_EQ(r().Kind, kinds[option]);
    for (int other = 0; other < 5; ++other)
      EXPECT_EQ(form.Value("optRivHS" + std::to_string(other)), other == option ? 1 : 0);
    Reopen(true);
    EXPECT_EQ(form.Value("optRivHS" + std::to_string(option)), 1);
    EXPECT_EQ(r().Kind, kinds[option]);
  }
}

TEST_F(RiverDialog, TheEngineDisablesTheKindsItCannotSolve) {
  struct Case {
    int engine;
    bool resistance, drain;
  };
  // Digitised without opening, so that the kind can be set before the dialog first loads.
  // Reopen(true) then shows it as an existing river.
  index = Digitise(River, {{0, 0}, {10, 0}});
  for (const Case& c : {Case{Engine::Tovel, true, false}, Case{Engine::Ferrow, true, true},
                        Case{Engine::TimML, false, false}}) {
    st.model.Solution.Engine = c.engine;
    r().Kind = RiverKind::SurfaceDrain;
    Reopen(true);
    EXPECT_EQ(form.Control("optRivHS1").enabled, c.resistance) << c.engine;
    EXPECT_EQ(form.Control("optRivHS3").enabled, c.drain) << c.engine;
    EXPECT_EQ(form.Value("optRivHS3"), 1);  // the stored kind stays, shown
    EXPECT_EQ(r().Kind, RiverKind::SurfaceDrain);
  }
}

TEST_F(RiverDialog, ChoosingExtractionClearsEveryLock) {
  OpenNew({{0, 0}, {10, 0}, {20, 0}});
  // The locks are written straight into the record, so the change seen next can only come from
  // choosing the option.
  r().Locks = {true, false, true};
  form.SetValue("optRivHS2", 1);
  EXPECT_EQ(r().Locks, (std::vector<bool>{false, false, false}));
  EXPECT_EQ(form.Text("lblSpecify0"), "Constant Extraction [L\xc2\xb2/T]");
  EXPECT_FALSE(form.Control("cmdCleanRiver").enabled);
  // Going back to a head river does not bring the old locks back.
  form.SetValue("optRivHS0", 1);
  EXPECT_EQ(r().Locks, (std::vector<bool>{false, false, false}));
}

TEST_F(RiverDialog, TheTableIsWiderForAScrollBarAndForAFifthColumn) {
  struct Case {
    int nodes, option, twips;
  };
  // The widths add up from 3240: a 13th node adds 250 for the scroll bar, and options 1 and 2 add
  // 960 for the fifth column, so 13 nodes with option 1 give 3240 + 960 + 250 = 4450. Option 4 has
  // four columns and gets only the 250.
  for (const Case& c : {Case{12, 0, 3240}, Case{13, 0, 3490}, Case{12, 1, 4200}, Case{13, 1, 4450},
                        Case{12, 2, 4200}, Case{13, 4, 3490}}) {
    OpenNew(Straight(c.nodes));
    form.SetValue("optRivHS" + std::to_string(c.option), 1);
    EXPECT_EQ(form.GridWidthTwips(), c.twips) << c.nodes << " nodes, option " << c.option;
  }
}

TEST_F(RiverDialog, TheBedConductanceFollowsItsThreeBoxes) {
  OpenNew({{0, 0}, {10, 0}});
  form.SetValue("optRivHS1", 1);
  EXPECT_TRUE(form.Control("txtRivCond").enabled);
  EXPECT_TRUE(form.Control("picUC2").visible);
  EXPECT_TRUE(form.Control("lblSpecify3").visible);
  // The sign is dropped and the box itself is rewritten, so the conductance below is worked out
  // with a width of 4.
  form.SetText("txtRivWidth", "-4");
  EXPECT_EQ(form.Text("txtRivWidth"), "4");
  form.SetText("txtRivCond", "0.5");
  form.SetText("txtRivThick", "2");
  EXPECT_EQ(r().Conductance, 0.5 * 4 / 2);
  // The zero is stored as the thickness, but the conductance cannot be divided by it and stays at
  // 0.5 * 4 / 2 = 1.
  form.SetText("txtRivThick", "0");  // kept
  EXPECT_EQ(r().Conductance, 1.0);
  EXPECT_EQ(r().BedThickness, 0.0);
}

TEST_F(RiverDialog, ClosingAHeadRiverListsTheNodesAtTheAquiferBase) {
  st.model.Aquifer.BaseElevation = 2.0;
  OpenNew({{0, 0}, {10, 0}, {20, 0}, {30, 0}});
  TakeMessages();
  form.QueryUnload();  // new nodes start at the base
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{"Warning: River bottom or surface elevation below aquifer base at nodes:,0,1,2,3"});
  // Node 2 lies exactly at the base of 2 and is still listed, so the check takes in equality. The
  // node numbers in the message count from 0.
  r().Heads = {10, 10, 2, 10};
  Reopen(true);
  form.QueryUnload();
  ASSERT_EQ(ts.dialogs.shown.size(), 1u);
  EXPECT_EQ(ts.dialogs.shown[0].text, "Warning: River bottom or surface elevation below aquifer base at nodes:,2");
  EXPECT_EQ(ts.dialogs.shown[0].flags, platform::mb::OKOnly);
  TakeMessages();
  // A resistance river's bottom counts too; extraction and disconnected rivers are not checked.
  r().Kind = RiverKind::ResistanceSpecified;
  // The bottoms, head less depth, are 9, 1, 2 and 10. Against the base of 2 this lists node 1,
  // whose head alone would pass, and node 2.
  r().Depths = {1, 9, 0, 0};
  Reopen(true);
  form.QueryUnload();
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{"Warning: River bottom or surface elevation below aquifer base at nodes:,1,2"});
  // Heads and depths are left as they were, so the silence comes from the kind alone.
  for (int kind : {RiverKind::ExtractionSpecified, RiverKind::Disconnected}) {
    r().Kind = kind;
    Reopen(true);
    form.QueryUnload();
    EXPECT_TRUE(TakeMessages().empty());
  }
}

TEST_F(RiverDialog, AResistanceBedMoreConductiveThanTheAquiferWarnsAndCloses) {
  st.model.Aquifer.Conductivity = 1.0;
  OpenNew({{0, 0}, {10, 0}});
  // New nodes start at the aquifer base, which would add the elevation warning to the two expected
  // below.
  r().Heads = {10, 10};
  form.SetValue("optRivHS1", 1);
  form.SetText("txtRivCond", "5");
  form.SetText("txtRivWidth", "0");
  TakeMessages();
  // Emptied, and the observed head grid marked as loaded, so that the tree update and the grid's
  // reset can be put down to closing.
  ts.objectManager.updatedTrees.clear();
  st.grids.ObservedHeadGrid.Loaded = true;
  form.QueryUnload();
  EXPECT_EQ(TakeMessages(),
            (std::vector<std::string>{"River Width Is Negative or zero. Please Modify",
                                      "Warning: Aquifer Conductivity less than river resistance. This may cause "
                                      "convergence problems if river not within an inhomogeneity of higher conductivity."}));
  EXPECT_EQ(ts.objectManager.updatedTrees, std::vector<int>{River});
  EXPECT_FALSE(st.grids.ObservedHeadGrid.Loaded);
  EXPECT_FALSE(form.Loaded());
}

TEST_F(RiverDialog, AnIndexBeyondTheRiversClosesAtOnceWithoutItsSteps) {
  // No river has been digitised, so index 0 is already past the end. Load asks for the unload, and
  // QueryUnload must then skip the checks and the tree update, which would need a river.
  form.SetIndex(0);
  form.Load();
  EXPECT_TRUE(form.UnloadRequested());
  form.QueryUnload();
  EXPECT_TRUE(ts.objectManager.updatedTrees.empty());
  EXPECT_TRUE(ts.dialogs.Messages().empty());
}

// Adds a terrain grid of 11 by 11 = 121 values, all 42, so a node inside it reads 42 wherever it
// falls between the grid points.
struct RiverWithDEM : RiverDialog {
  RiverWithDEM() {
    st.workspace.Models[0].HasDEM = true;
    GridRecord& dem = st.grids.TopographyGrid;
    dem.grid.columns = dem.grid.rows = 11;
    dem.grid.xmax = dem.grid.ymax = 100.0;
    dem.grid.values.assign(121, 42.0);
    dem.Loaded = true;
  }
};

TEST_F(RiverWithDEM, TheDEMButtonAsksBeforeItRemovesLocks) {
  OpenNew({{10, 10}, {50, 10}, {90, 10}});
  EXPECT_TRUE(form.Control("picDEM").visible);
  EXPECT_TRUE(form.Control("cmdElevFromDEM").enabled);
  r().Heads = {1, 2, 3};
  r().Locks = {true, false, false};
  // The answer has to be queued before the click, because the question is asked while the click is
  // handled.
  ts.dialogs.QueueAnswer(platform::Answer::No);
  form.Click("cmdElevFromDEM");
  ASSERT_EQ(ts.dialogs.shown.size(), 1u);
  EXPECT_EQ(ts.dialogs.shown[0].text,
            "Some of the river nodes have been elevation locked. Do you wish to remove these locks?");
  EXPECT_EQ(ts.dialogs.shown[0].flags, platform::mb::YesNo + platform::mb::DefaultButton2);
  // After No the locked node keeps its 1 and only the unlocked ones take the terrain's 42.
  EXPECT_EQ(r().Heads, (std::vector<double>{1, 42, 42}));
  EXPECT_EQ(form.CellText(2, 3), "42.0");
  ts.dialogs.QueueAnswer(platform::Answer::Yes);
  form.Click("cmdElevFromDEM");
  EXPECT_EQ(r().Heads, (std::vector<double>{42, 42, 42}));
  EXPECT_FALSE(r().Locks[0]);
}

TEST_F(RiverDialog, CleaningShowsTheSmoothedElevationsLocked) {
  OpenNew({{0, 0}, {10, 0}, {20, 0}});
  EXPECT_FALSE(form.Control("picDEM").visible);
  EXPECT_FALSE(form.Control("cmdElevFromDEM").enabled);
  // The middle node stands above both neighbours. Cleaning lowers it to 10.5 and locks it, which
  // the shading of row 2 shows, while row 1 stays unshaded.
  r().Heads = {10, 12, 10};
  form.Click("cmdCleanRiver");
  EXPECT_EQ(r().Heads, (std::vector<double>{10, 10.5, 10}));
  EXPECT_EQ(form.CellText(2, 3), "10.5");
  EXPECT_TRUE(form.CellShaded(2, 1));
  EXPECT_FALSE(form.CellShaded(1, 1));
  form.SelectCell(2, 3);  // entering the cell keeps the value
  EXPECT_EQ(r().Heads[1], 10.5);
}

TEST_F(RiverDialog, TheRangeAndConcentrationButtons) {
  OpenNew({{0, 0}, {10, 0}});
  form.SetValue("optRivHS1", 1);
  // The range button is pressed on a resistance river, since a head river hides it. The call must
  // carry the element type and this river's index.
  form.Click("picPelvane");
  EXPECT_EQ(range.calls, (std::vector<std::pair<int, int>>{{River, index}}));
  EXPECT_EQ(form.Control("txtRivCond").back, st.colours.CalibrationRangeColour);
  form.Click("cmdAssignConc");
  EXPECT_EQ(conc.shown, 1);
}

}  // namespace
}  // namespace korvane
