#include "mapwindow/frmSettings_SnapEdit.h"

#include "platform/vbruntime.h"

namespace korvane::frmSettings_SnapEdit {

namespace {

// The entry of a flag array for a box index; null outside 1 to 21.
bool* Flag(std::array<bool, SnapPickSettings::kFlowTypes>& flags, int typeId) {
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
  c.slider = static_cast<int>(vb::RoundHalfEven(s.SnapSensitivity));
  return c;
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
