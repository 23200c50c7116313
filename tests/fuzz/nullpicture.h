// A picture for the fuzz targets that draw: it takes every primitive and keeps nothing, with a
// fixed size, scale and text size.
#pragma once

#include <string>
#include <vector>

#include "platform/picture.h"

namespace fuzzpicture {

using korvane::Colour;
using korvane::kWhite;
namespace platform = korvane::platform;

// A picture that takes every primitive and keeps nothing, with a fixed scale and text size.
class NullPicture : public platform::Picture {
 public:
  void SetScale(const platform::PictureScale& scale) override { scale_ = scale; }
  platform::PictureScale Scale() const override { return scale_; }
  int PixelWidth() const override { return 500; }
  int PixelHeight() const override { return 500; }
  void SetDrawStyle(int style) override { style_ = style; }
  int DrawStyle() const override { return style_; }
  void SetDrawWidth(int width) override { width_ = width; }
  int DrawWidth() const override { return width_; }
  void Line(double, double, double, double, Colour) override {}
  void Circle(double, double, double, Colour) override {}
  void SetFontSize(double) override {}
  void SetForeColour(Colour) override {}
  double TextWidth(const std::string& text) const override { return 4.0 * text.size() * scale_.width / 500.0; }
  double TextHeight(const std::string&) const override { return 10.0 * scale_.height / 500.0; }
  void Print(double, double, const std::string&) override {}
  void PrintRotated(double, double, const std::string&, const platform::FontSpec&, double) override {}
  Colour PixelColour(int px, int py) const override { return px < 0 || py < 0 || px >= 500 || py >= 500 ? -1 : kWhite; }
  bool FillPolygon(const std::vector<platform::PixelPoint>& points, const platform::FillBrush&) override {
    return points.size() >= 3;
  }
  void Clear() override {}
  void Refresh() override {}

 private:
  platform::PictureScale scale_;
  int style_ = 0;
  int width_ = 1;
};


}  // namespace fuzzpicture
