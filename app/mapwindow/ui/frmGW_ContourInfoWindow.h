// The contour settings dialog on Qt: a small tool window over the map showing the controls that
// the core's frmGW_ContourInfo holds. The user's edits (typing, clicks, Enter in any box) go to
// its handlers; a fill of the boxes by the dialog itself raises none.
#pragma once

#include <array>

#include <QWidget>

#include "mapwindow/frmGW_ContourInfo.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace korvane {

class frmGW_ContourInfoWindow : public QWidget, public frmGW_ContourInfo {
  Q_OBJECT

 public:
  // The window floats over the map window `anchor`, whose place gives the dialog's.
  frmGW_ContourInfoWindow(ModelState& st, GraphicsWindow& map, QWidget* anchor);

  QGroupBox* frame() const { return frame_; }
  QRadioButton* optContTypeButton(int i) const { return options_[static_cast<std::size_t>(i)]; }
  QLineEdit* txtContBox(int i) const { return boxes_[static_cast<std::size_t>(i)]; }
  QLineEdit* txtNumContoursBox() const { return number_; }
  QLineEdit* txtIntervalBox() const { return interval_; }
  QToolButton* picCalcMinButton() const { return calcMin_; }
  QToolButton* picCalcMaxButton() const { return calcMax_; }
  QCheckBox* chkContourLabelsBox() const { return labels_; }
  QCheckBox* chkFillContoursBox() const { return fill_; }
  QPushButton* cmdDisplayButton() const { return display_; }
  QPushButton* cmdOKButton() const { return ok_; }

 protected:
  void Changed() override;
  void SetShown(bool shown) override;
  void Placed() override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  QWidget* anchor_;
  QGroupBox* frame_;
  std::array<QRadioButton*, 3> options_{};
  std::array<QLineEdit*, 4> boxes_{};
  QLineEdit* number_;
  QLineEdit* interval_;
  QToolButton* calcMin_;
  QToolButton* calcMax_;
  QCheckBox* labels_;
  QCheckBox* fill_;
  QPushButton* display_;
  QPushButton* ok_;
};

}  // namespace korvane
