// A picture box of a dialog: shows a QtPicture drawn through the picture interface and hands
// presses, moves and double clicks on to the dialog in the picture's user scale.
#pragma once

#include <functional>

#include <QWidget>

#include "platform/ui/qtpicture.h"

namespace korvane {

class PictureWidget : public QWidget {
 public:
  explicit PictureWidget(QWidget* parent = nullptr);
  platform::QtPicture& picture() { return picture_; }

  // Button 1 left, 2 right; x and y in the picture's scale.
  std::function<void(int button, double x, double y)> onPress;
  std::function<void(double x, double y)> onMove;
  std::function<void()> onDoubleClick;
  // After a resize, which clears the picture.
  std::function<void()> onResize;

  QSize sizeHint() const override { return {480, 160}; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  void World(const QPointF& pixel, double& x, double& y) const;
  platform::QtPicture picture_;
};

}  // namespace korvane
