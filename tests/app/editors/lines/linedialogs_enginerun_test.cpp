// Models edited through the line element dialogs, solved by the engine built here and compared
// with closed forms: the image well of a straight head river, and a river whose heads the
// linear Apply row set. The dialogs' other elements are solved
// without a line the engine does not know.
#include <cmath>
#include <set>

#include "../dialogmodel.h"
#include "drawing/modGraphicsOutputResults.h"
#include "editors/lines/boundaryforms.h"
#include "editors/lines/frmElemRiver.h"
#include "editors/lines/riverprofile.h"
#include "model/modElementRecords.h"
#include "model/modRiverNodes.h"
#include "recordingpicture.h"

namespace korvane {
namespace {

using namespace modelfile_test;
using namespace ElementType;

constexpr double kPi = 3.14159265358979323846;
constexpr double kK = 10.0;

struct EngineModel {
  Model model;
  State& st = model.st();
  EngineModel() {
    ModelStore& m = st.model;
    m.Solution.Engine = Engine::Tovel;
    m.Run = {true, true, false, false};
    m.Aquifer.BaseElevation = 0.0;
    m.Aquifer.Thickness = 100.0;
    m.Aquifer.Conductivity = kK;
    m.Aquifer.SaturatedThicknessMode = 1;
    m.Aquifer.SaturatedThickness = 20.0;
    m.FarField.PlaceFar = false;
    m.FarField.ReferenceMode = 0;
    st.workspace.ActiveModel()->Name = "Line dialogs";
  }
  void Reference(double x, double y, double head) {
    st.model.FarField.RefX = x;
    st.model.FarField.RefY = y;
    st.model.FarField.RefHead = head;
  }
  void Well(double x, double y, double q) {
    const int w = modElementRecords::CreateElem(st, ElementType::Well);
    modElementRecords::SetNewElementValues(st, ElementType::Well, w);
    WellRecord& well = st.model.Wells[w];
    well.X = x;
    well.Y = y;
    well.Discharge = q;
    well.Radius = 0.2;
  }
  // Writes the engine input, runs the engine and reads the head grid over the window.
  SurferGrid Solve(const ExtentsRecord& window, int resolution) {
    written = editors_test::WriteAndRun(model, window, resolution);
    return ReadSurferBinary(model.folder() / "head.grd");
  }
  std::string written;
};

using editors_test::Digitise;
using editors_test::Nodes;

// Digitises a river and opens its dialog on it.
int DigitiseRiver(State& st, const Nodes& nodes, frmElemRiver& form) {
  Digitise(st, River, nodes);
  const int index = st.model.Rivers.Count() - 1;
  form.SetIndex(index);
  form.Load();
  return index;
}

// Discretises the river into the number of parts a segment, answering the questions.
void Partition(EngineModel& em, int river, const std::string& parts) {
  em.model.doubles().dialogs.QueueAnswer(platform::Answer::No);
  em.model.doubles().dialogs.QueueInput(parts);
  modRiverNodes::RiverDiscretize(em.st, river);
}

// The nodes of a straight line along y = 0 from -20000 to 20000, closer together near x = 0.
Nodes LongLine() {
  Nodes nodes;
  const double steps[] = {20000, 12800, 6400, 3200, 1600, 800, 400, 200, 100};
  for (double x : steps) nodes.emplace_back(-x, 0.0);
  for (double x = -50; x <= 50; x += 25) nodes.emplace_back(x, 0.0);
  for (auto it = std::rbegin(steps); it != std::rend(steps); ++it) nodes.emplace_back(*it, 0.0);
  return nodes;
}

double Potential(double head) { return 0.5 * kK * head * head; }

// The long line as a river of head 20 typed into its dialog, each segment in two parts, and a
// well of discharge Q at (0, d); the river's index.
int HeadRiverAndWell(EngineModel& em, frmElemRiver& river, double d, double Q) {
  const int i = DigitiseRiver(em.st, LongLine(), river);
  river.SetText("txtConstValue0", "20");
  river.Click("cmdConstVal0");
  river.QueryUnload();
  Partition(em, i, "2");
  em.Well(0.0, d, Q);
  return i;
}

TEST(LineDialogsEngineRun, AWellBesideAHeadRiverHasItsImageOfOppositeSign) {
  const std::string engine = EnginePath();
  ASSERT_TRUE(std::filesystem::exists(engine)) << engine;
  EngineModel em;
  State& st = em.st;
  const double hr = 20.0, d = 100.0, Q = 300.0;
  frmElemRiver river(st);
  const int i = HeadRiverAndWell(em, river, d, Q);
  ASSERT_EQ(st.model.Rivers[i].Line.nNodes, 2 * (LongLine().size() - 1) + 1);
  // The closed form: Phi = Phi_r + Q / (4 pi) ln(r^2 / ri^2), ri the distance to the image.
  const auto phi = [&](double x, double y) {
    const double r2 = x * x + (y - d) * (y - d), ri2 = x * x + (y + d) * (y + d);
    return Potential(hr) + Q / (4 * kPi) * std::log(r2 / ri2);
  };
  em.Reference(0.0, 1000.0, std::sqrt(2.0 * phi(0.0, 1000.0) / kK));
  const SurferGrid heads = em.Solve({300.0, 200.0, -200.0, 20.0}, 40);
  ASSERT_GT(heads.nx, 10);
  double worst = 0.0;
  int compared = 0;
  for (int jy = 0; jy < heads.ny; ++jy) {
    for (int ix = 0; ix < heads.nx; ++ix) {
      const double x = heads.x(ix), y = heads.y(jy);
      if (std::hypot(x, y - d) < 15.0) continue;  // the well's own cell
      const double expected = std::sqrt(2.0 * phi(x, y) / kK);
      worst = std::max(worst, std::fabs(heads.at(ix, jy) - expected));
      ++compared;
    }
  }
  EXPECT_GT(compared, 100);
  EXPECT_LT(worst, 0.02) << "heads near 20, drawdown " << hr - std::sqrt(2.0 * phi(0, d + 15) / kK);
}

// The river dialog's chart of the engine's own extract.csv: the river feeds the well as its
// image does, Q d / (pi (d^2 + s^2)) per length at s from the well's foot, and the cumulative
// inflow along the whole river approaches Q.
TEST(LineDialogsEngineRun, TheExtractionChartOfAHeadRiverBesideAWellFollowsItsImage) {
  EngineModel em;
  State& st = em.st;
  const double hr = 20.0, d = 100.0, Q = 300.0;
  frmElemRiver river(st);
  const int i = HeadRiverAndWell(em, river, d, Q);
  // The reference point on the image solution's head.
  const double phiRef = Potential(hr) + Q / (4 * kPi) * std::log(900.0 * 900.0 / (1100.0 * 1100.0));
  em.Reference(0.0, 1000.0, std::sqrt(2.0 * phiRef / kK));
  em.Solve({300.0, 200.0, -200.0, 20.0}, 10);

  const RiverRecord& r = st.model.Rivers[i];
  const double start = r.Line.x[0];  // the river runs along y = 0 from x = -20000
  doubles::RecordingPicture chart(600, 200);
  riverProfile::ExtractionTable table;
  const riverProfile::ChartResult extraction = riverProfile::DrawExtractionChart(st, r, 1, table, chart);
  ASSERT_TRUE(extraction.drawn) << extraction.message;
  const double peak = Q / (kPi * d);
  double worst = 0.0;
  int compared = 0;
  for (const riverProfile::ChartEntry& e : extraction.placed) {
    const double s = start + e.position;
    if (std::fabs(s) > 1000.0) continue;
    const double expected = Q * d / (kPi * (d * d + s * s));
    worst = std::max(worst, std::fabs(std::fabs(e.value) - expected));
    EXPECT_LT(e.value, 0.0) << "s = " << s;  // the river loses water to the aquifer
    ++compared;
  }
  EXPECT_GT(compared, 200);
  EXPECT_LT(worst, 0.02 * peak) << "peak " << peak;

  // The baseflow tab charts the cumulative inflow: it grows along the river to Q.
  const riverProfile::ChartResult cumulative = riverProfile::DrawExtractionChart(st, r, 2, table, chart);
  ASSERT_TRUE(cumulative.drawn);
  ASSERT_FALSE(cumulative.placed.empty());
  const riverProfile::ChartEntry& last = cumulative.placed.back();
  EXPECT_NEAR(std::fabs(last.value), Q, 0.01 * Q);
  // Half of it comes from the river upstream of the well's foot.
  double atFoot = 0.0, nearest = 1e300;
  for (const riverProfile::ChartEntry& e : cumulative.placed) {
    if (std::fabs(start + e.position) < nearest) {
      nearest = std::fabs(start + e.position);
      atFoot = e.value;
    }
  }
  EXPECT_NEAR(std::fabs(atFoot), Q / 2.0, 0.02 * Q);
}

TEST(LineDialogsEngineRun, ALinearApplyGivesTheMidpointItsMean) {
  EngineModel em;
  State& st = em.st;
  frmElemRiver river(st);
  const int i = DigitiseRiver(st, {{0, 0}, {50, 0}, {100, 0}}, river);
  river.SetText("txtConstValue2", "10");
  river.SetText("txtConstValue3", "20");
  river.Click("cmdConstVal2");
  river.QueryUnload();
  Partition(em, i, "5");
  em.Reference(50.0, 5000.0, 15.0);
  const SurferGrid heads = em.Solve({50.0, 100.0, 0.0, -50.0}, 20);  // a node at (50, 0)
  ASSERT_EQ(heads.nx, 21);
  EXPECT_NEAR(heads.at(10, 10), 15.0, 0.01);

  // The river dialog's profile on the engine's head grid: the heads sampled along the river lie
  // on its water line, 10 + x / 10. The engine meets the river's heads at control points inside
  // its elements, so at the river's two open ends, within its first and last 10 m, the heads
  // stray from the line (by 0.23 at the very ends); elsewhere they lie on it.
  ASSERT_TRUE(modGraphicsOutput::LoadHeadGrid(st, 0, 0, true));
  st.grids.HeadGrids[0].ContourColor = RGB(0, 128, 0);  // apart from the black node markers
  doubles::RecordingPicture profile(600, 200);
  riverProfile::DrawRiverProfile(st, st.model.Rivers[i], -1, profile);
  const Colour sampled = st.grids.HeadGrids[0].ContourColor;
  int inner = 0;
  double worst = 0.0, worstAtEnds = 0.0;
  for (const doubles::Primitive& q : profile.primitives) {
    if (q.kind != doubles::Primitive::Kind::Circle || q.colour != sampled) continue;
    const double off = std::fabs(q.y1 - (10.0 + q.x1 / 10.0));
    if (q.x1 >= 10.0 && q.x1 <= 90.0) {
      worst = std::max(worst, off);
      ++inner;
    } else {
      worstAtEnds = std::max(worstAtEnds, off);
    }
  }
  EXPECT_GE(inner, 75);
  EXPECT_LT(worst, 0.01);
  EXPECT_LT(worstAtEnds, 0.3);
}

TEST(LineDialogsEngineRun, TheBoundariesFromTheirDialogsSolveWithoutAnUnknownLine) {
  // The lines the engine does not know in a model of the aquifer alone.
  EngineModel bare;
  bare.Reference(500.0, 500.0, 30.0);
  bare.Solve({100.0, 100.0, 0.0, 0.0}, 10);
  const std::multiset<std::string> baseline = UnrecognisedLines(bare.model.folder() / "debug.out");

  EngineModel em;
  State& st = em.st;
  Digitise(st, Qnorm, {{10, 10}, {10, 90}});
  frmElemQnorm qnorm(st);
  qnorm.Load();
  qnorm.SetText("txtQnorm", "0.01");
  qnorm.QueryUnload();
  Digitise(st, ThinInhom, {{50, 20}, {50, 80}});
  frmElemThinInhom thin(st);
  thin.Load();
  thin.SetText("txtCond", "0.5");
  thin.SetText("txtThick", "2");
  thin.QueryUnload();
  frmElemRiver river(st);
  DigitiseRiver(st, {{80, 10}, {80, 50}, {80, 90}}, river);
  river.SetText("txtConstValue0", "29");
  river.Click("cmdConstVal0");
  river.QueryUnload();
  Digitise(st, Headwater, {{80, 90}});
  frmElemHeadwater headwater(st);
  headwater.Load();
  headwater.SetText("txtInfo2", "5");
  headwater.QueryUnload();
  em.Reference(500.0, 500.0, 30.0);
  const SurferGrid heads = em.Solve({100.0, 100.0, 0.0, 0.0}, 20);
  EXPECT_EQ(heads.nx, 21);
  EXPECT_EQ(UnrecognisedLines(em.model.folder() / "debug.out"), baseline) << em.written;
  EXPECT_NE(em.written.find(".01"), std::string::npos);  // the normal discharge typed
}

}  // namespace
}  // namespace korvane
