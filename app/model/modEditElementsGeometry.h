// The geometry of an element as its type holds it: a ring, a node list, a point, a circle, a
// two-point segment, an ellipse, a blob, or the stored rectangle of a basemap. Records that keep
// their position as X and Y fields are handed over as a PointRecord; through a non-const state
// a change to it is written back.
#pragma once

#include <type_traits>

#include "model/modelstate.h"

namespace korvane::modEditElements {

namespace detail {

// Calls f with a PointRecord of (x, y), writing it back when x and y can be written.
template <class Coordinate, class F>
void VisitPoint(Coordinate& x, Coordinate& y, F& f) {
  if constexpr (std::is_const_v<Coordinate>) {
    f(PointRecord{x, y});
  } else {
    PointRecord point{x, y};
    f(point);
    x = point.x;
    y = point.y;
  }
}

template <class Record, class F>
void VisitRecordGeometry(int typeId, Record& r, F& f) {
  if constexpr (requires { r.Point; }) {
    // The circle-element record: a pilot point is a point, the other kinds are circles.
    if (typeId == ElementType::PilotPoint) {
      f(r.Point);
    } else {
      f(r.Circle);
    }
  } else if constexpr (requires { r.Polygon; }) {
    f(r.Polygon);
  } else if constexpr (requires { r.Outline; }) {
    f(r.Outline);
  } else if constexpr (requires { r.Line; }) {
    f(r.Line);
  } else if constexpr (requires { r.Zone; }) {
    f(r.Zone);
  } else if constexpr (requires { r.Ring; }) {
    f(r.Ring);
  } else if constexpr (requires { r.Generation.Boundary; }) {
    f(r.Generation.Boundary);
  } else if constexpr (requires { r.Circle; }) {
    f(r.Circle);
  } else if constexpr (requires { r.Ends; }) {
    f(r.Ends);
  } else if constexpr (requires { r.Segment; }) {
    f(r.Segment);
  } else if constexpr (requires { r.Ellipse; }) {
    f(r.Ellipse);
  } else if constexpr (requires { r.Blob; }) {
    f(r.Blob);
  } else if constexpr (requires { r.Position; }) {
    f(r.Position);
  } else if constexpr (requires { r.MapData.Extents; }) {
    f(r.MapData.Extents);
  } else if constexpr (requires {
                         r.X;
                         r.Y;
                       }) {
    VisitPoint(r.X, r.Y, f);
  } else if constexpr (requires {
                         r.nNodes;
                         r.x;
                       }) {
    f(r);  // an injection front is a bare node list
  }
}

}  // namespace detail

// Calls f with the geometry of element `index` of the type and returns true; false for the
// aquifer, the transport grid, a type without geometry and an index outside the type's
// array. The single objects (reference point, moment point, transport mesh, contour mask,
// georeferencing points) ignore the index. S is a ModelState (or a state derived from it),
// const or not.
template <class S, class F>
requires std::is_base_of_v<ModelState, std::remove_const_t<S>>
bool ForElementGeometry(S& st, int typeId, int index, F&& f) {
  auto& m = st.model;
  switch (typeId) {
    case ElementType::FarField:
      detail::VisitPoint(m.FarField.RefX, m.FarField.RefY, f);
      return true;
    case ElementType::MomentPoint:
      detail::VisitPoint(m.MomentPoint.X, m.MomentPoint.Y, f);
      return true;
    case ElementType::TransportMesh:
      f(m.Transport.Mesh.Boundary);
      return true;
    case ElementType::ContourMask:
      f(m.Solution.ContourMask);
      return true;
    case ElementType::GeorefPoints:
      f(m.GeorefPoints);
      return true;
    default:
      return ForElementRecord(m, typeId, index,
                              [&](auto& r) { detail::VisitRecordGeometry(typeId, r, f); });
  }
}

}  // namespace korvane::modEditElements
