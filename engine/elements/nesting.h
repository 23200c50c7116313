// Nesting of inhomogeneities: the orders in which point evaluation visits polygonal
// inhomogeneities, circles and ellipses (a containing element before the elements inside
// it, so that the last one found to contain a point is the innermost) and the containment
// test of closed strings.
//
// Containment of a point in a closed string is the sum of the angles under which its line
// elements are seen, above 0.99 * 2pi: +2pi inside a boundary that runs counter-clockwise.
// ORIENTBOUNDARIES (orientation.h) makes every boundary that relies on this run
// counter-clockwise once the input is complete, so the tests here and in the point
// evaluation hold for either input direction.
#pragma once

#include <vector>

#include "base/store.h"
#include "elements/complexmath.h"

namespace tovel {

// 0.99 * 2pi: an angle sum above it puts the point inside.
inline constexpr double kInsideAngle = 6.220353454107791;

// Distance within which two end points of line elements coincide.
inline constexpr double kCoincide = 1e-10;

// Im log((Z - 1)/(Z + 1)) of one line element at z, Z the local coordinate: the angle under
// which the element is seen, with z moved off the end points exactly as OW_LINE moves it (its
// angle output is the same value).
double WINDINGANGLE(complex z, const LineRecord& line);

// Gives every line element of every string its kind from the string type (LINEKIND).
void SETLINEKINDS(Store& store);

// Polygonal inhomogeneities (strings of type 1): nesting.kOrder by decreasing conductivity
// (ties to the lower number) and nesting.nestOrder from outside in. Boundary elements that
// coincide with an element of an inhomogeneity earlier in the conductivity order, or with an
// element of a LEAKYWALL string, get edgeon = 0. Both lists hold one entry per inhomogeneity
// string (1-based, index 0 unused).
void ORDERINH(Store& store, NestingData& nesting);

// 1 when string s lies inside another inhomogeneity string that is not yet placed, else 0.
// The test point is the first vertex of s that is no vertex of the other string and does not
// lie on its boundary, else the midpoint of the first element of s that lies neither on a
// vertex nor on the boundary of the other string; without such a point s is not inside it.
int CONTAINED(const Store& store, const std::vector<char>& placed, int s);

// 1 when the point lies inside the closed string c (counter-clockwise), else 0.
int ISINSIDE(const Store& store, complex point, int c);

// Circles by decreasing radius, ties to the lower number, and each circle's place in that order.
void ORDCIR(const Store& store, NestingData& nesting);

// Elliptical lakes first in number order, then the other ellipses by decreasing semi-major
// axis, ties to the lower number.
void ORDELLPS(const Store& store, NestingData& nesting);

// Everything point evaluation needs when no solve prepared it: the line kinds, the three
// orders and the FG tables, into the caller's own tables. The one-argument form fills the
// store's NESTINGDATA and FGTABLES.
void INIT_OMEGAW(Store& store, NestingData& nesting, FGTables& fg);
void INIT_OMEGAW(Store& store);

}  // namespace tovel
