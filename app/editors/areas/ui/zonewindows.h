// The windows of the circular recharge zone and of the saltwater values.
#pragma once

#include <QDialog>

#include "editors/areas/saltwater.h"
#include "editors/areas/ui/areaformwindow.h"
#include "editors/areas/zoneforms.h"

class QGroupBox;
class QLineEdit;
class QPixmap;

namespace korvane {

// The picture of a zone's kind: water entering the aquifer (recharge) or leaving it.
QPixmap ZoneKindPicture(bool recharge);

class frmElemCirASinkWindow : private FormHolder<frmElemCirASink>, public AreaFormWindow {
 public:
  explicit frmElemCirASinkWindow(WorkspaceAreaState& st, QWidget* parent = nullptr);
  frmElemCirASink& logic() { return held; }
};

// The control-point editor of the zone and the variable inhomogeneity, beside their outline's
// node editor.
class ControlPointWindow : public AreaFormWindow {
 public:
  ControlPointWindow(AreaForm& form, QWidget* parent) : AreaFormWindow(form, parent) {}

 protected:
  // `pointBoxes`: the stem of the three point boxes.
  QGroupBox* PointFrame(const std::string& pointBoxes);
};

class frmElemAreaSinkWindow : private FormHolder<frmElemAreaSink>, public ControlPointWindow {
 public:
  explicit frmElemAreaSinkWindow(WorkspaceAreaState& st, QWidget* parent = nullptr);
  frmElemAreaSink& logic() { return held; }
};

class frmElemSmoothInhomWindow : private FormHolder<frmElemSmoothInhom>,
                                 public ControlPointWindow {
 public:
  explicit frmElemSmoothInhomWindow(WorkspaceAreaState& st, QWidget* parent = nullptr);
  frmElemSmoothInhom& logic() { return held; }
};

// Showing it fills the boxes; OK and the close box close it, keeping what was typed.
class frmAssignSaltwaterPropsWindow : public QDialog {
 public:
  explicit frmAssignSaltwaterPropsWindow(WorkspaceAreaState& st, QWidget* parent = nullptr);
  frmAssignSaltwaterProps& logic() { return logic_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  frmAssignSaltwaterProps logic_;
  QLineEdit* boxes_[2] = {nullptr, nullptr};
  class QLabel* labels_[2] = {nullptr, nullptr};
};

}  // namespace korvane
