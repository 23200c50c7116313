/*
 * Checks that HEADQ turns a potential phi and a complex discharge W into a head and the flow
 * components qx and qy. A table of cases selects the branches by aquifer type, conductivity,
 * thickness and phi, and one loop runs them all; a second test steps across the aquifer top, where
 * two formulas meet. Where there is a head, the expected flows are Re W and -Im W over the
 * saturated thickness.
 */
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

#include "elements/headq.h"

namespace {

using namespace tovel;

// An expected h of -1 together with zero qx and qy stands for a point without a head.
struct Case {
  const char* name;
  int type;
  double K, H, phi;
  double h, qx, qy;  // expected for W = (3, -4)
};

TEST(HeadQ, DupuitBranches) {
  const double sq = std::sqrt(2.0 * 12.5 / 1.0);
  const std::vector<Case> cases = {
      // Confined: phi = K H h - K H^2/2.
      {"confined", 1, 1.0, 10.0, 150.0, 20.0, 0.3, 0.4},
      {"at the aquifer top", 1, 1.0, 10.0, 50.0, 10.0, 0.3, 0.4},
      {"just below the top", 1, 1.0, 10.0, std::nextafter(50.0, 0.0), std::sqrt(2.0 * std::nextafter(50.0, 0.0)),
       3.0 / std::sqrt(2.0 * std::nextafter(50.0, 0.0)), 4.0 / std::sqrt(2.0 * std::nextafter(50.0, 0.0))},
      // Unconfined: phi = K h^2/2.
      {"unconfined", 1, 1.0, 10.0, 12.5, 5.0, 3.0 / sq, 4.0 / sq},
      {"unconfined K 4", 1, 4.0, 10.0, 8.0, 2.0, 1.5, 2.0},
      {"no saturated thickness", 1, 1.0, 10.0, 0.0, -1.0, 0.0, 0.0},
      {"dry", 1, 1.0, 10.0, -3.0, -1.0, 0.0, 0.0},
      {"no top", 1, 2.0, 0.0, 9.0, 3.0, 1.0, 4.0 / 3.0},
      // Flow in a vertical plane: phi = K H h.
      {"vertical", 2, 2.0, 5.0, 30.0, 3.0, 0.6, 0.8},
      {"vertical negative", 2, 2.0, 5.0, -30.0, -3.0, 0.6, 0.8},
      {"vertical without thickness", 2, 2.0, 0.0, 30.0, -1.0, 0.0, 0.0},
      // No conductivity, or an unknown aquifer type: no head.
      {"K zero", 1, 0.0, 10.0, 50.0, -1.0, 0.0, 0.0},
      {"K at the limit", 2, 1e-10, 10.0, 50.0, -1.0, 0.0, 0.0},
      {"vertical K zero", 2, 0.0, 10.0, 50.0, -1.0, 0.0, 0.0},
      {"other type", 3, 1.0, 10.0, 50.0, -1.0, 0.0, 0.0},
  };
  for (const Case& c : cases) {
    AquiferData aquifer;
    aquifer.type = c.type;
    aquifer.thickness = c.H;
    // No case expects 99, so an output left unwritten fails.
    double h = 99.0, qx = 99.0, qy = 99.0;
    HEADQ(c.K, aquifer, c.phi, complex(3.0, -4.0), h, qx, qy);
    EXPECT_NEAR(h, c.h, 1e-14 * std::abs(c.h)) << c.name;
    EXPECT_NEAR(qx, c.qx, 1e-14) << c.name;
    EXPECT_NEAR(qy, c.qy, 1e-14) << c.name;
  }
}

TEST(HeadQ, ContinuousAtTheAquiferTop) {
  AquiferData aquifer;
  aquifer.thickness = 10.0;
  double hBelow, hAbove, qx, qy;
  // The two formulas meet at phi = K H^2/2 = 3 * 100/2 = 150. A shift of 1.5e-10 in phi moves h by
  // that over K H = 30, about 5e-12, well within 1e-9.
  HEADQ(3.0, aquifer, 150.0 * (1.0 - 1e-12), complex(1.0, 0.0), hBelow, qx, qy);
  HEADQ(3.0, aquifer, 150.0 * (1.0 + 1e-12), complex(1.0, 0.0), hAbove, qx, qy);
  EXPECT_NEAR(hBelow, 10.0, 1e-9);
  EXPECT_NEAR(hAbove, 10.0, 1e-9);
}

}  // namespace
