// Elliptical coordinates of a point in an ellipse's own frame (centre at the origin, long
// axis along x), for the focal distance f: psi the angular and eta the radial coordinate.
#pragma once

namespace tovel {

void GETXANDY(double f, double psi, double eta, double& x, double& y);
void GETPSIANDETA(double f, double& psi, double& eta, double x, double y);

}  // namespace tovel
