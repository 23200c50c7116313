// The calibration ranges of elements and the calibration groups: which parameter of each
// element kind is calibrated, its range, the groups that vary several elements as one
// parameter, and the parameter names that stand for calibrated values in the template of the
// engine input. The calibration dialog, the wizard and the range dialog are the clients.
#pragma once

#include <string>

#include "model/modelstate.h"

namespace korvane::modEditElements {

// True when the element is a member of a group; group := its number, else -1.
bool FindCalibGroup(const ModelState& st, int typeId, int index, int& group);
// The range and first value the calibration uses for the element: its group's when it is a
// member, else its own bounds and current value; 0, 0, 0 for a kind without a range.
void GetElementCalibRange(const ModelState& st, int typeId, int index, double& low, double& initial, double& high);
// Stores a range on a free element and sets its flag (the bounds as passed). Refused, with a
// message and false, for a group member; true for a kind without a range (nothing stored).
bool ChangeElementCalibRange(ModelState& st, int typeId, int index, double low, double high);
// Stores group g's range (0 <= g < 5), else says the group is invalid.
void ChangeCalibGroupRange(ModelState& st, int group, double low, double high);
// Sets or clears the element's flag; clearing takes the element out of its group first. The
// bounds are kept.
void SetElementCalibFlag(ModelState& st, int typeId, int index, bool flag);
// The element's calibration flag; false for a kind without a range or a missing element.
bool GetElementCalibFlag(const ModelState& st, int typeId, int index);
// "PLV_GROUP_" g for a member of group g, else the kind's prefix and the index ("PLV_AQCOND"
// for the aquifer); empty for a kind without a range.
std::string CalibParameterName(const ModelState& st, int typeId, int index);
// The kinds that can join a group.
bool IsCalibratableType(int typeId);
// Whether an element of the type fits a group of the parameter type (1 conductivity,
// 2 recharge, 3 river-bed resistance).
bool ParamTypeAcceptsElement(int paramType, int typeId);
// Takes the element out of group g (nothing when it is not a member).
void RemoveFromCalibGroup(ModelState& st, int typeId, int index, int group);

inline constexpr const char* kGroupMemberRangeMessage =
    "Cannot change individual element calibration range if it is in a calibration grouping. Please "
    "remove from group first";

}  // namespace korvane::modEditElements
