// The batch window on Qt: a row per open model (at most five) with its phase boxes and its
// properties button, "Batch Solve" and "Cancel". One window for the program's run: Batch
// Solve only hides it, so its ticks stay; Cancel drops the rows, which are listed afresh at
// the next showing.
#pragma once

#include <QDialog>
#include <functional>

#include "runs/frmEngine_BatchMode.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace korvane {

class frmEngine_BatchModeWindow : public QDialog {
  Q_OBJECT

 public:
  // activate makes an open model the active one without asking; properties shows a model's
  // properties.
  frmEngine_BatchModeWindow(ModelState& st, std::function<void(int)> activate, modExecuteEngine::RunCall run,
                            std::function<void(int)> properties, QWidget* parent = nullptr);
  // Shows the window modally, listing the models when it was not loaded.
  void ShowModal();

  QLabel* lblFile(int i) const { return file_[i]; }
  QCheckBox* chkSolve(int i) const { return solve_[i]; }
  QCheckBox* chkGrid(int i) const { return grid_[i]; }
  QCheckBox* chkTrack(int i) const { return track_[i]; }
  QCheckBox* chkTransport(int i) const { return transport_[i]; }
  QPushButton* cmdOK() const { return ok_; }
  QPushButton* cmdCancel() const { return cancel_; }

 private:
  void Load();
  void BatchSolve();

  ModelState& st_;
  std::function<void(int)> activate_, properties_;
  modExecuteEngine::RunCall run_;
  frmEngine_BatchMode::BatchRows rows_;
  bool loaded_ = false;
  QLabel* file_[frmEngine_BatchMode::kRows];
  QCheckBox *solve_[frmEngine_BatchMode::kRows], *grid_[frmEngine_BatchMode::kRows],
      *track_[frmEngine_BatchMode::kRows], *transport_[frmEngine_BatchMode::kRows];
  QPushButton* view_[frmEngine_BatchMode::kRows];
  QPushButton *ok_, *cancel_;
};

}  // namespace korvane
