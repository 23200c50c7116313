// The engine runner: the run's flags, the input written and the protocol files deleted before
// the start, the model check's conditions, the engine's program found or located, the start,
// and the result grids marked as not loaded afterwards.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "childprocess.h"
#include "platform/vbruntime.h"
#include "modelfile/modModelFolderFiles.h"
#include "runfixture.h"

namespace korvane::runtests {
namespace {

using platform::Answer;

// Puts requests to the engine runner on fresh fixtures and reads the outcome from recording
// doubles. The five booleans of Run ask for solve, grid, track, transport and moment, in that
// order; afterwards the shell double holds the starts, the progress double the flags shown, and
// the dialogs the messages. Settings, queued answers and faults must be in place before Run, since
// one call carries the run from its questions to the start. Many tests switch CheckBeforeRun off,
// so that the model check cannot refuse the run.
TEST(EngineRunner, FlagsOfTheRequestAndTheRunHistory) {
  struct Case {
    const char* name;
    bool solve, grid, track, transport, moment;
    bool particle;
    RunFlags flags;
    RunHistory history;
    bool warmStart;
  };
  // The first two rows differ only in the particle: without one a track request is dropped, from
  // the flags and from the history. The moment row comes out as a Solve flag with WarmStart on,
  // yet records nothing in the history.
  const Case cases[] = {
      {"track without particles", false, false, true, false, false, false, {false, false, false, false}, {}, false},
      {"track with a particle", false, false, true, false, false, true, {false, false, true, false},
       {false, false, true, false}, false},
      {"solve grid track", true, true, true, false, false, true, {true, true, true, false}, {true, true, true, false},
       false},
      {"moment only", false, false, false, false, true, false, {true, false, false, false}, {}, true},
      {"transport", false, false, false, true, false, false, {false, false, false, true}, {false, false, false, true},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunFixture f;
    f.st.model.Solution.CheckBeforeRun = false;
    if (c.particle) f.AddParticle();
    // Set before the run, because a grid that was never loaded could not show whether the request
    // marked it stale.
    f.st.grids.HeadGrids[0].Loaded = true;
    f.Run(c.solve, c.grid, c.track, c.transport, c.moment);
    ASSERT_EQ(f.progress.shown.size(), 1u);
    const RunFlags& r = f.progress.shown[0].flags;
    EXPECT_EQ(r.Solve, c.flags.Solve);
    EXPECT_EQ(r.Grid, c.flags.Grid);
    EXPECT_EQ(r.Track, c.flags.Track);
    EXPECT_EQ(r.Transport, c.flags.Transport);
    const RunHistory& h = f.st.model.History;
    EXPECT_EQ(h.Solved, c.history.Solved);
    EXPECT_EQ(h.Gridded, c.history.Gridded);
    EXPECT_EQ(h.Tracked, c.history.Tracked);
    EXPECT_EQ(h.Transported, c.history.Transported);
    EXPECT_EQ(f.st.model.Solution.WarmStart, c.warmStart);
    // Only a solve or grid request marks the flow grids stale: a moment run leaves them.
    EXPECT_EQ(f.st.grids.HeadGrids[0].Loaded, !(c.solve || c.grid));
  }
}

// With all five requests off, the runner still writes the input, clears the protocol files and
// starts the engine. CheckBeforeRun is left as the fixture has it: the check stays out because
// nothing asks for it.
TEST(EngineRunner, RunWithNothingRequestedWritesDeletesAndStartsWithoutACheck) {
  RunFixture f;
  for (const char* name : {"stop", "progress.out", "debug.out"}) testing_support::writeFile(f.folder.path() / name, "x");
  std::vector<bool> leftAtStart;
  // Looks at the folder at the moment of the start; a look after Run could not tell whether the
  // deletion and the writing came first. The pushes give three protocol files gone, then tovel.dat
  // present.
  f.t.shell.onStart = [&](const doubles::RecordingShell::Watched&) {
    for (const char* name : {"stop", "progress.out", "debug.out"}) leftAtStart.push_back(fs::exists(f.folder.path() / name));
    leftAtStart.push_back(fs::exists(f.folder.path() / "tovel.dat"));
  };
  f.st.grids.HeadGrids[3].Loaded = f.st.grids.ConcentrationGrid.Loaded = true;
  f.Run(false, false, false, false, false);
  EXPECT_EQ(leftAtStart, (std::vector<bool>{false, false, false, true}));
  ASSERT_EQ(f.t.shell.watched.size(), 1u);
  EXPECT_EQ(f.t.shell.watched[0].program, f.programs.path() / "tovel");
  EXPECT_TRUE(f.t.shell.watched[0].arguments.empty());
  EXPECT_EQ(f.t.shell.watched[0].folder, f.folder.path());
  EXPECT_EQ(f.st.workspace.ModelDirectory, f.folder.path());
  EXPECT_FALSE(f.CheckRan());
  ASSERT_EQ(f.progress.shown.size(), 1u);
  EXPECT_TRUE(f.progress.shown[0].engine);
  EXPECT_TRUE(f.st.grids.HeadGrids[3].Loaded);
  EXPECT_TRUE(f.st.grids.ConcentrationGrid.Loaded);
  EXPECT_EQ(f.t.graphicsWindow.screenMode, 0);
}

// The check needs three things at once: CheckBeforeRun on, no batch, and a solve, a transport or a
// diagnostics run. A grid request alone is not enough.
TEST(EngineRunner, ModelCheckRunsForSolveTransportAndDiagnosticsOutsideBatches) {
  struct Case {
    const char* name;
    bool solve, grid, transport, diagnostics, batch, autoCheck;
    bool checks;
  };
  const Case cases[] = {
      {"solve", true, false, false, false, false, true, true},
      {"transport", false, false, true, false, false, true, true},
      {"diagnostics", false, false, false, true, false, true, true},
      {"grid only", false, true, false, false, false, true, false},
      {"AutoCheck off", true, false, false, false, false, false, false},
      {"batch", true, false, true, false, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunFixture f;
    f.st.model.DiagnosticsRun = c.diagnostics;
    f.st.model.BatchRunning = c.batch;
    f.st.model.Solution.CheckBeforeRun = c.autoCheck;
    f.Run(c.solve, c.grid, false, c.transport, false);
    EXPECT_EQ(f.CheckRan(), c.checks);
    // A check may refuse the run (this model has no transport set up); without one it starts.
    if (!c.checks) {
      EXPECT_EQ(f.t.shell.watched.size(), 1u);
    }
  }
}

// The runner must read the engine after the model check, since the check can change it: a choice
// made earlier would start the tovel program for a model now set to Ferrow.
TEST(EngineRunner, TheEngineIsTakenAfterTheCheckThatSwitchedIt) {
  RunFixture f;
  // A mesh generation request on Tovel: the check switches the model to Ferrow.
  f.st.model.Solution.MeshGenerationMode = true;
  f.Run(true, false, false, false, false);
  EXPECT_EQ(f.st.model.Solution.Engine, Engine::Ferrow);
  ASSERT_EQ(f.t.shell.watched.size(), 1u);
  EXPECT_EQ(f.t.shell.watched[0].program, f.programs.path() / "FerrowBrantle.exe");
}

TEST(EngineRunner, EnginesStartAsTheirProgramsOrThroughPython) {
  for (int engine : {Engine::Tovel, Engine::Ferrow, Engine::TimML}) {
    SCOPED_TRACE(engine);
    RunFixture f;
    f.st.model.Solution.Engine = engine;
    f.st.model.Solution.CheckBeforeRun = false;
    f.st.workspace.PythonProgram = "/usr/bin/python3";
    f.Run(false, true, false, false, false);
    ASSERT_EQ(f.t.shell.watched.size(), 1u);
    const auto& w = f.t.shell.watched[0];
    // For TimML the program started is the Python interpreter, with the script's full path as its
    // single argument; the other two engines are started directly, without arguments.
    if (engine == Engine::TimML) {
      EXPECT_EQ(w.program, "/usr/bin/python3");
      EXPECT_EQ(w.arguments, (std::vector<std::string>{(f.programs.path() / "ml_KRVN_translate.py").string()}));
    } else {
      EXPECT_EQ(w.program, f.programs.path() / modFileManagement::EngineProgramName(engine));
      EXPECT_TRUE(w.arguments.empty());
    }
  }
}

// A start that the shell refuses still counts as an attempt: the grid is marked as not loaded and
// the screen mode goes back to 0. When a protocol file cannot be deleted, the run ends earlier and
// both stay.
TEST(EngineRunner, RefusedStartsTellTheEngineAndMarkTheResults) {
  const std::pair<int, std::string> cases[] = {
      {Engine::Tovel, "Tovel was unable to run. You may have to increase the size of your paging file."},
      {Engine::Ferrow, "Subroutine ExecuteEngine: Unable to execute Ferrow engine. Unknown Error"},
      {Engine::TimML,
       "Subroutine ExecuteEngine: Unable to execute TimML engine. Unknown error. Possible Causes:\r\n   (1) "
       "PYTHONPATH Environment Variable not set (bad installation)\r\n   (2) *.py files not associated with Python"},
  };
  for (const auto& [engine, message] : cases) {
    RunFixture f;
    f.st.model.Solution.Engine = engine;
    f.st.model.Solution.CheckBeforeRun = false;
    f.t.shell.watchedStarts = false;
    f.st.grids.QyGrids[9].Loaded = true;
    f.t.graphicsWindow.screenMode = 4;
    f.Run(false, true, false, false, false);
    EXPECT_EQ(f.t.dialogs.Messages(), std::vector<std::string>{message});
    EXPECT_TRUE(f.progress.shown.empty());
    EXPECT_FALSE(f.st.grids.QyGrids[9].Loaded);
    EXPECT_EQ(f.t.graphicsWindow.screenMode, 0);
  }
}

// The runner reports the missing program, lets the user pick a file, and asks about another try
// when the file is wrong. The first message comes once; a further try goes straight back to the
// choice.
TEST(EngineRunner, MissingProgramIsLocatedOrGivenUp) {
  const std::string missing = "Cannot find Tovel executable file.";
  const std::string again = "That was not the correct file. Do you wish to try again?";
  {
    SCOPED_TRACE("refused, then given up");
    RunFixture f;
    f.st.model.Solution.CheckBeforeRun = false;
    fs::remove(f.programs.path() / "tovel");
    f.t.dialogs.QueueChoice((f.programs.path() / "ferrow").string());
    f.t.dialogs.QueueAnswer(Answer::OK);
    f.t.dialogs.QueueAnswer(Answer::No);
    f.t.graphicsWindow.screenMode = 3;
    f.Run(true, false, false, false, false);
    EXPECT_EQ(f.t.dialogs.Messages(), (std::vector<std::string>{missing, again}));
    EXPECT_TRUE(f.t.shell.watched.empty());
    EXPECT_EQ(f.t.graphicsWindow.screenMode, 0);
  }
  {
    SCOPED_TRACE("refused once, then found");
    RunFixture f;
    f.st.model.Solution.CheckBeforeRun = false;
    testing_support::ScratchFolder elsewhere{false};
    testing_support::writeFile(elsewhere.path() / "tovel", "#!/bin/sh\n");
    fs::remove(f.programs.path() / "tovel");
    // The queued replies are used in this order: OK to the message, the wrong file, Yes to another
    // try, then the right file in the other folder.
    f.t.dialogs.QueueChoice((f.programs.path() / "other").string());
    f.t.dialogs.QueueAnswer(Answer::OK);
    f.t.dialogs.QueueAnswer(Answer::Yes);
    f.t.dialogs.QueueChoice((elsewhere.path() / "tovel").string());
    // A protocol file that appears while the user looks for the program goes before the start.
    testing_support::writeFile(f.folder.path() / "stop", "");
    f.Run(true, false, false, false, false);
    EXPECT_EQ(f.t.dialogs.Messages(), (std::vector<std::string>{missing, again}));
    ASSERT_EQ(f.t.shell.watched.size(), 1u);
    EXPECT_EQ(f.t.shell.watched[0].program, elsewhere.path() / "tovel");
    EXPECT_EQ(f.st.workspace.TovelFolder, elsewhere.path());
    EXPECT_FALSE(fs::exists(f.folder.path() / "stop"));
    EXPECT_TRUE(fs::exists(f.folder.path() / "tovel.dat"));
  }
}

// The aquifer question comes before the request is stored. Yes opens the aquifer dialog and drops
// the run; No accepts the defaults, marks the aquifer as edited and goes on to the start.
TEST(EngineRunner, YesToTheAquiferQuestionOpensTheAquiferOnly) {
  RunFixture f;
  f.st.model.AquiferEdited = false;
  // Unlike the request, which is for solve alone: had the runner stored the request before asking,
  // Grid would turn false and Solve true.
  f.st.model.Run = {false, true, false, true};
  f.t.graphicsWindow.screenMode = 2;
  f.t.dialogs.QueueAnswer(Answer::Yes);
  f.Run(true, false, false, false, false);
  EXPECT_EQ(f.t.dialogs.Messages(),
            std::vector<std::string>{"You have not yet edited the aquifer properties (which are presently set to "
                                     "defaults. Do you wish to change these default values?"});
  EXPECT_EQ(f.t.elementDialogs.calls.back(), "ShowDialog frmElemAquifer modal");
  EXPECT_TRUE(f.t.shell.watched.empty());
  EXPECT_EQ(f.t.graphicsWindow.screenMode, 2);
  EXPECT_TRUE(f.st.model.Run.Grid);
  EXPECT_FALSE(f.st.model.Run.Solve);
  EXPECT_FALSE(f.st.model.AquiferEdited);

  RunFixture no;
  no.st.model.AquiferEdited = false;
  no.st.model.Solution.CheckBeforeRun = false;
  no.t.dialogs.QueueAnswer(Answer::No);
  no.Run(true, false, false, false, false);
  EXPECT_TRUE(no.st.model.AquiferEdited);
  EXPECT_EQ(no.t.shell.watched.size(), 1u);
}

// Two causes, two messages: refused access asks the user to wait for the engine, while another
// fault gives the general message. Either way no engine starts.
TEST(EngineRunner, ProtocolFileThatCannotBeDeletedEndsTheAttempt) {
  {
    SCOPED_TRACE("another fault: a folder in the file's place");
    RunFixture f;
    f.st.model.Solution.CheckBeforeRun = false;
    // A folder with something in it cannot be removed the way a file is, so deleting progress.out
    // fails.
    fs::create_directories(f.folder.path() / "progress.out" / "inner");
    f.st.grids.HeadGrids[0].Loaded = true;
    f.t.graphicsWindow.screenMode = 5;
    f.Run(true, false, false, false, false);
    EXPECT_EQ(f.t.dialogs.Messages(),
              std::vector<std::string>{"An error occured while calling the executable file. Please retry. If error "
                                       "persists, e-mail " +
                                       f.st.SupportContact});
    EXPECT_TRUE(f.t.shell.watched.empty());
    EXPECT_TRUE(f.st.grids.HeadGrids[0].Loaded);
    EXPECT_EQ(f.t.graphicsWindow.screenMode, 5);
  }
  {
    SCOPED_TRACE("refused access: another user's file in a shared folder");
    RunFixture f;
    f.st.model.Solution.CheckBeforeRun = false;
    testing_support::writeFile(f.folder.path() / "debug.out", "1 done\n");
    ::chmod(f.folder.path().c_str(), 01777);
    // The sticky bit in mode 01777 lets only root or the owner of the file or folder delete
    // debug.out. The refusal therefore needs another user, which a child process can become while
    // the test process stays as it is.
    doubles::ChildFaults faults;
    faults.withoutRoot = true;
    // Changes the child makes to f stay in the child, so the last message travels back in the
    // report, and the exit code tells whether a start was recorded: 0 for none, 1 otherwise.
    const doubles::ChildResult result = doubles::RunInChild(faults, [&](std::string& report) {
      f.Run(true, false, false, false, false);
      const auto messages = f.t.dialogs.Messages();
      report = messages.empty() ? "" : messages.back();
      return f.t.shell.watched.empty() ? 0 : 1;
    });
    if (!result.ran) GTEST_SKIP() << "no other user to run as";
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.report, "Please wait for engine to write solution file, then retry.");
  }
}

// The progress bar the model check reports to, failing at its first update: a run-time
// failure inside the check.
class FailingProgressBar : public doubles::RecordingProgressBar {
 public:
  // Must be set before the bar is used: calling an empty std::function throws
  // std::bad_function_call, a fault that no case asked for.
  std::function<void()> fault;
  bool UpdateValue(double value, const std::string& caption) override {
    // Recorded before the fault, so that the list of calls is filled even when fault throws; the
    // test takes that as proof that the check ran.
    RecordingProgressBar::UpdateValue(value, caption);
    fault();
    return true;
  }
};

// Whatever is thrown inside the check has to end in one message from the runner, not in an
// exception to the caller. The request is stored before the check, so Run.Solve stays true, unlike
// after the aquifer question.
TEST(EngineRunner, AFailureInsideTheModelCheckIsReportedWithTheRunnersOwnMessage) {
  const std::string generic = "An error occured while calling the executable file. Please retry. If error persists, e-mail ";
  struct Case {
    const char* name;
    std::function<void()> fault;
    bool refused;
  };
  // Only the permission error gets the message about waiting; the other four, down to a thrown int
  // that is no std::exception, share the general one.
  const Case cases[] = {
      {"run-time error", [] { vb::Raise(vb::kSubscriptOutOfRange); }, false},
      {"allocation failure", [] { throw std::bad_alloc(); }, false},
      {"standard exception", [] { throw std::runtime_error("check"); }, false},
      {"anything else", [] { throw 7; }, false},
      {"refused access", [] { vb::Raise(vb::kPermissionDenied); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunFixture f;
    FailingProgressBar bar;
    bar.fault = c.fault;
    f.st.windows.progressBar = &bar;
    f.st.model.Solution.CheckBeforeRun = true;
    f.st.grids.HeadGrids[0].Loaded = true;
    f.t.graphicsWindow.screenMode = 5;
    ASSERT_NO_THROW(f.Run(true, false, false, false, false));
    ASSERT_FALSE(bar.calls.empty()) << "the check ran";
    EXPECT_EQ(f.t.dialogs.Messages(),
              std::vector<std::string>{c.refused ? "Please wait for engine to write solution file, then retry."
                                                 : generic + f.st.SupportContact});
    // The run ends at once: nothing started or shown, nothing marked stale, the map as it was.
    EXPECT_TRUE(f.t.shell.watched.empty());
    EXPECT_TRUE(f.progress.shown.empty());
    EXPECT_TRUE(f.st.grids.HeadGrids[0].Loaded);
    EXPECT_EQ(f.t.graphicsWindow.screenMode, 5);
    EXPECT_TRUE(f.st.model.Run.Solve) << "the run's flags keep the request";
  }
}

// Each kind adds in its own way: the two single particles count 1 each, the part circle its Count
// of 5 and the well its 7 capture particles, so 2 + 5 + 7 = 14.
TEST(EngineRunner, TotalParticleCountTakesEveryKindOfParticle) {
  RunFixture f;
  f.AddParticle();
  f.AddParticle();
  modElementRecords::AppendRecord(f.st, ElementType::PartCircle);
  f.st.model.PartCircles[0].Count = 5;
  modElementRecords::AppendRecord(f.st, ElementType::Well);
  f.st.model.Wells[0].CaptureParticles = 7;
  EXPECT_EQ(modExecuteEngine::TotalParticleCount(f.st.model), 14);
}

// Two wells with capture zones of 1.5e9 particles each: the total passes 32 bits, and the run
// still tracks them, the progress window counting all of them.
TEST(EngineRunner, AParticleTotalBeyondThirtyTwoBitsStillTracks) {
  RunFixture f;
  f.st.model.Solution.CheckBeforeRun = false;
  for (int k = 0; k < 2; ++k) {
    modElementRecords::AppendRecord(f.st, ElementType::Well);
    // Each count fits a signed 32-bit integer, whose largest value is 2,147,483,647, but their sum
    // of 3,000,000,000 does not. Wrapped, it would be -1,294,967,296, and a test for more than
    // zero particles would drop the track request.
    f.st.model.Wells[k].CaptureParticles = 1500000000;
  }
  EXPECT_EQ(modExecuteEngine::TotalParticleCount(f.st.model), 3000000000LL);
  f.Run(false, false, true, false, false);
  ASSERT_EQ(f.progress.shown.size(), 1u);
  EXPECT_TRUE(f.progress.shown[0].flags.Track);
  EXPECT_TRUE(f.st.model.History.Tracked);
}

}  // namespace
}  // namespace korvane::runtests
