/*
 * Runs the pages on which a user sets up a calibration: the algorithm and its numbers, the
 * statistics, the elements to calibrate and their groups. A base class handles the algorithm and
 * statistics controls and reports whether it recognized a control's name; the dialog deals with
 * the rest. Values go from the calibration state into the boxes under a flag, filling_, that keeps
 * them from being written back, and a user's edit goes straight into the state. The two element
 * lists are parallel to the vectors calibrated_ and static_, so a list's selected row is an index
 * into its vector. Actions that change elements or groups therefore refill or refresh the display
 * afterwards.
 */
#include "calibration/frmPelvaneDialog.h"

#include <climits>

#include "calibration/PlvSettings.h"
#include "calibration/modCalibrationGroups.h"
#include "calibration/modEditElementsCalibration.h"
#include "common/messages.h"
#include "common/modCreateInputNumbers.h"
#include "model/modEditElementsNames.h"
#include "model/ElementDialogsInterface.h"
#include "model/windowcalls.h"
#include "platform/vbruntime.h"

namespace korvane {

namespace {

using namespace ElementType;
using modCreateInput::TextToNum;
namespace groups = ::korvane::modCalibrationGroups;

// One calibration algorithm as the dialog presents it. Its number is its position in kMethods plus
// one, while option is the number of its optProgType button; the two orders differ, so neither can
// stand for the other.
struct Method {
  int option;
  const char* caption;
  const char* name;
  const char* description;
  const char* frame;  // the caption of the line-search frame; null for none
};

// By algorithm number 1 to 6.
constexpr Method kMethods[] = {
    {4, "Genetic Algorithm", "Genetic Algorithm",
     "The Genetic Algorithm is a heuristic parameter estimation method which simulates evolutionary behavior by "
     "interbreeding parameter sets until the optimal parameter estimates are found",
     nullptr},
    {5, "Simulated Annealing", "Simulated Annealing",
     "The simulated annealing algorithm is an alternative heuristic parameter estimation method", nullptr},
    {0, "Levenberg-Marquardt", "Levenberg Marquardt",
     "The Levenberg-Marquardt algorithm identifies the global optimum parameter set for smooth objective functions "
     "with a global minimum.",
     nullptr},
    {2, "Powell", "Powell",
     "Powell's method searches along a set of conjugate directions, one line search after another, and needs no "
     "derivatives of the objective function",
     "Powell Paramters"},
    {1, "Steepest-Descent", "Steepest Descent", "The steepest descent method is the simplest gradient-based method",
     "Steepest Descent Parameters"},
    {3, "Fletcher-Reeves", "Fletcher-Reeves", "The Fletcher-Reeves method is a gradient-based method",
     "Fletcher-Reeves Parameters"},
};

// The position of a box is the statistic number passed to PlvMathGroup, and the captions below
// follow the same order. Moving an entry in one table alone would store a tick under another
// statistic.
constexpr const char* kStatBoxes[] = {"chkStdDev", "chkStdErr",   "chkCorrCoeff", "chkNormPlot",
                                      "chkBeale",  "chkLinnsen",  "chkCooks",     "chkdfbetas",
                                      "chkmatrices", "chkAnova",  "chkConInt"};
constexpr const char* kStatCaptions[] = {"Standard Deviation", "Standard Error",   "Correlation Coefficient",
                                         "Normality Plot",     "Beale's Measure",  "Linnsen's Measure",
                                         "Cook's D",           "DFBETAS",          "Matrices",
                                         "ANOVA",              "Confidence Interval:"};

std::string Option(int i) { return "optProgType" + std::to_string(i); }
std::string Indexed(const char* name, int i) { return name + std::to_string(i); }

// Gives -1 for a control that is no statistic, which lets the click handler go on to other names.
int StatisticOf(const std::string& name) {
  for (int i = 0; i < PelvaneSettingsForm::kStatistics; ++i) {
    if (name == kStatBoxes[i]) return i;
  }
  return -1;
}

// A whole count from a box, halves to even, kept within the range of a count.
int WholeCount(double value) {
  // 2.5 gives 2 and 3.5 gives 4, while 1e12 gives INT_MAX.
  const double r = vb::RoundHalfEven(value);
  // The comparison is negated so that a value that is not a number, for which every comparison is
  // false, also ends here instead of reaching the cast, whose result would be undefined.
  if (!(r > static_cast<double>(INT_MIN))) return INT_MIN;
  if (!(r < static_cast<double>(INT_MAX))) return INT_MAX;
  return static_cast<int>(r);
}

}  // namespace

// --- The algorithm and statistics pages ---------------------------------------------------

PelvaneSettingsForm::PelvaneSettingsForm(WorkspaceAreaState& st, std::string caption)
    : FormLogic(std::move(caption)), st_(st) {
  // Captions are placed by button number, not by algorithm number: algorithm 1, the genetic one,
  // labels optProgType4.
  for (int a = 1; a <= 6; ++a) Design(Option(kMethods[a - 1].option)).text = kMethods[a - 1].caption;
  Design("lblMethodName").text = "Levenberg-Marquardt";
  Design("lblMethodDescription").text =
      "The levenberg-Marquardt algorithm identifies the global optimum parameter set for smooth objective "
      "functions.";
  Design("fraLevMarq").text = "Levenberg-Marquardt";
  Design("fraOptimization").text = "General";
  const char* levMar[] = {"Initial Lambda: ", "Lambda Scale Factor: ", "Move Limit: ", "Convergence Value:",
                          "Lambda-Phi Ratio:"};
  for (int i = 0; i < 5; ++i) {
    Design(Indexed("txtLevMar", i));
    Design(Indexed("lblLevMar", i)).text = levMar[i];
  }
  const char* genOpt[] = {"Convergence Value", "Max Iterations", "Search Convergence Value"};
  for (int i = 0; i < 3; ++i) {
    Design(Indexed("txtGenOpt", i));
    Design(Indexed("lblGenOpt", i)).text = genOpt[i];
  }
  for (int i = 0; i < kStatistics; ++i) Design(kStatBoxes[i]).text = kStatCaptions[i];
  Design("txtCiPct").text = "95";
  Design("lblCIpct").text = "%";
  Design("cmdUncheckAll").text = "Uncheck All";
  Design("cmdCalcAllStats").text = "Calculate All";
  Design("cmdObservations").text = "Edit/View All Observations";
}

// The reverse of the table's option column: button 0 gives algorithm 3 and button 4 gives
// algorithm 1. A button without an entry gives 0, which is no algorithm.
int PelvaneSettingsForm::AlgorithmOfOption(int option) {
  for (int a = 1; a <= 6; ++a) {
    if (kMethods[a - 1].option == option) return a;
  }
  return 0;
}

// The number is not checked; it must be from 0 to kStatistics - 1.
const char* PelvaneSettingsForm::StatisticBox(int number) { return kStatBoxes[number]; }

void PelvaneSettingsForm::Activate(int width, int height) {
  if (st_.windows.graphicsWindow != nullptr) st_.windows.graphicsWindow->ResetButtons();
  width_ = width;
  height_ = height;
}

// Brings the algorithm and statistics controls in line with the stored settings. With labels
// false, the method's name and description stay as they are.
void PelvaneSettingsForm::ShowAlgorithmSettings(bool labels) {
  const int a = PlvModelGroup::GetProgramType(st_);
  // While this is set, AlgorithmChanged recognizes the boxes but stores nothing, so rounded
  // display text cannot replace the exact settings.
  filling_ = true;
  // Algorithm 3 has a frame of its own and 4 to 6 share the general one; 1 and 2 show neither.
  SetVisible("fraLevMarq", a == 3);
  SetVisible("fraOptimization", a >= 4 && a <= 6);
  if (a >= 1 && a <= 6) {
    const Method& m = kMethods[a - 1];
    // The button's value is written directly rather than through SetValue, and exactly one button
    // ends up at 1.
    for (int i = 0; i < kOptions; ++i) Mutable(Option(i)).value = i == m.option ? 1 : 0;
    if (labels) {
      SetCaption("lblMethodName", m.name);
      SetCaption("lblMethodDescription", m.description);
    }
    if (m.frame != nullptr) SetCaption("fraOptimization", m.frame);
  }
  if (a == 3) {
    // The order must match txtLevMar0 to txtLevMar4, the same order in which AlgorithmChanged
    // stores them.
    const double values[] = {PlvAlgGroup::GetInitialLambda(st_), PlvAlgGroup::GetLambdaScaleFactor(st_),
                             PlvAlgGroup::GetMoveLimit(st_), PlvAlgGroup::GetConvergence(st_, 3),
                             PlvAlgGroup::GetLambdaPhiRatio(st_)};
    for (int i = 0; i < 5; ++i) SetText(Indexed("txtLevMar", i), groups::GeneralText(values[i]));
  } else if (a >= 4 && a <= 6) {
    // The three shared boxes show the numbers of the current algorithm, so they have to be
    // refilled whenever another of 4 to 6 is chosen.
    SetText("txtGenOpt0", groups::GeneralText(PlvAlgGroup::GetConvergence(st_, a)));
    SetText("txtGenOpt1", std::to_string(PlvAlgGroup::GetMaxIterations(st_, a)));
    SetText("txtGenOpt2", groups::GeneralText(PlvAlgGroup::Get1dSearchConvergence(st_, a)));
  }
  for (int i = 0; i < kStatistics; ++i) Mutable(kStatBoxes[i]).value = PlvMathGroup::GetStat(st_, i) ? 1 : 0;
  // The confidence percentage can be edited only while statistic 10, the confidence interval, is
  // ticked.
  SetEnabled("txtCiPct", PlvMathGroup::GetStat(st_, 10));
  SetText("txtCiPct", groups::GeneralText(st_.calibration.Settings.ConfidencePct));
  filling_ = false;
}

// Stores the number of one settings box and returns true if the name belongs to these pages. The
// result is true even when nothing was stored, because of filling_ or a refused value, so the
// caller does not look for the name elsewhere.
bool PelvaneSettingsForm::AlgorithmChanged(const std::string& name) {
  const std::string text = Text(name);
  const int a = PlvModelGroup::GetProgramType(st_);
  if (name == "txtLevMar0") {
    if (!filling_) PlvAlgGroup::SetInitialLambda(st_, vb::Val(text));
  } else if (name == "txtLevMar1") {
    if (!filling_) PlvAlgGroup::SetLambdaScaleFactor(st_, vb::Val(text));
  } else if (name == "txtLevMar2") {
    if (!filling_) PlvAlgGroup::SetMoveLimit(st_, vb::Val(text));
  } else if (name == "txtLevMar3") {
    // Convergence is kept per algorithm; this box belongs to number 3 alone, while txtGenOpt0
    // writes to whichever algorithm is current.
    if (!filling_) PlvAlgGroup::SetConvergence(st_, 3, TextToNum(text));
  } else if (name == "txtLevMar4") {
    if (!filling_) PlvAlgGroup::SetLambdaPhiRatio(st_, vb::Val(text));
  } else if (name == "txtGenOpt0") {
    if (!filling_) PlvAlgGroup::SetConvergence(st_, a, TextToNum(text));
  } else if (name == "txtGenOpt1") {
    if (!filling_) PlvAlgGroup::SetMaxIterations(st_, a, WholeCount(TextToNum(text)));
  } else if (name == "txtGenOpt2") {
    if (!filling_) PlvAlgGroup::Set1dSearchConvergence(st_, a, TextToNum(text));
  } else if (name == "txtCiPct") {
    // The confidence level of the intervals, a percentage strictly between 0 and 100.
    const double pct = TextToNum(text);
    // A text of 0, 100 or 120 leaves the stored level unchanged, and the refused text stays in the
    // box.
    if (!filling_ && pct > 0.0 && pct < 100.0) st_.calibration.Settings.ConfidencePct = pct;
  } else {
    return false;
  }
  return true;
}

// Handles the algorithm buttons, the statistics boxes and the two buttons that set all statistics;
// false passes the click on to the derived dialog.
bool PelvaneSettingsForm::AlgorithmClicked(const std::string& name) {
  for (int i = 0; i < kOptions; ++i) {
    if (name != Option(i)) continue;
    // A button that is not switched on chooses nothing, so only the one with value 1 sets the
    // algorithm.
    if (Value(name) != 1) return true;
    const int before = PlvModelGroup::GetProgramType(st_);
    PlvModelGroup::SetProgramType(st_, AlgorithmOfOption(i));
    // The stored type is read back and compared, so choosing the current algorithm again does not
    // trigger the switch.
    if (PlvModelGroup::GetProgramType(st_) != before) AlgorithmSwitched();
    return true;
  }
  if (const int stat = StatisticOf(name); stat >= 0) {
    if (filling_) return true;
    PlvMathGroup::SetStat(st_, stat, Value(name) == 1);
    // Keeps the percentage box in step with its tick, under the same rule as
    // ShowAlgorithmSettings.
    if (stat == 10) SetEnabled("txtCiPct", Value(name) == 1);
    return true;
  }
  if (name == "cmdUncheckAll" || name == "cmdCalcAllStats") {
    const int value = name == "cmdCalcAllStats" ? 1 : 0;
    // Only the boxes are set here; the flags are stored by the statistics branch above, so this
    // relies on SetValue raising a click for each box.
    for (int i = 0; i < kStatistics; ++i) SetValue(kStatBoxes[i], value);
    return true;
  }
  return false;
}

// --- The settings dialog --------------------------------------------------------------------

frmPelvaneDialog::frmPelvaneDialog(WorkspaceAreaState& st) : PelvaneSettingsForm(st, "  Pelvane Calibration Settings") {
  FormControl& tabs = Design("tabPelvane");
  tabs.items = {"Parameters / Parameter Groups", "Observations / Weights", "Algortithm Options", "Statistics"};
  tabs.value = 0;
  // Frame f belongs to tab f - 1, and the first is shown to match the tab value 0 set above.
  for (int f = 1; f <= 4; ++f) Design(Indexed("fraDirections", f)).visible = f == 1;
  // A list value of -1 means that no row is selected; the selection checks below build on it.
  Design("lstStaticElements").value = -1;
  Design("lstCalibElements").value = -1;
  Design("cmdAddToCalibration").text = ">>";
  Design("cmdRemoveSelected").text = "<<";
  Design("fraSelected").text = "Selected Element Information";
  for (const char* name : {"lblElemName", "lblParamType", "txtLowRange", "txtHighRange", "lblInitialGuess",
                           "lblGrouping", "txtGroupName", "lblGrpParamType", "lblNumInGroup", "txtGroupLow",
                           "txtGroupHigh", "txtGroupInitGuess"}) {
    Design(name);
  }
  Design("cmdRemoveFromGroup").text = "Remove From Grouping";
  Design("cmdAddToGroup").text = "Add Selected Element to Group ";
  Design("fraGrouping").text = "Parameter Groupings";
  Design("cmbGroup").value = -1;
  Design("cmdDissolveGroup").text = "Dissolve Group";
  const char* info[] = {"Name:", "Type:", "# in grp:", "Low Value:", "High Value:", "Initial Guess:"};
  // The captions of the group page are lblInfo6 to lblInfo11, the range that ShowGroupInfo enables
  // and disables.
  for (int i = 0; i < 6; ++i) Design(Indexed("lblInfo", 6 + i)).text = info[i];
  Design("lblObsText").text =
      "Field observations from monitoring wells may be used as target observations. The inverse model changes the "
      "properties of the elements you selected and reruns the model until the model results best match the "
      "observations.";
  Design("lblObsNote").text =
      "NOTE: Pelvane is currently configured to calibrate using only head observations. Use of other observation "
      "types (e.g., baseflow or lake observations) for the parameter estimation process will be possible in later "
      "versions of Korvane";
  Design("lblAlgText").text = "Choose a numerical method for parameter estimation: ";
  Design("lblStatsText").text =
      "The Pelvane program may calculate many statistics which help determine the effectiveness of your "
      "calibration, and the statistical significance of the results. ";
}

// The lists are filled before the two display methods run, because those check the selected rows
// against calibrated_ and static_.
void frmPelvaneDialog::OnLoad() {
  StartLoad();
  ShowAlgorithmSettings(true);
  SetItems("cmbGroup", {"none", "1", "2", "3", "4", "5"});
  FillElementLists();
  ShowSelectedElement();
  ShowGroupInfo();
}

// Sets a box's text without the change counting as an edit. The earlier flag is restored rather
// than cleared, so a call made during a larger fill does not end that fill's protection.
void frmPelvaneDialog::Fill(const std::string& name, const std::string& text) {
  const bool was = filling_;
  filling_ = true;
  SetText(name, text);
  filling_ = was;
}

// Rebuilds both vectors and both lists together. Names are added in the same order as the entries,
// since a list row is later used as the index of its entry.
void frmPelvaneDialog::FillElementLists() {
  calibrated_.clear();
  static_.clear();
  std::vector<std::string> calibratedNames, staticNames;
  const ModelStore& m = st_.model;
  // Every element with a range is listed as calibrated, also one whose range a run refuses
  // (a lake that is not a reservoir, a disabled element), so that it can be taken out here.
  calibrated_ = modPelvaneRun::FillCalibratedList(st_);
  for (const modPelvaneRun::CalibratedElement& e : calibrated_)
    calibratedNames.push_back(modEditElements::GetElementName(st_, e.typeId, e.index));
  // Takes an element for the left list only if it has no range yet and its kind can be offered, so
  // that no element stands in both lists.
  const auto add = [&](int type, int index, bool calibrated, bool offered) {
    if (calibrated || !offered) return;
    static_.push_back({type, index});
    staticNames.push_back(modEditElements::GetElementName(st_, type, index));
  };
  const auto family = [&](int type, const auto& array, auto offered) {
    for (int i = 0; i < array.Count(); ++i) add(type, i, array[i].HasCalibRange, offered(array[i]));
  };
  const auto always = [](const auto&) { return true; };
  family(PolyInhom, m.PolyInhoms, always);
  family(ThinInhom, m.ThinInhoms, always);
  family(CirInhom, m.CirInhoms, always);
  family(PilotPoint, m.PilotPoints, always);
  family(EllInhom, m.EllInhoms, always);
  // Only rivers with a specified resistance are offered, and below only area sinks that are
  // uniform.
  family(River, m.Rivers, [](const RiverRecord& r) { return r.Kind == RiverKind::ResistanceSpecified; });
  family(AreaSink, m.AreaSinks, [](const AreaSinkRecord& r) { return r.IsUniform; });
  // There is a single aquifer record, so it has no array to loop over and takes index 0.
  add(Aquifer, 0, m.Aquifer.HasCalibrationRange, true);
  SetItems("lstCalibElements", std::move(calibratedNames));
  SetItems("lstStaticElements", std::move(staticNames));
}

// Gives -1 for no selection and also for a row beyond the vector, so callers need to test only for
// a negative result.
int frmPelvaneDialog::SelectedCalibIndex() const {
  const int i = Value("lstCalibElements");
  return i >= 0 && i < static_cast<int>(calibrated_.size()) ? i : -1;
}

int frmPelvaneDialog::SelectedStaticIndex() const {
  const int i = Value("lstStaticElements");
  return i >= 0 && i < static_cast<int>(static_.size()) ? i : -1;
}

// Shows the element selected in either list, the left one taking precedence. All texts go through
// Fill or SetCaption, so showing a range does not store it again.
void frmPelvaneDialog::ShowSelectedElement() {
  const int s = SelectedStaticIndex();
  const int c = SelectedCalibIndex();
  int group = -1;
  const bool grouped = c >= 0 && modEditElements::FindCalibGroup(st_, calibrated_[static_cast<std::size_t>(c)].typeId,
                                                                 calibrated_[static_cast<std::size_t>(c)].index, group);
  SetEnabled("cmdAddToCalibration", !static_.empty());
  SetEnabled("cmdRemoveSelected", !calibrated_.empty());
  // A grouped element's own range is locked here, and Changed refuses it as well.
  SetEnabled("txtLowRange", c >= 0 && !grouped);
  SetEnabled("txtHighRange", c >= 0 && !grouped);
  SetEnabled("lblParamType", s >= 0 || c >= 0);
  SetEnabled("lblElemName", s >= 0 || c >= 0);
  SetEnabled("lblGrouping", c >= 0);
  if (s >= 0) {
    const auto& e = static_[static_cast<std::size_t>(s)];
    double low = 0.0, initial = 0.0, high = 0.0;
    modEditElements::GetElementCalibRange(st_, e.typeId, e.index, low, initial, high);
    SetCaption("lblElemName", modEditElements::GetElementName(st_, e.typeId, e.index));
    Fill("txtLowRange", "not applicable");
    Fill("txtHighRange", "not applicable");
    SetCaption("lblInitialGuess", groups::GeneralText(initial));
    SetCaption("lblParamType", groups::ParameterKindText(e.typeId));
    SetCaption("lblGrouping", "N/A");
  } else if (c < 0) {
    SetCaption("lblElemName", "none selected");
    Fill("txtLowRange", "none selected");
    Fill("txtHighRange", "none selected");
    SetCaption("lblParamType", "none selected");
    SetCaption("lblGrouping", "N/A");
  } else {
    const auto& e = calibrated_[static_cast<std::size_t>(c)];
    double low = 0.0, initial = 0.0, high = 0.0;
    modEditElements::GetElementCalibRange(st_, e.typeId, e.index, low, initial, high);
    SetCaption("lblElemName", modEditElements::GetElementName(st_, e.typeId, e.index));
    Fill("txtLowRange", groups::GeneralText(low));
    SetCaption("lblInitialGuess", groups::GeneralText(initial));
    Fill("txtHighRange", groups::GeneralText(high));
    SetCaption("lblParamType", groups::ParameterKindText(e.typeId));
    SetCaption("lblGrouping", grouped ? st_.calibration.Groups[static_cast<std::size_t>(group)].Name : "none");
  }
}

// Enables the group controls according to two independent choices, the calibrated element and the
// group, and shows the chosen group's numbers.
void frmPelvaneDialog::ShowGroupInfo() {
  const int c = SelectedCalibIndex();
  const int g = SelectedGroup();
  const bool groupSelected = g >= 0 && g < CalibrationState::kGroups;
  int group = -1;
  const bool grouped = c >= 0 && modEditElements::FindCalibGroup(st_, calibrated_[static_cast<std::size_t>(c)].typeId,
                                                                 calibrated_[static_cast<std::size_t>(c)].index, group);
  SetEnabled("fraSelected", c >= 0);
  SetEnabled("cmdRemoveFromGroup", grouped);
  // Adding needs both an element and a group, whereas removing needs only an element that is
  // already in some group.
  SetEnabled("cmdAddToGroup", groupSelected && c >= 0);
  for (const char* name : {"txtGroupName", "txtGroupLow", "txtGroupHigh", "txtGroupInitGuess", "lblGrpParamType",
                           "lblNumInGroup"}) {
    SetEnabled(name, groupSelected);
  }
  for (int i = 6; i <= 11; ++i) SetEnabled(Indexed("lblInfo", i), groupSelected);
  // An empty group has nothing to dissolve. The test of groupSelected comes first and keeps Groups
  // from being indexed with a number outside its range.
  SetEnabled("cmdDissolveGroup",
             groupSelected && st_.calibration.Groups[static_cast<std::size_t>(g)].MemberCount > 0);
  if (groupSelected) {
    const CalibrationGroup& gr = st_.calibration.Groups[static_cast<std::size_t>(g)];
    Fill("txtGroupName", gr.Name);
    SetCaption("lblNumInGroup", std::to_string(gr.MemberCount));
    if (gr.ParameterType >= 0 && gr.ParameterType <= 3) SetCaption("lblGrpParamType", groups::GroupTypeText(gr.ParameterType));
    Fill("txtGroupLow", groups::GeneralText(gr.Low));
    Fill("txtGroupHigh", groups::GeneralText(gr.High));
    Fill("txtGroupInitGuess", groups::GeneralText(gr.InitialGuess));
  } else {
    Fill("txtGroupName", "none selected");
    SetCaption("lblGrpParamType", "N/A");
    SetCaption("lblNumInGroup", "N/A");
    Fill("txtGroupLow", "N/A");
    Fill("txtGroupHigh", "N/A");
    Fill("txtGroupInitGuess", "N/A");
  }
}

void frmPelvaneDialog::ShowTab(int tab) {
  // Tabs count from 0 and frames from 1: tab 2 shows fraDirections3 and hides the other three.
  for (int f = 1; f <= 4; ++f) SetVisible(Indexed("fraDirections", f), f == tab + 1);
}

void frmPelvaneDialog::ShowObservations() {
  if (st_.windows.elementDialogs != nullptr) st_.windows.elementDialogs->ShowDialog("frmObservations", true);
}

void frmPelvaneDialog::Changed(const std::string& name) {
  // The settings boxes are offered to the base class first; what remains is an element's range or
  // a group's values, and is ignored during a fill.
  if (AlgorithmChanged(name) || filling_) return;
  const int c = SelectedCalibIndex();
  const int g = SelectedGroup();
  if (name == "txtLowRange" || name == "txtHighRange") {
    if (c < 0) return;
    const auto& e = calibrated_[static_cast<std::size_t>(c)];
    int group = -1;
    // A member of a group keeps its own range untouched, whatever the boxes contain.
    if (modEditElements::FindCalibGroup(st_, e.typeId, e.index, group)) return;
    // Low and high are stored as a pair, so the box that was not edited is read again too.
    modEditElements::ChangeElementCalibRange(st_, e.typeId, e.index, TextToNum(Text("txtLowRange")),
                                             TextToNum(Text("txtHighRange")));
    return;
  }
  // The remaining boxes describe a group, and without a chosen one there is no record to write to;
  // the texts "none selected" and "N/A" are never stored.
  if (g < 0 || g >= CalibrationState::kGroups) return;
  CalibrationGroup& gr = st_.calibration.Groups[static_cast<std::size_t>(g)];
  if (name == "txtGroupName") gr.Name = Text(name);
  if (name == "txtGroupLow") gr.Low = TextToNum(Text(name));
  if (name == "txtGroupHigh") gr.High = TextToNum(Text(name));
  if (name == "txtGroupInitGuess") gr.InitialGuess = TextToNum(Text(name));
}

// Dispatches a click by the control's name, after the base class has had its turn.
void frmPelvaneDialog::Clicked(const std::string& name) {
  if (AlgorithmClicked(name)) return;
  if (name == "tabPelvane") {
    ShowTab(Value(name));
  } else if (name == "lstCalibElements" || name == "lstStaticElements") {
    // At most one of the two lists keeps a selection. The other value is written directly, not
    // through SetValue, so that clearing it is not handled as a click that would clear this list
    // in turn.
    Mutable(name == "lstCalibElements" ? "lstStaticElements" : "lstCalibElements").value = -1;
    ShowSelectedElement();
    ShowGroupInfo();
  } else if (name == "cmbGroup") {
    ShowGroupInfo();
  } else if (name == "cmdAddToCalibration") {
    const int s = SelectedStaticIndex();
    // The button is enabled whenever the left list has entries, so a click without a selected row
    // has to be caught here.
    if (s < 0) return;
    const auto e = static_[static_cast<std::size_t>(s)];
    // Setting the flag gives the element a range, and the refill then moves it from the left list
    // to the right one.
    modEditElements::SetElementCalibFlag(st_, e.typeId, e.index, true);
    UpdateObjectTree(st_, e.typeId);
    FillElementLists();
  } else if (name == "cmdRemoveSelected") {
    const int c = SelectedCalibIndex();
    if (c < 0) return;
    const auto e = calibrated_[static_cast<std::size_t>(c)];
    modEditElements::SetElementCalibFlag(st_, e.typeId, e.index, false);
    UpdateObjectTree(st_, e.typeId);
    // The refill comes before the two display calls, because the removed element's row now stands
    // for another entry or for none.
    FillElementLists();
    ShowSelectedElement();
    ShowGroupInfo();
  } else if (name == "cmdAddToGroup") {
    const int c = SelectedCalibIndex();
    const int g = SelectedGroup();
    // Both numbers are checked again although the button is disabled without them; a click that
    // gets here otherwise reports them in a message and changes no group.
    if (c >= 0 && g >= 0 && g < CalibrationState::kGroups) {
      const auto e = calibrated_[static_cast<std::size_t>(c)];
      groups::AddToCalibrationGroup(st_, g, e.typeId, e.index);
    } else {
      MsgBox(st_, "cmdAddToGroup: invalid index (" + std::to_string(c) + ") or group number (" + std::to_string(g) +
                      ")");
    }
    ShowSelectedElement();
    ShowGroupInfo();
  } else if (name == "cmdRemoveFromGroup") {
    const int c = SelectedCalibIndex();
    if (c >= 0) {
      const auto e = calibrated_[static_cast<std::size_t>(c)];
      // The call requires a variable for the group number, which is not used afterwards.
      int group = -1;
      groups::RemoveFromCalibGroup(st_, e.typeId, e.index, group);
    }
    ShowSelectedElement();
    ShowGroupInfo();
  } else if (name == "cmdDissolveGroup") {
    const int g = SelectedGroup();
    if (g >= 0 && g < CalibrationState::kGroups) groups::DissolveCalibrationGroup(st_, g);
    // The selected element may have been a member, so its grouping text and the lock on its range
    // are refreshed along with the group's numbers.
    ShowSelectedElement();
    ShowGroupInfo();
  }
}

}  // namespace korvane
