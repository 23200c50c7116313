// The progress window of long operations: a caption, a bar with its range, the percent done
// and a Cancel button. The operation calls it between its steps; the window never runs one.
// The window (workspace/ui) derives from it and shows what it holds; without a window it
// keeps the same state, so tests and headless runs see what would be shown.
#pragma once

#include <string>

#include "model/state.h"
#include "workspace/frm_ProgressBarInterface.h"

namespace korvane {

class frm_ProgressBar : public frm_ProgressBarInterface {
 public:
  // The caption of the window as designed.
  static constexpr const char* kDesignedCaption = "               Thinking...";

  explicit frm_ProgressBar(State& st) : st_(st) {}

  void QuickShow(const std::string& caption, double value, double maximum, bool pumpEvents = false) override;
  void QuickUpdate(double value) override;
  void QuickHide() override;
  void SetupAndShow(const std::string& caption, double value, double maximum, double minimum) override;
  bool UpdateValue(double value, const std::string& caption) override;
  void done() override;
  // The Cancel button: the next UpdateValue reports it.
  void CancelClicked();

  // What the window shows.
  const std::string& Caption() const { return caption_; }
  double Minimum() const { return minimum_; }
  double Maximum() const { return maximum_; }
  double Value() const { return value_; }
  const std::string& PercentText() const { return percent_; }
  bool CancelEnabled() const { return cancelEnabled_; }
  bool Visible() const { return visible_; }

  // The percent done of a value of the range, rounded halves to even, as "37%"; "100%" for an
  // empty range.
  static std::string PercentOf(double value, double minimum, double maximum);

 protected:
  // The window's side: show or hide it, paint what is held, bring it to the front and let it
  // handle its pending events (where a click on Cancel arrives).
  virtual void ShowWindow() {}
  virtual void HideWindow() {}
  virtual void Paint() {}
  virtual void BringToFront() {}
  virtual void ProcessEvents() {}

 private:
  void SetValue(double value);
  void Show();
  void Hide();

  State& st_;
  std::string caption_ = kDesignedCaption;
  double minimum_ = 0.0;
  double maximum_ = 100.0;
  double value_ = 0.0;
  std::string percent_ = "100%";
  bool cancelEnabled_ = true;
  bool visible_ = false;
};

}  // namespace korvane
