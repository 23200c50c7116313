// A model made with the creation wizard, a well and uniform flow added on its elements page,
// saved and solved by the engine built here: the run ends with status 1 and its heads follow
// the closed form of a well in uniform flow.
#include <cmath>

#include "../modelfile/enginerun.h"
#include "model/modElementRecords.h"
#include "workspace/frmCreationWizard.h"
#include "workspace/frmFolderSelect.h"
#include "workspace/frmFolderSelectInterface.h"
#include "workspace/frm_MainCommands.h"
#include "workspacefixture.h"

namespace korvane::workspace_tests {
namespace {

using platform::Answer;

// The picker pressing OK on the folder it opens in.
struct AcceptingPicker : frmFolderSelectInterface {
  State& st;
  explicit AcceptingPicker(State& state) : st(state) {}
  void ShowModal() override {
    frmFolderSelect::Load(st);
    frmFolderSelect::OK(st);
  }
};

TEST_F(WorkspaceTest, TheWizardLeavesAModelReadyToSolve) {
  const std::string engine = modelfile_test::EnginePath();
  ASSERT_TRUE(fs::exists(engine)) << engine;
  AcceptingPicker picker(st);
  st.windows.folderSelect = &picker;
  Start();
  const fs::path above = dir / "models";
  fs::create_directories(above);
  st.workspace.DefaultModelDirectory = above;
  int runs = 0;
  st.forms.mainWindow.Operations.ExecuteEngine = [&runs](WorkspaceAreaState&, bool, bool, bool, bool, bool) {
    ++runs;
  };

  using namespace frmCreationWizard;
  frm_MainMenu::mnuCreationWizard_Click(st, 0);
  Load(st);
  Activate(st);
  SetName(st, "Dam");
  ChooseFolder(st);
  ChooseLengthUnit(st, 1);
  ChooseTimeUnit(st, 2);
  ts.dialogs.QueueAnswer(Answer::Yes);  // create the model folder
  Next(st);
  ASSERT_EQ(st.forms.creationWizard.Step, 2);
  Next(st);

  // Page 3: the aquifer and far-field dialogs fill in the store.
  const double k = 10.0, base = 0.0, thickness = 100.0, q0 = 1.0, Q = 500.0, d = 50.0;
  EditAquifer(st);
  st.model.Aquifer.Conductivity = k;
  st.model.Aquifer.BaseElevation = base;
  st.model.Aquifer.Thickness = thickness;
  EditUniformFlow(st);
  FarFieldSettings& far = st.model.FarField;
  far.Mode = 1;
  far.Discharge = q0;
  far.FlowAngle = 0.0;
  far.RefX = 0.0;
  far.RefY = 2000.0;
  far.RefHead = 150.0;
  far.ReferenceMode = 0;
  far.PlaceFar = false;
  Next(st);
  ASSERT_EQ(st.forms.creationWizard.Step, 4);

  // Page 4: a well digitised at the origin.
  CreateElement(st, ElementType::Well);
  const int w = modElementRecords::CreateElem(st, ElementType::Well);
  modElementRecords::SetNewElementValues(st, ElementType::Well, w);
  WellRecord& well = st.model.Wells[w];
  well.X = 0.0;
  well.Y = 0.0;
  well.Discharge = Q;
  well.Radius = 0.2;
  Next(st);
  ts.dialogs.QueueAnswer(Answer::Yes);  // no model check
  Next(st);
  ASSERT_EQ(st.forms.creationWizard.Step, 6);
  ChooseEngine(st, 1);
  EXPECT_EQ(st.model.Solution.Engine, Engine::Tovel);
  Solve(st);
  EXPECT_EQ(runs, 1);

  // Saved with a head grid over the well, then run by the engine.
  st.model.Run = {true, true, false, false};
  st.model.Solution.GridWindow = {2.0 * d, 2.0 * d, -2.0 * d, -2.0 * d};
  st.model.Solution.GridResolution = 5;
  ASSERT_TRUE(modFileManagement::WriteModelFiles(st, true));
  const fs::path folder = above / "Dam";
  ASSERT_EQ(st.workspace.ModelDirectory, folder);
  const std::string input = testing_support::readFile(folder / "tovel.dat");
  ASSERT_EQ(modelfile_test::RunEngineOn(folder, input), 0);
  ASSERT_EQ(modelfile_test::StatusOfRun(folder), 1) << testing_support::readFile(folder / "debug.out");

  // Confined flow: the discharge potential k H h - k H^2 / 2 falls by q0 per unit length along
  // the flow; the well's part is the same at points equally far from it.
  const modelfile_test::SurferGrid grid = modelfile_test::ReadSurferBinary(folder / "head.grd");
  ASSERT_GE(grid.nx, 4);
  ASSERT_GE(grid.ny, 4);
  const auto potential = [&](double h) { return k * thickness * (h - base) - 0.5 * k * thickness * thickness; };
  // Nodes mirrored across the line x = 0 differ by the uniform flow alone; mirrored across
  // y = 0 they have the same head (to the grid's single precision).
  for (int i = 0; i < grid.nx / 2; ++i) {
    const int mirror = grid.nx - 1 - i;
    ASSERT_NEAR(grid.x(i), -grid.x(mirror), 1e-9);
    for (int j = 0; j < grid.ny; ++j) {
      const double drop = potential(grid.at(i, j)) - potential(grid.at(mirror, j));
      EXPECT_NEAR(drop, q0 * (grid.x(mirror) - grid.x(i)), 1e-3 * q0 * 4.0 * d) << i << " " << j;
      EXPECT_NEAR(grid.at(i, j), grid.at(i, grid.ny - 1 - j), 1e-4) << i << " " << j;
    }
  }
}

}  // namespace
}  // namespace korvane::workspace_tests
