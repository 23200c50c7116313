// The menu bar of the main window as one table: the eleven menus and their 262 items in order,
// each with its caption, control name and index, level, the states it has when the window
// loads, its shortcut and its command. The window builds its menus from the table; the core
// keeps each item's state (MainWindowState::Menu) and runs the commands.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "model/frm_MainInterface.h"
#include "workspace/workspaceforms.h"

namespace korvane::frm_MainMenu {

// What an item does when it is chosen.
enum class CommandKind {
  None,        // a separator, a submenu header or an item without a handler
  Submenu,     // opens further items
  Nothing,     // has a handler that does nothing
  Create,      // arms the map to create an element of type `number`
  ScreenMode,  // sets the map window's screen mode `number`
  Form,        // shows the window `name`, modally when `number` is 1
  NotBuilt,    // the operation `name` is not part of this build: says so
  Handler,     // runs `handler` with the item's index
};

using MenuHandler = void (*)(WorkspaceAreaState& st, int index);

struct MenuCommand {
  CommandKind kind = CommandKind::None;
  int number = 0;
  const char* name = "";
  MenuHandler handler = nullptr;
};

constexpr MenuCommand None() { return {}; }
constexpr MenuCommand Submenu() { return {CommandKind::Submenu}; }
constexpr MenuCommand Nothing() { return {CommandKind::Nothing}; }
constexpr MenuCommand Create(int typeId) { return {CommandKind::Create, typeId}; }
constexpr MenuCommand ScreenMode(int mode) { return {CommandKind::ScreenMode, mode}; }
constexpr MenuCommand Form(const char* form, bool modal) {
  return {CommandKind::Form, modal ? 1 : 0, form};
}
constexpr MenuCommand NotBuilt(const char* operation) {
  return {CommandKind::NotBuilt, 0, operation};
}
constexpr MenuCommand Run(MenuHandler handler) { return {CommandKind::Handler, 0, "", handler}; }

// One row of the menu table. Level 0 is a menu of the bar, 1 an item of a menu, 2 an item of the
// submenu opened by the nearest level-1 row above it. A caption "-" is a separator; an
// ampersand marks the access key. The shortcut is a key text ("Ctrl+N", "F8"), empty for none.
struct MenuRow {
  int level;
  const char* caption;
  const char* control;
  int index;  // -1 outside a control array
  bool visible;
  bool enabled;
  bool checked;
  const char* shortcut;
  MenuCommand command;
};

std::span<const MenuRow> MenuTable();

// The row of the control (and index); -1 when no row has it.
int FindMenuRow(std::string_view control, int index = -1);

// Gives every item the state of its row (the captions with the trade-mark sign that the window
// sets at load included).
void LoadMenu(WorkspaceAreaState& st);

// The state of an item; an item no row has raises a run-time error.
MenuItemState& MenuItem(WorkspaceAreaState& st, std::string_view control, int index = -1);
const MenuItemState& MenuItem(const WorkspaceAreaState& st, std::string_view control, int index = -1);

// Changes of an item's state; the window is told to show them.
void SetMenuEnabled(WorkspaceAreaState& st, std::string_view control, int index, bool enabled);
void SetMenuVisible(WorkspaceAreaState& st, std::string_view control, int index, bool visible);
void SetMenuChecked(WorkspaceAreaState& st, std::string_view control, int index, bool checked);
void SetMenuCaption(WorkspaceAreaState& st, std::string_view control, int index, const std::string& caption);
// Tells the window that item states changed.
void ShowMenuChanges(const WorkspaceAreaState& st);

// Runs the command of row `row` (the item the user chose). A disabled or hidden item, or one
// inside a disabled menu, does nothing.
void ChooseMenuItem(WorkspaceAreaState& st, int row);
// The item of the row can be chosen: it and every menu above it are visible and enabled.
bool IsMenuItemReachable(const WorkspaceAreaState& st, int row);

// The message of an operation that is not part of this build, and of a window that does not
// exist yet.
std::string NotBuiltText(const WorkspaceAreaState& st, std::string_view operation);
std::string WindowNotAvailableText(std::string_view form);
void ShowNotBuilt(WorkspaceAreaState& st, std::string_view operation);
// Shows a window of another area by its name: through its own interface when it has one (the
// units calculator), else through the element windows' interface; without a window that can
// show it, says that the window is not available yet.
void ShowForm(WorkspaceAreaState& st, std::string_view form, bool modal);

// The engine menu's check mark on the engine's item (1 Tovel, 2 Ferrow, 3 TimML), none for
// another number.
void CheckEngineMenu(WorkspaceAreaState& st, int engine);

// The main window's menus as the core calls them: the model-dependent items, the items of
// features under development, the DEM item and the recent models set the item states of the
// state it is given, in the order of their tables; the window shows them (RefreshMenus).
class MainMenuWindow : public frm_MainInterface {
 public:
  explicit MainMenuWindow(WorkspaceAreaState* st = nullptr) : menuState_(st) {}
  void SetMenuState(WorkspaceAreaState* st) { menuState_ = st; }
  void EnableModelControls(bool enabled) override;
  void EnableDEMMenu() override;
  void SetBetaMenusVisible(bool visible) override;
  void ShowRecentModels(const std::array<RecentModelEntry, 4>& entries) override;
  void ShowEngine(int engine) override;
  void SetEngineItems(const std::vector<EngineItemState>& items) override;

 protected:
  WorkspaceAreaState* menuState_;
};

}  // namespace korvane::frm_MainMenu
