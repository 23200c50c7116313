/*
 * Finds, for an element given by type and index, the flag, bounds and value that calibration works
 * on, and reads or changes them. Fields maps each kind to pointers into its record, and the range
 * and flag functions work through those pointers. Group membership is looked up first when a range
 * or a parameter name is wanted, because a group's range and name stand in for those of its
 * members. An element's own bounds stay in its record while it is in a group, but they can be
 * changed only after it has left.
 */
#include "calibration/modEditElementsCalibration.h"

#include <optional>

#include "common/messages.h"

namespace korvane::modEditElements {

namespace {

using namespace ElementType;

// The calibration fields of one element: its flag, its bounds and its calibrated value.
struct CalibFields {
  // The flag and bounds point into the model store, so writing through them changes the model. The
  // functions here use them at once and do not keep them.
  bool* flag;
  double* low;
  double* high;
  // A copy, unlike the bounds: assigning to it would not reach the model.
  double value;
};

// Serves the record types that share the member names HasCalibRange, RangeLow and RangeHigh. The
// aquifer settings name theirs differently and are handled apart in Fields.
template <class Record>
CalibFields FieldsOf(Record& r, double value) {
  return {&r.HasCalibRange, &r.RangeLow, &r.RangeHigh, value};
}

// The fields of an element of a calibrated kind; none for any other kind or a missing element.
std::optional<CalibFields> Fields(ModelState& st, int typeId, int index) {
  ModelStore& m = st.model;
  if (typeId == Aquifer) {
    AquiferSettings& a = m.Aquifer;
    // With more than one layer the value is the conductivity of the first layer; otherwise it is
    // the single aquifer conductivity. The index plays no part for the aquifer.
    const double k = a.LayerCount > 1 ? a.LayerConductivity[0] : a.Conductivity;
    return CalibFields{&a.HasCalibrationRange, &a.CalibrationLow, &a.CalibrationHigh, k};
  }
  std::optional<CalibFields> fields;
  // Leaves fields empty when the index is outside the array, so callers need no range check of
  // their own. The value accessor passed in picks the one member of the record that is calibrated.
  const auto take = [&](auto& array, auto value) {
    if (index < 0 || index >= array.Count()) return;
    auto& r = array[index];
    fields = FieldsOf(r, value(r));
  };
  switch (typeId) {
    case River: take(m.Rivers, [](const RiverRecord& r) { return r.BedConductivity; }); break;
    case PolyInhom: take(m.PolyInhoms, [](const PolyInhomRecord& r) { return r.Conductivity; }); break;
    // The model file's template puts the lake's parameter in the place of its extraction.
    case Lake: take(m.Lakes, [](const LakeRecord& r) { return r.Extraction; }); break;
    case ThinInhom: take(m.ThinInhoms, [](const ThinInhomRecord& r) { return r.Conductivity; }); break;
    case AreaSink: take(m.AreaSinks, [](const AreaSinkRecord& r) { return r.Rate; }); break;
    case CirInhom: take(m.CirInhoms, [](const CircleElementRecord& r) { return r.Conductivity; }); break;
    case BaseInhom: take(m.BaseInhoms, [](const BaseInhomRecord& r) { return r.Base; }); break;
    case EllInhom: take(m.EllInhoms, [](const EllInhomRecord& r) { return r.Conductivity; }); break;
    case EllLake: take(m.EllLakes, [](const EllLakeRecord& r) { return r.BedConductivity; }); break;
    case CirAreaSink: take(m.CirAreaSinks, [](const CircleElementRecord& r) { return r.Rate; }); break;
    case PilotPoint: take(m.PilotPoints, [](const CircleElementRecord& r) { return r.Conductivity; }); break;
    case BlobLake: take(m.BlobLakes, [](const BlobLakeRecord& r) { return r.BedConductivity; }); break;
    default: break;
  }
  return fields;
}

// Covers the same kinds as the switch in Fields, so a kind added to one needs adding to the other.
// The aquifer has no prefix because its name carries no index.
const char* NamePrefix(int typeId) {
  switch (typeId) {
    case River: return "PLV_RIVCOND_";
    case PolyInhom: return "PLV_INHCOND_";
    case Lake: return "PLV_LAKEEXT_";
    case ThinInhom: return "PLV_THININHCOND_";
    case AreaSink: return "PLV_RECHARGE_";
    case CirInhom: return "PLV_CIRCOND_";
    case BaseInhom: return "PLV_BASE_";
    case EllInhom: return "PLV_ELLCOND_";
    case EllLake: return "PLV_ELLLAKCOND_";
    case CirAreaSink: return "PLV_CIRRECH_";
    case PilotPoint: return "PLV_PPOINT_";
    case BlobLake: return "PLV_BLBLAKCOND_";
    default: return nullptr;
  }
}

}  // namespace

bool FindCalibGroup(const ModelState& st, int typeId, int index, int& group) {
  // The -1 for no group is what callers must rule out before using the number as a subscript of
  // Groups.
  group = st.calibration.GroupOf(typeId, index);
  return group != -1;
}

void GetElementCalibRange(const ModelState& st, int typeId, int index, double& low, double& initial, double& high) {
  // Set before any lookup, so that the outputs are defined even when neither a group nor a record
  // is found.
  low = initial = high = 0.0;
  int g = -1;
  if (FindCalibGroup(st, typeId, index, g)) {
    const CalibrationGroup& group = st.calibration.Groups[static_cast<std::size_t>(g)];
    low = group.Low;
    high = group.High;
    // A member starts from the group's guess, not from its own current value, since one parameter
    // drives the whole group.
    initial = group.InitialGuess;
    return;
  }
  // Reading only: the fields are found through the mutable store, nothing is written.
  if (const auto f = Fields(const_cast<ModelState&>(st), typeId, index)) {
    low = *f->low;
    high = *f->high;
    initial = f->value;
  }
}

bool ChangeElementCalibRange(ModelState& st, int typeId, int index, double low, double high) {
  int g = -1;
  // The range of a member would have no effect, because GetElementCalibRange answers with the
  // group's, so the change is turned down before anything is written.
  if (FindCalibGroup(st, typeId, index, g)) {
    MsgBox(st, kGroupMemberRangeMessage, platform::mb::OKOnly);
    return false;
  }
  if (const auto f = Fields(st, typeId, index)) {
    *f->flag = true;
    *f->low = low;
    *f->high = high;
  }
  return true;
}

void ChangeCalibGroupRange(ModelState& st, int group, double low, double high) {
  if (group < 0 || group >= CalibrationState::kGroups) {
    MsgBox(st, "ChangeCalibGroupRange: invalid group index", platform::mb::OKOnly);
    return;
  }
  // InitialGuess is left as it was; only the bounds change.
  CalibrationGroup& g = st.calibration.Groups[static_cast<std::size_t>(group)];
  g.High = high;
  g.Low = low;
}

void SetElementCalibFlag(ModelState& st, int typeId, int index, bool flag) {
  int g = -1;
  // Only clearing touches the group: an element without its flag must not go on being varied as a
  // member. Setting the flag on a member leaves it in the group.
  if (!flag && FindCalibGroup(st, typeId, index, g)) RemoveFromCalibGroup(st, typeId, index, g);
  if (const auto f = Fields(st, typeId, index)) *f->flag = flag;
}

bool GetElementCalibFlag(const ModelState& st, int typeId, int index) {
  // Membership of a group is not consulted here; the answer is the flag stored in the record.
  const auto f = Fields(const_cast<ModelState&>(st), typeId, index);
  return f && *f->flag;
}

std::string CalibParameterName(const ModelState& st, int typeId, int index) {
  int g = -1;
  // All members of a group get the same name, which is what makes them vary as one parameter.
  // River 3 in group 2 gives PLV_GROUP_2, and on its own PLV_RIVCOND_3.
  if (FindCalibGroup(st, typeId, index, g)) return "PLV_GROUP_" + std::to_string(g);
  if (typeId == Aquifer) return "PLV_AQCOND";
  const char* prefix = NamePrefix(typeId);
  // The index is not checked against the model, so a name comes back even for an index that has no
  // element.
  return prefix != nullptr ? prefix + std::to_string(index) : std::string();
}

bool IsCalibratableType(int typeId) {
  // Narrower than the kinds Fields knows: Lake, BaseInhom, EllLake and BlobLake have a range of
  // their own but cannot join a group.
  switch (typeId) {
    case River: case PolyInhom: case ThinInhom: case AreaSink: case CirInhom: case EllInhom:
    case CirAreaSink: case PilotPoint: case Aquifer:
      return true;
    default:
      return false;
  }
}

bool ParamTypeAcceptsElement(int paramType, int typeId) {
  // Keeps a group to one physical quantity, since its members share one range and one value. An
  // unknown parameter type accepts nothing.
  switch (paramType) {
    case 1:
      return typeId == Aquifer || typeId == PolyInhom || typeId == ThinInhom || typeId == CirInhom ||
             typeId == EllInhom || typeId == MLCirInhom || typeId == PilotPoint;
    case 2: return typeId == AreaSink || typeId == CirAreaSink;
    case 3: return typeId == River;
    default: return false;
  }
}

void RemoveFromCalibGroup(ModelState& st, int typeId, int index, int group) {
  st.calibration.RemoveFromGroup(typeId, index, group);
}

}  // namespace korvane::modEditElements
