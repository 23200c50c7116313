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
TEST(Explore, Assembly) {
  for (int order : {20, 100}) {
  Store s;
  std::mt19937_64 rng(21);
  superfixture::RandomModel(s, rng);
  double f = order == 100 ? 3.0 : 1.5;
  superfixture::Settings(s, 4, order, f, true);
  int status = 0;
  INIT_SUPERBLOCKS(s, status);
  SUPERCOEFFICIENTS(s, -1);
  std::vector<SuperBlockRecord> implicitBlocks;
  for (int n = 1; n <= 340; ++n) implicitBlocks.push_back(s.SUPERBLOCKDATA.block(n));
  s.SOLVERSETTINGS.implicit = false;
  SUPERCOEFFICIENTS(s, -1);
  for (int n : {1, 2, 5, 6, 21, 22}) {
    const auto& a = implicitBlocks[n-1]; const auto& b = s.SUPERBLOCKDATA.block(n);
    printf("order %d block %d level %d: Q %.6e %.6e | ", order, n, b.level, a.Q, b.Q);
    for (int k : {0, 1, 2, 5, 10, 19}) printf("k%d %.2e ", k, std::abs(a.a[k] - b.a[k]) / (std::abs(b.a[k]) + 1e-300));
    printf("\n");
  }
  }
}
#include "elements/superfit.h"
TEST(Explore, Shift) {
  for (auto [order, f] : std::vector<std::pair<int,double>>{{20, 1.5}, {100, 3.0}}) {
    Store s;
    modelfixture::Builder b{s};
    b.circle({0.5, 0.5}, 0.5, 1.0, 2);
    b.circle({99.5, 99.5}, 0.5, 1.0, 2);
    superfixture::Settings(s, 2, order, f, true);
    int status = 0;
    INIT_SUPERBLOCKS(s, status);
    SuperBlockData& sb = s.SUPERBLOCKDATA;
    for (int d = 1; d <= 4; ++d) {
      SuperBlockRecord& child = sb.block(sb.lookup[20 + d]);  // children of block 2
      const SuperBlockRecord& parent = sb.block(2);
      std::mt19937_64 rng(d);
      std::uniform_real_distribution<double> u(-1, 1);
      child.a.fill(0);
      for (int k = 0; k <= order; ++k) child.a[k] = complex(u(rng), u(rng)) * std::pow(0.9, k);
      child.Q = 0.7;
      BlockSeries sh;
      ParentFrame(sb, child, order, sh);
      double err = 0;
      for (double r : {1.01, 1.5, 3.0, 11.0}) for (int j = 0; j < 16; ++j) {
        complex z = parent.centre + parent.radius * r * std::polar(1.0, 0.39 * j);
        complex zc = (z - child.centre) / child.radius, zp = (z - parent.centre) / parent.radius;
        complex a = child.Q / (2*pi) * std::log(zc), bb = child.Q / (2*pi) * std::log(zp);
        for (int k = 0; k <= order; ++k) { a += child.a[k] * std::pow(zc, -k); bb += sh[k] * std::pow(zp, -k); }
        err = std::max(err, std::abs(a.real() - bb.real()));
        if (j == 0) printf("order %d d %d r %.2f: err %.3e\n", order, d, r, std::abs(a.real() - bb.real()));
      }
    }
  }
}
TEST(Explore, NetQ) {
  for (bool implicit : {false, true}) for (int level : {1, 2, 3}) {
    Store s;
    modelfixture::Builder b{s};
    b.string(kHead, {{10.0, 10.0}, {12.0, 11.0}, {14.0, 10.5}}, false, 1.0, 5);
    b.circle({90.0, 90.0}, 1.0, 2.0, 10);
    INIT_OMEGAW(s);
    std::mt19937_64 rng(2);
    modelfixture::FillCoefficients(s, rng, modelfixture::Exact, false);
    for (int l = 1; l <= 2; ++l) s.LINEDATA(l).coef[0] += 0.5;
    superfixture::Settings(s, level, 30, 1.5, implicit);
    int status = 0; INIT_SUPERBLOCKS(s, status); SUPERCOEFFICIENTS(s, -1);
    EVALMASK mask = superfixture::PotentialOnly();
    printf("impl %d level %d: line1 insidelevel %d blocks %d %d %d, Q1 %.4f\n", implicit, level, s.LINEDATA(1).insidelevel, s.LINEDATA(1).blocks[1], s.LINEDATA(1).blocks[2], s.LINEDATA(1).blocks[3], s.SUPERBLOCKDATA.block(4).Q);
    for (complex z : {complex(60.0, 20.0), complex(-300.0, 400.0), complex(-3000.0, 4000.0)}) {
      PointEval a, d; OMEGAW(s, z, mask, a); SumDirectly(s, s.NESTINGDATA, s.FGTABLES, z, mask, d);
      printf("   z %g %g: %.3e\n", z.real(), z.imag(), a.omega.real() - d.omega.real());
    }
  }
}
#include "elements/line.h"
#include "elements/linetype.h"
TEST(Explore, BlockFit) {
    Store s;
    modelfixture::Builder b{s};
    b.string(kHead, {{10.0, 10.0}, {12.0, 11.0}, {14.0, 10.5}}, false, 1.0, 5);
    b.circle({90.0, 90.0}, 1.0, 2.0, 10);
    INIT_OMEGAW(s);
    std::mt19937_64 rng(2);
    modelfixture::FillCoefficients(s, rng, modelfixture::Exact, false);
    for (int l = 1; l <= 2; ++l) s.LINEDATA(l).coef[0] += 0.5;
    superfixture::Settings(s, 2, 30, 1.5, false);
    int status = 0; INIT_SUPERBLOCKS(s, status); SUPERCOEFFICIENTS(s, -1);
    for (int n : {4, 20}) {
      const SuperBlockRecord& blk = s.SUPERBLOCKDATA.block(n);
      printf("block %d Q %.5f a0 %.5f,%.5f lines %zu\n", n, blk.Q, blk.a[0].real(), blk.a[0].imag(), blk.insidelines.size());
      for (double r : {1.0, 1.5, 3.0, 10.0, 100.0}) {
        complex z = blk.centre + blk.radius * r * std::polar(1.0, 0.7);
        complex zeta = (z - blk.centre) / blk.radius;
        complex e = blk.Q / (2*pi) * std::log(zeta);
        for (int k = 0; k <= 30; ++k) e += blk.a[k] * std::pow(zeta, -k);
        double d = 0;
        for (int l : blk.insidelines) { const LineRecord& line = s.LINEDATA(l); int a1,a2,a3; GET_TYPE(line.kind,a1,a2,a3); double ang; complex o,w;
          OW_LINE(z, line, s.FGTABLES, ang, complex(0,0), 0, a1,a2,a3,-1,0,o,w); d += o.real(); }
        printf("  r %g: exp %.8f direct %.8f diff %.3e\n", r, e.real(), d, e.real() - d);
      }
    }
}
TEST(Explore, Straddle) {
  Store s;
  std::mt19937_64 rng(13);
  superfixture::RandomModel(s, rng, {600, 100});
  modelfixture::Builder b{s};
  for (int i = 0; i < 30; ++i) b.string(kHead, {{30.0 * i, 400.0}, {30.0 * i + 25.0, 480.0}}, false);
  INIT_OMEGAW(s);
  superfixture::Settings(s, 3, 20, 1.5, false);
  int status = 0; INIT_SUPERBLOCKS(s, status);
  printf("status %d side %g nstrings %d\n", status, s.SUPERBLOCKDATA.block(1).side, s.nstrings);
  for (int l = s.nlines - 29; l <= s.nlines; l += 5) { auto& line = s.LINEDATA(l); auto& bb = s.SUPERBLOCKDATA.block(line.blocks[3]);
    printf("line %d (%g %g)-(%g %g) block3 %d centre %g %g R %g d1 %g d2 %g inside %d\n", l, line.x1, line.y1, line.x2, line.y2, line.blocks[3], bb.centre.real(), bb.centre.imag(), bb.radius, std::abs(complex(line.x1,line.y1)-bb.centre), std::abs(complex(line.x2,line.y2)-bb.centre), line.insidelevel); }
  for (int n = 1; n <= s.SUPERBLOCKDATA.nblocks; ++n) { auto& r = s.SUPERBLOCKDATA.block(n); if (!r.straddlinglines.empty()) printf("block %d level %d straddling %zu\n", n, r.level, r.straddlinglines.size()); }
}
