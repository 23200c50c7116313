// Checks of generated fields of circles and ellipses: overlaps found pair by pair and by
// sampling points, and the generator files read back as plain text.
#pragma once

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "base/store.h"
#include "elements/ellintersection.h"
#include "scratch.h"

namespace tovel::testing_fields {

inline bool inCircle(const CircleRecord& c, double x, double y) { return std::hypot(x - c.xc, y - c.yc) < c.rc; }

inline bool inEllipse(const EllipseRecord& e, double x, double y) {
  const double t = e.angle / 180.0 * 3.141592653589793;
  const double dx = x - e.xe, dy = y - e.ye;
  const double u = (dx * std::cos(t) + dy * std::sin(t)) / e.ae, v = (-dx * std::sin(t) + dy * std::cos(t)) / e.be;
  return u * u + v * v < 1.0;
}

// Pairs of circles first..last whose gap is below margin times the larger radius.
inline int circlePairsCloserThan(const Store& s, int first, int last, double margin) {
  int pairs = 0;
  for (int i = first; i <= last; ++i)
    for (int j = 1; j < i; ++j) {
      const CircleRecord &a = s.CIRCLEDATA(i), &b = s.CIRCLEDATA(j);
      if (std::hypot(a.xc - b.xc, a.yc - b.yc) < a.rc + b.rc + margin * std::max(a.rc, b.rc)) ++pairs;
    }
  return pairs;
}

// The largest number of circles (or ellipses) that cover one of n random points of a window.
template <class Records, class Inside>
int deepestCover(const Records& records, int count, double xmin, double xmax, double ymin, double ymax, int n,
                 Inside inside) {
  std::mt19937 gen(7);
  std::uniform_real_distribution<double> ux(xmin, xmax), uy(ymin, ymax);
  int deepest = 0;
  for (int p = 0; p < n; ++p) {
    const double x = ux(gen), y = uy(gen);
    int cover = 0;
    for (int i = 1; i <= count; ++i)
      if (inside(records(i), x, y)) ++cover;
    deepest = std::max(deepest, cover);
  }
  return deepest;
}

// Pairs of ellipses that intersect, and pairs of which one lies inside the other.
struct EllipsePairs {
  int intersecting = 0, nested = 0;
};

inline EllipsePairs ellipsePairs(const Store& s) {
  EllipsePairs p;
  for (int i = 1; i <= s.nellipses; ++i)
    for (int j = 1; j < i; ++j) {
      const EllipseRecord &a = s.ELLIPSEDATA(i), &b = s.ELLIPSEDATA(j);
      int intersects = 0, contained = 0;
      ELLINTERSECTION(a.ae, a.be, a.angle, {a.xe, a.ye}, b.ae, b.be, b.angle, {b.xe, b.ye}, intersects, contained);
      if (intersects & 1)
        ++p.intersecting;
      else if (contained & 1)
        ++p.nested;
    }
  return p;
}

// The data records of a generator file (every second of three records), as numbers.
inline std::vector<std::vector<double>> generatorRecords(const std::string& name) {
  std::vector<std::vector<double>> out;
  const std::vector<std::string> lines = testing_support::readLines(name);
  for (std::size_t i = 1; i < lines.size(); i += 3) {
    std::vector<double> values;
    for (std::size_t p = 0; p + 18 <= lines[i].size(); p += 18) values.push_back(std::stod(lines[i].substr(p, 18)));
    out.push_back(values);
  }
  return out;
}

}  // namespace tovel::testing_fields
