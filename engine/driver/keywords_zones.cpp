// Analysis faces and zone budgets: straight faces and closed polygons across which the flow
// is integrated after the solution, each side cut into divisions.
#include "driver/keywords_zones.h"

#include <cmath>

#include "base/constants.h"
#include "base/index.h"
#include "driver/blocks.h"

namespace tovel {

namespace {

using fio::Record;

// Divisions of a side that a zone budget gets.
constexpr int kZoneDivisions = 20;

// The end points of a face or side and the centres of its ndiv equal divisions.
void Divide(TransectRecord& side, double x1, double y1, double x2, double y2, int ndiv) {
  side.x1 = x1;
  side.y1 = y1;
  side.x2 = x2;
  side.y2 = y2;
  side.ndiv = ndiv;
  const double dx = (x2 - x1) / ndiv, dy = (y2 - y1) / ndiv;
  for (int i = 1; i <= ndiv; ++i) {
    side.xm[At(i)] = x1 + (i - 0.5) * dx;
    side.ym[At(i)] = y1 + (i - 0.5) * dy;
  }
}

bool ZeroLength(double x1, double y1, double x2, double y2) { return std::hypot(x2 - x1, y2 - y1) < zero_dist; }

}  // namespace

// ANALYSISFACE id x1 y1 x2 y2 ndiv.
bool HANDLE_ANALYSISFACE(Store& store, InputContext& in) {
  const int n = in.lineNumber();
  if (store.ntransects + 1 > maxtransects)
    return in.fail(kCapacityExceeded, Record() << "too many analysis faces, line" << n);
  int id = 0, ndiv = 0;
  double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
  if (!in.integer(id) || !in.real(x1) || !in.real(y1) || !in.real(x2) || !in.real(y2) || !in.integer(ndiv))
    return false;
  if (ndiv > maxdivisions) {
    in.suppress = true;
    return in.fail(kCapacityExceeded, Record() << "too many divisions, line " << n);
  }
  if (ndiv < 1) return in.fail(kInconsistentInput, Record() << "too few divisions, line " << n);
  const int t = ++store.ntransects;
  TransectRecord& face = store.TRANSECTDATA(t);
  face = TransectRecord{};
  Divide(face, x1, y1, x2, y2, ndiv);
  face.faceid = id;
  store.RUNFLAGS[kRunTransects] = true;
  return in.done();
}

// ZONEBUDGET [label words] [disabling word], vertex lines x y, "&".
bool HANDLE_ZONEBUDGET(Store& store, InputContext& in) {
  ElementBlock block(store, in);
  if (store.nzones + 1 > maxzonebudgets)
    return block.fail(kCapacityExceeded, Record() << "to many zone budget, line" << in.lineNumber());
  const int z = ++store.nzones;
  ZoneBudgetRecord& zone = store.ZONEBUDGETDATA(z);
  zone = ZoneBudgetRecord{};
  zone.nsides = 2;

  int k = 0;
  double x0 = 0.0, y0 = 0.0, xlast = 0.0, ylast = 0.0;
  for (;;) {
    double x = 0.0, y = 0.0;
    bool end = false;
    if (!block.next() || !block.firstField(x, end)) return false;
    if (end) break;
    if (!block.number(y)) return false;
    const int n = in.lineNumber();
    if (k >= maxtransects) return block.fail(kCapacityExceeded, Record() << "to many sides in zone, line " << n);
    ++k;
    zone.sides(k).x1 = x;
    zone.sides(k).y1 = y;
    if (k > 1) {
      zone.sides(k - 1).x2 = x;
      zone.sides(k - 1).y2 = y;
      if (ZeroLength(xlast, ylast, x, y))
        return block.fail(kCapacityExceeded, Record() << "zero transect length, line " << n);
    } else {
      x0 = x;
      y0 = y;
    }
    xlast = x;
    ylast = y;
  }

  const int n = in.lineNumber();
  if (k < 3) return block.fail(kInconsistentInput, Record() << "to few vertices" << n);
  if (ZeroLength(xlast, ylast, x0, y0))
    return block.fail(kCapacityExceeded, Record() << "zero transect length, line " << n);
  zone.sides(k).x2 = x0;
  zone.sides(k).y2 = y0;
  zone.nsides = k;
  for (int i = 1; i <= k; ++i) {
    TransectRecord& side = zone.sides(i);
    Divide(side, side.x1, side.y1, side.x2, side.y2, kZoneDivisions);
  }
  store.RUNFLAGS[kRunZoneBudgets] = true;
  return block.finish();
}

}  // namespace tovel
