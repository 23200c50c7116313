// The river solve (line sinks with end terms): the aquifer head under the river plus the bed
// resistance c2/c1 times the infiltration rate sigma = (2/L) f' equals the river head,
//
//   h(Phi_o + Phi_e) + (c2/c1) sigma = h_r,
//
// linearised in the element's own potential Phi_e about the current head; where the aquifer
// lies below the river bed the river leaks its depth through the bed resistance.
#include "solver/riversolve.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "base/constants.h"
#include "base/index.h"
#include "elements/headq.h"
#include "elements/linefar.h"
#include "elements/linetype.h"
#include "elements/omegaw.h"
#include "solver/gensolve.h"
#include "solver/influence.h"
#include "solver/inhomsolve.h"
#include "solver/solvework.h"
#include "solver/stringcommon.h"

namespace tovel {

namespace {

// Potential that stands in for a non-positive one in the unconfined linearisation.
constexpr double kLeastPotential = 1e-10;

// River depth D(X) = sum q(k) X^k over the element's specified-value degree.
double Depth(const RiverRow& row, int degree, double X) {
  const int d = std::clamp(degree, 0, 5);
  double value = 0.0, power = 1.0;
  for (int k = 0; k <= d; ++k) {
    value += row.q[At(k)] * power;
    power *= X;
  }
  return value;
}

constexpr int kFlag = 1;

}  // namespace

void TYPE8REQUESTS(const Store& store, int s, const StringPass& pass, std::vector<ControlRequest>& requests) {
  ElementRequests(
      store, s, pass, kFlag, kSiteRiver,
      [](const LineRecord& line, const ControlPositions& X, int n, complex* z) {
        for (int j = 1; j <= n; ++j) z[At(j - 1)] = OnElement(line, X[At(j)]);
      },
      OthersPotential, requests);
}

void TYPE8SOLVE(Store& store, int s, const StringPass& pass, double& change, double& error) {
  change = error = 0.0;
  const StringRecord& string = store.STRINGDATA(s);
  const SolverSettings& settings = store.SOLVERSETTINGS;
  const AquiferData& aquifer = store.AQUIFERDATA;
  const double H = aquifer.thickness;
  const double c1 = string.conductivity, c2 = string.thickness;  // c1 > 0, c2 >= 0 (input)
  const double resistance = c2 / c1;
  const bool linearAbout = store.run(kRunColdStart) && pass.iteration == 1;
  constexpr int flag = kFlag;

  EVALMASK others, alone;
  PointEval out;
  PointValues heads{}, bottoms{}, potentials{}, conductivities{};
  std::array<complex, maxlinecontrol> points;
  std::array<PointEval, maxlinecontrol> evals;
  // Each element's solve changes only the element itself.
  const LocalSolves local(pass.influence);
  for (int p = 1; p <= string.nlines; ++p) {
    const int e = string.line(p);
    LineRecord& line = store.LINEDATA(e);
    if (line.process != pass.process) continue;
    const RiverRow& row = store.RIVERDATA(e);

    LocalConditions c;
    c.weights(0.0, resistance, 0.0, 0.0);
    int isSink = 0, hasEnds = 0, singleEnd = 0;
    GET_TYPE(line.kind, isSink, hasEnds, singleEnd);
    GET_CONTROL(c.X, c.n, line.order, flag);
    OthersPotential(others, e);
    ElementOnly(alone, e);
    double K = store.AQUIFERDATA.conductivity;
    for (int j = 1; j <= c.n; ++j) points[At(j - 1)] = OnElement(line, c.X[At(j)]);
    CACHEDOMEGAW(store, pass.influence, kSiteRiver, e, 1, points.data(), c.n, others, evals.data());
    for (int j = 1; j <= c.n; ++j) {
      const auto jj = At(j);
      const double X = c.X[jj];
      const complex z = points[At(j - 1)];
      const double hr = SpecifiedValue(line, X);
      const double bottom = hr - Depth(row, line.degree, X);
      const double phio = evals[At(j - 1)].omega.real();
      K = evals[At(j - 1)].K;
      OMEGAW(store, z, alone, out);
      double phi = out.omega.real() + phio;
      double ha = HeadOf(K, aquifer, phi);
      if (linearAbout) {
        ha = hr;
        phi = POTENTIALFROMHEAD(K, aquifer, hr);
      }
      heads[jj] = hr;
      bottoms[jj] = bottom;
      potentials[jj] = phio;
      conductivities[jj] = K;

      double& rhs = c.rhs[jj];
      double& w3 = c.w3[jj];
      if (K <= eps_k) {
        // No aquifer under the river here: no exchange.
        rhs = 0.0;
        w3 = 0.0;
        c.w1[jj] = 1.0;
      } else if (aquifer.type == 2) {
        rhs = hr - phio / (K * H);
        w3 = 1.0 / (K * H);
      } else if (ha >= H) {
        rhs = hr - H / 2.0 - phio / (K * H);
        w3 = 1.0 / (K * H);
      } else if (ha <= bottom && c2 > 0.0) {
        // The aquifer below the bed: the river leaks its depth through the bed.
        rhs = hr - bottom;
        w3 = 0.0;
      } else {
        // Unconfined: the tangent of h = sqrt(2 Phi/K) at the current potential.
        const double phiStar = phi > 0.0 ? phi : kLeastPotential;
        const double slope = std::sqrt(2.0 * K * phiStar);
        rhs = hr - std::sqrt(phiStar / (2.0 * K)) - phio / slope;
        w3 = 1.0 / slope;
      }
    }

    LocalOutcome result;
    GENSOLVE(store, e, isSink, hasEnds, singleEnd, c, pass.scale, 1, CONTROLPHI(flag), CONTROLDPHI(flag), kRiver,
             result);
    local.changed(e);
    if (pass.lineflags) (*pass.lineflags)[At(e)] = result.status;
    if (result.status != 1) return;
    if (std::abs(result.change) > std::abs(change)) change = result.change;

    // Check: aquifer head (not below the bed) plus the bed loss against the river head.
    const int N = std::clamp(line.order, 0, maxorder);
    const double L = std::hypot(line.x2 - line.x1, line.y2 - line.y1);
    double largest = 0.0;
    for (int j = 1; j <= c.n; ++j) {
      const auto jj = At(j);
      const double X = c.X[jj];
      OMEGAW(store, OnElement(line, X), alone, out);
      const double sigma = (2.0 / L) * ElementFunctionSlope(line.coef.data(), N, X);
      const double ha = HeadOf(K, aquifer, out.omega.real() + potentials[jj]);
      const double hb = std::max(bottoms[jj], ha);
      // Where there is no aquifer the condition was no exchange.
      const double err =
          conductivities[jj] <= eps_k ? std::abs(sigma) : std::abs(heads[jj] - hb - sigma * resistance);
      line.errors[jj] = err;
      largest = std::max(largest, err);
    }
    line.maxerror = largest;
    error = std::max(error, largest);

    GETFAR(line, store.FGTABLES, store.FARFIELDDATA, FARMOMENTS(), settings);
  }
}

}  // namespace tovel
