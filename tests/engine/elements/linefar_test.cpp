#include <gtest/gtest.h>

#include "elementcheck.h"
#include "elements/line.h"
#include "elements/linefar.h"
#include "elements/series.h"
#include "linefixture.h"

namespace tovel {
namespace {

using elementcheck::ChebyshevT;
using elementcheck::Integrate;
using elementcheck::kPi;
using linefixture::LineField;
using linefixture::MakeLine;
using linefixture::SolvedCoefficients;
using linefixture::Tables;

TEST(FarMomentsTest, AreTheMomentsOfTheChebyshevPolynomials) {
  const FarMoments& D = FARMOMENTS();
  double worst = 0.0;
  for (int m = 1; m <= 80; ++m) {
    for (int n = 0; n <= 30; ++n) {
      // A polynomial of degree below 110: 64-point Gauss-Legendre is exact.
      const double exact = Integrate([&](double t) { return ChebyshevT(n, t) * std::pow(t, m - 1); }, -1.0, 1.0, 1, 64);
      worst = std::max(worst, std::abs(D(m, n) - exact));
    }
  }
  EXPECT_LT(worst, 4e-15);
  EXPECT_DOUBLE_EQ(D(1, 0), 2.0);
  EXPECT_DOUBLE_EQ(D(2, 1), 2.0 / 3.0);
  EXPECT_EQ(D(1, 1), 0.0);
}

double SumOfMagnitudes(const double* a, int N) {
  double S = 0.0;
  for (int k = 0; k <= N; ++k) S += std::abs(a[k]);
  return S;
}

// The end-point sinks of a kind-2 element, with the reference point at the origin.
complex EndTerms(const LineRecord& l, complex Z) {
  if (l.kind != kLineSinkEndTerms) return 0.0;
  const complex z1(l.x1, l.y1), z2(l.x2, l.y2);
  const complex Zr = (-z1 - z2) / (z2 - z1);
  double s1 = 0.0, s2 = 0.0;
  for (int k = 0; k <= l.order; ++k) {
    s1 += (k % 2 ? -1.0 : 1.0) * l.coef[static_cast<std::size_t>(k)];
    s2 += l.coef[static_cast<std::size_t>(k)];
  }
  return (s1 * std::log((Z + 1.0) / std::abs(Zr + 1.0)) - s2 * std::log((Z - 1.0) / std::abs(Zr - 1.0))) / (2 * kPi);
}

// Largest difference of the far and the near series over many points of the circle |Z| = r.
struct Mismatch {
  double omega = 0.0, W = 0.0;
};
Mismatch FarAgainstNear(const LineRecord& l, double r, int points = 360) {
  const auto nearField = LineField(l, {0.0, 0.0}, 1);
  const auto farField = LineField(l, {0.0, 0.0}, 0);
  const complex z1(l.x1, l.y1), z2(l.x2, l.y2);
  Mismatch worst;
  for (int s = 0; s < points; ++s) {
    const complex Z = std::polar(r * (1.0 + 1e-12), 2.0 * kPi * (s + 0.37) / points);
    const complex z = 0.5 * (z1 + z2) + 0.5 * Z * (z2 - z1);
    const auto n = nearField(z), f = farField(z);
    worst.omega = std::max(worst.omega, std::abs(n.omega - f.omega));
    worst.W = std::max(worst.W, std::abs(n.W - f.W) * 0.5 * std::abs(z2 - z1));
  }
  return worst;
}

TEST(GetFarTest, FarSeriesMeetsTheNearSeriesOnTheFarCircle) {
  std::mt19937_64 rng(21);
  for (const int order : {2, 5, 10, 20, 30}) {
    for (const int kind : {kLineDoublet, kLineSinkEndTerms, kLineSinkNoEndTerms}) {
      for (int trial = 0; trial < 3; ++trial) {
        LineRecord l = MakeLine({3.0, -1.0}, {-2.0, 4.0}, SolvedCoefficients(order, rng), kind);
        GETFAR(l, Tables(), FarFieldData{}, FARMOMENTS(), SolverSettings{});
        SCOPED_TRACE(testing::Message() << "order " << order << " kind " << kind << " terms " << l.nfar);
        EXPECT_EQ(l.nfar % 2, 0);
        EXPECT_GE(l.nfar, 2);
        EXPECT_LE(l.nfar, 80);
        for (int m = 1; m <= 80; ++m) EXPECT_EQ(l.far[static_cast<std::size_t>(m)].imag(), 0.0);
        const double S = SumOfMagnitudes(l.coef.data(), order);
        const double R = LineFarRadius(order);
        if (order < 30) {
          const Mismatch onCircle = FarAgainstNear(l, R);
          EXPECT_LT(onCircle.omega, 1e-8 * S);
          // The derivative of the truncation error Z^-(n+1) is (n+1)/R times larger.
          EXPECT_LT(onCircle.W, 3e-8 * S * (l.nfar + 2) / R);
        } else {
          // On the circle |Z| = 1.1 of order 30 the coefficients fall off like 1.1^-m/m (the
          // logarithmic end singularities), so 80 terms leave about 1e-5 of sum |a|.
          EXPECT_EQ(l.nfar, 80);
          EXPECT_LT(FarAgainstNear(l, R).omega, 1e-4 * S);
        }
        // Beyond the circle the far series only gets better (the near series itself loses
        // accuracy there, so the reference is the defining integral).
        const auto farField = LineField(l, {0.0, 0.0}, 0);
        for (const double r : {std::max(2.0 * R, 1.5), 10.0 * R}) {
          for (int s = 0; s < 8; ++s) {
            const complex Z = std::polar(r, 0.4 + s * kPi / 4);
            const complex z = 0.5 * complex(1.0, 3.0) + 0.5 * Z * complex(-5.0, 5.0);
            const complex exact = linefixture::DefiningIntegral(l, Z) + EndTerms(l, Z);
            EXPECT_LT(std::abs(farField(z).omega - exact), 1e-8 * S);
          }
        }
      }
    }
  }
}

TEST(GetFarTest, FlatSpectraOfLowOrdersMeetTheAccuracyToo) {
  std::mt19937_64 rng(22);
  for (const int order : {2, 5, 10}) {
    LineRecord l = MakeLine({0.0, 0.0}, {1.0, 1.0}, linefixture::RandomCoefficients(order, rng), kLineSinkNoEndTerms);
    GETFAR(l, Tables(), FarFieldData{}, FARMOMENTS(), SolverSettings{});
    EXPECT_LT(FarAgainstNear(l, LineFarRadius(order)).omega, 1e-8 * SumOfMagnitudes(l.coef.data(), order))
        << "order " << order;
  }
}

TEST(GetFarTest, CountAdaptsWhenTheCoefficientsChange) {
  // Three coefficient sets of order 10 that need different counts; adapting the count from
  // each one's to each other's gives what a first search gives, up or down.
  std::mt19937_64 rng(23);
  std::vector<std::vector<double>> sets = {SolvedCoefficients(10, rng), std::vector<double>(11, 0.0),
                                           std::vector<double>(11, 0.0)};
  sets[1][0] = 1.0;
  sets[2][0] = 1.0;
  sets[2][10] = 5.0;
  std::vector<int> fresh;
  for (const auto& a : sets) {
    LineRecord l = MakeLine({0.0, 0.0}, {2.0, 0.0}, a, kLineSinkNoEndTerms);
    GETFAR(l, Tables(), FarFieldData{}, FARMOMENTS(), SolverSettings{});
    fresh.push_back(l.nfar);
    GETFAR(l, Tables(), FarFieldData{}, FARMOMENTS(), SolverSettings{});
    EXPECT_EQ(l.nfar, fresh.back());  // the same coefficients keep their count
  }
  EXPECT_NE(fresh[0], fresh[1]);
  EXPECT_NE(fresh[1], fresh[2]);
  for (std::size_t from = 0; from < sets.size(); ++from) {
    for (std::size_t to = 0; to < sets.size(); ++to) {
      LineRecord l = MakeLine({0.0, 0.0}, {2.0, 0.0}, sets[from], kLineSinkNoEndTerms);
      GETFAR(l, Tables(), FarFieldData{}, FARMOMENTS(), SolverSettings{});
      for (std::size_t k = 0; k <= 10; ++k) l.coef[k] = sets[to][k];
      GETFAR(l, Tables(), FarFieldData{}, FARMOMENTS(), SolverSettings{});
      EXPECT_EQ(l.nfar, fresh[to]) << "from set " << from << " to set " << to;
      EXPECT_LT(FarAgainstNear(l, 3.0).omega, 1e-8 * SumOfMagnitudes(l.coef.data(), 10));
    }
  }
}

TEST(GetFarTest, ZeroCoefficientsGiveZeroSeriesOfTwoTerms) {
  for (const int previous : {0, 16}) {
    LineRecord l = MakeLine({0.0, 0.0}, {1.0, 0.0}, std::vector<double>(21, 0.0));
    l.nfar = previous;
    l.far.fill(complex(9.0, 9.0));
    GETFAR(l, Tables(), FarFieldData{}, FARMOMENTS(), SolverSettings{});
    EXPECT_EQ(l.nfar, 2);
    for (int m = 1; m <= 80; ++m) EXPECT_EQ(l.far[static_cast<std::size_t>(m)], complex(0.0, 0.0));
  }
}

TEST(GetFarTest, JacobiWorksOnTheNewSet) {
  std::mt19937_64 rng(24);
  LineRecord l = MakeLine({0.0, 0.0}, {1.0, 2.0}, SolvedCoefficients(20, rng), kLineDoublet);
  const auto current = l.coef;
  for (int k = 0; k <= 20; ++k) l.newcoef[static_cast<std::size_t>(k)] = 2.0 * current[static_cast<std::size_t>(k)];
  SolverSettings jacobi;
  jacobi.jacobi = true;
  GETFAR(l, Tables(), FarFieldData{}, FARMOMENTS(), jacobi);
  EXPECT_EQ(l.nfar, 0);  // the current set is left alone
  for (int m = 1; m <= 80; ++m) EXPECT_EQ(l.far[static_cast<std::size_t>(m)], complex(0.0, 0.0));
  EXPECT_GE(l.newnfar, 2);
  // The new set's series is the new coefficients' far field: twice the current one's.
  LineRecord reference = l;
  GETFAR(reference, Tables(), FarFieldData{}, FARMOMENTS(), SolverSettings{});
  for (int m = 1; m <= 80; ++m)
    EXPECT_NEAR(l.newfar[static_cast<std::size_t>(m)].real(), 2.0 * reference.far[static_cast<std::size_t>(m)].real(), 1e-14);
  EXPECT_EQ(l.newnfar, reference.nfar);  // the count rests on the new set itself
}

TEST(GetFarTest, KindTwoConstantStrengthInTheFarField) {
  // The end terms cancel the series of a constant strength in the far field as well.
  LineRecord l = MakeLine({2.0, 1.0}, {5.0, 3.0}, {1.0, 0.0, 0.0}, kLineSinkEndTerms);
  GETFAR(l, Tables(), FarFieldData{}, FARMOMENTS(), SolverSettings{});
  const complex zref(-4.0, 9.0);
  const complex Zr = (2.0 * zref - complex(7.0, 4.0)) / complex(3.0, 2.0);
  const double expected = std::log(std::abs(Zr - 1.0) / std::abs(Zr + 1.0)) / (2 * kPi);
  const auto field = LineField(l, zref, 0);
  for (const complex z : {complex(40.0, 0.0), complex(-30.0, 22.0), complex(3.5, -60.0)}) {
    const auto v = field(z);
    EXPECT_NEAR(v.omega.real(), expected, 1e-8);
    EXPECT_LT(std::abs(v.W), 1e-9);
  }
}

}  // namespace
}  // namespace tovel
