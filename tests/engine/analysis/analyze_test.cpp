// The plume analysis on synthetic tracks whose moments are known: the mass-centre velocity,
// the moments per level, arrival times at the control planes, breakthrough curves, the
// dispersivity fit, the Lagrangian covariances and the position distributions; the layout of
// every file; refused inputs.
#include <cmath>
#include <filesystem>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "analysis/analyze.h"
#include "base/capacity.h"
#include "formats/fortio.h"
#include "base/status.h"
#include "plumefixture.h"
#include "scratch.h"
#include "solvefixture.h"

namespace tovel {
namespace {

using plumefixture::Fields;
using plumefixture::Numbers;
using plumefixture::Plume;
using solvefixture::LogCapture;
using testing::Contains;
using testing::HasSubstr;
using testing_support::readLines;
using testing_support::ScratchFolder;

const std::string kTracks = fio::Chars("tracks.txt", 50);

struct AnalysisRun {
  int status = 0;
  std::vector<std::string> log;
  std::string console;
};

AnalysisRun Analyze() {
  AnalysisRun r;
  LogCapture capture;
  ANALYZE(r.status, kTracks);
  r.log = capture.lines();
  r.console = capture.console();
  return r;
}

// The value that follows a label in a log line.
double Labelled(const std::vector<std::string>& log, const std::string& label) {
  for (const std::string& line : log)
    if (line.rfind(" " + label, 0) == 0) return Numbers(line.substr(label.size() + 1)).at(0);
  ADD_FAILURE() << "no line " << label;
  return 0.0;
}

// One analysis of the standard plume shared by the tests of its results.
class KnownPlume : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = std::make_unique<ScratchFolder>();
    plume_.write();
    run_ = Analyze();
  }
  static void TearDownTestSuite() { folder_.reset(); }
  void SetUp() override { ASSERT_EQ(run_.status, kSuccess) << testing::PrintToString(run_.log); }

  static inline std::unique_ptr<ScratchFolder> folder_;
  static inline Plume plume_;
  static inline AnalysisRun run_;
};

TEST_F(KnownPlume, VelocityAndKeyTimes) {
  const Plume& P = plume_;
  const std::vector<std::string> velocity = readLines("analyze.tmp");
  ASSERT_EQ(velocity.size(), 1u);
  EXPECT_NEAR(Numbers(velocity[0]).at(0), P.U, 1e-6 * P.U);
  EXPECT_EQ(velocity[0], " " + fio::PG(static_cast<float>(Numbers(velocity[0])[0]), 15, 7, 3));
  // The mass centre x0 + U t passes ColMin at (ColMin - x0)/U; the whole cloud stays in the
  // window, so the fast level is the last.
  EXPECT_NEAR(Labelled(run_.log, "Mass Center passes ColMin  at time=   : "), (P.colmin - P.x0) / P.U, 1e-6);
  EXPECT_NEAR(Labelled(run_.log, "Fastest particle at ColMax at time=   : "), P.t(P.m), 1e-6);
  EXPECT_NEAR(Labelled(run_.log, "Mass-center velocity                  : "), P.U, 1e-6);
  EXPECT_NEAR(Labelled(run_.log, "Variance when fastest at ColMax is    : "), 2.0 * P.D * P.t(P.m), 1e-4 * 2.0 * P.D * P.t(P.m));
  EXPECT_THAT(run_.console, HasSubstr("Mass-center velocity"));
}

TEST_F(KnownPlume, MomentsPerLevel) {
  const Plume& P = plume_;
  const double tmin = (P.colmin - P.x0) / P.U;
  const std::vector<std::string> track = readLines("Track.dat"), s11 = readLines("S11.dat"), x22 = readLines("X22.dat"),
                                 skew = readLines("S111.dat"), vel = readLines("VelVar.dat");
  for (const auto* f : {&track, &s11, &x22, &skew, &vel}) ASSERT_EQ(f->size(), static_cast<std::size_t>(P.m + 1));
  for (int i = 0; i <= P.m; ++i) {
    const std::size_t k = static_cast<std::size_t>(i);
    const double t = P.t(i), tau = (t - tmin) / P.s * P.U;
    const std::vector<double> tr = Fields(track[k], 14);
    ASSERT_EQ(tr.size(), 7u);
    EXPECT_NEAR(tr[0], tau, 1e-5 * std::max(1.0, std::abs(tau))) << i;
    EXPECT_NEAR(tr[1], (P.x0 + P.U * t) / P.s, 1e-5 * tr[1]) << i;  // M1x
    EXPECT_NEAR(tr[2], 0.0, 0.2) << i;                             // M1y: the starts are centred
    EXPECT_LE(tr[3], tr[1]);  // the extremes of x
    EXPECT_GE(tr[4], tr[1]);
    EXPECT_NEAR(Fields(s11[k], 14)[1], 2.0 * P.D * t / (P.s * P.s), 1e-4 * std::max(1e-3, 2.0 * P.D * t)) << i;
    EXPECT_NEAR(Fields(x22[k], 14)[1], 2.0 * P.DT * t / (P.s * P.s), 1e-4 * std::max(1e-3, 2.0 * P.DT * t)) << i;
    EXPECT_NEAR(Fields(skew[k], 14)[1], 0.0, 1e-3) << i;  // symmetric spread
    EXPECT_NEAR(Fields(vel[k], 14)[1], 1.0, 1e-6) << i;
    EXPECT_NEAR(Fields(vel[k], 14)[2], P.a * P.a / (P.U * P.U), 1e-6) << i;
  }
  // The dispersivity from the growth of S11 between levels 50 and 150: D/U.
  const std::vector<std::string> alpha = readLines("AlphaLViaS11.dat");
  ASSERT_EQ(alpha.size(), 1u);
  EXPECT_NEAR(Fields(alpha[0], 14)[0], (P.t(100) - tmin) * P.U / P.s, 1e-4);
  EXPECT_NEAR(Fields(alpha[0], 14)[1], P.D / P.U / P.s, 1e-4);
}

TEST_F(KnownPlume, DispersivityFit) {
  const Plume& P = plume_;
  // S11 = 2 D t is fitted exactly by t0 = 0: c = 2D, dispersivity c/2/s/U = D/(s U).
  EXPECT_NEAR(Labelled(run_.log, "dimensionless dispersivity: "), P.D / (P.s * P.U), 1e-4);
  bool found = false;
  for (const std::string& line : run_.log)
    if (line.rfind(" fitting yields a and c :", 0) == 0) {
      const std::vector<double> v = Numbers(line.substr(25));
      ASSERT_EQ(v.size(), 2u);
      EXPECT_EQ(v[0], P.ta);
      EXPECT_NEAR(v[1], 2.0 * P.D, 1e-5);
      found = true;
    }
  EXPECT_TRUE(found);
  const std::vector<std::string> fit = readLines("S11WithFit.dat");
  ASSERT_EQ(fit.size(), static_cast<std::size_t>(P.m));
  for (int i = 1; i <= P.m; ++i) {
    const std::vector<double> v = Numbers(fit[static_cast<std::size_t>(i - 1)]);
    ASSERT_EQ(v.size(), 3u);
    EXPECT_NEAR(v[0], P.t(i) * P.U / P.s, 1e-5 * v[0]);
    EXPECT_NEAR(v[1], v[2], 1e-4 * v[2]);
  }
}

TEST_F(KnownPlume, ArrivalTimesAtThePlanes) {
  const Plume& P = plume_;
  const std::vector<std::string> lines = readLines("TTimeMoments.dat");
  ASSERT_EQ(lines.size(), P.planes.size());
  for (std::size_t k = 0; k < P.planes.size(); ++k) {
    const std::string& line = lines[k];
    EXPECT_EQ(std::stoi(line.substr(0, 9)), P.N);
    const std::vector<double> v = Fields(line.substr(9), 14);
    ASSERT_EQ(v.size(), 7u);
    const double L = P.planes[k] - P.x0;  // travel distance from the start
    EXPECT_NEAR(v[0], P.U, 1e-6);
    EXPECT_EQ(v[1], P.s);
    EXPECT_NEAR(v[2], (P.planes[k] - P.colmin) / P.s, 1e-9);
    // First passage of x0 + U t + sqrt(2 D t) xi: mean L/U + D/U^2 (from ColMin on), variance
    // 2 D L / U^3, both scaled.
    EXPECT_NEAR(v[3], ((P.planes[k] - P.colmin) / P.U + P.D / (P.U * P.U)) * P.U / P.s, 0.01 * v[3]);
    EXPECT_NEAR(v[4], 2.0 * P.D * L / std::pow(P.U, 3) * P.U * P.U / (P.s * P.s), 0.03 * v[4]);
  }
  // The arrival-time distributions: C = 10 gives the classes -1 .. 12 of each plane, the
  // cumulative fraction reaches 1 with the last counted class.
  const std::vector<std::string> pdf = readLines("Pdfttime.dat");
  ASSERT_EQ(pdf.size(), P.planes.size() * 16);
  for (std::size_t k = 0; k < P.planes.size(); ++k) {
    const std::size_t b = 16 * k;
    EXPECT_EQ(pdf[b], "  ");
    EXPECT_EQ(pdf[b + 1].substr(0, 13), "  location x=");
    EXPECT_NEAR(Numbers(pdf[b + 1].substr(13)).at(0), (P.planes[k] - P.colmin) / P.s, 1e-5);
    double integral = 0.0;
    for (int j = -1; j <= 12; ++j) {
      const std::vector<double> v = Fields(pdf[b + 2 + static_cast<std::size_t>(j + 1)], 15);
      ASSERT_TRUE(v.size() == 3u || v.size() == 5u) << pdf[b + 2 + static_cast<std::size_t>(j + 1)];
      if (j < 1) {
        EXPECT_EQ(v[2], 0.0);
      }
      if (j > 10) {
        EXPECT_EQ(v[2], 1.0);
      }
      if (j == 10) {
        EXPECT_NEAR(v[2], 1.0, 1e-4);
      }
      if (j >= 1 && j <= 10) integral += v[1];
    }
    EXPECT_GT(integral, 0.0);
  }
}

TEST_F(KnownPlume, BreakthroughIsHalfAtTheExpectedArrival) {
  const Plume& P = plume_;
  const std::vector<std::string> lines = readLines("BreakCurves.dat");
  ASSERT_FALSE(lines.empty());
  // The line whose normalised time is nearest 0: the mass centre has just reached each plane,
  // so half the particles are beyond it (the expected arrival is counted from the passage of
  // ColMin, as the level times are).
  double nearest = 1e9;
  std::vector<double> at0;
  for (const std::string& line : lines) {
    ASSERT_EQ(line.size(), 12 * (P.planes.size() + 1));
    const std::vector<double> v = Fields(line, 12);
    if (std::abs(v[0]) < nearest) {
      nearest = std::abs(v[0]);
      at0 = v;
    }
    for (std::size_t k = 1; k < v.size(); ++k) {
      EXPECT_GE(v[k], 0.0);
      EXPECT_LE(v[k], 1.0);
    }
  }
  ASSERT_LT(nearest, 0.02);
  for (std::size_t k = 1; k < at0.size(); ++k) EXPECT_NEAR(at0[k], 0.5, 0.05) << "plane " << k;
}

TEST_F(KnownPlume, LagrangianCovariancesAndDispersivities) {
  const Plume& P = plume_;
  // Each particle keeps its velocity: the covariance of vx/U is a^2/U^2 at every lag, and its
  // integral grows linearly with the lag.
  for (const auto& [file, alphaFile, variance] :
       {std::tuple{"lcovarvx.dat", "alphaLViaCovar.dat", P.a * P.a / (P.U * P.U)},
        std::tuple{"lcovarvy.dat", "alphaTViaCovar.dat", P.b * P.b / (P.U * P.U)}}) {
    const std::vector<std::string> lines = readLines(file);
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(3 + P.m)) << file;
    EXPECT_NEAR(Numbers(lines[1]).at(1), variance, 1e-6);
    EXPECT_EQ(lines[2], "  ");
    for (int L = 0; L < P.m; ++L) {
      const std::string& line = lines[static_cast<std::size_t>(3 + L)];
      ASSERT_EQ(line.size(), 51u);
      EXPECT_NEAR(Fields(line.substr(0, 30), 15)[0], L * P.dt * P.U / P.s, 1e-5 * std::max(1.0, L * P.dt));
      EXPECT_NEAR(Fields(line.substr(0, 30), 15)[1], variance, 1e-4 * variance) << file << " lag " << L;
      EXPECT_EQ(std::stoll(line.substr(31)), static_cast<long long>(P.m - L) * P.N);
    }
    const std::vector<std::string> alpha = readLines(alphaFile);
    ASSERT_EQ(alpha.size(), static_cast<std::size_t>(P.m - 1));
    for (const std::string& line : alpha) {
      const std::vector<double> v = Fields(line, 14);
      EXPECT_NEAR(v[1], variance * v[0], 1e-4 * variance * v[0]) << alphaFile;
    }
  }
}

// The standardised positions of the known plume are the normal scores themselves: the
// distributions have mean 0 and variance 1 at every one of the nine levels.
TEST_F(KnownPlume, PositionDistributionsAreStandardised) {
  for (const char* file : {"PdfX1.dat", "PdfX2.dat"}) {
    const std::vector<std::string> lines = readLines(file);
    ASSERT_EQ(lines.size(), 53u);
    std::vector<std::vector<double>> rows;
    for (const std::string& line : lines) {
      std::vector<double> v;
      for (std::size_t k = 0; k < line.size(); k += 35) {
        v.push_back(*fio::ToDouble(line.substr(k, 15)));
        v.push_back(*fio::ToDouble(line.substr(k + 15, 15)));
        if (k + 30 < line.size()) {
          EXPECT_EQ(line.substr(k + 30, 5), "     ");
        }
      }
      rows.push_back(v);
    }
    EXPECT_EQ(rows[0].size(), 18u);
    for (std::size_t r = 1; r < rows.size(); ++r) EXPECT_EQ(rows[r].size(), 20u);
    EXPECT_EQ(rows[1][18], -3.0);
    EXPECT_EQ(rows.back()[18], 3.0);
    for (int q = 0; q < 9; ++q) {
      double mass = 0.0, mean = 0.0, second = 0.0;
      const double w = rows[3][2 * static_cast<std::size_t>(q)] - rows[2][2 * static_cast<std::size_t>(q)];
      for (int c = 0; c < 50; ++c) {
        const double centre = rows[static_cast<std::size_t>(2 + c)][2 * static_cast<std::size_t>(q)];
        const double density = rows[static_cast<std::size_t>(2 + c)][2 * static_cast<std::size_t>(q) + 1];
        mass += density * w;
        mean += centre * density * w;
        second += centre * centre * density * w;
      }
      EXPECT_NEAR(mass, 1.0, 1e-5) << file << " level " << q;
      EXPECT_NEAR(mean, 0.0, 0.02) << file << " level " << q;
      EXPECT_NEAR(second - mean * mean, 1.0, 0.05) << file << " level " << q;
    }
  }
}

TEST_F(KnownPlume, ColourPoints) {
  const Plume& P = plume_;
  const std::vector<std::string> lines = readLines("ColorPoints.dat");
  ASSERT_EQ(lines.size(), (P.planes.size() + 1) * (2 + static_cast<std::size_t>(P.N)));
  EXPECT_EQ(lines[0], "  ");
  EXPECT_EQ(lines[1], " location: start");
  for (int p = 1; p <= P.N; ++p) {
    const std::vector<double> v = Numbers(lines[static_cast<std::size_t>(1 + p)]);
    EXPECT_NEAR(v.at(0), P.y(p, 0) / P.s, 1e-5 * std::max(1.0, std::abs(v[0])));
    EXPECT_EQ(v.at(1), P.y(p, 0) >= 0.0 ? 1.0 : 2.0);
  }
  EXPECT_EQ(lines[static_cast<std::size_t>(2 + P.N) + 1].substr(0, 9), " location");
}

// Every file of the analysis with the exact layout of its records.
TEST_F(KnownPlume, FileLayouts) {
  const std::string e145 = R"( *-?0\.\d{5}E[+-]\d\d)", e155 = R"( *-?0\.\d{5}E[+-]\d\d)", es154 = R"( *-?\d\.\d{4}E[+-]\d\d)",
                    es124 = R"( *-?\d\.\d{4}E[+-]\d\d)", es157 = R"( *-?\d\.\d{7}E[+-]\d\d)";
  const auto fixed = [](const std::string& line, int width, const std::string& pattern) {
    if (line.size() % static_cast<std::size_t>(width) != 0) return false;
    for (std::size_t k = 0; k < line.size(); k += static_cast<std::size_t>(width))
      if (!std::regex_match(line.substr(k, static_cast<std::size_t>(width)), std::regex(pattern))) return false;
    return true;
  };
  for (const char* file : {"Track.dat", "S11.dat", "S22.dat", "X22.dat", "S111.dat", "VelVar.dat", "AlphaLViaS11.dat",
                           "alphaLViaCovar.dat", "alphaTViaCovar.dat"}) {
    const std::vector<std::string> lines = readLines(file);
    ASSERT_FALSE(lines.empty()) << file;
    for (const std::string& line : lines) EXPECT_TRUE(fixed(line, 14, e145)) << file << ": " << line;
  }
  EXPECT_EQ(readLines("Track.dat")[0].size(), 7u * 14);
  EXPECT_EQ(readLines("VelVar.dat")[0].size(), 3u * 14);
  for (const std::string& line : readLines("TTimeMoments.dat")) {
    EXPECT_TRUE(std::regex_match(line.substr(0, 9), std::regex(" *\\d+")));
    EXPECT_TRUE(fixed(line.substr(9), 14, e145)) << line;
    EXPECT_EQ(line.size(), 9u + 7 * 14);
  }
  for (const std::string& line : readLines("Pdfttime.dat"))
    if (line.find("location") == std::string::npos && line != "  ") {
      EXPECT_TRUE(fixed(line, 15, es154)) << line;
    }
  for (const std::string& line : readLines("BreakCurves.dat")) EXPECT_TRUE(fixed(line, 12, es124)) << line;
  for (const char* file : {"lcovarvx.dat", "lcovarvy.dat"}) {
    const std::vector<std::string> lines = readLines(file);
    EXPECT_EQ(Numbers(lines[0]).size(), 2u);
    EXPECT_EQ(lines[0].size(), 1u + 2 * 24);
    for (std::size_t k = 3; k < lines.size(); ++k) {
      EXPECT_TRUE(fixed(lines[k].substr(0, 30), 15, e155)) << lines[k];
      EXPECT_TRUE(std::regex_match(lines[k].substr(30), std::regex(" {2,}\\d+")));
    }
  }
  for (const char* file : {"PdfX1.dat", "PdfX2.dat"})
    for (const std::string& line : readLines(file))
      for (std::size_t k = 0; k < line.size(); k += 35) EXPECT_TRUE(fixed(line.substr(k, 30), 15, es157)) << line;
  for (const std::string& line : readLines("S11WithFit.dat")) EXPECT_EQ(line.size(), 1u + 3 * 15);
}

// The fast level is the last one that holds 99 % of the particles in the window: a plume that
// leaves the window through ColMax ends its files there, and the reported ColMax is the
// largest x of the window's particles at that level.
TEST(PlumeAnalysis, PlumeLeavingTheWindow) {
  ScratchFolder folder;
  Plume P;
  P.particles(200);
  P.colmax = 60.0;
  P.write();
  const AnalysisRun r = Analyze();
  ASSERT_EQ(r.status, kSuccess) << testing::PrintToString(r.log);
  int fast = 0;
  for (int i = 1; i <= P.m; ++i) {
    int in = 0;
    for (int p = 1; p <= P.N; ++p) in += P.x(p, i) < P.colmax ? 1 : 0;
    if (static_cast<float>(in) >= 0.99f * static_cast<float>(P.N)) fast = i;
  }
  ASSERT_GT(fast, 10);
  ASSERT_LT(fast, P.m);
  EXPECT_EQ(readLines("Track.dat").size(), static_cast<std::size_t>(fast + 1));
  EXPECT_NEAR(Labelled(r.log, "Fastest particle at ColMax at time=   : "), P.t(fast), 1e-6);
  double largest = -1e300;
  for (int p = 1; p <= P.N; ++p)
    if (P.x(p, fast) < P.colmax) largest = std::max(largest, P.x(p, fast));
  EXPECT_NEAR(Labelled(r.log, "ColMax at x=                          : "), largest, 1e-4 * largest);
  EXPECT_LT(Labelled(r.log, "ColMax at x=                          : "), P.colmax);
  // The mass centre of the 99 % still in the window lags a little behind x0 + U t.
  EXPECT_NEAR(Numbers(readLines("analyze.tmp")[0]).at(0), P.U, 0.02 * P.U);
}

// Unevenly spaced output times: the lag of the covariance files is the real separation of the
// levels, so the largest lag spans from the first level to the fast one.
TEST(PlumeAnalysis, LagTimesFollowUnevenOutputTimes) {
  ScratchFolder folder;
  Plume P;
  P.particles(100);
  P.m = 40;
  for (int i = 1; i <= P.m; ++i) P.times.push_back(i <= 20 ? 0.25 * i : 5.0 + 1.0 * (i - 20));
  P.planes = {15.0};
  P.write();
  const AnalysisRun r = Analyze();
  ASSERT_EQ(r.status, kSuccess) << testing::PrintToString(r.log);
  const std::vector<std::string> lines = readLines("lcovarvx.dat");
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(3 + P.m));
  const auto lag = [&](int L) { return Fields(lines[static_cast<std::size_t>(3 + L)].substr(0, 15), 15)[0]; };
  EXPECT_EQ(lag(0), 0.0);
  EXPECT_NEAR(lag(P.m - 1), (P.t(P.m) - P.t(1)) * P.U / P.s, 1e-4);
  double mean1 = 0.0;
  for (int j = 1; j < P.m; ++j) mean1 += P.t(j + 1) - P.t(j);
  EXPECT_NEAR(lag(1), mean1 / (P.m - 1) * P.U / P.s, 1e-4);
  // The dispersivity integral follows the real lags too.
  const std::vector<std::string> alpha = readLines("alphaLViaCovar.dat");
  ASSERT_EQ(alpha.size(), static_cast<std::size_t>(P.m - 1));
  const double variance = P.a * P.a / (P.U * P.U);
  EXPECT_NEAR(Fields(alpha.back(), 14)[1], variance * (P.t(P.m) - P.t(1)) * P.U / P.s, 1e-3 * variance * P.t(P.m));
}

// Plumes without spread, and a plane that no particle reaches: every statistic is defined
// (no 0/0 in any file). Without spread the arrival times fall into one class with the whole
// probability, the positions standardise to 0, the fit gives no dispersivity; the plane
// beyond reach counts no arrivals.
TEST(PlumeAnalysis, PlumesWithoutSpreadAndPlanesBeyondReach) {
  ScratchFolder folder;
  Plume P;
  P.particles(50);
  P.m = 30;
  P.D = P.DT = P.a = P.b = 0.0;
  P.planes = {15.0, 1e5};
  P.write();
  const AnalysisRun r = Analyze();
  ASSERT_EQ(r.status, kSuccess) << testing::PrintToString(r.log);
  for (const char* file : {"Track.dat", "S11.dat", "S22.dat", "X22.dat", "S111.dat", "VelVar.dat", "TTimeMoments.dat", "Pdfttime.dat",
                           "BreakCurves.dat", "ColorPoints.dat", "S11WithFit.dat", "lcovarvx.dat", "lcovarvy.dat",
                           "alphaLViaCovar.dat", "alphaTViaCovar.dat", "PdfX1.dat", "PdfX2.dat"}) {
    ASSERT_TRUE(std::filesystem::exists(file)) << file;
    const std::string text = testing_support::readFile(file);
    EXPECT_EQ(text.find("NaN"), std::string::npos) << file;
    EXPECT_EQ(text.find("Inf"), std::string::npos) << file;
  }
  for (const std::string& line : readLines("S111.dat")) EXPECT_EQ(Fields(line, 14)[1], 0.0);
  EXPECT_TRUE(readLines("S11WithFit.dat").empty());  // no level with a variance to fit
  EXPECT_EQ(Labelled(r.log, "dimensionless dispersivity: "), 0.0);
  const std::vector<std::string> moments = readLines("TTimeMoments.dat");
  ASSERT_EQ(moments.size(), 2u);
  EXPECT_EQ(std::stoi(moments[0].substr(0, 9)), P.N);
  EXPECT_EQ(std::stoi(moments[1].substr(0, 9)), 0);
  EXPECT_EQ(Fields(moments[0].substr(9), 14)[4], 0.0);  // no variance of the arrival time
  // All arrive at once: class 1 holds everything, the cumulative fraction is 1 from there.
  const std::vector<std::string> pdf = readLines("Pdfttime.dat");
  EXPECT_EQ(Fields(pdf[2 + 2], 15)[2], 1.0);
  EXPECT_EQ(Fields(pdf[2 + 2], 15)[1], P.s / P.U);
  // The plane beyond reach: no class holds a particle.
  for (int j = -1; j <= 10; ++j) EXPECT_EQ(Fields(pdf[16 + 2 + static_cast<std::size_t>(j + 1)], 15)[1], 0.0);
  // The standardised positions are all 0: one class with the whole probability.
  const std::vector<std::string> x1 = readLines("PdfX1.dat");
  EXPECT_EQ(*fio::ToDouble(x1[2].substr(0, 15)), 0.0);
  EXPECT_EQ(*fio::ToDouble(x1[2].substr(15, 15)), 1.0);
}

struct Refusal {
  const char* what;
  std::function<void(Plume&)> change;
  std::function<void()> after;  // changes to the files once written
  int status;
  std::string message;
};

TEST(PlumeAnalysis, RefusedInputs) {
  const std::vector<Refusal> cases = {
      {"too many particles", [](Plume&) {}, [] { testing_support::writeFile("tracks.tmp", fio::I(10, 15) + fio::I(maxpart + 1, 15) + "\n"); },
       kCapacityExceeded, " to many particles"},
      {"too many levels", [](Plume&) {}, [] { testing_support::writeFile("tracks.tmp", fio::I(maxtimes + 1, 15) + fio::I(20, 15) + "\n"); },
       kCapacityExceeded, " to many time steps"},
      {"too many planes", [](Plume& p) { p.planes.assign(101, 15.0); }, nullptr, kCapacityExceeded, " to many b-k locations"},
      {"too many classes", [](Plume& p) { p.C = 1001; }, nullptr, kCapacityExceeded, " to many histogram classes"},
      {"size zero", [](Plume& p) { p.s = 0.0; }, nullptr, kCapacityExceeded, " representative size negative"},
      {"no size file", [](Plume&) {}, [] { std::filesystem::remove("size.tmp"); }, kInconsistentInput, "read error in particle tracking"},
      {"paths end early", [](Plume&) {}, [] { testing_support::writeFile("tracks.txt", "  x,\n 1, 2, 3, 4, 0, 1\n"); },
       kInconsistentInput, "read error in particle tracking"},
      {"settings end early", [](Plume&) {}, [] { testing_support::writeFile("analyze.dat", "2\n15\n"); }, kInconsistentInput,
       "read error in particle tracking"},
      {"no settings", [](Plume&) {}, [] { std::filesystem::remove("analyze.dat"); }, kAnalysisFileMissing, "analyze.dat does not exist"},
      {"no track sizes", [](Plume&) {}, [] { std::filesystem::remove("tracks.tmp"); }, kAnalysisFileMissing, "tracks.tmp does not exist"},
      {"no paths", [](Plume&) {}, [] { std::filesystem::remove("tracks.txt"); }, kAnalysisFileMissing, "tracks.txt does not exist"},
      {"no particles", [](Plume&) {}, [] { testing_support::writeFile("tracks.tmp", fio::I(20, 15) + fio::I(0, 15) + "\n"); },
       kInconsistentInput, "tracks.tmp holds no particles"},
      {"no classes", [](Plume& p) { p.C = 0; }, nullptr, kInconsistentInput, "analyze.dat: at least one arrival-time class"},
      // A time step of 0: every level at the same time leaves no velocity (0/0).
      {"time step 0", [](Plume& p) { p.times.assign(static_cast<std::size_t>(p.m), 1.0); }, nullptr, kInconsistentInput,
       "the time of level"},
      // No level after the start: no mass-centre velocity.
      {"no level", [](Plume& p) { p.m = 0; }, nullptr, kInconsistentInput, "no output level holds 99 %"},
      // The window holds no particle: no level qualifies.
      {"empty window", [](Plume& p) { p.ylow = 100.0; p.yhigh = 200.0; }, nullptr, kInconsistentInput, "no output level holds 99 %"},
      // The mass centre does not move.
      {"no motion", [](Plume& p) { p.U = 0.0; p.D = 0.0; p.x0 = 10.0; }, nullptr, kInconsistentInput, "the plume velocity is undefined"},
  };
  for (const Refusal& c : cases) {
    ScratchFolder folder;
    Plume P;
    P.particles(20);
    P.m = 20;
    c.change(P);
    P.write();
    if (c.after) c.after();
    // An earlier analysis's results stay when the inputs are refused.
    testing_support::writeFile("Track.dat", "earlier\n");
    const AnalysisRun r = Analyze();
    EXPECT_EQ(r.status, c.status) << c.what;
    ASSERT_FALSE(r.log.empty()) << c.what;
    EXPECT_EQ(r.log[0].substr(0, c.message.size() + 1), " " + c.message) << c.what << ": " << r.log[0];
    EXPECT_EQ(testing_support::readFile("Track.dat"), "earlier\n") << c.what;
    EXPECT_FALSE(std::filesystem::exists("analyze.tmp")) << c.what;
  }
}

TEST(PlumeAnalysis, ReadErrorsNameFileAndLine) {
  ScratchFolder folder;
  Plume P;
  P.particles(4);
  P.m = 3;
  P.write();
  std::vector<std::string> lines = readLines("tracks.txt");
  lines[6] = " 1.0, two, 3, 4, 5, 1";
  std::string text;
  for (const std::string& l : lines) text += l + "\n";
  testing_support::writeFile("tracks.txt", text);
  const AnalysisRun r = Analyze();
  EXPECT_EQ(r.status, kInconsistentInput);
  EXPECT_THAT(r.log, Contains(" read error in particle tracking"));
  EXPECT_THAT(r.log, Contains(" file tracks.txt, line 7"));
}

TEST(PlumeAnalysis, ComplementaryErrorFunction) {
  for (const double x : {-3.0, -1.2, -0.3, 0.0, 0.1, 0.5, 1.0, 2.5, 4.0}) EXPECT_NEAR(ERFC(x), std::erfc(x), 2e-7) << x;
  EXPECT_NEAR(ERFC(0.0), 1.0, 1e-8);
  EXPECT_NEAR(NormalDensity(1.0, 1.0, 1.0, 1.0), 0.3989422804014327, 1e-15);
  EXPECT_NEAR(NormalDensity(2.0, 3.0, 0.5, 4.0), std::exp(-0.5 * 4.0 / 4.0) / std::sqrt(2.0 * 3.141592653589793 * 4.0), 1e-15);
}

}  // namespace
}  // namespace tovel
