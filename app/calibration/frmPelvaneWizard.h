// The calibration wizard: six pages that lead through the choice of calibrated parameters,
// the groups and observations, the algorithm and its settings and the statistics, and end by
// starting the calibration run. The algorithm and statistics controls behave as the settings
// dialog's; the page of calibrated parameters lists them and edits their ranges (a grouped
// element's edit changes its group's range after a question).
#pragma once

#include "calibration/frmPelvaneDialog.h"

namespace korvane {

class frmPelvaneWizard : public PelvaneSettingsForm {
 public:
  frmPelvaneWizard(WorkspaceAreaState& st, frmPelvaneProgressInterface* progress = nullptr);
  void SetProgressWindow(frmPelvaneProgressInterface* progress) { progress_ = progress; }
  int Page() const { return page_; }
  const std::vector<modPelvaneRun::CalibratedElement>& CalibratedList() const { return list_; }
  void Activate() { PelvaneSettingsForm::Activate(6390, 5505); }
  // After the window has closed: "Calibrate" on the last page starts the run.
  void Finish();
  void ShowObservations();

  static constexpr int kPages = 6;
  static constexpr const char* kLowQuestion =
      "This element is in a calibration grouping. Changing this lower value will change the range for all elements "
      "in the grouping. Is this acceptable?";
  static constexpr const char* kHighQuestion =
      "This element is in a calibration grouping. Changing this upper value will change the range for all elements "
      "in the grouping. Is this acceptable?";

 protected:
  void OnLoad() override;
  void Changed(const std::string& name) override;
  void Clicked(const std::string& name) override;
  void AlgorithmSwitched() override { ShowStep(); }

 private:
  void ShowStep();
  void FillCalibratedList();
  int Selected() const;
  frmPelvaneProgressInterface* progress_;
  std::vector<modPelvaneRun::CalibratedElement> list_;
  int page_ = 0;
  bool runAfterClose_ = false;
};

}  // namespace korvane
