// Thin inhomogeneities, discharge-specified boundaries and no-flow boundaries. A no-flow
// boundary reaches the engine as an impermeable leaky wall of a marker thickness, by which the
// reader knows it again.
#include "common/messages.h"
#include "modelfile/modCreateInput.h"

namespace korvane::modCreateInput {

namespace {

// This number is part of the file format: with another value here, walls in files saved earlier
// would no longer be recognised as no-flow boundaries.
constexpr double kNoFlowThickness = 0.123456;

// The value is appended to each node line as it stands, so a caller must bring its own leading
// blank, as WriteQnorms does.
void WriteNodes(ModelFileWriter& w, const PolylineRecord& line, const std::string& value = "") {
  for (int k = 0; k < HeldNodes(line); ++k) {
    w.Line(NodeLine(line.x[static_cast<std::size_t>(k)], line.y[static_cast<std::size_t>(k)]) + value);
  }
}

}  // namespace

void AssignUnitThickness(ModelState& st) {
  for (ThinInhomRecord& thin : st.model.ThinInhoms) {
    // Only an exact 0 is replaced. The change is made in the store, so a second call finds nothing
    // to replace and shows no message.
    if (thin.Thickness != 0.0) continue;
    MsgBox(st, thin.Name + " has zero thickness. Unit thickness is assigned");
    thin.Thickness = 1.0;
  }
}

void WriteThinInhoms(ModelFileWriter& w) {
  const ElementArray<ThinInhomRecord>& thins = w.st.model.ThinInhoms;
  // The loop runs by index because Calibrated identifies an element by its type id and index.
  for (int i = 0; i < thins.Count(); ++i) {
    const ThinInhomRecord& thin = thins[i];
    if (thin.HasCalibRange) w.Line(RangeTag(thin.RangeLow, thin.RangeHigh));
    // The comparison is strict: with an aquifer conductivity of 10, a value of 2 gives LeakyWall,
    // while 10 and 50 give Drain.
    const bool wall = thin.Conductivity < w.st.model.Aquifer.Conductivity;
    w.Line(BlockHeader(wall ? "LeakyWall" : "Drain", thin.Name, thin.Disabled));
    w.Line(" " + NumToText(thin.Thickness));
    w.Line(" " + w.Calibrated(ElementType::ThinInhom, i, thin.HasCalibRange, thin.Disabled, thin.Conductivity));
    WriteNodes(w, thin.Line);
    w.Line(BlockEnd(thin.Precision));
  }
}

void WriteQnorms(ModelFileWriter& w) {
  for (const QnormRecord& q : w.st.model.NormalFluxBoundaries) {
    w.Line(BlockHeader("NormalDischarge", q.Name, q.Disabled));
    WriteNodes(w, q.Line, " " + NumToText(q.NormalDischarge));
    w.Line(BlockEnd(q.Precision));
  }
}

void WriteNoFlows(ModelFileWriter& w) {
  for (const NoFlowRecord& wall : w.st.model.NoFlowBoundaries) {
    w.Line(BlockHeader("LeakyWall", wall.Name, wall.Disabled));
    w.Line(" " + NumToText(kNoFlowThickness));
    w.Line(" 0");
    WriteNodes(w, wall.Line);
    w.Line(BlockEnd(wall.Precision));
  }
}

}  // namespace korvane::modCreateInput
