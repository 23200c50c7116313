// The values that a dialog gives a new element when it opens on it.
#include <array>
#include <string>
#include <utility>

#include "model/modElementRecords.h"

namespace korvane::modElementRecords {

namespace {

using namespace ElementType;

// The name of a new element is the prefix of its type followed by index + 1.
constexpr std::array<std::pair<int, const char*>, 33> kNamePrefixes{{
    {Well, "Well #"},
    {HorWell, "HorizWell #"},
    {PartCircle, "Circle of Particles #"},
    {PartLine, "Line of Particles #"},
    {River, "River #"},
    {ThinInhom, "ThinInhom #"},
    {Qnorm, "Qnorm #"},
    {NoFlow, "No-Flow #"},
    {Lake, "Lake #"},
    {CirLake, "Cir. Lake #"},
    {EllLake, "Ell. Lake. #"},
    {BlobLake, "Blobular Lake #"},
    {PolyInhom, "Inhom #"},
    {MLInhom, "ML_Inhom. #"},
    {MLCirInhom, "Cyl. Inhom. #"},
    {BaseInhom, "Base Inhom #"},
    {EllInhom, "Ell. Inhom. #"},
    {SmoothInhom, "Variable Inhom #"},
    {AreaSink, "Recharge Zone #"},
    {CirInhom, "Cir. Inhom. #"},
    {CirAreaSink, "Cir. Recharge Zone #"},
    {PilotPoint, "Pilot Point #"},
    {RBFInhom, "Dev. Inhom. #"},
    {SourceZone, "SourceZone #"},
    {EllSourceZone, "Ell Source Zone #"},
    {SoilZone, "Soil Zone #"},
    {EllSoilZone, "Ell. Soil Zone #"},
    {PlaneSource, "Plane Source #"},
    {PointSource, "Point Source #"},
    {HeadObs, "ObsPoint #"},
    {BaseFlowObs, "Base Flow Obs #"},
    {GradientObs, "Gradient Obs #"},
    {LakeObs, "Lake Obs #"},
}};

// Searches the table from the top and returns null for a type it does not list, so a caller has to
// test the result before building a name from it.
const char* NamePrefix(int typeId) {
  for (const auto& [type, prefix] : kNamePrefixes) {
    if (type == typeId) return prefix;
  }
  return nullptr;
}

// Transport objects start unlabelled; flow elements take the label settings' default.
bool IsTransportType(int typeId) { return typeId >= SourceZone && typeId <= PointSource; }

// Levels 0 to 9 of a multilayer record from the aquifer's levels.
template <class Record>
void FillLevelsFromAquifer(Record& r, const AquiferSettings& aq) {
  // The loop runs to kMaxLayers rather than to the aquifer's layer count, so levels beyond that
  // count are copied too. Only the layer conductivity is raised: an aquifer layer of 3 gives 30
  // here, while the aquitard conductivity and both thicknesses are taken unchanged.
  for (int k = 0; k < AquiferSettings::kMaxLayers; ++k) {
    r.LayerConductivity[k] = 10.0 * aq.LayerConductivity[k];
    r.LayerThickness[k] = aq.LayerThickness[k];
    r.AquitardConductivity[k] = aq.AquitardVerticalK[k];
    r.AquitardThickness[k] = aq.AquitardThickness[k];
  }
}

// A conductivity inside ten times the aquifer's, with a calibration range starting at it.
template <class Record>
void TenfoldConductivity(Record& r, double k) {
  // With an aquifer conductivity of 5 the element gets 50 and both range ends get 5, so the range
  // starts with no width.
  r.Conductivity = 10.0 * k;
  r.RangeLow = k;
  r.RangeHigh = k;
}

// The values particular to a type, beyond its name and label.
void SetTypeValues(ModelState& st, int typeId, int index, bool leakageZone) {
  ModelStore& m = st.model;
  const AquiferSettings& aq = m.Aquifer;
  const double k = aq.Conductivity;
  switch (typeId) {
    case Well: {
      WellRecord& r = m.Wells[index];
      r.Radius = 0.2;
      // A well copies the tracking settings as they stand at this moment; later changes to them do
      // not reach it from here. With CaptureAll off the particle count is still set, to 6.
      r.CaptureZone = m.Tracking.CaptureAll;
      r.CaptureParticles = m.Tracking.CaptureAll ? m.Tracking.ParticlesPerWell : 6;
      for (int layer = 0; layer < AquiferSettings::kMaxLayers; ++layer) r.Screened[layer] = true;
      // This entry lies beyond the levels that the loop above marks as screened, so it is set by
      // itself.
      r.Screened[10] = false;
      break;
    }
    case HorWell:
      m.HorWells[index].Layer = 0;
      m.HorWells[index].Conductivity = k;
      break;
    case River: {
      RiverRecord& r = m.Rivers[index];
      r.Kind = RiverKind::HeadSpecified;
      r.Width = 1.0;
      r.BedThickness = 1.0;
      r.BedConductivity = k;
      // The bed conductivity and both ends of its range start equal, all at the aquifer's
      // conductivity.
      r.RangeLow = k;
      r.RangeHigh = k;
      break;
    }
    case ThinInhom:
      m.ThinInhoms[index].Conductivity = k;
      m.ThinInhoms[index].Thickness = 1.0;
      break;
    case Lake:
      m.Lakes[index].BedThickness = 1.0;
      break;
    case EllLake:
      m.EllLakes[index].BedConductivity = k;
      m.EllLakes[index].BedThickness = 1.0;
      break;
    case BlobLake:
      m.BlobLakes[index].BedThickness = 1.0;
      break;
    case PolyInhom:
      // Set directly rather than through TenfoldConductivity, which would write the calibration
      // range as well.
      m.PolyInhoms[index].Conductivity = 10.0 * k;
      m.PolyInhoms[index].Porosity = aq.Porosity;
      break;
    case MLInhom: {
      MLInhomRecord& r = m.MLInhoms[index];
      r.BaseElevation = aq.BaseElevation;
      FillLevelsFromAquifer(r, aq);
      // Porosities are copied here and not in FillLevelsFromAquifer, because that helper also
      // serves the cylindrical inhomogeneity, which is given no porosities in this function.
      for (int level = 0; level < AquiferSettings::kMaxLayers; ++level) {
        r.LayerPorosity[level] = aq.LayerPorosity[level];
        r.AquitardPorosity[level] = aq.AquitardPorosity[level];
      }
      break;
    }
    case MLCirInhom:
      FillLevelsFromAquifer(m.MLCirInhoms[index], aq);
      break;
    case BaseInhom:
      m.BaseInhoms[index].Base = aq.BaseElevation;
      m.BaseInhoms[index].Thickness = aq.Thickness;
      break;
    case EllInhom:
      TenfoldConductivity(m.EllInhoms[index], k);
      break;
    case AreaSink: {
      AreaSinkRecord& r = m.AreaSinks[index];
      // Replaces the "Recharge Zone #" name that SetNewElementValues has already written, so the
      // type's values must be set after the name. Index 2 becomes "Leakage Zone #3".
      if (leakageZone) r.Name = "Leakage Zone #" + std::to_string(index + 1);
      r.IsUniform = true;
      r.IsRecharge = !leakageZone;
      break;
    }
    case CirInhom:
      TenfoldConductivity(m.CirInhoms[index], k);
      break;
    case CirAreaSink:
      m.CirAreaSinks[index].IsRecharge = true;
      break;
    case PilotPoint:
      TenfoldConductivity(m.PilotPoints[index], k);
      m.PilotPoints[index].Radius = 0.5;
      break;
    case RBFInhom: {
      CircleElementRecord& r = m.RBFInhoms[index];
      r.Coefficient = 1.0;
      r.MaxConductivity = 10.0 * k;
      r.Kernel = RbfKernel::Exponential;
      r.AuxSetting = 50;
      break;
    }
    case SourceZone:
      // CreateElem stores the same setting when it appends the record; reading it again here picks
      // up the kind that is current when the values are filled in.
      m.SourceZones[index].SourceKind = m.Transport.NextSourceZoneKind;
      break;
    case SoilZone:
      m.SoilZones[index].SoilType = 0;
      break;
    case EllSoilZone:
      m.EllSoilZones[index].SoilType = 0;
      break;
    case PlaneSource:
      m.PlaneSources[index].SourceKind = PlaneSourceKind::ConstantConcentration;
      m.PlaneSources[index].StartTime = 0.0;
      m.PlaneSources[index].EndTime = 10.0;
      break;
    case PointSource:
      m.PointSources[index].SourceKind = PointSourceKind::InstantaneousSpill;
      break;
    // A type without a case gets no more than the name and label set by the caller.
    default:
      break;
  }
}

}  // namespace

// Works in two passes: the name and label, which many record types share, are written through the
// type's array, then SetTypeValues adds the rest. The record must already have been appended, as
// AppendObservation does before its call. Values already in the record are overwritten, so calling
// this on an element the user has edited would lose its name and settings.
void SetNewElementValues(ModelState& st, int typeId, int index, bool leakageZone) {
  const char* prefix = NamePrefix(typeId);
  const bool label = st.labels.LabelAsDefault && !IsTransportType(typeId);
  ForElementArray(st.model, typeId, [&](auto& array) {
    auto& record = array[index];
    // The check is made at compile time for each record type the lambda is instantiated with, so
    // records without a Name or Label member still compile and the assignment is left out for
    // them.
    if constexpr (requires { record.Name; }) {
      // The null test is needed because joining a null pointer to a string is undefined. Index 0
      // of the wells gives "Well #1".
      if (prefix != nullptr) record.Name = prefix + std::to_string(index + 1);
    }
    if constexpr (requires { record.Label; }) record.Label = label;
  });
  SetTypeValues(st, typeId, index, leakageZone);
}

// Copies thicknesses and nothing else, so conductivities entered for the cylinder survive. Any
// thickness stored in the record is replaced, on all levels up to kMaxLayers.
void AlignCylinderWithAquifer(ModelState& st, int index) {
  MLCirInhomRecord& r = st.model.MLCirInhoms[index];
  const AquiferSettings& aq = st.model.Aquifer;
  for (int level = 0; level < AquiferSettings::kMaxLayers; ++level) {
    r.LayerThickness[level] = aq.LayerThickness[level];
    r.AquitardThickness[level] = aq.AquitardThickness[level];
  }
}

}  // namespace korvane::modElementRecords
