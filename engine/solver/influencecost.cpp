#include "solver/influencecost.h"

#include <algorithm>
#include <initializer_list>

#include "base/constants.h"
#include "base/index.h"
#include "elements/linetype.h"
#include "elements/superblocks.h"

namespace tovel {

namespace {

// Reading one number of a row in a product: the rows stream from memory, which the threads
// share.
constexpr double kRead = 1.5;
// Writing one number of a row the first time: the page it lies on is fresh, and the kernel
// clears it on the first touch (on a busy virtual machine 13 us a 4 kB page, of which the
// rows of a solve take hundreds of thousands).
constexpr double kTouch = 20.0;
// Keeping a column in a row besides its numbers: its state, and the bookkeeping of filling it.
constexpr double kColumn = 20.0;
// Fetching an element's record (or a block's) for a direct sum: the records are large and
// lie apart, so that a sum over many of them waits on the memory for each.
constexpr double kRecord = 40.0;
// One well (a logarithm, from a small record), one block expansion term, the rest of a block
// expansion (a reciprocal and, for a block with a discharge, a logarithm).
constexpr double kWell = 50.0;
constexpr double kExpansionTerm = 4.0;
constexpr double kExpansion = 70.0;

double Numbers(double coefficients, bool withW) { return coefficients * (withW ? 3.0 : 1.0); }

}  // namespace

int ExpectedPasses(const Store& store, int iterationmode) {
  const SolveControl& control = store.SOLVECONTROL;
  const int sure = iterationmode == 0 ? control.minsolveiterations : 5;
  return std::max(1, std::min(sure, control.maxsolveiterations));
}

InfluenceCosts LineCosts(const LineRecord& line, bool near, bool withW) {
  const int order = std::clamp(line.order, 0, maxorder);
  const double N = order + 1.0;
  // The far-term count the element's far field takes once it carries coefficients (before
  // its first solve it has none yet): a few terms more than its order, half as many again
  // at the high orders.
  const double terms = std::clamp(std::max({line.nfar, order + 4, 3 * order / 2}), min_far, maxfarterms);
  const double W = withW ? 2.0 : 1.0;
  InfluenceCosts c;
  if (near) {
    // Clenshaw's sums with the logarithm of the element; a row takes them per coefficient.
    c.direct = W * (150.0 + 13.0 * N) + kRecord;
    c.fill = W * (100.0 + 20.0 * N * (1.0 + N / 40.0)) + kColumn;
  } else {
    // The Laurent series of the far field and the end terms; a row takes a dot product of
    // the series' powers per coefficient (two more for the discharge).
    c.direct = W * (130.0 + 4.0 * terms) + kRecord;
    c.fill = 100.0 + 4.0 * terms + (withW ? 2.1 : 0.7) * N * terms + kColumn;
  }
  c.numbers = Numbers(N, withW);
  return c;
}

InfluenceCosts WellsCosts(const Store& store, bool withW) {
  InfluenceCosts c;
  c.direct = std::max(0, store.nwells) * kWell * (withW ? 1.2 : 1.0);
  c.fill = c.direct + kColumn;
  c.numbers = Numbers(1.0, withW);
  return c;
}

namespace {

// An element whose influence is a series of `terms` terms of `parts` real coefficients each,
// which takes `base` + `perTerm` a term to sum at a point; a row sums it once per coefficient.
InfluenceCosts SeriesCosts(double base, double perTerm, int terms, int parts, bool withW) {
  InfluenceCosts c;
  c.direct = (base + perTerm * terms) * (withW ? 2.0 : 1.0) + kRecord;
  c.fill = parts * terms * c.direct + kColumn;
  c.numbers = Numbers(parts * terms, withW);
  return c;
}

}  // namespace

InfluenceCosts CircleCosts(const CircleRecord& circle, bool withW) {
  return SeriesCosts(5.0, 2.0, std::clamp(circle.order, 0, NmaxCircle) + 1, 2, withW);
}

InfluenceCosts EllipseCosts(const EllipseRecord& ellipse, bool withW) {
  return SeriesCosts(190.0, 3.0, std::clamp(ellipse.order, 0, NmaxEllipse) + 1, 4, withW);
}

double RowCost(const InfluenceCosts& costs, int passes) {
  return (costs.fill + costs.numbers * kTouch) / std::max(1, passes) + RowReadCost(costs.numbers);
}

bool KeepPays(const InfluenceCosts& costs, int passes) { return RowCost(costs, passes) < costs.direct; }

double RowReadCost(double numbers) { return numbers * kRead; }

double SuperblockCost(const Store& store, complex z) {
  const SuperBlockData& sb = store.SUPERBLOCKDATA;
  const SolverSettings& settings = store.SOLVERSETTINGS;
  BlockLists lists;
  INSIDEBLOCK(sb, settings.nestlevel, z, lists);
  const auto block = [&](int code) -> const SuperBlockRecord& { return sb.block(sb.lookup[At(code)]); };
  double cost = std::max(0, store.nwells) * kWell;
  const auto lines = [&](const std::vector<int>& list) {
    for (const int l : list) cost += LineCosts(store.LINEDATA(l), true, false).direct;
  };
  const auto circles = [&](const std::vector<int>& list) {
    for (const int c : list) cost += CircleCosts(store.CIRCLEDATA(c), false).direct;
  };
  for (int i = 1; i <= lists.nfar; ++i) {
    const SuperBlockRecord& b = block(lists.far[At(i)]);
    cost += kRecord + kExpansion + kExpansionTerm * settings.superorder;
    lines(b.straddlinglines);
    circles(b.straddlingcircles);
  }
  for (int i = 1; i <= lists.nnear; ++i) {
    const SuperBlockRecord& b = block(lists.near[At(i)]);
    lines(b.insidelines);
    lines(b.straddlinglines);
    circles(b.insidecircles);
    circles(b.straddlingcircles);
  }
  for (int a = 1; a <= store.nareas; ++a) {
    const AreaSinkRecord& area = store.AREASINKDATA(a);
    for (const int s : {area.outerstring, area.innerstring}) {
      if (s < 1 || s > store.nstrings) continue;
      const StringRecord& string = store.STRINGDATA(s);
      for (int k = 1; k <= string.nlines; ++k) cost += LineCosts(store.LINEDATA(string.line(k)), true, false).direct;
    }
  }
  for (int e = 1; e <= store.nellipses; ++e) cost += EllipseCosts(store.ELLIPSEDATA(e), false).direct;
  return cost;
}

}  // namespace tovel
