/*
 * Sums the complex potential omega and the discharge W of the elements at one point, and finds
 * which elements contain it and the conductivity K there. OMEGAW sends a call either to the
 * superblocks or to SumDirectly, which runs OMWLINE, OMWCIRCLE and OMWELLIPS in turn and adds
 * their results. An EVALMASK selects the elements that take part. Containers are visited before
 * what lies inside them, so the last hit is the innermost; this needs the orders that INIT_OMEGAW
 * prepares.
 */
#include "elements/omegaw.h"

#include <cmath>
#include <cstdint>
#include <stdexcept>

#include "base/constants.h"
#include "base/index.h"
#include "elements/areasink.h"
#include "elements/circle.h"
#include "elements/ellipse.h"
#include "elements/ellipsecoords.h"
#include "elements/evalsuperblocks.h"
#include "elements/line.h"
#include "elements/linetype.h"
#include "elements/nesting.h"
#include "elements/uniform.h"
#include "elements/well.h"

namespace tovel {

namespace {

// Entries start at index 1. The vector is never shrunk, so after a reset of the count it may hold
// old entries, and only the first count of them are valid. A full list throws before anything
// changes.
void Append(std::vector<int>& list, int& count, int x, int capacity) {
  if (count + 1 > capacity) throw std::out_of_range("evaluation mask list beyond the family's capacity");
  ++count;
  if (static_cast<int>(list.size()) <= count) list.resize(At(count) + 1, 0);
  list[At(count)] = x;
}

// Only the lowest bit counts: -1 and 1 are on, 0 and 2 are off.
bool On(int logical) { return (logical & 1) != 0; }

// The element functions test their wanted flags for exactly -1.
int Wanted(int logical) { return On(logical) ? -1 : 0; }

}  // namespace

void EVALMASK::listString(int s) { Append(listedStrings, nListedStrings, s, maxstings); }
void EVALMASK::listCircle(int c) { Append(listedCircles, nListedCircles, c, maxcircles); }
void EVALMASK::listEllipse(int e) { Append(listedEllipses, nListedEllipses, e, maxellipses); }

void ALLACTIVE(EVALMASK& mask) {
  mask.wantOmega = mask.wantW = -1;
  mask.linesOn = mask.circlesOn = mask.ellipsesOn = mask.wellsOn = -1;
  mask.spare = -1;
  // Mode 0 with empty lists leaves nothing out, and E = 0 matches no element because numbering
  // starts at 1. The lists keep their old storage; the zero counts make it irrelevant.
  mask.stringMode = mask.circleMode = mask.ellipseMode = 0;
  mask.singleLine = 0;
  mask.E = 0;
  mask.nListedStrings = mask.nListedCircles = mask.nListedEllipses = 0;
  mask.forceNear = 0;
}

// In mode 0 the list names what is left out, in any other mode what takes part. With 3 listed,
// element 3 is skipped in mode 0 and is the only one used in mode 1; an empty list means everyone
// or no one respectively.
bool TAKESPART(int mode, const std::vector<int>& list, int count, int x) {
  bool listed = false;
  for (int k = 1; k <= count && !listed; ++k) listed = list[At(k)] == x;
  return mode == 0 ? !listed : listed;
}

void OMWLINE(const Store& store, const NestingData& nesting, const FGTables& fg, complex z, const EVALMASK& mask,
             complex& omega, complex& W, int& areaIndex, double& areaRate, int& inWell, int& stringIndex,
             const LeftOut* leftOut) {
  omega = W = complex(0.0, 0.0);
  areaRate = 0.0;
  areaIndex = inWell = stringIndex = 0;
  const int wantO = Wanted(mask.wantOmega);
  const int wantW = Wanted(mask.wantW);
  const FarFieldData& far = store.FARFIELDDATA;
  const complex zref(far.xref, far.yref);
  complex o, w;

  // The uniform flow and the constant of the potential belong to this switch too, so turning the
  // wells off removes them as well.
  if (On(mask.wellsOn)) {
    OW_UNIFORM(z, complex(far.Qx0, far.Qy0), zref, wantO, wantW, o, w);
    if (wantO) omega = complex(far.constant, 0.0) + o;
    if (wantW) W = w;
    for (int i = 1; i <= store.nwells; ++i) {
      if (leftOut != nullptr && leftOut->well(i)) continue;
      const WellRecord& well = store.WELLDATA(i);
      OW_WELL(z, complex(well.xw, well.yw), zref, well.q, well.rw, wantO, wantW, o, w, inWell);
      if (wantO) omega += o;
      if (wantW) W += w;
    }
  }

  std::size_t next = 0;  // position in the nesting order
  for (int i = 1; i <= store.nstrings; ++i) {
    int s = i;
    if (store.STRINGDATA(i).type == kInhomogeneity) {
      // Inhomogeneities fill their slots in nesting order while other strings keep their own
      // place. If strings 1 and 3 are inhomogeneities and nestOrder gives 3, 1, the visits run 3,
      // 2, 1. The position advances before the mask is consulted, so a string left out still uses
      // up its entry.
      if (++next >= nesting.nestOrder.size()) throw std::logic_error("nesting order not prepared");
      s = nesting.nestOrder[next];
    }
    if (!TAKESPART(mask.stringMode, mask.listedStrings, mask.nListedStrings, s)) continue;
    const StringRecord& string = store.STRINGDATA(s);
    const bool closed = string.type == kInhomogeneity || string.type == kAreaOuter;
    double sum = 0.0;
    for (int k = 1; k <= string.nlines; ++k) {
      const int l = string.line(k);
      if (leftOut != nullptr && leftOut->line(l)) continue;
      const LineRecord& line = store.LINEDATA(l);
      // With singleLine 0 every element but E contributes; otherwise E alone does.
      const bool takes = mask.singleLine == 0 ? l != mask.E : l == mask.E;
      if (!takes) {
        // Containment is geometry: an element left out still bounds the string.
        if (closed) sum += WINDINGANGLE(z, line);
        continue;
      }
      int isSink, hasEnds, singleEnd;
      GET_TYPE(line.kind, isSink, hasEnds, singleEnd);
      // Open strings ask for no angle, so theirs stays 0 and the sum is used for closed strings
      // only.
      double angle = 0.0;
      OW_LINE(z, line, fg, closed ? &angle : nullptr, zref, mask.forceNear, isSink, hasEnds, singleEnd, wantO, wantW,
              o, w);
      if (wantO) omega += o;
      if (wantW) W += w;
      sum += angle;
    }
    // Written as a negation so that a NaN sum also counts as outside.
    if (!closed || !(sum > kInsideAngle)) continue;
    if (string.type == kInhomogeneity) {
      // Later hits overwrite earlier ones; with the outside-in order the innermost inhomogeneity
      // remains.
      stringIndex = s;
      continue;
    }
    // Several area sinks may share this outer string: their rates add up, while areaIndex keeps
    // the last one. A single-line request still reports the area but skips its influence.
    for (int a = 1; a <= store.nareas; ++a) {
      const AreaSinkRecord& area = store.AREASINKDATA(a);
      if (area.outerstring != s) continue;
      areaIndex = a;
      if (mask.singleLine != 0) continue;
      double rate = 0.0;
      MQUADRIC(z, o, w, rate, area);
      areaRate += rate;
      if (wantO) omega += o;
      if (wantW) W += w;
    }
  }
}

void OMWCIRCLE(const Store& store, const std::vector<int>& circleOrder, complex z, const EVALMASK& mask,
               complex& omega, complex& W, int& circleIndex, const LeftOut* leftOut) {
  omega = W = complex(0.0, 0.0);
  circleIndex = 0;
  const bool wantO = On(mask.wantOmega);
  const bool wantW = On(mask.wantW);
  // Index 0 is unused, so a prepared list has ncircles + 1 entries.
  if (static_cast<int>(circleOrder.size()) <= store.ncircles) throw std::logic_error("circle order not prepared");
  for (int p = 1; p <= store.ncircles; ++p) {
    const int c = circleOrder[At(p)];
    if (!TAKESPART(mask.circleMode, mask.listedCircles, mask.nListedCircles, c)) continue;
    if (leftOut != nullptr && leftOut->circle(c)) continue;
    const CircleRecord& circle = store.CIRCLEDATA(c);
    const complex zc(circle.xc, circle.yc);
    const complex zeta = (z - zc) / circle.rc;
    const int n = static_cast<std::int16_t>(circle.order);
    complex o, w;
    // zeta is the position in units of the radius from the centre: centre 10, radius 5 and z = 20
    // give zeta = 2, outside. A point exactly on the circle takes the outside series and does not
    // set circleIndex.
    if (cx::Modulus2(zeta) >= 1.0) {
      if (wantO) OUTSIDE(o, zeta, n, circle.A.data());
    } else {
      if (wantO) INSIDE(o, zeta, n, circle.A.data());
      circleIndex = c;
    }
    if (wantO) omega += o;
    if (wantW) {
      CI_W(w, z, zc, n, circle.A.data(), circle.rc);
      W += w;
    }
  }
}

void OMWELLIPS(const Store& store, const std::vector<int>& ellipseOrder, complex z, const EVALMASK& mask,
               complex& omega, complex& W, int& ellipseIndex, int& lakeIndex) {
  omega = W = complex(0.0, 0.0);
  ellipseIndex = lakeIndex = 0;
  const int wantO = Wanted(mask.wantOmega);
  const int wantW = Wanted(mask.wantW);
  if (static_cast<int>(ellipseOrder.size()) <= store.nellipses) throw std::logic_error("ellipse order not prepared");
  for (int p = 1; p <= store.nellipses; ++p) {
    const int e = ellipseOrder[At(p)];
    if (!TAKESPART(mask.ellipseMode, mask.listedEllipses, mask.nListedEllipses, e)) continue;
    const EllipseRecord& ellipse = store.ELLIPSEDATA(e);
    const double theta = ellipse.angle * pi / 180.0;
    // rot turns the offset from the centre into the ellipse's own axes: at 90 degrees rot is -i,
    // and an offset of i becomes 1 on the local x axis.
    const complex rot(std::cos(theta), -std::sin(theta));
    const complex local = cx::Times(z - complex(ellipse.xe, ellipse.ye), rot);
    double psi = 0.0, eta = 0.0;
    GETPSIANDETA(ellipse.fe, psi, eta, local.real(), local.imag());
    complex o, w;
    if (eta >= ellipse.eta0) {
      OMEGAOUTSIDE(local.real(), local.imag(), ellipse.fe, ellipse.outside.data(), ellipse.order, o, w, wantO, wantW,
                   ellipse.subtype, ellipse.etar);
    } else if (ellipse.subtype == kEllipseInhomogeneity) {
      ellipseIndex = e;
      OMEGAINSIDE(local.real(), local.imag(), ellipse.fe, ellipse.inside.data(), ellipse.order, o, w, wantO, wantW);
    } else {
      // Within a lake this ellipse adds nothing, and o and w hold no result, so the sums below
      // must be skipped. Only the index is passed back, from which SumDirectly sets K to 0.
      lakeIndex = e;
      continue;
    }
    if (wantO) omega += o;
    // W is a derivative with respect to position, so by the chain rule it takes the same factor
    // rot as the coordinates, not its conjugate.
    if (wantW) W += cx::Times(w, rot);
  }
}

void OMEGAW(const Store& store, const NestingData& nesting, const FGTables& fg, complex z, const EVALMASK& mask,
            PointEval& out) {
  // The superblock route needs a call without W, all families on, string and circle modes 0 and no
  // single-line request. Anything else goes to the direct sum.
  if (!On(mask.wantW) && mask.stringMode == 0 && mask.circleMode == 0 && On(mask.wellsOn) && On(mask.ellipsesOn) &&
      On(mask.circlesOn) && On(mask.linesOn) && store.SOLVERSETTINGS.superblocks && mask.singleLine == 0) {
    out = PointEval{};
    out.K = store.AQUIFERDATA.conductivity;
    EVALSUPERBLOCKS(store, nesting, fg, mask, z, out);
    return;
  }
  SumDirectly(store, nesting, fg, z, mask, out);
}

void SumDirectly(const Store& store, const NestingData& nesting, const FGTables& fg, complex z, const EVALMASK& mask,
                 PointEval& out, const LeftOut* leftOut) {
  out = PointEval{};
  out.K = store.AQUIFERDATA.conductivity;
  // OMWLINE also carries the wells and the uniform flow, so with linesOn off they drop out
  // whatever wellsOn says.
  if (On(mask.linesOn)) {
    OMWLINE(store, nesting, fg, z, mask, out.omega, out.W, out.area, out.rate, out.inwell, out.inhomogeneity,
            leftOut);
    if (out.inhomogeneity != 0) out.K = store.STRINGDATA(out.inhomogeneity).conductivity;
  }
  if (On(mask.circlesOn)) {
    // Each family function zeroes its outputs first, so passing out.omega and out.W here would
    // erase the line sums.
    complex o, w;
    OMWCIRCLE(store, nesting.circleorder, z, mask, o, w, out.circle, leftOut);
    out.omega += o;
    out.W += w;
    // Later families override K: with 10 for the aquifer, 5 for an inhomogeneity and 2 for a
    // circle around the point, K ends as 2. An ellipse overrides that, and a lake comes last.
    if (out.circle != 0) out.K = store.CIRCLEDATA(out.circle).kc;
  }
  if (On(mask.ellipsesOn)) {
    complex o, w;
    int lake = 0;
    OMWELLIPS(store, nesting.ellipseorder, z, mask, o, w, out.ellipse, lake);
    out.omega += o;
    out.W += w;
    if (out.ellipse != 0) out.K = store.ELLIPSEDATA(out.ellipse).ke;
    if (lake != 0) out.K = 0.0;
  }
}

// Uses the store's own tables, which INIT_OMEGAW(store) fills; without prepared orders the direct
// sum throws as soon as it meets an inhomogeneity.
void OMEGAW(const Store& store, complex z, const EVALMASK& mask, PointEval& out) {
  OMEGAW(store, store.NESTINGDATA, store.FGTABLES, z, mask, out);
}

}  // namespace tovel
