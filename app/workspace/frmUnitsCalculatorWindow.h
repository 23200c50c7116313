// The units calculator window's logic (the window's records are the workspace's forms): its
// activation, unit options and result, and the conversion of a dialog's value through it.
#pragma once

#include <string>

#include "workspace/workspaceforms.h"

namespace korvane::frmUnitsCalculator {

// The calculator window. Length options 0 to 7 are the codes 1 to 8 on both sides, from-side
// options 8 ("Gallons") and 9 ("Liters") the codes 10 and 9; time options 0 to 4 the codes 1
// to 5; kind options 0 to 4 the kinds 0 to 4.
// Activation: metres and days on both sides, the kind the caller asked for, the active model's
// units as the target (metres and days for ConvertValueToMD), and the layout: a model with
// units gets only the source units, the kind and the target fixed.
void Activate(WorkspaceAreaState& st);
// The captions and visibility of the unit options for the current kind.
void ShowUnitOptions(WorkspaceAreaState& st);
// The result of the value typed, converted and (with "Preserve Significant Figures") trimmed
// to its figures.
void UpdateConversion(WorkspaceAreaState& st);
void SetValueText(WorkspaceAreaState& st, const std::string& text);
void SelectFromLength(WorkspaceAreaState& st, int option);
void SelectFromTime(WorkspaceAreaState& st, int option);
void SelectToLength(WorkspaceAreaState& st, int option);
void SelectToTime(WorkspaceAreaState& st, int option);
void SelectKind(WorkspaceAreaState& st, int option);
void SetPreserveSignificantFigures(WorkspaceAreaState& st, bool preserve);
// "Apply" keeps the result for the caller; both buttons close the window, whose controls start
// from their designed texts at the next showing.
void Apply(WorkspaceAreaState& st);
void Cancel(WorkspaceAreaState& st);

// Shows the calculator for a dialog's value text of the kind and gives the converted value
// after Apply, or the text read as a number after a cancel (its leading number; the strict
// reading for ConvertValueToMD, which converts to metres and days and raises a run-time error
// for a text that is not a number).
double ConvertValue(WorkspaceAreaState& st, const std::string& text, int kind);
double ConvertValueToMD(WorkspaceAreaState& st, const std::string& text, int kind);

}  // namespace korvane::frmUnitsCalculator
