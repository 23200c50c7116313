// The about box of the Help menu: the logo, the program's title and version, credits and a
// disclaimer, closed with its one button.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace korvane {

class frm_About : public QDialog {
  Q_OBJECT

 public:
  explicit frm_About(QWidget* parent = nullptr);
  QLabel* lblVersion() const { return version_; }
  QPushButton* cmdOK() const { return close_; }

 private:
  QLabel* version_;
  QPushButton* close_;
};

}  // namespace korvane
