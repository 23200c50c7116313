// The engine reads what the writer writes: a model of wells in a regional gradient, with
// particles, capture zones, a headwater and zone budgets, is written into a folder and solved,
// gridded and tracked by the engine built here. The run ends with status 1, the engine lists
// as unrecognised only the lines meant for the other engines, its heads are those of the
// closed form and its zone budgets balance the wells inside them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>

#include "geometry/modGeometryPolygon.h"
#include "model/modElementRecords.h"
#include "enginerun.h"
#include "modelfilefixture.h"

namespace {

using namespace korvane;
using namespace modelfile_test;

constexpr double kPiExact = 3.141592653589793;

struct WellSpec {
  double x, y, q;  // q > 0 extracts
  bool disabled;
  int captureParticles;
};

// Potential of the wells in uniform flow with the constant fixed at the reference point.
struct ClosedForm {
  double K = 5.0, H = 20.0, base = -3.0;
  double gradient = 0.002, angle = 0.5, saturated = 15.0;
  double xr = 290.0, yr = 240.0, hr = 30.0;
  std::vector<WellSpec> wells;

  double Q0() const { return gradient * K * saturated; }
  double PhiOfHead(double h) const {
    const double above = h - base;
    return above >= H ? K * H * above - 0.5 * K * H * H : 0.5 * K * above * above;
  }
  double HeadOfPhi(double p) const {
    if (p >= 0.5 * K * H * H) return (p + 0.5 * K * H * H) / (K * H) + base;
    return std::sqrt(2.0 * p / K) + base;
  }
  double Variable(double x, double y) const {
    double phi = -Q0() * (std::cos(angle) * x + std::sin(angle) * y);
    for (const WellSpec& w : wells) {
      if (!w.disabled) phi += w.q / (4.0 * kPiExact) * std::log((x - w.x) * (x - w.x) + (y - w.y) * (y - w.y));
    }
    return phi;
  }
  double Head(double x, double y) const {
    return HeadOfPhi(Variable(x, y) - Variable(xr, yr) + PhiOfHead(hr));
  }
};

class EngineRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine_ = EnginePath();
    ASSERT_TRUE(std::filesystem::exists(engine_)) << engine_;
    form_.wells = {{102.5, 101.5, 80.0, false, 6}, {201.5, 161.5, -30.0, false, 0}, {151.5, 41.5, 50.0, true, 4}};
    BuildModel();
  }

  void BuildModel() {
    State& st = model_.st();
    ModelStore& m = st.model;
    m.Solution.Engine = Engine::Tovel;
    m.Run = {true, true, true, false};
    m.Aquifer.BaseElevation = form_.base;
    m.Aquifer.Thickness = form_.H;
    m.Aquifer.Conductivity = form_.K;
    m.Aquifer.SaturatedThicknessMode = 1;
    m.Aquifer.SaturatedThickness = form_.saturated;
    m.FarField.Mode = 0;
    m.FarField.Gradient = form_.gradient;
    m.FarField.FlowAngle = form_.angle;
    m.FarField.PlaceFar = false;
    m.FarField.ReferenceMode = 0;
    m.FarField.RefX = form_.xr;
    m.FarField.RefY = form_.yr;
    m.FarField.RefHead = form_.hr;
    m.Solution.GridWindow = {250.0, 300.0, 0.0, 0.0};
    m.Solution.GridResolution = 60;
    m.Tracking.Duration = 100.0;
    m.Tracking.Steps = 10;
    for (const WellSpec& spec : form_.wells) {
      WellRecord& w = m.Wells[modElementRecords::CreateElem(st, ElementType::Well)];
      w.Name = "pumping well";
      w.X = spec.x;
      w.Y = spec.y;
      w.Discharge = std::fabs(spec.q);
      w.Inject = spec.q < 0.0;
      w.Radius = 0.3;
      w.Disabled = spec.disabled;
      w.CaptureZone = spec.captureParticles > 0;
      w.CaptureParticles = spec.captureParticles;
    }
    m.Headwaters[m.Headwaters.Append()] = {10.0, 10.0, 5.0};
    m.Particles[m.Particles.Append()] = {50.0, 150.0};
    m.Particles[m.Particles.Append()] = {60.0, 140.0};
    PartCirRecord& circle = m.PartCircles[modElementRecords::CreateElem(st, ElementType::PartCircle)];
    circle.Circle = {201.5, 161.5, 10.0};
    circle.Count = 8;
    PartLineRecord& line = m.PartLines[modElementRecords::CreateElem(st, ElementType::PartLine)];
    line.Ends = {{0.0, 40.0}, {5.0, 5.0}, 2.0};
    line.Count = 5;
    // A counter-clockwise zone round the pumping well, a clockwise one round the injection well.
    AddZone(st, {{82.5, 81.5}, {122.5, 81.5}, {122.5, 121.5}, {82.5, 121.5}});
    AddZone(st, {{181.5, 141.5}, {181.5, 181.5}, {221.5, 181.5}, {221.5, 141.5}});
  }

  static void AddZone(State& st, std::vector<PointRecord> corners) {
    PolygonRecord& ring = st.model.ZoneBudgets[modElementRecords::CreateElem(st, ElementType::ZoneBudget)].Zone;
    corners.push_back(corners.front());
    for (const PointRecord& p : corners) modGeometry::AddPolygonNode(st, ring, p.x, p.y);
  }

  int RunEngine() { return RunEngineOn(model_.folder(), WriteText(model_.st())); }
  int StatusOfRun() const { return modelfile_test::StatusOfRun(model_.folder()); }

  Model model_;
  ClosedForm form_;
  std::string engine_;
};

TEST_F(EngineRunTest, WrittenModelSolvesWithTheHeadsOfTheClosedForm) {
  ASSERT_EQ(RunEngine(), 0);
  ASSERT_EQ(StatusOfRun(), 1) << testing_support::readFile(model_.folder() / "debug.out");

  // Lines for the other engines; every other line of the file is an engine command.
  EXPECT_EQ(UnrecognisedLines(model_.folder() / "debug.out"),
            (std::multiset<std::string>{"SingleLayer", "Storage 0", "StartElements"}));

  const SurferGrid heads = ReadSurferBinary(model_.folder() / "head.grd");
  ASSERT_EQ(heads.nx, 61);
  ASSERT_EQ(heads.ny, 51);
  EXPECT_DOUBLE_EQ(heads.xlo, 0.0);
  EXPECT_DOUBLE_EQ(heads.yhi, 250.0);
  double worst = 0.0;
  for (int j = 0; j < heads.ny; ++j) {
    for (int i = 0; i < heads.nx; ++i) {
      const double h = heads.z[static_cast<std::size_t>(j) * heads.nx + i];
      worst = std::max(worst, std::fabs(h - form_.Head(heads.x(i), heads.y(j))));
    }
  }
  EXPECT_LT(worst, 1e-4);  // the grid holds 32-bit values of heads near 30
}

TEST_F(EngineRunTest, ZoneBudgetsBalanceTheWellsAndEveryParticleIsTracked) {
  ASSERT_EQ(RunEngine(), 0);
  ASSERT_EQ(StatusOfRun(), 1);

  const std::vector<std::string> zones = testing_support::readLines(model_.folder() / "ZoneBudget.csv");
  ASSERT_EQ(zones.size(), 2u);
  std::vector<double> net;
  for (const std::string& line : zones) net.push_back(std::atof(line.substr(line.rfind(',') + 1).c_str()));
  EXPECT_NEAR(net[0], -80.0, 0.8);  // water leaves the zone only through the pumping well
  EXPECT_NEAR(net[1], 30.0, 0.3);

  // Single particles, the circle and line of particles, and the enabled well's capture zone.
  int tracks = 0;
  for (const std::string& line : testing_support::readLines(model_.folder() / "tracks.bna")) {
    if (!line.empty() && line.front() == '"') ++tracks;
  }
  EXPECT_EQ(tracks, 2 + 8 + 5 + 6);
}

// A head-specified well, which Tovel has not, is kept in the model file without reaching the
// run: the heads stay those of the other wells and the well and its capture zone read back.
TEST_F(EngineRunTest, HeadSpecifiedWellIsKeptWithTheModelAndLeftOutOfTheRun) {
  State& st = model_.st();
  WellRecord& kept = st.model.Wells[modElementRecords::CreateElem(st, ElementType::Well)];
  kept.Name = "spring";
  kept.X = 60.5;
  kept.Y = 200.5;
  kept.Kind = WellKind::Head;
  kept.Head = 10.0;  // 20 below the reference head: a strong sink had it reached the engine
  kept.Radius = 0.3;
  kept.CaptureZone = true;
  kept.CaptureParticles = 4;
  std::fill_n(kept.Screened.begin(), AquiferSettings::kMaxLayers, true);
  const WellRecord written = kept;

  const std::string text = WriteText(st);
  ASSERT_EQ(RunEngineOn(model_.folder(), text), 0);
  ASSERT_EQ(StatusOfRun(), 1) << testing_support::readFile(model_.folder() / "debug.out");
  EXPECT_EQ(UnrecognisedLines(model_.folder() / "debug.out"),
            (std::multiset<std::string>{"SingleLayer", "Storage 0", "StartElements"}));
  const SurferGrid heads = ReadSurferBinary(model_.folder() / "head.grd");
  ASSERT_EQ(heads.nx, 61);
  double worst = 0.0;
  for (int j = 0; j < heads.ny; ++j) {
    for (int i = 0; i < heads.nx; ++i) {
      worst = std::max(worst, std::fabs(heads.at(i, j) - form_.Head(heads.x(i), heads.y(j))));
    }
  }
  EXPECT_LT(worst, 1e-4);
  int tracks = 0;
  for (const std::string& line : testing_support::readLines(model_.folder() / "tracks.bna")) {
    if (!line.empty() && line.front() == '"') ++tracks;
  }
  EXPECT_EQ(tracks, 2 + 8 + 5 + 6);  // no zone traced from the kept well's place

  Model read;
  ReadText(read.st(), text);
  ASSERT_EQ(read.st().model.Wells.Count(), 4);
  WellRecord expected = written;
  expected.Name += " ";
  EXPECT_EQ(read.st().model.Wells[3], expected);
}

// Every global and tracking command that the model carries at once: the engine takes each of
// its own and lists only the lines of the other engines.
TEST_F(EngineRunTest, EveryGlobalAndTrackingCommandIsTakenByTheEngine) {
  State& st = model_.st();
  ModelStore& m = st.model;
  SolutionOptions& s = m.Solution;
  s.ArcInfoOutput = true;
  s.WarmStart = true;
  s.Transient = true;
  s.TransientMode = 1;
  s.OutputTimes = {10.0, 20.0};
  s.OutputTimeCount = 2;
  s.CompareHeads = true;
  m.HeadObservations[m.HeadObservations.Append()] = {50.0, 50.0, 30.0, 0.0, "obs 1"};
  m.MomentPoint = {100.0, 100.0, true};
  s.Relaxation = 0.9;
  s.Algorithm = 1;
  s.ExplicitFlux = true;
  s.ConstraintSolver = 1;
  s.SuperblocksOn = true;
  s.ContourMaskEnabled = true;
  for (const PointRecord& p : {PointRecord{0, 0}, PointRecord{300, 0}, PointRecord{300, 250}, PointRecord{0, 0}}) {
    modGeometry::AddPolygonNode(st, s.ContourMask, p.x, p.y);
  }
  m.Tracking.AsciiTracks = true;
  m.Tracking.ArcInfoTracks = true;
  m.Tracking.CaptureAll = true;
  m.Tracking.ParticlesPerWell = 3;
  m.Tracking.Direction = 1;
  ASSERT_EQ(RunEngine(), 0);
  ASSERT_EQ(StatusOfRun(), 1) << testing_support::readFile(model_.folder() / "debug.out");
  EXPECT_EQ(UnrecognisedLines(model_.folder() / "debug.out"),
            (std::multiset<std::string>{"Transient SSResolve", "ObservationFileExists", "ContourMask", " 0 0",
                                        " 300 0", " 300 250", "&", "TransientTimes", " 10", " 20", "&",
                                        "SingleLayer", "Storage 0", "StartElements"}));
  EXPECT_TRUE(std::filesystem::exists(model_.folder() / "tracks.txt"));
  EXPECT_TRUE(std::filesystem::exists(model_.folder() / "tracks.gen"));
}

}  // namespace
