#include "drawing/modGraphicsOutputLabels.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <set>
#include <utility>
#include <vector>

#include "common/modGraphicsOutput.h"
#include "geometry/modGeometryEllipse.h"
#include "geometry/modGeometryPolygon.h"

namespace korvane::modGraphicsOutput {

namespace {

constexpr double kHalfTurn = 3.14159265359;

// Fills the ellipse solid on the picture; its outline when the fill fails.
void Blank(const ModelState& st, platform::Picture& picture, const EllipseRecord& ellipse, Colour colour) {
  const PolygonRecord ring = modGeometry::EllipseRing(ellipse);
  if (modGeometry::FillPolygonRegion(st, picture, ring, -1, colour)) return;
  for (int i = 0; i + 1 < ring.nNodes; ++i) {
    const auto k = static_cast<std::size_t>(i);
    picture.Line(ring.x[k], ring.y[k], ring.x[k + 1], ring.y[k + 1], colour);
  }
}

// The colour that most of the blanking ellipse covers on the picture, read at about every
// pixel of it (its centre first, which wins a tie); -1 when the ellipse lies off the picture.
// One pixel beside the label point would often fall on a lattice line, a contour or the edge
// of a field and blank the whole label in that colour.
Colour ColourUnder(const platform::Picture& picture, const EllipseRecord& e) {
  const platform::PictureScale scale = picture.Scale();
  const double perUnit = std::max(std::fabs(picture.PixelWidth() / scale.width), std::fabs(picture.PixelHeight() / scale.height));
  // Steps of at most a pixel, and a bounded number of them for any scale.
  const auto steps = [&](double radius) {
    const double n = std::ceil(std::fabs(radius * perUnit));
    return std::isfinite(n) ? static_cast<int>(std::clamp(n, 1.0, 200.0)) : 1;
  };
  const int along = steps(e.a), across = steps(e.b);
  std::vector<std::pair<Colour, int>> counts;
  std::set<std::pair<int, int>> read;
  const auto sample = [&](double u, double v) {
    const double du = u * e.a, dv = v * e.b;
    double px = 0.0, py = 0.0;
    WorldToPixel(e.xc + du * std::cos(e.angle) - dv * std::sin(e.angle), e.yc + du * std::sin(e.angle) + dv * std::cos(e.angle),
                 px, py, picture);
    if (!std::isfinite(px) || !std::isfinite(py) || std::fabs(px) > 1e9 || std::fabs(py) > 1e9) return;
    const std::pair<int, int> at{static_cast<int>(std::lround(px)), static_cast<int>(std::lround(py))};
    if (!read.insert(at).second) return;
    const Colour c = picture.PixelColour(at.first, at.second);
    if (c < 0) return;
    const auto it = std::find_if(counts.begin(), counts.end(), [c](const auto& entry) { return entry.first == c; });
    if (it == counts.end())
      counts.emplace_back(c, 1);
    else
      ++it->second;
  };
  sample(0.0, 0.0);
  for (int i = -along; i <= along; ++i)
    for (int j = -across; j <= across; ++j) {
      const double u = static_cast<double>(i) / along, v = static_cast<double>(j) / across;
      if (u * u + v * v <= 1.0) sample(u, v);
    }
  Colour dominant = -1;
  int most = 0;
  for (const auto& [c, n] : counts)
    if (n > most) dominant = c, most = n;
  return dominant;
}

}  // namespace

void DrawContourLabel(const ModelState& st, platform::Picture& picture, const std::string& text, float x, float y,
                      const std::string& fontName, int height, int weight, int angle, Colour colour) {
  try {
    picture.SetForeColour(colour);
    const platform::FontSpec font{fontName, height, weight};
    const double hw = std::fabs(0.5 * picture.TextWidth(text));
    const double hh = std::fabs(0.5 * picture.TextHeight(text));
    const double theta = angle / 180.0 * kHalfTurn;
    // The blanking takes the colour under the label on the picture drawn on, whichever target
    // it is.
    const EllipseRecord blanking{x, y, theta, 1.3 * hw, 1.1 * hh};
    const Colour under = ColourUnder(picture, blanking);
    if (under >= 0 && under != colour) Blank(st, picture, blanking, under);
    picture.PrintRotated(x - hw * std::cos(theta) - hh * std::sin(theta), y - hw * std::sin(theta) + hh * std::cos(theta),
                         text, font, angle);
  } catch (const std::exception&) {
    // A label that cannot be drawn is left out.
  }
}

}  // namespace korvane::modGraphicsOutput
