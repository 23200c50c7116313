// The node operations of rivers. A river keeps four per-node lists beside its nodes (heads,
// depths, extractions, locks); these operations move them with the node list, so nothing
// else edits a river's nodes directly.
#pragma once

#include "model/modelstate.h"

namespace korvane::modRiverNodes {

// Appends a digitised node to river i: coordinates rounded to the coordinate format, head the
// aquifer base, depth and extraction 0, unlocked.
void NewNode(ModelState& st, int river, double x, double y);
// Inserts a node after node k (after the last node: between the last two); (0, 0) is the
// midpoint of that segment. Head, depth and extraction are interpolated from the neighbours
// by the node's position along x (or y for a segment parallel to the y axis); unlocked.
void InsertNode(ModelState& st, int river, int k, double x, double y);
// Deletes node k with its values; nothing when the river has fewer than 3 nodes.
void DeleteNode(ModelState& st, int river, int k);
// Asks for an estimated segment length or a number of partitions per segment and divides every
// segment of river i into equal parts, as inserting the nodes one by one with InsertNode would
// (the heads, depths and extractions of the new nodes interpolated, the new nodes unlocked), in
// one pass over the river. A refused answer, or a length that would need more than 32767 parts
// on a segment, changes nothing.
void RiverDiscretize(ModelState& st, int river);
// Sets and locks the head of node k; an extraction-specified river, or an index or node out
// of range, shows "Error in River::ChangeHeads <i> <k>" and changes nothing.
void ChangeHeads(ModelState& st, int river, int k, double head);
// True when any node of the river is locked.
bool AnyLocked(const ModelState& st, int river);
// Locks every node of the river (unless it is extraction-specified, whose nodes are then
// unlocked) or unlocks every node.
void LockUnlock(ModelState& st, int river, bool lock);
// One pass over the inner nodes in node order: a node more than `tolerance` (relative) above
// both its neighbours, or below both, becomes `weight` times their mean plus (1 - weight) times
// its own value and is locked; a cleaned node is its successor's neighbour with its new value.
// An extraction-specified river is left alone.
void CleanRiver(ModelState& st, int river, double tolerance, double weight);
// The elevations from the DEM are drawing/modRiverNodesDEM.h. Every operation that adds or
// removes a river or a node makes the observed-head grid stale (its loaded flag is cleared),
// since that grid also draws on the river nodes.

}  // namespace korvane::modRiverNodes
