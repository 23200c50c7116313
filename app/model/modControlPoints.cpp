/*
 * Keeps the interior data points of area sinks and smooth inhomogeneities as two parallel arrays,
 * position and value, where ControlPointCount says how many entries are in use. Every operation
 * goes through WithRecord, which turns the type and index into a record and runs the callback on
 * it, so an unsupported type or a bad index leaves the model as it was. Adding and deleting resize
 * both arrays together and leave one spare entry past the count.
 */
#include "model/modControlPoints.h"

#include <cstddef>

#include "common/modCommonFunctions.h"
#include "geometry/modGeometryPolygon.h"
#include "platform/vbruntime.h"

namespace korvane::modControlPoints {

namespace {

std::size_t At(int i) { return static_cast<std::size_t>(i); }

// Calls f with the record of element i when it has data points and exists; false otherwise.
template <class Store, class F>
bool WithRecord(Store& m, int typeId, int index, F&& f) {
  if (typeId == ElementType::AreaSink) {
    if (index < 0 || index >= m.AreaSinks.Count()) return false;
    f(m.AreaSinks[index]);
    return true;
  }
  if (typeId == ElementType::SmoothInhom) {
    if (index < 0 || index >= m.SmoothInhoms.Count()) return false;
    f(m.SmoothInhoms[index]);
    return true;
  }
  return false;
}

template <class Record>
void Resize(Record& r, int slots) {
  r.ControlPoints.resize(At(slots));
  r.ControlValues.resize(At(slots));
}

}  // namespace

void NewPoint(ModelState& st, int typeId, int index, double x, double y) {
  WithRecord(st.model, typeId, index, [&](auto& r) {
    const int n = r.ControlPointCount;
    // Two more than the old count: with 3 points the new one goes into slot 3 and slot 4 is the
    // spare.
    Resize(r, n + 2);
    r.ControlPoints[At(n)] = {x, y};
    // A variable conductivity zone's point starts at the aquifer's conductivity.
    r.ControlValues[At(n)] = typeId == ElementType::SmoothInhom ? st.model.Aquifer.Conductivity : 0.0;
    r.ControlPointCount = n + 1;
    // The callback is compiled for each record type, so the assignment exists only where the
    // record has this member.
    if constexpr (requires { r.HasCalibRange; }) r.HasCalibRange = false;
  });
}

void MovePoint(ModelState& st, int typeId, int index, int point, double x, double y) {
  const bool round = typeId == ElementType::AreaSink;
  WithRecord(st.model, typeId, index, [&](auto& r) {
    if (point < 0 || point >= r.ControlPointCount) return;
    r.ControlPoints[At(point)] = {round ? modCommonFunctions::RoundToCoordFormat(st, x) : x,
                                  round ? modCommonFunctions::RoundToCoordFormat(st, y) : y};
  });
}

void DeletePoint(ModelState& st, int typeId, int index, int point) {
  WithRecord(st.model, typeId, index, [&](auto& r) {
    const int n = r.ControlPointCount;
    if (point < 0 || point >= n) return;
    // Deleting point 1 of 4 moves slots 2 and 3 down to 1 and 2, then trims the arrays to 4
    // entries with slot 3 zeroed as the new spare.
    Resize(r, n + 1);
    for (int j = point; j + 1 < n; ++j) {
      r.ControlPoints[At(j)] = r.ControlPoints[At(j + 1)];
      r.ControlValues[At(j)] = r.ControlValues[At(j + 1)];
    }
    r.ControlPointCount = n - 1;
    Resize(r, n);
    r.ControlPoints[At(n - 1)] = {};
    r.ControlValues[At(n - 1)] = 0.0;
  });
}

void GetNodeCoords(const ModelState& st, int typeId, int index, int node, int point, double& x,
                   double& y) {
  WithRecord(st.model, typeId, index, [&](const auto& r) {
    if (node != -1) modGeometry::GetPolygonNode(r.Polygon, node, x, y);
    if (point != -1) {
      // The check is against the count because at() alone would accept the spare slot; a negative
      // count is taken as 0 so that it cannot wrap to a huge size.
      vb::CheckIndex(point, At(r.ControlPointCount < 0 ? 0 : r.ControlPointCount));
      x = r.ControlPoints.at(At(point)).x;
      y = r.ControlPoints.at(At(point)).y;
    }
  });
}

int PointCount(const ModelState& st, int typeId, int index) {
  int count = 0;
  WithRecord(st.model, typeId, index, [&](const auto& r) { count = r.ControlPointCount; });
  return count;
}

}  // namespace korvane::modControlPoints
