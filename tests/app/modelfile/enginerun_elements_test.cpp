// The engine reads the element blocks that the writer writes: a model of a river, a lake, a
// polygonal inhomogeneity of its own porosity and a recharge zone is written into one folder,
// the same model is written by hand in the engine's own keywords into another, and both are
// solved and gridded by the engine built here. Both runs end with status 1, the written one
// lists as unrecognised only the porosity zone that Tovel does not know, and the heads agree.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <set>

#include "enginerun.h"
#include "geometry/modGeometryPolygon.h"
#include "geometry/modGeometryPolyline.h"
#include "model/modEditElements.h"
#include "model/modElementRecords.h"
#include "modelfile/modCreateInput.h"
#include "modelfilefixture.h"

namespace {

using namespace korvane;
using namespace modelfile_test;

void BuildModel(State& st) {
  ModelStore& m = st.model;
  m.Solution.Engine = Engine::Tovel;
  m.Run = {true, true, false, false};
  m.Aquifer.BaseElevation = -3.0;
  m.Aquifer.Thickness = 20.0;
  m.Aquifer.Conductivity = 5.0;
  m.Aquifer.Porosity = 0.3;
  m.Aquifer.SaturatedThicknessMode = 1;
  m.Aquifer.SaturatedThickness = 15.0;
  m.FarField.Mode = 0;
  m.FarField.Gradient = 0.002;
  m.FarField.FlowAngle = 0.5;
  m.FarField.PlaceFar = false;
  m.FarField.ReferenceMode = 0;
  m.FarField.RefX = 290.0;
  m.FarField.RefY = 240.0;
  m.FarField.RefHead = 30.0;
  m.Solution.GridWindow = {250.0, 300.0, 0.0, 0.0};
  m.Solution.GridResolution = 60;

  const std::array<double, 3> creek[] = {{20.0, 230.0, 31.0}, {150.0, 235.0, 30.6}, {280.0, 230.0, 30.2}};
  AddHeadRiver(st, "Creek", creek);
  LakeRecord& lake = m.Lakes[modElementRecords::CreateElem(st, ElementType::Lake)];
  lake.Name = "Pond";
  lake.Outline = Ring(st, {{50, 50}, {90, 50}, {90, 90}, {50, 90}});
  lake.Head = 30.8;
  PolyInhomRecord& sand = m.PolyInhoms[modElementRecords::CreateElem(st, ElementType::PolyInhom)];
  sand.Name = "Sand";
  sand.Conductivity = 25.0;
  sand.Porosity = 0.25;
  sand.Polygon = Ring(st, {{150, 60}, {150, 140}, {230, 140}, {230, 60}});  // clockwise
  AreaSinkRecord& rain = m.AreaSinks[modElementRecords::CreateElem(st, ElementType::AreaSink)];
  rain.Name = "Rain";
  rain.Polygon = Ring(st, {{20, 110}, {120, 110}, {120, 180}, {20, 180}});
  rain.IsUniform = true;
  rain.IsRecharge = true;
  rain.Rate = 0.001;
}

// What Tovel lists as unrecognised of the written model: the words of the other engines and the
// porosity zone of the sand, which Tovel does not know.
const std::multiset<std::string> kOtherEnginesLines{"SingleLayer", "Storage 0", "StartElements", "PorosityZone Sand",
                                                    " .25", " 230 60", " 230 140", " 150 140", " 150 60", "&"};

// The same elements as the engine's manual gives them: upper-case keywords, the recharge as a
// negative leakage at a control point inside the zone, the inhomogeneity counter-clockwise.
const char* const kHandWritten =
    "AREASINK Rain\n 20 110\n 120 110\n 120 180\n 20 180\n&\n 70 145 -0.001\n&\n"
    "HEAD Creek\n 20 230 31\n 150 235 30.6\n 280 230 30.2\n&\n"
    "HEAD Pond\n 50 50 30.8\n 90 50 30.8\n 90 90 30.8\n 50 90 30.8\n 50 50 30.8\n&\n"
    "INHOMOGENEITY Sand\n 25\n 230 60\n 230 140\n 150 140\n 150 60\n&\n";

TEST(EngineRunElements, WrittenBlocksSolveAsTheEnginesOwnKeywords) {
  const std::string engine = EnginePath();
  ASSERT_TRUE(std::filesystem::exists(engine)) << engine;
  Model model;
  BuildModel(model.st());
  const std::string written = WriteText(model.st());
  ASSERT_EQ(RunEngineOn(model.folder(), written), 0);
  ASSERT_EQ(StatusOfRun(model.folder()), 1) << testing_support::readFile(model.folder() / "debug.out");
  EXPECT_EQ(UnrecognisedLines(model.folder() / "debug.out"), kOtherEnginesLines) << written;

  // The hand-written model: the same global commands, its own element blocks.
  const std::string global = written.substr(0, written.find("StartElements\n"));
  const std::string tracking = written.substr(written.find("* KRVN comment: -------PARTICLE"));
  Model hand;
  ASSERT_EQ(RunEngineOn(hand.folder(), global + kHandWritten + tracking), 0);
  ASSERT_EQ(StatusOfRun(hand.folder()), 1) << testing_support::readFile(hand.folder() / "debug.out");
  EXPECT_EQ(UnrecognisedLines(hand.folder() / "debug.out"), (std::multiset<std::string>{"SingleLayer", "Storage 0"}));

  const SurferGrid a = ReadSurferBinary(model.folder() / "head.grd");
  const SurferGrid b = ReadSurferBinary(hand.folder() / "head.grd");
  ASSERT_EQ(a.nx, 61);
  ASSERT_EQ(a.ny, 51);
  ASSERT_EQ(b.nx, a.nx);
  ASSERT_EQ(b.ny, a.ny);
  double worst = 0.0, lowest = 1e9, highest = -1e9;
  for (int j = 0; j < a.ny; ++j) {
    for (int i = 0; i < a.nx; ++i) {
      worst = std::max(worst, std::fabs(a.at(i, j) - b.at(i, j)));
      lowest = std::min<double>(lowest, a.at(i, j));
      highest = std::max<double>(highest, a.at(i, j));
    }
  }
  EXPECT_LT(worst, 1e-4);  // 32-bit grid values of heads near 30
  EXPECT_GT(highest - lowest, 0.3);
  // Inside the lake's shore, which holds the lake's head, at (70, 70), the head is the lake's.
  EXPECT_NEAR(a.at(14, 14), 30.8, 0.01);
  // On the river's middle node, (150, 235), its head.
  EXPECT_NEAR(a.at(30, 47), 30.6, 0.01);
}

// Every flow element that Tovel solves, beside those of BuildModel, each apart from the others
// in the window 0..300 x 0..250. Pilot points and radial-basis inhomogeneities are left out: the
// engine built here has no keyword for them.
void AddEveryTovelElement(State& st) {
  ModelStore& m = st.model;
  const auto create = [&](int type) { return modElementRecords::CreateElem(st, type); };
  const auto line = [&](PolylineRecord& l, std::vector<PointRecord> points) {
    for (const PointRecord& p : points) modGeometry::AddPolylineNode(st, l, p.x, p.y);
  };
  WellRecord& well = m.Wells[create(ElementType::Well)];
  well = {};
  well.Name = "Supply";
  well.X = 200.0;
  well.Y = 200.0;
  well.Radius = 0.3;
  well.Discharge = 50.0;
  HorWellRecord& hor = m.HorWells[create(ElementType::HorWell)];
  hor.Name = "Collector";
  hor.Discharge = 20.0;
  hor.Ends = {{250.0, 270.0}, {180.0, 180.0}, 2.0};
  EllLakeRecord& ell = m.EllLakes[create(ElementType::EllLake)];
  ell.Name = "Oval";
  ell.Ellipse = {260.0, 110.0, 0.3, 12.0, 6.0};
  ell.Head = 30.5;
  RiverRecord& drain = m.Rivers[create(ElementType::River)];
  drain.Name = "Ditch";
  drain.Kind = RiverKind::ExtractionSpecified;
  line(drain.Line, {{20, 20}, {60, 25}, {100, 20}});
  drain.Heads = {0, 0, 0, 0};
  drain.Extractions = {0.01, 0.01, 0.01, 0};
  drain.Depths = {0, 0, 0, 0};
  drain.Locks = {false, false, false, false};
  RiverRecord& bed = m.Rivers[create(ElementType::River)];
  bed.Name = "Brook";
  bed.Kind = RiverKind::ResistanceSpecified;
  line(bed.Line, {{20, 200}, {100, 195}});
  bed.Heads = {30.9, 30.7, 0};
  bed.Extractions = {0, 0, 0};
  bed.Depths = {1, 1, 0};
  bed.Locks = {false, false, false};
  bed.BedThickness = 1.0;
  bed.Width = 2.0;
  bed.BedConductivity = 0.5;
  LakeRecord& reservoir = m.Lakes[create(ElementType::Lake)];
  reservoir.Name = "Basin";
  reservoir.Kind = LakeKind::ExtractionSpecified;
  reservoir.Extraction = 5.0;
  reservoir.Outline = Ring(st, {{240, 20}, {280, 20}, {280, 50}, {240, 50}});
  m.Headwaters[m.Headwaters.Append()] = {20.0, 230.0, 0.5};
  ThinInhomRecord& wall = m.ThinInhoms[create(ElementType::ThinInhom)];
  wall.Name = "Fault";
  wall.Conductivity = 0.05;
  wall.Thickness = 0.5;
  line(wall.Line, {{130, 150}, {130, 210}});
  CircleElementRecord& lens = m.CirInhoms[create(ElementType::CirInhom)];
  lens.Name = "Lens";
  lens.Circle = {40.0, 150.0, 10.0};
  lens.Conductivity = 15.0;
  QnormRecord& inflow = m.NormalFluxBoundaries[create(ElementType::Qnorm)];
  inflow.Name = "Inflow";
  inflow.NormalDischarge = 0.01;
  line(inflow.Line, {{5, 60}, {5, 120}});
  NoFlowRecord& ridge = m.NoFlowBoundaries[create(ElementType::NoFlow)];
  ridge.Name = "Ridge";
  line(ridge.Line, {{295, 60}, {295, 120}});
  EllInhomRecord& band = m.EllInhoms[create(ElementType::EllInhom)];
  band.Name = "Band";
  band.Ellipse = {180.0, 110.0, 0.0, 15.0, 5.0};
  band.Conductivity = 2.0;
  line(m.Transects[create(ElementType::Transect)].Line, {{10, 240}, {290, 240}});
  m.ZoneBudgets[create(ElementType::ZoneBudget)].Zone = Ring(st, {{180, 180}, {220, 180}, {220, 220}, {180, 220}});
  m.Particles[m.Particles.Append()] = {150.0, 150.0};
  CountFlowElements(st);
}

TEST(EngineRunElements, EveryElementTovelTakesIsSolvedFromTheWrittenModelFolder) {
  const std::string engine = EnginePath();
  ASSERT_TRUE(std::filesystem::exists(engine)) << engine;
  Model model;
  State& st = model.st();
  st.workspace.ActiveModel()->Name = "Every Tovel element";
  st.workspace.ActiveModel()->LengthUnit = 3;
  BuildModel(st);
  AddEveryTovelElement(st);
  modCreateInput::PrepareDerivedSettings(st);
  ASSERT_TRUE(modCreateInput::WriteToInputFile(st, true, false));
  EXPECT_EQ(model.doubles().dialogs.Messages(), std::vector<std::string>{});
  const std::string written = testing_support::readFile(model.folder() / "tovel.dat");
  ASSERT_EQ(RunEngineOn(model.folder(), written), 0);
  ASSERT_EQ(StatusOfRun(model.folder()), 1) << testing_support::readFile(model.folder() / "debug.out");
  EXPECT_EQ(UnrecognisedLines(model.folder() / "debug.out"), kOtherEnginesLines) << written;
  const SurferGrid heads = ReadSurferBinary(model.folder() / "head.grd");
  ASSERT_EQ(heads.nx, 61);
  // Outside the lakes, whose nodes are blanked, the heads stay near the far field's 30.
  int solved = 0;
  for (float z : heads.z) {
    if (z > 1e30f) continue;
    ++solved;
    EXPECT_GT(z, 20.0f);
    EXPECT_LT(z, 40.0f);
  }
  EXPECT_GT(solved, heads.nx * heads.ny / 2);
}

}  // namespace
