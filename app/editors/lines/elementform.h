// What every property dialog of a line, point or boundary element does in the same way: it
// shows one record of the model store, chosen by its index, and writes every edit straight
// into it (there is no Cancel). A new element's record is given its starting values when the
// dialog loads on it; an element picked for editing is left as it is. The name box, the
// "Labeled" and "Disabled" boxes, the node list with its two coordinate boxes and the Advanced
// button (the precision dialog) behave alike in all of them, and closing by any route
// refreshes the object tree's group of the type, sets the status hint and, after editing an
// existing element, returns the map to its edit mode.
#pragma once

#include <string>

#include "common/georecords.h"
#include "editors/formlogic.h"
#include "workspace/workspaceforms.h"

namespace korvane {

class ElementForm : public FormLogic {
 public:
  ElementForm(WorkspaceAreaState& st, int typeId, std::string caption);

  int TypeId() const { return typeId_; }
  // The index property (ThisNoFlow, ThisRiver, ...): the record the dialog will show.
  int Index() const { return index_; }
  void SetIndex(int index) { index_ = index; }

  bool KeyPress(const std::string& control, int key) override;

 protected:
  // The common handlers; a dialog's own controls go to FieldChanged and FieldClicked.
  void Changed(const std::string& name) override;
  void Clicked(const std::string& name) override;
  virtual void FieldChanged(const std::string& /*name*/) {}
  virtual void FieldClicked(const std::string& /*name*/) {}

  // The design of the node list (frame "Geometry", cmbNodeIDs, lblInfo0-2, txtInfo0-1), the
  // name frame, the two flags, Advanced, OK and the hint frame with its fixed text.
  void DesignNodeListFrame(const std::string& hintFrame, const std::string& hint);
  void DesignCaption(const std::string& name, const std::string& text) { Design(name).text = text; }

  // The common part of a new record's values: the type's name and default label flag, precision
  // 0, not disabled, then the type's own starting values.
  void InitNewRecord();
  // Fills txtName, chkLabel and chkDisable from the record (each raising its event).
  void FillNameAndFlags();
  // The node list: one item per node ("1", "2", ...), the first selected when there is one.
  void FillNodeList();
  // The record's node list; null for a dialog without one.
  virtual PolylineRecord* Nodes() { return nullptr; }
  // After "Must select node first" the typed coordinate is removed from its box.
  virtual bool EmptiesCoordinateWithoutNode() const { return false; }
  // The caption of a parameter: its text followed by the unit caption of the quantity kind
  // ("Conductivity [m/d]").
  std::string UnitsLabel(const std::string& text, int kind) const;
  // A parameter box through the units calculator: the converted number written into the box.
  void ConvertInBox(const std::string& box, int kind);
  // The closing steps after the dialog's own checks: tree, hint, edit mode.
  void CloseSteps();

  WorkspaceAreaState& st_;

 private:
  void CoordinateTyped(const std::string& name, int axis);

  int typeId_;
  int index_ = 0;
  bool emptyingBox_ = false;
};

}  // namespace korvane
