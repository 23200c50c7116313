// Closed square rings for element tests: five nodes, the first repeated last, anticlockwise
// from the south-west corner; the area is left to the code under test.
#pragma once

#include "common/georecords.h"

namespace korvane::doubles {

inline PolygonRecord SquareRing(double west, double south, double side) {
  PolygonRecord ring;
  ring.x = {west, west + side, west + side, west, west};
  ring.y = {south, south, south + side, south + side, south};
  ring.nNodes = 5;
  return ring;
}

}  // namespace korvane::doubles
