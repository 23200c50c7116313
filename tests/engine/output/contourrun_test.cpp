// The head contours of the README example, from the tovel program: both contour files read
// as lines by a strict reader (the GDAL of the machine reads neither BNA nor GENERATE), hold
// the same lines, and every point lies on its level of the head grid within the grid's
// interpolation error.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <string>

#include "contourfiles.h"
#include "scratch.h"

namespace {

using contourfiles::complex;
using testing_support::readFile;
using testing_support::ScratchFolder;

// A Surfer binary grid: node values south row first, west to east.
struct SurferGrid {
  int NX = 0, NY = 0;
  double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
  std::vector<float> z;

  double dx() const { return (xmax - xmin) / (NX - 1); }
  double dy() const { return (ymax - ymin) / (NY - 1); }
  double at(int i, int j) const { return z[static_cast<std::size_t>(j * NX + i)]; }  // 0-based
  bool blank(int i, int j) const { return !(std::abs(at(i, j)) < 1.6e38); }
};

SurferGrid ReadDsbb(const std::string& path) {
  const std::string b = readFile(path);
  SurferGrid g;
  EXPECT_EQ(b.substr(0, 4), "DSBB");
  std::int16_t nx = 0, ny = 0;
  std::memcpy(&nx, b.data() + 4, 2);
  std::memcpy(&ny, b.data() + 6, 2);
  g.NX = nx;
  g.NY = ny;
  for (auto [at, v] : {std::pair{8, &g.xmin}, {16, &g.xmax}, {24, &g.ymin}, {32, &g.ymax}}) std::memcpy(v, b.data() + at, 8);
  g.z.resize(static_cast<std::size_t>(nx) * static_cast<std::size_t>(ny));
  EXPECT_EQ(b.size(), 56 + 4 * g.z.size());
  std::memcpy(g.z.data(), b.data() + 56, 4 * g.z.size());
  return g;
}

// How far the point lies off the level of the bilinear surface of the grid, beyond what
// the contouring may leave: along the cell sides it interpolates linearly, as the bilinear
// surface does, and along the half-diagonals linearly from the cell's mean, which departs
// from the bilinear surface by at most a sixteenth of the cell's twist.
double ExcessOffTheLevel(const SurferGrid& g, complex p, double level) {
  const double fi = (p.real() - g.xmin) / g.dx(), fj = (p.imag() - g.ymin) / g.dy();
  double best = 1e300;
  for (const int i : {static_cast<int>(std::floor(fi)), static_cast<int>(std::ceil(fi)) - 1}) {
    for (const int j : {static_cast<int>(std::floor(fj)), static_cast<int>(std::ceil(fj)) - 1}) {
      if (i < 0 || j < 0 || i > g.NX - 2 || j > g.NY - 2) continue;
      if (g.blank(i, j) || g.blank(i + 1, j) || g.blank(i, j + 1) || g.blank(i + 1, j + 1)) continue;
      const double s = fi - i, t = fj - j;
      const double z00 = g.at(i, j), z10 = g.at(i + 1, j), z01 = g.at(i, j + 1), z11 = g.at(i + 1, j + 1);
      const double f = z00 * (1 - s) * (1 - t) + z10 * s * (1 - t) + z01 * (1 - s) * t + z11 * s * t;
      best = std::min(best, std::abs(f - level) - std::abs(z00 - z10 - z01 + z11) / 16.0);
    }
  }
  return best;
}

TEST(ContourRun, HeadContoursOfTheReadmeExampleLieOnTheirLevels) {
  const char* bin = std::getenv("TOVEL_BIN");
  if (!bin) GTEST_SKIP() << "TOVEL_BIN not set";
  ScratchFolder folder;
  testing_support::writeFile("tovel.dat", readFile(std::string(TOVEL_SOURCE_DIR) + "/examples/river/tovel.dat"));
  ASSERT_EQ(std::system(("\"" + std::string(bin) + "\" > console.txt 2>&1").c_str()), 0);
  ASSERT_EQ(testing_support::readLines("debug.out").at(0).find("1 done") != std::string::npos, true)
      << readFile("debug.out");

  const auto bna = contourfiles::ReadBna("head.bna");
  const auto gen = contourfiles::ReadGen("head.gen");
  ASSERT_GT(bna.size(), 20u);
  ASSERT_EQ(gen.size(), bna.size());
  const SurferGrid grid = ReadDsbb("head.grd");
  int blanks = 0;
  for (int j = 0; j < grid.NY; ++j)
    for (int i = 0; i < grid.NX; ++i) blanks += grid.blank(i, j);
  EXPECT_EQ(blanks, 2) << "the nodes on the two wells";
  double worst = -1e300;
  for (std::size_t k = 0; k < bna.size(); ++k) {
    EXPECT_EQ(gen[k].id, static_cast<int>(k) + 1);
    EXPECT_EQ(gen[k].level, bna[k].level);
    EXPECT_EQ(gen[k].points, bna[k].points);
    for (const complex p : bna[k].points) {
      EXPECT_GE(p.real(), grid.xmin);
      EXPECT_LE(p.real(), grid.xmax);
      EXPECT_GE(p.imag(), grid.ymin);
      EXPECT_LE(p.imag(), grid.ymax);
      worst = std::max(worst, ExcessOffTheLevel(grid, p, bna[k].level));
    }
  }
  // Room for the file's 8 digits and the grid's single precision.
  EXPECT_LT(worst, 2e-5);
  // Line numbers go on through the stream function and the discharges.
  int next = static_cast<int>(gen.size()) + 1;
  for (const char* f : {"stream.gen", "Qx.gen", "Qy.gen"})
    for (const auto& line : contourfiles::ReadGen(f)) EXPECT_EQ(line.id, next++) << f;
  EXPECT_FALSE(std::filesystem::exists("leakage.gen")) << "a model without area sinks has no leakage";
}

}  // namespace
