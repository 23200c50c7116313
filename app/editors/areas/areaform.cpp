/*
 * Holds the common behaviour of the area element dialogs as named controls in a map, apart from
 * the widgets that display them. User actions arrive through Edit, Leave, Check, Select and Click;
 * the shared fields are handled here and the rest goes on to the Field handlers. Values travel
 * back through Show and its relatives, which change a control without running those handlers.
 * Changes to shown controls raise generation_. The circle, ellipse and conductivity helpers serve
 * forms that have such fields, and report whether a name was one of theirs.
 */
#include "editors/areas/areaform.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "common/messages.h"
#include "common/modCommonFunctions.h"
#include "common/modCreateInputNumbers.h"
#include "mapwindow/modZoom.h"
#include "model/ElementDialogsInterface.h"
#include "model/frmUnitsCalculator.h"
#include "model/frm_GraphicsWindowInterface.h"
#include "model/modEditElementsExtents.h"
#include "model/modEditElementsHelp.h"
#include "model/modElementRecords.h"
#include "model/windowcalls.h"
#include "platform/vbruntime.h"
#include "workspace/frmUnitsCalculatorWindow.h"

namespace korvane {

namespace {

constexpr int kEditMode = 2;
// Lower limit for radii and half-axes entered in a form, so that a size never becomes zero or
// negative.
constexpr double kSmallestSize = 1e-8;
// The ellipse's angle is shown with the one constant and stored with the other.
constexpr double kShownTurn = 6.2831853;
constexpr double kStoredTurn = 6.283185;

// A control's text as the shared field readers see it; what they write goes into the control
// without raising an edit.
class ControlBox : public platform::TextBox {
 public:
  // Keeps a reference, so the control's text must outlive the box; the readers below use it only
  // within one call.
  explicit ControlBox(std::string& text) : text_(text) {}
  std::string Text() const override { return text_; }
  void SetText(const std::string& text) override { text_ = text; }

 private:
  std::string& text_;
};

}  // namespace

AreaForm::AreaForm(WorkspaceAreaState& st, int typeId, std::string form, std::string caption)
    : st_(st), typeId_(typeId), form_(std::move(form)), caption_(std::move(caption)) {
  Design("fraName", "Name");
  Design("txtName");
  Design("chkLabel", "Labeled");
  Design("chkDisable", "Disabled");
  Design("cmdAdvanced", "Advanced");
  Design("cmdOK", "OK");
}

// Creates the control on first use and does not raise generation_, unlike the setters used once
// the form is in service.
AreaControl& AreaForm::Design(const std::string& name, const std::string& text) {
  AreaControl& control = controls_[name];
  control.text = text;
  return control;
}

// An unknown name gives one shared default control rather than a new map entry, so reading never
// adds controls.
const AreaControl& AreaForm::Control(const std::string& name) const {
  static const AreaControl none;
  const auto it = controls_.find(name);
  return it != controls_.end() ? it->second : none;
}

// Changes what is displayed but not the element: the record is written only when text comes in
// through Edit.
void AreaForm::Show(const std::string& name, const std::string& text) {
  controls_[name].text = text;
  ++generation_;
}

// Writes up to 15 significant digits without trailing zeros, and an exponent for very large or
// small values: 0.5 gives 0.5 and 1e20 gives 1E+20. The longest result fits well within the
// buffer.
std::string GeneralNumber(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.15G", value);
  return text;
}

void AreaForm::ShowNumber(const std::string& name, double value) { Show(name, GeneralNumber(value)); }

void AreaForm::ShowCheck(const std::string& name, bool on) {
  controls_[name].checked = on;
  ++generation_;
}

void AreaForm::SetEnabled(const std::string& name, bool enabled) {
  controls_[name].enabled = enabled;
  ++generation_;
}

void AreaForm::SetVisible(const std::string& name, bool visible) {
  controls_[name].visible = visible;
  ++generation_;
}

void AreaForm::SetBack(const std::string& name, std::optional<Colour> colour) {
  controls_[name].back = colour;
  ++generation_;
}

void AreaForm::SetItems(const std::string& name, std::vector<std::string> items, int selected) {
  AreaControl& list = controls_[name];
  list.items = std::move(items);
  list.selected = selected;
  ++generation_;
}

int AreaForm::CreateElem() {
  const int index = modElementRecords::CreateElem(st_, typeId_);
  // A negative index means that no element was created, and the form then stays on the one it had.
  if (index >= 0) SetIndex(index);
  return index;
}

void AreaForm::DeleteElem(int index) { modElementRecords::DeleteElem(st_, typeId_, index); }

void AreaForm::SetDefaults() { modElementRecords::SetNewElementValues(st_, typeId_, index_); }

// The element must be opened or given its defaults before its record is read. Fill comes last,
// after the common fields are shown, and adds those of the particular form.
void AreaForm::Load() {
  if (st_.model.EditingExistingElement) {
    OpenExisting();
  } else {
    SetDefaults();
  }
  std::string name;
  bool label = false;
  bool disabled = false;
  ForElementRecord(st_.model, typeId_, index_, [&](const auto& r) {
    // The lambda is compiled for each record type, and the requires tests drop the fields that a
    // type lacks. Such a field keeps the empty or false start value.
    if constexpr (requires { r.Name; }) name = r.Name;
    if constexpr (requires { r.Label; }) label = r.Label;
    if constexpr (requires { r.Disabled; }) disabled = r.Disabled;
  });
  Show("txtName", name);
  ShowCheck("chkLabel", label);
  ShowCheck("chkDisable", disabled);
  Fill();
}

void AreaForm::Shown() {
  // The resume flag works once: exchange clears it as it is read, so the next showing loads the
  // element again.
  if (std::exchange(resume_, false)) {
    Activated();
  } else {
    Load();
  }
}

// The text is stored first because the field handlers read it back from the control through Text
// or the box readers. The name goes directly into the record and needs no field handler.
void AreaForm::Edit(const std::string& name, const std::string& text) {
  controls_[name].text = text;
  ++generation_;
  if (name == "txtName") {
    ForElementRecord(st_.model, typeId_, index_, [&](auto& r) {
      if constexpr (requires { r.Name; }) r.Name = text;
    });
    return;
  }
  FieldEdited(name);
}

void AreaForm::Leave(const std::string& name) {
  // While typing, the text stays as entered although the stored size may have been limited. On
  // leaving the field the stored size replaces it, so a typed 0 turns into 1E-08 where the size
  // came from SizeEntry.
  if (const std::optional<double> size = SizeOf(name)) ShowNumber(name, *size);
}

void AreaForm::Check(const std::string& name, bool on) {
  ShowCheck(name, on);
  if (name == "chkDisable" || name == "chkLabel") {
    const bool disable = name == "chkDisable";
    ForElementRecord(st_.model, typeId_, index_, [&](auto& r) {
      // Both tests are needed, one at compile time for whether the record has the field and one at
      // run time for which box was clicked.
      if constexpr (requires { r.Disabled; }) {
        if (disable) r.Disabled = on;
      }
      if constexpr (requires { r.Label; }) {
        if (!disable) r.Label = on;
      }
    });
    RedrawMap(st_, RedrawReason(name));
    return;
  }
  FieldChecked(name, on);
}

void AreaForm::Select(const std::string& name, int item) {
  controls_[name].selected = item;
  ++generation_;
  FieldSelected(name, item);
}

void AreaForm::Click(const std::string& name) {
  if (name == "cmdAdvanced") {
    if (st_.windows.elementDialogs != nullptr)
      st_.windows.elementDialogs->ShowDialog("frmAssignOrder", true);
    return;
  }
  FieldClicked(name);
}

AreaForm::Closing AreaForm::Close() {
  const Closing closing = Checks();
  // This result leaves before the tree, the hint and the screen mode are touched; the other
  // results go through all of the updates, and the caller decides from the value what happens to
  // the form.
  if (closing == Closing::KeptOpenNoRefresh) return closing;
  UpdateObjectTree(st_, typeId_);
  modEditElements::ShowModeHint(st_, typeId_);
  if (st_.model.EditingExistingElement && st_.windows.graphicsWindow != nullptr)
    st_.windows.graphicsWindow->SetScreenmode(kEditMode);
  return closing;
}

double AreaForm::PositiveOf(const std::string& name) {
  ControlBox box(controls_[name].text);
  const double value = modCommonFunctions::TextBoxToPositive(box);
  // The reader may have rewritten the text through ControlBox, which does not raise the counter
  // itself.
  ++generation_;
  return value;
}

// The axis argument is 1 for x and 0 for y, as the circle and ellipse handlers pass it. Rounding
// applies to the returned value, not to the text in the box.
double AreaForm::CoordinateOf(const std::string& name, int axis, bool round) {
  ExtentsRecord extent;
  modEditElements::ModelExtent(st_, extent);
  ControlBox box(controls_[name].text);
  const double value = modCommonFunctions::TextBoxToCoordinate(st_, box, axis, extent);
  ++generation_;
  return round ? modCommonFunctions::RoundToCoordFormat(st_, value) : value;
}

double AreaForm::SizeEntry(const std::string& name) const {
  ExtentsRecord view;
  modZoom::GetViewWindow(st_, view);
  const double width = view.east - view.west;
  // Limits the size to the width of the current view: at a width of 500 an entry of 800 gives 500,
  // and an entry of 0 gives 1e-8. The lower limit is applied last, so it holds even for a view
  // without width.
  return std::max(std::min(vb::Val(Text(name)), width), kSmallestSize);
}

void AreaForm::FillCircle(const CircleRecord& circle) {
  ShowNumber("txtInfo0", circle.x);
  ShowNumber("txtInfo1", circle.y);
  ShowNumber("txtInfo2", circle.r);
}

// Writes the edited field straight into the caller's record and redraws. A false result means the
// name is not a circle field and nothing was changed, so the caller can try its own fields.
bool AreaForm::CircleEdited(CircleRecord& circle, const std::string& name) {
  if (name == "txtInfo0") {
    circle.x = CoordinateOf(name, 1);
  } else if (name == "txtInfo1") {
    circle.y = CoordinateOf(name, 0);
  } else if (name == "txtInfo2") {
    circle.r = SizeEntry(name);
  } else {
    return false;
  }
  RedrawMap(st_, "misc");
  return true;
}

std::optional<double> AreaForm::CircleSize(const CircleRecord& circle, const std::string& name) {
  if (name == "txtInfo2") return circle.r;
  return std::nullopt;
}

void AreaForm::FillEllipse(const EllipseRecord& e) {
  ShowNumber("txtInfo0", e.xc);
  ShowNumber("txtInfo1", e.yc);
  ShowNumber("txtInfo2", e.a);
  ShowNumber("txtInfo3", e.b);
  // The record holds radians and the box shows degrees: a stored 1.570796 appears as about 90.
  ShowNumber("txtInfo4", modCommonFunctions::RoundToCoordFormat(st_, e.angle * 360.0 / kShownTurn));
}

bool AreaForm::EllipseEdited(EllipseRecord& e, const std::string& name) {
  if (name == "txtInfo0") {
    e.xc = CoordinateOf(name, 1);
  } else if (name == "txtInfo1") {
    e.yc = CoordinateOf(name, 0);
  } else if (name == "txtInfo2") {
    e.a = SizeEntry(name);
  } else if (name == "txtInfo3") {
    e.b = SizeEntry(name);
  } else if (name == "txtInfo4") {
    // The reverse of FillEllipse: 90 degrees become about 1.570796 before rounding.
    e.angle = modCommonFunctions::RoundToCoordFormat(
        st_, modCreateInput::TextToNum(Text(name)) / 360.0 * kStoredTurn);
  } else {
    return false;
  }
  RedrawMap(st_, "misc");
  return true;
}

std::optional<double> AreaForm::EllipseSize(const EllipseRecord& e, const std::string& name) {
  if (name == "txtInfo2") return e.a;
  if (name == "txtInfo3") return e.b;
  return std::nullopt;
}

std::string AreaForm::UnitsLabel(const std::string& word, int kind) const {
  return word + frmUnitsCalculator::UnitsCaption(st_, kind, true);
}

void AreaForm::ConvertInBox(const std::string& box, int kind) {
  const double value = frmUnitsCalculator::ConvertValue(st_, Text(box), kind);
  // Going through EnterText treats the converted number like typed text, so it reaches the record
  // as well as the box.
  EnterText(box, GeneralNumber(value));
}

void AreaForm::ShowCalibrated(const std::string& box, bool hasRange) {
  SetBack(box, hasRange ? std::optional<Colour>(st_.colours.CalibMarkColor) : std::nullopt);
}

void AreaForm::EditRange(const std::string& box) {
  // Without this tool the button does nothing and the mark on the box stays as it is.
  if (!tools.enableRange) return;
  ShowCalibrated(box, tools.enableRange(typeId_, index_));
}

// Gives no value both when the import tool is not set and when the choice was not accepted, so
// callers need only one test.
std::optional<MediumChoice> AreaForm::ChooseMedium() {
  if (!tools.importAllFromGMDB) return std::nullopt;
  MediumChoice medium = tools.importAllFromGMDB();
  if (!medium.accepted) return std::nullopt;
  return medium;
}

// True means that the name was one of the three buttons, even if the user chose no medium and the
// box kept its value.
bool AreaForm::ConductivityButton(const std::string& name, const std::string& box) {
  if (name == "picUC") {
    ConvertInBox(box, frmUnitsCalculator::UnitKind::LengthPerTime);
  } else if (name == "picGMDB") {
    if (const std::optional<MediumChoice> medium = ChooseMedium())
      EnterText(box, GeneralNumber(medium->horizontalK));
  } else if (name == "picPelvane") {
    EditRange(box);
  } else {
    return false;
  }
  return true;
}

void AreaForm::Warn(const std::string& text) const {
  MsgBox(st_, text, platform::mb::OKOnly | platform::mb::Exclamation);
}

void AreaForm::Tell(const std::string& text) const { MsgBox(st_, text, platform::mb::OKOnly); }

void AreaForm::EnterText(const std::string& name, const std::string& text) { Edit(name, text); }

}  // namespace korvane
