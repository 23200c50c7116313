// The progress window's logic: percent text, the two ways of use and Cancel.
#include <gtest/gtest.h>

#include "teststate.h"
#include "workspace/frm_ProgressBar.h"

namespace korvane {
namespace {

// A progress window whose event handling can press Cancel, as a click would arrive there.
struct ClickingProgressBar : frm_ProgressBar {
  using frm_ProgressBar::frm_ProgressBar;
  // A pending click lasts for one pass of event handling, because ProcessEvents drops it after
  // delivering it.
  bool clickNext = false;
  int shows = 0, hides = 0;

 protected:
  void ProcessEvents() override {
    // The click arrives while UpdateValue is still running, so the same call can report it.
    if (clickNext) CancelClicked();
    clickNext = false;
  }
  void ShowWindow() override { ++shows; }
  void HideWindow() override { ++hides; }
};

TEST(ProgressPercent, RoundsHalvesToEven) {
  // A value halfway between two whole percents goes to the even one: 12.5 gives 12, 13.5 gives 14.
  EXPECT_EQ(frm_ProgressBar::PercentOf(12.5, 0, 100), "12%");
  EXPECT_EQ(frm_ProgressBar::PercentOf(13.5, 0, 100), "14%");
  EXPECT_EQ(frm_ProgressBar::PercentOf(5, 0, 20), "25%");
  EXPECT_EQ(frm_ProgressBar::PercentOf(-5, 0, 100), "-5%");
  EXPECT_EQ(frm_ProgressBar::PercentOf(3, 3, 3), "100%");  // an empty range
}

struct Progress : ::testing::Test {
  doubles::TestState ts;
  ClickingProgressBar bar{ts.st};
};

TEST_F(Progress, ACancelIsReportedOnceByTheNextUpdate) {
  bar.SetupAndShow("Reading Base Map x", 0, 100, 0);
  EXPECT_TRUE(bar.Visible());
  EXPECT_TRUE(bar.CancelEnabled());
  EXPECT_TRUE(bar.UpdateValue(10, "x"));
  // The click is delivered inside UpdateValue(20), which then returns false and hides the window.
  // That uses the cancel up, so the update to 30 returns true again.
  bar.clickNext = true;
  EXPECT_FALSE(bar.UpdateValue(20, "x"));
  EXPECT_FALSE(bar.Visible());
  EXPECT_TRUE(bar.UpdateValue(30, "x"));
  EXPECT_EQ(bar.Caption(), "Reading Base Map x");
}

TEST_F(Progress, SetupClearsAnOldCancel) {
  bar.CancelClicked();
  bar.SetupAndShow("Checking", 0, 10, 0);
  EXPECT_TRUE(bar.UpdateValue(1, ""));
  EXPECT_EQ(bar.Caption(), "");  // any caption but "x" replaces it
}

TEST_F(Progress, ValuesOutsideTheBarAreClamped) {
  bar.SetupAndShow("Checking", 0, 10, 0);
  EXPECT_TRUE(bar.UpdateValue(-3, "x"));
  EXPECT_EQ(bar.Value(), 0.0);
  // The bar stops at 0, but the text is worked out from the value as passed: -3 of 10 is -30%.
  EXPECT_EQ(bar.PercentText(), "-30%");
  EXPECT_TRUE(bar.UpdateValue(12, "x"));
  EXPECT_EQ(bar.Value(), 10.0);
  bar.SetupAndShow("Empty", 5, 5, 5);
  EXPECT_EQ(bar.PercentText(), "100%");
  EXPECT_TRUE(bar.UpdateValue(5, "x"));
  EXPECT_EQ(bar.PercentText(), "100%");
  bar.done();
  EXPECT_FALSE(bar.Visible());
}

TEST_F(Progress, TheQuickWayHasNoCancel) {
  // A maximum of 0 leaves nothing to show: the caption is taken, but the window stays hidden.
  bar.QuickShow("Copying", 0, 0);
  EXPECT_FALSE(bar.Visible());
  EXPECT_EQ(bar.Caption(), "Copying");
  bar.QuickShow("Copying", 1, 4);
  EXPECT_TRUE(bar.Visible());
  EXPECT_FALSE(bar.CancelEnabled());
  EXPECT_EQ(bar.PercentText(), "25%");
  // Here the text follows the clamped value: 9 is held at the maximum of 4 and reads 100%, not
  // 225%.
  bar.QuickUpdate(9);
  EXPECT_EQ(bar.Value(), 4.0);
  EXPECT_EQ(bar.PercentText(), "100%");
  bar.QuickHide();
  EXPECT_FALSE(bar.Visible());
  // QuickHide puts back what the quick way changed, so Cancel, caption and maximum are ready for
  // the next user of the window.
  EXPECT_TRUE(bar.CancelEnabled());
  EXPECT_EQ(bar.Caption(), frm_ProgressBar::kDesignedCaption);
  EXPECT_EQ(bar.Maximum(), 100.0);
}

}  // namespace
}  // namespace korvane
