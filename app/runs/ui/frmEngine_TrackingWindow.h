// The particle-tracking options dialog on Qt: outputs, direction, duration and resolution, the
// QuickTrack option and Track; every edit goes into the model's tracking settings at once.
#pragma once

#include <QDialog>

#include "runs/frmEngine_Tracking.h"
#include "runs/modExecuteEngineRun.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace korvane {

class frmEngine_TrackingWindow : public QDialog {
  Q_OBJECT

 public:
  // convert is the units calculator that the duration's units button opens.
  frmEngine_TrackingWindow(ModelState& st, modExecuteEngine::RunCall run, frmEngine_Tracking::ConvertCall convert,
                           QWidget* parent = nullptr);

  QRadioButton* optDirection(int i) const { return direction_[i]; }
  QLineEdit* txtTime(int i) const { return time_[i]; }
  QCheckBox* chkOutput(int i) const { return output_[i]; }
  QCheckBox* chkQuicktrackUntilCapture() const { return quick_; }
  QPushButton* cmdTrack() const { return track_; }
  QLabel* lblDuration() const { return durationLabel_; }
  QToolButton* picUC() const { return units_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void Track();

  ModelState& st_;
  modExecuteEngine::RunCall run_;
  frmEngine_Tracking::ConvertCall convert_;
  QRadioButton* direction_[3];
  QLineEdit* time_[2];
  QCheckBox* output_[2];
  QCheckBox* quick_;
  QPushButton* track_;
  QLabel* durationLabel_;
  QToolButton* units_;
};

}  // namespace korvane
