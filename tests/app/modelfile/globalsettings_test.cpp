// The global, aquifer, far-field and tracking commands: every model-wide setting written and
// read back into a fresh model, and the lines of the cases that have a form of their own.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "common/modCommonFunctions.h"
#include "common/modCreateInputNumbers.h"
#include "geometry/modGeometryPolygon.h"
#include "modelfile/frmElemAquiferInterface.h"
#include "modelfilefixture.h"
#include "platform/vbruntime.h"

namespace {

using namespace korvane;
using namespace modelfile_test;

// Rebuilds `ring` from scratch as a closed polygon. Resetting the record first drops nodes left by
// an earlier use, and the first node is repeated at the end, so n corners are stored as n + 1
// nodes: three corners give four AddPolygonNode calls. `nodes` must not be empty, because front()
// of an empty vector is undefined; it is taken by value so the extra node stays out of the
// caller's list.
void Ring(State& st, PolygonRecord& ring, std::vector<PointRecord> nodes) {
  ring = PolygonRecord{};
  nodes.push_back(nodes.front());
  for (const PointRecord& p : nodes) modGeometry::AddPolygonNode(st, ring, p.x, p.y);
}

// Values that pass through trigonometry on the way keep 15 digits, not every bit.
void TakeIfClose(double& expected, double actual) {
  // The 1.0 makes the tolerance absolute near zero and relative for large values: for 2.5 it is
  // 3.5e-13. A value farther off, or a NaN, leaves `expected` as it was, so the EXPECT_EQ that
  // follows still fails and shows the real difference.
  if (std::fabs(expected - actual) <= 1e-13 * (1.0 + std::fabs(expected))) expected = actual;
}

// Each case pairs a label with a function that changes a State, and what the function leaves alone
// keeps its starting value. Values should differ from the defaults; otherwise a setting that is
// never written would still compare equal. A new setting needs a case here, and a comparison in
// the test below if it lives in a record not compared there.
const StoreCase kSettings[] = {
    {"defaults of a new model", [](State&) {}},
    {"warm start", [](State& st) { st.model.Solution.WarmStart = true; }},
    {"no discharge grids", [](State& st) { st.model.Solution.GridQxQy = false; }},
    {"capture zones of all wells", [](State& st) {
       st.model.Tracking.CaptureAll = true;
       st.model.Tracking.ParticlesPerWell = 12;
     }},
    {"reference point given", [](State& st) {
       // A point given by hand goes out as a plain ReferencePoint line. With PlaceFar set, a
       // refpfar tag follows that line, as the last test of this file shows.
       st.model.FarField.PlaceFar = false;
       st.model.FarField.RefX = 12.5;
       st.model.FarField.RefY = -7.25;
       st.model.FarField.RefHead = 33.0;
     }},
    {"ArcInfo output", [](State& st) {
       st.model.Solution.ArcInfoOutput = true;
       st.model.Tracking.ArcInfoTracks = true;
     }},
    {"ASCII tracks", [](State& st) { st.model.Tracking.AsciiTracks = true; }},
    {"GENERATE tracks", [](State& st) { st.model.Tracking.ArcInfoTracks = true; }},
    {"ASCII and GENERATE tracks for Tovel", [](State& st) {
       // The two track lines are spelled differently for this engine (ASCIITrackOn, not
       // ASCIITracksOn), so both settings have to be tried under Tovel as well.
       st.model.Solution.Engine = Engine::Tovel;
       st.model.Tracking.AsciiTracks = true;
       st.model.Tracking.ArcInfoTracks = true;
     }},
    {"transient, mixed steady state", [](State& st) {
       SolutionOptions& s = st.model.Solution;
       s.Transient = true;
       s.TransientMode = 0;
       s.OutputTimes = {1.0, 2.5, 10.0};
       // The count is a field of its own and has to equal the size of OutputTimes; the reader sets
       // both.
       s.OutputTimeCount = 3;
     }},
    {"transient, steady-state resolve", [](State& st) {
       SolutionOptions& s = st.model.Solution;
       s.Transient = true;
       s.TransientMode = 1;
       // The negative time also checks the number format, in which the minus sign takes the place
       // of the leading blank.
       s.OutputTimes = {-1.0, 0.5};
       s.OutputTimeCount = 2;
     }},
    {"transient, Laplace transform", [](State& st) {
       st.model.Solution.Transient = true;
       st.model.Solution.TransientMode = 2;
     }},
    {"moment point", [](State& st) { st.model.MomentPoint = {3.0, 4.5, true}; }},
    {"solver limits", [](State& st) {
       SolutionOptions& s = st.model.Solution;
       // All four limits differ from the defaults, which are written as 3, 500, 5 and 1E-06.
       s.Precision = 5;
       s.MaxIterations = 250;
       s.MinIterations = 7;
       s.Tolerance = 1e-9;
     }},
    {"relaxed coefficients", [](State& st) { st.model.Solution.Relaxation = 0.8; }},
    {"relaxed right-hand sides", [](State& st) {
       // A factor of exactly 1 writes no Relax line, so the kind is tried together with a factor
       // other than 1.
       st.model.Solution.Relaxation = 1.2;
       st.model.Solution.RelaxationKind = 1;
     }},
    {"Jacobi", [](State& st) { st.model.Solution.Algorithm = 1; }},
    {"global direct solve", [](State& st) { st.model.Solution.Algorithm = 2; }},
    {"constraints by conjugate gradients", [](State& st) {
       SolutionOptions& s = st.model.Solution;
       s.ExplicitFlux = true;
       s.ConstraintSolver = 1;
       s.ConstraintPoints = 4;
     }},
    {"constraints by SVD", [](State& st) {
       st.model.Solution.ExplicitFlux = true;
       st.model.Solution.ConstraintPoints = 3;
     }},
    {"explicit superblocks", [](State& st) {
       SolutionOptions& s = st.model.Solution;
       s.SuperblocksOn = true;
       s.SuperblockNestLevels = 3;
       s.SuperblockPrecision = 5;
       s.SuperblocksExplicit = true;
     }},
    {"implicit superblocks", [](State& st) { st.model.Solution.SuperblocksOn = true; }},
    {"grid window", [](State& st) {
       // The first and last numbers bound one axis and the middle two the other, so the sides are
       // 150 and 300. The longer side over 50 nodes gives a spacing of 6, and the shorter side
       // then has 150 / 6 = 25 nodes. That is above the 16 the reader enforces, so the window
       // comes back unchanged.
       st.model.Solution.GridWindow = {200.0, 400.0, 100.0, 50.0};
       st.model.Solution.GridResolution = 50;
     }},
    {"contour mask", [](State& st) {
       // The corners run counter-clockwise because the writer turns a clockwise mask round, and
       // its nodes would then come back in another order than they were stored.
       Ring(st, st.model.Solution.ContourMask, {{0, 0}, {10, 0}, {10, 10}, {0, 10}});
       st.model.Solution.ContourMaskEnabled = true;
     }},
    {"disabled contour mask", [](State& st) {
       Ring(st, st.model.Solution.ContourMask, {{0, 0}, {10, 0}, {5, 10}});
     }},
    {"head comparison", [](State& st) {
       st.model.Solution.CompareHeads = true;
       st.model.HeadObservations[st.model.HeadObservations.Append()] = {1.0, 2.0, 30.0, 0.0, "B1"};
     }},
    {"aquifer", [](State& st) {
       AquiferSettings& a = st.model.Aquifer;
       a.BaseElevation = -5.0;
       a.Thickness = 40.0;
       a.Conductivity = 12.5;
       a.Porosity = 0.25;
       a.SpecificStorage = 1e-4;
       a.VerticalFlow = true;
     }},
    {"calibrated conductivity", [](State& st) {
       AquiferSettings& a = st.model.Aquifer;
       a.HasCalibrationRange = true;
       a.CalibrationLow = 2.0;
       a.CalibrationHigh = 20.0;
     }},
    {"coastal aquifer", [](State& st) {
       st.model.Solution.Engine = Engine::Ferrow;
       st.model.Aquifer.Coastal = true;
       st.model.Aquifer.SeaLevel = 1.5;
       st.model.Aquifer.SeawaterGravity = 1.025;
     }},
    {"three layers", [](State& st) {
       AquiferSettings& a = st.model.Aquifer;
       a.LayerCount = 3;
       a.BaseElevation = -20.0;
       const double porosity[] = {0.2, 0.25, 0.3};
       for (std::size_t k = 0; k < 3; ++k) {
         a.LayerThickness[k] = 10.0 + static_cast<double>(k);
         a.LayerConductivity[k] = 2.0 * static_cast<double>(k + 1);
         a.LayerPorosity[k] = porosity[k];
         // The last layer has no aquitard below it, and the writer puts 0 there whatever the
         // arrays hold. The entries for k = 2 must therefore be zero here, or the model read back
         // would differ from the one written.
         a.AquitardThickness[k] = k < 2 ? 1.5 : 0.0;
         a.AquitardVerticalK[k] = k < 2 ? 0.01 : 0.0;
         a.AquitardPorosity[k] = k < 2 ? 0.4 : 0.0;
       }
     }},
    {"two layers with a calibrated conductivity", [](State& st) {
       AquiferSettings& a = st.model.Aquifer;
       a.LayerCount = 2;
       a.LayerThickness[0] = 10.0;
       a.LayerThickness[1] = 12.0;
       a.LayerConductivity[0] = 2.0;
       a.LayerConductivity[1] = 4.0;
       a.AquitardThickness[0] = 1.5;
       a.AquitardVerticalK[0] = 0.01;
       // Zeroed for the same reason as in the three-layer case: layer 2 is the lowest, and its
       // aquitard values are written as 0.
       a.AquitardThickness[1] = a.AquitardVerticalK[1] = a.AquitardPorosity[1] = 0.0;
       a.HasCalibrationRange = true;
       a.CalibrationLow = 1.0;
       a.CalibrationHigh = 8.0;
     }},
    {"net extraction", [](State& st) { st.model.FarField.ReferenceMode = 1; }},
    {"uniform flow", [](State& st) {
       st.model.FarField.Mode = 1;
       // The Uniform line holds components, about -1.0404 and 2.2732 for 2.5 at 2 radians. The
       // negative first component makes the reader use both signs to find the quadrant.
       st.model.FarField.Discharge = 2.5;
       st.model.FarField.FlowAngle = 2.0;
     }},
    {"regional gradient for Tovel", [](State& st) {
       st.model.Solution.Engine = Engine::Tovel;
       st.model.FarField.Gradient = 0.003;
       st.model.FarField.FlowAngle = -1.0;
       st.model.Aquifer.SaturatedThicknessMode = 1;
       st.model.Aquifer.SaturatedThickness = 42.0;
     }},
    {"regional gradient for Ferrow", [](State& st) {
       st.model.FarField.Gradient = 0.003;
       st.model.FarField.FlowAngle = 2.5;
       st.model.Aquifer.SaturatedThickness = 42.0;
     }},
    {"regional gradient for TimML", [](State& st) {
       st.model.Solution.Engine = Engine::TimML;
       st.model.FarField.Gradient = 0.01;
       st.model.FarField.FlowAngle = 0.25;
     }},
    {"reverse tracing", [](State& st) {
       st.model.Tracking.Direction = 1;
       st.model.Tracking.Duration = 365.25;
       st.model.Tracking.Steps = 50;
     }},
};

// FlowAngle and Discharge alone get a tolerance, since they may be turned into components or
// degrees on the way. The tolerance is applied to a copy of the written far field, so one
// EXPECT_EQ still compares the whole record and the other records are compared exactly.
TEST(GlobalSettings, EverySettingSurvivesWritingAndReading) {
  ForEachRoundTrip(kSettings, [](const ModelStore& a, const ModelStore& b) {
    FarFieldSettings far = a.FarField;
    TakeIfClose(far.FlowAngle, b.FarField.FlowAngle);
    TakeIfClose(far.Discharge, b.FarField.Discharge);
    EXPECT_EQ(far, b.FarField);
    EXPECT_EQ(a.Solution, b.Solution);
    EXPECT_EQ(a.Aquifer, b.Aquifer);
    EXPECT_EQ(a.Tracking, b.Tracking);
    EXPECT_EQ(a.MomentPoint, b.MomentPoint);
  });
}

// Direction 0 writes ForwardTracing, 1 writes ReverseTracing, and 2 writes no direction line at
// all. The expected lines are also in file order: track output, direction, time, then capture.
TEST(TrackingCommands, LinesOfTheTrackingSection) {
  struct Case {
    int engine;
    std::function<void(TrackingSettings&)> set;
    Lines lines;
  };
  const Case cases[] = {
      {Engine::Ferrow, [](TrackingSettings&) {}, {"ForwardTracing", "Time 100 100"}},
      {Engine::Ferrow, [](TrackingSettings& t) { t.Direction = 2; }, {"Time 100 100"}},
      {Engine::Ferrow,
       [](TrackingSettings& t) {
         t.AsciiTracks = t.ArcInfoTracks = true;
         t.Direction = 1;
         t.Duration = 0.5;
         t.Steps = 20;
       },
       {"ASCIITracksOn", "ArcInfoGenerateTracksOn", "ReverseTracing", "Time .5 20"}},
      {Engine::Tovel, [](TrackingSettings& t) { t.AsciiTracks = t.ArcInfoTracks = true; },
       {"ASCIITrackOn", "ArcInfoGenerateTrackOn", "ForwardTracing", "Time 100 100"}},
      {Engine::Tovel,
       [](TrackingSettings& t) {
         t.CaptureAll = true;
         t.ParticlesPerWell = 12;
       },
       {"ForwardTracing", "Time 100 100", "CaptureAll 12"}},
  };
  for (const Case& c : cases) {
    Model model;
    model.st().model.Solution.Engine = c.engine;
    c.set(model.st().model.Tracking);
    // The end marker "Zzz" matches no line of the section, so the section runs to the end of the
    // text.
    Lines lines = Section(WriteText(model.st()), "* KRVN comment: -------PARTICLE TRACKING----------------------", "Zzz");
    // Must stop the test here: erasing the first element of an empty list is undefined. The
    // element removed is the section's heading.
    ASSERT_FALSE(lines.empty());
    lines.erase(lines.begin());
    EXPECT_EQ(lines, c.lines);
  }
}

// The factor is compared with 1 exactly, not within a tolerance: 1.0000001 still gets its line,
// with all its digits.
TEST(GlobalCommands, RelaxLineOnlyForARelaxationOtherThanOne) {
  Model model;
  model.st().model.Solution.Relaxation = 1.0;
  EXPECT_EQ(Section(WriteText(model.st()), "Relax Coeff 1", ""), Lines{});
  model.st().model.Solution.Relaxation = 1.0000001;
  EXPECT_EQ(Section(WriteText(model.st()), "Relax Coeff 1.0000001", "Window"), Lines{"Relax Coeff 1.0000001"});
}

// The flags stand in the order solve, grid, track, transport, as the words show. A null word marks
// a combination without a run mode, such as tracking together with transport, or gridding and
// tracking without a solve.
TEST(GlobalCommands, RunModeWordOfEveryCombinationOfRunFlags) {
  struct Case {
    RunFlags run;
    const char* word;
  };
  const Case cases[] = {
      {{true, true, true, false}, "SolveGridTrack"}, {{true, true, false, true}, "SolveGridTransport"},
      {{true, true, false, false}, "SolveAndGrid"},  {{true, false, true, false}, "SolveAndTrack"},
      {{true, false, false, true}, "SolveAndTransport"}, {{true, false, false, false}, "SolveOnly"},
      {{false, true, false, false}, "GridOnly"},     {{false, false, true, false}, "TrackOnly"},
      {{false, false, false, true}, "TransportOnly"}, {{true, true, true, true}, nullptr},
      {{false, false, false, false}, nullptr},       {{false, true, true, false}, nullptr},
      {{true, false, true, true}, nullptr},          {{false, false, true, true}, nullptr},
  };
  for (const Case& c : cases) {
    Model model;
    model.st().model.Run = c.run;
    // The section ends before the CompareHead line, so a combination without a word leaves
    // Formatted alone.
    const Lines lines = Section(WriteText(model.st()), "Formatted", "CompareHead");
    EXPECT_EQ(lines, c.word ? Lines({"Formatted", c.word}) : Lines({"Formatted"})) << (c.word ? c.word : "none");
  }
}

TEST(GlobalCommands, ShortSideOfTheGridWindowGrowsToSixteenNodesOnReading) {
  Model model;
  // The sides are 50 and 1000. The longer one over 100 nodes gives a spacing of 10, which leaves
  // 50 / 10 = 5 nodes for the shorter, centred at 25.
  model.st().model.Solution.GridWindow = {50.0, 1000.0, 0.0, 0.0};
  model.st().model.Solution.GridResolution = 100;
  EXPECT_EQ(Section(WriteText(model.st()), "Window 500 25 10 100 5", "PlotQxQy"), Lines{"Window 500 25 10 100 5"});
  const auto read = RoundTrip(model.st());
  // The reader raises 5 nodes to 16, so the short side becomes 16 * 10 = 160 around the same
  // centre: 25 + 80 = 105 and 25 - 80 = -55. The long side keeps its bounds, so this window does
  // not survive a round trip unchanged.
  EXPECT_EQ(read->st().model.Solution.GridWindow, (ExtentsRecord{105.0, 1000.0, 0.0, -55.0}));
  EXPECT_EQ(read->st().model.Solution.GridResolution, 100);
}

TEST(GlobalCommands, GridWindowWithoutSizeIsAWritingError) {
  Model model;
  model.st().model.Solution.GridWindow = {0.0, 0.0, 0.0, 0.0};
  std::ostringstream out;
  // The writer is driven directly, not through WriteText, so that what reached the stream before
  // the exception can still be examined.
  modCreateInput::ModelFileWriter w(model.st(), out);
  EXPECT_THROW(modCreateInput::WriteGlobalCommands(w), vb::VbError);
  EXPECT_EQ(out.str().find("Window"), std::string::npos);
}

// A second word of SSResolve or Response gives mode 1 and LTAEM mode 2, while another word leaves
// the mode already read. A bare Transient, or one with three words, changes nothing. The {0.0} is
// the list of a fresh model: TransientTimes empties it even when no time follows. In the last case
// the blank line and the two-word line "2.5 3" are skipped, and the block ends with the input,
// leaving 1 and -4.
TEST(GlobalCommands, TransientLinesAndTimes) {
  struct Case {
    std::string text;
    int mode;
    bool transient;
    std::vector<double> times;
  };
  const Case cases[] = {
      {"Transient SSResolve\n", 1, true, {0.0}},
      {"Transient Response\n", 1, true, {0.0}},
      {"Transient LTAEM\nTransient Other\n", 2, true, {0.0}},
      {"Transient\n", 0, false, {0.0}},
      {"Transient LTAEM now\n", 0, false, {0.0}},
      {"TransientTimes \n&\n", 0, false, {}},
      {"TransientTimes \n 1 \n\n 2.5 3\n -4 \n", 0, false, {1.0, -4.0}},
  };
  for (const Case& c : cases) {
    Model model;
    ReadText(model.st(), c.text);
    const SolutionOptions& s = model.st().model.Solution;
    EXPECT_EQ(s.TransientMode, c.mode) << c.text;
    EXPECT_EQ(s.Transient, c.transient) << c.text;
    EXPECT_EQ(s.OutputTimes, c.times) << c.text;
    EXPECT_EQ(s.OutputTimeCount, static_cast<int>(c.times.size())) << c.text;
  }
}

// A positive number gets a leading blank and a negative one its sign in that place; both end in a
// blank, as does the keyword line itself.
TEST(GlobalCommands, TransientTimesAreWrittenOnePerLineWithTheirBlanks) {
  Model model;
  SolutionOptions& s = model.st().model.Solution;
  s.Transient = true;
  s.TransientMode = 1;
  s.OutputTimes = {0.5, -2.0, 10.0};
  s.OutputTimeCount = 3;
  EXPECT_EQ(Section(WriteText(model.st()), "TransientTimes ", "* KRVN"),
            (Lines{"TransientTimes ", " .5 ", "-2 ", " 10 ", "&"}));
}

// The clockwise square comes out in reverse, from 10 0 to 0 0, as four lines: the repeated closing
// node is not written.
TEST(GlobalCommands, ContourMaskOfThreeNodesOrMoreIsWrittenCounterClockwise) {
  Model model;
  State& st = model.st();
  Ring(st, st.model.Solution.ContourMask, {{0, 0}, {0, 10}, {10, 10}, {10, 0}});  // clockwise
  st.model.Solution.ContourMaskEnabled = true;
  EXPECT_EQ(Section(WriteText(st), "ContourMask", "* KRVN"),
            (Lines{"ContourMask", " 10 0", " 10 10", " 0 10", " 0 0", "&"}));
  // Both coordinate lists and nNodes have to shrink together. With two nodes the block is left out
  // although the mask is still enabled.
  st.model.Solution.ContourMask.x.resize(2);
  st.model.Solution.ContourMask.y.resize(2);
  st.model.Solution.ContourMask.nNodes = 2;
  EXPECT_EQ(Section(WriteText(st), "ContourMask", "* KRVN"), Lines{});
}

// The word "disable" turns the mask off, but its nodes are still read. The three lines become four
// nodes because the reader closes the ring, and the area is 4 * 3 / 2 = 6.
TEST(GlobalCommands, ContourMaskBlockIsReadAsAClosedRing) {
  Model model;
  ReadText(model.st(), "ContourMask disable\n 0 0\n 4 0\n 0 3\n&\n");
  const SolutionOptions& s = model.st().model.Solution;
  EXPECT_FALSE(s.ContourMaskEnabled);
  EXPECT_EQ(s.ContourMask.nNodes, 4);
  EXPECT_EQ(s.ContourMask.x, (std::vector<double>{0, 4, 0, 0}));
  EXPECT_EQ(s.ContourMask.y, (std::vector<double>{0, 0, 3, 0}));
  EXPECT_DOUBLE_EQ(s.ContourMask.area, 6.0);
}

// The 9.0 values belong to an aquitard below the lowest layer, which does not exist; the lines "12
// 0", "4 0" and ".25 0" show that they never reach the file.
TEST(AquiferSection, MultiLayerBlockLines) {
  Model model;
  AquiferSettings& a = model.st().model.Aquifer;
  a.LayerCount = 2;
  a.BaseElevation = -20.0;
  a.LayerThickness = {10.0, 12.0};
  a.AquitardThickness = {1.5, 9.0};
  a.LayerConductivity = {2.0, 4.0};
  a.AquitardVerticalK = {0.01, 9.0};
  a.LayerPorosity = {0.2, 0.25};
  a.AquitardPorosity = {0.4, 9.0};
  EXPECT_EQ(Section(WriteText(model.st()), "MultiLayer 2", "ReferencePoint"),
            (Lines{"MultiLayer 2", "BaseAndThicknesses", "-20", " 10 1.5", " 12 0", "&", "Conductivities", " 2 .01",
                   " 4 0", "&", "Porosities", " .2 .4", " .25 0", "&"}));
}

TEST(AquiferSection, LayerLinesBeyondTheTenthLayerAreReported) {
  std::string text = "MultiLayer 11\nConductivities\n";
  for (int k = 0; k < 11; ++k) text += " 1 2\n";
  text += "&\n";
  Model model;
  const ReadResult result = ReadText(model.st(), text);
  EXPECT_EQ(result.unrecognized, " line 1: MultiLayer 11 \n line 13: 1 2 \n");
  EXPECT_EQ(model.st().model.Aquifer.LayerCount, 1);
  EXPECT_EQ(model.st().model.Aquifer.LayerConductivity[9], 1.0);
}

// The components -3 and 0 become a discharge of 3 at an angle of pi. An arctangent of y / x alone
// would lose the sign and give 0.
TEST(AquiferSection, UniformFlowTowardsNegativeX) {
  Model model;
  ReadText(model.st(), "Uniform -3 0\n");
  EXPECT_EQ(model.st().model.FarField.Mode, 1);
  EXPECT_DOUBLE_EQ(model.st().model.FarField.Discharge, 3.0);
  EXPECT_DOUBLE_EQ(model.st().model.FarField.FlowAngle, kPi);
}

TEST(AquiferSection, TovelGradientIsAnAzimuth) {
  Model model;
  State& st = model.st();
  st.model.Solution.Engine = Engine::Tovel;
  st.model.FarField.Gradient = 0.001;
  st.model.FarField.FlowAngle = 0.0;
  st.model.Aquifer.SaturatedThicknessMode = 1;
  st.model.Aquifer.SaturatedThickness = 25.0;
  // An angle of 0 points along positive x, which is an azimuth of 90 degrees; the line carries
  // 450, one full turn more. Reading has to take that turn off again to return to 0.
  EXPECT_EQ(Section(WriteText(st), "* KRVN satthck: user-specified", "* KRVN comment"),
            (Lines{"* KRVN satthck: user-specified", "Gradient .001 450 25"}));
  const auto read = RoundTrip(st);
  EXPECT_NEAR(read->st().model.FarField.FlowAngle, 0.0, 1e-15);
  EXPECT_EQ(read->st().model.Aquifer.SaturatedThicknessMode, 1);
}

TEST(AquiferSection, AGradientAngleComesBackAsTypedUnderEveryEngine) {
  // The far-field dialog shows the angle as NumToText of its degrees; after a save and a read
  // it must show what was typed, whichever convention the engine's line uses.
  const char* typed[] = {"0", "30", "90", "-45", "180", "137.5", "-179.9"};
  for (const int engine : {Engine::Tovel, Engine::Ferrow, Engine::TimML}) {
    for (const char* degrees : typed) {
      Model model;
      State& st = model.st();
      st.model.Solution.Engine = engine;
      st.model.FarField.Gradient = 0.001;
      // Going to radians and back through the file can change the last bits, which is why the
      // result is compared as text and not as a number.
      st.model.FarField.FlowAngle = kPi / 180.0 * vb::CDbl(degrees);
      const auto read = RoundTrip(st);
      EXPECT_EQ(read->st().model.Solution.Engine, engine);
      // The angles 180 and -179.9 lie on either side of the wrap: 180 must not turn into -180, nor
      // -179.9 into 180.1.
      EXPECT_EQ(modCreateInput::NumToText(read->st().model.FarField.FlowAngle * 180.0 / kPi), degrees)
          << "engine " << engine << " angle " << degrees;
    }
  }
}

// With ten of these records the reference point is written as FixedConstant instead of
// ReferencePoint. The word is not remembered: it reads back as an ordinary given point, and the
// model read then writes ReferencePoint with the same numbers.
TEST(AquiferSection, TenRadialBasisInhomogeneitiesFixTheConstant) {
  Model model;
  State& st = model.st();
  st.model.FarField.PlaceFar = false;
  st.model.FarField.RefX = 1.0;
  for (int i = 0; i < 10; ++i) st.model.RBFInhoms.Append();
  EXPECT_EQ(Section(WriteText(st), "FixedConstant 1 0 50", "Gradient"), Lines{"FixedConstant 1 0 50"});
  Model read;
  ReadText(read.st(), WriteText(st));
  EXPECT_EQ(read.st().model.FarField.ReferenceMode, 0);
  EXPECT_FALSE(read.st().model.FarField.PlaceFar);
  EXPECT_EQ(Section(WriteText(read.st()), "ReferencePoint 1 0 50", "Gradient"), Lines{"ReferencePoint 1 0 50"});
}

// When no reference line is read, a model with a lake switches to net extraction, and one without
// goes back to a reference point placed far away. The second model starts from the opposite
// settings, so both assertions need the reader to act.
TEST(AquiferSection, WithoutAReferenceLineTheModelTakesTheFarPointOrNetExtraction) {
  Model lakes, wells;
  lakes.st().model.FarField.PlaceFar = false;
  lakes.st().model.Lakes.Append();
  ReadText(lakes.st(), "Formatted\n");
  EXPECT_EQ(lakes.st().model.FarField.ReferenceMode, 1);
  wells.st().model.FarField.PlaceFar = false;
  wells.st().model.FarField.ReferenceMode = 1;
  ReadText(wells.st(), "Formatted\n");
  EXPECT_EQ(wells.st().model.FarField.ReferenceMode, 0);
  EXPECT_TRUE(wells.st().model.FarField.PlaceFar);
}

// A known keyword with the wrong number of words is never kept as an additional command, whether
// it is reported or silently dropped. Each line gets a fresh model so that one report cannot hide
// in another.
TEST(GlobalCommands, LinesOfAnotherWordCountAreReportedOrIgnoredAsTheirKeywordSays) {
  struct Case {
    std::string line;
    bool reported;
  };
  const Case cases[] = {
      {"Coastal 1", true},         {"Superblocks 2 3", true},      {"Window 1 2 3 4 5 6", true},
      {"Precision", true},         {"Uniform 1", true},            {"Gradient 1 2", true},
      {"NetExtraction", true},     {"ReferencePoint 1 2", true},   {"RefPt 1 2 3 4", true},
      {"FixedConstant 1", true},   {"Moment 1", true},             {"MultiLayer", true},
      {"Transient a b", false},    {"Porosity .3 .4", false},      {"Time 1", false},
      {"CaptureAll 1 2", false},   {"Relax", true},                {"BaseAndThickness 1", true},
  };
  for (const Case& c : cases) {
    Model model;
    const ReadResult result = ReadText(model.st(), c.line + "\n");
    EXPECT_EQ(!result.unrecognized.empty(), c.reported) << c.line;
    EXPECT_TRUE(model.st().model.AdditionalCommands.empty()) << c.line;
  }
}

TEST(GlobalCommands, TheEndOfTheInputEndsTheReadInAnyLetterCase) {
  // An input written by hand ends with "ENDINPUT" as the engine reads it: kept as a command, it
  // would end the engine's input before the model the program writes.
  for (const char* end : {"End", "EndInput", "END", "ENDINPUT", "endinput"}) {
    Model model;
    // The unknown line shows that commands are still collected before the end word, and the well
    // after it shows that reading really stopped.
    ReadText(model.st(), std::string("BOGUS 1\n") + end + "\nWell w\n 1 2 3 .3\n&\n");
    EXPECT_EQ(model.st().model.Wells.Count(), 0) << end;
    ASSERT_EQ(model.st().model.AdditionalCommands.size(), 1u) << end;  // the unknown line before it
    for (const AdditionalCommand& command : model.st().model.AdditionalCommands)
      EXPECT_EQ(command.Text.find(end), std::string::npos) << end;
    const std::string written = WriteText(model.st());
    // The line ends on both sides make this look for the word as a whole line, not as part of a
    // longer one.
    EXPECT_EQ(written.find(std::string("\n") + end + "\n"), std::string::npos) << end;
  }
}

// The run grids without solving, so it depends on a solution already in the model's folder. The
// line is written only while solution.fws is there and Solution is not; empty files are enough,
// since their presence decides.
TEST(GlobalCommands, TranslationOnlyWhenTheFerrowSolutionIsAllThereIs) {
  Model model;
  State& st = model.st();
  st.model.Solution.Engine = Engine::Tovel;
  st.model.Run = {false, true, false, false};
  // Writes the model afresh on each call, so that every check sees the files present at that
  // moment.
  const auto translate = [&] { return Section(WriteText(st), "Translate FWStoSOL", "Window"); };
  EXPECT_EQ(translate(), Lines{});
  testing_support::writeFile(model.folder() / "solution.fws", "");
  EXPECT_EQ(translate(), Lines{"Translate FWStoSOL"});
  testing_support::writeFile(model.folder() / "Solution", "");
  EXPECT_EQ(translate(), Lines{});
}

// Returns a fixed thickness in place of a computed one, so the 37.5 on the Gradient line can only
// have come from the dialog.
class AveragingAquifer : public frmElemAquiferInterface {
 public:
  double CalculateAvgSaturatedThickness() override { return 37.5; }
};

TEST(AquiferSection, DialogsDeriveThePlacedReferencePointAndTheSaturatedThicknessBeforeWriting) {
  Model model;
  State& st = model.st();
  // Stands in for the far-field dialog: the callback fills in the point 600, 700 with head 12 and
  // leaves PlaceFar set.
  model.doubles().farField.onSetFFFar = [&] {
    st.model.FarField = {0, 0.0, 0.0, 0.0, 600.0, 700.0, 12.0, 0, true};
  };
  AveragingAquifer aquifer;
  // The state holds only the address of this local object, so it has to outlive the calls that may
  // use the dialog.
  st.windows.aquiferDialog = &aquifer;
  // Has to run before the text is written: it stores the derived point and thickness in the model,
  // as the check of SaturatedThickness shows, and the writer takes them from there.
  modCreateInput::PrepareDerivedSettings(st);
  EXPECT_EQ(Section(WriteText(st), "ReferencePoint 600 700 12", "* KRVN comment"),
            (Lines{"ReferencePoint 600 700 12", "* KRVN refpfar: 1", "Gradient 0 0 37.5"}));
  EXPECT_EQ(st.model.Aquifer.SaturatedThickness, 37.5);
  const auto read = RoundTrip(st);
  EXPECT_TRUE(read->st().model.FarField.PlaceFar);
  EXPECT_EQ(read->st().model.FarField.RefX, 600.0);
}

}  // namespace
