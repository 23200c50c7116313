// " Advanced Element Options": the precision class of the element picked on the map. Ticked,
// "Use Default Precision" makes the element follow the model's default (precision 0) and
// disables the slider; unticking only enables the slider, and only a move of the slider by the
// user stores a class of its own (1 lowest to 5 highest). A type without a precision opens in
// the default and stores nothing.
#pragma once

#include "editors/formlogic.h"
#include "workspace/workspaceforms.h"

namespace korvane {

class frmAssignOrder : public FormLogic {
 public:
  explicit frmAssignOrder(WorkspaceAreaState& st);

  // Form_Activate: shows the picked element's precision and the dialog's status hint.
  void Activate();
  // The user moved the slider (mouse or keys) to the class; the dialog's own positioning of
  // the slider goes through no event.
  void SliderMoved(int value);

 protected:
  void OnLoad() override {}
  void Clicked(const std::string& name) override;

 private:
  void EnablePrecision(bool enabled);
  void PlaceSlider(int value);
  int PickType() const;
  int PickInd() const;

  WorkspaceAreaState& st_;
};

}  // namespace korvane
