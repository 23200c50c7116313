// Whether two ellipses intersect and, when they do not, whether one lies inside the other.
//
// Ellipse 2 is written as a conic in the frame of ellipse 1; eliminating x with ellipse 1
// leaves a quartic in y whose real roots within the height -b1..b1 of ellipse 1 are the
// heights of the intersection points, and a Sturm sequence counts them. When it counts none,
// the vertices and centres of both ellipses must agree with one lying inside the other or
// both apart; symmetric crossings give double roots that the count can miss, and the points
// reveal them. Ellipses of the same axis ratio and parallel axes (two circles among them)
// make the quartic degenerate; they are decided exactly, as two circles after the map that
// turns ellipse 1 into the unit circle.
#pragma once

#include <complex>

namespace tovel {

// Semi-axes a (along the ellipse's own x axis) and b, axis angle theta in degrees
// counter-clockwise from the x axis, centre c = x + iy. intersects is always written (true -1,
// false 0); contained only when intersects is false: true when one ellipse lies inside the
// other, false when they lie apart.
void ELLINTERSECTION(double a1, double b1, double theta1, std::complex<double> c1, double a2,
                     double b2, double theta2, std::complex<double> c2, int& intersects,
                     int& contained);

// Members of the Sturm sequence of the monic quartic t^4 + P3 t^3 + P2 t^2 + P1 t + P0.
double F0(double t, double P3, double P2, double P1, double P0);
double F1(double t, double P3, double P2, double P1);
double F2(double t, double P3, double P2, double P1, double P0);
double F3(double t, double A, double B, double C, double D, double E, double F);
double F4(double A, double B, double C, double D, double E, double F);

}  // namespace tovel
