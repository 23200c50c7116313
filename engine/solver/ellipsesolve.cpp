// The ellipse solves: the outside potential of all other elements sampled at 3N + 1 points
// of the ellipse, equally spaced in the angular elliptical coordinate, and its Fourier modes
// answered by the series. An inhomogeneity gets equal heads and stream functions on both
// sides, a lake a boundary of its own head, a reservoir its net discharge and an
// equipotential boundary.
#include "solver/ellipsesolve.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/constants.h"
#include "base/index.h"
#include "base/runio.h"
#include "elements/ellipse.h"
#include "elements/ellipsecoords.h"
#include "elements/headq.h"
#include "elements/omegaw.h"
#include "solver/influence.h"
#include "formats/fortio.h"
#include "solver/solvework.h"

namespace tovel {

namespace {

using Series = std::array<complex, NmaxEllipse + 1>;

// The field of all other elements on the boundary of one ellipse: the control points in the
// ellipse's frame, the potential there and its Fourier sums.
struct BoundaryField {
  int N = 0, M = 0;
  std::vector<double> psi, x, y, V;
  double Kout = 0.0;
  bool dry = false;            // a control point without conductivity
  double A0 = 0.0;             // mean potential
  std::vector<double> C, S;    // C_k, S_k for k = 1..N (index 0 unused)
};

BoundaryField SampleBoundary(Store& store, int e, InfluenceCache* cache) {
  const EllipseRecord& ellipse = store.ELLIPSEDATA(e);
  BoundaryField b;
  b.N = std::clamp(ellipse.order, 0, NmaxEllipse);
  b.M = static_cast<int>((2 * b.N + 1) * Cir_fold);
  const auto M = At(b.M);
  b.psi.resize(M);
  b.x.resize(M);
  b.y.resize(M);
  b.V.resize(M);
  const double theta = (ellipse.angle / 180.0) * pi;
  const complex rotation(std::cos(theta), std::sin(theta));
  const complex centre(ellipse.xe, ellipse.ye);

  EVALMASK mask;
  ALLACTIVE(mask);
  mask.wantW = 0;
  mask.ellipseMode = 0;
  mask.listEllipse(e);
  b.Kout = store.AQUIFERDATA.conductivity;
  std::vector<complex> points(M);
  std::vector<PointEval> evals(M);
  for (std::size_t s = 0; s < M; ++s) {
    b.psi[s] = 2.0 * pi * static_cast<double>(s) / b.M - pi;
    GETXANDY(ellipse.fe, b.psi[s], ellipse.eta0, b.x[s], b.y[s]);
    points[s] = centre + complex(b.x[s], b.y[s]) * rotation;
  }
  CACHEDOMEGAW(store, cache, kSiteEllipse, e, 1, points.data(), b.M, mask, evals.data());
  for (std::size_t s = 0; s < M; ++s) {
    const PointEval& out = evals[s];
    b.V[s] = out.omega.real();
    b.Kout = out.K;
    if (out.K < eps_k) b.dry = true;
  }

  double sum = 0.0;
  for (const double v : b.V) sum += v;
  b.A0 = sum / b.M;
  b.C.assign(At(b.N) + 1, 0.0);
  b.S.assign(At(b.N) + 1, 0.0);
  for (int k = 1; k <= b.N; ++k) {
    for (std::size_t s = 0; s < M; ++s) {
      b.C[At(k)] += b.V[s] * std::cos(k * b.psi[s]);
      b.S[At(k)] += b.V[s] * std::sin(k * b.psi[s]);
    }
  }
  return b;
}

// Largest change of the magnitudes of the real and imaginary parts of terms 0..N, over |ref|.
double Change(const Series& next, const Series& old, int N, double ref) {
  double change = 0.0;
  for (int k = 0; k <= N; ++k) {
    const auto kk = At(k);
    change = std::max(change, std::abs(std::abs(next[kk].real()) - std::abs(old[kk].real())) / std::abs(ref));
    change = std::max(change, std::abs(std::abs(next[kk].imag()) - std::abs(old[kk].imag())) / std::abs(ref));
  }
  return change;
}

// Stores |err| of control point s (0-based) and keeps the largest; a not-a-number error stays
// and fails the solve.
void RecordError(EllipseRecord& ellipse, int s, double err, double& error) {
  err = std::abs(err);
  if (s + 1 <= maxcircontrol) ellipse.errors[At(s) + 1] = err;
  if (std::isnan(err) || err > error) error = err;
}

void Finish(EllipseRecord& ellipse, double error, int& status) {
  ellipse.maxerror = error;
  status = error <= obj_diver ? 1 : -1;
}

}  // namespace

void ELLP1SOL(Store& store, int e, double scale, double& change, double& error, int& status, InfluenceCache* cache) {
  EllipseRecord& ellipse = store.ELLIPSEDATA(e);
  const BoundaryField b = SampleBoundary(store, e, cache);
  const int N = b.N, M = b.M;
  if (b.dry) {
    for (int k = 0; k <= N; ++k) ellipse.inside[At(k)] = complex(0.0, 0.0);
    change = error = 0.0;
    status = 1;
    return;
  }

  const Series old = ellipse.inside;
  const double Ke = ellipse.ke, K = b.Kout, eta0 = ellipse.eta0;
  // The inside series carries 2 c_0: half the constant goes to c_0.
  ellipse.inside[0] = complex((Ke - K) * b.A0 * 0.5 / K, 0.0);
  for (int k = 1; k <= N; ++k) {
    const auto kk = At(k);
    // Terms that the outside series leaves out (k eta >= 500) are cleared on both sides.
    if (2.0 * k * eta0 >= maxexp) {
      ellipse.inside[kk] = ellipse.outside[kk] = complex(0.0, 0.0);
      continue;
    }
    const double ch = std::cosh(k * eta0), sh = std::sinh(k * eta0);
    const complex in((Ke - K) * (b.C[kk] / M) / (K * ch + Ke * sh), (Ke - K) * (b.S[kk] / M) / (K * sh + Ke * ch));
    const double E = std::exp(2.0 * k * eta0);
    ellipse.inside[kk] = in;
    ellipse.outside[kk] = complex(in.real() * (1.0 - E), -in.imag() * (1.0 + E));
  }
  change = Change(ellipse.inside, old, N, scale);

  // Heads on both sides of each control point.
  error = 0.0;
  const AquiferData& aquifer = store.AQUIFERDATA;
  for (int s = 0; s < M; ++s) {
    const auto ss = At(s);
    complex outside, inside, W;
    OMEGAOUTSIDE(b.x[ss], b.y[ss], ellipse.fe, ellipse.outside.data(), N, outside, W, -1, 0, ellipse.subtype,
                 ellipse.etar);
    OMEGAINSIDE(b.x[ss], b.y[ss], ellipse.fe, ellipse.inside.data(), N, inside, W, -1, 0);
    const double phiOut = b.V[ss] + outside.real();
    const double phiIn = b.V[ss] + inside.real();
    const double err = Ke > 0.0 ? HeadOf(Ke, aquifer, phiIn) - HeadOf(K, aquifer, phiOut) : phiIn;
    RecordError(ellipse, s, err, error);
  }
  Finish(ellipse, error, status);
}

void ELLP2SOL(Store& store, int e, double scale, double& change, double& error, int& status, InfluenceCache* cache) {
  EllipseRecord& ellipse = store.ELLIPSEDATA(e);
  change = error = 0.0;
  const BoundaryField b = SampleBoundary(store, e, cache);
  const int N = b.N, M = b.M;
  if (b.dry) {
    status = 1;
    return;
  }
  const double K = b.Kout, eta0 = ellipse.eta0;
  const AquiferData& aquifer = store.AQUIFERDATA;
  const bool lake = ellipse.subtype == kEllipseLake;
  // The logarithmic term of a lake vanishes on the confocal ellipse through the reference
  // point: with that point on the shore the lake's discharge is undetermined.
  if (lake && std::abs(eta0 - ellipse.etar) < zero_dist) {
    LogRecord(fio::Record() << "reference point on the shore of elliptical lake" << e);
    status = -1;
    return;
  }

  const Series old = ellipse.outside;
  if (lake)
    ellipse.outside[0] = complex((POTENTIALFROMHEAD(K, aquifer, ellipse.he) - b.A0) / (eta0 - ellipse.etar), 0.0);
  else
    ellipse.outside[0] = complex(ellipse.qe / (2.0 * pi), 0.0);
  for (int k = 1; k <= N; ++k) {
    const auto kk = At(k);
    // Terms with k eta0 >= 500 are left out of the outside series on and beyond the shore.
    if (k * eta0 >= maxexp) {
      ellipse.outside[kk] = complex(0.0, 0.0);
      continue;
    }
    const double grow = std::exp(k * eta0);
    ellipse.outside[kk] = complex(-2.0 * b.C[kk] * grow / M, -2.0 * b.S[kk] * grow / M);
  }
  change = Change(ellipse.outside, old, N, scale);

  // Heads along the shore: the lake's own head, or for a reservoir their running mean.
  double mean = 0.0;
  for (int s = 0; s < M; ++s) {
    const auto ss = At(s);
    complex outside, W;
    OMEGAOUTSIDE(b.x[ss], b.y[ss], ellipse.fe, ellipse.outside.data(), N, outside, W, -1, 0, ellipse.subtype,
                 ellipse.etar);
    const double h = HeadOf(K, aquifer, b.V[ss] + outside.real());
    double err = 0.0;
    if (lake) {
      err = h - ellipse.he;
    } else {
      mean = (mean * s + h) / (s + 1);
      err = mean - h;
    }
    RecordError(ellipse, s, err, error);
  }
  Finish(ellipse, error, status);
}

}  // namespace tovel
