// What the core calls of the model manager: the tabs of the open models, their screenshots
// and the model-properties window. frmModelManager::ManagerWindow implements it on the core's
// logic of the model list; the window derives from it and shows what that logic computes.
#pragma once

#include "platform/twips.h"

namespace korvane {

class frmModelManagerInterface {
 public:
  virtual ~frmModelManagerInterface() = default;
  // Adds a tab for the last model of the list, takes its screenshot and refreshes the window.
  virtual void AddModelToTabs() = 0;
  // Keeps the map's current picture in memory as the active model's screenshot.
  virtual void TakeScreenShot() = 0;
  // Shows the model-properties window modally; with newModel set the user fills in the
  // properties of a model just added.
  virtual void ShowModelProperties(bool newModel) = 0;

  // The window's side of the model list: keeping the map's picture as the screenshot of a
  // model, dropping a model's screenshot (the later models' move down one place), drawing one
  // into the screenshot box, showing the state of the tabs and buttons anew, and its place.
  // A capture that fails gives false.
  virtual bool CaptureScreenShot(int /*model*/) { return true; }
  virtual void ReleaseScreenShot(int /*model*/) {}
  virtual void ShowScreenShot(int /*model*/) {}
  virtual void Refresh() {}
  virtual void Place(const platform::TwipsRect& /*rect*/) {}
  // Shows the window, with the focus, in front; and its place in twips.
  virtual void ShowWindow() {}
  virtual platform::TwipsRect Placement() const { return {}; }
};

}  // namespace korvane
