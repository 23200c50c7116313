// The head file and the observations file beside the model file.
#include <fstream>

#include "common/modCommonFunctions.h"
#include "modelfile/modCreateInput.h"
#include "platform/vbruntime.h"

namespace korvane::modCreateInput {

namespace {

// A text file of the model folder, replaced; a file that cannot be written raises the
// run-time's file error, which the caller's error handling reports.
class ObservationFile {
 public:
  ObservationFile(const ModelState& st, const char* name)
      : out_(st.workspace.ModelDirectory / name, std::ios::binary) {
    if (!out_) vb::Raise(vb::kPathFileAccessError);
  }
  void Line(const std::string& text) {
    out_ << text << '\n';
    if (!out_) vb::Raise(vb::kDeviceIOError);
  }

 private:
  std::ofstream out_;
};

std::string Point(double x, double y) { return NumToText(x) + " " + NumToText(y); }

}  // namespace

std::string ObservedValueText(double value) {
  const std::string fixed = vb::Format(value, "0.0####");
  if (TextToNum(fixed) == TextToNum(NumToText(value))) return fixed;
  std::string text = NumToText(value);
  if (text.front() == '.') text.insert(0, "0");
  if (text.rfind("-.", 0) == 0) text.insert(1, "0");
  return text;
}

void WriteHeadFile(const ModelState& st) {
  ObservationFile file(st, "Head.dat");
  for (const ObservationRecord& obs : st.model.HeadObservations) {
    file.Line(Point(obs.X, obs.Y) + " " + NumToText(obs.Value) + " " + obs.Name);
  }
}

void WriteObservationsFile(const ModelState& st) {
  const ModelStore& m = st.model;
  ObservationFile file(st, "Observations.dat");
  for (const ObservationRecord& obs : m.HeadObservations) {
    file.Line("HeadObs " + Point(obs.X, obs.Y) + " " + NumToText(obs.Value) + " " + obs.Name);
  }
  for (const BaseFlowObservationRecord& obs : m.BaseFlowObservations) {
    file.Line("BaseflowObs " + Point(obs.X, obs.Y) + " " + NumToText(obs.Value) + " " + obs.Name);
  }
  for (const ObservationRecord& obs : m.GradientObservations) {
    file.Line("GradientObs " + Point(obs.X, obs.Y) + " " + ObservedValueText(obs.Value) + " " +
              NumToText(obs.Direction * 180.0 / kPi) + " " + obs.Name);
  }
  for (const LakeObservationRecord& obs : m.LakeObservations) {
    file.Line("LakeFluxObs " + Point(obs.X, obs.Y) + " " + ObservedValueText(obs.Flux) + " " + obs.Name);
  }
  for (const BoreholeRecord& hole : m.Boreholes) {
    file.Line(std::string("* KRVN borehl_: ") + (hole.DepthsFromSurface ? "True" : "False") + " " +
              NumToText(hole.SurfaceElevation));
    file.Line("Borehole " + hole.Name);
    file.Line(" " + Point(hole.X, hole.Y) + " " + NumToText(hole.LevelCount));
    file.Line("&");
    for (int i = 0; i < hole.LevelCount; ++i) {
      const auto k = static_cast<std::size_t>(i);
      const double level = hole.Depths.at(k) + (hole.DepthsFromSurface ? hole.SurfaceElevation : 0.0);
      file.Line(" " + NumToText(hole.Conductivity.at(k)) + " " + NumToText(hole.VerticalConductivity.at(k)) + " " +
                NumToText(hole.Porosity.at(k)) + " " + NumToText(hole.Thickness.at(k)) + " " + NumToText(level) +
                " " + hole.FormationNames.at(k));
    }
    file.Line("&");
  }
}

}  // namespace korvane::modCreateInput
