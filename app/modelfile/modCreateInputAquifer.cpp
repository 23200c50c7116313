// The aquifer and far-field section: the single- or multi-layer aquifer, the reference line
// and the regional flow.
#include <cmath>

#include "common/modCommonFunctions.h"
#include "modelfile/gradientangle.h"
#include "modelfile/modCreateInput.h"

namespace korvane::modCreateInput {

namespace {

// The direction of a regional gradient in the degrees of the engine's line: Tovel takes an
// azimuth (clockwise from north, 450 degrees less the angle), the other engines the angle
// counter-clockwise from x. The angle is turned into degrees once and the azimuth taken in
// degrees, so a round angle stays round through a save and a read.
double GradientDegrees(double flowAngle, int engine) {
  const double degrees = flowAngle * 180.0 / kPi;
  if (engine == Engine::Tovel) return kTovelAzimuthDegrees - degrees;
  return degrees;
}

// "BaseAndThicknesses", "Conductivities" and "Porosities": one line per layer with the
// layer's value and the value of the aquitard below it, the last layer's aquitard 0. The top
// layer's value is the text given.
void WriteLayerBlock(ModelFileWriter& w, const char* keyword, const std::string& top, const LayerValues& layer,
                     const LayerValues& aquitard, int layers) {
  w.Line(keyword);
  if (std::string_view(keyword) == "BaseAndThicknesses") w.Line(NumToText(w.st.model.Aquifer.BaseElevation));
  for (int k = 0; k < layers; ++k) {
    const auto i = static_cast<std::size_t>(k);
    const std::string below = k < layers - 1 ? NumToText(aquitard.at(i)) : "0";
    w.Line(" " + (k == 0 ? top : NumToText(layer.at(i))) + " " + below);
  }
  w.Line("&");
}

void WriteSingleLayer(ModelFileWriter& w) {
  const AquiferSettings& a = w.st.model.Aquifer;
  w.Line("SingleLayer");
  w.Line("BaseAndThickness " + NumToText(a.BaseElevation) + " " + NumToText(a.Thickness));
  if (a.HasCalibrationRange) w.Line(RangeTag(a.CalibrationLow, a.CalibrationHigh));
  w.Line("Conductivity " + w.Calibrated(ElementType::Aquifer, 0, a.HasCalibrationRange, false, a.Conductivity));
  w.Line("Porosity " + NumToText(a.Porosity));
  w.Line("Storage " + NumToText(a.SpecificStorage));
  if (a.VerticalFlow) w.Line("Vertical");
  if (a.Coastal && w.st.model.Solution.Engine == Engine::Ferrow) {
    w.Line("Coastal " + NumToText(a.SeaLevel) + " " + NumToText(a.SeawaterGravity));
  }
}

void WriteMultiLayer(ModelFileWriter& w) {
  const AquiferSettings& a = w.st.model.Aquifer;
  const int n = a.LayerCount;
  w.Line("MultiLayer " + NumToText(n));
  WriteLayerBlock(w, "BaseAndThicknesses", NumToText(a.LayerThickness[0]), a.LayerThickness, a.AquitardThickness, n);
  // The calibrated conductivity of a layered aquifer is that of its top layer.
  if (a.HasCalibrationRange) w.Line(RangeTag(a.CalibrationLow, a.CalibrationHigh));
  WriteLayerBlock(w, "Conductivities",
                  w.Calibrated(ElementType::Aquifer, 0, a.HasCalibrationRange, false, a.LayerConductivity[0]),
                  a.LayerConductivity, a.AquitardVerticalK, n);
  WriteLayerBlock(w, "Porosities", NumToText(a.LayerPorosity[0]), a.LayerPorosity, a.AquitardPorosity, n);
}

void WriteReferenceLine(ModelFileWriter& w) {
  const FarFieldSettings& f = w.st.model.FarField;
  const std::string point = " " + NumToText(f.RefX) + " " + NumToText(f.RefY) + " " + NumToText(f.RefHead);
  if (f.ReferenceMode == 1) {
    w.Line("NetExtraction 0");
  } else if (f.ReferenceMode == 0 && w.st.model.RBFInhoms.Count() != 10) {
    w.Line("ReferencePoint" + point);
  } else {
    w.Line("FixedConstant" + point);
  }
  // The reference line makes a reader take the point as the user's; this tag keeps the
  // automatic placement.
  if (f.PlaceFar) w.Line("* KRVN refpfar: 1");
}

void WriteFarFieldFlow(ModelFileWriter& w) {
  const FarFieldSettings& f = w.st.model.FarField;
  const AquiferSettings& a = w.st.model.Aquifer;
  if (f.Mode == 1) {
    // A component that is only the rounding of the angle's cosine or sine (flow along an axis)
    // is 0: written as a tiny number, it would turn the angle a little at every save.
    const auto component = [&](double q) { return std::fabs(q) < 1e-12 * f.Discharge ? 0.0 : q; };
    w.Line("Uniform " + NumToText(component(f.Discharge * std::cos(f.FlowAngle))) + " " +
           NumToText(component(f.Discharge * std::sin(f.FlowAngle))));
  } else if (f.Mode == 0) {
    if (a.SaturatedThicknessMode != 0) w.Line("* KRVN satthck: user-specified");
    w.Line("Gradient " + NumToText(f.Gradient) + " " +
           NumToText(GradientDegrees(f.FlowAngle, w.st.model.Solution.Engine)) + " " +
           NumToText(a.SaturatedThickness));
  }
}

}  // namespace

void WriteAquiferSection(ModelFileWriter& w) {
  w.Line(SectionTag("AQUIFER / FAR FIELD"));
  if (w.st.model.Aquifer.LayerCount == 1) {
    WriteSingleLayer(w);
  } else {
    WriteMultiLayer(w);
  }
  WriteReferenceLine(w);
  WriteFarFieldFlow(w);
}

}  // namespace korvane::modCreateInput
