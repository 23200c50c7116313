/*
 * Exercises the ordering of nested model elements and the reversal of boundaries on small models
 * put together with a Builder. ORDERINH, ORDCIR and ORDELLPS write their results into the store's
 * NESTINGDATA, which the tests read back as element numbers, and INIT_OMEGAW is checked for
 * filling these orders together with line kinds and tables. The later tests compare clockwise with
 * counter-clockwise input: ORIENTBOUNDARIES has to run before containment is asked of a clockwise
 * boundary, and REVERSESTRING must leave the physical solution as it was. Elements are numbered
 * from 1 in the order in which they are added to the Builder, so the expected numbers follow from
 * the sequence of calls.
 */
#include <gtest/gtest.h>
#include <random>

#include "elements/line.h"
#include "elements/linefar.h"
#include "elements/linetype.h"
#include "elements/nesting.h"
#include "elements/omegaw.h"
#include "elements/orientation.h"
#include "modelfixture.h"

namespace {

using namespace tovel;
using modelfixture::Box;
using modelfixture::Builder;
using modelfixture::Square;

// The order lists are numbered from 1, so slot 0 is dropped before comparing. The list must hold
// at least that slot, since begin() + 1 is not valid on an empty vector.
std::vector<int> Order(const std::vector<int>& list) { return std::vector<int>(list.begin() + 1, list.end()); }

// Both numbers count from 1: k is the position within the string, which line(k) turns into the
// line's number in the whole store.
int Edgeon(const Store& s, int string, int k) { return s.LINEDATA(s.STRINGDATA(string).line(k)).edgeon; }

TEST(Nesting, NestedSquaresComeOutsideIn) {
  Store s;
  Builder b{s};
  b.string(kInhomogeneity, Square({4.0, 4.0}, 2.0), true, 1.0);   // inner
  b.string(kHead, {{-20.0, 0.0}, {-20.0, 5.0}}, false);           // not an inhomogeneity
  b.string(kInhomogeneity, Square({0.0, 0.0}, 10.0), true, 3.0);  // outer
  b.string(kInhomogeneity, Square({2.0, 2.0}, 6.0), true, 2.0);   // middle
  ORDERINH(s, s.NESTINGDATA);
  // The head string takes number 2 but is left out of both lists. By size the squares run 10, 6,
  // 2, which gives strings 3, 4, 1.
  EXPECT_EQ(Order(s.NESTINGDATA.nestOrder), (std::vector<int>{3, 4, 1}));
  // The conductivities 3, 2, 1 belong to strings 3, 4, 1, so the highest conductivity comes first.
  EXPECT_EQ(Order(s.NESTINGDATA.kOrder), (std::vector<int>{3, 4, 1}));
}

TEST(Nesting, NestedPolygonTouchingTheOuterBoundaryComesAfterIt) {
  // The inner square shares the outer's corner and lies along two of its edges: its first
  // vertices other than the shared one lie on the outer boundary.
  Store s;
  Builder b{s};
  b.string(kInhomogeneity, Square({0.0, 0.0}, 5.0), true, 1.0);
  b.string(kInhomogeneity, Square({0.0, 0.0}, 10.0), true, 1.0);
  ORDERINH(s, s.NESTINGDATA);
  EXPECT_EQ(Order(s.NESTINGDATA.nestOrder), (std::vector<int>{2, 1}));
  // One flag per string plus the unused slot 0; all are zero, so no string counts as placed yet.
  std::vector<char> placed(3, 0);
  EXPECT_EQ(CONTAINED(s, placed, 1), 1);
  EXPECT_EQ(CONTAINED(s, placed, 2), 0);
}

// Neither polygon is the outer one here, so the lower number has to break the tie.
TEST(Nesting, IdenticalPolygonsAreOrderedByNumber) {
  Store s;
  Builder b{s};
  b.string(kInhomogeneity, Square({0.0, 0.0}, 5.0), true, 1.0);
  b.string(kInhomogeneity, Square({0.0, 0.0}, 5.0), true, 2.0);
  ORDERINH(s, s.NESTINGDATA);
  EXPECT_EQ(Order(s.NESTINGDATA.nestOrder), (std::vector<int>{1, 2}));
}

TEST(Nesting, SharedEdgesAreSwitchedOffOnTheLaterOfTheConductivityOrder) {
  struct Case {
    double K1, K2;
    int offString;  // the string whose shared edge is switched off
  };
  // The highest conductivity leads the order and a tie goes to the lower number. With 1 and 5 the
  // order is 2, 1, so string 1 loses its edge; with 5 and 1, or 3 and 3, it is 1, 2 and string 2
  // loses it.
  for (const Case c : {Case{1.0, 5.0, 1}, Case{5.0, 1.0, 2}, Case{3.0, 3.0, 2}}) {
    Store s;
    Builder b{s};
    b.string(kInhomogeneity, Square({0.0, 0.0}, 10.0), true, c.K1);   // its edge 2 is x = 10
    b.string(kInhomogeneity, Square({10.0, 0.0}, 10.0), true, c.K2);  // its edge 4 is x = 10
    ORDERINH(s, s.NESTINGDATA);
    EXPECT_EQ(Edgeon(s, 1, 2), c.offString == 1 ? 0 : 1) << c.K1 << " " << c.K2;
    EXPECT_EQ(Edgeon(s, 2, 4), c.offString == 2 ? 0 : 1) << c.K1 << " " << c.K2;
    // The edges that are not shared must stay on, whichever string gives up the common one.
    for (int k : {1, 3, 4}) EXPECT_EQ(Edgeon(s, 1, k), 1);
    for (int k : {1, 2, 3}) EXPECT_EQ(Edgeon(s, 2, k), 1);
  }
}

TEST(Nesting, EdgeOnALeakyWallIsSwitchedOff) {
  Store s;
  Builder b{s};
  b.string(kLeakyWall, {{0.0, 10.0}, {0.0, 0.0}}, false, 1.0);  // the square's fourth edge, reversed
  b.string(kInhomogeneity, Square({0.0, 0.0}, 10.0), true, 2.0);
  ORDERINH(s, s.NESTINGDATA);
  EXPECT_EQ(Edgeon(s, 2, 4), 0);
  // Each flag is 0 or 1 here, so a sum of 3 means that the other three edges are still on.
  EXPECT_EQ(Edgeon(s, 2, 1) + Edgeon(s, 2, 2) + Edgeon(s, 2, 3), 3);
  // The wall keeps its own line active; just the inhomogeneity's edge gives way.
  EXPECT_EQ(Edgeon(s, 1, 1), 1);
}

TEST(Nesting, CirclesByRadiusEllipsesLakesFirst) {
  Store s;
  Builder b{s};
  b.circle({0.0, 0.0}, 1.0, 1.0, 2);
  b.circle({0.0, 0.0}, 3.0, 1.0, 2);
  b.circle({0.0, 0.0}, 2.0, 1.0, 2);
  b.circle({5.0, 0.0}, 3.0, 1.0, 2);
  ORDCIR(s, s.NESTINGDATA);
  // Radii 1, 3, 2, 3 sort from large to small, and the two circles of radius 3 keep their
  // numbering: 2, 4, 3, 1.
  EXPECT_EQ(Order(s.NESTINGDATA.circleorder), (std::vector<int>{2, 4, 3, 1}));
  b.ellipse({0.0, 0.0}, 9.0, 4.0, 0.0, kEllipseInhomogeneity, 1.0, 2);
  b.ellipse({0.0, 0.0}, 2.0, 1.0, 0.0, kEllipseLake, 0.0, 2);
  b.ellipse({0.0, 0.0}, 12.0, 4.0, 0.0, kEllipseReservoir, 0.0, 2);
  b.ellipse({0.0, 0.0}, 3.0, 1.0, 0.0, kEllipseLake, 0.0, 2);
  b.ellipse({0.0, 0.0}, 9.0, 2.0, 0.0, kEllipseInhomogeneity, 1.0, 2);
  ORDELLPS(s, s.NESTINGDATA);
  // Subtype decides before anything else: lakes 2 and 4, then reservoir 3, although it has the
  // longest axis, then inhomogeneities 1 and 5.
  EXPECT_EQ(Order(s.NESTINGDATA.ellipseorder), (std::vector<int>{2, 4, 3, 1, 5}));
}

TEST(Nesting, InitOmegawSetsKindsOrdersAndTables) {
  Store s;
  modelfixture::EveryKind(s);
  INIT_OMEGAW(s);
  // Pairs of string type and expected line kind. The flags tested further down tell the kinds
  // apart: 0 is no sink, 2 is a sink with end terms and 3 a sink without them.
  const std::vector<std::pair<int, int>> kinds = {{1, 0}, {2, 2}, {3, 0}, {4, 3}, {5, 2}, {6, 0}, {7, 3},
                                                  {8, 2}, {9, 0}, {10, 2}, {11, 0}, {12, 2}, {13, 2}};
  for (const auto& [type, kind] : kinds) EXPECT_EQ(LINEKIND(type), kind) << type;
  for (int i = 1; i <= s.nstrings; ++i)
    for (int k = 1; k <= s.STRINGDATA(i).nlines; ++k)
      EXPECT_EQ(s.LINEDATA(s.STRINGDATA(i).line(k)).kind, LINEKIND(s.STRINGDATA(i).type));
  EXPECT_EQ(Order(s.NESTINGDATA.nestOrder), (std::vector<int>{11, 12}));
  EXPECT_EQ(Order(s.NESTINGDATA.circleorder), (std::vector<int>{1, 2}));
  EXPECT_EQ(Order(s.NESTINGDATA.ellipseorder), (std::vector<int>{2, 1, 3}));
  EXPECT_EQ(s.FGTABLES.F[3][0], 2.0 / 3.0);
  int isSink, hasEnds, singleEnd;
  // Each row holds a kind followed by the expected isSink, hasEnds and singleEnd; {2, 1, 1, 0} is
  // a sink with end terms at both ends.
  const std::vector<std::array<int, 4>> flags = {{0, 0, 0, 0}, {1, 1, 1, 1}, {2, 1, 1, 0}, {3, 1, 0, 0}, {5, 1, 0, 0}};
  for (const auto& f : flags) {
    GET_TYPE(f[0], isSink, hasEnds, singleEnd);
    EXPECT_EQ((std::array<int, 3>{isSink, hasEnds, singleEnd}), (std::array<int, 3>{f[1], f[2], f[3]})) << f[0];
  }
}

TEST(Nesting, InsideTestNeedsACounterClockwiseBoundary) {
  Store s;
  Builder b{s};
  b.string(kInhomogeneity, Square({0.0, 0.0}, 10.0), true, 1.0);
  b.string(kInhomogeneity, Square({0.0, 0.0}, 10.0, false), true, 1.0);
  EXPECT_EQ(ISINSIDE(s, {5.0, 5.0}, 1), 1);
  EXPECT_EQ(ISINSIDE(s, {15.0, 5.0}, 1), 0);
  // String 2 covers the same square but runs clockwise, so its centre is not recognised as inside
  // until the boundary has been turned.
  EXPECT_EQ(ISINSIDE(s, {5.0, 5.0}, 2), 0);
  // The return value counts the strings that were reversed: string 1 already runs the right way,
  // which leaves one.
  EXPECT_EQ(ORIENTBOUNDARIES(s), 1);
  EXPECT_EQ(ISINSIDE(s, {5.0, 5.0}, 2), 1);
  EXPECT_EQ(ISINSIDE(s, {15.0, 5.0}, 2), 0);
  // WINDINGANGLE is the angle output of OW_LINE, also at points moved off an end point.
  FGTables fg;
  F_AND_G(fg);
  const LineRecord& l = s.LINEDATA(1);
  for (const complex z : {complex(3.0, 4.0), complex(0.0, 0.0), complex(10.0, 3e-6), complex(40.0, -7.0)}) {
    double angle = 0.0;
    complex o, w;
    OW_LINE(z, l, fg, &angle, {0.0, 0.0}, 0, 0, 0, 0, -1, -1, o, w);
    // The comparison is exact, so a change to the angle arithmetic in one of the two functions has
    // to be made in the other as well.
    EXPECT_EQ(WINDINGANGLE(z, l), angle) << z;
  }
}

// A model entered with counter-clockwise or with clockwise boundaries.
Store Oriented(bool ccw) {
  Store s;
  Builder b{s};
  b.string(kInhomogeneity, Square({0.0, 0.0}, 20.0, ccw), true, 2.0);
  b.string(kInhomogeneity, Square({5.0, 5.0}, 6.0, ccw), true, 8.0);
  b.string(kHead, {{-30.0, -20.0}, {-20.0, -25.0}}, false);
  b.areasink(Box({-30.0, -12.0}, 12.0, 8.0, ccw), {{-27.0, -10.0}, {-22.0, -6.0}});
  b.areasink(Square({30.0, 0.0}, 6.0, ccw), {{0.0, 0.0}}, true);
  for (int a = 1; a <= 2; ++a) {
    // Nonzero rates and a nonzero gamma give the area sinks something to add to the potential and
    // the rate compared later.
    s.AREASINKDATA(a).rate = 0.01 * a;
    s.AREASINKDATA(a).gamma[1] = 0.002;
  }
  return s;
}

TEST(Orientation, BothOrientationsGiveTheSameContainment) {
  Store ccw = Oriented(true);
  Store cw = Oriented(false);
  EXPECT_EQ(ORIENTBOUNDARIES(ccw), 0);
  EXPECT_EQ(ORIENTBOUNDARIES(cw), 2 + 2 + 3);
  for (int s = 1; s <= cw.nstrings; ++s) {
    if (cw.STRINGDATA(s).type != kHead) {
      EXPECT_GT(SIGNEDAREA2(cw, s), 0.0) << s;
    }
  }
  INIT_OMEGAW(ccw);
  INIT_OMEGAW(cw);
  EXPECT_EQ(ccw.NESTINGDATA.nestOrder, cw.NESTINGDATA.nestOrder);
  // The fixed seed makes a failing point reproducible from run to run.
  std::mt19937_64 rng(3);
  std::uniform_real_distribution<double> x(-35.0, 40.0), y(-30.0, 25.0);
  int inside = 0;
  for (int i = 0; i < 2000; ++i) {
    const complex z(x(rng), y(rng));
    EVALMASK mask;
    PointEval a, b;
    OMEGAW(ccw, z, mask, a);
    OMEGAW(cw, z, mask, b);
    EXPECT_EQ(a.inhomogeneity, b.inhomogeneity) << z;
    EXPECT_EQ(a.area, b.area) << z;
    EXPECT_EQ(a.K, b.K) << z;
    EXPECT_EQ(a.rate, b.rate) << z;
    EXPECT_EQ(a.omega, b.omega) << z;
    if (a.area || a.inhomogeneity) ++inside;
  }
  // Guards against a test that passes because hardly a point fell inside. The outer square, the
  // box and the small square cover 400 + 96 + 36 = 532 of the 75 by 55 = 4125 sampled area, so
  // about 258 of 2000 points are expected.
  EXPECT_GT(inside, 150);
}

TEST(Orientation, ReversingAStringKeepsItsSpecifiedValuesAndPotential) {
  Store s;
  Builder b{s};
  const int string = b.string(kRiver, {{0.0, 0.0}, {4.0, 1.0}, {5.0, 6.0}}, false, 1.0, 10);
  FGTables fg;
  F_AND_G(fg);
  std::mt19937_64 rng(9);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  SETLINEKINDS(s);
  for (int l = 1; l <= 2; ++l) {
    LineRecord& line = s.LINEDATA(l);
    line.vmean() = 10.0 + l;
    line.vhalf() = 0.5 * l;
    s.RIVERDATA(l).dmean() = 2.0;
    s.RIVERDATA(l).dhalf() = 0.25 * l;
    // The random coefficients must be in place before GETFAR is called, as it is handed the line
    // that holds them.
    for (int k = 0; k <= line.order; ++k) line.coef[static_cast<std::size_t>(k)] = u(rng);
    GETFAR(line, fg, s.FARFIELDDATA, FARMOMENTS(), s.SOLVERSETTINGS);
  }
  // This copy has to be taken before the reversal, because the checks below compare against it
  // line by line.
  const Store before = s;
  REVERSESTRING(s, string);
  const StringRecord& r = s.STRINGDATA(string);
  EXPECT_EQ(r.line(1), 2);
  EXPECT_EQ(r.line(2), 1);
  for (int l = 1; l <= 2; ++l) {
    const LineRecord& a = before.LINEDATA(l);
    const LineRecord& c = s.LINEDATA(l);
    EXPECT_EQ(complex(c.x1, c.y1), complex(a.x2, a.y2));
    EXPECT_EQ(complex(c.x2, c.y2), complex(a.x1, a.y1));
    EXPECT_EQ(c.vmean(), a.vmean());
    // The mean does not depend on direction, but the half difference is measured along the line
    // and so changes sign when its ends swap.
    EXPECT_EQ(c.vhalf(), -a.vhalf());
    EXPECT_EQ(s.RIVERDATA(l).q[1], -before.RIVERDATA(l).q[1]);
    EXPECT_EQ(s.RIVERDATA(l).q[0], before.RIVERDATA(l).q[0]);
  }
  // The potential is unchanged near and far (the real part for sinks with end terms, whose
  // logarithms change branch), and so is the discharge.
  for (const int kind : {kLineDoublet, kLineSinkEndTerms, kLineSinkNoEndTerms}) {
    for (int l = 1; l <= 2; ++l) {
      LineRecord a = before.LINEDATA(l), c = s.LINEDATA(l);
      // The kind is overridden on local copies, so the same geometry and coefficients are tried as
      // doublet and as both sorts of sink.
      a.kind = c.kind = kind;
      int isSink, hasEnds, singleEnd;
      GET_TYPE(kind, isSink, hasEnds, singleEnd);
      for (const complex z : {complex(1.0, 2.0), complex(3.0, -0.5), complex(60.0, 40.0), complex(-300.0, 10.0)}) {
        double angle = 0.0;
        complex oa, wa, oc, wc;
        OW_LINE(z, a, fg, &angle, {-5.0, -5.0}, 0, isSink, hasEnds, singleEnd, -1, -1, oa, wa);
        OW_LINE(z, c, fg, &angle, {-5.0, -5.0}, 0, isSink, hasEnds, singleEnd, -1, -1, oc, wc);
        const double scale = 1e-12 * (1.0 + std::abs(oa));
        EXPECT_NEAR(oc.real(), oa.real(), scale) << kind << " " << z;
        if (hasEnds == 0) {
          EXPECT_NEAR(oc.imag(), oa.imag(), scale) << kind << " " << z;
        }
        EXPECT_NEAR(std::abs(wc - wa), 0.0, 1e-12 * (1.0 + std::abs(wa))) << kind << " " << z;
      }
    }
  }
}

TEST(Orientation, OpenStringsAndOtherTypesAreLeftAlone) {
  Store s;
  Builder b{s};
  b.string(kLeakyWall, Square({0.0, 0.0}, 5.0, false), true, 1.0);
  b.string(kQNormal, Square({10.0, 0.0}, 5.0, false), true);
  b.string(kHead, {{0.0, 0.0}, {-5.0, 0.0}}, false);
  const Store before = s;
  // The first two strings are closed and clockwise, yet their types are not among those that get
  // turned; the head string is open.
  EXPECT_EQ(ORIENTBOUNDARIES(s), 0);
  // Comparing x1 is enough: a reversal swaps the ends of a line, which would show on the
  // horizontal edges.
  for (int l = 1; l <= s.nlines; ++l) EXPECT_EQ(s.LINEDATA(l).x1, before.LINEDATA(l).x1);
}

}  // namespace
