// The head file and the observations file beside the model file.
#include "common/modCommonFunctions.h"
#include "modelfile/modCreateInput.h"
#include "platform/vbruntime.h"
#include "platform/wholefile.h"

namespace korvane::modCreateInput {

namespace {

// The lines of a text file of the model folder.
class ObservationFile {
 public:
  // Ends each line with a bare line feed, the last one included; a file without lines stays an
  // empty text.
  void Line(const std::string& line) {
    text += line;
    text += '\n';
  }
  std::string text;
};

// A text file written whole into the model folder; one that cannot be written raises the
// run-time's file error, which the caller's error handling reports.
void WriteWhole(const ModelState& st, const char* name, const std::string& text) {
  platform::FileWriteError error;
  if (!platform::ReplaceFile(st.workspace.ModelDirectory / name, text, error)) vb::Raise(vb::kPathFileAccessError);
}

std::string Point(double x, double y) { return NumToText(x) + " " + NumToText(y); }

}  // namespace

// Prefers a fixed form with one to five decimals and keeps it only if nothing is lost. 3 gives
// "3.0" and 0.25 gives "0.25", but 0.0000012 would shrink to "0.0", so it falls through to the
// text of NumToText.
std::string ObservedValueText(double value) {
  const std::string fixed = vb::Format(value, "0.0####");
  // Both sides are read back from text, so the fixed form has to match what NumToText would keep,
  // not the last bits of the double.
  if (TextToNum(fixed) == TextToNum(NumToText(value))) return fixed;
  std::string text = NumToText(value);
  if (text.front() == '.') text.insert(0, "0");
  if (text.rfind("-.", 0) == 0) text.insert(1, "0");
  return text;
}

// Writes the same head observations that ObservationsFileText repeats under "HeadObs", here
// without a keyword. A change to one line layout does not reach the other.
std::string HeadFileText(const ModelState& st) {
  ObservationFile file;
  for (const ObservationRecord& obs : st.model.HeadObservations) {
    file.Line(Point(obs.X, obs.Y) + " " + NumToText(obs.Value) + " " + obs.Name);
  }
  return file.text;
}

// Groups the observations by kind in a fixed order, boreholes last. Gradients and lake fluxes go
// through ObservedValueText, while heads and base flows use plain NumToText.
std::string ObservationsFileText(const ModelState& st) {
  const ModelStore& m = st.model;
  ObservationFile file;
  for (const ObservationRecord& obs : m.HeadObservations) {
    file.Line("HeadObs " + Point(obs.X, obs.Y) + " " + NumToText(obs.Value) + " " + obs.Name);
  }
  for (const BaseFlowObservationRecord& obs : m.BaseFlowObservations) {
    file.Line("BaseflowObs " + Point(obs.X, obs.Y) + " " + NumToText(obs.Value) + " " + obs.Name);
  }
  for (const ObservationRecord& obs : m.GradientObservations) {
    // Direction is held in radians and written in degrees: kPi / 2 becomes 90.
    file.Line("GradientObs " + Point(obs.X, obs.Y) + " " + ObservedValueText(obs.Value) + " " +
              NumToText(obs.Direction * 180.0 / kPi) + " " + obs.Name);
  }
  for (const LakeObservationRecord& obs : m.LakeObservations) {
    file.Line("LakeFluxObs " + Point(obs.X, obs.Y) + " " + ObservedValueText(obs.Flux) + " " + obs.Name);
  }
  for (const BoreholeRecord& hole : m.Boreholes) {
    // Keeps the measuring mode and the surface elevation, because the levels below are written as
    // elevations and no longer show how they were entered.
    file.Line(std::string("* KRVN borehl_: ") + (hole.MeasuredFromSurface ? "True" : "False") + " " +
              NumToText(hole.SurfaceElevation));
    file.Line("Borehole " + hole.Name);
    file.Line(" " + Point(hole.X, hole.Y) + " " + NumToText(hole.StratumCount));
    file.Line("&");
    for (int i = 0; i < hole.StratumCount; ++i) {
      const auto k = static_cast<std::size_t>(i);
      // Bottoms measured from the surface are shifted by its elevation: a stored -12 under a
      // surface at 100 is written as 88. Otherwise the stored bottom is already the level and goes
      // out as it is.
      const double level = hole.StratumBottom.at(k) + (hole.MeasuredFromSurface ? hole.SurfaceElevation : 0.0);
      file.Line(" " + NumToText(hole.Conductivity.at(k)) + " " + NumToText(hole.VertConductivity.at(k)) + " " +
                NumToText(hole.Porosity.at(k)) + " " + NumToText(hole.Thickness.at(k)) + " " + NumToText(level) +
                " " + hole.FormationName.at(k));
    }
    file.Line("&");
  }
  return file.text;
}

void WriteHeadFile(const ModelState& st) { WriteWhole(st, kHeadFile, HeadFileText(st)); }

void WriteObservationsFile(const ModelState& st) { WriteWhole(st, kObservationsFile, ObservationsFileText(st)); }

}  // namespace korvane::modCreateInput
