// The windows of the polygonal and circular lakes over frmElemLake and frmElemCirLake: name,
// the kind options with a picture of the kind, the head, extraction and bed values with their
// units calculators, the DEM button, the node editor or the circle, flags and hints.
#pragma once

#include "editors/areas/lakeforms.h"
#include "editors/areas/ui/areaformwindow.h"

class QPixmap;

namespace korvane {

// The picture of a lake kind (0 head-specified, 1 extraction-specified, 2 leaky).
QPixmap LakeKindPicture(int kind);

class frmElemLakeWindow : private FormHolder<frmElemLake>, public AreaFormWindow {
 public:
  explicit frmElemLakeWindow(WorkspaceAreaState& st, QWidget* parent = nullptr);
  frmElemLake& logic() { return held; }
};

class frmElemCirLakeWindow : private FormHolder<frmElemCirLake>, public AreaFormWindow {
 public:
  explicit frmElemCirLakeWindow(WorkspaceAreaState& st, QWidget* parent = nullptr);
  frmElemCirLake& logic() { return held; }
};

class frmElemEllLakeWindow : private FormHolder<frmElemEllLake>, public AreaFormWindow {
 public:
  explicit frmElemEllLakeWindow(WorkspaceAreaState& st, QWidget* parent = nullptr);
  frmElemEllLake& logic() { return held; }
};

class frmElemBlobLakeWindow : private FormHolder<frmElemBlobLake>, public AreaFormWindow {
 public:
  explicit frmElemBlobLakeWindow(WorkspaceAreaState& st, QWidget* parent = nullptr);
  frmElemBlobLake& logic() { return held; }
};

}  // namespace korvane
