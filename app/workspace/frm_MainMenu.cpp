// The menu bar's item states and the dispatch of a chosen item to its command.
#include "workspace/frm_MainMenu.h"

#include "common/messages.h"
#include "model/ElementDialogsInterface.h"
#include "model/frm_GraphicsWindowInterface.h"
#include "model/modEditElementsCreate.h"
#include "platform/vbruntime.h"
#include "workspace/frmUnitsCalculatorInterface.h"

namespace korvane::frm_MainMenu {

namespace {

// The trade-mark sign that the window puts into three captions when it loads.
constexpr const char* kTradeMark = "\u2122";

// Pairs a control outside a control array with the caption that replaces the table's one when the
// menu is loaded.
struct TradeMarkCaption {
  const char* control;
  std::string caption;
};

// Puts the sign directly between the two parts, without a space; a space wanted after it must be
// part of `rest`, as in " Output".
std::string WithTradeMark(std::string_view name, std::string_view rest) {
  std::string caption(name);
  caption += kTradeMark;
  caption += rest;
  return caption;
}

std::vector<TradeMarkCaption> TradeMarkCaptions() {
  return {{"mnuSurferLayout", WithTradeMark("Layout in Surfer", "...")},
          {"mnuFEFlowExport", WithTradeMark("Export to FEFlow", "...")},
          {"mnuArcView", WithTradeMark("Generate ArcView", " Output")}};
}

// Turns the -1 of FindMenuRow into a run-time error, so that callers can cast the result to an
// unsigned subscript without a test of their own.
int RowOrRaise(std::string_view control, int index) {
  const int row = FindMenuRow(control, index);
  if (row < 0) vb::Raise(vb::kSubscriptOutOfRange);
  return row;
}

// The row of the level-(level) item that holds row `row`: the nearest row above it of that level.
int ParentRow(int row, int level) {
  // Relies on the table's order, in which a submenu's items follow their header; -1 means that no
  // row above has the level.
  const auto table = MenuTable();
  for (int r = row - 1; r >= 0; --r)
    if (table[static_cast<std::size_t>(r)].level == level) return r;
  return -1;
}

}  // namespace

// Name and index must both match, so an item of a control array is found only with its own index,
// and the default -1 finds only items outside such arrays.
int FindMenuRow(std::string_view control, int index) {
  const auto table = MenuTable();
  for (std::size_t r = 0; r < table.size(); ++r)
    if (control == table[r].control && index == table[r].index) return static_cast<int>(r);
  return -1;
}

// Pushes one state per table row in the table's order. A row number therefore addresses both the
// table and the state list, which MenuItem and IsMenuItemReachable depend on.
void LoadMenu(WorkspaceAreaState& st) {
  auto& menu = st.forms.mainWindow.Menu;
  menu.clear();
  for (const MenuRow& row : MenuTable()) menu.push_back({row.caption, row.visible, row.enabled, row.checked});
  // Must follow the loop above, since it overwrites captions by row number in the filled list.
  for (const TradeMarkCaption& item : TradeMarkCaptions())
    menu[static_cast<std::size_t>(RowOrRaise(item.control, -1))].Caption = item.caption;
  ShowMenuChanges(st);
}

// Fills an empty menu on first use, so callers need no order of calls. The reference points into
// the state list, which LoadMenu clears; do not keep it across a reload.
MenuItemState& MenuItem(WorkspaceAreaState& st, std::string_view control, int index) {
  auto& menu = st.forms.mainWindow.Menu;
  if (menu.empty()) LoadMenu(st);
  return menu[static_cast<std::size_t>(RowOrRaise(control, index))];
}

// Shares the lookup of the other overload, including the loading on first use: even a read through
// a const state can fill an empty menu and tell the window to refresh.
const MenuItemState& MenuItem(const WorkspaceAreaState& st, std::string_view control, int index) {
  return MenuItem(const_cast<WorkspaceAreaState&>(st), control, index);
}

// This setter and the three after it refresh the window once per call. Code that changes several
// items writes through MenuItem instead and calls ShowMenuChanges once at the end.
void SetMenuEnabled(WorkspaceAreaState& st, std::string_view control, int index, bool enabled) {
  MenuItem(st, control, index).Enabled = enabled;
  ShowMenuChanges(st);
}

void SetMenuVisible(WorkspaceAreaState& st, std::string_view control, int index, bool visible) {
  MenuItem(st, control, index).Visible = visible;
  ShowMenuChanges(st);
}

void SetMenuChecked(WorkspaceAreaState& st, std::string_view control, int index, bool checked) {
  MenuItem(st, control, index).Checked = checked;
  ShowMenuChanges(st);
}

void SetMenuCaption(WorkspaceAreaState& st, std::string_view control, int index, const std::string& caption) {
  MenuItem(st, control, index).Caption = caption;
  ShowMenuChanges(st);
}

// Without a main window the changed states simply stay in `st`.
void ShowMenuChanges(const WorkspaceAreaState& st) {
  if (st.windows.mainWindow != nullptr) st.windows.mainWindow->RefreshMenus();
}

// Climbs from the row to its menu on the bar: a level-2 row tests itself, then the nearest level-1
// row above, then the nearest level-0 row. One hidden or disabled step is enough to refuse.
bool IsMenuItemReachable(const WorkspaceAreaState& st, int row) {
  const auto& menu = st.forms.mainWindow.Menu;
  const auto table = MenuTable();
  // The size comparison also refuses a menu that has not been loaded yet, whose state list is
  // empty.
  if (row < 0 || row >= static_cast<int>(table.size()) || menu.size() != table.size()) return false;
  for (int r = row; r >= 0;) {
    const MenuItemState& item = menu[static_cast<std::size_t>(r)];
    if (!item.Visible || !item.Enabled) return false;
    const int level = table[static_cast<std::size_t>(r)].level;
    // Level 0 has no parent, so -1 ends the loop.
    r = level == 0 ? -1 : ParentRow(r, level - 1);
  }
  return true;
}

// The reachability test also checks the range of `row`, which is why the table can be indexed
// right after it.
void ChooseMenuItem(WorkspaceAreaState& st, int row) {
  if (!IsMenuItemReachable(st, row)) return;
  const MenuRow& item = MenuTable()[static_cast<std::size_t>(row)];
  const MenuCommand& command = item.command;
  switch (command.kind) {
    case CommandKind::None:
    case CommandKind::Submenu:
    case CommandKind::Nothing:
      return;
    case CommandKind::Create:
      modEditElements::BeginCreateElement(st, command.number);
      return;
    case CommandKind::ScreenMode:
      if (st.windows.graphicsWindow != nullptr) st.windows.graphicsWindow->SetScreenmode(command.number);
      return;
    case CommandKind::Form:
      // The number is 1 for a modal window, as Form() stores it.
      ShowForm(st, command.name, command.number == 1);
      return;
    case CommandKind::NotBuilt:
      ShowNotBuilt(st, command.name);
      return;
    case CommandKind::Handler:
      // Items outside a control array carry index -1 in the table; their handlers receive 0.
      command.handler(st, item.index < 0 ? 0 : item.index);
      return;
  }
}

std::string NotBuiltText(const WorkspaceAreaState& st, std::string_view operation) {
  return std::string(operation) + " is not part of this build of " + st.AppTitle + ".";
}

std::string WindowNotAvailableText(std::string_view form) {
  return "The window " + std::string(form) + " is not available yet.";
}

void ShowNotBuilt(WorkspaceAreaState& st, std::string_view operation) {
  MsgBox(st, NotBuiltText(st, operation), platform::mb::OKOnly | platform::mb::Information);
}

void ShowForm(WorkspaceAreaState& st, std::string_view form, bool modal) {
  // The calculator is shown modally whatever `modal` says. When its window is missing, the request
  // goes on to the element dialogs like that for another form.
  if (form == "frmUnitsCalculator" && st.windows.unitsCalculator != nullptr) {
    st.windows.unitsCalculator->ShowModal();
    return;
  }
  if (st.windows.elementDialogs != nullptr) {
    st.windows.elementDialogs->ShowDialog(std::string(form), modal);
    return;
  }
  MsgBox(st, WindowNotAvailableText(form), platform::mb::OKOnly | platform::mb::Information);
}

namespace {

struct ItemRef {
  const char* control;
  int index;
};

// The main window's rows of the model-dependent controls, in their order.
constexpr ItemRef kModelItems[] = {
    {"mnuFileControl", 2}, {"mnuFileControl", 3}, {"mnuFileControl", 4}, {"mnuInputFiles", -1},
    {"mnuViewInputFile", 0}, {"mnuViewInputFile", 1}, {"mnuViewInputFile", 2}, {"mnuProperties", -1},
    {"mnuImportBaseMap", -1}, {"mnuImportDEM", -1}, {"mnuImportGeoreferencedImage", -1}, {"mnuGeoreference", -1},
    {"mnuMergeBasemaps", -1}, {"mnuPrintScreen", -1}, {"mnuPrintToBitmap", -1}, {"mnuRecentfiles", 0},
    {"mnuView", -1}, {"mnuAq", -1}, {"mnuAddElems", -1}, {"mnuEngine", -1}, {"mnuTransport", -1},
    {"mnuViewOutput", -1}, {"mnuObservations", -1}, {"mnuInverse", -1}, {"mnuViewOptions", -1},
    {"mnuImportTransportFile", -1}, {"mnuOutputOpen", -1}};

// The items of features under development, in their order.
constexpr ItemRef kBetaItems[] = {{"mnuFESubmodel", -1},  {"mnuFESubSeparator", -1}, {"mnuCreateLake", 3},
                                  {"mnuCreateInhom", 5},  {"mnuCreateInhom", 4},     {"mnuGeoreference", -1},
                                  {"mnuFEFlowExport", -1}, {"mnuCreateInhom", 6}};

}  // namespace

// Writes the states directly and refreshes the window once. Disabling a submenu header also blocks
// the items under it, because IsMenuItemReachable tests the parents.
void MainMenuWindow::EnableModelControls(bool enabled) {
  if (menuState_ == nullptr) return;
  for (const ItemRef& item : kModelItems) MenuItem(*menuState_, item.control, item.index).Enabled = enabled;
  ShowMenuChanges(*menuState_);
}

void MainMenuWindow::EnableDEMMenu() {
  if (menuState_ != nullptr) SetMenuEnabled(*menuState_, "mnuDEMelev", -1, true);
}

// Changes visibility only. mnuGeoreference is also in the model-dependent list, so it can be
// chosen only when it is both shown here and enabled there.
void MainMenuWindow::SetBetaMenusVisible(bool visible) {
  if (menuState_ == nullptr) return;
  for (const ItemRef& item : kBetaItems) MenuItem(*menuState_, item.control, item.index).Visible = visible;
  ShowMenuChanges(*menuState_);
}

// Sets all three marks, so the previous engine's mark is cleared: engine 3 checks mnuTimML and
// unchecks the other two. It does not refresh the window; callers do that with ShowMenuChanges.
void CheckEngineMenu(WorkspaceAreaState& st, int engine) {
  MenuItem(st, "mnuFerrow").Checked = engine == Engine::Ferrow;
  MenuItem(st, "mnuTovel").Checked = engine == Engine::Tovel;
  MenuItem(st, "mnuTimML").Checked = engine == Engine::TimML;
}

void MainMenuWindow::ShowEngine(int engine) {
  if (menuState_ == nullptr) return;
  CheckEngineMenu(*menuState_, engine);
  ShowMenuChanges(*menuState_);
}

// `hide` works in one direction: true hides the item, false leaves its visibility as it was.
void MainMenuWindow::SetEngineItems(const std::vector<EngineItemState>& items) {
  if (menuState_ == nullptr) return;
  for (const EngineItemState& item : items) {
    MenuItemState& state = MenuItem(*menuState_, item.control, item.index);
    state.Enabled = item.enabled;
    if (item.hide) state.Visible = false;
  }
  ShowMenuChanges(*menuState_);
}

// Entry i goes to index i of mnuRecentfiles. Enabled is not touched here; for index 0 it is set by
// EnableModelControls.
void MainMenuWindow::ShowRecentModels(const std::array<RecentModelEntry, 4>& entries) {
  if (menuState_ == nullptr) return;
  for (int i = 0; i < 4; ++i) {
    MenuItemState& item = MenuItem(*menuState_, "mnuRecentfiles", i);
    item.Visible = entries[static_cast<std::size_t>(i)].Visible;
    item.Caption = entries[static_cast<std::size_t>(i)].Caption;
  }
  ShowMenuChanges(*menuState_);
}

}  // namespace korvane::frm_MainMenu
