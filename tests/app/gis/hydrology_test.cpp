// The basemap-to-hydrology conversion: names that continue the model's count, default
// properties, and a ring on an ellipse that ends as the circle of the same area.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "gis/modShapefileHydrology.h"
#include "model/elementtypes.h"
#include "model/modElementRecords.h"
#include "teststate.h"

namespace {

using namespace korvane;

// Builds small maps in memory, hands them to the conversion with a dialog answer already queued,
// and checks which of the model's element lists have grown. The ring helper sets n points at equal
// angles and repeats the first one exactly, because k % n brings the last angle back to 0; nNodes
// is therefore n + 1. The same kind of ring serves both answers: No leaves it a polygon lake, Yes
// lets it become a circle.
PolygonRecord EllipseRing(double xc, double yc, double a, double b, int n) {
  PolygonRecord ring;
  for (int k = 0; k <= n; ++k) {
    const double t = 2.0 * M_PI * (k % n) / n;
    ring.x.push_back(xc + a * std::cos(t));
    ring.y.push_back(yc + b * std::sin(t));
  }
  ring.nNodes = n + 1;
  return ring;
}

struct Hydrology : ::testing::Test {
  State& st() { return test.st; }
  doubles::TestState test;
};

TEST_F(Hydrology, PolygonsBecomeLakesAndLinesRiversNamedAfterTheModelsCount) {
  // Three lakes exist beforehand, so the converted one is at index 3 and is named with number 4.
  for (int k = 0; k < 3; ++k) modElementRecords::CreateElem(st(), ElementType::Lake);
  MapDataRecord map;
  map.Polygons = {EllipseRing(0, 0, 300, 40, 24)};
  // The count is a field of its own beside the vector and has to be set along with it.
  map.PolygonCount = 1;
  PolylineRecord line;
  line.x = {0, 10, 30};
  line.y = {0, 5, 5};
  line.nNodes = 3;
  map.Polylines = {line};
  map.PolylineCount = 1;
  // Queued before the call because the conversion asks while it runs.
  test.dialogs.QueueAnswer(platform::Answer::No);
  modShapefile::ConvertBasemapToHydrology(st(), map);
  ASSERT_EQ(st().model.Lakes.Count(), 4);
  const LakeRecord& lake = st().model.Lakes[3];
  EXPECT_EQ(lake.Name, "Lake # 4");
  EXPECT_EQ(lake.Outline, map.Polygons[0]);
  EXPECT_EQ(lake.BedThickness, 1.0);
  ASSERT_EQ(st().model.Rivers.Count(), 1);
  const RiverRecord& river = st().model.Rivers[0];
  EXPECT_EQ(river.Name, "River # 1");
  EXPECT_EQ(river.Line, line);
  // Three nodes give four head entries.
  EXPECT_EQ(river.Heads.size(), 4u);
  EXPECT_EQ(river.Width, 1.0);
  EXPECT_EQ(test.dialogs.Messages(),
            std::vector<std::string>{
                "Do you wish to convert appropriate lake polygons to ellipses? (For improvement in computation)"});
  EXPECT_EQ(st().model.EllLakes.Count(), 0);
}

TEST_F(Hydrology, YesTurnsARingOnANearlyRoundEllipseIntoTheCircleOfItsArea) {
  MapDataRecord map;
  map.Polygons = {EllipseRing(500, 200, 100, 90, 72)};
  map.PolygonCount = 1;
  test.dialogs.QueueAnswer(platform::Answer::Yes);
  modShapefile::ConvertBasemapToHydrology(st(), map);
  EXPECT_EQ(st().model.Lakes.Count(), 0);
  EXPECT_EQ(st().model.EllLakes.Count(), 0);
  ASSERT_EQ(st().model.CirLakes.Count(), 1);
  const CircleRecord& circle = st().model.CirLakes[0].Circle;
  EXPECT_NEAR(circle.x, 500, 0.5);
  EXPECT_NEAR(circle.y, 200, 0.5);
  // The radius should be sqrt(100 x 90), about 94.87. A polygon of 72 sides covers about 0.13 %
  // less than its ellipse, which the tolerance of one percent allows for.
  EXPECT_NEAR(circle.r, std::sqrt(100.0 * 90.0), 0.01 * std::sqrt(9000.0));
}

}  // namespace
