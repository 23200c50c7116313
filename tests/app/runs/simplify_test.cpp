// The simplification filter: a circle on every edge of the polygonal inhomogeneities, its size
// showing how little the conductivity changes across the edge; the model is not changed.
#include <cmath>

#include "checkfixture.h"

namespace korvane::checktests {
namespace {

class Simplification : public CheckTest {};

TEST_F(Simplification, TheCircleShrinksWithTheContrastAcrossTheEdge) {
  st.model.Aquifer.Conductivity = 1.0;
  AddPolyInhom({{0, 0}, {40, 0}, {40, 20}, {0, 20}}, 100.0);
  AddPolyInhom({{40, 0}, {80, 0}, {80, 20}, {40, 20}}, 100.0);
  const ModelStore before = st.model;
  const double width = 80.0;

  modCheckInput::SimplifyInhomogeneities(st);

  const auto circles = t.map.Circles();
  ASSERT_EQ(circles.size(), 8u);
  // The bottom edge of the first lies between conductivities 100 and 1 (the aquifer).
  EXPECT_DOUBLE_EQ(circles[0].x1, 20.0);
  EXPECT_DOUBLE_EQ(circles[0].y1, 0.0);
  EXPECT_NEAR(circles[0].radius, width * (1.0 - std::sqrt(99.0 / 101.0)) / 50.0, 1e-12);
  EXPECT_EQ(circles[0].colour, RGB(0, 0, 255));
  // The shared edge lies between equal conductivities: the largest circle.
  EXPECT_DOUBLE_EQ(circles[1].x1, 40.0);
  EXPECT_DOUBLE_EQ(circles[1].radius, width / 50.0);
  EXPECT_DOUBLE_EQ(circles[7].radius, width / 50.0);
  EXPECT_EQ(st.model.PolyInhoms[0], before.PolyInhoms[0]);
  EXPECT_EQ(st.model.PolyInhoms[1], before.PolyInhoms[1]);
  EXPECT_TRUE(t.objectManager.updatedTrees.empty());
}

TEST_F(Simplification, AModelWithoutPolygonalInhomogeneitiesDrawsNothing) {
  AddCirInhom(10, 10, 5);
  modCheckInput::SimplifyInhomogeneities(st);
  EXPECT_TRUE(t.map.Circles().empty());
}

}  // namespace
}  // namespace korvane::checktests
