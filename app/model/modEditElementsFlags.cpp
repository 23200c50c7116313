// Disabled and show-label flags, and the selection test.
#include "model/modEditElementsFlags.h"

#include "model/frm_GraphicsWindowInterface.h"
#include "model/modEditElements.h"

namespace korvane::modEditElements {

namespace {

// The same mode that DeleteAllOfType sets on the map before it selects; the two values must stay
// equal.
constexpr int kGroupEditingMode = 16;

}  // namespace

void SetElementDisabled(ModelState& st, int typeId, int index, bool value) {
  ModelStore& m = st.model;
  if (typeId == ElementType::ContourMask) {
    m.Solution.ContourMaskEnabled = !value;
    return;
  }
  ForElementRecord(m, typeId, index, [&](auto& r) {
    // The member tests are settled at compile time for each record type, so a branch naming a
    // field the record lacks is dropped. Visible is tested first and stored negated; a record with
    // neither field is left unchanged.
    if constexpr (requires { r.Visible; }) {
      r.Visible = !value;  // a basemap
    } else if constexpr (requires { r.Disabled; }) {
      r.Disabled = value;
    }
  });
}

bool IsElementDisabled(const ModelState& st, int typeId, int index) {
  // Comes before the contour mask test, so -1 reads as not disabled even when the mask is switched
  // off.
  if (index == -1) return false;
  const ModelStore& m = st.model;
  if (typeId == ElementType::ContourMask) return !m.Solution.ContourMaskEnabled;
  bool disabled = false;
  ForElementRecord(m, typeId, index, [&](const auto& r) {
    if constexpr (requires { r.Visible; }) {
      disabled = !r.Visible;
    } else if constexpr (requires { r.Disabled; }) {
      disabled = r.Disabled;
    }
  });
  return disabled;
}

void SetSelectionDisabled(ModelState& st, bool value) {
  for (const SelectionEntry& e : st.model.SelectionList)
    SetElementDisabled(st, e.Type, e.Index, value);
}

void SetTypeDisabled(ModelState& st, int typeId, bool value) {
  const int count = ElementCount(st, typeId);
  for (int i = 0; i < count; ++i) SetElementDisabled(st, typeId, i, value);
}

// An element whose type has no disabled flag reads as enabled, so one such element is enough to
// make the result false.
bool AllElementsDisabled(const ModelState& st, int typeId) {
  bool all = true;
  const int count = ElementCount(st, typeId);
  for (int i = 0; i < count; ++i) {
    if (!IsElementDisabled(st, typeId, i)) all = false;
  }
  return all;
}

void SelectAllOfType(ModelState& st, int typeId) {
  if (st.windows.graphicsWindow == nullptr) return;
  const int count = ElementCount(st, typeId);
  for (int i = 0; i < count; ++i) {
    // Pick needs a variable to report into; the result is not used, and the loop goes on whatever
    // it says.
    bool found = false;
    st.windows.graphicsWindow->Pick(typeId, i, -1, -1, false, found);
  }
}

void SetElementLabel(ModelState& st, int typeId, int index, bool value) {
  ForElementRecord(st.model, typeId, index, [&](auto& r) {
    if constexpr (requires { r.Label; }) r.Label = value;
  });
}

void SetSelectionLabel(ModelState& st, bool value) {
  for (const SelectionEntry& e : st.model.SelectionList)
    SetElementLabel(st, e.Type, e.Index, value);
}

bool IsElementLabelled(const ModelState& st, int typeId, int index) {
  bool labelled = false;
  ForElementRecord(st.model, typeId, index, [&](const auto& r) {
    if constexpr (requires { r.Label; }) labelled = r.Label;
  });
  return labelled;
}

// The single pick counts in every screen mode. The selection list is searched only in group
// editing, so entries left in it do not count as selected in other modes.
bool IsElementSelected(const ModelState& st, int typeId, int index) {
  const frm_GraphicsWindowInterface* map = st.windows.graphicsWindow;
  if (map == nullptr) return false;
  if (map->GetPickType() == typeId && map->GetPickInd() == index) return true;
  if (map->GetScreenmode() != kGroupEditingMode) return false;
  for (const SelectionEntry& e : st.model.SelectionList) {
    if (e.Type == typeId && e.Index == index) return true;
  }
  return false;
}

}  // namespace korvane::modEditElements
