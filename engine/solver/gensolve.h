// The local least-squares solve of one line element and its control points. A string solve
// states one linear condition on the element's own coefficients a(0..N) at each control
// point (the other elements moved to the right-hand side),
//
//   w0 f(X) + s1 w1 (2/L) f'(X) + w2 (discharge term) + s1 w3 (potential term) - lambda = rhs,
//
// with f(X) = sum a(c) T_c(X) and s1 = +1 for a line sink, -1 for a line doublet, and hands
// them to GENSOLVE, which solves them in the least-squares sense subject to up to three end
// constraints (C1 f(-1) = V1, C2 f(+1) = V2, C3 f(+1) - f(-1) = V3) and an optional free
// constant lambda, relaxes the result and reports the change.
#pragma once

#include <array>
#include <vector>

#include "base/store.h"
#include "elements/linecontrol.h"

namespace tovel {

// Control positions of the head lines for the head-line constants: m := the control points
// per unknown of the settings and X(k) = (k - 0.5) 2/m - 1, k = 1..m (X is resized to m + 1,
// index 0 unused). The order does not enter.
void GET_LINECONTROL(std::vector<double>& X, int& m, int order, const SolverSettings& settings);

using PointValues = std::array<double, maxlinecontrol + 1>;  // 1..93

// The conditions of one element: n control points X(1..n) with their right-hand sides and
// weights, the end constraints C1..C3 (index 1..3) and the free constant.
struct LocalConditions {
  int n = 0;
  ControlPositions X{};
  PointValues rhs{}, w0{}, w1{}, w2{}, w3{};
  std::array<int, 4> on{};        // constraint switches, active when nonzero
  std::array<double, 4> value{};  // V1..V3
  int lambdaOn = 0;

  // Every weight array filled with its constant over all 93 entries.
  void weights(double c0, double c1, double c2, double c3);
};

struct LocalOutcome {
  double lambda = 0.0;
  double change = 0.0;    // signed coefficient change of largest magnitude, divided by S
  double residual = 0.0;  // largest control-point residual
  int status = 1;         // 1 solved, 0 singular (the element is left untouched)
};

// Solves element e (with the GET_TYPE flags of its kind) for the conditions c. rhs is
// relaxed in place when the settings relax right-hand sides and relax is set (lowest bit).
// The new coefficients go to the current set, or to the new set under JACOBI. PHI and DPHI
// are the control tables built on the same control points as c.X. The outcome's values are
// left as they were when the system is singular (status 0).
void GENSOLVE(Store& store, int e, int isSink, int hasEnds, int singleEnd, LocalConditions& c, double S, int relax,
              const ControlTable& PHI, const ControlTable& DPHI, int stringType, LocalOutcome& out);

// Sum of a(0..N) times T_c(X) (the element function), and of its derivative d/dX.
double ElementFunction(const double* a, int N, double X);
double ElementFunctionSlope(const double* a, int N, double X);

}  // namespace tovel
