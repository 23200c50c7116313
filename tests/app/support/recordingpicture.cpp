/*
 * Each drawing call becomes a Primitive appended to primitives in call order, stamped with the
 * draw style and width in force, so a test can check a drawing without a real surface. Text sizes
 * are computed from the font size and the scale, pixel reads are answered from a table, and image
 * copies get numbers by which later Image entries refer to them. Describe turns an entry into text
 * for comparison.
 */
#include "recordingpicture.h"

#include <sstream>

namespace korvane::doubles {

// The pen is copied at the time of the call, so a later change of style or width leaves earlier
// entries as they were.
Primitive RecordingPicture::WithPen(Primitive::Kind kind) const {
  Primitive p;
  p.kind = kind;
  p.style = style_;
  p.width = width_;
  return p;
}

std::string Primitive::Describe() const {
  // Indexed by the value of kind, so the names must stand in the order of the enumerators; a new
  // kind needs its name at the same position.
  static const char* const kNames[] = {"Line", "Circle", "Print", "Fill", "Style", "Width", "Clear", "Refresh", "Image"};
  std::ostringstream out;
  // Seventeen significant digits keep different doubles apart in the text; 0.1 prints as
  // 0.10000000000000001.
  out.precision(17);
  out << kNames[static_cast<int>(kind)] << " style " << style << " width " << width;
  switch (kind) {
    case Kind::Line: out << " " << x1 << "," << y1 << " " << x2 << "," << y2 << " colour " << colour; break;
    case Kind::Circle: out << " " << x1 << "," << y1 << " r " << radius << " colour " << colour; break;
    case Kind::Print:
      out << " " << x1 << "," << y1 << " '" << text << "' size " << fontSize << " colour " << colour;
      // Print passes an empty font, so its text ends at the colour; the angle is shown only
      // together with a named face.
      if (!font.face.empty())
        out << " font " << font.face << " " << font.height << " " << font.weight << " angle " << angle;
      break;
    case Kind::Fill:
      out << " brush " << static_cast<int>(brush.kind) << " hatch " << brush.hatchStyle << " colour " << brush.colour;
      for (const auto& p : points) out << " " << p.x << "," << p.y;
      break;
    case Kind::Image:
      out << " image " << image << " into " << rect.left << "," << rect.top << " " << rect.width << "x" << rect.height
          << " from " << sourceWidth << "x" << sourceHeight << " alpha " << alpha;
      break;
    // The remaining kinds carry nothing beyond the style and width already written.
    default: break;
  }
  return out.str();
}

std::vector<std::string> RecordingPicture::Descriptions() const {
  std::vector<std::string> out;
  for (const auto& p : primitives) out.push_back(p.Describe());
  return out;
}

std::vector<Primitive> RecordingPicture::Of(Primitive::Kind kind) const {
  std::vector<Primitive> out;
  for (const auto& p : primitives)
    if (p.kind == kind) out.push_back(p);
  return out;
}

void RecordingPicture::SetDrawStyle(int style) {
  // Set before WithPen runs, so the Style entry carries the new value.
  style_ = style;
  primitives.push_back(WithPen(Primitive::Kind::Style));
}

void RecordingPicture::SetDrawWidth(int width) {
  width_ = width;
  primitives.push_back(WithPen(Primitive::Kind::Width));
}

void RecordingPicture::Line(double x1, double y1, double x2, double y2, Colour colour) {
  Primitive p = WithPen(Primitive::Kind::Line);
  p.x1 = x1;
  p.y1 = y1;
  p.x2 = x2;
  p.y2 = y2;
  p.colour = colour;
  primitives.push_back(p);
}

void RecordingPicture::Circle(double x, double y, double radius, Colour colour) {
  Primitive p = WithPen(Primitive::Kind::Circle);
  p.x1 = x;
  p.y1 = y;
  p.radius = radius;
  p.colour = colour;
  primitives.push_back(p);
}

double RecordingPicture::TextWidth(const std::string& text) const {
  // Counts half the font size in pixels for each byte, then converts to scale units: 5 bytes at
  // size 8 are 20 pixels, which is 10 units when a scale width of 100 spans 200 pixels.
  return 0.5 * fontSize_ * static_cast<double>(text.size()) * scale_.width / pixelWidth_;
}

double RecordingPicture::TextHeight(const std::string&) const {
  // Size 9 gives 12 pixels, or 6 units when a scale height of 50 spans 100 pixels. The text is
  // ignored, so line breaks add nothing.
  return fontSize_ * 4.0 / 3.0 * scale_.height / pixelHeight_;
}

void RecordingPicture::Print(double x, double y, const std::string& text) { PrintText(x, y, text, {}, 0.0); }

void RecordingPicture::PrintRotated(double x, double y, const std::string& text,
                                    const platform::FontSpec& font, double angle) {
  PrintText(x, y, text, font, angle);
}

void RecordingPicture::PrintText(double x, double y, const std::string& text, const platform::FontSpec& font,
                                 double angle) {
  Primitive p = WithPen(Primitive::Kind::Print);
  p.x1 = x;
  p.y1 = y;
  p.text = text;
  p.colour = fore_;
  p.fontSize = fontSize_;
  p.font = font;
  p.angle = angle;
  primitives.push_back(p);
}

Colour RecordingPicture::PixelColour(int px, int py) const {
  // Logged before the bounds check, so reads outside the picture are listed too.
  pixelReads.push_back({px, py});
  if (px < 0 || py < 0 || px >= pixelWidth_ || py >= pixelHeight_) return -1;
  const auto it = pixels.find({px, py});
  // Drawing calls do not touch pixels; a point without an entry there reads as background.
  return it == pixels.end() ? background : it->second;
}

bool RecordingPicture::FillPolygon(const std::vector<platform::PixelPoint>& points,
                                   const platform::FillBrush& brush) {
  Primitive p = WithPen(Primitive::Kind::Fill);
  p.points = points;
  p.brush = brush;
  primitives.push_back(p);
  // The entry is kept even when the fill reports failure, so a test can still see the attempt.
  return fillSucceeds;
}

void RecordingPicture::Clear() { primitives.push_back(WithPen(Primitive::Kind::Clear)); }

void RecordingPicture::Refresh() { primitives.push_back(WithPen(Primitive::Kind::Refresh)); }

std::shared_ptr<const platform::PictureImage> RecordingPicture::CopyImage() const {
  // The counter rises before use, giving each copy from this picture its own number.
  return std::make_shared<RecordedImage>(++imageCopies, pixelWidth_, pixelHeight_, primitives);
}

bool RecordingPicture::StretchImage(const platform::PictureImage& image, const platform::PixelRect& destination,
                                    int sourceWidth, int sourceHeight) {
  // Recorded as an Image entry with alpha 255, the same as a blend at 255.
  return BlendImage(image, destination, sourceWidth, sourceHeight, 255);
}

bool RecordingPicture::BlendImage(const platform::PictureImage& image, const platform::PixelRect& destination,
                                  int sourceWidth, int sourceHeight, int alpha) {
  const auto* copy = dynamic_cast<const RecordedImage*>(&image);
  // Only a RecordedImage has a number to record. Another kind of image, or imagesSucceed being
  // false, returns false and, unlike FillPolygon, adds no entry.
  if (copy == nullptr || !imagesSucceed) return false;
  Primitive p = WithPen(Primitive::Kind::Image);
  p.image = copy->number;
  p.rect = destination;
  p.sourceWidth = sourceWidth;
  p.sourceHeight = sourceHeight;
  p.alpha = alpha;
  primitives.push_back(p);
  return true;
}

}  // namespace korvane::doubles
