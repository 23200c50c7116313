/*
 * Puts simplified geometry into an existing element, or turns an element into one of another
 * shape. In-place changes keep the element's index, and for rivers and lakes they also bring the
 * data that depends on the nodes into line with the new geometry. Conversions go through
 * ConvertLake or ConvertInhom, which copy the source record and pass Convert a function that fills
 * the new record. Convert appends that record to the target array and deletes the source last.
 */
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
  // The result has one spare element past the held nodes, left at zero or false. Old nodes at x =
  // 0, 5 and 10 simplified to 0 and 10 give the values of old nodes 0 and 2, then the spare; the
  // values of node 1 are dropped.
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
void Convert(ModelState& st, ElementArray<Record>& target, int sourceType, int source,
             Fill&& fill) {
  // The target array is a different one from the source's in each conversion here, so appending
  // leaves the source index valid for the deletion below.
  const int index = target.Append();
  fill(target[index]);
  ++st.model.ElementCounter;
  DeleteElement(st, sourceType, source, false, false);
}

// A lake of another shape with the source lake's name and properties and a kind it is written
// with.
template <class Source, class Target, class Shape>
void ConvertLake(ModelState& st, const ElementArray<Source>& sources, int sourceType, int source,
                 ElementArray<Target>& targets, int (*writtenKind)(int), Shape Target::*shapeField,
                 const Shape& shape) {
  // A copy, so the fill does not read from the array that the source is later deleted from.
  const Source from = sources[source];
  Convert(st, targets, sourceType, source, [&](Target& to) {
    // Assigns only the LakeProperties part that the lake types share. The kind is set after it, so
    // that the adapted kind is the one that stands.
    static_cast<LakeProperties&>(to) = from;
    to.Kind = writtenKind(from.Kind);
    to.Name = from.Name;
    to.*shapeField = shape;
  });
}

// An inhomogeneity of another shape with the polygonal one's name and properties; the
// porosity is not carried.
template <class Target, class Shape>
void ConvertInhom(ModelState& st, int source, ElementArray<Target>& targets,
                  Shape Target::*shapeField, const Shape& shape) {
  const PolyInhomRecord from = st.model.PolyInhoms[source];
  Convert(st, targets, PolyInhom, source, [&](Target& to) {
    // The properties are carried field by field; one not named here keeps the value it got when
    // the record was appended.
    to.Name = from.Name;
    to.Conductivity = from.Conductivity;
    to.RangeLow = from.RangeLow;
    to.RangeHigh = from.RangeHigh;
    to.Precision = from.Precision;
    to.Disabled = from.Disabled;
    to.Label = from.Label;
    to.HasCalibRange = from.HasCalibRange;
    to.*shapeField = shape;
  });
}

}  // namespace

void SimplifyRiverNodes(ModelState& st, int river, const PolylineRecord& line) {
  RiverRecord& r = st.model.Rivers[river];
  // Each list is matched against the old nodes, so the line may be replaced only after all four
  // are remapped.
  r.Heads = Remapped(r.Heads, r.Line, line);
  r.Depths = Remapped(r.Depths, r.Line, line);
  r.Extractions = Remapped(r.Extractions, r.Line, line);
  r.Locks = Remapped(r.Locks, r.Line, line);
  r.Line = line;
}

void SimplifyThinInhomNodes(ModelState& st, int thinInhom, const PolylineRecord& line) {
  st.model.ThinInhoms[thinInhom].Line = line;
}

void SimplifyLakeNodes(ModelState& st, int lake, const PolygonRecord& ring) {
  st.model.Lakes[lake].Outline = ring;
  // The offset is built from the stored outline, so the new ring has to be in place before this
  // call.
  modLakeNodes::RebuildOffset(st, lake);
}

void SimplifyInhomNodes(ModelState& st, int inhom, const PolygonRecord& ring) {
  st.model.PolyInhoms[inhom].Polygon = ring;
}

void ConvertLakeToEllipse(ModelState& st, int lake, const EllipseRecord& ellipse) {
  ConvertLake(st, st.model.Lakes, Lake, lake, st.model.EllLakes, WrittenEllipseKind,
              &EllLakeRecord::Ellipse, ellipse);
}

void ConvertLakeToCircle(ModelState& st, int lake, const CircleRecord& circle) {
  ConvertLake(st, st.model.Lakes, Lake, lake, st.model.CirLakes, WrittenCircleKind,
              &CirLakeRecord::Circle, circle);
}

void ConvertEllipseLakeToCircle(ModelState& st, int ellLake, const CircleRecord& circle) {
  ConvertLake(st, st.model.EllLakes, EllLake, ellLake, st.model.CirLakes, WrittenCircleKind,
              &CirLakeRecord::Circle, circle);
}

void ConvertInhomToEllipse(ModelState& st, int inhom, const EllipseRecord& ellipse) {
  ConvertInhom(st, inhom, st.model.EllInhoms, &EllInhomRecord::Ellipse, ellipse);
}

void ConvertInhomToCircle(ModelState& st, int inhom, const CircleRecord& circle) {
  // The record type is deduced from both the array and the member pointer, and the two must agree
  // for the call to compile.
  ConvertInhom(st, inhom, st.model.CirInhoms, &CircleElementRecord::Circle, circle);
}

}  // namespace korvane::modEditElements
