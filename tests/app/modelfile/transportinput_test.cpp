/*
 * Checks how a model's transport settings, zones, sources, sinks and reactions become transport
 * input text, and how such text fills a model again. Some tests fill a State by hand and compare
 * the lines written from it; others write a text into the model's folder, read it and look at the
 * store and the message. The round trip joins both ways: text written from one model is read into
 * a second, whose own text must then be the same apart from its edit date. Flow elements must be
 * in the store before a file is read, because line sinks are matched to them by position.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "common/modCommonFunctions.h"
#include "common/modCreateInputNumbers.h"
#include "geometry/modGeometryPolyline.h"
#include "modelfile/GridFilesInterface.h"
#include "modelfile/modTransportInput.h"
#include "modelfilefixture.h"
#include "scratch.h"

namespace modelfile_test {
namespace {

namespace fs = std::filesystem;
using korvane::PointRecord;
using korvane::State;
using korvane::TransportStore;
namespace tm = korvane::TransportMethod;
namespace td = korvane::TransportDiscretisation;
namespace io = korvane::modTransportInput;

// A failure is recorded with the writer's message but does not stop the calling test, which goes
// on with whatever text there is.
std::string TransportText(State& st) {
  std::string text;
  std::string message;
  EXPECT_TRUE(io::TransportFileText(st, text, message)) << message;
  return text;
}

// The lines of the text without the edit date, which is the time of writing.
Lines WithoutEditDate(const std::string& text) {
  Lines lines = SplitLines(text);
  std::erase_if(lines, [](const std::string& l) { return l.rfind("* KRVN edited_: ", 0) == 0; });
  return lines;
}

bool Has(const Lines& lines, const std::string& line) {
  // Lines are compared whole, so leading, doubled and trailing blanks count.
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// The lines that follow the first line equal to `from`, `count` of them.
Lines After(const Lines& lines, const std::string& from, std::size_t count) {
  auto first = std::find(lines.begin(), lines.end(), from);
  // A missing line gives a list that holds only this marker, so the caller's comparison fails and
  // shows which line was not found.
  if (first == lines.end()) return {"<no line " + from + ">"};
  ++first;
  // The count is cut to what is left after the line: asking for 20 lines where 18 follow gives 18,
  // without running past the end.
  return Lines(first, first + static_cast<std::ptrdiff_t>(std::min<std::size_t>(count, lines.end() - first)));
}

// The grid editor's files, recorded; a write fails when asked to.
// The grid editor's files, recorded; the grid written from `source` is read into `target`, and
// a write fails when asked to.
struct RecordingGridFiles : korvane::GridFilesInterface {
  bool failWrite = false;
  // A call is recorded before its outcome is settled, so a write that is made to fail appears here
  // too.
  std::vector<std::string> calls;
  // Both grid pointers are borrowed and may be null, in which case calls are only recorded. The
  // frames they point to must outlive the calls.
  const korvane::GridFrame* source = nullptr;
  korvane::GridFrame* target = nullptr;
  korvane::GridFrame file;
  bool WriteGridOutput(int gridType, const fs::path& path) override {
    calls.push_back("write " + std::to_string(gridType) + " " + path.string());
    // The frame is copied when the write is called, so later changes to the source do not reach
    // what a read hands out.
    if (source != nullptr) file = *source;
    return !failWrite;
  }
  void ReadFDGrid(int gridType, const fs::path& path) override {
    calls.push_back("read " + std::to_string(gridType) + " " + path.string());
    if (target != nullptr) *target = file;
  }
};

TEST(TransportInput, NewModelWritesTheSettingsAndListsInOrder) {
  Model model;
  const Lines lines = WithoutEditDate(TransportText(model.st()));
  const std::string banner = "* " + std::string(67, '*');
  // The fresh model has no length unit of its own, yet the space unit comes out as 3 and the litre
  // factor as that of metres. Lists without entries keep their heading and their closing "&", as
  // the isotherms do here.
  const Lines expected = {
      banner,
      "* Input File Created by Korvane",
      "* KRVN author_: ",
      "* KRVN created: 1899-12-30 00:00:00",
      "* KRVN descrip: ",
      "* KRVN locatio: " + model.folder().string(),
      "* KRVN unittim: 0",
      "* KRVN unitspc: 3",
      "* KRVN showmsh: False",
      banner,
      "LiterConversionFactor 1000",
      // Method 10: no "TransportParams", the other parameters all the same.
      "AdvectionParams Variable .01 .01",
      "DispersionParams Eulerian 5 .5 0",
      "TemporalWeight .5",
      "UpstreamWeight 0",
      "OutputTimes 1",
      " 0 ",
      "&",
      "PrintGridDiagnostics",
      "* KRVN comment: -------SPECIES AND SOILS LISTS----------------------",
      "SpeciesList ",
      "  Species #1 0 0 1",
      "&",
      "BackgroundConcentrations",
      " 0 0.0",
      "&",
      "SoilList ",
      "  Background Soil 1",
      "&",
      "SorptionIsotherms",
      "&",
      "* KRVN comment: -------SOURCE ZONES-------------------------------",
  };
  EXPECT_EQ(lines, expected);
}

TEST(TransportInput, MethodLinesAndTheAnalyticStep) {
  struct Case {
    const char* name;
    int method;
    bool diagnostics;
    std::vector<double> times;
    Lines present;
    Lines absent;
  };
  // The analytical step is the largest gap between successive output times: 0, 10, 25, 30 have
  // gaps of 10, 15 and 5, which gives 15. One time has no gap, and times going back have only a
  // negative one, so both give 0. With diagnostics on, MMOC is written as Eulerian and its own
  // parameter line is left out.
  const Case cases[] = {
      {"analytical, times 0 10 25 30", tm::Analytical, false, {0, 10, 25, 30},
       {"TransportParams Analytical 15", "DispersionParams Analytical 5 .5 0", "AnalyticalParams LocallyUniform 3"},
       {}},
      {"analytical, one time", tm::Analytical, false, {5}, {"TransportParams Analytical 0"}, {}},
      {"analytical, times going back", tm::Analytical, false, {10, 5}, {"TransportParams Analytical 0"}, {}},
      {"MMOC", tm::MMOC, false, {0}, {"TransportParams MMOC .1", "MMOCParams PollockOn 1 1"}, {}},
      {"random walk", tm::RandomWalk, false, {0}, {"TransportParams RandomWalk .1", "RandomWalkParams 10000 NoEPVA"},
       {}},
      {"diagnostics of MMOC", tm::MMOC, true, {0}, {"TransportParams Eulerian .1", "DiagnosticsOnly"},
       {"MMOCParams PollockOn 1 1"}},
      {"diagnostics without method", tm::None, true, {0}, {"DiagnosticsOnly", "AdvectionParams Variable .01 .01"}, {}},
      {"no method", tm::None, false, {0}, {"AdvectionParams Variable .01 .01", "TemporalWeight .5"},
       {"DiagnosticsOnly"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Model model;
    korvane::TransportSettings& s = model.st().model.Transport.Settings;
    s.TransportMethod = c.method;
    s.DiagnosticsOnly = c.diagnostics;
    s.TransportOutputTimes = c.times;
    // The count is held apart from the vector and has to be set with it; the vector may be longer
    // than the number of times in use.
    s.TransportOutputTimeCount = static_cast<int>(c.times.size());
    const Lines lines = SplitLines(TransportText(model.st()));
    for (const std::string& line : c.present) EXPECT_TRUE(Has(lines, line)) << line;
    for (const std::string& line : c.absent) EXPECT_FALSE(Has(lines, line)) << line;
    const bool anyParams = std::any_of(lines.begin(), lines.end(),
                                       [](const std::string& l) { return l.rfind("TransportParams", 0) == 0; });
    // Whether a "TransportParams" line is written depends on the method alone: diagnostics without
    // a method does not bring one in.
    EXPECT_EQ(anyParams, c.method != tm::None);
  }
}

TEST(TransportInput, DiscretisationLines) {
  Model model;
  korvane::TransportSettings& s = model.st().model.Transport.Settings;
  s.TransportDiscretisation = td::AnalyticWindow;
  s.AnalyticWindow = {50.0, 100.0, 0.0, 0.0};  // north, east, west, south: 100 wide, 50 high
  s.AnalyticResolution = 70;
  // The window is written as its centre, cell size and cell counts. The resolution applies to the
  // longer side: 100 / 70 = 1.42857142857143 is the cell size, which gives 70 cells across and 50
  // / 1.42857142857143 = 35 up.
  EXPECT_TRUE(Has(SplitLines(TransportText(model.st())), "Window 50 25 1.42857142857143 70 35"));
  s.AnalyticWindow = {100.0, 30.0, 0.0, 0.0};  // 30 wide, 100 high
  s.AnalyticResolution = 10;
  // Here the height is the longer side, so the cell size is 100 / 10 = 10, with 30 / 10 = 3 cells
  // across and 10 up, about the centre (15, 50).
  EXPECT_TRUE(Has(SplitLines(TransportText(model.st())), "Window 15 50 10 3 10"));

  s.TransportDiscretisation = td::Mesh;
  s.MeshBNAOutput = true;
  EXPECT_EQ(After(SplitLines(TransportText(model.st())), "OutputTimes 1", 6),
            (Lines{" 0 ", "&", "MeshBNAOutputOn", "ReadFEMeshFromFile", "FiniteElementParams 7a Continuous Lumped",
                   "PrintGridDiagnostics"}));

  RecordingGridFiles grids;
  model.st().windows.gridFiles = &grids;
  s.TransportDiscretisation = td::Grid;
  EXPECT_TRUE(Has(SplitLines(TransportText(model.st())), "ReadFDGridFromFile"));
  // Making the text is enough to have the grid written, exactly once, so a grid editor must be set
  // before this discretisation is used.
  EXPECT_EQ(grids.calls, (std::vector<std::string>{"write 1 none"}));
}

TEST(TransportInput, LitreFactorFollowsTheLengthUnit) {
  // Litres in one cubic length unit; a model without a unit is taken to be in metres.
  const std::pair<int, double> cases[] = {{3, 1000.0}, {0, 1000.0},        {2, 1e12},         {5, 28.316846592},
                                          {7, 1e-3},   {1, 4.168181825e12}, {6, 0.016387064}};
  for (const auto& [unit, litres] : cases) {
    SCOPED_TRACE(unit);
    Model model;
    model.st().workspace.Models[0].LengthUnit = unit;
    const Lines lines = SplitLines(TransportText(model.st()));
    const auto line = std::find_if(lines.begin(), lines.end(),
                                   [](const std::string& l) { return l.rfind("LiterConversionFactor ", 0) == 0; });
    ASSERT_NE(line, lines.end());
    // The number starts after the keyword and its blank, 22 characters. The tolerance is relative
    // because the factors run from a thousandth to some 4E12. As an example, a unit of 0.3048 m
    // gives 0.3048 cubed times 1000 = 28.316846592 litres.
    EXPECT_NEAR(korvane::modCreateInput::TextToNum(line->substr(22)), litres, litres * 1e-9) << *line;
    if (unit == 3) {
      EXPECT_EQ(*line, "LiterConversionFactor 1000");
    }
  }
}

TEST(TransportInput, ModelWithoutLengthUnitIsGivenMetresWithItsMessage) {
  Model model;
  io::PrepareTransportInput(model.st());
  EXPECT_EQ(model.st().workspace.Models[0].LengthUnit, 3);
  EXPECT_EQ(model.doubles().dialogs.Messages(),
            (std::vector<std::string>{"No system units were specified (space units are required for transport "
                                      "simulation). It will be assumed that the system is in meters"}));
  // The first call has set the unit, so the second finds one and adds no message. Preparing twice
  // is therefore harmless to the user.
  io::PrepareTransportInput(model.st());
  EXPECT_EQ(model.doubles().dialogs.Messages().size(), 1u);
}

TEST(TransportInput, SpeciesZonesAndSourcesAsWritten) {
  Model model;
  State& st = model.st();
  korvane::TransportStore& t = st.model.Transport;
  t.Species[0] = {"Benzene", 0.01, 0.0, 12.0, 0.0, false};
  t.SoilTypes[0].Isotherms[0].Kind = korvane::IsothermKind::NonEquilibrium;
  korvane::SourceZoneRecord& zone = st.model.SourceZones[st.model.SourceZones.Append()];
  zone.Name = "Zone A";
  zone.SourceKind = korvane::SourceZoneKind::ConstantSource;
  zone.Disabled = true;
  zone.Outline = Ring(st, {{0, 0}, {0, 10}, {10, 0}});  // clockwise: nodes 0, 1, 2 and 3 = 0
  zone.Conc[0] = 2.5;
  korvane::PlaneSourceRecord& plane = st.model.PlaneSources[st.model.PlaneSources.Append()];
  plane.Name = "P1";
  plane.SourceKind = korvane::PlaneSourceKind::ConstantConcentration;
  plane.Segment.x = {0, 10};
  plane.Segment.y = {5, 5};
  plane.StartTime = 1;
  plane.EndTime = 10;
  plane.Conc[0] = 7;
  korvane::PointSourceRecord& point = st.model.PointSources[st.model.PointSources.Append()];
  point.Name = "Spill";
  point.Position = {3, 4};
  point.StartTime = 2;
  point.EndTime = 9;  // an instantaneous spill ends when it starts
  point.Mass[0] = 100;
  t.Settings.TransportMethod = tm::Eulerian;

  std::string text = TransportText(st);
  Lines lines = SplitLines(text);
  // The species line does not follow the order of the record: the diffusion coefficient, 0 here,
  // comes first and the .01 that stands before it in the record comes second.
  EXPECT_EQ(After(lines, "SpeciesList ", 2), (Lines{"  Benzene 0 .01 12", "&"}));
  // A non-equilibrium isotherm writes no line but counts for the sorbed plots.
  EXPECT_EQ(After(lines, "SorptionIsotherms", 2), (Lines{"&", "PlotSorbedConcentrations"}));
  // The zone's nodes come out in counter-clockwise order and without the closing node. The plane
  // source has a constant concentration, so its end time of 10 is written as 1E+99; the spill's
  // end time of 9 is written as its start, 2.
  EXPECT_EQ(After(lines, "* KRVN comment: -------SOURCE ZONES-------------------------------", 20),
            (Lines{"SourceZone Disable Zone A", " 0 ", " 1E+99 ", " 10 0", " 0 10", " 0 0", "&", "2.5 0", "&",
                   // Not disabled, but every plane source is disabled unless the method is analytical.
                   "2DHeavisidePlaneSource Disable P1", " 0 5 10 5 1 1E+99", "7", "&",
                   "2DPointSource Disable Spill", "3 4 2 2", "100", "&"}));
  EXPECT_EQ(st.model.PointSources[0].EndTime, 9.0);  // the store is not changed by writing

  // The same store is changed and written again to see the other form of each line: a disabled
  // species, an enabled zone of initial conditions, and sources under the analytical method, where
  // they are no longer disabled.
  t.Species[0].Disabled = true;
  zone.Disabled = false;
  zone.SourceKind = korvane::SourceZoneKind::InitialConditions;
  t.Settings.TransportMethod = tm::Analytical;
  plane.PDDecay = true;
  t.DaughterYield[0] = 0.5;
  t.DaughterSpecies[0] = 0;
  lines = SplitLines(TransportText(st));
  EXPECT_EQ(After(lines, "SpeciesList ", 1), (Lines{"  Benzene Disabled 0 .01 12"}));
  // A zone of initial conditions has both times written as 0, where the constant source above had
  // 1E+99 as its second.
  EXPECT_EQ(After(lines, "* KRVN comment: -------SOURCE ZONES-------------------------------", 3),
            (Lines{"InitConcZone  Zone A", " 0 ", " 0 "}));
  // With decay on, the keyword changes and the concentration line grows from "7" to "7 .5 0": the
  // concentration, then the daughter yield of .5 and the daughter species 0 set above.
  EXPECT_EQ(After(lines, "PDDecayPlaneSource P1", 3), (Lines{" 0 5 10 5 1 1E+99", "7 .5 0", "&"}));
  EXPECT_TRUE(Has(lines, "2DPointSource Spill"));
}

TEST(TransportInput, SinksInTheTransportDomain) {
  Model model;
  State& st = model.st();
  korvane::TransportStore& t = st.model.Transport;
  t.Settings.TransportDiscretisation = td::Mesh;
  t.Mesh.BoundaryDefined = true;
  // This square decides which sinks belong to the transport domain. It is stored closed but
  // written as its four corners and a closing "&" tag.
  t.Mesh.Boundary = Ring(st, {{0, 0}, {100, 0}, {100, 100}, {0, 100}});
  korvane::WellRecord& well = st.model.Wells[st.model.Wells.Append()];
  well.X = 10;
  well.Y = 20;
  well.Conc[0] = 3;
  st.model.Wells[st.model.Wells.Append()].Disabled = true;
  korvane::RiverRecord& river = st.model.Rivers[st.model.Rivers.Append()];
  // The river is cut into its segments, each judged by its own midpoint: (70, 50) lies in the
  // square and (120, 50) does not.
  for (const PointRecord& p : {PointRecord{50, 50}, PointRecord{90, 50}, PointRecord{150, 50}}) {
    korvane::modGeometry::AddPolylineNode(st, river.Line, p.x, p.y);
  }
  river.Conc[0] = 0.25;
  korvane::HorWellRecord& hw = st.model.HorWells[st.model.HorWells.Append()];
  // The midpoint of this well, x = 147.5, lies outside the square. It is written all the same
  // because its end at x = 95 is inside, so the rule is not the one for river segments.
  hw.Ends.x = {95, 200};
  hw.Ends.y = {10, 10};
  const Lines lines = SplitLines(TransportText(st));
  EXPECT_EQ(After(lines, "* KRVN concmsh: TransportMeshBorder", 6),
            (Lines{"* KRVN concmsh: 0 0", "* KRVN concmsh: 100 0", "* KRVN concmsh: 100 100",
                   "* KRVN concmsh: 0 100", "* KRVN concmsh: &", "* KRVN spc_ref: 0"}));
  EXPECT_TRUE(Has(lines, "* KRVN spc_src: 0"));
  // The well, the river's first segment (its second has its midpoint outside), the
  // horizontal well with one end inside; the disabled well is left out.
  EXPECT_EQ(After(lines, "* KRVN spc_wel: 0", 16),
            (Lines{"PointSourceSink", " 10 20  .001", "&", " 3", "&", "LinearSourceSink", " 50 50 90 50", "&", " .25",
                   "&", "LinearSourceSink", " 95 10 200 10", "&", " 0", "&"}));
}

// A line sink names its flow element by the segment it was written for: the first enabled
// river, then lake shore, then horizontal well with that segment, its ends as near as the
// numbers' text allows.
TEST(TransportInput, LineSinksFindTheirElementByItsSegment) {
  Model model;
  State& st = model.st();
  korvane::ModelStore& m = st.model;
  const auto river = [&](std::vector<PointRecord> nodes, bool disabled) {
    korvane::RiverRecord& r = m.Rivers[m.Rivers.Append()];
    for (const PointRecord& p : nodes) r.Line.x.push_back(p.x), r.Line.y.push_back(p.y);
    // The coordinates are pushed straight into the vectors here, so the node count has to be set
    // by hand to agree with them.
    r.Line.nNodes = static_cast<int>(nodes.size());
    r.Disabled = disabled;
  };
  river({{0, 0}, {10, 0}, {20, 5}}, true);       // 0: disabled
  river({{5, 5}, {10, 0}, {20, 5}}, false);      // 1: shares the segment of river 0
  river({{1e6, 2e6}, {1e6 + 0.5, 2e6}}, false);  // 2: far off, large numbers
  // 3: a first segment that begins at no point, in no cell; the segment after it still is.
  river({{std::numeric_limits<double>::quiet_NaN(), 0}, {30, 30}, {40, 45}}, false);
  m.Lakes[m.Lakes.Append()].Outline = Ring(st, {{10, 0}, {20, 5}, {0, 30}});  // 0: a shore of river 1
  m.Lakes[m.Lakes.Append()].Outline = Ring(st, {{40, 40}, {50, 40}, {50, 50}});  // 1
  korvane::HorWellRecord& hw = m.HorWells[m.HorWells.Append()];
  hw.Ends.x = {40, 50};  // the shore of lake 1
  hw.Ends.y = {40, 40};
  korvane::HorWellRecord& hw2 = m.HorWells[m.HorWells.Append()];
  hw2.Ends.x = {-7, -8};
  hw2.Ends.y = {3, 4};
  const auto sink = [](const std::string& ends, int conc) {
    return "LinearSourceSink\n " + ends + "\n&\n " + std::to_string(conc) + "\n&\n";
  };
  const fs::path file = model.folder() / "sinks.brl";
  // The concentrations serve as labels: each sink has a different one, so a value found on an
  // element tells which sink reached it. Those of 2 and 8 match no segment and must not turn up in
  // any of the checks below.
  testing_support::writeFile(file, "SpeciesList\nA 0 0 1\n&\n" + sink("10 0 20 5", 1) + sink("20 5 10 0", 2) +
                                       sink("1000000 2000000.0000000001 1000000.5 2000000", 3) +
                                       sink("40 40 50 40", 5) + sink("-7 3 -8 4", 6) +
                                       sink("0 30 10 0", 7) + sink("99 99 98 98", 8) + sink("30 30 40 45", 9));
  std::string message;
  io::ReadTransportFile(st, file, message);
  EXPECT_EQ(m.Rivers[0].Conc[0], 0.0);
  // The sink from (10, 0) to (20, 5) fits three elements: a segment of the disabled river 0, one
  // of river 1, and the first shore of lake 0. The enabled river comes before the lake, so only
  // river 1 takes the value.
  EXPECT_EQ(m.Rivers[1].Conc[0], 1.0);   // not the disabled river, not the lake after it
  EXPECT_EQ(m.Rivers[2].Conc[0], 3.0);   // within the tolerance of the text
  // The river's first segment begins at a NaN, which is near nothing, but its second, from (30,
  // 30) to (40, 45), can still be found.
  EXPECT_EQ(m.Rivers[3].Conc[0], 9.0);
  EXPECT_EQ(m.Lakes[0].Conc[0], 7.0);    // its closing segment; "20 5 10 0" runs the other way
  EXPECT_EQ(m.Lakes[1].Conc[0], 5.0);
  EXPECT_EQ(m.HorWells[0].Conc[0], 0.0);  // "40 40 50 40" is lake 1's first shore
  EXPECT_EQ(m.HorWells[1].Conc[0], 6.0);
}

// Line sinks whose ends lie just within and just beyond the tolerance of the segments' ends, at
// map coordinates where a cell of the look-up is a hundredth wide and the segments begin on the
// edges of cells (or several at one point), find the element that a comparison with every
// segment finds; a sink far beyond every segment finds none.
TEST(TransportInput, LineSinksAtTheEdgeOfTheTolerance) {
  Model model;
  State& st = model.st();
  korvane::ModelStore& m = st.model;
  // At this size a billionth is 0.001, so that is how far the x of an end may be off and still
  // match.
  const double x0 = 1e6;
  for (int k = 0; k < 40; ++k) {
    korvane::RiverRecord& r = m.Rivers[m.Rivers.Append()];
    // The rivers start 0.01 apart in x, ten times the tolerance, so a sink near one of them does
    // not fit its neighbour as well.
    r.Line.x = {x0 - 0.01 * k, x0 - 0.01 * k + 5.0};
    r.Line.y = {0.01 * (k % 3), 7.0};
    r.Line.nNodes = 2;
  }
  // Rivers that all begin at one point, one cell of the look-up for all of them.
  for (int k = 0; k < 6; ++k) {
    korvane::RiverRecord& r = m.Rivers[m.Rivers.Append()];
    // These six share their first end and differ only in the x of their second, so the first end
    // alone cannot tell them apart.
    r.Line.x = {x0 + 1.0, x0 + 2.0 + k};
    r.Line.y = {50.0, 60.0};
    r.Line.nNodes = 2;
  }
  // Near's tolerance: a billionth of the larger size, at least of 1.
  const auto near = [](double a, double b) {
    return std::abs(a - b) <= 1e-9 * std::max({1.0, std::abs(a), std::abs(b)});
  };
  std::string text = "SpeciesList\nA 0 0 1\n&\n";
  std::vector<int> expected(static_cast<std::size_t>(m.Rivers.Count()), 0);
  int conc = 0;
  for (int k = 0; k < m.Rivers.Count(); ++k) {
    const korvane::RiverRecord& r = m.Rivers[k];
    for (const double f : {-1.001, -0.999, 0.0, 0.999, 1.001}) {
      for (const int axis : {0, 1}) {
        double x = r.Line.x[0], y = r.Line.y[0];
        (axis == 0 ? x : y) += f * 1e-9 * x0;
        ++conc;
        text += "LinearSourceSink\n " + korvane::modCreateInput::NumToText(x) + " " +
                korvane::modCreateInput::NumToText(y) + " " + korvane::modCreateInput::NumToText(r.Line.x[1]) + " " +
                korvane::modCreateInput::NumToText(r.Line.y[1]) + "\n&\n " + std::to_string(conc) + "\n&\n";
        // The first river whose segment the sink's ends (as the text gives them) are near.
        const double tx = korvane::modCreateInput::TextToNum(korvane::modCreateInput::NumToText(x));
        const double ty = korvane::modCreateInput::TextToNum(korvane::modCreateInput::NumToText(y));
        for (int j = 0; j < m.Rivers.Count(); ++j) {
          const korvane::RiverRecord& o = m.Rivers[j];
          if (near(o.Line.x[0], tx) && near(o.Line.y[0], ty) && near(o.Line.x[1], r.Line.x[1]) &&
              near(o.Line.y[1], r.Line.y[1])) {
            // A later sink overwrites an earlier one, as it does in the reader, so the last match
            // remains. Each river has ten sinks, and its last match is the x step of 0.999, the
            // seventh: river 0 ends with 7 and river 1 with 17.
            expected[static_cast<std::size_t>(j)] = conc;
            break;
          }
        }
      }
    }
  }
  // Were this far sink matched to a river, its 999 would show up among the concentrations checked
  // below.
  text += "LinearSourceSink\n 1E+12 0 1E+12 7\n&\n 999\n&\n";
  const fs::path file = model.folder() / "edges.brl";
  testing_support::writeFile(file, text);
  std::string message;
  io::ReadTransportFile(st, file, message);
  EXPECT_EQ(message, "");
  int matched = 0;
  for (int k = 0; k < m.Rivers.Count(); ++k) {
    EXPECT_EQ(m.Rivers[k].Conc[0], expected[static_cast<std::size_t>(k)]) << "river " << k;
    if (expected[static_cast<std::size_t>(k)] != 0) ++matched;
  }
  // Makes sure that the comparison above was not passed by rivers that no sink was expected to
  // reach.
  EXPECT_EQ(matched, m.Rivers.Count());
}

// Line sinks find the element that a comparison with every segment finds, whether the first
// ends of the segments run one way (along x, against x, along y within a column of cells, on
// from one river to the next), so that each holds a cell of its own, or not (a zigzag, ends
// closer than a cell, a segment that two rivers share, ends across the sign of x, an end at no
// point). Each sink is read alone, at the segment's ends and just within and beyond the
// tolerance of its first end.
TEST(TransportInput, LineSinksFindTheSegmentWhereverTheFirstEndsRun) {
  using Nodes = std::vector<PointRecord>;
  const double x0 = 1e6;
  const auto along = [](int count, auto node) {
    Nodes nodes;
    for (int k = 0; k < count; ++k) nodes.push_back(node(k));
    return nodes;
  };
  // Eleven nodes one unit apart in x, with y going between 0 and 7, give ten segments whose first
  // ends all differ.
  const Nodes east = along(11, [&](int k) { return PointRecord{x0 + k, 7.0 * (k % 2)}; });
  const Nodes west(east.rbegin(), east.rend());
  // Some layouts depend on others' nodes. Where a river goes on from another, both hold node 5. In
  // the layout with a shared segment, the second river repeats nodes 3 and 4 of the first, and the
  // first river must be found. The river with an end at no point repeats that same segment after
  // its NaN.
  const struct {
    const char* what;
    std::vector<Nodes> rivers;
  } layouts[] = {
      {"along x", {east}},
      {"against x", {west}},
      {"along y in one column", {along(9, [&](int k) { return PointRecord{x0, 2.0 * k + 0.5 * (k % 2)}; })}},
      {"on from one river to the next",
       {Nodes(east.begin(), east.begin() + 6), Nodes(east.begin() + 5, east.end())}},
      {"a zigzag", {along(9, [&](int k) { return PointRecord{x0 + (k % 2 == 0 ? k : -k), 3.0 * k}; })}},
      {"closer than a cell", {along(9, [&](int k) { return PointRecord{x0 + 0.05 * k, 0.0}; })}},
      {"a segment of two rivers", {east, Nodes(east.begin() + 3, east.begin() + 5)}},
      {"across the sign of x", {along(9, [&](int k) { return PointRecord{-4.0 + k, 1.0}; })}},
      {"an end at no point",
       {east, Nodes{{std::numeric_limits<double>::quiet_NaN(), 0.0}, {x0 + 3.0, 7.0}, {x0 + 4.0, 0.0}}}},
  };
  const auto near = [](double a, double b) {
    return std::abs(a - b) <= 1e-9 * std::max({1.0, std::abs(a), std::abs(b)});
  };
  const auto asRead = [](double v) {
    return korvane::modCreateInput::TextToNum(korvane::modCreateInput::NumToText(v));
  };
  for (const auto& layout : layouts) {
    SCOPED_TRACE(layout.what);
    Model model;
    State& st = model.st();
    korvane::ModelStore& m = st.model;
    for (const Nodes& nodes : layout.rivers) {
      korvane::RiverRecord& r = m.Rivers[m.Rivers.Append()];
      for (const PointRecord& p : nodes) r.Line.x.push_back(p.x), r.Line.y.push_back(p.y);
      r.Line.nNodes = static_cast<int>(nodes.size());
    }
    // The first river with a segment near the sink's ends as the text gives them; -1 none.
    const auto expected = [&](double x1, double y1, double x2, double y2) {
      // Rivers are tried in order and each segment in its stored direction, so the first fitting
      // river wins and a segment run the other way does not count. Only the text's rounding and
      // this plain search decide what the reader has to find.
      for (int j = 0; j < m.Rivers.Count(); ++j) {
        const korvane::PolylineRecord& line = m.Rivers[j].Line;
        for (std::size_t a = 0; a + 1 < line.x.size(); ++a) {
          if (near(line.x[a], x1) && near(line.y[a], y1) && near(line.x[a + 1], x2) && near(line.y[a + 1], y2)) return j;
        }
      }
      return -1;
    };
    int sinks = 0, found = 0;
    for (const Nodes& nodes : layout.rivers) {
      for (std::size_t a = 0; a + 1 < nodes.size(); ++a) {
        // A NaN end cannot be written as a sink's coordinate, so no sink is made for that segment;
        // the segment stays in the store to be passed by the search.
        if (!std::isfinite(nodes[a].x)) continue;
        for (const double f : {-1.001, 0.0, 0.999, 1.001}) {
          for (const int axis : {0, 1}) {
            // The step is scaled by the size of the coordinate it moves, with 1 as the least: at x
            // = 1e6 a factor of 0.999 moves it by 0.000999, at y = 0 by 0.999e-9. Both axes are
            // thus tested at their own edge.
            double x = nodes[a].x, y = nodes[a].y;
            (axis == 0 ? x : y) += f * 1e-9 * std::max(1.0, std::abs(axis == 0 ? x : y));
            const double x2 = nodes[a + 1].x, y2 = nodes[a + 1].y;
            // The store is used again for every sink, so the value left by the one before has to
            // be cleared, or a sink that matches nothing would seem to have found a river.
            for (korvane::RiverRecord& r : m.Rivers) r.Conc[0] = 0.0;
            const std::string ends = korvane::modCreateInput::NumToText(x) + " " + korvane::modCreateInput::NumToText(y) +
                                     " " + korvane::modCreateInput::NumToText(x2) + " " +
                                     korvane::modCreateInput::NumToText(y2);
            const fs::path file = model.folder() / "sink.brl";
            testing_support::writeFile(file, "SpeciesList\nA 0 0 1\n&\nLinearSourceSink\n " + ends + "\n&\n 5\n&\n");
            std::string message;
            io::ReadTransportFile(st, file, message);
            EXPECT_EQ(message, "");
            const int want = expected(asRead(x), asRead(y), asRead(x2), asRead(y2));
            for (int j = 0; j < m.Rivers.Count(); ++j) {
              EXPECT_EQ(m.Rivers[j].Conc[0], j == want ? 5.0 : 0.0) << "river " << j << ", sink " << ends;
            }
            ++sinks;
            if (want >= 0) ++found;
          }
        }
      }
    }
    // The sinks at a segment's ends and just within the tolerance find one, those just beyond
    // it none.
    EXPECT_EQ(2 * found, sinks);
  }
}

TEST(TransportInput, CationExchangeSlotsAreNeverOverrun) {
  Model model;
  State& st = model.st();
  korvane::TransportStore& t = st.model.Transport;
  // The model starts with one soil type, so these seven make eight, two more than the six
  // reactions that are written.
  for (int i = 1; i < 8; ++i) {
    korvane::SoilTypeRecord& soil = t.SoilTypes[t.SoilTypes.Append()];
    soil.Name = "Soil " + std::to_string(i);
    soil.BulkDensity = 1.5;
  }
  for (std::size_t i = 0; i < t.CationExchanges.size(); ++i) {
    t.CationExchanges[i].CationCount = 1;
    t.CationExchanges[i].Cations[0] = 0;
    // Reactions 0, 2 and 4 are active and the other three are not; the heading is expected for all
    // six.
    t.CationExchanges[i].Active = i % 2 == 0;
  }
  const Lines lines = SplitLines(TransportText(st));
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.rfind("CationExchangeRxN", 0) == 0; }),
            6);
  // The reaction without a soil type that is not active is still headed, as a disabled one.
  EXPECT_EQ(After(lines, "CationExchangeRxN Disable", 3), (Lines{"1 .3 -1", "0 1 0.0", "&"}));
  // The soil types left without a reaction are told to the user in one message that gives their
  // total, not in one for each.
  const std::vector<std::string> messages = model.doubles().dialogs.Messages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("8 soil types"), std::string::npos) << messages[0];
}

// A transport set-up of every list, zone kind, source, sink and reaction, for one method.
void FullSetUp(State& st, int method, int discretisation) {
  korvane::ModelStore& m = st.model;
  korvane::TransportStore& t = m.Transport;
  korvane::TransportSettings& s = t.Settings;
  s.TransportMethod = method;
  s.TransportDiscretisation = discretisation;
  s.AdvectionStepKind = 2;
  s.AdvectionTimeStep = 0.5;
  s.AdvectionSpaceStep = 2;
  s.DispersionMethod = 1;
  s.Dispersivity = {10, 1, 0.1, 0};
  s.TemporalWeight = 0.75;
  s.UpstreamWeight = 0.125;
  s.TransportTimeStep = 0.2;
  // The vector has five entries but only the first four are in use, as the count below says; the
  // trailing 0 must not reach the file.
  s.TransportOutputTimes = {0, 10, 25, 30, 0};
  s.TransportOutputTimeCount = 4;
  s.TransportWriteInterval = 5;
  s.AnalyticFlowKind = 1;
  s.AnalyticPrecision = 4;
  s.AnalyticWindow = {50, 100, 0, 0};
  s.AnalyticResolution = 70;
  s.MeshDXFOutput = true;
  st.view.ShowTransportMesh = true;

  t.Species[0] = {"Benzene", 0.01, 1e-9, 78.1, 0.5, false};
  t.Species[1] = {"Toluene C7", 0.0, 0.0, 92.1, 0.0, true};
  t.Species[2] = {"Na", 0.0, 0.0, 23.0, 1.25, false};
  t.SpeciesCount = 3;
  // The daughter lists have one entry for each of the seven possible slots, although three species
  // are set up here.
  t.DaughterSpecies = {1, 2, 2, 3, 4, 5, 6};
  t.DaughterYield = {0.5, 0.25, 1, 1, 1, 1, 1};
  // Each soil type holds one isotherm more than there are species, so three species need four. The
  // same holds after reading: a file with one species leaves two.
  t.SoilTypes[0].Isotherms.assign(4, {});
  t.SoilTypes[0].Isotherms[0] = {korvane::IsothermKind::Linear, 0.3, 1.0, 0.0};
  t.SoilTypes[0].Isotherms[2] = {korvane::IsothermKind::Langmuir, 2.0, 1.0, 50.0};
  korvane::SoilTypeRecord& clay = t.SoilTypes[t.SoilTypes.Append()];
  clay = {"Grey Clay", std::vector<korvane::SorptionIsotherm>(4), 1.8};
  clay.Isotherms[1] = {korvane::IsothermKind::Freundlich, 1.5, 0.8, 0.0};
  korvane::CationExchangeRecord& rx = t.CationExchanges[0];
  // The last number is the count of cations in use, so only the first three entries of each list
  // matter here. The -1 entries fill the slots that hold no species.
  rx = {true, 1, {2, 0, 1, -1, -1, -1, -1}, {0.0, 0.2, 0.4, 0.1, 0.1, 0.1, 0.1}, {1, 2, 1, 1, 1, 1, 1}, 0.3, 1.5, 3};
  korvane::CationExchangeRecord& off = t.CationExchanges[1];
  off = {false, 0, {0, 2, -1, -1, -1, -1, -1}, {0.0, 0.7, 0.1, 0.1, 0.1, 0.1, 0.1}, {2, 1, 1, 1, 1, 1, 1}, 0.2, 3, 2};

  const char* kinds[] = {"Initial", "Source", "Recharge"};
  for (int k = 0; k < 3; ++k) {
    korvane::SourceZoneRecord& z = m.SourceZones[m.SourceZones.Append()];
    z.Name = std::string(kinds[k]) + " zone";
    // The loop index serves as the source kind, in the order of the names above: 0 for initial
    // conditions, 1 for a source and 2 for recharge. Only the middle zone is disabled, so both
    // states are written.
    z.SourceKind = k;
    z.Disabled = k == 1;
    z.Outline = Ring(st, {{10.0 * k, 0}, {10.0 * k + 5, 0}, {10.0 * k + 5, 5}, {10.0 * k, 5}});
    z.Conc = {1.0 + k, 2, 3, 0, 0, 0, 0};
    z.Sorbed = {0, 0.5, 0, 0, 0, 0, 0};
  }
  for (int k = 0; k < 2; ++k) {
    korvane::EllSourceZoneRecord& z = m.EllSourceZones[m.EllSourceZones.Append()];
    z.Name = "Ellipse " + std::to_string(k);
    z.SourceKind = k;
    z.Disabled = k == 0;
    // The store keeps the angle in radians while the file has degrees, so 30 degrees is turned
    // into radians here.
    z.Ellipse = {40.0 + k, 60.0, 30.0 * korvane::kPi / 180.0, 8, 3};
    z.Conc = {4, 0, 1, 0, 0, 0, 0};
    z.Sorbed = {0.25, 0, 0, 0, 0, 0, 0};
  }
  korvane::PlaneSourceRecord& plane = m.PlaneSources[m.PlaneSources.Append()];
  plane = {"Trench", korvane::PlaneSourceKind::ConstantConcentration, {{0, 10}, {80, 80}, 2}, 0, 10,
           {5, 1, 0, 0, 0, 0, 0}, false, false, false};
  korvane::PlaneSourceRecord& pulse = m.PlaneSources[m.PlaneSources.Append()];
  pulse = {"Pulse plane", korvane::PlaneSourceKind::Pulse, {{20, 20}, {0, 30}, 2}, 1, 4,
           {2, 0, 0.5, 0, 0, 0, 0}, true, false, false};
  korvane::PointSourceRecord& spill = m.PointSources[m.PointSources.Append()];
  // Start and end are both 2 because a spill is written with its start as its end; another end
  // time would not come back from the file.
  spill = {"Spill", korvane::PointSourceKind::InstantaneousSpill, {30, 40}, 2, 2, {100, 0, 0, 0, 0, 0, 0},
           false, false, false};
  korvane::PointSourceRecord& release = m.PointSources[m.PointSources.Append()];
  release = {"Leak", korvane::PointSourceKind::Pulse, {35, 45}, 1, 6, {1, 2, 3, 0, 0, 0, 0}, true, true, false};
  korvane::SoilZoneRecord& soilZone = m.SoilZones[m.SoilZones.Append()];
  soilZone.Name = "Clay lens";
  soilZone.SoilType = 1;
  soilZone.Outline = Ring(st, {{60, 60}, {60, 70}, {70, 70}});  // clockwise
  korvane::EllSoilZoneRecord& ellSoil = m.EllSoilZones[m.EllSoilZones.Append()];
  ellSoil = {"Ell lens", {70, 20, 45.0 * korvane::kPi / 180.0, 6, 2}, 1, true, false};

  t.Mesh.BoundaryDefined = true;
  t.Mesh.Boundary = Ring(st, {{-10, -10}, {-10, 110}, {110, 110}, {110, -10}});  // clockwise
  t.Mesh.ReferenceSpacing = 5;
  t.Mesh.DomainSpacing = 2;
  t.Mesh.InhomSpacing = 0.5;
  t.Mesh.LakeSpacing = 0.25;
  t.Mesh.RiverSpacing = 0.75;
  t.Mesh.SourceSpacing = 3;
  // The flag has no line of its own: the reader takes a negative source spacing to mean that it is
  // not used, so -3 in the file stands for a spacing of 3 with the flag off.
  t.Mesh.UseSourceSpacing = false;
  t.Mesh.ThinInhomSpacing = 1.5;
  t.Mesh.WellSpacing = 0.125;
  korvane::PolylineRecord& front = m.InjectionFronts[m.InjectionFronts.Append()];
  for (const PointRecord& p : {PointRecord{0, 90}, PointRecord{10, 90}, PointRecord{20, 95}}) {
    korvane::modGeometry::AddPolylineNode(st, front, p.x, p.y);
  }
  korvane::GridFrame& grid = t.Grid;
  grid.isValid = true;
  grid.x0 = -10;
  grid.y0 = -10;
  grid.nx = grid.ny = 12;
  // Twelve cells need thirteen grid lines, so the loop includes 12 and the positions run from 0 to
  // 120.
  for (int i = 0; i <= 12; ++i) {
    grid.xs.push_back(10.0 * i);
    grid.ys.push_back(10.0 * i);
  }
  m.ConcObsPoints[m.ConcObsPoints.Append()] = {12.5, 13.5, ""};
  m.ConcObsPoints[m.ConcObsPoints.Append()] = {-1, 2, ""};

  m.AdditionalCommands.push_back({"UserSetting 1", true, 2});
  // A command that is switched off is written as a comment and comes back with the "* " as part of
  // its text.
  m.AdditionalCommands.push_back({"OtherSetting 2", false, 2});
  // The last number is the command's placement in the file; this one goes after the soil lists,
  // where the reader assigns placement 3 again.
  m.AdditionalCommands.push_back({"LateSetting 3", true, 3});
}

// The flow elements of a set-up, as the model file gives them before the transport input is
// read: wells, rivers, lakes and horizontal wells, without their concentrations.
void FlowElements(State& st) {
  // All these elements lie within the square from -10 to 110 that the mesh boundary and the grid
  // cover. An element outside it would be left out of the file and lose its concentrations on the
  // way.
  korvane::ModelStore& m = st.model;
  korvane::WellRecord& well = m.Wells[m.Wells.Append()];
  well.X = 50;
  well.Y = 50;
  well.Radius = 0.2;
  korvane::WellRecord& second = m.Wells[m.Wells.Append()];
  second.X = 80;
  second.Y = 20;
  korvane::RiverRecord& river = m.Rivers[m.Rivers.Append()];
  for (const PointRecord& p : {PointRecord{0, 100}, PointRecord{50, 100}, PointRecord{100, 105}}) {
    korvane::modGeometry::AddPolylineNode(st, river.Line, p.x, p.y);
  }
  korvane::LakeRecord& lake = m.Lakes[m.Lakes.Append()];
  lake.Outline = Ring(st, {{80, 80}, {90, 80}, {90, 90}});
  korvane::HorWellRecord& hw = m.HorWells[m.HorWells.Append()];
  hw.Ends = {{20, 30}, {70, 70}, 2};
}

// The elements must have been appended already, as they are reached by index. The round trip calls
// this for the written model only, so concentrations found in the other one can only have come
// from the file.
void SinkConcentrations(State& st) {
  korvane::ModelStore& m = st.model;
  m.Wells[0].Conc = {1, 2, 3, 0, 0, 0, 0};
  m.Wells[1].Conc = {0, 0.5, 0, 0, 0, 0, 0};
  m.Rivers[0].Conc = {0.1, 0, 0, 0, 0, 0, 0};
  m.Lakes[0].Conc = {0, 0, 7, 0, 0, 0, 0};
  m.HorWells[0].Conc = {0, 4, 0, 0, 0, 0, 0};
}

TEST(TransportInput, RoundTripOfEveryListZoneSourceAndReaction) {
  struct Case {
    const char* name;
    int method;
    int discretisation;
    bool diagnostics;
  };
  const Case cases[] = {
      {"streamline on the mesh", tm::Streamline, td::Mesh, false},
      {"analytical in a window", tm::Analytical, td::AnalyticWindow, false},
      {"MMOC on the grid", tm::MMOC, td::Grid, false},
      {"random walk", tm::RandomWalk, td::None, false},
      {"Eulerian diagnostics", tm::Eulerian, td::Mesh, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Model written;
    RecordingGridFiles grids;
    written.st().windows.gridFiles = &grids;
    // The recorder copies this grid when the file is written and hands the copy to the second
    // model's grid when it is read, since the input text itself does not carry the grid.
    grids.source = &written.st().model.Transport.Grid;
    FullSetUp(written.st(), c.method, c.discretisation);
    written.st().model.Transport.Settings.DiagnosticsOnly = c.diagnostics;
    FlowElements(written.st());
    SinkConcentrations(written.st());
    testing_support::writeFile(written.folder() / "earlier.csv", "x,y,c\n");
    written.st().model.Transport.Settings.ImportInitialConditions = true;
    written.st().model.Transport.Settings.InitialConditionsFile = (written.folder() / "earlier.csv").string();

    const fs::path file = written.folder() / "brantle.dat";
    std::string message;
    // Preparation gives the model its length unit and any message about it before the text is
    // made, as in a normal save.
    io::PrepareTransportInput(written.st());
    ASSERT_TRUE(io::WriteTransportFile(written.st(), file, message)) << message;
    const std::string first = testing_support::readFile(file);
    // The chosen file is copied beside the transport input under a fixed name.
    EXPECT_EQ(testing_support::readFile(written.folder() / "InitialConcs.csv"), "x,y,c\n");

    Model read;
    read.st().windows.gridFiles = &grids;
    grids.target = &read.st().model.Transport.Grid;
    // The second model has a folder of its own, so it is pointed to the first one's, where the
    // files that go with the input lie.
    read.st().workspace.ModelDirectory = written.folder();
    // The same elements at the same places, but without concentrations. They have to be there
    // before reading, or the sinks would have nothing to go to.
    FlowElements(read.st());
    ASSERT_TRUE(io::ReadTransportFile(read.st(), file, message)) << message;
    EXPECT_EQ(message, "");
    // Comparing the two texts covers whatever is written, but it cannot show a value that both
    // models leave out or write alike by default. The checks on single fields below fill that gap.
    EXPECT_EQ(WithoutEditDate(TransportText(read.st())), WithoutEditDate(first));

    // What the bytes carry is in the store again.
    const korvane::ModelStore& a = written.st().model;
    const korvane::ModelStore& b = read.st().model;
    EXPECT_EQ(b.Transport.SpeciesCount, 3);
    EXPECT_EQ(b.Transport.Species[1].Name, "Toluene C7");
    EXPECT_TRUE(b.Transport.Species[1].Disabled);
    EXPECT_EQ(b.Transport.Species[2].BackgroundConc, 1.25);
    EXPECT_EQ(b.Transport.SoilTypes.Count(), 2);
    EXPECT_EQ(b.Transport.SoilTypes[1].Isotherms[1].FreundlichN, 0.8);
    EXPECT_EQ(b.Transport.CationExchanges[0].Cations, a.Transport.CationExchanges[0].Cations);
    EXPECT_EQ(b.Transport.CationExchanges[1].Selectivity[1], 0.7);
    EXPECT_FALSE(b.Transport.CationExchanges[1].Active);
    EXPECT_EQ(b.SourceZones.Count(), 3);
    EXPECT_EQ(b.SourceZones[2].SourceKind, korvane::SourceZoneKind::ContaminatedRecharge);
    EXPECT_EQ(b.EllSourceZones[0].SourceKind, korvane::SourceZoneKind::InitialConditions);
    EXPECT_EQ(b.PointSources[0].SourceKind, korvane::PointSourceKind::InstantaneousSpill);
    EXPECT_EQ(b.PointSources[1].SourceKind, korvane::PointSourceKind::Pulse);
    EXPECT_EQ(b.PointSources[1].EndTime, 6.0);
    EXPECT_TRUE(b.PointSources[1].PDDecay);
    EXPECT_EQ(b.PlaneSources[0].SourceKind, korvane::PlaneSourceKind::ConstantConcentration);
    EXPECT_EQ(b.PlaneSources[1].EndTime, 4.0);
    EXPECT_EQ(b.Transport.DaughterYield[1], 0.25);
    EXPECT_EQ(b.Wells[0].Conc, a.Wells[0].Conc);
    EXPECT_EQ(b.Transport.Settings.DiagnosticsOnly, c.diagnostics);
    EXPECT_TRUE(b.Transport.Settings.ImportInitialConditions);
    // The drawing output is part of the mesh lines only, so with another discretisation the flag
    // is not expected to return.
    EXPECT_TRUE(b.Transport.Settings.MeshDXFOutput || c.discretisation != td::Mesh);
    EXPECT_EQ(b.Transport.Settings.TransportDiscretisation, c.discretisation);
    EXPECT_TRUE(read.st().view.ShowTransportMesh);
    EXPECT_TRUE(b.Transport.Mesh.BoundaryDefined);
    EXPECT_FALSE(b.Transport.Mesh.UseSourceSpacing);
    EXPECT_EQ(b.Transport.Mesh.SourceSpacing, 3.0);
    ASSERT_EQ(b.AdditionalCommands.size(), 3u);
    EXPECT_EQ(b.AdditionalCommands[1].Text, "* OtherSetting 2");
    EXPECT_EQ(b.AdditionalCommands[2].Placement, 3);
    // Line sinks are expected back only where a mesh or a grid gives the transport domain. The
    // wells' concentrations, checked above, return in all the cases.
    if (c.discretisation == td::Mesh || c.discretisation == td::Grid) {
      EXPECT_EQ(b.Rivers[0].Conc, a.Rivers[0].Conc);
      EXPECT_EQ(b.Lakes[0].Conc, a.Lakes[0].Conc);
      EXPECT_EQ(b.HorWells[0].Conc, a.HorWells[0].Conc);
    }
    // Injection fronts belong to the streamline method, so the other cases are not checked for
    // them.
    if (c.method == tm::Streamline) {
      ASSERT_EQ(b.InjectionFronts.Count(), 1);
      EXPECT_EQ(b.InjectionFronts[0], a.InjectionFronts[0]);
    }
    if (c.discretisation == td::Grid) {
      // The second write comes from making the text of the model just read, not from saving a
      // file.
      EXPECT_EQ(grids.calls, (std::vector<std::string>{"write 1 none", "read 1 none", "write 1 none"}));
    }
  }
}

// Fronts are read back as they were drawn: two that meet end to start stay two, a bent one
// stays one; a file without the writer's front tags joins faces that meet, as it always did.
TEST(TransportInput, InjectionFrontsThatMeetEndToStartStayTwoFronts) {
  using Front = std::vector<PointRecord>;
  const struct {
    const char* name;
    std::vector<Front> fronts;
  } cases[] = {
      {"two that meet end to start", {{{0, 0}, {10, 0}}, {{10, 0}, {20, 0}}}},
      {"one bent front", {{{0, 0}, {10, 0}, {10, 10}, {0, 10}}}},
      {"a bent front, then one from its end", {{{0, 0}, {10, 0}, {10, 10}}, {{10, 10}, {30, 10}}, {{5, 5}, {6, 6}}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Model written;
    written.st().model.Transport.Settings.TransportMethod = tm::Streamline;
    for (const Front& nodes : c.fronts) {
      korvane::PolylineRecord& front = written.st().model.InjectionFronts[written.st().model.InjectionFronts.Append()];
      for (const PointRecord& p : nodes) korvane::modGeometry::AddPolylineNode(written.st(), front, p.x, p.y);
    }
    const fs::path file = written.folder() / "brantle.dat";
    std::string message;
    io::PrepareTransportInput(written.st());
    ASSERT_TRUE(io::WriteTransportFile(written.st(), file, message)) << message;
    Model read;
    read.st().workspace.ModelDirectory = written.folder();
    ASSERT_TRUE(io::ReadTransportFile(read.st(), file, message)) << message;
    const korvane::ElementArray<korvane::PolylineRecord>& back = read.st().model.InjectionFronts;
    // Stops the test when the number of fronts differs, because the loop below indexes the written
    // fronts by the same positions.
    ASSERT_EQ(back.Count(), static_cast<int>(c.fronts.size()));
    for (int i = 0; i < back.Count(); ++i) EXPECT_EQ(back[i], written.st().model.InjectionFronts[i]) << i;
  }

  // Faces of an older file, without tags: those that meet are one front.
  Model older;
  const fs::path file = older.folder() / "older.brl";
  testing_support::writeFile(file, "StreamlineStartFace 0 0 10 0 100\nStreamlineStartFace 10 0 20 0 100\n"
                                   "StreamlineStartFace 5 5 6 6 100\n");
  std::string message;
  ASSERT_TRUE(io::ReadTransportFile(older.st(), file, message)) << message;
  // The first two faces meet at (10, 0) and become one front with the nodes at x = 0, 10 and 20;
  // the face from (5, 5) touches neither and starts the second front.
  ASSERT_EQ(older.st().model.InjectionFronts.Count(), 2);
  EXPECT_EQ(korvane::HeldNodes(older.st().model.InjectionFronts[0]), 3);
}

TEST(TransportInput, ReaderTakesTheOlderWordsAndForms) {
  Model model;
  State& st = model.st();
  // The text gathers forms that the writer does not produce in these tests: another tag prefix, a
  // numeric flag, "Disabled" in place of "Disable", and sources without a name or an end time. The
  // order matters in two places: the unknown line must follow the soil list, and the last line
  // must follow "End".
  const std::string text =
      "rem a comment\n"
      "* QFW spc_src: -3\n"
      "* KRVN spc_ref: 0\n"
      "* KRVN showmsh: 1\n"
      "TransportParams Unknown .5\n"
      "AdvectionParams ConstantSpaceStep 1 2\n"
      "CationExchangeRxN Disabled\n"
      "1 .3 0\n"
      "0 1 0.0\n"
      "&\n"
      "Window 100 200 10 4 30\n"
      "SpeciesList\n"
      "Benzene Disabled 1e-9 0.01 78.1\n"
      "&\n"
      "SoilList\n"
      "Sand 1.6\n"
      "&\n"
      "Unknown line after soils\n"
      "2DPlaneSource Open\n"
      "0 0 10 0 0.5\n"
      "4\n"
      "&\n"
      "2DConstantPointSource\n"
      "1 2\n"
      "5\n"
      "&\n"
      "EllContaminatedRecharge R\n"
      " 0 \n"
      " 1E+99 \n"
      " 1 2 3 2 90\n"
      "&\n"
      "End\n"
      "TemporalWeight 1\n";
  const fs::path file = model.folder() / "old.brl";
  testing_support::writeFile(file, text);
  std::string message;
  ASSERT_TRUE(io::ReadTransportFile(st, file, message)) << message;
  const korvane::TransportStore& t = st.model.Transport;
  EXPECT_FALSE(t.Mesh.UseSourceSpacing);
  EXPECT_EQ(t.Mesh.SourceSpacing, 3.0);
  EXPECT_TRUE(st.view.ShowTransportMesh);
  // An unknown method word counts as no method, but the step on the same line is still taken.
  EXPECT_EQ(t.Settings.TransportMethod, tm::None);
  EXPECT_EQ(t.Settings.TransportTimeStep, 0.5);
  EXPECT_EQ(t.Settings.AdvectionStepKind, 2);
  EXPECT_FALSE(t.CationExchanges[0].Active);
  EXPECT_EQ(t.CationExchanges[0].CationCount, 1);
  // The lattice: nx raised to 16, so 160 wide and 300 high about (100, 200).
  EXPECT_EQ(t.Settings.AnalyticWindow, (korvane::ExtentsRecord{350, 180, 20, 50}));
  // The resolution is the larger of the two cell counts, 30 against the raised 16. With cells of
  // 10 the window reaches 80 to either side of x = 100 and 150 above and below y = 200.
  EXPECT_EQ(t.Settings.AnalyticResolution, 30);
  EXPECT_EQ(t.SpeciesCount, 1);
  EXPECT_EQ(t.Species[0].Name, "Benzene");
  EXPECT_TRUE(t.Species[0].Disabled);
  EXPECT_EQ(t.Species[0].DiffusionCoeff, 1e-9);
  EXPECT_EQ(t.Species[0].MolecularWeight, 78.1);
  EXPECT_EQ(t.SoilTypes.Count(), 1);
  // One species needs two isotherm entries for each soil type, although this file has no isotherm
  // list at all.
  EXPECT_EQ(t.SoilTypes[0].Isotherms.size(), 2u);
  // Only the unknown line is kept as an additional command; the "rem" line and the older forms
  // must not end up here. Its placement of 3 comes from standing after the soil list.
  ASSERT_EQ(st.model.AdditionalCommands.size(), 1u);
  EXPECT_EQ(st.model.AdditionalCommands[0].Placement, 3);
  ASSERT_EQ(st.model.PlaneSources.Count(), 1);
  // The line gives a start time of 0.5 and no end, so the source is taken to last without end,
  // which the store holds as 1E+99.
  EXPECT_EQ(st.model.PlaneSources[0].EndTime, 1E+99);
  EXPECT_EQ(st.model.PlaneSources[0].Conc[0], 4.0);
  ASSERT_EQ(st.model.PointSources.Count(), 1);
  EXPECT_EQ(st.model.PointSources[0].Name, "Point Source #1");
  // A constant point source is kept as a pulse whose end lies at 1E+99. Having no name in the
  // file, it is named by its position, counted from 1.
  EXPECT_EQ(st.model.PointSources[0].SourceKind, korvane::PointSourceKind::Pulse);
  EXPECT_EQ(st.model.PointSources[0].EndTime, 1E+99);
  ASSERT_EQ(st.model.EllSourceZones.Count(), 1);
  EXPECT_EQ(st.model.EllSourceZones[0].SourceKind, korvane::SourceZoneKind::ContaminatedRecharge);
  // The 90 in the file is in degrees. The turn to radians may leave a rounding error, so the value
  // is compared with a tolerance.
  EXPECT_NEAR(st.model.EllSourceZones[0].Ellipse.angle, korvane::kPi / 2.0, 1e-12);
  EXPECT_EQ(t.Settings.TemporalWeight, 0.5);  // after "End"
}

TEST(TransportInput, BadLinesAreRefusedWithFileAndLineAndTheRestIsRead) {
  struct Case {
    const char* name;
    std::string lines;   // the bad part; "UpstreamWeight .25" follows it
    int badLine;         // its line number in the file
    std::string reason;  // part of the report
    std::function<void(const State&)> check;
  };
  const std::string header = "* KRVN comment: a file\n";  // line 1
  const Case cases[] = {
      {"short keyword line", "TransportParams Eulerian\n", 2, "\"TransportParams\"",
       [](const State& st) { EXPECT_EQ(st.model.Transport.Settings.TransportMethod, tm::None); }},
      {"dispersivity not a number", "DispersionParams Eulerian 5 x\n", 2, "not a number",
       [](const State& st) { EXPECT_EQ(st.model.Transport.Settings.Dispersivity[1], 0.5); }},
      {"short species line", "SpeciesList\nA 1 2 3\nB 1\n&\n", 4, "species line",
       [](const State& st) { EXPECT_EQ(st.model.Transport.SpeciesCount, 1); }},
      {"seventh species", "SpeciesList\nA 0 0 1\nB 0 0 1\nC 0 0 1\nD 0 0 1\nE 0 0 1\nF 0 0 1\nG 0 0 1\n&\n", 9,
       "Too Many Species in input file. Extra species will be ignored",
       [](const State& st) { EXPECT_EQ(st.model.Transport.SpeciesCount, 6); }},
      {"isotherm of a missing soil", "SorptionIsotherms\n5 0 Linear 1\n0 0 Linear 2\n&\n", 3,
       "Isotherm references non-existent soil type. Will not read.",
       [](const State& st) { EXPECT_EQ(st.model.Transport.SoilTypes[0].Isotherms[0].K, 2.0); }},
      {"Langmuir of four words", "SorptionIsotherms\n0 0 Langmuir 1\n&\n", 3, "isotherm",
       [](const State& st) { EXPECT_EQ(st.model.Transport.SoilTypes[0].Isotherms[0].Kind, 0); }},
      {"ring line of three words", "SourceZone  Z\n 0 \n 1E+99 \n 0 0\n 5 0 1\n 5 5\n&\n1 0\n&\n", 6, "node line",
       [](const State& st) {
         ASSERT_EQ(st.model.SourceZones.Count(), 1);
         // The line with three words is dropped, which leaves (0, 0) and (5, 5); the closing node
         // makes three. The zone goes on to its concentrations and is not given up.
         EXPECT_EQ(st.model.SourceZones[0].Outline.nNodes, 3);
         EXPECT_EQ(st.model.SourceZones[0].Conc[0], 1.0);
       }},
      {"seventh cation reaction",
       "CationExchangeRxN\n1 .3 0\n0 1 0.0\n&\nCationExchangeRxN\n1 .3 0\n0 1 0.0\n&\nCationExchangeRxN\n1 .3 0\n0 1 "
       "0.0\n&\nCationExchangeRxN\n1 .3 0\n0 1 0.0\n&\nCationExchangeRxN\n1 .3 0\n0 1 0.0\n&\nCationExchangeRxN\n1 .3 "
       "0\n0 1 0.0\n&\nCationExchangeRxN\n1 .3 0\n0 1 0.0\n&\n",
       26, "at most 6 cation-exchange reactions",
       [](const State& st) { EXPECT_EQ(st.model.Transport.CationExchanges[5].CationCount, 1); }},
      {"eighth cation", "CationExchangeRxN\n1 .3 0\n0 1 0.0\n0 1 1\n0 1 1\n0 1 1\n0 1 1\n0 1 1\n0 1 1\n0 2 2\n&\n",
       11, "at most 7 cations",
       [](const State& st) { EXPECT_EQ(st.model.Transport.CationExchanges[0].CationCount, 7); }},
      {"window of three words", "Window 1 2 3\n", 2, "\"Window\"",
       [](const State& st) {
         EXPECT_EQ(st.model.Transport.Settings.TransportDiscretisation, td::None);
       }},
      {"spacing not a number", "* KRVN spc_ref: abc\n", 2, "spacing",
       [](const State& st) { EXPECT_EQ(st.model.Transport.Mesh.ReferenceSpacing, 0.0); }},
      {"mesh node of one number",
       "* KRVN concmsh: TransportMeshBorder\n* KRVN concmsh: 0 0\n* KRVN concmsh: 1\n* KRVN concmsh: 5 0\n* KRVN "
       "concmsh: 5 5\n* KRVN concmsh: &\n",
       4, "mesh boundary node",
       [](const State& st) { EXPECT_EQ(st.model.Transport.Mesh.Boundary.nNodes, 4); }},
      {"mesh boundary not closed", "* KRVN concmsh: TransportMeshBorder\n* KRVN concmsh: 0 0\n", 4,
       "without its closing line", [](const State& st) { EXPECT_TRUE(st.model.Transport.Mesh.BoundaryDefined); }},
      {"plane source without end points", "2DHeavisidePlaneSource P\n1 2 3\n4\n&\n", 3, "plane source line",
       [](const State& st) { EXPECT_EQ(st.model.PlaneSources[0].Conc[0], 4.0); }},
      {"huge cell count", "Window 1 2 3 1e9 20\n", 2, "cell count", [](const State&) {}},
      {"output time of two words", "OutputTimes 2\n 1 \n 2 3\n 4 \n&\n", 4, "output time",
       [](const State& st) {
         EXPECT_EQ(st.model.Transport.Settings.TransportOutputTimeCount, 2);
         // The bad line leaves no gap: the 4 after it moves up to the second place, so the count
         // is 2.
         EXPECT_EQ(st.model.Transport.Settings.TransportOutputTimes[1], 4.0);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Model model;
    const fs::path file = model.folder() / "model.brl";
    testing_support::writeFile(file, header + c.lines + "UpstreamWeight .25\n");
    std::string message;
    // The return value tells that something was refused, not that reading stopped: the weight on
    // the last line must have been read as well.
    EXPECT_FALSE(io::ReadTransportFile(model.st(), file, message));
    const std::string where = file.string() + ", line " + std::to_string(c.badLine) + ": ";
    // rfind from position 0 only tests how the message begins, so the report has to start with
    // this file and line.
    EXPECT_EQ(message.rfind(where, 0), 0u) << message;
    EXPECT_NE(message.find(c.reason), std::string::npos) << message;
    EXPECT_EQ(model.st().model.Transport.Settings.UpstreamWeight, 0.25);
    c.check(model.st());
  }

  Model model;
  std::string message;
  // A file that is not there is an error with the path in its message and no line number to look
  // for.
  EXPECT_FALSE(io::ReadTransportFile(model.st(), model.folder() / "missing.brl", message));
  EXPECT_NE(message.find("missing.brl"), std::string::npos);
}

// Files cut, shuffled and garbled from a whole transport input: every one is read without a
// failure escaping the reader, and what it refuses is reported with its line.
TEST(TransportInput, DamagedFilesNeverStopTheReader) {
  Model written;
  FullSetUp(written.st(), tm::Streamline, td::Mesh);
  FlowElements(written.st());
  SinkConcentrations(written.st());
  const Lines whole = SplitLines(TransportText(written.st()));
  // The seed is fixed, so a failing trial, named by its number in the trace, comes up again on the
  // next run.
  std::mt19937 random(20261215);
  // Gives an index from 0 to n - 1. The argument must be above zero, because n - 1 would wrap
  // round to the largest value.
  const auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
  const std::vector<std::string> junk = {"&", "", "x", "1e999", "-", "* KRVN concmsh: 1 2 3", "Disable",
                                         "CationExchangeRxN", "SpeciesList", "99999999", "1 2 3 4 5 6 7 8"};
  for (int trial = 0; trial < 300; ++trial) {
    Lines lines = whole;
    const int edits = 1 + static_cast<int>(pick(6));
    // Truncation or removal may leave no lines, and then there is nothing to pick from, so the
    // loop ends early.
    for (int e = 0; e < edits && !lines.empty(); ++e) {
      const std::size_t at = pick(lines.size());
      // The edits are to remove a line, repeat a line at another place, put in junk, cut a line
      // short, and cut the file off. Cutting picks from the length plus one, so an empty line is
      // allowed for and a line may also stay whole.
      switch (pick(5)) {
        case 0: lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(at)); break;
        case 1: lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), lines[pick(lines.size())]); break;
        case 2: lines[at] = junk[pick(junk.size())]; break;
        case 3: lines[at] = lines[at].substr(0, pick(lines[at].size() + 1)); break;
        default: lines.resize(at); break;
      }
    }
    SCOPED_TRACE(trial);
    Model model;
    FlowElements(model.st());
    const fs::path file = model.folder() / "damaged.brl";
    testing_support::writeFile(file, JoinLines(lines));
    std::string message;
    bool read = false;
    EXPECT_NO_THROW(read = io::ReadTransportFile(model.st(), file, message));
    // The return value and the message must agree: success has no message, and a refusal always
    // gives one.
    EXPECT_EQ(read, message.empty()) << message;
    // Whatever the damage, the species count stays between one and the maximum, the range that
    // code indexing the species relies on.
    EXPECT_LE(model.st().model.Transport.SpeciesCount, TransportStore::kMaxSpecies);
    EXPECT_GE(model.st().model.Transport.SpeciesCount, 1);
    std::string text;
    // A store filled from a damaged file must still be writable without an exception. Whether the
    // writer accepts it is left open, so the result is not checked.
    EXPECT_NO_THROW(io::TransportFileText(model.st(), text, message));
  }
}

TEST(TransportInput, FailedWriteLeavesTheFileAsItWas) {
  Model model;
  RecordingGridFiles grids;
  grids.failWrite = true;
  model.st().windows.gridFiles = &grids;
  model.st().model.Transport.Settings.TransportDiscretisation = td::Grid;
  const fs::path file = model.folder() / "brantle.dat";
  // Known contents are put in place first, so that each failed save below can be shown to have
  // left them alone.
  testing_support::writeFile(file, "earlier\n");
  std::string message;
  EXPECT_FALSE(io::WriteTransportFile(model.st(), file, message));
  EXPECT_NE(message.find(file.string()), std::string::npos) << message;
  EXPECT_EQ(testing_support::readFile(file), "earlier\n");

  // Without a grid editor the grid file cannot be written: the save fails and says so.
  message.clear();
  model.st().windows.gridFiles = nullptr;
  EXPECT_FALSE(io::WriteTransportFile(model.st(), file, message));
  EXPECT_NE(message.find("concgrid.fwg"), std::string::npos) << message;
  EXPECT_EQ(testing_support::readFile(file), "earlier\n");

  message.clear();
  // The recorder works again, so the next failure can come only from the folder that does not
  // exist.
  grids.failWrite = false;
  model.st().windows.gridFiles = &grids;
  const fs::path nowhere = model.folder() / "no folder" / "brantle.dat";
  EXPECT_FALSE(io::WriteTransportFile(model.st(), nowhere, message));
  EXPECT_NE(message.find(nowhere.string()), std::string::npos) << message;

  // The save that succeeds comes last because it replaces the contents that the failures were
  // checked against.
  ASSERT_TRUE(io::WriteTransportFile(model.st(), file, message)) << message;
  EXPECT_NE(testing_support::readFile(file), "earlier\n");
  // Neither the failed saves nor the good one may leave a temporary file behind in the model's
  // folder.
  for (const auto& entry : fs::directory_iterator(model.folder())) {
    EXPECT_EQ(entry.path().string().find(".tmp"), std::string::npos) << entry.path();
  }
}

// A save whose transport input cannot be made says why once, without a routine's error after
// it, and changes no file.
TEST(TransportInput, ASaveWhoseTransportInputCannotBeMadeSaysWhyOnce) {
  Model model;
  model.st().workspace.ActiveModel()->Name = "Plume";
  korvane::TransportSettings& s = model.st().model.Transport.Settings;
  s.TransportOutputTimes = {10.0};
  s.TransportOutputTimeCount = 1;
  s.TransportDiscretisation = td::AnalyticWindow;
  // A resolution of zero gives no cell size for the window, so the transport text cannot be made.
  s.AnalyticResolution = 0;
  const fs::path flow = model.folder() / "tovel.dat";
  testing_support::writeFile(flow, "earlier\n");
  EXPECT_FALSE(korvane::modCreateInput::WriteToInputFile(model.st(), true, false));
  // The whole list is compared, so a second, more general error message after this one would make
  // the test fail.
  EXPECT_EQ(model.doubles().dialogs.Messages(),
            std::vector<std::string>{"The analytic plotting window of the transport input has no size or no resolution."});
  // The flow input is part of the same save and must not be replaced when the transport part
  // fails.
  EXPECT_EQ(testing_support::readFile(flow), "earlier\n");
}

TEST(TransportInput, MissingInitialConditionsFileIsReportedAndLeftOut) {
  Model model;
  korvane::TransportSettings& s = model.st().model.Transport.Settings;
  s.ImportInitialConditions = true;
  s.InitialConditionsFile = (model.folder() / "gone.csv").string();
  // A missing file is no reason to fail: the text is still made, with the import line left out and
  // a message for the user.
  const Lines lines = SplitLines(TransportText(model.st()));
  EXPECT_FALSE(Has(lines, "ImportInitialConditions"));
  EXPECT_EQ(model.doubles().dialogs.Messages(),
            (std::vector<std::string>{"Specified initial conditions file " + s.InitialConditionsFile +
                                      " does not exist"}));
}

}  // namespace
}  // namespace modelfile_test
