/*
 * Draws the model's elements into a picture that fills the window, and records the picks it is
 * given. The picture is entered in the state as output target 1, and Redraw fits the view to the
 * model, draws the elements and then has the object tree update its highlight. Sizes and positions
 * come and go in twips and act on the window's outer frame.
 */
#include "workspace/ui/placeholdermap.h"

#include <QMdiSubWindow>
#include <QVBoxLayout>

#include "drawing/modEditElementsDraw.h"
#include "mapwindow/modZoom.h"
#include "model/frm_ObjectManagerInterface.h"
#include "model/modEditElements.h"
#include "model/modEditElementsExtents.h"
#include "platform/ui/picturewidget.h"
#include "state/state.h"

namespace korvane {

namespace {

// Every type the map draws, in a drawing order: areas first, then lines, then points.
constexpr int kDrawOrder[] = {801, 6, 19, 2, 7, 12, 10, 16, 15, 4, 11, 13, 31, 5, 8, 21, 1, 9, 3, 400, 402, 404, 405,
                              200, 201, 202, 300};

}  // namespace

PlaceholderMap::PlaceholderMap(State& st, QWidget* parent)
    : QWidget(parent), st_(st), picture_(new platform::PictureWidget(this)) {
  setObjectName("frm_GraphicsWindow");
  setWindowTitle("Map");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(picture_);
  picture_->setObjectName("picMain");
  // The state keeps a plain pointer into the child widget, so target 1 is valid only as long as
  // this window lives.
  st_.graphics.targets[1] = &picture_->picture();
  st_.graphics.OutputTarget = 1;
  const int dpi = logicalDpiX();
  resize(platform::TwipsToPixels(st_.forms.program.MapWindowWidth, dpi),
         platform::TwipsToPixels(st_.forms.program.MapWindowHeight, dpi));
}

// In an MDI area the subwindow around this widget carries the position and size; without one the
// widget is its own frame.
QWidget* PlaceholderMap::Frame() const {
  auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
  return sub != nullptr ? static_cast<QWidget*>(sub) : const_cast<PlaceholderMap*>(this);
}

// Reports found in every case. A snap-only call records nothing; in screen mode 16 a pick is
// appended to the selection list, even if already there, and otherwise it replaces the last single
// pick.
void PlaceholderMap::Pick(int typeId, int index, int node, int /*point*/, bool snapOnly, bool& found) {
  found = true;
  if (snapOnly) return;
  if (screenMode_ == 16) {
    st_.model.SelectionList.push_back({typeId, index, node});
    return;
  }
  pickType_ = typeId;
  pickInd_ = index;
  pickNode_ = node;
}

void PlaceholderMap::Redraw(const std::string& /*reason*/, int /*option*/) {
  platform::QtPicture& pic = picture_->picture();
  ExtentsRecord extent;
  modEditElements::ModelExtent(st_, extent);
  // A model without height or width, such as a single point, leaves the view window as it was. An
  // extent of 1000 by 400 gets a margin of 50 on all sides.
  if (extent.north > extent.south && extent.east > extent.west) {
    const double margin = 0.05 * std::max(extent.north - extent.south, extent.east - extent.west);
    modZoom::SetViewWindow(st_, extent.north + margin, extent.east + margin, extent.west - margin, extent.south - margin);
  }
  const ExtentsRecord& v = st_.view.ViewWindow;
  const double side = std::max(v.north - v.south, v.east - v.west);
  pic.Clear();
  if (side > 0.0) {
    // The scale starts at the north-west corner, and its height is negative because north points
    // up while picture rows run down.
    pic.SetScale({v.west, v.north, v.east - v.west, -(v.north - v.south)});
    // Both sizes follow the view's longer side: 1200 gives a symbol size of 6 and a pick tolerance
    // of 10.
    st_.view.SymbolSize = side / 200.0;
    st_.view.PickTolerance = side / 120.0;
    // Later types paint over earlier ones, which keeps points visible on top of areas.
    for (int type : kDrawOrder)
      for (int i = 0; i < modEditElements::ElementCount(st_, type); ++i) modEditElements::DrawElement(st_, type, i);
  }
  pic.Refresh();
  picture_->update();
  // The tree may not be there yet when the map first draws.
  if (st_.windows.objectManager != nullptr) st_.windows.objectManager->HighlightSelected();
}

void PlaceholderMap::BringToFront() { Frame()->raise(); }

void PlaceholderMap::SetFocus() {
  if (isVisible()) setFocus(Qt::OtherFocusReason);
}

platform::TwipsRect PlaceholderMap::Placement() const {
  const int dpi = logicalDpiX();
  const QRect g = Frame()->geometry();
  // A twip is 1/1440 inch, so at 96 dpi one pixel is 15 twips.
  return {platform::PixelsToTwips(g.x(), dpi), platform::PixelsToTwips(g.y(), dpi),
          platform::PixelsToTwips(g.width(), dpi), platform::PixelsToTwips(g.height(), dpi)};
}

void PlaceholderMap::SetHeight(int twips) {
  Frame()->resize(Frame()->width(), platform::TwipsToPixels(twips, logicalDpiX()));
}

void PlaceholderMap::SetWidth(int twips) {
  Frame()->resize(platform::TwipsToPixels(twips, logicalDpiX()), Frame()->height());
}

void PlaceholderMap::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Redraw fits the view again, so a resize also returns to the model's full extent when it has
  // one.
  Redraw("resize", 0);
}

}  // namespace korvane
