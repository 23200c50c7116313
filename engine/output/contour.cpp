// CONTOUR: the contour lines of one level, traced cell by cell.
#include "output/contour.h"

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

bool HasBlanks(const ContourGrid& g) {
  for (int j = 1; j <= g.NY; ++j)
    for (int i = 1; i <= g.NX; ++i)
      if (g.blank(i, j)) return true;
  return false;
}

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

void CONTOUR(const ContourGrid& grid, double level, ContourMarks& marks, int& status, int& lineNumber,
             const ContourLineWriter& write, std::size_t maxPoints) {
  status = kSuccess;
  const int NX = grid.NX, NY = grid.NY;
  marks.assign(At(NX) * At(NY) / 31 + 1, 0);
  Tracer tracer(grid, level, marks, maxPoints);

  // A start on the segment (h, w) when the level crosses it and the cell it leads into can be
  // contoured. False once the tracing has failed.
  const auto start = [&](Node h, Node w) {
    Node c3{}, c4{};
    if (!tracer.crosses(h, w) || !tracer.ahead(h, w, c3, c4)) return true;
    if (!tracer.trace(h, w)) {
      status = kContourTooLong;
      return false;
    }
    write(++lineNumber, level, tracer.points());
    return true;
  };

  // The grid boundary, walked counter-clockwise: starts where the values rise above the level.
  for (int j = NY - 1; j >= 1; --j)
    if (!start({1, j}, {1, j + 1})) return;
  for (int i = 2; i <= NX; ++i)
    if (!start({i, 1}, {i - 1, 1})) return;
  for (int j = 2; j <= NY; ++j)
    if (!start({NX, j}, {NX, j - 1})) return;
  for (int i = NX - 1; i >= 1; --i)
    if (!start({i, NY}, {i + 1, NY})) return;

  // The edges of blank areas inside the grid: a segment whose cell on one side has a blank
  // corner starts the line that enters the cell on its other side.
  if (HasBlanks(grid)) {
    const auto edge = [&](Node a, Node b) {
      Node h = a, w = b;
      if (!tracer.crosses(h, w)) std::swap(h, w);
      if (!tracer.crosses(h, w)) return true;
      const int d = Code(h, w);
      const Node b3 = StepBack(w, d), b4 = StepBack(h, d);
      if (!tracer.inGrid(b3) || (!tracer.blank(b3) && !tracer.blank(b4))) return true;
      return start(h, w);
    };
    for (int j = 1; j <= NY; ++j) {
      for (int i = 1; i <= NX; ++i) {
        if (i >= 2 && !edge({i - 1, j}, {i, j})) return;
        if (j >= 2 && !edge({i, j - 1}, {i, j})) return;
      }
    }
  }

  // Closed lines: every segment of the interior rows, west to east, south to north.
  for (int j = 2; j <= NY - 1; ++j)
    for (int i = 2; i <= NX; ++i)
      if (!tracer.marked({i, j}) && !start({i, j}, {i - 1, j})) return;
}

}  // namespace tovel
