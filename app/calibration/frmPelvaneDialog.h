// The calibration settings dialog and what it shares with the calibration wizard: the
// algorithm page (six methods, the Levenberg-Marquardt and line-search settings) and the
// statistics page. The dialog lists the elements that can be calibrated, moves them between
// "Elements" and "Calibrated Elements", shows the range of the selected one and edits the
// five calibration groups. Every edit goes straight into the model's calibration settings;
// filling the boxes from the model stores nothing.
#pragma once

#include <string>
#include <vector>

#include "calibration/modPelvaneRun.h"
#include "editors/formlogic.h"
#include "workspace/workspaceforms.h"

namespace korvane {

// The algorithm and statistics controls of the dialog and the wizard.
class PelvaneSettingsForm : public FormLogic {
 public:
  PelvaneSettingsForm(WorkspaceAreaState& st, std::string caption);
  // The algorithm of option button `option` (0 Levenberg-Marquardt, 1 steepest descent,
  // 2 Powell, 3 Fletcher-Reeves, 4 genetic, 5 simulated annealing).
  static int AlgorithmOfOption(int option);
  static constexpr int kOptions = 6;
  static constexpr int kStatistics = 11;
  static const char* StatisticBox(int number);
  // Shows the window's size in twips (set by its activation).
  int WidthTwips() const { return width_; }
  int HeightTwips() const { return height_; }
  // The form asked to close (the window closes it).
  bool CloseRequested() const { return closeRequested_; }
  bool KeyPress(const std::string&, int) override { return false; }

 protected:
  // Frames by the stored algorithm, its option button, the parameter boxes, the statistic
  // boxes; with the labels also the method's name and description.
  void ShowAlgorithmSettings(bool labels);
  // Handles the algorithm and statistics controls; false for another control.
  bool AlgorithmChanged(const std::string& name);
  bool AlgorithmClicked(const std::string& name);
  // Runs after the stored algorithm changed through its option button.
  virtual void AlgorithmSwitched() = 0;
  void Activate(int width, int height);
  void RequestClose() { closeRequested_ = true; }
  void StartLoad() { closeRequested_ = false; }

  WorkspaceAreaState& st_;
  bool filling_ = false;

 private:
  int width_ = 0;
  int height_ = 0;
  bool closeRequested_ = false;
};

class frmPelvaneDialog : public PelvaneSettingsForm {
 public:
  explicit frmPelvaneDialog(WorkspaceAreaState& st);
  // The entries of the two lists, in list order.
  const std::vector<modPelvaneRun::CalibratedElement>& CalibratedList() const { return calibrated_; }
  const std::vector<modPelvaneRun::CalibratedElement>& StaticList() const { return static_; }
  // The form's Form_Activate.
  void Activate() { PelvaneSettingsForm::Activate(7095, 5610); }
  // Shows the observations editor modally (the window hides itself first).
  void ShowObservations();

 protected:
  void OnLoad() override;
  void Changed(const std::string& name) override;
  void Clicked(const std::string& name) override;
  void AlgorithmSwitched() override { ShowAlgorithmSettings(true); }

 private:
  void FillElementLists();
  int SelectedCalibIndex() const;
  int SelectedStaticIndex() const;
  int SelectedGroup() const { return Value("cmbGroup") - 1; }
  void ShowSelectedElement();
  void ShowGroupInfo();
  void ShowTab(int tab);
  void Fill(const std::string& name, const std::string& text);
  std::vector<modPelvaneRun::CalibratedElement> calibrated_;
  std::vector<modPelvaneRun::CalibratedElement> static_;
};

}  // namespace korvane
