/*
 * Checks the control-point tables of a line element against quadrature. For control point i,
 * Chebyshev degree k and order N, one table holds the principal value of the integral of T_k(t)/(t
 * - X) and the other its derivative in X. PrincipalValue supplies the expected values, and
 * differences of it the derivatives. The shared tables are tested for both flags, then a pair
 * filled for chosen orders.
 */
#include <gtest/gtest.h>

#include "elementcheck.h"
#include "elements/linecontrol.h"
#include "linefixture.h"

namespace tovel {
namespace {

using elementcheck::ChebyshevT;
using elementcheck::ChebyshevTPrime;
using elementcheck::Integrate;

// Principal value of the integral of T_k(t)/(t - X) over (-1, 1): the smooth difference
// quotient by quadrature plus T_k(X) ln((1 - X)/(1 + X)).
double PrincipalValue(int k, double X) {
  const double smooth = Integrate([&](double t) {
    // At t = X the quotient is 0/0; its limit T_k'(X) takes its place.
    return t == X ? ChebyshevTPrime(k, X) : (ChebyshevT(k, t) - ChebyshevT(k, X)) / (t - X);
  }, -1.0, 1.0, 1, 40);
  return smooth + ChebyshevT(k, X) * std::log((1.0 - X) / (1.0 + X));
}

TEST(ControlTablesTest, HoldTheInfluenceOfAnElementOnItself) {
  for (const int flag : {0, 1}) {
    const ControlTable& phi = CONTROLPHI(flag);
    const ControlTable& dphi = CONTROLDPHI(flag);
    const double s = flag != 0 ? 0.975 : 1.0;
    for (const int N : {2, 5, 10, 20, 30}) {
      const int n = 3 * (N + 1);
      for (int i = 1; i <= n; i += (N > 10 ? 7 : 1)) {
        const double X = s * std::cos(elementcheck::kPi * (i - 0.5) / n);
        // The step shrinks with the distance to the nearer end, so X - 2h and X + 2h stay inside
        // (-1, 1), where the logarithm is finite.
        const double h = 1e-4 * (1.0 - std::abs(X));
        for (int k = 0; k <= N; ++k) {
          SCOPED_TRACE(testing::Message() << "flag " << flag << " N " << N << " i " << i << " k " << k);
          EXPECT_NEAR(phi(i, k, N), PrincipalValue(k, X), 1e-11);
          const double fd = (-PrincipalValue(k, X + 2 * h) + 8 * PrincipalValue(k, X + h) -
                             8 * PrincipalValue(k, X - h) + PrincipalValue(k, X - 2 * h)) / (12 * h);
          EXPECT_NEAR(dphi(i, k, N), fd, 1e-6 * (1.0 + std::abs(fd)));
        }
      }
      // No entries beyond the control points of the order.
      if (n < 93) {
        EXPECT_EQ(phi(n + 1, 1, N), 0.0);
      }
    }
    EXPECT_EQ(phi(1, 1, 3), 0.0);  // orders that are no class order stay empty
  }
}

TEST(ControlTablesTest, RealclenFillsTheOrdersItIsGiven) {
  ControlTable phi, dphi;
  REALCLEN(phi, dphi, linefixture::Tables(), {3, 7, 0, 0, 0}, 1);
  const ControlTable& shared = CONTROLPHI(1);
  // Order 3 has 3 * 4 = 12 control points and order 7 has 24, so phi(24, 7, 7) is the last point
  // at the highest degree.
  EXPECT_NE(phi(5, 2, 3), 0.0);
  EXPECT_NE(phi(24, 7, 7), 0.0);
  EXPECT_EQ(phi(1, 1, 2), 0.0);
  EXPECT_NEAR(phi(4, 2, 3), PrincipalValue(2, 0.975 * std::cos(elementcheck::kPi * 3.5 / 12)), 1e-11);
  EXPECT_NE(shared(1, 1, 2), 0.0);
}

}  // namespace
}  // namespace tovel
