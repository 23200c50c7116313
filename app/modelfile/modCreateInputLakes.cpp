// Circular, elliptical and polygonal lakes. A resistance-specified polygonal lake reaches the
// engine as a head-specified string along its offset ring, with its bed values and its shore
// in tag lines; an elliptical one, which the engine cannot represent, travels in a tag line.
#include "modelfile/modCreateInput.h"

namespace korvane::modCreateInput {

namespace {

double NodeX(const PolygonRecord& ring, int k) {
  vb::CheckIndex(k, static_cast<std::size_t>(HeldNodes(ring)));
  return ring.x[static_cast<std::size_t>(k)];
}
double NodeY(const PolygonRecord& ring, int k) {
  vb::CheckIndex(k, static_cast<std::size_t>(HeldNodes(ring)));
  return ring.y[static_cast<std::size_t>(k)];
}

}  // namespace

void WriteCirLakes(ModelFileWriter& w) {
  for (const CirLakeRecord& lake : w.st.model.CirLakes) {
    const CircleRecord& c = lake.Circle;
    if (c.r <= 0.0) continue;
    if (lake.Kind == LakeKind::ResistanceSpecified) {
      w.Line(BlockHeader("CirResLake", lake.Name, lake.Disabled));
      w.Line(ValueLine({c.x, c.y, lake.Head, lake.Depth, lake.BedConductivity, lake.BedThickness, c.r}));
    } else {
      w.Line(BlockHeader("CirLake", lake.Name, lake.Disabled));
      w.Line(ValueLine({c.x, c.y, lake.Head, c.r}));
    }
    w.Line(BlockEnd(lake.Precision));
  }
}

// A resistance-specified elliptical lake is one tag line: "* KRVN EllResLake:", centre, head,
// depth, bed conductivity, bed thickness, semi-axes, angle in degrees, precision class, then
// the keyword line's words ("Disable" and the name).
void WriteEllLakes(ModelFileWriter& w) {
  for (const EllLakeRecord& lake : w.st.model.EllLakes) {
    const EllipseRecord& e = lake.Ellipse;
    if (e.a <= 0.0 || e.b <= 0.0) continue;
    if (lake.HasCalibRange) w.Line(RangeTag(lake.RangeLow, lake.RangeHigh));
    const double angle = DegreesOf(e.angle);
    if (lake.Kind == LakeKind::ResistanceSpecified) {
      w.Line("* KRVN EllResLake:" +
             ValueLine({e.xc, e.yc, lake.Head, lake.Depth, lake.BedConductivity, lake.BedThickness, e.a, e.b, angle,
                     static_cast<double>(lake.Precision)}) +
             (lake.Disabled ? " Disable " : " ") + lake.Name);
      continue;
    }
    const bool reservoir = lake.Kind == LakeKind::ExtractionSpecified;
    w.Line(BlockHeader(reservoir ? "EllipticalReservoir" : "EllipticalLake", lake.Name, lake.Disabled));
    w.Line(ValueLine({e.xc, e.yc, reservoir ? lake.Extraction : lake.Head, e.a, e.b, angle}));
    w.Line(BlockEnd(lake.Precision));
  }
}

// Free-form lakes are no engine element: every line of their block travels as a "blobLake:"
// tag line, which only this program reads, so that the lakes are kept with the model.
void WriteBlobLakes(ModelFileWriter& w) {
  for (const BlobLakeRecord& lake : w.st.model.BlobLakes) {
    const BlobRecord& blob = lake.Blob;
    if (blob.nNodes <= 0) continue;
    w.linePrefix = "* KRVN blobLake: ";
    w.Line(BlockHeader("BlobLake", lake.Name, lake.Disabled));
    w.Line(ValueLine({static_cast<double>(lake.Kind), lake.Head, lake.Extraction, lake.BedConductivity,
                      lake.RangeLow, lake.RangeHigh, lake.BedThickness, lake.Depth, lake.Resistance,
                      lake.LeakageFactor, lake.HasCalibRange ? 1.0 : 0.0, lake.Label ? 1.0 : 0.0}));
    for (int k = 0; k < blob.nNodes; ++k)
      w.Line(ValueLine({blob.x[static_cast<std::size_t>(k)], blob.y[static_cast<std::size_t>(k)]}));
    w.Line(BlockEnd(lake.Precision));
    w.linePrefix.clear();
  }
}

void WriteLakes(ModelFileWriter& w) {
  const ElementArray<LakeRecord>& lakes = w.st.model.Lakes;
  for (int i = 0; i < lakes.Count(); ++i) {
    const LakeRecord& lake = lakes[i];
    const PolygonRecord& shore = lake.Outline;
    const int n = HeldNodes(shore);
    if (lake.HasCalibRange) w.Line(RangeTag(lake.RangeLow, lake.RangeHigh));
    switch (lake.Kind) {
      case LakeKind::ExtractionSpecified:
        w.Line(BlockHeader("Reservoir", lake.Name, lake.Disabled));
        w.Line(" " + w.Calibrated(ElementType::Lake, i, lake.HasCalibRange, lake.Disabled, lake.Extraction));
        for (int k = 0; k + 1 < n; ++k) w.Line(NodeLine(NodeX(shore, k), NodeY(shore, k)));
        w.Line(BlockEnd(lake.Precision));
        break;
      case LakeKind::ResistanceSpecified:
        w.Line("* KRVN ResistanceLake: ");
        w.Line("* KRVN RLCond: " + NumToText(lake.BedConductivity));
        w.Line("* KRVN RLThick: " + NumToText(lake.BedThickness));
        w.Line("* KRVN RLDepth: " + NumToText(lake.Depth));
        w.Line("* KRVN RLLF: " + NumToText(lake.LeakageFactor));
        w.Line(BlockHeader("Head", lake.Name, lake.Disabled));
        for (int k = 0; k < n; ++k) {
          w.Line(NodeLine(NodeX(lake.Offset, k), NodeY(lake.Offset, k)) + " " + NumToText(lake.Head));
        }
        w.Line(BlockEnd(lake.Precision));
        for (int k = 0; k < n; ++k) w.Line("* KRVN " + NumToText(NodeX(shore, k)) + " " + NumToText(NodeY(shore, k)));
        w.Line("* KRVN &");
        break;
      default:
        w.Line(BlockHeader("Head", lake.Name, lake.Disabled));
        for (int k = 0; k < n; ++k) w.Line(NodeLine(NodeX(shore, k), NodeY(shore, k)) + " " + NumToText(lake.Head));
        w.Line(BlockEnd(lake.Precision));
        break;
    }
  }
}

}  // namespace korvane::modCreateInput
