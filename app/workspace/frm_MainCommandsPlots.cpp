// The Output menu's plots of grids that only the menu offers: any grid file and the
// conductivity.
#include "drawing/modGraphicsOutputGridPlots.h"
#include "workspace/frm_MainCommands.h"

namespace korvane::frm_MainMenu {

void mnuPlotConductivity_Click(WorkspaceAreaState& st, int /*index*/) { modGraphicsOutput::PlotConductivity(st); }

void mnuPlotOtherGrid_Click(WorkspaceAreaState& st, int /*index*/) { modGraphicsOutput::PlotOtherGrid(st); }

}  // namespace korvane::frm_MainMenu
