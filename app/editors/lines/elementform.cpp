/*
 * Carries the behaviour shared by the element dialogs: events arrive in Changed and Clicked, which
 * deal with the name, flags, node list and Advanced button and forward the rest to the derived
 * dialog. Records of different types are reached through ForElementRecord with the type and index,
 * while coordinates go through the pointer from Nodes(). Filling a box raises the same events as
 * typing in it, so the handlers also run while a dialog loads and must cope with that.
 */
#include "editors/lines/elementform.h"

#include "common/messages.h"
#include "common/modCommonFunctions.h"
#include "common/modCreateInputNumbers.h"
#include "model/ElementDialogsInterface.h"
#include "model/frmUnitsCalculator.h"
#include "model/frm_GraphicsWindowInterface.h"
#include "model/modEditElementsExtents.h"
#include "model/modEditElementsHelp.h"
#include "model/modElementRecords.h"
#include "model/windowcalls.h"
#include "workspace/frmUnitsCalculatorWindow.h"

namespace korvane {

namespace {

constexpr int kEditMode = 2;

}  // namespace

ElementForm::ElementForm(WorkspaceAreaState& st, int typeId, std::string caption)
    : FormLogic(std::move(caption)), st_(st), typeId_(typeId) {}

bool ElementForm::KeyPress(const std::string& /*control*/, int key) { return key == keys::Enter; }

void ElementForm::DesignNodeListFrame(const std::string& hintFrame, const std::string& hint) {
  DesignCaption("fraGeometry", "Geometry");
  // Minus one means no node is selected; CoordinateTyped refuses a coordinate in that state.
  Design("cmbNodeIDs").value = -1;
  DesignCaption("lblInfo0", "Node");
  DesignCaption("lblInfo1", "X");
  DesignCaption("lblInfo2", "Y");
  Design("txtInfo0");
  Design("txtInfo1");
  DesignCaption("fraName", "Name");
  Design("txtName");
  DesignCaption("chkLabel", "Labeled");
  DesignCaption("chkDisable", "Disabled");
  DesignCaption("cmdAdvanced", "Advanced");
  DesignCaption("cmdOK", "OK");
  DesignCaption("FraHint", hintFrame);
  DesignCaption("lblHint", hint);
}

void ElementForm::InitNewRecord() {
  modElementRecords::SetNewElementValues(st_, typeId_, index_);
  ForElementRecord(st_.model, typeId_, index_, [](auto& r) {
    // The lambda is compiled for each record type, and the requires test drops the assignment for
    // types without that member. Both values are set after SetNewElementValues, so they override
    // whatever it put there.
    if constexpr (requires { r.Precision; }) r.Precision = 0;
    if constexpr (requires { r.Disabled; }) r.Disabled = false;
  });
}

void ElementForm::FillNameAndFlags() {
  // Everything is copied out before the first box is written, because each write raises an event
  // that stores into this same record. A type lacking one of the members shows an empty name or a
  // cleared box.
  std::string name;
  bool label = false, disabled = false;
  ForElementRecord(st_.model, typeId_, index_, [&](const auto& r) {
    if constexpr (requires { r.Name; }) name = r.Name;
    if constexpr (requires { r.Label; }) label = r.Label;
    if constexpr (requires { r.Disabled; }) disabled = r.Disabled;
  });
  SetText("txtName", name);
  SetValue("chkLabel", modCommonFunctions::IsTrue(label));
  SetValue("chkDisable", modCommonFunctions::IsTrue(disabled));
}

void ElementForm::FillNodeList() {
  const PolylineRecord* line = Nodes();
  std::vector<std::string> items;
  const int n = line != nullptr ? HeldNodes(*line) : 0;
  // The items count from 1 but the selection counts from 0: item "3" stands for index 2 in the x
  // and y arrays.
  for (int k = 0; k < n; ++k) items.push_back(std::to_string(k + 1));
  SetItems("cmbNodeIDs", std::move(items));
  if (n > 0) SelectItem("cmbNodeIDs", 0);
}

std::string ElementForm::UnitsLabel(const std::string& text, int kind) const {
  return text + frmUnitsCalculator::UnitsCaption(st_, kind, true);
}

void ElementForm::ConvertInBox(const std::string& box, int kind) {
  const double value = frmUnitsCalculator::ConvertValue(st_, Text(box), kind);
  SetText(box, modCreateInput::NumToText(value));
}

void ElementForm::CloseSteps() {
  UpdateObjectTree(st_, typeId_);
  modEditElements::ShowModeHint(st_, typeId_);
  if (st_.model.EditingExistingElement && st_.windows.graphicsWindow != nullptr)
    st_.windows.graphicsWindow->SetScreenmode(kEditMode);
}

void ElementForm::CoordinateTyped(const std::string& name, int axis) {
  // Emptying the box below raises this handler again while there is still no valid node. Without
  // the flag the message would appear again for the program's own change.
  if (emptyingBox_) return;
  PolylineRecord* line = Nodes();
  const int k = Value("cmbNodeIDs");
  // Guards the indexing further down: with 3 held nodes only 0 to 2 pass, and with none every
  // selection is refused.
  if (line == nullptr || k < 0 || k >= HeldNodes(*line)) {
    MsgBox(st_, "Must select node first");
    if (EmptiesCoordinateWithoutNode()) {
      emptyingBox_ = true;
      SetText(name, "");
      emptyingBox_ = false;
    }
    return;
  }
  ExtentsRecord extent;
  modEditElements::ModelExtent(st_, extent);
  Box box = TextBoxOf(name);
  const double value = modCommonFunctions::TextBoxToCoordinate(st_, box, axis, extent);
  // The rewritten box may have raised this handler again; the node takes the final number.
  (axis == 1 ? line->x : line->y)[static_cast<std::size_t>(k)] = value;
  RedrawMap(st_, "misc");
}

// The coordinate boxes are taken here only when the dialog has a node list. A dialog without one
// may use the same box names for its own fields and receives them in FieldChanged.
void ElementForm::Changed(const std::string& name) {
  if (name == "txtName") {
    ForElementRecord(st_.model, typeId_, index_, [&](auto& r) {
      if constexpr (requires { r.Name; }) r.Name = Text(name);
    });
  } else if (Nodes() != nullptr && name == "txtInfo0") {
    CoordinateTyped(name, 1);
  } else if (Nodes() != nullptr && name == "txtInfo1") {
    CoordinateTyped(name, 0);
  } else {
    FieldChanged(name);
  }
}

void ElementForm::Clicked(const std::string& name) {
  if (name == "chkDisable" || name == "chkLabel") {
    const bool on = Value(name) == platform::check::Checked;
    const bool disable = name == "chkDisable";
    ForElementRecord(st_.model, typeId_, index_, [&](auto& r) {
      if constexpr (requires { r.Disabled; }) {
        if (disable) r.Disabled = on;
      }
      if constexpr (requires { r.Label; }) {
        if (!disable) r.Label = on;
      }
    });
    RedrawMap(st_, "misc");
  } else if (name == "cmbNodeIDs" && Nodes() != nullptr) {
    const PolylineRecord& line = *Nodes();
    const int k = Value(name);
    // An invalid selection leaves the coordinate boxes as they are. For a valid one, each SetText
    // comes back through Changed to CoordinateTyped, which writes to node k because the selection
    // has already moved there.
    if (k < 0 || k >= HeldNodes(line)) return;
    SetText("txtInfo0", modCreateInput::NumToText(line.x[static_cast<std::size_t>(k)]));
    SetText("txtInfo1", modCreateInput::NumToText(line.y[static_cast<std::size_t>(k)]));
  } else if (name == "cmdAdvanced") {
    if (st_.windows.elementDialogs != nullptr) st_.windows.elementDialogs->ShowDialog("frmAssignOrder", true);
  } else {
    FieldClicked(name);
  }
}

}  // namespace korvane
