// The object tree window: a tree view over the nodes that the core's object tree keeps, the
// cover that hides the tree while no model is open, the five filter buttons and the popup menu.
// Every press, double click, key and expansion goes to the core; after each change the view
// shows the core's nodes anew.
#pragma once

#include <QWidget>

#include "workspace/frm_ObjectManager.h"

class QMenu;
class QStandardItem;
class QStandardItemModel;
class QToolButton;
class QTreeView;

namespace korvane {

struct State;

class frm_ObjectManagerWindow : public QWidget, public frm_ObjectManager::ObjectManagerWindow {
  Q_OBJECT

 public:
  explicit frm_ObjectManagerWindow(State& st, QWidget* parent = nullptr);
  QTreeView* tree() const { return tvwElements_; }
  QStandardItemModel* model() const { return model_; }
  // The item of the node with the key; null when the tree shows none.
  QStandardItem* item(const QString& key) const;
  // The popup menu as it was last shown (its actions named as the entries).
  QMenu* popupMenu() const { return popup_; }
  // Pops the popup menu up without waiting for a choice (tests); otherwise it runs modally.
  void SetPopupModal(bool modal) { popupModal_ = modal; }

  void Place(const platform::TwipsRect& rect) override;
  platform::TwipsRect Placement() const override;
  void ShowWindow() override;
  void EnableModelControls(bool enabled) override;

 protected:
  void TreeChanged() override;
  void HighlightChanged() override;
  void ShowSimplify(int typeId, int index) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  QWidget* Frame() const;
  QString KeyAt(const QPoint& position) const;
  void ShowPopupMenu(const QPoint& globalPosition);

  State& state_;
  QTreeView* tvwElements_;
  QStandardItemModel* model_;
  QWidget* picHider_;
  QWidget* fraSort_;
  QToolButton* cmdSortType_[5];
  QMenu* popup_;
  bool popupModal_ = true;
  bool rebuilding_ = false;
};

}  // namespace korvane
