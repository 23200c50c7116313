/*
 * Draws on an image in memory in two ways that must not overlap: through a QPainter kept open
 * between calls, and by working on the pixels directly. Painter opens the painter on demand, and
 * code that reads, copies or replaces the image calls EndPainting first. The pen last set is
 * remembered, so code that changes the painter's pen in another way must clear penValid_. Refresh
 * closes the painter and calls the handler that shows the result.
 */
#include "platform/ui/qtpicture.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <QFontMetricsF>
#include <QPainter>
#include <QString>

#include "platform/ui/qtpainting.h"

namespace korvane::platform {

namespace {

// Screen resolution of the pictures, so that font sizes in points match the screen.
constexpr int kDotsPerMetre = 3780;  // 96 dots per inch

QImage NewImage(int width, int height) {
  // An image with no width or height would be null and could not be painted on, so a size of 0 or
  // less becomes 1.
  QImage image(width > 0 ? width : 1, height > 0 ? height : 1, QImage::Format_RGB32);
  image.setDotsPerMeterX(kDotsPerMetre);
  image.setDotsPerMeterY(kDotsPerMetre);
  return image;
}

bool Finite(double a, double b) { return std::isfinite(a) && std::isfinite(b); }

// A copy of a QtPicture's image.
class QtPictureImage : public PictureImage {
 public:
  explicit QtPictureImage(QImage copy) : image(std::move(copy)) {}
  int Width() const override { return image.width(); }
  int Height() const override { return image.height(); }
  const QImage image;
};

}  // namespace

QColor ToQColor(Colour colour) { return QColor(RedOf(colour), GreenOf(colour), BlueOf(colour)); }

QtPicture::QtPicture(int pixelWidth, int pixelHeight) : image_(NewImage(pixelWidth, pixelHeight)) {
  font_.setPointSizeF(8.25);
  // A new QImage holds undefined pixels until it is filled.
  Clear();
}

void QtPicture::Resize(int pixelWidth, int pixelHeight) {
  // The painter points at the image about to be replaced, so it has to end first.
  EndPainting();
  image_ = NewImage(pixelWidth, pixelHeight);
  background_ = QImage();
  Clear();
}

QPointF QtPicture::ToDevice(double x, double y) const {
  return qtpaint::WorldToDevice(scale_, image_.width(), image_.height(), x, y);
}

double QtPicture::ToDeviceLengthX(double length) const {
  return qtpaint::WorldLengthToDevice(scale_, image_.width(), length);
}

QPainter& QtPicture::Painter() {
  if (!painter_) {
    painter_ = std::make_unique<QPainter>(&image_);
    painter_->setBackgroundMode(Qt::TransparentMode);
    // A newly opened painter has Qt's default pen, whatever was remembered from the one before.
    penValid_ = false;
  }
  return *painter_;
}

// Sets the pen only when the colour, width or style differs from the last one, which spares the
// work in long runs of like lines. The test covers everything LinePen is given; a further pen
// property would have to join it.
QPainter& QtPicture::PenPainter(Colour colour) {
  QPainter& painter = Painter();
  if (!penValid_ || penColour_ != colour || penWidth_ != width_ || penStyle_ != style_) {
    painter.setPen(qtpaint::LinePen(colour, width_, style_));
    penColour_ = colour;
    penWidth_ = width_;
    penStyle_ = style_;
    penValid_ = true;
  }
  return painter;
}

// Destroying the painter finishes its work on the image. The method is const because reading
// methods such as PixelColour and CopyImage need it too.
void QtPicture::EndPainting() const { painter_.reset(); }

void QtPicture::Line(double x1, double y1, double x2, double y2, Colour colour) {
  if (style_ == kInvisible || !Finite(x1, y1) || !Finite(x2, y2)) return;
  PenPainter(colour).drawLine(ToDevice(x1, y1), ToDevice(x2, y2));
}

// Draws a line only where the image still has the back colour, so that what is already drawn stays
// on top. This holds for solid lines within one pixel row or column; dashed and slanting ones go
// to Line and cover what they cross.
void QtPicture::LineBeneath(double x1, double y1, double x2, double y2, Colour colour) {
  if (style_ == kInvisible || !Finite(x1, y1) || !Finite(x2, y2)) return;
  const QPointF a = ToDevice(x1, y1), b = ToDevice(x2, y2);
  // Rows and columns are compared as whole pixels: y values of 10.2 and 10.9 both lie in row 10,
  // so the line counts as level.
  const bool level = std::floor(a.y()) == std::floor(b.y()), upright = std::floor(a.x()) == std::floor(b.x());
  if (style_ != kSolid || (!level && !upright)) {
    Line(x1, y1, x2, y2, colour);
    return;
  }
  EndPainting();
  // The top byte is masked off here and in the comparison below, so that only red, green and blue
  // decide whether a pixel is still bare.
  const QRgb back = ToQColor(back_).rgb() & 0xffffff, pen = ToQColor(colour).rgb();
  // The pixels of the pen's width across the line, from its row or column on.
  const double along0 = level ? std::min(a.x(), b.x()) : std::min(a.y(), b.y());
  const double along1 = level ? std::max(a.x(), b.x()) : std::max(a.y(), b.y());
  const int across = static_cast<int>(std::floor(level ? a.y() : a.x()));
  const int limit = level ? image_.width() : image_.height();
  // The ends are cut to the image: across 100 columns, a line from -20 to 250 covers 0 to 99. For
  // a line wholly to one side, first ends up greater than last and nothing is drawn.
  const int first = static_cast<int>(std::max(0.0, std::floor(along0)));
  const int last = static_cast<int>(std::min(static_cast<double>(limit - 1), std::floor(along1)));
  for (int w = 0; w < std::max(width_, 1); ++w) {
    const int line = across + w;
    if (line < 0 || line >= (level ? image_.height() : image_.width())) continue;
    for (int k = first; k <= last; ++k) {
      const int px = level ? k : line, py = level ? line : k;
      if ((image_.pixel(px, py) & 0xffffff) == back) image_.setPixel(px, py, pen);
    }
  }
}

void QtPicture::Circle(double x, double y, double radius, Colour colour) {
  if (style_ == kInvisible || !Finite(x, y) || !std::isfinite(radius)) return;
  QPainter& painter = PenPainter(colour);
  painter.setBrush(Qt::NoBrush);
  // Only the x scale counts, so the circle is round in pixels even where the axes differ.
  const double r = ToDeviceLengthX(std::fabs(radius));
  painter.drawEllipse(ToDevice(x, y), r, r);
}

void QtPicture::SetFontSize(double points) {
  if (points > 0.0) font_.setPointSizeF(points);
}

double QtPicture::TextWidth(const std::string& text) const {
  // Measuring against the image applies its 96 dots per inch, the same resolution the text is
  // printed at.
  const QFontMetricsF metrics(font_, &image_);
  // Pixels back to world units: 30 pixels on an image 800 wide, with a scale width of 200, are
  // 7.5.
  return metrics.horizontalAdvance(QString::fromStdString(text)) * scale_.width / image_.width();
}

double QtPicture::TextHeight(const std::string&) const {
  const QFontMetricsF metrics(font_, &image_);
  return metrics.height() * scale_.height / image_.height();
}

void QtPicture::Print(double x, double y, const std::string& text) {
  if (!Finite(x, y)) return;
  qtpaint::PrintAt(Painter(), font_, fore_, ToDevice(x, y), text);
  // PrintAt has put the text's pen on the shared painter, so the next line has to set its own
  // again.
  penValid_ = false;
}

void QtPicture::PrintRotated(double x, double y, const std::string& text, const FontSpec& spec,
                             double angle) {
  if (!Finite(x, y) || !std::isfinite(angle)) return;
  qtpaint::PrintRotatedAt(Painter(), spec, fore_, ToDevice(x, y), text, angle);
  penValid_ = false;
}

Colour QtPicture::PixelColour(int px, int py) const {
  if (px < 0 || py < 0 || px >= image_.width() || py >= image_.height()) return -1;
  // Closing the painter lets the pixel be read directly. Reads in a row cost little, but each
  // return to drawing opens a new painter.
  EndPainting();
  const QRgb c = image_.pixel(px, py);
  return RGB(qRed(c), qGreen(c), qBlue(c));
}

bool QtPicture::FillPolygon(const std::vector<PixelPoint>& points, const FillBrush& brush) {
  if (points.size() < 3) return false;
  // The fill switches the painter's pen off, so the remembered pen no longer matches it.
  penValid_ = false;
  return qtpaint::FillPixelPolygon(Painter(), points, brush);
}

void QtPicture::Clear() {
  EndPainting();
  // The kept background serves only while its size matches the image; otherwise the plain back
  // colour is used. It is copied, so drawing afterwards leaves the kept one as it was.
  if (!background_.isNull() && background_.size() == image_.size())
    image_ = background_.copy();
  else
    image_.fill(ToQColor(back_));
}

// Makes the image as it now stands what Clear brings back, in place of the plain back colour.
// Resize drops it.
void QtPicture::KeepAsBackground() {
  EndPainting();
  background_ = image_.copy();
}

void QtPicture::Refresh() {
  // Painting ends before the handler runs, since the handler's purpose is to have the image read
  // and shown.
  EndPainting();
  if (onRefresh_) onRefresh_();
}

// The copy shares the pixels until either image is painted on (QImage copies on write).
std::shared_ptr<const PictureImage> QtPicture::CopyImage() const {
  EndPainting();
  return std::make_shared<QtPictureImage>(image_);
}

bool QtPicture::DrawImage(const PictureImage& image, const PixelRect& destination, int sourceWidth,
                          int sourceHeight, double opacity) {
  const auto* copy = dynamic_cast<const QtPictureImage*>(&image);
  // False means that the image did not come from a QtPicture. An empty rectangle or full
  // transparency draws nothing and still returns true.
  if (copy == nullptr) return false;
  if (destination.width <= 0 || destination.height <= 0 || sourceWidth <= 0 || sourceHeight <= 0) return true;
  // Opacity becomes one of 256 steps: 0.5 gives 127.5, rounded to 128.
  const int alpha = static_cast<int>(std::lround(std::clamp(opacity, 0.0, 1.0) * 255.0));
  if (alpha == 0) return true;
  EndPainting();
  const QImage& source = copy->image;
  // The loops below treat scan lines as rows of 32-bit QRgb values in one format; an image in
  // another format goes through a QPainter instead.
  if (source.format() != image_.format() || source.format() != QImage::Format_RGB32) {
    QPainter painter(&image_);
    painter.setOpacity(alpha / 255.0);
    painter.drawImage(QRect(destination.left, destination.top, destination.width, destination.height), source,
                      QRect(0, 0, sourceWidth, sourceHeight));
    return true;
  }
  const int w = image_.width(), h = image_.height();
  // The whole image onto a picture of its size: the picture takes its pixels.
  if (alpha == 255 && destination == PixelRect{0, 0, w, h} && sourceWidth == w && sourceHeight == h &&
      source.size() == image_.size()) {
    // The assignment shares the pixels instead of copying them; QImage separates the two when
    // either is next changed.
    image_ = source;
    return true;
  }
  // A block transfer of whole pixels (nearest source pixel, no smoothing), blended per channel
  // with the constant alpha; parts outside either image are left out.
  const int x0 = std::max(0, destination.left), x1 = std::min(w, destination.left + destination.width);
  const int y0 = std::max(0, destination.top), y1 = std::min(h, destination.top + destination.height);
  if (x0 >= x1 || y0 >= y1) return true;
  // The source column for each destination column is worked out once here and used again for every
  // row.
  std::vector<int> columns(static_cast<std::size_t>(x1 - x0));
  for (int x = x0; x < x1; ++x) {
    const long long offset = x - destination.left;
    // Takes the source pixel under the centre of the destination pixel, (offset + 0.5) * source /
    // destination, doubled to stay in whole numbers. With 4 source pixels on 8, offset 5 gives 11
    // * 4 / 16 = 2. The 64-bit offset keeps the products from overflowing an int.
    columns[static_cast<std::size_t>(x - x0)] =
        static_cast<int>((2 * offset + 1) * sourceWidth / (2LL * destination.width));
  }
  for (int y = y0; y < y1; ++y) {
    const long long offset = y - destination.top;
    const int sy = static_cast<int>((2 * offset + 1) * sourceHeight / (2LL * destination.height));
    if (sy < 0 || sy >= source.height()) continue;
    const auto* from = reinterpret_cast<const QRgb*>(source.constScanLine(sy));
    auto* to = reinterpret_cast<QRgb*>(image_.scanLine(y));
    for (int x = x0; x < x1; ++x) {
      const int sx = columns[static_cast<std::size_t>(x - x0)];
      if (sx < 0 || sx >= source.width()) continue;
      const QRgb s = from[sx];
      if (alpha == 255) {
        to[x] = s;
        continue;
      }
      const QRgb d = to[x];
      // Adding 127 rounds to the nearest value instead of down: 200 over 100 at alpha 128 gives
      // (25600 + 12700 + 127) / 255 = 150.
      const auto mix = [alpha](int a, int b) { return (a * alpha + b * (255 - alpha) + 127) / 255; };
      to[x] = qRgb(mix(qRed(s), qRed(d)), mix(qGreen(s), qGreen(d)), mix(qBlue(s), qBlue(d)));
    }
  }
  return true;
}

bool QtPicture::StretchImage(const PictureImage& image, const PixelRect& destination, int sourceWidth,
                             int sourceHeight) {
  return DrawImage(image, destination, sourceWidth, sourceHeight, 1.0);
}

bool QtPicture::BlendImage(const PictureImage& image, const PixelRect& destination, int sourceWidth, int sourceHeight,
                           int alpha) {
  // DrawImage multiplies by 255 and rounds, so the same whole alpha comes out again: 100 stays
  // 100.
  return DrawImage(image, destination, sourceWidth, sourceHeight, std::clamp(alpha, 0, 255) / 255.0);
}

}  // namespace korvane::platform

namespace korvane::platform {

// Loads the file anew on each call and stretches it over the rectangle between the two mapped
// corners. Corners that are not finite, an unreadable file or a target under half a pixel in
// either direction give false, with nothing drawn.
bool QtPicture::DrawImageFile(const std::string& file, double west, double north, double east, double south,
                              int alpha) {
  if (!Finite(west, north) || !Finite(east, south)) return false;
  const QImage source(QString::fromStdString(file));
  if (source.isNull()) return false;
  // Depending on the signs of the scale, the second corner can lie left of or above the first;
  // normalizing swaps the sides so that width and height are positive.
  const QRectF target = QRectF(ToDevice(west, north), ToDevice(east, south)).normalized();
  if (target.width() < 0.5 || target.height() < 0.5) return false;
  QPainter& painter = Painter();
  // The painter stays open for later calls, so without save and restore this opacity would carry
  // over to the lines and texts drawn next.
  painter.save();
  painter.setOpacity(std::clamp(alpha, 0, 255) / 255.0);
  painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
  painter.drawImage(target, source);
  painter.restore();
  penValid_ = false;
  return true;
}

}  // namespace korvane::platform
