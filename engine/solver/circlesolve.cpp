// The circle solve: the outside potential of all other elements sampled at 3N + 1 equally
// spaced points of the circle, and each of its Fourier modes answered by the series so that
// the head (potential over conductivity) is continuous across the circle.
#include "solver/circlesolve.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/constants.h"
#include "base/index.h"
#include "elements/circle.h"
#include "elements/headq.h"
#include "elements/omegaw.h"
#include "solver/influence.h"
#include "elements/superupdates.h"
#include "solver/supercoefficients.h"

namespace tovel {

namespace {

// Incremental updates a block takes in the explicit mode before it is refitted from its
// members, which clears the rounding the updates accumulate.
constexpr int kMaxIncrementalUpdates = 1000;

// Keeps the superblock expansions that hold circle c in step with its new series A; B holds
// the series they were built with and becomes A afterwards.
void UpdateCircleSuperblocks(Store& store, int c) {
  const SolverSettings& settings = store.SOLVERSETTINGS;
  CircleRecord& circle = store.CIRCLEDATA(c);
  const int deepest = circle.insidelevel;
  if (!settings.superblocks || settings.jacobi || deepest <= 0) return;
  if (settings.implicit) {
    int block = circle.blocks[At(deepest)];
    CUPDATESUPER(store, c, block);
  } else {
    for (int level = 1; level <= deepest; ++level) {
      int block = circle.blocks[At(level)];
      SuperBlockRecord& record = store.SUPERBLOCKDATA.block(block);
      if (++record.updates <= kMaxIncrementalUpdates) {
        CUPDATESUPER(store, c, block);
      } else {
        SUPERCOEFFICIENTS(store, block);
        record.updates = 0;
      }
    }
  }
  circle.B = circle.A;
}

}  // namespace

void CIRSOL(Store& store, int c, double scale, double& change, double& error, int& status, InfluenceCache* cache) {
  CircleRecord& circle = store.CIRCLEDATA(c);
  const SolverSettings& settings = store.SOLVERSETTINGS;
  const int N = std::clamp(circle.order, 0, NmaxCircle);
  const int M = static_cast<int>((2 * N + 1) * Cir_fold);
  const complex zc(circle.xc, circle.yc);
  const double Kc = circle.kc;

  // Potential of everything but this circle at the control points.
  EVALMASK mask;
  ALLACTIVE(mask);
  mask.wantW = 0;
  mask.circleMode = 0;
  mask.listCircle(c);
  std::vector<double> V(At(M));
  std::vector<double> theta(At(M));
  double Kout = store.AQUIFERDATA.conductivity;
  bool dry = false;
  std::vector<complex> points(At(M));
  std::vector<PointEval> evals(At(M));
  for (int s = 0; s < M; ++s) {
    const auto ss = At(s);
    theta[ss] = 2.0 * pi * s / M;
    points[ss] = zc + circle.rc * complex(std::cos(theta[ss]), std::sin(theta[ss]));
  }
  CACHEDOMEGAW(store, cache, kSiteCircle, c, 1, points.data(), M, mask, evals.data());
  for (int s = 0; s < M; ++s) {
    const PointEval& out = evals[At(s)];
    V[At(s)] = out.omega.real();
    Kout = out.K;
    if (out.K < eps_k) dry = true;
  }

  // A circle in a zone without conductivity carries nothing.
  if (dry) {
    for (int j = 0; j <= N; ++j) circle.A[At(j)] = complex(0.0, 0.0);
    change = error = 0.0;
    status = 1;
    return;
  }

  const std::array<complex, NmaxCircle + 1> old = circle.A;
  std::array<complex, NmaxCircle + 1>& next = settings.jacobi ? circle.B : circle.A;
  double sum = 0.0;
  for (const double v : V) sum += v;
  next[0] = complex(((Kc - Kout) / Kout) * sum / M, 0.0);
  const double f = 2.0 * (Kc - Kout) / ((Kout + Kc) * M);
  for (int j = 1; j <= N; ++j) {
    double Cj = 0.0, Sj = 0.0;
    for (int s = 0; s < M; ++s) {
      const auto ss = At(s);
      Cj += V[ss] * std::cos(j * theta[ss]);
      Sj += V[ss] * std::sin(j * theta[ss]);
    }
    next[At(j)] = complex(f * Cj, -f * Sj);
  }

  UpdateCircleSuperblocks(store, c);

  change = 0.0;
  const double ref = std::abs(scale);
  for (int j = 0; j <= N; ++j) {
    const auto jj = At(j);
    change = std::max(change, std::abs(std::abs(next[jj].real()) - std::abs(old[jj].real())) / ref);
    change = std::max(change, std::abs(std::abs(next[jj].imag()) - std::abs(old[jj].imag())) / ref);
  }

  // Head on both sides of each control point with the new series.
  error = 0.0;
  const AquiferData& aquifer = store.AQUIFERDATA;
  for (int s = 0; s < M; ++s) {
    const auto ss = At(s);
    const complex zeta(std::cos(theta[ss]), std::sin(theta[ss]));
    complex outside, inside;
    OUTSIDE(outside, zeta, N, next.data());
    INSIDE(inside, zeta, N, next.data());
    const double phiOut = V[ss] + outside.real();
    const double phiIn = V[ss] + inside.real();
    double hOut = 0.0, hIn = 0.0, qx = 0.0, qy = 0.0;
    HEADQ(Kout, aquifer, phiOut, complex(0.0, 0.0), hOut, qx, qy);
    HEADQ(Kc, aquifer, phiIn, complex(0.0, 0.0), hIn, qx, qy);
    const double err = std::abs(Kc > 0.0 ? hIn - hOut : phiIn);
    if (s + 1 <= maxcircontrol) circle.errors[ss + 1] = err;
    if (std::isnan(err) || err > error) error = err;  // a not-a-number error stays and fails the solve
  }
  circle.maxerror = error;
  status = error <= obj_diver ? 1 : -1;
}

}  // namespace tovel
