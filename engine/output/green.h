// The breakthrough at a sink of a unit pulse released upstream: a one-dimensional
// advection-dispersion solution with first-order mass exchange, known in the Laplace domain
// (FS) and inverted numerically on a fixed Talbot contour (GREEN).
#pragma once

#include <complex>
#include <vector>

namespace tovel {

// The constants of the breakthrough curves and the values of the current location.
struct BreakthroughSettings {
  int noutput = 1201;            // output times
  double firstexponent = -2.0;   // the first output time is 10^firstexponent
  double lastexponent = 4.0;     // kept; the output times follow from the count
  int perdecade = 200;           // output times per decade
  double rateshift = 0.0;        // added to the Laplace variable
  int digits = 6;                // relative tolerance 10^(-0.301 - digits)
  double floor = 1e-10;          // values below it count as zero
  int nodeexponent = 14;         // at most 2^nodeexponent contour nodes
  double rootexponent = 0.5;
  double variation = 0.45;       // coefficient of variation of the travel time
  double a = 1800.0;             // exchange coefficients: q(s) = a b s / (a s + b)
  double b = 0.03487723137721114;
  double X = 0.0;                // distance factor of the current location
  double shift = 0.0;            // beta^2 / 4 of the current location
  int capacity = 16384;          // size of the node table
};

// The Laplace-domain concentration at s: exp(-X w^rootexponent), w = s' + q(s') + shift,
// s' = s + rateshift; 0 where the exponent falls below -650.
std::complex<double> FS(std::complex<double> s, const BreakthroughSettings& d);

// Status of GREEN.
enum GreenStatus : int {
  kGreenNegativeTime = -1,
  kGreenConverged = 0,
  kGreenBelowFloor = 1,     // the last two levels both below the absolute floor
  kGreenNodeLimit = 2,      // the node limit reached unconverged
  kGreenInvalidLimit = 3,   // the node limit outside 8 .. the table's capacity
};

// f = the inverse Laplace transform of FS at t > 0, by the fixed Talbot contour
// s(theta) = lambda (theta cot theta + i theta), lambda = 6/t, its trapezoidal sums refined by
// doubling the nodes (from 4) until two levels agree within the tolerance; the nodes of
// coarser levels are kept in the caller's table and reused. t <= 0 gives f = 0.
void GREEN(double& f, double t, const BreakthroughSettings& d, std::vector<std::complex<double>>& nodes, int& status);

}  // namespace tovel
