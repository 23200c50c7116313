// The solution options dialog on Qt: the engine, default precision, simulation type, warm
// start, and on the advanced panel the termination criteria, algorithm, relaxation and nested
// superblocks. Every edit goes into the model's solution options at once; Solve hides the
// dialog and runs a solve, Enter runs it and unloads the dialog, Escape unloads it. One
// instance lives for the whole program: a dialog that is not loaded loads (reads every
// control from the options) when it is shown next.
#pragma once

#include <QDialog>
#include <map>
#include <string>

#include "model/frmEngine_SolveInterface.h"
#include "runs/modExecuteEngineRun.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class QTabBar;

namespace korvane {

class frmEngine_SolveWindow : public QDialog, public frmEngine_SolveInterface {
  Q_OBJECT

 public:
  frmEngine_SolveWindow(ModelState& st, modExecuteEngine::RunCall run, QWidget* parent = nullptr);

  // Shows the dialog, modally (until it is hidden or unloaded) or modeless; loads it first
  // when it is not loaded.
  void ShowDialog(bool modal);

  // frmEngine_SolveInterface
  void Reset() override;
  void SetControlEnabled(const std::string& control, int index, bool enabled) override;
  void ShowTimMLOption(bool shown) override;

  bool loaded() const { return loaded_; }
  bool expanded() const { return expanded_; }
  // The dialog's height in twips (collapsed 2850, expanded 6585).
  int heightTwips() const { return heightTwips_; }
  // A control by its name and index ("txtSolveData", 2), as the dialog names them; null for none.
  QWidget* control(const std::string& name, int index = -1) const;
  QLineEdit* txtSolveData(int i) const { return solveData_[i]; }
  QLineEdit* txtRelax() const { return relax_; }
  QRadioButton* optEngine(int i) const { return engine_[i]; }
  QRadioButton* optTransient(int i) const { return transient_[i]; }
  QRadioButton* optRelax(int i) const { return relaxKind_[i]; }
  QCheckBox* chkWarmStart() const { return warmStart_; }
  QCheckBox* chkCheckInput() const { return checkInput_; }
  QPushButton* cmdSolve() const { return solve_; }
  QPushButton* cmdAdvanced() const { return advanced_; }
  QTabBar* tabAdvanced() const { return tabs_; }
  QLabel* lblAdvHints() const { return hints_; }

 protected:
  void showEvent(QShowEvent* event) override;
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void reject() override;

 private:
  void Build();
  void Connect();
  void Load();
  void Activate();
  void ApplyEngineControls();
  void SetHeight(int twips);
  void SelectTab(int tab);
  void Unload();
  void Solve();
  QWidget* Add(QWidget* widget, const std::string& name, int index = -1);

  ModelState& st_;
  modExecuteEngine::RunCall run_;
  bool loaded_ = false;
  bool expanded_ = false;
  bool loading_ = false;  // controls set from the options store nothing
  int heightTwips_ = 0;
  std::map<std::string, QWidget*> controls_;
  QRadioButton* engine_[3];
  QLabel* engineIcon_[3];
  QSlider* precision_;
  QRadioButton* transient_[2];
  QRadioButton* transType_[2];
  QPushButton* outputTimes_;
  QCheckBox *warmStart_, *autoSave_, *checkInput_;
  QPushButton *advanced_, *solve_;
  QTabBar* tabs_;
  QLabel* hints_;
  QGroupBox* pages_[4];
  QLineEdit* solveData_[3];
  QRadioButton* algorithm_[3];  // Gauss-Seidel, Jacobi, Direct
  QCheckBox* explicitFlux_;
  QRadioButton* svd_[2];
  QSlider* numPts_;
  QLabel* numPtsLabel_[2];
  QRadioButton* relaxKind_[2];
  QLineEdit* relax_;
  QCheckBox* superblocksOn_;
  QLineEdit *nestLevels_, *superblockPrecision_;
  QRadioButton* superblocks_[2];
};

}  // namespace korvane
