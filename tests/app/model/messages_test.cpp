/*
 * Checks the message and input boxes and the guard that turns an exception into one message.
 * TestState supplies dialogs that record what is shown and hand out queued answers, while a plain
 * State has none and falls back on the default button.
 */
#include "common/messages.h"

#include <stdexcept>

#include <gtest/gtest.h>

#include "platform/vbruntime.h"
#include "teststate.h"

namespace korvane {
namespace {

using platform::Answer;
namespace mb = platform::mb;

TEST(Messages, MessageBoxesCarryTheProgramTitle) {
  doubles::TestState t;
  // Only the first box uses this answer; the second finds the queue empty and returns OK.
  t.dialogs.QueueAnswer(Answer::No);
  EXPECT_EQ(MsgBox(t.st, "Delete?", mb::YesNo + mb::Question + mb::DefaultButton2), Answer::No);
  EXPECT_EQ(MsgBox(t.st, "Other title", mb::OKOnly, "Discretize"), Answer::OK);
  ASSERT_EQ(t.dialogs.shown.size(), 2u);
  EXPECT_EQ(t.dialogs.shown[0].title, "Korvane");
  EXPECT_EQ(t.dialogs.shown[0].flags, mb::YesNo + mb::Question + mb::DefaultButton2);
  EXPECT_EQ(t.dialogs.shown[1].title, "Discretize");
}

TEST(Messages, WithoutDialogsTheDefaultButtonAnswers) {
  State st;
  EXPECT_EQ(MsgBox(st, "x", mb::YesNoCancel), Answer::Yes);
  // The flag picks the button by position, so the third of Yes, No, Cancel answers.
  EXPECT_EQ(MsgBox(st, "x", mb::YesNoCancel + mb::DefaultButton3), Answer::Cancel);
  EXPECT_EQ(MsgBox(st, "x", mb::YesNo + mb::DefaultButton2), Answer::No);
  EXPECT_EQ(InputBox(st, "prompt", "title"), "");
}

TEST(Messages, TheErrorHandlerShowsOneMessageAndEndsTheRoutine) {
  doubles::TestState t;
  int steps = 0;
  const bool ok = RunGuarded(t.st, RoutineErrorText(t.st, "modGeometry.Example"), [&] {
    ++steps;
    // The conversion throws, so the second increment is skipped and steps stays 1.
    vb::CLng("not a number");
    ++steps;
  });
  EXPECT_FALSE(ok);
  EXPECT_EQ(steps, 1);
  EXPECT_EQ(t.dialogs.Messages(),
            std::vector<std::string>{"An Error has occured in routine modGeometry.Example. "
                                     "Please contact the Korvane developers"});
  EXPECT_TRUE(RunGuarded(t.st, "unused", [&] { ++steps; }));
  EXPECT_EQ(t.dialogs.shown.size(), 1u);
}

}  // namespace
}  // namespace korvane
