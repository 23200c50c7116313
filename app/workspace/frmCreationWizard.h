// The model creation wizard: eight pages that lead through a first model (name, folder and
// units; basemaps and DEM; aquifer and uniform flow; elements; model check; solve; contours;
// review). Leaving page 1 accepts the new model; from then on the model stays whatever the
// wizard does. The pages' buttons call the dialogs and commands the menus offer too.
#pragma once

#include <string>

#include "runs/modCheckInputLists.h"
#include "workspace/workspaceforms.h"

namespace korvane::frmCreationWizard {

inline constexpr int kPages = 8;

// Loading: page 1, showing the new record's folder as the folder above.
void Load(WorkspaceAreaState& st);
// Every activation: the wizard is running and the map shows its button to come back.
void Activate(WorkspaceAreaState& st);
// The buttons of the page shown: Back (not on pages 1 and 2), Next (not on page 8), and the
// caption of the closing button ("Finish" on page 8, else "Cancel").
bool BackEnabled(const WorkspaceAreaState& st);
bool ForwardEnabled(const WorkspaceAreaState& st);
std::string CancelCaption(const WorkspaceAreaState& st);
// The engine option "TimML" is offered only with the TimML engine enabled.
bool TimMLOptionVisible(const WorkspaceAreaState& st);

void Back(WorkspaceAreaState& st);
// Next: page 1 accepts the new model (both units needed); pages 3 to 7 ask before being left
// without their action (No, the default, stays); then the next page.
void Next(WorkspaceAreaState& st);
// Closing (Cancel, Finish or the close box): on page 1 the new record goes and the model
// active before is active again; the wizard stops running and the map drops its button.
void Close(WorkspaceAreaState& st);

// Page 1: the name, the folder picker and the two unit lists ("(none)", "meters", "feet";
// "(none)", "years", "days", "hours", "minutes", "seconds").
void SetName(WorkspaceAreaState& st, const std::string& name);
void ChooseFolder(WorkspaceAreaState& st);
void ChooseLengthUnit(WorkspaceAreaState& st, int position);
void ChooseTimeUnit(WorkspaceAreaState& st, int position);
// Page 2: the basemap and DEM imports.
void ImportBasemap(WorkspaceAreaState& st);
void ImportDEM(WorkspaceAreaState& st);
// Page 3: the aquifer dialog (the multi-layer one with TimML enabled) and the far-field dialog.
void EditAquifer(WorkspaceAreaState& st);
void EditUniformFlow(WorkspaceAreaState& st);
// Page 4: creation of an element type (1 to 9) on the map, or editing on the map; the wizard
// hides itself for either.
void CreateElement(WorkspaceAreaState& st, int typeId);
void EditElements(WorkspaceAreaState& st);
// Page 5: the model check, reporting a clean model too.
void CheckModelQuality(WorkspaceAreaState& st, ModelCheckLists& lists);
// Page 6: the engine (options 0, 1, 2: Ferrow, Tovel, TimML), the default precision (1 low to
// 5 high) and the solve.
void ChooseEngine(WorkspaceAreaState& st, int option);
void SetPrecision(WorkspaceAreaState& st, int value);
void Solve(WorkspaceAreaState& st);
// Page 7: the choice of the plotting window on the map (the wizard hides itself) and the
// contour grids, which need a solution.
void ChooseGridWindow(WorkspaceAreaState& st);
void GridContours(WorkspaceAreaState& st);

}  // namespace korvane::frmCreationWizard
