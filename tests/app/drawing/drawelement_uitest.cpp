// The drawing of elements on the Qt target: what the model puts where shows there on the
// picture.
#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

#include "../model/elementfixture.h"
#include "drawing/modEditElementsDraw.h"
#include "platform/ui/qtpicture.h"
#include "teststate.h"

namespace korvane {
namespace {

using namespace ElementType;

// The model on a 400 x 400 Qt picture of the world square 0..100, north up, on white: 4 pixels
// to a unit, pixel (4x, 400 - 4y) at world (x, y).
struct QtMap {
  doubles::TestState ts;
  State& st = ts.st;
  platform::QtPicture picture{400, 400};
  QtMap() {
    picture.SetScale({0.0, 100.0, 100.0, -100.0});
    st.graphics.targets[1] = &picture;
    st.view.SymbolSize = 2.0;
    ModelStore& m = st.model;
    testmodels::Append(st, Lake, m.Lakes).Outline = testmodels::Square(st, 10, 10, 20);
    testmodels::Append(st, River, m.Rivers).Line = testmodels::Line(st, {{40, 60}, {90, 60}});
    auto& well = testmodels::Append(st, Well, m.Wells);
    well.X = 70;
    well.Y = 80;
    auto& dry = testmodels::Append(st, PolyInhom, m.PolyInhoms);
    dry.Polygon = testmodels::Square(st, 60, 10, 30);
    dry.Conductivity = 0;
    for (int type : {Lake, River, Well, PolyInhom}) modEditElements::DrawElement(st, type, 0);
  }
  Colour At(double x, double y) const {
    const QColor c = picture.image().pixelColor(static_cast<int>(4 * x), static_cast<int>(400 - 4 * y));
    return RGB(c.red(), c.green(), c.blue());
  }
};

TEST(DrawElementOnQt, ElementsShowWhereTheModelPutsThem) {
  QtMap map;
  const ColourSettings& c = map.st.colours;
  // The lake is filled in the lake colour, the land around it stays white.
  EXPECT_EQ(map.At(20, 20), c.RiverColor);
  EXPECT_EQ(map.At(12, 28), c.RiverColor);
  EXPECT_EQ(map.At(35, 20), kWhite);
  EXPECT_EQ(map.At(5, 5), kWhite);
  // The river runs along y = 60 from x = 40 to 90.
  EXPECT_EQ(map.At(65, 60), c.RiverColor);
  EXPECT_EQ(map.At(65, 62), kWhite);
  EXPECT_EQ(map.At(95, 60), kWhite);
  // The well's symbol: a ring of radius 1 and ticks out to 2 around (70, 80).
  EXPECT_EQ(map.At(71.5, 80), c.WellColor);
  EXPECT_EQ(map.At(70, 81.5), c.WellColor);
  EXPECT_EQ(map.At(70, 80), kWhite);
  EXPECT_EQ(map.At(73, 80), kWhite);
}

TEST(DrawElementOnQt, AZeroConductivityInhomogeneityIsHatchedGrey) {
  QtMap map;
  int grey = 0, white = 0, other = 0;
  for (int x = 62; x < 88; ++x) {
    for (int y = 12; y < 38; ++y) {
      const Colour c = map.At(x + 0.1, y + 0.1);
      if (c == RGB(125, 125, 125)) ++grey;
      else if (c == kWhite) ++white;
      else ++other;
    }
  }
  // Hatch lines with the background showing between them, nothing else inside.
  EXPECT_GT(grey, 100);
  EXPECT_GT(white, 100);
  EXPECT_EQ(other, 0);
  EXPECT_EQ(map.At(50, 20), kWhite);
}

}  // namespace
}  // namespace korvane
