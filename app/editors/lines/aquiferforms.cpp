/*
 * Computes layer geometry, aquitard resistance and whole-aquifer averages, and runs two dialogs
 * that edit the model's aquifer settings, one for a single layer and one for a stack of layers.
 * Both dialogs write straight into the shared settings: filling a box or typing in it raises
 * Changed, which stores the number at once, so closing has nothing left to apply. Layer 0 is the
 * top layer, and its values have to agree with the whole-aquifer values while there is just one
 * layer. The closing step checks the settings and can keep a dialog open.
 */
#include "editors/lines/aquiferforms.h"

#include <algorithm>
#include <cmath>

#include "common/messages.h"
#include "common/modCommonFunctions.h"
#include "common/modCreateInputNumbers.h"
#include "editors/frmAssignRangeInterface.h"
#include "editors/frmGMDatabaseInterface.h"
#include "model/ElementDialogsInterface.h"
#include "model/frmElemInhomConductivity.h"
#include "model/frmEngine_SolveInterface.h"
#include "model/frmUnitsCalculator.h"
#include "model/frm_GraphicsWindowInterface.h"
#include "model/modEditElements.h"
#include "model/modEditElementsExtents.h"
#include "model/modEditElementsFlags.h"
#include "model/modEditElementsHelp.h"
#include "model/windowcalls.h"
#include "platform/vbruntime.h"
#include "workspace/frmUnitsCalculatorWindow.h"
#include "workspace/frm_MainMenu.h"

namespace korvane {

namespace {

using modCreateInput::NumToText;
using modCreateInput::TextToNum;
using namespace frmUnitsCalculator::UnitKind;

constexpr const char* kUnitsTip = "Units Calculator";
// Type number under which the aquifer itself is passed to the status hint, the object tree and the
// calibration range dialog.
constexpr int kAquiferType = 100;
constexpr int kExclamation = platform::mb::OKOnly + platform::mb::Exclamation;

// The callers' text ends in a space, so the unit can follow it directly before the colon.
std::string UnitCaption(const ModelState& st, const std::string& text, int kind) {
  return text + frmUnitsCalculator::UnitsCaption(st, kind, true) + ":";
}

// The number the units calculator gives for the box's text, as the box's new text.
std::string Converted(WorkspaceAreaState& st, const FormLogic& form, const std::string& box, int kind) {
  // Works from the text in the box, not from the stored setting. The callers hand the result to
  // SetText, whose event then stores the converted number.
  return NumToText(frmUnitsCalculator::ConvertValue(st, form.Text(box), kind));
}

// The saltwater plot follows the Ferrow engine, one layer and the coastal flag.
void FollowSaltwaterMenu(WorkspaceAreaState& st) {
  const AquiferSettings& a = st.model.Aquifer;
  const bool on = st.model.Solution.Engine == Engine::Ferrow && a.LayerCount == 1 && a.Coastal;
  // The row must be known and the main window's menu already built; otherwise the menu is left as
  // it is.
  if (frm_MainMenu::FindMenuRow("mnuPlotSaltwater") >= 0 && !st.forms.mainWindow.Menu.empty())
    frm_MainMenu::SetMenuEnabled(st, "mnuPlotSaltwater", -1, on);
}

void ResetMapButtons(const ModelState& st) {
  if (st.windows.graphicsWindow != nullptr) st.windows.graphicsWindow->ResetButtons();
}

}  // namespace

namespace modAquifer {

// CalculateAvgSaturatedThickness asks only whether this sum is above zero: without any of these
// elements it does not use the average specified head.
int SurfaceWaterCount(const ModelStore& m) {
  return m.Rivers.Count() + m.Lakes.Count() + m.CirLakes.Count() + m.EllLakes.Count();
}

// A mode other than 0 returns the stored thickness unchanged, so calling this again never
// overwrites a value the user specified. With more than one layer the top layer counts as fully
// saturated. Only a single layer in mode 0 is estimated from heads.
double CalculateAvgSaturatedThickness(const ModelState& st) {
  const AquiferSettings& a = st.model.Aquifer;
  if (a.SaturatedThicknessMode != 0) return a.SaturatedThickness;
  if (a.LayerCount != 1) return a.LayerThickness[0];
  const double h = modEditElements::AverageSpecifiedHead(st);
  // The water column is the average head less the base, capped at the layer's thickness: head 18
  // over base 10 gives 8, or 5 if the layer is only 5 thick.
  if (h > a.BaseElevation && SurfaceWaterCount(st.model) > 0) return std::min(h - a.BaseElevation, a.Thickness);
  // With no usable surface water, takes the mean of the reference water column and the full
  // thickness, again capped. Base 0, thickness 10 and reference head 6 give (6 + 10) / 2 = 8;
  // reference head 20 would give 15 and is cut to 10.
  return std::min((st.model.FarField.RefHead - a.BaseElevation + a.Thickness) * 0.5, a.Thickness);
}

// Resistance of the aquitard below layer k, its thickness over its vertical conductivity: 2 thick
// at 0.01 gives 200. The bottom layer has no aquitard below it, so it and any index out of range
// get 1e30, practically no flow.
double CalcResistance(const AquiferSettings& a, int k) {
  if (k < 0 || k > a.LayerCount - 2) return 1e30;
  const auto i = static_cast<std::size_t>(k);
  if (a.AquitardThickness[i] == 0.0) {
    // Zero conductivities are caught before the reciprocals are taken; 1e9 stands in for the
    // division by zero. Reading slot i + 1 is within the layers because k is at most LayerCount -
    // 2 here.
    if (a.AquitardVerticalK[i] == 0.0 || a.AquitardVerticalK[i + 1] == 0.0) return 1e9;
    return (1.0 / a.AquitardVerticalK[i + 1] + 1.0 / a.AquitardVerticalK[i]) *
           (a.LayerThickness[i + 1] + a.LayerThickness[i]);
  }
  if (a.AquitardVerticalK[i] == 0.0) return 1e9;
  return a.AquitardThickness[i] / a.AquitardVerticalK[i];
}

// BaseElevation is the bottom of the top layer, not of the whole stack, and deeper layers are
// counted down from it. With base 0, an aquitard of 1 and a second layer of 10, layer 1 has its
// bottom at -11. For k = 0 the loop does not run.
double LayerBottom(const AquiferSettings& a, int k) {
  double bottom = a.BaseElevation;
  for (int j = 1; j <= k; ++j) {
    const auto i = static_cast<std::size_t>(j);
    bottom = bottom - a.AquitardThickness[i - 1] - a.LayerThickness[i];
  }
  return bottom;
}

// Needs a k that is a real layer index, since the thickness is read without a range check.
double LayerTop(const AquiferSettings& a, int k) {
  return LayerBottom(a, k) + a.LayerThickness[static_cast<std::size_t>(k)];
}

// Derives the whole-aquifer porosity, conductivity and thickness from the layers. These three are
// overwritten on each call, so a lasting change has to be made in the layer arrays.
void UpdateAggregates(const CommonState& st, AquiferSettings& a) {
  // A single layer is copied, not averaged. Layer 0 must therefore be up to date before the call,
  // or an old layer value replaces the aquifer's own.
  if (a.LayerCount <= 1) {
    a.Porosity = a.LayerPorosity[0];
    a.Conductivity = a.LayerConductivity[0];
    a.Thickness = modCommonFunctions::RoundToShortFormat(st, a.LayerThickness[0]);
    return;
  }
  double total = 0.0, layers = 0.0, pore = 0.0, transmissivity = 0.0;
  // Thickness and porosity take in the aquitards, conductivity does not. Two layers of 10 with
  // conductivities 5 and 15 and porosity 0.3, around an aquitard of 1 with porosity 0.09, give
  // thickness 21, porosity 6.09 / 21 = 0.29 and conductivity 200 / 20 = 10.
  for (int k = 0; k < a.LayerCount; ++k) {
    const auto i = static_cast<std::size_t>(k);
    layers += a.LayerThickness[i];
    pore += a.LayerThickness[i] * a.LayerPorosity[i];
    transmissivity += a.LayerThickness[i] * a.LayerConductivity[i];
    // The slot below the last layer may hold values but is no part of the aquifer, so it is left
    // out.
    if (k < a.LayerCount - 1) {
      total += a.AquitardThickness[i];
      pore += a.AquitardThickness[i] * a.AquitardPorosity[i];
    }
  }
  total += layers;
  a.Thickness = total;
  // Zero sums give 0 instead of a division by zero; the layered dialog then refuses to close on
  // that 0.
  a.Porosity = total != 0.0 ? pore / total : 0.0;
  a.Conductivity = layers != 0.0 ? transmissivity / layers : 0.0;
}

}  // namespace modAquifer

// The single-layer dialog.

frmElemAquifer::frmElemAquifer(WorkspaceAreaState& st) : FormLogic(" Edit Aquifer Parameters"), st_(st) {
  // Naming a control here is what creates it, so boxes without a caption are listed too. The
  // captions with [L] for the base, the thickness and the conductivity are replaced in OnLoad by
  // ones with the model's units.
  Design("fraProperties").text = "Properties";
  Design("txtAqBaseElev");
  Design("txtaqThick");
  Design("txtAqCond");
  Design("txtAqPoro");
  Design("lblBaseElev0").text = "Base Elevation [L]:";
  Design("lblBaseElev1").text = "Thickness [L]:";
  Design("lblBaseElev2").text = "Conductivity [L/T]:";
  Design("lblAqPoros").text = "Porosity:";
  Design("optAvgSatThick0").text = "Estimate from Model";
  Design("optAvgSatThick1").text = "Specify:";
  Design("txtAvgSatThick");
  Design("lblAvgSatThick").text = "Avg. Sat Thick [L]:";
  Design("chkCoastal").text = "Saltwater Intrusion";
  Design("cmdCoastal").text = "Edit Coastal Aquifer Properties";
  Design("chkVerticalFlow").text = "2-D Vertical Aquifer (Cross -Sectional model)";
  Design("picGMDB").tip = "Access Porous Media Database";
  Design("picPelvane").tip = "Edit Calibration Properites";
  for (const char* uc : {"picUC0", "picUC1", "picUC2"}) Design(uc).tip = kUnitsTip;
  Design("cmdOK").text = "OK";
  Design("fmAq").text = "Aquifer Hints:";
  Design("Label1").text =
      "Thickness and conductivity of the aquifer should be positive. Porosity should be within the range "
      "from 0 to 1";
}

void frmElemAquifer::ShowRangeColour(bool hasRange) {
  // No colour means the system's window colour, so a range that has been removed also clears the
  // mark.
  SetBack("txtAqCond", hasRange ? std::optional<Colour>(st_.colours.CalibrationRangeColour) : std::nullopt);
}

void frmElemAquifer::ShowCoastal() {
  const bool coastal = st_.model.Aquifer.Coastal;
  SetEnabled("cmdCoastal", coastal);
  SetVisible("cmdCoastal", coastal);
}

void frmElemAquifer::OnLoad() {
  AquiferSettings& a = st_.model.Aquifer;
  // Each text that differs from the design raises Changed, which stores the number read back from
  // the text and copies it to layer 0 where there is a layer value. Loading thus also brings layer
  // 0 in line with the aquifer.
  SetText("txtAqCond", NumToText(a.Conductivity));
  SetText("txtAqPoro", NumToText(a.Porosity));
  SetText("txtaqThick", NumToText(a.Thickness));
  SetText("txtAqBaseElev", NumToText(a.BaseElevation));
  SetEnabled("txtAvgSatThick", a.SaturatedThicknessMode == 1);
  const int mode = a.SaturatedThicknessMode == 1 ? 1 : 0;
  // Ticking the option raises Clicked, which stores the mode, clears the other option and fills
  // the thickness box. Any stored mode other than 1 becomes 0 this way.
  SetValue(mode == 1 ? "optAvgSatThick1" : "optAvgSatThick0", 1);
  a.SaturatedThickness = CalculateAvgSaturatedThickness();
  SetText("txtAvgSatThick", NumToText(a.SaturatedThickness));
  SetEnabled("txtaqThick", !a.VerticalFlow);
  // Raises Clicked, which sets the thickness back to 1 and locks its box.
  if (a.VerticalFlow) SetValue("chkVerticalFlow", 1);
  modEditElements::SetStatusHint(st_, kAquiferType, 2, false);
  SetCaption("lblBaseElev0", UnitCaption(st_, "Base Elevation ", Length));
  SetCaption("lblBaseElev1", UnitCaption(st_, "Thickness ", Length));
  SetCaption("lblBaseElev2", UnitCaption(st_, "Conductivity ", LengthPerTime));
  SetEnabled("chkCoastal", st_.model.Solution.Engine == Engine::Ferrow && a.LayerCount == 1);
  // The box starts unticked on every load, so ticking it raises Clicked and the plot menu follows.
  // When the flag is off no event comes, which is why ShowCoastal is called below as well.
  if (a.Coastal) SetValue("chkCoastal", 1);
  ShowCoastal();
  ShowRangeColour(a.HasCalibrationRange);
  st_.model.AquiferEdited = true;
  SetVisible("picPelvane", true);
}

// Runs for the user's typing and for texts set by the form alike. The single-layer values are
// stored twice, for the aquifer and for layer 0, because UpdateAggregates takes layer 0 as the
// source when there is one layer.
void frmElemAquifer::Changed(const std::string& name) {
  AquiferSettings& a = st_.model.Aquifer;
  const double v = TextToNum(Text(name));
  if (name == "txtAqBaseElev") {
    a.BaseElevation = v;
  } else if (name == "txtaqThick") {
    a.Thickness = v;
    a.LayerThickness[0] = v;
  } else if (name == "txtAqCond") {
    a.Conductivity = v;
    a.LayerConductivity[0] = v;
  } else if (name == "txtAqPoro") {
    a.Porosity = v;
    a.LayerPorosity[0] = v;
  } else if (name == "txtAvgSatThick") {
    a.SaturatedThickness = v;
  }
}

void frmElemAquifer::Clicked(const std::string& name) {
  AquiferSettings& a = st_.model.Aquifer;
  if (name == "optAvgSatThick0" || name == "optAvgSatThick1") {
    // Clearing the other option below raises Clicked for that one too. Its value is then 0 and it
    // returns here, so the two do not switch each other back and forth.
    if (Value(name) != 1) return;
    const int mode = name.back() - '0';
    SetValue(mode == 0 ? "optAvgSatThick1" : "optAvgSatThick0", 0);
    a.SaturatedThicknessMode = mode;
    SetEnabled("txtAvgSatThick", mode == 1);
    // The mode must be stored first, since the calculation depends on it. On a switch to Specify
    // it returns the stored thickness, so the last estimate becomes the user's starting value.
    a.SaturatedThickness = CalculateAvgSaturatedThickness();
    SetText("txtAvgSatThick", NumToText(a.SaturatedThickness));
  } else if (name == "chkVerticalFlow") {
    if (Value(name) == platform::check::Checked) {
      a.VerticalFlow = true;
      // A vertical section is modelled one length unit thick. Unticking only unlocks the box; the
      // earlier thickness is not kept and has to be typed again.
      a.Thickness = 1.0;
      SetText("txtaqThick", NumToText(a.Thickness));
      SetEnabled("txtaqThick", false);
    } else {
      a.VerticalFlow = false;
      SetEnabled("txtaqThick", true);
    }
  } else if (name == "chkCoastal") {
    a.Coastal = Value(name) == platform::check::Checked;
    ShowCoastal();
    FollowSaltwaterMenu(st_);
  } else if (name == "cmdCoastal") {
    if (st_.windows.elementDialogs != nullptr) st_.windows.elementDialogs->ShowDialog("frmAssignSaltwaterProps", true);
  } else if (name == "picGMDB") {
    frmGMDatabaseInterface::Medium medium;
    // Without a chosen medium the boxes stay as they are. Otherwise the two SetText calls store
    // the values through Changed.
    if (st_.windows.mediaDatabase != nullptr && st_.windows.mediaDatabase->ImportAllFromGMDB(medium)) {
      SetText("txtAqCond", NumToText(medium.conductivity));
      SetText("txtAqPoro", NumToText(medium.porosity));
    }
  } else if (name == "picPelvane") {
    frmAssignRangeInterface* range = st_.windows.rangeDialog;
    // The range dialog reports whether a range exists when it closes, so the colour also follows a
    // removal. Without that dialog the stored flag decides.
    ShowRangeColour(range != nullptr ? range->EnableRange(kAquiferType, 0) : a.HasCalibrationRange);
  } else if (name == "picUC0") {
    SetText("txtAqBaseElev", Converted(st_, *this, "txtAqBaseElev", Length));
  } else if (name == "picUC1") {
    SetText("txtaqThick", Converted(st_, *this, "txtaqThick", Length));
  } else if (name == "picUC2") {
    SetText("txtAqCond", Converted(st_, *this, "txtAqCond", LengthPerTime));
  }
}

bool frmElemAquifer::KeyPress(const std::string& /*control*/, int key) {
  // Enter is OK, whose checks may keep the dialog open.
  return key == keys::Enter && OK();
}

// Gives the first problem found, or an empty text when there is none. Zero conductivity and zero
// thickness pass here and are stopped by OnQueryUnload.
std::string frmElemAquifer::OKFailure() const {
  const AquiferSettings& a = st_.model.Aquifer;
  if (a.Conductivity < 0.0) return "Negative conductivity of Aquifer. Please Modify.";
  if (a.Porosity <= 0.0 || a.Porosity >= 1.0) return "Porosity out of Range";
  if (a.Thickness < 0.0) return "Negative Thickness of Aquifer. Please Modify.";
  return {};
}

bool frmElemAquifer::OK() {
  const std::string failure = OKFailure();
  if (!failure.empty()) {
    MsgBox(st_, failure);
    return false;
  }
  return true;
}

void frmElemAquifer::OnQueryUnload() {
  // The tests do not return, so several bad values bring up one message each before the form stays
  // open.
  const AquiferSettings& a = st_.model.Aquifer;
  // A negative conductivity or thickness is refused here as OK refuses it.
  if (a.Conductivity < 0.0) {
    MsgBox(st_, "Negative conductivity of Aquifer. Please Modify.", kExclamation);
    CancelUnload();
  }
  if (a.Conductivity == 0.0) {
    MsgBox(st_, "The aquifer conductivity cannot be zero. Please revise.", kExclamation);
    CancelUnload();
  }
  if (a.Porosity == 0.0) {
    MsgBox(st_, "The aquifer porosity cannot be zero. Please revise.", kExclamation);
    CancelUnload();
  }
  if (a.Porosity > 1.0) {
    MsgBox(st_, "The aquifer porosity cannot be greater than 1. Please revise.", kExclamation);
    CancelUnload();
  }
  if (a.Thickness == 0.0) {
    MsgBox(st_, "The aquifer thickness cannot be zero. Please revise.", kExclamation);
    CancelUnload();
  }
  if (a.Thickness < 0.0) {
    MsgBox(st_, "Negative Thickness of Aquifer. Please Modify.", kExclamation);
    CancelUnload();
  }
  if (st_.windows.graphicsWindow != nullptr) st_.windows.graphicsWindow->SetLevelColumnVisible(a.LayerCount > 1);
  UpdateObjectTree(st_, kAquiferType);
  modEditElements::ShowModeHint(st_, kAquiferType);
}

// The layered dialog.

namespace {

// Levels are counted from 0 in the code and from 1 on the screen, here and in LayerName.
std::string LevelText(int k) { return "Level " + vb::Str(k + 1); }
std::string LayerName(int k) { return "Aquifer #" + vb::Str(k + 1); }

}  // namespace

frmElemMLAquifer::frmElemMLAquifer(WorkspaceAreaState& st) : FormLogic(" Aquifer Properties"), st_(st) {
  Design("Frame2").text = "Aquifer System";
  for (const char* box : {"txtNumLayers", "txtBase", "txtTotalThickness", "txtTransmissivity"}) Design(box);
  // Boxes disabled here show the layer count or derived values, which UpdateAggregateAqProperties
  // and ShowLevel fill in.
  Design("txtNumLayers").enabled = false;
  Design("txtTotalThickness").enabled = false;
  Design("txtTransmissivity").enabled = false;
  Design("Label2").text = "Number of Layers:";
  for (const char* label : {"lblBaseElev", "lblTotalThick", "lblEffectiveK", "lblCond", "lblThick", "lblKv",
                            "lblAqthick", "lblResistance", "lblStorage"})
    Design(label);
  Design("Frame1").text = "Layer / Aquitard Properties";
  Design("txtLevel").enabled = false;
  Design("fraName").text = "Name";
  Design("txtName").text = "Aquifer # 1";
  for (const char* box : {"txtCond", "txtThick", "txtPoro0", "txtKv", "txtaqThick", "txtPoro1", "txtStorage"})
    Design(box);
  Design("txtResistance").enabled = false;
  Design("lblPoro0").text = "Porosity [-]:";
  Design("lblPoro1").text = "Porosity [-]:";
  Design("lblAquitard0").text = "Aquitard below";
  Design("lblAquitard1").text = "Aquifer";
  Design("cmdAddLayer").text = "Add Layer";
  Design("cmdRemoveLayer").text = "Remove Layer";
  Design("cmdPrevAquifer").text = "\u25b2";
  Design("cmdNextAquifer").text = "\u25bc";
  Design("picPMDB0").tip = "Select from Porous Media Database";
  Design("picPMDB1").tip = "Select from Porous Media Database";
  // The digit is the index into the table of boxes in Clicked, so the two have to be kept in the
  // same order.
  for (int i = 0; i < 5; ++i) Design("picUC" + std::to_string(i)).tip = kUnitsTip;
  Design("picPelvane").tip = "Set Calibration Range";
  Design("chkCoastal").text = "Saltwater Intrusion  (Single Layer Only)";
  Design("cmdCoastal").text = "Edit Coastal Aquifer Properties...";
  // Neither box has an effect on the model: no setting holds them and no engine input follows
  // from them, so they are shown unticked and disabled, not as controls that seem to act.
  Design("chkUnconfinedTop").text = "Unconfined Top Layer";
  Design("chkUnconfinedTop").enabled = false;
  Design("MLSlice1");
  Design("Check1").text = "Vertical X-Section (Single Layer Only)";
  Design("Check1").enabled = false;
  Design("cmdOK").text = "OK";
}

void frmElemMLAquifer::SetLevelColumn(MLSliceInterface* slice) {
  slice_ = slice;
  // The column reports its mouse events to this form. A null column is allowed, and the methods
  // that use it then skip it.
  if (slice_ != nullptr) slice_->SetEvents(this);
}

void frmElemMLAquifer::OnLoad() {
  AquiferSettings& a = st_.model.Aquifer;
  current_ = 0;
  // With one layer the aquifer's own values are the valid ones, and they go to layer 0 before
  // anything else. UpdateAggregates copies in the other direction, so without this step an old
  // layer value would overwrite them.
  if (a.LayerCount == 1) {
    a.LayerConductivity[0] = a.Conductivity;
    a.LayerThickness[0] = a.Thickness;
    a.LayerPorosity[0] = a.Porosity;
  }
  ShowLevel();
  UpdateAggregateAqProperties();
  UpdateLevelColumn();
  SetCaption("lblCond", UnitCaption(st_, "Conductivity ", LengthPerTime));
  SetCaption("lblThick", UnitCaption(st_, "Thickness ", Length));
  SetCaption("lblAqthick", UnitCaption(st_, "Aquitard Thickness ", Length));
  SetCaption("lblKv", UnitCaption(st_, "Vertical Conductivity ", LengthPerTime));
  SetCaption("lblResistance", UnitCaption(st_, "Resistance ", Time));
  SetCaption("lblBaseElev", UnitCaption(st_, "Topmost Base Elevation ", Length));
  SetCaption("lblTotalThick", UnitCaption(st_, "Total Aquifer Thickness ", Length));
  SetCaption("lblEffectiveK", UnitCaption(st_, "Effective Transmissivity ", AreaPerTime));
  SetCaption("lblStorage", UnitCaption(st_, "Specific Storage ", PerLength));
  SetEnabled("chkCoastal", a.LayerCount == 1 && st_.model.Solution.Engine == Engine::Ferrow);
  if (a.Coastal) SetValue("chkCoastal", 1);
  // An unticked box raises no event, so the button has to be hidden here when the flag is off.
  SetEnabled("cmdCoastal", a.Coastal);
  SetVisible("cmdCoastal", a.Coastal);
  st_.model.AquiferEdited = true;
}

// Changed ignores this box, so the text is output only. For the bottom layer the 1e30 from
// CalcResistance is written too, but ShowLevel hides the box.
void frmElemMLAquifer::ShowResistance(const char* pattern) {
  SetText("txtResistance", vb::Format(CalcResistance(current_), pattern));
}

void frmElemMLAquifer::ShowLevel() {
  const AquiferSettings& a = st_.model.Aquifer;
  // The level must already be set in current_ before this is called: the texts below raise
  // Changed, which stores them in the slot of current_. With an old level there, one layer's
  // values would land in another.
  const int k = current_;
  const auto i = static_cast<std::size_t>(k);
  const int n = a.LayerCount;
  // The rounded thicknesses are shown only; the settings keep their values.
  showing_ = true;
  SetText("txtLevel", LevelText(k));
  // Name, conductivities, porosities and storage are written back by Changed even during the
  // filling; only the two thicknesses are held back. A thickness of 12.3456 shows as 12.35 and
  // stays 12.3456 in the settings.
  SetText("txtName", a.LayerNames[i]);
  SetText("txtCond", NumToText(a.LayerConductivity[i]));
  SetText("txtThick", vb::Format(a.LayerThickness[i], "0.0#"));
  SetText("txtPoro0", NumToText(a.LayerPorosity[i]));
  SetText("txtPoro1", NumToText(a.AquitardPorosity[i]));
  SetText("txtKv", NumToText(a.AquitardVerticalK[i]));
  SetText("txtaqThick", vb::Format(a.AquitardThickness[i], "0.0#"));
  ShowResistance("0.0####");
  SetText("txtStorage", NumToText(a.SpecificStorage));
  showing_ = false;
  SetVisible("cmdPrevAquifer", k > 0);
  SetVisible("cmdNextAquifer", k < n - 1);
  // The aquitard's controls belong to the gap below the level, and the lowest layer has none, so
  // they are hidden there.
  const bool aquitard = k < n - 1;
  for (const char* c : {"lblAquitard0", "lblAqthick", "lblKv", "lblPoro1", "lblResistance", "txtKv", "txtPoro1",
                        "txtResistance", "txtaqThick", "picUC1", "picUC3", "picPMDB1"})
    SetVisible(c, aquitard);
  SetVisible("cmdAddLayer", n < AquiferSettings::kMaxLayers);
  // The calibrated conductivity is the top layer's: its range sits by that layer's box.
  SetVisible("picPelvane", k == 0);
  SetBack("txtCond", k == 0 && a.HasCalibrationRange ? std::optional<Colour>(st_.colours.CalibrationRangeColour)
                                                     : std::nullopt);
  SetEnabled("chkCoastal", n == 1);
  // The coastal button needs both the tick and a single layer, so adding a layer disables it while
  // the tick remains.
  SetEnabled("cmdCoastal", Value("chkCoastal") == 1 && n == 1);
}

void frmElemMLAquifer::UpdateLevelColumn() {
  if (slice_ == nullptr) return;
  const AquiferSettings& a = st_.model.Aquifer;
  std::array<double, MLSliceInterface::kMaxLevels> tops{}, bottoms{};
  std::array<std::string, MLSliceInterface::kMaxLevels> labels{};
  std::array<bool, MLSliceInterface::kMaxLevels> flags{};
  // Keeps at least one layer, so that the index n - 1 below is valid, and no more than the
  // settings can hold.
  const int n = std::clamp(a.LayerCount, 1, AquiferSettings::kMaxLayers);
  double zMin = 0.0, zMax = 0.0;
  for (int k = 0; k < n; ++k) {
    const auto i = static_cast<std::size_t>(k);
    tops[i] = modAquifer::LayerTop(a, k);
    bottoms[i] = modAquifer::LayerBottom(a, k);
    labels[i] = "K=" + modCommonFunctions::FormatScientific(st_, a.LayerConductivity[i]) +
                frmUnitsCalculator::UnitsCaption(st_, LengthPerTime, true);
  }
  // Layers run downwards, so the plotted range goes from the bottom of the last one to the top of
  // the first.
  zMin = bottoms[static_cast<std::size_t>(n - 1)];
  zMax = tops[0];
  slice_->SetUnitLengthCaption(frmUnitsCalculator::UnitsCaption(st_, Length, true));
  slice_->SetSliceShowType(MLSliceInterface::LevelNames);
  slice_->SetValues(n, tops, bottoms, zMin, zMax, labels, flags);
}

void frmElemMLAquifer::UpdateAggregateAqProperties() {
  AquiferSettings& a = st_.model.Aquifer;
  modAquifer::UpdateAggregates(st_, a);
  double layers = 0.0;
  // Sums the layers without the aquitards, the same thickness the mean conductivity is taken over.
  // Two layers of 10 and a mean of 10 give transmissivity 200; the total thickness with an
  // aquitard of 1 would give 210.
  for (int k = 0; k < std::max(a.LayerCount, 1); ++k) layers += a.LayerThickness[static_cast<std::size_t>(k)];
  // This can run inside ShowLevel, because filling the conductivity box raises Changed, which
  // calls it. Restoring the earlier state rather than clearing it keeps the guard up for the
  // thickness boxes that ShowLevel fills next.
  const bool wasShowing = showing_;
  showing_ = true;
  SetText("txtNumLayers", NumToText(a.LayerCount));
  SetText("txtBase", NumToText(modCommonFunctions::RoundToShortFormat(st_, a.BaseElevation)));
  SetText("txtTotalThickness", NumToText(modCommonFunctions::RoundToShortFormat(st_, a.Thickness)));
  SetText("txtTransmissivity", vb::Format(a.Conductivity * layers, "0.0#"));
  showing_ = wasShowing;
}

// Stores an edit in the slot of the level shown, then refreshes what depends on it. The box being
// edited is not rewritten by the refresh, so the user's typing is not disturbed.
void frmElemMLAquifer::Changed(const std::string& name) {
  AquiferSettings& a = st_.model.Aquifer;
  const auto i = static_cast<std::size_t>(current_);
  if (name == "txtName") {
    a.LayerNames[i] = Text(name);
    return;
  }
  // These boxes only show results or the level, and nothing may be read back from them.
  if (name == "txtTransmissivity" || name == "txtTotalThickness" || name == "txtResistance" ||
      name == "txtNumLayers" || name == "txtLevel")
    return;
  if (name == "txtBase") {
    // The aggregate step shows the base rounded; without this return that rounded text would
    // replace the exact elevation.
    if (showing_) return;
    a.BaseElevation = TextToNum(Text(name));
    UpdateLevelColumn();
    return;
  }
  Box box = TextBoxOf(name);
  const double v = modCommonFunctions::TextBoxToPositive(box);
  if (name == "txtStorage") {
    a.SpecificStorage = v;
  } else if (name == "txtCond") {
    a.LayerConductivity[i] = v;
    ShowResistance("#.0####");
    UpdateLevelColumn();
    UpdateAggregateAqProperties();
  } else if (name == "txtThick") {
    // Stops the two-decimal text of ShowLevel from being stored as the thickness.
    if (showing_) return;
    a.LayerThickness[i] = modCommonFunctions::RoundToShortFormat(st_, v);
    ShowResistance("#.0####");
    UpdateLevelColumn();
    UpdateAggregateAqProperties();
  } else if (name == "txtKv") {
    // The averages do not use the vertical conductivity, so they are not computed again.
    a.AquitardVerticalK[i] = v;
    ShowResistance("#.0####");
    UpdateLevelColumn();
  } else if (name == "txtaqThick") {
    if (showing_) return;
    a.AquitardThickness[i] = v;
    ShowResistance("#.0####");
    UpdateAggregateAqProperties();
    UpdateLevelColumn();
  } else if (name == "txtPoro0") {
    // The mean porosity is not refreshed here. It follows at the next aggregate step, at the
    // latest in OnQueryUnload.
    a.LayerPorosity[i] = v;
  } else if (name == "txtPoro1") {
    a.AquitardPorosity[i] = v;
  }
}

void frmElemMLAquifer::AddLayer() {
  AquiferSettings& a = st_.model.Aquifer;
  if (a.LayerCount >= AquiferSettings::kMaxLayers) return;
  // Only the step from one layer to two asks, since that is where the single-layer elements stop
  // applying. Any answer but Yes returns before anything has changed.
  if (a.LayerCount == 1) {
    const platform::Answer answer =
        MsgBox(st_,
               "By switching to a multilayer model, all existing single-layer elements (inhomogeneities in base "
               "or conductivity) will be disabled. Do you wish to proceed?",
               platform::mb::YesNo);
    if (answer != platform::Answer::Yes) return;
    for (int type : {ElementType::PolyInhom, ElementType::CirInhom, ElementType::PilotPoint, ElementType::ThinInhom,
                     ElementType::EllInhom, ElementType::BaseInhom})
      modEditElements::SetTypeDisabled(st_, type, true);
    FarFieldSettings& f = st_.model.FarField;
    if (f.Mode == 1) {
      MsgBox(st_,
             "Cannot use uniform flow farfield representation in multilayer aquifers. The current uniform flow "
             "discharge will be converted to an equivalent regional gradient, if possible.");
      // Mode 1 is the uniform flow, given as a discharge; it becomes a gradient by dividing by
      // conductivity times the water depth at the reference point. Discharge 2, conductivity 10
      // and depth 20 give 2 / 200 = 0.01. If the product is 0 the earlier gradient stays.
      f.Mode = 0;
      const double k = frmElemInhom::GetConductivity(st_, f.RefX, f.RefY, 0);
      const double b = f.RefHead - a.BaseElevation;
      if (k * b != 0.0) f.Gradient = f.Discharge / (k * b);
    }
  }
  const int n = a.LayerCount;
  const auto i = static_cast<std::size_t>(n);
  // The new layer copies the one above it, and slot i - 1 becomes the aquitard between them, a
  // tenth as thick and a hundredth as conductive. A layer of 20 with conductivity 5 gets an
  // aquitard of 2 at 0.05, which is a resistance of 40.
  a.LayerNames[i] = LayerName(n);
  a.LayerConductivity[i] = a.LayerConductivity[i - 1];
  a.LayerPorosity[i] = a.LayerPorosity[i - 1];
  a.LayerThickness[i] = a.LayerThickness[i - 1];
  a.AquitardPorosity[i - 1] = a.LayerPorosity[i - 1];
  a.AquitardThickness[i - 1] = a.LayerThickness[i - 1] / 10.0;
  a.AquitardVerticalK[i - 1] = a.LayerConductivity[i - 1] / 100.0;
  // The count grows only after the slots are filled, and the new level is made current before
  // ShowLevel writes through it.
  a.LayerCount = n + 1;
  current_ = n;
  ShowLevel();
  UpdateAggregateAqProperties();
  UpdateLevelColumn();
  RedrawMap(st_, "misc");
}

void frmElemMLAquifer::RemoveLayer() {
  AquiferSettings& a = st_.model.Aquifer;
  if (a.LayerCount <= 1) return;
  bool proceed = true;
  // Asks only when there are elements that depend on the layers.
  if (st_.model.HorWells.Count() + st_.model.MLInhoms.Count() + st_.model.MLCirInhoms.Count() > 0) {
    proceed = MsgBox(st_,
                     "This will effect all existing multilayer elements (inhomogeneities, horizontal wells, etc). "
                     "Do you wish to proceed?",
                     platform::mb::YesNo) == platform::Answer::Yes;
  }
  if (proceed) {
    // The bottom layer is always the one removed, whichever level is shown. If it was the one
    // shown, the dialog goes back to the top layer, so that current_ stays a valid index.
    a.LayerCount -= 1;
    if (current_ == a.LayerCount) current_ = 0;
    ShowLevel();
    UpdateAggregateAqProperties();
    UpdateLevelColumn();
  }
  ResetMapButtons(st_);
}

void frmElemMLAquifer::Clicked(const std::string& name) {
  AquiferSettings& a = st_.model.Aquifer;
  if (name == "cmdAddLayer") {
    AddLayer();
  } else if (name == "cmdRemoveLayer") {
    RemoveLayer();
  } else if (name == "cmdPrevAquifer" || name == "cmdNextAquifer") {
    const bool up = name == "cmdPrevAquifer";
    // The arrows are hidden at the ends, but a click can also be raised by name, so the limits are
    // tested again.
    if (up ? current_ <= 0 : current_ >= a.LayerCount - 1) return;
    current_ += up ? -1 : 1;
    if (slice_ != nullptr) slice_->SetSelectedLevel(current_);
    ShowLevel();
    UpdateLevelColumn();
  } else if (name == "chkCoastal") {
    a.Coastal = Value(name) == platform::check::Checked;
    SetEnabled("cmdCoastal", a.Coastal);
    SetVisible("cmdCoastal", a.Coastal);
    FollowSaltwaterMenu(st_);
  } else if (name == "cmdCoastal") {
    if (st_.windows.elementDialogs != nullptr) st_.windows.elementDialogs->ShowDialog("frmAssignSaltwaterProps", true);
  } else if (name == "picPelvane") {
    frmAssignRangeInterface* range = st_.windows.rangeDialog;
    const bool on = range != nullptr ? range->EnableRange(kAquiferType, 0) : a.HasCalibrationRange;
    SetBack("txtCond", on ? std::optional<Colour>(st_.colours.CalibrationRangeColour) : std::nullopt);
  } else if (name == "picPMDB0" || name == "picPMDB1") {
    frmGMDatabaseInterface::Medium medium;
    if (st_.windows.mediaDatabase == nullptr || !st_.windows.mediaDatabase->ImportAllFromGMDB(medium)) return;
    if (name == "picPMDB0") {
      SetText("txtCond", NumToText(medium.conductivity));
      SetText("txtPoro0", NumToText(medium.porosity));
      // Storage is a single value for the whole aquifer, so choosing a medium on any level changes
      // it for all layers.
      SetText("txtStorage", NumToText(medium.storage));
    } else {
      SetText("txtKv", NumToText(medium.verticalConductivity));
      SetText("txtPoro1", NumToText(medium.porosity));
    }
  } else if (name.rfind("picUC", 0) == 0 && name.size() == 6) {
    static const char* const kBoxes[] = {"txtCond", "txtKv", "txtThick", "txtaqThick", "txtBase"};
    static const int kKinds[] = {LengthPerTime, LengthPerTime, Length, Length, Length};
    const int i = name.back() - '0';
    if (i < 0 || i > 4) return;
    SetText(kBoxes[i], Converted(st_, *this, kBoxes[i], kKinds[i]));
  }
}

void frmElemMLAquifer::MLSlice_MouseDown(int /*button*/, int /*shift*/, float /*x*/, float /*y*/) {
  if (slice_ == nullptr) return;
  // The column's level is limited to existing layers, because ShowLevel uses it as an index
  // without a check.
  current_ = std::clamp(slice_->SelectedLevel(), 0, std::max(st_.model.Aquifer.LayerCount - 1, 0));
  ShowLevel();
}

void frmElemMLAquifer::MLSlice_MouseUp(int /*button*/, int /*shift*/, float /*x*/, float /*y*/) {
  if (slice_ == nullptr) return;
  AquiferSettings& a = st_.model.Aquifer;
  std::array<double, MLSliceInterface::kMaxLevels> tops{}, bottoms{};
  std::array<bool, MLSliceInterface::kMaxLevels> flags{};
  slice_->GetValues(tops, bottoms, flags);
  // Reads the levels back after a drag: the first bottom is the base, and each thickness is top
  // less bottom, so 30 and 10 give 20. The averages and boxes are then filled from the new values.
  a.BaseElevation = bottoms[0];
  for (int k = 0; k < a.LayerCount; ++k) {
    const auto i = static_cast<std::size_t>(k);
    a.LayerThickness[i] = tops[i] - bottoms[i];
  }
  UpdateAggregateAqProperties();
  ShowLevel();
}

void frmElemMLAquifer::OnQueryUnload() {
  // The averages come first because porosity edits do not refresh them, and the tests below rely
  // on them.
  UpdateAggregateAqProperties();
  const AquiferSettings& a = st_.model.Aquifer;
  if (a.Conductivity <= 0.0) {
    MsgBox(st_, "The aquifer conductivity cannot be zero. Please revise.", kExclamation);
    CancelUnload();
    return;
  }
  if (a.Porosity == 0.0) {
    MsgBox(st_, "The aquifer porosity cannot be zero. Please revise.", kExclamation);
    CancelUnload();
    return;
  }
  if (a.Porosity > 1.0) {
    MsgBox(st_, "The aquifer porosity cannot be greater than 1. Please revise.", kExclamation);
    CancelUnload();
  }
  if (a.Thickness <= 0.0) {
    MsgBox(st_, "The aquifer thickness cannot be zero. Please revise.", kExclamation);
    CancelUnload();
    return;
  }
  // Good averages can hide a bad layer: conductivities 0 and 10 in equal layers average to 5. Each
  // layer is therefore tested, and the first one that fails is brought up for the user to correct.
  for (int k = 0; k < a.LayerCount; ++k) {
    const auto i = static_cast<std::size_t>(k);
    std::string failure;
    if (a.LayerConductivity[i] <= 0.0) {
      failure = "Layer conductivities cannot be zero. Please revise.";
    } else if (a.LayerPorosity[i] == 0.0) {
      failure = "The aquifer porosities cannot be zero. Please revise.";
    } else if (a.LayerPorosity[i] > 1.0) {
      failure = "The aquifer porosities cannot be greater than 1. Please revise.";
    } else if (a.LayerThickness[i] <= 0.0) {
      failure = "The aquifer thicknesses cannot be zero. Please revise.";
    }
    if (failure.empty()) continue;
    MsgBox(st_, failure, kExclamation);
    current_ = k;
    ShowLevel();
    UpdateLevelColumn();
    CancelUnload();
    return;
  }
  ResetMapButtons(st_);
  if (st_.windows.graphicsWindow != nullptr) st_.windows.graphicsWindow->SetLevelColumnVisible(a.LayerCount > 1);
}

// Stores the flag first, then passes it to whatever exists of the menu, the main window and the
// solve dialog. The menu states are set before RefreshMenus so that the window shows the new ones.
void frmElemMLAquifer::EnableTimML(bool on) {
  st_.workspace.TimMLEnabled = on;
  if (!st_.forms.mainWindow.Menu.empty()) {
    if (frm_MainMenu::FindMenuRow("mnuLayerProfile") >= 0) frm_MainMenu::SetMenuVisible(st_, "mnuLayerProfile", -1, on);
    if (frm_MainMenu::FindMenuRow("mnuTimML") >= 0) {
      frm_MainMenu::SetMenuVisible(st_, "mnuTimML", -1, on);
      frm_MainMenu::SetMenuEnabled(st_, "mnuTimML", -1, on);
    }
    if (frm_MainMenu::FindMenuRow("mnuManual", 3) >= 0) frm_MainMenu::SetMenuVisible(st_, "mnuManual", 3, on);
  }
  if (st_.windows.mainWindow != nullptr) st_.windows.mainWindow->RefreshMenus();
  if (st_.windows.solveDialog != nullptr) st_.windows.solveDialog->ShowTimMLOption(on);
  ResetMapButtons(st_);
}

// One line per layer from the top down, with the layer's thickness and that of the aquitard slot
// below it, then an empty line as the end. The last line also carries its slot, although no
// aquitard lies there.
std::string frmElemMLAquifer::WriteThicknesses() const {
  const AquiferSettings& a = st_.model.Aquifer;
  std::string text;
  for (int k = 0; k < a.LayerCount; ++k) {
    const auto i = static_cast<std::size_t>(k);
    text += vb::Str(a.LayerThickness[i]) + " " + vb::Str(a.AquitardThickness[i]) + "\r\n";
  }
  return text + "\r\n";
}

}  // namespace korvane
