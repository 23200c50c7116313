// The windows of the pilot point and the radial-basis inhomogeneity over frmElemPilotPoint and
// frmElemDevInhom.
#pragma once

#include "editors/areas/pointforms.h"
#include "editors/areas/ui/areaformwindow.h"

namespace korvane {

class frmElemPilotPointWindow : private FormHolder<frmElemPilotPoint>, public AreaFormWindow {
 public:
  explicit frmElemPilotPointWindow(WorkspaceAreaState& st, QWidget* parent = nullptr);
  frmElemPilotPoint& logic() { return held; }
};

class frmElemDevInhomWindow : private FormHolder<frmElemDevInhom>, public AreaFormWindow {
 public:
  explicit frmElemDevInhomWindow(WorkspaceAreaState& st, QWidget* parent = nullptr);
  frmElemDevInhom& logic() { return held; }
};

}  // namespace korvane
