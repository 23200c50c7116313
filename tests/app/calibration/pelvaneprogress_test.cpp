// The progress window's watch of a calibration run: the completion line, the error file, the
// two clicks on the close box, and the lists.
#include <gtest/gtest.h>

#include "calibration/frmPelvaneProgress.h"
#include "scratch.h"
#include "teststate.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;

// Runs the watch logic without a real window or timer: the tests write the files a calibration
// would leave in a scratch folder, call Tick by hand, and read back the messages, opened documents
// and lists. SetUp must set the model folder before Load and Activate, which start the watch on
// it. A watch ends through the completion line, the error file or the user's close request, and
// then stays ended until the next Load.
class Progress : public ::testing::Test {
 protected:
  testing_support::ScratchFolder folder{false};
  doubles::TestState t;
  State& st = t.st;
  frmPelvaneProgress window{st};
  void SetUp() override {
    st.workspace.ModelDirectory = folder.path();
    window.Load();
    window.Activate();
  }
  void Write(const char* name, const std::string& text) { testing_support::writeFile(folder.path() / name, text); }
  // Clears the messages it returns, so that each check sees only those raised since the one
  // before.
  std::vector<std::string> Take() {
    auto m = t.dialogs.Messages();
    t.dialogs.shown.clear();
    return m;
  }
};

TEST_F(Progress, TheOutcomeDependsOnWhereTheCompletionLineStands) {
  // A completion line that comes first wins over an error file; further down, the error file wins.
  // Blanks around the line are ignored but its case counts. An error file also ends the watch when
  // the output is empty or absent.
  const struct {
    const char* output;  // null: no PlvOutput0.txt
    bool errors;
    const char* message;  // null: the watch goes on
    const char* viewed;
  } cases[] = {
      {"Optimal Parameter Set\nmore\n", true, frmPelvaneProgress::kCompleteMessage, "PlvOutput0.txt"},
      {"Iteration 1\nOptimal Parameter Set\n", true, frmPelvaneProgress::kErrorMessage, "PlvErrors0.txt"},
      {"Iteration 1\nOptimal Parameter Set\n", false, frmPelvaneProgress::kCompleteMessage, "PlvOutput0.txt"},
      {"  Optimal Parameter Set  \r\n", false, frmPelvaneProgress::kCompleteMessage, "PlvOutput0.txt"},
      {"optimal parameter set\n", false, nullptr, nullptr},
      {"Iteration 1\n", false, nullptr, nullptr},
      {"", true, frmPelvaneProgress::kErrorMessage, "PlvErrors0.txt"},
      {nullptr, true, frmPelvaneProgress::kErrorMessage, "PlvErrors0.txt"},
  };
  for (const auto& c : cases) {
    // Files left by the previous case would decide this one, so both are removed first.
    fs::remove(folder.path() / "PlvOutput0.txt");
    fs::remove(folder.path() / "PlvErrors0.txt");
    if (c.output != nullptr) Write("PlvOutput0.txt", c.output);
    if (c.errors) Write("PlvErrors0.txt", "bad\n");
    t.documents.opened.clear();
    // Starts a new watch, since the previous case may have ended its own.
    window.Load();
    window.Tick();
    const std::string what = c.output != nullptr ? c.output : "(none)";
    if (c.message == nullptr) {
      EXPECT_TRUE(Take().empty()) << what;
      EXPECT_FALSE(window.WatchEnded()) << what;
      EXPECT_TRUE(window.TimerEnabled()) << what;
      EXPECT_TRUE(t.documents.opened.empty()) << what;
      continue;
    }
    EXPECT_EQ(Take(), std::vector<std::string>{c.message}) << what;
    EXPECT_TRUE(window.WatchEnded()) << what;
    EXPECT_FALSE(window.TimerEnabled()) << what;
    ASSERT_EQ(t.documents.opened.size(), 1u) << what;
    EXPECT_EQ(t.documents.opened[0].path, folder.path() / c.viewed) << what;
    // An ended watch reports nothing more.
    window.Tick();
    EXPECT_TRUE(Take().empty()) << what;
  }
}

TEST_F(Progress, TheListsHoldTrimmedLinesAndOutOfRangeLinesAreEmpty) {
  Write("PlvOutput0.txt", "  Iteration 1  \r\nphi = 3\n");
  Write("PlvModel0.txt", "run 1\n");
  window.Tick();
  // The newline at the end of the file does not add an empty third line.
  EXPECT_EQ(window.GetNumRes(), 2);
  EXPECT_EQ(window.GetResLine(0), "Iteration 1");
  EXPECT_EQ(window.GetResLine(-1), "");
  EXPECT_EQ(window.GetResLine(2), "");
  EXPECT_EQ(window.GetNumMod(), 1);
  EXPECT_EQ(window.GetNumExe(), 0);  // no such file
  EXPECT_EQ(window.GetExeLine(0), "");
}

TEST_F(Progress, TheFirstCloseClickEndsTheWatchAndTheSecondCloses) {
  Write("PlvOutput0.txt", "Iteration 1\n");
  window.Tick();
  EXPECT_FALSE(window.QueryUnload(false));  // the program shutting down: refused, still watching
  EXPECT_FALSE(window.WatchEnded());
  // The argument tells a user's click from a shutdown, and the result whether the window may
  // close.
  EXPECT_FALSE(window.QueryUnload(true));
  EXPECT_TRUE(window.WatchEnded());
  // The lists no longer change, and a refresh reads nothing.
  Write("PlvOutput0.txt", "Optimal Parameter Set\n");
  window.Tick();
  EXPECT_TRUE(Take().empty());
  window.Activate();
  // The refresh leaves the list empty: neither the earlier line nor the newly written one is
  // shown.
  EXPECT_EQ(window.GetNumRes(), 0);
  EXPECT_TRUE(window.QueryUnload(true));
}

}  // namespace
}  // namespace korvane
