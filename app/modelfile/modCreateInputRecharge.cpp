// Polygonal and circular recharge and leakage zones. Rates are magnitudes in memory; the file
// carries recharge as a negative area-sink strength and leakage as a positive one.
#include "modelfile/modCreateInput.h"

namespace korvane::modCreateInput {

namespace {

double Signed(double magnitude, bool recharge) { return recharge ? -magnitude : magnitude; }

}  // namespace

void WriteAreaSinks(ModelFileWriter& w) {
  const ElementArray<AreaSinkRecord>& zones = w.st.model.AreaSinks;
  for (int i = 0; i < zones.Count(); ++i) {
    const AreaSinkRecord& zone = zones[i];
    if (zone.HasCalibRange) w.Line(RangeTag(zone.RangeLow, zone.RangeHigh));
    w.Line(BlockHeader("AreaSink", zone.Name, zone.Disabled));
    WriteRingCounterClockwise(w, zone.Polygon);
    w.Line("&");
    if (zone.IsUniform) {
      w.Line(" 0 0 " + w.Calibrated(ElementType::AreaSink, i, zone.HasCalibRange, zone.Disabled, Signed(zone.Rate, zone.IsRecharge)));
      w.Line("&");  // the engine's area sink takes no precision class
      continue;
    }
    for (int k = 0; k < zone.ControlPointCount; ++k) {
      const PointRecord& p = zone.ControlPoints.at(static_cast<std::size_t>(k));
      w.Line(NodeLine(p.x, p.y) + " " + NumToText(Signed(zone.ControlValues.at(static_cast<std::size_t>(k)), zone.IsRecharge)));
    }
    w.Line(BlockEnd(zone.Precision));
  }
}

void WriteCirAreaSinks(ModelFileWriter& w) {
  const ElementArray<CircleElementRecord>& zones = w.st.model.CirAreaSinks;
  for (int i = 0; i < zones.Count(); ++i) {
    const CircleElementRecord& zone = zones[i];
    const CircleRecord& c = zone.Circle;
    if (c.r <= 0.0) continue;
    if (zone.HasCalibRange) w.Line(RangeTag(zone.RangeLow, zone.RangeHigh));
    w.Line(BlockHeader("CirAreaSink", zone.Name, zone.Disabled));
    w.Line(NodeLine(c.x, c.y) + " " +
           w.Calibrated(ElementType::CirAreaSink, i, zone.HasCalibRange, zone.Disabled, Signed(zone.Rate, zone.IsRecharge)) + " " +
           NumToText(c.r));
    w.Line("&");
  }
}

}  // namespace korvane::modCreateInput
