// Where each element type keeps its geometry: the ring, node list, circle, ellipse, segment,
// point, blob or grid frame of element (type, index), in its record or in a model-wide object.
// Each accessor answers null for a type without that kind of geometry; an index outside the
// type's records (the spare record at the count included) raises the subscript error.
#pragma once

#include "common/georecords.h"
#include "model/modelstore.h"

namespace korvane::modEditElements {

// Closed rings: 2, 4 (the outline), 6, 10, 14, 16, 50 (the boundary), 451, 453, 601, 602,
// 605 (the transport mesh boundary), 606, 700 (the contour mask).
PolygonRecord* ElementRing(ModelStore& m, int typeId, int index);
bool IsRingType(int typeId);
// Node lists: 1, 5, 8, 21, 450, 603.
PolylineRecord* ElementLine(ModelStore& m, int typeId, int index);
// Circles: 7, 11, 15, 19, 32, 201.
CircleRecord* ElementCircle(ModelStore& m, int typeId, int index);
// Ellipses: 12, 13, 608, 609.
EllipseRecord* ElementEllipse(ModelStore& m, int typeId, int index);
// Two-point segments: 9, 202, 610, 802 (the georeferencing points).
SegmentRecord* ElementSegment(ModelStore& m, int typeId, int index);
// The free-form lake, 31.
BlobRecord* ElementBlob(ModelStore& m, int typeId, int index);
// The concentration grid, 607.
GridFrame* ElementGridFrame(ModelStore& m, int typeId);

// The coordinates of a point element: 3, 22, 101 (the reference point), 200, 300, 400, 401,
// 402, 404 (its first point), 405, 406, 452 (the moment point), 611.
struct PointRef {
  double* x = nullptr;
  double* y = nullptr;
  explicit operator bool() const { return x != nullptr; }
  PointRecord Get() const { return {*x, *y}; }
  void Set(const PointRecord& p) const {
    *x = p.x;
    *y = p.y;
  }
};
PointRef ElementPoint(ModelStore& m, int typeId, int index);

// Read-only views of the same.
inline const PolygonRecord* ElementRing(const ModelStore& m, int typeId, int index) {
  return ElementRing(const_cast<ModelStore&>(m), typeId, index);
}
inline const PolylineRecord* ElementLine(const ModelStore& m, int typeId, int index) {
  return ElementLine(const_cast<ModelStore&>(m), typeId, index);
}
inline const CircleRecord* ElementCircle(const ModelStore& m, int typeId, int index) {
  return ElementCircle(const_cast<ModelStore&>(m), typeId, index);
}
inline const EllipseRecord* ElementEllipse(const ModelStore& m, int typeId, int index) {
  return ElementEllipse(const_cast<ModelStore&>(m), typeId, index);
}
inline const SegmentRecord* ElementSegment(const ModelStore& m, int typeId, int index) {
  return ElementSegment(const_cast<ModelStore&>(m), typeId, index);
}
inline const BlobRecord* ElementBlob(const ModelStore& m, int typeId, int index) {
  return ElementBlob(const_cast<ModelStore&>(m), typeId, index);
}
// The point of a point element; false for other types.
inline bool ElementPointAt(const ModelStore& m, int typeId, int index, PointRecord& point) {
  const PointRef p = ElementPoint(const_cast<ModelStore&>(m), typeId, index);
  if (p) point = p.Get();
  return static_cast<bool>(p);
}

}  // namespace korvane::modEditElements
