// The windows of the layered inhomogeneities: the level boxes with their stepper, units
// calculators and database buttons beside the level columns of the aquifer and of the element,
// the geometry (a node editor or a circle), name, flags and hints, over frmElemMLInhom and
// frmElemMLCirInhom.
#pragma once

#include "editors/areas/mlinhomforms.h"
#include "editors/areas/ui/areaformwindow.h"
#include "editors/ui/levelcolumn.h"

namespace korvane {

class frmElemMLInhomWindow : private FormHolder<frmElemMLInhom>, public AreaFormWindow {
 public:
  explicit frmElemMLInhomWindow(WorkspaceAreaState& st, QWidget* parent = nullptr,
                                const LevelColumnMaker& makeColumn = MakeStandInLevelColumn);
  frmElemMLInhom& logic() { return held; }
  // MLSliceAq, MLSliceAq2 and MLSlice1.
  const LevelColumn& aquiferColumn() const { return aquifer_; }
  const LevelColumn& elementColumn() const { return element_; }

 private:
  LevelColumn aquifer_;
  LevelColumn aquiferCopy_;
  LevelColumn element_;
};

class frmElemMLCirInhomWindow : private FormHolder<frmElemMLCirInhom>, public AreaFormWindow {
 public:
  explicit frmElemMLCirInhomWindow(WorkspaceAreaState& st, QWidget* parent = nullptr,
                                   const LevelColumnMaker& makeColumn = MakeStandInLevelColumn);
  frmElemMLCirInhom& logic() { return held; }
  const LevelColumn& aquiferColumn() const { return aquifer_; }
  const LevelColumn& elementColumn() const { return element_; }

 private:
  LevelColumn aquifer_;
  LevelColumn element_;
};

}  // namespace korvane
