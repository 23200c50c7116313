// A mesh generation to the process boundary: the generation dialog's Generate runs a fake
// FerrowBrantle.exe through the runner and the Qt shell. The fake records its command line and
// folder, accepts only an input of the header, the global lines and the mesh block, and writes
// the mesh, debug.out and "finished" as the engine would.
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>

#include "meshes/ui/meshwindows.h"
#include "platform/ui/qtshell.h"
#include "runs/frmEngine_ProgressInterface.h"
#include "runs/modExecuteEngineRun.h"
#include "scratch.h"
#include "teststate.h"
#include "trimesh.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;

// Waits, as the progress window does, until the engine has ended.
class WaitingProgress : public frmEngine_ProgressInterface {
 public:
  // Counts the calls, so the test can tell that the run was handed to the progress window exactly
  // once.
  int shown = 0;
  void ShowRun(platform::RunningProgram* engine) override {
    ++shown;
    // Waits at most 500 times 20 ms, about ten seconds, so a hanging engine cannot block the test
    // for good. qWait keeps the event loop running meanwhile, and a null engine skips the loop.
    for (int k = 0; engine != nullptr && engine->Running() && k < 500; ++k) QTest::qWait(20);
  }
};

TEST(MeshRun, TheFakeFerrowEngineMeshesTheBlockItIsGiven) {
  // Separate folders for model and programs let the recorded working folder show which of the two
  // the engine was started in.
  testing_support::ScratchFolder model{false}, programs{false};
  doubles::TestState ts;
  State& st = ts.st;
  platform::QtShell shell;
  // The real Qt shell is put in here, so the run starts an actual process.
  st.platform.shell = &shell;
  ModelRecord record;
  record.Name = "Quarry";
  record.Location = model.path().string();
  st.workspace.Models.push_back(record);
  st.workspace.CurrentModelIndex = 0;
  st.workspace.ModelDirectory = model.path();
  st.workspace.TovelFolder = st.workspace.FerrowFolder = programs.path();
  st.model.AquiferEdited = true;
  PolygonRecord& boundary = st.model.Transport.Mesh.Boundary;
  // The ring is closed by repeating its first point, and nNodes counts that repeat.
  boundary.x = {0, 100, 100, 0, 0};
  boundary.y = {0, 0, 100, 100, 0};
  boundary.nNodes = 5;
  st.model.Transport.Mesh.BoundaryDefined = true;
  st.model.Transport.Mesh.MaxNodes = 3000;

  // Six squares of 100/6 span the boundary's side of 100. The script copies this file as its
  // result.
  testing_support::writeFile(programs.path() / "mesh.src", testing_support::MakeTriMesh(6, 6, 100.0 / 6, 0, 0, 0.2, 8).Ftm());
  const fs::path fake = programs.path() / "FerrowBrantle.exe";
  // Each check has its own exit code from 2 to 5, and the mesh is copied only after all have
  // passed. A missing ConcMesh.ftm therefore means the input was refused, while the command line
  // and folder are recorded in either case.
  testing_support::writeFile(fake,
                             "#!/bin/sh\n"
                             "echo \"$0 $*\" > commandline.txt\n"
                             "pwd > folder.txt\n"
                             "grep -q '^MeshBoundaries ConcMesh$' tovel.dat || exit 2\n"
                             "grep -q '^StartElements' tovel.dat && exit 3\n"
                             "grep -q '^Formatted$' tovel.dat || exit 4\n"
                             "[ \"$(tail -n 1 tovel.dat)\" = '&' ] || exit 5\n"
                             "cp \"$(dirname \"$0\")/mesh.src\" ConcMesh.ftm\n"
                             "echo ' 1' > debug.out\n"
                             "echo 'finished' > progress.out\n");
  // The file is written as plain text, so it needs the execute permission before it can be started
  // as a program.
  fs::permissions(fake, fs::perms::owner_all, fs::perm_options::add);

  WaitingProgress progress;
  // The callback holds references to the state and the progress object, so both are declared
  // before the windows that keep it.
  MeshWindows windows(st, [&](bool solve, bool grid, bool track, bool transport, bool moment) {
    modExecuteEngine::ExecuteEngine(st, {&st.checkInput, &progress}, solve, grid, track, transport, moment);
  });
  // The dialog has to know its target mesh before Load fills the controls.
  frmMeshGenerate::SetMeshInformation(st, st.meshes, frmMeshGenerate::kTransportMesh, "ConcMesh", 0);
  frmMeshGenerateWindow& dialog = windows.generation();
  dialog.Load();
  dialog.show();
  // The click returns only after the run, because ShowRun waits inside it. The results can be
  // checked straight away.
  QTest::mouseClick(dialog.cmdOK(), Qt::LeftButton);

  EXPECT_EQ(progress.shown, 1);
  // The scratch path may contain symbolic links, so it is resolved before the comparison. The
  // newline is the one pwd prints.
  EXPECT_EQ(testing_support::readFile(model.path() / "folder.txt"), fs::canonical(model.path()).string() + "\n");
  // Searching backwards from position 0 tests for a prefix, which leaves the arguments after the
  // program path open.
  EXPECT_EQ(testing_support::readFile(model.path() / "commandline.txt").rfind(fake.string(), 0), 0u);
  ASSERT_TRUE(fs::exists(model.path() / "ConcMesh.ftm"));
  EXPECT_TRUE(st.model.TransportMesh.Loaded);
  // 6 by 6 squares of two triangles give 72.
  EXPECT_EQ(st.model.TransportMesh.NumElements, 72);
  // The test set neither the discretisation nor the engine, so both were switched by the mesh run.
  EXPECT_EQ(st.model.Transport.Settings.TransportDiscretisation, TransportDiscretisation::Mesh);
  EXPECT_EQ(st.model.Solution.Engine, Engine::Ferrow);
  EXPECT_FALSE(fs::exists(model.path() / "Quarry.fwl"));
}

}  // namespace
}  // namespace korvane
