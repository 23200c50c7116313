// Simpler shapes fitted to a ring, for the simplification dialog and the conversion of basemap
// polygons: an ellipse, a circle and the convex hull. Each node of a fit stands for the share of
// the outline nearest to it: half the edges on either side, over the perimeter.
#pragma once

#include <vector>

#include "common/georecords.h"
#include "geometry/geometrystate.h"

namespace korvane::modGeometry {

// The ellipse at the ring's centroid with the ring's area, its semi-axis a along the ring's
// longest chord, whose length is chosen to minimise the weighted squared misfit of the nodes;
// misfit is the weighted sum of ((u/a)^2 + (v/b)^2 - 1)^2. On failure (no positive axis, or
// the cross semi-axis longer than a) a message shows, the ellipse is all zero and misfit is
// left as it was. A node on the long axis through the centroid tells nothing about b and is
// left out of the fit.
void FitEllipseToPolygon(const CommonState& st, EllipseRecord& ellipse, const PolygonRecord& ring,
                         double& misfit);
// The circle of the ring's area at its centroid; misfit is the weighted sum of
// (squared distance to the centre - r^2)^2.
void FitCircleToPolygon(CircleRecord& circle, const PolygonRecord& ring, double& misfit);
// The convex hull of the ring's nodes by gift wrapping: a closed counter-clockwise ring with
// rounded nodes. The ring is not changed. When the walk cannot close, "convex hull failed"
// shows and the hull is the ring itself.
void CalcConvexHull(const CommonState& st, PolygonRecord& hull, const PolygonRecord& ring);

// The real roots of X^3 + B X^2 + C X + D: one by Cardano's formula when the discriminant is
// positive, otherwise all three, repeated roots as often as they occur, by the trigonometric
// form; each polished by Newton steps.
std::vector<double> RealCubicRoots(double B, double C, double D);

}  // namespace korvane::modGeometry
