/*
 * Shows the core's node tree in a QTreeView and sends clicks, keys, expansions and filter buttons
 * back to the base class. A structural change rebuilds the whole model from Nodes(), while a
 * highlight change just repaints the items in place. Model rows stand in the order of the nodes,
 * which lets the helpers walk both side by side, and each item carries its node's key, by which
 * the events name it. Showing, hiding and placing act on the MDI sub-window when there is one.
 */
#include "workspace/ui/frm_ObjectManagerWindow.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStandardItemModel>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "mapwindow/ui/frmSimplify.h"
#include "platform/ui/qtpicture.h"
#include "state/state.h"
#include "platform/ui/twipsgeometry.h"
#include "platform/ui/entrypoints.h"

namespace korvane {

namespace {

// The item data role that holds the node's key, apart from the caption the user sees.
constexpr int kKeyRole = Qt::UserRole + 1;

// The lowest byte is red, then green, then blue: 0xFF8000 gives red 0, green 128 and blue 255.
QColor ToQColor(Colour c) { return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF)); }

// The node icons: 41 pictures of 15 by 15 pixels, a coloured tile with the index's hue.
QIcon NodeIcon(int index) {
  // Each icon is drawn at its first use and kept. Slot 0 stays unused, as indexes start at 1;
  // others outside the range give an empty icon. The hue steps by 37 degrees and wraps at 360, so
  // index 1 gets 37 and index 20 gets 740 - 720 = 20, while 10 is grey.
  static QIcon icons[42];
  if (index < 1 || index > 41) return {};
  if (icons[index].isNull()) {
    QPixmap pixmap(15, 15);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    painter.setBrush(index == 10 ? QColor(160, 160, 160) : QColor::fromHsv((index * 37) % 360, 160, 230));
    painter.drawRoundedRect(1, 1, 12, 12, 3, 3);
    icons[index] = QIcon(pixmap);
  }
  return icons[index];
}

const char* kSortTips[5] = {"Show All Element/Object Groups", "Show All Populated Element/Object Groups",
                            "Show All Calibration Elements/Objects", "Show Enabled Elements/Objects Only",
                            "Show Visible Elements/Objects Only"};

// Works depth first: a node's children are attached to its item before the item joins its parent,
// which then owns it.
void AddItems(QStandardItem* parent, const std::vector<frm_ObjectManager::TreeNode>& nodes) {
  for (const frm_ObjectManager::TreeNode& node : nodes) {
    auto* item = new QStandardItem(QString::fromStdString(node.caption));
    item->setEditable(false);
    item->setData(QString::fromStdString(node.key), kKeyRole);
    if (node.icon > 0) item->setIcon(NodeIcon(node.icon));
    if (node.bold) {
      QFont font = item->font();
      font.setBold(true);
      item->setFont(font);
    }
    item->setBackground(ToQColor(node.backColour));
    item->setForeground(ToQColor(node.foreColour));
    AddItems(item, node.children);
    parent->appendRow(item);
  }
}

// Finds each item by its row, so it must run on a model just filled from the same nodes. It goes
// down into collapsed nodes too, so that inner branches are already open when the user expands the
// outer one.
void Expand(QTreeView* view, QStandardItemModel* model, const QModelIndex& parent,
            const std::vector<frm_ObjectManager::TreeNode>& nodes) {
  for (int r = 0; r < static_cast<int>(nodes.size()); ++r) {
    const QModelIndex index = model->index(r, 0, parent);
    if (nodes[static_cast<std::size_t>(r)].expanded) view->expand(index);
    Expand(view, model, index, nodes[static_cast<std::size_t>(r)].children);
  }
}

}  // namespace

frm_ObjectManagerWindow::frm_ObjectManagerWindow(State& st, QWidget* parent)
    : QWidget(parent),
      frm_ObjectManager::ObjectManagerWindow(st),
      state_(st),
      tvwElements_(new QTreeView(this)),
      model_(new QStandardItemModel(this)),
      picHider_(new QWidget(this)),
      fraSort_(new QWidget(this)),
      popup_(new QMenu(this)) {
  setObjectName("frm_ObjectManager");
  setWindowTitle(QString::fromStdString(Caption()));
  tvwElements_->setObjectName("tvwElements");
  tvwElements_->setModel(model_);
  tvwElements_->setHeaderHidden(true);
  tvwElements_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Mouse events of a tree view arrive at its viewport and key events at the view itself, so the
  // filter is installed on both.
  tvwElements_->viewport()->installEventFilter(this);
  tvwElements_->installEventFilter(this);
  picHider_->setObjectName("picHider");
  picHider_->setAutoFillBackground(true);
  picHider_->hide();
  fraSort_->setObjectName("fraSort");
  auto* sortLayout = new QVBoxLayout(fraSort_);
  sortLayout->setContentsMargins(0, 0, 0, 0);
  sortLayout->setSpacing(1);
  for (int i = 0; i < 5; ++i) {
    cmdSortType_[i] = new QToolButton(fraSort_);
    cmdSortType_[i]->setObjectName(QString("cmdSortType_%1").arg(i));
    cmdSortType_[i]->setToolTip(kSortTips[i]);
    cmdSortType_[i]->setText(QString::number(i));
    cmdSortType_[i]->setFixedSize(17, 17);
    sortLayout->addWidget(cmdSortType_[i]);
    // The button's position is the filter number, and kSortTips follows the same order.
    platform::ConnectEntry(cmdSortType_[i], &QToolButton::clicked, this, [this, i] { FilterClicked(i); });
  }
  popup_->setObjectName("mnuOMPopup");
  platform::ConnectEntry(tvwElements_, &QTreeView::expanded, this, [this](const QModelIndex& index) {
    // Expanding a node from code emits this signal as well; the flag keeps a rebuild from being
    // reported as the user's action.
    if (!rebuilding_) NodeExpanded(index.data(kKeyRole).toString().toStdString(), true);
  });
  platform::ConnectEntry(tvwElements_, &QTreeView::collapsed, this, [this](const QModelIndex& index) {
    if (!rebuilding_) NodeExpanded(index.data(kKeyRole).toString().toStdString(), false);
  });
  resize(211, 558);
  TreeChanged();
}

// Inside the MDI area the parent is the sub-window that carries the title bar and position.
// Standing alone, the window is its own frame; the cast is needed because the method is const.
QWidget* frm_ObjectManagerWindow::Frame() const {
  auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
  return sub != nullptr ? static_cast<QWidget*>(sub) : const_cast<frm_ObjectManagerWindow*>(this);
}

// Clearing the model also loses the view's expanded branches, so Expand restores them from the
// nodes. Updates are off meanwhile to avoid drawing half-built stages, and rebuilding_ must stay
// set until Expand is done.
void frm_ObjectManagerWindow::TreeChanged() {
  rebuilding_ = true;
  tvwElements_->setUpdatesEnabled(false);
  model_->clear();
  AddItems(model_->invisibleRootItem(), Nodes());
  Expand(tvwElements_, model_, QModelIndex(), Nodes());
  tvwElements_->setUpdatesEnabled(true);
  rebuilding_ = false;
  setWindowTitle(QString::fromStdString(Caption()));
  QPalette palette = picHider_->palette();
  palette.setColor(QPalette::Window, ToQColor(state_.colours.ScreenColor));
  picHider_->setPalette(palette);
}

namespace {

// Changes colours without touching the structure, so selection, scrolling and open branches
// survive. A level whose row count differs from the nodes is skipped with everything below it:
// three nodes against two rows recolour nothing there.
void Recolour(QStandardItemModel* model, const QModelIndex& parent,
              const std::vector<frm_ObjectManager::TreeNode>& nodes) {
  if (model->rowCount(parent) != static_cast<int>(nodes.size())) return;
  for (int r = 0; r < static_cast<int>(nodes.size()); ++r) {
    const QModelIndex index = model->index(r, 0, parent);
    const frm_ObjectManager::TreeNode& node = nodes[static_cast<std::size_t>(r)];
    QStandardItem* item = model->itemFromIndex(index);
    item->setBackground(ToQColor(node.backColour));
    item->setForeground(ToQColor(node.foreColour));
    Recolour(model, index, node.children);
  }
}

}  // namespace

void frm_ObjectManagerWindow::HighlightChanged() { Recolour(model_, QModelIndex(), Nodes()); }

// Searches all levels from the first row, stops at the first exact key and returns null if there
// is none.
QStandardItem* frm_ObjectManagerWindow::item(const QString& key) const {
  const QModelIndexList found =
      model_->match(model_->index(0, 0), kKeyRole, key, 1, Qt::MatchExactly | Qt::MatchRecursive);
  return found.isEmpty() ? nullptr : model_->itemFromIndex(found.first());
}

// A point beside the rows gives an empty key, which the mouse handlers pass on as it is.
QString frm_ObjectManagerWindow::KeyAt(const QPoint& position) const {
  const QModelIndex index = tvwElements_->indexAt(position);
  return index.isValid() ? index.data(kKeyRole).toString() : QString();
}

// The entries are fetched anew for each showing, so the menu reflects the present state; clearing
// it first deletes the actions it owns from the last time.
void frm_ObjectManagerWindow::ShowPopupMenu(const QPoint& globalPosition) {
  popup_->clear();
  for (const frm_ObjectManager::PopupEntry& entry : PopupEntries()) {
    QAction* action = entry.caption == "-" ? popup_->addSeparator() : popup_->addAction(QString::fromStdString(entry.caption));
    action->setObjectName(QString::fromStdString(entry.name));
    action->setVisible(entry.visible);
    action->setEnabled(entry.enabled);
    // Entries without a mark are left uncheckable.
    if (entry.checked) {
      action->setCheckable(true);
      action->setChecked(true);
    }
    // The handler gets its own copy of the name, since it runs after the loop's entry has gone.
    const std::string name = entry.name;
    platform::ConnectEntry(action, &QAction::triggered, this, [this, name] { PopupCommand(name); });
  }
  // exec waits until the menu closes, whereas popup returns at once.
  if (popupModal_)
    popup_->exec(globalPosition);
  else
    popup_->popup(globalPosition);
}

bool frm_ObjectManagerWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == tvwElements_->viewport()) {
    if (event->type() == QEvent::MouseButtonPress) {
      auto* mouse = static_cast<QMouseEvent*>(event);
      const bool right = mouse->button() == Qt::RightButton;
      platform::RunEntry(this, tvwElements_, "MouseDown", platform::EntryKind::Action, [&] {
        // The popup opens only if MouseDown returns true. A left press is reported here too, but
        // then goes on to the view, which selects the row.
        if (MouseDown(KeyAt(mouse->position().toPoint()).toStdString(), right))
          ShowPopupMenu(mouse->globalPosition().toPoint());
      });
      return right;  // the right button does not move the view's current item
    }
    if (event->type() == QEvent::MouseButtonDblClick) {
      auto* mouse = static_cast<QMouseEvent*>(event);
      platform::RunEntry(this, tvwElements_, "DblClick", platform::EntryKind::Action,
                         [&] { DoubleClick(KeyAt(mouse->position().toPoint()).toStdString()); });
      return true;  // the double click does not expand or collapse: the tree keeps its state
    }
  } else if (watched == tvwElements_ && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Delete) {
      // The core takes keys as numbers: 46 for Delete through KeyDown and 8 for Backspace through
      // KeyPress. Both are swallowed here, while other keys reach the tree for its normal
      // navigation.
      platform::RunEntry(this, tvwElements_, "KeyDown", platform::EntryKind::Action, [this] { KeyDown(46); });
      return true;
    }
    if (key->key() == Qt::Key_Backspace) {
      platform::RunEntry(this, tvwElements_, "KeyPress", platform::EntryKind::Action, [this] { KeyPress(8); });
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void frm_ObjectManagerWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const int sortWidth = 19;
  // At the initial 211 by 558 the tree is 211 - 23 - 19 = 169 wide and 505 high, and the buttons
  // start at x = 178. The lower bound of 1 keeps the size positive in a tiny window.
  const QRect treeRect(7, 13, std::max(1, width() - 23 - sortWidth), std::max(1, height() - 13 - 40));
  tvwElements_->setGeometry(treeRect);
  // The cover shares the tree's rectangle and was created after it, so it lies on top when shown.
  picHider_->setGeometry(treeRect);
  fraSort_->setGeometry(treeRect.right() + 3, 13, sortWidth, 5 * 18);
}

void frm_ObjectManagerWindow::closeEvent(QCloseEvent* event) {
  // The window lives as long as the program: closing only hides it.
  event->ignore();
  // Hides the frame, because hiding the content alone would leave an empty sub-window in the area.
  Frame()->hide();
}

void frm_ObjectManagerWindow::Place(const platform::TwipsRect& rect) { platform::SetGeometryTwips(Frame(), rect); }

platform::TwipsRect frm_ObjectManagerWindow::Placement() const { return platform::GeometryTwips(Frame()); }

void frm_ObjectManagerWindow::ShowWindow() {
  Frame()->show();
  Frame()->raise();
  setFocus();
}

// Without a model the cover hides the tree, in the screen colour that TreeChanged gave it, and the
// filter buttons disappear.
void frm_ObjectManagerWindow::EnableModelControls(bool enabled) {
  setEnabled(enabled);
  fraSort_->setVisible(enabled);
  picHider_->setVisible(!enabled);
}

void frm_ObjectManagerWindow::ShowSimplify(int typeId, int index) {
  frmSimplify dialog(state_, this);
  // The dialog is shown only if it accepts the element; otherwise it is destroyed unseen on
  // return.
  if (dialog.SetSimplificationElem(typeId, index)) dialog.exec();
}

}  // namespace korvane
