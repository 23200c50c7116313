/*
 * Evaluates polynomials, points and discharge components along one element, with X from -1 at z1
 * to 1 at z2, and sets masks separating its contribution from the others'.
 */
#include "solver/stringcommon.h"

#include <algorithm>
#include <cmath>

#include "base/index.h"

namespace tovel {

double SpecifiedValue(const LineRecord& line, double X) {
  // A negative degree counts as 0, leaving the constant term.
  const int d = std::clamp(line.degree, 0, maxpolyorder);
  double value = 0.0, power = 1.0;
  for (int k = 0; k <= d; ++k) {
    value += line.specified[At(k)] * power;
    power *= X;
  }
  return value;
}

complex OnElement(const LineRecord& line, double X, double offset) {
  const complex z1(line.x1, line.y1), z2(line.x2, line.y2);
  const complex dz = z2 - z1;
  // dz keeps its length, so an offset of 0.1 on an element 20 long moves the point by 2.
  return 0.5 * (z1 + z2) + 0.5 * X * dz + offset * complex(0.0, 1.0) * dz;
}

double NormalDischarge(const LineRecord& line, complex W) {
  const double dx = line.x2 - line.x1, dy = line.y2 - line.y1;
  // W.imag() is -Qy, hence the plus sign; the ends must differ.
  return -(W.real() * dy + W.imag() * dx) / std::hypot(dx, dy);
}

double TangentialDischarge(const LineRecord& line, complex W) {
  const double dx = line.x2 - line.x1, dy = line.y2 - line.y1;
  return (W.real() * dx - W.imag() * dy) / std::hypot(dx, dy);
}

void OthersPotential(EVALMASK& mask, int e) {
  ALLACTIVE(mask);
  mask.wantW = 0;
  mask.singleLine = 0;
  mask.E = e;
}

void OthersDischarge(EVALMASK& mask, int e) {
  ALLACTIVE(mask);
  mask.wantOmega = 0;
  mask.E = e;
}

void ElementOnly(EVALMASK& mask, int e) {
  ALLACTIVE(mask);
  mask.wantW = 0;
  mask.circlesOn = mask.ellipsesOn = mask.wellsOn = 0;
  // Turns E from the element left out into the only line evaluated.
  mask.singleLine = 1;
  mask.E = e;
}

}  // namespace tovel
