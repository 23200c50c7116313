// The precision dialog's window: the "Use Default Precision" box and the vertical slider of
// the classes, over frmAssignOrder (editors/lines/frmAssignOrder.h).
#pragma once

#include "editors/lines/frmAssignOrder.h"
#include "editors/ui/formwindow.h"
#include "state/state.h"

class QSlider;

namespace korvane {

class frmAssignOrderWindow : private FormHolder<frmAssignOrder>, public FormWindow {
 public:
  explicit frmAssignOrderWindow(State& st, QWidget* parent = nullptr);
  frmAssignOrder& logic() { return held; }
  void Refresh() override;

 protected:
  // Form_Load does nothing; Form_Activate shows the picked element's precision.
  void LoadForm() override;

 private:
  QSlider* slider_;
};

}  // namespace korvane
