// What every property dialog of an area element (lakes, inhomogeneities, pilot points) does in
// the same way. The dialog shows one record of the model store, chosen by its index, and writes
// each edit of the user straight into it; there is no Cancel. Opening it on a new element gives
// the record its starting values; filling the controls only shows the stored values and runs no
// edit rule, so opening a dialog changes nothing. The controls are plain values here (text,
// check, enabled state, back colour) that a window shows after every call; the window hands the
// user's own edits over (a typed text, a box left, a click), never the texts it sets itself.
// Closing, by OK, Enter or the close box, runs the kind's checks and then refreshes the object
// tree's group, the status hint and, after editing an existing element, the map's edit mode.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "common/georecords.h"
#include "platform/colour.h"
#include "platform/controls.h"
#include "workspace/workspaceforms.h"

namespace korvane {

struct AreaControl {
  std::string text;  // a box's text, a label's or check box's caption
  bool checked = false;
  bool enabled = true;
  bool visible = true;
  std::optional<Colour> back;      // none: the system's window colour
  std::vector<std::string> items;  // a list's items
  int selected = -1;               // a list's selected item
};

// A medium chosen in the porous media database.
struct MediumChoice {
  bool accepted = false;
  std::string name;
  double horizontalK = 0.0;
  double verticalK = 0.0;
  double porosity = 0.0;
  double storage = 0.0;
};

// The tool windows the frame's picture buttons open; a window left empty does nothing.
struct AreaFormTools {
  // frmGMDatabase.ImportAllFromGMDB: the database shown modally.
  std::function<MediumChoice()> importAllFromGMDB;
  // frmAssignRange.EnableRange(type, index): true when the element has a range afterwards.
  std::function<bool(int typeId, int index)> enableRange;
};

// A number as the dialogs show it: up to 15 significant digits, no leading blank ("0.25",
// "1E-08").
std::string GeneralNumber(double value);

class AreaForm {
 public:
  // How a closing ends: closed; kept open after the refresh of tree, hint and mode; kept open
  // without it.
  enum class Closing { Closed, KeptOpen, KeptOpenNoRefresh };

  AreaForm(WorkspaceAreaState& st, int typeId, std::string form, std::string caption);
  virtual ~AreaForm() = default;
  AreaForm(const AreaForm&) = delete;
  AreaForm& operator=(const AreaForm&) = delete;

  int TypeId() const { return typeId_; }
  const std::string& FormName() const { return form_; }
  const std::string& Caption() const { return caption_; }

  // The This property: the record the dialog shows next, which is loaded when shown (even
  // after the dialog hid itself for digitising).
  void SetIndex(int index) {
    index_ = index;
    resume_ = false;
  }
  int Index() const { return index_; }
  // CreateElem: appends a record for a new element, picks it and makes it the dialog's.
  int CreateElem();
  // DeleteElem: removes record `index`; the dialog's own index is left alone.
  void DeleteElem(int index);

  // The form is loaded: a new element gets its starting values, then the controls are filled.
  void Load();
  // The window is shown: loaded, or, when it hid itself for digitising on the map, only
  // activated, so that the element keeps what it has.
  void Shown();
  // The window became the active one.
  void Activate() { Activated(); }
  // True once after the form asked its window to hide (for digitising on the map).
  bool TakeHideRequest() { return std::exchange(hideRequested_, false); }
  // The user typed into a box (the whole new text).
  void Edit(const std::string& name, const std::string& text);
  // The user left a box.
  void Leave(const std::string& name);
  // The user ticked or unticked a check box, or chose an option.
  void Check(const std::string& name, bool on);
  // The user chose item `item` of a list.
  void Select(const std::string& name, int item);
  // A button, picture or label clicked.
  void Click(const std::string& name);
  // Closing by any route: the kind's checks and the refresh.
  Closing Close();

  const std::map<std::string, AreaControl>& Controls() const { return controls_; }
  const AreaControl& Control(const std::string& name) const;
  const std::string& Text(const std::string& name) const { return Control(name).text; }
  bool Has(const std::string& name) const { return controls_.count(name) != 0; }
  // Counts every change of the controls, so that a window refreshes only after a change.
  int Generation() const { return generation_; }

  AreaFormTools tools;

 protected:
  // The controls the form has, set by each form's constructor.
  AreaControl& Design(const std::string& name, const std::string& text = "");
  void Show(const std::string& name, const std::string& text);
  void ShowNumber(const std::string& name, double value);
  void ShowCheck(const std::string& name, bool on);
  void SetEnabled(const std::string& name, bool enabled);
  void SetVisible(const std::string& name, bool visible);
  void SetBack(const std::string& name, std::optional<Colour> colour);
  void SetItems(const std::string& name, std::vector<std::string> items, int selected);

  // The record's starting values when it is a new element; the default is the model's
  // new-element values of the type.
  virtual void SetDefaults();
  // What opening an existing element does before the controls are filled; nothing by default.
  virtual void OpenExisting() {}
  // What the form does each time its window becomes the active one; nothing by default.
  virtual void Activated() {}
  // Hides the window for digitising; its next showing only activates it.
  void HideForDigitising() { hideRequested_ = resume_ = true; }
  // Shows the stored values; the frame has filled name and flags before.
  virtual void Fill() = 0;
  // The form's own boxes, checks, lists and buttons; the frame handles the name, the flags,
  // Advanced and OK.
  virtual void FieldEdited(const std::string& /*name*/) {}
  virtual void FieldChecked(const std::string& /*name*/, bool /*on*/) {}
  virtual void FieldSelected(const std::string& /*name*/, int /*item*/) {}
  virtual void FieldClicked(const std::string& /*name*/) {}
  // The size box's stored value, written into the box when the user leaves it.
  virtual std::optional<double> SizeOf(const std::string& /*name*/) const { return std::nullopt; }
  // The reason text of the map's redraw after an edit of the control.
  virtual std::string RedrawReason(const std::string& /*name*/) const { return "misc"; }
  // The kind's closing checks.
  virtual Closing Checks() { return Closing::Closed; }

  // The edit rules. A property box: the magnitude of its number (0 for no number), the box
  // showing the magnitude of a negative entry.
  double PositiveOf(const std::string& name);
  // A coordinate box (axis 1 x, 0 y): checked against the model and view and, unless asked
  // not to, rounded to the coordinate format.
  double CoordinateOf(const std::string& name, int axis, bool round = true);
  // A size box: its leading number, at most the view's width and at least 1e-8.
  double SizeEntry(const std::string& name) const;
  // The geometry boxes of a circle (txtInfo0..2: centre x, centre y, radius) and of an ellipse
  // (txtInfo0..4: centre x, centre y, a, b, the angle in degrees), filled and edited by the
  // rules of coordinates and sizes; an edit redraws the map. False for another control.
  void FillCircle(const CircleRecord& circle);
  bool CircleEdited(CircleRecord& circle, const std::string& name);
  static std::optional<double> CircleSize(const CircleRecord& circle, const std::string& name);
  void FillEllipse(const EllipseRecord& ellipse);
  bool EllipseEdited(EllipseRecord& ellipse, const std::string& name);
  static std::optional<double> EllipseSize(const EllipseRecord& ellipse, const std::string& name);
  // The caption of a value with units: "Conductivity [m/d]".
  std::string UnitsLabel(const std::string& word, int kind) const;
  // The units calculator on a box: the converted number written into it and stored.
  void ConvertInBox(const std::string& box, int kind);
  // The calibration range's highlight on a box.
  void ShowCalibrated(const std::string& box, bool hasRange);
  // A calibration range button: the range dialog, then the box's highlight.
  void EditRange(const std::string& box);
  // The porous media database: the medium chosen, none when the user declines.
  std::optional<MediumChoice> ChooseMedium();
  // The three buttons of a conductivity box: the units calculator, the database (its
  // horizontal conductivity) and the calibration range. False for any other control.
  bool ConductivityButton(const std::string& name, const std::string& box);
  // A warning (exclamation, OK only) and a plain message.
  void Warn(const std::string& text) const;
  void Tell(const std::string& text) const;
  // A typed text entered into a box by a tool: shown and stored by the box's edit rule.
  void EnterText(const std::string& name, const std::string& text);

  WorkspaceAreaState& st_;

 private:
  int typeId_;
  std::string form_;
  std::string caption_;
  int index_ = 0;
  int generation_ = 0;
  bool hideRequested_ = false;
  bool resume_ = false;
  std::map<std::string, AreaControl> controls_;
};

}  // namespace korvane
