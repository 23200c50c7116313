/*
 * Cuts a borderless form to the outline of its frames and shapes. The widget tree is flattened
 * into a list of controls, the list becomes areas, and the areas are merged into one QRegion that
 * is set as the form's mask. ShapeWidget paints from the same area calculation, so what it draws
 * follows the outline that the mask uses.
 */
#include "platform/ui/formregion.h"

#include <QGroupBox>
#include <QPainter>
#include <QPainterPath>

#include "platform/dialogs.h"

namespace korvane::platform {

void ShapeWidget::setShape(int shape) {
  shape_ = shape;
  update();
}

void ShapeWidget::setTransparent(bool transparent) {
  transparent_ = transparent;
  update();
}

void ShapeWidget::paintEvent(QPaintEvent*) {
  // The shape is passed as not transparent, at its own origin, to get its one full area instead of
  // the two of a ring. Transparency only decides the brush below.
  const std::vector<RegionPiece> pieces =
      FormRegionPieces({{FormControl::Kind::Shape, 0.0, 0.0, static_cast<double>(width()),
                         static_cast<double>(height()), shape_, false}});
  QPainter painter(this);
  painter.setPen(palette().color(QPalette::WindowText));
  painter.setBrush(transparent_ ? QBrush(Qt::NoBrush) : palette().brush(QPalette::Window));
  const RegionPiece& p = pieces.front();
  // The pen draws the right and bottom edges one pixel beyond the rectangle's size. A shape 20
  // wide gets width 19, so its right edge falls on column 19, its last.
  const QRectF rect(p.left, p.top, p.right - p.left - 1, p.bottom - p.top - 1);
  switch (p.kind) {
    case RegionPiece::Kind::Ellipse: painter.drawEllipse(rect); break;
    case RegionPiece::Kind::RoundedRectangle:
      // The piece holds the full size of the corner ellipse while Qt takes radii, hence the
      // halves.
      painter.drawRoundedRect(rect, p.cornerWidth / 2.0, p.cornerHeight / 2.0);
      break;
    case RegionPiece::Kind::Rectangle: painter.drawRect(rect); break;
  }
}

QRegion RegionOfPieces(const std::vector<RegionPiece>& pieces) {
  QRegion region;
  for (const RegionPiece& p : pieces) {
    const QRect rect(p.left, p.top, p.right - p.left, p.bottom - p.top);
    // The inner area of a transparent shape two pixels wide runs from 1 to 1 and is skipped here,
    // leaving the outer area whole.
    if (rect.isEmpty()) continue;
    QRegion piece;
    switch (p.kind) {
      case RegionPiece::Kind::Rectangle: piece = QRegion(rect); break;
      case RegionPiece::Kind::Ellipse: piece = QRegion(rect, QRegion::Ellipse); break;
      case RegionPiece::Kind::RoundedRectangle: {
        QPainterPath path;
        path.addRoundedRect(QRectF(rect), p.cornerWidth / 2.0, p.cornerHeight / 2.0);
        piece = QRegion(path.toFillPolygon().toPolygon());
        break;
      }
    }
    // A pixel stays when an odd number of pieces covers it, so a third frame nested in two others
    // shows again.
    region = region.xored(piece);
  }
  return region;
}

std::vector<FormControl> FormControls(const QWidget& form) {
  std::vector<FormControl> controls;
  // The lambda receives itself as `self` in order to recurse. A control is listed before those
  // inside it.
  const auto visit = [&](const auto& self, const QWidget& parent) -> void {
    for (QObject* child : parent.children()) {
      auto* widget = qobject_cast<QWidget*>(child);
      if (widget == nullptr || widget->isWindow()) continue;
      // Positions are taken relative to the form, not the parent: a shape at (5, 5) in a frame at
      // (20, 30) gives (25, 35).
      const QPoint at = widget->mapTo(&form, QPoint(0, 0));
      FormControl c{FormControl::Kind::Other, static_cast<double>(at.x()), static_cast<double>(at.y()),
                    static_cast<double>(widget->width()), static_cast<double>(widget->height()), 0,
                    false};
      if (qobject_cast<QGroupBox*>(widget) != nullptr) {
        c.kind = FormControl::Kind::Frame;
      } else if (auto* shape = qobject_cast<ShapeWidget*>(widget)) {
        c.kind = FormControl::Kind::Shape;
        c.shape = shape->shape();
        c.transparent = shape->transparent();
      }
      if (c.kind != FormControl::Kind::Other) controls.push_back(c);
      // Widgets of other kinds are searched too, so a shape inside a plain container still counts.
      self(self, *widget);
    }
  };
  visit(visit, form);
  return controls;
}

}  // namespace korvane::platform

namespace korvane::modCommonFunctions {

bool SetFormRegionFromControls(platform::Dialogs* dialogs, QWidget& form) {
  if (!form.windowFlags().testFlag(Qt::FramelessWindowHint)) {
    if (dialogs != nullptr) dialogs->MessageBox("Change the borderstyle to 0!", platform::mb::Critical, "ACK!");
    return false;
  }
  // The mask is a snapshot of the present layout; after controls move or change size this must be
  // called again.
  form.setMask(platform::RegionOfPieces(platform::FormRegionPieces(platform::FormControls(form))));
  return true;
}

void ResetFormRegion(QWidget& form) { form.clearMask(); }

}  // namespace korvane::modCommonFunctions
