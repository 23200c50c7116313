/*
 * Shows a small frameless window with a check box per basemap. Activate sets the sizes and the
 * place, has Fill build the rows and brings the window to the front. A tick goes to list_ by its
 * row number, while the two buttons change list_ first and then rebuild the rows from it. Losing
 * the activation hides the window.
 */
#include "gis/ui/frmGW_BasemapList.h"

#include <QEvent>
#include <QListWidget>
#include <QPushButton>

#include "model/frm_GraphicsWindowInterface.h"
#include "platform/twips.h"
#include "state/state.h"
#include "platform/ui/entrypoints.h"

namespace korvane {

namespace {
constexpr int kWidthTwips = 2180;
constexpr int kButtonsTwips = 350;
constexpr int kLeftOffsetTwips = 1680;
constexpr int kTopOffsetTwips = 200;
constexpr int kScreenDpi = 96;
// There are 1440 twips to the inch, so at the fixed 96 dots per inch a pixel is 15 twips: the left
// offset of 1680 makes 112 pixels.
int Pixels(int twips) { return platform::TwipsToPixels(twips, kScreenDpi); }
}  // namespace

frmGW_BasemapListWindow::frmGW_BasemapListWindow(State& st, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint), st_(st), list_(st) {
  setObjectName("frmGW_BasemapList");
  lstBasemap_ = new QListWidget(this);
  lstBasemap_->setObjectName("lstBasemap");
  cmdCheckAll_ = new QPushButton("Check All", this);
  cmdCheckAll_->setObjectName("cmdCheckAll");
  cmdUncheckAll_ = new QPushButton("Uncheck All", this);
  cmdUncheckAll_->setObjectName("cmdUncheckAll");
  platform::ConnectEntry(lstBasemap_, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
    // The row number is all that ties an item to its basemap, so the rows must keep the order of
    // list_.Entries().
    list_.ItemCheck(lstBasemap_->row(item), item->checkState() == Qt::Checked);
  });
  platform::ConnectEntry(cmdCheckAll_, &QPushButton::clicked, this, [this] {
    list_.CheckAll();
    Fill();
  });
  platform::ConnectEntry(cmdUncheckAll_, &QPushButton::clicked, this, [this] {
    list_.UncheckAll();
    Fill();
  });
  hide();
}

void frmGW_BasemapListWindow::Fill() {
  // Setting the check state of an item already in the list raises itemChanged, which calls
  // ItemCheck. The flag lets list_ tell these calls from the user's ticks.
  list_.FillingList = true;
  lstBasemap_->clear();
  for (const auto& entry : list_.Entries()) {
    auto* item = new QListWidgetItem(QString::fromStdString(entry.text), lstBasemap_);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(entry.checked ? Qt::Checked : Qt::Unchecked);
  }
  list_.FillingList = false;
}

void frmGW_BasemapListWindow::Activate() {
  const platform::TwipsRect map =
      st_.windows.graphicsWindow != nullptr ? st_.windows.graphicsWindow->Placement() : platform::TwipsRect{};
  const int listHeight = Pixels(frmGW_BasemapList::ListHeight(st_.model.Basemaps.Count()));
  const int width = Pixels(kWidthTwips);
  const int buttons = Pixels(kButtonsTwips);
  move(Pixels(map.left + kLeftOffsetTwips), Pixels(map.top + kTopOffsetTwips));
  lstBasemap_->setGeometry(0, 0, width, listHeight);
  cmdCheckAll_->setGeometry(0, listHeight, width / 2, buttons);
  // The second button takes what the halving leaves over: a width of 145 gives 72 and 73, with no
  // gap at the edge.
  cmdUncheckAll_->setGeometry(width / 2, listHeight, width - width / 2, buttons);
  resize(width, listHeight + buttons);
  Fill();
  show();
  raise();
  activateWindow();
}

void frmGW_BasemapListWindow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // ActivationChange comes when the window gains the activation as well as when it loses it, hence
  // the test of isActiveWindow().
  if (event->type() == QEvent::ActivationChange && !isActiveWindow() && isVisible()) hide();
}

}  // namespace korvane
