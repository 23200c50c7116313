// Checks that the geometry tests of several families share.
#pragma once

#include <vector>

#include <gtest/gtest.h>

#include "common/georecords.h"
#include "recordingpicture.h"

namespace korvane::testchecks {

inline void ExpectRect(const ExtentsRecord& r, double north, double east, double west,
                       double south) {
  EXPECT_DOUBLE_EQ(r.north, north);
  EXPECT_DOUBLE_EQ(r.east, east);
  EXPECT_DOUBLE_EQ(r.west, west);
  EXPECT_DOUBLE_EQ(r.south, south);
}

// The two rings of the edit view round the selected node (x, y), from circle `first` on: radius
// markerSize, then the pick tolerance, both in the highlight colour.
inline void ExpectSelectedNodeRings(const std::vector<doubles::Primitive>& circles,
                                    std::size_t first, double x, double y, double markerSize,
                                    double pickTolerance) {
  ASSERT_GE(circles.size(), first + 2);
  for (std::size_t i = first; i < first + 2; ++i) {
    EXPECT_EQ(circles[i].x1, x);
    EXPECT_EQ(circles[i].y1, y);
    EXPECT_EQ(circles[i].colour, RGB(180, 180, 0));
  }
  EXPECT_EQ(circles[first].radius, markerSize);
  EXPECT_DOUBLE_EQ(circles[first + 1].radius, pickTolerance);
}

}  // namespace korvane::testchecks
