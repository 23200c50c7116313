// Rings derived from rings: reversal, inward offset, the intersection of two rings, removal of
// repeated nodes and Douglas-Peucker thinning. Results written to an out record replace its
// previous content; stored coordinates are rounded to the coordinate format.
#pragma once

#include <vector>

#include "common/georecords.h"
#include "geometry/geometrystate.h"

namespace korvane::modGeometry {

// Reverses the node order in place; the closing node stays equal to node 0 and `area` is kept.
void ReversePolygonNodes(PolygonRecord& ring);

// The ring with every edge moved inward by d (outward for a negative d), in either orientation:
// node i of the result is where the moved edges before and after corner i meet (rounded). A
// zero-length edge is passed over, so repeated nodes get the same moved corner; where the edges
// before and after a corner lie along one line, the corner is the node moved with them. Always
// true.
bool OffsetPolygon(const CommonState& st, const PolygonRecord& ring, PolygonRecord& result,
                   double d);

// The ring that bounds the area common to a and b, clockwise, from node 0 of a where that node
// lies on it: the nodes of each ring inside the other and the crossings of the two boundaries
// (rounded). Shared edges count once; where the common area falls apart in pieces, the piece of
// the largest area. False when the rings do not overlap in an area (c then holds what was
// built, fewer than 4 nodes or no area).
bool IntersectPolygons(const CommonState& st, const PolygonRecord& a, const PolygonRecord& b,
                       PolygonRecord& c);

// Removes repeated nodes (consecutive ones first, then any repeat; the tip of a spike that goes
// out and comes back goes first), keeping the ring closed and never below 4 stored nodes.
void RemoveDuplicatePolygonNodes(PolygonRecord& ring);

// The ring thinned by Douglas-Peucker marking over nodes 0..n-1 with keep as the nodes that
// must stay, then closed with node 0 again. keep needs a flag for every node. misfit is 0.
void SimplifyPolygon(const CommonState& st, PolygonRecord& result, const PolygonRecord& ring,
                     const std::vector<bool>& keep, double tolerance, double& misfit);
// Marks, between first and last, the nodes that survive thinning with this tolerance: the node
// farthest from the chord first..last (the first on a tie) when it lies farther than the
// tolerance, and so on in the two parts on either side of it. Never clears a flag and never
// marks first or last.
void DouglasPeucker(double tolerance, const std::vector<double>& x, const std::vector<double>& y,
                    std::vector<bool>& keep, int first, int last);

}  // namespace korvane::modGeometry
