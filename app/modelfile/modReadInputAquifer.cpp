// The aquifer and far-field commands: the single-layer aquifer, the multi-layer blocks, the
// reference line and the regional flow.
#include <cmath>

#include "common/modCommonFunctions.h"
#include "modelfile/gradientangle.h"
#include "modelfile/modReadInput.h"

namespace korvane::modReadInput {

namespace {


AquiferSettings& Aquifer(ModelFileReader& r) { return r.st.model.Aquifer; }
FarFieldSettings& FarField(ModelFileReader& r) { return r.st.model.FarField; }

void ReadSingleLayer(ModelFileReader& r) { Aquifer(r).LayerCount = 1; }

void ReadBaseAndThickness(ModelFileReader& r) {
  if (r.n < 3) return AddUnrecognizedCommand(r);
  Aquifer(r).BaseElevation = Num(r.Word(1));
  Aquifer(r).Thickness = Num(r.Word(2));
}

// A pending calibration range belongs to the aquifer's conductivity.
void TakeAquiferRange(ModelFileReader& r) {
  if (!r.rangePending) return;
  AquiferSettings& a = Aquifer(r);
  a.CalibrationLow = r.rangeLow;
  a.CalibrationHigh = r.rangeHigh;
  a.HasCalibrationRange = true;
  ClearPendingRange(r);
}

void ReadConductivity(ModelFileReader& r) {
  if (r.n < 2) return AddUnrecognizedCommand(r);
  Aquifer(r).Conductivity = Num(r.Word(1));
  TakeAquiferRange(r);
}

void ReadPorosity(ModelFileReader& r) {
  if (r.n == 2) Aquifer(r).Porosity = Num(r.Word(1));
}

void ReadStorage(ModelFileReader& r) {
  if (r.n < 2) return AddUnrecognizedCommand(r);
  Aquifer(r).SpecificStorage = Num(r.Word(1));
}

void ReadVertical(ModelFileReader& r) { Aquifer(r).VerticalFlow = true; }

void ReadCoastal(ModelFileReader& r) {
  if (r.n != 3) return AddUnrecognizedCommand(r);
  AquiferSettings& a = Aquifer(r);
  a.Coastal = true;
  a.SeaLevel = Num(r.Word(1));
  a.SeawaterGravity = Num(r.Word(2));
}

void ReadMultiLayer(ModelFileReader& r) {
  if (r.n < 2) return AddUnrecognizedCommand(r);
  const int layers = Round16(Num(r.Word(1)));
  if (layers < 1 || layers > AquiferSettings::kMaxLayers) return AddUnrecognizedCommand(r);
  Aquifer(r).LayerCount = layers;
}

// Two-word lines into a layer's value and the value of the aquitard below it, for the layers
// from the top down; a line of another word count, or one beyond the last possible layer, is
// reported and ends the block.
void ReadLayerLines(ModelFileReader& r, LayerValues& layer, LayerValues& aquitard) {
  for (int k = 0; r.NextBlockLine(); ++k) {
    if (r.n != 2 || k >= AquiferSettings::kMaxLayers) return AddUnrecognizedCommand(r);
    layer[static_cast<std::size_t>(k)] = Num(r.Word(0));
    aquitard[static_cast<std::size_t>(k)] = Num(r.Word(1));
  }
}

void ReadBaseAndThicknesses(ModelFileReader& r) {
  if (!r.NextBlockLine()) return;
  if (r.n != 1) return AddUnrecognizedCommand(r);
  Aquifer(r).BaseElevation = Num(r.Word(0));
  ReadLayerLines(r, Aquifer(r).LayerThickness, Aquifer(r).AquitardThickness);
}

void ReadConductivities(ModelFileReader& r) {
  TakeAquiferRange(r);
  ReadLayerLines(r, Aquifer(r).LayerConductivity, Aquifer(r).AquitardVerticalK);
}

void ReadPorosities(ModelFileReader& r) { ReadLayerLines(r, Aquifer(r).LayerPorosity, Aquifer(r).AquitardPorosity); }

void ReadReferencePoint(ModelFileReader& r) {
  r.placement = 1;
  if (r.n != 4) return AddUnrecognizedCommand(r);
  FarFieldSettings& f = FarField(r);
  f.ReferenceMode = 0;
  f.RefX = modCommonFunctions::RoundToCoordFormat(r.st, Num(r.Word(1)));
  f.RefY = modCommonFunctions::RoundToCoordFormat(r.st, Num(r.Word(2)));
  f.RefHead = Num(r.Word(3));
  f.PlaceFar = false;
  r.referenceSeen = true;
}

void ReadNetExtraction(ModelFileReader& r) {
  if (r.n != 2) return AddUnrecognizedCommand(r);
  FarField(r).ReferenceMode = 1;
  FarField(r).PlaceFar = false;
  r.referenceSeen = true;
}

void ReadUniform(ModelFileReader& r) {
  if (r.n != 3) return AddUnrecognizedCommand(r);
  const double qx = Num(r.Word(1));
  const double qy = Num(r.Word(2));
  FarFieldSettings& f = FarField(r);
  f.Discharge = std::sqrt(qx * qx + qy * qy);
  f.FlowAngle = modCommonFunctions::ArcTan2(qx, qy);
  f.Mode = 1;
}

void ReadGradient(ModelFileReader& r) {
  r.placement = 1;
  if (r.n != 4) return AddUnrecognizedCommand(r);
  FarFieldSettings& f = FarField(r);
  f.Gradient = Num(r.Word(1));
  // Tovel's azimuth goes back to the angle counter-clockwise from x in degrees, and only then
  // into radians: the angle the user typed comes back as typed.
  const double degrees = Num(r.Word(2));
  const bool azimuth = r.st.model.Solution.Engine == Engine::Tovel;
  f.FlowAngle = (azimuth ? kTovelAzimuthDegrees - degrees : degrees) * kPi / 180.0;
  Aquifer(r).SaturatedThickness = Num(r.Word(3));
  f.Mode = 0;
}

constexpr KeywordHandler kAquifer[] = {
    {"SingleLayer", ReadSingleLayer},
    {"BaseAndThickness", ReadBaseAndThickness},
    {"Conductivity", ReadConductivity},
    {"Porosity", ReadPorosity},
    {"Storage", ReadStorage},
    {"Vertical", ReadVertical},
    {"Coastal", ReadCoastal},
    {"MultiLayer", ReadMultiLayer},
    {"BaseAndThicknesses", ReadBaseAndThicknesses},
    {"Conductivities", ReadConductivities},
    {"Porosities", ReadPorosities},
    {"ReferencePoint", ReadReferencePoint},
    {"RefPt", ReadReferencePoint},
    {"refpt", ReadReferencePoint},
    {"FixedConstant", ReadReferencePoint},
    {"NetExtraction", ReadNetExtraction},
    {"Uniform", ReadUniform},
    {"Gradient", ReadGradient},
};

}  // namespace

std::span<const KeywordHandler> AquiferKeywords() { return kAquifer; }

}  // namespace korvane::modReadInput
