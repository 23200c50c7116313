// The inhomogeneity string solve: each line doublet of the boundary carries the jump of the
// potential that makes the head continuous across it, Phi_l/K_l = Phi_r/K_r, or, where the
// edge lies on a HEAD element, the jump between the potentials of that element's head on
// both sides.
#include "solver/inhomsolve.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "base/index.h"
#include "elements/headq.h"
#include "elements/linefar.h"
#include "elements/linetype.h"
#include "elements/omegaw.h"
#include "solver/gensolve.h"
#include "solver/influence.h"
#include "solver/solvework.h"
#include "solver/stringcommon.h"
#include "solver/supercoefficients.h"

namespace tovel {

namespace {

// Conductivities are taken this fraction of the element length off each side of its midpoint.
constexpr double kSideOffset = 0.0005;
// Tolerance of coinciding end points of an edge and a HEAD element.
constexpr double kSamePoint = 1e-10;

// The HEAD element that coincides with element e in either direction; the last match in
// string and list order, 0 for none.
int Partner(const Store& store, const LineRecord& edge) {
  const complex a1(edge.x1, edge.y1), a2(edge.x2, edge.y2);
  int partner = 0;
  for (int t = 1; t <= store.nstrings; ++t) {
    const StringRecord& string = store.STRINGDATA(t);
    if (string.type != kHead) continue;
    for (int k = 1; k <= string.nlines; ++k) {
      const int q = string.line(k);
      const LineRecord& head = store.LINEDATA(q);
      const complex b1(head.x1, head.y1), b2(head.x2, head.y2);
      if ((std::abs(a1 - b1) < kSamePoint && std::abs(a2 - b2) < kSamePoint) ||
          (std::abs(a1 - b2) < kSamePoint && std::abs(a2 - b1) < kSamePoint))
        partner = q;
    }
  }
  return partner;
}

}  // namespace

void TYPE1SOLVE(Store& store, int s, const StringPass& pass, double& change, double& error) {
  change = error = 0.0;
  const StringRecord& string = store.STRINGDATA(s);
  const SolverSettings& settings = store.SOLVERSETTINGS;
  const AquiferData& aquifer = store.AQUIFERDATA;
  constexpr int flag = 0;

  std::vector<int> partner(At(string.nlines) + 1, 0);
  for (int k = 1; k <= string.nlines; ++k) partner[At(k)] = Partner(store, store.LINEDATA(string.line(k)));

  EVALMASK sides, others;
  ALLACTIVE(sides);
  sides.wantW = 0;
  sides.circlesOn = sides.ellipsesOn = 0;
  PointValues potentials{};
  std::array<complex, maxlinecontrol> points;
  std::array<PointEval, maxlinecontrol> evals;
  for (int k = 1; k <= string.nlines; ++k) {
    const int e = string.line(k);
    LineRecord& line = store.LINEDATA(e);
    if (line.process != pass.process) continue;
    const int N = std::clamp(line.order, 0, maxorder);

    // A switched-off edge carries no jump.
    if (line.edgeon == 0) {
      for (int c = 0; c <= N; ++c) line.coef[At(c)] = 0.0;
      GETFAR(line, store.FGTABLES, store.FARFIELDDATA, FARMOMENTS(), settings);
      line.maxerror = 0.0;
      continue;
    }

    const std::array<complex, 2> probes{OnElement(line, 0.0, kSideOffset), OnElement(line, 0.0, -kSideOffset)};
    std::array<PointEval, 2> sideValues;
    CACHEDOMEGAW(store, pass.influence, kSiteInhomogeneitySides, e, 1, probes.data(), 2, sides, sideValues.data());
    const double Kl = sideValues[0].K;
    const double Kr = sideValues[1].K;

    LocalConditions c;
    c.weights(1.0, 0.0, 0.0, 0.0);
    int isSink = 0, hasEnds = 0, singleEnd = 0;
    GET_TYPE(line.kind, isSink, hasEnds, singleEnd);
    GET_CONTROL(c.X, c.n, line.order, flag);

    const int q = partner[At(k)];
    OthersPotential(others, e);
    // Both sides without conductivity hold no water: no jump.
    const double contrast = Kl + Kr > 0.0 ? 2.0 * (Kl - Kr) / (Kl + Kr) : 0.0;
    if (q == 0) {
      for (int j = 1; j <= c.n; ++j) points[At(j - 1)] = OnElement(line, c.X[At(j)]);
      CACHEDOMEGAW(store, pass.influence, kSiteInhomogeneity, e, 1, points.data(), c.n, others, evals.data());
    }
    for (int j = 1; j <= c.n; ++j) {
      const auto jj = At(j);
      const complex z = OnElement(line, c.X[jj]);
      if (q == 0) {
        potentials[jj] = evals[At(j - 1)].omega.real();
        c.rhs[jj] = contrast * potentials[jj];
      } else {
        const LineRecord& head = store.LINEDATA(q);
        const complex q1(head.x1, head.y1), q2(head.x2, head.y2);
        const double Xq = ((2.0 * z - q1 - q2) / (q2 - q1)).real();
        const double hq = SpecifiedValue(head, Xq);
        c.rhs[jj] = POTENTIALFROMHEAD(Kl, aquifer, hq) - POTENTIALFROMHEAD(Kr, aquifer, hq);
      }
    }

    LocalOutcome result;
    GENSOLVE(store, e, isSink, hasEnds, singleEnd, c, pass.scale, 1, CONTROLPHI(flag), CONTROLDPHI(flag),
             kInhomogeneity, result);
    if (pass.lineflags) (*pass.lineflags)[At(e)] = result.status;
    if (result.status != 1) return;

    if (q == 0) {
      if (std::abs(result.change) > std::abs(change)) change = result.change;
      // Jump check: the heads on both sides of each control point.
      double largest = 0.0;
      for (int j = 1; j <= c.n; ++j) {
        const auto jj = At(j);
        const double half = 0.5 * ElementFunction(line.coef.data(), N, c.X[jj]);
        const double left = potentials[jj] + half, right = potentials[jj] - half;
        double err = 0.0;
        if (Kl <= 0.0)
          err = std::abs(left);
        else if (Kr <= 0.0)
          err = std::abs(right);
        else
          err = std::abs(HeadOf(Kr, aquifer, right) - HeadOf(Kl, aquifer, left));
        line.errors[jj] = err;
        largest = std::max(largest, err);
      }
      line.maxerror = largest;
    } else {
      line.maxerror = result.residual;
    }
    error = std::max(error, line.maxerror);

    GETFAR(line, store.FGTABLES, store.FARFIELDDATA, FARMOMENTS(), settings);
    // The blocks that hold the edge are refitted from their members.
    if (settings.superblocks && !settings.jacobi && line.insidelevel > 0)
      for (int l = 1; l <= line.insidelevel; ++l) SUPERCOEFFICIENTS(store, line.blocks[At(l)]);
  }
}

}  // namespace tovel
