#include "elements/superblocks.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "base/index.h"
#include "base/runio.h"
#include "base/status.h"
#include "elements/complexmath.h"
#include "elements/superblocksupkeep.h"
#include "elements/superfit.h"
#include "formats/fortio.h"

namespace tovel {

int BlockCount(int levels) {
  int count = 0;
  for (int l = 1, p = 4; l <= levels; ++l, p *= 4) count += p;
  return count;
}

int FirstBlockOfLevel(int level) { return BlockCount(level - 1) + 1; }

bool SuperblocksBuilt(const Store& store) {
  const SuperBlockData& sb = store.SUPERBLOCKDATA;
  return sb.nblocks > 0 && !sb.lookup.empty();
}

int QuadrantOf(complex p, complex c) {
  const double x = p.real(), y = p.imag();
  if (x < c.real()) return y >= c.imag() ? 1 : 4;
  if (x > c.real()) return y > c.imag() ? 2 : 3;
  return y < c.imag() ? 4 : 2;
}

namespace {

// Strings whose line elements are members: all but the boundary strings of area sinks.
bool MemberString(int type) { return type != kAreaOuter && type != kAreaInner; }

// Strings whose line elements the element solves keep in step incrementally.
bool IncrementalString(int type) {
  return type == kHead || type == kExtraction || type == kNormalDischarge || type == kHWell;
}

// Where a member sits in the tree while it is built: its block code at each level and the
// levels at which it is an inside member (bit l).
struct Placement {
  std::array<int, maxlevel + 1> code{};
  unsigned inside = 0;
};

class TreeBuilder {
 public:
  TreeBuilder(Store& store, int memberLimit)
      : s_(store), sb_(store.SUPERBLOCKDATA), L_(store.SOLVERSETTINGS.nestlevel), limit_(memberLimit) {}

  void build(int& status);

 private:
  void codes();
  void geometry();
  void place();
  bool members();
  void leftovers();
  void elementFields();
  void shiftTables();
  void processLists();

  bool append(std::vector<int>& list, int element, int block);
  template <class Visit>
  void forEachMemberLine(Visit visit) const;

  Store& s_;
  SuperBlockData& sb_;
  const int L_;
  const int limit_;
  double width_ = 0.0;
  complex centre_{};
  std::vector<Placement> lines_, circles_;  // by element number
};

void TreeBuilder::build(int& status) {
  codes();
  geometry();
  place();
  if (!members()) {
    status = kSuperblockLimit;
    return;
  }
  leftovers();
  elementFields();
  shiftTables();
  processLists();
  for (int n = FirstBlockOfLevel(L_); n <= sb_.nblocks; ++n) PackInsideCircles(s_, sb_.block(n));
}

// Codes 1..(L fours) whose digits are all 1..4 name the blocks, in increasing order.
void TreeBuilder::codes() {
  sb_.lookup.assign(At(maxlookup) + 1, -1);
  sb_.block.clear();
  int last = 0;
  for (int l = 1; l <= L_; ++l) last = 10 * last + 4;
  int number = 0;
  for (int code = 1; code <= last; ++code) {
    std::array<int, maxlevel + 1> digits{};
    int level = 0;
    bool valid = true;
    for (int c = code; c > 0; c /= 10) {
      ++level;
      const int d = c % 10;
      valid = valid && d >= 1 && d <= 4;
    }
    if (!valid) continue;
    for (int c = code, t = level; c > 0; c /= 10, --t) digits[At(t)] = c % 10;
    ++number;
    sb_.lookup[At(code)] = number;
    SuperBlockRecord& b = sb_.block(number);
    b = SuperBlockRecord{};
    b.code = code;
    b.level = level;
    b.digits = digits;
  }
}

void TreeBuilder::geometry() {
  double xmax = -1e300, ymax = -1e300, xmin = 1e300, ymin = 1e300;
  auto widen = [&](double x, double y) {
    xmax = std::max(xmax, x);
    xmin = std::min(xmin, x);
    ymax = std::max(ymax, y);
    ymin = std::min(ymin, y);
  };
  forEachMemberLine([&](int l) {
    const LineRecord& line = s_.LINEDATA(l);
    widen(line.x1, line.y1);
    widen(line.x2, line.y2);
  });
  for (int c = 1; c <= s_.ncircles; ++c) {
    const CircleRecord& circle = s_.CIRCLEDATA(c);
    widen(circle.xc - circle.rc, circle.yc - circle.rc);
    widen(circle.xc + circle.rc, circle.yc + circle.rc);
  }
  if (xmax < xmin) xmin = xmax = ymin = ymax = 0.0;  // no members: empty blocks around the origin
  width_ = std::max(std::abs(xmax - xmin), std::abs(ymax - ymin));
  centre_ = complex(xmin + 0.5 * std::abs(xmax - xmin), ymin + 0.5 * std::abs(ymax - ymin));
  // Members that all sit on one point still need blocks of some size.
  if (!(width_ > 0.0)) width_ = 1.0;

  for (int n = 1; n <= sb_.nblocks; ++n) {
    SuperBlockRecord& b = sb_.block(n);
    double x = centre_.real(), y = centre_.imag(), scale = width_;
    for (int t = 1; t <= b.level; ++t) {
      scale *= 0.5;
      x += kQuadrantX[b.digits[At(t)]] * scale;
      y += kQuadrantY[b.digits[At(t)]] * scale;
    }
    b.centre = complex(x, y);
    b.side = width_ / std::pow(2.0, b.level);
    b.radius = b.side * std::sqrt(2.0) * 0.5 * kBlockRadiusFactor;
    b.fartest = b.radius;
  }
}

// Each member point descends from the domain square, one quadrant per level.
void TreeBuilder::place() {
  auto path = [&](complex p, Placement& at) {
    complex parent = centre_;
    int code = 0;
    for (int l = 1; l <= L_; ++l) {
      code = 10 * code + QuadrantOf(p, parent);
      at.code[At(l)] = code;
      parent = sb_.block(sb_.lookup[At(code)]).centre;
    }
  };
  lines_.assign(At(std::max(s_.nlines, s_.LINEDATA.allocated())) + 1, Placement{});
  circles_.assign(At(s_.ncircles) + 1, Placement{});
  forEachMemberLine([&](int l) {
    const LineRecord& line = s_.LINEDATA(l);
    path(complex(0.5 * (line.x1 + line.x2), 0.5 * (line.y1 + line.y2)), lines_[At(l)]);
  });
  for (int c = 1; c <= s_.ncircles; ++c) {
    const CircleRecord& circle = s_.CIRCLEDATA(c);
    path(complex(circle.xc, circle.yc), circles_[At(c)]);
  }
}

template <class Visit>
void TreeBuilder::forEachMemberLine(Visit visit) const {
  for (int i = 1; i <= s_.nstrings; ++i) {
    const StringRecord& string = s_.STRINGDATA(i);
    if (!MemberString(string.type)) continue;
    for (int k = 1; k <= string.nlines; ++k) visit(string.line(k));
  }
}

bool TreeBuilder::append(std::vector<int>& list, int element, int block) {
  if (static_cast<int>(list.size()) >= limit_) {
    if (Streams().process == 0) LogRecord(fio::Record() << "too many members in superblock" << block);
    return false;
  }
  list.push_back(element);
  return true;
}

// Level-1 blocks take their members from the whole model, every deeper block from the lists
// of its level-1 ancestor, in the ancestor's list order.
bool TreeBuilder::members() {
  for (int n = 1; n <= sb_.nblocks; ++n) {
    SuperBlockRecord& b = sb_.block(n);
    const auto level = At(b.level);
    const complex c = b.centre;
    const double R = b.radius;
    auto addLine = [&](int l) {
      Placement& at = lines_[At(l)];
      if (at.code[level] != b.code) return true;
      const LineRecord& line = s_.LINEDATA(l);
      const bool inside = std::abs(complex(line.x1, line.y1) - c) < R && std::abs(complex(line.x2, line.y2) - c) < R;
      if (inside) at.inside |= 1u << level;
      return append(inside ? b.insidelines : b.straddlinglines, l, n);
    };
    auto addCircle = [&](int i) {
      Placement& at = circles_[At(i)];
      if (at.code[level] != b.code) return true;
      const CircleRecord& circle = s_.CIRCLEDATA(i);
      const bool inside = std::abs(complex(circle.xc, circle.yc) - c) + circle.rc < R;
      if (inside) at.inside |= 1u << level;
      return append(inside ? b.insidecircles : b.straddlingcircles, i, n);
    };
    bool fits = true;
    if (b.level == 1) {
      forEachMemberLine([&](int l) { fits = fits && addLine(l); });
      for (int i = 1; i <= s_.ncircles && fits; ++i) fits = addCircle(i);
    } else {
      const SuperBlockRecord& top = sb_.block(b.digits[1]);
      for (const auto* list : {&top.insidelines, &top.straddlinglines})
        for (std::size_t k = 0; k < list->size() && fits; ++k) fits = addLine((*list)[k]);
      for (const auto* list : {&top.insidecircles, &top.straddlingcircles})
        for (std::size_t k = 0; k < list->size() && fits; ++k) fits = addCircle((*list)[k]);
    }
    if (!fits) return false;
  }
  return true;
}

// Inside members of a block that are straddling members of the child they belong to.
void TreeBuilder::leftovers() {
  const int above = sb_.nblocks - (BlockCount(L_) - BlockCount(L_ - 1));
  for (int n = 1; n <= above; ++n) {
    SuperBlockRecord& b = sb_.block(n);
    const unsigned child = 1u << (b.level + 1);
    for (int l : b.insidelines)
      if ((lines_[At(l)].inside & child) == 0) b.leftoverlines.push_back(l);
    for (int c : b.insidecircles)
      if ((circles_[At(c)].inside & child) == 0) b.leftovercircles.push_back(c);
  }
}

void TreeBuilder::elementFields() {
  auto fill = [&](const Placement& at, std::array<int, maxlevel + 1>& blocks, int& insidelevel) {
    blocks.fill(0);
    insidelevel = 0;
    for (int l = 1; l <= L_; ++l) {
      const auto ul = At(l);
      if (at.code[ul] == 0) continue;
      blocks[ul] = sb_.lookup[At(at.code[ul])];
      if ((at.inside & (1u << l)) != 0) insidelevel = l;
    }
  };
  for (int c = 1; c <= s_.ncircles; ++c) {
    CircleRecord& circle = s_.CIRCLEDATA(c);
    fill(circles_[At(c)], circle.blocks, circle.insidelevel);
  }
  for (int i = 1; i <= s_.nstrings; ++i) {
    const StringRecord& string = s_.STRINGDATA(i);
    for (int k = 1; k <= string.nlines; ++k) {
      const int l = string.line(k);
      LineRecord& line = s_.LINEDATA(l);
      fill(lines_[At(l)], line.blocks, line.insidelevel);
      line.incremental = IncrementalString(string.type);
    }
  }
}

// Points of the transforms that give the shift tables. A child's expansion re-expanded about
// its parent has terms of every power, falling off like 0.92^m (the child's circle reaches
// 0.92 of the parent's radius); the transform folds the terms of power m + M, m + 2M, ...
// onto power m, so M must leave them below rounding. N f points (13 for order 10, 30 for
// order 20) folded errors of 1e-3 into the constant term, which no distance reduces.
constexpr int kShiftPoints = 400;

// LOGSHIFT and POWERSHIFT from values on the parent's circle, in units of the child's side
// about the parent's centre: the parent's radius is 1.2 sqrt 2, the child's 0.6 sqrt 2.
void TreeBuilder::shiftTables() {
  const SolverSettings& set = s_.SOLVERSETTINGS;
  const int N = set.superorder;
  constexpr std::size_t terms = maxsupercoeff + 1;
  sb_.logshift.assign(terms * 4, complex(0.0, 0.0));
  sb_.powershift.assign(terms * terms * 4, complex(0.0, 0.0));
  const int M = std::max(static_cast<int>(N * set.oversampling), kShiftPoints);
  // The radii in child sides as the blocks have them (with the single-precision 1.2).
  const double childRadius = std::sqrt(2.0) * 0.5 * kBlockRadiusFactor;
  const double parentRadius = 2.0 * childRadius;
  std::vector<complex> p(At(M)), L(At(M)), P(At(M) * terms);
  std::vector<complex> e(At(M) * terms);  // e^(i m theta_j)
  for (int j = 0; j < M; ++j) {
    const double theta = 2.0 * pi * j / M;
    p[At(j)] = parentRadius * complex(std::cos(theta), std::sin(theta));
    for (int m = 0; m <= N; ++m)
      e[At(m) * M + j] = complex(std::cos(m * theta), std::sin(m * theta));
  }
  for (int d = 1; d <= 4; ++d) {
    const complex cd(kQuadrantX[d], kQuadrantY[d]);
    for (int j = 0; j < M; ++j) {
      const complex pj = p[At(j)];
      L[At(j)] = 0.15915494309189535 * cx::Plog(cx::Quotient(2.0 * (pj - cd), pj));
      const complex base = (pj - cd) / childRadius;
      // base^(-k) as the reciprocal of the integer power, formed by repeated squaring.
      for (int k = 0; k <= N; ++k) {
        complex power(1.0, 0.0), square = base;
        for (int n = k; n > 0; n >>= 1) {
          if ((n & 1) != 0) power = cx::Times(power, square);
          square = cx::Times(square, square);
        }
        P[At(k) * M + j] = k == 0 ? complex(1.0, 0.0) : cx::Reciprocal(power);
      }
    }
    for (int m = 0; m <= N; ++m) {
      const complex* em = &e[At(m) * M];
      complex sum;
      for (int j = 0; j < M; ++j) sum += cx::Times(L[At(j)], em[j]);
      sb_.LOGSHIFT(m, d) = sum / static_cast<double>(M);
      for (int k = 0; k <= N; ++k) {
        const complex* pk = &P[At(k) * M];
        complex s;
        for (int j = 0; j < M; ++j) s += cx::Times(pk[j], em[j]);
        sb_.POWERSHIFT(m, k, d) = s / static_cast<double>(M);
      }
    }
  }
}

// Blocks by decreasing weight (their member count, ties to the lower number), dealt in turn
// over the process lists.
void TreeBuilder::processLists() {
  const int processes = std::clamp(s_.SOLVECONTROL.nprocesses, 1, maxprocessors);
  const int first = s_.SOLVERSETTINGS.implicit ? FirstBlockOfLevel(L_) : 1;
  std::vector<int> order;
  for (int n = first; n <= sb_.nblocks; ++n) order.push_back(n);
  auto weight = [&](int n) {
    const SuperBlockRecord& b = sb_.block(n);
    return b.insidelines.size() + b.straddlinglines.size() + b.insidecircles.size() + b.straddlingcircles.size();
  };
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return weight(a) > weight(b); });
  for (int k = 1; k <= maxprocessors; ++k) {
    sb_.processcount[At(k)] = 0;
    sb_.processlist[At(k)].assign(1, 0);
  }
  for (std::size_t i = 0; i < order.size(); ++i) {
    const auto k = At(i % At(processes)) + 1;
    ++sb_.processcount[k];
    sb_.processlist[k].push_back(order[i]);
  }
}

}  // namespace

void BuildSuperblocks(Store& store, int& status, int memberLimit) {
  status = kSuccess;
  SuperBlockData& sb = store.SUPERBLOCKDATA;
  // What waited for the blocks of a former tree has no blocks to go to.
  DropSuperblockBacklog(store);
  const int L = store.SOLVERSETTINGS.nestlevel;
  if (sb.nblocks <= 0 || L <= 0) {
    // No levels, no tree: every evaluation sums directly.
    sb.block.clear();
    sb.lookup.clear();
    for (int c = 1; c <= store.ncircles; ++c) {
      store.CIRCLEDATA(c).blocks.fill(0);
      store.CIRCLEDATA(c).insidelevel = 0;
    }
    for (int l = 1; l <= store.LINEDATA.allocated(); ++l) {
      store.LINEDATA(l).blocks.fill(0);
      store.LINEDATA(l).insidelevel = 0;
    }
    return;
  }
  if (L > maxlevel || sb.nblocks != BlockCount(L))
    throw std::logic_error("superblock count does not match the nest level");
  const int N = store.SOLVERSETTINGS.superorder;
  if (N < 1 || N > maxsupercoeff) throw std::logic_error("superblock expansion order outside 1..100");
  if (static_cast<int>((2 * N + 1) * store.SOLVERSETTINGS.oversampling) > ctrmaxsuper ||
      static_cast<int>((2 * N + 1) * store.SOLVERSETTINGS.oversampling) < 1)
    throw std::logic_error("superblock collocation points outside 1..603");
  TreeBuilder(store, memberLimit).build(status);
}

void INIT_SUPERBLOCKS(Store& store, int& status) { BuildSuperblocks(store, status, maxmembers); }

void INSIDEBLOCK(const SuperBlockData& data, int nestlevel, complex z, BlockLists& lists) {
  lists.far.fill(0);
  lists.nfar = 0;
  lists.nnear = 0;
  std::array<int, maxblocks + 1> candidates{}, next{};
  int ncandidates = 4;
  for (int a = 1; a <= 4; ++a) candidates[At(a)] = a;
  for (int level = 1; level <= nestlevel; ++level) {
    lists.nnear = 0;
    int nnext = 0;
    for (int i = 1; i <= ncandidates; ++i) {
      const int a = candidates[At(i)];
      const SuperBlockRecord& b = data.block(data.lookup[At(a)]);
      // |z - centre| > R, decided on the squares unless they are within rounding of each other.
      const double d2 = cx::Modulus2(z - b.centre);
      const double r2 = b.fartest * b.fartest;
      const bool far = d2 > r2 * (1.0 + 1e-12) || (d2 >= r2 * (1.0 - 1e-12) && std::abs(z - b.centre) > b.fartest);
      if (far) {
        lists.far[At(++lists.nfar)] = a;
        continue;
      }
      lists.near[At(++lists.nnear)] = a;
      if (level < nestlevel)
        for (int d = 1; d <= 4; ++d) next[At(++nnext)] = 10 * a + d;
    }
    candidates = next;
    ncandidates = nnext;
  }
}

}  // namespace tovel
