// A drawing target on a page: the picture's pixels are the device units of the page (a PDF page
// at its resolution), painted straight through the painter that the page's writer keeps open,
// so that what is drawn stays lines and text. Pen widths count screen pixels (96 per inch), so
// a line is as wide on paper as on the map. A page keeps no image: it has no pixel colours, no
// background and no raster copies.
#pragma once

#include <QFont>
#include <QPainter>

#include "platform/picture.h"

namespace korvane::platform {

class PagePicture : public Picture {
 public:
  // The painter is open on the page's device and stays open while the picture is drawn on.
  explicit PagePicture(QPainter& painter);

  // Drawing stays inside the rectangle of device pixels until the clip is lifted.
  void ClipTo(const PixelRect& rectangle);
  void LiftClip();

  void SetScale(const PictureScale& scale) override { scale_ = scale; }
  PictureScale Scale() const override { return scale_; }
  int PixelWidth() const override { return width_; }
  int PixelHeight() const override { return height_; }
  void SetDrawStyle(int style) override { style_ = style; }
  int DrawStyle() const override { return style_; }
  void SetDrawWidth(int width) override { penWidth_ = width; }
  int DrawWidth() const override { return penWidth_; }
  void Line(double x1, double y1, double x2, double y2, Colour colour) override;
  void Circle(double x, double y, double radius, Colour colour) override;
  void SetFontSize(double points) override;
  void SetForeColour(Colour colour) override { fore_ = colour; }
  double TextWidth(const std::string& text) const override;
  double TextHeight(const std::string& text) const override;
  void Print(double x, double y, const std::string& text) override;
  void PrintRotated(double x, double y, const std::string& text, const FontSpec& font, double angle) override;
  Colour PixelColour(int px, int py) const override;
  bool FillPolygon(const std::vector<PixelPoint>& points, const FillBrush& brush) override;
  void SetBackColour(Colour colour) override { back_ = colour; }
  void Clear() override;
  void Refresh() override {}

 private:
  QPointF ToDevice(double x, double y) const;
  void UsePen(Colour colour);

  QPainter& painter_;
  int width_;
  int height_;
  double penScale_;  // device pixels per screen pixel
  PictureScale scale_;
  int style_ = kSolid;
  int penWidth_ = 1;
  QFont font_;
  Colour fore_ = kBlack;
  Colour back_ = kWhite;
};

}  // namespace korvane::platform
