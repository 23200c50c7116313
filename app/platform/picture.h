// The drawing target: a picture box with a user coordinate scale (world units) and a persistent
// image. The program draws every element, basemap and result through this interface; the Qt
// version paints on an image, the recording version keeps the primitives for tests.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/colour.h"

namespace korvane::platform {

// The user scale: world coordinates of the top-left corner and the extent of the picture.
// A north-up picture has a negative height.
struct PictureScale {
  double left = 0.0;
  double top = 0.0;
  double width = 1.0;
  double height = 1.0;
};

struct PixelPoint {
  int x = 0;
  int y = 0;
  bool operator==(const PixelPoint&) const = default;
};

// Line styles of a picture's pen.
enum LineStyle : int {
  kSolid = 0,
  kDash = 1,
  kDot = 2,
  kDashDot = 3,
  kDashDotDot = 4,
  kInvisible = 5,  // lines are drawn but do not show
  kInsideSolid = 6,
};

// Hatch styles of a fill brush.
enum HatchStyle : int {
  kHatchHorizontal = 0,
  kHatchVertical = 1,
  kHatchForwardDiagonal = 2,  // top-left to bottom-right
  kHatchBackwardDiagonal = 3,  // bottom-left to top-right
  kHatchCross = 4,
  kHatchDiagonalCross = 5,
};

// A 16 x 16 fill pattern, row by row from the top; white pixels leave the background showing.
struct FillPattern {
  static constexpr int kSize = 16;
  std::array<Colour, kSize * kSize> pixels{};
  FillPattern() { pixels.fill(kWhite); }
  Colour& at(int x, int y) { return pixels[y * kSize + x]; }
  Colour at(int x, int y) const { return pixels[y * kSize + x]; }
  bool operator==(const FillPattern&) const = default;
};

struct FillBrush {
  enum class Kind { Solid, Hatch, Pattern };
  Kind kind = Kind::Solid;
  int hatchStyle = kHatchHorizontal;  // for Kind::Hatch
  Colour colour = kBlack;             // for Kind::Solid and Kind::Hatch
  FillPattern pattern;                // for Kind::Pattern, already in its colours
  bool operator==(const FillBrush&) const = default;
};

// A font made for one text: the face, the height in device pixels (positive the cell height,
// negative the character height) and the weight (400 normal, 700 bold).
struct FontSpec {
  std::string face;
  int height = 0;
  int weight = 400;
  bool operator==(const FontSpec&) const = default;
};

// A rectangle of device pixels: its top-left corner and its size.
struct PixelRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool operator==(const PixelRect&) const = default;
};

// A copy of a picture's persistent image, held in memory; only the kind of picture that made it
// can draw it.
class PictureImage {
 public:
  virtual ~PictureImage() = default;
  virtual int Width() const = 0;
  virtual int Height() const = 0;
};

class Picture {
 public:
  virtual ~Picture() = default;

  virtual void SetScale(const PictureScale& scale) = 0;
  virtual PictureScale Scale() const = 0;
  // Size of the picture in device pixels.
  virtual int PixelWidth() const = 0;
  virtual int PixelHeight() const = 0;

  virtual void SetDrawStyle(int style) = 0;
  virtual int DrawStyle() const = 0;
  // Pen width in pixels.
  virtual void SetDrawWidth(int width) = 0;
  virtual int DrawWidth() const = 0;

  // Lines and circle outlines in world coordinates, with the current style and width. A circle's
  // radius is measured along the x axis of the scale, as picture boxes do.
  virtual void Line(double x1, double y1, double x2, double y2, Colour colour) = 0;
  virtual void Circle(double x, double y, double radius, Colour colour) = 0;
  // A line beneath what the picture holds: it shows only where the picture still has its back
  // colour, so that it cuts no line or area drawn before it. A picture that keeps no image
  // draws an ordinary line.
  virtual void LineBeneath(double x1, double y1, double x2, double y2, Colour colour) { Line(x1, y1, x2, y2, colour); }

  // Text: font size in points, colour, metrics in world units (the height is negative on a
  // north-up picture) and printing with the top-left corner of the text at a world point.
  virtual void SetFontSize(double points) = 0;
  virtual void SetForeColour(Colour colour) = 0;
  virtual double TextWidth(const std::string& text) const = 0;
  virtual double TextHeight(const std::string& text) const = 0;
  virtual void Print(double x, double y, const std::string& text) = 0;
  // Prints in the fore colour with a font of its own, turned counter-clockwise by angle degrees
  // about the top-left corner of the text at the world point; the picture's font stays.
  virtual void PrintRotated(double x, double y, const std::string& text, const FontSpec& font,
                            double angle) = 0;

  // The colour of a device pixel of the persistent image; -1 outside the picture.
  virtual Colour PixelColour(int px, int py) const = 0;

  // Fills the polygon of device pixels (the first point is not repeated) with the even-odd
  // rule. Hatch and pattern fills leave the picture as it was between their lines. False when
  // the polygon cannot be filled.
  virtual bool FillPolygon(const std::vector<PixelPoint>& points, const FillBrush& brush) = 0;

  virtual void Clear() = 0;
  // The colour that Clear fills with where no background is kept.
  virtual void SetBackColour(Colour /*colour*/) {}
  // Keeps what is drawn now as the background that Clear restores, until it is dropped or
  // the picture changes size.
  virtual void KeepAsBackground() {}
  virtual void DropBackground() {}
  // Makes what was drawn into the persistent image show.
  virtual void Refresh() = 0;

  // Raster operations on the persistent image. A copy of it as it is now (null where the
  // picture keeps no image).
  virtual std::shared_ptr<const PictureImage> CopyImage() const { return nullptr; }
  // Copies the source rectangle of sourceWidth x sourceHeight pixels from the image's top-left
  // corner into the destination rectangle, stretching or squeezing it; parts outside the
  // picture or the image are left out. False when the image is not of this picture's kind.
  virtual bool StretchImage(const PictureImage& /*image*/, const PixelRect& /*destination*/, int /*sourceWidth*/,
                            int /*sourceHeight*/) {
    return false;
  }
  // The same copy blended over what the picture holds with the constant opacity alpha (0 leaves
  // the picture as it is, 255 covers it).
  virtual bool BlendImage(const PictureImage& /*image*/, const PixelRect& /*destination*/, int /*sourceWidth*/,
                          int /*sourceHeight*/, int /*alpha*/) {
    return false;
  }
  // Draws the image file stretched over the world rectangle (west, north) to (east, south),
  // blended over what is drawn with the constant opacity alpha (0 transparent, 255 opaque).
  // False when the file cannot be read as an image or the rectangle has no pixels.
  virtual bool DrawImageFile(const std::string& /*file*/, double /*west*/, double /*north*/, double /*east*/,
                             double /*south*/, int /*alpha*/) {
    return false;
  }
};

}  // namespace korvane::platform
