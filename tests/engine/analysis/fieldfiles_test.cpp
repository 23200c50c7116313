// The statistics files of a sampled lattice, on lattices whose statistics are known: cosine
// fields give cosine covariances and variograms, a constant gradient gives the exact double
// integral, the rings of a 3 x 3 lattice, densities that integrate to 1, and the same files
// whatever the number of threads.
#include <cmath>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

#include "analysis/densities.h"
#include "analysis/histgram.h"
#include "analysis/lagfiles.h"
#include "formats/fortio.h"
#include "plumefixture.h"
#include "scratch.h"

namespace tovel {
namespace {

using plumefixture::Fields;
using plumefixture::Numbers;
using testing_support::readFile;
using testing_support::readLines;
using testing_support::ScratchFolder;

constexpr double kPi = 3.141592653589793;

// A lattice over 0..100 x 0..50 with the given node values.
FieldLattice Lattice(int N, const std::function<PointSample(int i, int j)>& node, double L = 2.0) {
  FieldLattice f;
  f.N = N;
  f.x1 = 0.0;
  f.x2 = 100.0;
  f.y1 = 0.0;
  f.y2 = 50.0;
  f.L = L;
  const std::size_t n = static_cast<std::size_t>(N + 1) * static_cast<std::size_t>(N + 1);
  f.K.resize(n);
  f.H.resize(n);
  f.Vx.resize(n);
  f.Vy.resize(n);
  for (int j = 1; j <= N + 1; ++j)
    for (int i = 1; i <= N + 1; ++i) {
      const PointSample p = node(i, j);
      f.K[f.at(i, j)] = p.K;
      f.H[f.at(i, j)] = p.H;
      f.Vx[f.at(i, j)] = p.Vx;
      f.Vy[f.at(i, j)] = p.Vy;
    }
  f.Hbar.assign(static_cast<std::size_t>(N + 1), 0.0);
  for (int i = 1; i <= N + 1; ++i) {
    double sum = 0.0;
    for (int j = 1; j <= N + 1; ++j) sum += f.H[f.at(i, j)];
    f.Hbar[static_cast<std::size_t>(i - 1)] = sum / (N + 1);
  }
  f.G = (f.Hbar[static_cast<std::size_t>(N)] - f.Hbar[0]) / (f.x2 - f.x1);
  return f;
}

// Independent normal samples: ln K of the given spread, heads about 20, velocities about (1, 0).
FieldLattice RandomLattice(int N, unsigned seed, double sigmaLnK) {
  std::mt19937_64 rng(seed);
  std::normal_distribution<double> z;
  return Lattice(N, [&](int, int) {
    return PointSample{static_cast<float>(std::exp(sigmaLnK * z(rng))), static_cast<float>(20.0 + z(rng)),
                       static_cast<float>(1.0 + 0.2 * z(rng)), static_cast<float>(0.2 * z(rng))};
  });
}

struct LagLine {
  std::vector<double> values;  // the lag distance first
  long long count = -1;        // -1 where the file has none
};

// The lag lines of a lag file (after the headers and the blank line).
std::vector<LagLine> LagLines(const char* file, std::size_t headers, int values) {
  const std::vector<std::string> lines = readLines(file);
  std::vector<LagLine> out;
  EXPECT_EQ(lines.at(headers), "  ") << file;
  for (std::size_t k = headers + 1; k < lines.size(); ++k) {
    LagLine l;
    const std::size_t w = 15 * static_cast<std::size_t>(values);
    l.values = Fields(lines[k].substr(0, w), 15);
    if (lines[k].size() > w) {
      EXPECT_EQ(lines[k].size(), w + 21) << file;
      EXPECT_EQ(lines[k][w], ' ');
      l.count = std::stoll(lines[k].substr(w));
    }
    out.push_back(l);
  }
  return out;
}

void WriteAll(const FieldLattice& f, int M, int threads = 2) {
  const FieldSummary s = SummariseField(f);
  WriteHeadVariance(f);
  WriteLagFiles(f, s, threads);
  WriteDensityFiles(f, s, M);
}

const char* const kLagFiles[] = {"covarhcx.dat", "covarhcy.dat", "covarvxx.dat", "covarvxy.dat", "covarvyx.dat", "covarvyy.dat",
                                 "variohhx.dat", "variohhy.dat", "covarhkx.dat", "covarhky.dat", "variodhhx.dat", "variodhhy.dat",
                                 "varionhhx.dat", "varionhhy.dat", "varioddhhx.dat", "varioddhhy.dat", "covdhkx.dat", "covdhky.dat"};

// ln K a cosine along x, the head a cosine along y: the covariance of ln K along x is
// B^2/2 cos(w s dx), constant along y; the variogram of h' along y is A^2/2 (1 - cos(w s dy)),
// zero along x.
TEST(FieldFiles, CosineFieldsGiveCosineCovariancesAndVariograms) {
  ScratchFolder folder;
  const int N = 120, P = 24;  // five periods
  const double A = 0.7, B = 0.9, w = 2.0 * kPi / P;
  const FieldLattice f = Lattice(N, [&](int i, int j) {
    return PointSample{static_cast<float>(std::exp(1.0 + B * std::cos(w * (i - 1)))),
                       static_cast<float>(10.0 + A * std::cos(w * (j - 1))), 1.0f, 0.0f};
  });
  WriteAll(f, 20);
  const double dx = 100.0 / N, dy = 50.0 / N;
  const std::vector<LagLine> lnk = LagLines("covarhcx.dat", 3, 4), lnky = LagLines("covarhcy.dat", 3, 4);
  const std::vector<LagLine> gx = LagLines("variohhx.dat", 2, 2), gy = LagLines("variohhy.dat", 2, 2);
  ASSERT_EQ(lnk.size(), static_cast<std::size_t>(N + 1));
  ASSERT_EQ(gy.size(), static_cast<std::size_t>(N + 1));
  for (int s = 0; s <= N / 4; ++s) {
    const std::size_t k = static_cast<std::size_t>(s);
    EXPECT_NEAR(lnk[k].values[0], s * dx / f.L, 5e-5 * std::max(1.0, s * dx / f.L));
    EXPECT_EQ(lnk[k].count, -1);  // no counts in the conductivity files
    EXPECT_NEAR(lnk[k].values[2], B * B / 2.0 * std::cos(w * s), 0.03 * B * B) << s;
    EXPECT_NEAR(lnky[k].values[2], B * B / 2.0, 0.01 * B * B) << s;
    EXPECT_NEAR(gy[k].values[1], A * A / 2.0 * (1.0 - std::cos(w * s)), 0.03 * A * A) << s;
    EXPECT_NEAR(gy[k].values[0], s * dy / f.L, 5e-5 * std::max(1.0, s * dy / f.L));
    EXPECT_EQ(gx[k].values[1], 0.0) << s;
  }
}

// Lag 0 of every covariance is the variance of its header, every variogram and every
// integral or running sum is 0 there; the counts run from (N+1)^2 to N+1, those of the
// increment files from (N+1)N to 0.
TEST(FieldFiles, LagZeroAndCounts) {
  ScratchFolder folder;
  const int N = 30;
  const FieldLattice f = RandomLattice(N, 3, 0.5);
  WriteAll(f, 10);
  const auto header = [](const char* file, std::size_t line) { return Numbers(readLines(file).at(line)); };
  for (const char* file : {"covarhcx.dat", "covarhcy.dat"}) {
    const std::vector<LagLine> l = LagLines(file, 3, 4);
    EXPECT_NEAR(l[0].values[1], header(file, 1)[1], 1e-4 * header(file, 1)[1]) << file;  // var K
    EXPECT_NEAR(l[0].values[2], header(file, 2)[1], 1e-4 * header(file, 2)[1]) << file;  // var ln K
  }
  for (const char* file : {"covarvxx.dat", "covarvxy.dat", "covarvyx.dat", "covarvyy.dat"}) {
    const std::vector<LagLine> l = LagLines(file, 2, 2);
    EXPECT_NEAR(l[0].values[1], header(file, 1)[1], 1e-4 * header(file, 1)[1]) << file;
  }
  for (const char* file : {"variohhx.dat", "variohhy.dat", "varionhhx.dat", "varionhhy.dat"})
    EXPECT_EQ(LagLines(file, 2, 2)[0].values[1], 0.0) << file;
  for (const char* file : {"variodhhx.dat", "variodhhy.dat", "varioddhhx.dat", "varioddhhy.dat", "covdhkx.dat", "covdhky.dat"})
    EXPECT_EQ(LagLines(file, 2, 3)[0].values[1], 0.0) << file;
  const long long n = N + 1;
  for (const char* file : kLagFiles) {
    const std::string name = file;
    const int values = name.rfind("covarhc", 0) == 0 ? 4 : (name.rfind("variod", 0) == 0 || name.rfind("covdhk", 0) == 0) ? 3 : 2;
    const std::vector<LagLine> l = LagLines(file, name.rfind("covarhc", 0) == 0 ? 3 : 2, values);
    ASSERT_EQ(l.size(), static_cast<std::size_t>(N + 1)) << file;
    if (name.rfind("covarhc", 0) == 0) continue;
    const bool increments = name.rfind("varionhh", 0) == 0;
    EXPECT_EQ(l.front().count, increments ? n * N : n * n) << file;
    EXPECT_EQ(l.back().count, increments ? 0 : n) << file;
    for (const LagLine& line : l)
      for (const double v : line.values) EXPECT_TRUE(std::isfinite(v)) << file;
  }
  // The lag-N line of the running sum has no pairs: it repeats the sum before it.
  const std::vector<LagLine> r = LagLines("varionhhx.dat", 2, 2);
  EXPECT_EQ(r[static_cast<std::size_t>(N)].values[1], r[static_cast<std::size_t>(N - 1)].values[1]);
}

// A constant gradient fluctuation gx = -Vx/K - G = -1/4 (G = 0, the head varying across the
// flow only): Q = 1/16 at every lag, its double integral (s dx)^2/32 with the plain spacing.
TEST(FieldFiles, DoubleIntegralOfAConstantGradient) {
  ScratchFolder folder;
  const int N = 40;
  const FieldLattice f = Lattice(N, [](int, int j) {
    const float K = j % 3 == 0 ? 1.0f : j % 3 == 1 ? 2.0f : 4.0f;
    return PointSample{K, static_cast<float>(5.0 + 0.1 * j), 0.25f * K, 0.0f};
  });
  ASSERT_EQ(f.G, 0.0);
  WriteAll(f, 10);
  const double dx = 100.0 / N;
  const std::vector<LagLine> l = LagLines("varioddhhx.dat", 2, 3);
  for (int s = 0; s <= N; ++s) {
    const LagLine& line = l[static_cast<std::size_t>(s)];
    EXPECT_EQ(line.values[2], 0.0625);
    EXPECT_NEAR(line.values[1], 0.0625 * (s * dx) * (s * dx) / 2.0, 5e-5 * 0.0625 * (s * dx) * (s * dx)) << s;
  }
}

// headvar.dat of a 3 x 3 lattice over 0..6 x 0..8 (R = 5): the centre node in ring 1, the
// edge midpoints 3 and 4 from the centre on the inner edges of rings 61 and 81, the corners at
// exactly R in no ring; the empty rings hold 0.
TEST(FieldFiles, HeadVarianceRings) {
  ScratchFolder folder;
  FieldLattice f = Lattice(2, [](int i, int j) { return PointSample{1.0f, static_cast<float>(i * 10 + j * j), 1.0f, 0.0f}; });
  f.x2 = 6.0;
  f.y2 = 8.0;
  WriteHeadVariance(f);
  const std::vector<std::string> lines = readLines("headvar.dat");
  ASSERT_EQ(lines.size(), 100u);
  const auto sq = [&f](int i, int j) { return f.h(i, j) * f.h(i, j); };
  for (int m = 1; m <= 100; ++m) {
    const std::string& line = lines[static_cast<std::size_t>(m - 1)];
    ASSERT_EQ(line.size(), 30u);
    const std::vector<double> v = Fields(line, 15);
    EXPECT_NEAR(v[0], (m - 0.5) * 5.0 / 100, 1e-6) << m;
    double expected = 0.0;
    if (m == 1) expected = sq(2, 2);
    if (m == 61) expected = (sq(1, 2) + sq(3, 2)) / 2.0;
    if (m == 81) expected = (sq(2, 1) + sq(2, 3)) / 2.0;
    EXPECT_NEAR(v[1], expected, 5e-5 * std::max(1.0, expected)) << m;
  }
  EXPECT_GT(Fields(lines[60], 15)[1], 0.0);
  EXPECT_GT(Fields(lines[80], 15)[1], 0.0);
}

// Densities: the classes of a spread quantity integrate to 1 (N^2 counted nodes), a value on
// a class boundary goes to the upper class; a quantity without spread has its whole
// probability in class 1.
TEST(FieldFiles, DensitiesIntegrateToOne) {
  ScratchFolder folder;
  const int N = 20, M = 8;
  const FieldLattice f = Lattice(N, [](int i, int j) {
    // K takes the values 1..8 in turn; the last row and column hold the only 9s.
    const float K = (i == N + 1 || j == N + 1) ? 9.0f : static_cast<float>(1 + (i + j) % 8);
    return PointSample{K, 1.0f, static_cast<float>(0.1 * i), 0.5f};
  });
  WriteAll(f, M);
  for (const char* file : {"pdfhc.dat", "pdfvx.dat", "pdfvy.dat"}) {
    const std::vector<std::string> lines = readLines(file);
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(M)) << file;
    double sum = 0.0, integral = 0.0;
    const double w = Numbers(lines[1])[0] - Numbers(lines[0])[0];
    for (const std::string& line : lines) {
      const std::vector<double> v = Numbers(line);
      ASSERT_EQ(v.size(), 2u);
      sum += v[1];
      integral += v[1] * w;
    }
    if (std::string(file) == "pdfvy.dat") {
      EXPECT_EQ(w, 0.0);
      EXPECT_EQ(Numbers(lines[0])[1], 1.0);
      EXPECT_DOUBLE_EQ(sum, 1.0);
    } else {
      EXPECT_NEAR(integral, 1.0, 1e-12) << file;
    }
  }
  // K: width 1 from 1 to 9; the values 1..8 each fall at the lower boundary of their class,
  // so class c holds the value c; no node of the counted N x N carries 9.
  const std::vector<std::string> k = readLines("pdfhc.dat");
  for (int c = 1; c <= M; ++c) {
    const std::vector<double> v = Numbers(k[static_cast<std::size_t>(c - 1)]);
    EXPECT_DOUBLE_EQ(v[0], c + 0.5);
    int nodes = 0;
    for (int i = 1; i <= N; ++i)
      for (int j = 1; j <= N; ++j) nodes += 1 + (i + j) % 8 == c ? 1 : 0;
    EXPECT_DOUBLE_EQ(v[1], static_cast<double>(nodes) / (N * N)) << c;
  }
}

TEST(FieldFiles, SameFilesWhateverTheThreads) {
  ScratchFolder folder;
  const int N = 200;
  const FieldLattice f = RandomLattice(N, 9, 1.0);
  WriteAll(f, 10, 1);
  std::vector<std::string> one;
  for (const char* file : kLagFiles) one.push_back(readFile(file));
  WriteAll(f, 10, 5);
  for (std::size_t k = 0; k < one.size(); ++k) EXPECT_EQ(readFile(kLagFiles[k]), one[k]) << kLagFiles[k];
}

}  // namespace
}  // namespace tovel
