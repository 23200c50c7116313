// The head-line constants: the conjugate-gradient solver and its preconditioners against
// elimination, on known systems and on the systems of real models.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "base/simd.h"
#include "base/status.h"
#include "base/threads.h"
#include "solvefixture.h"
#include "solver/dense.h"
#include "solver/linesinkconst.h"
#include "solver/pcg.h"
#include "solver/solvework.h"

namespace tovel {
namespace {

using solvefixture::LastRun;
using solvefixture::LogCapture;
using solvefixture::ReadAndSolve;
using solvefixture::Vertices;
using testing_support::ScratchFolder;

std::size_t At(int i) { return static_cast<std::size_t>(i); }

TEST(MatmultTest, MultipliesColumnMajor) {
  const std::vector<double> A{1.0, 3.0, 2.0, 4.0};  // [[1, 2], [3, 4]]
  std::vector<double> y(3);
  MATMULT(A, {0.0, 1.0, -1.0}, y, 2);
  EXPECT_EQ(y[1], -1.0);
  EXPECT_EQ(y[2], -1.0);
}

// Runs the body with the vector loops in their AVX2 compilation (where the processor has it)
// and in the plain one, on one thread and on three; all must give the same bits.
template <typename Body>
void EveryWay(const Body& body) {
  for (const int threads : {1, 3})
    for (const bool plain : {false, true}) {
      SetThreadCount(threads);
      simd::SetPlainInstructions(plain);
      body(std::string(plain ? "plain" : "vector") + ", " + std::to_string(threads) + " threads");
    }
  simd::SetPlainInstructions(false);
  SetThreadCount(0);
}

// Numbers of every sign over sixty orders of magnitude: sums that any change of order or
// rounding would move.
std::vector<double> Scattered(std::size_t count, std::mt19937_64& rng) {
  std::uniform_real_distribution<double> u(-1.0, 1.0), e(-30.0, 30.0);
  std::vector<double> v(count);
  for (double& x : v) x = u(rng) * std::pow(10.0, e(rng));
  return v;
}

// Each product is a row's sum taken in column order from zero, to the bit: the solves that
// iterate on it give the same iterates whatever order the matrix is read in.
TEST(MatmultTest, SumsEachRowInColumnOrder) {
  std::mt19937_64 rng(11);
  for (const int n : {1, 3, 4, 7, 37, 600}) {
    const std::vector<double> A = Scattered(At(n) * At(n), rng);
    std::vector<double> x = Scattered(At(n) + 1, rng);
    EveryWay([&](const std::string& way) {
      std::vector<double> y(At(n) + 1, 99.0);
      MATMULT(A, x, y, n);
      for (int i = 1; i <= n; ++i) {
        double s = 0.0;
        for (int j = 1; j <= n; ++j) s += A[At((i - 1) + (j - 1) * n)] * x[At(j)];
        ASSERT_EQ(y[At(i)], s) << "n " << n << " row " << i << ", " << way;
      }
      EXPECT_EQ(y[0], 99.0);
    });
  }
}

// The column products against the dot products of each pair taken row by row: every column
// or a range of them, shapes that fill and that leave part of a vector or of a stretch of rows.
TEST(ColumnProductsTest, EqualTheDotProductsOfEachPair) {
  struct Case {
    int rows, cols, first, last;
  };
  const Case cases[] = {{0, 3, 1, 3}, {1, 1, 1, 1}, {5, 7, 1, 7}, {300, 9, 1, 9}, {513, 13, 1, 13},
                        {513, 13, 3, 8}, {40, 16, 16, 16}, {257, 5, 2, 5}, {300, 70, 1, 70},
                        {300, 70, 5, 62}};
  std::mt19937_64 rng(3);
  for (const Case& c : cases) {
    const std::vector<double> X = Scattered(At(c.rows) * At(c.cols), rng);
    EveryWay([&](const std::string& way) {
      std::vector<double> C(At(c.cols) * At(c.cols), 77.0);
      COLUMNPRODUCTS(X, c.rows, c.cols, c.first, c.last, C);
      for (int p = 1; p <= c.cols; ++p)
        for (int j = 1; j <= c.cols; ++j) {
          const double got = C[At(j - 1) + At(p - 1) * At(c.cols)];
          if (p < c.first || p > c.last) {
            ASSERT_EQ(got, 77.0) << "column " << p << " is not asked for, " << way;
            continue;
          }
          double s = 0.0;
          for (int r = 0; r < c.rows; ++r) s += X[At(r) + At(p - 1) * At(c.rows)] * X[At(r) + At(j - 1) * At(c.rows)];
          ASSERT_EQ(got, s) << c.rows << " x " << c.cols << " columns " << c.first << ".." << c.last << ": (" << j
                            << ", " << p << "), " << way;
        }
    });
  }
}

// Each column's product with the vector is its own sum in row order from zero, to the bit:
// for runs of columns that end inside a group of four, start past the first column or are
// long enough to go on threads.
TEST(ColumnDotsTest, EqualEachColumnsOwnSumInRowOrder) {
  struct Case {
    int rows, cols, first, last;
  };
  const Case cases[] = {{0, 3, 1, 3}, {1, 1, 1, 1}, {7, 7, 1, 7}, {300, 9, 2, 9}, {300, 9, 5, 5},
                        {40, 18, 3, 17}, {3000, 101, 1, 101}, {3000, 101, 6, 98}};
  std::mt19937_64 rng(5);
  for (const Case& c : cases) {
    const std::vector<double> X = Scattered(At(c.rows) * At(c.cols), rng);
    const std::vector<double> v = Scattered(At(c.rows), rng);
    EveryWay([&](const std::string& way) {
      const int count = c.last - c.first + 1;
      std::vector<double> out(At(count) + 1, 77.0);
      COLUMNDOTS(X, c.rows, c.first, c.last, v.data(), out.data());
      ASSERT_EQ(out[At(count)], 77.0) << "written past the last column, " << way;
      for (int p = c.first; p <= c.last; ++p) {
        double s = 0.0;
        for (int r = 0; r < c.rows; ++r) s += X[At(r) + At(p - 1) * At(c.rows)] * v[At(r)];
        ASSERT_EQ(out[At(p - c.first)], s) << c.rows << " x " << c.cols << " columns " << c.first << ".." << c.last
                                           << ": column " << p << ", " << way;
      }
    });
  }
}

TEST(TridiagonalTest, SolvesAndReportsAZeroPivot) {
  // [[2, 1, 0], [1, 3, 1], [0, 1, 4]] x = (3, 5, 5): x = (1, 1, 1).
  std::vector<double> sub{0.0, 0.0, 1.0, 1.0}, diag{0.0, 2.0, 3.0, 4.0}, super{0.0, 1.0, 1.0, 0.0};
  std::vector<double> u(4);
  int status = 0;
  TRIDIAGONAL(sub, diag, super, {0.0, 3.0, 5.0, 5.0}, u, 3, status);
  EXPECT_EQ(status, 1);
  for (int i = 1; i <= 3; ++i) EXPECT_NEAR(u[At(i)], 1.0, 1e-15);
  // The second pivot 3 - 1 * (3/1) vanishes.
  TRIDIAGONAL(sub, {0.0, 1.0, 3.0, 4.0}, {0.0, 3.0, 1.0, 0.0}, {0.0, 1.0, 1.0, 1.0}, u, 3, status);
  EXPECT_EQ(status, 0);
}

// A symmetric positive definite system with strong off-diagonal coupling.
struct SpdSystem {
  int n;
  std::vector<double> A, b, x;
  explicit SpdSystem(int size) : n(size), A(At(n) * At(n)), b(At(n) + 1), x(At(n) + 1) {
    std::mt19937_64 rng(5);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    std::vector<double> M(A.size());
    for (double& v : M) v = u(rng);
    for (int i = 1; i <= n; ++i)
      for (int j = 1; j <= n; ++j) {
        double s = i == j ? 0.5 : 0.0;
        for (int k = 1; k <= n; ++k) s += M[At((k - 1) + n * (i - 1))] * M[At((k - 1) + n * (j - 1))];
        A[At((i - 1) + n * (j - 1))] = s;
      }
    for (int i = 1; i <= n; ++i) x[At(i)] = u(rng);
    MATMULT(A, x, b, n);
  }
};

TEST(PcgTest, BothPreconditionersFindTheEliminationSolution) {
  double Bmax = 0.0;  // the scale of the residual test, kept from call to call
  ScratchFolder folder;
  SpdSystem s(40);
  for (const int precond : {1, 2}) {
    std::vector<double> x(At(s.n) + 1, 0.0);
    int status = 0;
    PCGSOLVER(s.A, s.b, x, s.n, precond, 0, status, Bmax);
    ASSERT_EQ(status, 1) << precond;
    for (int i = 1; i <= s.n; ++i) EXPECT_NEAR(x[At(i)], s.x[At(i)], 1e-7) << precond;
    const auto done = testing_support::readLines(kPcgDoneFile);
    ASSERT_EQ(done.size(), 1u);
    EXPECT_EQ(done[0].rfind(" Pcg done", 0), 0u);
  }
  // Started at the solution: converged at once; another process writes no file.
  std::filesystem::remove(kPcgDoneFile);
  std::vector<double> x = s.x;
  int status = 0;
  PCGSOLVER(s.A, s.b, x, s.n, 1, 3, status, Bmax);
  EXPECT_EQ(status, 1);
  EXPECT_FALSE(std::filesystem::exists(kPcgDoneFile));
}

TEST(PcgTest, ZeroPivotOfTheTridiagonalPreconditioner) {
  double Bmax = 0.0;  // the scale of the residual test, kept from call to call
  ScratchFolder folder;
  const std::vector<double> A{0.0, 1.0, 1.0, 0.0};
  std::vector<double> x(3, 0.0);
  int status = 1;
  PCGSOLVER(A, {0.0, 1.0, 2.0}, x, 2, 2, 0, status, Bmax);
  EXPECT_EQ(status, 0);
}

// No convergence: a matrix that is not symmetric keeps the iteration from converging within
// its limit, and a zero diagonal under the diagonal preconditioner makes the residual no
// number, which ends it at once. Both leave status -14.
TEST(PcgTest, NoConvergenceGivesMinus14) {
  double Bmax = 0.0;  // the scale of the residual test, kept from call to call
  ScratchFolder folder;
  struct Case {
    const char* name;
    std::vector<double> A;
  };
  const Case cases[] = {{"rotation", {1.0, -3.0, 3.0, 1.0}}, {"zero diagonal", {0.0, 1.0, 1.0, 0.0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<double> x(3, 0.0);
    int status = 1;
    PCGSOLVER(c.A, {0.0, 1.0, 2.0}, x, 2, 1, 0, status, Bmax);
    EXPECT_EQ(status, kSolverFailed);
    EXPECT_FALSE(std::filesystem::exists(kPcgDoneFile));
  }
}

// A = Q diag(1 .. 1e4) Q' with the solution the eigenvector of the smallest eigenvalue: the
// rounding of A x, of the size 1e-16 |A| |x| = 1e-12 |b|, keeps the residual above the
// tolerance, and the iteration ends as converged once it no longer decreases.
TEST(PcgTest, ResidualAtTheRoundingFloorConverges) {
  double Bmax = 0.0;  // the scale of the residual test, kept from call to call
  ScratchFolder folder;
  const int n = 50;
  std::mt19937_64 rng(7);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  std::vector<std::vector<double>> Q(At(n), std::vector<double>(At(n)));
  for (int k = 0; k < n; ++k) {
    for (double& v : Q[At(k)]) v = u(rng);
    for (int l = 0; l < k; ++l) {
      double d = 0.0;
      for (int i = 0; i < n; ++i) d += Q[At(k)][At(i)] * Q[At(l)][At(i)];
      for (int i = 0; i < n; ++i) Q[At(k)][At(i)] -= d * Q[At(l)][At(i)];
    }
    double norm = 0.0;
    for (double v : Q[At(k)]) norm += v * v;
    for (double& v : Q[At(k)]) v /= std::sqrt(norm);
  }
  std::vector<double> A(At(n) * At(n), 0.0), x(At(n) + 1, 0.0), b(At(n) + 1, 0.0), solution(At(n) + 1, 0.0);
  for (int k = 0; k < n; ++k) {
    const double lambda = std::pow(10.0, 4.0 * k / (n - 1));
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j) A[At(i + n * j)] += lambda * Q[At(k)][At(i)] * Q[At(k)][At(j)];
  }
  for (int i = 1; i <= n; ++i) solution[At(i)] = Q[0][At(i - 1)];
  MATMULT(A, solution, b, n);
  int status = 0;
  PCGSOLVER(A, b, x, n, 1, 0, status, Bmax);
  EXPECT_EQ(status, 1);
  for (int i = 1; i <= n; ++i) EXPECT_NEAR(x[At(i)], solution[At(i)], 1e-8) << i;
}

// Conjugate gradients that do not converge fail the pass with -14 and their message; the
// constants are kept when the last iterate is no number.
TEST(HeadLineConstantsTest, NoConvergenceIsReported) {
  ScratchFolder folder;
  LogCapture log;
  Store store;
  const std::string text = "CONSTRAINTS 2 PCG LOCALPOINTS A1S\nMAXIMUMSOLVEITERATIONS 1\nREFERENCEPOINT 500 0 12\n"
                           "SOLVEONLY\nPRECISION 2\nHEAD a\n 0 -50 10\n 0 50 10\n 40 120 11\n&\n"
                           "WELL w\n 30 0 10 0.2\n&\nENDINPUT\n";
  ASSERT_EQ(ReadAndSolve(store, text), kMaxIterations);
  SolveWork& work = LastRun().solve;
  ASSERT_EQ(work.headwork.n, 2);
  const double kept = store.LINEDATA(1).coef[1];
  // The normal matrix of the pass before, with a zero diagonal.
  work.headwork.N = {0.0, 1.0, 1.0, 0.0};
  int status = kSuccess;
  LINESINKCONST(store, work, 2, status);
  EXPECT_EQ(status, kSolverFailed);
  EXPECT_EQ(store.LINEDATA(1).coef[1], kept);
  EXPECT_NE(log.text().find("the conjugate gradients of the head-line constants did not converge"), std::string::npos);
}

// Four winding HEAD strings of twelve lines in uniform flow with a well: the constants of the
// first pass from conjugate gradients equal those of elimination, for both control-point
// schemes and both preconditioners.
std::string Rivers(const std::string& constraints) {
  std::string text = "CONSTRAINTS 4 " + constraints +
                     "\nMAXIMUMSOLVEITERATIONS 1\nREFERENCEPOINT 3000 0 12\nUNIFORM 0.5 0\n"
                     "BASEANDTHICKNESS 0 20\nCONDUCTIVITY 5\nSOLVEONLY\nPRECISION 3\n";
  for (int s = 0; s < 4; ++s) {
    std::vector<complex> p;
    std::vector<double> h;
    for (int k = 0; k <= 12; ++k) {
      p.push_back({200.0 * s + 30.0 * std::sin(k), -600.0 + 100.0 * k + 40.0 * s});
      h.push_back(10.0 + 0.1 * k + 0.3 * s);
    }
    text += "HEAD r" + std::to_string(s) + "\n" + Vertices(p, h) + "&\n";
  }
  return text + "WELL w\n 150 0 100 0.2\n&\nENDINPUT\n";
}

TEST(HeadLineConstantsTest, ConjugateGradientsAgreeWithElimination) {
  double Bmax = 0.0;  // the scale of the residual test, kept from call to call
  ScratchFolder folder;
  LogCapture log;
  for (const std::string points : {"LOCALPOINTS", "ALLPOINTS"}) {
    for (const std::string scheme : {"Q1S", "A1S", "FLUXES"}) {
      SCOPED_TRACE(points + " " + scheme);
      Store gauss, pcg;
      EXPECT_EQ(ReadAndSolve(gauss, Rivers("GAUSS " + points + " " + scheme)), kMaxIterations);
      const HeadLineWork reference = LastRun().solve.headwork;
      EXPECT_EQ(ReadAndSolve(pcg, Rivers("PCG " + points + " " + scheme)), kMaxIterations);
      const HeadLineWork& hw = LastRun().solve.headwork;
      ASSERT_EQ(hw.n, 48);
      double largest = 0.0;
      for (int i = 1; i <= hw.n; ++i) largest = std::max(largest, std::abs(reference.c[At(i)]));
      for (int i = 1; i <= hw.n; ++i) EXPECT_NEAR(hw.c[At(i)], reference.c[At(i)], 1e-6 * largest) << i;
      for (int i = 1; i <= hw.n; ++i) {
        const LineRecord& a = gauss.LINEDATA(i);
        const LineRecord& b = pcg.LINEDATA(i);
        if (scheme == "A1S") {
          EXPECT_NEAR(b.coef[1], -hw.c[At(i)] / 2.0, 1e-9 * largest);
        } else {
          EXPECT_NEAR(b.discharge, a.discharge, 1e-6 * largest);
        }
      }
      // The symmetric system of ALLPOINTS with the tridiagonal preconditioner.
      if (points == "ALLPOINTS") {
        const int n = hw.n;
        std::vector<double> A(At(n) * At(n));
        for (int r = 1; r <= n; ++r)
          for (int s = 1; s <= n; ++s) A[At((r - 1) + n * (s - 1))] = hw.T[At((s - 1) + n * (r - 1))];
        std::vector<double> x(At(n) + 1, 0.0);
        int status = 0;
        PCGSOLVER(A, hw.b, x, n, 2, 0, status, Bmax);
        ASSERT_EQ(status, 1);
        for (int i = 1; i <= n; ++i) EXPECT_NEAR(x[At(i)], reference.c[At(i)], 1e-6 * largest) << i;
      }
    }
  }
}

// Winding HEAD strings of equal lines (from y = -2500 to 2500, 400 apart) among wells placed
// between them, in uniform flow with a reference point, the head-line constants by `scheme`.
struct HeadStringModel {
  int strings = 5;
  int lines = 20;             // per string
  int wells = 20;
  double reference[2] = {20000.0, 0.0};
};

std::string HeadStringsAndWells(const std::string& scheme, const HeadStringModel& m) {
  std::string text = "CONSTRAINTS 4 GAUSS LOCALPOINTS " + scheme +
                     "\nBASEANDTHICKNESS 0 30\nCONDUCTIVITY 10\nUNIFORM 0.3 0.05\nREFERENCEPOINT " +
                     std::to_string(m.reference[0]) + " " + std::to_string(m.reference[1]) +
                     " 25\nSOLVEONLY\nPRECISION 1\n";
  for (int s = 0; s < m.strings; ++s) {
    std::vector<complex> p;
    std::vector<double> h;
    for (int k = 0; k <= m.lines; ++k) {
      const double y = -2500.0 + 5000.0 * k / m.lines;
      p.push_back({400.0 * s + 40.0 * std::sin(y / 400.0 + s), y});
      h.push_back(20.0 - 0.2 * s + 0.0004 * y);
    }
    text += "HEAD river " + std::to_string(s + 1) + "\n" + Vertices(p, h) + "&\n";
  }
  std::mt19937_64 rng(3);
  std::uniform_real_distribution<double> u(0.0, 1.0);
  for (int w = 0; w < m.wells; ++w) {
    const double x = 400.0 * (w % (m.strings - 1)) + 100.0 + 200.0 * u(rng), y = -2000.0 + 4000.0 * u(rng),
                 q = 20.0 + 80.0 * u(rng);
    text += "WELL well " + std::to_string(w + 1) + "\n " + std::to_string(x) + " " + std::to_string(y) + " " +
            std::to_string(q) + " 0.2\n&\n";
  }
  return text + "ENDINPUT\n";
}

// The solved model's heads on a lattice of n by n points over the strings, their range, and
// the net discharge of all lines (a line's discharge is twice the sum of its odd
// coefficients, with the sign of a sink).
struct SchemeSolution {
  std::vector<double> heads;
  double range = 0.0, inflow = 0.0;
};

SchemeSolution SolveWithScheme(const std::string& scheme, const HeadStringModel& m, int n) {
  Store store;
  EXPECT_EQ(ReadAndSolve(store, HeadStringsAndWells(scheme, m)), kSuccess) << scheme;
  SchemeSolution out;
  const double width = 400.0 * m.strings;
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j)
      out.heads.push_back(
          solvefixture::Head(store, complex(-200.0 + width * i / (n - 1.0), -2400.0 + 4800.0 * j / (n - 1.0))));
  const auto [low, high] = std::minmax_element(out.heads.begin(), out.heads.end());
  out.range = *high - *low;
  for (int l = 1; l <= store.nlines; ++l) {
    const LineRecord& line = store.LINEDATA(l);
    for (int p = 1; p <= line.order; p += 2) out.inflow -= 2.0 * line.coef[At(p)];
  }
  return out;
}

// The differences of two solutions' heads, sorted.
std::vector<double> SortedDifferences(const SchemeSolution& a, const SchemeSolution& b) {
  std::vector<double> off;
  for (std::size_t i = 0; i < a.heads.size(); ++i) off.push_back(std::abs(b.heads[i] - a.heads[i]));
  std::sort(off.begin(), off.end());
  return off;
}

// Five winding HEAD strings of 20 lines (100 head lines) among 20 wells in uniform flow:
// whichever scheme carries the head-line constants, the converged solve is the same model,
// so the heads and the rivers' net inflow agree. Q1S used to fit uniform-strength lines to
// the whole potential of the head lines and converged 0.12 m (median) away from A1S here.
TEST(HeadLineConstantsTest, EverySchemeReachesTheSameHeads) {
  ScratchFolder folder;
  LogCapture log;
  const HeadStringModel model;
  const SchemeSolution a1s = SolveWithScheme("A1S", model, 12);
  ASSERT_EQ(a1s.heads.size(), 144u);
  for (const std::string scheme : {"Q1S", "FLUXES"}) {
    SCOPED_TRACE(scheme);
    const SchemeSolution other = SolveWithScheme(scheme, model, 12);
    const std::vector<double> off = SortedDifferences(a1s, other);
    // The schemes stop at the solve's tolerance from different sides: a few millimetres.
    EXPECT_LT(off[off.size() / 2], 0.01);
    EXPECT_LT(off.back(), 0.02);
    EXPECT_NEAR(other.inflow, a1s.inflow, 2e-4 * std::abs(a1s.inflow));
  }
}

// Ten winding HEAD strings of 100 lines (1000 head lines) among 200 wells that pump about
// 12,400, more than the 6,800 the rivers take without them: the rivers lose water. The
// constant term a(0) of a head line adds a constant to the potential everywhere; where the
// string solves hold the lines to the discharges of the head-line constants (Q1S, FLUXES),
// the targets of the constants must count it, or the rivers end up off their heads by the
// constants of all of them. With the reference point north of the strings, along the lines,
// those constants are large: the heads of Q1S and FLUXES were 6 mm (1.4e-3 of the range) from
// those of A1S, and the rivers' net discharge 3.3 (6e-4) from it.
TEST(HeadLineConstantsTest, PumpedRiversReachTheSameHeadsWithEveryScheme) {
  ScratchFolder folder;
  LogCapture log;
  HeadStringModel model;
  model.strings = 10;
  model.lines = 100;
  model.wells = 200;
  model.reference[0] = 1800.0;
  model.reference[1] = 20000.0;
  const SchemeSolution a1s = SolveWithScheme("A1S", model, 16);
  ASSERT_GT(a1s.range, 1.0);
  for (const std::string scheme : {"Q1S", "FLUXES"}) {
    SCOPED_TRACE(scheme);
    const SchemeSolution other = SolveWithScheme(scheme, model, 16);
    EXPECT_LT(SortedDifferences(a1s, other).back(), 1e-5 * a1s.range);
    EXPECT_NEAR(other.inflow, a1s.inflow, 1e-4 * std::abs(a1s.inflow));
  }
}

TEST(HeadLineConstantsTest, OneHeadLineNeedsNoSolver) {
  ScratchFolder folder;
  LogCapture log;
  Store store;
  const std::string text = "CONSTRAINTS 2 PCG LOCALPOINTS Q1S\nREFERENCEPOINT 500 0 12\nSOLVEONLY\nPRECISION 2\n"
                           "HEAD r\n 0 -50 10\n 0 50 10\n&\nWELL w\n 30 0 10 0.2\n&\nENDINPUT\n";
  const int status = ReadAndSolve(store, text);
  EXPECT_TRUE(status == kSuccess || status == kMaxIterations);
  const HeadLineWork& hw = LastRun().solve.headwork;
  ASSERT_EQ(hw.n, 1);
  EXPECT_DOUBLE_EQ(hw.c[1], hw.b[1] / hw.T[0]);
  EXPECT_DOUBLE_EQ(store.LINEDATA(1).discharge, hw.c[1]);
  EXPECT_FALSE(std::filesystem::exists(kPcgDoneFile));
}

// Ten strings of 100 lines: the system without ALLPOINTS is not symmetric, and plain
// conjugate gradients on it diverge; solved through the normal equations the constants are
// those of elimination.
TEST(HeadLineConstantsTest, NonSymmetricSystemOfManyLines) {
  ScratchFolder folder;
  LogCapture log;
  auto model = [](const std::string& solver) {
    std::string text = "CONSTRAINTS 4 " + solver + " LOCALPOINTS A1S\nMAXIMUMSOLVEITERATIONS 1\n"
                       "REFERENCEPOINT 3000 0 12\nUNIFORM 0.5 0\nBASEANDTHICKNESS 0 20\nCONDUCTIVITY 5\nSOLVEONLY\nPRECISION 1\n";
    for (int s = 0; s < 10; ++s) {
      std::vector<complex> p;
      std::vector<double> h;
      for (int k = 0; k <= 100; ++k) {
        p.push_back({300.0 * s + 30.0 * std::sin(0.1 * k), -2500.0 + 50.0 * k + 40.0 * s});
        h.push_back(10.0 + 0.01 * k + 0.3 * s);
      }
      text += "HEAD r" + std::to_string(s) + "\n" + Vertices(p, h) + "&\n";
    }
    return text + "WELL w\n 150 0 100 0.2\n&\nENDINPUT\n";
  };
  Store gauss, pcg;
  EXPECT_EQ(ReadAndSolve(gauss, model("GAUSS")), kMaxIterations);
  const HeadLineWork reference = LastRun().solve.headwork;
  EXPECT_EQ(ReadAndSolve(pcg, model("PCG")), kMaxIterations);
  const HeadLineWork& hw = LastRun().solve.headwork;
  const int n = hw.n;
  ASSERT_EQ(n, 1000);
  double largest = 0.0, asymmetry = 0.0, entry = 0.0;
  for (int i = 1; i <= n; ++i) largest = std::max(largest, std::abs(reference.c[At(i)]));
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j) {
      entry = std::max(entry, std::abs(hw.T[At((i - 1) + n * (j - 1))]));
      asymmetry = std::max(asymmetry, std::abs(hw.T[At((i - 1) + n * (j - 1))] - hw.T[At((j - 1) + n * (i - 1))]));
    }
  EXPECT_GT(asymmetry, 0.05 * entry);
  for (int i = 1; i <= n; ++i) EXPECT_NEAR(hw.c[At(i)], reference.c[At(i)], 1e-5 * largest) << i;
}

// Two HEAD strings on the same line: their basis functions coincide and the system of the
// constants is singular. The solve fails with a message instead of going on with the old
// constants.
TEST(HeadLineConstantsTest, SingularSystemFailsTheSolve) {
  ScratchFolder folder;
  LogCapture log;
  Store store;
  const std::string text = "CONSTRAINTS 2 GAUSS LOCALPOINTS A1S\nREFERENCEPOINT 500 0 12\nSOLVEONLY\nPRECISION 2\n"
                           "HEAD a\n 0 -50 10\n 0 50 10\n&\nHEAD b\n 0 -50 10\n 0 50 10\n&\nENDINPUT\n";
  EXPECT_EQ(ReadAndSolve(store, text), kComputationFailed);
  EXPECT_EQ(LastRun().solve.iterations, 1);
  EXPECT_NE(log.text().find("the system of the head-line constants is singular"), std::string::npos);
}

}  // namespace
}  // namespace tovel
