/*
 * Keeps the calibration groups in step with the element arrays and restores the defaults of groups
 * and settings. Members are found by type and index together, so a deletion first takes the
 * element out of its group and then renumbers the members behind it.
 */
#include "model/calibrationgroups.h"

#include <cstddef>

namespace korvane {

int CalibrationState::GroupOf(int typeId, int index) const {
  for (int g = 0; g < kGroups; ++g) {
    const CalibrationGroup& group = Groups[static_cast<std::size_t>(g)];
    // Stopping at MemberCount keeps the filler entry of an empty group from matching type 0, index
    // 0.
    for (int j = 0; j < group.MemberCount; ++j) {
      const auto k = static_cast<std::size_t>(j);
      if (group.MemberIndices[k] == index && group.MemberTypes[k] == typeId) return g;
    }
  }
  return -1;
}

void CalibrationState::RemoveFromGroup(int typeId, int index, int g) {
  if (g < 0 || g >= kGroups) return;
  CalibrationGroup& group = Groups[static_cast<std::size_t>(g)];
  for (int j = 0; j < group.MemberCount; ++j) {
    const auto k = static_cast<std::size_t>(j);
    if (group.MemberIndices[k] != index || group.MemberTypes[k] != typeId) continue;
    // Both lists lose the same position, since entry j of each describes one member.
    group.MemberTypes.erase(group.MemberTypes.begin() + j);
    group.MemberIndices.erase(group.MemberIndices.begin() + j);
    --group.MemberCount;
    // The member lists keep at least one entry, as a reset group's do.
    if (group.MemberTypes.empty()) {
      group.MemberTypes.assign(1, 0);
      group.MemberIndices.assign(1, 0);
    }
    return;
  }
}

void CalibrationState::ElementDeleted(int typeId, int index) {
  // GroupOf gives -1 for an ungrouped element, which RemoveFromGroup ignores. Removal must precede
  // the shift: deleting 3 from 2, 3, 4 leaves 2, 3, the latter being the old 4.
  RemoveFromGroup(typeId, index, GroupOf(typeId, index));
  for (CalibrationGroup& group : Groups) {
    for (int j = 0; j < group.MemberCount; ++j) {
      const auto k = static_cast<std::size_t>(j);
      if (group.MemberTypes[k] == typeId && group.MemberIndices[k] > index) --group.MemberIndices[k];
    }
  }
}

CalibrationGroup EmptyCalibrationGroup(int g) {
  CalibrationGroup group;
  group.Name = "Grouping #" + std::to_string(g + 1);
  return group;
}

void ResetCalibrationSettings(CalibrationSettings& settings, const std::string& executable) {
  settings = CalibrationSettings{};
  // Set after the defaults, which would otherwise blank it.
  settings.ModelExecutable = executable;
}

void ResetCalibration(CalibrationState& calibration, const std::string& executable) {
  for (int g = 0; g < CalibrationState::kGroups; ++g)
    calibration.Groups[static_cast<std::size_t>(g)] = EmptyCalibrationGroup(g);
  ResetCalibrationSettings(calibration.Settings, executable);
}

}  // namespace korvane
