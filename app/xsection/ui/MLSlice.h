// The level column as a widget: the land-surface strip on top, the level picture below it with
// the confining strips over the bands above the first and below the last level, and the
// elevation labels on the right. The column's logic (xsection/MLSliceLogic.h) draws the level
// picture and takes the presses, drags and releases that the widget hands it in the picture's
// scale.
#pragma once

#include <QWidget>

#include "editors/ui/levelcolumn.h"
#include "platform/ui/qtpicture.h"
#include "xsection/MLSliceLogic.h"

namespace korvane {

class MLSlice : public QWidget, public MLSliceLogic {
 public:
  explicit MLSlice(QWidget* parent = nullptr);
  // The maker that the program hands to the dialogs.
  static LevelColumn Make(QWidget* parent);

  QSize sizeHint() const override { return {160, 300}; }
  QSize minimumSizeHint() const override { return {90, 150}; }
  // The level picture's place in the widget, in pixels.
  QRect StratumRect() const;
  // The widget pixel of a point of the level picture's scale, and back.
  QPointF PixelOf(double x, double y) const;
  void PictureCoordinates(const QPointF& pixel, double& x, double& y) const;
  const platform::QtPicture& picture() const { return picture_; }

 protected:
  void Shown() override { update(); }
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  platform::QtPicture picture_;
};

}  // namespace korvane
