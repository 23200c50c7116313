// The progress window on Qt: the caption, the bar, the percent label and Cancel of the core's
// frm_ProgressBar, shown modeless.
#pragma once

#include <QWidget>

#include "workspace/frm_ProgressBar.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace korvane {

class frm_ProgressBarWindow : public QWidget, public frm_ProgressBar {
  Q_OBJECT

 public:
  explicit frm_ProgressBarWindow(State& st, QWidget* parent = nullptr);
  QProgressBar* pbrProg() const { return bar_; }
  QLabel* lblPct() const { return percent_; }
  QPushButton* cmdCancel() const { return cancel_; }

 protected:
  void ShowWindow() override;
  void HideWindow() override;
  void Paint() override;
  void BringToFront() override;
  void ProcessEvents() override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QProgressBar* bar_;
  QLabel* percent_;
  QPushButton* cancel_;
};

}  // namespace korvane
