// The label settings of the map and the logic of their dialog (" Layout and Label Settings"):
// what is written beside the elements and how contours are drawn bold. Every change applies at
// once; there is no cancel.
#pragma once

#include <string>

#include "model/modelstate.h"

namespace korvane::frmSettings_Labels {

// Every element type labelled with its name, observation points with their data, plain
// contours with every fifth one bold, new elements unlabelled; the map is redrawn. The switch
// of the observation labels is left.
void SetDefaultLabelSettings(ModelState& st);
// The show-label flag of every element of the type; no redraw.
void LabelAll(ModelState& st, int elementType, bool flag);
// The text of the flow element type (0 name, 1 data, 2 both), then a redraw; a kind that is
// no flow element type or a mode outside 0 to 2 is ignored.
void SetLabelMode(ModelState& st, int kind, int mode);
// LabelAll for the types 1, 2, 3, 4, 5, 7, 6, 8, 9, 10 and 11 ("Label All Elements",
// "Remove Element Labels"); LabelAllObjects also switches the observation labels ("Label All
// Objects", "Remove All Labels"). Both redraw.
void LabelAllElements(ModelState& st, bool flag);
void LabelAllObjects(ModelState& st, bool flag);
// The bold step typed: the leading number rounded halves to even, 1 unless it is positive.
int BoldStepOf(const std::string& text);

}  // namespace korvane::frmSettings_Labels
