// Head and specific discharge from the discharge potential (Dupuit-Forchheimer).
#pragma once

#include "base/store.h"
#include "elements/complexmath.h"

namespace tovel {

// Conductivity at or below which a point holds no groundwater.
inline constexpr double kNoConductivity = 1e-10;

// Head h above the aquifer base and specific discharge (qx, qy) from the potential phi and
// the complex discharge W = Qx - iQy, for the local conductivity K and aquifer thickness H:
//  - aquifer type 2 (flow in a vertical plane): h = phi/(K H), q = (Re W, -Im W)/H;
//  - type 1, confined (phi >= K H^2/2): h = (phi + K H^2/2)/(K H), q = (Re W, -Im W)/H;
//  - type 1, unconfined (0 < phi < K H^2/2): h = sqrt(2 phi/K), q = (Re W, -Im W)/h;
//  - type 1, phi <= 0: dry, h = -1 and q = 0.
// A type-1 aquifer without thickness (H <= 0) has no top and is unconfined for every positive
// phi. Where no head is defined (K <= 1e-10, a type-2 aquifer without thickness, another
// aquifer type) the point is reported like a dry one: h = -1, q = 0.
void HEADQ(double K, const AquiferData& aquifer, double phi, complex W, double& h, double& qx, double& qy);

// The head alone of HEADQ.
double HeadOf(double K, const AquiferData& aquifer, double phi);

// Discharge potential of a head h above the base with local conductivity K: aquifer type 2
// K H h; type 1 K H h - K H^2/2 when h >= H, else K h^2/2; other types 0.
double POTENTIALFROMHEAD(double K, const AquiferData& aquifer, double h);

}  // namespace tovel
