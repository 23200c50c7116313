#include "drawing/modGraphicsOutputLabels.h"

#include <cmath>
#include <exception>

#include "drawing/modGraphicsOutput.h"
#include "geometry/modGeometryEllipse.h"
#include "geometry/modGeometryPolygon.h"
#include "platform/vbruntime.h"

namespace korvane::modGraphicsOutput {

namespace {

constexpr double kHalfTurn = 3.14159265359;

// Fills the ellipse solid on the picture; its outline when the fill fails.
void Blank(const State& st, platform::Picture& picture, const EllipseRecord& ellipse, Colour colour) {
  const PolygonRecord ring = modGeometry::EllipseRing(ellipse);
  if (modGeometry::FillPolygonRegion(st, picture, ring, -1, colour)) return;
  for (int i = 0; i + 1 < ring.nNodes; ++i) {
    const auto k = static_cast<std::size_t>(i);
    picture.Line(ring.x[k], ring.y[k], ring.x[k + 1], ring.y[k + 1], colour);
  }
}

}  // namespace

void DrawContourLabel(const State& st, platform::Picture& picture, const std::string& text, float x, float y,
                      const std::string& fontName, int height, int weight, int angle, Colour colour) {
  try {
    picture.SetForeColour(colour);
    const platform::FontSpec font{fontName, height, weight};
    const double hw = std::fabs(0.5 * picture.TextWidth(text));
    const double hh = std::fabs(0.5 * picture.TextHeight(text));
    const double theta = angle / 180.0 * kHalfTurn;
    // The blanking samples the picture drawn on, whichever target it is.
    double px = 0.0, py = 0.0;
    WorldToPixel(x, y, px, py, picture);
    if (std::isfinite(px) && std::isfinite(py) && std::fabs(px) < 1e9 && std::fabs(py) < 1e9) {
      const Colour under = picture.PixelColour(vb::CLng(px + 2.0), vb::CLng(py + 2.0));
      if (under >= 0 && under != colour) Blank(st, picture, {x, y, theta, 1.3 * hw, 1.1 * hh}, under);
    }
    picture.PrintRotated(x - hw * std::cos(theta) - hh * std::sin(theta), y - hw * std::sin(theta) + hh * std::cos(theta),
                         text, font, angle);
  } catch (const std::exception&) {
    // A label that cannot be drawn is left out.
  }
}

}  // namespace korvane::modGraphicsOutput
