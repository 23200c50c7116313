// The windows of the line, point and boundary elements, one instance each for the whole run,
// registered under their form names so that the element registry opens them.
#pragma once

#include <memory>

#include "editors/lines/ui/boundarywindows.h"
#include "editors/lines/ui/frmAssignOrderWindow.h"
#include "editors/lines/ui/frmElemRiverWindow.h"
#include "editors/lines/ui/wellwindows.h"
#include "editors/ui/elementdialogregistry.h"
#include "state/state.h"

namespace korvane {

class LineDialogs {
 public:
  // The well and layered-aquifer dialogs place the level columns that makeColumn makes.
  explicit LineDialogs(State& st, QWidget* parent = nullptr,
                       const LevelColumnMaker& makeColumn = MakeStandInLevelColumn);
  // Registers frmElemNoFlow, frmElemQnorm, frmElemThinInhom, frmElemHeadwater, frmElemRiver,
  // frmAssignOrder, frmElemWell, frmSchedule, frmElemHorWell, frmElemAquifer, frmElemMLAquifer and
  // frmElemFarField, and makes the aquifer and far-field dialogs the ones the model-file writer
  // and the map call.
  void RegisterWith(ElementDialogRegistry& registry);

  frmElemNoFlowWindow noFlow;
  frmElemQnormWindow qnorm;
  frmElemThinInhomWindow thinInhom;
  frmElemHeadwaterWindow headwater;
  frmElemRiverWindow river;
  frmAssignOrderWindow precision;
  frmElemWellWindow well;
  frmScheduleWindow schedule;
  frmElemHorWellWindow horWell;
  frmElemAquiferWindow aquifer;
  frmElemMLAquiferWindow mlAquifer;
  frmElemFarFieldWindow farField;

 private:
  State& st_;
};

}  // namespace korvane
