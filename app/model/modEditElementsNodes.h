// Node editing of every element type: digitising, deleting, inserting and moving nodes,
// reading their coordinates, the interior data points of zones and the subdivision of edges.
// Each routes the edit to the element's geometry, or through the element's own node
// operations where it keeps data per node (the river's values, the lake's offset ring).
// A node or point number of -1 means none.
#pragma once

#include "model/modelstate.h"

namespace korvane::modEditElements {

// Adds or places node `node` of the element being created, the last of its type (a porosity
// zone: the spare record past the last); the node number matters for circles, ellipses and
// segments only. Then selects the node on the map and redraws.
void AddCreationNode(ModelState& st, int typeId, int node, double x, double y);
// Deletes the node (rings keep 3 distinct nodes, lines 2, blobs 2 control nodes) and steps
// the caller's node number back when it is no longer below the distinct node count.
void DeleteElementNode(ModelState& st, int typeId, int index, int& node);
// Inserts a node after the node, at (x, y) or with (0, 0) at the midpoint of the following
// edge; only while an existing element is edited.
void InsertElementNode(ModelState& st, int typeId, int index, int node, double x, double y);
// Moves a node, or a point object to (x, y); a ring being digitised (screen mode 12) moves
// node 0 without its closing node. Then redraws.
void MoveElementNode(ModelState& st, int typeId, int index, int node, double x, double y);
// The coordinates of the node (-1 read as 0), or of data point `point` of a recharge zone or
// smoothly varying inhomogeneity; x and y are left as they were for other types.
void GetElementNodeCoords(const ModelState& st, int typeId, int index, int node, int point,
                          double& x, double& y);
// Adds a data point to the recharge zone or smoothly varying inhomogeneity picked on the map,
// or places the reference point and shows the far-field dialog; then redraws.
void AddElementPoint(ModelState& st, int typeId, double x, double y);
// Deletes a data point and steps the caller's point number back past the new last point.
void DeleteElementPoint(ModelState& st, int typeId, int index, int& point);
// Subdivides the element's edges after asking how, or turns a group of particles into single
// particles; refuses the types it cannot discretise with a message.
void DiscretizeElement(ModelState& st, int typeId, int index);

// The bounds of the step-back of the two deletions.
int DistinctNodeCount(const ModelState& st, int typeId, int index);
int LastElementPointIndex(const ModelState& st, int typeId, int index);

}  // namespace korvane::modEditElements
