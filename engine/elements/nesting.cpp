/*
 * Prepares what point evaluation reads: line kinds, edge flags and the visiting orders of
 * inhomogeneities, circles and ellipses. Containment rests on WINDINGANGLE, whose values ISINSIDE
 * sums around a string; CONTAINED applies that sum to a test point off the other string's
 * boundary, and ORDERINH places a string once no unplaced one contains it. INIT_OMEGAW runs the
 * steps in sequence, with the orders going to the nesting tables and the kinds and edge flags to
 * the store. The order lists are 1-based.
 */
#include "elements/nesting.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "base/index.h"
#include "elements/line.h"
#include "elements/linetype.h"

namespace tovel {

double WINDINGANGLE(complex z, const LineRecord& line) {
  const complex z1(line.x1, line.y1);
  const complex z2(line.x2, line.y2);
  const complex length = z2 - z1;
  // An element of zero length is seen under no angle, and the division by length below would fail
  // for it.
  if (length == complex(0.0, 0.0)) return 0.0;
  for (const complex end : {z1, z2}) {
    const complex dz = z - end;
    const double d2 = cx::Modulus2(dz);
    // A point too close to an end is pushed out to the guard distance along its own direction. On
    // the end itself there is no direction, so it goes straight below. Only the first end that
    // matches moves the point.
    if (d2 < kLineEndGuard * kLineEndGuard) {
      const double d = std::sqrt(d2);
      z = d < kCoincide ? end - complex(0.0, kLineEndGuard) : end + dz * (kLineEndGuard / d);
      break;
    }
  }
  // Z is -1 at z1 and +1 at z2. For z1 = 0, z2 = 2 and z = 1 + i, Z = i and the quotient is i, an
  // angle of pi/2: positive to the left of the element, negative to the right.
  const complex Z = cx::Quotient(2.0 * z - z1 - z2, length);
  return cx::Parg(cx::Quotient(Z - 1.0, Z + 1.0));
}

void SETLINEKINDS(Store& store) {
  for (int i = 1; i <= store.nstrings; ++i) {
    const StringRecord& s = store.STRINGDATA(i);
    const int kind = LINEKIND(s.type);
    for (int k = 1; k <= s.nlines; ++k) store.LINEDATA(s.line(k)).kind = kind;
  }
}

namespace {

bool SamePoint(double xa, double ya, double xb, double yb) {
  return std::abs(xa - xb) < kCoincide && std::abs(ya - yb) < kCoincide;
}

// Both directions are compared because two neighbouring polygons that each run counter-clockwise
// pass their common edge in opposite senses.
bool Coincide(const LineRecord& a, const LineRecord& b) {
  return (SamePoint(a.x1, a.y1, b.x1, b.y1) && SamePoint(a.x2, a.y2, b.x2, b.y2)) ||
         (SamePoint(a.x1, a.y1, b.x2, b.y2) && SamePoint(a.x2, a.y2, b.x1, b.y1));
}

// Only elements of s are changed; the other string keeps its flag, so a shared edge stays with one
// of the two.
void SwitchOffShared(Store& store, const StringRecord& s, const StringRecord& other) {
  for (int k = 1; k <= s.nlines; ++k) {
    LineRecord& l = store.LINEDATA(s.line(k));
    for (int m = 1; m <= other.nlines; ++m) {
      if (Coincide(l, store.LINEDATA(other.line(m)))) {
        l.edgeon = 0;
        break;
      }
    }
  }
}

// True when p lies on a line element of string c (within kCoincide relative to the element).
bool OnBoundary(const Store& store, complex p, const StringRecord& c) {
  for (int m = 1; m <= c.nlines; ++m) {
    const LineRecord& l = store.LINEDATA(c.line(m));
    const complex z1(l.x1, l.y1), z2(l.x2, l.y2);
    const complex d = z2 - z1;
    const double L2 = cx::Modulus2(d);
    if (L2 == 0.0) continue;
    // t is the projection of p on the element, clamped so that points beyond an end are measured
    // from that end. With z1 = 0 and z2 = 4, p = 1 + i gives t = 4/16 = 0.25 and p = 6 gives 1.5,
    // clamped to 1.
    const double t = std::clamp(((p - z1) * std::conj(d)).real() / L2, 0.0, 1.0);
    if (std::abs(p - (z1 + t * d)) <= kCoincide * std::max(1.0, std::sqrt(L2))) return true;
  }
  return false;
}

// Start points are enough for a closed string, where each vertex begins an element.
bool IsVertexOf(const Store& store, complex p, const StringRecord& c) {
  for (int m = 1; m <= c.nlines; ++m) {
    const LineRecord& l = store.LINEDATA(c.line(m));
    if (std::abs(p - complex(l.x1, l.y1)) < kCoincide) return true;
  }
  return false;
}

// Test point of string s against string c: false when s has none.
bool TestPoint(const Store& store, const StringRecord& s, const StringRecord& c, complex& point) {
  for (int k = 1; k <= s.nlines; ++k) {
    const LineRecord& l = store.LINEDATA(s.line(k));
    const complex p(l.x1, l.y1);
    if (!IsVertexOf(store, p, c) && !OnBoundary(store, p, c)) {
      point = p;
      return true;
    }
  }
  // Strings may share all their vertices, as when one polygon fills a corner of another; a
  // midpoint off the boundary then decides. If none exists, point stays unset, so the caller must
  // check the result first.
  for (int k = 1; k <= s.nlines; ++k) {
    const LineRecord& l = store.LINEDATA(s.line(k));
    const complex p = 0.5 * (complex(l.x1, l.y1) + complex(l.x2, l.y2));
    if (!OnBoundary(store, p, c)) {
      point = p;
      return true;
    }
  }
  return false;
}

// The first unplaced inhomogeneity string (the order's fallback when no candidate passes).
int FirstUnplaced(const Store& store, const std::vector<char>& placed) {
  for (int s = 1; s <= store.nstrings; ++s)
    if (store.STRINGDATA(s).type == kInhomogeneity && !placed[At(s)]) return s;
  return 0;
}

}  // namespace

// At the centre of a counter-clockwise square each side gives pi/2, and the sum 6.283 exceeds
// kInsideAngle (6.220). Outside, the angles cancel to about 0.
int ISINSIDE(const Store& store, complex point, int c) {
  const StringRecord& s = store.STRINGDATA(c);
  double sum = 0.0;
  for (int k = 1; k <= s.nlines; ++k) sum += WINDINGANGLE(point, store.LINEDATA(s.line(k)));
  return sum > kInsideAngle ? 1 : 0;
}

int CONTAINED(const Store& store, const std::vector<char>& placed, int s) {
  const StringRecord& inner = store.STRINGDATA(s);
  for (int c = 1; c <= store.nstrings; ++c) {
    // Placed strings no longer count as containers, which is what lets ORDERINH release the next
    // level inward.
    if (c == s || placed[At(c)]) continue;
    const StringRecord& outer = store.STRINGDATA(c);
    if (outer.type != kInhomogeneity) continue;
    complex p;
    if (TestPoint(store, inner, outer, p) && ISINSIDE(store, p, c) == 1) return 1;
  }
  return 0;
}

void ORDERINH(Store& store, NestingData& nesting) {
  int ninh = 0;
  for (int s = 1; s <= store.nstrings; ++s)
    if (store.STRINGDATA(s).type == kInhomogeneity) ++ninh;
  const auto size = At(ninh) + 1;
  nesting.kOrder.assign(size, 0);
  nesting.nestOrder.assign(size, 0);
  std::vector<char> placed(At(store.nstrings) + 1, 0);

  for (int a = 1; a <= ninh; ++a) {
    double best = -1.0;
    int pick = 0;
    for (int s = 1; s <= store.nstrings; ++s) {
      const StringRecord& r = store.STRINGDATA(s);
      // The strict comparison leaves ties with the lower number. A conductivity of -1 or less
      // never beats the starting value, so such strings are taken by FirstUnplaced.
      if (r.type == kInhomogeneity && !placed[At(s)] && r.conductivity > best) {
        best = r.conductivity;
        pick = s;
      }
    }
    if (pick == 0) pick = FirstUnplaced(store, placed);
    nesting.kOrder[At(a)] = pick;
    placed[At(pick)] = 1;
  }

  for (int a = 1; a <= ninh; ++a) {
    const StringRecord& s = store.STRINGDATA(nesting.kOrder[At(a)]);
    // Comparing only with earlier strings in kOrder leaves a shared edge active on the string of
    // higher conductivity. kOrder must therefore be complete before this pass.
    for (int b = 1; b < a; ++b) SwitchOffShared(store, s, store.STRINGDATA(nesting.kOrder[At(b)]));
    for (int t = 1; t <= store.nstrings; ++t)
      if (store.STRINGDATA(t).type == kLeakyWall) SwitchOffShared(store, s, store.STRINGDATA(t));
  }

  std::fill(placed.begin(), placed.end(), 0);
  for (int a = 1; a <= ninh; ++a) {
    int pick = 0;
    // With string 1 inside 2 and 2 inside 3, the first round rejects 1 and 2 and takes 3, the
    // second takes 2, the last takes 1.
    for (int s = 1; s <= store.nstrings && pick == 0; ++s) {
      if (store.STRINGDATA(s).type == kInhomogeneity && !placed[At(s)] &&
          CONTAINED(store, placed, s) == 0)
        pick = s;
    }
    // Contradictory geometry (every candidate inside another): take them in number order.
    if (pick == 0) pick = FirstUnplaced(store, placed);
    nesting.nestOrder[At(a)] = pick;
    placed[At(pick)] = 1;
  }
}

// Both orders are the stable sort by the key (which gives ties to the lower number); they
// equal the selection of the largest remaining key with a search started from -1.0 for every
// key above -1 (radii and axes are positive).
void ORDCIR(const Store& store, NestingData& nesting) {
  const int n = store.ncircles;
  nesting.circleorder.assign(At(n) + 1, 0);
  std::iota(nesting.circleorder.begin() + 1, nesting.circleorder.end(), 1);
  std::stable_sort(nesting.circleorder.begin() + 1, nesting.circleorder.end(),
                   [&](int a, int b) { return store.CIRCLEDATA(a).rc > store.CIRCLEDATA(b).rc; });
  nesting.circleposition.assign(At(n) + 1, 0);
  // The inverse list: radii 2, 5, 5 give the order 2, 3, 1 and the positions 3, 1, 2.
  for (int p = 1; p <= n; ++p) nesting.circleposition[At(nesting.circleorder[At(p)])] = p;
}

void ORDELLPS(const Store& store, NestingData& nesting) {
  const int n = store.nellipses;
  nesting.ellipseorder.assign(At(n) + 1, 0);
  std::iota(nesting.ellipseorder.begin() + 1, nesting.ellipseorder.end(), 1);
  std::stable_sort(nesting.ellipseorder.begin() + 1, nesting.ellipseorder.end(), [&](int a, int b) {
    const EllipseRecord& ea = store.ELLIPSEDATA(a);
    const EllipseRecord& eb = store.ELLIPSEDATA(b);
    const bool lakeA = ea.subtype == kEllipseLake;
    const bool lakeB = eb.subtype == kEllipseLake;
    if (lakeA != lakeB) return lakeA;
    // Two lakes compare as equal, so the stable sort keeps them in number order.
    return !lakeA && ea.ae > eb.ae;
  });
}

// Even with the caller's own tables this writes line kinds and edge flags into the store, so it
// must not run while another thread evaluates that store.
void INIT_OMEGAW(Store& store, NestingData& nesting, FGTables& fg) {
  SETLINEKINDS(store);
  ORDERINH(store, nesting);
  ORDCIR(store, nesting);
  ORDELLPS(store, nesting);
  F_AND_G(fg);
  SETLINECONSTANTS(store);
}

void INIT_OMEGAW(Store& store) { INIT_OMEGAW(store, store.NESTINGDATA, store.FGTABLES); }

}  // namespace tovel
