// The converter's one window: the open-file dialog and the message boxes. The program gives
// the Qt form (ui/qtpellockdialogs.h); tests give a scripted one.
#pragma once

#include <string>

namespace pellock {

// The title of the message boxes.
inline constexpr const char* kProgramTitle = "Pellock";

class PellockDialogs {
 public:
  virtual ~PellockDialogs() = default;
  // Shows the open-file dialog with its title and filter ("ShapeFiles (*.shp)|*.shp": the
  // description, then the pattern); the chosen path, empty when cancelled.
  virtual std::string ShowOpen(const std::string& title, const std::string& filter) = 0;
  // A message box with an OK button, titled kProgramTitle.
  virtual void MsgBox(const std::string& text) = 0;
};

}  // namespace pellock
