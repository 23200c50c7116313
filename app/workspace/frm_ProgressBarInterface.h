// What the core calls of the progress window.
#pragma once

#include <string>

namespace korvane {

class frm_ProgressBarInterface {
 public:
  virtual ~frm_ProgressBarInterface() = default;
  // Shows the window with a caption and the bar's range.
  virtual void QuickShow(const std::string& caption, int minimum, int maximum) = 0;
  virtual void QuickUpdate(int value) = 0;
  virtual void QuickHide() = 0;

  // Shows the window with the caption, a bar from minimum to maximum at value, its percentage
  // and a Cancel button.
  virtual void SetupAndShow(const std::string& caption, double value, double maximum, double minimum) = 0;
  // Moves the bar to value, replaces the caption unless it is "x" and lets the window system
  // process its events. False after Cancel was pressed: the press is then forgotten and the
  // window hidden.
  virtual bool UpdateValue(double value, const std::string& caption) = 0;
  // Shows 100% and hides the window.
  virtual void done() = 0;
};

}  // namespace korvane
