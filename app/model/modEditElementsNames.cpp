// Names, summaries, map labels and tree texts of elements.
#include "model/modEditElementsNames.h"

#include "common/modCreateInputNumbers.h"
#include "model/frmUnitsCalculator.h"
#include "model/modEditElements.h"

namespace korvane::modEditElements {

namespace {

using namespace ElementType;
using frmUnitsCalculator::UnitsCaption;
using modCreateInput::NumToText;
namespace Kind = frmUnitsCalculator::UnitKind;

// "prefix" + the value, and with a unit kind a blank and the units.
std::string Value(const std::string& prefix, double value) { return prefix + NumToText(value); }
// Builds prefix, number, blank and unit caption in that order. The brackets argument only affects
// how UnitsCaption writes the units.
std::string Value(const ModelState& st, const std::string& prefix, double value, int unitKind,
                  bool brackets = false) {
  return Value(prefix, value) + " " + UnitsCaption(st, unitKind, brackets);
}

// For the elements that are named by a running number. The caller decides whether counting starts
// at 0 or 1.
std::string Numbered(const char* prefix, int number) { return prefix + std::to_string(number); }

// Lakes of every shape: an extraction-specified lake shows its extraction, any other its head.
std::string LakeSummary(const ModelState& st, const LakeProperties& lake, bool brackets) {
  // lake.Kind is the member of the record, while Kind::VolumePerTime comes from the namespace
  // alias for unit kinds above; the two are unrelated.
  if (lake.Kind == LakeKind::ExtractionSpecified)
    return Value(st, "Q=", lake.Extraction, Kind::VolumePerTime, brackets);
  // Heads are shown without units throughout these summaries.
  return Value("h=", lake.Head);
}

// Shows the quantity that the kind of well prescribes: a discharge with units or a head without.
std::string WellSummary(const ModelState& st, const WellRecord& well) {
  switch (well.Kind) {
    case WellKind::Discharge:
      // The direction comes from Inject and is written as part of the prefix. A stored discharge
      // of 500 reads "Q=500" for an injecting well and "Q=-500" for a pumping one, each followed
      // by the units.
      return Value(st, well.Inject ? "Q=" : "Q=-", well.Discharge, Kind::VolumePerTime);
    case WellKind::Head:
      return Value("h=", well.Head);
    // Any other kind has no single value to show, so a word stands in for it.
    default:
      return "Transient";
  }
}

// Turns the index stored in a soil zone into the name of its soil type.
std::string SoilTypeName(const ModelState& st, int soilType) {
  const auto& soils = st.model.Transport.SoilTypes;
  // The index is checked against the list at both ends before it is used. One that matches no soil
  // type gives an empty name, and the tree then shows the zone's name alone.
  return soilType >= 0 && soilType < soils.Count() ? soils[soilType].Name : std::string();
}

// The summary of a record, by its record type; the types that share a record are told apart
// by their id. Records without a summary (rivers, no-flow boundaries, transport sources, ...)
// take the template.
template <class Record>
std::string SummaryOf(const ModelState&, int, const Record&) {
  // The overloads below are preferred when the record type matches exactly. A record merely
  // derived from one of those types would match this template better and get no summary, so it
  // needs an overload of its own.
  return {};
}
std::string Conductivity(const ModelState& st, double k) {
  return Value(st, "k=", k, Kind::LengthPerTime);
}
std::string SummaryOf(const ModelState& st, int, const PolyInhomRecord& r) {
  return Conductivity(st, r.Conductivity);
}
std::string SummaryOf(const ModelState& st, int, const ThinInhomRecord& r) {
  return Conductivity(st, r.Conductivity);
}
std::string SummaryOf(const ModelState& st, int, const EllInhomRecord& r) {
  return Conductivity(st, r.Conductivity);
}
std::string SummaryOf(const ModelState& st, int, const WellRecord& r) { return WellSummary(st, r); }
// Passes true for the units in brackets, whereas the elliptical and blob lakes below pass false.
std::string SummaryOf(const ModelState& st, int, const LakeRecord& r) {
  return LakeSummary(st, r, true);
}
std::string SummaryOf(const ModelState& st, int, const EllLakeRecord& r) {
  return LakeSummary(st, r, false);
}
std::string SummaryOf(const ModelState& st, int, const BlobLakeRecord& r) {
  return LakeSummary(st, r, false);
}
std::string SummaryOf(const ModelState&, int, const CirLakeRecord& r) {
  return Value("h=", r.Head);
}
std::string SummaryOf(const ModelState& st, int, const AreaSinkRecord& r) {
  return Value(st, "N=", r.Rate, Kind::LengthPerTime);
}
// One record type serves several circular elements, so the type id decides which of its fields is
// shown and under which symbol.
std::string SummaryOf(const ModelState& st, int typeId, const CircleElementRecord& r) {
  switch (typeId) {
    case CirAreaSink:
      return Value(st, "N=", r.Rate, Kind::LengthPerTime);
    // Here the conductivity is not one value, so the maximum is shown and marked with k' to set it
    // apart from the plain k of the default case.
    case RBFInhom:
      return Value(st, "k'=", r.MaxConductivity, Kind::LengthPerTime);
    default:
      return Conductivity(st, r.Conductivity);  // circular inhomogeneities, pilot points
  }
}
std::string SummaryOf(const ModelState&, int, const QnormRecord& r) {
  return Value("Qn=", r.NormalDischarge);
}
std::string SummaryOf(const ModelState& st, int, const HorWellRecord& r) {
  return Value(st, "Q=", r.Discharge, Kind::VolumePerTime);
}
// The separator is part of the second prefix, which gives the form "B=..., T=..." without units.
std::string SummaryOf(const ModelState&, int, const BaseInhomRecord& r) {
  return Value("B=", r.Base) + Value(", T=", r.Thickness);
}
std::string SummaryOf(const ModelState&, int, const FESubModelRecord& r) {
  return "#nodes=" + NumToText(r.Mesh.NumNodes);
}
std::string SummaryOf(const ModelState&, int, const PartCirRecord& r) {
  return NumToText(r.Count) + " particles";
}
std::string SummaryOf(const ModelState&, int, const PartLineRecord& r) {
  return NumToText(r.Count) + " particles";
}
std::string SummaryOf(const ModelState& st, int, const HeadwaterRecord& r) {
  return Value(st, "Q=", r.Inflow, Kind::VolumePerTime);
}
// Shared by observation types that differ only in the symbol: g for a gradient, h otherwise.
// Concentration observations do not get their summary here, because GetElementSummary numbers them
// instead.
std::string SummaryOf(const ModelState&, int typeId, const ObservationRecord& r) {
  return Value(typeId == GradientObs ? "g=" : "h=", r.Value);
}
std::string SummaryOf(const ModelState& st, int, const BaseFlowObservationRecord& r) {
  return Value(st, "Q=", r.Value, Kind::VolumePerTime);
}
std::string SummaryOf(const ModelState& st, int, const LakeObservationRecord& r) {
  return Value(st, "Q=", r.Flux, Kind::VolumePerTime);
}
std::string SummaryOf(const ModelState&, int, const BoreholeRecord& r) {
  return "#=" + NumToText(r.StratumCount);
}
std::string SummaryOf(const ModelState&, int, const PoroZoneRecord& r) {
  return Value("n=", r.Porosity);
}
std::string SummaryOf(const ModelState& st, int, const SoilZoneRecord& r) {
  return SoilTypeName(st, r.SoilType);
}
std::string SummaryOf(const ModelState& st, int, const EllSoilZoneRecord& r) {
  return SoilTypeName(st, r.SoilType);
}
// A basemap is summed up by its total number of shapes of all four sorts. The first count is
// widened before the additions, so the whole sum is formed in the wider type and not in that of
// the counts.
std::string SummaryOf(const ModelState&, int, const BasemapRecord& r) {
  const MapDataRecord& d = r.MapData;
  return "#shp=" + NumToText(static_cast<long long>(d.PolylineCount) + d.PolygonCount +
                             d.PointCount + d.EllipseCount);
}

// The label style of a type: the flow types' own, the observations' shared one; -1 for the
// other types, which are labelled by their name.
int LabelStyle(const ModelState& st, int typeId) {
  // Type ids start at 1 and the array at 0, so type 1 reads slot 0. The test must come first,
  // because it keeps ids that have no slot away from the array.
  if (IsFlowElementType(typeId)) return st.labels.LabelMode[static_cast<std::size_t>(typeId - 1)];
  switch (typeId) {
    case HeadObs:
    case ConcObs:
    case BaseFlowObs:
    case GradientObs:
    case LakeObs:
      return st.labels.ObservationLabelMode;
    default:
      return -1;
  }
}

}  // namespace

// An index of -1 means the type as a whole and gives the type's own name. Otherwise the name is a
// number, a fixed text or the one stored in the record, depending on the type.
std::string GetElementName(const ModelState& st, int typeId, int index) {
  if (index == -1) return std::string(ElementTypeName(typeId));
  switch (typeId) {
    case Particle:
      // Indices count from 0 and the names from 1, so index 0 is "Particle #1".
      return Numbered("Particle #", index + 1);
    case Headwater:
      return Numbered("Headwater #", index);  // the first is "Headwater #0"
    case Transect:
      return Numbered("Transect #", index + 1);
    case ZoneBudget:
      return Numbered("Zone Budget #", index + 1);
    case ConstraintPolygon:
      return Numbered("Constraint Polygon #", index + 1);
    // From here on the names are fixed and the index is ignored.
    case MomentPoint:
      return "Moment Calculation Point";
    case Aquifer:
      return "Aquifer";
    case FarField:
      return "Reference Point";
    case ContourMask:
      return "Contour Mask";
    case GeorefPoints:
      return "Georeferencing Points";
    default:
      break;
  }
  // Stays empty when no record is visited, or when the record has neither of the two name fields.
  std::string name;
  // The lambda is compiled for each record type it may be given, and the requires tests pick the
  // field at compile time, so a record without Name does not break the build.
  ForElementRecord(st.model, typeId, index, [&](const auto& r) {
    if constexpr (requires { r.Name; }) {
      name = r.Name;
    } else if constexpr (requires { r.Nickname; }) {
      name = r.Nickname;  // a basemap
    }
  });
  return name;
}

// Finds the record and lets overload resolution on its type choose the matching SummaryOf. An
// index of -1, or one for which no record is visited, gives an empty summary.
std::string GetElementSummary(const ModelState& st, int typeId, int index) {
  if (index == -1) return {};
  std::string summary;
  ForElementRecord(st.model, typeId, index, [&](const auto& r) {
    // A concentration observation shows its position counted from 1, so index 0 gives "1".
    summary = typeId == ConcObs ? NumToText(index + 1) : SummaryOf(st, typeId, r);
  });
  return summary;
}

std::string GetElementLabelText(const ModelState& st, int typeId, int index) {
  if (index == -1) return {};
  // Decided before the label style is read, so a pilot point is labelled with its value whatever
  // style is set.
  if (typeId == PilotPoint) return GetElementSummary(st, typeId, index);
  // Style 0 is the name, 1 the summary and 2 both. A value outside these and -1 gives an empty
  // label.
  switch (LabelStyle(st, typeId)) {
    case -1:
      return GetElementName(st, typeId, index);
    case 0:
      return GetElementName(st, typeId, index);
    case 1:
      return GetElementSummary(st, typeId, index);
    case 2:
      return GetElementName(st, typeId, index) + " (" + GetElementSummary(st, typeId, index) + ")";
    default:
      return {};
  }
}

std::string GetElementTreeText(const ModelState& st, int typeId, int index) {
  const std::string summary = GetElementSummary(st, typeId, index);
  const std::string name = GetElementName(st, typeId, index);
  // The brackets are added only around a summary that exists. With index -1 the summary is empty
  // and the text is the plain type name.
  return summary.empty() ? name : name + " (" + summary + ")";
}

}  // namespace korvane::modEditElements
