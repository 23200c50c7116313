/*
 * Builds the program's frame and passes events between Qt and the core. The menu table is turned
 * into actions once, and the vectors of actions and menus keep its row numbers, so a chosen action
 * names its command by row and a refresh copies the core's item states back by row. Resizes, panel
 * clicks and the closing question go to frm_MainFrame. The window exists before it has a state, so
 * the handlers test st_ first; SetState supplies it and triggers the first load, refresh and
 * layout.
 */
#include "workspace/ui/frm_Main.h"

#include <cstring>

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>

#include "platform/ui/entrypoints.h"
#include "runs/ui/engineicons.h"
#include "state/state.h"
#include "workspace/frm_MainFrame.h"
#include "workspace/frm_MainMenu.h"

namespace korvane {

namespace {

struct Panel {
  const char* text;
  const char* toolTip;
};

// The order matches panels_. The third text is empty because ShowEngine puts a picture there.
constexpr Panel kPanels[4] = {
    {"x-coord", "Displays x coordinate of mouse in viewing window"},
    {"y-coord", "Displays Y coordinate of mouse in viewing window"},
    {"", "Switch Flow Engine"},
    {"Welcome to Korvane, the user-friendly analytic element modeling interface ", "Helpful Hints Window"},
};

// The items that carry a check mark at some time.
constexpr const char* kCheckable[] = {"mnuThumbnail", "mnuLayerProfile", "mnuCreateQxQyGrid", "mnuArcView",
                                      "mnuDXFMesh",   "mnuBNAMesh",      "mnuCompareHeads",   "mnuFerrow",
                                      "mnuTovel",     "mnuTimML"};

// Compares the characters, since equal names in two tables need not share an address.
bool IsCheckable(const char* control) {
  for (const char* name : kCheckable)
    if (std::strcmp(name, control) == 0) return true;
  return false;
}

}  // namespace

frm_Main::frm_Main(QWidget* parent) : QMainWindow(parent), mdi_(new QMdiArea(this)) {
  setWindowTitle(" Korvane");
  setObjectName("frm_Main");
  setCentralWidget(mdi_);
  resize(1024, 768);
  statusBar()->setObjectName("sbrHints");
  const int dpi = logicalDpiX();
  for (int i = 0; i < 4; ++i) {
    QLabel* label = new QLabel(QString::fromUtf8(kPanels[i].text), this);
    label->setToolTip(QString::fromUtf8(kPanels[i].toolTip));
    // The first three panels have fixed widths; the fourth takes the remaining room through its
    // stretch factor of 1.
    if (i < 3) label->setFixedWidth(platform::TwipsToPixels(frm_MainFrame::kPanelWidths[i], dpi));
    label->setFrameShape(QFrame::StyledPanel);
    // A QLabel has no click signal, so presses on the panels are caught in eventFilter.
    label->installEventFilter(this);
    statusBar()->addWidget(label, i == 3 ? 1 : 0);
    panels_[i] = label;
  }
  BuildMenus();
}

// Null is allowed and detaches the window, after which commands, refreshes and layouts do nothing.
// Otherwise the load comes before the refresh, so that the actions show the item states as the
// load leaves them.
void frm_Main::SetState(State* st) {
  st_ = st;
  SetMenuState(st);
  if (st_ == nullptr) return;
  // The load maximises the frame; the map window then lays itself out in it.
  setWindowState(windowState() | Qt::WindowMaximized);
  frm_MainFrame::Load(*st_);
  RefreshMenus();
  LayOut();
}

// Reads the table as a flat outline: a level 0 row opens a menu, a Submenu row opens one inside
// it, and the other rows become separators or items. A level 2 row joins the latest submenu and
// any other inner row the latest top menu, so a parent's row must come before its children's. For
// levels 0, 1 (Submenu), 2, 1 the third row lands in the submenu and the fourth back in the top
// menu.
void frm_Main::BuildMenus() {
  const auto table = frm_MainMenu::MenuTable();
  actions_.assign(table.size(), nullptr);
  menus_.assign(table.size(), nullptr);
  QMenu* top = nullptr;
  QMenu* sub = nullptr;
  for (std::size_t r = 0; r < table.size(); ++r) {
    const frm_MainMenu::MenuRow& row = table[r];
    const QString caption = QString::fromUtf8(row.caption);
    QMenu* parent = row.level == 2 ? sub : top;
    QAction* action = nullptr;
    if (row.level == 0) {
      top = menuBar()->addMenu(caption);
      menus_[r] = top;
      // A menu's own action fills its slot, so that actions_ has an entry for every row, menus
      // included.
      action = top->menuAction();
    } else if (row.command.kind == frm_MainMenu::CommandKind::Submenu) {
      sub = parent->addMenu(caption);
      menus_[r] = sub;
      action = sub->menuAction();
    } else if (std::strcmp(row.caption, "-") == 0) {
      action = parent->addSeparator();
    } else {
      action = parent->addAction(caption);
      if (row.shortcut[0] != '\0') action->setShortcut(QKeySequence(QString::fromUtf8(row.shortcut)));
      action->setCheckable(IsCheckable(row.control));
      // Captured by value, because the handler runs long after the loop has ended. The state, in
      // contrast, is read through this at the time of the click.
      const int rowIndex = static_cast<int>(r);
      platform::ConnectEntry(action, &QAction::triggered, this, [this, rowIndex] {
        if (st_ != nullptr) frm_MainMenu::ChooseMenuItem(*st_, rowIndex);
        // Qt has already flipped the mark of a checkable action by now; the refresh sets it to
        // what the core holds.
        RefreshMenus();
      });
    }
    if (menus_[r] != nullptr) menus_[r]->setObjectName(QString::fromUtf8(row.control));
    action->setObjectName(QString::fromUtf8(row.control));
    action->setProperty("controlIndex", row.index);
    action->setVisible(row.visible);
    action->setEnabled(row.enabled);
    if (action->isCheckable()) action->setChecked(row.checked);
    actions_[r] = action;
  }
}

void frm_Main::RefreshMenus() {
  if (st_ == nullptr) return;
  const auto& menu = st_->forms.mainWindow.Menu;
  // Rows are matched by position alone, so a list of another length is not applied at all.
  if (menu.size() != actions_.size()) return;
  for (std::size_t r = 0; r < actions_.size(); ++r) {
    const MenuItemState& item = menu[r];
    QAction* action = actions_[r];
    const QString caption = QString::fromStdString(item.Caption);
    if (menus_[r] != nullptr) {
      menus_[r]->setTitle(caption);
      menus_[r]->setEnabled(item.Enabled);
    } else if (!action->isSeparator()) {
      action->setText(caption);
    }
    action->setVisible(item.Visible);
    action->setEnabled(item.Enabled);
    // setChecked emits toggled but not triggered, so a refresh doesn't run the item's command.
    if (action->isCheckable()) action->setChecked(item.Checked);
  }
}

QAction* frm_Main::menuAction(const char* control, int index) const {
  const int row = frm_MainMenu::FindMenuRow(control, index);
  return row < 0 ? nullptr : actions_[static_cast<std::size_t>(row)];
}

QMenu* frm_Main::menu(const char* control, int index) const {
  const int row = frm_MainMenu::FindMenuRow(control, index);
  return row < 0 ? nullptr : menus_[static_cast<std::size_t>(row)];
}

// The area wraps the widget in a sub-window, which becomes its parent; callers move or hide that
// frame, not the widget inside.
QMdiSubWindow* frm_Main::AddChild(QWidget* window) {
  QMdiSubWindow* child = mdi_->addSubWindow(window);
  child->show();
  return child;
}

// Panels count from 1, so 4 gives panels_[3]; a number outside 1 to 4 gives null.
QLabel* frm_Main::statusPanel(int panel) const {
  return panel >= 1 && panel <= 4 ? panels_[panel - 1] : nullptr;
}

void frm_Main::SetStatusHint(const std::string& text) { panels_[3]->setText(QString::fromStdString(text)); }

void frm_Main::SetCoordinatePanels(const std::string& x, const std::string& y) {
  panels_[0]->setText(QString::fromStdString(x));
  panels_[1]->setText(QString::fromStdString(y));
}

void frm_Main::ShowEngine(int engine) {
  MainMenuWindow::ShowEngine(engine);
  const QPixmap picture = EngineIcon(engine, 16);
  // An engine without an icon leaves the panel's earlier picture in place.
  if (!picture.isNull()) panels_[2]->setPixmap(picture);
}

void frm_Main::EnableDEMMenu() {
  demMenuEnabled_ = true;
  MainMenuWindow::EnableDEMMenu();
}

platform::TwipsRect frm_Main::Placement() const {
  const int dpi = logicalDpiX();
  const QRect g = geometry();
  return {platform::PixelsToTwips(g.x(), dpi), platform::PixelsToTwips(g.y(), dpi),
          platform::PixelsToTwips(g.width(), dpi), platform::PixelsToTwips(g.height(), dpi)};
}

void frm_Main::LayOut() {
  if (st_ == nullptr) return;
  const int hintWidth = frm_MainFrame::Resize(*st_, Placement());
  // The width comes back in twips and is capped at the window's own, so the hints panel can't ask
  // for more than there is. At 96 dpi 15000 twips are 1000 pixels, but a window of 800 sets 800.
  panels_[3]->setMinimumWidth(std::min(platform::TwipsToPixels(hintWidth, logicalDpiX()), width()));
}

void frm_Main::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  platform::RunEntry(this, nullptr, "MDIForm_Resize", platform::EntryKind::Continuous, [this] { LayOut(); });
}

// Passes the panel's number on counting from 1 and lets the press continue to the label.
bool frm_Main::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress && st_ != nullptr) {
    for (int i = 0; i < 4; ++i)
      if (watched == panels_[i])
        platform::RunEntry(this, statusBar(), "PanelClick", platform::EntryKind::Action,
                           [&] { frm_MainFrame::PanelClick(*st_, i + 1); });
  }
  return QMainWindow::eventFilter(watched, event);
}

void frm_Main::closeEvent(QCloseEvent* event) {
  // A close whose question fails keeps the program running, as Cancel does.
  bool close = true;
  // RunEntry's result tells whether the question ran through, and close holds the answer. Both are
  // needed, as close is still true if the question fails midway. Without a state the window closes
  // unasked.
  const bool asked = platform::RunEntry(this, nullptr, "MDIForm_QueryUnload", platform::EntryKind::Action,
                                        [&] { close = st_ == nullptr || frm_MainFrame::QueryUnload(*st_); });
  if (!asked || !close) {
    event->ignore();
    return;
  }
  event->accept();
}

}  // namespace korvane
