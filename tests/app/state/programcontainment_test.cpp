// The program's side of the containment: a command that fails leaves the program state as it
// was before the command (the store with its selection, the open models, the view, the menu
// states), the wiring as it is, the windows showing the state put back, and one message naming
// the routine and the error.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/modElementRecords.h"
#include "platform/dialogs.h"
#include "state/programcontainment.h"
#include "teststate.h"

namespace korvane {
namespace {

// The main window and the model manager, counting the times they are told to show the state.
class MenuCountingWindow : public doubles::RecordingMainWindow {
 public:
  int refreshes = 0;
  void RefreshMenus() override { ++refreshes; }
};
class RefreshCountingManager : public doubles::RecordingModelManager {
 public:
  int refreshes = 0;
  void Refresh() override { ++refreshes; }
};

struct ContainmentFixture {
  doubles::TestState t;
  State& st = t.st;
  MenuCountingWindow mainWindow;
  RefreshCountingManager manager;
  ProgramContainment containment{st};

  ContainmentFixture() {
    st.windows.mainWindow = &mainWindow;
    st.windows.modelManager = &manager;
    ModelRecord model;
    model.Name = "Valley";
    st.workspace.Models.push_back(model);
    st.workspace.CurrentModelIndex = 0;
    st.forms.mainWindow.Menu.push_back({"&File", true, true, false});
    const int well = modElementRecords::AppendRecord(st, ElementType::Well);
    st.model.Wells[well].X = 10.0;
    st.model.SelectionList.push_back({ElementType::Well, well, -1});
  }
  // A command that changes every group a command may change, and the wiring, then fails.
  void FailingCommand() {
    containment.Run("frm_Main.mnuFileOpen_Click", platform::EntryKind::Action, [this] {
      st.model.Wells[0].X = 99.0;
      modElementRecords::AppendRecord(st, ElementType::Well);
      st.model.SelectionList.clear();
      st.workspace.Models.push_back(ModelRecord{});
      st.workspace.CurrentModelIndex = 1;
      st.view.ViewWindow = {5.0, 5.0, -5.0, -5.0};
      st.forms.mainWindow.Menu[0].Enabled = false;
      st.graphics.OutputTarget = 3;
      st.windows.farField = nullptr;
      st.graphics.targets[3] = &t.thumbnail;
      vb::Raise(vb::kSubscriptOutOfRange);
    });
  }
};

TEST(ProgramContainment, AFailedCommandLeavesTheProgramStateAsItWasAndTheWiringAsItIs) {
  ContainmentFixture f;
  f.FailingCommand();
  EXPECT_EQ(f.st.model.Wells.Count(), 1);
  EXPECT_EQ(f.st.model.Wells[0].X, 10.0);
  ASSERT_EQ(f.st.model.SelectionList.size(), 1u);
  EXPECT_EQ(f.st.model.SelectionList[0].Index, 0);
  EXPECT_EQ(f.st.workspace.Models.size(), 1u);
  EXPECT_EQ(f.st.workspace.CurrentModelIndex, 0);
  EXPECT_EQ(f.st.view.ViewWindow.north, 100.0);
  EXPECT_TRUE(f.st.forms.mainWindow.Menu[0].Enabled);
  EXPECT_EQ(f.st.graphics.OutputTarget, 1);
  // What the command did to the wiring stays: services, windows and drawing targets are the
  // program's.
  EXPECT_EQ(f.st.windows.farField, nullptr);
  EXPECT_EQ(f.st.graphics.targets[3], &f.t.thumbnail);
  EXPECT_EQ(f.st.platform.dialogs, &f.t.dialogs);
}

TEST(ProgramContainment, TheMessageNamesTheRoutineAndTheError) {
  ContainmentFixture f;
  f.FailingCommand();
  ASSERT_EQ(f.t.dialogs.shown.size(), 1u);
  const doubles::ShownDialog& box = f.t.dialogs.shown[0];
  EXPECT_EQ(box.text,
            "An Error has occured in routine frm_Main.mnuFileOpen_Click. Please contact the Korvane developers\r\n"
            "Run-time error '9': Subscript out of range");
  EXPECT_EQ(box.title, "Korvane");
  EXPECT_EQ(box.flags, platform::mb::OKOnly);
}

TEST(ProgramContainment, TheWindowsShowTheStatePutBackAndTheMapIsIdleAfterAFailureInTheMainLoop) {
  {
    SCOPED_TRACE("in the main loop");
    ContainmentFixture f;
    f.t.graphicsWindow.screenMode = 12;  // digitising an element the put-back removes
    f.t.graphicsWindow.pickType = ElementType::Well;
    f.t.graphicsWindow.pickInd = 1;
    f.FailingCommand();
    EXPECT_EQ(f.t.graphicsWindow.screenMode, 0);
    EXPECT_EQ(f.t.graphicsWindow.pickType, 0);
    EXPECT_EQ(f.t.graphicsWindow.pickInd, -1);
    EXPECT_EQ(f.t.graphicsWindow.calls.back(), "Redraw ErrorRecovery");
    EXPECT_EQ(f.t.objectManager.updatedTrees, std::vector<int>{0});
    EXPECT_GE(f.mainWindow.refreshes, 1);
    EXPECT_EQ(f.manager.refreshes, 1);
  }
  {
    SCOPED_TRACE("inside an entry point the operation around it keeps the map's mode");
    ContainmentFixture f;
    f.containment.Run("frm_GraphicsWindow.picMain_MouseDown", platform::EntryKind::Action, [&] {
      f.t.graphicsWindow.screenMode = 12;
      f.FailingCommand();
    });
    EXPECT_EQ(f.t.graphicsWindow.screenMode, 12);
    EXPECT_EQ(f.t.graphicsWindow.calls.back(), "Redraw ErrorRecovery");
    EXPECT_EQ(f.st.model.Wells[0].X, 10.0);
  }
}

}  // namespace
}  // namespace korvane
