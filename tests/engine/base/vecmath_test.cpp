// The lane-wise logarithm and arc tangent against the standard library's, over millions of
// random arguments spread over the whole range of doubles and a table of special cases, and
// their AVX2 and plain compilations against each other, bit for bit.

#include <cmath>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <vector>

#include "base/simd.h"
#include "base/vecmath.h"

namespace tovel {
namespace {

using simd::Load;
using simd::Store;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kMin = std::numeric_limits<double>::min();
constexpr double kTrueMin = std::numeric_limits<double>::denorm_min();
constexpr double kMax = std::numeric_limits<double>::max();
constexpr double kPi = 3.141592653589793;

// The same loops compiled for AVX2 and for the plain instruction set (n a multiple of 4).
TOVEL_TARGET_AVX2 void LogAvx2(const double* x, double* out, std::size_t n) {
  for (std::size_t i = 0; i < n; i += 4) Store(out + i, simd::Log(Load(x + i)));
}
void LogPlain(const double* x, double* out, std::size_t n) {
  for (std::size_t i = 0; i < n; i += 4) Store(out + i, simd::Log(Load(x + i)));
}
TOVEL_TARGET_AVX2 void Atan2Avx2(const double* y, const double* x, double* out, std::size_t n) {
  for (std::size_t i = 0; i < n; i += 4) Store(out + i, simd::Atan2(Load(y + i), Load(x + i)));
}
void Atan2Plain(const double* y, const double* x, double* out, std::size_t n) {
  for (std::size_t i = 0; i < n; i += 4) Store(out + i, simd::Atan2(Load(y + i), Load(x + i)));
}

std::uint64_t BitsOf(double x) {
  std::uint64_t b;
  std::memcpy(&b, &x, sizeof b);
  return b;
}

double FromBits(std::uint64_t b) {
  double x;
  std::memcpy(&x, &b, sizeof x);
  return x;
}

// The number of doubles between a and b (0 for +0 and -0: their signs are checked apart).
std::uint64_t UlpDistance(double a, double b) {
  const auto ordered = [](double x) {
    const auto i = static_cast<std::int64_t>(BitsOf(x));
    return i < 0 ? std::numeric_limits<std::int64_t>::min() - i : i;
  };
  const std::int64_t d = ordered(a) - ordered(b);
  return static_cast<std::uint64_t>(d < 0 ? -d : d);
}

// Pads to a multiple of four lanes (with 1.0).
void Pad(std::vector<double>& v) {
  while (v.size() % 4 != 0) v.push_back(1.0);
}

// The plain compilation's results, after checking that the AVX2 compilation gives the same bits
// (where the processor has AVX2).
std::vector<double> Logs(std::vector<double>& x) {
  Pad(x);
  std::vector<double> plain(x.size()), avx2(x.size());
  LogPlain(x.data(), plain.data(), x.size());
  if (simd::HasAvx2()) {
    LogAvx2(x.data(), avx2.data(), x.size());
    EXPECT_EQ(std::memcmp(plain.data(), avx2.data(), x.size() * sizeof(double)), 0);
  }
  return plain;
}

std::vector<double> Atan2s(std::vector<double>& y, std::vector<double>& x) {
  Pad(y);
  Pad(x);
  std::vector<double> plain(x.size()), avx2(x.size());
  Atan2Plain(y.data(), x.data(), plain.data(), x.size());
  if (simd::HasAvx2()) {
    Atan2Avx2(y.data(), x.data(), avx2.data(), x.size());
    EXPECT_EQ(std::memcmp(plain.data(), avx2.data(), x.size() * sizeof(double)), 0);
  }
  return plain;
}

// got against the standard library's value: both NaN, or the same sign and at most `ulps`
// doubles apart. Counts the failures and reports the first few.
struct Comparison {
  std::uint64_t ulps;
  std::uint64_t worst = 0;
  int failures = 0;
  void operator()(double got, double want, double arg1, double arg2 = 0.0) {
    bool ok;
    if (std::isnan(want) || std::isnan(got)) {
      ok = std::isnan(want) && std::isnan(got);
    } else {
      const std::uint64_t d = UlpDistance(got, want);
      worst = std::max(worst, d);
      ok = d <= ulps && std::signbit(got) == std::signbit(want);
    }
    if (!ok && ++failures <= 5)
      ADD_FAILURE() << std::hexfloat << "arguments " << arg1 << ", " << arg2 << ": got " << got << ", want " << want;
  }
};

double Uniform01(std::mt19937_64& rng) { return static_cast<double>(rng() >> 11) * 0x1p-53; }

TEST(VecMathTest, LogIsWithinAnUlpOfTheStandardLogarithm) {
  std::mt19937_64 rng(11);
  std::vector<double> x;
  // Random bit patterns of the positive finite doubles: every binade about equally.
  while (x.size() < 2'000'000) {
    const double v = FromBits(rng() >> 1);
    if (std::isfinite(v)) x.push_back(v);
  }
  // Subnormals, the reduced range around 1, and values close to 1 where the result is small.
  for (int i = 0; i < 200'000; ++i) x.push_back(FromBits(rng() & 0x000fffffffffffff));
  for (int i = 0; i < 1'000'000; ++i) x.push_back(0.5 + 1.5 * Uniform01(rng));
  for (int i = 0; i < 500'000; ++i) x.push_back(1.0 + std::ldexp(Uniform01(rng) - 0.5, -static_cast<int>(rng() % 50)));
  const std::vector<double> got = Logs(x);
  Comparison compare{1};
  for (std::size_t i = 0; i < x.size(); ++i) compare(got[i], std::log(x[i]), x[i]);
  EXPECT_EQ(compare.failures, 0);
  RecordProperty("worst_ulps", static_cast<int>(compare.worst));
}

TEST(VecMathTest, LogSpecialCases) {
  std::vector<double> x = {1.0,
                           0.0,
                           -0.0,
                           kInf,
                           -kInf,
                           kNaN,
                           -kNaN,
                           -1.0,
                           -kTrueMin,
                           kTrueMin,
                           2 * kTrueMin,
                           kMin,
                           std::nextafter(kMin, 0.0),
                           kMax,
                           2.0,
                           0.5,
                           std::nextafter(1.0, 2.0),
                           std::nextafter(1.0, 0.0),
                           1.4142135623730951,
                           std::nextafter(1.4142135623730951, 2.0),
                           std::nextafter(1.4142135623730951, 0.0),
                           0.7071067811865476,
                           std::exp(1.0),
                           10.0,
                           1e-300,
                           1e300};
  const std::size_t count = x.size();
  const std::vector<double> got = Logs(x);
  Comparison compare{1};
  for (std::size_t i = 0; i < count; ++i) compare(got[i], std::log(x[i]), x[i]);
  EXPECT_EQ(compare.failures, 0);
  // Exactly, with their signs.
  EXPECT_EQ(BitsOf(got[0]), BitsOf(0.0)) << "log(1) = +0";
  EXPECT_EQ(got[1], -kInf);
  EXPECT_EQ(got[2], -kInf);
  EXPECT_EQ(got[3], kInf);
  for (std::size_t i = 4; i <= 8; ++i) EXPECT_TRUE(std::isnan(got[i])) << x[i];
}

TEST(VecMathTest, Atan2IsWithinTwoUlpsOfTheStandardArcTangent) {
  std::mt19937_64 rng(12);
  std::vector<double> y, x;
  const auto add = [&](double a, double b) {
    y.push_back(a);
    x.push_back(b);
  };
  // Random bit patterns of both signs over every binade, independently in y and x.
  while (y.size() < 2'000'000) {
    const double a = FromBits(rng()), b = FromBits(rng());
    if (std::isfinite(a) && std::isfinite(b)) add(a, b);
  }
  // Magnitudes within a few binades of each other: every octant and every range of the
  // reduction, with random signs.
  const auto sign = [&] { return rng() & 1 ? 1.0 : -1.0; };
  for (int i = 0; i < 1'000'000; ++i) {
    const int e = static_cast<int>(rng() % 2000) - 1000;
    add(sign() * std::ldexp(0.5 + Uniform01(rng), e + static_cast<int>(rng() % 7) - 3),
        sign() * std::ldexp(0.5 + Uniform01(rng), e));
  }
  // Ratios about the edges of the ranges (7/16, 11/16, 1) and tiny ratios.
  for (int i = 0; i < 500'000; ++i) {
    const double edges[] = {7.0 / 16.0, 11.0 / 16.0, 1.0};
    const double b = std::ldexp(0.5 + Uniform01(rng), static_cast<int>(rng() % 200) - 100);
    const double ratio = edges[rng() % 3] * (1.0 + 1e-6 * (Uniform01(rng) - 0.5));
    if (rng() & 1) {
      add(sign() * ratio * b, sign() * b);
    } else {
      add(sign() * b, sign() * ratio * b);
    }
  }
  for (int i = 0; i < 500'000; ++i) {
    const double b = std::ldexp(0.5 + Uniform01(rng), static_cast<int>(rng() % 400) - 200);
    add(sign() * b * std::ldexp(Uniform01(rng), -static_cast<int>(rng() % 1100)), sign() * b);
  }
  const std::size_t count = y.size();
  const std::vector<double> got = Atan2s(y, x);
  Comparison compare{2};
  for (std::size_t i = 0; i < count; ++i) compare(got[i], std::atan2(y[i], x[i]), y[i], x[i]);
  EXPECT_EQ(compare.failures, 0);
  RecordProperty("worst_ulps", static_cast<int>(compare.worst));
}

TEST(VecMathTest, Atan2SpecialCases) {
  const std::vector<double> values = {0.0,  -0.0,     kTrueMin, -kTrueMin, kMin, -kMin, 1.0, -1.0, 0.5,
                                      -3.0, 1e-300, -1e300,   kMax,      -kMax, kInf, -kInf, kNaN};
  std::vector<double> y, x;
  for (const double a : values)
    for (const double b : values) {
      y.push_back(a);
      x.push_back(b);
    }
  const std::size_t count = y.size();
  const std::vector<double> got = Atan2s(y, x);
  Comparison compare{2};
  for (std::size_t i = 0; i < count; ++i) {
    const double want = std::atan2(y[i], x[i]);
    compare(got[i], want, y[i], x[i]);
    // Zeros with their signs, and the multiples of pi/2 that the signed zeros and infinities
    // give, exactly.
    if (want == 0.0 || std::abs(want) == kPi || std::abs(want) == 0.5 * kPi) {
      EXPECT_EQ(BitsOf(got[i]), BitsOf(want)) << std::hexfloat << y[i] << ", " << x[i];
    }
  }
  EXPECT_EQ(compare.failures, 0);
  // The engine's form atan2(y + 0.0, x): +pi on the negative real axis, whatever the zero.
  std::vector<double> yy = {-0.0 + 0.0, 0.0 + 0.0}, xx = {-2.0, -2.0};
  const std::vector<double> axis = Atan2s(yy, xx);
  EXPECT_EQ(axis[0], kPi);
  EXPECT_EQ(axis[1], kPi);
}

}  // namespace
}  // namespace tovel
