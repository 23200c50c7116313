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
