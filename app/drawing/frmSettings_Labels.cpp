#include "drawing/frmSettings_Labels.h"

#include "model/windowcalls.h"

namespace korvane::frmSettings_Labels {

void SetDefaultLabelSettings(State& st) {
  LabelSettings& labels = st.labels;
  labels.LabelMode.fill(0);
  labels.BoldContours = false;
  labels.BoldContourEvery = 5;
  labels.LabelAsDefault = false;
  RedrawMap(st, "misc");
}

}  // namespace korvane::frmSettings_Labels
