// A drawing target that keeps every primitive it is given, with the pen and font in force, so
// that tests compare what was drawn. Text metrics are simple and fixed: a text is 0.5 x the
// font size wide per character and 4/3 x the font size high, in pixels.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/picture.h"

namespace korvane::doubles {

struct Primitive {
  std::string Describe() const;
  enum class Kind { Line, Circle, Print, Fill, Style, Width, Clear, Refresh, Image };
  Kind kind = Kind::Line;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // Line ends; Circle/Print point in x1, y1
  double radius = 0;
  Colour colour = 0;  // Line, Circle, Print (the fore colour)
  int style = 0;      // pen style in force, or the new style of a Style entry
  int width = 1;      // pen width in force, or the new width of a Width entry
  double fontSize = 0;
  std::string text;
  std::vector<platform::PixelPoint> points;  // Fill
  platform::FillBrush brush;                 // Fill
  platform::FontSpec font;                   // Print with a font of its own (PrintRotated)
  double angle = 0;                          // its angle in degrees
  // Image: a copy of the image drawn (by its number) into rect from a source of sourceWidth x
  // sourceHeight pixels, with the opacity alpha (255 for a stretching copy).
  int image = 0;
  platform::PixelRect rect;
  int sourceWidth = 0;
  int sourceHeight = 0;
  int alpha = 255;
};

// A copy of a recording picture's image: its number (1 the first copy) and what the picture
// held then.
class RecordedImage : public platform::PictureImage {
 public:
  RecordedImage(int number, int width, int height, std::vector<Primitive> held)
      : number(number), width(width), height(height), primitives(std::move(held)) {}
  int Width() const override { return width; }
  int Height() const override { return height; }
  const int number;
  const int width;
  const int height;
  const std::vector<Primitive> primitives;
};

// An image file drawn into a world rectangle.
struct ImageDraw {
  std::string file;
  double west = 0, north = 0, east = 0, south = 0;
  int alpha = 255;
};

class RecordingPicture : public platform::Picture {
 public:
  RecordingPicture(int pixelWidth, int pixelHeight) : pixelWidth_(pixelWidth), pixelHeight_(pixelHeight) {}

  std::vector<Primitive> primitives;
  // Primitives of one kind, in order.
  std::vector<Primitive> Of(Primitive::Kind kind) const;
  std::vector<Primitive> Lines() const { return Of(Primitive::Kind::Line); }
  std::vector<Primitive> Circles() const { return Of(Primitive::Kind::Circle); }
  std::vector<Primitive> Fills() const { return Of(Primitive::Kind::Fill); }
  std::vector<Primitive> Prints() const { return Of(Primitive::Kind::Print); }
  void ClearRecord() { primitives.clear(); }
  // Every primitive as a line of text with all it holds, so that two recordings compare with a
  // readable difference.
  std::vector<std::string> Descriptions() const;
  // Whether FillPolygon reports success.
  bool fillSucceeds = true;
  // The image as PixelColour reads it: every pixel the background unless set in pixels.
  Colour background = kWhite;
  std::map<std::pair<int, int>, Colour> pixels;
  // The pixels read, in order.
  mutable std::vector<platform::PixelPoint> pixelReads;

  void SetScale(const platform::PictureScale& scale) override { scale_ = scale; }
  platform::PictureScale Scale() const override { return scale_; }
  int PixelWidth() const override { return pixelWidth_; }
  int PixelHeight() const override { return pixelHeight_; }
  void SetDrawStyle(int style) override;
  int DrawStyle() const override { return style_; }
  void SetDrawWidth(int width) override;
  int DrawWidth() const override { return width_; }
  void Line(double x1, double y1, double x2, double y2, Colour colour) override;
  void Circle(double x, double y, double radius, Colour colour) override;
  void SetFontSize(double points) override { fontSize_ = points; }
  void SetForeColour(Colour colour) override { fore_ = colour; }
  double TextWidth(const std::string& text) const override;
  double TextHeight(const std::string& text) const override;
  void Print(double x, double y, const std::string& text) override;
  void PrintRotated(double x, double y, const std::string& text, const platform::FontSpec& font,
                    double angle) override;
  Colour PixelColour(int px, int py) const override;
  bool FillPolygon(const std::vector<platform::PixelPoint>& points,
                   const platform::FillBrush& brush) override;
  void Clear() override;
  void Refresh() override;
  // Images drawn, in order; whether DrawImageFile reports success.
  std::vector<ImageDraw> images;
  bool imageSucceeds = true;
  bool DrawImageFile(const std::string& file, double west, double north, double east, double south,
                     int alpha) override {
    images.push_back({file, west, north, east, south, alpha});
    return imageSucceeds;
  }
  std::shared_ptr<const platform::PictureImage> CopyImage() const override;
  bool StretchImage(const platform::PictureImage& image, const platform::PixelRect& destination, int sourceWidth,
                    int sourceHeight) override;
  bool BlendImage(const platform::PictureImage& image, const platform::PixelRect& destination, int sourceWidth,
                  int sourceHeight, int alpha) override;
  // The copies made so far; whether the image operations report success.
  mutable int imageCopies = 0;
  bool imagesSucceed = true;

  double FontSize() const { return fontSize_; }
  Colour ForeColour() const { return fore_; }

 private:
  // A primitive of this kind with the pen in force.
  Primitive WithPen(Primitive::Kind kind) const;
  // A text printed in the fore colour, in a font of its own when the font names a face.
  void PrintText(double x, double y, const std::string& text, const platform::FontSpec& font, double angle);

  int pixelWidth_;
  int pixelHeight_;
  platform::PictureScale scale_;
  int style_ = 0;
  int width_ = 1;
  double fontSize_ = 8.25;
  Colour fore_ = 0;
};

}  // namespace korvane::doubles
