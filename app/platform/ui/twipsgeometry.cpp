/*
 * Sets and reads a widget's rectangle through one pair of opposite unit conversions.
 */
#include "platform/ui/twipsgeometry.h"

#include <QWidget>

namespace korvane::platform {

void SetGeometryTwips(QWidget* widget, const TwipsRect& rect) {
  // The horizontal resolution scales top and height too; GeometryTwips must use the same one.
  const int dpi = widget->logicalDpiX();
  widget->setGeometry(TwipsToPixels(rect.left, dpi), TwipsToPixels(rect.top, dpi), TwipsToPixels(rect.width, dpi),
                      TwipsToPixels(rect.height, dpi));
}

TwipsRect GeometryTwips(const QWidget* widget) {
  const int dpi = widget->logicalDpiX();
  // Excludes any window frame, matching what setGeometry takes.
  const QRect g = widget->geometry();
  return {PixelsToTwips(g.x(), dpi), PixelsToTwips(g.y(), dpi), PixelsToTwips(g.width(), dpi),
          PixelsToTwips(g.height(), dpi)};
}

}  // namespace korvane::platform
