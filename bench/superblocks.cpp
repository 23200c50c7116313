// Cost of the potential at many points, summed directly and through the superblocks, for
// models of randomly placed circles (order 10, radius 0.5 to 1.5, over 1000 by 1000).
//
// Usage: bench_superblocks [points] [direct-points] [level] [precision]
//   points         evaluation points (default 100000)
//   direct-points  points of the direct sums (default: all); their time is scaled up to all
//                  points, and the differences are taken at them (0: no direct sums)
//   level          nest level (default 4)
//   precision      superblock precision 1, 2, 3, 4, 5 or 9 (default 2)
// The superblocks are fitted in the implicit mode. The difference is the largest of
// |Phi through superblocks - Phi direct| over the direct points, relative to the largest
// |Phi direct| there. A model whose level-1 blocks hold more
// members than one member list takes is built with the limit lifted, and says so.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "base/constants.h"
#include "base/runio.h"
#include "base/status.h"
#include "base/store.h"
#include "elements/nesting.h"
#include "elements/omegaw.h"
#include "elements/superblocks.h"
#include "solver/supercoefficients.h"
#include "timing.h"

namespace {

using namespace tovel;
struct Precision {
  int precision, order;
  double factor;
};
constexpr Precision kPrecisions[] = {{1, 10, Single(1.4f)}, {2, 20, 1.5}, {3, 30, 1.5},
                                     {4, 40, Single(1.6f)}, {5, 60, 2.0}, {9, 100, 3.0}};

void Circles(Store& s, int n, std::mt19937_64& rng) {
  std::uniform_real_distribution<double> u(0.0, 1.0), v(-1.0, 1.0);
  for (int i = 1; i <= n; ++i) {
    CircleRecord& c = s.CIRCLEDATA(++s.ncircles);
    c.xc = 1000.0 * u(rng);
    c.yc = 1000.0 * u(rng);
    c.rc = 0.5 + u(rng);
    c.kc = 0.5 + u(rng);
    c.order = 10;
    for (int k = 0; k <= 10; ++k) c.A[k] = complex(v(rng), v(rng)) * std::pow(0.5, k);
    c.B = c.A;
  }
}

double Evaluate(Store& s, const std::vector<complex>& points, std::size_t count, std::vector<double>& phi) {
  EVALMASK mask;
  mask.wantW = 0;
  PointEval out;
  phi.resize(count);
  if (count == 0) return 0.0;
  return 1e-9 * static_cast<double>(count) * bench::nanosecondsPerItem(count, [&](std::size_t i) {
           OMEGAW(s, points[i], mask, out);
           phi[i] = out.omega.real();
         });
}

}  // namespace

int main(int argc, char** argv) {
  const std::size_t npoints = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 100000;
  const std::size_t ndirect = argc > 2 ? std::min<std::size_t>(std::strtoul(argv[2], nullptr, 10), npoints) : npoints;
  const double scale = ndirect > 0 ? static_cast<double>(npoints) / static_cast<double>(ndirect) : 0.0;
  const int level = argc > 3 ? std::atoi(argv[3]) : 4;
  const int precision = argc > 4 ? std::atoi(argv[4]) : 2;
  const Precision* p = &kPrecisions[1];
  for (const Precision& q : kPrecisions)
    if (q.precision == precision) p = &q;

  std::mt19937_64 rng(11);
  std::uniform_real_distribution<double> u(0.0, 1000.0);
  std::vector<complex> points(npoints);
  for (complex& z : points) z = complex(u(rng), u(rng));

  std::printf("Omega at %zu random points; superblocks: level %d, order %d, oversampling %.2f, implicit\n", npoints,
              level, p->order, p->factor);
  if (ndirect < npoints) std::printf("direct sums at %zu of the points, their time scaled up\n", ndirect);
  std::printf("%9s %12s %12s %12s %12s %9s %10s %12s %12s\n", "circles", "direct s", "direct us/pt", "super s",
              "super us/pt", "speed-up", "build s", "max |dPhi|", "relative");
  for (int n : {1000, 10000, 50000}) {
    Store s;
    Circles(s, n, rng);
    INIT_OMEGAW(s);
    std::vector<double> direct, through;
    const double tdirect = Evaluate(s, points, ndirect, direct) * scale;

    SolverSettings& set = s.SOLVERSETTINGS;
    set.superblocks = true;
    set.nestlevel = level;
    set.superorder = p->order;
    set.oversampling = p->factor;
    set.implicit = true;
    s.SUPERBLOCKDATA.nblocks = BlockCount(level);
    const char* note = "";
    const double tbuild = 1e-9 * bench::nanosecondsPerItem(1, [&](std::size_t) {
      int status = 0;
      INIT_SUPERBLOCKS(s, status);
      if (status != kSuccess) {
        BuildSuperblocks(s, status, 1 << 30);
        note = "  (member lists beyond 4000: built with the limit lifted)";
      }
      SUPERCOEFFICIENTS(s, -1);
    });
    const double tsuper = Evaluate(s, points, npoints, through);

    double err = 0.0, size = 0.0;
    for (std::size_t i = 0; i < ndirect; ++i) {
      err = std::max(err, std::abs(direct[i] - through[i]));
      size = std::max(size, std::abs(direct[i]));
    }
    std::printf("%9d %12.3f %12.3f %12.3f %12.3f %9.1f %10.3f %12.3e %12.3e%s\n", n, tdirect,
                1e6 * tdirect / static_cast<double>(npoints), tsuper, 1e6 * tsuper / static_cast<double>(npoints),
                tdirect / tsuper, tbuild, err, size > 0.0 ? err / size : 0.0, note);
    std::fflush(stdout);
  }
  return 0;
}
