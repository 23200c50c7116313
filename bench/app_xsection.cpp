// Time of one redraw of the cross-section viewer, as it runs at every mouse move: a model of
// 2,000 layered inhomogeneities, 1,000 rivers of 50 nodes and 11 layers with 500 x 500 head and
// leakage grids, drawn along a straight section on a drawing target that only counts. The
// target is 50 ms a redraw.
#include <cmath>
#include <cstdio>
#include <random>

#include "platform/picture.h"
#include "state/state.h"
#include "timing.h"
#include "xsection/frmViewXSection.h"

namespace {

using namespace korvane;

// Scale, draw style and width are stored because the viewer may read them back. Other drawing
// calls do nothing or just count, and text measures zero, so the time measured is that of the
// viewer's own work and not of painting.
class CountingPicture : public platform::Picture {
 public:
  long lines = 0, fills = 0;
  void SetScale(const platform::PictureScale& scale) override { scale_ = scale; }
  platform::PictureScale Scale() const override { return scale_; }
  int PixelWidth() const override { return 900; }
  int PixelHeight() const override { return 300; }
  void SetDrawStyle(int style) override { style_ = style; }
  int DrawStyle() const override { return style_; }
  void SetDrawWidth(int width) override { width_ = width; }
  int DrawWidth() const override { return width_; }
  void Line(double, double, double, double, Colour) override { ++lines; }
  void Circle(double, double, double, Colour) override {}
  void SetFontSize(double) override {}
  void SetForeColour(Colour) override {}
  double TextWidth(const std::string&) const override { return 0.0; }
  double TextHeight(const std::string&) const override { return 0.0; }
  void Print(double, double, const std::string&) override {}
  void PrintRotated(double, double, const std::string&, const platform::FontSpec&, double) override {}
  // White whatever was drawn before, since no pixels are kept.
  Colour PixelColour(int, int) const override { return kWhite; }
  // Answers true for every polygon, so the caller sees each fill as done.
  bool FillPolygon(const std::vector<platform::PixelPoint>&, const platform::FillBrush&) override {
    ++fills;
    return true;
  }
  void Clear() override {}
  void Refresh() override {}

 private:
  platform::PictureScale scale_;
  int style_ = 0, width_ = 1;
};

// A square grid of 500 x 500 nodes over 0 to 10,000 whose values rise by slope per column, with a
// sine ripple of at most 0.5 along the rows.
GridRecord Grid(double base, double slope) {
  GridRecord g;
  g.grid.columns = g.grid.rows = 500;
  g.grid.xmax = g.grid.ymax = 10000.0;
  g.grid.values.resize(g.grid.nodes());
  for (int j = 0; j < 500; ++j)
    for (int i = 0; i < 500; ++i) g.Z(i, j) = base + slope * i + 0.5 * std::sin(j * 0.1);
  // Bounds set by hand instead of searched for. They enclose the values as long as slope is not
  // negative: base 260 and slope 0.01 give 259 to 266, while the values stay between 259.5 and
  // 265.49.
  g.grid.zmin = base - 1.0;
  g.grid.zmax = base + slope * 500 + 1.0;
  g.Loaded = true;
  return g;
}

}  // namespace

int main() {
  State st;
  CountingPicture picture;
  st.graphics.targets[4] = &picture;
  AquiferSettings& a = st.model.Aquifer;
  a.LayerCount = 11;
  a.BaseElevation = 200.0;
  for (int k = 0; k < 11; ++k) {
    a.LayerThickness[static_cast<std::size_t>(k)] = 15.0;
    // Eleven layers have ten aquitards between them, so the last layer gets none. The thicknesses
    // add up to 11 x 15 + 10 x 3 = 195.
    if (k < 10) a.AquitardThickness[static_cast<std::size_t>(k)] = 3.0;
  }
  // The fixed seed repeats the same model at every run with the same standard library, which keeps
  // timings comparable. Adding or reordering draws changes everything placed after them.
  std::mt19937 random(11);
  std::uniform_real_distribution<double> place(0.0, 10000.0), size(50.0, 400.0);
  ModelStore& m = st.model;
  for (int i = 0; i < 2000; ++i) {
    MLInhomRecord& r = m.MLInhoms[m.MLInhoms.Append()];
    const double x = place(random), y = place(random), w = size(random);
    // A square with sides of 50 to 400, closed by repeating its first corner, hence five nodes for
    // four corners.
    r.Polygon.x = {x, x + w, x + w, x, x};
    r.Polygon.y = {y, y, y + w, y + w, y};
    r.Polygon.nNodes = 5;
    // The thicknesses are the aquifer's own but the base lies 10 lower, so the layer boundaries
    // inside differ from those outside.
    r.BaseElevation = 190.0;
    r.LayerThickness = a.LayerThickness;
    r.AquitardThickness = a.AquitardThickness;
  }
  for (int i = 0; i < 1000; ++i) {
    RiverRecord& r = m.Rivers[m.Rivers.Append()];
    double x = place(random), y = place(random);
    for (int k = 0; k < 50; ++k) {
      r.Line.x.push_back(x);
      r.Line.y.push_back(y);
      r.Heads.push_back(250.0);
      // A step lies between 50 / 4 - 50 = -37.5 and 400 / 4 - 50 = 50, on average 6.25, so each
      // river wanders with a slow drift towards larger x and y.
      x += size(random) / 4.0 - 50.0;
      y += size(random) / 4.0 - 50.0;
    }
    r.Line.nNodes = 50;
  }
  for (int k = 0; k < 11; ++k) {
    // The heads drop by 18 from one layer to the next, from a base of 260 down to 80. The leakage
    // grids have no slope, so the ripple of Grid makes up nearly all of their variation.
    st.grids.HeadGrids[static_cast<std::size_t>(k)] = Grid(260.0 - 18.0 * k, 0.01);
    st.grids.LeakageGrids[static_cast<std::size_t>(k)] = Grid(0.001, 0.0);
  }
  frmViewXSection viewer(st);
  viewer.SectionLine.x = {0.0, 10000.0, 0.0};
  viewer.SectionLine.y = {5000.0, 5000.0, 0.0};
  // Only the first two points count, a line along y = 5000 through the middle of the grids; the
  // third entry of each array lies beyond nNodes.
  viewer.SectionLine.nNodes = 2;
  viewer.PlotArbitraryXSection();  // the first redraw, outside the timing
  const double seconds = tovel::bench::bestSeconds(10, [&] { viewer.PlotArbitraryXSection(); });
  // The counters also hold the untimed first redraw, so the totals are divided by 11 and not by
  // the 10 timed ones. Change both numbers together.
  std::printf("section redraw: %.1f ms (best of 10), %ld lines and %ld fills each\n", seconds * 1000.0,
              picture.lines / 11, picture.fills / 11);
  // The verdict is only printed; the exit code is 0 either way.
  std::printf("%s (at most 50 ms a redraw)\n", seconds <= 0.050 ? "within target" : "OVER TARGET");
  return 0;
}
