// Models whose area elements are digitised as the map does and whose values are typed into
// their dialogs (with the aquifer and far field typed into theirs), solved by the engine built
// here and compared with closed forms: a circular inhomogeneity in confined uniform flow, a
// head-specified polygonal lake beside a well, a recharge or leakage zone over a ring, and a
// head-specified elliptical lake. Heads at single points come from the engine's head
// comparison (headerr.dat), discharges from its Qx and Qy grids.
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "../dialogmodel.h"
#include "editors/areas/frmElemCirInhom.h"
#include "editors/areas/lakeforms.h"
#include "editors/areas/zoneforms.h"
#include "mapwindow/modZoom.h"

namespace korvane {
namespace {

using namespace modelfile_test;
using editors_test::Nodes;
using editors_test::Text;

constexpr double kPi = 3.14159265358979323846;

// The computed heads of headerr.dat, one per observation in file order; NaN where the engine
// had none.
std::vector<double> ComputedHeads(const std::filesystem::path& folder) {
  std::vector<double> heads;
  const std::vector<std::string> lines = testing_support::readLines(folder / "headerr.dat");
  for (std::size_t i = 3; i < lines.size() && lines[i].find("-----") == std::string::npos; ++i) {
    std::istringstream row(lines[i]);
    std::string x, y, computed;
    row >> x >> y >> computed;
    char* end = nullptr;
    const double value = std::strtod(computed.c_str(), &end);
    heads.push_back(end != computed.c_str() ? value : std::nan(""));
  }
  return heads;
}

struct AreaDialogModel {
  Model model;
  State& st = model.st();
  std::string written;
  double K = 10.0;

  // The aquifer as typed into its dialog; the view wide enough for the elements' sizes.
  AreaDialogModel(double base, double thickness, double k) : K(k) {
    st.model.Solution.Engine = Engine::Tovel;
    st.model.Run = {true, true, false, false};
    st.workspace.ActiveModel()->Name = "Area dialogs";
    modZoom::SetViewWindow(st, 1000.0, 1000.0, -1000.0, -1000.0);
    editors_test::TypeAquifer(st, base, thickness, k);
  }
  void FarField(double x, double y, double head, double q0 = 0.0, double degrees = 0.0) {
    editors_test::TypeFarField(model, x, y, head, q0, degrees);
  }
  void Well(double x, double y, double q) { editors_test::TypeWell(st, x, y, q); }
  // A new element of the type as the map starts one; its dialog then opens on a new element.
  void Start(int typeId) {
    modEditElements::CreateElement(st, typeId);
    st.model.EditingExistingElement = false;
  }
  // A ring digitised through the corners and closed as the map closes it, on its first node.
  void DigitiseRing(int typeId, Nodes corners) {
    corners.push_back(corners.front());
    editors_test::Digitise(st, typeId, corners);
  }
  // Head observations, whose computed heads the engine writes into headerr.dat.
  void Observe(const Nodes& points) {
    for (const auto& [x, y] : points) {
      ObservationRecord& obs = st.model.HeadObservations[st.model.HeadObservations.Append()];
      obs.X = x;
      obs.Y = y;
      obs.Value = 0.0;
      obs.Name = "p" + std::to_string(st.model.HeadObservations.Count());
    }
    st.model.Solution.CompareHeads = true;
  }
  void Solve(const ExtentsRecord& window, int resolution) { written = editors_test::WriteAndRun(model, window, resolution); }
  std::vector<double> Heads() const { return ComputedHeads(model.folder()); }
};

Nodes RegularRing(double xc, double yc, double radius, int sides) {
  Nodes corners;
  for (int k = 0; k < sides; ++k) {
    const double t = 2.0 * kPi * k / sides;
    corners.emplace_back(xc + radius * std::cos(t), yc + radius * std::sin(t));
  }
  return corners;
}

TEST(AreaDialogsEngineRun, ACircularInhomogeneityInUniformFlowHasAUniformDischargeInside) {
  ASSERT_TRUE(std::filesystem::exists(EnginePath())) << EnginePath();
  struct Case {
    double kIn;
  };
  for (const Case c : {Case{50.0}, Case{2.0}}) {
    SCOPED_TRACE("K inside " + Text(c.kIn));
    // Confined: heads near 50 over an aquifer of top 10.
    AreaDialogModel m(0.0, 10.0, 10.0);
    const double q0 = 1.0, degrees = 0.0, R = 100.0;
    m.FarField(-800.0, 0.0, 50.0, q0, degrees);
    m.Start(ElementType::CirInhom);
    frmElemCirInhom form(m.st);
    form.SetIndex(m.st.model.CirInhoms.Count() - 1);
    form.Load();
    form.Edit("txtInfo0", "0");
    form.Edit("txtInfo1", "0");
    form.Edit("txtInfo2", Text(R));
    form.Edit("txtCond", Text(c.kIn));
    EXPECT_EQ(form.Close(), AreaForm::Closing::Closed);
    EXPECT_EQ(m.st.model.CirInhoms[0].Circle, (CircleRecord{0.0, 0.0, R}));
    m.Solve({R, R, -R, -R}, 40);
    const SurferGrid qx = ReadSurferBinary(m.model.folder() / "Qx.grd");
    const SurferGrid qy = ReadSurferBinary(m.model.folder() / "Qy.grd");
    ASSERT_EQ(qx.nx, 41);
    ASSERT_EQ(qy.nx, 41);
    // Inside, the discharge is uniform, 2 alpha / (1 + alpha) Q0 in the direction of the flow.
    const double alpha = c.kIn / m.K;
    const double inside = 2.0 * alpha / (1.0 + alpha) * q0;
    double worst = 0.0;
    int compared = 0;
    for (int j = 0; j < qx.ny; ++j) {
      for (int i = 0; i < qx.nx; ++i) {
        if (std::hypot(qx.x(i), qx.y(j)) > 0.9 * R) continue;
        worst = std::max(worst, std::hypot(qx.at(i, j) - inside, qy.at(i, j)));
        ++compared;
      }
    }
    EXPECT_GT(compared, 900);
    EXPECT_LT(worst, 1e-4 * inside);
  }
}

TEST(AreaDialogsEngineRun, AHeadSpecifiedLakeBesideAWellHasItsHeadAtItsShore) {
  AreaDialogModel m(0.0, 100.0, 10.0);
  const double head = 30.0;
  const Nodes shore = {{0, 0}, {100, 0}, {150, 80}, {60, 140}, {-30, 70}};
  m.DigitiseRing(ElementType::Lake, shore);
  frmElemLake form(m.st);
  form.SetIndex(m.st.model.Lakes.Count() - 1);
  form.Load();
  form.Check("opths0", true);
  form.Edit("txtHead", Text(head));
  EXPECT_EQ(form.Close(), AreaForm::Closing::Closed);
  ASSERT_EQ(m.st.model.Lakes[0].Outline.nNodes, 6);
  m.Well(300.0, 50.0, 400.0);
  m.FarField(1000.0, 0.0, 35.0);
  // The shore nodes, the middle of every side and a point inside.
  Nodes points = shore;
  for (std::size_t k = 0; k < shore.size(); ++k) {
    const auto& [x0, y0] = shore[k];
    const auto& [x1, y1] = shore[(k + 1) % shore.size()];
    points.emplace_back(0.5 * (x0 + x1), 0.5 * (y0 + y1));
  }
  points.emplace_back(60.0, 70.0);
  m.Observe(points);
  m.Solve({400.0, 400.0, -100.0, -100.0}, 20);
  const std::vector<double> heads = m.Heads();
  ASSERT_EQ(heads.size(), points.size());
  // Without the lake the well and the reference point would leave heads between 31 and 34 on
  // this shore. The engine meets the lake's head at control points along each side: there it
  // holds within a millimetre, and at the corners, where the strengths of two sides meet, within
  // 0.03 at the model's precision class 3 (0.012 at class 5).
  for (std::size_t k = 0; k < shore.size(); ++k) EXPECT_NEAR(heads[k], head, 0.03) << "node " << k;
  for (std::size_t k = shore.size(); k < 2 * shore.size(); ++k) {
    EXPECT_NEAR(heads[k], head, 0.002) << "middle of side " << k - shore.size();
  }
  EXPECT_NEAR(heads.back(), head, 0.001) << "inside";
}

TEST(AreaDialogsEngineRun, AZoneOverARingRaisesOrLowersItsCentreByAQuarterOfNRSquared) {
  struct Case {
    const char* kind;
    const char* option;
    double sign;  // of Phi(0) - Phi(r)
  };
  for (const Case c : {Case{"recharge", "optRecharge1", 1.0}, Case{"leakage", "optRecharge0", -1.0}}) {
    SCOPED_TRACE(c.kind);
    AreaDialogModel m(0.0, 100.0, 10.0);
    const double N = 0.002, R = 500.0;
    m.DigitiseRing(ElementType::AreaSink, RegularRing(0.0, 0.0, R, 64));
    frmElemAreaSink form(m.st);
    form.SetIndex(m.st.model.AreaSinks.Count() - 1);
    form.Load();
    form.Check(c.option, true);
    form.Edit("txtAreaSinkLeak", Text(N));
    EXPECT_EQ(form.Close(), AreaForm::Closing::Closed);
    m.FarField(5000.0, 0.0, 40.0);
    const std::vector<double> radii = {0.0, 100.0, 200.0, 300.0, 400.0};
    Nodes points;
    for (double r : radii) points.emplace_back(r * std::cos(0.3), r * std::sin(0.3));
    m.Observe(points);
    m.Solve({R, R, -R, -R}, 10);
    const std::vector<double> heads = m.Heads();
    ASSERT_EQ(heads.size(), radii.size());
    const auto phi = [&](double h) { return 0.5 * m.K * h * h; };  // below the aquifer top
    for (std::size_t k = 1; k < radii.size(); ++k) {
      const double expected = c.sign * N * radii[k] * radii[k] / 4.0;
      EXPECT_NEAR(phi(heads[0]) - phi(heads[k]), expected, 1e-3 * std::fabs(expected)) << "r = " << radii[k];
    }
  }
}

TEST(AreaDialogsEngineRun, AHeadSpecifiedEllipticalLakeHoldsItsHeadAllRoundItsShore) {
  AreaDialogModel m(0.0, 100.0, 10.0);
  const double head = 25.0;
  m.Start(ElementType::EllLake);
  frmElemEllLake form(m.st);
  form.SetIndex(m.st.model.EllLakes.Count() - 1);
  form.Load();
  form.Edit("txtInfo0", "40");
  form.Edit("txtInfo1", "-20");
  form.Edit("txtInfo2", "120");
  form.Edit("txtInfo3", "45");
  form.Edit("txtInfo4", "30");
  form.Check("opths0", true);
  form.Edit("txtHead", Text(head));
  EXPECT_EQ(form.Close(), AreaForm::Closing::Closed);
  m.Well(250.0, 150.0, 300.0);
  m.FarField(-900.0, 0.0, 32.0, 0.5, 20.0);
  // Points on the shore (a hundred-thousandth of the axes outside it), all round; the engine
  // gives the inside of an elliptical lake no conductivity, so its centre has no aquifer head.
  const EllLakeRecord& lake = m.st.model.EllLakes[0];
  const EllipseRecord& e = lake.Ellipse;
  Nodes points;
  for (int k = 0; k < 12; ++k) {
    const double t = 2.0 * kPi * k / 12.0;
    const double u = 1.00001 * e.a * std::cos(t), v = 1.00001 * e.b * std::sin(t);
    points.emplace_back(e.xc + u * std::cos(e.angle) - v * std::sin(e.angle),
                        e.yc + u * std::sin(e.angle) + v * std::cos(e.angle));
  }
  points.emplace_back(e.xc, e.yc);
  m.Observe(points);
  m.Solve({300.0, 300.0, -200.0, -200.0}, 20);
  const std::vector<double> heads = m.Heads();
  ASSERT_EQ(heads.size(), points.size());
  for (std::size_t k = 0; k + 1 < points.size(); ++k) EXPECT_NEAR(heads[k], head, 0.001) << "shore point " << k;
  EXPECT_GT(heads.back(), 1e30) << "the centre has no head";
}

}  // namespace
}  // namespace korvane
