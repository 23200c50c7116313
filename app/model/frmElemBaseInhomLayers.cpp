// The layer geometry queries declared in frmElemInhomConductivity.h.
#include <cstddef>
#include <optional>

#include "geometry/modGeometryCircle.h"
#include "geometry/modGeometryPolygon.h"
#include "geometry/modGeometryPolygonTests.h"
#include "model/frmElemInhomConductivity.h"

namespace korvane::frmElemBaseInhom {

namespace {

double At(const LayerValues& values, int k) { return values[static_cast<std::size_t>(k)]; }

// The value of the inhomogeneity that governs (x, y): of the enabled base/thickness and
// multi-layer polygonal inhomogeneities containing it, the one of the strictly smallest area,
// base/thickness ones first; none when no inhomogeneity contains the point.
template <class BaseValue, class LayeredValue>
std::optional<double> Governing(const ModelStore& m, double x, double y, BaseValue base, LayeredValue layered) {
  std::optional<double> result;
  // Larger than the area of any real polygon, so the first one containing the point is taken.
  double smallest = 1e99;
  const auto offer = [&](const PolygonRecord& ring, auto value) {
    if (!modGeometry::PointInPolygon(ring, x, y)) return;
    const double area = modGeometry::CalcPolygonArea(ring);
    // On equal areas the earlier offer stands, so a base/thickness inhomogeneity wins over a
    // multilayer one and a lower index over a higher one.
    if (!(area < smallest)) return;
    smallest = area;
    // The value is worked out only for a polygon that takes the lead, which spares the layer sums
    // for the others.
    result = value();
  };
  for (const BaseInhomRecord& r : m.BaseInhoms)
    if (!r.Disabled) offer(r.Polygon, [&] { return base(r); });
  for (const MLInhomRecord& r : m.MLInhoms)
    if (!r.Disabled) offer(r.Polygon, [&] { return layered(r); });
  return result;
}

}  // namespace

// The base is the bottom of layer 0, the uppermost, so layer 0 returns it unchanged. Each step
// down passes the aquitard above layer j and then layer j itself. With base 100, thicknesses 20,
// 10, 5 and aquitards 2, 3, layer 1 ends at 100 - (10 + 2) = 88 and layer 2 at 88 - (5 + 3) = 80.
double CalcLayerBottom(int layer, const LayerValues& thickness, const LayerValues& aquitards, double base) {
  double bottom = base;
  for (int j = 1; j <= layer; ++j) bottom -= At(thickness, j) + At(aquitards, j - 1);
  return bottom;
}

// The number of layers comes from the aquifer, also when the values belong to an inhomogeneity.
// The aquitard below the last layer is left out: thicknesses 20, 10, 5 with aquitards 2, 3 give 20
// + 2 + 10 + 3 + 5 = 40.
double CalcTotalAqThickness(const ModelState& st, const LayerValues& thickness, const LayerValues& aquitards) {
  const int n = st.model.Aquifer.LayerCount;
  double total = 0.0;
  for (int j = 0; j < n; ++j) {
    total += At(thickness, j);
    if (j != n - 1) total += At(aquitards, j);
  }
  return total;
}

double GetLayerBottom(const ModelState& st, double x, double y, int layer) {
  const AquiferSettings& a = st.model.Aquifer;
  if (layer < 0 || layer > a.LayerCount) return 0.0;
  const auto hit = Governing(
      st.model, x, y, [](const BaseInhomRecord& r) { return r.Base; },
      [&](const MLInhomRecord& r) {
        return CalcLayerBottom(layer, r.LayerThickness, r.AquitardThickness, r.BaseElevation);
      });
  if (hit) return *hit;
  // A single-layer aquifer is described by its scalar fields, so the layer arrays are not read.
  if (a.LayerCount == 1) return a.BaseElevation;
  return CalcLayerBottom(layer, a.LayerThickness, a.AquitardThickness, a.BaseElevation);
}

double GetBase(const ModelState& st, double x, double y) {
  // Layers count from 0 at the top, so the lowest of three is layer 2.
  return GetLayerBottom(st, x, y, st.model.Aquifer.LayerCount - 1);
}

// The layer is not range-checked here, unlike in GetLayerBottom, so callers must pass 0 to
// LayerCount - 1.
double GetLayerThickness(const ModelState& st, double x, double y, int layer) {
  const AquiferSettings& a = st.model.Aquifer;
  const auto hit = Governing(
      st.model, x, y, [](const BaseInhomRecord& r) { return r.Thickness; },
      [&](const MLInhomRecord& r) { return At(r.LayerThickness, layer); });
  if (hit) return *hit;
  return a.LayerCount == 1 ? a.Thickness : At(a.LayerThickness, layer);
}

double GetTotalAquiferThickness(const ModelState& st, double x, double y) {
  const AquiferSettings& a = st.model.Aquifer;
  const auto hit = Governing(
      st.model, x, y, [](const BaseInhomRecord& r) { return r.Thickness; },
      [&](const MLInhomRecord& r) { return CalcTotalAqThickness(st, r.LayerThickness, r.AquitardThickness); });
  if (hit) return *hit;
  return a.LayerCount == 1 ? a.Thickness : CalcTotalAqThickness(st, a.LayerThickness, a.AquitardThickness);
}

// Takes the lowest bottom over the whole model without regard to position, starting from the
// aquifer's own and lowered by enabled inhomogeneities.
double GetAquiferMinBottom(const ModelState& st) {
  const ModelStore& m = st.model;
  const AquiferSettings& a = m.Aquifer;
  const int last = a.LayerCount - 1;
  double lowest = a.LayerCount > 1 ? CalcLayerBottom(last, a.LayerThickness, a.AquitardThickness, a.BaseElevation)
                                   : a.BaseElevation;
  const auto offer = [&](double v) {
    if (v < lowest) lowest = v;
  };
  for (const BaseInhomRecord& r : m.BaseInhoms)
    if (!r.Disabled) offer(r.Base);
  for (const MLInhomRecord& r : m.MLInhoms)
    if (!r.Disabled) offer(CalcLayerBottom(last, r.LayerThickness, r.AquitardThickness, r.BaseElevation));
  for (const MLCirInhomRecord& r : m.MLCirInhoms)
    if (!r.Disabled) offer(CalcLayerBottom(last, r.LayerThickness, r.AquitardThickness, a.BaseElevation));
  return lowest;
}

double GetAquiferMaxTop(const ModelState& st) {
  const ModelStore& m = st.model;
  const AquiferSettings& a = m.Aquifer;
  double highest = 0.0;
  const auto offer = [&](double v) {
    if (v > highest) highest = v;
  };
  // With one layer the top is base plus thickness, and only base/thickness inhomogeneities can
  // raise it.
  if (a.LayerCount == 1) {
    highest = a.BaseElevation + a.Thickness;
    for (const BaseInhomRecord& r : m.BaseInhoms)
      if (!r.Disabled) offer(r.Base + r.Thickness);
    return highest;
  }
  // The base elevation is the bottom of the uppermost layer, so adding that layer's thickness
  // alone reaches the top: 100 + 20 = 120.
  highest = a.BaseElevation + At(a.LayerThickness, 0);
  for (const MLInhomRecord& r : m.MLInhoms)
    if (!r.Disabled) offer(r.BaseElevation + At(r.LayerThickness, 0));
  for (const MLCirInhomRecord& r : m.MLCirInhoms)
    if (!r.Disabled) offer(a.BaseElevation + At(r.LayerThickness, 0));
  return highest;
}

}  // namespace korvane::frmElemBaseInhom
