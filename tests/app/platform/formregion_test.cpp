/*
 * Checks how the controls of a form become the pieces of a window region, without opening a
 * window. Each test hands a list of controls to FormRegionPieces and compares the pieces with
 * worked values, so the order of the list matters too. Controls are given as left, top, width and
 * height, but a piece holds its left, top, right and bottom edges, followed by two corner sizes.
 */
#include "platform/formregion.h"

#include <vector>

#include <gtest/gtest.h>

namespace korvane::platform {
namespace {

using Kind = RegionPiece::Kind;

FormControl Frame(double l, double t, double w, double h) {
  return {FormControl::Kind::Frame, l, t, w, h, 0, false};
}
FormControl Shape(int shape, double l, double t, double w, double h, bool transparent = false) {
  return {FormControl::Kind::Shape, l, t, w, h, shape, transparent};
}

TEST(FormRegion, FramesAndShapesGiveTheirAreasInOrder) {
  const std::vector<RegionPiece> pieces = FormRegionPieces(
      {Frame(10, 20, 30, 40), {FormControl::Kind::Other, 0, 0, 500, 500, 0, false}, Frame(0, 0, 0, 50),
       Shape(kShapeRectangle, 1, 2, 3, 4)});
  ASSERT_EQ(pieces.size(), 2u);  // other controls and a frame of width 0 add nothing
  // Right is 10 + 30 = 40 and bottom is 20 + 40 = 60.
  EXPECT_EQ(pieces[0], (RegionPiece{Kind::Rectangle, 10, 20, 40, 60, 0, 0}));
  EXPECT_EQ(pieces[1], (RegionPiece{Kind::Rectangle, 1, 2, 4, 6, 0, 0}));
}

TEST(FormRegion, TheAreaOfEachShape) {
  struct Case {
    int shape;
    double l, t, w, h;
    RegionPiece area;
  };
  for (const Case& c : {
           // A square takes the shorter side and is centred along the longer one: 20 x 10 gives
           // side 10, left (20 - 10) / 2 = 5 and right 15.
           Case{kShapeSquare, 0, 0, 20, 10, {Kind::Rectangle, 5, 0, 15, 10, 0, 0}},
           Case{kShapeSquare, 0, 0, 10, 20, {Kind::Rectangle, 0, 5, 10, 15, 0, 0}},
           // Right and bottom edges moved out by a half, rounded halves to even.
           Case{kShapeOval, 0, 0, 21, 11, {Kind::Ellipse, 0, 0, 22, 12, 0, 0}},
           Case{kShapeOval, 0, 0, 20, 10, {Kind::Ellipse, 0, 0, 20, 10, 0, 0}},
           Case{kShapeCircle, 0, 0, 20, 10, {Kind::Ellipse, 5, 0, 16, 10, 0, 0}},
           Case{kShapeRoundedRectangle, 0, 0, 20, 12, {Kind::RoundedRectangle, 0, 0, 21, 13, 3, 3}},
           Case{kShapeRoundedSquare, 0, 0, 20, 12, {Kind::RoundedRectangle, 4, 0, 17, 13, 3, 3}},
       }) {
    const auto pieces = FormRegionPieces({Shape(c.shape, c.l, c.t, c.w, c.h)});
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0], c.area) << c.shape << " " << c.w << "x" << c.h;
  }
}

// The outline comes first and the same area one pixel further in comes second, so 5..15 is
// followed by 6..14.
TEST(FormRegion, ATransparentShapeIsARingOnePixelWide) {
  const auto pieces = FormRegionPieces({Shape(kShapeRectangle, 5, 5, 10, 10, true)});
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_EQ(pieces[0], (RegionPiece{Kind::Rectangle, 5, 5, 15, 15, 0, 0}));
  EXPECT_EQ(pieces[1], (RegionPiece{Kind::Rectangle, 6, 6, 14, 14, 0, 0}));
  const auto rounded = FormRegionPieces({Shape(kShapeRoundedRectangle, 0, 0, 20, 12, true)});
  ASSERT_EQ(rounded.size(), 2u);
  EXPECT_EQ(rounded[1], (RegionPiece{Kind::RoundedRectangle, 1, 1, 20, 12, 3, 3}));  // same corners
}

}  // namespace
}  // namespace korvane::platform
