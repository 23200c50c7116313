#include "mapwindow/frmSettings_SnapEdit.h"

namespace korvane::frmSettings_SnapEdit {

void SetSnapDefaults(State& st) {
  st.snapPick = SnapPickSettings{};
  st.colours.HideDisabled = false;
}

}  // namespace korvane::frmSettings_SnapEdit
