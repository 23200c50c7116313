// The mesh menu's commands on the transport mesh ("ConcMesh"): load, save as, display and the
// export as a finite-element problem file, installed as the main window's operations.
#pragma once

#include "workspace/workspaceforms.h"

namespace korvane::meshcommands {

// Reads ConcMesh.ftm of the model folder into the transport mesh, makes it the transport
// domain when it was read whole and draws it.
void PlotMesh(ModelState& st);
// Writes the transport mesh as <model name>.fem into the model folder and shows the file.
void ExportFEFlow(WorkspaceAreaState& st);
// The main window's mesh operations call these.
void Install(WorkspaceAreaState& st);

}  // namespace korvane::meshcommands
