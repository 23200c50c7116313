// CONTOUR: the contour lines of one level, traced cell by cell.
#include "output/contour.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "base/index.h"
#include "base/status.h"
#include "output/grid.h"

namespace tovel {

namespace {

struct Node {
  int i, j;
};

// The neighbour of a node in the direction of code d = 3 (jA - jB) + (iA - iB) + 5 of a node
// pair A, B (d = 5 does not occur). For a grid segment from W to H the neighbour of W is the
// third corner of the cell on the segment's left seen from H to W, the cell a line with the
// higher values on its right enters.
constexpr std::array<int, 10> kDi{0, 0, 1, 1, 0, 0, 0, -1, -1, 0};
constexpr std::array<int, 10> kDj{0, -1, 0, 0, -1, 0, 1, 0, 0, 1};

int Code(Node a, Node b) { return 3 * (a.j - b.j) + (a.i - b.i) + 5; }
Node Step(Node n, int d) { return {n.i + kDi[At(d)], n.j + kDj[At(d)]}; }
Node StepBack(Node n, int d) { return {n.i - kDi[At(d)], n.j - kDj[At(d)]}; }

// The segment code of a node H east of W: its crossings are the ones marked.
constexpr int kEastward = 6;

class Tracer {
 public:
  Tracer(const ContourGrid& grid, double level, ContourMarks& marks, std::size_t maxPoints)
      : g_(grid), level_(level), marks_(marks), maxPoints_(maxPoints) {}

  bool inGrid(Node n) const { return n.i >= 1 && n.i <= g_.NX && n.j >= 1 && n.j <= g_.NY; }
  bool blank(Node n) const { return g_.blank(n.i, n.j); }
  double z(Node n) const { return g_.at(n.i, n.j); }
  complex pos(Node n) const { return {g_.x(n.i), g_.y(n.j)}; }

  // The level crosses the segment from h (above) to w (at or below).
  bool crosses(Node h, Node w) const { return !blank(h) && !blank(w) && z(h) > level_ && z(w) <= level_; }

  // The cell that a line entering across the segment (h, w) goes into: its corners c3 beside w
  // and c4 beside h. False when that cell lies outside the grid or has a blank corner.
  bool ahead(Node h, Node w, Node& c3, Node& c4) const {
    c3 = Step(w, Code(h, w));
    if (!inGrid(c3)) return false;
    c4 = Step(c3, Code(h, c3));
    return !blank(c3) && !blank(c4);
  }

  bool marked(Node h) const {
    const long n = mark(h);
    return LBTEST(marks_[At(n / 31)], static_cast<int>(n % 31));
  }

  // Traces the line that enters the grid cell across the segment (h, w); false when it
  // would get more points than the buffer holds.
  bool trace(Node h, Node w) {
    points_.clear();
    for (;;) {
      if (!append(crossing(pos(h), z(h), pos(w), z(w)))) return false;
      Node c3{}, c4{};
      if (!ahead(h, w, c3, c4)) return true;  // the line leaves the contoured area
      if (Code(h, w) == kEastward) {
        const long n = mark(h);
        if (LBSET(marks_[At(n / 31)], static_cast<int>(n % 31))) return true;  // closed
      }
      const double zh = z(h), zw = z(w), z3 = z(c3), z4 = z(c4);
      const double zm = (zh + zw + z3 + z4) * 0.25;
      const complex m = (pos(h) + pos(c3)) * 0.5;
      if (zm > level_) {
        if (!append(crossing(m, zm, pos(w), zw))) return false;
        if (z3 > level_) {
          h = c3;
        } else {
          if (!append(crossing(m, zm, pos(c3), z3))) return false;
          if (z4 > level_) {
            h = c4;
            w = c3;
          } else {
            if (!append(crossing(m, zm, pos(c4), z4))) return false;
            w = c4;
          }
        }
      } else {
        if (!append(crossing(pos(h), zh, m, zm))) return false;
        if (z4 <= level_) {
          w = c4;
        } else {
          if (!append(crossing(pos(c4), z4, m, zm))) return false;
          if (z3 <= level_) {
            h = c4;
            w = c3;
          } else {
            if (!append(crossing(pos(c3), z3, m, zm))) return false;
            h = c3;
          }
        }
      }
    }
  }

  const std::vector<complex>& points() const { return points_; }

 private:
  long mark(Node n) const { return static_cast<long>(n.j - 1) * g_.NX + (n.i - 1); }

  // The point where the level lies between a (above it) and b (at or below it).
  complex crossing(complex a, double za, complex b, double zb) const {
    const double t = (za - level_) / (za - zb);
    return {a.real() + (b.real() - a.real()) * t, a.imag() + (b.imag() - a.imag()) * t};
  }

  bool append(complex p) {
    if (points_.size() >= maxPoints_) return false;
    points_.push_back(p);
    return true;
  }

  const ContourGrid& g_;
  const double level_;
  ContourMarks& marks_;
  const std::size_t maxPoints_;
  std::vector<complex> points_;
};

}  // namespace

bool ContourGrid::blank(int i, int j) const {
  const double v = at(i, j);
  return !(std::abs(v) < kBlankThreshold);
}

ContourGrid MakeContourGrid(const GridData& grid, const std::vector<double>& values) {
  ContourGrid g;
  g.NX = grid.nx + 1;
  g.NY = grid.ny + 1;
  g.xmin = grid.xmin;
  g.ymin = grid.ymin;
  g.dx = (grid.xmax - grid.xmin) / grid.nx;
  g.dy = (grid.ymax - grid.ymin) / grid.ny;
  g.z.resize(At(g.NX) * At(g.NY));
  for (int j = 1; j <= g.NY; ++j)
    for (int i = 1; i <= g.NX; ++i)
      g.z[At(j - 1) * At(g.NX) + At(i - 1)] =
          values[grid.node(i, g.NY + 1 - j)];
  return g;
}

bool LBTEST(std::int32_t word, int bit) { return (word >> bit) & 1; }

bool LBSET(std::int32_t& word, int bit) {
  if (LBTEST(word, bit)) return true;
  word += static_cast<std::int32_t>(1) << bit;
  return false;
}

namespace {

// A start of a line on the segment from node h (above the level) to node w (at or below it),
// nodes numbered (j-1) NX + (i-1). Interior starts are skipped when their crossing has been
// traced already.
struct Start {
  std::uint32_t h, w;
  bool interior;
};

}  // namespace

void CONTOUR(const ContourGrid& grid, double level, ContourMarks& marks, int& status, int& lineNumber,
             const ContourLineWriter& write, std::size_t maxPoints) {
  CONTOURS(grid, {level}, marks, status, lineNumber, write, maxPoints);
}

std::size_t CONTOURS(const ContourGrid& grid, const std::vector<double>& levels, ContourMarks& marks, int& status,
                     int& lineNumber, const ContourLineWriter& write, std::size_t maxPoints) {
  status = kSuccess;
  const int NX = grid.NX, NY = grid.NY;
  if (levels.empty()) return 0;

  // The levels in ascending order, and for every node the number of levels below its value
  // (-1 at a blank node): the levels that cross the segment from h (above) to w are then
  // those at sorted positions rank(w) .. rank(h) - 1, since a value equal to a level counts
  // as below it.
  std::vector<std::size_t> order(levels.size());
  for (std::size_t k = 0; k < order.size(); ++k) order[k] = k;
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return levels[a] < levels[b]; });
  std::vector<double> sorted(order.size());
  for (std::size_t k = 0; k < order.size(); ++k) sorted[k] = levels[order[k]];
  std::vector<std::int32_t> rank(At(NX) * At(NY));
  bool blanks = false;
  for (std::size_t n = 0; n < rank.size(); ++n) {
    const double v = grid.z[n];
    if (!(std::abs(v) < kBlankThreshold)) {
      rank[n] = -1;
      blanks = true;
    } else {
      rank[n] = static_cast<std::int32_t>(std::lower_bound(sorted.begin(), sorted.end(), v) - sorted.begin());
    }
  }
  const auto index = [NX](Node n) { return static_cast<std::uint32_t>((n.j - 1) * NX + (n.i - 1)); };
  const auto rankOf = [&](Node n) { return rank[index(n)]; };

  // One sweep over the grid collects the starts of every level, in the order a level's own
  // scan would meet them: boundary, edges of blank areas, interior.
  std::vector<std::vector<Start>> starts(levels.size());
  Tracer geometry(grid, 0.0, marks, maxPoints);
  const auto collect = [&](Node h, Node w, bool interior) {
    const std::int32_t rh = rankOf(h), rw = rankOf(w);
    if (rw < 0 || rh <= rw) return;
    Node c3{}, c4{};
    if (!geometry.ahead(h, w, c3, c4)) return;
    for (std::int32_t p = rw; p < rh; ++p) starts[order[At(p)]].push_back({index(h), index(w), interior});
  };

  // The grid boundary, walked counter-clockwise: starts where the values rise above the level.
  for (int j = NY - 1; j >= 1; --j) collect({1, j}, {1, j + 1}, false);
  for (int i = 2; i <= NX; ++i) collect({i, 1}, {i - 1, 1}, false);
  for (int j = 2; j <= NY; ++j) collect({NX, j}, {NX, j - 1}, false);
  for (int i = NX - 1; i >= 1; --i) collect({i, NY}, {i + 1, NY}, false);

  // The edges of blank areas inside the grid: a segment whose cell on one side has a blank
  // corner starts the line that enters the cell on its other side.
  if (blanks) {
    const auto edge = [&](Node a, Node b) {
      const std::int32_t ra = rankOf(a), rb = rankOf(b);
      if (ra < 0 || rb < 0 || ra == rb) return;
      const Node h = ra > rb ? a : b, w = ra > rb ? b : a;
      const int d = Code(h, w);
      const Node b3 = StepBack(w, d), b4 = StepBack(h, d);
      if (!geometry.inGrid(b3) || (!geometry.blank(b3) && !geometry.blank(b4))) return;
      collect(h, w, false);
    };
    for (int j = 1; j <= NY; ++j) {
      for (int i = 1; i <= NX; ++i) {
        if (i >= 2) edge({i - 1, j}, {i, j});
        if (j >= 2) edge({i, j - 1}, {i, j});
      }
    }
  }

  // Closed lines: every segment of the interior rows, west to east, south to north.
  for (int j = 2; j <= NY - 1; ++j)
    for (int i = 2; i <= NX; ++i) collect({i, j}, {i - 1, j}, true);

  // The levels in their given order, each with marks of its own.
  const auto node = [NX](std::uint32_t n) {
    return Node{static_cast<int>(n % static_cast<std::uint32_t>(NX)) + 1, static_cast<int>(n / static_cast<std::uint32_t>(NX)) + 1};
  };
  for (std::size_t k = 0; k < levels.size(); ++k) {
    marks.assign(At(NX) * At(NY) / 31 + 1, 0);
    Tracer tracer(grid, levels[k], marks, maxPoints);
    for (const Start& s : starts[k]) {
      const Node h = node(s.h), w = node(s.w);
      if (s.interior && tracer.marked(h)) continue;
      if (!tracer.trace(h, w)) {
        status = kContourTooLong;
        return k;
      }
      write(++lineNumber, levels[k], tracer.points());
    }
    std::vector<Start>().swap(starts[k]);
  }
  return levels.size();
}

}  // namespace tovel
