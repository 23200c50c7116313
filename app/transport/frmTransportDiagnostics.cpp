/*
 * Turns the engine's figures into text boxes, bars, faces and advice. Loading clears the old
 * figures, parses the file and fills the boxes and the grid bars; RateGrid and RateTimeStep then
 * judge the parsed figures together with the transport settings, so they must run after the
 * parsing. When the file is missing, the window asks to be closed and nothing is rated.
 */
#include "transport/frmTransportDiagnostics.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <vector>

#include "common/modCommonFunctions.h"
#include "common/modCreateInputNumbers.h"
#include "common/modFileManagement.h"
#include "editors/areas/areaform.h"
#include "formats/bytemark.h"
#include "platform/vbruntime.h"

namespace korvane {

namespace {

namespace fs = std::filesystem;

// The face pictures, best first.
constexpr int kBest = 2;
// These numbers name pictures and do not follow the ranking (the best is 2, the second best 1), so
// faces must not be compared by size.
constexpr int kSecond = 1;
constexpr int kThird = 3;
constexpr int kWorst = 4;

// Shared by the suggested value and the grid rating, so that "any" and the matching advice appear
// for the same methods.
bool MethodIgnoresPeclet(int method) { return method == TransportMethod::MMOC || method == TransportMethod::Analytical; }

// Gives a bar a whole number from 0 to 100; halves go to the even neighbour, so 12.5 becomes 12
// and 13.5 becomes 14.
int BarPosition(double position) {
  if (!(position > 0.0)) return 0;  // NaN included
  return static_cast<int>(vb::RoundHalfEven(std::min(position, 100.0)));
}

}  // namespace

void ParseDiagnostics(const fs::path& path, TransportDiagnostics& values) {
  if (!modFileManagement::FileExists(path)) return;
  std::ifstream in(modFileManagement::ResolveFileName(path), std::ios::binary);
  // A byte order mark left in place would become part of the first key, which would then match
  // none of the names below.
  tovel::SkipByteOrderMark(in);
  std::string line;
  std::vector<std::string> fields;
  while (std::getline(in, line)) {
    // Lines without both a key and a value are skipped. Unknown keys fall through the chain, so
    // extra lines in the file do no harm.
    if (modFileManagement::TokenizeLine(line, ',', fields, false) < 2) continue;
    const std::string& key = fields[0];
    const double value = modCreateInput::TextToNum(fields[1]);
    if (key == "Max_Peclet_Number") {
      values.MaxPeclet = value;
    } else if (key == "50%_Peclet_Number") {
      values.MedianPeclet = value;
    } else if (key == "Average_Represent_Length") {
      values.RepresentativeLength = value;
    } else if (key == "Courant_Time_Step") {
      values.CourantTimeStep = value;
    } else if (key == "Number_Of_Nodes") {
      values.NodeCount = value;
    }
  }
}

frmTransportDiagnostics::frmTransportDiagnostics(ModelState& st) : FormLogic(" Transport Setup Diagnostics"), st_(st) {
  Design("fraPeclet").text = "Peclet Number";
  Design("fraResolution").text = "Grid/Mesh Resolution";
  Design("fraTimeStep").text = "Time Step";
  Design("fraSuggestions").text = "Suggestions";
  for (const char* box : {"txtPeclet", "txtSuggPeclet", "txtSpacing", "txtSuggSpacing", "txtTimeStep",
                          "txtSuggTimeStep", "txtCourant", "txtSuggCourant"})
    Design(box);
  for (const char* bar : {"pbrPeclet", "pbrSpacing", "pbrTimeStep"}) Design(bar);
  for (int i = 0; i < 3; ++i) Design("picHappy" + std::to_string(i)).value = kSecond;
  Design("lblSuggestions0");
  Design("lblSuggestions1");
  Design("cmdClose").text = "Close";
}

void frmTransportDiagnostics::OnLoad() {
  // A window loaded again must not show the last file's figure for a key that the new file lacks.
  values_ = TransportDiagnostics{};
  const fs::path file = st_.workspace.ModelDirectory / "diagnostics.csv";
  if (!modFileManagement::FileExists(file)) {
    RequestUnload();
    return;
  }
  ParseDiagnostics(file, values_);
  const TransportSettings& s = st_.model.Transport.Settings;
  const double length = values_.RepresentativeLength;
  SetCaption("txtSpacing", GeneralNumber(modCommonFunctions::RoundToCoordFormat(st_, length)));
  // The spacing is divided by the median Peclet number, but never enlarged: a length of 50 with a
  // median of 5 suggests <10, with a median of 0.5 it suggests <50. The lower bound of 1 also
  // keeps a zero or missing median out of the division.
  SetCaption("txtSuggSpacing",
             "<" + GeneralNumber(modCommonFunctions::RoundToCoordFormat(st_, length / std::max(1.0, values_.MedianPeclet))));
  SetCaption("txtTimeStep", GeneralNumber(s.TransportTimeStep));
  SetCaption("txtSuggTimeStep", vb::Format(values_.CourantTimeStep, "#.00"));
  SetCaption("txtPeclet", GeneralNumber(values_.MaxPeclet));
  SetCaption("txtSuggPeclet", MethodIgnoresPeclet(s.TransportMethod) ? "any" : "<1");
  // Ten bar units for each unit of the Peclet number: 4 gives 40, and from 10 on the bar is full.
  // The missing-key value -1 is held at 0.
  pecletBar_ = std::clamp(10.0 * values_.MaxPeclet, 0.0, 100.0);
  Mutable("pbrPeclet").value = BarPosition(pecletBar_);
  // The resolution bar has no measure of its own and shows the Peclet position too.
  Mutable("pbrSpacing").value = BarPosition(pecletBar_);
  RateGrid();
  RateTimeStep();
}

void frmTransportDiagnostics::RateGrid() {
  const double pe = values_.MaxPeclet;
  // Starts at the worst face, which the last branch relies on by setting only the text. A NaN
  // fails each comparison and ends there as well.
  int face = kWorst;
  std::string text;
  if (pe < 0.5) {
    face = kBest;
    text = "You have an appropriate Peclet number for this problem. The solution should be oscillation-free.";
    // Added to the first sentence, not put in its place: 0.03 shows both, 0.2 only the first.
    if (pe < 0.05) text += " However, the grid/mesh resolution may be far too fine, and unneccessarily costly";
  } else if (pe < 1.0) {
    face = kSecond;
    text = "You have a reasonable Peclet number for this problem. The solution may have minor oscillations and "
           "negative concentrations, but only in some areas";
  } else if (pe < 4.0) {
    face = kThird;
    text = "You have a somewhat high Peclet number for this problem. The solution will likely be oscillatory, with "
           "negative concentrations leading to poor mass balance and potential instability. You should probably "
           "refine the grid and/or check to see if your dispersion value is unrealistically low";
  } else {
    text = "You have a very high Peclet number for this problem. The solution will likely be numerically unstable "
           "with severely unphysical results. You should either refine the grid or use a different solution method";
  }
  // Comes after the grading because it replaces both the face and the text, whatever the number
  // was.
  if (MethodIgnoresPeclet(st_.model.Transport.Settings.TransportMethod)) {
    face = kBest;
    text = "Because of the solution method chosen, the Peclet criteria should have little impact upon the accuracy of "
           "the solution";
  }
  // Peclet number and resolution share one verdict, so both pictures get the same face.
  Mutable("picHappy2").value = face;
  Mutable("picHappy1").value = face;
  SetCaption("lblSuggestions0", text);
}

void frmTransportDiagnostics::RateTimeStep() {
  const TransportSettings& s = st_.model.Transport.Settings;
  double courantStep = values_.CourantTimeStep;
  if (courantStep == 0.0) courantStep = 1e-9;
  // The ratio of the chosen step to the Courant step: 2 against 4 gives 0.5, which earns the
  // second-best face.
  const double courant = s.TransportTimeStep / courantStep;
  SetCaption("txtCourant", vb::Format(courant, "#.00"));
  SetCaption("txtSuggCourant", "<1.0");
  // A missing or negative Courant step has no logarithm: the bar stays at its low end.
  const double logStep = courantStep > 0.0 ? std::clamp(std::log(courantStep), -3.0, 3.0) : -3.0;
  // Maps the natural logarithm from -3..3 onto 0..100: a Courant step of 1 gives 50, and the ends
  // are reached near 0.05 and 20. The bar shows the Courant step itself, not the ratio graded
  // below.
  timeStepBar_ = (logStep + 3.0) / 6.0 * 100.0;
  Mutable("pbrTimeStep").value = BarPosition(timeStepBar_);
  int face = kWorst;
  std::string text;
  if (courant < 0.1) {
    face = kBest;
    text = "You have specified a conservative time step that will lead to a very accurate solution, though at "
           "(perhaps unneccesary) computational cost. If you are not simulating a system with complex reactions, you "
           "should probably increase the time step.";
  } else if (courant < 1.0) {
    face = kSecond;
    text = "You have specified a time step that will lead to an accurate solution at a reasonable computational cost.";
  } else if (courant < 10.0) {
    face = kThird;
    text = "You have specified a large time step that will be automatically lowered in order to solve the problem. "
           "However, the mass balance calculations will be an inaccurate depiction of the actual mass lost and "
           "gained (and the actual numerical mass balance error)";
  } else {
    text = "You have specified a large time step that will be automatically lowered in order to solve the problem. "
           "However, the mass balance calculations will be terribly off";
  }
  // Only the advice is replaced here; the face still follows the ratio, unlike in RateGrid.
  if (s.TransportMethod == TransportMethod::Analytical) {
    text = "Since you are simulating this system using analytical solutions, you should increase your time step to the "
           "major output interval. A smaller time step will lead to wasted computation.";
  }
  Mutable("picHappy0").value = face;
  SetCaption("lblSuggestions1", text);
}

}  // namespace korvane
