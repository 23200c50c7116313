// A calibration run: the model's calibration settings become the calibration program's input
// (the calibrated parameters, one per free element and one per group, and the head
// observations with where the engine writes their computed heads), the engine input is
// written with its template, and the calibration program is started hidden in the model
// folder while the progress window follows it.
#pragma once

#include <string>
#include <vector>

#include "platform/shell.h"
#include "workspace/workspaceforms.h"

namespace korvane {

// The progress window as the run shows it: modally, until the user closes it.
class frmPelvaneProgressInterface {
 public:
  virtual ~frmPelvaneProgressInterface() = default;
  virtual void ShowProgress(platform::RunningProgram* pelvane) = 0;
};

namespace modPelvaneRun {

struct CalibratedElement {
  int typeId = 0;
  int index = 0;
  bool operator==(const CalibratedElement&) const = default;
};

// The elements whose calibration flag is set, by family (polygonal, thin and circular
// inhomogeneities, pilot points, elliptical inhomogeneities, rivers, recharge zones, then the
// kinds with a range on the element only: polygonal, elliptical and free-form lakes, circular
// recharge zones, base inhomogeneities) in index order, then the aquifer.
std::vector<CalibratedElement> FillCalibratedList(const ModelState& st);
// The template's file name in the model folder: the model's name with ".tpl" where the
// calibration program's input can hold it whole (no blank, control character, quote, ";" or
// "#", and short enough for its file pair), else "tovel.tpl".
std::string TemplateFileName(const std::string& modelName);
// The transform of an element's parameter: 2 ("ln") for conductivities, 0 for the others.
int ParameterTransform(int typeId);
// The calibrated value of a recharge zone (not a leakage zone) reaches the engine negated, and
// so do its bounds: low := -high, initial := -initial, high := -low.
bool NegatedForPelvane(const ModelState& st, int typeId, int index);

// Runs the steps of a calibration run; every stop is reported in a message box. The progress
// window is shown once the calibration program has started.
void ExecutePelvane(WorkspaceAreaState& st, frmPelvaneProgressInterface* progress);
// Shows or hides the main menu's calibration items.
void EnablePelvane(WorkspaceAreaState& st, bool flag);

inline constexpr const char* kNoObservationsMessage =
    "Cannot calibrate without observations. Please specify observations";
inline constexpr const char* kNoParametersMessage =
    "Cannot calibrate without calibration parameters. Please specify elements to be calibrated";
inline constexpr const char* kTransientMessage = "Pelvane calibration procedure cannot be applied to transient models";
inline constexpr const char* kNoPelvaneMessage = "Cannot find Pelvane executable file.";
inline constexpr const char* kTryAgainQuestion = "That was not the correct file. Do you wish to try again?";
inline constexpr const char* kNameNotForPelvaneMessage =
    "Pelvane cannot calibrate this model: its input file is read line by line, and this name holds a line "
    "break. Please rename the model, or move it or the engine to a folder whose path has none:";
// Followed by why and the element's name.
inline constexpr const char* kNotCalibratedMessage = "This calibration range cannot be calibrated: ";
inline constexpr const char* kDefaultTemplate = "tovel.tpl";
inline constexpr const char* kStartFailureMessage =
    "Pelvane was unable to run. You may have to increase the size of your paging file.";

}  // namespace modPelvaneRun
}  // namespace korvane
