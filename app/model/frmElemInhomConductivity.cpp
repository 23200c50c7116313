#include "model/frmElemInhomConductivity.h"

#include <cstddef>
#include <limits>

#include "geometry/modGeometryCircle.h"
#include "geometry/modGeometryEllipse.h"
#include "geometry/modGeometryPolygon.h"
#include "geometry/modGeometryPolygonTests.h"

namespace korvane {

namespace {

// Keeps the value of the smallest area offered.
struct Innermost {
  double area = std::numeric_limits<double>::infinity();
  double value = 0.0;
  bool found = false;
  void Offer(double a, double v) {
    if (found && !(a < area)) return;
    area = a;
    value = v;
    found = true;
  }
};

}  // namespace

double frmElemInhom::GetConductivity(const ModelState& st, double x, double y, int layer) {
  const ModelStore& m = st.model;
  Innermost inner;
  for (const PolyInhomRecord& r : m.PolyInhoms)
    if (!r.Disabled && modGeometry::PointInPolygon(r.Polygon, x, y))
      inner.Offer(modGeometry::CalcPolygonArea(r.Polygon), r.Conductivity);
  for (const CircleElementRecord& r : m.CirInhoms)
    if (!r.Disabled && modGeometry::PointInCircle(r.Circle, x, y))
      inner.Offer(modGeometry::CalcCircleArea(r.Circle), r.Conductivity);
  for (const EllInhomRecord& r : m.EllInhoms)
    if (!r.Disabled && modGeometry::PointInEllipse(r.Ellipse, x, y))
      inner.Offer(modGeometry::CalcEllipseArea(r.Ellipse), r.Conductivity);
  if (inner.found) return inner.value;
  const AquiferSettings& a = m.Aquifer;
  const auto level = static_cast<std::size_t>(layer);
  if (a.LayerCount > 1 && level < a.LayerConductivity.size()) return a.LayerConductivity[level];
  return a.Conductivity;
}

double frmElemBaseInhom::GetBase(const ModelState& st, double x, double y) {
  const ModelStore& m = st.model;
  Innermost inner;
  for (const BaseInhomRecord& r : m.BaseInhoms)
    if (!r.Disabled && modGeometry::PointInPolygon(r.Polygon, x, y))
      inner.Offer(modGeometry::CalcPolygonArea(r.Polygon), r.Base);
  for (const MLInhomRecord& r : m.MLInhoms)
    if (!r.Disabled && modGeometry::PointInPolygon(r.Polygon, x, y))
      inner.Offer(modGeometry::CalcPolygonArea(r.Polygon), r.BaseElevation);
  return inner.found ? inner.value : m.Aquifer.BaseElevation;
}

}  // namespace korvane
