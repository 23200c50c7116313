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

TEST_F(BasemapFile, AnEllipseGrowsTheExtentsByItsLargerSemiAxis) {
  const MapDataRecord d = Read("\"e\" \"x\" 2\n30 40\n4 8\n");
  EXPECT_EQ(d.Extents.west, 22.0);
  EXPECT_EQ(d.Extents.east, 38.0);
  EXPECT_EQ(d.Extents.south, 32.0);
  EXPECT_EQ(d.Extents.north, 48.0);
}

TEST_F(BasemapFile, ACommaMakesTheRestOfTheFileCommaSeparated) {
  // The third line switches to commas; from then on a blank does not separate.
  const MapDataRecord d = Read("\"a\" \"b\" 3\n1 1\n\"c\",\"d\",3\n2,2\n3,3\n4,4\n");
  ASSERT_EQ(d.PolygonCount, 2);
  EXPECT_EQ(d.Polygons[1].nNodes, 3);
  const MapDataRecord bad = Read("\"a\",\"b\",3\n1,1\n2 2\n3,3\n");
  EXPECT_EQ(ts.dialogs.Messages().back(), (scratch.path() / "map.bna").string() + " is not in the proper format");
  EXPECT_EQ(bad.Polygons[0].nNodes, 1);  // what was read before stays
  EXPECT_TRUE(bad.Loaded);
}

// A line record's code is its vertex count: one that the lines after its header cannot hold
// (a header of two billion vertices before two, a file cut short) is refused with the record's
// line and what it claims; the records before it stay. A count below the lines that follow is
// taken, as the vertices are read up to the next header.
TEST_F(BasemapFile, AVertexCountTheFileCannotHoldIsRefused) {
  const std::string path = (scratch.path() / "map.bna").string();
  struct Case {
    std::string text;
    std::string message;  // empty: read without a word
    int records;          // line records read
  };
  const Case cases[] = {
      {"\"a\" \"b\" 2000000000\n0 0\n1 1\n", ": its record at line 1 claims 2000000000 vertices, more than the file holds after it", 0},
      {"\"a\" \"b\" -2\n0 0\n1 1\n\"c\" \"d\" -2147483647\n5 5\n",
       ": its record at line 4 claims 2147483647 vertices, more than the file holds after it", 1},
      {"\"a\" \"b\" 4\n0 0\n1 1\n2 0\n", ": its record at line 1 claims 4 vertices, more than the file holds after it", 0},
      {"\"a\" \"b\" 3\n0 0\n1 1\n2 0\n", "", 1},
      {"\"a\" \"b\" 2.5\n0 0\n1 1\n2 0\n", "", 1},
      {"\"a\" \"b\" -3\n0 0\n1 1\n\"c\" \"d\" 1\n5 5\n", "", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ts.dialogs.shown.clear();
    const MapDataRecord d = Read(c.text);
    EXPECT_EQ(d.PolylineCount + d.PolygonCount, c.records);
    if (c.message.empty()) {
      EXPECT_TRUE(ts.dialogs.Messages().empty());
    } else {
      EXPECT_EQ(ts.dialogs.Messages(), std::vector<std::string>{path + " is not in the proper format" + c.message});
    }
  }
}

TEST_F(BasemapFile, PolygonsTakeTheAreaOfEveryNodeRead) {
  // A square, a polyline between, a triangle, and a square cut short by a malformed line.
  const MapDataRecord d = Read("\"a\" \"b\" 5\n0 0\n10 0\n10 10\n0 10\n0 0\n\"c\" \"d\" -2\n5 5\n6 6\n"
                               "\"e\" \"f\" 4\n0 0\n4 0\n0 4\n0 0\n\"g\" \"h\" 4\n0 0\n2 0\n2 2\nx\n");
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

// Drawing a file straight from disk on the recording map (view 0..100, marker 0.5).
struct PlotFile : BasemapFile {
  std::vector<doubles::Primitive> Plot(const std::string& text, Colour colour = 0xFF,
                                       const std::string& name = "") {
    ts.map.ClearRecord();
    ts.dialogs.shown.clear();
    modGraphicsOutput::PlotBNAFile(st, Write(scratch.path(), "Tracks.bna", text), colour, "tracks", name);
    return ts.map.Lines();
  }
  std::string Path() const { return (scratch.path() / "Tracks.bna").string(); }
};

TEST_F(PlotFile, EveryLineRecordIsDrawnOpenAndPointsAsCrosses) {
  // Code 2.5 is a polygon when read but an open polyline when drawn; a point outside the view
  // draws nothing.
  const auto lines = Plot("\"a\" \"b\" 2.5\n10 10\n20 10\n20 20\n\"p\" 1\n50 50\n500 500\n");
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].x1, 20.0);  // from the vertex to the previous point
  EXPECT_EQ(lines[0].x2, 10.0);
  EXPECT_EQ(lines[1].y1, 20.0);
  EXPECT_EQ(lines[2].x1, 49.5);  // the cross: horizontal, then vertical
  EXPECT_EQ(lines[2].x2, 50.5);
  EXPECT_EQ(lines[3].y1, 49.5);
  for (const auto& l : lines) EXPECT_EQ(l.colour, 0xFFu);
  EXPECT_TRUE(ts.dialogs.Messages().empty());
}

TEST_F(PlotFile, ASegmentIsDrawnWhereverItMeetsTheView) {
  struct Case {
    const char* text;
    std::size_t lines;
  };
  const Case cases[] = {
      {"\"t\" 0\n-50 50\n150 50\n", 1},     // both ends outside, crossing the view
      {"\"t\" 0\n-50 -50\n-10 150\n", 0},   // both ends outside, passing by
      {"\"t\" 0\n50 50\n150 50\n", 1},      // one end inside
      {"\"t\" 0\n-50 -40\n40 150\n", 1},    // across a corner
  };
  for (const Case& c : cases) EXPECT_EQ(Plot(c.text).size(), c.lines) << c.text;
}

TEST_F(PlotFile, ATrackTakesTheColourOfTheWellItStartsAt) {
  st.colours.CaptureZoneColors = true;
  for (int i = 0; i < 10; ++i) {
    const int w = st.model.Wells.Append();
    st.model.Wells[w].X = 10.0 * i;
    st.model.Wells[w].Y = 0.0;
    st.model.Wells[w].Radius = 1.0;
  }
  struct Case {
    double dx;
    const char* name;
    Colour colour;
  };
  const Case cases[] = {
      {1.9, "PARTICLES", 0xFF00},  // within two radii of well 9: palette entry 1
      {2.0, "PARTICLES", 0xFF},    // at two radii: the colour passed in
      {1.9, "OTHER", 0xFF},        // only the pathlines are coloured by well
  };
  for (const Case& c : cases) {
    const std::string x = std::to_string(90.0 + c.dx);
    const auto lines = Plot("\"t\" -2\n" + x + " 0\n50 50\n\"u\" -2\n" + x + " 0\n40 40\n", 0xFF, c.name);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].colour, c.colour) << c.dx << c.name;
    EXPECT_EQ(lines[1].colour, c.colour);
  }
  st.colours.CaptureZoneColors = false;
  EXPECT_EQ(Plot("\"t\" -2\n91.9 0\n50 50\n", 0xFF, "PARTICLES")[0].colour, 0xFFu);
}

TEST_F(PlotFile, FormatErrorsStopTheDrawingWithTheirMessages) {
  struct Case {
    const char* text;
    std::vector<std::string> messages;
    std::size_t lines;
  };
  const std::string bad = Path() + " is not in the proper format";
  const std::vector<Case> cases = {
      {"\"t\" 0\n1 1\n2 2\n3\n4 4\n", {"incorrect num of entries: num=1", bad}, 1},
      {"\"t\" 0\n1 1\n2 2 2\n", {"incorrect num of entries: num=3", bad}, 0},
      {"\"t\" x\n1 1\n", {"not numeric bna code", bad}, 0},
      {"\"e\" 2\n10 10\n1 2 3\n", {"incorrect number of words (2)", bad}, 0},
      {"\"t\" 0\n1 1\n\n2x 2\n", {"not numeric string(0)"}, 1},  // drawn from the number at its start
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Plot(c.text).size(), c.lines) << c.text;
    EXPECT_EQ(ts.dialogs.Messages(), c.messages) << c.text;
  }
  EXPECT_EQ(Plot("\"t\" 0\n1 1\n\n2x 2\n")[0].x1, 2.0);
  Plot("");
  EXPECT_EQ(ts.dialogs.Messages(), std::vector<std::string>{Path() + " is empty"});
  ts.dialogs.shown.clear();
  modGraphicsOutput::PlotBNAFile(st, scratch.path() / "none.bna", 0xFF, "tracks", "");
  EXPECT_EQ(ts.dialogs.Messages(), std::vector<std::string>{(scratch.path() / "none.bna").string() + " does not exist"});
}

TEST_F(PlotFile, ACommaOnTheThirdLineMakesTheRestCommaSeparated) {
  EXPECT_EQ(Plot("\"t\" 0\n1 1\n\"u\",0\n2,2\n3,3\n").size(), 1u);
  EXPECT_EQ(Plot("\"t\",0\n1,1\n2 2\n").size(), 0u);
  EXPECT_EQ(ts.dialogs.Messages().back(), Path() + " is not in the proper format");
}

}  // namespace
}  // namespace korvane
