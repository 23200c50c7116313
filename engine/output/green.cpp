/*
 * Inverts a Laplace transform numerically: GREEN sums FS along a contour in the complex plane,
 * doubling the nodes until two levels agree. The node table is scratch whose entries hold for one
 * time and one set of settings, so each call refills what it reads.
 */
#include "output/green.h"

#include <algorithm>
#include <cmath>

#include "base/constants.h"
#include "base/index.h"

namespace tovel {

namespace {

using cplx = std::complex<double>;

constexpr double kContour = 6.0;           // lambda t
constexpr double kLeastExponent = -180.0;  // e^(t Re s) of far nodes is taken no smaller
constexpr double kLeastFS = -650.0;

}  // namespace

cplx FS(cplx s, const BreakthroughSettings& d) {
  const cplx sp = s + d.rateshift;
  const cplx q = d.a * d.b * sp / (d.a * sp + d.b);
  const cplx w = sp + q + d.shift;
  const cplx r = std::pow(w, d.rootexponent);
  if (-d.X * r.real() < kLeastFS) return 0.0;
  return std::exp(-d.X * r);
}

void GREEN(double& f, double t, const BreakthroughSettings& d, std::vector<cplx>& nodes, int& status) {
  f = 0.0;
  status = kGreenNegativeTime;
  // Written as a negation so that a NaN time is turned away too.
  if (!(t > 0.0)) return;
  // The range test keeps the shift within an int; other exponents give 0, which the next check
  // rejects.
  const int nmax = d.nodeexponent >= 3 && d.nodeexponent < 31 ? 1 << d.nodeexponent : 0;
  status = kGreenInvalidLimit;
  if (nmax < 8 || nmax > d.capacity) return;
  if (static_cast<int>(nodes.size()) < nmax) nodes.resize(static_cast<std::size_t>(nmax));
  const double tolerance = std::pow(10.0, -0.301 - d.digits);
  const double lambda = kContour / t;
  // The node at angle 0, where s = lambda, with the trapezoidal end weight of one half.
  const double base = 0.5 * FS(lambda, d).real() * std::exp(kContour);

  // nodes[j nmax/n] holds e^(t s) FS(s) (1 + i sigma) of node j of level n: the same angle
  // on every level.
  double previous = 0.0;
  for (int n = 4;; n *= 2) {
    const double h = pi / n;
    const int stride = nmax / n;
    double sum = 0.0;
    for (int j = 1; j < n; ++j) {
      const std::size_t at = At(j * stride);
      // Even nodes were computed one level earlier: with nmax = 16384, node 1 of 4 and node 2 of 8
      // both sit at index 4096.
      if (n == 4 || j % 2 == 1) {
        const double theta = j * h;
        const double cot = 2 * j == n ? 0.0 : std::cos(theta) / std::sin(theta);
        const double thetacot = theta * cot;
        const double sigma = theta + (thetacot - 1.0) * cot;
        const cplx s = lambda * cplx(thetacot, theta);
        const double magnitude = std::exp(std::max(kContour * thetacot, kLeastExponent));
        nodes[at] = magnitude * cplx(std::cos(kContour * theta), std::sin(kContour * theta)) * FS(s, d) *
                    cplx(1.0, sigma);
      }
      sum += nodes[at].real();
    }
    f = lambda / n * (base + sum);
    if (n >= 8) {
      const double change = std::abs(f - previous);
      if (std::max({std::abs(f), std::abs(previous), change}) < d.floor) {
        status = kGreenBelowFloor;
        return;
      }
      // The floor in the denominator prevents division by a vanishing f.
      if (change / std::max(std::abs(f), d.floor) < tolerance) {
        status = kGreenConverged;
        return;
      }
      // Both counts are powers of two, so n meets nmax exactly and the loop ends.
      if (n == nmax) {
        status = kGreenNodeLimit;
        return;
      }
    }
    previous = f;
  }
}

}  // namespace tovel
