// The interior data points of recharge/leakage zones (type 6) and smoothly varying
// inhomogeneities (type 14): a point and a value each, beside the element's outline. The
// point arrays keep one spare entry past the count. Other types are left alone.
#pragma once

#include "model/modelstate.h"

namespace korvane::modControlPoints {

// Appends a data point at (x, y), unrounded: a recharge zone's with the value 0 (the zone loses
// its calibration range), a variable conductivity zone's with the aquifer's conductivity.
void NewPoint(ModelState& st, int typeId, int index, double x, double y);
// Moves data point k of element i to (x, y): rounded to the coordinate format for a recharge
// zone, as given for a smoothly varying inhomogeneity; nothing outside the elements or points.
void MovePoint(ModelState& st, int typeId, int index, int point, double x, double y);
// Removes data point k of element i, the later points moving down; nothing for an element
// index outside the type's elements or a point outside its points.
void DeletePoint(ModelState& st, int typeId, int index, int point);
// Outline node `node` of element i when node is not -1; then data point `point` when that is
// not -1, which wins.
void GetNodeCoords(const ModelState& st, int typeId, int index, int node, int point, double& x,
                   double& y);
// The element's number of data points; 0 for other types.
int PointCount(const ModelState& st, int typeId, int index);

}  // namespace korvane::modControlPoints
