// The converter's window on Qt: the system's open-file dialog and message boxes carrying the
// program's title. The program has no main window, so both stand alone, centred on the screen.
#pragma once

#include <string>

#include "dialogs.h"

namespace pellock {

class QtPellockDialogs : public PellockDialogs {
 public:
  std::string ShowOpen(const std::string& title, const std::string& filter) override;
  void MsgBox(const std::string& text) override;
};

}  // namespace pellock
