// Area-sink and reservoir keywords: polygons with boundary strings that run over the same
// vertices (two for an area sink, three for a reservoir), and the headwater points.
#include "driver/keywords_areas.h"

#include <cmath>

#include "base/index.h"
#include "driver/blocks.h"
#include "driver/stringlines.h"

namespace tovel {

namespace {

using fio::Record;

constexpr const char* kInString = "to many lines in string, line ";

// The polygon vertex lines (x y) of an area block, up to its "&" line.
bool ReadPolygon(ElementBlock& block, StringLines& lines) {
  for (;;) {
    double x = 0.0, y = 0.0;
    bool end = false;
    if (!block.next() || !block.firstField(x, end)) return false;
    if (end) return true;
    if (!block.number(y) || !lines.add(x, y)) return false;
  }
}

// A leakage or extraction with its optional range (both bounds present): the checks and
// messages of the range.
bool CheckRange(InputContext& in, ElementBlock& block, double value, double low, double high, const char* emptymessage,
                const char* outsidemessage) {
  const int n = in.lineNumber();
  if (low >= high) return block.fail(kInconsistentInput, Record() << emptymessage << n);
  if (value < low || value > high) return block.fail(kInconsistentInput, Record() << outsidemessage << n);
  return true;
}

// A new area sink or reservoir with its `strings` boundary strings (a); false when the block
// failed on a capacity.
bool NewArea(Store& store, InputContext& in, ElementBlock& block, int strings, int& a) {
  const int n = in.lineNumber();
  if (store.nareas + 1 > maxareas) return block.fail(kCapacityExceeded, Record() << "to many area-sinks, line" << n);
  if (store.nstrings + strings > maxstings)
    return block.fail(kCapacityExceeded, Record() << "to many strings, line" << n);
  a = ++store.nareas;
  AreaSinkRecord& area = store.AREASINKDATA(a);
  area = AreaSinkRecord{};
  area.listpos = store.OUTPUTCONTROL.append(kElemAreaSink, a);
  for (int i = 0; i < strings; ++i) NEWSTRING(store, block, 0);
  area.outerstring = store.nstrings - strings + 1;
  area.innerstring = store.nstrings - strings + 2;
  return true;
}

}  // namespace

bool HANDLE_AREASINK(Store& store, InputContext& in) {
  ElementBlock block(store, in);
  int a = 0;
  if (!NewArea(store, in, block, 2, a)) return false;
  AreaSinkRecord& area = store.AREASINKDATA(a);
  const int s = area.innerstring;
  for (int t : {s - 1, s}) store.STRINGDATA(t).conductivity = store.STRINGDATA(t).thickness = -1.0;

  StringLines lines(store, in, block, s - 1, 2, kInString);
  if (!ReadPolygon(block, lines)) return false;
  if (lines.vertices() < 3) return block.fail(kInconsistentInput, Record() << "to few vertices" << in.lineNumber());
  lines.close();
  if (!lines.closingEdge()) return false;

  int j = 0;  // control points
  for (;;) {
    double x = 0.0, y = 0.0, leakage = 0.0;
    bool end = false;
    if (!block.next() || !block.firstField(x, end)) return false;
    if (end) break;
    if (!block.number(y) || !block.number(leakage)) return false;
    if (j + 1 > maxareactrlpts)
      return block.fail(kCapacityExceeded, Record() << "to many leakage control points, line" << in.lineNumber());
    ++j;
    const auto i = At(j);
    area.basisx[i] = area.basisx[i + 100] = x;
    area.basisy[i] = area.basisy[i + 100] = y;
    area.gamma[i + 100] = leakage;
    double low = 0.0, high = 0.0;
    if (in.real(low) && in.real(high)) {
      if (!CheckRange(in, block, leakage, low, high, "negative or zero leakage range, line",
                      "initial leakage out of range, line"))
        return false;
      if (block.enabled() && !ADDPARAMETER(store, in, block, {s, low, leakage, high, j, a})) return false;
    }
  }
  if (j == 0) return block.fail(kInconsistentInput, Record() << "Needs at least one control point");
  area.nbasis = area.nbasis2 = j;

  if (block.enabled()) {
    store.STRINGDATA(s - 1).type = kAreaOuter;
    store.STRINGDATA(s).type = kAreaInner;
  }
  return block.finish();
}

bool HANDLE_RESERVOIR(Store& store, InputContext& in) {
  ElementBlock block(store, in);
  int a = 0;
  if (!NewArea(store, in, block, 3, a)) return false;
  AreaSinkRecord& area = store.AREASINKDATA(a);
  const int s = area.outerstring + 2;

  double q = 0.0, low = 0.0, high = 0.0;
  if (!block.next() || !block.number(q)) return false;
  const bool range = in.real(low) && in.real(high);
  if (range && !CheckRange(in, block, q, low, high, "negative or zero extraction range, line",
                           "initial extraction out of range, line"))
    return false;
  int parameter = 0;
  if (range && block.enabled()) {
    if (!ADDPARAMETER(store, in, block, {s - 1, low, q, high, 1, a})) return false;
    parameter = store.INVERSEDATA.npar;
  }
  store.STRINGDATA(s).conductivity = 1.0e300;
  store.STRINGDATA(s).thickness = 1.0;

  StringLines lines(store, in, block, s - 2, 3, kInString);
  if (!ReadPolygon(block, lines)) return false;
  if (lines.vertices() < 3) return block.fail(kInconsistentInput, Record() << "Needs 3 or more vertices");
  lines.close();
  if (!lines.closingEdge()) return false;

  area.basisx[1] = area.basisy[1] = area.basisx[101] = area.basisy[101] = 0.0;
  area.nbasis = area.nbasis2 = 1;
  int lineorder = 0, circleorder = 0, ellipseorder = 0;
  if (!block.precisionClass(lineorder, circleorder, ellipseorder, "precision par. wrong,line")) return false;
  lines.setOrder(lineorder, 2);

  // The rate spreads the extraction evenly over the polygon's area.
  double sum = 0.0;
  const StringRecord& outer = store.STRINGDATA(s - 2);
  for (int k = 1; k <= outer.nlines; ++k) {
    const LineRecord& l = store.LINEDATA(outer.line(k));
    sum += l.x1 * l.y2 - l.y1 * l.x2;
  }
  const double area2 = std::abs(sum) / 2.0;
  if (!(area2 > 0.0)) return block.fail(kInconsistentInput, Record() << "zero reservoir area, line" << in.lineNumber());
  area.gamma[101] = q / area2;
  if (parameter != 0) {
    InverseParameter& p = store.INVERSEDATA.par(parameter);
    p.plow = low / area2;
    p.pinit = q / area2;
    p.phigh = high / area2;
  }
  for (int t : {s - 2, s - 1}) store.STRINGDATA(t).conductivity = store.STRINGDATA(t).thickness = area2;

  if (block.enabled()) {
    store.STRINGDATA(s - 2).type = kAreaOuter;
    store.STRINGDATA(s - 1).type = kAreaInner;
    store.STRINGDATA(s).type = kDrain;
  }
  return block.finish();
}

// A headwater point: HDWATER x y h [label words] [disabling word]. The numbers are checked
// for presence; the engine keeps only the count of enabled headwaters.
bool HANDLE_HDWATER(Store& store, InputContext& in) {
  double x = 0.0, y = 0.0, h = 0.0;
  if (!in.real(x) || !in.real(y) || !in.real(h)) return false;
  ElementBlock block(store, in);
  ++in.nhead;
  return block.finish();
}

}  // namespace tovel
