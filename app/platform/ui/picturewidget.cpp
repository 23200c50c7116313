/*
 * Shows the picture's image at the widget's top-left corner and resizes it along with the widget;
 * a refresh of the picture only queues a repaint, so several in a row may merge into one.
 */
#include "platform/ui/picturewidget.h"

#include <QPainter>
#include <QResizeEvent>

namespace korvane::platform {

PictureWidget::PictureWidget(QWidget* parent) : QWidget(parent), picture_(1, 1) {
  picture_.SetRefreshHandler([this] { update(); });
}

void PictureWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawImage(0, 0, picture_.image());
}

void PictureWidget::resizeEvent(QResizeEvent* event) {
  picture_.Resize(event->size().width(), event->size().height());
  QWidget::resizeEvent(event);
}

}  // namespace korvane::platform
