/*
 * Tabulates the real influence of each Chebyshev term of a line element at the element's own
 * control points. The first request for a flag value builds the F and G coefficients, takes the
 * positions from GET_CONTROL and sums each term by Clenshaw's recurrence; later requests return
 * the same static pair. A table row fits only points made with the same order and flag.
 */
#include "elements/linecontrol.h"

#include <cmath>
#include <cstddef>
#include <vector>

#include "base/constants.h"
#include "base/index.h"
#include "base/precision.h"
#include "elements/line.h"
#include "elements/series.h"

namespace tovel {

namespace {

struct ControlPair {
  ControlTable phi, dphi;
};

const ControlPair& Tables(int flag) {
  static const auto build = [](int f) {
    ControlPair pair;
    FGTables fg;
    F_AND_G(fg);
    REALCLEN(pair.phi, pair.dphi, fg, {lorder[1], lorder[2], lorder[3], lorder[4], lorder[5]}, f);
    return pair;
  };
  if (flag != 0) {
    static const ControlPair scaled = build(1);
    return scaled;
  }
  static const ControlPair unscaled = build(0);
  return unscaled;
}

// cos(pi (j - 0.5) / n) for j = 1..n of every count n = 1..maxlinecontrol, row n from
// n (n - 1) / 2: the control points of every element and pass take them from here.
const std::vector<double>& ControlCosines() {
  static const std::vector<double> table = [] {
    std::vector<double> t;
    for (int n = 1; n <= maxlinecontrol; ++n)
      for (int j = 1; j <= n; ++j) t.push_back(std::cos(pi * (j - 0.5) / n));
    return t;
  }();
  return table;
}

}  // namespace

void GET_CONTROL(ControlPositions& X, int& n, int order, int flag) {
  n = static_cast<int>(3.0 * (order + 1));
  if (n > maxlinecontrol) n = maxlinecontrol;
  if (n <= 0) return;
  const double s = flag != 0 ? 1.0 - move_control : 1.0;
  // Rows 1 to n - 1 fill the n (n - 1)/2 entries before row n; order 2 has n = 9 and starts at
  // entry 36.
  const double* cosine = ControlCosines().data() + static_cast<std::ptrdiff_t>(n) * (n - 1) / 2;
  for (int j = 1; j <= n; ++j) X[At(j)] = s * cosine[j - 1];
}

void REALCLEN(ControlTable& PHI, ControlTable& DPHI, const FGTables& fg, const std::array<int, 5>& orders, int flag) {
  ControlPositions X{};
  std::array<double, maxorder + 1> A{}, B{};
  for (const int N : orders) {
    if (N < 1 || N > maxorder) continue;
    int n = 0;
    GET_CONTROL(X, n, N, flag);
    for (int i = 1; i <= n; ++i) {
      // The absolute value keeps the real part of the logarithm, which gives the principal value
      // on the element. The cosines stay strictly inside -1..1, so L and d are finite.
      const double L = std::log(std::abs((X[i] - 1.0) / (X[i] + 1.0)));
      const double d = 2.0 / ((X[i] - 1.0) * (X[i] + 1.0));
      for (int k = 0; k <= N; ++k) {
        for (int j = 0; j < k; ++j) {
          A[j] = fg.F[k][j];
          B[j] = fg.G[k][j];
        }
        // Adds L T_k', whose coefficients fall where k - j is odd and G is zero, so overwriting
        // loses nothing. For k = 3, T_3' = 6 T_2 + 3 T_0 gives B[2] = 6L and B[0] = 3L.
        for (int j = k - 1; j >= 1; j -= 2) B[j] = 2.0 * k * L;
        if (k % 2 == 1) B[0] = k * L;
        A[k] = L;
        B[k] = d;
        DPHI(i, k, N) = R_CLENSHAW(k, X[i], B.data());
        PHI(i, k, N) = R_CLENSHAW(k, X[i], A.data());
      }
    }
  }
}

const ControlTable& CONTROLPHI(int flag) { return Tables(flag).phi; }
const ControlTable& CONTROLDPHI(int flag) { return Tables(flag).dphi; }

}  // namespace tovel
