// Well, circle and ellipse keywords: one element per block, a keyword line, one data line
// and the closing "&" line (with an optional precision class for circles and ellipses).
#include "driver/keywords_elements.h"

#include "driver/blocks.h"

namespace tovel {

namespace {

using fio::Record;

constexpr const char* kPrecision = "precision par. wrong, line";

// The data line of an ellipse: x y value a b angle.
struct EllipseLine {
  double x = 0.0, y = 0.0, value = 0.0, a = 0.0, b = 0.0, angle = 0.0;
};

// Serves all three ellipse keywords; subtype decides which sign check applies to the value. A
// negative value is refused for an inhomogeneity or a lake but accepted for a reservoir.
bool ReadEllipse(Store& store, InputContext& in, int subtype) {
  ElementBlock block(store, in);
  if (store.nellipses + 1 > maxellipses)
    return block.fail(kCapacityExceeded, Record() << "to many ellipticial inhomogeneities,line" << in.lineNumber());

  EllipseLine e;
  if (!block.next() || !block.number(e.x) || !block.number(e.y) || !block.number(e.value) || !block.number(e.a) ||
      !block.number(e.b) || !block.number(e.angle))
    return false;
  // Taken once the data line has been read, so the messages below name that line and not the
  // keyword line.
  const int n = in.lineNumber();
  const auto refuse = [&](const char* message) { return block.fail(kInconsistentInput, Record() << message << n); };
  if (e.value < 0.0 && subtype == kEllipseInhomogeneity) return refuse(" conductivity<0, line ");
  if (e.value < 0.0 && subtype == kEllipseLake) return refuse(" head<0, line ");
  // Written as a negated comparison so that a NaN axis is refused along with zero and negative
  // ones.
  if (!(e.a > 0.0)) return refuse(" long axis<=0, line ");
  if (!(e.b > 0.0)) return refuse(" short axis<=0, line ");
  // Equal axes are refused too: a = 10 with b = 4 passes, a = 5 with b = 5 fails.
  if (e.b >= e.a) return refuse(" short >= long, line ");

  // The ellipse is appended before its closing line is read, because the precision class comes
  // with that line; the order is therefore filled in afterwards through the index i.
  const int i = APPENDELLIPSE(store, subtype, e.x, e.y, e.value, e.a, e.b, e.angle);
  store.ELLIPSEDATA(i).label = block.label();
  int lineorder = 0, circleorder = 0, ellipseorder = 0;
  if (!block.closingLine() || !block.precisionClass(lineorder, circleorder, ellipseorder, kPrecision)) return false;
  store.ELLIPSEDATA(i).order = ellipseorder;
  return block.finish();
}

}  // namespace

bool HANDLE_WELL(Store& store, InputContext& in) {
  ElementBlock block(store, in);
  if (store.nwells + 1 > maxwells)
    return block.fail(kCapacityExceeded, Record() << "to many wells, line" << in.lineNumber());

  double x = 0.0, y = 0.0, q = 0.0, rw = 0.0;
  if (!block.next() || !block.number(x) || !block.number(y) || !block.number(q) || !block.number(rw)) return false;
  if (!(rw > 0.0)) return block.fail(kInconsistentInput, Record() << " well radius<=0, line " << in.lineNumber());

  // Wells are numbered from 1, so the raised count is also the new well's number. The record is
  // reset before its fields are set, so nothing from earlier use of the slot remains.
  const int n = ++store.nwells;
  WellRecord& well = store.WELLDATA(n);
  well = WellRecord{};
  well.label = block.label();
  well.xw = x;
  well.yw = y;
  well.q = q;
  well.rw = rw;
  well.listpos = store.OUTPUTCONTROL.append(kElemWell, n);
  // A well takes no precision class, so the closing line is read without asking for orders.
  if (!block.closingLine()) return false;
  return block.finish();
}

bool HANDLE_CIRCULARINHOMOGENEITY(Store& store, InputContext& in) {
  ElementBlock block(store, in);
  if (store.ncircles + 1 > maxcircles)
    return block.fail(kCapacityExceeded, Record() << "to many circular inhomogeneities, line" << in.lineNumber());

  double x = 0.0, y = 0.0, k = 0.0, r = 0.0;
  if (!block.next() || !block.number(x) || !block.number(y) || !block.number(k) || !block.number(r)) return false;
  const int n = in.lineNumber();
  // Zero conductivity is allowed, whereas the radius must be strictly positive: k = 0 passes, r =
  // 0 fails.
  if (k < 0.0) return block.fail(kInconsistentInput, Record() << " conductivity<0, line " << n);
  if (!(r > 0.0)) return block.fail(kInconsistentInput, Record() << " circle radius<=0, line " << n);

  const int i = APPENDCIRCLE(store, x, y, k, r);
  store.CIRCLEDATA(i).label = block.label();
  int lineorder = 0, circleorder = 0, ellipseorder = 0;
  if (!block.closingLine() || !block.precisionClass(lineorder, circleorder, ellipseorder, kPrecision)) return false;
  // precisionClass yields an order for each element kind; a circle keeps only its own.
  store.CIRCLEDATA(i).order = circleorder;
  return block.finish();
}

bool HANDLE_ELLIPTICALINHOMOGENEITY(Store& store, InputContext& in) {
  return ReadEllipse(store, in, kEllipseInhomogeneity);
}
bool HANDLE_ELLIPTICALLAKE(Store& store, InputContext& in) { return ReadEllipse(store, in, kEllipseLake); }
bool HANDLE_ELLIPTICALRESERVOIR(Store& store, InputContext& in) { return ReadEllipse(store, in, kEllipseReservoir); }

}  // namespace tovel
