#include "output/distance.h"

#include <algorithm>
#include <cmath>

#include "base/constants.h"

namespace tovel {

namespace {

constexpr double kZeroDistance = 1e-10;

// The angle of a triangle from its cosine; rounding can carry the cosine of a point on the
// line through the element just outside [-1, 1].
double AngleOf(double cosine) { return std::acos(std::clamp(cosine, -1.0, 1.0)); }

}  // namespace

void DISTANCE(complex p, complex z1, complex z2, int& endflag, complex& foot, double& distance) {
  const double d1 = std::abs(p - z1);
  const double d2 = std::abs(p - z2);
  endflag = 1;
  if (d1 < kZeroDistance || d2 < kZeroDistance) {
    foot = d1 <= d2 ? z1 : z2;
    distance = 0.0;
    return;
  }
  const double L = std::abs(z2 - z1);
  if (L < kZeroDistance) {  // an element without length is its end point
    foot = z1;
    distance = d1;
    return;
  }
  const double alpha2 = AngleOf((d2 * d2 + L * L - d1 * d1) * 0.5 / d2 / L);
  const double alpha1 = AngleOf((d1 * d1 + L * L - d2 * d2) * 0.5 / d1 / L);
  endflag = 0;
  distance = d2 * std::sin(alpha2);
  foot = z1 + (z2 - z1) * (d1 * std::cos(alpha1) / L);
  if (alpha2 > 0.5 * pi) {
    endflag = 1;
    distance = d2;
    foot = z2;
  }
  if (alpha1 > 0.5 * pi) {
    endflag = 1;
    distance = d1;
    foot = z1;
  }
}

}  // namespace tovel
