#include "model/modSimplify.h"

#include <cmath>
#include <cstddef>
#include <vector>

#include "model/modEditElements.h"
#include "model/modEditElementsDelete.h"
#include "model/modElementRecords.h"
#include "model/modLakeNodes.h"

namespace korvane::modEditElements {

namespace {

using namespace ElementType;

std::size_t At(int i) { return static_cast<std::size_t>(i); }

// The values of each new node taken from the old node at its place.
template <class Value>
std::vector<Value> Remapped(const std::vector<Value>& old, const PolylineRecord& oldLine,
                            const PolylineRecord& newLine) {
  const int n = HeldNodes(newLine);
  std::vector<Value> values(At(n + 1), Value{});
  for (int i = 0; i < HeldNodes(oldLine) && At(i) < old.size(); ++i) {
    for (int j = 0; j < n; ++j) {
      if (std::hypot(oldLine.x[At(i)] - newLine.x[At(j)], oldLine.y[At(i)] - newLine.y[At(j)]) < 0.001)
        values[At(j)] = old[At(i)];
    }
  }
  return values;
}

// A lake kind that the new type is written with.
int WrittenCircleKind(int kind) {
  return kind == LakeKind::ResistanceSpecified ? kind : LakeKind::HeadSpecified;
}
int WrittenEllipseKind(int kind) {
  return kind == LakeKind::ExtractionSpecified ? kind : LakeKind::HeadSpecified;
}

// Appends a record of the type with the fill, counts it, and deletes the source element.
template <class Record, class Fill>
void Convert(State& st, ElementArray<Record>& target, int sourceType, int source, Fill&& fill) {
  const int index = target.Append();
  fill(target[index]);
  ++st.model.ElementCounter;
  DeleteElement(st, sourceType, source, false, false);
}

void CopyInhomProperties(const PolyInhomRecord& from, auto& to) {
  to.Name = from.Name;
  to.Conductivity = from.Conductivity;
  to.RangeLow = from.RangeLow;
  to.RangeHigh = from.RangeHigh;
  to.Precision = from.Precision;
  to.Disabled = from.Disabled;
  to.Label = from.Label;
  to.HasCalibRange = from.HasCalibRange;
}

}  // namespace

void SimplifyRiverNodes(State& st, int river, const PolylineRecord& line) {
  RiverRecord& r = st.model.Rivers[river];
  r.Heads = Remapped(r.Heads, r.Line, line);
  r.Depths = Remapped(r.Depths, r.Line, line);
  r.Extractions = Remapped(r.Extractions, r.Line, line);
  r.Locks = Remapped(r.Locks, r.Line, line);
  r.Line = line;
}

void SimplifyThinInhomNodes(State& st, int thinInhom, const PolylineRecord& line) {
  st.model.ThinInhoms[thinInhom].Line = line;
}

void SimplifyLakeNodes(State& st, int lake, const PolygonRecord& ring) {
  st.model.Lakes[lake].Outline = ring;
  modLakeNodes::RebuildOffset(st, lake);
}

void SimplifyInhomNodes(State& st, int inhom, const PolygonRecord& ring) {
  st.model.PolyInhoms[inhom].Polygon = ring;
}

void ConvertLakeToEllipse(State& st, int lake, const EllipseRecord& ellipse) {
  const LakeRecord from = st.model.Lakes[lake];
  Convert(st, st.model.EllLakes, Lake, lake, [&](EllLakeRecord& to) {
    static_cast<LakeProperties&>(to) = from;
    to.Kind = WrittenEllipseKind(from.Kind);
    to.Name = from.Name;
    to.Ellipse = ellipse;
  });
}

void ConvertLakeToCircle(State& st, int lake, const CircleRecord& circle) {
  const LakeRecord from = st.model.Lakes[lake];
  Convert(st, st.model.CirLakes, Lake, lake, [&](CirLakeRecord& to) {
    static_cast<LakeProperties&>(to) = from;
    to.Kind = WrittenCircleKind(from.Kind);
    to.Name = from.Name;
    to.Circle = circle;
  });
}

void ConvertEllipseLakeToCircle(State& st, int ellLake, const CircleRecord& circle) {
  const EllLakeRecord from = st.model.EllLakes[ellLake];
  Convert(st, st.model.CirLakes, EllLake, ellLake, [&](CirLakeRecord& to) {
    static_cast<LakeProperties&>(to) = from;
    to.Kind = WrittenCircleKind(from.Kind);
    to.Name = from.Name;
    to.Circle = circle;
  });
}

void ConvertInhomToEllipse(State& st, int inhom, const EllipseRecord& ellipse) {
  const PolyInhomRecord from = st.model.PolyInhoms[inhom];
  Convert(st, st.model.EllInhoms, PolyInhom, inhom, [&](EllInhomRecord& to) {
    CopyInhomProperties(from, to);
    to.Ellipse = ellipse;
  });
}

void ConvertInhomToCircle(State& st, int inhom, const CircleRecord& circle) {
  const PolyInhomRecord from = st.model.PolyInhoms[inhom];
  Convert(st, st.model.CirInhoms, PolyInhom, inhom, [&](CircleElementRecord& to) {
    CopyInhomProperties(from, to);
    to.Circle = circle;
  });
}

}  // namespace korvane::modEditElements
