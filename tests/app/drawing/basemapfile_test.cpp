#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "drawing/modEditElementsDraw.h"
#include "drawing/modGraphicsOutputBasemap.h"
#include "geometry/modGeometryEllipse.h"
#include "geometry/modGeometryPoint.h"
#include "geometry/modGeometryPolygon.h"
#include "geometry/modGeometryPolyline.h"
#include "model/modEditElements.h"
#include "scratch.h"
#include "teststate.h"

namespace korvane {
namespace {

using modGraphicsOutput::PlotBasemap;
using modGraphicsOutput::ReadBNAFile;

std::filesystem::path Write(const std::filesystem::path& folder, const std::string& name,
                            const std::string& text) {
  std::ofstream(folder / name, std::ios::binary) << text;
  return folder / name;
}

struct BasemapFile : ::testing::Test {
  testing_support::ScratchFolder scratch;
  doubles::TestState ts;
  State& st = ts.st;
  MapDataRecord data;
  MapDataRecord Read(const std::string& text) {
    MapDataRecord d;
    ReadBNAFile(st, Write(scratch.path(), "map.bna", text), d, "roads");
    return d;
  }
};

TEST_F(BasemapFile, RecordKindsByTheirCode) {
  const MapDataRecord d = Read(
      "\"a\" \"b\" 2.5\n1 1\n2 2\n3 1\n"   // a polygon when read
      "\"c\" \"d\" 0\n5 5\n6 6\n"          // polylines: 0 and -5
      "\"e\" \"f\" -5\n7 7\n8 8\n"
      "\"g\" \"h\" 1\n9 9\n10 10\n"        // two points
      "\"i\" \"j\" 2\n10 20\n5\n"          // a circle
      "\"k\" \"l\" 2\n30 40\n4 2\n");      // an ellipse
  EXPECT_TRUE(d.Loaded);
  ASSERT_EQ(d.PolygonCount, 1);
  EXPECT_EQ(d.Polygons[0].nNodes, 3);  // not closed by the reader
  ASSERT_EQ(d.PolylineCount, 2);
  EXPECT_EQ(d.Polylines[1].x[1], 8.0);
  ASSERT_EQ(d.PointCount, 2);
  EXPECT_EQ(d.Points[1].x, 10.0);
  ASSERT_EQ(d.EllipseCount, 2);
  EXPECT_EQ(d.Ellipses[0].xc, 10.0);
  EXPECT_EQ(d.Ellipses[0].a, 5.0);
  EXPECT_EQ(d.Ellipses[0].b, 5.0);
  EXPECT_EQ(d.Ellipses[1].a, 4.0);
  EXPECT_EQ(d.Ellipses[1].b, 2.0);
  EXPECT_TRUE(ts.dialogs.Messages().empty());
  EXPECT_EQ(ts.progressBar.calls.front(), "show Reading Base Map roads 0 100");
  EXPECT_EQ(ts.progressBar.calls.back(), "hide");
}

TEST_F(BasemapFile, ACircleGrowsTheExtentsByItsRadius) {
  const MapDataRecord d = Read("\"c\" \"x\" 2\n10 20\n5\n");
  EXPECT_EQ(d.Extents.west, 5.0);
  EXPECT_EQ(d.Extents.east, 15.0);
  EXPECT_EQ(d.Extents.south, 15.0);
  EXPECT_EQ(d.Extents.north, 25.0);
}

TEST_F(BasemapFile, ACommaMakesTheRestOfTheFileCommaSeparated) {
  // The third line switches to commas; from then on a blank does not separate.
  const MapDataRecord d = Read("\"a\" \"b\" 3\n1 1\n\"c\",\"d\",3\n2,2\n3,3\n");
  ASSERT_EQ(d.PolygonCount, 2);
  EXPECT_EQ(d.Polygons[1].nNodes, 2);
  const MapDataRecord bad = Read("\"a\",\"b\",3\n1,1\n2 2\n");
  EXPECT_EQ(ts.dialogs.Messages().back(), (scratch.path() / "map.bna").string() + " is not in the proper format");
  EXPECT_EQ(bad.Polygons[0].nNodes, 1);  // what was read before stays
  EXPECT_TRUE(bad.Loaded);
}

TEST_F(BasemapFile, PolygonsTakeTheAreaOfEveryNodeRead) {
  // A square, a polyline between, a triangle, and a square cut short by a malformed line.
  const MapDataRecord d = Read("\"a\" \"b\" 5\n0 0\n10 0\n10 10\n0 10\n0 0\n\"c\" \"d\" -2\n5 5\n6 6\n"
                               "\"e\" \"f\" 4\n0 0\n4 0\n0 4\n0 0\n\"g\" \"h\" 5\n0 0\n2 0\n2 2\nx\n");
  ASSERT_EQ(d.PolygonCount, 3);
  for (int i = 0; i < d.PolygonCount; ++i) {
    const PolygonRecord& ring = d.Polygons[static_cast<std::size_t>(i)];
    EXPECT_EQ(ring.area, modGeometry::CalcPolygonArea(ring)) << i;
  }
  EXPECT_NE(d.Polygons[0].area, 0.0);
  EXPECT_NE(d.Polygons[0].area, d.Polygons[1].area);
  EXPECT_EQ(d.Polygons[2].nNodes, 3);
}

TEST_F(BasemapFile, TwoHeadersInARowMakeNoEmptyLine) {
  const MapDataRecord d = Read("\"a\" 0\n\"b\" 0\n1 1\n2 2\n\n");
  EXPECT_EQ(d.PolylineCount, 1);
  EXPECT_EQ(d.Polylines[0].nNodes, 2);
}

TEST_F(BasemapFile, MalformedMissingAndEmptyFiles) {
  const std::string path = (scratch.path() / "map.bna").string();
  for (const std::string& text : {std::string("\"a\" 0\n1\n"), std::string("\"a\" 0\n1 2 3\n"),
                                  std::string("\"a\" 0\n1 x\n"), std::string("\"a\" x\n1 1\n"),
                                  std::string("\"a\" 2\n1 1\n1 2 3\n")}) {
    ts.dialogs.shown.clear();
    const MapDataRecord d = Read(text);
    EXPECT_EQ(ts.dialogs.Messages(), std::vector<std::string>{path + " is not in the proper format"}) << text;
    EXPECT_TRUE(d.Loaded);
  }
  ts.dialogs.shown.clear();
  const MapDataRecord empty = Read("");
  EXPECT_EQ(ts.dialogs.Messages(), std::vector<std::string>{path + " is empty"});
  EXPECT_FALSE(empty.Loaded);
  ts.dialogs.shown.clear();
  MapDataRecord kept;
  kept.PointCount = 3;
  ReadBNAFile(st, scratch.path() / "none.bna", kept, "x");
  EXPECT_EQ(ts.dialogs.Messages(), std::vector<std::string>{(scratch.path() / "none.bna").string() + " does not exist"});
  EXPECT_EQ(kept.PointCount, 3);  // left as it was
}

TEST_F(BasemapFile, PlotDrawsWhatMayShowFilledShapesFirst) {
  MapDataRecord d = Read("\"a\" 3\n10 10\n20 10\n20 20\n10 10\n\"b\" 0\n200 200\n300 300\n\"p\" 1\n50 50\n");
  ts.map.ClearRecord();
  PlotBasemap(st, d, "roads", RGB(1, 2, 3), RGB(4, 5, 6), true, true);
  doubles::TestState expected;
  modGeometry::PlotPolygon(expected.st, d.Polygons[0], RGB(4, 5, 6), -1, true, false, false, false);
  modGeometry::PlotPolygon(expected.st, d.Polygons[0], RGB(1, 2, 3), -1, false, false, false, false);
  modGeometry::PlotPointSymbol(expected.st, {50, 50}, RGB(1, 2, 3), 1, expected.st.view.SymbolSize, false, false);
  // The line outside the view is skipped; the refreshes of every 30th item are left out here.
  std::vector<std::string> drawn;
  for (const std::string& p : ts.map.Descriptions())
    if (p.rfind("Refresh", 0) != 0) drawn.push_back(p);
  EXPECT_EQ(drawn, expected.map.Descriptions());
  EXPECT_EQ(ts.progressBar.calls.back(), "hide");
}

TEST_F(BasemapFile, AMissingBasemapIsReportedOnceNotAtEveryRedraw) {
  st.workspace.ModelDirectory = scratch.path();
  st.model.Basemaps.Append();
  st.model.Basemaps.Append();
  Write(scratch.path(), "basemap 2.bna", "\"a\" 0\n1 1\n50 50\n");
  for (int redraw = 0; redraw < 3; ++redraw) {
    modEditElements::DrawElement(st, ElementType::Basemap, 0);
    modEditElements::DrawElement(st, ElementType::Basemap, 1);
  }
  EXPECT_EQ(ts.dialogs.Messages(),
            std::vector<std::string>{(scratch.path() / "basemap 1.bna").string() + " does not exist"});
  EXPECT_TRUE(st.model.Basemaps[0].LoadFailed);
  EXPECT_TRUE(st.model.Basemaps[1].MapData.Loaded);
  EXPECT_EQ(ts.map.Lines().size(), 3u);  // the second basemap's line, once per redraw
}

}  // namespace
}  // namespace korvane
