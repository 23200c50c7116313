// The leaky-wall solve (LEAKYWALL and PHREATIC strings of line doublets): the discharge
// through the wall is its conductance times the difference of the heads on its two sides,
//
//   Qn = (c1/c2) (Phi_a/K_a - Phi_b/K_b),
//
// with a the right and b the left side, c1 the wall's conductivity and c2 its thickness.
// The potentials on the two sides are Phi_o -/+ f/2 for the element function f (the jump).
// A phreatic string afterwards moves its inner vertices towards the computed head.
#include "solver/wallsolve.h"

#include <algorithm>
#include <cmath>

#include "base/constants.h"
#include "base/index.h"
#include "elements/headq.h"
#include "elements/line.h"
#include "elements/linefar.h"
#include "elements/linetype.h"
#include "elements/omegaw.h"
#include "solver/gensolve.h"
#include "solver/inhomsolve.h"
#include "solver/stringcommon.h"

namespace tovel {

namespace {

// Offsets, as fractions of the element length, of the points that give the conductivities
// and of those that check the flux.
constexpr double kConductivityOffset = 5e-9;
constexpr double kCheckOffset = 5e-10;
// The probe below a phreatic vertex, as a fraction of the longer of its two elements.
constexpr double kProbeOffset = 5.5e-6;
// Fraction of the distance to the computed head by which a phreatic vertex moves.
constexpr double kPhreaticStep = Single(0.1f);
// Outer iterations after which phreatic vertices move also on a warm start.
constexpr int kPhreaticWarmIterations = 20;

// Potential of a head divided by the local conductivity, by the aquifer type: H h for type
// 2; h^2/2 unconfined and h H - H^2/2 confined for type 1. A dry point (h < 0) has none.
double PotentialPerConductivity(const AquiferData& aquifer, double h) {
  const double H = aquifer.thickness;
  if (aquifer.type == 2) return H * h;
  h = std::max(h, 0.0);
  return h <= H ? 0.5 * h * h : h * H - 0.5 * H * H;
}

// The phreatic surface: each inner vertex moves a tenth of the way to the head computed just
// below it, once the iteration is far enough along (or on a cold start, or in iteration
// mode 1).
void MovePhreaticVertices(Store& store, const StringRecord& string, const StringPass& pass) {
  if (string.phreatic != 1 || string.nlines <= 1) return;
  const bool move = store.run(kRunColdStart) || pass.iteration > kPhreaticWarmIterations || pass.iterationmode == 1;
  EVALMASK mask;
  ALLACTIVE(mask);
  mask.wantW = 0;
  PointEval out;
  const complex zref(store.FARFIELDDATA.xref, store.FARFIELDDATA.yref);
  for (int k = 2; k <= string.nlines; ++k) {
    LineRecord& a = store.LINEDATA(string.line(k - 1));
    LineRecord& b = store.LINEDATA(string.line(k));
    const double Lm = std::max(std::hypot(a.x2 - a.x1, a.y2 - a.y1), std::hypot(b.x2 - b.x1, b.y2 - b.y1));
    OMEGAW(store, complex(a.x2, a.y2 - kProbeOffset * Lm), mask, out);
    const double h = HeadOf(out.K, store.AQUIFERDATA, out.omega.real());
    const double ynew = a.y2 + kPhreaticStep * (h - a.y2);
    if (!move) continue;
    a.y2 = ynew;
    b.y1 = ynew;
    b.x1 = a.x2;
    SETLINECONSTANTS(a, zref);
    SETLINECONSTANTS(b, zref);
  }
}

}  // namespace

void TYPE6SOLVE(Store& store, int s, const StringPass& pass, double& change, double& error) {
  change = error = 0.0;
  const StringRecord& string = store.STRINGDATA(s);
  const SolverSettings& settings = store.SOLVERSETTINGS;
  const AquiferData& aquifer = store.AQUIFERDATA;
  const double c1 = string.conductivity;
  const double conductance = c1 / string.thickness;  // the thickness is positive (input)
  constexpr int flag = 1;

  EVALMASK sides, others, full;
  ALLACTIVE(sides);
  sides.wantW = 0;
  sides.listString(s);  // the whole string is left out
  ALLACTIVE(full);
  PointEval out;
  PointValues Ka{}, Kb{};
  for (int p = 1; p <= string.nlines; ++p) {
    const int e = string.line(p);
    LineRecord& line = store.LINEDATA(e);
    if (line.process != pass.process) continue;

    LocalConditions c;
    c.weights(0.0, 0.0, 1.0, 0.0);
    int isSink = 0, hasEnds = 0, singleEnd = 0;
    GET_TYPE(line.kind, isSink, hasEnds, singleEnd);
    GET_CONTROL(c.X, c.n, line.order, flag);
    ALLACTIVE(others);
    others.E = e;
    for (int j = 1; j <= c.n; ++j) {
      const auto jj = At(j);
      const double X = c.X[jj];
      OMEGAW(store, OnElement(line, X, -kConductivityOffset), sides, out);
      Ka[jj] = out.K;
      OMEGAW(store, OnElement(line, X, kConductivityOffset), sides, out);
      Kb[jj] = out.K;
      OMEGAW(store, OnElement(line, X), others, out);
      const double phio = out.omega.real();
      const double qn = NormalDischarge(line, out.W);
      const bool dryA = Ka[jj] <= eps_k, dryB = Kb[jj] <= eps_k;
      if (c1 == 0.0) {
        // An impermeable wall: no normal discharge.
        c.w0[jj] = 0.0;
        c.rhs[jj] = -qn;
      } else if (dryA || dryB) {
        // A side without conductivity holds no water: its potential Phi_o -/+ f/2 is zero.
        c.w0[jj] = 1.0;
        c.w2[jj] = 0.0;
        c.rhs[jj] = dryA && dryB ? 0.0 : (dryB ? -2.0 * phio : 2.0 * phio);
      } else {
        // The conductance weighs the contrast of the two sides as it weighs the jump: with
        // the conductivity alone there the condition held only for a wall of thickness 1.
        c.w0[jj] = (1.0 / Kb[jj] + 1.0 / Ka[jj]) * conductance * 0.5;
        c.rhs[jj] = -((conductance / Kb[jj] - conductance / Ka[jj]) * phio + qn);
      }
    }

    LocalOutcome result;
    GENSOLVE(store, e, isSink, hasEnds, singleEnd, c, pass.scale, 1, CONTROLPHI(flag), CONTROLDPHI(flag), kLeakyWall,
             result);
    if (pass.lineflags) (*pass.lineflags)[At(e)] = result.status;
    if (result.status != 1) return;
    if (std::abs(result.change) > std::abs(change)) change = result.change;

    // Flux check: the discharge just right of the wall against the conductance times the
    // head difference across it.
    double largest = 0.0;
    for (int j = 1; j <= c.n; ++j) {
      const auto jj = At(j);
      const double X = c.X[jj];
      OMEGAW(store, OnElement(line, X, kCheckOffset), full, out);
      const double phib = out.omega.real();
      OMEGAW(store, OnElement(line, X, -kCheckOffset), full, out);
      const double phia = out.omega.real();
      const double qna = NormalDischarge(line, out.W);
      const bool dryA = Ka[jj] <= eps_k, dryB = Kb[jj] <= eps_k;
      double err = 0.0;
      if (c1 != 0.0 && (dryA || dryB)) {
        err = dryA && dryB ? 0.0 : std::abs(dryA ? phia : phib);
      } else {
        const double hb = HeadOf(Kb[jj], aquifer, phib), ha = HeadOf(Ka[jj], aquifer, phia);
        const double J = conductance * (PotentialPerConductivity(aquifer, ha) - PotentialPerConductivity(aquifer, hb));
        err = std::abs(J - qna);
      }
      line.errors[jj] = err;
      largest = std::max(largest, err);
    }
    line.maxerror = largest;
    error = std::max(error, largest);

    GETFAR(line, store.FGTABLES, store.FARFIELDDATA, FARMOMENTS(), settings);
  }
  MovePhreaticVertices(store, string, pass);
}

}  // namespace tovel
