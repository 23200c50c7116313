// Posts of result tables and the transect plot on the recording map (view 0..100, marker 0.5).
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "drawing/modGraphicsOutputPosts.h"
#include "scratch.h"
#include "teststate.h"

namespace korvane {
namespace {

using namespace modGraphicsOutput;

struct Posts : ::testing::Test {
  testing_support::ScratchFolder scratch;
  doubles::TestState ts;
  State& st = ts.st;
  Posts() { st.workspace.ModelDirectory = scratch.path(); }
  std::filesystem::path Write(const std::string& name, const std::string& text) {
    std::ofstream(scratch.path() / name, std::ios::binary) << text;
    return scratch.path() / name;
  }
  XYZSeriesRecord Read(const std::string& name, const std::string& text, int column) {
    XYZSeriesRecord series;
    ReadXYZFile(st, Write(name, text), "t", series, 0, column);
    return series;
  }
};

TEST_F(Posts, TablesAreReadByTheirColumnAndSeparator) {
  // The engine pads its fields with blanks.
  XYZSeriesRecord s = Read("errors.csv", "x, y, name, obs, err\n 10.5 , 20 , a , 3 , -2\n30, 40, b, 1, 4\n", 4);
  EXPECT_TRUE(s.loaded);
  ASSERT_EQ(s.count, 2);
  EXPECT_EQ(s.x[0], 10.5);
  EXPECT_EQ(s.y[1], 40.0);
  EXPECT_EQ(s.zMin, -2.0);
  EXPECT_EQ(s.zMax, 4.0);
  // A row too short for the column is skipped; blank-separated outside csv.
  s = Read("table.txt", "x y z w\n1 2 3 4\n5 6 7\n8 9 10 11\n", 3);
  ASSERT_EQ(s.count, 2);
  EXPECT_EQ(s.z[1], 11.0);
  EXPECT_TRUE(ts.dialogs.Messages().empty());
}

TEST_F(Posts, FailedTablesGiveTheirMessages) {
  struct Case {
    const char* text;
    int column;
    std::string message;
    bool loaded;
  };
  const std::string path = (scratch.path() / "errors.csv").string();
  const Case cases[] = {
      {"x,y\n1,2\n", 1, path + " not in correct format", false},          // a header of two fields
      {"x,y,z\n1,2,3\n", 4, path + " not in correct format", false},      // shorter than the column
      {"x,y,z\n1,2,3\n4,5\n", 2, path + " not in correct format", false},  // a row of two fields
      {"", 2, path + " is empty", false},
  };
  for (const Case& c : cases) {
    ts.dialogs.shown.clear();
    const XYZSeriesRecord s = Read("errors.csv", c.text, c.column);
    EXPECT_EQ(ts.dialogs.Messages(), std::vector<std::string>{c.message}) << c.text;
    EXPECT_EQ(s.loaded, c.loaded);
  }
  ts.dialogs.shown.clear();
  XYZSeriesRecord s;
  EXPECT_FALSE(ReadXYZFile(st, scratch.path() / "none.csv", "t", s, 0, 2));
  EXPECT_EQ(ts.dialogs.Messages(), std::vector<std::string>{(scratch.path() / "none.csv").string() + " does not exist"});
}

TEST_F(Posts, ALongTableIsReadWhole) {
  std::string text = "x,y,z\n";
  for (int i = 0; i < 40000; ++i) text += std::to_string(i) + ",1,2\n";
  const XYZSeriesRecord s = Read("big.csv", text, 2);
  EXPECT_EQ(s.count, 40000);
  EXPECT_EQ(s.x.back(), 39999.0);
}

TEST_F(Posts, SymbolSizesFollowTheRangeAndColoursTheSign) {
  const double m = st.view.SymbolSize;
  XYZSeriesRecord s;
  s.positiveColour = 1;
  s.negativeColour = 2;
  struct Case {
    double zMin, zMax, z, size;
    Colour colour;
  };
  const Case cases[] = {
      {-2, 4, -2, 2 * 3.3 * m / 4 + 0.666 * m, 2},  // opposite signs: by magnitude
      {-2, 4, 4, 3.3 * m + 0.666 * m, 1},
      {1, 5, 3, 2 * 3.3 * m / 4 + 0.666 * m, 1},    // all positive: from the smallest
      {-5, -1, -5, 4 * 3.3 * m / 4 + 0.666 * m, 2},  // all negative: from the largest
      {3, 3, 3, 2 * m, 1},                           // all equal
      {-3, -3, -3, 2 * m, 1},                        // all equal takes the positive colour
  };
  for (const Case& c : cases) {
    s.zMin = c.zMin;
    s.zMax = c.zMax;
    EXPECT_DOUBLE_EQ(ChartSymbolSize(st, s, c.z), c.size) << c.zMin << " " << c.zMax << " " << c.z;
    EXPECT_EQ(ChartSymbolColor(s, c.z), c.colour);
  }
}

TEST_F(Posts, RowsArePostedByTheirColumnAndLegendsStandSideBySide) {
  Write("errors.csv", "x,y,a,b,err,c,terr\n10,10,0,0,1,0,5\n20,20,0,0,2\n");
  Write("extract.csv", "x,y,q,cum\n30,30,4,8\n");
  PlotHeadErrors(st);
  const auto first = ts.map.Prints();
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(first[0].text, "Legend");
  EXPECT_EQ(first[1].text, "Head Errors (SS)");
  EXPECT_EQ(first[2].text.substr(0, 8), "1.00E+00");
  EXPECT_EQ(st.view.LegendCount, 1);
  ts.map.ClearRecord();
  PlotExtraction(st);
  const auto second = ts.map.Prints();
  ASSERT_FALSE(second.empty());
  EXPECT_EQ(second[1].text, "Extraction");
  // One box width (1900 twips of a 400-pixel, 100-unit picture) to the right.
  EXPECT_NEAR(second[0].x1 - first[0].x1, 1900.0 / 15.0 * 100.0 / 400.0, 1e-6);
  ts.map.ClearRecord();
  PlotCumulativeExtraction(st);
  EXPECT_EQ(ts.map.Prints()[1].text, "Cum. Extraction");
  EXPECT_EQ(st.view.LegendCount, 3);
  // The transient post needs seven fields: only the first row, so its legend has one value.
  ts.map.ClearRecord();
  st.view.LegendCount = 0;  // as a redraw leaves it
  PlotTransientHeadErrors(st);
  const auto transient = ts.map.Prints();
  ASSERT_FALSE(transient.empty());
  EXPECT_EQ(transient[1].text, "Transient Head Err. (t=0)");
  EXPECT_EQ(transient[2].text.substr(0, 8), "5.00E+00");
  EXPECT_EQ(transient.back().text.substr(0, 8), "5.00E+00");
}

TEST_F(Posts, ATableThatFailedOrIsEmptyDrawsNothing) {
  Write("errors.csv", "x,y,a,b,err\n");
  PlotHeadErrors(st);
  EXPECT_TRUE(ts.map.primitives.empty() || ts.map.Prints().empty());
  EXPECT_TRUE(ts.map.Fills().empty());
  EXPECT_EQ(st.view.LegendCount, 0);
  std::filesystem::remove(scratch.path() / "extract.csv");
  PlotExtraction(st);
  EXPECT_TRUE(ts.map.Fills().empty());
  EXPECT_EQ(st.view.LegendCount, 0);
}

TEST_F(Posts, TransectProfilesAreOffsetAcrossTheTransect) {
  // An upward vertical transect: positive values go to +x on the map (negative scale height).
  Write("TransectAnalysis.csv",
        "0,t,50,10,50,90,2,1.12\n"
        "0,50,20,0,1,0\n"
        "0,50,50,0,1,0\n"
        "0,50,80,0,-1,0\n"
        "0,50,85,0,1,0\n");  // beyond the count: not drawn
  PlotTransectAnalysis(st);
  const auto lines = ts.map.Lines();
  ASSERT_EQ(lines.size(), 5u);  // three offsets and two profile segments
  const double s = 100.0 / 8.0;
  EXPECT_NEAR(lines[0].x2, 50.0 + s, 1e-9);
  EXPECT_NEAR(lines[0].y2, 20.0, 1e-9);
  EXPECT_NEAR(lines[3].x2, 50.0 - s, 1e-9);
  ts.dialogs.shown.clear();
  std::filesystem::remove(scratch.path() / "TransectAnalysis.csv");
  PlotTransectAnalysis(st);
  EXPECT_EQ(ts.dialogs.Messages(), std::vector<std::string>{"Transect analysis file does not exist"});
}

}  // namespace
}  // namespace korvane
