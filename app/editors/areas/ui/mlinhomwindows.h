// The windows of the layered inhomogeneities: the level boxes with their stepper, units
// calculators and database buttons beside the level columns of the aquifer and of the element,
// the geometry (a node editor or a circle), name, flags and hints, over frmElemMLInhom and
// frmElemMLCirInhom.
#pragma once

#include "editors/areas/mlinhomforms.h"
#include "editors/areas/ui/areaformwindow.h"

namespace korvane {

class LevelColumnWidget;

class frmElemMLInhomWindow : private AreaFormHolder<frmElemMLInhom>, public AreaFormWindow {
 public:
  explicit frmElemMLInhomWindow(WorkspaceAreaState& st, QWidget* parent = nullptr);
  frmElemMLInhom& logic() { return held; }
  // MLSliceAq, MLSliceAq2 and MLSlice1.
  LevelColumnWidget* aquiferColumn() const { return aquifer_; }
  LevelColumnWidget* elementColumn() const { return element_; }

 private:
  LevelColumnWidget* aquifer_;
  LevelColumnWidget* aquiferCopy_;
  LevelColumnWidget* element_;
};

class frmElemMLCirInhomWindow : private AreaFormHolder<frmElemMLCirInhom>, public AreaFormWindow {
 public:
  explicit frmElemMLCirInhomWindow(WorkspaceAreaState& st, QWidget* parent = nullptr);
  frmElemMLCirInhom& logic() { return held; }
  LevelColumnWidget* aquiferColumn() const { return aquifer_; }
  LevelColumnWidget* elementColumn() const { return element_; }

 private:
  LevelColumnWidget* aquifer_;
  LevelColumnWidget* element_;
};

}  // namespace korvane
