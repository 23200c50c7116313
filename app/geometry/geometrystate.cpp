/*
 * Applies the snap and pick settings: an element must pass the disabled test and, for a flow type,
 * that type's own flag.
 */
#include "geometry/geometrystate.h"

namespace korvane {

bool IsFlowElementType(int typeId) {
  return (typeId >= 1 && typeId <= 16) || typeId == 19 || typeId == 21 || typeId == 22;
}

bool IsPickable(const GeometryState& st, int typeId, bool disabled) {
  const bool allowed = st.snapPick.PickDisabled || !disabled;
  // The type test comes first, so only ids 1 to 22 index the flags; type 22 reads entry 21.
  if (IsFlowElementType(typeId)) return allowed && st.snapPick.PickFlags[typeId - 1];
  return allowed;
}

bool IsSnappable(const GeometryState& st, int typeId, bool disabled) {
  const bool allowed = st.snapPick.SnapToDisabled || !disabled;
  if (IsFlowElementType(typeId)) return allowed && st.snapPick.SnapFlags[typeId - 1];
  return allowed;
}

}  // namespace korvane
