#include <cmath>
#include <gtest/gtest.h>
#include <random>

#include "base/threads.h"
#include "solver/dense.h"

namespace tovel {
namespace {

// A column-major matrix of leading dimension lead holding the rows given.
std::vector<double> Matrix(int lead, const std::vector<std::vector<double>>& rows) {
  std::vector<double> A(static_cast<std::size_t>(lead) * lead, 0.0);
  for (std::size_t i = 0; i < rows.size(); ++i)
    for (std::size_t j = 0; j < rows[i].size(); ++j) A[i + j * static_cast<std::size_t>(lead)] = rows[i][j];
  return A;
}

double& At(std::vector<double>& A, int lead, int i, int j) {
  return A[static_cast<std::size_t>((i - 1) + (j - 1) * lead)];
}

using Solver = void (*)(std::vector<double>&, std::vector<double>&, std::vector<double>&, int&, int&, int);

struct SolverCase {
  const char* name;
  Solver solve;
  bool leadIsN;  // GAUSS2: leading dimension N
};

class DenseSolveTest : public testing::TestWithParam<SolverCase> {
 protected:
  int lead(int N) const { return GetParam().leadIsN ? N : kGaussLead; }
};

TEST_P(DenseSolveTest, SolvesRandomSystems) {
  std::mt19937_64 rng(7);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  for (const int N : {1, 2, 5, 17, 60}) {
    const int L = lead(N);
    std::vector<double> A(static_cast<std::size_t>(L) * L, 0.0), x(static_cast<std::size_t>(N) + 1), B(x.size()), X(x.size());
    for (int i = 1; i <= N; ++i) {
      x[static_cast<std::size_t>(i)] = u(rng);
      for (int j = 1; j <= N; ++j) At(A, L, i, j) = u(rng) + (i == j ? 2.0 : 0.0);
    }
    for (int i = 1; i <= N; ++i)
      for (int j = 1; j <= N; ++j) B[static_cast<std::size_t>(i)] += At(A, L, i, j) * x[static_cast<std::size_t>(j)];
    int status = -5, rank = -5;
    GetParam().solve(A, B, X, status, rank, N);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(rank, N);
    for (int i = 1; i <= N; ++i) EXPECT_NEAR(X[static_cast<std::size_t>(i)], x[static_cast<std::size_t>(i)], 1e-12) << N;
  }
}

TEST_P(DenseSolveTest, SingularityThresholdIsOneE40) {
  struct Case {
    double d;
    int status, rank;
  };
  for (const Case c : {Case{1e-40, 1, 2}, Case{9.9e-41, 0, 1}, Case{0.0, 0, 1}, Case{-9.9e-41, 0, 1}}) {
    const int L = lead(2);
    std::vector<double> A = Matrix(L, {{1.0, 0.0}, {0.0, c.d}});
    std::vector<double> B{0.0, 2.0, c.d}, X{0.0, 42.0, 43.0};
    int status = -5, rank = -5;
    GetParam().solve(A, B, X, status, rank, 2);
    EXPECT_EQ(status, c.status) << c.d;
    EXPECT_EQ(rank, c.rank) << c.d;
    if (c.status == 1) {
      EXPECT_DOUBLE_EQ(X[1], 2.0);
      EXPECT_DOUBLE_EQ(X[2], 1.0);
    } else {
      // A failed call leaves the caller's solution as it was.
      EXPECT_EQ(X[1], 42.0);
      EXPECT_EQ(X[2], 43.0);
    }
  }
}

TEST_P(DenseSolveTest, FirstOfEqualPivotsWins) {
  // Rows 2 and 3 tie for the largest magnitude in column 1: row 2 becomes the pivot row.
  const int L = lead(3);
  std::vector<double> A = Matrix(L, {{0.5, 1.0, 0.0}, {-2.0, 3.0, 1.0}, {2.0, 1.0, 4.0}});
  std::vector<double> B{0.0, 1.0, 2.0, 3.0}, X(4);
  int status = 0, rank = 0;
  GetParam().solve(A, B, X, status, rank, 3);
  ASSERT_EQ(status, 1);
  EXPECT_EQ(At(A, L, 1, 1), -2.0);
  EXPECT_EQ(At(A, L, 1, 2), 3.0);
  EXPECT_EQ(B[1], 2.0);
  // Row 1 among the tied rows: no row changes place.
  const int L2 = lead(2);
  std::vector<double> C = Matrix(L2, {{1.0, 2.0}, {-1.0, 3.0}});
  std::vector<double> D{0.0, 3.0, 2.0}, Y(3);
  GetParam().solve(C, D, Y, status, rank, 2);
  EXPECT_EQ(At(C, L2, 1, 2), 2.0);
  EXPECT_DOUBLE_EQ(Y[1], 1.0);
  EXPECT_DOUBLE_EQ(Y[2], 1.0);
}

TEST_P(DenseSolveTest, ZeroColumnIsSingularWithoutTrapping) {
  const int L = lead(3);
  std::vector<double> A = Matrix(L, {{0.0, 1.0, 2.0}, {0.0, 3.0, 1.0}, {0.0, 1.0, 1.0}});
  std::vector<double> B{0.0, 1.0, 1.0, 1.0}, X{0.0, 7.0, 7.0, 7.0};
  int status = 1, rank = 0;
  GetParam().solve(A, B, X, status, rank, 3);
  EXPECT_EQ(status, 0);
  EXPECT_LT(rank, 3);
  EXPECT_EQ(X[1], 7.0);
}

INSTANTIATE_TEST_SUITE_P(Solvers, DenseSolveTest,
                         testing::Values(SolverCase{"GAUSS", GAUSS, false}, SolverCase{"GAUSS2", GAUSS2, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GaussInverseTest, InvertsAndKeepsTheResultOnFailure) {
  const int L = maxinverse;
  const int N = 4;
  std::vector<double> I(static_cast<std::size_t>(L) * L, 0.0), inv(I.size(), -1.0);
  for (int i = 1; i <= N; ++i) At(I, L, i, i) = 1.0;
  int status = 0, rank = 0;
  GAUSSINVERSE(I, inv, status, rank, N);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(rank, N);
  for (int i = 1; i <= N; ++i)
    for (int j = 1; j <= N; ++j) EXPECT_EQ(At(inv, L, i, j), i == j ? 1.0 : 0.0);

  std::mt19937_64 rng(3);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  std::vector<double> A(I.size(), 0.0);
  for (int i = 1; i <= N; ++i)
    for (int j = 1; j <= N; ++j) At(A, L, i, j) = u(rng) + (i == j ? 3.0 : 0.0);
  std::vector<double> copy = A;
  GAUSSINVERSE(copy, inv, status, rank, N);
  ASSERT_EQ(status, 1);
  for (int i = 1; i <= N; ++i)
    for (int j = 1; j <= N; ++j) {
      double s = 0.0;
      for (int k = 1; k <= N; ++k) s += At(A, L, i, k) * At(inv, L, k, j);
      EXPECT_NEAR(s, i == j ? 1.0 : 0.0, 1e-13);
    }

  std::vector<double> singular(I.size(), 0.0), kept(I.size(), 5.0);
  At(singular, L, 1, 1) = 1.0;
  GAUSSINVERSE(singular, kept, status, rank, 2);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(rank, 1);
  EXPECT_EQ(At(kept, L, 1, 1), 5.0);
}

}  // namespace
}  // namespace tovel

namespace tovel {
namespace {

// The elimination done once and replayed: every right-hand side gives GAUSS2's solution to
// the last bit, pivoting included, and a singular matrix its status and rank.
TEST(GaussFactorsTest, ReplaysGauss2OnManyRightHandSides) {
  std::mt19937_64 rng(11);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  for (const int N : {1, 2, 7, 40, 120}) {
    SCOPED_TRACE(N);
    std::vector<double> A(static_cast<std::size_t>(N) * N);
    for (double& a : A) a = u(rng);
    GaussFactors factors;
    GAUSS2FACTOR(A, N, factors);
    ASSERT_EQ(factors.status, 1);
    ASSERT_EQ(factors.rank, N);
    for (int trial = 0; trial < 3; ++trial) {
      std::vector<double> B(static_cast<std::size_t>(N) + 1), X(B.size()), Y(B.size());
      for (int i = 1; i <= N; ++i) B[static_cast<std::size_t>(i)] = 10.0 * u(rng);
      std::vector<double> A2 = A, B2 = B;
      int status = 0, rank = 0;
      GAUSS2(A2, B2, X, status, rank, N);
      ASSERT_EQ(status, 1);
      GAUSS2SOLVE(factors, B, Y);
      for (int i = 1; i <= N; ++i) EXPECT_EQ(Y[static_cast<std::size_t>(i)], X[static_cast<std::size_t>(i)]) << i;
    }
  }
  // Two equal columns: the same status and rank as GAUSS2, and the solution left as it was.
  const int N = 4;
  std::vector<double> A = {1, 2, 3, 4, 1, 2, 3, 4, 0, 1, 0, 2, 5, 0, 1, 1};
  GaussFactors factors;
  GAUSS2FACTOR(A, N, factors);
  std::vector<double> A2 = A, B2(5, 1.0), X2(5, 7.0);
  int status = 1, rank = 0;
  GAUSS2(A2, B2, X2, status, rank, N);
  EXPECT_EQ(factors.status, status);
  EXPECT_EQ(factors.rank, rank);
  EXPECT_EQ(factors.status, 0);
  std::vector<double> B(5, 1.0), X(5, 7.0);
  GAUSS2SOLVE(factors, B, X);
  EXPECT_EQ(X, std::vector<double>(5, 7.0));
}

// The factors are those of the textbook elimination, step by step (the largest pivot below
// the diagonal, the first of equal ones; a zero pivot skipped; multipliers kept below the
// diagonal), to the last bit: panels of several steps and columns reduced several at a time
// give every entry the same operations in the same order. The sizes leave partial panels and
// column groups; one matrix has a zero column.
TEST(GaussFactorsTest, FactorsAreThoseOfTheStepByStepElimination) {
  std::mt19937_64 rng(17);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  for (const int N : {5, 33, 70, 203}) {
    for (const bool zeroColumn : {false, true}) {
      SCOPED_TRACE(testing::Message() << N << (zeroColumn ? " with a zero column" : ""));
      std::vector<double> A(static_cast<std::size_t>(N) * N);
      for (double& a : A) a = u(rng);
      if (zeroColumn)
        for (int i = 0; i < N; ++i) A[static_cast<std::size_t>(i + N * (N / 3))] = 0.0;
      std::vector<double> lu = A;
      std::vector<int> pivots(static_cast<std::size_t>(N));
      auto a = [&](int i, int j) -> double& { return lu[static_cast<std::size_t>((i - 1) + N * (j - 1))]; };
      for (int i = 1; i <= N - 1; ++i) {
        int p = i;
        for (int k = i + 1; k <= N; ++k)
          if (std::abs(a(k, i)) > std::abs(a(p, i))) p = k;
        pivots[static_cast<std::size_t>(i - 1)] = p;
        for (int j = i; j <= N; ++j) std::swap(a(i, j), a(p, j));
        if (a(i, i) == 0.0) continue;
        for (int j = i + 1; j <= N; ++j) a(j, i) = a(j, i) / a(i, i);
        for (int k = i + 1; k <= N; ++k)
          for (int j = i + 1; j <= N; ++j) a(j, k) -= a(j, i) * a(i, k);
      }
      pivots[static_cast<std::size_t>(N - 1)] = N;
      for (const int threads : {1, 3}) {
        SetThreadCount(threads);
        GaussFactors factors;
        GAUSS2FACTOR(A, N, factors);
        SetThreadCount(0);
        EXPECT_TRUE(factors.lu == lu) << threads;
        EXPECT_TRUE(factors.pivots == pivots) << threads;
        EXPECT_EQ(factors.status, zeroColumn ? 0 : 1);
      }
    }
  }
}

// An elimination large enough to share its panels out over threads factors to the same bits
// on 1, 3 and 8 threads, and solves its system (GAUSS2 too, with its right-hand side).
TEST(GaussFactorsTest, ThreadsGiveTheFactorsOfOneThread) {
  const int N = 400;
  std::mt19937_64 rng(5);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  std::vector<double> A(static_cast<std::size_t>(N) * N), x(static_cast<std::size_t>(N) + 1, 0.0);
  for (double& a : A) a = u(rng);
  for (int i = 1; i <= N; ++i) x[static_cast<std::size_t>(i)] = u(rng);
  std::vector<double> B(static_cast<std::size_t>(N) + 1, 0.0);
  for (int i = 1; i <= N; ++i)
    for (int j = 1; j <= N; ++j)
      B[static_cast<std::size_t>(i)] += A[static_cast<std::size_t>((i - 1) + N * (j - 1))] * x[static_cast<std::size_t>(j)];
  GaussFactors serial;
  std::vector<double> serialX(B.size());
  for (const int threads : {1, 3, 8}) {
    SCOPED_TRACE(threads);
    SetThreadCount(threads);
    GaussFactors factors;
    GAUSS2FACTOR(A, N, factors);
    std::vector<double> A2 = A, B2 = B, X(B.size());
    int status = 0, rank = 0;
    GAUSS2(A2, B2, X, status, rank, N);
    SetThreadCount(0);
    ASSERT_EQ(factors.status, 1);
    ASSERT_EQ(status, 1);
    if (threads == 1) {
      serial = factors;
      serialX = X;
      for (int i = 1; i <= N; ++i) EXPECT_NEAR(X[static_cast<std::size_t>(i)], x[static_cast<std::size_t>(i)], 1e-9);
      continue;
    }
    EXPECT_TRUE(factors.lu == serial.lu);
    EXPECT_TRUE(factors.pivots == serial.pivots);
    EXPECT_TRUE(X == serialX);
  }
  // A zero column and two equal ones: zero pivots skipped on every thread alike.
  for (int i = 0; i < N; ++i) {
    A[static_cast<std::size_t>(i + N * 2)] = 0.0;
    A[static_cast<std::size_t>(i + N * (N / 2))] = A[static_cast<std::size_t>(i + N * 1)];
  }
  GaussFactors singular;
  GAUSS2FACTOR(A, N, singular);
  EXPECT_EQ(singular.status, 0);
  for (const int threads : {3, 8}) {
    SetThreadCount(threads);
    GaussFactors factors;
    GAUSS2FACTOR(A, N, factors);
    SetThreadCount(0);
    EXPECT_EQ(factors.status, singular.status);
    EXPECT_EQ(factors.rank, singular.rank);
    EXPECT_TRUE(factors.lu == singular.lu) << threads;
    EXPECT_TRUE(factors.pivots == singular.pivots) << threads;
  }
}

}  // namespace
}  // namespace tovel

#include <cstring>

#include "base/simd.h"

namespace tovel {
namespace {

// The step-by-step elimination that the routines must reproduce to the last bit, written as
// the textbook gives it: at each step the largest magnitude on or below the diagonal (the
// first of equal ones) becomes the pivot row and is exchanged, a zero pivot skips the step,
// and every later entry receives entry -= multiplier * pivot-row entry. With `keep` (the
// factoring), rows are exchanged from the step's column on and the multipliers replace the
// eliminated entries; without, rows are exchanged over all columns and the eliminated entries
// keep what their reduction leaves. The nrhs columns of R (leading dimension lead) follow.
struct Reference {
  std::vector<double> a, r;
  std::vector<int> pivots;
  int status = 1, rank = 0;
};

Reference StepByStep(std::vector<double> a, int lead, int N, std::vector<double> r, int nrhs, bool keep) {
  auto A = [&](int i, int j) -> double& { return a[static_cast<std::size_t>((i - 1) + lead * (j - 1))]; };
  auto R = [&](int i, int c) -> double& { return r[static_cast<std::size_t>((i - 1) + lead * (c - 1))]; };
  Reference ref;
  ref.pivots.assign(static_cast<std::size_t>(N), N);
  for (int i = 1; i <= N - 1; ++i) {
    int p = i;
    for (int k = i + 1; k <= N; ++k)
      if (std::abs(A(k, i)) > std::abs(A(p, i))) p = k;
    ref.pivots[static_cast<std::size_t>(i - 1)] = p;
    for (int j = keep ? i : 1; j <= N; ++j) std::swap(A(i, j), A(p, j));
    for (int c = 1; c <= nrhs; ++c) std::swap(R(i, c), R(p, c));
    if (A(i, i) == 0.0) continue;
    std::vector<double> m(static_cast<std::size_t>(N) + 1);
    for (int j = i + 1; j <= N; ++j) m[static_cast<std::size_t>(j)] = A(j, i) / A(i, i);
    for (int j = i + 1; j <= N; ++j) A(j, i) = keep ? m[static_cast<std::size_t>(j)] : A(j, i) - m[static_cast<std::size_t>(j)] * A(i, i);
    for (int k = i + 1; k <= N; ++k)
      for (int j = i + 1; j <= N; ++j) A(j, k) -= m[static_cast<std::size_t>(j)] * A(i, k);
    for (int c = 1; c <= nrhs; ++c)
      for (int j = i + 1; j <= N; ++j) R(j, c) -= m[static_cast<std::size_t>(j)] * R(i, c);
  }
  ref.rank = N;
  for (int i = 1; i <= N; ++i)
    if (std::abs(A(i, i)) < kSingularPivot) {
      ref.status = 0;
      --ref.rank;
    }
  ref.a = std::move(a);
  ref.r = std::move(r);
  return ref;
}

// The textbook back substitution of column c of the reduced right-hand sides, into x(1..N).
std::vector<double> Substitute(const Reference& ref, int lead, int N, int c) {
  auto A = [&](int i, int j) { return ref.a[static_cast<std::size_t>((i - 1) + lead * (j - 1))]; };
  const double* r = ref.r.data() + static_cast<std::ptrdiff_t>(lead) * (c - 1);
  std::vector<double> x(static_cast<std::size_t>(N) + 1);
  x[static_cast<std::size_t>(N)] = r[N - 1] / A(N, N);
  for (int i = N - 1; i >= 1; --i) {
    double s = r[i - 1];
    for (int k = i + 1; k <= N; ++k) s -= A(i, k) * x[static_cast<std::size_t>(k)];
    x[static_cast<std::size_t>(i)] = s / A(i, i);
  }
  return x;
}

// The matrices: random entries (row exchanges at almost every step); small integers (many
// pivots of equal magnitude, exact zeros, exact cancellations); a zero column (a zero pivot,
// singular); two equal columns (singular, the last pivots the rounding of a cancellation).
enum class Kind { Random, SmallIntegers, ZeroColumn, EqualColumns };

std::vector<double> MakeMatrix(Kind kind, int lead, int N, std::uint64_t seed) {
  std::mt19937_64 rng(seed);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  std::uniform_int_distribution<int> small(-2, 2);
  std::vector<double> a(static_cast<std::size_t>(lead) * static_cast<std::size_t>(std::max(lead, N)), 0.0);
  auto A = [&](int i, int j) -> double& { return a[static_cast<std::size_t>((i - 1) + lead * (j - 1))]; };
  for (int j = 1; j <= N; ++j)
    for (int i = 1; i <= N; ++i) A(i, j) = kind == Kind::SmallIntegers ? small(rng) : u(rng);
  if (kind == Kind::ZeroColumn)
    for (int i = 1; i <= N; ++i) A(i, N / 3 + 1) = 0.0;
  if (kind == Kind::EqualColumns && N >= 2)
    for (int i = 1; i <= N; ++i) A(i, N / 2 + 1) = A(i, 1);
  return a;
}

constexpr Kind kKinds[] = {Kind::Random, Kind::SmallIntegers, Kind::ZeroColumn, Kind::EqualColumns};
const char* KindName(Kind kind) {
  switch (kind) {
    case Kind::Random: return "random";
    case Kind::SmallIntegers: return "small integers";
    case Kind::ZeroColumn: return "zero column";
    case Kind::EqualColumns: return "equal columns";
  }
  return "";
}

// Every size from 1 to 70 (partial panels of steps, partial fours of rows and columns), and a
// few hundred, large enough for threads.
std::vector<int> Sizes() {
  std::vector<int> sizes;
  for (int N = 1; N <= 70; ++N) sizes.push_back(N);
  for (const int N : {97, 130, 203, 301}) sizes.push_back(N);
  return sizes;
}

// The AVX2 compilation (where the processor has it) and the plain one, on 1 thread and, for the
// sizes that share a panel's reduction out, several.
struct Path {
  bool plain;
  int threads;
};
std::vector<Path> Paths(int N) {
  std::vector<Path> runs;
  for (const bool plain : {false, true}) {
    runs.push_back({plain, 1});
    if (N >= 97) {
      runs.push_back({plain, 3});
      if (N == 301) runs.push_back({plain, 8});
    }
  }
  return runs;
}

class Lanes {
 public:
  explicit Lanes(const Path& run) {
    simd::SetPlainInstructions(run.plain);
    SetThreadCount(run.threads);
  }
  ~Lanes() {
    simd::SetPlainInstructions(false);
    SetThreadCount(0);
  }
};

// Bit for bit (a NaN equal to itself).
bool SameBits(const std::vector<double>& a, const std::vector<double>& b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0;
}

// Entries 1..N of a 1-based vector.
std::vector<double> Entries(const std::vector<double>& v) { return std::vector<double>(v.begin() + 1, v.end()); }

// GAUSS2FACTOR gives the step-by-step factors and pivots, GAUSS2SOLVE its solution, and GAUSS2
// and GAUSS the step-by-step reduced matrix, right-hand side and solution, to the last bit,
// compiled for AVX2 or not, on any thread count; a singular system its status and rank.
TEST(DenseLanesTest, FactorsAndSolutionsAreThoseOfTheStepByStepElimination) {
  std::uint64_t seed = 100;
  for (const int N : Sizes())
    for (const Kind kind : kKinds) {
      ++seed;
      const std::vector<double> A = MakeMatrix(kind, N, N, seed);
      std::vector<double> r(static_cast<std::size_t>(N));
      std::mt19937_64 rng(seed);
      std::uniform_real_distribution<double> u(-1.0, 1.0);
      for (double& x : r) x = u(rng);
      const Reference factored = StepByStep(A, N, N, r, 1, true);
      const Reference reduced = StepByStep(A, N, N, r, 1, false);
      const std::vector<double> x = Substitute(factored, N, N, 1);
      std::vector<double> B(static_cast<std::size_t>(N) + 1, 0.0);
      std::copy(r.begin(), r.end(), B.begin() + 1);
      // GAUSS's system: the same entries in a matrix of leading dimension kGaussLead.
      std::vector<double> G(static_cast<std::size_t>(kGaussLead) * kGaussLead, 0.0), Gr(G.size(), 0.0);
      if (N <= kGaussLead)
        for (int j = 0; j < N; ++j) {
          std::copy_n(A.begin() + static_cast<std::ptrdiff_t>(j) * N, N, G.begin() + static_cast<std::ptrdiff_t>(j) * kGaussLead);
          Gr[static_cast<std::size_t>(j)] = r[static_cast<std::size_t>(j)];
        }
      const Reference gauss = N <= kGaussLead ? StepByStep(G, kGaussLead, N, Gr, 1, false) : Reference{};
      for (const Path& run : Paths(N)) {
        SCOPED_TRACE(testing::Message() << "N " << N << ", " << KindName(kind) << (run.plain ? ", plain" : ", AVX2")
                                        << ", " << run.threads << " threads");
        const Lanes lanes(run);
        GaussFactors factors;
        GAUSS2FACTOR(A, N, factors);
        ASSERT_EQ(factors.status, factored.status);
        ASSERT_EQ(factors.rank, factored.rank);
        EXPECT_TRUE(SameBits(factors.lu, factored.a));
        EXPECT_TRUE(factors.pivots == factored.pivots);
        // A singular system leaves the solution as it was.
        const std::vector<double> kept(B.size(), 7.0);
        std::vector<double> Bs = B, X = kept;
        GAUSS2SOLVE(factors, Bs, X);
        if (factored.status == 1) {
          EXPECT_TRUE(SameBits(Entries(Bs), factored.r));
          EXPECT_TRUE(SameBits(Entries(X), Entries(x)));
        } else {
          EXPECT_TRUE(X == kept);
        }

        std::vector<double> A2 = A, B2 = B, X2 = kept;
        int status = -5, rank = -5;
        GAUSS2(A2, B2, X2, status, rank, N);
        EXPECT_EQ(status, reduced.status);
        EXPECT_EQ(rank, reduced.rank);
        EXPECT_TRUE(SameBits(A2, reduced.a));
        EXPECT_TRUE(SameBits(Entries(B2), reduced.r));
        EXPECT_TRUE(SameBits(Entries(X2), Entries(reduced.status == 1 ? Substitute(reduced, N, N, 1) : kept)));

        if (N > kGaussLead) continue;
        std::vector<double> G2 = G, GB(static_cast<std::size_t>(N) + 1, 0.0), GX = kept;
        std::copy(r.begin(), r.end(), GB.begin() + 1);
        GAUSS(G2, GB, GX, status, rank, N);
        EXPECT_EQ(status, gauss.status);
        EXPECT_EQ(rank, gauss.rank);
        EXPECT_TRUE(SameBits(G2, gauss.a));
        EXPECT_TRUE(SameBits(Entries(GB), std::vector<double>(gauss.r.begin(), gauss.r.begin() + N)));
        EXPECT_TRUE(SameBits(Entries(GX), Entries(gauss.status == 1 ? Substitute(gauss, kGaussLead, N, 1) : kept)));
      }
    }
}

// GAUSSINVERSE reduces A and its N right-hand sides (the unit columns) step by step and
// substitutes each side alone, to the last bit, whether the sides go four at a time or on
// their own, compiled for AVX2 or not.
TEST(DenseLanesTest, InverseIsThatOfTheStepByStepElimination) {
  const int L = maxinverse;
  std::uint64_t seed = 500;
  for (int N = 1; N <= L; N += N < 12 ? 1 : 11)
    for (const Kind kind : kKinds) {
      ++seed;
      const std::vector<double> A = MakeMatrix(kind, L, N, seed);
      std::vector<double> E(static_cast<std::size_t>(L) * L, 0.0);
      for (int i = 0; i < N; ++i) E[static_cast<std::size_t>(i + L * i)] = 1.0;
      const Reference ref = StepByStep(A, L, N, E, N, false);
      std::vector<double> inverse(static_cast<std::size_t>(L) * L, 5.0);
      if (ref.status == 1)
        for (int c = 1; c <= N; ++c) {
          const std::vector<double> x = Substitute(ref, L, N, c);
          std::copy(x.begin() + 1, x.end(), inverse.begin() + static_cast<std::ptrdiff_t>(L) * (c - 1));
        }
      for (const bool plain : {false, true}) {
        SCOPED_TRACE(testing::Message() << "N " << N << ", " << KindName(kind) << (plain ? ", plain" : ", AVX2"));
        const Lanes lanes(Path{plain, 1});
        std::vector<double> A2 = A, AINV(A.size(), 5.0);
        int status = -5, rank = -5;
        GAUSSINVERSE(A2, AINV, status, rank, N);
        EXPECT_EQ(status, ref.status);
        EXPECT_EQ(rank, ref.rank);
        EXPECT_TRUE(SameBits(A2, ref.a));
        EXPECT_TRUE(SameBits(AINV, inverse));
      }
    }
}

}  // namespace
}  // namespace tovel
