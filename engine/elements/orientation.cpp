// Orientation of closed boundaries: the containment tests and the area-sink solve take the
// inside of a closed boundary to lie on its left.
#include "elements/orientation.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "elements/line.h"
#include "elements/nesting.h"

namespace tovel {

namespace {

bool IsClosed(const Store& store, const StringRecord& s) {
  if (s.nlines < 1) return false;
  const LineRecord& first = store.LINEDATA(s.line(1));
  const LineRecord& last = store.LINEDATA(s.line(s.nlines));
  return first.x1 == last.x2 && first.y1 == last.y2;
}

// True when string b runs over the line element end points of string a in the same order.
bool SameVertices(const Store& store, const StringRecord& a, const StringRecord& b) {
  if (a.nlines != b.nlines) return false;
  for (int k = 1; k <= a.nlines; ++k) {
    const LineRecord& la = store.LINEDATA(a.line(k));
    const LineRecord& lb = store.LINEDATA(b.line(k));
    if (la.x1 != lb.x1 || la.y1 != lb.y1 || la.x2 != lb.x2 || la.y2 != lb.y2) return false;
  }
  return true;
}

// The element's local coordinate X becomes -X: a series term k of the specified values keeps
// its value with (-1)^k. The potential c sum a_k Phi_k(Z) is kept by a_k (-1)^(k+1), since
// Phi_k(-Z) = -(-1)^k Phi_k(Z), and its far series sum b_m Z^-m by b_m (-1)^m.
void ReverseLine(LineRecord& l) {
  std::swap(l.x1, l.x2);
  std::swap(l.y1, l.y2);
  for (std::size_t k = 1; k < l.specified.size(); k += 2) l.specified[k] = -l.specified[k];
  for (std::size_t k = 0; k < l.coef.size(); k += 2) {
    l.coef[k] = -l.coef[k];
    l.newcoef[k] = -l.newcoef[k];
  }
  for (std::size_t m = 1; m < l.far.size(); m += 2) {
    l.far[m] = -l.far[m];
    l.newfar[m] = -l.newfar[m];
  }
}

}  // namespace

double SIGNEDAREA2(const Store& store, int s) {
  const StringRecord& r = store.STRINGDATA(s);
  double sum = 0.0;
  for (int k = 1; k <= r.nlines; ++k) {
    const LineRecord& l = store.LINEDATA(r.line(k));
    sum += l.x1 * l.y2 - l.x2 * l.y1;
  }
  return sum;
}

void REVERSESTRING(Store& store, int s) {
  StringRecord& r = store.STRINGDATA(s);
  std::reverse(r.lines.begin() + 1, r.lines.begin() + 1 + r.nlines);
  const complex zref(store.FARFIELDDATA.xref, store.FARFIELDDATA.yref);
  for (int k = 1; k <= r.nlines; ++k) {
    const int n = r.line(k);
    ReverseLine(store.LINEDATA(n));
    SETLINECONSTANTS(store.LINEDATA(n), zref);
    if (n <= store.RIVERDATA.allocated()) {
      RiverRow& river = store.RIVERDATA(n);
      for (std::size_t j = 1; j < river.q.size(); j += 2) river.q[j] = -river.q[j];
    }
  }
}

int ORIENTBOUNDARIES(Store& store) {
  int reversed = 0;
  auto clockwise = [&](int s) {
    return IsClosed(store, store.STRINGDATA(s)) && SIGNEDAREA2(store, s) < 0.0;
  };
  for (int s = 1; s <= store.nstrings; ++s) {
    if (store.STRINGDATA(s).type == kInhomogeneity && clockwise(s)) {
      REVERSESTRING(store, s);
      ++reversed;
    }
  }
  for (int a = 1; a <= store.nareas; ++a) {
    const AreaSinkRecord& area = store.AREASINKDATA(a);
    const int outer = area.outerstring;
    const int inner = area.innerstring;
    if (outer < 1 || outer > store.nstrings || !clockwise(outer)) continue;
    // The drain of a reservoir is the string after its inner string, over the same vertices.
    int drain = 0;
    if (inner >= 1 && inner < store.nstrings && store.STRINGDATA(inner + 1).type == kDrain &&
        SameVertices(store, store.STRINGDATA(outer), store.STRINGDATA(inner + 1)))
      drain = inner + 1;
    for (const int s : {outer, inner, drain}) {
      if (s < 1 || s > store.nstrings) continue;
      REVERSESTRING(store, s);
      ++reversed;
    }
  }
  return reversed;
}

}  // namespace tovel
