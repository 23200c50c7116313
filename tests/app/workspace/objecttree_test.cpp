// The object tree's content from the model store and what a press, a double click, the Delete
// key and the popup menu do, headless.
#include "workspace/frm_ObjectManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/frmParticle.h"
#include "model/modElementRecords.h"
#include "teststate.h"

namespace korvane::frm_ObjectManager {
namespace {

using namespace ElementType;

// The captions keep the order of the nodes, so comparing the list checks the order in the tree as
// well as the content.
std::vector<std::string> Captions(const std::vector<TreeNode>& nodes) {
  std::vector<std::string> captions;
  for (const TreeNode& node : nodes) captions.push_back(node.caption);
  return captions;
}

std::vector<std::string> Keys(const std::vector<TreeNode>& nodes) {
  std::vector<std::string> keys;
  for (const TreeNode& node : nodes) keys.push_back(node.key);
  return keys;
}

// One model named "Dam" is active and the tree is registered as the object manager window. Code
// that reaches the window through the state therefore works on the tree the test reads.
struct ObjectTree : ::testing::Test {
  doubles::TestState ts;
  State& st = ts.st;
  ObjectManagerWindow tree{st};

  ObjectTree() {
    st.workspace.Models.assign(1, ModelRecord{});
    st.workspace.Models[0].Name = "Dam";
    st.workspace.CurrentModelIndex = 0;
    st.windows.objectManager = &tree;
  }
  // Creates an element and returns its index in the list of its type, which the tests use to reach
  // the record and to form the node's key.
  int Add(int type, const std::string& name = "") {
    const int i = modElementRecords::CreateElem(st, type);
    if (!name.empty()) {
      ForElementRecord(st.model, type, i, [&](auto& record) {
        // The lambda is compiled for several record types, and the check at compile time skips
        // those without a Name member.
        if constexpr (requires { record.Name; }) record.Name = name;
      });
    }
    // The element counter is raised here by hand, and just for flow elements; particles and source
    // zones, for example, have lists of their own.
    if (IsFlowElementType(type)) ++st.model.ElementCounter;
    return i;
  }
  // Finds a node at any depth by its key. A missing node fails the test but yields an empty node,
  // so the caller can go on reading fields without a null pointer.
  const TreeNode& Node(const std::string& key) const {
    const TreeNode* node = FindNode(tree.Nodes(), key);
    EXPECT_NE(node, nullptr) << key;
    static const TreeNode none;
    return node != nullptr ? *node : none;
  }
  bool Has(const std::string& key) const { return FindNode(tree.Nodes(), key) != nullptr; }
};

TEST_F(ObjectTree, AnEmptyModelInModeOne) {
  // Passing 0 updates the whole tree, while an element type updates the group of that type.
  tree.UpdateTree(0);
  EXPECT_EQ(tree.Caption(), " Object Manager (Dam)");
  EXPECT_EQ(Captions(tree.Nodes()),
            (std::vector<std::string>{"Aquifer Properties", "Far Field/Uniform Flow", "Elements (0)(0 segments )",
                                      "Base Maps (0)", "Observations (0)", "Transport Model Features (0)"}));
  // In mode one, groups without elements are left out, although the top nodes still show their
  // zero counts.
  EXPECT_TRUE(Node("nElems").children.empty());
  EXPECT_FALSE(Has("nParticle"));
  for (const TreeNode& node : tree.Nodes()) EXPECT_EQ(node.tag, "ON");
  EXPECT_TRUE(Node("nElems").expanded);
}

TEST_F(ObjectTree, AnEmptyModelInModeZeroListsEveryGroup) {
  // Mode zero lists the groups even when they are empty, which makes their fixed order visible.
  tree.FilterClicked(0);
  EXPECT_EQ(Keys(Node("nElems").children),
            (std::vector<std::string>{"nRiver", "nLake", "nCirLake", "nEllLake", "nAreaSink", "nCirASink", "nInhom",
                                      "nCirInhom", "nThinInhom", "nEllInhom", "nPilotPoint", "nWell", "nHorWell",
                                      "nQnorm", "nNoFlow", "nBaseInhom"}));
  EXPECT_EQ(Node("nRiver").caption, "Rivers (0)");
  EXPECT_EQ(Node("nParticle").caption, "Particles (0)");
  EXPECT_EQ(Keys(Node("nObs").children), (std::vector<std::string>{"nHeadObs", "nBFObs", "nGradObs", "nLakeObs"}));
  EXPECT_EQ(Keys(Node("nBrantle").children), (std::vector<std::string>{"nAllSourceZone", "nSoilZone"}));
  // The four source groups in alphabetical order of their captions.
  EXPECT_EQ(Keys(Node("nAllSourceZone").children),
            (std::vector<std::string>{"nEllSource", "nPlaneSource", "nPointSource", "nSourceZone"}));
  // With the TimML engine the multi-layer groups come too.
  st.workspace.TimMLEnabled = true;
  // The engine setting takes effect at the next update, not when it is set.
  tree.UpdateTree(0);
  EXPECT_TRUE(Has("nMLInhom"));
  EXPECT_TRUE(Has("nMLCirInhom"));
}

TEST_F(ObjectTree, TheParticlesGroupCountsItsOwnParticles) {
  // A line of 12 particles, a circle of 5 and a single particle; a new well keeps its
  // capture-zone count (6) while its capture zone is off, and another well releases 20.
  st.model.PartLines[Add(PartLine)].Count = 12;
  st.model.PartCircles[Add(PartCircle)].Count = 5;
  frmParticle::NewParticle(st, 1.0, 1.0);
  const int idle = Add(Well, "Idle");
  modElementRecords::SetNewElementValues(st, Well, idle);
  // Makes sure that the idle well really holds a count that could be added by mistake; with 0 the
  // total below would prove nothing.
  ASSERT_EQ(st.model.Wells[idle].CaptureParticles, 6);
  WellRecord& capturing = st.model.Wells[Add(Well, "Capture")];
  capturing.CaptureZone = true;
  capturing.CaptureParticles = 20;
  tree.UpdateTree(0);
  // 12 + 5 + 1 = 18. Counting the idle well would give 24 and counting the capturing well 38, so
  // neither well's particles belong to this group.
  EXPECT_EQ(Node("nParticle").caption, "Particles (18)");
  // A key is a six-character prefix followed by the index. "Part" is therefore padded with two
  // spaces, while "PrtCir" needs none. Circles come first, then lines, then single particles.
  EXPECT_EQ(Keys(Node("nParticle").children), (std::vector<std::string>{"PrtCir0", "PrtLin0", "Part  0"}));
}

TEST_F(ObjectTree, TheRiversGroupGoesWithItsLastRiverAndComesBackFirst) {
  Add(River, "Creek");
  Add(Well, "W1");
  Add(Lake, "Pond");
  tree.UpdateTree(0);
  // The groups follow a fixed order, not the order of adding: the well was added before the lake
  // but is listed after it.
  EXPECT_EQ(Keys(Node("nElems").children), (std::vector<std::string>{"nRiver", "nLake", "nWell"}));
  modElementRecords::DeleteElem(st, River, 0);
  // Updating just the river type is enough to take the group away once its last river is gone.
  tree.UpdateTree(River);
  EXPECT_EQ(Keys(Node("nElems").children), (std::vector<std::string>{"nLake", "nWell"}));
  Add(River, "New");
  tree.UpdateTree(River);
  // The returning group is put back at its fixed place before the lakes, not appended at the end.
  EXPECT_EQ(Keys(Node("nElems").children), (std::vector<std::string>{"nRiver", "nLake", "nWell"}));
  EXPECT_EQ(Node("nRiver").caption, "Rivers (1)");
  // Just the start of the caption is compared, so text after the name is left open.
  EXPECT_EQ(Node("River 0").caption.rfind("New", 0), 0u);
}

TEST_F(ObjectTree, ACollapsedGroupStaysSoOverItsOwnUpdate) {
  Add(River, "A");
  Add(Well, "W");
  tree.UpdateTree(0);
  // Stands for the user closing the group in the window.
  tree.NodeExpanded("nRiver", false);
  Add(River, "B");
  tree.UpdateTree(River);
  EXPECT_FALSE(Node("nRiver").expanded);
  EXPECT_EQ(Node("nRiver").tag, "0");
  // Updating another type must not open the group either.
  tree.UpdateTree(Well);
  EXPECT_FALSE(Node("nRiver").expanded);
  // A full update does not keep the collapsed state, so the group is open again.
  tree.UpdateTree(0);
  EXPECT_TRUE(Node("nRiver").expanded);
}

TEST_F(ObjectTree, ElementNodesAreStyled) {
  // River A is disabled and has a calibration range, river B has a calibration range and a
  // concentration, and the first well has a concentration alone. This separates bold type, which
  // follows the calibration range, from the icon.
  const int disabled = Add(River, "A");
  st.model.Rivers[disabled].Disabled = true;
  st.model.Rivers[disabled].HasCalibRange = true;
  const int source = Add(River, "B");
  st.model.Rivers[source].HasCalibRange = true;
  st.model.Rivers[source].Conc[0] = 2.5;
  const int well = Add(Well, "W");
  st.model.Wells[well].Conc[0] = 2.5;
  // A concentration changes the icon only while at least one species is transported.
  st.model.Transport.SpeciesCount = 1;
  Add(Well, "Plain");
  tree.UpdateTree(0);
  EXPECT_TRUE(Node("River 0").bold);
  // A disabled element gets icon 10, one that releases a species 31, and a plain one 0.
  EXPECT_EQ(Node("River 0").icon, 10);
  EXPECT_TRUE(Node("River 1").bold);
  EXPECT_EQ(Node("River 1").icon, 31);
  EXPECT_FALSE(Node("Well  0").bold);
  EXPECT_EQ(Node("Well  0").icon, 31);
  EXPECT_EQ(Node("Well  1").icon, 0);
  EXPECT_EQ(Node("Well  1").tag, "1");
  // Without transported species no element releases one.
  st.model.Transport.SpeciesCount = 0;
  // The concentration is still stored in the record; with no species the icon goes back to the
  // plain one.
  tree.UpdateTree(Well);
  EXPECT_EQ(Node("Well  0").icon, 0);
}

TEST_F(ObjectTree, AThreeLayerModelHasNoSingleLayerOrTransportGroups) {
  // One element of each kind is added, so the groups missing below are hidden by the number of
  // layers and not because they are empty.
  Add(Qnorm);
  Add(NoFlow);
  Add(BaseInhom);
  Add(SourceZone);
  st.model.Aquifer.LayerCount = 3;
  tree.UpdateTree(0);
  EXPECT_FALSE(Has("nQnorm"));
  EXPECT_FALSE(Has("nNoFlow"));
  EXPECT_FALSE(Has("nBaseInhom"));
  EXPECT_FALSE(Has("nAllSourceZone"));
  // The caption loses its count along with the source groups, but keeps the space that stood
  // before it.
  EXPECT_EQ(Node("nBrantle").caption, "Transport Model Features ");
  st.model.Aquifer.LayerCount = 1;
  tree.UpdateTree(0);
  EXPECT_TRUE(Has("nQnorm"));
  // The elements were hidden, not removed: back at one layer the source zone is counted again.
  EXPECT_EQ(Node("nAllSourceZone").caption, "Contaminant Source Zones (1)");
}

TEST_F(ObjectTree, PickedAndSelectedNodesAreHighlighted) {
  Add(Well, "A");
  Add(Well, "B");
  Add(Well, "C");
  tree.UpdateTree(0);
  ts.graphicsWindow.screenMode = 16;
  // Wells 1 and 2 are selected and well 2 is also picked, which tests the case where both marks
  // fall on one node.
  st.model.SelectionList = {{Well, 1, -1}, {Well, 2, -1}};
  ts.graphicsWindow.pickType = Well;
  ts.graphicsWindow.pickInd = 2;
  tree.HighlightSelected();
  EXPECT_EQ(Node("Well  0").backColour, kWhite);
  EXPECT_EQ(Node("Well  1").backColour, RGB(210, 255, 255));
  // The picked colour wins over the selection colour on well 2.
  EXPECT_EQ(Node("Well  2").backColour, RGB(100, 255, 255));
  // Highlighting a well does not colour its group.
  EXPECT_EQ(Node("nWell").backColour, kWhite);
}

TEST_F(ObjectTree, FiltersListOnlyTheirElementsButKeepTheCounts) {
  const int a = Add(River, "A");
  Add(River, "B");
  st.model.Rivers[a].HasCalibRange = true;
  // Filter 2 lists the elements with a calibration range, which is A alone. The caption still
  // counts both rivers.
  tree.FilterClicked(2);
  EXPECT_EQ(Node("nRiver").caption, "Rivers (2)");
  EXPECT_EQ(Keys(Node("nRiver").children), std::vector<std::string>{"River 0"});
  st.model.Rivers[a].Disabled = true;
  // Filter 3 leaves out disabled elements, so now B is the one listed.
  tree.FilterClicked(3);
  EXPECT_EQ(Keys(Node("nRiver").children), std::vector<std::string>{"River 1"});
  // Filter 1 lists both rivers again, whatever their state.
  tree.FilterClicked(1);
  EXPECT_EQ(Node("nRiver").children.size(), 2u);
}

// Starts with one river and one well in a tree that is already built, so the keys "River 0" and
// "Well  0" can be pressed at once.
struct Pressing : ObjectTree {
  Pressing() {
    Add(River, "Creek");
    Add(Well, "W1");
    tree.UpdateTree(0);
  }
};

TEST_F(Pressing, APressOnARiverPicksItOnTheMap) {
  // Calls from building the tree are dropped, so the last call recorded comes from the press.
  ts.graphicsWindow.calls.clear();
  // The second argument is true for a press that asks for the popup menu, and the result tells
  // whether there is a menu to show.
  EXPECT_FALSE(tree.MouseDown("River 0", false));
  EXPECT_EQ(ts.graphicsWindow.screenMode, 2);
  EXPECT_EQ(ts.graphicsWindow.pickType, River);
  EXPECT_EQ(ts.graphicsWindow.pickInd, 0);
  EXPECT_EQ(ts.graphicsWindow.calls.back(), "Redraw misc");
  EXPECT_TRUE(tree.MouseDown("River 0", true));
  EXPECT_EQ(tree.VisiblePopupCaptions(),
            (std::vector<std::string>{"Properties...", "Zoom To Selected", "Disable", "Create Label", "Delete",
                                      "Discretize", "Simplify Geometry", "Assign Concentration..."}));
  st.model.Rivers[0].Disabled = true;
  // No new press comes between: the captions are worked out from the record when they are read, so
  // the entry changes with the state.
  EXPECT_EQ(tree.VisiblePopupCaptions()[2], "Enable");
}

TEST_F(Pressing, GroupAndBasemapMenus) {
  ts.graphicsWindow.calls.clear();
  EXPECT_TRUE(tree.MouseDown("nRiver", true));
  EXPECT_EQ(tree.VisiblePopupCaptions(),
            (std::vector<std::string>{"Create New River", "Delete All", "Select All", "Disable all", "Enable all",
                                      "Label All", "Remove All Labels"}));
  EXPECT_EQ(ts.graphicsWindow.pickInd, -1);  // a group press leaves nothing picked
  for (const std::string& call : ts.graphicsWindow.calls) EXPECT_NE(call, "Redraw misc");
  // The group has no base maps yet, so importing one is the single entry offered.
  EXPECT_TRUE(tree.MouseDown("nBase", true));
  EXPECT_EQ(tree.VisiblePopupCaptions(), std::vector<std::string>{"Import Vector Base Map"});
  // A well's menu has the capture zone entry, and lacks the entries for discretizing and
  // simplifying that a river has.
  EXPECT_TRUE(tree.MouseDown("Well  0", true));
  EXPECT_EQ(tree.VisiblePopupCaptions(),
            (std::vector<std::string>{"Properties...", "Place Capture Zone", "Zoom To Selected", "Disable",
                                      "Create Label", "Delete", "Assign Concentration..."}));
}

TEST_F(Pressing, MoveBelowIsGreyedOnTheFirstBasemap) {
  for (const char* name : {"One", "Two"}) {
    BasemapRecord& basemap = st.model.Basemaps[st.model.Basemaps.Append()];
    basemap.Nickname = name;
    basemap.Visible = true;
  }
  // The records were appended directly to the model, so the tree has to be updated before their
  // keys can be pressed.
  tree.UpdateTree(Basemap);
  // The popup entries depend on the pressed node, so the test stops here if the press is not
  // accepted.
  ASSERT_TRUE(tree.MouseDown("Base  0", true));
  EXPECT_EQ(tree.VisiblePopupCaptions(),
            (std::vector<std::string>{"Properties...", "Move Below", "Move Above", "Zoom To Selected", "Hide", "Delete",
                                      "Convert to Surface Water Elements"}));
  st.model.Basemaps[0].Visible = false;  // a hidden basemap offers "Show"
  EXPECT_EQ(tree.VisiblePopupCaptions()[4], "Show");
  // Both move entries stay visible and differ in being enabled. The pressed map is the first of
  // two, so it cannot move up in the list but can move down.
  for (const PopupEntry& entry : tree.PopupEntries()) {
    if (entry.name == "mnuMoveUp") {
      EXPECT_FALSE(entry.enabled);
    }
    if (entry.name == "mnuMoveDown") {
      EXPECT_TRUE(entry.enabled);
    }
  }
}

TEST_F(Pressing, DoubleClickOpensTheDialogOfAnElementNotOfAGroup) {
  // The press comes before the double click, in the order a mouse would send them.
  tree.MouseDown("Aquifer", false);
  tree.DoubleClick("Aquifer");
  EXPECT_EQ(ts.elementDialogs.calls.back(), "ShowDialog frmElemAquifer modal");
  // Emptied so that the check below shows that the group opened no dialog of its own.
  ts.elementDialogs.calls.clear();
  tree.MouseDown("nRiver", false);
  tree.DoubleClick("nRiver");
  EXPECT_TRUE(ts.elementDialogs.calls.empty());
}

TEST_F(Pressing, DeleteAsksAndActsOnlyOnAPickedElementNode) {
  tree.MouseDown("Well  0", false);
  ts.dialogs.QueueAnswer(platform::Answer::No);
  // 46 is the key code of Delete, and 8 below is the character of Backspace; both lead to the same
  // question.
  tree.KeyDown(46);
  EXPECT_EQ(ts.dialogs.Messages().back(), "Are you sure you wish to delete selected element?");
  EXPECT_EQ(st.model.Wells.Count(), 1);
  // After a group press neither Delete nor Backspace deletes anything.
  tree.MouseDown("nWell", false);
  // Counted after the press, so one comparison covers both keys. No answer is queued, as no
  // question may appear.
  const std::size_t asked = ts.dialogs.Messages().size();
  tree.KeyDown(46);
  tree.KeyPress(8);
  EXPECT_EQ(ts.dialogs.Messages().size(), asked);
  EXPECT_EQ(st.model.Wells.Count(), 1);
  // The group press cleared the pick, so the well has to be pressed again before Backspace can act
  // on it.
  tree.MouseDown("Well  0", false);
  ts.dialogs.QueueAnswer(platform::Answer::Yes);
  tree.KeyPress(8);
  EXPECT_EQ(st.model.Wells.Count(), 0);
}

TEST_F(Pressing, NothingReactsWhileAnElementIsDigitised) {
  // Mode 12 stands for an element being drawn on the map. A press must not change the mode, as
  // that would break off the drawing.
  ts.graphicsWindow.screenMode = 12;
  ts.graphicsWindow.calls.clear();
  // Even a press that asks for the menu is turned down, though the same node offers one in other
  // modes.
  EXPECT_FALSE(tree.MouseDown("River 0", true));
  EXPECT_EQ(ts.graphicsWindow.screenMode, 12);
  EXPECT_TRUE(ts.graphicsWindow.calls.empty());
  tree.DoubleClick("River 0");
  EXPECT_TRUE(ts.elementDialogs.calls.empty());
}

}  // namespace
}  // namespace korvane::frm_ObjectManager
