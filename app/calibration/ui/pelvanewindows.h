// The calibration windows on Qt: the settings dialog, the wizard, the parameter range dialog,
// the progress window that follows a calibration run, the zone-budget dialog and the result
// charts. Each is thin over its logic in the core.
#pragma once

#include <functional>
#include <memory>

#include <QDialog>

#include "calibration/frmAssignRange.h"
#include "calibration/frmObsZoneBudget.h"
#include "calibration/frmPelvaneDialog.h"
#include "calibration/frmPelvaneProgress.h"
#include "calibration/frmPelvaneWizard.h"
#include "calibration/modPelvaneReport.h"
#include "editors/frmAssignRangeInterface.h"
#include "editors/ui/formwindow.h"
#include "state/state.h"

class QChartView;
class QImage;
class QCheckBox;
class QListWidget;
class QPushButton;
class QStackedWidget;
class QTabBar;
class QTimer;
class QVBoxLayout;
class QGridLayout;

namespace korvane {

// What the settings dialog and the wizard share: list boxes, the algorithm page and the
// statistics page, and closing when the form asks.
class PelvaneSettingsWindow : public FormWindow {
 public:
  PelvaneSettingsWindow(PelvaneSettingsForm& form, QWidget* parent);
  void Refresh() override;
  QListWidget* listBox(const std::string& name) const;

 protected:
  QListWidget* ListBox(const std::string& name);
  // The six method buttons (with the method's name and description when labels is set).
  QWidget* AlgorithmOptions(bool labels);
  // The Levenberg-Marquardt and line-search frames.
  QWidget* AlgorithmFrames();
  QWidget* Statistics();
  // The observations button: hides this window, runs `show` (the observations window) and
  // closes this one.
  QPushButton* ObservationsButton(std::function<void()> show);
  QLabel* Text(const std::string& name, int width = 420);
  void AfterEvent() override;
  void showEvent(QShowEvent* event) override;
  virtual void Activated() = 0;

 private:
  PelvaneSettingsForm& settings_;
  std::map<std::string, QListWidget*> lists_;
};

class frmPelvaneDialogWindow : private FormHolder<frmPelvaneDialog>, public PelvaneSettingsWindow {
 public:
  explicit frmPelvaneDialogWindow(State& st, QWidget* parent = nullptr);
  frmPelvaneDialog& logic() { return held; }
  void Refresh() override;

 protected:
  void Activated() override { held.Activate(); }

 private:
  QStackedWidget* stack_ = nullptr;
};

class frmPelvaneWizardWindow : private FormHolder<frmPelvaneWizard>, public PelvaneSettingsWindow {
 public:
  frmPelvaneWizardWindow(State& st, frmPelvaneProgressInterface* progress, QWidget* parent = nullptr);
  frmPelvaneWizard& logic() { return held; }
  // Shows the wizard modally; "Calibrate" on its last page then starts the run.
  void Run();
  void Refresh() override;

 protected:
  void Activated() override { held.Activate(); }

 private:
  QStackedWidget* stack_ = nullptr;
};

class frmAssignRangeWindow : private FormHolder<frmAssignRange>, public FormWindow, public frmAssignRangeInterface {
 public:
  explicit frmAssignRangeWindow(State& st, QWidget* parent = nullptr);
  frmAssignRange& logic() { return held; }
  bool EnableRange(int typeId, int index) override;

 protected:
  void AfterEvent() override;
};

class frmObsZoneBudgetWindow : private FormHolder<frmObsZoneBudget>, public FormWindow {
 public:
  explicit frmObsZoneBudgetWindow(State& st, QWidget* parent = nullptr);
  frmObsZoneBudget& logic() { return held; }
};

class frmPelvaneProgressWindow : public QDialog, public frmPelvaneProgressInterface {
  Q_OBJECT

 public:
  explicit frmPelvaneProgressWindow(State& st, QWidget* parent = nullptr);
  frmPelvaneProgress& logic() { return logic_; }
  QListWidget* list(int which) const;  // 0 algorithm, 1 model summary, 2 current run
  QTimer* timer() const { return timer_; }
  void ShowProgress(platform::RunningProgram* pelvane) override;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

 private:
  void Tick();
  void ShowLists();
  frmPelvaneProgress logic_;
  QListWidget* lists_[3] = {};
  QTimer* timer_ = nullptr;
  int shownGeneration_ = -1;
};

class frmPelvaneChartsWindow : public QDialog {
  Q_OBJECT

 public:
  frmPelvaneChartsWindow(State& st, CalibrationResults& results, QWidget* parent = nullptr);
  QChartView* chart(int which) const;  // 0 errors, 1 normal plot, 2 confidence intervals
  QTabBar* tabs() const { return tabs_; }
  QCheckBox* logScale() const { return log_; }
  // The message of a picked point of the confidence chart, n from 1.
  void PickConfidencePoint(int n);
  // Reads the report again and rebuilds the charts.
  void Rebuild();
  // The picture of chart `which`, as copied and printed.
  QImage ChartPicture(int which) const;
  // Where a printed page goes; without it the system's printer.
  std::function<void(const QImage&)> printPage;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void Copy(int which);
  void Print(int which);
  State& st_;
  CalibrationResults& results_;
  QTabBar* tabs_ = nullptr;
  QChartView* charts_[3] = {};
  QCheckBox* log_ = nullptr;
};

}  // namespace korvane
