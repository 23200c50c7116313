// The georeferencing window: the picture, its corners in pixels and on the map (typed here or
// dragged on the map), Maintain Aspect Ratio, Edit Points Manually, Cancel and Finish, which
// writes the picture's world file.
#pragma once

#include <array>

#include <QDialog>

#include "gis/frmGeoreference.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace korvane {

struct State;

class frmGeoreferenceWindow : public QDialog {
  Q_OBJECT

 public:
  explicit frmGeoreferenceWindow(State& st, QWidget* parent = nullptr);
  frmGeoreference::GeoreferenceWindow& form() { return form_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void Activate();
  void ApplyTypedCoordinates();
  State& st_;
  frmGeoreference::GeoreferenceWindow form_;
  QLabel* image1_;
  std::array<QLabel*, 4> lblPixel_{};
  std::array<QLineEdit*, 4> txtMapCoords_{};
  std::array<bool, 4> typed_{};
  QCheckBox* chkAspect_;
  QPushButton* cmdEdit_;
  QPushButton* cmdCancel_;
  QPushButton* cmdOK_;
};

}  // namespace korvane
