/*
 * Writes label settings and show-label flags into the model state, then redraws the map in the
 * same call. The redraw comes last, after the new values are stored. LabelAll leaves it out, so
 * that LabelElements can run through the whole type list and its callers redraw once.
 */
#include "drawing/frmSettings_Labels.h"

#include <cmath>

#include "model/modEditElements.h"
#include "model/modEditElementsFlags.h"
#include "model/windowcalls.h"
#include "platform/vbruntime.h"

namespace korvane::frmSettings_Labels {

namespace {

constexpr int kLabelledTypes[] = {1, 2, 3, 4, 5, 7, 6, 8, 9, 10, 11};

void LabelElements(ModelState& st, bool flag) {
  for (int type : kLabelledTypes) LabelAll(st, type, flag);
}

}  // namespace

void SetDefaultLabelSettings(ModelState& st) {
  LabelSettings& labels = st.labels;
  labels.LabelMode.fill(0);
  labels.ObservationLabelMode = 1;
  labels.BoldContours = false;
  labels.BoldContourEvery = 5;
  labels.LabelAsDefault = false;
  RedrawMap(st, "misc");
}

void LabelAll(ModelState& st, int elementType, bool flag) {
  const int count = modEditElements::ElementCount(st, elementType);
  for (int i = 0; i < count; ++i) modEditElements::SetElementLabel(st, elementType, i, flag);
}

void SetLabelMode(ModelState& st, int kind, int mode) {
  if (!IsFlowElementType(kind) || mode < 0 || mode >= 3) return;
  // Kinds count from 1 and the array from 0; the test above must come first.
  st.labels.LabelMode[static_cast<std::size_t>(kind - 1)] = mode;
  RedrawMap(st, "misc");
}

void LabelAllElements(ModelState& st, bool flag) {
  LabelElements(st, flag);
  RedrawMap(st, "misc");
}

void LabelAllObjects(ModelState& st, bool flag) {
  LabelElements(st, flag);
  st.labels.ShowObservationLabels = flag;
  RedrawMap(st, "misc");
}

int BoldStepOf(const std::string& text) {
  const double value = vb::Val(text);
  // A step beyond the 16-bit field counts as no valid step.
  if (!(std::abs(value) < 32767.5)) return 1;
  // "2.5" rounds to 2; "0.4" rounds to 0 and so gives 1.
  const int n = vb::CInt(value);
  return n > 0 ? n : 1;
}

}  // namespace korvane::frmSettings_Labels
