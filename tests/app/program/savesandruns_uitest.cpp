// Through the program that app/main.cpp starts: names of a transport model survive saves and
// restarts, the calibration settings close by their close box, an engine that dies before its
// end or fails late is told as a failed run, and the Output menu's viewers are titled by the
// ending of the file they show.
#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "../workspace/windowdriver.h"
#include "programrun.h"
#include "workspace/ui/frm_DocumentWindow.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;
using namespace window_tests;
using program_tests::ProgramRun;

// The Valley example, copied into the models folder and opened as the command line opens it.
fs::path OpenValley(ProgramRun& run) {
  const fs::path folder = run.models / "Valley";
  fs::create_directories(folder);
  for (const char* file : {"Valley.fwl", "Valley.brl"})
    fs::copy_file(fs::path(KORVANE_EXAMPLES_DIR) / "Valley" / file, folder / file);
  run.korvane->Start("\"" + (folder / "Valley.fwl").string() + "\"");
  run.main().show();
  return folder;
}

// A file's text without the lines that hold the time of the write.
std::string WithoutEditDate(const fs::path& file) {
  std::istringstream in(testing_support::readFile(file));
  std::string text, line;
  while (std::getline(in, line)) {
    if (line.rfind("* KRVN edited_: ", 0) != 0) text += line + "\n";
  }
  return text;
}

// Names of several words in the observations, a borehole, the species and a soil: File > Save
// Model, a restart of the program on the model file and a second save change none of them, and
// the second save writes the same observation, head and transport files as the first.
TEST_F(ProgramRun, NamesOfObservationsBoreholesAndSpeciesSurviveSavesAndRestarts) {
  const fs::path folder = OpenValley(*this);
  ModelStore& m = st().model;
  m.HeadObservations[m.HeadObservations.Append()] = {620.0, 480.0, 12.5, 0.0, "Well at the mill"};
  m.GradientObservations[m.GradientObservations.Append()] = {640.0, 470.0, 0.002, 0.0, "Slope by the river"};
  BoreholeRecord& hole = m.Boreholes[m.Boreholes.Append()];
  hole.Name = "BH 1";
  hole.X = 610.0;
  hole.Y = 490.0;
  hole.SurfaceElevation = 20.0;
  hole.StratumCount = 1;
  hole.Conductivity = {10.0};
  hole.VertConductivity = {1.0};
  hole.Porosity = {0.3};
  hole.Thickness = {5.0};
  hole.StratumBottom = {15.0};
  hole.FormationName = {"Sand and gravel"};
  m.Transport.Species[0].Name = "Trichloro ethene";
  m.Transport.SoilTypes[0].Name = "Sandy loam";
  Menu("mnuFileControl", 2);
  const std::string observations = testing_support::readFile(folder / "Valley.kwo");
  const std::string heads = testing_support::readFile(folder / "Head.dat");
  const std::string transport = WithoutEditDate(folder / "Valley.brl");
  EXPECT_NE(observations.find("HeadObs 620 480 12.5 Well at the mill\n"), std::string::npos) << observations;

  for (int restart = 1; restart <= 2; ++restart) {
    SCOPED_TRACE("restart " + std::to_string(restart));
    korvane.reset();
    korvane = std::make_unique<KorvaneApplication>(program_tests::TestOptions(program, &dialogs, &shell));
    korvane->Start("\"" + (folder / "Valley.fwl").string() + "\"");
    main().show();
    const ModelStore& back = st().model;
    ASSERT_EQ(back.HeadObservations.Count(), 1);
    EXPECT_EQ(back.HeadObservations[0].Name, "Well at the mill");
    ASSERT_EQ(back.GradientObservations.Count(), 1);
    EXPECT_EQ(back.GradientObservations[0].Name, "Slope by the river");
    ASSERT_EQ(back.Boreholes.Count(), 1);
    EXPECT_EQ(back.Boreholes[0].Name, "BH 1");
    EXPECT_EQ(back.Boreholes[0].FormationName, std::vector<std::string>{"Sand and gravel"});
    EXPECT_EQ(back.Transport.Species[0].Name, "Trichloro ethene");
    EXPECT_EQ(back.Transport.SoilTypes[0].Name, "Sandy loam");
    Menu("mnuFileControl", 2);
    EXPECT_EQ(testing_support::readFile(folder / "Valley.kwo"), observations);
    EXPECT_EQ(testing_support::readFile(folder / "Head.dat"), heads);
    EXPECT_EQ(WithoutEditDate(folder / "Valley.brl"), transport);
  }
}

// The calibration settings have no button of their own to close them, and no cancel button
// that Esc would press: Esc leaves them open, and the close box closes them without a question,
// keeping what was set.
TEST_F(ProgramRun, TheCalibrationSettingsCloseByTheirCloseBoxAndIgnoreEsc) {
  OpenValley(*this);
  const std::size_t asked = dialogs.Messages().size();
  bool openAfterEsc = false;
  bool closed = false;
  OnModal("frmPelvaneDialog", [&](QWidget* modal) {
    QTest::keyClick(modal, Qt::Key_Escape);
    QTimer::singleShot(50, modal, [&, modal] {
      openAfterEsc = modal->isVisible();
      // The close box asks the window to close, as the window system does.
      modal->close();
      closed = !modal->isVisible();
      if (!closed) static_cast<QDialog*>(modal)->done(0);
    });
  });
  Menu("mnuCalibrationSetup");
  EXPECT_TRUE(openAfterEsc);
  EXPECT_TRUE(closed);
  EXPECT_EQ(dialogs.Messages().size(), asked);
  QWidget* still = QApplication::activeModalWidget();
  EXPECT_TRUE(still == nullptr || still->objectName() != "frmPelvaneDialog");
}

// An engine that ends without its end marker: the window says the run failed, with the first
// line of debug.out.
TEST_F(ProgramRun, AnEngineThatDiesBeforeItsEndIsAFailedRun) {
  const fs::path folder = OpenValley(*this);
  fs::remove(program / "tovel");
  testing_support::writeFile(program / "tovel", "#!/bin/sh\nprintf '  -13 read error\\n' > debug.out\nexit 3\n");
  fs::permissions(program / "tovel", fs::perms::owner_all);
  EXPECT_EQ(SolveGridTrack(), "Simulation Failed");
  EXPECT_EQ(korvane->program().engineProgress().lblSimComp2()->text().toStdString(), "Engine status: -13 read error");
  const std::vector<std::string> messages = dialogs.Messages();
  EXPECT_NE(std::find(messages.begin(), messages.end(),
                      "The engine stopped before it finished. Its status in debug.out: -13 read error"),
            messages.end());
  EXPECT_EQ(program_tests::StatusOf(folder), "-13");
}

// An engine program of the given lines in place of the engine; as the engine, it keeps the
// first line of debug.out blank while it runs.
void StandIn(ProgramRun& run, const std::string& lines) {
  fs::remove(run.program / "tovel");
  testing_support::writeFile(run.program / "tovel", "#!/bin/sh\nprintf '%64s\\n log\\n' '' > debug.out\n" + lines);
  fs::permissions(run.program / "tovel", fs::perms::owner_all);
}

std::string EndStatus(ProgramRun& run) {
  return run.korvane->program().engineProgress().lblSimComp2()->text().toStdString();
}

// A run ends as the engine's status says, written after the line of the last particle that
// ends the watch of a run tracking without transport, or at the end of a run that failed in
// its grid phase (a full disk): the window shows the failure with the status.
TEST_F(ProgramRun, AnEngineThatFailsLateIsAFailedRun) {
  OpenValley(*this);
  struct Case {
    const char* progress;  // what the engine has written to progress.out when it fails
    const char* status;    // the first line of debug.out it then writes
    const char* shown;
  };
  const Case cases[] = {
      {" solve\\n 1 0.1 0.1 0\\n done\\n grid\\n 100\\n done\\n track\\n 3 3\\n", "  -4 track",
       "Engine status: -4 track"},
      {" solve\\n 1 0.1 0.1 0\\n done\\n grid\\n", " -13 grid", "Engine status: -13 grid"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    StandIn(*this, std::string("printf '") + c.progress + "' > progress.out\nprintf '" + c.status +
                       "\\n log\\n' > debug.out\nprintf ' finished\\n' >> progress.out\n");
    EXPECT_EQ(SolveGridTrack(), "Simulation Failed");
    EXPECT_EQ(EndStatus(*this), c.shown);
  }
}

// The Output menu opens the engine's files by their lower-case names; each viewer is titled by
// the file's ending, compared without regard to case.
TEST_F(ProgramRun, TheOutputMenusViewersAreTitledByTheFilesEndingWhateverItsCase) {
  const fs::path folder = OpenValley(*this);
  const std::pair<int, const char*> items[] = {
      {0, "errors.dat"}, {3, "extract.dat"}, {4, "forces.dat"}, {5, "lagrangecovar.dat"}, {8, "debug.out"}};
  const char* captions[] = {"Tovel Flow Model Errors File", "Tovel Flow Model Extraction File",
                            "Tovel Force Data File", "Tovel Statistics File", "Engine Debugging File"};
  for (std::size_t k = 0; k < std::size(items); ++k) {
    const auto& [index, file] = items[k];
    SCOPED_TRACE(file);
    testing_support::writeFile(folder / file, " 1 done\n");
    Menu("mnuOpenOutput", index);
    frm_DocumentWindow* shown = nullptr;
    for (QWidget* w : QApplication::allWidgets()) {
      auto* viewer = qobject_cast<frm_DocumentWindow*>(w);
      if (viewer != nullptr && viewer->isVisible() && fs::path(viewer->DocumentName()).filename() == file)
        shown = viewer;
    }
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->windowTitle().toStdString(), captions[k]);
  }
}

}  // namespace
}  // namespace korvane
