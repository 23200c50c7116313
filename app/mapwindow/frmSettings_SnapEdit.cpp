/*
 * Moves the snap and pick settings between the model state and the dialog's controls. LoadControls
 * copies them out, and the click functions write each change straight back, so there is no save
 * step.
 */
#include "mapwindow/frmSettings_SnapEdit.h"

#include <algorithm>
#include <cmath>

#include "platform/vbruntime.h"

namespace korvane::frmSettings_SnapEdit {

namespace {

// The entry of a flag array for a box index; null outside 1 to 21.
bool* Flag(std::array<bool, SnapPickSettings::kFlowTypes>& flags, int typeId) {
  // Type ids start at 1 and the array at 0, so type 9 uses entry 8.
  return typeId >= 1 && typeId <= 21 ? &flags[static_cast<std::size_t>(typeId - 1)] : nullptr;
}

}  // namespace

void SetSnapDefaults(ModelState& st) {
  st.snapPick = SnapPickSettings{};
  st.colours.HideDisabled = false;
}

SnapEditControls LoadControls(const ModelState& st) {
  const SnapPickSettings& s = st.snapPick;
  SnapEditControls c;
  c.snapOn = s.SnapOn;
  c.snapToDisabled = s.SnapToDisabled;
  c.pickDisabled = s.PickDisabled;
  for (std::size_t i = 1; i <= 9; ++i) {
    c.elemSnap[i] = s.SnapFlags[i - 1];
    c.elemPick[i] = s.PickFlags[i - 1];
  }
  // Limiting comes before rounding, and both ends are whole numbers, so the result stays in range:
  // 300 gives 200 and 119.7 gives 120.
  c.slider = static_cast<int>(vb::RoundHalfEven(SensitivityInRange(s.SnapSensitivity)));
  return c;
}

double SensitivityInRange(double sensitivity) {
  // This must come first: comparisons with NaN are false, so clamp would hand it back unchanged.
  if (std::isnan(sensitivity)) return SnapPickSettings{}.SnapSensitivity;
  return std::clamp(sensitivity, static_cast<double>(kSliderMinimum), static_cast<double>(kSliderMaximum));
}

void ClickSnap(ModelState& st, int index, bool checked) {
  if (index == 0) st.snapPick.SnapOn = checked;
  if (index == 1) st.snapPick.SnapToDisabled = checked;
}

void ClickPickDisabled(ModelState& st, bool checked) { st.snapPick.PickDisabled = checked; }

void ClickElemSnap(ModelState& st, int typeId, bool checked) {
  if (bool* flag = Flag(st.snapPick.SnapFlags, typeId)) *flag = checked;
}

void ClickElemPick(ModelState& st, int typeId, bool checked) {
  if (bool* flag = Flag(st.snapPick.PickFlags, typeId)) *flag = checked;
}

void ChangeSlider(ModelState& st, int value) { st.snapPick.SnapSensitivity = value; }

}  // namespace korvane::frmSettings_SnapEdit
