// The calibration range dialog of an element's parameter.
#include <gtest/gtest.h>

#include "calibration/frmAssignRange.h"
#include "calibration/modEditElementsCalibration.h"
#include "teststate.h"

namespace korvane {
namespace {

using namespace ElementType;
using platform::Answer;

// Drives the range dialog through its named controls against a state holding one PolyInhom element
// with conductivity 5 and the range 1 to 8. Open selects that element and loads the form, Enter
// fills the three boxes, and a button click or QueryUnload is then judged by the element's record,
// its group, the recorded messages and Result. Group has to run before Open when the boxes should
// be filled from a group.
class RangeDialog : public ::testing::Test {
 protected:
  doubles::TestState t;
  State& st = t.st;
  frmAssignRange form{st};
  void SetUp() override {
    ResetCalibration(st.calibration, "tovel");
    const int i = st.model.PolyInhoms.Append();
    st.model.PolyInhoms[i].Conductivity = 5.0;
    st.model.PolyInhoms[i].RangeLow = 1.0;
    st.model.PolyInhoms[i].RangeHigh = 8.0;
  }
  PolyInhomRecord& r() { return st.model.PolyInhoms[0]; }
  void Open() {
    form.SetElement(PolyInhom, 0);
    form.Load();
  }
  void Enter(const char* low, const char* mid, const char* high) {
    form.SetText("txtLower", low);
    form.SetText("txtMid", mid);
    form.SetText("txtUpper", high);
  }
  // Writes the membership straight into the group record, without going through a dialog. The
  // values 2, 3, 4 differ from the element's own 1, 5, 8, so a test can tell which source filled
  // the boxes.
  void Group() {
    CalibrationGroup& g = st.calibration.Groups[1];
    g.MemberTypes = {PolyInhom};
    g.MemberIndices = {0};
    g.MemberCount = 1;
    g.Low = 2;
    g.InitialGuess = 3;
    g.High = 4;
    r().HasCalibRange = true;
  }
};

TEST_F(RangeDialog, OpensOnTheElementsBoundsAndValue) {
  Open();
  EXPECT_EQ(form.Caption(), " Enter Calibration Range");
  EXPECT_EQ(form.Text("txtLower"), "1");
  EXPECT_EQ(form.Text("txtMid"), "5");
  EXPECT_EQ(form.Text("txtUpper"), "8");
  Group();
  Open();
  EXPECT_EQ(form.Text("txtLower"), "2");
  EXPECT_EQ(form.Text("txtMid"), "3");
}

TEST_F(RangeDialog, EveryCheckThatFailsSpeaksAndTheDialogStaysOpen) {
  Open();
  Enter("10", "5", "0");
  form.Click("cmdOK");
  // One click reports all three failures instead of stopping at the first: 0 < 10, then 0 < 5,
  // then 10 > 5.
  EXPECT_EQ(t.dialogs.Messages(),
            (std::vector<std::string>{"Upper range value is less than lower range value. Please correct.",
                                      "Upper range value is less than specified value (5). Please correct.",
                                      "Lower range value is greater than specified value (5). Please correct."}));
  EXPECT_FALSE(form.CloseRequested());
  EXPECT_EQ(r().RangeLow, 1.0);
  EXPECT_FALSE(r().HasCalibRange);
  t.dialogs.shown.clear();
  Enter("0.25", "0.25", "0.25");  // equal values pass
  form.Click("cmdOK");
  EXPECT_TRUE(t.dialogs.Messages().empty());
  EXPECT_TRUE(form.CloseRequested());
}

TEST_F(RangeDialog, OkStoresTheBoundsAndCalibrates) {
  Open();
  Enter("0", "5", "10");
  form.Click("cmdOK");
  EXPECT_TRUE(form.CloseRequested());
  EXPECT_EQ(r().RangeLow, 0.0);
  EXPECT_EQ(r().RangeHigh, 10.0);
  EXPECT_EQ(r().Conductivity, 5.0);  // the specified value is only compared
  EXPECT_TRUE(r().HasCalibRange);
  EXPECT_TRUE(form.Result());
}

TEST_F(RangeDialog, AGroupedElementAsksAndNoStoresNothing) {
  Group();
  Open();
  Enter("0", "3", "10");
  // The answer has to be queued before the click, because the question is asked while the click is
  // handled.
  t.dialogs.QueueAnswer(Answer::No);
  form.Click("cmdOK");
  EXPECT_EQ(t.dialogs.Messages(), std::vector<std::string>{frmAssignRange::kGroupQuestion});
  EXPECT_EQ(st.calibration.Groups[1].Low, 2.0);
  EXPECT_EQ(r().RangeLow, 1.0);
  // Result is true although No stored nothing: the element was already calibrated through Group.
  EXPECT_TRUE(form.Result());
  Open();
  Enter("0", "3", "10");
  t.dialogs.QueueAnswer(Answer::Yes);
  form.Click("cmdOK");
  EXPECT_EQ(st.calibration.Groups[1].Low, 0.0);
  EXPECT_EQ(st.calibration.Groups[1].High, 10.0);
  EXPECT_EQ(st.calibration.Groups[1].InitialGuess, 3.0);
}

TEST_F(RangeDialog, CancelTakesAGroupedElementOutAndSwitchesCalibrationOff) {
  Group();
  Open();
  form.Click("cmdCancel");
  EXPECT_TRUE(form.CloseRequested());
  EXPECT_FALSE(form.Result());
  EXPECT_EQ(st.calibration.Groups[1].MemberCount, 0);
  EXPECT_FALSE(r().HasCalibRange);
}

TEST_F(RangeDialog, TheCloseBoxStoresNothingAndTellsWhetherTheElementIsCalibrated) {
  Open();
  Enter("0", "5", "10");
  form.QueryUnload();
  EXPECT_FALSE(form.Result());
  EXPECT_EQ(r().RangeHigh, 8.0);
  // Only the flag changes between the two closes, so it alone turns Result from false to true.
  r().HasCalibRange = true;
  Open();
  form.QueryUnload();
  EXPECT_TRUE(form.Result());
}

}  // namespace
}  // namespace korvane
