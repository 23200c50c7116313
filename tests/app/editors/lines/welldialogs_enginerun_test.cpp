// Models whose values are typed into the well, aquifer, far-field and boundary dialogs, solved
// by the engine built here and compared with closed forms (Phi = K h^2 / 2 below the aquifer
// top): a well and a reference point, uniform flow, and a well beside a long no-flow wall.
#include <cmath>

#include "../dialogmodel.h"
#include "editors/lines/boundaryforms.h"
#include "recordingmlslice.h"

namespace korvane {
namespace {

using namespace modelfile_test;
using namespace ElementType;

constexpr double kPi = 3.14159265358979323846;
constexpr double kK = 10.0;
constexpr double kBase = 0.0;
constexpr double kThickness = 100.0;

using editors_test::Nodes;

double Potential(double head) { return 0.5 * kK * head * head; }
double HeadOf(double potential) { return std::sqrt(2.0 * potential / kK); }

struct DialogModel {
  Model model;
  State& st = model.st();
  std::string written;
  DialogModel() {
    st.model.Solution.Engine = Engine::Tovel;
    st.model.Run = {true, true, false, false};
    st.workspace.ActiveModel()->Name = "Well dialogs";
    editors_test::TypeAquifer(st, kBase, kThickness, kK);
  }
  void FarField(double x, double y, double head, double q0 = 0.0, double degrees = 0.0) {
    editors_test::TypeFarField(model, x, y, head, q0, degrees);
  }
  // A well typed with the discharge's magnitude and the direction option.
  void Well(double x, double y, double q, bool inject = false) {
    editors_test::TypeWell(st, x, y, q, inject ? "optInject1" : "optInject0");
  }
  void NoFlow(const Nodes& nodes) {
    editors_test::Digitise(st, ElementType::NoFlow, nodes);
    frmElemNoFlow form(st);
    form.SetIndex(st.model.NoFlowBoundaries.Count() - 1);
    form.Load();
    form.QueryUnload();
  }
  SurferGrid Solve(const ExtentsRecord& window, int resolution) {
    written = editors_test::WriteAndRun(model, window, resolution);
    return ReadSurferBinary(model.folder() / "head.grd");
  }
};

// The largest difference between the grid's heads and the closed form's, away from the points
// given (the wells' own cells).
template <class Closed>
double WorstHeadError(const SurferGrid& heads, Closed phi, const Nodes& skip, double skipRadius, int& compared) {
  double worst = 0.0;
  compared = 0;
  for (int jy = 0; jy < heads.ny; ++jy)
    for (int ix = 0; ix < heads.nx; ++ix) {
      const double x = heads.x(ix), y = heads.y(jy);
      bool near = false;
      for (const auto& [sx, sy] : skip) near = near || std::hypot(x - sx, y - sy) < skipRadius;
      if (near) continue;
      worst = std::max(worst, std::fabs(heads.at(ix, jy) - HeadOf(phi(x, y))));
      ++compared;
    }
  return worst;
}

TEST(WellDialogsEngineRun, AWellAndAReferencePointGiveTheLogarithm) {
  ASSERT_TRUE(std::filesystem::exists(EnginePath())) << EnginePath();
  struct Case {
    bool inject;
  };
  for (const Case c : {Case{false}, Case{true}}) {
    SCOPED_TRACE(c.inject ? "injection" : "extraction");
    DialogModel m;
    const double Q = 500.0, R = 1000.0, href = 40.0;
    m.Well(0.0, 0.0, Q, c.inject);
    m.FarField(R, 0.0, href);
    // Extraction: Phi = Phi_ref + Q/(2 pi) ln(r/R); injection the mirror.
    const double sign = c.inject ? -1.0 : 1.0;
    const auto phi = [&](double x, double y) {
      return Potential(href) + sign * Q / (2 * kPi) * std::log(std::hypot(x, y) / R);
    };
    const SurferGrid heads = m.Solve({300.0, 300.0, -300.0, -300.0}, 30);
    int compared = 0;
    EXPECT_LT(WorstHeadError(heads, phi, {{0, 0}}, 25.0, compared), 0.01);
    EXPECT_GT(compared, 500);
    if (c.inject) {
      EXPECT_NE(m.written.find("-500"), std::string::npos) << m.written;
    }
  }
}

TEST(WellDialogsEngineRun, UniformFlowFallsLinearlyFromTheReferencePoint) {
  DialogModel m;
  const double q0 = 2.0, degrees = 30.0, href = 40.0, xr = 50.0, yr = -20.0;
  m.FarField(xr, yr, href, q0, degrees);
  const double c = std::cos(degrees * kPi / 180.0), s = std::sin(degrees * kPi / 180.0);
  const auto phi = [&](double x, double y) { return Potential(href) - q0 * ((x - xr) * c + (y - yr) * s); };
  const SurferGrid heads = m.Solve({200.0, 200.0, -200.0, -200.0}, 20);
  int compared = 0;
  EXPECT_LT(WorstHeadError(heads, phi, {}, 0.0, compared), 1e-4);
  EXPECT_GT(compared, 300);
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

TEST(WellDialogsEngineRun, ALongNoFlowWallAndAWellHaveTheImageOfLikeSign) {
  DialogModel m;
  const double Q = 300.0, d = 100.0, href = 40.0;
  m.NoFlow(LongLine());
  m.Well(0.0, d, Q);
  m.FarField(0.0, 1000.0, href);
  // The wall's strengths converge steadily but slowly against the reference point (a change of
  // about 1e-2 after 100 iterations, 2e-5 after 400, 3e-6 after 500): the default 500
  // iterations end just short of the tolerance 1e-6, which the engine reports as status -3.
  m.st.model.Solution.MaxIterations = 1000;
  const SurferGrid heads = m.Solve({300.0, 200.0, -200.0, 20.0}, 40);
  ASSERT_GT(heads.nx, 10);
  // Phi1 - Phi2 = Q/(2 pi) ln(r1 r1' / (r2 r2')), r' the distance to the image at (0, -d).
  const auto rr = [&](double x, double y) { return std::hypot(x, y - d) * std::hypot(x, y + d); };
  const auto phi = [&](double x, double y) {
    return Potential(href) + Q / (2 * kPi) * std::log(rr(x, y) / rr(0.0, 1000.0));
  };
  int compared = 0;
  EXPECT_LT(WorstHeadError(heads, phi, {{0, d}}, 15.0, compared), 0.02);
  EXPECT_GT(compared, 500);
}

}  // namespace
}  // namespace korvane
