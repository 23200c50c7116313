// Thin inhomogeneities (leaky walls and drains), the no-flow boundaries that travel as leaky
// walls of a marker thickness, and discharge-specified boundaries.
#include "geometry/modGeometryPolyline.h"
#include "modelfile/modReadInput.h"

namespace korvane::modReadInput {

namespace {

constexpr double kNoFlowThickness = 0.123456;

// Reads "x y" lines (and, for a discharge-specified boundary, "x y q") up to the end line;
// false, with the line reported, for another word count.
bool ReadNodes(ModelFileReader& r, PolylineRecord& line, int words, double* value = nullptr) {
  while (r.NextBlockLine()) {
    if (r.n != words) {
      AddUnrecognizedCommand(r);
      return false;
    }
    modGeometry::AddPolylineNode(r.st, line, Num(r.Word(0)), Num(r.Word(1)));
    if (value != nullptr) *value = Num(r.Word(2));
  }
  return true;
}

void ReadRangeLine(ModelFileReader& r, ThinInhomRecord& thin) {
  thin.HasCalibRange = true;
  thin.Conductivity = Num(r.Word(0));
  thin.RangeLow = Num(r.Word(1));
  thin.RangeHigh = Num(r.Word(2));
}

// The thickness and conductivity lines; false at the end of the block or at a malformed vertex.
bool ReadThinParameters(ModelFileReader& r, ThinInhomRecord& thin) {
  if (!r.NextBlockLine()) return false;
  if (r.n == 1) {
    thin.Thickness = Num(r.Word(0));
  } else if (r.n == 3) {
    ReadRangeLine(r, thin);
    thin.Thickness = 1.0;
  } else {
    AddUnrecognizedCommand(r);
  }
  if (!r.NextBlockLine()) return false;
  if (r.n == 1) {
    thin.Conductivity = Num(r.Word(0));
  } else if (r.n == 3) {
    ReadRangeLine(r, thin);
  } else if (r.n == 2) {
    // An older file without a thickness line: its first line was the conductivity, and this
    // line is the first vertex.
    thin.Conductivity = thin.Thickness;
    thin.Thickness = 1.0;
    modGeometry::AddPolylineNode(r.st, thin.Line, Num(r.Word(0)), Num(r.Word(1)));
  } else {
    AddUnrecognizedCommand(r);
  }
  return true;
}

void ReadThinInhom(ModelFileReader& r) {
  const int index = NewElement(r, ElementType::ThinInhom);
  ThinInhomRecord& thin = r.st.model.ThinInhoms[index];
  thin.Name = BlockName(r, thin.Disabled);
  if (thin.Name.empty()) thin.Name = DefaultName(r, "ThinInhom #", ElementType::ThinInhom);
  thin.HasCalibRange = false;
  thin.RangeLow = thin.RangeHigh = r.st.model.Aquifer.Conductivity;
  if (ReadThinParameters(r, thin) && !ReadNodes(r, thin.Line, 2)) return;
  thin.Precision = EndPrecision(r);
  TakePendingRange(r, thin.HasCalibRange, thin.RangeLow, thin.RangeHigh);
  if (thin.Conductivity != 0.0 || thin.Thickness != kNoFlowThickness) return;
  // An impermeable wall of the marker thickness is a no-flow boundary.
  NoFlowRecord& wall = r.st.model.NoFlowBoundaries[NewElement(r, ElementType::NoFlow)];
  wall.Name = thin.Name;
  wall.Disabled = thin.Disabled;
  wall.Line = thin.Line;
  wall.Precision = thin.Precision;
  RemoveReadElement(r, ElementType::ThinInhom, index);
}

void ReadNormalDischarge(ModelFileReader& r) {
  QnormRecord& q = r.st.model.NormalFluxBoundaries[NewElement(r, ElementType::Qnorm)];
  q.Name = BlockName(r, q.Disabled);
  if (q.Name.empty()) q.Name = DefaultName(r, "Qnorm #", ElementType::Qnorm);
  if (!ReadNodes(r, q.Line, 3, &q.NormalDischarge)) return;
  q.Precision = EndPrecision(r);
  ClearPendingRange(r);
}

constexpr KeywordHandler kBoundaries[] = {
    {"Leaky", ReadThinInhom}, {"LEAKY", ReadThinInhom}, {"LEAKYWALL", ReadThinInhom},
    {"LeakyWall", ReadThinInhom}, {"DRAIN", ReadThinInhom}, {"Drain", ReadThinInhom},
    {"NormalDischarge", ReadNormalDischarge},
};

}  // namespace

std::span<const KeywordHandler> BoundaryKeywords() { return kBoundaries; }

}  // namespace korvane::modReadInput
