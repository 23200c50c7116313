// The windows of the circular and elliptical inhomogeneities: properties, geometry, name, flags
// and hints over frmElemCirInhom and frmElemEllInhom.
#pragma once

#include "editors/areas/frmElemCirInhom.h"
#include "editors/areas/ui/areaformwindow.h"

namespace korvane {

class ShapeInhomWindow : public AreaFormWindow {
  Q_OBJECT

 public:
  // `geometryBoxes` boxes txtInfo0.. under the labels lblInfo0..
  ShapeInhomWindow(AreaForm& form, int geometryBoxes, QWidget* parent);
};

class frmElemCirInhomWindow : private FormHolder<frmElemCirInhom>, public ShapeInhomWindow {
 public:
  frmElemCirInhomWindow(WorkspaceAreaState& st, QWidget* parent = nullptr)
      : FormHolder<frmElemCirInhom>(st), ShapeInhomWindow(held, 3, parent) {}
  frmElemCirInhom& logic() { return held; }
};

class frmElemEllInhomWindow : private FormHolder<frmElemEllInhom>, public ShapeInhomWindow {
 public:
  frmElemEllInhomWindow(WorkspaceAreaState& st, QWidget* parent = nullptr)
      : FormHolder<frmElemEllInhom>(st), ShapeInhomWindow(held, 5, parent) {}
  frmElemEllInhom& logic() { return held; }
};

}  // namespace korvane
