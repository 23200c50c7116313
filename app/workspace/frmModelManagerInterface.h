// What the core calls of the model manager window.
#pragma once

namespace korvane {

class frmModelManagerInterface {
 public:
  virtual ~frmModelManagerInterface() = default;
  // Saves the map's picture as the thumbnail of the active model's tab.
  virtual void TakeScreenShot() = 0;
  // Shows the model-properties window modally, where the user enters the model's units.
  virtual void ShowModelProperties() = 0;
};

}  // namespace korvane
