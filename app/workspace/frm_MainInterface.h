// What the core calls of the main window.
#pragma once

#include <array>
#include <string>

#include "platform/twips.h"
#include "workspace/workspaceforms.h"

namespace korvane {

class frm_MainInterface {
 public:
  virtual ~frm_MainInterface() = default;
  // Shows the hint in the hint panel of the status bar; an empty text clears the panel.
  virtual void SetStatusHint(const std::string& text) = 0;
  // Enables or disables the map window's controls and the menus that act on a model.
  virtual void EnableModelControls(bool enabled) = 0;
  // Enables the DEM menu entry, as after a DEM import.
  virtual void EnableDEMMenu() = 0;

  // The window's place and size in twips.
  virtual platform::TwipsRect Placement() const { return {}; }
  // Shows or hides the menu entries of features under development.
  virtual void SetBetaMenusVisible(bool /*visible*/) {}
  // Shows the File menu's entries of the models added last.
  virtual void ShowRecentModels(const std::array<RecentModelEntry, 4>& /*entries*/) {}
};

}  // namespace korvane
