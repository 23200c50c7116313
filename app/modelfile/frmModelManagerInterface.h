// What the core calls of the model manager: the tabs of the open models and their pictures.
#pragma once

namespace korvane {

class frmModelManagerInterface {
 public:
  virtual ~frmModelManagerInterface() = default;
  // Adds a tab for the active model.
  virtual void AddModelToTabs() = 0;
  // Saves the map's picture as the active model's name with the extension "bmp" in its folder.
  virtual void TakeScreenShot() = 0;
  // Shows the model-properties window modally; with newModel set the user fills in the
  // properties of a model just added.
  virtual void ShowModelProperties(bool newModel) = 0;
};

}  // namespace korvane
