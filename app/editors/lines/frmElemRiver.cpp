/*
 * Edits one river record of the model in place, from its kind and bed properties to its node
 * values. OnLoad fills the controls from the record, FieldChanged and FieldClicked write user
 * input back to it, and ShowRiverKind adapts the controls to the kind whenever that is loaded or
 * chosen. Changes that affect the nodes or the kind are followed by SetTable and DrawPictures, so
 * table and drawings agree with the record. OnQueryUnload checks the result and warns, but does
 * not prevent closing.
 */
#include "editors/lines/frmElemRiver.h"

#include "common/messages.h"
#include "common/modCommonFunctions.h"
#include "common/modCreateInputNumbers.h"
#include "drawing/modRiverNodesDEM.h"
#include "editors/frmAssignConcInterface.h"
#include "editors/frmAssignRangeInterface.h"
#include "model/frmUnitsCalculator.h"
#include "model/frm_GraphicsWindowInterface.h"
#include "model/modEditElementsHelp.h"
#include "model/modRiverNodes.h"
#include "model/windowcalls.h"

namespace korvane {

namespace {

using modCreateInput::NumToText;
using namespace frmUnitsCalculator::UnitKind;

// The position in this list is the digit at the end of optRivHS and picRiver, and kOptionCaptions
// follows the same order. Reordering one list alone would give a button the caption or picture of
// another kind.
constexpr std::array<int, 5> kKindOfOption{RiverKind::HeadSpecified, RiverKind::ResistanceSpecified,
                                           RiverKind::ExtractionSpecified, RiverKind::SurfaceDrain,
                                           RiverKind::Disconnected};
constexpr std::array<const char*, 5> kOptionCaptions{"Head-Specified", "Resistance-Specified",
                                                     "Extraction-Specified", "Drain/Seepage Face",
                                                     "Disconnected"};
constexpr int kEditMode = 2;

std::string Indexed(const char* name, int i) { return name + std::to_string(i); }

}  // namespace

// Option 3 gives SurfaceDrain. A number outside 0 to 4 makes at() throw, a negative one too, since
// the cast turns it into a very large index.
int frmElemRiver::KindOfOption(int option) { return kKindOfOption.at(static_cast<std::size_t>(option)); }

int frmElemRiver::OptionOfKind(int kind) {
  for (int option = 0; option < 5; ++option)
    if (kKindOfOption[static_cast<std::size_t>(option)] == kind) return option;
  // A kind that is not in the list is shown as the first option, Head-Specified.
  return 0;
}

// Declares the controls with their fixed texts. The kind pictures and the concentration button
// start hidden; ShowRiverKind and OnLoad show them once the record is known.
frmElemRiver::frmElemRiver(WorkspaceAreaState& st) : ElementForm(st, ElementType::River, " River / Stream") {
  DesignCaption("fraHints", "Surface Water Feature Hints");
  DesignCaption(
      "lblHint",
      "Rivers and streams that intersect with each other will give appropriate results only if "
      "their specified heads are the same at that intersection point. Also, remember that a "
      "resistance specified river with very low resistance is better modeled by a specified-head "
      "element. Surface Drains/seepage faces (available only using the Ferrow engine) are "
      "similar to head-specified elements, but can only remove water from the aquifer.");
  DesignCaption("fraName", "Name");
  Design("txtName");
  DesignCaption("fraProp", "Properties");
  for (int i = 0; i < 5; ++i) {
    DesignCaption(Indexed("optRivHS", i), kOptionCaptions[static_cast<std::size_t>(i)]);
    Design(Indexed("picRiver", i)).visible = false;
  }
  Design("optRivHS4").tip =
      "For Rivers that are not hydraulically connected to the aquifer: for surface water routing "
      "only ";
  DesignCaption("frameResist", "Resistance-Specified");
  for (const char* box : {"txtRivWidth", "txtRivThick", "txtRivCond"}) Design(box);
  DesignCaption("lblRivWidth", "Bottom Width [L]:");
  DesignCaption("lblRivThick", "Bottom Thickness [L]:");
  DesignCaption("lblRivCond", "Bottom Conductivity [L/T]:");
  for (int i = 0; i < 3; ++i) Design(Indexed("picUC", i)).tip = "Units Calculator";
  Design("picPelvane").tip = "Set Calibration Range";
  DesignCaption("fraRiverElevs", "Geometry");
  Design("grdRiver");
  Design("txtGrid").back = kEditorBack;
  for (int i = 0; i < 4; ++i) {
    Design(Indexed("lblSpecify", i));
    DesignCaption(Indexed("cmdConstVal", i), "Apply");
  }
  for (int i = 0; i < 6; ++i) Design(Indexed("txtConstValue", i));
  DesignCaption("cmdElevFromDEM", "Get Elevations From DEM");
  DesignCaption("cmdCleanRiver", "Clean River Elevations");
  Design("picDEM").visible = false;
  Design("tabRiver").items = {"X-Section", "Extraction", "Baseflow"};
  Design("fraXSect");
  Design("picXSect");
  DesignCaption("lblXSectCoords", "Coordinates...");
  Design("picExtraction");
  Design("cmdAssignConc").tip = "Specify concentration of river water for transport simulation";
  Design("cmdAssignConc").visible = false;
  DesignCaption("chkLabel", "Labeled");
  DesignCaption("chkDisable", "Disabled");
  DesignCaption("cmdAdvanced", "Advanced");
  DesignCaption("cmdRivOK", "OK");
}

bool frmElemRiver::HasDEM() const {
  // There may be no active model, which counts as having no DEM.
  const ModelRecord* model = st_.workspace.ActiveModel();
  return model != nullptr && model->HasDEM;
}

void frmElemRiver::ShowRangeColour(bool hasRange) {
  SetBack("txtRivCond", hasRange ? std::optional<Colour>(st_.colours.CalibrationRangeColour) : std::nullopt);
}

void frmElemRiver::UpdateBedConductance() {
  RiverRecord& r = River();
  // Conductance is worked out only from usable values: conductivity 0.5, width 10 and thickness 2
  // give 2.5. A zero thickness would divide by zero, so in that case, as with a zero width or a
  // negative conductivity, the previous Conductance stays.
  if (r.BedConductivity >= 0.0 && r.Width > 0.0 && r.BedThickness > 0.0)
    r.Conductance = r.BedConductivity * r.Width / r.BedThickness;
}

void frmElemRiver::OnLoad() {
  // The index is checked before River() is used for the first time, because a stale index would
  // refer to a river that is not there.
  if (Index() < 0 || Index() >= st_.model.Rivers.Count()) {
    RequestUnload();
    return;
  }
  const std::string failure =
      "Error occured in Riverform::Activate. Please e-mail input file to " + st_.SupportContact;
  chartMessageShown_.clear();
  RunGuarded(st_, failure, [&] {
    RiverRecord& r = River();
    // A new river gets its starting values before the boxes are filled below, and begins without a
    // calibration range. An existing one keeps what it has.
    if (st_.model.EditingExistingElement) {
      ShowRangeColour(r.HasCalibRange);
    } else {
      InitNewRecord();
      r.HasCalibRange = false;
    }
    ShowRiverKind();
    SetText("txtName", r.Name);
    SetText("txtRivCond", NumToText(r.BedConductivity));
    SetText("txtRivThick", NumToText(r.BedThickness));
    SetText("txtRivWidth", NumToText(r.Width));
    SetValue("chkLabel", modCommonFunctions::IsTrue(r.Label));
    SetValue("chkDisable", modCommonFunctions::IsTrue(r.Disabled));
    SetCaption("lblRivWidth", UnitsLabel("Bottom Width ", Length));
    SetCaption("lblRivThick", UnitsLabel("Bottom Thickness ", Length));
    SetCaption("lblRivCond", UnitsLabel("Bottom Conductivity ", LengthPerTime));
    ShowRangeColour(r.HasCalibRange);
    SetCaption("lblSpecify2", UnitsLabel("Constant Depth ", Length));
    SetCaption("lblSpecify3", UnitsLabel("Linearly Varying Depth ", Length));
    ShowTab();
    SetVisible("cmdAssignConc", true);
    const int engine = st_.model.Solution.Engine;
    // The engine limits which kinds can be chosen. Only the buttons are disabled: a river that
    // already has such a kind keeps it.
    SetEnabled("optRivHS3", engine == Engine::Ferrow);
    SetEnabled("optRivHS1", engine == Engine::Tovel || engine == Engine::Ferrow);
    SetVisible("picDEM", HasDEM());
  });
}

void frmElemRiver::ShowRiverKind() {
  RiverRecord& r = River();
  const int kind = r.Kind;
  const bool E = kind == RiverKind::ExtractionSpecified;
  const bool R = kind == RiverKind::ResistanceSpecified;
  // From 13 nodes on the table is 250 wider.
  const bool many = HeldNodes(r.Line) >= 13;
  SetEnabled("cmdElevFromDEM", !E && HasDEM());
  SetEnabled("cmdCleanRiver", !E);
  SetCaption("lblSpecify0", UnitsLabel("Constant Elevation ", Length));
  SetCaption("lblSpecify1", UnitsLabel("Linearly Varying Elevation ", Length));
  // An extraction river has no elevations to lock, so its node locks are removed, and choosing
  // another kind afterwards does not bring them back. The two captions replace the elevation
  // captions set just above, so this block has to follow them.
  if (E) {
    modRiverNodes::LockUnlock(st_, Index(), false);
    SetCaption("lblSpecify0", UnitsLabel("Constant Extraction ", AreaPerTime));
    SetCaption("lblSpecify1", UnitsLabel("Linearly Varying Extraction ", AreaPerTime));
  }
  // Extraction and resistance rivers get a table 960 wider than the other kinds. A resistance
  // river with 15 nodes gets 4450, a head-specified one with 5 nodes 3240.
  gridWidth_ = E || R ? (many ? 4450 : 4200) : (many ? 3490 : 3240);
  const int option = OptionOfKind(kind);
  for (int i = 0; i < 5; ++i) SetVisible(Indexed("picRiver", i), i == option);
  for (int i = 0; i < 5; ++i) SetValue(Indexed("optRivHS", i), i == option ? 1 : 0);
  for (const char* name : {"frameResist", "txtRivWidth", "lblRivWidth", "txtRivThick", "lblRivThick",
                           "txtRivCond", "lblRivCond"})
    SetEnabled(name, R);
  SetVisible("picPelvane", R);
  for (int i = 0; i < 3; ++i) SetVisible(Indexed("picUC", i), R);
  // The depth controls apply to resistance rivers only. Their numbers do not run in parallel: the
  // depth labels are 2 and 3, the depth buttons 1 and 3, and the depth boxes 1, 4 and 5.
  for (int i : {1, 4, 5}) SetEnabled(Indexed("txtConstValue", i), R);
  for (const char* name : {"lblSpecify2", "lblSpecify3", "txtConstValue1", "txtConstValue4",
                           "txtConstValue5", "cmdConstVal1", "cmdConstVal3"})
    SetVisible(name, R);
  SetTable();
}

void frmElemRiver::ShowTab() {
  // Tab 0 is the cross-section; the Extraction and Baseflow tabs share one picture, which is why
  // tabRiver also calls for a redraw when it changes.
  const bool profile = Value("tabRiver") == 0;
  SetVisible("picXSect", profile);
  SetVisible("lblXSectCoords", profile);
  SetVisible("picExtraction", !profile);
}

void frmElemRiver::FieldChanged(const std::string& name) {
  RiverRecord& r = River();
  if (name == "txtRivWidth" || name == "txtRivThick" || name == "txtRivCond") {
    Box box = TextBoxOf(name);
    // The conditional below picks the field that receives the value. Conductance depends on all
    // three fields, so it is updated after the assignment.
    const double value = modCommonFunctions::TextBoxToPositive(box);
    (name == "txtRivWidth" ? r.Width : name == "txtRivThick" ? r.BedThickness : r.BedConductivity) = value;
    UpdateBedConductance();
  } else if (name == "txtGrid") {
    CellTyped();
  }
}

void frmElemRiver::FieldClicked(const std::string& name) {
  RiverRecord& r = River();
  if (name.rfind("optRivHS", 0) == 0) {
    // ShowRiverKind sets the other options to 0; a button that is off must not change the kind.
    if (Value(name) != 1) return;
    r.Kind = KindOfOption(name.back() - '0');
    ShowRiverKind();
    DrawPictures();
  } else if (name == "picUC0") {
    ConvertInBox("txtRivWidth", Length);
  } else if (name == "picUC1") {
    ConvertInBox("txtRivThick", Length);
  } else if (name == "picUC2") {
    ConvertInBox("txtRivCond", LengthPerTime);
  } else if (name == "picPelvane") {
    frmAssignRangeInterface* range = st_.windows.rangeDialog;
    // Without a range dialog the colour simply repeats what the record says.
    ShowRangeColour(range != nullptr ? range->EnableRange(TypeId(), Index()) : r.HasCalibRange);
  } else if (name == "cmdAssignConc") {
    if (st_.windows.concentrationDialog != nullptr) st_.windows.concentrationDialog->ShowModal();
  } else if (name == "cmdElevFromDEM") {
    ElevationsFromDEM();
  } else if (name == "cmdCleanRiver") {
    // The smoothed elevations and their locks show in the profile, the chart and the table.
    modRiverNodes::CleanRiver(st_, Index(), 0.05, 0.75);
    SetTable();
    DrawPictures();
  } else if (name == "tabRiver") {
    ShowTab();
    DrawPictures();
  } else if (name.rfind("cmdConstVal", 0) == 0) {
    Apply(name.back() - '0');
  } else if (name.rfind("txtConstValue", 0) == 0) {
    // Boxes 2 and 3 share button 2, and boxes 4 and 5 share button 3, as each pair holds the two
    // values of a linear variation. A click in box 4 therefore makes cmdConstVal3 the default
    // button. KeyPress holds the same table, and the two must agree.
    static constexpr std::array<int, 6> kButtonOfBox{0, 1, 2, 2, 3, 3};
    defaultButton_ = Indexed("cmdConstVal", kButtonOfBox.at(static_cast<std::size_t>(name.back() - '0')));
  }
}

bool frmElemRiver::KeyPress(const std::string& control, int key) {
  if (key != keys::Enter) return false;
  // Enter in one of these boxes applies its value at once: box 3 runs Apply(2).
  if (control.rfind("txtConstValue", 0) == 0) {
    static constexpr std::array<int, 6> kButtonOfBox{0, 1, 2, 2, 3, 3};
    Apply(kButtonOfBox.at(static_cast<std::size_t>(control.back() - '0')));
    return false;
  }
  // Enter in the cell editor moves one row down (EditorKeyDown), as Down does.
  return control != "txtGrid";
}

void frmElemRiver::ElevationsFromDEM() {
  // The user is asked only if there is a lock to lose, with No as the default button. Locks are
  // removed before the elevations are assigned; after No the assignment still runs, with the locks
  // in place.
  if (modRiverNodes::AnyLocked(st_, Index())) {
    const platform::Answer answer =
        MsgBox(st_,
               "Some of the river nodes have been elevation locked. Do you wish to remove these "
               "locks?",
               platform::mb::YesNo + platform::mb::DefaultButton2);
    if (answer == platform::Answer::Yes) modRiverNodes::LockUnlock(st_, Index(), false);
  }
  modRiverNodes::AssignDEMelevs(st_, Index());
  SetTable();
  DrawPictures();
}

void frmElemRiver::OnQueryUnload() {
  const RiverRecord& r = River();
  const AquiferSettings& aq = st_.model.Aquifer;
  // These checks concern the river bed, which has no part in the other kinds.
  if (r.Kind == RiverKind::ResistanceSpecified) {
    if (r.Conductance < 0.0) MsgBox(st_, "Resistance Is Negative. Please Modify");
    if (r.Width <= 0.0) MsgBox(st_, "River Width Is Negative or zero. Please Modify");
    if (r.BedConductivity > aq.Conductivity) {
      MsgBox(st_,
             "Warning: Aquifer Conductivity less than river resistance. This may cause convergence "
             "problems if river not within an inhomogeneity of higher conductivity.");
    }
  }
  if (r.Kind != RiverKind::ExtractionSpecified && r.Kind != RiverKind::Disconnected) {
    std::string nodes;
    const int n = HeldNodes(r.Line);
    for (int k = 0; k < n; ++k) {
      // A node without a stored head or depth counts as 0, so it is listed when the aquifer base
      // is at 0 or higher.
      const double head = k < static_cast<int>(r.Heads.size()) ? r.Heads[static_cast<std::size_t>(k)] : 0.0;
      const double depth = k < static_cast<int>(r.Depths.size()) ? r.Depths[static_cast<std::size_t>(k)] : 0.0;
      // A head equal to the base is listed too. For a resistance river the bottom is also tested:
      // with the base at 10, head 12 and depth 3 put the bottom at 9, so the node is listed. Nodes
      // are numbered from 0.
      const bool below = head <= aq.BaseElevation ||
                         (r.Kind == RiverKind::ResistanceSpecified && head - depth <= aq.BaseElevation);
      if (below) nodes += "," + std::to_string(k);
    }
    if (!nodes.empty()) MsgBox(st_, "Warning: River bottom or surface elevation below aquifer base at nodes:" + nodes);
  }
  UpdateObjectTree(st_, TypeId());
  // The observed-head grid is marked as not loaded on every close, whether or not anything was
  // edited.
  st_.grids.ObservedHeadGrid.Loaded = false;
  modEditElements::ShowModeHint(st_, TypeId());
  // Only after editing an existing river is the map put into this mode; after a new one its screen
  // mode is left alone.
  if (st_.model.EditingExistingElement && st_.windows.graphicsWindow != nullptr)
    st_.windows.graphicsWindow->SetScreenmode(kEditMode);
}

}  // namespace korvane
