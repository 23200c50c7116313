/*
 * Draws in world coordinates straight onto a painter that the caller has opened on a page. Each
 * drawing call maps its points through the current scale with the qtpaint functions and sets the
 * pen, brush or font it needs, so only the clip carries over between calls. The device's size is
 * read once, on construction, so one object fits one page size.
 */
#include "platform/ui/pagepicture.h"

#include <cmath>

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QString>

#include "platform/ui/qtpainting.h"
#include "platform/ui/qtpicture.h"

namespace korvane::platform {

namespace {

constexpr double kScreenDotsPerInch = 96.0;

bool Finite(double a, double b) { return std::isfinite(a) && std::isfinite(b); }

}  // namespace

// The painter must already be open, since its device is asked for size and resolution here. At
// 1200 dots per inch the pen scale is 1200 / 96 = 12.5, so a pen of width 2 comes out 25 device
// pixels wide.
PagePicture::PagePicture(QPainter& painter)
    : painter_(painter),
      width_(painter.device()->width()),
      height_(painter.device()->height()),
      penScale_(painter.device()->logicalDpiX() / kScreenDotsPerInch) {
  font_.setPointSizeF(8.25);
  painter_.setBackgroundMode(Qt::TransparentMode);
}

void PagePicture::ClipTo(const PixelRect& r) { painter_.setClipRect(QRect(r.left, r.top, r.width, r.height)); }

void PagePicture::LiftClip() { painter_.setClipping(false); }

QPointF PagePicture::ToDevice(double x, double y) const {
  return qtpaint::WorldToDevice(scale_, width_, height_, x, y);
}

void PagePicture::UsePen(Colour colour) {
  painter_.setPen(qtpaint::LinePen(colour, penWidth_ * penScale_, style_));
  painter_.setBrush(Qt::NoBrush);
}

void PagePicture::Line(double x1, double y1, double x2, double y2, Colour colour) {
  if (style_ == kInvisible || !Finite(x1, y1) || !Finite(x2, y2)) return;
  UsePen(colour);
  painter_.drawLine(ToDevice(x1, y1), ToDevice(x2, y2));
}

void PagePicture::Circle(double x, double y, double radius, Colour colour) {
  if (style_ == kInvisible || !Finite(x, y) || !std::isfinite(radius)) return;
  UsePen(colour);
  // The radius is scaled along x only, so a circle stays round even where the two axes have
  // different scales.
  const double r = qtpaint::WorldLengthToDevice(scale_, width_, std::fabs(radius));
  painter_.drawEllipse(ToDevice(x, y), r, r);
}

void PagePicture::SetFontSize(double points) {
  if (points > 0.0) font_.setPointSizeF(points);
}

double PagePicture::TextWidth(const std::string& text) const {
  const QFontMetricsF metrics(font_, painter_.device());
  // The inverse of ToDevice's scaling: 50 device units on a page 1000 wide, with a scale width of
  // 200, are 10 world units.
  return metrics.horizontalAdvance(QString::fromStdString(text)) * scale_.width / width_;
}

double PagePicture::TextHeight(const std::string&) const {
  const QFontMetricsF metrics(font_, painter_.device());
  return metrics.height() * scale_.height / height_;
}

void PagePicture::Print(double x, double y, const std::string& text) {
  if (!Finite(x, y)) return;
  qtpaint::PrintAt(painter_, font_, fore_, ToDevice(x, y), text);
}

void PagePicture::PrintRotated(double x, double y, const std::string& text, const FontSpec& spec, double angle) {
  if (!Finite(x, y) || !std::isfinite(angle)) return;
  // The font comes from the spec alone; SetFontSize has no effect on rotated text.
  qtpaint::PrintRotatedAt(painter_, spec, fore_, ToDevice(x, y), text, angle);
}

// Nothing can be read back from a page, so the answer is -1, as QtPicture gives for a point
// outside its image.
Colour PagePicture::PixelColour(int, int) const { return -1; }

bool PagePicture::FillPolygon(const std::vector<PixelPoint>& points, const FillBrush& brush) {
  return qtpaint::FillPixelPolygon(painter_, points, brush);
}

void PagePicture::Clear() { painter_.fillRect(QRect(0, 0, width_, height_), ToQColor(back_)); }

}  // namespace korvane::platform
