// Window regions of borderless forms on Qt: the region of a form's frames (group boxes) and
// shape controls set as the window's mask, so that only those parts show and take the mouse.
#pragma once

#include <vector>

#include <QRegion>
#include <QWidget>

#include "platform/dialogs.h"
#include "platform/formregion.h"

namespace korvane::platform {

// The shape control: a rectangle, square, oval, circle, rounded rectangle or rounded square
// drawn in its rectangle, filled unless transparent.
class ShapeWidget : public QWidget {
  Q_OBJECT

 public:
  explicit ShapeWidget(QWidget* parent = nullptr) : QWidget(parent) {}
  int shape() const { return shape_; }
  void setShape(int shape);
  bool transparent() const { return transparent_; }
  void setTransparent(bool transparent);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int shape_ = kShapeRectangle;
  bool transparent_ = false;
};

// The region of the pieces, combined by exclusive or in their order.
QRegion RegionOfPieces(const std::vector<RegionPiece>& pieces);

// The frames and shapes of the form, in the order of its children (depth first), with their
// rectangles in the form's pixels.
std::vector<FormControl> FormControls(const QWidget& form);

}  // namespace korvane::platform

namespace korvane::modCommonFunctions {

// Gives a borderless form the region of its frames and shapes. A form with a border is left as
// it is, after the message "Change the borderstyle to 0!" (titled "ACK!", not shown without a
// dialog service); false then.
bool SetFormRegionFromControls(platform::Dialogs* dialogs, QWidget& form);
// Gives the form back its whole rectangle.
void ResetFormRegion(QWidget& form);

}  // namespace korvane::modCommonFunctions
