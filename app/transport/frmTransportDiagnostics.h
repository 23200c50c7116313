// The transport diagnostics window (" Transport Setup Diagnostics"): reads diagnostics.csv of
// the model folder, which the transport engine writes, and rates the set-up: the grid Peclet
// number, the grid or mesh resolution and the time step, each with its current and suggested
// values, a bar (0 to 100) and a face (pictures 2 best, 1, 3, 4 worst), and two suggestions.
// It changes nothing in the model.
#pragma once

#include <filesystem>
#include <string>

#include "editors/formlogic.h"
#include "model/modelstate.h"

namespace korvane {

// What the diagnostics file holds; -1 for a key the file does not give.
struct TransportDiagnostics {
  double MaxPeclet = -1.0;
  double MedianPeclet = -1.0;
  double RepresentativeLength = -1.0;
  double CourantTimeStep = -1.0;
  double NodeCount = -1.0;
};

// Reads the file's lines of key and value (comma-separated, the key compared with its case, a
// later line winning) into the values; a missing file changes nothing.
void ParseDiagnostics(const std::filesystem::path& path, TransportDiagnostics& values);

class frmTransportDiagnostics : public FormLogic {
 public:
  explicit frmTransportDiagnostics(ModelState& st);
  const TransportDiagnostics& Values() const { return values_; }
  // The bar positions before rounding.
  double PecletBar() const { return pecletBar_; }
  double TimeStepBar() const { return timeStepBar_; }

 protected:
  void OnLoad() override;

 private:
  void RateGrid();
  void RateTimeStep();
  ModelState& st_;
  TransportDiagnostics values_;
  double pecletBar_ = 0.0;
  double timeStepBar_ = 0.0;
};

}  // namespace korvane
