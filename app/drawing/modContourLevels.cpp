// The natural contour interval of a value range.
#include <array>
#include <cmath>

#include "drawing/modContour.h"
#include "model/messages.h"
#include "platform/vbruntime.h"

namespace korvane::modContour {

void NaturalContours(const State& st, double zMin, double zMax, double& interval, double& firstLevel) {
  const double range = zMax - zMin;
  if (!(range > 0.0) || !std::isfinite(range)) return;
  const double p = vb::RoundHalfEven(std::log(range / 16.0) / 2.302585093 - 0.5);
  // Candidates 1, 2, 2.5, 5, 10, 20, 25, 50, ... times 10^p; the last that comes strictly
  // nearer to 12 contours wins.
  constexpr std::array<double, 4> kFactors{2.0, 1.25, 2.0, 2.0};
  double candidate = std::pow(10.0, p);
  for (std::size_t k = 0;; ++k) {
    const double next = candidate * kFactors[k % kFactors.size()];
    if (!(std::fabs(range / next - 12.0) < std::fabs(range / candidate - 12.0))) break;
    candidate = next;
  }
  interval = candidate;
  const double quotient = zMin / interval;
  if (!std::isfinite(quotient)) {
    MsgBox(st, "An undefined error occured in NaturalContours routine.");
    return;
  }
  // Rounded in the double range, which holds every quotient a value range can give.
  if (vb::RoundHalfEven(quotient) == quotient) {
    firstLevel = zMin;
  } else {
    firstLevel = vb::RoundHalfEven(quotient - 0.5) * interval + interval;
  }
}

}  // namespace korvane::modContour
