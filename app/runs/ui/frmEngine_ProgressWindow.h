// The engine progress window on Qt: it follows one run with its timer, shows the solve, grid,
// tracking and transport panels with the convergence, net extraction and mass charts, and
// offers STOP and Close. Shown modally by the runner.
#pragma once

#include <QDialog>
#include <memory>

#include "runs/frmEngine_Progress.h"
#include "runs/frmEngine_ProgressInterface.h"

class QChart;
class QChartView;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineSeries;
class QProgressBar;
class QPushButton;
class QTimer;
class QValueAxis;

namespace korvane {

class frmEngine_ProgressWindow : public QDialog, public frmEngine_ProgressInterface {
  Q_OBJECT

 public:
  explicit frmEngine_ProgressWindow(ModelState& st, QWidget* parent = nullptr);
  ~frmEngine_ProgressWindow() override;

  void ShowRun(platform::RunningProgram* engine) override;
  // Shows the window modeless to review the mass balance of the last transport run, from the
  // progress.out it left.
  void ShowReview();
  bool ReviewMode() const { return run_ != nullptr && run_->ReviewMode(); }
  // Called at every tick after the display is drawn (the tests look at the window then).
  std::function<void(frmEngine_ProgressWindow&)> afterTick;
  // Whether the program is in its research mode (TwexMode): chkGlobalC shows when a run ends.
  std::function<bool()> researchMode;

  const frmEngine_Progress::ProgressRun* run() const { return run_.get(); }
  QPushButton* cmdStop() const { return stop_; }
  QPushButton* cmdClose() const { return close_; }
  QLabel* lblSolve() const { return solveLabel_; }
  QLabel* lblGrid() const { return gridLabel_; }
  QLabel* lblTrack() const { return trackLabel_; }
  QLabel* lblSimComp1() const { return endText_; }
  QLabel* lblSimComp2() const { return endStatus_; }
  QLabel* txtMBError() const { return mbError_; }
  QLineSeries* changeSeries() const { return change_; }
  QLineSeries* errorSeries() const { return errorSeries_; }
  QLineSeries* netExtractionSeries() const { return net_; }
  QLineSeries* targetSeries() const { return targetSeries_; }
  QCheckBox* chkGlobalC() const { return chkGlobalC_; }
  QProgressBar* pbrSolve() const { return solveBar_; }
  QLabel* lblElapsed() const { return elapsed_; }
  // The mass balance graph's curves: total, sources, sinks, boundaries, the rest.
  QLineSeries* massSeries(int curve) const { return massCurves_[curve]; }
  QWidget* picPreview() const { return preview_; }
  QTimer* timer() const { return timer_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

 private:
  void Tick();
  void Draw();
  void CloseWhenAllowed(bool allowed);
  // The run's closing as the window's entry point: false when it refuses or fails.
  bool Closes();
  void Begin(platform::RunningProgram* engine);
  void DrawMassBalance(const frmEngine_Progress::ProgressDisplay& d);

  ModelState& st_;
  std::unique_ptr<frmEngine_Progress::ProgressRun> run_;
  QTimer* timer_;
  QProgressBar *solveBar_, *gridBar_, *trackBar_, *transportBar_;
  QLabel *solveLabel_, *gridLabel_, *trackLabel_, *transportLabel_, *transportTime_;
  QLabel *currentChange_, *tolerance_, *netCurrent_, *netTarget_, *elapsed_, *remaining_;
  QLabel *endText_, *endStatus_, *mbError_;
  std::vector<QLabel*> massBalance_;
  QGroupBox *solveBox_, *gridBox_, *trackBox_, *transportBox_, *convergenceBox_, *netBox_;
  QChart *convergenceChart_, *netChart_, *massChart_;
  QLineSeries *change_, *toleranceSeries_, *net_, *zero_, *errorSeries_, *targetSeries_;
  QCheckBox* chkGlobalC_;
  QLineSeries* massCurves_[frmEngine_Progress::ProgressDisplay::kMassCurves];
  QLineSeries *massReference_, *massZero_;
  QWidget* preview_;
  QValueAxis *convX_, *convY_, *netX_, *netY_, *massX_, *massY_;
  QPushButton *stop_, *close_;
  bool closing_ = false;
};

}  // namespace korvane
