// A widget that shows a QtPicture: the picture box of a window. Resizing the widget gives the
// picture a new, cleared image of the widget's size; the owner redraws.
#pragma once

#include <QWidget>

#include "platform/ui/qtpicture.h"

namespace korvane::platform {

class PictureWidget : public QWidget {
  Q_OBJECT

 public:
  explicit PictureWidget(QWidget* parent = nullptr);
  QtPicture& picture() { return picture_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QtPicture picture_;
};

}  // namespace korvane::platform
