// The windows of the observations: the observations editor with its four lists and the head
// comparison panel, the single-observation editor and the concentration point dialog with
// their charts over time. One instance each for the whole run, registered under their form
// names; the core reaches the observations' map operations through ObservationsCore.
#pragma once

#include <array>

#include <QDialog>

#include "calibration/frmObsPoint.h"
#include "calibration/frmObservationsLists.h"
#include "calibration/modObservations.h"
#include "calibration/ui/pelvanewindows.h"
#include "editors/ui/elementdialogregistry.h"
#include "editors/ui/formwindow.h"
#include "state/state.h"

class QCheckBox;
class QChartView;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTabBar;
class QTableWidget;

namespace korvane {

class frmObservationsWindow : public QDialog {
  Q_OBJECT

 public:
  explicit frmObservationsWindow(State& st, QWidget* parent = nullptr);
  ObservationLists& logic() { return lists_; }
  QTabBar* tabs() const { return tabs_; }
  QTableWidget* list(int kind) const { return pages_[static_cast<std::size_t>(kind)].table; }
  QLineEdit* editBox(int kind) const { return pages_[static_cast<std::size_t>(kind)].edit; }
  QPushButton* button(int kind, const char* which) const;
  QLineEdit* rmsBox() const { return rms_; }
  // Shows the lists, captions and edit boxes as the logic holds them.
  void Refresh();

 protected:
  void showEvent(QShowEvent* event) override;
  void done(int result) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Page {
    QTableWidget* table = nullptr;
    QLineEdit* edit = nullptr;
    QLineEdit* count = nullptr;
    QPushButton* digitize = nullptr;
    QPushButton* add = nullptr;
    QPushButton* remove = nullptr;
  };
  QWidget* BuildPage(int kind);
  QWidget* BuildComparisonPanel();
  void PlaceEditBox(int kind);
  State& st_;
  ObservationLists lists_;
  QTabBar* tabs_ = nullptr;
  QStackedWidget* stack_ = nullptr;
  std::array<Page, ObservationLists::kKinds> pages_{};
  QCheckBox* labels_ = nullptr;
  QLineEdit* rms_ = nullptr;
  bool refreshing_ = false;
};

// A chart of observed values over time (Qt Charts) drawn from an ObservationChart.
QChartView* NewObservationChartView(QWidget* parent);
void ShowObservationChart(QChartView* view, const ObservationChart& chart);

class frmObsPointWindow : private FormHolder<frmObsPoint>, public FormWindow {
 public:
  explicit frmObsPointWindow(State& st, QWidget* parent = nullptr);
  frmObsPoint& logic() { return held; }
  QChartView* chart() const { return chart_; }
  void Refresh() override;

 protected:
  void LoadForm() override;

 private:
  QChartView* chart_ = nullptr;
};

class frmObsConcentrationWindow : private FormHolder<frmObsConcentration>, public FormWindow {
 public:
  explicit frmObsConcentrationWindow(State& st, QWidget* parent = nullptr);
  frmObsConcentration& logic() { return held; }
  QChartView* chart() const { return chart_; }
  void Refresh() override;

 protected:
  void LoadForm() override;

 private:
  QChartView* chart_ = nullptr;
};

class CalibrationWindows {
 public:
  // Builds the windows and makes the observations' map operations the state's.
  explicit CalibrationWindows(State& st, QWidget* parent = nullptr);
  ~CalibrationWindows();
  // Registers frmObservations, frmObsPoint, frmObsConcentration, the calibration dialog, wizard
  // and result charts, and the zone-budget dialog.
  void RegisterWith(ElementDialogRegistry& registry);

  frmObservations::ObservationsCore core;
  frmObservationsWindow observations;
  frmObsPointWindow point;
  frmObsConcentrationWindow concentration;
  // The results of the last calibration report read; they outlive the charts window.
  CalibrationResults results;
  frmPelvaneProgressWindow progress;
  frmPelvaneDialogWindow settings;
  frmPelvaneWizardWindow wizard;
  frmAssignRangeWindow range;
  frmObsZoneBudgetWindow zoneBudget;

 private:
  State& st_;
};

}  // namespace korvane
