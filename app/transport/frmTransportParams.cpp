/*
 * Loads the transport settings into a dialog and stores each edit as it happens, so the OK button
 * has nothing left to save. OnLoad fills the boxes first, then chooses options in a way that runs
 * their click handlers, which set the controls that depend on them. Typed numbers go through
 * Changed, while options, sliders, tabs and buttons go through Clicked. UpdatePageControls works
 * out which controls are visible and enabled from the current options and settings, so a handler
 * has to store its change before calling it. The free functions at the end switch the transport
 * menus and pass injection fronts on to the shared element records.
 */
#include "transport/frmTransportParams.h"

#include "common/messages.h"
#include "common/modCommonFunctions.h"
#include "common/modFileManagement.h"
#include "editors/areas/areaform.h"
#include "transport/controlnames.h"
#include "model/elementtypes.h"
#include "model/frmUnitsCalculator.h"
#include "model/frm_GraphicsWindowInterface.h"
#include "model/modElementRecords.h"
#include "platform/vbruntime.h"
#include "workspace/frm_MainMenu.h"

namespace korvane {

using controlnames::Indexed;
using controlnames::IndexOf;

namespace {

// UpdatePageControls compares these captions as text to pick the page, so a changed caption has to
// be changed there too.
const char* const kTabs[] = {"Eulerian Options", "Lagrangian Options", "Analytical Options"};

}  // namespace

frmTransportParams::frmTransportParams(WorkspaceAreaState& st)
    : FormLogic(" Hydrodynamic Transport Parameters"), st_(st) {
  Design("fraDispersionParams").text = "Dispersivities";
  const char* const dispersivity[] = {"Longitudinal [L]:", "Transverse [L]:", "Vertical [L]:"};
  for (int i = 0; i < 3; ++i) {
    Design(Indexed("txtDispersivity", i));
    Design(Indexed("lblDisp", i)).text = dispersivity[i];
  }
  Design("tabAdvanced").items = {kTabs[0], kTabs[1], kTabs[2]};
  Design("fraEulerianParams");
  Design("fraTemporal").text = "Temporal Weighting";
  Design("sliWeight");
  Design("lblSliderInfo0").text = "Explicit";
  Design("lblSliderInfo1").text = "Implicit";
  Design("lblSliderInfo2").text = "Crank Nicholson";
  Design("fraUpstream").text = "Upstream Weighting";
  Design("sliUpstream");
  Design("lblUpstream0").text = "Central";
  Design("lblUpstream1").text = "Upstream";
  Design("fraAdvect");
  Design("optAdvectType0").text = "Adaptive Time Step";
  Design("optAdvectType1").text = "Constant Time Step [T]:";
  Design("optAdvectType2").text = "Constant Space Step [L]:";
  for (const char* box : {"txtAdvTStep", "txtAdvSpaceStep", "txtVarAdvTStep", "txtVarAdvSpaceStep"}) Design(box);
  Design("lblMinTimeStep").text = "Minimum Time Step [T]:";
  Design("lblMinSpaceStep").text = "Minimum Space Step [L]:";
  Design("cmdAdaptiveDefaults").text = "Defaults";
  Design("fraAnalytical");
  Design("optMapping0").text = "Assume flow is locally uniform (faster; less accurate)";
  Design("optMapping1").text = "Map analytical solutions to non-uniform flow fields";
  Design("fraMapPrecision").text = "Precision";
  // A starting position only; OnLoad replaces it with the stored precision.
  Design("sliMapper").value = 1;
  Design("Label10").text = "1 (worst)";
  Design("Label11").text = "5 (best)";
  Design("fraInitiCond").text = "Initial Conditions (Warm Start)";
  Design("chkWarmStart").text = "Read from File";
  Design("optReadFromFile0").text = "Last Simulation at time=";
  Design("optReadFromFile1").text = "Browse for File";
  Design("cmbPrevious");
  Design("txtInitConcFile");
  Design("cmdBrowse").text = "Browse";
  Design("lblTimeUnits");
  Design("cmdAdvanced").text = "Advanced";
  Design("cmdOK").text = "OK";
}

// Makes numbered options exclusive by writing all of them at once. It assigns the values directly,
// so no click handler runs and Clicked can call it without re-entering itself. A choice outside 0
// to count - 1 clears the whole group.
void frmTransportParams::ChooseOption(const std::string& stem, int count, int chosen) {
  for (int i = 0; i < count; ++i) Mutable(Indexed(stem, i)).value = i == chosen ? 1 : 0;
}

void frmTransportParams::OnLoad() {
  TransportStore& t = st_.model.Transport;
  TransportSettings& s = t.Settings;
  // Each load starts with the advanced part closed, so HeightTwips() gives the short height.
  advancedShown_ = false;
  // The constant-step boxes and the minimum-step boxes of the adaptive mode show the same two
  // settings, so each number is written to two boxes.
  SetCaption("txtAdvTStep", GeneralNumber(s.AdvectionTimeStep));
  SetCaption("txtVarAdvTStep", GeneralNumber(s.AdvectionTimeStep));
  SetCaption("txtAdvSpaceStep", GeneralNumber(s.AdvectionSpaceStep));
  SetCaption("txtVarAdvSpaceStep", GeneralNumber(s.AdvectionSpaceStep));
  // Choosing the options runs their click handlers.
  SetValue(Indexed("optAdvectType", s.AdvectionStepKind == 0 ? 0 : s.AdvectionStepKind == 1 ? 1 : 2), 1);
  // A stored flow kind other than 0 selects the second option, whose handler then stores it as
  // exactly 1.
  SetValue(s.AnalyticFlowKind != 0 ? "optMapping1" : "optMapping0", 1);
  for (int i = 0; i < 3; ++i) SetCaption(Indexed("txtDispersivity", i), GeneralNumber(s.Dispersivity[static_cast<std::size_t>(i)]));
  // The slider moves in quarters, so a weight of 0.5 stands at 2. A weight of 0.3 gives 1.2 and is
  // shown at 1, yet the stored 0.3 stays until the slider is moved.
  Mutable("sliWeight").value = static_cast<int>(vb::RoundHalfEven(s.TemporalWeight * 4.0));
  // This slider moves in eighths. Halves round to the even position: 0.3125 gives 2.5 and stands
  // at 2.
  Mutable("sliUpstream").value = static_cast<int>(vb::RoundHalfEven(s.UpstreamWeight * 8.0));
  // Loading the dialog can change the model: for these two transport methods the stored dispersion
  // method is reset to 0.
  if (s.TransportMethod == TransportMethod::Eulerian || s.TransportMethod == TransportMethod::Streamline)
    s.DispersionMethod = 0;
  Mutable("sliMapper").value = s.AnalyticPrecision;
  // Also a change to the model: a count of zero species is raised to one.
  if (t.SpeciesCount == 0) t.SpeciesCount = 1;
  SetCaption("txtInitConcFile", s.InitialConditionsFile);
  // The source option is set before the warm start box is ticked, because that handler calls
  // UpdatePageControls, which reads the option.
  ChooseOption("optReadFromFile", 2, 0);
  if (s.ImportInitialConditions) SetValue("chkWarmStart", 1);

  std::vector<std::string> times{"Choose Time"};
  // The smaller of the stored count and the list's length is used, so a count beyond the list
  // can't index past its end.
  const int count = std::min<int>(s.TransportOutputTimeCount, static_cast<int>(s.TransportOutputTimes.size()));
  // Times are listed last to first below the prompt: 10, 20, 30 appear as Choose Time, 30, 20, 10,
  // and position 0 is the prompt.
  for (int k = count - 1; k >= 0; --k) times.push_back(GeneralNumber(s.TransportOutputTimes[static_cast<std::size_t>(k)]));
  SetItems("cmbPrevious", std::move(times));

  using namespace frmUnitsCalculator;
  // The fixed [L] and [T] captions from the constructor give way to the model's own units from
  // here on.
  const std::string length = UnitsCaption(st_, UnitKind::Length, true);
  const std::string time = UnitsCaption(st_, UnitKind::Time, true);
  SetCaption("lblDisp0", "Longitudinal " + length + ":");
  SetCaption("lblDisp1", "Transverse " + length + ":");
  SetCaption("lblDisp2", "Vertical " + length + ":");
  SetCaption("lblMinSpaceStep", "Minimum Space Step " + length + ":");
  SetCaption("lblMinTimeStep", "Minimum Time Step " + time + ":");
  SetCaption("optAdvectType1", "Constant Time Step " + time + ":");
  SetCaption("optAdvectType2", "Constant Space Step " + length + ":");
  // UpdatePageControls changes only the visibility of this frame, so the enabled state set here
  // lasts while the user moves between tabs.
  SetEnabled("fraEulerianParams", s.TransportMethod == TransportMethod::Eulerian);
  UpdatePageControls();
}

// Adaptive stepping (0) opens both minimum boxes, constant time (1) and constant space (2) one box
// each. Other modes disable all four.
void frmTransportParams::EnableStepBoxes(int mode) {
  SetEnabled("txtVarAdvTStep", mode == 0);
  SetEnabled("txtVarAdvSpaceStep", mode == 0);
  SetEnabled("txtAdvTStep", mode == 1);
  SetEnabled("txtAdvSpaceStep", mode == 2);
}

void frmTransportParams::UpdatePageControls() {
  const int tab = Value("tabAdvanced");
  // A tab position outside the three pages matches no caption and so hides every page.
  const std::string caption = tab >= 0 && tab < 3 ? kTabs[tab] : "";
  SetVisible("fraAdvect", caption == "Lagrangian Options");
  SetVisible("fraEulerianParams", caption == "Eulerian Options");
  SetVisible("fraAnalytical", caption == "Analytical Options");
  // Precision matters only when solutions are mapped to non-uniform flow, so its controls follow
  // the second mapping option. That option must already be set when this runs.
  const bool mapping = Value("optMapping1") == 1;
  for (const char* control : {"sliMapper", "fraMapPrecision", "Label10", "Label11"}) SetEnabled(control, mapping);
  const bool warm = st_.model.Transport.Settings.ImportInitialConditions;
  SetEnabled("txtInitConcFile", warm);
  SetEnabled("cmdBrowse", warm);
  const bool browse = Value("optReadFromFile1") == 1;
  SetEnabled("txtInitConcFile", browse);
  SetVisible("cmdBrowse", browse);
  SetEnabled("cmbPrevious", true);
}

void frmTransportParams::Changed(const std::string& name) {
  TransportSettings& s = st_.model.Transport.Settings;
  // Reads the box only when called, so a name that matches no branch below is never parsed as a
  // number.
  const auto positive = [&] {
    Box box = TextBoxOf(name);
    return modCommonFunctions::TextBoxToPositive(box);
  };
  if (name == "txtAdvTStep" || name == "txtVarAdvTStep") {
    // Both time boxes write the one setting, whichever mode is active; the space boxes do the same
    // below.
    s.AdvectionTimeStep = positive();
  } else if (name == "txtAdvSpaceStep" || name == "txtVarAdvSpaceStep") {
    s.AdvectionSpaceStep = positive();
  } else if (name.rfind("txtDispersivity", 0) == 0 && name.size() == 16) {
    // The stem has 15 characters, so a length of 16 leaves exactly one digit: txtDispersivity2
    // gives 2, the vertical value.
    const int i = name.back() - '0';
    if (i >= 0 && i < 3) s.Dispersivity[static_cast<std::size_t>(i)] = positive();
  }
}

void frmTransportParams::Clicked(const std::string& name) {
  TransportSettings& s = st_.model.Transport.Settings;
  if (name.rfind("optAdvectType", 0) == 0) {
    // The option number is the last character of the control's name; anything but 0, 1 or 2 is
    // ignored.
    const int i = name.back() - '0';
    if (i < 0 || i > 2) return;
    ChooseOption("optAdvectType", 3, i);
    s.AdvectionStepKind = i;
    EnableStepBoxes(i);
  } else if (name == "sliWeight") {
    // The reverse of the scaling in OnLoad: position 3 stores 0.75 here, and 0.375 for the
    // upstream slider below.
    s.TemporalWeight = Value(name) / 4.0;
  } else if (name == "sliUpstream") {
    s.UpstreamWeight = Value(name) / 8.0;
  } else if (name == "sliMapper") {
    s.AnalyticPrecision = Value(name);
  } else if (name.rfind("optMapping", 0) == 0) {
    const int i = name.back() - '0';
    ChooseOption("optMapping", 2, i);
    s.AnalyticFlowKind = i != 0 ? 1 : 0;
    UpdatePageControls();
  } else if (name == "tabAdvanced") {
    UpdatePageControls();
  } else if (name == "chkWarmStart") {
    // Stored before the refresh, which reads this setting and not the check box.
    s.ImportInitialConditions = Value(name) == 1;
    UpdatePageControls();
  } else if (name.rfind("optReadFromFile", 0) == 0) {
    ChooseOption("optReadFromFile", 2, name.back() - '0');
    UpdatePageControls();
  } else if (name == "cmdBrowse") {
    Browse();
  } else if (name == "cmbPrevious") {
    ChoosePreviousTime(Value(name));
  } else if (name == "cmdAdvanced") {
    // Only the flag changes here; HeightTwips() turns it into the taller or shorter dialog.
    advancedShown_ = !advancedShown_;
    SetCaption("lblTimeUnits", frmUnitsCalculator::UnitsCaption(st_, frmUnitsCalculator::UnitKind::Time, true));
  } else if (name == "cmdAdaptiveDefaults") {
    MsgBox(st_, "Not yet");
    SetText("txtVarAdvTStep", GeneralNumber(s.AdvectionTimeStep));
    SetText("txtVarAdvSpaceStep", GeneralNumber(s.AdvectionSpaceStep));
  }
}

void frmTransportParams::Browse() {
  platform::OpenFileRequest request;
  request.title = "Find Initial conditions file (.csv)";
  request.filter = "Comma-delimited files (*.csv)|*.csv|";
  request.initialFolder = st_.workspace.ModelDirectory.string();
  request.fileMustExist = true;
  request.pathMustExist = true;
  request.hideReadOnly = true;
  // A reference to the setting itself, so whatever the dialog returns becomes the stored path at
  // once and is then shown in the box.
  std::string& file = st_.model.Transport.Settings.InitialConditionsFile;
  file = OpenFileDialog(st_, request);
  SetCaption("txtInitConcFile", file);
}

// Takes the position in the list of times and looks for the file with that number in the model
// folder: position 3 means Concentrations_3.csv. A negative position means nothing is chosen. The
// stored path changes only if the file exists; otherwise a message appears and the earlier path
// stays.
void frmTransportParams::ChoosePreviousTime(int position) {
  if (position < 0) return;
  const std::filesystem::path path =
      st_.workspace.ModelDirectory / ("Concentrations_" + std::to_string(position) + ".csv");
  if (modFileManagement::FileExists(path)) {
    st_.model.Transport.Settings.InitialConditionsFile = path.string();
  } else {
    MsgBox(st_, "File does not exist. Please choose different time");
  }
}

namespace modTransportParams {

void EnableBrantle(WorkspaceAreaState& st, bool flag) {
  using frm_MainMenu::SetMenuEnabled;
  using frm_MainMenu::SetMenuVisible;
  SetMenuVisible(st, "mnuTransport", -1, flag);
  SetMenuEnabled(st, "mnuTransport", -1, flag);
  SetMenuVisible(st, "mnuViewInputFile", 1, flag);
  SetMenuVisible(st, "mnuCreateConcObsPt", -1, flag);
  SetMenuVisible(st, "mnuDXFMesh", -1, flag);
  SetMenuVisible(st, "mnuBNAMesh", -1, flag);
  // The menus are switched in any case, but the map window's control only if that window exists.
  if (st.windows.graphicsWindow != nullptr) st.windows.graphicsWindow->SetModeSwitchVisible(flag);
}

// The shared creation code does the work; the element type is what makes the new record an
// injection front.
int CreateInjFront(WorkspaceAreaState& st) { return modElementRecords::CreateElem(st, ElementType::InjectionFront); }

void DeleteInjFront(WorkspaceAreaState& st, int index) {
  modElementRecords::DeleteElem(st, ElementType::InjectionFront, index);
}

}  // namespace modTransportParams

}  // namespace korvane
