// The program's one state: the settings and stores that the modules of the core share, passed
// by reference to every procedure that uses them (nothing is global). It gathers the groups
// that their areas declare, each area's on top of those below: the ground (common/commonstate.h:
// title, platform services, number formats, drawing target, view, window interfaces),
// geometry's colour and snap settings (geometry/geometrystate.h), the model's store, folder,
// grid records and label settings (model/modelstate.h), what the workspace's windows keep
// (workspace/workspaceforms.h) and what the last model check found (runs/modCheckInputLists.h).
// A procedure takes the state of its area (CommonState,
// GeometryState, ModelState, WorkspaceAreaState), so `st` is accepted everywhere; windows and the
// program take the whole State. A test builds a fresh one and wires in its doubles.
#pragma once

#include "meshes/meshesstate.h"
#include "runs/modCheckInputLists.h"
#include "workspace/workspaceforms.h"

namespace korvane {

struct State : WorkspaceAreaState {
  ModelCheckLists checkInput;  // what the last model check found
  MeshesState meshes;          // the meshes and grids area's choices and current copy
};

}  // namespace korvane
