// What the core calls of the progress window. The quick way (QuickShow, QuickUpdate,
// QuickHide) only shows progress; the cancellable way (SetupAndShow, UpdateValue, done) lets
// the user stop the operation: UpdateValue answers false once after a Cancel.
#pragma once

#include <string>

namespace korvane {

class frm_ProgressBarInterface {
 public:
  virtual ~frm_ProgressBarInterface() = default;
  // Shows the window with a caption, the bar at value of maximum and Cancel disabled; a
  // maximum of 0 only sets the caption.
  virtual void QuickShow(const std::string& caption, double value, double maximum, bool pumpEvents = false) = 0;
  virtual void QuickUpdate(double value) = 0;
  virtual void QuickHide() = 0;
  // Shows the window with Cancel enabled and clears an earlier Cancel.
  virtual void SetupAndShow(const std::string& caption, double value, double maximum, double minimum) = 0;
  // Shows the value (and the caption, unless it is "x") and lets the window handle its events;
  // false, once, when Cancel was pressed since the last call: the window is then hidden.
  virtual bool UpdateValue(double value, const std::string& caption) = 0;
  // Shows 100% and hides the window.
  virtual void done() = 0;
};

}  // namespace korvane
