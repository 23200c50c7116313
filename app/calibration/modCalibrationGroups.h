// The calibration groups as the calibration dialog edits them: adding an element to a group
// (its first member sets the group's parameter kind), taking it out, dissolving a group into
// its members, and the calibration constraint polygons. Groups are numbered 0 to 4 here and
// shown to the user as 1 to 5. Also the texts the calibration windows show for an element's
// calibrated parameter and a group's kind.
#pragma once

#include <string>

#include "model/modelstate.h"

namespace korvane::modCalibrationGroups {

// Adds the element to group g after the refusals (already a member, no such group, a kind the
// group does not take, no such element); the first member of an empty group sets its kind
// and, on Yes, the group's range and first value from the element.
void AddToCalibrationGroup(ModelState& st, int group, int typeId, int index);
// Takes the element out of its group; group := the group it was in, or -1. The group keeps
// its name, kind and range.
void RemoveFromCalibGroup(ModelState& st, int typeId, int index, int& group);
// Empties group g: each former member keeps the group's range as its own and stays
// calibrated; the group is renamed "Grouping #" g + 1, its kind and first value reset.
void DissolveCalibrationGroup(ModelState& st, int group);

// A new empty constraint polygon, picked; and the deletion of one.
int CreateConstraintPoly(ModelState& st);
void DeleteConstraintPoly(ModelState& st, int index);

// The parameter kind that a group takes from its first member (0 when it takes none).
int GroupTypeOfElement(int typeId);
// "bed conductivity", "conductivity", "net extraction", "recharge" or "unknown".
std::string ParameterKindText(int typeId);
// "Empty group", "Conductivity", "Recharge", "Resistance"; empty for another kind.
std::string GroupTypeText(int parameterType);
// A number as the calibration windows show it: the shortest text that reads back as the value
// (up to 15 significant digits), with a zero before the point ("0.25", "-0.5", "1E-07").
std::string GeneralText(double value);

inline constexpr const char* kPreviouslyEmptyQuestion =
    "This calibration group was previously empty. Do you wish to set the  initial guess and range  equal to that "
    "of this element?";

}  // namespace korvane::modCalibrationGroups
