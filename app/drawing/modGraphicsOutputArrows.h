// Arrows on the current target, as the vector plots draw them.
#pragma once

#include "model/state.h"
#include "platform/colour.h"

namespace korvane::modGraphicsOutput {

// Head styles of DrawArrow; any other value draws the shaft alone.
enum ArrowStyle : int {
  kArrowOpenHead = 0,        // the outline of a triangular head
  kArrowFilledHead = 1,      // a filled triangular head
  kArrowNotchedHead = 2,     // a filled head with a notch at its back
  kArrowDotAtTip = 3,        // no head, a filled circle of the symbol size on the tip
  kArrowNotchedAndTail = 4,  // the notched head and a filled circle of half the size on the tail
};

// The arrow from the tail (x1, y1) to the tip (x2, y2); headAngle is the half-opening of the
// head, whose sides are 0.3 of the arrow's length (the notch 0.2). Filled heads and circles are
// filled solid on the map picture, as filled polygons are.
void DrawArrow(const State& st, double x1, double y1, double x2, double y2, double headAngle, Colour colour,
               int style);

}  // namespace korvane::modGraphicsOutput
