#include "mapwindow/frmSettings_SnapEdit.h"

namespace korvane::frmSettings_SnapEdit {

void SetSnapDefaults(ModelState& st) {
  st.snapPick = SnapPickSettings{};
  st.colours.HideDisabled = false;
}

}  // namespace korvane::frmSettings_SnapEdit
