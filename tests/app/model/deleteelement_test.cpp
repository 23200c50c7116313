/*
 * Checks how elements are deleted one at a time, as a selected group and by whole type, with the
 * user's answers queued in a dialog double beforehand. The tests follow the same pattern: build a
 * model, pick or select, queue answers, delete, then compare the questions asked, the remaining
 * elements, the flow counter, the selection and the refreshed trees. The group tests add the rules
 * on index order, duplicates and failure half way. The last test covers setting consistent heads.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "elementfixture.h"
#include "model/modEditElements.h"
#include "model/modEditElementsDelete.h"
#include "model/modElementRecords.h"
#include "model/modRiverNodes.h"
#include "scratch.h"
#include "teststate.h"

namespace korvane {
namespace {

using namespace ElementType;
using namespace modEditElements;
using platform::Answer;

// The wording depends on the type: a lake is an element, a transect an object, and a submodel or
// transport mesh has the mesh wording.
const std::string kElement = "Are you sure you wish to delete selected element?";
const std::string kObject = "Are you sure you wish to delete selected object?";
const std::string kBasemap = "Are you sure you wish to delete selected basemap?";
const std::string kMesh = "Are you sure you wish to delete selected mesh/grid/lattice?";
const std::string kGroup = "Are you sure you wish to delete selected element(s) and/or object(s)?";

struct Deleting : ::testing::Test {
  doubles::TestState ts;
  State& st = ts.st;
  // n wells named "well 0" ... at x = 0, 1, ...
  void Wells(int n) {
    for (int i = 0; i < n; ++i) {
      const int w = modElementRecords::CreateElem(st, Well);
      st.model.Wells[w].Name = "well " + std::to_string(i);
      // CreateElem adds the record without counting it, so the test raises the counter itself to
      // keep it in step with the wells.
      ++st.model.ElementCounter;
    }
  }
  // Indices shift when a well is removed, so the names are what tells which wells survived.
  std::vector<std::string> WellNames() const {
    std::vector<std::string> names;
    for (const WellRecord& w : st.model.Wells) names.push_back(w.Name);
    return names;
  }
  void Pick(int type, int index) {
    ts.graphicsWindow.pickType = type;
    ts.graphicsWindow.pickInd = index;
    // Node and point get values other than -1, so that a later reset to -1 is visible.
    ts.graphicsWindow.pickNode = 2;
    ts.graphicsWindow.pickPoint = 1;
    ts.graphicsWindow.drawType = type;
  }
};

TEST_F(Deleting, ARiverWithItsQuestion) {
  modElementRecords::CreateElem(st, River);
  // Set by hand, because CreateElem does not count; the deletion must bring it back to 0.
  st.model.ElementCounter = 1;
  Pick(River, 0);
  ts.dialogs.QueueAnswer(Answer::No);
  DeleteElement(st, River, 0, true, false);
  EXPECT_EQ(st.model.Rivers.Count(), 1);
  EXPECT_EQ(ts.graphicsWindow.pickInd, 0);  // a declined deletion keeps the selection
  EXPECT_TRUE(ts.objectManager.updatedTrees.empty());
  ts.dialogs.QueueAnswer(Answer::Yes);
  DeleteElement(st, River, 0, true, false);
  EXPECT_EQ(st.model.Rivers.Count(), 0);
  EXPECT_EQ(st.model.ElementCounter, 0);
  // One entry after two calls: the declined deletion refreshed nothing.
  EXPECT_EQ(ts.objectManager.updatedTrees, std::vector<int>{River});
  EXPECT_EQ(ts.dialogs.Messages(), (std::vector<std::string>{kElement, kElement}));
  // The second button is the default, so confirming the box without choosing keeps the element.
  EXPECT_EQ(ts.dialogs.shown[0].flags, platform::mb::YesNo | platform::mb::DefaultButton2);
  // Nothing is picked afterwards.
  EXPECT_EQ(ts.graphicsWindow.drawType, 0);
  EXPECT_EQ(ts.graphicsWindow.pickInd, -1);
  EXPECT_EQ(ts.graphicsWindow.pickNode, -1);
  EXPECT_EQ(ts.graphicsWindow.pickPoint, -1);
}

// An empty list means that the type is deleted without asking, even though confirmation is
// requested. As many answers are queued as questions are expected.
TEST_F(Deleting, TheQuestionOfEachKindOfObject) {
  struct Case {
    int type;
    std::vector<std::string> questions;
  };
  for (const Case& c : {Case{PartCircle, {kObject}}, Case{Transect, {kObject}}, Case{SourceZone, {kObject}},
                        Case{EllSoilZone, {kObject}}, Case{PointSource, {kObject}}, Case{Lake, {kElement}},
                        Case{Particle, {}}, Case{Headwater, {}}, Case{HeadObs, {}}, Case{EllSourceZone, {}},
                        Case{BlobLake, {}}, Case{RBFInhom, {}}, Case{FESubModel, {kMesh}},
                        Case{TransportMesh, {kMesh}}, Case{TransportGrid, {kMesh}}}) {
    // A state of its own for each case, because each needs a complete model with exactly one
    // object of its type.
    doubles::TestState t;
    testmodels::BuildOneOfEach(t.st);
    // The model uses either a grid or a mesh for transport, so the setting has to match the case
    // or the count of 1 below would not hold.
    t.st.model.Transport.Settings.TransportDiscretisation =
        c.type == TransportGrid ? TransportDiscretisation::Grid : TransportDiscretisation::Mesh;
    t.st.model.Transport.Grid.isValid = true;
    const int before = ElementCount(t.st, c.type);
    ASSERT_EQ(before, 1) << c.type;
    for (std::size_t k = 0; k < c.questions.size(); ++k) t.dialogs.QueueAnswer(Answer::Yes);
    DeleteElement(t.st, c.type, 0, true, false);
    EXPECT_EQ(t.dialogs.Messages(), c.questions) << c.type;
    EXPECT_EQ(ElementCount(t.st, c.type), 0) << c.type;
  }
}

TEST_F(Deleting, SubmodelsAndTheGridAskEvenUnconfirmedTheTransportMeshOnlyWhenConfirmed) {
  testmodels::BuildOneOfEach(st);
  // With confirmation switched off the transport mesh goes silently, while the submodel below
  // still asks and a No still keeps it.
  DeleteElement(st, TransportMesh, 0, false, true);
  EXPECT_TRUE(ts.dialogs.Messages().empty());
  EXPECT_EQ(ElementCount(st, TransportMesh), 0);
  ts.dialogs.QueueAnswer(Answer::No);
  DeleteElement(st, FESubModel, 0, false, true);
  EXPECT_EQ(ts.dialogs.Messages(), std::vector<std::string>{kMesh});
  EXPECT_EQ(st.model.FESubModels.Count(), 1);
}

TEST_F(Deleting, ABasemapAsksItsQuestionAndRenumbersTheFilesAfterIt) {
  testing_support::ScratchFolder scratch;
  st.workspace.ModelDirectory = scratch.path();
  for (int i = 1; i <= 3; ++i) {
    // The file's content is its original number, which identifies it after renaming. The temporary
    // stream closes at the end of the statement, so the file is complete before the deletion.
    std::ofstream(scratch.path() / ("basemap " + std::to_string(i) + ".bna")) << i;
    st.model.Basemaps[st.model.Basemaps.Append()].Nickname = "map " + std::to_string(i);
  }
  ts.dialogs.QueueAnswer(Answer::Yes);
  DeleteElement(st, Basemap, 0, true, false);
  EXPECT_EQ(ts.dialogs.Messages(), std::vector<std::string>{kBasemap});
  EXPECT_EQ(st.model.Basemaps[0].Nickname, "map 2");
  // Deleting index 0 removes file 1 and moves the others down by one, so file 1 now holds the text
  // 2 and no file 3 remains.
  std::ifstream second(scratch.path() / "basemap 1.bna");
  std::string text;
  second >> text;
  EXPECT_EQ(text, "2");
  EXPECT_FALSE(std::filesystem::exists(scratch.path() / "basemap 3.bna"));
}

TEST_F(Deleting, ObjectsWithoutAnArray) {
  testmodels::BuildOneOfEach(st);
  Pick(FarField, 0);
  DeleteElement(st, FarField, 0, true, false);  // removes nothing, but forgets the selection
  EXPECT_EQ(ts.graphicsWindow.pickInd, -1);
  EXPECT_EQ(ts.objectManager.updatedTrees, std::vector<int>{FarField});
  // Emptied so that the next check sees only what the aquifer's deletion does.
  ts.objectManager.updatedTrees.clear();
  Pick(River, 0);
  DeleteElement(st, Aquifer, 0, true, false);  // count 0: nothing at all
  EXPECT_EQ(ts.graphicsWindow.pickInd, 0);
  EXPECT_TRUE(ts.objectManager.updatedTrees.empty());
  DeleteElement(st, MomentPoint, 0, false, true);
  EXPECT_FALSE(st.model.MomentPoint.Defined);
  DeleteElement(st, GeorefPoints, 0, false, true);
  EXPECT_EQ(st.model.GeorefPoints.nDefined, 0.0);
  st.model.Solution.ContourMaskEnabled = true;
  // The mask is both enabled and given a ring, so the checks show that the deletion resets the two
  // together.
  st.model.Solution.ContourMask = testmodels::Square(st, 0, 0, 5);
  DeleteElement(st, ContourMask, 0, false, true);
  EXPECT_FALSE(st.model.Solution.ContourMaskEnabled);
  EXPECT_EQ(st.model.Solution.ContourMask.nNodes, 0);
  EXPECT_EQ(st.model.ElementCounter, 0);  // no flow element among them
}

TEST_F(Deleting, AnObjectThatDoesNotExistIsLeftAfterTheQuestion) {
  testmodels::BuildOneOfEach(st);
  // With the grid chosen the mesh does not count as existing, although its boundary is still
  // stored. The Yes must therefore leave it untouched.
  st.model.Transport.Settings.TransportDiscretisation = TransportDiscretisation::Grid;
  ts.dialogs.QueueAnswer(Answer::Yes);
  DeleteElement(st, TransportMesh, 0, true, false);  // not a mesh model: no mesh to delete
  EXPECT_EQ(ts.dialogs.Messages(), std::vector<std::string>{kMesh});
  EXPECT_TRUE(st.model.Transport.Mesh.BoundaryDefined);
  DeleteElement(st, ContourMask, 0, false, false);  // not enabled
  // Only well 0 exists, so index 3 is out of range and must not remove anything.
  DeleteElement(st, Well, 3, false, false);
  EXPECT_EQ(st.model.Wells.Count(), 1);
  EXPECT_TRUE(ts.objectManager.updatedTrees.empty());
}

TEST_F(Deleting, AGroupGoesFromTheHighestIndexDown) {
  Wells(6);
  modElementRecords::CreateElem(st, River);
  modElementRecords::CreateElem(st, River);
  st.model.ElementCounter += 2;
  // Given out of order on purpose. Well 5 has to go before well 2; the other way round it would
  // have moved to index 4 and the wrong well, or none, would be removed.
  st.model.SelectionList = {{Well, 2, -1}, {River, 1, 0}, {Well, 5, -1}};
  ts.dialogs.QueueAnswer(Answer::Yes);
  DeleteElementGroup(st);
  EXPECT_EQ(ts.dialogs.Messages(), std::vector<std::string>{kGroup});
  EXPECT_EQ(WellNames(), (std::vector<std::string>{"well 0", "well 1", "well 3", "well 4"}));
  EXPECT_EQ(st.model.Rivers.Count(), 1);
  // Six wells and two rivers make 8, less the three deleted.
  EXPECT_EQ(st.model.ElementCounter, 5);
  EXPECT_TRUE(st.model.SelectionList.empty());
  // The group causes a single refresh, with 0 in place of a type, instead of one for each element.
  EXPECT_EQ(ts.objectManager.updatedTrees, std::vector<int>{0});
}

TEST_F(Deleting, ADeclinedGroupStaysSortedByIndex) {
  Wells(6);
  // The list is sorted before the question is asked, so even a No leaves it as 1, 2, 5.
  st.model.SelectionList = {{Well, 5, -1}, {River, 1, 0}, {Well, 2, -1}};
  ts.dialogs.QueueAnswer(Answer::No);
  DeleteElementGroup(st);
  EXPECT_EQ(st.model.Wells.Count(), 6);
  ASSERT_EQ(st.model.SelectionList.size(), 3u);
  EXPECT_EQ(st.model.SelectionList[0].Index, 1);
  EXPECT_EQ(st.model.SelectionList[1].Index, 2);
  EXPECT_EQ(st.model.SelectionList[2].Index, 5);
  // An empty selection asks nothing.
  st.model.SelectionList.clear();
  DeleteElementGroup(st);
  // Still the one message from the declined group above.
  EXPECT_EQ(ts.dialogs.Messages().size(), 1u);
}

TEST_F(Deleting, AnObjectSelectedTwiceIsDeletedOnce) {
  Wells(3);
  // The two entries differ only in their last value. Deleting index 1 twice would also remove well
  // 2, which moves into that place after the first deletion.
  st.model.SelectionList = {{Well, 1, -1}, {Well, 1, 0}};
  ts.dialogs.QueueAnswer(Answer::Yes);
  DeleteElementGroup(st);
  EXPECT_EQ(WellNames(), (std::vector<std::string>{"well 0", "well 2"}));
}

TEST_F(Deleting, AGroupThatFailsHalfWayDeletesNothing) {
  Wells(4);
  st.model.SelectionList = {{Well, 1, -1}, {Well, 3, -1}};
  int calls = 0;
  ts.graphicsWindow.onSetPickInd = [&](int) {
    // The second change of the picked index throws, which stops the group part way. The wells, the
    // counter and the selection must then all be as they were before.
    if (++calls == 2) throw std::runtime_error("failed");
  };
  ts.dialogs.QueueAnswer(Answer::Yes);
  DeleteElementGroup(st);
  EXPECT_EQ(WellNames(), (std::vector<std::string>{"well 0", "well 1", "well 2", "well 3"}));
  EXPECT_EQ(st.model.ElementCounter, 4);
  EXPECT_EQ(st.model.SelectionList.size(), 2u);
  EXPECT_EQ(ts.dialogs.Messages().back(), "Error in module DeleteElementGroup");
  EXPECT_EQ(ts.dialogs.shown.back().flags, platform::mb::OKOnly);
}

TEST_F(Deleting, TheMeshQuestionIsAskedInsideAGroup) {
  testmodels::BuildOneOfEach(st);
  st.model.SelectionList = {{FESubModel, 0, -1}, {Well, 0, -1}};
  // Answers are used in the order queued: the first is for the group, the second for the
  // submodel's own question. Declining that one does not stop the well from being deleted.
  ts.dialogs.QueueAnswer(Answer::Yes);
  ts.dialogs.QueueAnswer(Answer::No);  // keep the submodel
  DeleteElementGroup(st);
  EXPECT_EQ(ts.dialogs.Messages(), (std::vector<std::string>{kGroup, kMesh}));
  EXPECT_EQ(st.model.FESubModels.Count(), 1);
  EXPECT_EQ(st.model.Wells.Count(), 0);
}

TEST_F(Deleting, AllOfATypeWithOneQuestion) {
  Wells(3);
  DeleteAllOfType(st, Well);  // the default answer of the question is No
  EXPECT_EQ(st.model.Wells.Count(), 3);
  // The retry starts from an empty selection rather than from whatever the declined attempt left.
  modEditElements::ClearSelection(st);
  ts.dialogs.QueueAnswer(Answer::Yes);
  DeleteAllOfType(st, Well);
  EXPECT_EQ(st.model.Wells.Count(), 0);
  EXPECT_EQ(ts.dialogs.Messages(), (std::vector<std::string>{kGroup, kGroup}));
  EXPECT_TRUE(st.model.SelectionList.empty());
  EXPECT_EQ(ts.graphicsWindow.screenMode, 16);
}

TEST_F(Deleting, ConsistentHeads) {
  const int r = modElementRecords::CreateElem(st, River);
  for (double x : {0.0, 10.0, 20.0}) modRiverNodes::NewNode(st, r, x, 0);
  // Only the given node of the river is changed, and it is locked as well.
  ApplyConsistentHead(st, River, r, 1, 12.5);
  EXPECT_EQ(st.model.Rivers[r].Heads[1], 12.5);
  EXPECT_TRUE(st.model.Rivers[r].Locks[1]);
  const int lake = modElementRecords::CreateElem(st, Lake);
  // A lake has one head for the whole, so the node number 7 has no effect.
  ApplyConsistentHead(st, Lake, lake, 7, 3.5);
  EXPECT_EQ(st.model.Lakes[lake].Head, 3.5);
  Wells(1);
  // A well takes no consistent head, so its value stays 0.
  ApplyConsistentHead(st, Well, 0, 0, 9.0);
  EXPECT_EQ(st.model.Wells[0].Head, 0.0);
}

}  // namespace
}  // namespace korvane
