// The frame of the interactive program: the main window that holds the tool windows in its MDI
// area, its menu bar built from the menu table (each action named as its control), and the
// status bar whose fourth panel shows the hints. The menus show the item states the core keeps;
// a chosen item runs its command in the core.
#pragma once

#include <vector>

#include <QMainWindow>

#include "workspace/frm_MainMenu.h"

class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;

namespace korvane {

struct State;

class frm_Main : public QMainWindow, public frm_MainMenu::MainMenuWindow {
  Q_OBJECT

 public:
  explicit frm_Main(QWidget* parent = nullptr);
  // The state whose menu states the window shows and whose commands it runs; the window loads
  // (menu states, welcome hint) when it is given one.
  void SetState(State* st);

  QMdiArea* mdiArea() const { return mdi_; }
  // Puts a tool window into the MDI area as a child.
  QMdiSubWindow* AddChild(QWidget* window);
  // The panels of the status bar, in order: x and y of the cursor, the engine, the hints.
  QLabel* statusPanel(int panel) const;
  // The action of a menu item (the menu's own action for a menu or submenu); null for none.
  QAction* menuAction(const char* control, int index = -1) const;
  // The menu (or submenu) of a row that opens one; null otherwise.
  QMenu* menu(const char* control, int index = -1) const;

  void SetStatusHint(const std::string& text) override;
  void SetCoordinatePanels(const std::string& x, const std::string& y) override;
  void EnableDEMMenu() override;
  bool DEMMenuEnabled() const { return demMenuEnabled_; }
  platform::TwipsRect Placement() const override;
  void RefreshMenus() override;
  void ShowEngine(int engine) override;
  void Close() override { close(); }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildMenus();
  void LayOut();

  State* st_ = nullptr;
  bool demMenuEnabled_ = false;
  QMdiArea* mdi_;
  QLabel* panels_[4];
  std::vector<QAction*> actions_;  // one per row of the menu table
  std::vector<QMenu*> menus_;      // the menu a row opens, null for other rows
};

}  // namespace korvane
