// Batch runs over the open models: the rows, the skipped rows, STOP ending the batch after its
// run, the runs without a model check, and the question about the active model's edits.
#include <gtest/gtest.h>

#include <memory>

#include "runfixture.h"
#include "runs/frmEngine_BatchMode.h"

namespace korvane::runtests {
namespace {

using namespace frmEngine_BatchMode;
using platform::Answer;

// Drives BatchSolve with two callbacks: one records the activated index and makes that model
// current, the other hands the run to RunFixture. A test fills the rows with ShowModelList, queues
// an answer if the save question will come, then calls Solve. The indices in `activated` and the
// recorded messages show how far the batch got.
struct BatchFixture : RunFixture {
  std::vector<std::unique_ptr<testing_support::ScratchFolder>> folders;
  std::vector<int> activated;
  explicit BatchFixture(int models) {
    st.workspace.Models.clear();
    folders.reserve(static_cast<std::size_t>(models));
    for (int i = 0; i < models; ++i) {
      folders.push_back(std::make_unique<testing_support::ScratchFolder>(false));
      AddModel("Model" + std::to_string(i + 1), folders.back()->path());
    }
    // With the list cleared and nothing added, the current index must not point at a model.
    if (models == 0) st.workspace.CurrentModelIndex = -1;
  }
  // Activation as the model manager does it, without reading a file: the folder changes.
  void Solve(const BatchRows& rows) {
    BatchSolve(
        st, rows,
        [this](int i) {
          activated.push_back(i);
          st.workspace.CurrentModelIndex = i;
          st.model.AquiferEdited = true;
        },
        [this](bool s, bool g, bool t, bool tr, bool m) { Run(s, g, t, tr, m); });
  }
};

TEST(BatchMode, RowsOfTheOpenModels) {
  BatchFixture f(7);
  BatchRows rows;
  EXPECT_EQ(rows.rows[2].caption, "Input File #3");
  ShowModelList(f.st, rows);
  for (int i = 0; i < kRows; ++i) {
    EXPECT_TRUE(rows.rows[static_cast<std::size_t>(i)].visible);
    EXPECT_EQ(rows.rows[static_cast<std::size_t>(i)].caption, "Model" + std::to_string(i + 1));
  }
  // A row with these three ticks off is passed over without being activated: of the seven models
  // 0, 2, 3 and 4 run, and 5 and 6 lie beyond the rows.
  rows.rows[1].solve = rows.rows[1].grid = rows.rows[1].track = false;
  rows.rows[3].transport = true;
  f.t.dialogs.QueueAnswer(Answer::No);  // do not save the active model first
  f.Solve(rows);
  EXPECT_EQ(f.activated, (std::vector<int>{0, 2, 3, 4}));
  EXPECT_EQ(f.t.shell.watched.size(), 4u);
  EXPECT_FALSE(f.CheckRan());
  ASSERT_EQ(f.progress.shown.size(), 4u);
  // Row 1 was skipped, so the third run, at position 2, is model index 3 and carries its transport
  // tick.
  EXPECT_TRUE(f.progress.shown[2].flags.Transport);
  EXPECT_EQ(f.t.dialogs.Messages().back(), "Batch exectution mode completed");
  EXPECT_EQ(f.t.dialogs.shown.back().flags, platform::mb::Exclamation);
  EXPECT_FALSE(f.st.model.BatchRunning);

  BatchFixture two(2);
  ShowModelList(two.st, rows);
  EXPECT_FALSE(rows.rows[2].visible);
  EXPECT_FALSE(rows.rows[4].visible);
  EXPECT_TRUE(rows.rows[3].transport);  // the ticks stay
}

TEST(BatchMode, StopInTheSecondOfThreeEndsTheBatch) {
  BatchFixture f(3);
  BatchRows rows;
  ShowModelList(f.st, rows);
  // STOP clears the flag during the second run.
  f.progress.onShow = [&] {
    // The run being shown is already counted here, so size 2 means the second run; the batch then
    // never activates index 2.
    if (f.progress.shown.size() == 2) f.st.model.BatchRunning = false;
  };
  f.t.dialogs.QueueAnswer(Answer::No);
  f.Solve(rows);
  EXPECT_EQ(f.activated, (std::vector<int>{0, 1}));
  EXPECT_EQ(f.t.dialogs.Messages().back(), "Batch exectution mode halted by user or error");
  EXPECT_FALSE(f.st.model.BatchRunning);
}

TEST(BatchMode, NoModelsCompletesAtOnce) {
  BatchFixture f(0);
  BatchRows rows;
  ShowModelList(f.st, rows);
  for (const BatchRow& row : rows.rows) EXPECT_FALSE(row.visible);
  // No answer is queued: without an active model the save question is not asked.
  f.Solve(rows);
  EXPECT_EQ(f.t.dialogs.Messages(), std::vector<std::string>{"Batch exectution mode completed"});
  EXPECT_TRUE(f.activated.empty());
}

TEST(BatchMode, TheActiveModelMayBeSavedFirstOrTheBatchCancelled) {
  {
    BatchFixture f(2);
    BatchRows rows;
    ShowModelList(f.st, rows);
    // Cancel stops the batch before the first activation, and no completion or halt message
    // follows the question.
    f.t.dialogs.QueueAnswer(Answer::Cancel);
    f.Solve(rows);
    EXPECT_EQ(f.t.dialogs.Messages(), std::vector<std::string>{"Do you wish to save Model2.fwl before the batch runs?"});
    EXPECT_TRUE(f.activated.empty());
    EXPECT_FALSE(f.st.model.BatchRunning);
  }
  {
    BatchFixture f(2);
    BatchRows rows;
    ShowModelList(f.st, rows);
    // The last model added is the active one, so Yes saves Model2 into its own folder, and both
    // models still run.
    f.t.dialogs.QueueAnswer(Answer::Yes);
    f.Solve(rows);
    EXPECT_TRUE(fs::exists(f.folders[1]->path() / "Model2.fwl"));
    EXPECT_EQ(f.activated, (std::vector<int>{0, 1}));
  }
}

}  // namespace
}  // namespace korvane::runtests
