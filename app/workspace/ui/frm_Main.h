// The frame of the interactive program: the main window that holds the tool windows.
#pragma once

#include <QMainWindow>

class QMdiArea;

namespace korvane {

class frm_Main : public QMainWindow {
  Q_OBJECT

 public:
  explicit frm_Main(QWidget* parent = nullptr);
  QMdiArea* mdiArea() const { return mdi_; }

 private:
  QMdiArea* mdi_;
};

}  // namespace korvane
