// Point evaluation of a whole model by direct sums: nanoseconds per OMEGAW call on a model of
// 200 line elements (50 inhomogeneity squares of order 10), 50 wells, 200 circles of order 20
// and 10 ellipses of order 20, with and without the discharge; and on the solve benchmark's
// model of 1,000 head-specified line sinks (open strings with end terms) and 200 wells.
#include <benchmark/benchmark.h>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <unistd.h>
#include <vector>

#include "base/runio.h"
#include "base/runstate.h"
#include "base/store.h"
#include "driver/read.h"
#include "elements/ellipsecoords.h"
#include "elements/linefar.h"
#include "elements/nesting.h"
#include "elements/omegaw.h"
#include "models.h"

namespace {

using namespace tovel;

Store& Model() {
  static Store s = [] {
    Store m;
    std::mt19937_64 rng(1);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    for (int q = 0; q < 50; ++q) {
      const complex c(100.0 * (q % 10), 100.0 * (q / 10));
      const complex v[4] = {c, c + 40.0, c + complex(40.0, 40.0), c + complex(0.0, 40.0)};
      const int i = ++m.nstrings;
      StringRecord& r = m.STRINGDATA(i);
      r.type = kInhomogeneity;
      r.conductivity = 1.0 + q;
      for (int k = 0; k < 4; ++k) {
        const int l = ++m.nlines;
        LineRecord& line = m.LINEDATA(l);
        line.x1 = v[k].real();
        line.y1 = v[k].imag();
        line.x2 = v[(k + 1) % 4].real();
        line.y2 = v[(k + 1) % 4].imag();
        line.order = 10;
        for (int j = 0; j <= 10; ++j) line.coef[j] = u(rng) * std::pow(0.6, j);
        r.line(k + 1) = l;
      }
      r.nlines = 4;
    }
    for (int w = 1; w <= 50; ++w) {
      WellRecord& well = m.WELLDATA(++m.nwells);
      well.xw = 1000.0 * (0.5 + 0.5 * u(rng));
      well.yw = 500.0 * (0.5 + 0.5 * u(rng));
      well.q = 10.0 * u(rng);
      well.rw = 0.1;
    }
    for (int c = 1; c <= 200; ++c) {
      CircleRecord& circle = m.CIRCLEDATA(++m.ncircles);
      circle.xc = 50.0 + 10.0 * (c % 90);
      circle.yc = 470.0 + 10.0 * (c / 90);
      circle.rc = 3.0;
      circle.kc = 2.0;
      circle.order = 20;
      for (int k = 0; k <= 20; ++k) circle.A[k] = complex(u(rng), u(rng)) * std::pow(0.7, k);
    }
    for (int e = 1; e <= 10; ++e) {
      EllipseRecord& el = m.ELLIPSEDATA(++m.nellipses);
      el.xe = 100.0 * e;
      el.ye = -100.0;
      el.ae = 20.0;
      el.be = 10.0;
      el.subtype = kEllipseInhomogeneity;
      el.ke = 3.0;
      el.order = 20;
      el.fe = std::sqrt(300.0);
      double psi = 0.0;
      GETPSIANDETA(el.fe, psi, el.eta0, el.ae, 0.0);
      for (int k = 0; k <= 20; ++k) el.outside[k] = el.inside[k] = complex(u(rng), u(rng)) * std::pow(0.5, k);
    }
    INIT_OMEGAW(m);
    for (int l = 1; l <= m.nlines; ++l) GETFAR(m.LINEDATA(l), m.FGTABLES, m.FARFIELDDATA, FARMOMENTS(), m.SOLVERSETTINGS);
    return m;
  }();
  return s;
}

// OMEGAW at 1024 points spread over the rectangle from lower to upper, in turn.
void Evaluate(benchmark::State& state, const Store& s, bool wantW, complex lower, complex upper) {
  std::mt19937_64 rng(2);
  std::uniform_real_distribution<double> x(lower.real(), upper.real()), y(lower.imag(), upper.imag());
  std::vector<complex> points(1024);
  for (auto& z : points) z = complex(x(rng), y(rng));
  EVALMASK mask;
  mask.wantW = wantW ? -1 : 0;
  PointEval out;
  std::size_t i = 0;
  for (auto _ : state) {
    OMEGAW(s, points[i++ % points.size()], mask, out);
    benchmark::DoNotOptimize(out);
  }
}

void BM_OmegawPotential(benchmark::State& state) { Evaluate(state, Model(), false, {-50.0, -150.0}, {1000.0, 500.0}); }
void BM_OmegawBoth(benchmark::State& state) { Evaluate(state, Model(), true, {-50.0, -150.0}, {1000.0, 500.0}); }
BENCHMARK(BM_OmegawPotential);
BENCHMARK(BM_OmegawBoth);

// The solve benchmark's model as the input reader leaves it (class 1), with the coefficients
// of a solved head line sink on every element: about the discharge per length of a river.
Store& HeadLineModel() {
  static Store s = [] {
    const auto folder = std::filesystem::temp_directory_path() / ("tovel-bench-omegaw-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const auto back = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    std::ostringstream console;
    Streams().console = &console;
    std::ofstream("tovel.dat") << tovel::bench::RiversAndWells(1, "") << "SOLVEONLY\nENDINPUT\n";
    Store m;
    ClearStore(m);
    RunState run;
    int status = 1;
    READ(m, run, status);
    std::filesystem::current_path(back);
    std::filesystem::remove_all(folder);
    if (status != 1) throw std::runtime_error("the head-line model cannot be read");
    std::mt19937_64 rng(4);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    INIT_OMEGAW(m);
    for (int l = 1; l <= m.nlines; ++l) {
      LineRecord& line = m.LINEDATA(l);
      line.coef[0] = 0.5 * u(rng);
      line.coef[1] = -2.0 + 0.5 * u(rng);
      line.coef[2] = 0.1 * u(rng);
      GETFAR(line, m.FGTABLES, m.FARFIELDDATA, FARMOMENTS(), m.SOLVERSETTINGS);
    }
    return m;
  }();
  return s;
}

void BM_OmegawHeadLines(benchmark::State& state) {
  Evaluate(state, HeadLineModel(), state.range(0) != 0, {-200.0, -2600.0}, {3800.0, 2600.0});
}
BENCHMARK(BM_OmegawHeadLines)->ArgName("W")->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
