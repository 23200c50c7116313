// The progress window on Qt, following a fake engine started by the runner through the Qt
// shell: a script that records its folder and arguments and writes scripted progress lines,
// deleting the stop file and ending when it finds one.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QCheckBox>
#include <QLineSeries>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <cstdlib>

#include "platform/ui/qtshell.h"
#include "runfixture.h"
#include "runs/ui/frmEngine_ProgressWindow.h"

namespace korvane::runtests {
namespace {

constexpr const char* kFakeEngine = R"(#!/bin/sh
pwd > started.txt
echo "$#" >> started.txt
echo " solve" > progress.out
i=1
while [ $i -le 5 ]; do echo " $i 0.$i 0.01 1" >> progress.out; sleep 0.1; i=$((i+1)); done
echo " done" >> progress.out
echo " grid" >> progress.out
p=10
while [ $p -le 100 ]; do
  if [ -f stop ]; then rm stop; echo stopped >> started.txt; exit 0; fi
  echo " $p" >> progress.out
  sleep 0.1
  p=$((p+10))
done
echo " done" >> progress.out
echo "   1 done" > debug.out
echo " finished" >> progress.out
)";

struct WindowFixture : RunFixture {
  platform::QtShell shell;
  frmEngine_ProgressWindow window{st};
  WindowFixture() {
    st.platform.shell = &shell;
    windows.progress = &window;
    st.model.Solution.CheckBeforeRun = false;
    testing_support::writeFile(programs.path() / "tovel", kFakeEngine);
    fs::permissions(programs.path() / "tovel", fs::perms::owner_all);
  }
  std::string Started() const { return testing_support::readFile(folder.path() / "started.txt"); }
  void Picture(const char* name) {
    const char* dir = std::getenv("KORVANE_PICTURES");
    if (dir != nullptr) window.grab().save(QString::fromStdString((fs::path(dir) / name).string()));
  }
};

TEST(ProgressWindow, GridOnlyRunClosesItselfWhenTheEngineFinishes) {
  WindowFixture f;
  std::string endText;
  f.window.afterTick = [&](frmEngine_ProgressWindow& w) {
    if (w.run()->Finished()) endText = w.lblSimComp1()->text().toStdString();
  };
  f.Run(false, true, false, false, false);
  EXPECT_EQ(f.Started(), f.folder.path().string() + "\n0\n");
  EXPECT_EQ(endText, "Simulation Complete");
  EXPECT_FALSE(f.window.isVisible());
}

TEST(ProgressWindow, StopDuringTheGridPhaseOfASolveAndGridRun) {
  WindowFixture f;
  f.st.model.Solution.MaxIterations = 500;
  bool stopped = false, closeRefused = false, pictured = false;
  std::string endText, solveCaption, gridCaption;
  int changePoints = 0;
  f.window.afterTick = [&](frmEngine_ProgressWindow& w) {
    const auto& s = w.run()->state();
    if (!closeRefused && s.iterationCount > 0) {
      // The close box acts as "Close Window": refused while the engine runs.
      w.close();
      closeRefused = w.isVisible();
    }
    if (!stopped && s.gridPhase && s.gridPercent >= 40) {
      if (!pictured) {
        f.Picture("progress-midrun.png");
        pictured = true;
      }
      gridCaption = w.lblGrid()->text().toStdString();
      stopped = true;
      w.cmdStop()->click();
    }
    if (w.run()->Finished()) {
      endText = w.lblSimComp1()->text().toStdString();
      solveCaption = w.lblSolve()->text().toStdString();
      changePoints = static_cast<int>(w.changeSeries()->count());
      f.Picture("progress-stopped.png");
      w.cmdClose()->click();
    }
  };
  f.Run(true, true, false, false, false);
  EXPECT_TRUE(closeRefused);
  EXPECT_TRUE(stopped);
  EXPECT_EQ(gridCaption.substr(gridCaption.size() - 9), "% gridded");
  EXPECT_EQ(endText, "Stopped by User");
  EXPECT_EQ(solveCaption, "5 of 500 iterations");
  EXPECT_EQ(changePoints, 5);
  const auto messages = f.t.dialogs.Messages();
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0], "Cannot close this form until engine has stopped running. Click STOP to finish calculations.");
  EXPECT_EQ(messages[1], "Engine Progress halted. Change Grid resolution for shorter computation time");
  // The fake engine found the stop file, deleted it and ended.
  for (int i = 0; i < 100 && f.Started().find("stopped") == std::string::npos; ++i) QTest::qWait(20);
  EXPECT_NE(f.Started().find("stopped"), std::string::npos);
  EXPECT_FALSE(fs::exists(f.folder.path() / "stop"));
}

// A solve that converges after three of its allowed iterations, over a little more than a second,
// with the net extraction and its target in every pass.
constexpr const char* kConvergingEngine = R"(#!/bin/sh
echo " solve" > progress.out
echo " 1 0.5 0.2 -30 -10" >> progress.out
sleep 0.6
echo " 2 0.01 0.02 -5 -2" >> progress.out
sleep 0.6
echo " 3 1e-7 0.001 0.5 0.1" >> progress.out
echo " done" >> progress.out
echo "   1 done" > debug.out
echo " finished" >> progress.out
)";

TEST(ProgressWindow, AConvergedSolveShowsItsFullBarNetExtractionAndTimeAndTheGlobalCurves) {
  WindowFixture f;
  testing_support::writeFile(f.programs.path() / "tovel", kConvergingEngine);
  f.st.model.Solution.MaxIterations = 500;
  f.st.model.FarField.ReferenceMode = 1;  // zero net extraction
  bool research = true;
  f.window.researchMode = [&research] { return research; };
  struct Seen {
    int bar = -1, net = 0, error = 0, target = 0;
    std::string elapsed;
    bool globalShown = false;
  } seen;
  f.window.afterTick = [&](frmEngine_ProgressWindow& w) {
    if (!w.run()->Finished()) return;
    seen = {w.pbrSolve()->value(), static_cast<int>(w.netExtractionSeries()->count()),
            static_cast<int>(w.errorSeries()->count()), static_cast<int>(w.targetSeries()->count()),
            w.lblElapsed()->text().toStdString(), w.chkGlobalC()->isVisible()};
    f.Picture("progress-converged.png");
    w.cmdClose()->click();
  };
  f.Run(true, false, false, false, false);
  EXPECT_EQ(seen.bar, 100);
  EXPECT_EQ(seen.net, 3);
  EXPECT_EQ(seen.error, 0);  // "show global" is off
  EXPECT_EQ(seen.target, 0);
  EXPECT_GE(std::atoi(seen.elapsed.c_str()), 1) << seen.elapsed;
  EXPECT_EQ(seen.elapsed.substr(seen.elapsed.find(' ')), " sec");
  // The research mode shows chkGlobalC at the end; checked, the next run draws the error of
  // every pass and the target of the net extraction.
  EXPECT_TRUE(seen.globalShown);
  f.window.chkGlobalC()->setChecked(true);
  research = false;
  f.Run(true, false, false, false, false);
  EXPECT_EQ(seen.error, 3);
  EXPECT_EQ(seen.target, 3);
  EXPECT_FALSE(seen.globalShown);
}

TEST(ProgressWindow, ReviewShowsTheLastTransportRunModeless) {
  WindowFixture f;
  f.st.workspace.ModelDirectory = f.folder.path();
  TransportSettings& t = f.st.model.Transport.Settings;
  t.TransportTimeStep = 1.0;
  t.TransportOutputTimes = {0.0, 2.0, 4.0};
  t.TransportWriteInterval = 1.0;
  testing_support::writeFile(f.folder.path() / "progress.out",
                             " transport\n 0 100 0 0 0 0 0\n 1 104 5 -1 0 0 0\n 2 108 10 -2 0 0 0\n"
                             " 3 112 15 -3 0 0 0\n done\n finished\n");
  testing_support::writeFile(f.folder.path() / "debug.out", "   1 done\n");
  f.st.model.Run = {false, false, false, true};
  f.window.ShowReview();
  EXPECT_TRUE(f.window.isVisible());
  EXPECT_FALSE(f.window.isModal());
  EXPECT_TRUE(f.window.ReviewMode());
  ASSERT_TRUE(QTest::qWaitFor([&] { return f.window.run()->Finished(); }, 2000));
  EXPECT_FALSE(f.window.ReviewMode());
  EXPECT_TRUE(f.window.isVisible());  // a transport run stays for reading
  EXPECT_EQ(f.window.lblSimComp1()->text(), "Simulation Complete");
  // Steps 1 to 3 of the five curves.
  for (int c = 0; c < frmEngine_Progress::ProgressDisplay::kMassCurves; ++c) EXPECT_EQ(f.window.massSeries(c)->count(), 3);
  f.Picture("progress-review.png");
  QTest::mouseClick(f.window.cmdClose(), Qt::LeftButton);
  EXPECT_FALSE(f.window.isVisible());
  EXPECT_TRUE(f.t.dialogs.Messages().empty());
}

}  // namespace
}  // namespace korvane::runtests
