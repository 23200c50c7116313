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
};

}  // namespace korvane
