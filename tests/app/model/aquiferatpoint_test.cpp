/*
 * Checks what the model reports for a point or for the aquifer as a whole: layer bottoms,
 * thicknesses and limits through frmElemBaseInhom, conductivity and porosity through frmElemInhom.
 * A test fills the aquifer, adds elements through the fixture's helpers and then queries; several
 * go on to change or disable a record, which shows that the next query follows the model as it
 * then stands. SmoothConductivity extends the fixture with a folder on disk, because a smooth
 * element takes its values from a grid file if there is one and otherwise from its control points.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "elementfixture.h"
#include "formats/surfergrid.h"
#include "model/frmElemInhomConductivity.h"
#include "teststate.h"

namespace korvane {
namespace {

using namespace ElementType;
using testmodels::Append;
using testmodels::Square;
namespace fs = std::filesystem;

// googletest builds a new fixture for each test, so edits to the model do not carry over. st and m
// refer into ts and must stay declared after it, as members are initialised in order of
// declaration.
struct AquiferAtPoint : ::testing::Test {
  doubles::TestState ts;
  State& st = ts.st;
  ModelStore& m = st.model;

  // Three layers: base 100, thicknesses 10, 20, 30, aquitards 5, 7.
  void ThreeLayers() {
    // BaseElevation is the bottom of layer 0, and the stack hangs down from there: layer 0 spans
    // 100 to 110, the aquitard of 5 puts layer 1 at 75 to 95, and the aquitard of 7 puts layer 2
    // at 38 to 68.
    m.Aquifer.LayerCount = 3;
    m.Aquifer.BaseElevation = 100;
    m.Aquifer.LayerThickness = {10, 20, 30};
    m.Aquifer.AquitardThickness = {5, 7};
  }
  // x, y is the lower left corner: a side of 5 at 20, 20 covers 22, 22 but not 10, 10.
  BaseInhomRecord& BaseInhom(double x, double y, double side, double base, double thickness) {
    auto& r = Append(st, ElementType::BaseInhom, m.BaseInhoms);
    r.Polygon = Square(st, x, y, side);
    r.Base = base;
    r.Thickness = thickness;
    return r;
  }
  // With these fixed thicknesses a base of 14 gives the layer bottoms 14, 14 - 1 - 2 = 11 and 11 -
  // 1 - 3 = 7, and a top of 15.
  MLInhomRecord& MLInhom(double x, double y, double side, double base) {
    auto& r = Append(st, ElementType::MLInhom, m.MLInhoms);
    r.Polygon = Square(st, x, y, side);
    r.BaseElevation = base;
    r.LayerThickness = {1, 2, 3};
    r.AquitardThickness = {1, 1};
    return r;
  }
  // No base is set here: the cylinder's stack is reckoned from the aquifer's BaseElevation.
  MLCirInhomRecord& Cylinder(double x, double y, double radius) {
    auto& r = Append(st, MLCirInhom, m.MLCirInhoms);
    r.Circle = {x, y, radius};
    return r;
  }
};

TEST_F(AquiferAtPoint, LayerStackOfTheAquifer) {
  ThreeLayers();
  namespace q = frmElemBaseInhom;
  EXPECT_DOUBLE_EQ(q::GetLayerBottom(st, 0, 0, 0), 100);
  EXPECT_DOUBLE_EQ(q::GetLayerBottom(st, 0, 0, 1), 75);
  EXPECT_DOUBLE_EQ(q::GetLayerBottom(st, 0, 0, 2), 38);
  // The total includes the aquitards: 60 of layers and 12 between them, the same as 110 - 38.
  EXPECT_DOUBLE_EQ(q::GetTotalAquiferThickness(st, 0, 0), 72);
  EXPECT_DOUBLE_EQ(q::GetBase(st, 0, 0), 38);
  EXPECT_DOUBLE_EQ(q::GetAquiferMaxTop(st), 110);
  EXPECT_DOUBLE_EQ(q::GetAquiferMinBottom(st), 38);
  EXPECT_DOUBLE_EQ(q::GetLayerThickness(st, 0, 0, 1), 20);
  // Layers outside 0..n give 0; n itself is accepted.
  EXPECT_EQ(q::GetLayerBottom(st, 0, 0, -1), 0.0);
  EXPECT_EQ(q::GetLayerBottom(st, 0, 0, 4), 0.0);
  EXPECT_NE(q::GetLayerBottom(st, 0, 0, 3), 0.0);
}

TEST_F(AquiferAtPoint, SingleLayerAquifer) {
  m.Aquifer.BaseElevation = -20;
  m.Aquifer.Thickness = 50;
  namespace q = frmElemBaseInhom;
  EXPECT_DOUBLE_EQ(q::GetBase(st, 3, 4), -20);
  EXPECT_DOUBLE_EQ(q::GetLayerBottom(st, 3, 4, 0), -20);
  EXPECT_DOUBLE_EQ(q::GetLayerThickness(st, 3, 4, 0), 50);
  EXPECT_DOUBLE_EQ(q::GetTotalAquiferThickness(st, 3, 4), 50);
  EXPECT_DOUBLE_EQ(q::GetAquiferMaxTop(st), 30);
  EXPECT_DOUBLE_EQ(q::GetAquiferMinBottom(st), -20);
}

// The order of the calls matters, since the index breaks ties. At 45, 45 three enabled squares of
// area 100 compete with one of 10000; the two base/thickness ones come before the multi-layer one,
// and index 1 comes before index 2.
TEST_F(AquiferAtPoint, SmallestOutlineGoverns) {
  ThreeLayers();
  BaseInhom(0, 0, 100, 11, 1);    // 0: large
  BaseInhom(40, 40, 10, 12, 2);   // 1: small, nested
  BaseInhom(40, 40, 10, 13, 3);   // 2: same area as 1, higher index
  MLInhom(40, 40, 10, 14);        // same area again, multi-layer kind
  BaseInhom(20, 20, 5, 15, 4).Disabled = true;  // smallest but disabled
  namespace q = frmElemBaseInhom;
  struct Case {
    double x, y, bottom, thickness;
  } cases[] = {
      {45, 45, 12, 2},  // nested, equal areas: the lower index, the base/thickness kind
      {10, 10, 11, 1},  // only the large one
      {22, 22, 11, 1},  // inside the disabled one: the large one
      {500, 500, 38, 30},  // outside all: the aquifer's
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
    // Level 2 is asked for on purpose: a base/thickness element answers with its own Base and
    // Thickness even there, 12 and 2 instead of the aquifer's 38 and 30.
    EXPECT_DOUBLE_EQ(q::GetLayerBottom(st, c.x, c.y, 2), c.bottom);
    EXPECT_DOUBLE_EQ(q::GetBase(st, c.x, c.y), c.bottom);
    EXPECT_DOUBLE_EQ(q::GetLayerThickness(st, c.x, c.y, 2), c.thickness);
  }
  // Removing the base/thickness ones lets the multi-layer stack govern.
  m.BaseInhoms[1].Disabled = m.BaseInhoms[2].Disabled = true;
  // The large square of index 0 is still enabled and also holds this point, but its area of 10000
  // loses to the multi-layer square's 100.
  EXPECT_DOUBLE_EQ(q::GetLayerBottom(st, 45, 45, 1), 14 - 2 - 1);
  EXPECT_DOUBLE_EQ(q::GetLayerThickness(st, 45, 45, 2), 3);
  EXPECT_DOUBLE_EQ(q::GetTotalAquiferThickness(st, 45, 45), 1 + 2 + 3 + 1 + 1);
}

TEST_F(AquiferAtPoint, CylinderCountsOnlyInTheVerticalRange) {
  ThreeLayers();
  auto& c = Cylinder(0, 0, 10);
  c.LayerThickness = {40, 20, 30};  // top 140, lowest bottom 100 - 25 - 37 = 38
  c.AquitardThickness = {5, 50};    // lowest bottom 100 - 25 - 80 = -5
  namespace q = frmElemBaseInhom;
  // The point is the cylinder's centre, yet base and thickness stay the aquifer's 38 and 10. Only
  // the two queries over the whole aquifer take the cylinder's stack into account.
  EXPECT_DOUBLE_EQ(q::GetBase(st, 0, 0), 38);
  EXPECT_DOUBLE_EQ(q::GetLayerThickness(st, 0, 0, 0), 10);
  EXPECT_DOUBLE_EQ(q::GetAquiferMinBottom(st), -5);
  EXPECT_DOUBLE_EQ(q::GetAquiferMaxTop(st), 140);
  c.Disabled = true;
  EXPECT_DOUBLE_EQ(q::GetAquiferMinBottom(st), 38);
  EXPECT_DOUBLE_EQ(q::GetAquiferMaxTop(st), 110);
}

TEST_F(AquiferAtPoint, MaxTopFollowsTheLayerMode) {
  BaseInhom(0, 0, 10, 500, 100);  // top 600, bottom 500
  MLInhom(50, 50, 10, 900);       // top 901
  namespace q = frmElemBaseInhom;
  // Single layer: the base/thickness one counts, the multi-layer one does not.
  EXPECT_DOUBLE_EQ(q::GetAquiferMaxTop(st), 600);
  ThreeLayers();
  // With layers the roles swap: the multi-layer element's 900 + 1 counts, and the 600 drops out,
  // as the 110 shows once that element is disabled.
  EXPECT_DOUBLE_EQ(q::GetAquiferMaxTop(st), 901);
  m.MLInhoms[0].Disabled = true;
  EXPECT_DOUBLE_EQ(q::GetAquiferMaxTop(st), 110);
  // The lowest bottom takes every kind in either mode.
  m.BaseInhoms[0].Base = -7;
  EXPECT_DOUBLE_EQ(q::GetAquiferMinBottom(st), -7);
}

TEST_F(AquiferAtPoint, StackFormulas) {
  const LayerValues h{10, 20, 30, 40};
  const LayerValues t{1, 2, 3};
  namespace q = frmElemBaseInhom;
  // The last argument is the bottom of level 0, so h[0] never enters the sum, and level 0 or below
  // returns it unchanged. Level 3 takes off 21, 32 and 43, which gives -89.
  EXPECT_DOUBLE_EQ(q::CalcLayerBottom(0, h, t, 7), 7);
  EXPECT_DOUBLE_EQ(q::CalcLayerBottom(-2, h, t, 7), 7);
  EXPECT_DOUBLE_EQ(q::CalcLayerBottom(3, h, t, 7), 7 - 20 - 1 - 30 - 2 - 40 - 3);
  // The number of layers summed comes from the model, not from the length of h: four layers make
  // 100 and the three aquitards between them 6.
  m.Aquifer.LayerCount = 4;
  EXPECT_DOUBLE_EQ(q::CalcTotalAqThickness(st, h, t), 100 + 6);
  m.Aquifer.LayerCount = 0;
  EXPECT_DOUBLE_EQ(q::CalcTotalAqThickness(st, h, t), 0);
}

// Conductivity and porosity.

TEST_F(AquiferAtPoint, CircleInPolygonGivesCircleKAndPolygonPorosity) {
  // The circle and the ellipse get a conductivity but no porosity. Inside them the conductivity is
  // their own, while the porosity is still that of the polygon around them, 0.2.
  m.Aquifer.Conductivity = 1;
  m.Aquifer.Porosity = 0.3;
  auto& poly = Append(st, PolyInhom, m.PolyInhoms);
  poly.Polygon = Square(st, 0, 0, 100);
  poly.Conductivity = 5;
  poly.Porosity = 0.2;
  auto& circle = Append(st, CirInhom, m.CirInhoms);
  circle.Circle = {50, 50, 10};
  circle.Conductivity = 9;
  auto& ellipse = Append(st, EllInhom, m.EllInhoms);
  ellipse.Ellipse = EllipseRecord{20, 20, 0.0, 2, 1};
  ellipse.Conductivity = 3;
  struct Case {
    double x, y, k, n;
  } cases[] = {{50, 50, 9, 0.2}, {20, 20, 3, 0.2}, {80, 10, 5, 0.2}, {500, 0, 1, 0.3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
    EXPECT_DOUBLE_EQ(frmElemInhom::GetConductivity(st, c.x, c.y, 0), c.k);
    EXPECT_DOUBLE_EQ(frmElemInhom::GetPorosity(st, c.x, c.y, 0), c.n);
  }
  circle.Disabled = true;
  EXPECT_DOUBLE_EQ(frmElemInhom::GetConductivity(st, 50, 50, 0), 5);
  // A negative stored value gives the aquifer's.
  poly.Conductivity = -4;
  poly.Porosity = -0.1;
  EXPECT_DOUBLE_EQ(frmElemInhom::GetConductivity(st, 50, 50, 0), 1);
  EXPECT_DOUBLE_EQ(frmElemInhom::GetPorosity(st, 50, 50, 0), 0.3);
}

TEST_F(AquiferAtPoint, LayeredValuesByLevel) {
  ThreeLayers();
  m.Aquifer.LayerConductivity = {1, 2, 3};
  m.Aquifer.LayerPorosity = {0.1, 0.2, 0.3};
  // The cylinder lies within the square 0 to 10, so 5, 5 is in both and the cylinder's values win,
  // while 1, 1 is in the square alone.
  auto& ml = MLInhom(0, 0, 10, 0);
  ml.LayerConductivity = {10, 20, 30};
  ml.LayerPorosity = {0.01, 0.02, 0.03};
  auto& cyl = Cylinder(5, 5, 1);
  cyl.LayerConductivity = {100, 200, 300};
  cyl.LayerPorosity = {0.4, 0.5, 0.6};
  for (int level = 0; level < 3; ++level) {
    const double f = level + 1;
    EXPECT_DOUBLE_EQ(frmElemInhom::GetConductivity(st, 50, 50, level), f);
    EXPECT_DOUBLE_EQ(frmElemInhom::GetConductivity(st, 1, 1, level), 10 * f);
    EXPECT_DOUBLE_EQ(frmElemInhom::GetConductivity(st, 5, 5, level), 100 * f);
    // 0.1 * 3 differs from the literal 0.3 in its last bit; EXPECT_DOUBLE_EQ allows for that,
    // EXPECT_EQ would not.
    EXPECT_DOUBLE_EQ(frmElemInhom::GetPorosity(st, 50, 50, level), 0.1 * f);
    EXPECT_DOUBLE_EQ(frmElemInhom::GetPorosity(st, 1, 1, level), 0.01 * f);
    EXPECT_DOUBLE_EQ(frmElemInhom::GetPorosity(st, 5, 5, level), 0.3 + 0.1 * f);
  }
}

TEST_F(AquiferAtPoint, RangeOfConductivities) {
  m.Aquifer.Conductivity = 4;
  double kmax = 0, kmin = 0;
  frmElemInhom::GetMaxAndMinCond(st, kmax, kmin);
  EXPECT_EQ(kmax, 4);
  EXPECT_EQ(kmin, 4);
  Append(st, PolyInhom, m.PolyInhoms).Conductivity = 0;  // raises neither bound
  Append(st, CirInhom, m.CirInhoms).Conductivity = 2;
  auto& off = Append(st, EllInhom, m.EllInhoms);
  off.Conductivity = 1000;
  off.Disabled = true;
  auto& smooth = Append(st, SmoothInhom, m.SmoothInhoms);
  smooth.ControlValues = {50, 0.5, 7};
  smooth.ControlPointCount = 2;  // the third value is the spare
  // Both bounds now come from the smooth element. The polygon's 0 does not become the minimum, and
  // the disabled ellipse's 1000 does not become the maximum.
  frmElemInhom::GetMaxAndMinCond(st, kmax, kmin);
  EXPECT_EQ(kmax, 50);
  EXPECT_EQ(kmin, 0.5);
}

struct SmoothConductivity : AquiferAtPoint {
  // The process id keeps test programs running at the same time out of each other's folder.
  fs::path folder = fs::temp_directory_path() / ("korvane_smooth_" + std::to_string(::getpid()));
  SmoothInhomRecord* r = nullptr;
  void SetUp() override {
    // The tests of one process share this path, so a grid left by an interrupted test has to go
    // before the next one looks for it.
    fs::remove_all(folder);
    fs::create_directories(folder);
    st.workspace.ModelDirectory = folder;
    m.Aquifer.Conductivity = 2;
    r = &Append(st, SmoothInhom, m.SmoothInhoms);
    r->Polygon = Square(st, 0, 0, 100);
  }
  void TearDown() override { fs::remove_all(folder); }
  // Both arrays get one spare entry past ControlPointCount, so code that averages must go by the
  // count and not by the size.
  void Points(std::vector<double> values) {
    r->ControlValues = values;
    r->ControlValues.push_back(0);
    r->ControlPointCount = static_cast<int>(values.size());
    r->ControlPoints.assign(values.size() + 1, PointRecord{});
  }
  // A grid over 0..50 x 0..50 whose value is x + 2 y + offset.
  void WriteGrid(double offset) {
    // Six nodes over 0 to 50 lie 10 apart, with x running fastest. The last node holds 50 + 2 * 50
    // + offset, hence zmax.
    tovel::NodeGrid g;
    g.columns = g.rows = 6;
    g.xmax = g.ymax = 50;
    for (int j = 0; j < 6; ++j)
      for (int i = 0; i < 6; ++i) g.values.push_back(10.0 * i + 20.0 * j + offset);
    g.zmin = offset;
    g.zmax = 150 + offset;
    // A failed ASSERT leaves only WriteGrid; the calling test goes on.
    ASSERT_TRUE(tovel::surfer::WriteAsciiGrid(folder / "Conductivity_1.grd", g));
  }
};

TEST_F(SmoothConductivity, MeanOfControlPointsEverywhere) {
  // The mean is 90 / 3 = 30. The control points all keep default coordinates, and the result is
  // the same across the element.
  Points({10, 20, 60});
  for (const auto& [x, y] : {std::pair{1.0, 1.0}, std::pair{99.0, 50.0}, std::pair{1.0, 99.0}})
    EXPECT_DOUBLE_EQ(frmElemInhom::GetConductivity(st, x, y, 0), 30);
  EXPECT_DOUBLE_EQ(frmElemInhom::GetConductivity(st, 200, 0, 0), 2);
  // No control point yet: the aquifer's.
  Points({});
  EXPECT_DOUBLE_EQ(frmElemSmoothInhom::GetConductivity(st, 0, 5, 5), 2);
  EXPECT_DOUBLE_EQ(frmElemInhom::GetConductivity(st, 5, 5, 0), 2);
}

TEST_F(SmoothConductivity, GridGivesTheValueInsideAndTheMeanBeyondIt) {
  Points({10, 20, 60});
  WriteGrid(0);
  // The grid is linear in x and y, so linear interpolation between nodes gives 27.5, clearly apart
  // from the mean of 30. The upper corner 50, 50 still counts as inside the grid.
  EXPECT_NEAR(frmElemInhom::GetConductivity(st, 12.5, 7.5, 0), 12.5 + 2 * 7.5, 1e-5);
  EXPECT_NEAR(frmElemInhom::GetConductivity(st, 50, 50, 0), 150, 1e-5);
  // Inside the element but beyond the grid: the element's mean.
  EXPECT_DOUBLE_EQ(frmElemInhom::GetConductivity(st, 75, 75, 0), 30);
  // Outside the element the grid plays no part.
  m.SmoothInhoms[0].Disabled = true;
  EXPECT_DOUBLE_EQ(frmElemInhom::GetConductivity(st, 12.5, 7.5, 0), 2);
}

TEST_F(SmoothConductivity, GridIsReadOnceWhileTheFileIsUnchanged) {
  Points({1});
  WriteGrid(0);
  // The counter keeps running, so only differences from this start mean anything. The thousand
  // queries below, the first included, may cost one read.
  const auto before = frmElemSmoothInhom::ConductivityGridReads();
  for (int i = 0; i < 1000; ++i) frmElemInhom::GetConductivity(st, 10, 10, 0);
  EXPECT_EQ(frmElemSmoothInhom::ConductivityGridReads() - before, 1);
  // A rewritten file is read again.
  WriteGrid(1000);
  // Moving the time on by two seconds makes the change visible even where file times are coarse or
  // both writes fall in the same tick. At 10, 10 the new grid gives 10 + 20 + 1000.
  fs::last_write_time(folder / "Conductivity_1.grd",
                      fs::last_write_time(folder / "Conductivity_1.grd") + std::chrono::seconds(2));
  EXPECT_NEAR(frmElemInhom::GetConductivity(st, 10, 10, 0), 1030, 1e-5);
  EXPECT_EQ(frmElemSmoothInhom::ConductivityGridReads() - before, 2);
  // A removed file leaves the mean.
  fs::remove(folder / "Conductivity_1.grd");
  EXPECT_DOUBLE_EQ(frmElemInhom::GetConductivity(st, 10, 10, 0), 1);
}

}  // namespace
}  // namespace korvane
