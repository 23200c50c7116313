// The additional engine-input lines of a model and the buttons of their dialog.
#include <gtest/gtest.h>

#include "teststate.h"
#include "workspace/modAdditionalCommands.h"

namespace korvane {
namespace {

using modAdditionalCommands::AddCommand;

TEST(AdditionalCommands, KeepsEveryLineAndCountsTheUnrecognised) {
  doubles::TestState ts;
  State& st = ts.st;
  EXPECT_TRUE(AddCommand(st, "* x", 0));
  EXPECT_EQ(st.workspace.UnrecognizedCount, 0);  // a comment
  EXPECT_TRUE(AddCommand(st, "*x", 1));
  EXPECT_EQ(st.workspace.UnrecognizedCount, 1);
  EXPECT_FALSE(AddCommand(st, "   ", 0));
  for (int i = 0; i < 11; ++i) EXPECT_TRUE(AddCommand(st, "Unknown 1", 1));
  EXPECT_EQ(st.model.AdditionalCommands.size(), 13u);  // nothing of the file is dropped
  EXPECT_EQ(st.workspace.UnrecognizedCount, 12);
}

TEST(AdditionalCommands, TheDialogAddsAStarAndRemovesTheLast) {
  doubles::TestState ts;
  State& st = ts.st;
  AddCommand(st, "First", 1);
  AddCommand(st, "Second", 2);
  const int counted = st.workspace.UnrecognizedCount;
  ASSERT_TRUE(modAdditionalCommands::AddCommandRow(st));
  EXPECT_EQ(st.model.AdditionalCommands.back(), (AdditionalCommand{"*", true, 0}));
  EXPECT_EQ(st.workspace.UnrecognizedCount, counted);
  ASSERT_TRUE(modAdditionalCommands::RemoveLastCommand(st));
  ASSERT_TRUE(modAdditionalCommands::RemoveLastCommand(st));
  ASSERT_EQ(st.model.AdditionalCommands.size(), 1u);
  EXPECT_EQ(st.model.AdditionalCommands[0].Text, "First");
  ASSERT_TRUE(modAdditionalCommands::RemoveLastCommand(st));
  EXPECT_FALSE(modAdditionalCommands::RemoveLastCommand(st));
  // The dialog's ten rows: no row is added beyond them.
  for (int i = 0; i < 10; ++i) EXPECT_TRUE(modAdditionalCommands::AddCommandRow(st));
  EXPECT_FALSE(modAdditionalCommands::AddCommandRow(st));
}

}  // namespace
}  // namespace korvane
