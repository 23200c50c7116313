#include <gtest/gtest.h>
#include <cstdio>
#include "superfixture.h"
#include "elements/evalsuperblocks.h"
using namespace tovel;
TEST(Explore, Errors) {
  for (bool implicit : {false, true})
  for (auto [order, f] : std::vector<std::pair<int,double>>{{10, single(1.4f)}, {20, 1.5}, {40, single(1.6f)}, {60, 2.0}, {100, 3.0}}) {
    Store s;
    std::mt19937_64 rng(7);
    superfixture::RandomModel(s, rng);
    superfixture::Settings(s, 4, order, f, implicit);
    int status = 0;
    INIT_SUPERBLOCKS(s, status);
    ASSERT_EQ(status, 1);
    SUPERCOEFFICIENTS(s, -1);
    EVALMASK mask = superfixture::PotentialOnly();
    std::uniform_real_distribution<double> u(-50.0, 1050.0);
    double maxerr = 0, sumabs = 0, maxabs=0; int n = 2000;
    for (int i = 0; i < n; ++i) {
      complex z(u(rng), u(rng));
      PointEval a, d;
      OMEGAW(s, z, mask, a);
      SumDirectly(s, s.NESTINGDATA, s.FGTABLES, z, mask, d);
      double e = std::abs(a.omega.real() - d.omega.real());
      maxerr = std::max(maxerr, e); sumabs += e; maxabs = std::max(maxabs, std::abs(d.omega.real()));
      EXPECT_EQ(a.K, d.K); EXPECT_EQ(a.circle, d.circle); EXPECT_EQ(a.inhomogeneity, d.inhomogeneity); EXPECT_EQ(a.area, d.area); EXPECT_EQ(a.ellipse, d.ellipse);
    }
    printf("implicit %d order %3d: max err %.3e mean %.3e  max|phi| %.3e\n", implicit, order, maxerr, sumabs/n, maxabs);
  }
}
TEST(Explore, Leftovers) {
  Store s;
  std::mt19937_64 rng(9);
  superfixture::RandomModel(s, rng, {400, 600});
  modelfixture::Builder b{s};
  for (int i = 0; i < 40; ++i) b.circle({25.0 * i, 500.0}, 12.0, 1.0, 2);
  superfixture::Settings(s, 4, 20, 1.5, true);
  int status = 0;
  INIT_SUPERBLOCKS(s, status);
  int hist[5][5] = {};
  for (int l = 1; l <= s.nlines; ++l) hist[0][s.LINEDATA(l).insidelevel]++;
  for (int c = 1; c <= s.ncircles; ++c) hist[1][s.CIRCLEDATA(c).insidelevel]++;
  for (int k = 0; k < 2; ++k) printf("%d %d %d %d %d\n", hist[k][0], hist[k][1], hist[k][2], hist[k][3], hist[k][4]);
  int lo = 0; for (int n = 1; n <= 84; ++n) lo += s.SUPERBLOCKDATA.block(n).leftoverlines.size();
  printf("leftover lines %d, block1 inside %zu straddle %zu\n", lo, s.SUPERBLOCKDATA.block(1).insidelines.size(), s.SUPERBLOCKDATA.block(1).straddlinglines.size());
}
