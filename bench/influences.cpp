// Nanoseconds per element of the influences of 1,000 line elements at one point: LINEINFLUENCE
// called element by element against the batch LINEINFLUENCES (and LINENEARCOEFFICIENTS for the
// forced near fields), for the potential alone and with the discharge.
// The elements are those of the solve benchmark's model (bench/models.h, RiversAndWells): ten
// strings of 100 order-2 line sinks with end terms and 6 far terms, 50 m long, 400 m apart.
// Points: one far from every element, and a control point in the middle of an element of the
// fifth string, where 12 elements take the near series and the rest the far one. The loop and
// the batch alternate over 15 rounds; each figure is the fastest round, per element (three
// numbers each, but for the single coefficient of the last line).
//   bench_influences [repeats]     (default 200 evaluations of the 1,000 elements per round)
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "base/simd.h"
#include "base/store.h"
#include "elements/line.h"
#include "elements/lineinfluence.h"
#include "elements/lineinfluences.h"
#include "elements/linefar.h"
#include "timing.h"

namespace {

using namespace tovel;

std::vector<LineInfluenceGeometry> Elements() {
  std::vector<LineInfluenceGeometry> g;
  const complex zref(20000.0, 0.0);
  for (int s = 0; s < 10; ++s)
    for (int k = 0; k < 100; ++k) {
      LineRecord line;
      line.kind = kLineSinkEndTerms;
      line.order = 2;
      line.nfar = 6;
      const double y1 = -2500.0 + 50.0 * k, y2 = y1 + 50.0;
      line.x1 = 400.0 * s + 40.0 * std::sin(y1 / 400.0 + s);
      line.y1 = y1;
      line.x2 = 400.0 * s + 40.0 * std::sin(y2 / 400.0 + s);
      line.y2 = y2;
      g.push_back(LINEINFLUENCEGEOMETRY(line, zref));
    }
  return g;
}

struct Result {
  double loop, batch;
};

void Print(const char* what, Result r) {
  std::printf("%-44s loop %7.2f ns   batch %7.2f ns   %5.1fx\n", what, r.loop, r.batch, r.loop / r.batch);
}

}  // namespace

int main(int argc, char** argv) {
  const int repeats = argc > 1 ? std::atoi(argv[1]) : 200;
  FGTables fg;
  F_AND_G(fg);
  const FarMoments& D = FARMOMENTS();
  const std::vector<LineInfluenceGeometry> g = Elements();
  const std::size_t n = g.size();
  std::vector<double> phi(3 * n), W(6 * n), coef(n);
  const complex far(1800.0, 3000.0);
  const complex control = 0.5 * (g[450].z1 + g[450].z2);
  int nearCount = 0;
  for (const auto& e : g) nearCount += LINEINFLUENCENEAR(control, e, 0) ? 1 : 0;
  std::printf("%zu elements, %d near the control point; AVX2 %s\n", n, nearCount,
              simd::UseAvx2() ? "on" : "off (plain instructions)");

  // The loop and the batch alternate, round after round, and each keeps its fastest round: the
  // machine's load then weighs on both alike.
  double checksum = 0.0;
  const auto compare = [&](auto&& loopBody, auto&& batchBody) {
    Result r{1e300, 1e300};
    for (int round = 0; round < 15; ++round) {
      const double a = bench::bestSeconds(1, [&] {
        for (int k = 0; k < repeats; ++k) loopBody();
      });
      const double b = bench::bestSeconds(1, [&] {
        for (int k = 0; k < repeats; ++k) batchBody();
      });
      r.loop = std::min(r.loop, a);
      r.batch = std::min(r.batch, b);
    }
    for (const double v : phi) checksum += v;
    const double scale = 1e9 / (static_cast<double>(repeats) * static_cast<double>(n));
    return Result{r.loop * scale, r.batch * scale};
  };
  std::vector<LineInfluenceTask> tasks(n);
  const auto influences = [&](complex z, bool wantW, int forceNear) {
    for (std::size_t i = 0; i < n; ++i) tasks[i] = {&g[i], &phi[3 * i], wantW ? &W[6 * i] : nullptr};
    return compare(
        [&] {
          for (std::size_t i = 0; i < n; ++i)
            LINEINFLUENCE(z, g[i], fg, D, forceNear, true, wantW, &phi[3 * i], wantW ? &W[6 * i] : nullptr);
        },
        [&] { LINEINFLUENCES(z, tasks.data(), n, fg, D, forceNear); });
  };

  Print("far point, phi", influences(far, false, 0));
  // The batches of 64 elements in which a refresh of the influence cache fills a row.
  {
    for (std::size_t i = 0; i < n; ++i) tasks[i] = {&g[i], &phi[3 * i], nullptr};
    Print("far point, phi, batches of 64",
          compare(
              [&] {
                for (std::size_t i = 0; i < n; ++i) LINEINFLUENCE(far, g[i], fg, D, 0, true, false, &phi[3 * i], nullptr);
              },
              [&] {
                for (std::size_t i = 0; i < n; i += 64)
                  LINEINFLUENCES(far, tasks.data() + i, std::min<std::size_t>(64, n - i), fg, D, 0);
              }));
  }
  Print("far point, phi and W", influences(far, true, 0));
  Print("control point, phi", influences(control, false, 0));
  Print("control point, phi and W", influences(control, true, 0));
  Print("control point, forced near, phi and W", influences(control, true, 1));

  // The compact rows of the cache: coefficient 1 of each element under forced near fields.
  std::vector<LineCoefficientTask> coefficients(n);
  for (std::size_t i = 0; i < n; ++i) coefficients[i] = {&g[i], 1, &coef[i]};
  Print("control point, forced near, coefficient 1",
        compare(
            [&] {
              for (std::size_t i = 0; i < n; ++i) {
                LineInfluenceGeometry one = g[i];
                one.N = 1;
                double p[2];
                LINEINFLUENCE(control, one, fg, D, 1, true, false, p, nullptr);
                coef[i] = p[1];
              }
            },
            [&] { LINENEARCOEFFICIENTS(control, coefficients.data(), n, fg); }));
  for (const double v : coef) checksum += v;
  std::printf("(checksum %g)\n", checksum);
  return 0;
}
