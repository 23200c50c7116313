/*
 * Holds the caption, range, value and percent text of a progress window and shows them through
 * virtual hooks that a derived window fills in. The quick calls show progress with Cancel
 * disabled, while SetupAndShow, UpdateValue and done let the user stop the work. A Cancel click
 * travels through ProgressCancelled in the shared state, which UpdateValue reads and clears.
 */
#include "workspace/frm_ProgressBar.h"

#include <algorithm>

#include "platform/vbruntime.h"

namespace korvane {

// The empty range is answered first because it would divide by zero. Halves go to the even number:
// 1 in the range 0 to 8 is 12.5 and gives "12%", while 3 is 37.5 and gives "38%".
std::string frm_ProgressBar::PercentOf(double value, double minimum, double maximum) {
  if (maximum == minimum) return "100%";
  const double percent = (value - minimum) / (maximum - minimum) * 100.0;
  return std::to_string(static_cast<long long>(vb::RoundHalfEven(percent))) + "%";
}

// The bar holds values of its range only.
void frm_ProgressBar::SetValue(double value) { value_ = std::clamp(value, minimum_, maximum_); }

void frm_ProgressBar::Show() {
  visible_ = true;
  ShowWindow();
}

void frm_ProgressBar::Hide() {
  visible_ = false;
  HideWindow();
}

void frm_ProgressBar::QuickShow(const std::string& caption, double value, double maximum, bool pumpEvents) {
  caption_ = caption;
  if (maximum == 0.0) {
    Paint();
    return;
  }
  // std::clamp in SetValue needs a minimum no greater than the maximum, so a smaller maximum is
  // raised to the minimum.
  maximum_ = std::max(maximum, minimum_);
  SetValue(value);
  percent_ = PercentOf(value_, minimum_, maximum_);
  cancelEnabled_ = false;
  Show();
  if (pumpEvents) ProcessEvents();
  Paint();
}

void frm_ProgressBar::QuickUpdate(double value) {
  SetValue(value);
  percent_ = PercentOf(value_, minimum_, maximum_);
  Paint();
}

void frm_ProgressBar::QuickHide() {
  value_ = maximum_;
  Paint();
  Hide();
  // Unloaded: the next showing starts from the window as designed.
  caption_ = kDesignedCaption;
  minimum_ = 0.0;
  maximum_ = 100.0;
  value_ = 0.0;
  percent_ = "100%";
  cancelEnabled_ = true;
}

void frm_ProgressBar::SetupAndShow(const std::string& caption, double value, double maximum, double minimum) {
  caption_ = caption;
  minimum_ = minimum;
  maximum_ = std::max(maximum, minimum);
  SetValue(value);
  percent_ = PercentOf(value_, minimum_, maximum_);
  cancelEnabled_ = true;
  Show();
  Paint();
  st_.forms.program.ProgressCancelled = false;
}

bool frm_ProgressBar::UpdateValue(double value, const std::string& caption) {
  if (caption != "x") caption_ = caption;
  SetValue(std::max(value, 0.0));
  percent_ = PercentOf(value, minimum_, maximum_);
  Paint();
  BringToFront();
  // Events are handled before the flag is read, so a click that arrives here stops the work in
  // this call and not a step later.
  ProcessEvents();
  if (!st_.forms.program.ProgressCancelled) return true;
  st_.forms.program.ProgressCancelled = false;
  Hide();
  return false;
}

void frm_ProgressBar::done() {
  value_ = maximum_;
  percent_ = "100%";
  Paint();
  Hide();
}

void frm_ProgressBar::CancelClicked() { st_.forms.program.ProgressCancelled = true; }

}  // namespace korvane
