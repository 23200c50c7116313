// Contouring: milliseconds per level of CONTOUR and seconds of ATLASCONT (30 default levels of
// each of the five quantities into BNA and GENERATE files) on a grid of 501 x 501 nodes (the
// largest grid of the large preset), for a field of 12 wells in uniform flow with ripples,
// which gives open lines, many closed ones and blank nodes inside the wells.
// The same levels traced together by CONTOURS, beside gdal_contour on the same grid and levels
// when it is installed. An optional argument gives the number of intervals per side (default 500).
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "base/constants.h"
#include "output/atlascont.h"
#include "output/contour.h"
#include "output/gridquantities.h"
#include "timing.h"

namespace {

using namespace tovel;

double Field(double x, double y, const std::vector<complex>& wells) {
  double v = 0.002 * x + 0.3 * std::sin(x / 37.0) * std::cos(y / 53.0);
  for (const complex w : wells) v += 0.05 * std::log(std::abs(complex(x, y) - w) + 1e-9);
  return v;
}

}  // namespace

int main(int argc, char** argv) {
  const int n = argc > 1 ? std::atoi(argv[1]) : 500;
  std::mt19937_64 rng(11);
  std::uniform_real_distribution<double> u(0.0, 1000.0);
  std::vector<complex> wells;
  for (int k = 0; k < 12; ++k) wells.emplace_back(u(rng), u(rng));

  Store s;
  GridData& g = s.GRIDDATA;
  g.nx = g.ny = n;
  g.xmin = g.ymin = 0.0;
  g.xmax = g.ymax = 1000.0;
  for (const GridQuantity& q : kGridQuantities) (g.*q.values).assign(g.nodes(), 0.0);
  const double d = 1000.0 / n;
  int blanks = 0;
  for (int row = 1; row <= n + 1; ++row) {
    for (int i = 1; i <= n + 1; ++i) {
      const double x = (i - 1) * d, y = 1000.0 - (row - 1) * d;
      bool inWell = false;
      for (const complex w : wells) inWell = inWell || std::abs(complex(x, y) - w) < 3.0;
      const double v = inWell ? blank : Field(x, y, wells);
      blanks += inWell;
      const std::size_t k = g.node(i, row);
      g.head[k] = g.stream[k] = g.leakage[k] = v;
      g.qx[k] = inWell ? 0.0 : std::cos(x / 91.0) * std::sin(y / 77.0);
      g.qy[k] = inWell ? 0.0 : std::sin(x / 61.0 + y / 83.0);
    }
  }
  for (const GridQuantity& q : kGridQuantities) {
    double lo = 1e300, hi = -1e300;
    for (const double v : q.of(g))
      if (v < 1e38) lo = std::min(lo, v), hi = std::max(hi, v);
    g.GRIDSTATS[static_cast<std::size_t>(q.stat)] = lo;
    g.GRIDSTATS[static_cast<std::size_t>(q.stat + 1)] = hi;
  }
  std::printf("grid %d x %d nodes, %d blank\n", n + 1, n + 1, blanks);

  const ContourGrid work = MakeContourGrid(g, g.head);
  ContourMarks marks;
  std::size_t lines = 0, points = 0;
  const double lo = g.GRIDSTATS[1], hi = g.GRIDSTATS[2];
  const int levels = 30;
  const double ns = tovel::bench::nanosecondsPerItem(levels, [&](std::size_t k) {
    int status = 0, number = 0;
    CONTOUR(work, lo + (hi - lo) * (static_cast<double>(k) + 0.5) / levels, marks, status, number,
            [&](int, double, const std::vector<complex>& p) {
              ++lines;
              points += p.size();
            });
  });
  std::printf("CONTOUR of the head: %.2f ms a level (%zu lines, %zu points over %d levels)\n", ns * 1e-6, lines,
              points, levels);

  // The same levels traced together, and gdal_contour on the same grid and levels.
  std::vector<double> all;
  for (int k = 0; k < levels; ++k) all.push_back(lo + (hi - lo) * (static_cast<double>(k) + 0.5) / levels);
  std::size_t sweptLines = 0;
  const double swept = tovel::bench::bestSeconds(3, [&] {
    int status = 0, number = 0;
    sweptLines = 0;
    CONTOURS(work, all, marks, status, number, [&](int, double, const std::vector<complex>&) { ++sweptLines; });
  });
  std::printf("CONTOURS of the head, the %d levels in one sweep: %.2f ms a level (%zu lines)\n", levels,
              swept * 1e3 / levels, sweptLines);
  const auto ascii = std::filesystem::temp_directory_path() / "tovel-bench-contour.asc";
  if (std::system("command -v gdal_contour > /dev/null 2>&1") == 0) {
    if (FILE* f = std::fopen(ascii.c_str(), "w")) {
      std::fprintf(f, "ncols %d\nnrows %d\nxllcorner %.17g\nyllcorner %.17g\ncellsize %.17g\nNODATA_value 1e30\n",
                   work.NX, work.NY, -0.5 * work.dx, -0.5 * work.dy, work.dx);
      for (int j = work.NY; j >= 1; --j) {
        for (int i = 1; i <= work.NX; ++i) std::fprintf(f, "%.17g ", work.blank(i, j) ? 1e30 : work.at(i, j));
        std::fputc('\n', f);
      }
      std::fclose(f);
      std::string command = "gdal_contour -q -f Memory -fl";
      char number[40];
      for (const double level : all) {
        std::snprintf(number, sizeof number, " %.17g", level);
        command += number;
      }
      command += " " + ascii.string() + " mem";
      // Its start, the reading of the grid and one pass over it: one level above every value.
      std::snprintf(number, sizeof number, " %.17g", hi + 1.0);
      const std::string empty = "gdal_contour -q -f Memory -fl" + std::string(number) + " " + ascii.string() + " mem";
      const double start = tovel::bench::bestSeconds(3, [&] {
        if (std::system(empty.c_str()) != 0) std::printf("gdal_contour failed\n");
      });
      const double gdal = tovel::bench::bestSeconds(3, [&] {
        if (std::system(command.c_str()) != 0) std::printf("gdal_contour failed\n");
      });
      std::printf("gdal_contour, the same grid and levels into memory: %.3f s, %.2f ms a level beyond the %.3f s "
                  "of a level that crosses nothing\n",
                  gdal, (gdal - start) * 1e3 / levels, start);
      std::filesystem::remove(ascii);
      std::filesystem::remove(ascii.string() + ".aux.xml");
    }
  }

  const auto folder = std::filesystem::temp_directory_path() / "tovel-bench-contour";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const auto previous = std::filesystem::current_path();
  std::filesystem::current_path(folder);
  s.OUTPUTCONTROL.flag[kOutAtlasContours] = s.OUTPUTCONTROL.flag[kOutGenerateContours] = true;
  int status = 0;
  const auto start = std::chrono::steady_clock::now();
  ATLASCONT(s, status);
  const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
  std::uintmax_t bytes = 0;
  for (const auto& e : std::filesystem::directory_iterator(folder)) bytes += e.file_size();
  std::printf("ATLASCONT, 5 quantities x 30 levels, BNA and GENERATE: %.2f s, status %d, %.1f MB written\n",
              seconds.count(), status, static_cast<double>(bytes) / 1e6);
  std::filesystem::current_path(previous);
  std::filesystem::remove_all(folder);
  return 0;
}
