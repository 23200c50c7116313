// The interactive program's grid plots on the Qt picture: 100 contour levels with the bold
// levels and labels of a 500 x 500 grid of wells in uniform flow on a 1000 x 1000 picture, its
// colour flood (about 300 cells across the view), and the read of a 2000 x 2000 text grid (the
// size of an elevation model, 72 MB) with the elevation model's progress. For comparison the
// engine's CONTOUR traces the same 100 levels. Each figure is the best of three runs. An
// optional argument names a PNG file for the contoured picture.
#include <QGuiApplication>
#include <QImage>
#include <QtGlobal>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <complex>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <random>
#include <vector>

#include "base/constants.h"
#include "drawing/modGridOutput.h"
#include "drawing/modGridOutputContours.h"
#include "drawing/modGridOutputPlots.h"
#include "formats/surfergrid.h"
#include "state/state.h"
#include "output/contour.h"
#include "platform/ui/qtpicture.h"
#include "timing.h"
#include "common/frm_ProgressBarInterface.h"

namespace {

using namespace korvane;


// Twelve wells in a uniform flow over 0 .. 1000; nodes within 3 of a well are blank.
struct Field {
  std::vector<std::complex<double>> wells;
  Field() {
    std::mt19937_64 rng(11);
    std::uniform_real_distribution<double> u(50.0, 950.0);
    for (int k = 0; k < 12; ++k) wells.emplace_back(u(rng), u(rng));
  }
  double at(double x, double y) const {
    double v = 20.0 - 0.01 * x;
    for (const auto& w : wells) {
      const double r = std::abs(std::complex<double>(x, y) - w);
      if (r < 3.0) return kGridBlank;
      v += 0.8 * std::log(r / 1000.0);
    }
    return v;
  }
};

// The progress window as the program has it, without a window: every update answered.
class CountingProgress : public frm_ProgressBarInterface {
 public:
  int updates = 0;
  void QuickShow(const std::string&, double, double, bool) override {}
  void QuickUpdate(double) override {}
  void QuickHide() override {}
  void SetupAndShow(const std::string&, double, double, double) override {}
  bool UpdateValue(double, const std::string&) override {
    ++updates;
    return true;
  }
  void done() override {}
};

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);

  const int n = 500;
  const Field field;
  GridRecord g;
  g.Name = "Hydraulic Head";
  tovel::NodeGrid& grid = g.grid;
  grid.columns = grid.rows = n;
  grid.xmin = grid.ymin = 0.0;
  grid.xmax = grid.ymax = 1000.0;
  grid.values.resize(grid.nodes());
  grid.zmin = 1e300;
  grid.zmax = -1e300;
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      const double v = field.at(1000.0 * i / (n - 1), 1000.0 * j / (n - 1));
      grid.z(i, j) = v;
      if (v < 1e30) grid.zmin = std::min(grid.zmin, v), grid.zmax = std::max(grid.zmax, v);
    }
  g.Loaded = true;
  g.ContourMode = 2;
  g.ContourMin = grid.zmin;
  g.ContourMax = grid.zmax;
  g.ContourCount = 100;
  g.ShowLabels = true;
  g.ContourColor = RGB(0, 0, 200);

  platform::QtPicture picture(1000, 1000);
  picture.SetScale({0.0, 1000.0, 1000.0, -1000.0});
  CountingProgress progress;
  State st;
  st.graphics.targets[1] = &picture;
  st.graphics.OutputTarget = 1;
  st.view.ViewWindow = {1000.0, 1000.0, 0.0, 0.0};
  st.labels.BoldContours = true;
  st.windows.progressBar = &progress;

  const double contours = tovel::bench::bestSeconds(3, [&] {
    picture.Clear();
    modGridOutput::PlotContours(st, g, 1);
    picture.image();  // everything painted
  });
  const QImage& image = picture.image();
  long painted = 0;
  for (int py = 0; py < image.height(); ++py)
    for (int px = 0; px < image.width(); ++px) painted += image.pixel(px, py) != qRgb(255, 255, 255);
  if (argc > 1) image.save(argv[1]);
  std::printf("grid %d x %d nodes, levels %d (interval %.4g), bold every %d, labels\n", n, n, g.ContourCount,
              g.Interval, st.labels.BoldContourEvery);
  std::printf("PlotContours on a 1000 x 1000 QtPicture: %.3f s (%ld pixels painted)\n", contours, painted);

  // The engine's tracing of the same levels.
  tovel::ContourGrid work;
  work.NX = work.NY = n;
  work.xmin = work.ymin = 0.0;
  work.dx = work.dy = 1000.0 / (n - 1);
  work.z.resize(grid.values.size());
  for (std::size_t k = 0; k < grid.values.size(); ++k) work.z[k] = grid.values[k] > 1e30 ? tovel::blank : grid.values[k];
  tovel::ContourMarks marks;
  std::size_t lines = 0;
  const double engine = tovel::bench::bestSeconds(3, [&] {
    for (int k = 0; k < 100; ++k) {
      int status = 0, number = 0;
      tovel::CONTOUR(work, g.ContourMin + k * g.Interval, marks, status, number,
                     [&](int, double, const std::vector<tovel::complex>&) { ++lines; });
    }
  });
  std::printf("engine CONTOUR, the same 100 levels: %.2f ms a level; PlotContours takes %.2f times as long\n",
              engine * 10.0, contours / engine);

  const double flood = tovel::bench::bestSeconds(3, [&] {
    picture.Clear();
    modGridOutput::PlotGridFlood(st, g, false, false, true, 1);
    picture.image();
  });
  std::printf("PlotGridFlood (cells of 2 nodes, 250 across): %.3f s\n", flood);

  // The elevation model: 2000 x 2000 nodes as the engine writes a text grid (E18.10).
  const auto folder = std::filesystem::temp_directory_path() / "korvane-bench-contour";
  std::filesystem::create_directories(folder);
  const auto file = folder / "topo.grd";
  tovel::NodeGrid dem;
  dem.columns = dem.rows = 2000;
  dem.xmax = dem.ymax = 1000.0;
  dem.values.resize(dem.nodes());
  for (int j = 0; j < 2000; ++j)
    for (int i = 0; i < 2000; ++i) dem.z(i, j) = 100.0 + 10.0 * std::sin(i / 97.0) * std::cos(j / 131.0);
  dem.zmin = 90.0;
  dem.zmax = 110.0;
  tovel::surfer::WriteAsciiGrid(file, dem);
  const double megabytes = static_cast<double>(std::filesystem::file_size(file)) / 1e6;
  GridRecord topography;
  modGridOutput::InitGridRecord(topography, "Topography", false);
  bool read = false;
  const double dsaa = tovel::bench::bestSeconds(
      3, [&] { read = modGridOutput::ReadSurferGrid(st, file, topography, false); });
  std::printf("ReadSurferGrid of a 2000 x 2000 DSAA grid (%.0f MB) with progress: %.3f s (%s, %d progress updates)\n",
              megabytes, dsaa, read ? "read" : "NOT READ", progress.updates);
  std::filesystem::remove_all(folder);
  return 0;
}
