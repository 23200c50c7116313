/*
 * Drives the wizard's window from one page number: the buttons move page_, and ShowStep redraws
 * frames, buttons and algorithm controls from it. The constructor sets the fixed texts, and OnLoad
 * must run before each showing because it resets the page, the run request and the list of
 * calibrated elements. Selection and range edits go through list_, whose rows match those of
 * lstElements, and are written straight to the model. The run takes two stages: a click on the
 * last page records the request and asks for the close, then Finish starts the calibration once
 * the window has gone.
 */
#include "calibration/frmPelvaneWizard.h"

#include "calibration/modCalibrationGroups.h"
#include "calibration/modEditElementsCalibration.h"
#include "common/messages.h"
#include "common/modCreateInputNumbers.h"
#include "model/modEditElementsNames.h"
#include "model/ElementDialogsInterface.h"
#include "model/windowcalls.h"

namespace korvane {

namespace {

// Builds the name of a numbered control: "fraDirections" with 2 gives "fraDirections2".
std::string Indexed(const char* name, int i) { return name + std::to_string(i); }

}  // namespace

frmPelvaneWizard::frmPelvaneWizard(WorkspaceAreaState& st, frmPelvaneProgressInterface* progress)
    : PelvaneSettingsForm(st, "  Pelvane Calibration Wizard"), progress_(progress) {
  // Matches the initial page_ of 0, so exactly one frame is visible before OnLoad runs.
  for (int p = 0; p < kPages; ++p) Design(Indexed("fraDirections", p)).visible = p == 0;
  Design("lblTitle0").text = "Welcome!";
  Design("lblWelcome0").text =
      "Welcome to the Pelvane calibration wizard. This tool will help you configure the public domain code Pelvane "
      "for parameter estimation and optimization.";
  Design("lblWelcome1").text =
      "You may end up having to leave this wizard, perform some tasks, and come back. Simply keep pressing Next>> "
      "until you get to the step you were last working on.";
  Design("lblTitle1").text = "Step 1: Choose Parameters to Estimate";
  Design("lblStep1").text =
      "The first required step is to choose which parameters to estimate. Conductivity and recharge are the most "
      "common calibrated parameters.  ";
  Design("lblStep1Howto").text =
      "To specify which elements are to be calibrated, you may choose the element in the graphics window or object "
      "manager. For each element, \n1) Open element form (right click or \"Properties...\")\n2) Hit minature "
      "pelvane icon next to calibration parameter\n3) Specify parameter range in dialog\n4) Hit \"OK\"";
  // No row is selected at the start; Selected() returns -1 for this value, and the three boxes
  // below show the matching text.
  Design("lstElements").value = -1;
  Design("txtParamType").text = "none selected";
  Design("txtLowRange").text = "none selected";
  Design("txtHighRange").text = "none selected";
  Design("cmdRemoveSelected").text = "Remove Selected Parameter";
  Design("lblTitle2").text = "Step 2: Group Linked Parameters";
  Design("lblStep2").text =
      "Often, two or more calibration parameters are closely relateed and are expected to have similar values (i.e., "
      "conductivity values for two sandy zones). Grouping these parameters will allow the calibration to converge "
      "faster. Parameters may be grouped using the Calibration->calibration settings... option in the main menu. ";
  Design("lblTitle3b").text = "Step 3: Specify Target Observations";
  Design("lblStep3").text =
      "Field observations from monitoring wells may be used as target observations. The inverse model changes the "
      "properties of the elements you selected and reruns the model until the model results best match the head "
      "observations.";
  Design("lblObsNote").text =
      "NOTE: Pelvane is currently configured only to handle head observations at this time. Use of other "
      "observation types will be implemented in later versions of QFW";
  // From here on the number in a title's control name trails the step it announces by one, since
  // step 3 sits in lblTitle3b: lblTitle3 holds step 4 and lblTitle6 holds step 7. Neither number
  // is the page number, as there are seven steps and a welcome text on six pages.
  Design("lblTitle3").text = "Step 4: Choose Estimation Algorithm";
  Design("lblStep4").text = "Choose a numerical method for parameter estimation ";
  Design("lblTitle4").text = "Step 5: Select Algorithm Parameters";
  Design("lblStep5").text =
      "Each algortithm has its own advanced parameters. Generally, you may leave these as the default values. ";
  Design("lblTitle5").text = "Step 6: Select Regression Statistics";
  Design("lblStep6").text =
      "The Pelvane program may calculate many statistics which help determine the effectiveness of your "
      "calibration, and the statistical significance of the results. ";
  Design("lblTitle6").text = "Step 7: Calibrate";
  Design("cmdBack").text = "<< Back";
  Design("cmdForward").text = "Next >>";
  Design("cmdCancel").text = "Cancel";
}

// A request left over from an earlier showing is dropped here, so reopening the wizard can't start
// a run by itself.
void frmPelvaneWizard::OnLoad() {
  StartLoad();
  runAfterClose_ = false;
  page_ = 0;
  ShowStep();
  FillCalibratedList();
}

// Derives everything that depends on the page from page_ alone, so callers change page_ first and
// then call this. It also runs when the algorithm is switched, where the page stays the same and
// the last call brings the algorithm controls up to date.
void frmPelvaneWizard::ShowStep() {
  for (int p = 0; p < kPages; ++p) SetVisible(Indexed("fraDirections", p), p == page_);
  const bool back = page_ > 0;
  SetEnabled("cmdBack", back);
  SetVisible("cmdBack", back);
  const bool last = page_ == kPages - 1;
  SetEnabled("cmdForward", !last);
  SetVisible("cmdForward", !last);
  // One button has two roles: it cancels on pages 0 to 4 and starts the calibration on page 5.
  // Clicked makes the same page test, so the two must change together.
  SetCaption("cmdCancel", last ? "Calibrate" : "Cancel");
  ShowAlgorithmSettings(false);
}

// Fills list_ and the visible names in the same order, so row i of lstElements is always list_[i].
// Sorting or filtering just one of them would send edits to the wrong element.
void frmPelvaneWizard::FillCalibratedList() {
  list_ = modPelvaneRun::FillCalibratedList(st_);
  std::vector<std::string> names;
  for (const auto& e : list_) names.push_back(modEditElements::GetElementName(st_, e.typeId, e.index));
  SetItems("lstElements", std::move(names));
}

// Guards every index into list_: with three entries the values 0 to 2 pass, while -1 or a stale 3
// gives -1.
int frmPelvaneWizard::Selected() const {
  const int i = Value("lstElements");
  return i >= 0 && i < static_cast<int>(list_.size()) ? i : -1;
}

void frmPelvaneWizard::ShowObservations() {
  if (st_.windows.elementDialogs != nullptr) st_.windows.elementDialogs->ShowDialog("frmObservations", true);
}

void frmPelvaneWizard::Finish() {
  if (!runAfterClose_) return;
  // Cleared before the run starts, so a second call, even one made during the run, does nothing.
  runAfterClose_ = false;
  modPelvaneRun::ExecutePelvane(st_, progress_);
}

void frmPelvaneWizard::Changed(const std::string& name) {
  // The shared controls get the event first. The filling_ test then stops the texts that a
  // selection puts in the boxes from being stored as if the user had typed them.
  if (AlgorithmChanged(name) || filling_) return;
  if (name != "txtLowRange" && name != "txtHighRange") return;
  const int i = Selected();
  if (i < 0) return;
  const auto& e = list_[static_cast<std::size_t>(i)];
  // Both boxes are read whichever one changed, because the calls below take the whole range.
  const double low = modCreateInput::TextToNum(Text("txtLowRange"));
  const double high = modCreateInput::TextToNum(Text("txtHighRange"));
  int group = -1;
  // A grouped element shares its group's range, so the edit reaches the other members too and
  // needs a Yes; any other answer leaves the model as it was. An element outside a group is
  // changed without a question.
  if (modEditElements::FindCalibGroup(st_, e.typeId, e.index, group)) {
    const char* question = name == "txtLowRange" ? kLowQuestion : kHighQuestion;
    if (MsgBox(st_, question, platform::mb::YesNo) == platform::Answer::Yes) {
      modEditElements::ChangeCalibGroupRange(st_, group, low, high);
    }
  } else {
    modEditElements::ChangeElementCalibRange(st_, e.typeId, e.index, low, high);
  }
}

void frmPelvaneWizard::Clicked(const std::string& name) {
  if (AlgorithmClicked(name)) return;
  // The page tests here and in the next branch keep page_ within 0 to 5, even if a click arrives
  // while the button is disabled.
  if (name == "cmdBack" && page_ > 0) {
    --page_;
    ShowStep();
  } else if (name == "cmdForward" && page_ < kPages - 1) {
    ++page_;
    ShowStep();
  } else if (name == "cmdCancel") {
    // Only records the choice. The run waits for Finish, after the window has closed.
    runAfterClose_ = page_ == kPages - 1;
    RequestClose();
  } else if (name == "lstElements") {
    const int i = Selected();
    // Stays set until all three boxes are filled, so that Changed ignores the new texts, including
    // "none selected", which is no number.
    filling_ = true;
    if (i >= 0) {
      const auto& e = list_[static_cast<std::size_t>(i)];
      double low = 0.0, initial = 0.0, high = 0.0;
      modEditElements::GetElementCalibRange(st_, e.typeId, e.index, low, initial, high);
      SetText("txtLowRange", modCalibrationGroups::GeneralText(low));
      SetText("txtHighRange", modCalibrationGroups::GeneralText(high));
      SetText("txtParamType", modCalibrationGroups::ParameterKindText(e.typeId));
    } else {
      for (const char* box : {"txtLowRange", "txtHighRange", "txtParamType"}) SetText(box, "none selected");
    }
    filling_ = false;
  } else if (name == "cmdRemoveSelected") {
    const int i = Selected();
    if (i < 0) return;
    const auto e = list_[static_cast<std::size_t>(i)];
    // The flag must be cleared before the list is refilled, because the refill reads the
    // calibrated elements from the model again.
    modEditElements::SetElementCalibFlag(st_, e.typeId, e.index, false);
    UpdateObjectTree(st_, e.typeId);
    FillCalibratedList();
  }
}

}  // namespace korvane
