/*
 * Edits the membership of the calibration groups held in the model state and supplies the texts
 * that describe them. A group keeps its members in two parallel arrays, type and index, of which
 * the first MemberCount entries count. Adding checks every refusal before it touches the group,
 * and an element can be in one group at a time, so moving it means removing it first. Dissolving
 * hands the group's range back to the members and clears the group for reuse.
 */
#include "calibration/modCalibrationGroups.h"

#include "calibration/modEditElementsCalibration.h"
#include "common/messages.h"
#include "common/modCreateInputNumbers.h"
#include "model/modEditElements.h"
#include "model/modElementRecords.h"

namespace korvane::modCalibrationGroups {

namespace {

using namespace ElementType;

// Doesn't check g; callers must first make sure that it is from 0 to kGroups - 1.
CalibrationGroup& GroupAt(ModelState& st, int g) { return st.calibration.Groups[static_cast<std::size_t>(g)]; }

}  // namespace

// The numbers are the ones GroupTypeText turns into words, so the two switches must agree: a river
// gives 3, shown as "Resistance". A lake gives 0 although ParameterKindText has a text for it.
int GroupTypeOfElement(int typeId) {
  switch (typeId) {
    case Aquifer: case CirInhom: case EllInhom: case PolyInhom: case ThinInhom: case PilotPoint:
      return 1;
    case AreaSink:
      return 2;
    case River:
      return 3;
    default:
      return 0;
  }
}

void AddToCalibrationGroup(ModelState& st, int group, int typeId, int index) {
  int current = -1;
  // Membership is tested first, so an element already in a group gets that message even when the
  // target group is also invalid. The number shown is one higher than the stored one: group 2
  // appears as #3.
  if (modEditElements::FindCalibGroup(st, typeId, index, current)) {
    if (current == group) {
      MsgBox(st, "This element is already within this group.");
    } else {
      MsgBox(st, "This element is already within calibration grouping #" + std::to_string(current + 1) +
                     ". Please remove from this group first");
    }
    return;
  }
  if (group >= CalibrationState::kGroups || group < 0) {
    MsgBox(st, "Exceeded maximum calibration groupings (" + std::to_string(CalibrationState::kGroups) +
                   "). Must dissove existing grouping to create new groupings.");
    return;
  }
  CalibrationGroup& g = GroupAt(st, group);
  // The kind binds a group only while it has members; one left over in an emptied group doesn't
  // restrict the next first member.
  if (g.MemberCount > 0 && !modEditElements::ParamTypeAcceptsElement(g.ParameterType, typeId)) {
    MsgBox(st, "Cannot add this type of element to this calibration grouping. Parameter types are not consistent");
    return;
  }
  // The registry counts no aquifer; the model always has its one.
  const int count = typeId == Aquifer ? 1 : modEditElements::ElementCount(st, typeId);
  // Valid indices run from 0 to count - 1, so the aquifer is accepted only with index 0.
  if (index < 0 || index >= count) {
    MsgBox(st, "AddToCalibrationGroup: Invalid element index");
    return;
  }
  if (g.MemberCount == 0) {
    const int kind = GroupTypeOfElement(typeId);
    if (kind != 0) {
      g.ParameterType = kind;
    } else {
      MsgBox(st, "AddToCalibrationGroup: Missing condition!?");
    }
    // Without a Yes the group keeps the range and first value it already had; the element joins
    // either way.
    if (MsgBox(st, kPreviouslyEmptyQuestion, platform::mb::YesNo) == platform::Answer::Yes) {
      double low = 0.0, initial = 0.0, high = 0.0;
      modEditElements::GetElementCalibRange(st, typeId, index, low, initial, high);
      g.Low = low;
      g.InitialGuess = initial;
      g.High = high;
    }
  }
  // Sizing to MemberCount + 1 also absorbs the placeholder entry that dissolving leaves: with a
  // count of 0 the arrays become one long and slot 0 is overwritten. With two members they grow to
  // three, slot 2 is written and the count becomes 3.
  g.MemberTypes.resize(static_cast<std::size_t>(g.MemberCount + 1));
  g.MemberIndices.resize(static_cast<std::size_t>(g.MemberCount + 1));
  g.MemberTypes[static_cast<std::size_t>(g.MemberCount)] = typeId;
  g.MemberIndices[static_cast<std::size_t>(g.MemberCount)] = index;
  ++g.MemberCount;
}

void RemoveFromCalibGroup(ModelState& st, int typeId, int index, int& group) {
  if (!modEditElements::FindCalibGroup(st, typeId, index, group)) {
    group = -1;
    return;
  }
  st.calibration.RemoveFromGroup(typeId, index, group);
}

void DissolveCalibrationGroup(ModelState& st, int group) {
  if (group < 0 || group >= CalibrationState::kGroups) return;
  CalibrationGroup& g = GroupAt(st, group);
  const int members = g.MemberCount;
  const std::vector<int> types = g.MemberTypes;
  const std::vector<int> indices = g.MemberIndices;
  // The count drops to zero before the loop, so the group is already empty when the members get
  // their own ranges. The copies above keep the loop independent of anything those calls do to the
  // group's arrays.
  g.MemberCount = 0;
  for (int j = 0; j < members; ++j) {
    const auto k = static_cast<std::size_t>(j);
    modEditElements::ChangeElementCalibRange(st, types[k], indices[k], g.Low, g.High);
  }
  g.Name = "Grouping #" + std::to_string(group + 1);
  // One zero entry stays as a placeholder; with MemberCount at 0 it is not a member. Low and High
  // are not reset.
  g.MemberTypes.assign(1, 0);
  g.MemberIndices.assign(1, 0);
  g.ParameterType = 0;
  g.InitialGuess = 0.0;
}

int CreateConstraintPoly(ModelState& st) { return modElementRecords::CreateElem(st, ConstraintPolygon); }

// An index outside the list is ignored without a message.
void DeleteConstraintPoly(ModelState& st, int index) {
  if (index < 0 || index >= st.model.ConstraintPolygons.Count()) return;
  modElementRecords::DeleteElem(st, ConstraintPolygon, index);
}

std::string ParameterKindText(int typeId) {
  switch (typeId) {
    case River: return "bed conductivity";
    case PolyInhom: case ThinInhom: case CirInhom: case EllInhom: case PilotPoint: case Aquifer:
      return "conductivity";
    case Lake: return "net extraction";
    case AreaSink: return "recharge";
    default: return "unknown";
  }
}

std::string GroupTypeText(int parameterType) {
  switch (parameterType) {
    case 0: return "Empty group";
    case 1: return "Conductivity";
    case 2: return "Recharge";
    case 3: return "Resistance";
    default: return "";
  }
}

// Only a leading point is changed: ".25" becomes "0.25", and "-.5" loses its sign, then gets "-0"
// in front to give "-0.5". Text such as "1E-07" passes through as it is.
std::string GeneralText(double value) {
  std::string text = modCreateInput::NumToText(value);
  if (text.rfind('.', 0) == 0) return "0" + text;
  if (text.rfind("-.", 0) == 0) return "-0" + text.substr(1);
  return text;
}

}  // namespace korvane::modCalibrationGroups
