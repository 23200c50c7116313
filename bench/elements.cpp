// Nanoseconds per evaluation of each element kind, near the element and far from it, with
// both the potential and the discharge wanted (the direct-sum case of a grid or a track).
#include <array>
#include <benchmark/benchmark.h>
#include <cmath>
#include <random>
#include <vector>

#include "base/store.h"
#include "elements/areasink.h"
#include "elements/circle.h"
#include "elements/ellipse.h"
#include "elements/line.h"
#include "elements/linefar.h"
#include "elements/uniform.h"
#include "elements/well.h"

namespace {

using tovel::complex;

constexpr int kPoints = 256;

// Points at local distances between lo and hi (in units of the element's size) around the
// origin, in random directions.
std::vector<complex> Points(double lo, double hi, unsigned seed) {
  std::mt19937_64 rng(seed);
  std::uniform_real_distribution<double> u(0.0, 1.0);
  std::vector<complex> p(kPoints);
  for (auto& z : p) z = std::polar(lo + (hi - lo) * u(rng), 6.283185307179586 * u(rng));
  return p;
}

const tovel::FGTables& Tables() {
  static const tovel::FGTables fg = [] {
    tovel::FGTables t;
    tovel::F_AND_G(t);
    return t;
  }();
  return fg;
}

void BM_Uniform(benchmark::State& state) {
  const auto pts = Points(0.5, 100.0, 1);
  complex omega, W;
  std::size_t i = 0;
  for (auto _ : state) {
    tovel::OW_UNIFORM(pts[i++ % kPoints], {1.0, 0.5}, {0.0, 0.0}, -1, -1, omega, W);
    benchmark::DoNotOptimize(omega);
    benchmark::DoNotOptimize(W);
  }
}
BENCHMARK(BM_Uniform);

void BM_Well(benchmark::State& state) {
  const bool far = state.range(0) != 0;
  const auto pts = far ? Points(100.0, 1000.0, 2) : Points(0.5, 5.0, 2);
  complex omega, W;
  int inside = 0;
  std::size_t i = 0;
  for (auto _ : state) {
    tovel::OW_WELL(pts[i++ % kPoints], {0.0, 0.0}, {50.0, 50.0}, 10.0, 0.1, -1, -1, omega, W, inside);
    benchmark::DoNotOptimize(omega);
    benchmark::DoNotOptimize(W);
  }
}
BENCHMARK(BM_Well)->ArgName("far")->Arg(0)->Arg(1);

// Args: order, far (0 near: |Z| below the far radius; 1 far: 1.5 to 5 times it), kind, angle
// (1: the angle is wanted, as by a closed string; 0: an open string's evaluation). The line
// keeps its constants for the reference point, as the input reader and the solve leave them.
void BM_Line(benchmark::State& state) {
  const int order = static_cast<int>(state.range(0));
  const bool far = state.range(1) != 0;
  const int kind = static_cast<int>(state.range(2));
  const bool wantAngle = state.range(3) != 0;
  tovel::LineRecord line;
  line.x1 = -1.0;
  line.x2 = 1.0;
  line.kind = kind;
  line.order = order;
  for (int k = 0; k <= order; ++k) line.coef[static_cast<std::size_t>(k)] = std::pow(0.8, k) * (k % 3 - 1.0 + 0.3);
  tovel::GETFAR(line, Tables(), tovel::FarFieldData{}, tovel::FARMOMENTS(), tovel::SolverSettings{});
  const complex zref(10.0, 10.0);
  tovel::SETLINECONSTANTS(line, zref);
  const double R = tovel::LineFarRadius(order);
  const auto pts = far ? Points(1.5 * R, 5.0 * R, 3) : Points(0.05, 0.95 * R, 3);
  const int isSink = kind == tovel::kLineDoublet ? 0 : 1;
  const int hasEnds = kind == tovel::kLineSinkEndTerms ? 1 : 0;
  complex omega, W;
  double angle;
  double* const angleOut = wantAngle ? &angle : nullptr;
  std::size_t i = 0;
  for (auto _ : state) {
    tovel::OW_LINE(pts[i++ % kPoints], line, Tables(), angleOut, zref, 0, isSink, hasEnds, 0, -1, -1, omega, W);
    benchmark::DoNotOptimize(omega);
    benchmark::DoNotOptimize(W);
  }
  state.counters["farterms"] = line.nfar;
}
BENCHMARK(BM_Line)
    ->ArgNames({"order", "far", "kind", "angle"})
    ->ArgsProduct({{2, 5, 10, 20, 30}, {0, 1}, {tovel::kLineDoublet, tovel::kLineSinkEndTerms}, {1, 0}});

// A line's far field again with the term count it has (first = 0), or its first far field,
// whose term count is searched down from the most terms (first = 1).
void BM_GetFar(benchmark::State& state) {
  const int order = static_cast<int>(state.range(0));
  const bool first = state.range(1) != 0;
  tovel::LineRecord line;
  line.x1 = -1.0;
  line.x2 = 1.0;
  line.order = order;
  for (int k = 0; k <= order; ++k) line.coef[static_cast<std::size_t>(k)] = std::pow(0.8, k) * (k % 3 - 1.0 + 0.3);
  tovel::GETFAR(line, Tables(), tovel::FarFieldData{}, tovel::FARMOMENTS(), tovel::SolverSettings{});
  for (auto _ : state) {
    if (first) line.nfar = 0;
    tovel::GETFAR(line, Tables(), tovel::FarFieldData{}, tovel::FARMOMENTS(), tovel::SolverSettings{});
    benchmark::DoNotOptimize(line.nfar);
  }
}
BENCHMARK(BM_GetFar)->ArgNames({"order", "first"})->ArgsProduct({{2, 10, 30}, {0, 1}});

std::vector<complex> Series(int n, double decay) {
  std::vector<complex> a(static_cast<std::size_t>(n) + 1);
  for (int j = 0; j <= n; ++j) a[static_cast<std::size_t>(j)] = std::pow(decay, j) * complex(0.3 + j % 2, 0.7 - j % 3);
  return a;
}

// Args: order, outside (0 inside the circle, 1 at 1.1 to 10 radii).
void BM_Circle(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const bool outside = state.range(1) != 0;
  const auto a = Series(n, 0.97);
  const double R = 2.0;
  const auto pts = outside ? Points(1.1 * R, 10.0 * R, 4) : Points(0.0, 0.95 * R, 4);
  complex omega, W;
  std::size_t i = 0;
  for (auto _ : state) {
    const complex z = pts[i++ % kPoints];
    const complex zeta = z / R;
    if (outside) tovel::OUTSIDE(omega, zeta, n, a.data()); else tovel::INSIDE(omega, zeta, n, a.data());
    tovel::CI_W(W, z, {0.0, 0.0}, n, a.data(), R);
    benchmark::DoNotOptimize(omega);
    benchmark::DoNotOptimize(W);
  }
}
BENCHMARK(BM_Circle)->ArgNames({"order", "outside"})->ArgsProduct({{10, 50, 100}, {0, 1}});

// Args: order, outside (0 inside the ellipse a = 5, b = 3, 1 at 1.1 to 10 semi-axes).
void BM_Ellipse(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const bool outside = state.range(1) != 0;
  const auto c = Series(n, 0.9);
  const double f = 4.0;
  const auto pts = outside ? Points(5.5, 50.0, 5) : Points(0.0, 2.9, 5);
  complex omega, W;
  std::size_t i = 0;
  for (auto _ : state) {
    const complex z = pts[i++ % kPoints];
    if (outside) {
      tovel::OMEGAOUTSIDE(z.real(), z.imag(), f, c.data(), n, omega, W, -1, -1, 2, 1.0);
    } else {
      tovel::OMEGAINSIDE(z.real(), z.imag(), f, c.data(), n, omega, W, -1, -1);
    }
    benchmark::DoNotOptimize(omega);
    benchmark::DoNotOptimize(W);
  }
}
BENCHMARK(BM_Ellipse)->ArgNames({"order", "outside"})->ArgsProduct({{10, 50, 100}, {0, 1}});

void BM_AreaSink(benchmark::State& state) {
  const int m = static_cast<int>(state.range(0));
  tovel::AreaSinkRecord area;
  area.nbasis = m;
  area.rate = 0.001;
  for (int j = 1; j <= m; ++j) {
    area.gamma[static_cast<std::size_t>(j)] = 1e-4 * j;
    area.basisx[static_cast<std::size_t>(j)] = std::cos(j);
    area.basisy[static_cast<std::size_t>(j)] = std::sin(2.0 * j);
  }
  const auto pts = Points(0.0, 1.0, 6);
  complex omega, W;
  double N;
  std::size_t i = 0;
  for (auto _ : state) {
    tovel::MQUADRIC(pts[i++ % kPoints], omega, W, N, area);
    benchmark::DoNotOptimize(omega);
    benchmark::DoNotOptimize(W);
    benchmark::DoNotOptimize(N);
  }
}
BENCHMARK(BM_AreaSink)->ArgName("basis")->Arg(10)->Arg(100);

}  // namespace

BENCHMARK_MAIN();
