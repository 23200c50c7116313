// The list of open models: switching, closing and removing models, the manager's tabs and the
// File menu's recent entries.
#include <gtest/gtest.h>

#include "workspace/frmModelManager.h"
#include "workspacefixture.h"

namespace korvane::workspace_tests {
namespace {

using platform::Answer;
using Names = std::vector<std::string>;

// Models A, B, C ... opened from their files, each with as many wells as its number.
struct ModelList : WorkspaceTest {
  // Opens models from their files in folders A, B, C and so on, giving model number i (from zero)
  // i + 1 wells. The well count therefore tells which model is loaded: Wells() == 2 means B.
  void Open(int count) {
    Start();
    for (int i = 0; i < count; ++i) {
      const std::string name(1, static_cast<char>('A' + i));
      const fs::path file = WriteModel(dir / name, name, i + 1);
      ASSERT_TRUE(modFileManagement::OpenModel(st, file.string(), false)) << name;
    }
    // Whatever Start and the opening recorded is dropped, so a test sees just the messages and
    // manager calls of its own action.
    ts.dialogs.shown.clear();
    manager.calls.clear();
  }
  int Current() const { return st.workspace.CurrentModelIndex; }
  int Wells() const { return st.model.Wells.Count(); }
  // Tab images in tab order. In these tests 1 marks the active model and 2 an inactive one.
  std::vector<int> Images() const {
    std::vector<int> images;
    for (const ModelTab& tab : st.forms.modelManager.Tabs) images.push_back(tab.Image);
    return images;
  }
  std::string RecentCaption(int entry) const { return st.forms.modelManager.Recent[static_cast<std::size_t>(entry)].Caption; }
};

TEST_F(ModelList, OpenedModelsGetTabsAndTheLastIsActive) {
  Open(3);
  EXPECT_EQ(ModelNames(), (Names{"A", "B", "C"}));
  EXPECT_EQ(Current(), 2);
  EXPECT_EQ(Wells(), 3);
  EXPECT_EQ(Images(), (std::vector<int>{2, 2, 1}));
  const ModelManagerState& mm = st.forms.modelManager;
  // SelectedTab counts from one and ModelView from zero, so 3 and 2 both mean C.
  EXPECT_EQ(mm.SelectedTab, 3);
  EXPECT_EQ(mm.ModelView, 2);
  EXPECT_EQ(mm.ModelInfo[0], (dir / "C" / "C.fwl").string());
  EXPECT_EQ(mm.ModelInfo[2], "Test");
  EXPECT_EQ(mm.ModelInfo[3], "units: [m/d]");
  EXPECT_EQ(mm.LoadCaption, "ACTIVE");
  EXPECT_FALSE(mm.LoadEnabled);
  EXPECT_EQ(mm.RemoveCaption, "Close Model");
  // The recent entries run from the newest model back to the oldest, so entry 0 is C, although C
  // is the last tab.
  EXPECT_EQ(RecentCaption(0), "1. " + (dir / "C" / "C.fwl").string() + " (Active)");
  EXPECT_EQ(RecentCaption(2), "3. " + (dir / "A" / "A.fwl").string());
  EXPECT_EQ(ts.mainWindow.recentModels, mm.Recent);
}

TEST_F(ModelList, ClosingTheActiveModelActivatesTheOneBefore) {
  Open(3);
  // The answer has to be queued before the call, because RemoveModel asks its question while it
  // runs. No closes C without saving it.
  ts.dialogs.QueueAnswer(Answer::No);
  frmModelManager::RemoveModel(st, 2, true, true);
  EXPECT_EQ(Messages(), Names{"Do you wish to save C before closing?"});
  EXPECT_EQ(ModelNames(), (Names{"A", "B"}));
  EXPECT_EQ(Current(), 1);
  EXPECT_EQ(Wells(), 2);  // read anew from B's file
  EXPECT_EQ(st.workspace.ModelDirectory, dir / "B");
  EXPECT_EQ(Images(), (std::vector<int>{2, 1}));
  // The manager is told the index C had before its removal, not the index of the model that takes
  // over.
  EXPECT_NE(std::find(manager.calls.begin(), manager.calls.end(), "release 2"), manager.calls.end());
}

TEST_F(ModelList, ClosingTheFirstModelActivatesTheNext) {
  Open(3);
  frmModelManager::ActivateModel(st, 0, false);
  ASSERT_EQ(Wells(), 1);
  // With false as the third argument no question is asked, so no answer is queued and the message
  // list stays empty.
  frmModelManager::RemoveModel(st, 0, false, true);
  EXPECT_EQ(ModelNames(), (Names{"B", "C"}));
  // B moves from index 1 to 0 when A goes, so the index alone cannot show the switch; the two
  // wells of B do.
  EXPECT_EQ(Current(), 0);
  EXPECT_EQ(Wells(), 2);
  EXPECT_TRUE(Messages().empty());
}

TEST_F(ModelList, ClosingTheOnlyModelLeavesNone) {
  Open(1);
  frmModelManager::RemoveModel(st, 0, false, true);
  // An index of -1 means that no model is active.
  EXPECT_EQ(Current(), -1);
  EXPECT_TRUE(st.workspace.Models.empty());
  EXPECT_EQ(Wells(), 0);
  EXPECT_FALSE(ts.mainWindow.modelControlsEnabled);
  EXPECT_EQ(ts.graphicsWindow.clearCount, 1);
  const ModelManagerState& mm = st.forms.modelManager;
  EXPECT_TRUE(mm.Tabs.empty());
  EXPECT_FALSE(mm.RemoveEnabled);
  EXPECT_FALSE(mm.DetailsVisible);
  for (const RecentModelEntry& entry : mm.Recent) EXPECT_FALSE(entry.Visible);
}

// The active model keeps its mark when a model before it goes: its index is lowered before
// the tabs are refreshed.
TEST_F(ModelList, RemovingAModelBeforeTheActiveKeepsItActive) {
  Open(3);
  ts.dialogs.QueueAnswer(Answer::Yes);
  frmModelManager::RemoveModel(st, 0, true, true);
  // An inactive model gets a plain removal question instead of the one about saving.
  EXPECT_EQ(Messages(), Names{"Are you sure you want to remove A?"});
  EXPECT_EQ(ModelNames(), (Names{"B", "C"}));
  // C was at index 2 and slides to 1 once A is gone.
  EXPECT_EQ(Current(), 1);
  EXPECT_EQ(Active().Name, "C");
  EXPECT_EQ(Wells(), 3);
  EXPECT_EQ(Images(), (std::vector<int>{2, 1}));
  EXPECT_EQ(RecentCaption(0), "1. " + (dir / "C" / "C.fwl").string() + " (Active)");
}

TEST_F(ModelList, CancelInASaveQuestionChangesNothing) {
  Open(2);
  // This edit exists in the loaded model alone. If one of the calls below read B again from its
  // file, the name would be lost.
  st.model.Wells[0].Name = "edited";
  const auto before = st.workspace.Models.size();
  ts.dialogs.QueueAnswer(Answer::Cancel);
  frmModelManager::ActivateModel(st, 0, true);
  ts.dialogs.QueueAnswer(Answer::Cancel);
  frmModelManager::RemoveModel(st, 1, true, true);
  // A is inactive, so its question is the removal one and No, not Cancel, stops it.
  ts.dialogs.QueueAnswer(Answer::No);
  frmModelManager::RemoveModel(st, 0, true, true);
  EXPECT_EQ(Messages(), (Names{"Do you wish to save B.fwl?", "Do you wish to save B before closing?",
                               "Are you sure you want to remove A?"}));
  EXPECT_EQ(st.workspace.Models.size(), before);
  EXPECT_EQ(Current(), 1);
  EXPECT_EQ(st.model.Wells[0].Name, "edited");
}

TEST_F(ModelList, SwitchingSavesTheActiveModelOnYes) {
  Open(2);
  st.model.Wells[0].Name = "saved";
  ts.dialogs.QueueAnswer(Answer::Yes);
  frmModelManager::ActivateModel(st, 0, true);
  EXPECT_EQ(Current(), 0);
  EXPECT_EQ(Wells(), 1);
  // Returning to B loads it from its file, which shows that Yes wrote the edit before A replaced
  // B.
  frmModelManager::ActivateModel(st, 1, false);
  // A search from position 0 tests for a prefix, so characters that follow the name do not matter.
  EXPECT_EQ(st.model.Wells[0].Name.rfind("saved", 0), 0u);
}

TEST_F(ModelList, SixModelsShowTheLastFourInTheMenu) {
  Open(6);
  EXPECT_EQ(st.forms.modelManager.Tabs.size(), 6u);
  // Only tabs 1 to 4 carry an image; the fifth and sixth tabs were not selected.
  EXPECT_EQ(Images(), (std::vector<int>{2, 2, 2, 2, 0, 0}));
  EXPECT_EQ(st.forms.modelManager.SelectedTab, 4);
  const ModelManagerState& mm = st.forms.modelManager;
  // RecentModelIndex maps a menu entry to its model: entry 0 leads to model 5 (F) and entry 3 to
  // model 2 (C). A and B have no entry.
  EXPECT_EQ(mm.RecentModelIndex[0], 5);
  EXPECT_EQ(mm.RecentModelIndex[1], 4);
  EXPECT_EQ(mm.RecentModelIndex[2], 3);
  EXPECT_EQ(mm.RecentModelIndex[3], 2);
  EXPECT_EQ(RecentCaption(0), "1. " + (dir / "F" / "F.fwl").string() + " (Active)");
  EXPECT_EQ(RecentCaption(3), "4. " + (dir / "C" / "C.fwl").string());
}

TEST_F(ModelList, TheSelectedTabShowsItsModel) {
  Open(2);
  // Tab 1 is model 0. Selecting it shows A's details but leaves B active, so the button offers
  // "Activate".
  frmModelManager::SelectTab(st, 1);
  const ModelManagerState& mm = st.forms.modelManager;
  EXPECT_EQ(mm.ModelView, 0);
  EXPECT_EQ(mm.LoadCaption, "Activate");
  EXPECT_TRUE(mm.LoadEnabled);
  EXPECT_EQ(mm.RemoveCaption, "Remove Model");
  EXPECT_EQ(manager.calls.back(), "refresh");
  // No answers the question to save B, and the switch to A goes on.
  ts.dialogs.QueueAnswer(Answer::No);
  frmModelManager::ActivateSelected(st);
  EXPECT_EQ(Current(), 0);
  EXPECT_EQ(mm.LoadCaption, "ACTIVE");
  // The count starts from the list emptied in Open, so it covers the selection and the activation
  // together.
  EXPECT_EQ(std::count(manager.calls.begin(), manager.calls.end(), "capture 0"), 1);
}

}  // namespace
}  // namespace korvane::workspace_tests
