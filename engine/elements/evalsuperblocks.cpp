#include "elements/evalsuperblocks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <stdexcept>

#include "base/constants.h"
#include "base/index.h"
#include "elements/areasink.h"
#include "elements/circle.h"
#include "elements/line.h"
#include "elements/linetype.h"
#include "elements/nesting.h"
#include "elements/superblocks.h"
#include "elements/superblocksupkeep.h"
#include "elements/uniform.h"
#include "elements/well.h"

namespace tovel {

namespace {

bool On(int logical) { return (logical & 1) != 0; }

// The element functions test their wanted flags for exactly -1.
int Wanted(int logical) { return On(logical) ? -1 : 0; }

// The point moved off the end points of a line element as the winding sum moves it.
complex OffTheEnds(complex z, const LineRecord& line) {
  const complex z1(line.x1, line.y1), z2(line.x2, line.y2);
  const double d1 = std::abs(z - z1);
  if (d1 < kLineEndGuard) return d1 >= kCoincide ? z1 + (z - z1) * (kLineEndGuard / d1) : z1 - complex(0.0, kLineEndGuard);
  const double d2 = std::abs(z - z2);
  if (d2 < kLineEndGuard) return d2 >= kCoincide ? z2 + (z - z2) * (kLineEndGuard / d2) : z2 - complex(0.0, kLineEndGuard);
  return z;
}

// Position of circle c in the circle order: from the order's inverse when it belongs to this
// order (ORDCIR builds both), otherwise by a search of the order.
int PositionInOrder(const NestingData& nesting, int ncircles, int c) {
  const std::vector<int>& order = nesting.circleorder;
  const std::vector<int>& position = nesting.circleposition;
  const auto uc = At(c);
  if (uc < position.size()) {
    const int p = position[uc];
    if (p >= 1 && p <= ncircles && order[At(p)] == c) return p;
  }
  for (int p = 1; p <= ncircles; ++p)
    if (order[At(p)] == c) return p;
  return 0;
}

// One evaluation: the sums and the circles found to contain the point.
class Evaluation {
 public:
  Evaluation(const Store& store, const FGTables& fg, const EVALMASK& mask, complex z)
      : store_(store),
        fg_(fg),
        mask_(mask),
        z_(z),
        zref_(store.FARFIELDDATA.xref, store.FARFIELDDATA.yref),
        wantO_(Wanted(mask.wantOmega)),
        wantW_(Wanted(mask.wantW)) {}

  complex omega{}, W{};

  // A line element other than E; returns whether it was evaluated.
  bool line(int l) {
    if (l == mask_.E) return false;
    const LineRecord& line = store_.LINEDATA(l);
    int isSink, hasEnds, singleEnd;
    GET_TYPE(line.kind, isSink, hasEnds, singleEnd);
    complex o, w;
    OW_LINE(z_, line, fg_, nullptr, zref_, mask_.forceNear, isSink, hasEnds, singleEnd, wantO_, wantW_, o, w);
    if (wantO_) omega += o;
    if (wantW_) W += w;
    return true;
  }

  // A member circle, from its record.
  void circle(int c) {
    const CircleRecord& r = store_.CIRCLEDATA(c);
    circle(c, complex(r.xc, r.yc), r.rc, static_cast<std::int16_t>(r.order), r.A.data());
  }

  // The inside circles of a deepest-level block, from their packed copy (the record's
  // coefficients with which the block expansions were last built); contiguous, so a near
  // block costs its arithmetic rather than one scattered record per member.
  void packedCircles(const SuperBlockRecord& b) {
    if (b.packedcircles.empty()) {
      for (int c : b.insidecircles) circle(c);
      return;
    }
    const complex* p = b.packedcircles.data();
    for (int c : b.insidecircles) {
      const int n = static_cast<int>(p[1].imag());
      circle(c, p[0], p[1].real(), n, p + 2);
      p += n + 3;
    }
  }

  // The last containing circle in the circle order. A circle that contains the point is never
  // an inside member of a far block (its disc would reach into that block's circle), so the
  // circles visited hold every containing circle; the order decides between nested ones.
  int containingCircle(const NestingData& nesting) const {
    const std::vector<int>& circleOrder = nesting.circleorder;
    if (ncontaining_ <= 1) return ncontaining_ == 1 ? containing_[0] : 0;
    if (static_cast<int>(circleOrder.size()) <= store_.ncircles) throw std::logic_error("circle order not prepared");
    if (ncontaining_ <= kMaxContaining) {
      auto position = [&](int c) { return PositionInOrder(nesting, store_.ncircles, c); };
      return *std::max_element(containing_.begin(), containing_.begin() + ncontaining_,
                               [&](int a, int b) { return position(a) < position(b); });
    }
    int found = 0;
    for (int p = 1; p <= store_.ncircles; ++p) {
      const int c = circleOrder[At(p)];
      if (!TAKESPART(mask_.circleMode, mask_.listedCircles, mask_.nListedCircles, c)) continue;
      const CircleRecord& r = store_.CIRCLEDATA(c);
      if (cx::Modulus2(z_ - complex(r.xc, r.yc)) / (r.rc * r.rc) < 1.0) found = c;
    }
    return found;
  }

 private:
  // Circle c unless the mask lists it: the outside series at |zeta| >= 1, else the inside one.
  void circle(int c, complex zc, double rc, int n, const complex* a) {
    if (mask_.nListedCircles > 0 && !TAKESPART(0, mask_.listedCircles, mask_.nListedCircles, c)) return;
    const complex zeta = (z_ - zc) / rc;
    complex o;
    if (cx::Modulus2(zeta) >= 1.0)
      OUTSIDE(o, zeta, n, a);
    else
      INSIDE(o, zeta, n, a);
    omega += o;
    if (cx::Modulus2(z_ - zc) / (rc * rc) < 1.0) {
      if (ncontaining_ < kMaxContaining) containing_[At(ncontaining_)] = c;
      ++ncontaining_;
    }
  }

  static constexpr int kMaxContaining = 16;
  const Store& store_;
  const FGTables& fg_;
  const EVALMASK& mask_;
  const complex z_;
  const complex zref_;
  const int wantO_, wantW_;
  int ncontaining_ = 0;
  std::array<int, kMaxContaining> containing_{};
};

// Omega of a block expansion at z outside its circle.
complex Expansion(const SuperBlockRecord& b, int N, complex z) {
  const complex zeta = (z - b.centre) / b.radius;
  const complex w = cx::Reciprocal(zeta);
  complex sum = b.a[0], power(1.0, 0.0);
  for (int k = 1; k <= N; ++k) {
    power = cx::Times(power, w);
    sum += cx::Times(b.a[At(k)], power);
  }
  if (b.Q != 0.0) sum += (b.Q * 0.5 * pi_inv) * cx::Plog(zeta);
  return sum;
}

}  // namespace

void EVALSUPERBLOCKS(const Store& store, const NestingData& nesting, const FGTables& fg, const EVALMASK& mask, complex z,
                     PointEval& out) {
  if (!SuperblocksBuilt(store)) {
    SumDirectly(store, nesting, fg, z, mask, out);
    return;
  }
  BringSuperblocksCurrent(store);
  const SuperBlockData& sb = store.SUPERBLOCKDATA;
  const SolverSettings& settings = store.SOLVERSETTINGS;
  const int N = settings.superorder;
  const int wantO = Wanted(mask.wantOmega);
  const int wantW = Wanted(mask.wantW);
  Evaluation e(store, fg, mask, z);

  // Constant, uniform flow and wells.
  if (On(mask.wellsOn)) {
    const FarFieldData& far = store.FARFIELDDATA;
    const complex zref(far.xref, far.yref);
    e.omega = complex(far.constant, 0.0);
    complex o, w;
    OW_UNIFORM(z, complex(far.Qx0, far.Qy0), zref, wantO, wantW, o, w);
    e.omega += o;
    for (int i = 1; i <= store.nwells; ++i) {
      const WellRecord& well = store.WELLDATA(i);
      o = complex(0.0, 0.0);
      OW_WELL(z, complex(well.xw, well.yw), zref, well.q, well.rw, wantO, wantW, o, w, out.inwell);
      e.omega += o;
    }
  }

  BlockLists lists;
  INSIDEBLOCK(sb, settings.nestlevel, z, lists);
  auto blockOf = [&](int code) -> const SuperBlockRecord& { return sb.block(sb.lookup[At(code)]); };

  // Far blocks: their expansions, then their straddling members one by one.
  for (int i = 1; i <= lists.nfar; ++i) e.omega += Expansion(blockOf(lists.far[At(i)]), N, z);
  for (int i = 1; i <= lists.nfar; ++i) {
    const SuperBlockRecord& b = blockOf(lists.far[At(i)]);
    for (int l : b.straddlinglines)
      if (e.line(l)) ++out.straddling;
    for (int c : b.straddlingcircles) e.circle(c);
  }

  // Near blocks of the deepest level: every member.
  for (int i = 1; i <= lists.nnear; ++i) {
    const SuperBlockRecord& b = blockOf(lists.near[At(i)]);
    for (int l : b.insidelines) e.line(l);
    for (int l : b.straddlinglines) e.line(l);
    e.packedCircles(b);
    for (int c : b.straddlingcircles) e.circle(c);
  }

  // Boundaries of the area sinks.
  for (int a = 1; a <= store.nareas; ++a) {
    const AreaSinkRecord& area = store.AREASINKDATA(a);
    for (int s : {area.outerstring, area.innerstring}) {
      if (s < 1 || s > store.nstrings) continue;
      const StringRecord& string = store.STRINGDATA(s);
      for (int k = 1; k <= string.nlines; ++k) e.line(string.line(k));
    }
  }

  // Containment in inhomogeneity strings (in nesting order) and area sinks.
  std::size_t next = 0;
  for (int i = 1; i <= store.nstrings; ++i) {
    const int type = store.STRINGDATA(i).type;
    int s = i;
    if (type == kInhomogeneity) {
      if (++next >= nesting.nestOrder.size()) throw std::logic_error("nesting order not prepared");
      s = nesting.nestOrder[next];
    } else if (type != kAreaOuter) {
      continue;
    }
    const StringRecord& string = store.STRINGDATA(s);
    double sum = 0.0;
    for (int k = 1; k <= string.nlines; ++k) sum += WINDINGANGLE(z, store.LINEDATA(string.line(k)));
    if (!(sum > kInsideAngle)) continue;
    if (type == kInhomogeneity) {
      out.inhomogeneity = s;
      continue;
    }
    const complex p = string.nlines >= 1 ? OffTheEnds(z, store.LINEDATA(string.line(string.nlines))) : z;
    for (int a = 1; a <= store.nareas; ++a) {
      const AreaSinkRecord& area = store.AREASINKDATA(a);
      if (area.outerstring != s) continue;
      out.area = a;
      complex o, w;
      double rate = 0.0;
      MQUADRIC(p, o, w, rate, area);
      out.rate += rate;
      if (wantO) e.omega += o;
      if (wantW) e.W += w;
    }
  }
  if (out.inhomogeneity != 0) out.K = store.STRINGDATA(out.inhomogeneity).conductivity;

  out.circle = e.containingCircle(nesting);
  if (out.circle != 0) out.K = store.CIRCLEDATA(out.circle).kc;

  if (On(mask.ellipsesOn)) {
    complex o, w;
    int lake = 0;
    OMWELLIPS(store, nesting.ellipseorder, z, mask, o, w, out.ellipse, lake);
    if (wantO) e.omega += o;
    if (wantW) e.W += w;
    if (out.ellipse != 0) out.K = store.ELLIPSEDATA(out.ellipse).ke;
    if (lake != 0) out.K = 0.0;
  }
  out.omega = e.omega;
  out.W += e.W;
}

}  // namespace tovel
