// A program started in a scratch folder: the program folder with its settings file, the model
// manager's logic wired in place of its recording double (its window side recorded, its
// properties window scripted), and model files written as the program writes them.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "model/modElementRecords.h"
#include "workspace/modModelFolders.h"
#include "platform/profilefile.h"
#include "scratch.h"
#include "teststate.h"
#include "workspace/frmModelManager.h"
#include "workspace/modIniFile.h"
#include "workspace/modMain.h"

namespace korvane::workspace_tests {

namespace fs = std::filesystem;

// The model manager's logic with its window side recorded as texts ("capture 0",
// "release 1", "show 2", "refresh") and the properties window scripted.
class ScriptedManager : public frmModelManager::ManagerWindow {
 public:
  using ManagerWindow::ManagerWindow;
  std::vector<std::string> calls;
  // Runs while the properties window is shown, as the user would act in it.
  std::function<void()> onProperties;
  int propertiesShown = 0;

  bool CaptureScreenShot(int model) override {
    calls.push_back("capture " + std::to_string(model));
    return true;
  }
  void ReleaseScreenShot(int model) override { calls.push_back("release " + std::to_string(model)); }
  void ShowScreenShot(int model) override { calls.push_back("show " + std::to_string(model)); }
  void Refresh() override { calls.push_back("refresh"); }

 protected:
  void ShowPropertiesWindow() override {
    ++propertiesShown;
    if (onProperties) onProperties();
  }
};

// A model file of `wells` wells named `name` in `folder`, metres and days, written as the
// program writes it (tovel.dat and <name>.fwl); the tolerance is written when given.
inline fs::path WriteModel(const fs::path& folder, const std::string& name, int wells, double tolerance = 1e-6) {
  fs::create_directories(folder);
  doubles::TestState ts;
  State& st = ts.st;
  modIniFile::SetStartupDefaults(st);
  modIniFile::ResetModelDefaults(st);
  // Written with the Ferrow engine, as the original's new models were.
  st.model.Solution.Engine = Engine::Ferrow;
  st.model.Solution.Tolerance = tolerance;
  st.workspace.Models.assign(1, ModelRecord{});
  st.workspace.CurrentModelIndex = 0;
  ModelRecord& record = st.workspace.Models[0];
  record.Name = name;
  record.Author = "Test";
  record.Description = "Wells";
  record.Location = folder.string();
  record.LengthUnit = 3;
  record.TimeUnit = 2;
  st.workspace.ModelDirectory = folder;
  for (int i = 0; i < wells; ++i) {
    WellRecord& well = st.model.Wells[modElementRecords::CreateElem(st, ElementType::Well)];
    well.Name = "W" + std::to_string(i + 1);
    well.X = 10.0 * (i + 1);
    well.Y = 20.0;
    well.Discharge = 50.0;
    well.Radius = 0.2;
  }
  EXPECT_TRUE(modFileManagement::WriteModelFiles(st, true));
  return folder / (name + ".fwl");
}

struct WorkspaceTest : ::testing::Test {
  testing_support::ScratchFolder scratch{false};
  const fs::path dir = scratch.path();
  const fs::path program = dir / "program";
  doubles::TestState ts;
  State& st = ts.st;
  ScriptedManager manager{st};
  platform::ProfileFile settings{program / "Korvane.ini"};

  WorkspaceTest() {
    fs::create_directories(program);
    modFileManagement::SetProgramFolders(st, program);
    st.platform.settings = &settings;
    st.windows.modelManager = &manager;
  }

  // The program started with the command line; the messages of the start are kept.
  void Start(const std::string& commandLine = "") { modMain::Main(st, commandLine, nullptr); }

  std::vector<std::string> Messages() const { return ts.dialogs.Messages(); }
  const ModelRecord& Active() const { return *st.workspace.ActiveModel(); }
  std::vector<std::string> ModelNames() const {
    std::vector<std::string> names;
    for (const ModelRecord& model : st.workspace.Models) names.push_back(model.Name);
    return names;
  }
};

// A further program of the same test, started apart from the test's own.
template <class Fixture>
struct Another : Fixture {
  void TestBody() override {}
};

}  // namespace korvane::workspace_tests
