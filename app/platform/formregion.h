// The window region of a borderless form made of its frames and shapes: each contributes its
// area, combined by exclusive or in the order of the form's controls, so that where two overlap
// the overlap is cut out, and a frame or shape inside another cuts a hole into it. A
// transparent shape contributes only a ring one pixel wide along its outline.
#pragma once

#include <vector>

namespace korvane::platform {

// A control as the shaping sees it: its kind and its rectangle in pixels of the form.
struct FormControl {
  enum class Kind { Frame, Shape, Other };
  Kind kind = Kind::Other;
  double left = 0.0;
  double top = 0.0;
  double width = 0.0;
  double height = 0.0;
  int shape = 0;             // for shapes: the ShapeKind
  bool transparent = false;  // for shapes: a transparent back
};

// The kinds of shape controls.
enum ShapeKind : int {
  kShapeRectangle = 0,
  kShapeSquare = 1,
  kShapeOval = 2,
  kShapeCircle = 3,
  kShapeRoundedRectangle = 4,
  kShapeRoundedSquare = 5,
};

// One area of the region: the pixels from (left, top) up to, not including, (right, bottom),
// as a rectangle, the ellipse in that rectangle, or the rectangle with rounded corners whose
// corner ellipses are cornerWidth by cornerHeight.
struct RegionPiece {
  enum class Kind { Rectangle, Ellipse, RoundedRectangle };
  Kind kind = Kind::Rectangle;
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  int cornerWidth = 0;
  int cornerHeight = 0;
  bool operator==(const RegionPiece&) const = default;
};

// The areas to combine by exclusive or, in order: one per frame or shape of non-zero width, two
// for a transparent shape (its area and the area one pixel inside). Coordinates are rounded
// halves to even. Other controls add nothing.
std::vector<RegionPiece> FormRegionPieces(const std::vector<FormControl>& controls);

}  // namespace korvane::platform
