// What the string solves share: the specified value along an element, points on it, the
// discharge components along it and the evaluation masks of the local solves.
#pragma once

#include <algorithm>
#include <vector>

#include "base/index.h"
#include "base/store.h"
#include "elements/linecontrol.h"
#include "elements/omegaw.h"
#include "solver/influence.h"
#include "solver/stringsolve.h"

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

// The evaluations the local solves of string s will ask for in this pass, one request per
// element of the pass's process: at the control points of the element's order and `flag`,
// placed by points(line, X, n, z), with the mask that mask(m, e) sets.
template <class Points, class Mask>
void ElementRequests(const Store& store, int s, const StringPass& pass, int flag, int site, const Points& points,
                     const Mask& mask, std::vector<ControlRequest>& requests) {
  const StringRecord& string = store.STRINGDATA(s);
  for (int p = 1; p <= string.nlines; ++p) {
    const int e = string.line(p);
    const LineRecord& line = store.LINEDATA(e);
    if (line.process != pass.process) continue;
    ControlPositions X{};
    int n = 0;
    GET_CONTROL(X, n, line.order, flag);
    ControlRequest& request = requests.emplace_back();
    request.site = site;
    request.owner = e;
    request.z.resize(At(std::max(n, 0)));
    points(line, X, n, request.z.data());
    mask(request.mask, e);
  }
}

}  // namespace tovel
