// Influence values of a line element on itself at its control points: for order N, control
// point X_i (cosine-spaced, three per coefficient) and function index k,
//   CONTROLPHI(i, k, N)  = Re Phi_k(X_i) = principal value of the integral of T_k(t)/(t - X_i),
//   CONTROLDPHI(i, k, N) = Re Phi_k'(X_i).
#pragma once

#include <array>
#include <vector>

#include "base/index.h"
#include "base/store.h"

namespace tovel {

// Control-point table (1:93, 0:30, 1:30), indexed by control point, function index and the
// line order value N (not the precision class).
class ControlTable {
 public:
  ControlTable() : values_(At(kPoints * kTerms * kOrders), 0.0) {}
  double operator()(int i, int k, int N) const { return values_[index(i, k, N)]; }
  double& operator()(int i, int k, int N) { return values_[index(i, k, N)]; }

 private:
  static constexpr int kPoints = maxlinecontrol + 1;
  static constexpr int kTerms = maxorder + 1;
  static constexpr int kOrders = maxorder + 1;
  static std::size_t index(int i, int k, int N) {
    return At(i + kPoints * (k + kTerms * N));
  }
  std::vector<double> values_;
};

// Control positions of a line element: n = trunc(3 (order + 1)) points, at most 93 (none for
// n <= 0), X(j) = s cos(pi (j - 0.5)/n) for j = 1..n, running from near +1 to near -1, with
// s = 0.975 for a nonzero flag (no point closer to an end than 2.5 % of the half length) and
// s = 1 for flag 0. The one formula for the solves and the tables built on their points.
using ControlPositions = std::array<double, maxlinecontrol + 1>;  // 1..93
void GET_CONTROL(ControlPositions& X, int& n, int order, int flag);

// Fills PHI and DPHI for the line orders of precision classes 1..5 (orders[0..4]) at the
// control points of the given control-point flag (nonzero: scaled by 0.975 away from the ends).
void REALCLEN(ControlTable& PHI, ControlTable& DPHI, const FGTables& fg, const std::array<int, 5>& orders, int flag);

// The process-wide tables of the class orders 2, 5, 10, 20, 30 for control-point flag 0 or
// nonzero, built on first use and never changed.
const ControlTable& CONTROLPHI(int flag);
const ControlTable& CONTROLDPHI(int flag);

}  // namespace tovel
