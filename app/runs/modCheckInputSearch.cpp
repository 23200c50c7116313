#include "runs/modCheckInputSearch.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "common/modCommonFunctions.h"
#include "geometry/modGeometryExtents.h"
#include "geometry/modGeometryIntersections.h"
#include "model/elementtypes.h"
#include "model/modEditElements.h"
#include "model/modEditElementsExtents.h"
#include "model/modEditElementsFlags.h"
#include "model/modElementGeometry.h"

namespace korvane::modCheckInput {

namespace {

using namespace ElementType;
using Box = IntersectionSearch::Box;
using Element = IntersectionSearch::Element;
using Shape = IntersectionSearch::Shape;

// The kinds that a search finds, in the order in which it tests them.
constexpr int kSearchedKinds[] = {River,    CirLake,  EllLake,    Lake,     PolyInhom, MLInhom, ThinInhom,
                                  NoFlow,   CirInhom, MLCirInhom, EllInhom, Qnorm,     HorWell, BaseInhom};

bool IsCircleKind(int kind) { return kind == CirInhom || kind == CirLake || kind == MLCirInhom; }

bool Finite(const Box& b) {
  return std::isfinite(b.west) && std::isfinite(b.east) && std::isfinite(b.south) && std::isfinite(b.north);
}

// The entry that a river's or a lake's own list gives element (kind, index); -1 for none, and
// for elements of other kinds.
int EntryOf(int kind, int index, const std::vector<int>& rivers, const std::vector<int>& lakes) {
  const std::vector<int>* of = kind == River ? &rivers : kind == Lake ? &lakes : nullptr;
  if (of == nullptr || index < 0 || static_cast<std::size_t>(index) >= of->size()) return -1;
  return (*of)[static_cast<std::size_t>(index)];
}

bool Meet(const Box& a, const Box& b, double margin) {
  return a.west <= b.east + margin && b.west <= a.east + margin && a.south <= b.north + margin &&
         b.south <= a.north + margin;
}

Box SegmentBox(double x1, double y1, double x2, double y2) {
  return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

Box RoundBox(double x, double y, double r) { return {x - r, y - r, x + r, y + r}; }

// Whether the segments cross strictly inside both: the test of modGeometry::IntersectSegments
// without the rounding of the point, which only a crossing needs.
bool SegmentsCross(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4) {
  const double denom = (x2 - x1) * (y4 - y3) - (y2 - y1) * (x4 - x3);
  if (denom == 0.0) return false;
  const double t = ((y1 - y3) * (x4 - x3) - (x1 - x3) * (y4 - y3)) / denom;
  const double s = ((x2 - x1) * (y1 - y3) - (y2 - y1) * (x1 - x3)) / denom;
  return t > 0.0 && t < 1.0 && s > 0.0 && s < 1.0;
}

// Which roots of the segment's line on the circle lie strictly inside the segment, as
// modGeometry::IntersectSegmentCircle takes them (first the larger line parameter). Its points
// cannot tell: it gives (0, 0) for a root outside, which may be a true crossing.
void RootsOnSegment(double x1, double y1, double x2, double y2, double cx, double cy, double r,
                    bool& in1, bool& in2) {
  in1 = in2 = false;
  double t1 = 0.0, t2 = 0.0;
  if (!modGeometry::SegmentCircleRoots(x1, y1, x2, y2, cx, cy, r, t1, t2)) return;
  in1 = t1 > 0.0 && t1 < 1.0;
  in2 = t2 > 0.0 && t2 < 1.0;
}

// The box of an item: segment `segment` of the element, or its circle or ellipse.
inline Box ItemBox(const Element& e, int segment) {
  switch (e.shape) {
    case Shape::Circle: return RoundBox(e.cx, e.cy, e.r);
    case Shape::Ellipse: return RoundBox(e.ellipse->xc, e.ellipse->yc, std::max(e.ellipse->a, e.ellipse->b));
    default: return SegmentBox(e.x[segment], e.y[segment], e.x[segment + 1], e.y[segment + 1]);
  }
}

// A run over more grid cells than this is tested with every query instead.
constexpr long kMaxCellsPerRun = 64;
// A run takes at most this many items, within this many cells along each side.
constexpr int kRunItems = 8;
constexpr int kRunCells = 2;

Box Union(const Box& a, const Box& b) {
  return {std::min(a.west, b.west), std::min(a.south, b.south), std::max(a.east, b.east), std::max(a.north, b.north)};
}

}  // namespace

IntersectionSearch::IntersectionSearch(const ModelState& st, SearchMode mode) : st_(st), mode_(mode) {
  const ModelStore& m = st_.model;
  std::size_t elements = 0;
  for (int kind : kSearchedKinds)
    elements += static_cast<std::size_t>(std::max(0, modEditElements::ElementCount(st_, kind)));
  elements_.reserve(elements);
  elementBoxes_.reserve(static_cast<std::size_t>(std::max(0, m.Rivers.Count()) + std::max(0, m.Lakes.Count())));
  riverBoxes_.assign(static_cast<std::size_t>(std::max(0, m.Rivers.Count())), -1);
  lakeBoxes_.assign(static_cast<std::size_t>(std::max(0, m.Lakes.Count())), -1);
  for (int kind : kSearchedKinds) AddElements(kind);
  if (mode_ == SearchMode::Indexed) BuildGrid();
}

void IntersectionSearch::AddElements(int kind) {
  const ModelStore& m = st_.model;
  const int count = modEditElements::ElementCount(st_, kind);
  for (int i = 0; i < count; ++i) {
    if (modEditElements::IsElementDisabled(st_, kind, i)) continue;
    Element e;
    e.kind = kind;
    e.index = i;
    e.first = items_;
    auto nodes = [&](const auto& record) {
      e.count = std::max(0, HeldNodes(record) - 1);
      e.x = record.x.data();
      e.y = record.y.data();
    };
    if (const PolylineRecord* line = modEditElements::ElementLine(m, kind, i)) {
      nodes(*line);
    } else if (const PolygonRecord* ring = modEditElements::ElementRing(m, kind, i)) {
      nodes(*ring);
    } else if (const CircleRecord* circle = modEditElements::ElementCircle(m, kind, i)) {
      e.shape = Shape::Circle;
      e.count = 1;
      e.cx = circle->x, e.cy = circle->y, e.r = circle->r;
    } else if (const EllipseRecord* ellipse = modEditElements::ElementEllipse(m, kind, i)) {
      e.shape = Shape::Ellipse;
      e.count = 1;
      e.ellipse = ellipse;
      (kind == EllInhom ? ellipseInhoms_ : ellipseLakes_).push_back(static_cast<int>(elements_.size()));
    } else if (const SegmentRecord* ends = modEditElements::ElementSegment(m, kind, i)) {
      e.count = 1;
      e.x = ends->x.data();
      e.y = ends->y.data();
    }
    if (e.count == 0) continue;
    if (kind == River || kind == Lake) {
      ExtentsRecord rect = st_.view.ViewWindow;
      modEditElements::GetElementExtents(st_, kind, i, rect);
      e.elementBox = static_cast<int>(elementBoxes_.size());
      elementBoxes_.push_back(rect);
      (kind == River ? riverBoxes_ : lakeBoxes_)[static_cast<std::size_t>(i)] = e.elementBox;
    }
    items_ += e.count;
    elements_.push_back(e);
  }
}

int IntersectionSearch::CellOf(double v, double origin, int n) const {
  // Monotonic in v, which is all that the search needs of it: boxes that meet have cell ranges
  // that meet. Truncation is the floor for the positive values that it is applied to.
  const double t = (v - origin) * perCell_;
  return t <= 0.0 ? 0 : t >= static_cast<double>(n - 1) ? n - 1 : static_cast<int>(t);
}

void IntersectionSearch::CellRange(const Box& b, int& i0, int& i1, int& j0, int& j1) const {
  i0 = CellOf(b.west - margin_, grid_.west, nx_);
  i1 = CellOf(b.east + margin_, grid_.west, nx_);
  j0 = CellOf(b.south - margin_, grid_.south, ny_);
  j1 = CellOf(b.north + margin_, grid_.south, ny_);
}

bool IntersectionSearch::InCells(const Box& b, int& i0, int& i1, int& j0, int& j1) const {
  if (!Finite(b)) return false;
  CellRange(b, i0, i1, j0, j1);
  return static_cast<long>(i1 - i0 + 1) * (j1 - j0 + 1) <= kMaxCellsPerRun;
}

void IntersectionSearch::BuildGrid() {
  constexpr double inf = std::numeric_limits<double>::infinity();
  Box total{inf, inf, -inf, -inf};
  double sizeSum = 0.0, magnitude = 1.0;
  long finite = 0;
  // The boxes are made from the model's nodes wherever they are needed rather than kept for
  // every item: the nodes are read in order, and a kept box would cost more to fetch.
  for (const Element& e : elements_) {
    for (int k = 0; k < e.count; ++k) {
      const Box b = ItemBox(e, k);
      if (!Finite(b)) continue;
      total = Union(total, b);
      sizeSum += std::max(b.east - b.west, b.north - b.south);
      ++finite;
    }
  }
  if (finite == 0) return;  // no grid: every query takes the plain loops
  const double width = total.east - total.west, height = total.north - total.south;
  magnitude = std::max({magnitude, std::fabs(total.west), std::fabs(total.east), std::fabs(total.south),
                        std::fabs(total.north), width, height});
  // Boxes that miss each other by less than the margin are still tested, so that rounding in
  // the tests of near misses cannot make the index differ from the plain loops.
  margin_ = magnitude * 1e-9;
  const double spacing = std::sqrt(std::max(width * height, 0.0) / static_cast<double>(finite));
  cell_ = std::max({sizeSum / static_cast<double>(finite), spacing, margin_ * 16.0});
  auto cellsAlong = [&](double extent) { return static_cast<long>(std::floor(extent / cell_)) + 1; };
  while (cellsAlong(width) * cellsAlong(height) > 4 * finite + 16) cell_ *= 1.5;
  grid_ = total;
  perCell_ = 1.0 / cell_;
  nx_ = static_cast<int>(cellsAlong(width));
  ny_ = static_cast<int>(cellsAlong(height));
  BuildRuns();

  // Counted into the cells, then filled in run order, so that a cell holds ascending runs;
  // cellStart_[c] serves as the fill mark of cell c and ends at the start of cell c + 1.
  const std::size_t cells = static_cast<std::size_t>(nx_) * ny_;
  const int runs = static_cast<int>(runs_.size()) - 1;
  cellStart_.assign(cells + 1, 0);
  for (int n = 0; n < runs; ++n) {
    int i0, i1, j0, j1;
    if (!InCells(runs_[static_cast<std::size_t>(n)].box, i0, i1, j0, j1)) {
      large_.push_back(n);
      continue;
    }
    for (int j = j0; j <= j1; ++j)
      for (int i = i0; i <= i1; ++i) ++cellStart_[static_cast<std::size_t>(j) * nx_ + i + 1];
  }
  for (std::size_t c = 1; c <= cells; ++c) cellStart_[c] += cellStart_[c - 1];
  cellRuns_.resize(static_cast<std::size_t>(cellStart_[cells]));
  for (int n = 0; n < runs; ++n) {
    int i0, i1, j0, j1;
    if (!InCells(runs_[static_cast<std::size_t>(n)].box, i0, i1, j0, j1)) continue;
    for (int j = j0; j <= j1; ++j)
      for (int i = i0; i <= i1; ++i)
        cellRuns_[static_cast<std::size_t>(cellStart_[static_cast<std::size_t>(j) * nx_ + i]++)] = n;
  }
  for (std::size_t c = cells; c > 0; --c) cellStart_[c] = cellStart_[c - 1];
  cellStart_[0] = 0;
}

void IntersectionSearch::BuildRuns() {
  runs_.reserve(static_cast<std::size_t>(items_) / 2 + 1);
  for (std::size_t n = 0; n < elements_.size(); ++n) {
    const Element& e = elements_[n];
    for (int k = 0; k < e.count;) {
      Run run{ItemBox(e, k), static_cast<int>(n), e.first + k};
      int taken = 1;
      // An item without a finite box is a run of its own, which every query tests.
      if (Finite(run.box)) {
        int i0, i1, j0, j1;
        for (; taken < kRunItems && k + taken < e.count; ++taken) {
          const Box b = ItemBox(e, k + taken);
          if (!Finite(b)) break;
          const Box joined = Union(run.box, b);
          CellRange(joined, i0, i1, j0, j1);
          if (i1 - i0 >= kRunCells || j1 - j0 >= kRunCells) break;
          run.box = joined;
        }
      }
      runs_.push_back(run);
      k += taken;
    }
  }
  runs_.push_back({{}, static_cast<int>(elements_.size()), items_});
}

const std::vector<IntersectionSearch::Candidate>& IntersectionSearch::Candidates(const Box& box) {
  foundRuns_.clear();
  int i0, i1, j0, j1;
  CellRange(box, i0, i1, j0, j1);
  for (int j = j0; j <= j1; ++j) {
    for (int i = i0; i <= i1; ++i) {
      const std::size_t c = static_cast<std::size_t>(j) * nx_ + i;
      for (int k = cellStart_[c]; k < cellStart_[c + 1]; ++k) {
        const int n = cellRuns_[static_cast<std::size_t>(k)];
        const Box& b = runs_[static_cast<std::size_t>(n)].box;
        // A run in several of the cells searched is taken in the first of them only.
        if (i != std::max(i0, CellOf(b.west - margin_, grid_.west, nx_)) ||
            j != std::max(j0, CellOf(b.south - margin_, grid_.south, ny_)))
          continue;
        if (Meet(box, b, margin_)) foundRuns_.push_back(n);
      }
    }
  }
  foundRuns_.insert(foundRuns_.end(), large_.begin(), large_.end());
  std::sort(foundRuns_.begin(), foundRuns_.end());
  found_.clear();
  // The items of the runs found, each whose box meets; an item without a finite box (a run
  // of its own, in large_) always.
  for (const int n : foundRuns_) {
    const auto r = static_cast<std::size_t>(n);
    const Element& e = elements_[static_cast<std::size_t>(runs_[r].element)];
    for (int k = runs_[r].first - e.first, end = runs_[r + 1].first - e.first; k < end; ++k) {
      const Box b = ItemBox(e, k);
      if (!Finite(b) || Meet(box, b, margin_)) found_.push_back({runs_[r].element, k});
    }
  }
  return found_;
}

const ExtentsRecord& IntersectionSearch::CallerExtents(int kind, int index) {
  if (const int box = EntryOf(kind, index, riverBoxes_, lakeBoxes_); box >= 0)
    return elementBoxes_[static_cast<std::size_t>(box)];
  if (kind != callerKind_ || index != callerIndex_) {
    callerBox_ = st_.view.ViewWindow;
    modEditElements::GetElementExtents(st_, kind, index, callerBox_);
    callerKind_ = kind;
    callerIndex_ = index;
  }
  return callerBox_;
}

bool IntersectionSearch::FindIntersections(ModelCheckLists& lists, int kind, int index, int segment,
                                           double x1, double y1, double x2, double y2) {
  const bool circleCaller = IsCircleKind(kind);
  const ExtentsRecord callerRect = CallerExtents(kind, index);
  bool offered = false;
  const Box query = circleCaller ? RoundBox(x1, y1, x2) : SegmentBox(x1, y1, x2, y2);
  // Tests item k of an element; the plain loops take every item, the index its candidates.
  auto test = [&](const Element& e, int k) {
    auto offer = [&](double x, double y) {
      MarkProblemPoint(st_, lists, kind, e.kind, index, e.index, segment, e.shape == Shape::Segment ? k : 0, x, y);
      offered = true;
    };
    double xa = 0.0, ya = 0.0, xb = 0.0, yb = 0.0;
    if (circleCaller) {
      if (e.shape == Shape::Circle && modGeometry::IntersectCircles(x1, y1, x2, e.cx, e.cy, e.r, xa, ya, xb, yb)) {
        offer(xa, ya);
        offer(xb, yb);
      }
      return;
    }
    switch (e.shape) {
      case Shape::Segment: {
        if (e.kind == kind && e.index == index && k == segment) break;
        const double x3 = e.x[k], y3 = e.y[k], x4 = e.x[k + 1], y4 = e.y[k + 1];
        if (!SegmentsCross(x1, y1, x2, y2, x3, y3, x4, y4)) break;
        if (modGeometry::IntersectSegments(st_, x1, y1, x2, y2, x3, y3, x4, y4, xa, ya)) offer(xa, ya);
        break;
      }
      case Shape::Circle: {
        bool in1 = false, in2 = false;
        RootsOnSegment(x1, y1, x2, y2, e.cx, e.cy, e.r, in1, in2);
        if (!in1 && !in2) break;
        modGeometry::IntersectSegmentCircle(st_, x1, y1, x2, y2, e.cx, e.cy, e.r, xa, ya, xb, yb);
        if (in1) offer(xa, ya);
        if (in2) offer(xb, yb);
        break;
      }
      case Shape::Ellipse: {
        const EllipseRecord& el = *e.ellipse;
        if (el.a < el.b) break;
        if (!modGeometry::IntersectSegmentEllipse(st_, x1, y1, x2, y2, el, xa, ya, xb, yb)) break;
        // A root outside the segment comes back as the centre, which no outline passes through.
        const double cx = modCommonFunctions::RoundToCoordFormat(st_, el.xc);
        const double cy = modCommonFunctions::RoundToCoordFormat(st_, el.yc);
        if (xa != cx || ya != cy) offer(xa, ya);
        if (xb != cx || yb != cy) offer(xb, yb);
        break;
      }
    }
  };
  // Rivers and lakes whose rectangle misses the caller's are skipped whole.
  auto skipped = [&](const Element& e) {
    return e.elementBox >= 0 &&
           !modGeometry::ExtentsOverlap(callerRect, elementBoxes_[static_cast<std::size_t>(e.elementBox)], 0.0);
  };
  if (mode_ == SearchMode::AllPairs || nx_ == 0 || !Finite(query)) {
    for (const Element& e : elements_) {
      if (skipped(e)) continue;
      if (e.shape == Shape::Segment && !circleCaller) {
        for (int k = 0; k < e.count; ++k)
          if (SegmentsCross(x1, y1, x2, y2, e.x[k], e.y[k], e.x[k + 1], e.y[k + 1])) test(e, k);
      } else {
        for (int k = 0; k < e.count; ++k) test(e, k);
      }
    }
  } else {
    for (const Candidate& c : Candidates(query)) {
      const Element& e = elements_[static_cast<std::size_t>(c.element)];
      if (!skipped(e)) test(e, c.segment);
    }
  }
  return offered;
}

bool IntersectionSearch::FindEllipseIntersections(ModelCheckLists& lists, int kind, int index,
                                                  const EllipseRecord& ellipse) {
  const Box query = RoundBox(ellipse.xc, ellipse.yc, std::max(ellipse.a, ellipse.b));
  const bool everyOne = mode_ == SearchMode::AllPairs || !Finite(query);
  bool offered = false;
  for (const auto* list : {&ellipseInhoms_, &ellipseLakes_}) {
    for (int n : *list) {
      const Element& e = elements_[static_cast<std::size_t>(n)];
      if (e.kind == kind && e.index == index) continue;
      const Box b = ItemBox(e, 0);
      if (!everyOne && Finite(b) && !Meet(query, b, margin_)) continue;
      if (!modGeometry::CheckEllipseIntersection(st_, *e.ellipse, ellipse)) continue;
      MarkProblemPoint(st_, lists, kind, e.kind, index, e.index, 0, 0, e.ellipse->xc, e.ellipse->yc);
      offered = true;
    }
  }
  return offered;
}

double HeadNodeIndex::Listed::HeadAt(int node) const {
  if (heads == nullptr) return head;
  const auto k = static_cast<std::size_t>(node);
  return k < heads->size() ? (*heads)[k] : 0.0;
}

const HeadNodeIndex::Listed& HeadNodeIndex::ListedOf(int id) const {
  const auto after =
      std::upper_bound(listed_.begin(), listed_.end(), id, [](int v, const Listed& e) { return v < e.first; });
  return *(after - 1);
}

std::size_t HeadNodeIndex::BinOf(double x, double y) const {
  if (!std::isfinite(x) || !std::isfinite(y)) return static_cast<std::size_t>(nx_) * ny_;
  // The same point always comes to the same bin, which is all that the lookup needs.
  auto cellOf = [this](double v, double origin, int n) {
    const double t = (v - origin) * perCell_;
    return static_cast<std::size_t>(t <= 0.0 ? 0 : t >= static_cast<double>(n - 1) ? n - 1 : static_cast<int>(t));
  };
  return cellOf(y, south_, ny_) * static_cast<std::size_t>(nx_) + cellOf(x, west_, nx_);
}

int HeadNodeIndex::FindPoint(double x, double y) const {
  const std::size_t b = BinOf(x, y);
  for (int k = binStart_[b]; k < binStart_[b + 1]; ++k) {
    const Point& p = points_[static_cast<std::size_t>(k)];
    if (p.x == x && p.y == y) return k;
  }
  return -1;
}

HeadNodeIndex::HeadNodeIndex(const ModelState& st, SearchMode mode) : st_(st), mode_(mode) {
  const ModelStore& m = st.model;
  riverListed_.assign(static_cast<std::size_t>(std::max(0, m.Rivers.Count())), -1);
  lakeListed_.assign(static_cast<std::size_t>(std::max(0, m.Lakes.Count())), -1);
  int total = 0;
  auto list = [&](std::vector<int>& of, Listed e) {
    if (e.count <= 0) return;
    e.first = total;
    total += e.count;
    of[static_cast<std::size_t>(e.index)] = static_cast<int>(listed_.size());
    listed_.push_back(e);
  };
  for (int i = 0; i < m.Rivers.Count(); ++i) {
    const RiverRecord& r = m.Rivers[i];
    if (r.Kind == RiverKind::ExtractionSpecified || r.Kind == RiverKind::Disconnected || r.Disabled) continue;
    list(riverListed_, {River, i, 0, HeldNodes(r.Line), r.Line.x.data(), r.Line.y.data(), &r.Heads, 0.0});
  }
  for (int i = 0; i < m.Lakes.Count(); ++i) {
    const LakeRecord& l = m.Lakes[i];
    if (l.Kind == LakeKind::ExtractionSpecified || l.Disabled) continue;
    list(lakeListed_, {Lake, i, 0, HeldNodes(l.Outline) - 1, l.Outline.x.data(), l.Outline.y.data(), nullptr, l.Head});
  }
  if (mode_ != SearchMode::Indexed) return;

  // The grid over the finite points, about one bin a node.
  constexpr double inf = std::numeric_limits<double>::infinity();
  double east = -inf, north = -inf;
  west_ = south_ = inf;
  long finite = 0;
  for (const Listed& e : listed_) {
    for (int j = 0; j < e.count; ++j) {
      const double x = e.x[j], y = e.y[j];
      if (!std::isfinite(x) || !std::isfinite(y)) continue;
      west_ = std::min(west_, x), east = std::max(east, x);
      south_ = std::min(south_, y), north = std::max(north, y);
      ++finite;
    }
  }
  const double width = east - west_, height = north - south_;
  if (finite > 0 && std::isfinite(width) && std::isfinite(height)) {
    const double n = static_cast<double>(finite);
    // At most n + 1 bins along either side, however thin the extent.
    cell_ = std::max(std::sqrt(width * height / n), std::max(width, height) / n);
    if (!(cell_ > 0.0)) cell_ = 1.0;
    auto along = [&](double extent) { return std::floor(extent / cell_) + 1.0; };
    while (along(width) * along(height) > 2.0 * n + 16.0) cell_ *= 1.5;
    nx_ = static_cast<int>(along(width));
    ny_ = static_cast<int>(along(height));
    perCell_ = 1.0 / cell_;
  } else {
    west_ = south_ = 0.0;
    cell_ = 1.0;
    nx_ = ny_ = 1;
  }

  // Counted into the bins, then filled in node order, so that a bin holds ascending numbers.
  const std::size_t bins = static_cast<std::size_t>(nx_) * ny_ + 1;
  binStart_.assign(bins + 1, 0);
  position_.assign(static_cast<std::size_t>(total), -1);
  for (const Listed& e : listed_) {
    for (int j = 0; j < e.count; ++j) {
      const double x = e.x[j] + 0.0, y = e.y[j] + 0.0;  // adding 0 turns -0 into +0
      if (std::isnan(x) || std::isnan(y)) continue;     // a NaN equals nothing
      const std::size_t b = BinOf(x, y);
      position_[static_cast<std::size_t>(e.first + j)] = static_cast<int>(b);
      ++binStart_[b + 1];
    }
  }
  for (std::size_t b = 1; b <= bins; ++b) binStart_[b] += binStart_[b - 1];
  pointCount_ = static_cast<std::size_t>(binStart_[bins]);
  points_ = std::make_unique_for_overwrite<Point[]>(pointCount_);
  // binStart_[b] serves as the fill mark of bin b and ends at the start of bin b + 1.
  for (const Listed& e : listed_) {
    for (int j = 0; j < e.count; ++j) {
      const auto id = static_cast<std::size_t>(e.first + j);
      if (position_[id] < 0) continue;
      const int k = binStart_[static_cast<std::size_t>(position_[id])]++;
      points_[static_cast<std::size_t>(k)] = {e.x[j] + 0.0, e.y[j] + 0.0, e.first + j};
    }
  }
  for (std::size_t b = bins; b > 0; --b) binStart_[b] = binStart_[b - 1];
  binStart_[0] = 0;
  auto same = [](const Point& p, const Point& q) { return p.x == q.x && p.y == q.y; };
  for (std::size_t b = 0; b < bins; ++b) {
    Point* const begin = points_.get() + binStart_[b];
    Point* const end = points_.get() + binStart_[b + 1];
    if (end - begin >= 2) {
      std::sort(begin, end, [](const Point& p, const Point& q) {
        return p.x != q.x ? p.x < q.x : p.y != q.y ? p.y < q.y : p.id < q.id;
      });
    }
    for (Point* it = begin; it != end; ++it) {
      const bool alone = (it == begin || !same(it[-1], *it)) && (it + 1 == end || !same(it[1], *it));
      position_[static_cast<std::size_t>(it->id)] = alone ? kAlone : static_cast<int>(it - points_.get());
    }
  }
  for (Listed& e : listed_) {
    const auto first = position_.begin() + e.first;
    e.shares = std::any_of(first, first + e.count, [](int p) { return p >= 0; });
  }
}

bool HeadNodeIndex::MayShare(int kind, int index) const {
  if (mode_ != SearchMode::Indexed) return true;
  const int listed = EntryOf(kind, index, riverListed_, lakeListed_);
  return listed < 0 || listed_[static_cast<std::size_t>(listed)].shares;
}

bool HeadNodeIndex::CheckInconsistentHeads(ModelCheckLists& lists, int kind, int index, int node, double x,
                                           double y, double head) const {
  bool offered = false;
  auto test = [&](const Listed& e, int j) {
    const double cx = e.x[j], cy = e.y[j], ch = e.HeadAt(j);
    if (cx != x || cy != y || !(std::fabs(ch - head) > 0.00001)) return;
    AddInconsistentHead(st_, lists, kind, e.kind, index, e.index, node, j, head, ch, cx, cy);
    offered = true;
  };
  if (mode_ == SearchMode::AllPairs) {
    for (const Listed& e : listed_)
      for (int j = 0; j < e.count; ++j) test(e, j);
    return offered;
  }
  if (std::isnan(x) || std::isnan(y)) return false;
  // The node itself, found by its number; otherwise the point is looked up in its bin.
  const Listed* self = nullptr;
  if (const int listed = EntryOf(kind, index, riverListed_, lakeListed_); listed >= 0) {
    const Listed& e = listed_[static_cast<std::size_t>(listed)];
    if (node >= 0 && node < e.count && e.x[node] == x && e.y[node] == y) self = &e;
  }
  int k = -1;
  if (self != nullptr) {
    k = position_[static_cast<std::size_t>(self->first + node)];
    if (k == kAlone) {  // no other node at its point
      test(*self, node);
      return offered;
    }
    const double px = x + 0.0, py = y + 0.0;
    for (; k > 0; --k) {
      const Point& before = points_[static_cast<std::size_t>(k - 1)];
      if (before.x != px || before.y != py) break;
    }
  } else {
    k = FindPoint(x + 0.0, y + 0.0);
  }
  if (k < 0) return false;
  const int selfId = self != nullptr ? self->first + node : -1;
  for (auto p = static_cast<std::size_t>(k); p < pointCount_ && points_[p].x == x && points_[p].y == y; ++p) {
    const int id = points_[p].id;
    const Listed& e = id == selfId ? *self : ListedOf(id);
    test(e, id - e.first);
  }
  return offered;
}

}  // namespace korvane::modCheckInput
