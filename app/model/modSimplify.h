// Replacing the geometry of an element by a simplified one, and converting a polygonal lake or
// inhomogeneity (or an elliptical lake) into an elliptical or circular element of its family.
// The new geometry is taken as given; none of these shows a message.
#pragma once

#include "common/georecords.h"
#include "model/modelstate.h"

namespace korvane::modEditElements {

// The river's node list becomes the polyline; every per-node value (head, depth, extraction,
// lock) goes with the node it belonged to: a new node within 0.001 of an old node takes that
// node's values (the last such node), any other new node takes zeros and no lock.
void SimplifyRiverNodes(ModelState& st, int river, const PolylineRecord& line);
void SimplifyThinInhomNodes(ModelState& st, int thinInhom, const PolylineRecord& line);
// The lake's shore becomes the ring, and its offset ring is rebuilt from it.
void SimplifyLakeNodes(ModelState& st, int lake, const PolygonRecord& ring);
void SimplifyInhomNodes(ModelState& st, int inhom, const PolygonRecord& ring);

// Each appends an element of the new type with the shape given and the source's properties
// (name, kind, values, calibration range, precision and flags), counts it as a flow element,
// and then deletes the source element without a question (the later elements of the source
// type move down one index). The kind becomes one that the new type can be written with:
// circular lakes are head- or resistance-specified, elliptical lakes head- or
// extraction-specified; any other kind becomes head-specified.
void ConvertLakeToEllipse(ModelState& st, int lake, const EllipseRecord& ellipse);
void ConvertLakeToCircle(ModelState& st, int lake, const CircleRecord& circle);
void ConvertEllipseLakeToCircle(ModelState& st, int ellLake, const CircleRecord& circle);
void ConvertInhomToEllipse(ModelState& st, int inhom, const EllipseRecord& ellipse);
void ConvertInhomToCircle(ModelState& st, int inhom, const CircleRecord& circle);

}  // namespace korvane::modEditElements
