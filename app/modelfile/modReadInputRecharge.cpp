// Polygonal and circular recharge and leakage zones: the signed strengths of the file become
// magnitudes with the recharge flag.
#include <algorithm>
#include <cmath>

#include "common/messages.h"
#include "geometry/modGeometryCircle.h"
#include "modelfile/modReadInput.h"

namespace korvane::modReadInput {

namespace {

// Reads polygonal and circular recharge and leakage zones into the model. A polygonal block has
// two parts, the ring taken by ReadRing and then the strength lines, while a circular block holds
// centre, rate and radius on one line. In both, the flag must be derived from the signed number,
// since only the magnitude is stored. The pending calibration range is settled last, once the form
// of the zone is known.
void ReadAreaSink(ModelFileReader& r) {
  AreaSinkRecord& zone = r.st.model.AreaSinks[NewElement(r, ElementType::AreaSink)];
  zone.Name = BlockName(r, zone.Disabled);
  if (zone.Name.empty()) zone.Name = DefaultName(r, "Recharge Zone #", ElementType::AreaSink);
  if (!ReadRing(r, zone.Polygon)) return;
  zone.ControlPointCount = 0;
  while (r.NextBlockLine()) {
    const double v = r.n >= 3 ? LeadingNumber(r.Word(2)) : 0.0;
    if (r.n == 3) {
      zone.ControlPoints.push_back({Num(r.Word(0)), Num(r.Word(1))});
      zone.ControlValues.push_back(std::fabs(v));
      // A strength of -0.002 is stored as 0.002 with the flag set, and zero counts as recharge
      // here. The flag follows the last line read.
      zone.IsRecharge = v <= 0.0;
      ++zone.ControlPointCount;
    } else if (r.n == 5) {
      // A line with a range describes a uniform rate, so it is refused once two control points
      // exist. The break still runs the closing steps below.
      if (zone.ControlPointCount >= 2) {
        MsgBox(r.st, "The input file has spatially variable recharge zone leakage with ranges. " + r.st.AppTitle +
                         " does not currently recognize this.");
        break;
      }
      zone.HasCalibRange = true;
      zone.IsUniform = true;
      zone.IsRecharge = v <= 0.0;
      zone.Rate = std::fabs(v);
      const double low = std::fabs(LeadingNumber(r.Word(3)));
      const double high = std::fabs(LeadingNumber(r.Word(4)));
      // Dropping the signs can reverse the order: -0.003 and -0.001 become 0.003 and 0.001, so the
      // bounds are sorted again.
      zone.RangeLow = std::min(low, high);
      zone.RangeHigh = std::max(low, high);
    } else {
      return AddUnrecognizedCommand(r);
    }
  }
  zone.Precision = EndPrecision(r);
  if (zone.ControlPointCount == 1) {
    // One control point is a uniform rate; its position means nothing.
    zone.Rate = zone.ControlValues.front();
    zone.IsUniform = true;
    zone.ControlPoints.clear();
    zone.ControlValues.clear();
    zone.ControlPointCount = 0;
  }
  // Also reached by a single control point, whose count was just set to zero. Only a zone that
  // varies in space drops the range.
  if (zone.ControlPointCount == 0) {
    TakePendingRange(r, zone.HasCalibRange, zone.RangeLow, zone.RangeHigh);
  } else {
    ClearPendingRange(r);
  }
}

void ReadCirAreaSink(ModelFileReader& r) {
  CircleElementRecord& zone = r.st.model.CirAreaSinks[NewElement(r, ElementType::CirAreaSink)];
  zone.Name = BlockName(r, zone.Disabled);
  while (r.NextBlockLine()) {
    if (r.n != 4) return AddUnrecognizedCommand(r);
    modGeometry::MoveCircleNode(r.st, zone.Circle, 0, Num(r.Word(0)), Num(r.Word(1)));
    zone.Rate = Num(r.Word(2));
    // The sign must be read before fabs removes it. Zero counts as leakage here.
    zone.IsRecharge = zone.Rate < 0.0;
    zone.Rate = std::fabs(zone.Rate);
    zone.Circle.r = Num(r.Word(3));
  }
  // The default name waits until after the block because its prefix depends on the sign of the
  // rate.
  if (zone.Name.empty()) {
    zone.Name = DefaultName(r, zone.IsRecharge ? "Cir. Recharge Zone #" : "Cir. Leakage Zone #", ElementType::CirAreaSink);
  }
  TakePendingRange(r, zone.HasCalibRange, zone.RangeLow, zone.RangeHigh);
}

constexpr KeywordHandler kRecharge[] = {
    {"AreaSink", ReadAreaSink},       {"AREASINK", ReadAreaSink},        {"areasink", ReadAreaSink},
    {"CirAreaSink", ReadCirAreaSink}, {"CIRAREASINK", ReadCirAreaSink},  {"CirRechargeZone", ReadCirAreaSink},
    {"CirLeakageZone", ReadCirAreaSink},
};

}  // namespace

std::span<const KeywordHandler> RechargeKeywords() { return kRecharge; }

}  // namespace korvane::modReadInput
