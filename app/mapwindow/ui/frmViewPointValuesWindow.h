// The point value viewer on Qt: a small tool window with the seven rows, the two lists of
// quantities, "Enter X,Y" and the direction line, showing what the core's frmViewPointValues
// holds; it follows the cursor over the map while the map is in its point-value mode.
#pragma once

#include <array>

#include <QWidget>

#include "mapwindow/frmViewPointValues.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace korvane {

class frmViewPointValuesWindow : public QWidget, public frmViewPointValues {
  Q_OBJECT

 public:
  frmViewPointValuesWindow(ModelState& st, GraphicsWindow& map, QWidget* anchor);

  QLineEdit* txtInfoBox(int row) const { return rows_[static_cast<std::size_t>(row)]; }
  QLabel* lblUnitsLabel(int row) const { return units_[static_cast<std::size_t>(row)]; }
  QComboBox* cmbSelect(int list) const { return list == 1 ? select1_ : select2_; }
  QPushButton* cmdSpecifyLocationButton() const { return location_; }
  QWidget* frame() const { return frame_; }

 protected:
  void Changed() override;
  void SetShown(bool shown) override;
  void BringToFront() override;
  void mousePressEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* anchor_;
  QWidget* frame_;
  QWidget* line_;
  std::array<QLineEdit*, kRows> rows_{};
  std::array<QLabel*, kRows> units_{};
  QComboBox* select1_;
  QComboBox* select2_;
  QPushButton* location_;
  bool refreshing_ = false;
};

}  // namespace korvane
