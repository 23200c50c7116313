/*
 * Turns the pictures' scales, line styles, brushes and fonts into Qt calls on a painter that the
 * caller owns. The mapping functions only compute; the painting ones change the painter. PrintAt
 * leaves its font and pen set and FillPixelPolygon leaves the pen off, while PrintRotatedAt
 * restores what it found. A caller that remembers its pen must therefore set it again after the
 * first two.
 */
#include "platform/ui/qtpainting.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <QFontMetricsF>
#include <QImage>
#include <QPainterPath>
#include <QPen>
#include <QPolygon>
#include <QString>

#include "platform/ui/qtpicture.h"

namespace korvane::platform::qtpaint {

namespace {

Qt::BrushStyle HatchOf(int hatch) {
  switch (hatch) {
    case kHatchVertical: return Qt::VerPattern;
    case kHatchForwardDiagonal: return Qt::FDiagPattern;
    case kHatchBackwardDiagonal: return Qt::BDiagPattern;
    case kHatchCross: return Qt::CrossPattern;
    case kHatchDiagonalCross: return Qt::DiagCrossPattern;
    default: return Qt::HorPattern;
  }
}

// The pattern as a texture whose white pixels are transparent.
QImage PatternTexture(const FillPattern& pattern) {
  // The format needs an alpha channel, or the white pixels could not let the ground beneath show
  // through.
  QImage texture(FillPattern::kSize, FillPattern::kSize, QImage::Format_ARGB32);
  for (int y = 0; y < FillPattern::kSize; ++y) {
    for (int x = 0; x < FillPattern::kSize; ++x) {
      const Colour c = pattern.at(x, y);
      texture.setPixelColor(x, y, c == kWhite ? QColor(0, 0, 0, 0) : ToQColor(c));
    }
  }
  return texture;
}

// Four corners of an axis-parallel rectangle, in either turn.
bool IsRectangle(const QPolygon& p) {
  // A ring that repeats its first point at the end has five points, so it is not taken for a
  // rectangle and goes the way of the path.
  if (p.size() != 4) return false;
  const bool acrossFirst = p[0].y() == p[1].y() && p[1].x() == p[2].x() && p[2].y() == p[3].y() && p[3].x() == p[0].x();
  const bool upFirst = p[0].x() == p[1].x() && p[1].y() == p[2].y() && p[2].x() == p[3].x() && p[3].y() == p[0].y();
  return acrossFirst || upFirst;
}

}  // namespace

QPointF WorldToDevice(const PictureScale& scale, int width, int height, double x, double y) {
  // With left 100, scale width 200 and 800 pixels, x = 150 lands at 50 * 800 / 200 = 200. A
  // negative scale height makes y grow upwards: with top 50, height -100 and 400 pixels, y = 25
  // lands at -25 * 400 / -100 = 100.
  return {(x - scale.left) * width / scale.width, (y - scale.top) * height / scale.height};
}

double WorldLengthToDevice(const PictureScale& scale, int width, double length) {
  // The absolute value keeps a length positive where the scale runs from right to left.
  return length * width / std::fabs(scale.width);
}

Qt::PenStyle PenStyleOf(int style) {
  switch (style) {
    case kDash: return Qt::DashLine;
    case kDot: return Qt::DotLine;
    case kDashDot: return Qt::DashDotLine;
    case kDashDotDot: return Qt::DashDotDotLine;
    case kInvisible: return Qt::NoPen;
    default: return Qt::SolidLine;
  }
}

QPen LinePen(Colour colour, double width, int style) {
  QPen pen(ToQColor(colour), width, PenStyleOf(style));
  pen.setCosmetic(true);
  return pen;
}

bool FillPixelPolygon(QPainter& painter, const std::vector<PixelPoint>& points, const FillBrush& brush) {
  if (points.size() < 3) return false;
  QPolygon polygon;
  for (const PixelPoint& p : points) polygon << QPoint(p.x, p.y);
  painter.setPen(Qt::NoPen);
  // The bounding rectangle of a QPolygon includes both end points: corners at 0 and 10 make it 11
  // pixels wide. Taking one off at the right and bottom leaves pixels 0 to 9, so neighbouring
  // cells do not overlap.
  if (brush.kind == FillBrush::Kind::Solid && IsRectangle(polygon)) {
    // The same pixels as the polygon's path, without its set-up: a flood paints many thousand
    // cells.
    painter.fillRect(polygon.boundingRect().adjusted(0, 0, -1, -1), ToQColor(brush.colour));
    return true;
  }
  QPainterPath path;
  path.addPolygon(polygon);
  path.closeSubpath();
  path.setFillRule(Qt::OddEvenFill);
  switch (brush.kind) {
    case FillBrush::Kind::Solid:
      painter.fillPath(path, QBrush(ToQColor(brush.colour)));
      break;
    case FillBrush::Kind::Hatch:
      painter.fillPath(path, QBrush(ToQColor(brush.colour), HatchOf(brush.hatchStyle)));
      break;
    case FillBrush::Kind::Pattern:
      painter.fillPath(path, QBrush(PatternTexture(brush.pattern)));
      break;
  }
  return true;
}

void PrintAt(QPainter& painter, const QFont& font, Colour colour, QPointF topLeft, const std::string& text) {
  painter.setFont(font);
  painter.setPen(ToQColor(colour));
  const QFontMetricsF metrics(font, painter.device());
  // Qt places text by its baseline, so the ascent is added to the top: a top of 100 and an ascent
  // of 12 give a baseline at 112.
  painter.drawText(QPointF(topLeft.x(), topLeft.y() + metrics.ascent()), QString::fromStdString(text));
}

void PrintRotatedAt(QPainter& painter, const FontSpec& spec, Colour colour, QPointF topLeft, const std::string& text,
                    double angle) {
  QPaintDevice* device = painter.device();
  QFont font(QString::fromStdString(spec.face));
  font.setWeight(static_cast<QFont::Weight>(std::clamp(spec.weight, 1, 1000)));
  const int height = std::abs(spec.height);
  if (height > 0) {
    font.setPixelSize(height);
    if (spec.height > 0) {
      // A positive height is the cell height (ascent and descent) rather than the em size.
      const double cell = QFontMetricsF(font, device).height();
      // The cell is measured with the em size set to the wanted height, then the em is shrunk in
      // proportion. For a height of 20 whose cell measures 23, 20 * 20 / 23 = 17.4 gives 17
      // pixels. The lower bound of 1 keeps the size one that Qt accepts.
      if (cell > 0.0) font.setPixelSize(std::max(1, static_cast<int>(std::lround(height * height / cell))));
    }
  }
  painter.save();
  painter.setFont(font);
  painter.setPen(ToQColor(colour));
  // Moving the origin first makes the rotation turn about the text's corner; in the other order
  // the corner itself would swing about the device's origin.
  painter.translate(topLeft);
  painter.rotate(-angle);  // device y points down: counter-clockwise on the screen
  painter.drawText(QPointF(0.0, QFontMetricsF(font, device).ascent()), QString::fromStdString(text));
  painter.restore();
}

}  // namespace korvane::platform::qtpaint
