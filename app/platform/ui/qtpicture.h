// The drawing target on Qt: a QImage as the persistent image, drawn with QPainter in the
// picture's user scale (no antialiasing, as picture boxes draw). One painter stays open on the
// image between primitives, so that a plot of many thousand lines costs no painter set-up for
// each; it is closed whenever the image is read, cleared or replaced.
#pragma once

#include <functional>
#include <memory>

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>

#include "platform/picture.h"

namespace korvane::platform {

QColor ToQColor(Colour colour);

class QtPicture : public Picture {
 public:
  QtPicture(int pixelWidth, int pixelHeight);

  const QImage& image() const {
    EndPainting();
    return image_;
  }
  // A new, cleared image of this size; scale, pen and font are kept.
  void Resize(int pixelWidth, int pixelHeight);
  void SetBackColour(Colour colour) override { back_ = colour; }
  void KeepAsBackground() override;
  void DropBackground() override { background_ = QImage(); }
  // Called by Refresh, so that a widget showing the image repaints.
  void SetRefreshHandler(std::function<void()> handler) { onRefresh_ = std::move(handler); }

  void SetScale(const PictureScale& scale) override { scale_ = scale; }
  PictureScale Scale() const override { return scale_; }
  int PixelWidth() const override { return image_.width(); }
  int PixelHeight() const override { return image_.height(); }
  void SetDrawStyle(int style) override { style_ = style; }
  int DrawStyle() const override { return style_; }
  void SetDrawWidth(int width) override { width_ = width; }
  int DrawWidth() const override { return width_; }
  void Line(double x1, double y1, double x2, double y2, Colour colour) override;
  void Circle(double x, double y, double radius, Colour colour) override;
  // Pixel by pixel along a line that is level or upright on the picture; any other line
  // (or a styled pen) is drawn as an ordinary line.
  void LineBeneath(double x1, double y1, double x2, double y2, Colour colour) override;
  void SetFontSize(double points) override;
  void SetForeColour(Colour colour) override { fore_ = colour; }
  double TextWidth(const std::string& text) const override;
  double TextHeight(const std::string& text) const override;
  void Print(double x, double y, const std::string& text) override;
  void PrintRotated(double x, double y, const std::string& text, const FontSpec& font,
                    double angle) override;
  Colour PixelColour(int px, int py) const override;
  bool FillPolygon(const std::vector<PixelPoint>& points, const FillBrush& brush) override;
  void Clear() override;
  void Refresh() override;
  bool DrawImageFile(const std::string& file, double west, double north, double east, double south,
                     int alpha) override;
  std::shared_ptr<const PictureImage> CopyImage() const override;
  bool StretchImage(const PictureImage& image, const PixelRect& destination, int sourceWidth,
                    int sourceHeight) override;
  bool BlendImage(const PictureImage& image, const PixelRect& destination, int sourceWidth, int sourceHeight,
                  int alpha) override;

 private:
  bool DrawImage(const PictureImage& image, const PixelRect& destination, int sourceWidth, int sourceHeight,
                 double opacity);
  QPointF ToDevice(double x, double y) const;
  double ToDeviceLengthX(double length) const;
  // The open painter (opened on first use) with the pen of a line or outline in the colour.
  QPainter& Painter();
  QPainter& PenPainter(Colour colour);
  void EndPainting() const;

  QImage image_;
  QImage background_;  // what Clear restores; null when none is kept
  PictureScale scale_;
  int style_ = kSolid;
  int width_ = 1;
  QFont font_;
  Colour fore_ = kBlack;
  Colour back_ = kWhite;
  std::function<void()> onRefresh_;
  // After image_, so that it is closed before the image goes.
  mutable std::unique_ptr<QPainter> painter_;
  // The pen the painter holds: colour, width and style; penValid_ false when unknown.
  bool penValid_ = false;
  Colour penColour_ = kBlack;
  int penWidth_ = 1;
  int penStyle_ = kSolid;
};

}  // namespace korvane::platform
