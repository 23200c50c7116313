// Elliptical coordinates of a point in an ellipse's own frame (centre at the origin, long
// axis along x), for the focal distance f: psi the angular and eta the radial coordinate.
#pragma once

#include "base/store.h"

namespace tovel {

void GETXANDY(double f, double psi, double eta, double& x, double& y);
void GETPSIANDETA(double f, double& psi, double& eta, double x, double y);

// Radial elliptical coordinate of the reference point for ellipse e (its etar): the vector
// from the centre to the reference point turned by minus the axis angle.
double ELLIPSEREFERENCEETA(const EllipseRecord& e, const FarFieldData& far);

}  // namespace tovel
