// The frame of the program, its own logic: what it does when it loads, the layout of the map
// window and the object tree when it is resized, the shutdown when it is closed, and the click
// on the engine panel of its status bar. Lengths are twips.
#pragma once

#include "platform/twips.h"
#include "workspace/workspaceforms.h"

namespace korvane::frm_MainFrame {

// The designed widths of status panels 1 to 3.
inline constexpr int kPanelWidths[3] = {1400, 1400, 300};

// The menu's item states (once) and the welcome hint.
void Load(WorkspaceAreaState& st);

// Shrinks the map window to the frame (never enlarging it), puts the object tree right of it at
// its height and 2000 to 5000 wide; gives the width of the hints panel.
int Resize(WorkspaceAreaState& st, const platform::TwipsRect& frame);

// The shutdown: asks whether to save the active model when a model is open (Cancel, or a save
// that fails, keeps the program running and gives false), releases the models' screenshots and
// writes the settings kept at every exit. True when the program may end.
bool QueryUnload(WorkspaceAreaState& st);

// A click on status panel `panel` (1 to 4): panel 3 with a model open shows the solution
// options without blocking.
void PanelClick(WorkspaceAreaState& st, int panel);

}  // namespace korvane::frm_MainFrame
