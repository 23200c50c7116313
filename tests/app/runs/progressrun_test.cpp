// The progress window's logic over a model folder: the panels' captions and values, STOP with
// its messages, Close, the end of the run with its warning and status, and an engine that ends
// without finishing.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "common/modCreateInputNumbers.h"
#include "runfixture.h"
#include "runs/frmEngine_Progress.h"

namespace korvane::runtests {
namespace {

using frmEngine_Progress::ProgressRun;

struct ProgressFixture : RunFixture {
  double now = 100.0;
  std::unique_ptr<platform::RunningProgram> engine = std::make_unique<doubles::RecordingShell::Handle>(t.shell.running);
  ProgressFixture() { st.workspace.ModelDirectory = folder.path(); }
  std::unique_ptr<ProgressRun> Start(RunFlags flags) {
    st.model.Run = flags;
    return std::make_unique<ProgressRun>(st, engine.get(), [this] { return now; });
  }
  void Write(const std::string& text) { testing_support::writeFile(folder.path() / "progress.out", text); }
  // debug.out as the engine holds it while it runs: its first line kept blank for the status.
  void ReserveStatus() { testing_support::writeFile(folder.path() / "debug.out", std::string(64, ' ') + "\n log\n"); }
  // The end of the engine's run: its status line first in debug.out, then "finished" after the
  // lines of progress.out.
  void EngineEnds(const std::string& status = "   1 done") {
    testing_support::writeFile(folder.path() / "debug.out", status + "\n log\n");
    const fs::path progress = folder.path() / "progress.out";
    testing_support::writeFile(progress, testing_support::readFile(progress) + " finished\n");
  }
  // Ticks until the run has finished (at most n ticks); true when the window closed itself.
  bool TickOut(ProgressRun& run, int n = 5) {
    for (int i = 0; i < n; ++i)
      if (run.Tick()) return true;
    return false;
  }
};

TEST(ProgressRun, EndOfRunsClosesOrStaysOpen) {
  struct Case {
    const char* name;
    RunFlags flags;
    bool batch;
    const char* text;
    bool watchEndsEarly;  // a rule ends the watch before the engine's end mark
    bool closes;
  };
  const Case cases[] = {
      {"solve stays open", {true, false, false, false}, false, " solve\n 1 .5 .1 0\n done\n", true, false},
      {"solve in a batch closes", {true, false, false, false}, true, " solve\n 1 .5 .1 0\n done\n", true, true},
      {"grid only closes", {false, true, false, false}, false, " grid\n 100\n done\n", false, true},
      {"track only closes", {false, false, true, false}, false, " track\n 2 2\n", true, true},
      {"transport stays open", {false, false, false, true}, false, " transport\n 0 1 0 0 0 0 0\n done\n", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProgressFixture f;
    f.st.model.BatchRunning = c.batch;
    f.AddParticle();
    f.AddParticle();
    f.Write(c.text);
    f.ReserveStatus();
    auto run = f.Start(c.flags);
    EXPECT_FALSE(run->Tick());
    EXPECT_EQ(run->WatchOver(), c.watchEndsEarly);
    // The engine goes on writing its files: the run is not over before it has written its
    // status, whichever rule ended the watch.
    EXPECT_FALSE(run->Tick());
    EXPECT_FALSE(run->Finished());
    f.EngineEnds();
    EXPECT_FALSE(run->Tick());
    EXPECT_TRUE(run->WatchOver());
    EXPECT_EQ(run->Tick(), c.closes);
    EXPECT_TRUE(run->Finished());
    EXPECT_EQ(run->display().endText, "Simulation Complete");
    EXPECT_EQ(run->display().endStatus, "");
    EXPECT_FALSE(run->display().stopVisible);
    EXPECT_EQ(run->display().remaining, "0 sec");
    EXPECT_TRUE(run->Close());
    EXPECT_TRUE(f.t.dialogs.Messages().empty());
  }
}

// "Simulation Complete" only when the engine's status says it did its work (1, or the
// iteration limit that the engine accepts); any other status fails the run with its words, also
// when the engine writes it after the rule that ended the watch. The status is read only once
// the engine has written it: while it runs, debug.out's first line is blank.
TEST(ProgressRun, TheEndOfARunIsWhatTheEnginesStatusSays) {
  struct Case {
    const char* name;
    RunFlags flags;
    const char* text;
    const char* status;
    const char* endText;
    const char* endStatus;
    bool closes;
  };
  const Case cases[] = {
      {"success", {true, true, false, false}, " solve\n 1 .5 .1 0\n done\n grid\n 100\n done\n", "   1 done",
       "Simulation Complete", "", false},
      {"the iteration limit", {true, false, false, false}, " solve\n 1 .5 .1 0\n done\n", "  -3 done",
       "Simulation Complete", "Engine status: -3 done", false},
      {"a full disk in the grid phase", {true, true, false, false},
       " solve\n 1 .5 .1 0\n done\n grid\n 100\n done\n", " -13 grid", "Simulation Failed",
       "Engine status: -13 grid", false},
      {"a failure after the solve's done", {true, false, false, false}, " solve\n 1 .5 .1 0\n done\n",
       " -13 solution", "Simulation Failed", "Engine status: -13 solution", false},
      {"a failure after the last particle", {false, false, true, false}, " track\n 2 2\n", "  -4 track",
       "Simulation Failed", "Engine status: -4 track", false},
      {"a status behind a byte-order mark", {true, false, false, false}, " solve\n 1 .5 .1 0\n done\n",
       "\xEF\xBB\xBF   1 done", "Simulation Complete", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProgressFixture f;
    f.AddParticle();
    f.AddParticle();
    f.Write(c.text);
    f.ReserveStatus();
    auto run = f.Start(c.flags);
    for (int tick = 0; tick < 3; ++tick) EXPECT_FALSE(run->Tick());
    EXPECT_FALSE(run->Finished());
    f.EngineEnds(c.status);
    EXPECT_FALSE(run->Tick());
    EXPECT_EQ(run->Tick(), c.closes);
    ASSERT_TRUE(run->Finished());
    EXPECT_EQ(run->display().endText, c.endText);
    EXPECT_EQ(run->display().endStatus, c.endStatus);
  }
}

// An engine that dies after the rule that ended the watch, without its status or its end mark,
// failed.
TEST(ProgressRun, AnEngineThatDiesAfterTheLastParticleFailed) {
  ProgressFixture f;
  f.AddParticle();
  f.AddParticle();
  f.Write(" track\n 2 2\n");
  f.ReserveStatus();
  auto run = f.Start({false, false, true, false});
  EXPECT_FALSE(run->Tick());
  EXPECT_TRUE(run->WatchOver());
  EXPECT_FALSE(run->Tick());
  *f.t.shell.running = false;
  EXPECT_FALSE(run->Tick());
  EXPECT_EQ(f.t.dialogs.Messages(),
            std::vector<std::string>{"The engine stopped before it finished. It wrote no status to debug.out."});
  EXPECT_FALSE(run->Tick());  // a failed run stays open to be read
  ASSERT_TRUE(run->Finished());
  EXPECT_EQ(run->display().endText, "Simulation Failed");
  EXPECT_EQ(run->display().endStatus, "No status in debug.out");
  EXPECT_EQ(run->state().endReason, "All particles tracked");
}

TEST(ProgressRun, PanelCaptionsAndValues) {
  ProgressFixture f;
  f.st.model.Solution.MaxIterations = 500;
  f.st.model.Solution.Tolerance = 1e-6;
  f.st.model.FarField.ReferenceMode = 1;
  f.Write(" solve\n 1 0.1 0.5 -2\n 2 0.01 0.5 -1\n 3 0 0.5 4\n");
  auto run = f.Start({true, true, true, false});
  f.now = 106.0;
  run->Tick();
  const auto& d = run->display();
  EXPECT_EQ(d.solveCaption, "3 of 500 iterations");
  EXPECT_EQ(d.solveBar, 1);
  EXPECT_EQ(d.currentChange, frmEngine_Progress::FormatE(0.0));
  EXPECT_EQ(d.tolerance, "1.E-6");
  EXPECT_EQ(d.elapsed, "6 sec");
  EXPECT_EQ(d.remaining, "994 sec");
  EXPECT_EQ(d.currentNetExtraction, "4.E+0");
  EXPECT_EQ(d.trackCaption, "No Particles to Track");
  EXPECT_EQ(d.trackBar, 100);
  ASSERT_TRUE(d.convergenceDrawn);
  // log10 0.1, log10 0.01, and a change of 0 at log10 tolerance - 2.
  ASSERT_EQ(d.changeCurve.size(), 3u);
  EXPECT_DOUBLE_EQ(d.changeCurve[0].second, -1.0);
  EXPECT_DOUBLE_EQ(d.changeCurve[1].second, -2.0);
  EXPECT_DOUBLE_EQ(d.changeCurve[2].second, -8.0);
  EXPECT_DOUBLE_EQ(d.toleranceLine, -6.0);
  EXPECT_TRUE(d.netExtractionDrawn);

  f.Write(" solve\n 1 0.1 0.5 -2\n done\n grid\n 120\n");
  ProgressFixture g;
  g.Write(" grid\n 120\n");
  auto grid = g.Start({false, true, false, false});
  grid->Tick();
  EXPECT_EQ(grid->display().gridCaption, "100% gridded");
  EXPECT_EQ(grid->display().gridBar, 100);
  EXPECT_EQ(grid->display().solveCaption, "Not Solving");
  EXPECT_EQ(grid->display().trackCaption, "Not Tracking");

  ProgressFixture r;  // the reference point condition hides the net extraction
  r.st.model.FarField.ReferenceMode = 0;
  r.Write(" solve\n 1 0.1 0.5 -2\n");
  auto ref = r.Start({true, false, false, false});
  ref->Tick();
  EXPECT_EQ(ref->display().currentNetExtraction, "*****");
  EXPECT_FALSE(ref->display().netExtractionDrawn);
}

TEST(ProgressRun, ASolveReadWholeInOneTickShowsItsIterations) {
  // The engine solved and gridded before the first tick: the solve panel shows the last iteration.
  ProgressFixture f;
  f.st.model.Solution.MaxIterations = 500;
  f.st.model.Solution.Tolerance = 1e-6;
  f.Write(" solve\n 1 0.1 0.5 -2\n 2 0.01 0.5 -1\n 3 1e-7 0.5 4\n done\n grid\n 100\n done\n finished\n");
  auto run = f.Start({true, true, false, false});
  f.now = 102.0;
  run->Tick();
  const auto& d = run->display();
  EXPECT_EQ(d.solveCaption, "3 of 500 iterations");
  EXPECT_EQ(d.currentChange, frmEngine_Progress::FormatE(1e-7));
  EXPECT_TRUE(d.convergenceDrawn);
  EXPECT_EQ(d.gridCaption, "100% gridded");
  EXPECT_EQ(d.remaining, "0 sec");
}

TEST(ProgressRun, ACompletedSolveShowsAFullBarTheRunsTimeAndTheGlobalCurves) {
  ProgressFixture f;
  f.st.model.Solution.MaxIterations = 500;
  f.st.model.Solution.Tolerance = 1e-6;
  f.st.model.FarField.ReferenceMode = 1;
  f.Write(" solve\n 1 0.1 0.5 -2 -1.5\n 2 0.01 0.05 -1 -0.5\n 3 1e-7 0.001 0.5 0.25\n");
  auto run = f.Start({true, true, false, false});
  run->SetShowGlobal(true);
  run->SetResearchMode(true);
  f.now = 101.0;
  run->Tick();
  const auto& d = run->display();
  EXPECT_EQ(d.solveBar, 1);  // 3 of 500 while solving
  ASSERT_EQ(d.errorCurve.size(), 3u);
  EXPECT_DOUBLE_EQ(d.errorCurve[1].second, std::log10(0.05));
  ASSERT_EQ(d.targetCurve.size(), 3u);
  EXPECT_DOUBLE_EQ(d.targetCurve[0].second, -1.5);
  EXPECT_DOUBLE_EQ(d.targetCurve[2].second, 0.25);
  EXPECT_EQ(d.netExtractionCurve.size(), 3u);
  EXPECT_FALSE(d.globalCheckVisible);
  // The solve converges; the grid phase goes on until 9 seconds after the start.
  f.Write(" solve\n 1 0.1 0.5 -2 -1.5\n 2 0.01 0.05 -1 -0.5\n 3 1e-7 0.001 0.5 0.25\n done\n grid\n 50\n");
  f.now = 105.0;
  run->Tick();
  EXPECT_EQ(d.solveBar, 100);
  f.Write(" solve\n 1 0.1 0.5 -2 -1.5\n 2 0.01 0.05 -1 -0.5\n 3 1e-7 0.001 0.5 0.25\n done\n grid\n 100\n"
          " done\n finished\n");
  f.now = 109.0;
  EXPECT_FALSE(f.TickOut(*run));
  EXPECT_TRUE(run->Finished());
  EXPECT_EQ(d.solveBar, 100);
  EXPECT_EQ(d.elapsed, "9 sec");
  EXPECT_TRUE(d.globalCheckVisible);
  // Without "show global" neither global curve is drawn; outside the research mode the check
  // box stays hidden.
  ProgressFixture g;
  g.st.model.FarField.ReferenceMode = 1;
  g.Write(" solve\n 1 0.1 0.5 -2 -1.5\n 2 0.01 0.05 -1 -0.5\n done\n");
  auto plain = g.Start({true, false, false, false});
  EXPECT_FALSE(g.TickOut(*plain));
  EXPECT_TRUE(plain->display().errorCurve.empty());
  EXPECT_TRUE(plain->display().targetCurve.empty());
  EXPECT_EQ(plain->display().solveBar, 100);
  EXPECT_FALSE(plain->display().globalCheckVisible);
}

TEST(ProgressRun, MassBalanceErrorTurnsRedAboveTwoPercent) {
  struct Case {
    double numerical;
    const char* text;
    bool red;
  };
  // Masses 100 at the start and at the end, nothing added or removed: the error is
  // 100 * e / 200.
  const Case cases[] = {{5.0, "2.500", true}, {3.0, "1.500", false}, {-5.0, "-2.500", true}};
  for (const Case& c : cases) {
    ProgressFixture f;
    f.st.model.Transport.Settings.TransportTimeStep = 1.0;
    f.st.model.Transport.Settings.TransportOutputTimes = {0.0, 10.0};
    f.st.model.Transport.Settings.TransportWriteInterval = 1.0;
    f.Write(" transport\n 0 100 0 0 0 0 0\n 1 100 0 0 0 " + std::to_string(c.numerical) + " 0\n");
    auto run = f.Start({false, false, false, true});
    run->Tick();
    const auto& d = run->display();
    ASSERT_TRUE(d.showTransport);
    EXPECT_EQ(d.massBalance.back(), c.text);
    EXPECT_EQ(d.massBalanceErrorRed, c.red);
    EXPECT_EQ(d.transportCaption, "10% transported");
    EXPECT_EQ(d.transportBar, 20);
  }
  // One output time: the time step stands for the interval, and nothing fails.
  ProgressFixture one;
  one.st.model.Transport.Settings.TransportTimeStep = 2.0;
  one.st.model.Transport.Settings.TransportOutputTimes = {10.0};
  one.st.model.Transport.Settings.TransportWriteInterval = 1.0;
  one.Write(" transport\n 0 100 0 0 0 0 0\n");
  auto run = one.Start({false, false, false, true});
  run->Tick();
  EXPECT_EQ(run->display().transportBar, 20);
  EXPECT_TRUE(one.t.dialogs.Messages().empty());
}

// A transport run over output times 0, 5 and 10 with a time step of 1.
struct TransportFixture : ProgressFixture {
  TransportFixture() {
    TransportSettings& t = st.model.Transport.Settings;
    t.TransportTimeStep = 1.0;
    t.TransportOutputTimes = {0.0, 5.0, 10.0};
    t.TransportWriteInterval = 1.0;
  }
  // Steps of time, total, sources, sinks, boundaries; no numerical error, no sorbed mass.
  void WriteSteps(const std::vector<std::array<double, 5>>& steps) {
    std::string text = " transport\n";
    for (const auto& step : steps) {
      for (double v : step) text += " " + modCreateInput::NumToText(v);
      text += " 0 0\n";
    }
    Write(text);
  }
};

TEST(ProgressRun, MassBalanceGraphHasItsFiveCurvesFromTheSecondStep) {
  TransportFixture f;
  // The total grows by what the sources add less what the sinks take; the rest of the balance
  // is 1 at step 2.
  f.WriteSteps({{0, 100, 0, 0, 0}, {1, 110, 20, -10, 0}, {2, 121, 40, -20, 0}});
  auto run = f.Start({false, false, false, true});
  run->Tick();
  const auto& d = run->display();
  using D = frmEngine_Progress::ProgressDisplay;
  ASSERT_TRUE(d.massBalanceDrawn);
  EXPECT_EQ(d.massSteps, 3);
  EXPECT_DOUBLE_EQ(d.massReference, std::log(100.0));
  EXPECT_DOUBLE_EQ(d.massTop, 1.1 * std::log(121.0));
  const frmEngine_Progress::ChartPoints total{{1, std::log(110.0)}, {2, std::log(121.0)}};
  EXPECT_EQ(d.massCurves[D::kTotal], total);
  EXPECT_DOUBLE_EQ(d.massCurves[D::kSources][1].second, std::log(40.0));
  EXPECT_DOUBLE_EQ(d.massCurves[D::kSinks][1].second, std::log(20.0));  // of the magnitude
  EXPECT_DOUBLE_EQ(d.massCurves[D::kBoundaries][1].second, std::log(1e-7));  // 0 stands as 1e-7
  EXPECT_DOUBLE_EQ(d.massCurves[D::kResidual][0].second, std::log(1e-7));
  EXPECT_DOUBLE_EQ(d.massCurves[D::kResidual][1].second, std::log(1.0));

  // A total of 1 throughout (ln 1 = 0) draws nothing.
  TransportFixture flat;
  flat.WriteSteps({{0, 1, 0, 0, 0}, {1, 1, 0, 0, 0}});
  auto flatRun = flat.Start({false, false, false, true});
  flatRun->Tick();
  EXPECT_FALSE(flatRun->display().massBalanceDrawn);
  EXPECT_TRUE(flatRun->display().massCurves[D::kTotal].empty());
}

TEST(ProgressRun, OutputTimeReachedAndThePreviewOfItsConcentration) {
  TransportFixture f;
  std::vector<std::array<double, 5>> steps;
  for (int j = 0; j < 8; ++j) steps.push_back({static_cast<double>(j), 100, 0, 0, 0});
  f.WriteSteps(steps);
  auto run = f.Start({false, false, false, true});
  run->Tick();
  EXPECT_EQ(run->OutputTimeIndex(), 1);  // 7 steps of 1 passed time 5, not 10

  // The preview of output time 2 (1-based in the name), species 0, floods the map.
  EXPECT_FALSE(run->Preview());
  EXPECT_EQ(f.t.dialogs.Messages().size(), 1u);  // the missing grid, told by the reader
  testing_support::writeFile(f.folder.path() / "Conc-2-0.grd",
                             "DSAA\n3 3\n0 100\n0 100\n0 2\n0 1 2\n0 1 2\n0 1 2\n");
  f.t.map.primitives.clear();
  EXPECT_TRUE(run->Preview());
  EXPECT_TRUE(f.st.grids.ConcentrationGrid.Loaded);
  EXPECT_EQ(f.st.grids.ConcentrationGrid.grid.columns, 3);
  EXPECT_FALSE(f.t.map.Fills().empty());
}

TEST(ProgressRun, ReviewDrawsTheLastTransportRunUntilItIsFinished) {
  TransportFixture f;
  f.WriteSteps({{0, 100, 0, 0, 0}, {1, 100, 0, 0, 0}});
  f.Write(testing_support::readFile(f.folder.path() / "progress.out") + " done\n");
  f.EngineEnds();
  struct Case {
    RunFlags flags;
    bool closesItself;  // at the end of the review
  };
  // The last run a transport run, or (after the map's warning) another run.
  for (const Case& c : {Case{{false, false, false, true}, false}, Case{{true, false, false, false}, false},
                        Case{{false, true, false, false}, true}}) {
    f.st.model.Run = c.flags;
    ProgressRun review(f.st, nullptr, [&f] { return f.now; });
    review.SetReviewMode(true);
    review.Tick();
    EXPECT_TRUE(review.WatchOver());
    EXPECT_TRUE(review.display().showTransport);
    EXPECT_EQ(review.display().massBalance.front(), ".1");  // 100 / 1000
    EXPECT_TRUE(review.ReviewMode());
    EXPECT_EQ(review.Tick(), c.closesItself);
    EXPECT_FALSE(review.ReviewMode());
    EXPECT_EQ(review.display().endText, "Simulation Complete");
  }
  EXPECT_TRUE(f.t.dialogs.Messages().empty());
  // Without review a run without transport draws no transport panel.
  ProgressRun plain(f.st, nullptr, [&f] { return f.now; });
  plain.Tick();
  EXPECT_FALSE(plain.display().showTransport);
}

TEST(ProgressRun, StopMessagesAndTheStopFile) {
  struct Case {
    const char* name;
    RunFlags flags;
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"solving", {true, true, false, false}, " solve\n 1 .5 .1 0\n", "Engine Progress halted. Use warmstart to continue solving."},
      {"gridding at 40 %", {true, true, false, false}, " solve\n 1 .5 .1 0\n done\n grid\n 40\n",
       "Engine Progress halted. Change Grid resolution for shorter computation time"},
      {"tracking", {false, false, true, false}, " track\n 1 2\n", "Engine Progress halted during tracking procedure."},
      {"transport", {false, false, false, true}, " transport\n 0 1 0 0 0 0 0\n",
       "Engine Progress halted during transport simulation."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProgressFixture f;
    f.st.model.Transport.Settings.TransportTimeStep = 1.0;
    f.st.model.Transport.Settings.TransportOutputTimes = {0.0, 10.0};
    f.AddParticle();
    f.AddParticle();
    f.st.model.BatchRunning = true;
    f.Write(c.text);
    auto run = f.Start(c.flags);
    run->Tick();
    EXPECT_FALSE(run->Stop());
    EXPECT_TRUE(fs::exists(f.folder.path() / "stop"));
    EXPECT_EQ(f.t.dialogs.Messages(), std::vector<std::string>{c.message});
    EXPECT_FALSE(f.st.model.BatchRunning);
    EXPECT_TRUE(run->WatchOver());
    run->Tick();
    EXPECT_EQ(run->display().endText, "Stopped by User");
    // STOP again once the watch is over closes the window.
    EXPECT_TRUE(run->Stop());
  }
}

TEST(ProgressRun, StopFileThatCannotBeCreatedKeepsWatching) {
  ProgressFixture f;
  fs::create_directory(f.folder.path() / "stop");  // a folder in its place
  f.Write(" solve\n 1 .5 .1 0\n");
  auto run = f.Start({true, false, false, false});
  run->Tick();
  EXPECT_FALSE(run->Stop());
  ASSERT_EQ(f.t.dialogs.Messages().size(), 1u);
  EXPECT_NE(f.t.dialogs.Messages()[0].find((f.folder.path() / "stop").string()), std::string::npos);
  EXPECT_FALSE(run->WatchOver());
  f.Write(" solve\n 1 .5 .1 0\n done\n");
  f.EngineEnds();
  run->Tick();
  run->Tick();
  EXPECT_EQ(run->display().endText, "Simulation Complete");
}

TEST(ProgressRun, CloseIsRefusedWhileTheEngineRuns) {
  ProgressFixture f;
  f.Write(" solve\n 1 .5 .1 0\n");
  auto run = f.Start({true, false, false, false});
  run->Tick();
  EXPECT_FALSE(run->Close());
  EXPECT_EQ(f.t.dialogs.Messages(),
            std::vector<std::string>{
                "Cannot close this form until engine has stopped running. Click STOP to finish calculations."});
}

TEST(ProgressRun, IterationLimitWarnsOnceAtTheEnd) {
  ProgressFixture f;
  f.st.model.Solution.MaxIterations = 2;
  f.Write(" solve\n 1 .5 .1 0\n 2 .4 .1 0\n");
  f.EngineEnds("  -3 done");
  auto run = f.Start({true, false, false, false});
  f.TickOut(*run);
  EXPECT_EQ(run->display().endText, "Simulation Complete");
  EXPECT_EQ(f.t.dialogs.Messages(),
            std::vector<std::string>{"Exceeded maximum iterations. It is suggested that you increase the maximum "
                                     "number of iterations and re-start the simulation using warm start"});
  EXPECT_EQ(f.t.dialogs.shown.back().flags, platform::mb::Exclamation);
}

TEST(ProgressRun, EngineThatEndsUnfinishedEndsTheWatchWithItsStatus) {
  ProgressFixture f;
  f.Write(" solve\n 1 .5 .1 0\n");
  testing_support::writeFile(f.folder.path() / "debug.out", "  -13 read\nmore\n");
  auto run = f.Start({true, false, false, false});
  run->Tick();
  EXPECT_FALSE(run->WatchOver());
  *f.t.shell.running = false;
  run->Tick();
  EXPECT_TRUE(run->WatchOver());
  EXPECT_EQ(f.t.dialogs.Messages(),
            std::vector<std::string>{"The engine stopped before it finished. Its status in debug.out: -13 read"});
  run->Tick();
  EXPECT_EQ(run->display().endText, "Simulation Failed");
  EXPECT_EQ(run->display().endStatus, "Engine status: -13 read");

  // One that dies without a word in debug.out says so.
  ProgressFixture silent;
  silent.Write(" solve\n 1 .5 .1 0\n");
  auto died = silent.Start({true, false, false, false});
  *silent.t.shell.running = false;
  silent.TickOut(*died);
  EXPECT_EQ(silent.t.dialogs.Messages(),
            std::vector<std::string>{"The engine stopped before it finished. It wrote no status to debug.out."});
  EXPECT_EQ(died->display().endText, "Simulation Failed");
  EXPECT_EQ(died->display().endStatus, "No status in debug.out");

  // An engine that wrote its end before it exited ends as usual, without the message.
  ProgressFixture g;
  g.Write(" solve\n 1 .5 .1 0\n done\n finished\n");
  testing_support::writeFile(g.folder.path() / "debug.out", "   1 done\n");
  *g.t.shell.running = false;
  auto done = g.Start({true, false, false, false});
  g.TickOut(*done);
  EXPECT_TRUE(g.t.dialogs.Messages().empty());
  EXPECT_EQ(done->display().endText, "Simulation Complete");
  EXPECT_EQ(done->display().endStatus, "");
}

TEST(ProgressRun, TimerIntervalFollowsTheTransportSteps) {
  ProgressFixture f;
  f.st.model.Transport.Settings.TransportOutputTimes = {0.0, 100.0};
  f.st.model.Transport.Settings.TransportTimeStep = 1.0;
  auto run = f.Start({false, false, false, true});
  EXPECT_EQ(run->Interval(), 20);
  f.Write(" transport\n 0 1 0 0 0 0 0\n 1 1 0 0 0 0 0\n");
  run->Tick();
  EXPECT_EQ(run->Interval(), 150);
}

}  // namespace
}  // namespace korvane::runtests
