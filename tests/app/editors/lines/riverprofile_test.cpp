// The river dialog's profile and extraction chart, drawn on recording pictures.
#include <cmath>
#include <fstream>
#include <random>

#include "editors/lines/frmElemRiver.h"
#include "editors/lines/riverprofile.h"
#include "lineformfixture.h"
#include "recordingpicture.h"
#include "scratch.h"

namespace korvane {
namespace {

using namespace lineforms_test;
using namespace ElementType;
using Kind = doubles::Primitive::Kind;

// Fixture that lets the dialog draw on two recording pictures. They are declared before the form,
// which is given their addresses, so they outlive it. The scratch folder serves as the model
// directory, where the chart looks for extract.csv.
struct RiverPictures : LineForms {
  doubles::RecordingPicture profile{600, 200};
  doubles::RecordingPicture chart{600, 200};
  frmElemRiver form{st};
  testing_support::ScratchFolder folder{false};
  int river = 0;
  RiverPictures() {
    st.workspace.ModelDirectory = folder.path();
    form.SetPictures(&profile, &chart);
  }
  RiverRecord& r() { return st.model.Rivers[river]; }
  void Open(const Nodes& nodes, double elevation) {
    river = Digitise(River, nodes);
    form.SetIndex(river);
    form.Load();
    // Assigned after Load, so that these heads replace the ones a new river gets on opening. The
    // vector holds one value more than there are nodes.
    r().Heads.assign(nodes.size() + 1, elevation);
  }
  // The stream is a temporary, so the file is flushed and closed by the end of the statement and
  // can be read straight away.
  void WriteExtract(const std::string& text) { std::ofstream(folder.path() / "extract.csv") << text; }
  // The primitives drawn since the last clear of the picture.
  static std::vector<doubles::Primitive> SinceClear(const doubles::RecordingPicture& p) {
    std::vector<doubles::Primitive> after;
    for (const doubles::Primitive& q : p.primitives) {
      // Each clear discards what was gathered before it, which leaves only the latest drawing. A
      // refresh puts nothing on the picture and is left out.
      if (q.kind == Kind::Clear) after.clear();
      else if (q.kind != Kind::Refresh) after.push_back(q);
    }
    return after;
  }
};

TEST_F(RiverPictures, APressWithinAHundredAndFiftiethOfTheLengthSelectsTheNode) {
  // The river is 1000 long, so a press counts within 1000 / 150, about 6.7, of a node.
  Open({{0, 0}, {500, 0}, {1000, 0}}, 20.0);
  form.SelectCell(2, 3);
  // 10 from the first node is too far, so row 2 stays selected; the press at 5 is near enough and
  // selects row 1.
  form.ProfileMouseDown(1, 10.0, 0.0);
  EXPECT_EQ(form.CurrentRow(), 2);
  form.ProfileMouseDown(1, 5.0, 0.0);
  EXPECT_EQ(form.CurrentRow(), 1);
  EXPECT_EQ(form.CurrentCol(), 3);
  // 504 is 4 past the middle node. The chart follows the same rule as the profile and moves the
  // table to row 2.
  form.ChartMouseDown(1, 504.0, 0.0);
  EXPECT_EQ(form.CurrentRow(), 2);
  // The double click toggles the lock of the node pressed last.
  form.ProfileDoubleClick();
  ASSERT_GE(r().Locks.size(), 1u);
  // The lock falls on node 0, the last one pressed on the profile, although the press on the chart
  // has since moved the table to row 2.
  EXPECT_TRUE(r().Locks[0]);
}

TEST_F(RiverPictures, TheProfileDrawsNothingBelowItsScaleAndAHintWithoutHeads) {
  struct Case {
    double elevation;
    bool drawn;
  };
  for (const Case c : {Case{0.05, false}, Case{0.0, false}, Case{20.0, true}}) {
    // Emptied so that each case has only its own river in the model.
    st.model.Rivers.Clear();
    Open({{0, 0}, {500, 0}, {1000, 0}}, c.elevation);
    form.DrawPictures();
    const std::vector<doubles::Primitive> drawn = SinceClear(profile);
    EXPECT_EQ(!drawn.empty(), c.drawn) << c.elevation;
    if (!c.drawn) continue;
    const auto prints = profile.Prints();
    ASSERT_FALSE(prints.empty());
    // No head grid is loaded in this fixture, so the hint is printed after the rest of the
    // profile.
    EXPECT_EQ(prints.back().text, "Must plot or re-plot head contours to view modeled head");
    EXPECT_EQ(prints.back().fontSize, 7.0);
    // The water line, three node markers and the selection marker.
    int water = 0, markers = 0;
    for (const auto& q : drawn) {
      water += q.kind == Kind::Line && q.colour == st.colours.RiverColor;
      markers += q.kind == Kind::Circle;
    }
    // Three nodes make two segments, and each gives one water line.
    EXPECT_EQ(water, 2);
    EXPECT_EQ(markers, 4);
  }
}

TEST_F(RiverPictures, SampledHeadsFollowTheHeadGrid) {
  Open({{0, 0}, {1000, 0}}, 20.0);
  // A planar head grid: h = 10 + x / 100.
  GridRecord& g = st.grids.HeadGrids[0];
  // Eleven columns over 0 to 1000 are 100 apart, so column i lies at x = 100 i and holds 10 + i;
  // at x = 500 that is 15. The river runs along y = 0, the middle row. Its distance equals x,
  // which lets the samples be checked against x1.
  g.grid.columns = 11;
  g.grid.rows = 3;
  g.grid.xmin = 0;
  g.grid.xmax = 1000;
  g.grid.ymin = -100;
  g.grid.ymax = 100;
  g.grid.values.resize(33);
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 11; ++i) g.grid.z(i, j) = 10.0 + 100.0 * i / 100.0;
  g.Loaded = true;
  g.ContourColor = RGB(0, 128, 0);
  form.DrawPictures();
  int samples = 0;
  for (const auto& q : SinceClear(profile)) {
    // The contour colour tells the head samples from the node markers, which are circles too.
    if (q.kind != Kind::Circle || q.colour != g.ContourColor) continue;
    ++samples;
    EXPECT_NEAR(q.y1, 10.0 + q.x1 / 100.0, 1e-3) << q.x1;
  }
  EXPECT_GE(samples, 100);
}

TEST_F(RiverPictures, TheChartReadsItsRowsOrSaysWhyNot) {
  Open({{0, 0}, {100, 0}, {200, 0}}, 20.0);
  // Turning to the chart's tab makes it read the file, which has not been written yet.
  form.SetValue("tabRiver", 1);
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{folder.path().string() + "\\extract.csv does not exist"});
  // Once per opening.
  form.SelectCell(2, 3);
  EXPECT_TRUE(TakeMessages().empty());
  // The missing file has already been reported, but a file that is there and cannot be read gets
  // its own message.
  WriteExtract("x,y\n50,0,1\n");
  form.DrawPictures();
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{folder.path().string() + "\\extract.csv not in correct format"});
  // Rows only on the first of the two segments.
  WriteExtract("x,y,q,bf\n25,0,1,2\n75,0,1.5,2\n");
  form.DrawPictures();
  EXPECT_TRUE(TakeMessages().empty());
  ASSERT_FALSE(chart.Prints().empty());
  EXPECT_EQ(chart.Prints().back().text, "Must re-solve system to view modeled extraction");
  // A row at the shared node gives an entry on each segment, both at distance 100.
  WriteExtract("x,y,q,bf\n100,0,2,3\n150,0,1,2\n");
  riverProfile::ExtractionTable table;
  const riverProfile::ChartResult result = riverProfile::DrawExtractionChart(st, r(), 1, table, chart);
  EXPECT_EQ(result.entries, 3);
  EXPECT_TRUE(result.drawn);
  int at100 = 0;
  for (const auto& q : SinceClear(chart)) at100 += q.kind == Kind::Circle && q.x1 == 100.0;
  EXPECT_EQ(at100, 2);
}

// The rows placed by testing each against every segment, as the chart's rule states it.
riverProfile::ChartPlacement EverySegment(const PolylineRecord& line, const std::vector<double>& d,
                                          const std::vector<riverProfile::ExtractionRow>& rows) {
  riverProfile::ChartPlacement placement;
  // One flag for each segment, one fewer than the nodes.
  placement.found.assign(static_cast<std::size_t>(line.nNodes - 1), false);
  for (const riverProfile::ExtractionRow& row : rows) {
    for (std::size_t i = 0; i + 1 < static_cast<std::size_t>(line.nNodes); ++i) {
      const double a = std::hypot(row.x - line.x[i], row.y - line.y[i]);
      const double b = std::hypot(row.x - line.x[i + 1], row.y - line.y[i + 1]);
      // The two distances add up to the segment's length only on the segment itself, and the 0.5 %
      // leaves a thin ellipse around it. For a length of 100, a row beside the middle counts up to
      // about 5 away, but beyond an end only up to 0.25. A segment of no length never takes a row.
      if (!(a + b < 1.005 * (d[i + 1] - d[i]))) continue;
      placement.found[i] = true;
      // There is no break after this, so a row near a shared node enters once for each segment
      // that takes it. Entries are ordered by row, then by segment.
      placement.entries.push_back({static_cast<float>(d[i] + a), row.extraction});
    }
  }
  return placement;
}

TEST(ExtractionChartPlacement, SameEntriesAsTestingEverySegment) {
  // A river that folds back on itself, with a reach far longer than the others, a node
  // repeated (a segment of no length) and a segment that runs back along the one before it.
  PolylineRecord line;
  line.x = {0, 10, 20, 20, 25, 5, 5, 2000, 2000, 1990, 1990.5};
  line.y = {0, 0, 3, 3, 8, 8, 1, 1, 30, 30, 29.5};
  line.nNodes = static_cast<int>(line.x.size());
  const std::vector<double> d = riverProfile::NodeDistances(line);
  // A fixed seed, so a failure comes back with the same rows.
  std::mt19937_64 rng(11);
  std::uniform_real_distribution<double> t(0.0, 1.0), off(-0.2, 0.2), anywhere(-50.0, 2050.0);
  std::vector<riverProfile::ExtractionRow> rows;
  for (int m = 0; m < 4000; ++m) {
    riverProfile::ExtractionRow row;
    const std::size_t k = static_cast<std::size_t>(m) % static_cast<std::size_t>(line.nNodes - 1);
    if (m % 5 == 4) {
      row.x = static_cast<float>(anywhere(rng));
      // Divided by 50, the stray rows lie between -1 and 41 in y, around the river's own 0 to 30.
      row.y = static_cast<float>(anywhere(rng) / 50.0);
    } else if (m % 7 == 3) {
      row.x = static_cast<float>(line.x[k]);  // on a node, shared by two segments
      row.y = static_cast<float>(line.y[k]);
    } else {
      const double u = t(rng);
      // The shift of up to 0.2 puts rows on both sides of the limit: past the end of a segment of
      // length 10 only 0.025 is allowed.
      row.x = static_cast<float>(line.x[k] + u * (line.x[k + 1] - line.x[k]) + off(rng));
      row.y = static_cast<float>(line.y[k] + u * (line.y[k + 1] - line.y[k]) + off(rng));
    }
    // The row's number serves as its value, so an entry that is out of order or belongs to another
    // row shows up.
    row.extraction = static_cast<float>(m);
    rows.push_back(row);
  }
  const riverProfile::ChartPlacement expected = EverySegment(line, d, rows);
  const riverProfile::ChartPlacement placed = riverProfile::PlaceRows(line, d, rows, false);
  EXPECT_EQ(placed.found, expected.found);
  ASSERT_EQ(placed.entries.size(), expected.entries.size());
  // Guards against two nearly empty results agreeing.
  EXPECT_GT(expected.entries.size(), 3000u);
  for (std::size_t m = 0; m < expected.entries.size(); ++m) {
    // Compared exactly, so PlaceRows has to reach the same float and not just a close one.
    EXPECT_EQ(placed.entries[m].position, expected.entries[m].position) << m;
    EXPECT_EQ(placed.entries[m].value, expected.entries[m].value) << m;
  }
}

}  // namespace
}  // namespace korvane
