// The rules of the solution and tracking option dialogs: what each edit stores, the refusals
// of Solve, Enter and Track, and the questions and warnings.
#include <gtest/gtest.h>

#include "runfixture.h"
#include "runs/frmEngine_Solve.h"
#include "runs/frmEngine_Tracking.h"

namespace korvane::runtests {
namespace {

using platform::Answer;

// Field 0 is the maximum and field 1 the count that must stay below it. The limit is strict: 100
// against 100 is refused, 99 against 100 is accepted.
TEST(SolveOptions, IterationsMustStayBelowTheMaximum) {
  RunFixture f;
  frmEngine_Solve::SolveDataChanged(f.st, 0, "100");
  frmEngine_Solve::SolveDataChanged(f.st, 1, "100");
  // A variable and not a literal, because MaySolve can rewrite the text of the relaxation box.
  std::string relax = "1";
  EXPECT_FALSE(frmEngine_Solve::MaySolve(f.st, relax));
  EXPECT_FALSE(frmEngine_Solve::MaySolveOnEnter(f.st));
  // The button and the Enter key each show the message, hence the same text twice.
  EXPECT_EQ(f.t.dialogs.Messages(), (std::vector<std::string>{frmEngine_Solve::kIterations, frmEngine_Solve::kIterations}));
  frmEngine_Solve::SolveDataChanged(f.st, 1, "99");
  EXPECT_TRUE(frmEngine_Solve::MaySolveOnEnter(f.st));
}

TEST(SolveOptions, BoxesStoreWhatTheyRead) {
  RunFixture f;
  SolutionOptions& s = f.st.model.Solution;
  // A negative entry gives the box its absolute value, which is then stored as a new change.
  const auto shown = frmEngine_Solve::SolveDataChanged(f.st, 0, "-20");
  ASSERT_TRUE(shown.has_value());
  EXPECT_EQ(*shown, "20");
  // Feeding the corrected text back returns nothing, which ends the exchange: a box that kept
  // receiving new text would keep raising change events.
  EXPECT_FALSE(frmEngine_Solve::SolveDataChanged(f.st, 0, *shown).has_value());
  EXPECT_EQ(s.MaxIterations, 20);
  frmEngine_Solve::SolveDataChanged(f.st, 2, "1e-8");
  EXPECT_EQ(s.Tolerance, 1e-8);
  s.Relaxation = 0.7;
  // Text that is no number, zero and a negative value are all ignored while typing, so the last
  // good value of 0.7 survives each of them.
  for (const char* text : {"abc", "0", "-1"}) {
    frmEngine_Solve::RelaxChanged(f.st, text);
    EXPECT_EQ(s.Relaxation, 0.7) << text;
  }
  frmEngine_Solve::RelaxChanged(f.st, "0.9");
  EXPECT_EQ(s.Relaxation, 0.9);
  std::string relax = "-1";
  // Keeps the iteration rule satisfied, 1 being below the 20 stored above, so that only the
  // relaxation rule can speak.
  s.MinIterations = 1;
  // A bad relaxation does not block solving. The text and the stored value are both reset to 1 and
  // one message says so; the ignored entries above added none.
  EXPECT_TRUE(frmEngine_Solve::MaySolve(f.st, relax));
  EXPECT_EQ(relax, "1");
  EXPECT_EQ(s.Relaxation, 1.0);
  EXPECT_EQ(f.t.dialogs.Messages(), std::vector<std::string>{frmEngine_Solve::kRelaxation});
}

TEST(SolveOptions, QuestionsWarningsAndTheEngine) {
  RunFixture f;
  SolutionOptions& s = f.st.model.Solution;
  f.t.dialogs.QueueAnswer(Answer::No);
  // The return value is the state the check box should take. Answering No to the question keeps
  // the check on, and Yes turns it off.
  EXPECT_TRUE(frmEngine_Solve::CheckInputClicked(f.st, false));
  EXPECT_TRUE(s.CheckBeforeRun);
  f.t.dialogs.QueueAnswer(Answer::Yes);
  EXPECT_FALSE(frmEngine_Solve::CheckInputClicked(f.st, false));
  EXPECT_FALSE(s.CheckBeforeRun);
  // No is the default button, so pressing Enter by reflex leaves the check switched on.
  EXPECT_EQ(f.t.dialogs.shown.back().flags, platform::mb::YesNo | platform::mb::DefaultButton2);

  frmEngine_Solve::TransientClicked(f.st, 1);
  // The second click finds the option already set and must not warn again: two questions and one
  // warning make the 3 messages.
  frmEngine_Solve::TransientClicked(f.st, 1);
  EXPECT_TRUE(s.Transient);
  EXPECT_EQ(f.t.dialogs.Messages().back(), frmEngine_Solve::kTransient);
  EXPECT_EQ(f.t.dialogs.Messages().size(), 3u);  // the warning once

  // TimML: no solution file is recognised, so warm start is cleared and disabled.
  s.WarmStart = true;
  // With the file in place, a disabled warm start is due to the engine and not to a missing
  // solution.
  testing_support::writeFile(f.folder.path() / "solution", "");
  f.st.workspace.ModelDirectory = f.folder.path();
  frmEngine_Solve::EngineClicked(f.st, 2);
  EXPECT_EQ(s.Engine, Engine::TimML);
  const auto c = frmEngine_Solve::LoadEngineControls(f.st);
  EXPECT_FALSE(c.warmStartEnabled);
  EXPECT_FALSE(c.warmStartChecked);
  // The stored option is cleared along with the box; otherwise a run could still ask for a warm
  // start that the dialog shows as off.
  EXPECT_FALSE(s.WarmStart);
  EXPECT_FALSE(c.transientEnabled);
}

TEST(TrackingOptions, CaptureZonesDurationAndTheSolution) {
  RunFixture f;
  TrackingSettings& t = f.st.model.Tracking;
  // Starts from forward, which a well with a capture zone rules out, so that Activate has
  // something to correct both in its returned controls and in the model.
  t.Direction = 0;
  f.st.workspace.TimeUnit = 2;
  modElementRecords::AppendRecord(f.st, ElementType::Well);
  f.st.model.Wells[0].CaptureZone = true;
  const auto a = frmEngine_Tracking::Activate(f.st);
  EXPECT_FALSE(a.forwardEnabled);
  EXPECT_EQ(a.direction, 1);
  EXPECT_EQ(t.Direction, 1);
  EXPECT_EQ(a.durationCaption, "Time Duration [d]");
  frmEngine_Tracking::DurationChanged(f.st, "-50");
  EXPECT_EQ(t.Duration, 50.0);
  frmEngine_Tracking::StepsChanged(f.st, "-12.5");
  // The sign is dropped and 12.5 is stored as 12, not 13.
  EXPECT_EQ(t.Steps, 12);

  f.st.workspace.ModelDirectory = f.folder.path();
  EXPECT_FALSE(frmEngine_Tracking::MayTrack(f.st));
  EXPECT_EQ(f.t.dialogs.Messages(), std::vector<std::string>{frmEngine_Tracking::kNoSolution});
  // An empty file is enough: MayTrack goes by the presence of the solution, not by its content.
  testing_support::writeFile(f.folder.path() / "solution", "");
  EXPECT_TRUE(frmEngine_Tracking::MayTrack(f.st));
}

}  // namespace
}  // namespace korvane::runtests
