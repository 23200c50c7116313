/*
 * Shows an off-screen picture in a widget and turns mouse positions into the picture's user scale
 * before passing them to the dialog's callbacks. The picture's refresh handler asks for a repaint,
 * and a resize fits the picture to the widget, then tells the dialog through onResize.
 */
#include "editors/lines/ui/picturewidget.h"

#include <QMouseEvent>
#include <QPainter>

namespace korvane {

PictureWidget::PictureWidget(QWidget* parent) : QWidget(parent), picture_(480, 160) {
  setMinimumSize(240, 120);
  setMouseTracking(true);
  picture_.SetRefreshHandler([this] { update(); });
}

void PictureWidget::paintEvent(QPaintEvent* /*event*/) {
  QPainter p(this);
  p.drawImage(0, 0, picture_.image());
}

void PictureWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (width() == picture_.PixelWidth() && height() == picture_.PixelHeight()) return;
  picture_.Resize(width(), height());
  if (onResize) onResize();
}

void PictureWidget::World(const QPointF& pixel, double& x, double& y) const {
  const platform::PictureScale s = picture_.Scale();
  // With a scale 200 wide on 400 pixels, pixel 100 gives left + 50; the lower bound of 1 avoids
  // dividing by zero.
  x = s.left + pixel.x() / std::max(picture_.PixelWidth(), 1) * s.width;
  y = s.top + pixel.y() / std::max(picture_.PixelHeight(), 1) * s.height;
}

void PictureWidget::mousePressEvent(QMouseEvent* event) {
  double x = 0.0, y = 0.0;
  World(event->position(), x, y);
  if (onPress) onPress(event->button() == Qt::LeftButton ? 1 : 2, x, y);
}

void PictureWidget::mouseMoveEvent(QMouseEvent* event) {
  double x = 0.0, y = 0.0;
  World(event->position(), x, y);
  if (onMove) onMove(x, y);
}

void PictureWidget::mouseDoubleClickEvent(QMouseEvent* /*event*/) {
  if (onDoubleClick) onDoubleClick();
}

}  // namespace korvane
