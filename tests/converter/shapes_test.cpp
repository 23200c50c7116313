/*
 * Pins down the behaviour of the converter's shape classes: which objects a collection accepts,
 * how bounding boxes follow additions and removals, which errors bad indices raise, and how a
 * point measures its distance to other shapes. The tests build shapes from literal points, reduce
 * a shape's box to a Sides value for comparison, and catch errors as values through Raised. The
 * expected boxes and distances are small enough to be checked by hand.
 */
#include "shapes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "errors.h"

namespace pellock {
namespace {

// A box in the order left, right, bottom, top, which every expected value below follows; CRect's
// MakeXY takes its numbers in another order. Sides are compared exactly, without a tolerance.
struct Sides {
  double left, right, bottom, top;
  bool operator==(const Sides&) const = default;
};

template <class T>
Sides SidesOf(const T& shape) {
  return {shape.Left(), shape.Right(), shape.Bottom(), shape.Top()};
}

// Lets gtest print the four numbers when a comparison fails.
std::ostream& operator<<(std::ostream& os, const Sides& s) {
  return os << s.left << " " << s.right << " " << s.bottom << " " << s.top;
}

CPart PartOf(const std::vector<CPoint>& points) {
  CPart part;
  for (const CPoint& p : points) part.Add(p);
  return part;
}

// Runs f and gives the error it raised.
ConverterError Raised(const std::function<void()>& f) {
  try {
    f();
  } catch (const ConverterError& e) {
    return e;
  }
  // A call that raises nothing fails the test here, yet an empty error is returned so that the
  // caller's own comparisons can still run. Exceptions of other types pass through.
  ADD_FAILURE() << "no error raised";
  return ConverterError(0, "", "");
}

TEST(ShapeClasses, TypedAdditionsRefuseOtherObjectsAndChangeNothing) {
  CMultiPoint multipoint;
  multipoint.Add(CPoint(1, 2));
  CPart part = PartOf({CPoint(1, 2), CPoint(3, 4)});
  CPolygon polygon;
  polygon.Add(part);
  CPolyLine polyline;
  polyline.Add(part);
  const CPoint point(50, 60);
  const CRect rect;

  // Each add takes a pointer to the base class, so the call reaches the overload that must check
  // the object's type at run time.
  struct Case {
    std::function<void(const ShapeObject*)> add;
    const ShapeObject* offered;
    const char* source;
    const char* description;
  };
  // A null pointer is refused with the same error as an object of the wrong class.
  const Case cases[] = {
      {[&](const ShapeObject* o) { multipoint.Add(o); }, &part, "CMultiPoint::Add",
       "CMultiPoint Add can only accept objects of type CPoints"},
      {[&](const ShapeObject* o) { multipoint.Add(o); }, nullptr, "CMultiPoint::Add",
       "CMultiPoint Add can only accept objects of type CPoints"},
      {[&](const ShapeObject* o) { part.Add(o); }, &rect, "CPart::Add", "CPart can only accept objects of type CPoint"},
      {[&](const ShapeObject* o) { part.Add(o); }, nullptr, "CPart::Add", "CPart can only accept objects of type CPoint"},
      {[&](const ShapeObject* o) { polygon.Add(o); }, &point, "CPolygon::Add",
       "CPolygon Add can only accept objects of type CPart"},
      {[&](const ShapeObject* o) { polygon.Add(o); }, &multipoint, "CPolygon::Add",
       "CPolygon Add can only accept objects of type CPart"},
      {[&](const ShapeObject* o) { polyline.Add(o); }, &point, "CPolyLine::Add",
       "CPolyLine Add can only accept objects of type CPart"},
      {[&](const ShapeObject* o) { polyline.Add(o); }, nullptr, "CPolyLine::Add",
       "CPolyLine Add can only accept objects of type CPart"},
  };
  for (const Case& c : cases) {
    const ConverterError e = Raised([&] { c.add(c.offered); });
    EXPECT_EQ(e.number(), -2147220977) << c.source;
    EXPECT_EQ(e.source(), c.source);
    EXPECT_EQ(e.description(), c.description);
  }
  // Counts and boxes are still those of the set-up, so a refusal happens before anything is stored
  // or any box grows.
  EXPECT_EQ(multipoint.Count(), 1);
  EXPECT_EQ(SidesOf(multipoint), (Sides{1, 1, 2, 2}));
  EXPECT_EQ(part.Count(), 2);
  EXPECT_EQ(SidesOf(part), (Sides{1, 3, 2, 4}));
  EXPECT_EQ(polygon.Count(), 1);
  EXPECT_EQ(SidesOf(polygon), (Sides{1, 3, 2, 4}));
  EXPECT_EQ(polyline.Count(), 1);

  // The objects they accept.
  multipoint.Add(static_cast<const ShapeObject*>(&point));
  polygon.Add(static_cast<const ShapeObject*>(&part));
  EXPECT_EQ(multipoint.Count(), 2);
  // The second point (50, 60) moves only the right and top sides: 1..1 becomes 1..50 and 2..2
  // becomes 2..60.
  EXPECT_EQ(SidesOf(multipoint), (Sides{1, 50, 2, 60}));
  EXPECT_EQ(polygon.Count(), 2);
}

TEST(ShapeClasses, APartsBoxFollowsItsPoints) {
  CPart part = PartOf({CPoint(3, 1), CPoint(1, 5), CPoint(2, 0)});
  EXPECT_EQ(SidesOf(part), (Sides{1, 3, 0, 5}));
  // Indices start at 1, so this takes out (1, 5). A part works out its box anew: (3, 1) and (2, 0)
  // remain, which gives 2..3 by 0..1.
  part.Remove(2);
  EXPECT_EQ(SidesOf(part), (Sides{2, 3, 0, 1}));
  ASSERT_EQ(part.Count(), 2);
  EXPECT_EQ(part.Item(2).X(), 2.0);
  // The first removal leaves (2, 0) alone, with the box 2, 2, 0, 0; the second empties the part
  // and that box stays.
  part.Remove(1);
  part.Remove(1);
  EXPECT_EQ(SidesOf(part), (Sides{2, 2, 0, 0}));  // unchanged when none remain
  EXPECT_EQ(SidesOf(CPart()), (Sides{0, 0, 0, 0}));
}

TEST(ShapeClasses, CompositeBoxesAreTheUnionOfWhatWasAdded) {
  // The reader's setters give way to the first part's box.
  CPolygon polygon;
  // A box far wider than any part added below: a plain union with it would keep -100..100.
  polygon.SetLeft(-100);
  polygon.SetRight(100);
  polygon.SetBottom(-100);
  polygon.SetTop(100);
  polygon.Add(PartOf({CPoint(1, 2), CPoint(4, -3)}));
  EXPECT_EQ(SidesOf(polygon), (Sides{1, 4, -3, 2}));
  // This part spans 2..3 by 0..7, so only the top side moves, from 2 to 7.
  polygon.Add(PartOf({CPoint(2, 7), CPoint(3, 0)}));
  EXPECT_EQ(SidesOf(polygon), (Sides{1, 4, -3, 7}));
  // Unlike a part, a polygon does not shrink: the ring left spans just 2..3 by 0..7, but the box
  // stays as it was.
  polygon.Remove(1);
  EXPECT_EQ(SidesOf(polygon), (Sides{1, 4, -3, 7}));  // removals keep the box

  CMultiPoint multipoint;
  for (const CPoint& p : {CPoint(5, 1), CPoint(-2, 3), CPoint(4, -6)}) multipoint.Add(p);
  EXPECT_EQ(SidesOf(multipoint), (Sides{-2, 5, -6, 3}));
  // Takes out (4, -6), the only point at the bottom side, and the bottom still stays at -6.
  multipoint.Remove(3);
  EXPECT_EQ(SidesOf(multipoint), (Sides{-2, 5, -6, 3}));

  CRect rect;
  // The order is left, top, right, bottom, and the values are kept as given: top 2 stays below
  // bottom 4.
  rect.MakeXY(1, 2, 3, 4);
  EXPECT_EQ(rect.Left(), 1);
  EXPECT_EQ(rect.Top(), 2);
  EXPECT_EQ(rect.Right(), 3);
  EXPECT_EQ(rect.Bottom(), 4);
  rect.Make(CPoint(-1, 9), CPoint(8, -2));
  EXPECT_EQ(SidesOf(rect), (Sides{-1, 8, -2, 9}));
  rect.MakeEmpty();
  EXPECT_EQ(SidesOf(rect), (Sides{0, 0, 0, 0}));
}

TEST(ShapeClasses, IndicesOutsideACollectionFailWithTheClassesSources) {
  CMultiPoint multipoint;
  multipoint.Add(CPoint(1, 1));
  CPart part = PartOf({CPoint(1, 1)});
  CPolygon polygon;
  CPolyLine polyline;
  // The indices lie just past the end, at zero, on an empty collection and below zero. The
  // polygon's source is spelled C_Polygon here, though its Add reports CPolygon.
  const struct {
    std::function<void()> call;
    const char* source;
  } cases[] = {
      {[&] { multipoint.Remove(2); }, "CMultiPoint::Remove"},
      {[&] { part.Remove(0); }, "CPart::Remove"},
      {[&] { polygon.Remove(1); }, "C_Polygon::Remove"},
      {[&] { polyline.Remove(-1); }, "CPolyLine::Remove"},
  };
  for (const auto& c : cases) {
    const ConverterError e = Raised(c.call);
    EXPECT_EQ(e.number(), kSubscriptOutOfRange);
    EXPECT_EQ(e.source(), c.source);
  }
  // For Item only the error number is checked, not the source.
  EXPECT_EQ(Raised([&] { (void)multipoint.Item(2); }).number(), kSubscriptOutOfRange);
  EXPECT_EQ(Raised([&] { (void)polygon.Item(1); }).number(), kSubscriptOutOfRange);
  EXPECT_EQ(multipoint.Count(), 1);
  EXPECT_EQ(part.Count(), 1);
}

// The distance from (px, py) to the segment (ax, ay)-(bx, by) where the foot of the
// perpendicular falls inside it: |cross product| / length.
double Perpendicular(double px, double py, double ax, double ay, double bx, double by) {
  // The two ends must differ, or the length is zero. For (3, 4) and the segment (0, 0)-(6, 1) it
  // gives |6*4 - 1*3| / sqrt(37), about 3.45.
  return std::abs((bx - ax) * (py - ay) - (by - ay) * (px - ax)) / std::hypot(bx - ax, by - ay);
}

TEST(ShapeClasses, DistanceOfAPointToOtherShapes) {
  const CPoint s(3, 4);
  EXPECT_EQ(s.Distance(CPoint(0, 0)), 5.0);
  EXPECT_EQ(s.Distance(CPoint(3, 4)), 0.0);

  // The nearest vertex is the last one; the nearest point lies inside the last segment.
  CPolyLine line;
  // The last vertex (6, 1) is about 4.24 away and (0, 0) is 5 away, so measuring to vertices alone
  // would give too much.
  line.Add(PartOf({CPoint(-20, 0), CPoint(-10, 0), CPoint(0, 0), CPoint(6, 1)}));
  EXPECT_DOUBLE_EQ(s.Distance(line), Perpendicular(3, 4, 0, 0, 6, 1));

  // The nearest segment runs between far vertices; a nearer vertex is not on it.
  CPolyLine detour;
  // From the origin the nearest vertex is (5, 5), about 7.07 away, while the first segment passes
  // at a distance of 1 between ends 100 away.
  detour.Add(PartOf({CPoint(-100, 1), CPoint(100, 1), CPoint(100, 50), CPoint(5, 5), CPoint(5, 50)}));
  EXPECT_DOUBLE_EQ(CPoint(0, 0).Distance(detour), 1.0);

  // Several parts: the nearest of them, the same measure for a polygon's rings.
  CPolygon rings;
  rings.Add(PartOf({CPoint(10, 10), CPoint(20, 10), CPoint(20, 20), CPoint(10, 10)}));
  // The foot of the perpendicular is (3, 7), 3 away; the first ring comes no nearer than its
  // corner (10, 10), about 9.22 away.
  rings.Add(PartOf({CPoint(0, 7), CPoint(8, 7)}));
  EXPECT_DOUBLE_EQ(s.Distance(rings), 3.0);

  // A part of a single point is that point.
  CPolyLine single;
  single.Add(PartOf({CPoint(6, 8)}));
  EXPECT_DOUBLE_EQ(s.Distance(single), 5.0);

  CMultiPoint multipoint;
  multipoint.Add(CPoint(100, 100));
  // Multipoints and rectangles are not measured: the result is 0 even though the only point lies
  // far off, so 0 need not mean that the shapes touch.
  EXPECT_EQ(s.Distance(multipoint), 0.0);
  EXPECT_EQ(s.Distance(CRect()), 0.0);

  CPoint nothing(0, 0);
  nothing.MakeNull(true);
  EXPECT_EQ(nothing.Distance(CPoint(10, 10)), 0.0);
  EXPECT_EQ(nothing.Distance(line), 0.0);
  EXPECT_EQ(s.Distance(nothing), 0.0);
  // The same line measured about 3.45 above; a null shape on either side makes the distance 0.
  line.MakeNull(true);
  EXPECT_EQ(s.Distance(line), 0.0);
}

}  // namespace
}  // namespace pellock
