// The values that a dialog gives a new element when it opens on it.
#include <string>

#include "model/modElementRecords.h"

namespace korvane::modElementRecords {

namespace {

using namespace ElementType;

std::string Numbered(const char* prefix, int index) { return prefix + std::to_string(index + 1); }

// Levels 0 to 9 of a multilayer record from the aquifer's levels.
template <class Record>
void FillLevelsFromAquifer(Record& r, const AquiferSettings& aq) {
  for (int k = 0; k < AquiferSettings::kMaxLayers; ++k) {
    r.LayerConductivity[k] = 10.0 * aq.LayerConductivity[k];
    r.LayerThickness[k] = aq.LayerThickness[k];
    r.AquitardConductivity[k] = aq.AquitardVerticalK[k];
    r.AquitardThickness[k] = aq.AquitardThickness[k];
  }
}

// A conductivity inside ten times the aquifer's and a calibration range starting at it.
void TenfoldConductivity(CircleElementRecord& r, double k) {
  r.Conductivity = 10.0 * k;
  r.RangeLow = k;
  r.RangeHigh = k;
}

}  // namespace

void SetNewElementValues(State& st, int typeId, int index, bool leakageZone) {
  ModelStore& m = st.model;
  const AquiferSettings& aq = m.Aquifer;
  const double k = aq.Conductivity;
  const bool label = st.labels.LabelAsDefault;
  switch (typeId) {
    case Well: {
      WellRecord& r = m.Wells[index];
      r.Name = Numbered("Well #", index);
      r.Radius = 0.2;
      r.CaptureZone = m.Tracking.CaptureAll;
      r.CaptureParticles = m.Tracking.CaptureAll ? m.Tracking.ParticlesPerWell : 6;
      for (int layer = 0; layer < AquiferSettings::kMaxLayers; ++layer) r.Screened[layer] = true;
      r.Screened[10] = false;
      r.Label = label;
      break;
    }
    case HorWell: {
      HorWellRecord& r = m.HorWells[index];
      r.Name = Numbered("HorizWell #", index);
      r.Layer = 0;
      r.Conductivity = k;
      r.Label = label;
      break;
    }
    case PartCircle:
      m.PartCircles[index].Name = Numbered("Circle of Particles #", index);
      break;
    case PartLine:
      m.PartLines[index].Name = Numbered("Line of Particles #", index);
      break;
    case River: {
      RiverRecord& r = m.Rivers[index];
      r.Name = Numbered("River #", index);
      r.Kind = RiverKind::HeadSpecified;
      r.Width = 1.0;
      r.BedThickness = 1.0;
      r.BedConductivity = k;
      r.RangeLow = k;
      r.RangeHigh = k;
      r.Label = label;
      break;
    }
    case ThinInhom: {
      ThinInhomRecord& r = m.ThinInhoms[index];
      r.Name = Numbered("ThinInhom #", index);
      r.Conductivity = k;
      r.Thickness = 1.0;
      r.Label = label;
      break;
    }
    case Qnorm:
      m.NormalFluxBoundaries[index].Name = Numbered("Qnorm #", index);
      m.NormalFluxBoundaries[index].Label = label;
      break;
    case NoFlow:
      m.NoFlowBoundaries[index].Name = Numbered("No-Flow #", index);
      m.NoFlowBoundaries[index].Label = label;
      break;
    case Lake:
      m.Lakes[index].Name = Numbered("Lake #", index);
      m.Lakes[index].BedThickness = 1.0;
      m.Lakes[index].Label = label;
      break;
    case CirLake:
      m.CirLakes[index].Name = Numbered("Cir. Lake #", index);
      m.CirLakes[index].Label = label;
      break;
    case EllLake: {
      EllLakeRecord& r = m.EllLakes[index];
      r.Name = Numbered("Ell. Lake. #", index);
      r.BedConductivity = k;
      r.BedThickness = 1.0;
      r.Label = label;
      break;
    }
    case BlobLake:
      m.BlobLakes[index].Name = Numbered("Blobular Lake #", index);
      m.BlobLakes[index].BedThickness = 1.0;
      m.BlobLakes[index].Label = label;
      break;
    case PolyInhom: {
      PolyInhomRecord& r = m.PolyInhoms[index];
      r.Name = Numbered("Inhom #", index);
      r.Conductivity = 10.0 * k;
      r.Porosity = aq.Porosity;
      r.Label = label;
      break;
    }
    case MLInhom: {
      MLInhomRecord& r = m.MLInhoms[index];
      r.Name = Numbered("ML_Inhom. #", index);
      r.BaseElevation = aq.BaseElevation;
      FillLevelsFromAquifer(r, aq);
      for (int level = 0; level < AquiferSettings::kMaxLayers; ++level) {
        r.LayerPorosity[level] = aq.LayerPorosity[level];
        r.AquitardPorosity[level] = aq.AquitardPorosity[level];
      }
      r.Label = label;
      break;
    }
    case MLCirInhom: {
      MLCirInhomRecord& r = m.MLCirInhoms[index];
      r.Name = Numbered("Cyl. Inhom. #", index);
      FillLevelsFromAquifer(r, aq);
      r.Label = label;
      break;
    }
    case BaseInhom: {
      BaseInhomRecord& r = m.BaseInhoms[index];
      r.Name = Numbered("Base Inhom #", index);
      r.Base = aq.BaseElevation;
      r.Thickness = aq.Thickness;
      r.Label = label;
      break;
    }
    case EllInhom: {
      EllInhomRecord& r = m.EllInhoms[index];
      r.Name = Numbered("Ell. Inhom. #", index);
      r.Conductivity = 10.0 * k;
      r.RangeLow = k;
      r.RangeHigh = k;
      r.Label = label;
      break;
    }
    case SmoothInhom:
      m.SmoothInhoms[index].Name = Numbered("Variable Inhom #", index);
      m.SmoothInhoms[index].Label = label;
      break;
    case AreaSink: {
      AreaSinkRecord& r = m.AreaSinks[index];
      r.Name = Numbered(leakageZone ? "Leakage Zone #" : "Recharge Zone #", index);
      r.IsUniform = true;
      r.IsRecharge = !leakageZone;
      r.Label = label;
      break;
    }
    case CirInhom: {
      CircleElementRecord& r = m.CirInhoms[index];
      r.Name = Numbered("Cir. Inhom. #", index);
      TenfoldConductivity(r, k);
      r.Label = label;
      break;
    }
    case CirAreaSink: {
      CircleElementRecord& r = m.CirAreaSinks[index];
      r.Name = Numbered("Cir. Recharge Zone #", index);
      r.IsRecharge = true;
      r.Label = label;
      break;
    }
    case PilotPoint: {
      CircleElementRecord& r = m.PilotPoints[index];
      r.Name = Numbered("Pilot Point #", index);
      TenfoldConductivity(r, k);
      r.Radius = 0.5;
      r.Label = label;
      break;
    }
    case RBFInhom: {
      CircleElementRecord& r = m.RBFInhoms[index];
      r.Name = Numbered("Dev. Inhom. #", index);
      r.Coefficient = 1.0;
      r.MaxConductivity = 10.0 * k;
      r.Kernel = RbfKernel::Exponential;
      r.AuxSetting = 50;
      r.Label = label;
      break;
    }
    case SourceZone:
      m.SourceZones[index].Name = Numbered("SourceZone #", index);
      break;
    case EllSourceZone:
      m.EllSourceZones[index].Name = Numbered("Ell Source Zone #", index);
      break;
    case SoilZone:
      m.SoilZones[index].Name = Numbered("Soil Zone #", index);
      m.SoilZones[index].SoilType = 0;
      break;
    case EllSoilZone:
      m.EllSoilZones[index].Name = Numbered("Ell. Soil Zone #", index);
      m.EllSoilZones[index].SoilType = 0;
      break;
    case PlaneSource: {
      PlaneSourceRecord& r = m.PlaneSources[index];
      r.Name = Numbered("Plane Source #", index);
      r.SourceKind = PlaneSourceKind::ConstantConcentration;
      r.StartTime = 0.0;
      r.EndTime = 10.0;
      break;
    }
    case PointSource: {
      PointSourceRecord& r = m.PointSources[index];
      r.Name = Numbered("Point Source #", index);
      r.SourceKind = PointSourceKind::InstantaneousSpill;
      break;
    }
    default:
      break;
  }
}

void AlignCylinderWithAquifer(State& st, int index) {
  MLCirInhomRecord& r = st.model.MLCirInhoms[index];
  const AquiferSettings& aq = st.model.Aquifer;
  for (int level = 0; level < AquiferSettings::kMaxLayers; ++level) {
    r.LayerThickness[level] = aq.LayerThickness[level];
    r.AquitardThickness[level] = aq.AquitardThickness[level];
  }
}

}  // namespace korvane::modElementRecords
