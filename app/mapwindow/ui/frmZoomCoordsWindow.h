// The zoom-to-coordinates dialog on Qt, shown modeless: three boxes with their labels and
// units, and OK; OK, Enter and closing the window zoom when the height/width is positive.
#pragma once

#include <array>

#include <QDialog>

#include "mapwindow/frmZoomCoords.h"
#include "state/state.h"

class QLabel;
class QLineEdit;

namespace korvane {

class frmZoomCoordsWindow : public QDialog {
  Q_OBJECT

 public:
  frmZoomCoordsWindow(State& st, frmZoomCoords& logic, QWidget* parent = nullptr);
  // Loads the boxes from the view window and shows the dialog.
  void Open();
  QLineEdit* txtCoords(int index) const { return boxes_[static_cast<std::size_t>(index)]; }
  QLabel* lblUnits(int index) const { return units_[static_cast<std::size_t>(index)]; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void TryClose();

  State& st_;
  frmZoomCoords& logic_;
  std::array<QLineEdit*, 3> boxes_{};
  std::array<QLabel*, 3> units_{};
  bool closing_ = false;
};

}  // namespace korvane
