// The superblock tree: codes and lookup, geometry, ownership of points on block edges, inside
// and straddling members, the member-list limit, leftovers, shift tables, process lists and
// the near/far sorting of blocks for a point.
#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <set>

#include "base/runio.h"
#include "base/status.h"
#include "elements/nesting.h"
#include "elements/superblocks.h"
#include "scratch.h"
#include "superfixture.h"

namespace {

using namespace tovel;
using modelfixture::Builder;
using superfixture::Build;
using superfixture::Settings;

// Two small circles in opposite corners make the domain the square [0, 100] x [0, 100].
void Frame(Store& s) {
  Builder b{s};
  b.circle({0.5, 0.5}, 0.5, 1.0, 2);
  b.circle({99.5, 99.5}, 0.5, 1.0, 2);
}

int LevelOf(int code) {
  int level = 0;
  for (; code > 0; code /= 10) ++level;
  return level;
}

TEST(SuperblockTree, CodesAreNumberedInIncreasingOrderAndInvalidCodesLookUpMinusOne) {
  for (int level = 1; level <= 4; ++level) {
    SCOPED_TRACE(level);
    Store s;
    Frame(s);
    ASSERT_EQ(Build(s, level), kSuccess);
    const SuperBlockData& sb = s.SUPERBLOCKDATA;
    ASSERT_EQ(sb.nblocks, std::vector<int>({0, 4, 20, 84, 340})[level]);
    int expected = 0, last = 0;
    for (int l = 1; l <= level; ++l) last = 10 * last + 4;
    for (int code = 1; code <= last; ++code) {
      bool valid = true;
      for (int c = code; c > 0; c /= 10) valid = valid && c % 10 >= 1 && c % 10 <= 4;
      if (!valid) {
        EXPECT_EQ(sb.lookup[code], -1) << code;
        continue;
      }
      ASSERT_EQ(sb.lookup[code], ++expected) << code;
      const SuperBlockRecord& b = sb.block(expected);
      EXPECT_EQ(b.code, code);
      EXPECT_EQ(b.level, LevelOf(code));
      for (int c = code, t = b.level; c > 0; c /= 10, --t) EXPECT_EQ(b.digits[t], c % 10);
    }
    EXPECT_EQ(expected, sb.nblocks);
  }
}

TEST(SuperblockTree, GeometryFollowsTheDomainOfLinesAndCircles) {
  Store s;
  Builder b{s};
  b.string(kHead, {{10.0, 20.0}, {50.0, 30.0}}, false);
  b.circle({80.0, 60.0}, 10.0, 1.0, 2);                        // reaches x 90, y 70
  b.areasink(modelfixture::Square({-500.0, -500.0}, 10.0), {});  // boundaries take no part
  ASSERT_EQ(Build(s, 2), kSuccess);
  // x 10..90, y 20..70: width 80, centre (50, 45).
  const SuperBlockData& sb = s.SUPERBLOCKDATA;
  const double R1 = 40.0 * std::sqrt(2.0) * 0.5 * 1.2000000476837158;
  const SuperBlockRecord& b2 = sb.block(2);
  EXPECT_EQ(b2.centre, complex(70.0, 65.0));
  EXPECT_EQ(b2.side, 40.0);
  EXPECT_DOUBLE_EQ(b2.radius, R1);
  EXPECT_EQ(b2.fartest, b2.radius);
  const SuperBlockRecord& b43 = sb.block(sb.lookup[43]);  // lower right of the lower left
  EXPECT_EQ(b43.centre, complex(40.0, 15.0));
  EXPECT_EQ(b43.side, 20.0);
  EXPECT_DOUBLE_EQ(b43.radius, R1 / 2.0);
}

// Points on the edges between quadrants go to the quadrant clockwise after the edge, the
// centre of a square to quadrant 2, every outer edge is closed; and a point is owned only
// within the block that owns it one level up.
TEST(SuperblockTree, EdgePointsBelongToOneBlockAtEveryLevel) {
  struct Case {
    complex p;
    int level1, level2;
  };
  const Case cases[] = {
      {{50.0, 80.0}, 2, 21},  {{80.0, 50.0}, 3, 32},  {{50.0, 20.0}, 4, 43},  {{20.0, 50.0}, 1, 14},
      {{50.0, 50.0}, 2, 24},  {{75.0, 90.0}, 2, 22},  {{90.0, 75.0}, 2, 23},  {{75.0, 60.0}, 2, 24},
      {{60.0, 75.0}, 2, 21},  {{75.0, 75.0}, 2, 22},  {{0.0, 100.0}, 1, 11}, {{100.0, 100.0}, 2, 22},
      {{100.0, 0.0}, 3, 33},  {{0.0, 0.0}, 4, 44},    {{50.0, 100.0}, 2, 21}, {{100.0, 50.0}, 3, 32},
      {{50.0, 60.0}, 2, 24},  {{40.0, 50.0}, 1, 13},  {{25.0, 75.0}, 1, 12},
  };
  Store s;
  Frame(s);
  Builder b{s};
  for (const Case& c : cases) b.circle(c.p, 0.0, 1.0, 2);  // points: the frame alone sets the domain
  ASSERT_EQ(Build(s, 2), kSuccess);
  const SuperBlockData& sb = s.SUPERBLOCKDATA;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const CircleRecord& c = s.CIRCLEDATA(static_cast<int>(i) + 3);
    SCOPED_TRACE(testing::Message() << c.xc << ", " << c.yc);
    EXPECT_EQ(sb.block(c.blocks[1]).code, cases[i].level1);
    EXPECT_EQ(sb.block(c.blocks[2]).code, cases[i].level2);
    int holders = 0;
    for (int n = 5; n <= sb.nblocks; ++n) {
      const SuperBlockRecord& r = sb.block(n);
      for (const auto* list : {&r.insidecircles, &r.straddlingcircles})
        holders += static_cast<int>(std::count(list->begin(), list->end(), static_cast<int>(i) + 3));
    }
    EXPECT_EQ(holders, 1);
  }
}

// Every member in exactly one block per level, its block fields naming that block and its
// inside level the deepest level at which it is an inside member: a random model and a
// lattice whose points lie on the block edges of every level.
TEST(SuperblockTree, EveryMemberHasOneBlockPerLevel) {
  for (int model = 0; model < 2; ++model) {
    SCOPED_TRACE(model);
    Store s;
    std::mt19937_64 rng(3);
    if (model == 0) {
      superfixture::RandomModel(s, rng, {300, 300});
    } else {
      Frame(s);
      Builder b{s};
      for (int i = 0; i <= 32; ++i)
        for (int j = 0; j <= 32; j += 4) b.circle({3.125 * i, 3.125 * j}, 0.0, 1.0, 2);
      for (int i = 0; i < 32; i += 3) b.string(kHead, {{3.125 * i, 0.0}, {3.125 * i, 6.25}}, false);
    }
    ASSERT_EQ(Build(s, 4), kSuccess);
    const SuperBlockData& sb = s.SUPERBLOCKDATA;
    std::map<std::pair<int, int>, std::vector<int>> circleHolders, lineHolders;  // (element, level) -> blocks
    std::map<std::pair<int, int>, bool> insideAt;
    for (int n = 1; n <= sb.nblocks; ++n) {
      const SuperBlockRecord& r = sb.block(n);
      for (int c : r.insidecircles) circleHolders[{c, r.level}].push_back(n), insideAt[{c, r.level}] = true;
      for (int c : r.straddlingcircles) circleHolders[{c, r.level}].push_back(n);
      for (int l : r.insidelines) lineHolders[{l, r.level}].push_back(n), insideAt[{-l, r.level}] = true;
      for (int l : r.straddlinglines) lineHolders[{l, r.level}].push_back(n);
    }
    for (int c = 1; c <= s.ncircles; ++c) {
      const CircleRecord& r = s.CIRCLEDATA(c);
      int deepest = 0;
      for (int l = 1; l <= 4; ++l) {
        const std::vector<int> holder{r.blocks[l]};
        ASSERT_EQ(circleHolders[std::make_pair(c, l)], holder) << "circle " << c << " level " << l;
        if (insideAt[{c, l}]) deepest = l;
      }
      EXPECT_EQ(r.insidelevel, deepest);
    }
    for (int i = 1; i <= s.nstrings; ++i) {
      const StringRecord& string = s.STRINGDATA(i);
      const bool member = string.type != kAreaOuter && string.type != kAreaInner;
      for (int k = 1; k <= string.nlines; ++k) {
        const int l = string.line(k);
        const LineRecord& r = s.LINEDATA(l);
        int deepest = 0;
        for (int level = 1; level <= 4; ++level) {
          const auto expected = member ? std::vector<int>{r.blocks[level]} : std::vector<int>{};
          ASSERT_EQ(lineHolders[std::make_pair(l, level)], expected) << "line " << l << " level " << level;
          if (insideAt[{-l, level}]) deepest = level;
        }
        EXPECT_EQ(r.insidelevel, deepest);
        if (!member) {
          EXPECT_EQ(r.blocks, (std::array<int, 5>{}));
        }
        const int type = string.type;
        EXPECT_EQ(r.incremental, type == kHead || type == kExtraction || type == kNormalDischarge || type == kHWell);
      }
    }
  }
}

// A member ending exactly on the block circle straddles it; a circle touching the block circle
// from inside too.
TEST(SuperblockTree, MembersOnTheBlockCircleStraddle) {
  // Block 24 (lower left of the upper right block) is centred at (62.5, 62.5), radius R.
  Store probe;
  Frame(probe);
  ASSERT_EQ(Build(probe, 2), kSuccess);
  const SuperBlockRecord& b24 = probe.SUPERBLOCKDATA.block(probe.SUPERBLOCKDATA.lookup[24]);
  const complex c = b24.centre;
  const double R = b24.radius;
  // An end point whose computed distance from the centre is R, and one a step closer.
  double x = c.real() - R;
  while (std::abs(complex(x, c.imag()) - c) < R) x = std::nextafter(x, 0.0);
  while (std::abs(complex(x, c.imag()) - c) > R) x = std::nextafter(x, 100.0);
  ASSERT_EQ(std::abs(complex(x, c.imag()) - c), R);
  const double closer = std::nextafter(x, 100.0);
  ASSERT_LT(std::abs(complex(closer, c.imag()) - c), R);

  struct Case {
    double end, radius;
    bool inside;
  };
  for (const Case& k : {Case{x, R, false}, Case{closer, std::nextafter(R, 0.0), true}}) {
    Store s;
    Frame(s);
    Builder b{s};
    b.string(kHead, {{k.end, c.imag()}, {c.real() + 1.0, c.imag()}}, false);
    b.circle(c, k.radius, 1.0, 2);
    ASSERT_EQ(Build(s, 2), kSuccess);
    const SuperBlockRecord& blk = s.SUPERBLOCKDATA.block(s.SUPERBLOCKDATA.lookup[24]);
    EXPECT_EQ(blk.insidelines == std::vector<int>{1}, k.inside);
    EXPECT_EQ(blk.straddlinglines == std::vector<int>{1}, !k.inside);
    EXPECT_EQ(blk.insidecircles == std::vector<int>{3}, k.inside);
    EXPECT_EQ(blk.straddlingcircles == std::vector<int>{3}, !k.inside);
  }
}

TEST(SuperblockTree, AMemberListTakesFourThousandEntries) {
  for (int extra : {0, 1}) {
    SCOPED_TRACE(extra);
    testing_support::ScratchFolder folder;
    Streams().log.open(kLogFile);
    Store s;
    Frame(s);  // circle 1 in block 4, circle 2 in block 2
    Builder b{s};
    std::mt19937_64 rng(5);
    std::uniform_real_distribution<double> u(10.0, 40.0);
    for (int i = 0; i < 4000 + extra; ++i) b.circle({u(rng), 50.0 + u(rng)}, 0.01, 1.0, 2);
    const int status = Build(s, 2);
    Streams().log.close();
    const auto log = testing_support::readLines(kLogFile);
    if (extra == 0) {
      EXPECT_EQ(status, kSuccess);
      EXPECT_EQ(s.SUPERBLOCKDATA.block(1).insidecircles.size(), 4000u);
      EXPECT_TRUE(log.empty());
    } else {
      EXPECT_EQ(status, kSuperblockLimit);
      ASSERT_EQ(log.size(), 1u);
      EXPECT_EQ(log[0], (fio::Record() << "too many members in superblock" << 1).str());
    }
  }
}

// Leftovers are the inside members of a block that straddle the child they belong to, so a
// block's inside members are its leftovers and its children's inside members.
TEST(SuperblockTree, InsideMembersAreLeftoversOrInsideAChild) {
  Store s;
  std::mt19937_64 rng(9);
  superfixture::RandomModel(s, rng, {400, 600});
  Builder b{s};
  std::uniform_real_distribution<double> u(100.0, 900.0);
  for (int i = 0; i < 40; ++i) {
    // Large circles and long lines: inside at level 3 and straddling at level 4 for many.
    b.circle({u(rng), u(rng)}, 15.0, 1.0, 2);
    const complex z(u(rng), u(rng));
    b.string(kHead, {z, z + std::polar(60.0, u(rng))}, false);
  }
  INIT_OMEGAW(s);
  ASSERT_EQ(Build(s, 4), kSuccess);
  const SuperBlockData& sb = s.SUPERBLOCKDATA;
  int leftovers = 0;
  for (int n = 1; n <= sb.nblocks; ++n) {
    const SuperBlockRecord& p = sb.block(n);
    if (p.level == 4) {
      EXPECT_TRUE(p.leftoverlines.empty() && p.leftovercircles.empty());
      continue;
    }
    std::multiset<int> lines(p.leftoverlines.begin(), p.leftoverlines.end());
    std::multiset<int> circles(p.leftovercircles.begin(), p.leftovercircles.end());
    for (int d = 1; d <= 4; ++d) {
      const SuperBlockRecord& child = sb.block(sb.lookup[10 * p.code + d]);
      lines.insert(child.insidelines.begin(), child.insidelines.end());
      circles.insert(child.insidecircles.begin(), child.insidecircles.end());
    }
    EXPECT_EQ(lines, std::multiset<int>(p.insidelines.begin(), p.insidelines.end())) << n;
    EXPECT_EQ(circles, std::multiset<int>(p.insidecircles.begin(), p.insidecircles.end())) << n;
    leftovers += static_cast<int>(p.leftoverlines.size() + p.leftovercircles.size());
  }
  EXPECT_GT(leftovers, 10);
}

// Shift tables against the exact re-expansion of a child about its parent's centre, with
// delta = (child centre - parent centre) / parent radius:
//   zeta_C^-k = 2^-k sum over m >= k of C(m-1, k-1) delta^(m-k) zeta_P^-m,
//   log zeta_C = log 2 + log zeta_P - sum over m >= 1 of delta^m/m zeta_P^-m.
// The transforms take enough points that the terms they fold onto lower powers vanish, also
// for order 10 (whose N f points, 13, folded errors of 1e-3 onto the constant term).
TEST(SuperblockTree, ShiftTablesReExpandAChildAboutItsParent) {
  for (const auto& [order, factor] : {std::pair(10, Single(1.4f)), std::pair(20, 1.5), std::pair(100, 3.0)}) {
    SCOPED_TRACE(order);
    Store s;
    Frame(s);
    ASSERT_EQ(Build(s, 1, order, factor), kSuccess);
    const SuperBlockData& sb = s.SUPERBLOCKDATA;
    const double parentRadius = std::sqrt(2.0) * kBlockRadiusFactor;
    for (int d = 1; d <= 4; ++d) {
      const complex delta = complex(kQuadrantX[d], kQuadrantY[d]) / parentRadius;
      EXPECT_NEAR(std::abs(sb.LOGSHIFT(0, d) - std::log(2.0) / (2.0 * pi)), 0.0, 1e-15);
      for (int m = 1; m <= order; ++m)
        EXPECT_NEAR(std::abs(sb.LOGSHIFT(m, d) + std::pow(delta, m) / (2.0 * pi * m)), 0.0, 1e-15) << m;
      for (int k = 0; k <= order; ++k) {
        // 2^-k C(m-1, k-1) delta^(m-k) by its recurrence in m.
        complex exact = k == 0 ? 1.0 : std::pow(0.5, k);
        for (int m = std::max(k, 0); m <= order; ++m) {
          if (m > k) exact *= k == 0 ? 0.0 : delta * static_cast<double>(m - 1) / static_cast<double>(m - k);
          ASSERT_NEAR(std::abs(sb.POWERSHIFT(m, k, d) - exact), 0.0, 1e-14) << m << " " << k;
        }
        for (int m = 0; m < k; ++m) ASSERT_NEAR(std::abs(sb.POWERSHIFT(m, k, d)), 0.0, 1e-14) << m << " " << k;
      }
    }
  }
}

// Blocks go out by decreasing member count, ties to the lower number, in turn to each process;
// the implicit mode deals only the deepest level.
TEST(SuperblockTree, ProcessListsDealBlocksByWeight) {
  for (bool implicit : {false, true}) {
    SCOPED_TRACE(implicit);
    Store s;
    Frame(s);
    Builder b{s};
    for (int i = 0; i < 5; ++i) b.circle({10.0 + i, 90.0}, 0.1, 1.0, 2);   // block 1, child 11
    for (int i = 0; i < 3; ++i) b.circle({90.0, 10.0 + i}, 0.1, 1.0, 2);   // block 3, child 33
    b.string(kHead, {{60.0, 40.0}, {62.0, 40.0}}, false);                   // block 3, child 31
    s.SOLVECONTROL.nprocesses = 3;
    ASSERT_EQ(Build(s, 2, 20, 1.5, implicit), kSuccess);
    const SuperBlockData& sb = s.SUPERBLOCKDATA;
    auto weight = [&](int n) {
      const SuperBlockRecord& r = sb.block(n);
      return r.insidelines.size() + r.straddlinglines.size() + r.insidecircles.size() + r.straddlingcircles.size();
    };
    std::vector<int> order;
    for (int n = implicit ? 5 : 1; n <= sb.nblocks; ++n) order.push_back(n);
    std::stable_sort(order.begin(), order.end(), [&](int a, int c) { return weight(a) > weight(c); });
    if (!implicit) {
      EXPECT_EQ(std::vector<int>(order.begin(), order.begin() + 4), (std::vector<int>{1, 5, 3, 15}));
    }
    std::array<std::vector<int>, 4> expected;
    for (std::size_t i = 0; i < order.size(); ++i) expected[i % 3 + 1].push_back(order[i]);
    for (int k = 1; k <= 3; ++k) {
      EXPECT_EQ(sb.processcount[k], static_cast<int>(expected[k].size()));
      EXPECT_EQ(std::vector<int>(sb.processlist[k].begin() + 1, sb.processlist[k].end()), expected[k]);
    }
    EXPECT_EQ(sb.processcount[4], 0);
  }
}

// Far blocks lie strictly beyond their radius and near ones within it (a point on the circle
// is near); every deepest block is either near or has itself or one ancestor in the far list.
TEST(SuperblockTree, InsideBlockSortsTheTreeIntoFarAndNear) {
  Store s;
  Frame(s);
  ASSERT_EQ(Build(s, 3), kSuccess);
  const SuperBlockData& sb = s.SUPERBLOCKDATA;
  std::mt19937_64 rng(4);
  std::uniform_real_distribution<double> u(-30.0, 130.0);
  std::vector<complex> points{sb.block(1).centre + sb.block(1).radius, sb.block(7).centre - complex(0.0, sb.block(7).radius)};
  for (int i = 0; i < 300; ++i) points.emplace_back(u(rng), u(rng));
  for (const complex z : points) {
    BlockLists lists;
    INSIDEBLOCK(sb, 3, z, lists);
    std::set<int> far, near;
    for (int i = 1; i <= lists.nfar; ++i) {
      const SuperBlockRecord& b = sb.block(sb.lookup[lists.far[i]]);
      EXPECT_GT(std::abs(z - b.centre), b.fartest);
      far.insert(b.code);
    }
    for (int i = lists.nfar + 1; i <= maxblocks; ++i) EXPECT_EQ(lists.far[i], 0);
    for (int i = 1; i <= lists.nnear; ++i) {
      const SuperBlockRecord& b = sb.block(sb.lookup[lists.near[i]]);
      EXPECT_LE(std::abs(z - b.centre), b.fartest);
      EXPECT_EQ(b.level, 3);
      near.insert(b.code);
    }
    for (int n = FirstBlockOfLevel(3); n <= sb.nblocks; ++n) {
      const int code = sb.block(n).code;
      const int covered = static_cast<int>(near.count(code) + far.count(code) + far.count(code / 10) + far.count(code / 100));
      EXPECT_EQ(covered, 1) << code;
    }
  }
  BlockLists onCircle;
  INSIDEBLOCK(sb, 3, points[0], onCircle);
  EXPECT_EQ(std::count(onCircle.far.begin(), onCircle.far.end(), 1), 0);
}

TEST(SuperblockTree, NestLevelZeroBuildsNoTree) {
  Store s;
  std::mt19937_64 rng(1);
  superfixture::RandomModel(s, rng, {50, 50});
  ASSERT_EQ(Build(s, 3), kSuccess);
  Settings(s, 0, 20, 1.5, true);
  EXPECT_EQ(s.SUPERBLOCKDATA.nblocks, 0);
  int status = 0;
  INIT_SUPERBLOCKS(s, status);
  EXPECT_EQ(status, kSuccess);
  EXPECT_FALSE(SuperblocksBuilt(s));
  for (int c = 1; c <= s.ncircles; ++c) EXPECT_EQ(s.CIRCLEDATA(c).insidelevel + s.CIRCLEDATA(c).blocks[1], 0);
  for (int l = 1; l <= s.nlines; ++l) EXPECT_EQ(s.LINEDATA(l).insidelevel + s.LINEDATA(l).blocks[1], 0);
}

}  // namespace
