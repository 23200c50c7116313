#include "solver/influencelayout.h"

#include <algorithm>
#include <cmath>

#include "base/constants.h"
#include "base/index.h"
#include "elements/lineinfluence.h"
#include "elements/well.h"
#include "solver/influencecost.h"

namespace tovel {

namespace {

// Coefficients a block of a compact row's layout covers (its numbers are laid out block by
// block of the full row).
constexpr std::size_t kCompactBlock = 256;

// The counts that fix the layout: the families, each string's lines and each ellipse's order.
// A circle has no column (its geometry is watched), so its order is not among them: an
// evaluation then checks the layout without reading every circle's record.
void LayoutCounts(const Store& store, std::vector<int>& counts) {
  counts.clear();
  counts.push_back(store.nstrings);
  for (int s = 1; s <= store.nstrings; ++s) {
    const StringRecord& string = store.STRINGDATA(s);
    counts.push_back(string.nlines);
    for (int k = 1; k <= string.nlines; ++k) counts.push_back(string.lines[At(k)]);
  }
  counts.push_back(store.nwells);
  counts.push_back(store.ncircles);
  counts.push_back(store.nellipses);
  for (int e = 1; e <= store.nellipses; ++e) counts.push_back(store.ELLIPSEDATA(e).order);
}

}  // namespace

void InfluenceLayout::Clear() {
  total = front = constantsFrom = 0;
  lineColumns = 0;
  keepLines = keepEllipses = true;
  directCircles = directEllipses = false;
  rowCost = directCost = 0.0;
  directElements = 0;
  columns.clear();
  changedAt.clear();
  nearChangedAt.clear();
  watched.clear();
  lineColumn.clear();
  wells.clear();
  wellTerms.clear();
  counts.clear();
  compactPos.clear();
  compactRuns.clear();
  ++epoch;
  ++generation;
  logBase = generation;
  changeLog.clear();
}

bool InfluenceLayout::Current(const Store& store) const {
  const FarFieldData& far = store.FARFIELDDATA;
  if (columns.empty() && total == 0 && counts.empty()) return false;
  if (zref != complex(far.xref, far.yref)) return false;
  // Counts and membership only; the orders of lines are checked column by column.
  std::size_t p = 0;
  auto next = [&](int v) { return p < counts.size() && counts[p++] == v; };
  if (!next(store.nstrings)) return false;
  for (int s = 1; s <= store.nstrings; ++s) {
    const StringRecord& string = store.STRINGDATA(s);
    if (!next(string.nlines)) return false;
    for (int k = 1; k <= string.nlines; ++k)
      if (!next(string.lines[At(k)])) return false;
  }
  if (!next(store.nwells) || !next(store.ncircles) || !next(store.nellipses)) return false;
  for (int e = 1; e <= store.nellipses; ++e)
    if (!next(store.ELLIPSEDATA(e).order)) return false;
  return p == counts.size();
}

void InfluenceLayout::Build(const Store& store, int passesToPay, bool constantsApart) {
  Clear();
  passes = std::max(1, passesToPay);
  const FarFieldData& far = store.FARFIELDDATA;
  zref = complex(far.xref, far.yref);
  LayoutCounts(store, counts);
  CollectWells(store);

  // What each family costs a point: the line elements (with the wells, which only come with
  // them) first; without them nothing is kept, since no other family pays better.
  const auto add = [](InfluenceCosts& sum, const InfluenceCosts& c) {
    sum.direct += c.direct;
    sum.fill += c.fill;
    sum.numbers += c.numbers;
  };
  InfluenceCosts lines, circles, ellipses, kept;
  for (int s = 1; s <= store.nstrings; ++s) {
    const StringRecord& string = store.STRINGDATA(s);
    for (int k = 1; k <= string.nlines; ++k) add(lines, LineCosts(store.LINEDATA(string.lines[At(k)]), false, false));
  }
  if (store.nwells > 0) add(lines, WellsCosts(store, false));
  for (int c = 1; c <= store.ncircles; ++c) add(circles, CircleCosts(store.CIRCLEDATA(c), false));
  for (int e = 1; e <= store.nellipses; ++e) add(ellipses, EllipseCosts(store.ELLIPSEDATA(e), false));
  keepLines = lines.numbers == 0.0 || KeepPays(lines, passes);
  // Circles are never kept: a circle's series costs about as much to sum as its numbers (two a
  // coefficient) to read from memory that the threads share, and a row takes it once per
  // number; over many passes a row of circles saves little and takes gigabytes.
  keepEllipses = keepLines && (store.nellipses == 0 || KeepPays(ellipses, passes));
  directCircles = store.ncircles > 0;
  directEllipses = !keepEllipses && store.nellipses > 0;
  if (keepLines) add(kept, lines);
  if (keepEllipses) add(kept, ellipses);
  rowCost = RowCost(kept, passes);
  if (directCircles) {
    directCost += circles.direct;
    directElements += static_cast<std::size_t>(store.ncircles);
  }
  if (directEllipses) {
    directCost += ellipses.direct;
    directElements += static_cast<std::size_t>(store.nellipses);
  }

  std::size_t offset = 0, constantCount = 0;
  auto column = [&](InfluenceFamily family, int index, int count, int string, bool encloses) {
    InfluenceColumn c;
    c.family = family;
    c.index = index;
    c.string = string;
    c.offset = offset;
    c.count = count;
    c.encloses = encloses;
    // Numbered among the constants here, placed after the rest below.
    if (constantsApart && family == InfluenceFamily::kLine && count >= 2) c.constant = constantCount++;
    Signature(store, c, c.geometry, c.ints);
    if (family == InfluenceFamily::kLine) c.line = LINEINFLUENCEGEOMETRY(store.LINEDATA(index), zref);
    offset += c.numbers();
    columns.push_back(c);
  };
  int maxline = 0;
  for (int s = 1; s <= store.nstrings; ++s) {
    const StringRecord& string = store.STRINGDATA(s);
    for (int k = 1; k <= string.nlines; ++k) maxline = std::max(maxline, string.lines[At(k)]);
  }
  lineColumn.assign(At(maxline) + 1, kNoColumn);
  if (!keepLines) return;
  for (int s = 1; s <= store.nstrings; ++s) {
    const StringRecord& string = store.STRINGDATA(s);
    const bool closed = string.type == kInhomogeneity || string.type == kAreaOuter;
    for (int k = 1; k <= string.nlines; ++k) {
      const int l = string.lines[At(k)];
      lineColumn[At(l)] = columns.size();
      column(InfluenceFamily::kLine, l, std::clamp(store.LINEDATA(l).order, 0, maxorder) + 1, s, closed);
    }
  }
  if (store.nwells > 0) column(InfluenceFamily::kWells, 0, 1, 0, true);
  for (int c = 1; c <= store.ncircles; ++c) column(InfluenceFamily::kCircle, c, 0, 0, true);
  for (int e = 1; e <= store.nellipses; ++e)
    column(InfluenceFamily::kEllipse, e,
           keepEllipses ? 4 * (std::clamp(store.ELLIPSEDATA(e).order, 0, NmaxEllipse) + 1) : 0, 0, true);
  // Circles and ellipses left out have no column; their geometry is watched.
  const auto direct = std::stable_partition(columns.begin(), columns.end(), [](const InfluenceColumn& c) {
    return c.count > 0 || c.family == InfluenceFamily::kLine;
  });
  watched.assign(direct, columns.end());
  columns.erase(direct, columns.end());
  changedAt.assign(columns.size(), 0);
  nearChangedAt.assign(columns.size(), 0);
  lineColumns = static_cast<std::size_t>(std::count_if(
      columns.begin(), columns.end(), [](const InfluenceColumn& c) { return c.family == InfluenceFamily::kLine; }));
  front = offset;
  constantsFrom = constantsApart ? (offset + 7) / 8 * 8 : offset;
  total = constantsFrom + constantCount;
  for (InfluenceColumn& c : columns)
    if (c.constant != kNoColumn) c.constant += constantsFrom;
  // A compact row holds its numbers block by block of the full row, and within a block by the
  // partial sum of four a product of the block would add each to (its place in the block mod
  // 4; the remainder goes to the first), each partial sum's numbers in column order: as many
  // of each as all four have side by side, four at a time, then the rest of each partial sum.
  compactPos.assign(lineColumns, 0);
  compactRuns.clear();
  std::size_t c = 0, position = 0;
  for (std::size_t from = 0; from < total; from += kCompactBlock) {
    const std::size_t n = std::min(kCompactBlock, total - from);
    const std::size_t quads = n / 4 * 4;
    const std::size_t first = c;
    std::array<std::vector<std::size_t>, 4> lanes;
    for (; c < lineColumns; ++c) {
      const std::size_t p = columns[c].place(static_cast<int>(NearCoefficient(columns[c])));
      if (p >= from + n) break;
      const std::size_t k = p - from;
      lanes[k < quads ? k % 4 : 0].push_back(c);
    }
    if (c == first) continue;
    CompactRun run;
    run.begin = position;
    run.together = std::min(std::min(lanes[0].size(), lanes[1].size()), std::min(lanes[2].size(), lanes[3].size()));
    for (std::size_t lane = 0; lane < 4; ++lane)
      for (std::size_t k = 0; k < run.together; ++k) compactPos[lanes[lane][k]] = position + 4 * k + lane;
    position += 4 * run.together;
    for (std::size_t lane = 0; lane < 4; ++lane) {
      run.tail[lane] = position;
      for (std::size_t k = run.together; k < lanes[lane].size(); ++k) compactPos[lanes[lane][k]] = position++;
    }
    run.tail[4] = position;
    compactRuns.push_back(run);
  }
}

std::size_t InfluenceLayout::LeftOutColumn(const EVALMASK& mask) const { return LineColumnOf(mask.E); }

std::size_t InfluenceLayout::LineColumnOf(int line) const {
  if (line < 1 || At(line) >= lineColumn.size()) return kNoColumn;
  return lineColumn[At(line)];
}

void InfluenceLayout::Signature(const Store& store, const InfluenceColumn& column, std::array<double, 8>& geometry,
                                std::array<int, 4>& ints) const {
  geometry.fill(0.0);
  ints.fill(0);
  switch (column.family) {
    case InfluenceFamily::kLine: {
      const LineRecord& line = store.LINEDATA(column.index);
      geometry = {line.x1, line.y1, line.x2, line.y2, 0.0, 0.0, 0.0, 0.0};
      ints = {line.kind, line.order, line.nfar, 0};
      break;
    }
    case InfluenceFamily::kWells: {
      // The wells' own record is kept in `wells`; here only whether it still holds.
      bool same = wells.size() == 4 * static_cast<std::size_t>(store.nwells);
      for (int w = 1; w <= store.nwells && same; ++w) {
        const WellRecord& well = store.WELLDATA(w);
        const double* k = &wells[4 * At(w - 1)];
        same = k[0] == well.xw && k[1] == well.yw && k[2] == well.rw && k[3] == well.q;
      }
      geometry[0] = same ? 0.0 : 1.0;
      break;
    }
    case InfluenceFamily::kCircle: {
      const CircleRecord& circle = store.CIRCLEDATA(column.index);
      geometry = {circle.xc, circle.yc, circle.rc, 0.0, 0.0, 0.0, 0.0, 0.0};
      ints = {circle.order, 0, 0, 0};
      break;
    }
    case InfluenceFamily::kEllipse: {
      const EllipseRecord& ellipse = store.ELLIPSEDATA(column.index);
      geometry = {ellipse.xe, ellipse.ye, ellipse.angle, ellipse.fe, ellipse.eta0, ellipse.etar, 0.0, 0.0};
      ints = {ellipse.order, ellipse.subtype, 0, 0};
      break;
    }
  }
}

void InfluenceLayout::CollectWells(const Store& store) {
  wells.clear();
  wellTerms.clear();
  const complex ref(store.FARFIELDDATA.xref, store.FARFIELDDATA.yref);
  for (int w = 1; w <= store.nwells; ++w) {
    const WellRecord& well = store.WELLDATA(w);
    wells.insert(wells.end(), {well.xw, well.yw, well.rw, well.q});
    // What OW_WELL computes of the well alone, to the bit.
    const complex zw(well.xw, well.yw);
    const double r = well.rw < kWellMinRadius ? kWellMinRadius : well.rw;
    const double dref2 = cx::Modulus2(zw - ref);
    wellTerms.push_back({well.xw, well.yw, r, well.q * 0.5 * (1.0 / pi), dref2 > 0.0 ? 0.5 * std::log(dref2) : 0.0});
  }
}

double InfluenceLayout::WellsPotential(const Store& store, complex z) const {
  const FarFieldData& far = store.FARFIELDDATA;
  const complex ref(far.xref, far.yref);
  double p = 0.0;
  for (std::size_t i = 0; i < wellTerms.size(); ++i) {
    const WellTerm& t = wellTerms[i];
    const complex dz = z - complex(t.x, t.y);
    const double d2 = cx::Modulus2(dz);
    if (d2 < t.r * t.r) {
      // Within the screen: as OW_WELL takes it.
      const WellRecord& well = store.WELLDATA(static_cast<int>(i) + 1);
      complex om, unused;
      int inside = 0;
      OW_WELL(z, complex(well.xw, well.yw), ref, well.q, well.rw, -1, 0, om, unused, inside);
      p += om.real();
      continue;
    }
    // The real part of OW_WELL's potential, with the same operations.
    p += t.factor * (0.5 * std::log(d2) - t.logref);
  }
  return p;
}

ColumnCheck InfluenceLayout::Check(const Store& store, std::size_t c, bool forceNear, std::array<double, 8>& geometry,
                                   std::array<int, 4>& ints) const {
  const InfluenceColumn& column = columns[c];
  if (column.family == InfluenceFamily::kLine) {
    // The common case first, without building the signature.
    const LineRecord& line = store.LINEDATA(column.index);
    const auto& gc = column.geometry;
    const auto& ic = column.ints;
    if (line.x1 == gc[0] && line.y1 == gc[1] && line.x2 == gc[2] && line.y2 == gc[3] && line.kind == ic[0] &&
        line.order == ic[1] && line.nfar == ic[2])
      return ColumnCheck::kSame;
  }
  Signature(store, column, geometry, ints);
  if (geometry == column.geometry && ints == column.ints) return ColumnCheck::kSame;
  if (column.family == InfluenceFamily::kLine) {
    const int order = ints[1];
    const bool sameRest = geometry == column.geometry && ints[0] == column.ints[0] && ints[2] == column.ints[2];
    if (forceNear && order < column.ints[1] && order >= 0 && sameRest) return ColumnCheck::kSame;
    if (order != column.ints[1]) return ColumnCheck::kNewLayout;
  }
  return ColumnCheck::kChanged;
}

void InfluenceLayout::Apply(const Store& store, std::size_t c, const std::array<double, 8>& geometry,
                            const std::array<int, 4>& ints) {
  InfluenceColumn& column = columns[c];
  std::array<double, 8> now = geometry;
  if (column.family == InfluenceFamily::kWells) {
    CollectWells(store);
    now[0] = 0.0;
  }
  const bool moved = now != column.geometry || column.family == InfluenceFamily::kWells;
  if (column.encloses && moved) ++epoch;
  // Only the far-term count of a line element changed: its near-field values stand.
  const bool farOnly = column.family == InfluenceFamily::kLine && !moved && ints[0] == column.ints[0];
  column.geometry = now;
  column.ints = ints;
  if (column.family == InfluenceFamily::kLine) column.line = LINEINFLUENCEGEOMETRY(store.LINEDATA(column.index), zref);
  ++generation;
  changedAt[c] = generation;
  changeLog.push_back(static_cast<int>(c));
  if (!farOnly) nearChangedAt[c] = generation;
}

bool InfluenceLayout::WatchedChanged(const Store& store) const {
  for (const InfluenceColumn& column : watched) {
    std::array<double, 8> geometry;
    std::array<int, 4> ints;
    Signature(store, column, geometry, ints);
    if (geometry != column.geometry || ints != column.ints) return true;
  }
  return false;
}

bool InfluenceLayout::UpdateWatched(const Store& store) {
  bool moved = false;
  for (InfluenceColumn& column : watched) {
    std::array<double, 8> geometry;
    std::array<int, 4> ints;
    Signature(store, column, geometry, ints);
    if (geometry == column.geometry && ints == column.ints) continue;
    column.geometry = geometry;
    column.ints = ints;
    ++epoch;
    moved = true;
  }
  return moved;
}

}  // namespace tovel
