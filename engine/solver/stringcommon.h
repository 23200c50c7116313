// What the string solves share: the specified value along an element, points on it, the
// discharge components along it and the evaluation masks of the local solves.
#pragma once

#include "base/store.h"
#include "elements/omegaw.h"

namespace tovel {

// P(X) = sum p(k) X^k over k = 0..degree (the centre value plus the half difference times X
// for degree 1).
double SpecifiedValue(const LineRecord& line, double X);

// The point at local coordinate X, moved by offset times i (z2 - z1) (to the left for a
// positive offset).
complex OnElement(const LineRecord& line, double X, double offset = 0.0);

// Discharge components of W = Qx - iQy along the element's left normal and along the element
// from z1 to z2.
double NormalDischarge(const LineRecord& line, complex W);
double TangentialDischarge(const LineRecord& line, complex W);

// The masks of the local solves, from the ALLACTIVE state:
// the potential of every element except e;
void OthersPotential(EVALMASK& mask, int e);
// the discharge of every element except e;
void OthersDischarge(EVALMASK& mask, int e);
// the potential of e alone.
void ElementOnly(EVALMASK& mask, int e);

}  // namespace tovel
