// Distances of points to segments and crossings of segments, lines, circles and ellipses,
// with the test whether the outlines of two ellipses cross. Output arguments that an
// operation does not set keep what the caller passed in; crossings that are "rounded" pass
// through the coordinate format.
#pragma once

#include "common/georecords.h"
#include "geometry/geometrystate.h"

namespace korvane::modGeometry {

// Distance from p to the segment ab and its nearest point (rounded); true when the distance is
// at most tol. Within tol of an end point only the distance is set.
bool NearestPointOnSegment(const CommonState& st, double px, double py, double ax, double ay,
                           double bx, double by, double tol, double& distance, double& x,
                           double& y);
// True when p lies within tol of the segment ab.
bool PointNearSegment(double px, double py, double ax, double ay, double bx, double by, double tol);

// True when segment 1-2 crosses segment 3-4 strictly inside both; (x, y) is always set to the
// rounded crossing of the two lines (point 1 for parallel segments).
bool IntersectSegments(const CommonState& st, double x1, double y1, double x2, double y2, double x3,
                       double y3, double x4, double y4, double& x, double& y);
// The rounded crossing of the two infinite lines; point 1 when they are parallel.
void IntersectLines(const CommonState& st, double x1, double y1, double x2, double y2, double x3,
                    double y3, double x4, double y4, double& x, double& y);

// The line parameters t1 >= t2 at which the line through points 1 and 2 meets the circle
// (point 1 at 0, point 2 at 1); false, outputs untouched, when the line misses it or the
// segment has no length. The constant term of the quadratic is formed from point 1's offset
// from the centre, so that a small circle far from the origin keeps its precision.
bool SegmentCircleRoots(double x1, double y1, double x2, double y2, double cx, double cy, double r, double& t1,
                        double& t2);
// Crossings of the segment 1-2 with a circle strictly inside the segment: a for the larger root
// of the line parameter, b for the smaller, (0, 0) for a root outside the segment. A tangent
// gives the same point twice. No output is set when the line misses the circle.
bool IntersectSegmentCircle(const CommonState& st, double x1, double y1, double x2, double y2,
                            double cx, double cy, double r, double& xa, double& ya, double& xb,
                            double& yb);
// The same for an ellipse (a >= b required). A root outside the segment comes back as the
// ellipse centre; when the line misses the ellipse the outputs are the segment's end points.
bool IntersectSegmentEllipse(const CommonState& st, double x1, double y1, double x2, double y2,
                             const EllipseRecord& ellipse, double& xa, double& ya, double& xb,
                             double& yb);
// Meeting points of two circles (not rounded); tangent circles give two equal points. False,
// outputs untouched, for circles apart, one inside the other, or concentric.
bool IntersectCircles(double x1, double y1, double r1, double x2, double y2, double r2, double& xa,
                      double& ya, double& xb, double& yb);

// True when the outlines of the two ellipses cross or touch; false when they lie apart or one
// lies wholly inside the other. Invalid ellipses (axes not positive and finite) show the
// module's error message and give false.
bool CheckEllipseIntersection(const CommonState& st, const EllipseRecord& e1,
                              const EllipseRecord& e2);

// The Sturm sequence of the monic quartic y^4 + A y^3 + B y^2 + C y + D.
double SturmQuartic(double y, double A, double B, double C, double D);
double SturmCubic(double y, double A, double B, double C);
double SturmQuadratic(double y, double A, double B, double C, double D);
double SturmLinear(double y, double t1, double t2, double t3, double t4, double t5, double t6);
double SturmConstant(double t1, double t2, double t3, double t4, double t5, double t6);

}  // namespace korvane::modGeometry
