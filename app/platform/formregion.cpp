/*
 * Builds the list of whole-number pieces that make up a form's region from its controls. A frame
 * gives one rectangle, and a shape gives a piece chosen by its shape value. A transparent shape
 * gives a second piece right after the first, moved in by one pixel. Coordinates stay fractional
 * until Piece rounds them.
 */
#include "platform/formregion.h"

#include <algorithm>

#include "platform/vbruntime.h"

namespace korvane::platform {

namespace {

int Round(double v) { return vb::CLng(v); }

struct Box {
  double left, top, right, bottom;
};

// The square on the shorter side, centred across the longer one.
Box CentredSquare(const FormControl& c) {
  // Width 20 and height 50 at top 10 give a square from 10 + 15 = 25 down to 45.
  if (c.width < c.height) {
    const double top = c.top + (c.height - c.width) / 2.0;
    return {c.left, top, c.left + c.width, top + c.width};
  }
  const double left = c.left + (c.width - c.height) / 2.0;
  return {left, c.top, left + c.height, c.top + c.height};
}

RegionPiece Piece(RegionPiece::Kind kind, const Box& b, double corner) {
  return {kind, Round(b.left), Round(b.top), Round(b.right), Round(b.bottom), Round(corner), Round(corner)};
}

// The area of a shape, moved in from every edge by inset pixels.
RegionPiece ShapePiece(const FormControl& c, double inset) {
  // Taken from the full size before any inset, so both pieces of a transparent rounded shape get
  // the same corner: 40 by 20 gives 5.
  const double s = std::min(c.width, c.height);
  const Box full{c.left, c.top, c.left + c.width, c.top + c.height};
  const Box square = CentredSquare(c);
  // The inset moves all four edges, grow only the right and bottom: 10 to 30 with inset 1 and grow
  // 1 becomes 11 to 30.
  const auto in = [inset](Box b, double grow) {
    return Box{b.left + inset, b.top + inset, b.right + grow - inset, b.bottom + grow - inset};
  };
  using K = RegionPiece::Kind;
  switch (c.shape) {
    case kShapeSquare: return Piece(K::Rectangle, in(square, 0.0), 0.0);
    case kShapeOval: return Piece(K::Ellipse, in(full, 0.5), 0.0);
    case kShapeCircle: return Piece(K::Ellipse, in(square, 0.5), 0.0);
    case kShapeRoundedRectangle: return Piece(K::RoundedRectangle, in(full, 1.0), s / 4.0);
    case kShapeRoundedSquare: return Piece(K::RoundedRectangle, in(square, 1.0), s / 4.0);
    // Any other shape value counts as a rectangle over the whole control.
    default: return Piece(K::Rectangle, in(full, 0.0), 0.0);
  }
}

}  // namespace

std::vector<RegionPiece> FormRegionPieces(const std::vector<FormControl>& controls) {
  std::vector<RegionPiece> pieces;
  for (const FormControl& c : controls) {
    if (c.width == 0.0) continue;
    if (c.kind == FormControl::Kind::Frame) {
      pieces.push_back(Piece(RegionPiece::Kind::Rectangle,
                             {c.left, c.top, c.left + c.width, c.top + c.height}, 0.0));
    } else if (c.kind == FormControl::Kind::Shape) {
      pieces.push_back(ShapePiece(c, 0.0));
      if (c.transparent) pieces.push_back(ShapePiece(c, 1.0));
    }
  }
  return pieces;
}

}  // namespace korvane::platform
