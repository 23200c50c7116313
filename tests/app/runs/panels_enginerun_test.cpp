// The map window's panels on a run of the engine built here: a river model with a pumping well
// and its capture zone is solved, gridded and tracked through the panel's SolveGridTrack
// button, then Display All with Head and Particles ticked draws the head contours and after
// them the pathlines of the run.
#include <array>
#include <cstdlib>
#include <memory>

#include <gtest/gtest.h>

#include "../modelfile/enginerun.h"
#include "../modelfile/modelfilefixture.h"
#include "geometry/modGeometryPolyline.h"
#include "mapwindow/frm_GraphicsWindow.h"
#include "model/modElementRecords.h"
#include "runs/frmEngine_ProgressInterface.h"
#include "runs/modExecuteEngineRun.h"

namespace korvane {
namespace {

using doubles::Primitive;
using modelfile_test::Model;

// Starts a program and waits for it: the run has ended when the progress window follows it.
class WaitingShell : public platform::Shell {
 public:
  bool OpenDocument(const std::filesystem::path&) override { return false; }
  std::unique_ptr<platform::RunningProgram> StartWatched(const std::filesystem::path& program,
                                                         const std::vector<std::string>& arguments,
                                                         const std::filesystem::path& folder) override {
    // The single quotes keep folder, program and argument strings with spaces in one piece when
    // the shell reads the command.
    std::string command = "cd '" + folder.string() + "' && '" + program.string() + "'";
    for (const std::string& a : arguments) command += " '" + a + "'";
    // std::system blocks until the program has ended. The cd comes first, so console.txt lands in
    // the run's folder, where the test reads it back if the run fails.
    status = std::system((command + " > console.txt 2>&1").c_str());
    struct Ended : platform::RunningProgram {
      // By the time a caller holds this handle the program has already ended, so the answer is a
      // constant.
      bool Running() override { return false; }
    };
    return std::make_unique<Ended>();
  }
  // Stays -1 until a program is started, so the test's check for 0 also fails when the button
  // starts nothing.
  int status = -1;
};

class NoProgressWindow : public frmEngine_ProgressInterface {
 public:
  void ShowRun(platform::RunningProgram*) override {}
};

// The runner as the program's panels reach it.
class Runner : public MapPanelCalls {
 public:
  Runner(State& st, modExecuteEngine::RunWindows windows) : st_(st), windows_(windows) {}
  void ExecuteEngine(bool solve, bool grid, bool track, bool transport, bool moment) override {
    modExecuteEngine::ExecuteEngine(st_, windows_, solve, grid, track, transport, moment);
  }
  // Answers without looking at the disk; the test itself checks the outcome of the run before it
  // plots.
  bool SolutionFileExists() override { return true; }

 private:
  State& st_;
  modExecuteEngine::RunWindows windows_;
};

TEST(PanelsEngineRun, SolveGridTrackThenDisplayAllDrawsContoursThenPaths) {
  const std::filesystem::path engine = modelfile_test::EnginePath();
  ASSERT_TRUE(std::filesystem::exists(engine)) << engine;
  Model model;
  State& st = model.st();
  WaitingShell shell;
  st.platform.shell = &shell;
  st.workspace.TovelFolder = engine.parent_path();
  st.workspace.Models[0].Name = "Creek";
  st.workspace.Models[0].Location = model.folder().string();

  ModelStore& m = st.model;
  m.AquiferEdited = true;
  m.Solution.Engine = Engine::Tovel;
  m.Aquifer.BaseElevation = 0.0;
  m.Aquifer.Thickness = 20.0;
  m.Aquifer.Conductivity = 10.0;
  m.Aquifer.Porosity = 0.25;
  m.FarField.Mode = 0;
  m.FarField.Gradient = 0.001;
  m.FarField.FlowAngle = 1.5707963;  // towards the river in the north
  m.FarField.PlaceFar = false;
  m.FarField.ReferenceMode = 0;
  m.FarField.RefX = 200.0;
  m.FarField.RefY = -200.0;
  // The reference point lies 450 south of the creek's ends and its head of 31 is above the creek's
  // 30.0 to 30.2, so heads fall northwards, in keeping with the flow angle.
  m.FarField.RefHead = 31.0;
  m.Solution.GridWindow = {300.0, 400.0, 0.0, 0.0};
  m.Solution.GridResolution = 60;
  const std::array<double, 3> creek[] = {{0.0, 250.0, 30.2}, {200.0, 255.0, 30.1}, {400.0, 250.0, 30.0}};
  modelfile_test::AddHeadRiver(st, "Creek", creek);
  modElementRecords::SetNewElementValues(st, ElementType::River, 0);
  const int w = modElementRecords::CreateElem(st, ElementType::Well);
  // The well's own values are assigned after this call, so nothing it sets can replace them.
  modElementRecords::SetNewElementValues(st, ElementType::Well, w);
  WellRecord& well = m.Wells[w];
  well.Name = "Supply";
  well.X = 200.0;
  well.Y = 120.0;
  well.Radius = 0.2;
  well.Discharge = 400.0;
  well.CaptureZone = true;
  well.CaptureParticles = 8;
  m.Tracking.Duration = 3650.0;
  // Called once the river and the well are both in the model, so that the count can take in both.
  modelfile_test::CountFlowElements(st);

  GraphicsWindow map(st);
  st.windows.graphicsWindow = &map;
  map.Load();
  NoProgressWindow progress;
  Runner runner(st, {&st.checkInput, &progress});
  // Must be set before the click, which reaches the engine through this pointer.
  map.panelCalls = &runner;
  map.cmdSolveGridTrack_Click();
  ASSERT_EQ(shell.status, 0) << testing_support::readFile(model.folder() / "console.txt");
  ASSERT_EQ(modelfile_test::StatusOfRun(model.folder()), 1) << testing_support::readFile(model.folder() / "debug.out");

  doubles::RecordingPicture& picture = model.doubles().map;
  st.view.ViewWindow = {350.0, 400.0, 0.0, -50.0};
  // The same extent as the view window: y runs from 350 down to 350 - 400 = -50, with a negative
  // height because y grows upwards on the map.
  picture.SetScale({0.0, 350.0, 400.0, -400.0});
  // Drops what was drawn during loading and the run, so the lines examined below come from
  // cmdPlot_Click alone.
  picture.ClearRecord();
  model.doubles().dialogs.shown.clear();
  map.ResultTicked[0] = true;  // Head
  map.ResultTicked[3] = true;  // Particles
  map.cmdPlot_Click();
  EXPECT_TRUE(model.doubles().dialogs.Messages().empty());
  const std::vector<Primitive> lines = picture.Lines();
  const Colour path = st.colours.ParticleColor;
  // firstPath equal to lines.size() means no path line seen yet. Lines of any other colour before
  // the first path line count as contours: two others followed by three path lines give firstPath
  // 2 and contours 2.
  std::size_t firstPath = lines.size(), contours = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].colour == path) {
      if (firstPath == lines.size()) firstPath = i;
    } else if (firstPath == lines.size()) {
      ++contours;
    }
  }
  EXPECT_GT(contours, 50u);
  ASSERT_LT(firstPath, lines.size());
  // A contour drawn after or between the pathlines would show up here as a different colour.
  for (std::size_t i = firstPath; i < lines.size(); ++i) ASSERT_EQ(lines[i].colour, path) << i;
  // The capture-zone paths end at the well.
  double nearest = 1e9;
  // Takes the minimum over the end points of all path segments, so it proves that at least one
  // path comes within 5 of the well at (200, 120), not that each does.
  for (std::size_t i = firstPath; i < lines.size(); ++i)
    nearest = std::min(nearest, std::hypot(lines[i].x2 - 200.0, lines[i].y2 - 120.0));
  EXPECT_LT(nearest, 5.0);
}

}  // namespace
}  // namespace korvane
