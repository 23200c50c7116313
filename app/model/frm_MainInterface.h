// What the core calls of the main window.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/twips.h"

namespace korvane {

// One entry of the File menu's list of recent models.
struct RecentModelEntry {
  bool Visible = false;
  std::string Caption;
  bool operator==(const RecentModelEntry&) const = default;
};

// A menu item (or a control of the solution options dialog) whose state follows the engine:
// enabled or not, and for the items the program never offers also hidden.
struct EngineItemState {
  std::string control;
  int index = -1;  // -1 outside a control array
  bool dialog = false;  // a control of the solution options dialog, not a menu item
  bool enabled = true;
  bool hide = false;
  bool operator==(const EngineItemState&) const = default;
};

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
  // Shows the menu items as their states now are (workspace's MainWindowState::Menu).
  virtual void RefreshMenus() {}
  // Closes the window, which runs its shutdown.
  virtual void Close() {}
  // The engine of the model: the engine menu's check mark (none for a number other than 1 to
  // 3) and the engine's picture in status panel 3 (left as it is for another number).
  virtual void ShowEngine(int /*engine*/) {}
  // The menu items whose state follows the engine, set in order.
  virtual void SetEngineItems(const std::vector<EngineItemState>& /*items*/) {}
  // Shows the cursor's world coordinates in status panels 1 and 2 ("x:  ...", "y:  ...").
  virtual void SetCoordinatePanels(const std::string& /*x*/, const std::string& /*y*/) {}
};

}  // namespace korvane
