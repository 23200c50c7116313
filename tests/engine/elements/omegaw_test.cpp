/*
 * Compares OMEGAW with an independent sum of the element functions. Evaluate rebuilds the
 * potential, discharge, rate, conductivity and containing elements at a point piece by piece, and
 * the mask tests add up the pieces that a given EVALMASK should let through. The fixture builds a
 * model with coefficients and then runs INIT_OMEGAW, which has to precede OMEGAW because the
 * evaluation throws without a nesting order. Further tests pin down containment when elements are
 * left out, the well flag, evaluation with superblocks on, a closed-form solution and the
 * resetting of a mask.
 */
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <random>

#include "base/constants.h"
#include "elements/areasink.h"
#include "elements/circle.h"
#include "elements/ellipse.h"
#include "elements/ellipsecoords.h"
#include "elements/line.h"
#include "elements/nesting.h"
#include "elements/omegaw.h"
#include "elements/orientation.h"
#include "elements/uniform.h"
#include "elements/well.h"
#include "modelfixture.h"

namespace {

using namespace tovel;
using modelfixture::Builder;

// One contribution: o is compared with the omega of OMEGAW and w with its W.
struct Part {
  complex o, w;
};

// Ray-casting containment of a point in the polygon through the string's start points.
bool InPolygon(const Store& s, int string, complex z) {
  const StringRecord& r = s.STRINGDATA(string);
  bool in = false;
  for (int k = 1; k <= r.nlines; ++k) {
    const LineRecord& l = s.LINEDATA(r.line(k));
    // An end exactly at the height of z counts as below, so a vertex shared by two edges is not
    // counted twice. Horizontal edges fail the test, which also keeps the division below away from
    // zero.
    if ((l.y1 > z.imag()) != (l.y2 > z.imag())) {
      const double x = l.x1 + (z.imag() - l.y1) * (l.x2 - l.x1) / (l.y2 - l.y1);
      if (z.real() < x) in = !in;
    }
  }
  return in;
}

// The model's contributions at a point, element by element, from the element functions.
struct Pieces {
  // Also holds the far-field constant and the uniform flow, so these come and go with the wells in
  // the mask cases.
  Part wells;
  std::map<int, Part> lines, areas, circles, ellipses;
  std::map<int, int> stringOf;  // line -> string
  double rate = 0.0;
  int inhomogeneity = 0, area = 0, circle = 0, ellipse = 0, lake = 0;
  double K = 0.0;
};

// Containment is worked out here by ray casting and by size, without the nesting orders that
// OMEGAW depends on, so that an error in those orders shows up as a difference.
Pieces Evaluate(const Store& s, const FGTables& fg, complex z) {
  Pieces p;
  const FarFieldData& far = s.FARFIELDDATA;
  const complex zref(far.xref, far.yref);
  complex o, w;
  // The two -1 arguments ask for both the potential and the discharge, here and in the calls
  // below.
  OW_UNIFORM(z, complex(far.Qx0, far.Qy0), zref, -1, -1, o, w);
  p.wells = {far.constant + o, w};
  for (int i = 1; i <= s.nwells; ++i) {
    const WellRecord& well = s.WELLDATA(i);
    int in = 0;
    OW_WELL(z, complex(well.xw, well.yw), zref, well.q, well.rw, -1, -1, o, w, in);
    p.wells.o += o;
    p.wells.w += w;
  }
  double smallest = 1e300;
  for (int i = 1; i <= s.nstrings; ++i) {
    const StringRecord& r = s.STRINGDATA(i);
    const int t = r.type;
    // Types 4 and 7 are in neither list, so they are passed to OW_LINE as sinks without end terms.
    const bool doublet = t == 1 || t == 3 || t == 6 || t == 9 || t == 11;
    const bool ends = t == 2 || t == 5 || t == 8 || t == 10 || t == 12 || t == 13;
    for (int k = 1; k <= r.nlines; ++k) {
      double angle = 0.0;
      OW_LINE(z, s.LINEDATA(r.line(k)), fg, &angle, zref, 0, doublet ? 0 : 1, ends ? 1 : 0, 0, -1, -1, o, w);
      p.lines[r.line(k)] = {o, w};
      p.stringOf[r.line(k)] = i;
    }
    // The smallest enclosing polygon wins. The area is taken without its sign, so the direction of
    // the boundary plays no part in the choice.
    if (t == kInhomogeneity && InPolygon(s, i, z) && std::abs(SIGNEDAREA2(s, i)) < smallest) {
      smallest = std::abs(SIGNEDAREA2(s, i));
      p.inhomogeneity = i;
    }
  }
  for (int a = 1; a <= s.nareas; ++a) {
    // Outside its outer string an area sink adds nothing of its own; the lines of its strings have
    // already been summed above.
    if (!InPolygon(s, s.AREASINKDATA(a).outerstring, z)) continue;
    double rate = 0.0;
    MQUADRIC(z, o, w, rate, s.AREASINKDATA(a));
    p.areas[a] = {o, w};
    p.rate += rate;
    p.area = a;
  }
  double smallestRadius = 1e300;
  for (int c = 1; c <= s.ncircles; ++c) {
    const CircleRecord& r = s.CIRCLEDATA(c);
    const complex zc(r.xc, r.yc);
    const complex zeta = (z - zc) / r.rc;
    // In coordinates scaled by the radius the circle is the unit circle. A point exactly on it is
    // treated as outside.
    if (std::abs(zeta) < 1.0) {
      INSIDE(o, zeta, r.order, r.A.data());
      // Nested circles all contribute to the sum, but the one with the smallest radius sets the
      // conductivity.
      if (r.rc < smallestRadius) {
        smallestRadius = r.rc;
        p.circle = c;
      }
    } else {
      OUTSIDE(o, zeta, r.order, r.A.data());
    }
    CI_W(w, z, zc, r.order, r.A.data(), r.rc);
    p.circles[c] = {o, w};
  }
  for (int e = 1; e <= s.nellipses; ++e) {
    const EllipseRecord& r = s.ELLIPSEDATA(e);
    const double th = r.angle * pi / 180.0;
    // Moves the point to the ellipse's centre and turns it back by the ellipse's angle. With an
    // angle of 90 degrees, a point 1 above the centre becomes local (1, 0), on the first axis.
    const complex local = (z - complex(r.xe, r.ye)) * std::polar(1.0, -th);
    const double x = local.real(), y = local.imag();
    const bool in = x * x / (r.ae * r.ae) + y * y / (r.be * r.be) < 1.0;
    // Inside a lake or reservoir neither function below is called, so these zeros are its
    // contribution.
    o = w = 0.0;
    if (!in) {
      OMEGAOUTSIDE(x, y, r.fe, r.outside.data(), r.order, o, w, -1, -1, r.subtype, r.etar);
    } else if (r.subtype == kEllipseInhomogeneity) {
      OMEGAINSIDE(x, y, r.fe, r.inside.data(), r.order, o, w, -1, -1);
      p.ellipse = e;
    } else {
      p.lake = e;
    }
    // The discharge is a derivative with respect to z while the functions work in local
    // coordinates, so the chain rule brings in the factor of the rotation. The potential needs no
    // such factor.
    p.ellipses[e] = {o, w * std::polar(1.0, -th)};
  }
  // Later assignments override earlier ones: aquifer, polygon, circle, ellipse and finally lake,
  // where the conductivity is 0.
  p.K = s.AQUIFERDATA.conductivity;
  if (p.inhomogeneity) p.K = s.STRINGDATA(p.inhomogeneity).conductivity;
  if (p.circle) p.K = s.CIRCLEDATA(p.circle).kc;
  if (p.ellipse) p.K = s.ELLIPSEDATA(p.ellipse).ke;
  if (p.lake) p.K = 0.0;
  return p;
}

// The test framework builds a fresh fixture for each test, so one that alters store_ does not
// affect the others.
class OmegawModel : public ::testing::Test {
 protected:
  void SetUp() override {
    modelfixture::EveryKind(store_);
    std::mt19937_64 rng(11);
    modelfixture::FillCoefficients(store_, rng, modelfixture::Exact, false);
    INIT_OMEGAW(store_);
  }
  Store store_;
};

// A mask setting paired with the pieces it should leave in the sum; set starts from a default
// EVALMASK.
struct MaskCase {
  const char* name;
  std::function<void(EVALMASK&)> set;
  // Which pieces take part.
  bool wells, areas;
  std::function<bool(int line, int string)> line;
  std::function<bool(int)> circle, ellipse;
};

TEST_F(OmegawModel, EqualsTheSumOfTheElementFunctionsForEveryMask) {
  // This is a line number in the whole store, which is what mask.E takes, not a position within
  // the string.
  const int E = store_.STRINGDATA(12).line(2);  // an element of the inner inhomogeneity
  auto all = [](int) { return true; };
  auto none = [](int) { return false; };
  auto allLines = [](int, int) { return true; };
  auto noLines = [](int, int) { return false; };
  const std::vector<MaskCase> cases = {
      {"everything", [](EVALMASK&) {}, true, true, allLines, all, all},
      {"lines off", [](EVALMASK& m) { m.linesOn = 0; }, false, false, noLines, all, all},
      {"wells off", [](EVALMASK& m) { m.wellsOn = 0; }, false, true, allLines, all, all},
      {"circles off", [](EVALMASK& m) { m.circlesOn = 0; }, true, true, allLines, none, all},
      {"ellipses off", [](EVALMASK& m) { m.ellipsesOn = 0; }, true, true, allLines, all, none},
      {"all but string 7",
       [](EVALMASK& m) { m.listString(7); }, true, true, [](int, int s) { return s != 7; }, all, all},
      {"only strings 1 and 12",
       [](EVALMASK& m) {
         // A nonzero mode turns the list round: the listed strings are the ones kept instead of
         // the ones dropped.
         m.stringMode = -1;
         m.listString(1);
         m.listString(12);
       },
       true, false, [](int, int s) { return s == 1 || s == 12; }, all, all},
      {"all but circle 2", [](EVALMASK& m) { m.listCircle(2); }, true, true, allLines, [](int c) { return c != 2; }, all},
      {"only circle 2",
       [](EVALMASK& m) {
         m.circleMode = -1;
         m.listCircle(2);
       },
       true, true, allLines, [](int c) { return c == 2; }, all},
      {"all but ellipse 1", [](EVALMASK& m) { m.listEllipse(1); }, true, true, allLines, all, [](int e) { return e != 1; }},
      {"only ellipse 3",
       [](EVALMASK& m) {
         // Here the mode is 1 and not -1 as for circles and strings; both values select the listed
         // elements only.
         m.ellipseMode = 1;
         m.listEllipse(3);
       },
       true, true, allLines, all, [](int e) { return e == 3; }},
      {"all but line E", [E](EVALMASK& m) { m.E = E; }, true, true, [E](int l, int) { return l != E; }, all, all},
      {"only line E",
       [E](EVALMASK& m) {
         // The flag changes the meaning of E: without it E is the one line left out, with it the
         // one line kept. Circles and ellipses still take part.
         m.singleLine = -1;
         m.E = E;
       },
       true, false, [E](int l, int) { return l == E; }, all, all},
  };
  std::mt19937_64 rng(5);
  const auto points = modelfixture::Points(300, rng);
  for (const MaskCase& c : cases) {
    EVALMASK mask;
    c.set(mask);
    for (const complex z : points) {
      const Pieces p = Evaluate(store_, store_.FGTABLES, z);
      complex o, w;
      double size = 0.0;
      auto add = [&](const Part& part) {
        o += part.o;
        w += part.w;
        // Magnitudes are added so that the tolerance follows the size of the terms and not of
        // their sum. Terms of 1000 and -1000 cancel to 0, yet the tolerance is 1e-12 * 2001, about
        // 2e-9.
        size += std::abs(part.o) + std::abs(part.w);
      };
      if (c.wells) add(p.wells);
      for (const auto& [l, part] : p.lines)
        if (c.line(l, p.stringOf.at(l))) add(part);
      if (c.areas)
        for (const auto& [a, part] : p.areas) add(part);
      for (const auto& [i, part] : p.circles)
        if (c.circle(i) && mask.circlesOn) add(part);
      for (const auto& [i, part] : p.ellipses)
        if (c.ellipse(i) && mask.ellipsesOn) add(part);
      PointEval out;
      OMEGAW(store_, z, mask, out);
      const double tol = 1e-12 * (1.0 + size);
      // ASSERT ends the test at the first mismatch, which avoids a flood of messages from 13 cases
      // at 300 points each.
      ASSERT_LE(std::abs(out.omega - o), tol) << c.name << " at " << z;
      ASSERT_LE(std::abs(out.W - w), tol) << c.name << " at " << z;
      // Evaluate finds the containing elements without regard to the mask, so they can be compared
      // only where no whole element is masked out. That leaves the cases "everything" and "all but
      // line E".
      if (c.wells && c.areas && mask.circlesOn && mask.ellipsesOn && mask.nListedStrings == 0 &&
          mask.nListedCircles == 0 && mask.nListedEllipses == 0) {
        EXPECT_EQ(out.inhomogeneity, p.inhomogeneity) << c.name << " at " << z;
        EXPECT_EQ(out.area, p.area) << c.name << " at " << z;
        EXPECT_EQ(out.circle, p.circle) << c.name << " at " << z;
        EXPECT_EQ(out.ellipse, p.ellipse) << c.name << " at " << z;
        EXPECT_EQ(out.K, p.K) << c.name << " at " << z;
        EXPECT_NEAR(out.rate, p.rate, 1e-15) << c.name << " at " << z;
      }
    }
  }
}

TEST_F(OmegawModel, WantedFlagsLeaveTheOtherOutputZero) {
  std::mt19937_64 rng(6);
  for (const complex z : modelfixture::Points(50, rng)) {
    EVALMASK both, omegaOnly, wOnly;
    omegaOnly.wantW = 0;
    wOnly.wantOmega = 0;
    PointEval a, b, c;
    OMEGAW(store_, z, both, a);
    OMEGAW(store_, z, omegaOnly, b);
    OMEGAW(store_, z, wOnly, c);
    // Switching off one output must not disturb the other, down to the last bit, hence the exact
    // comparison.
    EXPECT_EQ(b.omega, a.omega);
    EXPECT_EQ(b.W, complex(0.0, 0.0));
    EXPECT_EQ(c.W, a.W);
    EXPECT_EQ(c.omega, complex(0.0, 0.0));
  }
}

TEST_F(OmegawModel, ConductivityAndContainingElements) {
  struct Case {
    complex z;
    int inhomogeneity, circle, ellipse, area;
    double K;
  };
  // Columns are the point, then the expected inhomogeneity, circle, ellipse and area sink, then K.
  // Lake and reservoir points report ellipse 0 and show up only through K = 0, and area sinks keep
  // the aquifer's 5.0.
  const std::vector<Case> cases = {
      {{-45.0, -40.0}, 0, 0, 0, 0, 5.0},        // aquifer
      {{2.0, 2.0}, 11, 0, 0, 0, 2.0},           // outer inhomogeneity
      {{8.0, 8.0}, 12, 0, 0, 0, 8.0},           // inner, later in nesting order
      {{35.0, 40.0}, 0, 1, 0, 0, 3.0},          // large circle
      {{42.5, 41.0}, 0, 2, 0, 0, 0.5},          // small circle inside it
      {{-30.0, 40.0}, 0, 0, 1, 0, 0.7},         // elliptical inhomogeneity
      {{-10.0, 50.0}, 0, 0, 0, 0, 0.0},         // lake
      {{15.0, 50.0}, 0, 0, 0, 0, 0.0},          // reservoir
      {{-25.0, -8.0}, 0, 0, 0, 1, 5.0},         // area sink
      {{53.0, -7.0}, 0, 0, 0, 2, 5.0},          // reservoir area sink
  };
  for (const Case& c : cases) {
    EVALMASK mask;
    PointEval out;
    OMEGAW(store_, c.z, mask, out);
    EXPECT_EQ(out.inhomogeneity, c.inhomogeneity) << c.z;
    EXPECT_EQ(out.circle, c.circle) << c.z;
    EXPECT_EQ(out.ellipse, c.ellipse) << c.z;
    EXPECT_EQ(out.area, c.area) << c.z;
    EXPECT_EQ(out.K, c.K) << c.z;
    EXPECT_EQ(out.inwell, 0);
    if (c.area) {
      double rate = 0.0;
      complex o, w;
      // Each listed area sink point lies in a single sink, so the rate must equal that sink's own
      // value exactly.
      MQUADRIC(c.z, o, w, rate, store_.AREASINKDATA(c.area));
      EXPECT_EQ(out.rate, rate);
    } else {
      EXPECT_EQ(out.rate, 0.0);
    }
  }
}

TEST_F(OmegawModel, LeavingOutAnElementKeepsItsBoundaryForContainment) {
  EVALMASK mask;
  mask.E = store_.STRINGDATA(12).line(1);
  PointEval out;
  OMEGAW(store_, {8.0, 8.0}, mask, out);
  // Skipping one line removes its contribution but leaves the polygon closed for the inside test,
  // so the point keeps string 12 and its conductivity 8.
  EXPECT_EQ(out.inhomogeneity, 12);
  EXPECT_EQ(out.K, 8.0);
  // An area sink whose boundary element is left out still holds the point and its rate.
  mask.E = store_.STRINGDATA(store_.AREASINKDATA(1).outerstring).line(1);
  OMEGAW(store_, {-25.0, -8.0}, mask, out);
  EXPECT_EQ(out.area, 1);
  EXPECT_GT(std::abs(out.rate), 0.0);
  // A string that is left out does not hold the point.
  EVALMASK without;
  without.listString(12);
  OMEGAW(store_, {8.0, 8.0}, without, out);
  EXPECT_EQ(out.inhomogeneity, 11);
  EXPECT_EQ(out.K, 2.0);
}

TEST_F(OmegawModel, SingleLineModeGivesNoAreaSinkRateOrPotential) {
  EVALMASK mask;
  mask.singleLine = -1;
  mask.E = store_.STRINGDATA(1).line(1);
  PointEval out;
  OMEGAW(store_, {-25.0, -8.0}, mask, out);
  // The area sink is still reported as holding the point, although its rate is not added.
  EXPECT_EQ(out.area, 1);
  EXPECT_EQ(out.rate, 0.0);
}

TEST_F(OmegawModel, PointWithinAWellRadiusIsFlagged) {
  EVALMASK mask;
  PointEval out;
  OMEGAW(store_, {10.05, 12.0}, mask, out);
  EXPECT_EQ(out.inwell, 1);
  mask.linesOn = 0;  // wells belong to the lines
  OMEGAW(store_, {10.05, 12.0}, mask, out);
  EXPECT_EQ(out.inwell, 0);
}

TEST_F(OmegawModel, RequestsForTheDischargeSumDirectlyWithSuperblocksOn) {
  std::mt19937_64 rng(8);
  const auto points = modelfixture::Points(20, rng);
  std::vector<PointEval> direct(points.size());
  EVALMASK mask;
  // The reference values must be computed before superblocks are switched on below.
  for (std::size_t i = 0; i < points.size(); ++i) OMEGAW(store_, points[i], mask, direct[i]);
  store_.SOLVERSETTINGS.superblocks = true;
  EVALMASK listed, single;
  listed.wantW = single.wantW = 0;
  listed.stringMode = -1;
  for (int s = 1; s <= store_.nstrings; ++s) listed.listString(s);
  single.singleLine = -1;
  for (std::size_t i = 0; i < points.size(); ++i) {
    PointEval out;
    OMEGAW(store_, points[i], mask, out);
    EXPECT_EQ(out.omega, direct[i].omega);
    EXPECT_EQ(out.W, direct[i].W);
    OMEGAW(store_, points[i], listed, out);  // a string list keeps the direct path
    EXPECT_EQ(out.omega, direct[i].omega);
    // Only the absence of an exception is checked for the single line; its result is not compared
    // with the full sum.
    EXPECT_NO_THROW(OMEGAW(store_, points[i], single, out));
  }
}

TEST_F(OmegawModel, MissingNestingOrderIsAnInternalError) {
  NestingData empty;
  EVALMASK mask;
  PointEval out;
  // This overload takes the nesting data and tables as arguments, so an empty order can be passed
  // while the store itself stays initialised.
  EXPECT_THROW(OMEGAW(store_, empty, store_.FGTABLES, {0.0, 0.0}, mask, out), std::logic_error);
}

TEST(Omegaw, WellInUniformFlow) {
  Store s;
  Builder b{s};
  s.FARFIELDDATA = FarFieldData{};
  s.FARFIELDDATA.constant = 12.0;
  s.FARFIELDDATA.Qx0 = 1.5;
  s.FARFIELDDATA.Qy0 = 0.5;
  s.FARFIELDDATA.xref = 100.0;
  s.FARFIELDDATA.yref = 0.0;
  b.well({0.0, 0.0}, 30.0, 0.3);
  INIT_OMEGAW(s);
  // The flow (1.5, 0.5) enters as Qx - i Qy, which is why the imaginary part is negative.
  const complex Q0(1.5, -0.5);
  for (const complex z : {complex(3.0, 4.0), complex(-50.0, 20.0), complex(99.0, -1.0)}) {
    EVALMASK mask;
    PointEval out;
    OMEGAW(s, z, mask, out);
    // At the reference point z = 100 both the flow term and log(z / 100) vanish, which leaves the
    // constant 12. W below is minus the derivative of this expression.
    const complex omega = 12.0 - Q0 * (z - 100.0) + 30.0 / (2.0 * pi) * std::log(z / 100.0);
    const complex W = Q0 - 30.0 / (2.0 * pi) / z;
    EXPECT_NEAR(std::abs(out.omega - omega), 0.0, 1e-12);
    EXPECT_NEAR(std::abs(out.W - W), 0.0, 1e-14);
    EXPECT_EQ(out.K, s.AQUIFERDATA.conductivity);
  }
}

TEST(Omegaw, AllActiveRestoresTheDefault) {
  EVALMASK mask;
  // Each field is first moved away from its default, so a field that ALLACTIVE forgot to reset
  // would be noticed.
  mask.wantOmega = mask.wantW = mask.linesOn = mask.circlesOn = mask.ellipsesOn = mask.wellsOn = mask.spare = 0;
  mask.stringMode = mask.circleMode = mask.ellipseMode = mask.singleLine = -1;
  mask.E = 4;
  mask.listString(2);
  mask.listCircle(3);
  mask.listEllipse(1);
  mask.forceNear = 1;
  ALLACTIVE(mask);
  const EVALMASK fresh;
  EXPECT_EQ(mask.wantOmega, -1);
  EXPECT_EQ(mask.wantW, -1);
  // An and of several values gives -1, with all bits set, only if each of them is -1; likewise the
  // or below is 0 only if each is 0.
  EXPECT_EQ(mask.linesOn & mask.circlesOn & mask.ellipsesOn & mask.wellsOn & mask.spare, -1);
  EXPECT_EQ(mask.stringMode | mask.circleMode | mask.ellipseMode | mask.singleLine | mask.E, 0);
  EXPECT_EQ(mask.nListedStrings + mask.nListedCircles + mask.nListedEllipses + mask.forceNear, 0);
  EXPECT_EQ(fresh.wantOmega & fresh.linesOn & fresh.spare, -1);
}

}  // namespace
