/*
 * Checks the ellipse-ellipse crossing test against answers obtained in other ways. Tables of pairs
 * with a known answer run in both orders, and seeded random pairs are compared with a sampling of
 * one outline in the other's implicit function. Sampling can decline to answer, so the random
 * tests count decided and crossing pairs and put lower bounds on them, which keeps them from
 * passing without comparisons. Invalid ellipses must give false and a message box, and the Sturm
 * sequence is checked on a quartic with known roots.
 */
#include <array>
#include <cmath>
#include <random>

#include <gtest/gtest.h>

#include "geometry/modGeometryIntersections.h"
#include "teststate.h"

namespace korvane {
namespace {

using namespace modGeometry;

const double kPiExact = std::acos(-1.0);

// Value of ellipse e's implicit function at (x, y): negative inside, zero on the outline.
double Implicit(const EllipseRecord& e, double x, double y) {
  // Shifts the point to the centre and turns it by -angle, so that u runs along a and w along b.
  // With a = 4, b = 2 at the origin, unturned, (4, 0) gives 1 + 0 - 1 = 0 and the centre gives -1,
  // the lowest possible value.
  const double c = std::cos(e.angle), s = std::sin(e.angle);
  const double u = (x - e.xc) * c + (y - e.yc) * s;
  const double w = (y - e.yc) * c - (x - e.xc) * s;
  return (u / e.a) * (u / e.a) + (w / e.b) * (w / e.b) - 1.0;
}

// The outlines cross when e2's implicit function changes sign along e1's outline. Sampled
// densely; a pair whose outlines come closer than the sampling can resolve without a clear
// change of sign is left undecided.
enum class Sampled { Cross, Apart, Undecided };

Sampled SampleCrossing(const EllipseRecord& e1, const EllipseRecord& e2) {
  constexpr int kSamples = 20000;
  double lo = INFINITY, hi = -INFINITY;
  const double c = std::cos(e1.angle), s = std::sin(e1.angle);
  for (int i = 0; i < kSamples; ++i) {
    const double t = 2.0 * kPiExact * i / kSamples;
    const double u = e1.a * std::cos(t), w = e1.b * std::sin(t);
    // The sample is built in e1's own axes, then turned and shifted to world coordinates, which is
    // what Implicit takes.
    const double g = Implicit(e2, e1.xc + u * c - w * s, e1.yc + u * s + w * c);
    lo = std::fmin(lo, g);
    hi = std::fmax(hi, g);
  }
  // The implicit function is built from ratios to the axes and has no unit, so one threshold
  // serves every scale. It is about half a percent of the distance from the centre: 1.005^2 - 1 is
  // roughly 0.01.
  constexpr double kClear = 1e-2;
  if (lo < -kClear && hi > kClear) return Sampled::Cross;
  // One sign all along e1's outline means no crossing: positive when e2 lies elsewhere or inside
  // e1, negative when e1 lies inside e2. Touching outlines bring lo or hi close to zero and end up
  // undecided.
  if (lo > kClear || hi < -kClear) return Sampled::Apart;
  return Sampled::Undecided;
}

// decided and crossing are running totals kept by the caller. An undecided pair changes neither
// and checks nothing, so a caller has to test the totals afterwards.
void ExpectAgreesWithSampling(const State& st, const EllipseRecord& e1, const EllipseRecord& e2,
                              int& decided, int& crossing) {
  const Sampled sampled = SampleCrossing(e1, e2);
  if (sampled == Sampled::Undecided) return;
  ++decided;
  const bool cross = sampled == Sampled::Cross;
  if (cross) ++crossing;
  EXPECT_EQ(CheckEllipseIntersection(st, e1, e2), cross)
      << "e1 (" << e1.xc << ", " << e1.yc << ", " << e1.angle << ", " << e1.a << ", " << e1.b
      << ") e2 (" << e2.xc << ", " << e2.yc << ", " << e2.angle << ", " << e2.a << ", " << e2.b
      << ")";
}

struct Pair {
  EllipseRecord e1, e2;
  bool cross;
  const char* what;
};

// Each pair in both orders; no message is shown.
void ExpectPairs(std::initializer_list<Pair> pairs) {
  // One state serves the whole table, so a message box shown for any pair is still on record at
  // the end.
  doubles::TestState t;
  for (const Pair& c : pairs) {
    EXPECT_EQ(CheckEllipseIntersection(t.st, c.e1, c.e2), c.cross) << c.what;
    EXPECT_EQ(CheckEllipseIntersection(t.st, c.e2, c.e1), c.cross) << c.what << ", swapped";
  }
  EXPECT_TRUE(t.dialogs.shown.empty());
}

// Touching counts as crossing: the outlines of the last pair meet only at (4, 0), since 8 - 4 = 4.
// One outline wholly within the other does not count, whichever of the two is the outer one.
TEST(EllipseIntersection, HandWorkedPairs) {
  ExpectPairs({
           Pair{{0, 0, 0, 4, 2}, {5, 0, 0.5, 3, 1}, true, "overlapping ends"},
           Pair{{0, 0, 0, 4, 2}, {9, 0, 0.5, 3, 1}, false, "apart"},
           Pair{{0, 0, 0, 10, 5}, {1, 1, 0.3, 3, 2}, false, "inside, off centre"},
           Pair{{0, 0, 0, 10, 5}, {0, 0, 0, 3, 2}, false, "inside, concentric and aligned"},
           Pair{{0, 0, 0, 3, 2}, {0, 0, 0, 10, 5}, false, "around, concentric and aligned"},
           Pair{{0, 0, 0, 10, 2}, {0, 0, kPiExact / 2, 10, 2}, true, "a cross"},
           Pair{{0, 0, 0, 10, 2}, {0, 4, 0, 5, 3}, true, "symmetric crossings"},
           Pair{{0, 0, 0, 4, 2}, {0, 3, 0, 2, 1.5}, true, "symmetric, through the top"},
           Pair{{0, 0, 0, 4, 2}, {8, 0, 0, 4, 1}, true, "touching at the ends"},
  });
}

// Ellipses of one axis ratio and direction, circles among them, are decided exactly as circles.
TEST(EllipseIntersection, SameShapeAndDirectionAreDecidedAsCircles) {
  // Stretching along the minor axis turns two such ellipses into circles of radii a1 and a2. These
  // cross when the distance of the centres lies from |a1 - a2| to a1 + a2, both ends included.
  // Radii 5 and 3 cross from 2 to 8, so distances 2 and 8 give true, 1 and 9 false. Identical
  // outlines have distance 0 = 5 - 5 and count as crossing.
  ExpectPairs({
           Pair{{0, 0, 0, 5, 5}, {6, 0, 0, 3, 3}, true, "overlapping circles"},
           Pair{{0, 0, 1.2, 5, 5}, {6, 0, 0.4, 3, 3}, true, "overlapping circles, any angles"},
           Pair{{0, 0, 0, 5, 5}, {9, 0, 0, 3, 3}, false, "circles apart"},
           Pair{{0, 0, 0, 5, 5}, {8, 0, 0, 3, 3}, true, "circles touching outside"},
           Pair{{0, 0, 0, 5, 5}, {2, 0, 0, 3, 3}, true, "circles touching inside"},
           Pair{{0, 0, 0, 5, 5}, {1, 0, 0, 3, 3}, false, "circle inside circle"},
           Pair{{2, 3, 0, 5, 5}, {2, 3, 0, 5, 5}, true, "identical circles"},
           Pair{{0, 0, 0.7, 6, 3}, {0, 0, 0.7, 6, 3}, true, "identical ellipses"},
           Pair{{0, 0, 0.7, 6, 3}, {1, 0.5, 0.7, 2, 1}, false, "similar, nested"},
           Pair{{0, 0, 0.7, 6, 3}, {5, 4, 0.7 + kPiExact, 4, 2}, true, "similar, overlapping"},
           Pair{{0, 0, 0.7, 6, 3}, {15, 12, 0.7, 4, 2}, false, "similar, apart"},
           Pair{{0, 0, 0, 6, 3}, {0, 6, kPiExact / 2, 3, 1.5}, true, "axes swapped, overlapping"},
  });
}

TEST(EllipseIntersection, InvalidEllipsesShowTheModuleMessage) {
  doubles::TestState t;
  // A zero axis in the first ellipse, then a NaN angle in the second. The partner is usable each
  // time, so the one bad value alone causes the refusal.
  EXPECT_FALSE(CheckEllipseIntersection(t.st, {0, 0, 0, 4, 0}, {1, 0, 0, 2, 1}));
  EXPECT_FALSE(CheckEllipseIntersection(t.st, {0, 0, 0, 4, 2}, {1, 0, NAN, 2, 1}));
  EXPECT_EQ(t.dialogs.Messages(),
            std::vector<std::string>(
                2, "An error has occured in the check ellipse-ellipse intersection module"));
  EXPECT_EQ(t.dialogs.shown[0].title, "Korvane");
}

// Random pairs at three scales against sampling of point pairs along the outlines.
TEST(EllipseIntersection, AgreesWithSamplingForRandomPairs) {
  doubles::TestState t;
  // The fixed seed repeats the same pairs on every run with a given standard library. The
  // algorithms of the distributions are left to the library, so the totals are checked against
  // bounds and not exact counts.
  std::mt19937_64 random(20240611);
  int decided = 0, crossing = 0;
  for (double scale : {1e-3, 1.0, 1e4}) {
    std::uniform_real_distribution<double> centre(0.0, 10.0 * scale), axis(0.3 * scale, 5.0 * scale),
        ratio(0.05, 1.0), angle(0.0, kPiExact);
    for (int i = 0; i < 1500; ++i) {
      const double a1 = axis(random), a2 = axis(random);
      // The ratio is at most 1, so b does not exceed a. Braced initialisers are evaluated left to
      // right, which fixes the order of the draws.
      const EllipseRecord e1{centre(random), centre(random), angle(random), a1, a1 * ratio(random)};
      const EllipseRecord e2{centre(random), centre(random), angle(random), a2, a2 * ratio(random)};
      ExpectAgreesWithSampling(t.st, e1, e2, decided, crossing);
    }
  }
  // Of 3 * 1500 = 4500 pairs at most 499 may stay undecided, and both answers have to occur more
  // than 1000 times.
  EXPECT_GT(decided, 4000);
  EXPECT_GT(crossing, 1000);
  EXPECT_GT(decided - crossing, 1000);
}

// Pairs that share a symmetry axis, exactly or up to a small turn and shift (double and nearly
// double roots of the quartic), nearly similar pairs and concentric pairs against sampling.
TEST(EllipseIntersection, AgreesWithSamplingForSymmetricAndNearlySimilarPairs) {
  doubles::TestState t;
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  int decided = 0, crossing = 0;
  for (int i = 0; i < 1500; ++i) {
    const double th = kPiExact * unit(random);
    const double a1 = 1.0 + 4.0 * unit(random), b1 = a1 * (0.1 + 0.9 * unit(random));
    const EllipseRecord e1{3.0, -2.0, th, a1, b1};
    const double a2 = 0.5 + 5.0 * unit(random);
    // Centre on one of e1's axes, direction e1's or across it.
    const double offset = 8.0 * (unit(random) - 0.5);
    const bool onMajor = unit(random) < 0.5;
    // Unit vector along e1's major axis, or along its minor axis, which is the major one turned by
    // a quarter turn.
    const double dx = onMajor ? std::cos(th) : -std::sin(th);
    const double dy = onMajor ? std::sin(th) : std::cos(th);
    // Moves on every third round while kind changes every round, so each kind meets all four sizes
    // within 12 rounds; rounds 3 to 5 take 1e-11. Only kind 0 uses the value, through th2 and the
    // shift of the centre.
    const double perturbation = std::array{0.0, 1e-11, 1e-9, 1e-7}[(i / 3) % 4];
    const double th2 = th + (unit(random) < 0.5 ? 0.0 : kPiExact / 2.0) + perturbation * unit(random);
    const int kind = i % 3;
    EllipseRecord e2;
    if (kind == 0) {
      e2 = {e1.xc + offset * dx + perturbation * a1 * unit(random),
            e1.yc + offset * dy - perturbation * a1 * unit(random), th2, a2,
            a2 * (0.1 + 0.9 * unit(random))};
    } else if (kind == 1) {
      // Axis ratio within a part in a thousand of e1's.
      const double r = (b1 / a1) * (1.0 + 1e-3 * (unit(random) - 0.5));
      // r is e1's ratio times 0.9995 to 1.0005. For a nearly round e1 that can pass 1, and the cap
      // then keeps b from exceeding a.
      e2 = {e1.xc + 6.0 * (unit(random) - 0.5), e1.yc + 6.0 * (unit(random) - 0.5), th, a2,
            a2 * std::fmin(r, 1.0)};
    } else {
      e2 = {e1.xc, e1.yc, kPiExact * unit(random), a2, a2 * (0.1 + 0.9 * unit(random))};
    }
    ExpectAgreesWithSampling(t.st, e1, e2, decided, crossing);
  }
  EXPECT_GT(decided, 1000);
  EXPECT_GT(crossing, 300);
  EXPECT_GT(decided - crossing, 300);
}

TEST(EllipseIntersection, SturmSequence) {
  // y^4 - 5 y^2 + 4 = (y - 1)(y + 1)(y - 2)(y + 2): the count of sign changes drops by the
  // number of roots between two points.
  const double A = 0, B = -5, C = 0, D = 4;
  // Coefficients shared by the last two members of the sequence, worked out once by the caller.
  // Here they are {0, -144, 0, 40, 0, -64}.
  const double t[6] = {9 * A * A * A + 48 * C - 32 * A * B, 6 * A * A * B + 64 * D - 16 * B * B - 4 * A * C,
                       (3 * A * A - 8 * B) * C, 3 * A * A - 8 * B, 2 * A * B - 12 * C, A * C - 16 * D};
  auto changes = [&](double y) {
    const double p[5] = {SturmQuartic(y, A, B, C, D), SturmCubic(y, A, B, C),
                         SturmQuadratic(y, A, B, C, D),
                         SturmLinear(y, t[0], t[1], t[2], t[3], t[4], t[5]),
                         SturmConstant(t[0], t[1], t[2], t[3], t[4], t[5])};
    int n = 0;
    // Only a strictly negative product counts, so a member that is zero hides a change of sign.
    // The points compared below therefore keep off the roots of the quartic.
    for (int i = 0; i < 4; ++i) n += p[i] * p[i + 1] < 0.0;
    return n;
  };
  // Five values hold at most four changes, so a difference of 4 means exactly four at -3 and none
  // at 3.
  EXPECT_EQ(changes(-3) - changes(3), 4);
  EXPECT_EQ(changes(-1.5) - changes(1.5), 2);
  EXPECT_EQ(changes(0.5) - changes(3), 2);
  EXPECT_EQ(changes(-0.5) - changes(0.5), 0);
  EXPECT_EQ(SturmQuartic(2, A, B, C, D), 0.0);
  // The cubic is the quartic's derivative, 4y^3 + 3Ay^2 + 2By + C, taken at y = 1 with A, B, C =
  // 1, 2, 3.
  EXPECT_EQ(SturmCubic(1, 1, 2, 3), 4 + 3 + 4 + 3);
}

}  // namespace
}  // namespace korvane
