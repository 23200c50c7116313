/*
 * Edits the property groups of a finite-element submodel's mesh and serves the map tool that
 * assigns them to elements. Groups 0 to 4 hold the default value of the property type with the
 * same number, and groups from 5 on are the user's, each with its type in GroupType and its number
 * in GroupValue. ElementGroup records, for each type, the group of each element. The editor's
 * state is the submodel index, the property type and the current group, and Refresh derives the
 * whole display from it. Without a valid submodel the edits do nothing.
 */
#include "meshes/frmMeshPropEdit.h"

#include <algorithm>
#include <random>

#include "common/messages.h"
#include "common/modCreateInputNumbers.h"
#include "meshes/frmMeshGenerate.h"
#include "meshes/modAEMMeshGeneration.h"
#include "meshes/modMesh.h"
#include "model/frmUnitsCalculator.h"
#include "model/windowcalls.h"
#include "platform/vbruntime.h"

namespace korvane::frmMeshPropEdit {

namespace {

using modCreateInput::NumToText;

MeshPropertySet* Groups(ModelState& st, const MeshPropEditState& e) {
  FESubModelRecord* s = Edited(st, e);
  return s != nullptr ? &s->Properties : nullptr;
}

bool ValidGroup(const MeshPropertySet& set, int g) { return g >= 0 && g < set.NumGroups; }

}  // namespace

// The record is looked up from the index on each call, so a submodel that has gone gives null
// rather than a stale pointer. Callers must test for null.
FESubModelRecord* Edited(ModelState& st, const MeshPropEditState& e) {
  if (e.SubModel < 0 || e.SubModel >= st.model.FESubModels.Count()) return nullptr;
  return &st.model.FESubModels[e.SubModel];
}

void Load(MeshPropEditState& e) {
  e.PropertyType = 0;
  // Group 0 is below 5, so the next Activate moves on to the last group.
  e.CurrentGroup = 0;
}

void Activate(ModelState& st, MeshPropEditState& e) {
  FESubModelRecord* s = Edited(st, e);
  if (s == nullptr) return;
  s->Generation.BoundaryDefined = true;
  // With 8 groups this selects group 7, the last user group. With only the five defaults it
  // selects 4, which Refresh shows as no user group.
  if (e.CurrentGroup < 5) e.CurrentGroup = s->Properties.NumGroups - 1;
}

double GetDefaultPropertyValue(const ModelState& st, int type) {
  const AquiferSettings& a = st.model.Aquifer;
  switch (type) {
    case 0: return a.Conductivity;
    case 1: return a.Thickness;
    case 2: return a.BaseElevation;
    case 3: return a.Porosity;
    // Storage, type 4, has no aquifer setting here and starts from 0.
    default: return 0.0;
  }
}

// Gives back the same group when there is no further one, and Refresh compares the two to enable
// its buttons. If groups 5, 6 and 7 have the types 0, 1 and 0, the next group of type 0 after 5 is
// 7.
int GetNextGroupOfType(const MeshPropertySet& set, int type, int group) {
  for (int h = group + 1; h <= set.NumGroups - 1; ++h)
    if (set.GroupType[static_cast<std::size_t>(h)] == type) return h;
  return group;
}

int GetPrevGroupOfType(const MeshPropertySet& set, int type, int group) {
  // Stops at 5, so stepping back never lands on a default group. The test against the count covers
  // a current group that lies beyond the end of the list.
  for (int h = group - 1; h >= 5; --h)
    if (h < set.NumGroups && set.GroupType[static_cast<std::size_t>(h)] == type) return h;
  return group;
}

int CountUserGroups(const MeshPropertySet& set, int type) {
  int n = 0;
  for (int h = 5; h < set.NumGroups; ++h) n += set.GroupType[static_cast<std::size_t>(h)] == type ? 1 : 0;
  return n;
}

// The position of a group among the user groups of its type, counted from 1. With types 0, 1 and 0
// for groups 5 to 7, group 7 is number 2 of type 0. A default group gives 0.
int GetPropGroupInd(const MeshPropertySet& set, int type, int group) {
  int n = 0;
  for (int h = 5; h <= group && h < set.NumGroups; ++h) n += set.GroupType[static_cast<std::size_t>(h)] == type ? 1 : 0;
  return n;
}

Display Refresh(const ModelState& st, const MeshPropEditState& e) {
  Display d;
  const int type = e.PropertyType;
  const ModelState& cst = st;
  const FESubModelRecord* s =
      e.SubModel >= 0 && e.SubModel < cst.model.FESubModels.Count() ? &cst.model.FESubModels[e.SubModel] : nullptr;
  // An empty set takes the place of a missing submodel, so the code below needs no null tests.
  static const MeshPropertySet kNone;
  const MeshPropertySet& set = s != nullptr ? s->Properties : kNone;
  if (s != nullptr) {
    d.name = s->Name;
    d.disabled = s->Disabled;
    d.meshControlsEnabled = s->Mesh.Loaded;
  }
  static constexpr struct {
    const char* property;
    int units;
    const char* add;
    const char* remove;
  } kCaptions[] = {
      {"Conductivity ", 2, "Add New Conductivity Group", "Remove Conductivity Group"},
      {"Thickness ", 0, "Add New Thickness Group", "Remove Thickness Group"},
      {"Base Elev. ", 0, "Add New Base Elevation Group", "Remove Base Elevation Group"},
      {"Porosity ", -1, "Add New Porosity Group", "Remove Porosity Group"},
      {"Storage ", frmUnitsCalculator::UnitKind::PerLength, "Add New Storage Group", "Remove Storage Group"},
  };
  // A type outside the table falls back to the conductivity captions. Units of -1 mark a property
  // without a unit, shown as [-].
  const auto& c = kCaptions[type >= 0 && type < 5 ? type : 0];
  const std::string units = c.units < 0 ? "[-]" : frmUnitsCalculator::UnitsCaption(st, c.units, true);
  d.propertyCaption = std::string(c.property) + units;
  d.backgroundCaption = "Default Value " + units;
  d.addCaption = c.add;
  d.removeCaption = c.remove;
  d.scheme = modMesh::GroupColourTable(st, type);
  // The six colours repeat: the seventh group of a type gives 7 % 6 = 1 and shares the colour of
  // the first. Number 0 is left to the default groups, though a sixth group takes that colour too.
  d.current = d.scheme[static_cast<std::size_t>(GetPropGroupInd(set, type, e.CurrentGroup) % 6)];
  // A user group is shown only if the type has one and the current index lies among the user
  // groups; otherwise the number is dashes and the colour white.
  if (CountUserGroups(set, type) >= 1 && e.CurrentGroup >= 5 && e.CurrentGroup < set.NumGroups) {
    d.groupNumber = NumToText(GetPropGroupInd(set, type, e.CurrentGroup));
    d.groupEnabled = true;
  } else {
    d.groupNumber = "---";
    d.value = NumToText(GetDefaultPropertyValue(st, type));
    d.current = kWhite;
  }
  d.nextEnabled = GetNextGroupOfType(set, type, e.CurrentGroup) != e.CurrentGroup;
  d.previousEnabled = GetPrevGroupOfType(set, type, e.CurrentGroup) != e.CurrentGroup;
  if (set.NumGroups < 5) {
    d.background = NumToText(GetDefaultPropertyValue(st, type));
  } else {
    d.background = NumToText(set.GroupValue[static_cast<std::size_t>(type)]);
    // Replaces the default written to d.value above whenever the current group exists, including
    // one of the first five.
    if (ValidGroup(set, e.CurrentGroup)) d.value = NumToText(set.GroupValue[static_cast<std::size_t>(e.CurrentGroup)]);
  }
  return d;
}

void AddGroup(ModelState& st, MeshPropEditState& e) {
  MeshPropertySet* set = Groups(st, e);
  if (set == nullptr) return;
  modMesh::AddPropertyGroup(*set, e.PropertyType, GetDefaultPropertyValue(st, e.PropertyType));
  // The count is read after the call, so the index refers to the last group of the extended list.
  e.CurrentGroup = set->NumGroups - 1;
}

void RemoveGroup(ModelState& st, MeshPropEditState& e) {
  MeshPropertySet* set = Groups(st, e);
  if (set == nullptr) return;
  modMesh::RemovePropertyGroup(*set, e.CurrentGroup);
  // The old index may now lie past the end, so the last remaining group becomes the current one.
  e.CurrentGroup = set->NumGroups - 1;
}

void NextGroup(ModelState& st, MeshPropEditState& e) {
  if (MeshPropertySet* set = Groups(st, e)) e.CurrentGroup = GetNextGroupOfType(*set, e.PropertyType, e.CurrentGroup);
}

void PreviousGroup(ModelState& st, MeshPropEditState& e) {
  if (MeshPropertySet* set = Groups(st, e)) e.CurrentGroup = GetPrevGroupOfType(*set, e.PropertyType, e.CurrentGroup);
}

void ObtainPropertiesFromElements(ModelState& st, MeshPropEditState& e) {
  FESubModelRecord* s = Edited(st, e);
  if (s == nullptr) return;
  // The question is asked only when user groups exist. Any answer other than Yes leaves the
  // assignments as they are.
  if (s->Properties.NumGroups > 5 &&
      MsgBox(st, "This will override all existing mesh property assignments (except storage). Are you sure you wish to continue?",
             platform::mb::YesNoCancel | platform::mb::Question, "Generate Properties from Elements") !=
          platform::Answer::Yes)
    return;
  modAEMMeshGeneration::AssignMeshPropertiesFromElements(st, s->Properties, s->Mesh);
}

void Randomize(ModelState& st, MeshPropEditState& e) {
  FESubModelRecord* s = Edited(st, e);
  if (s == nullptr) return;
  MeshPropertySet& set = s->Properties;
  const int type = e.PropertyType;
  if (type < 0 || type >= MeshPropertySet::kTypes || set.NumGroups < 5) return;
  std::vector<int> eligible{type};
  for (int h = 5; h < set.NumGroups; ++h)
    if (set.GroupType[static_cast<std::size_t>(h)] == type) eligible.push_back(h);
  std::uniform_real_distribution<double> uniform(0.0, 1.0);
  auto& groups = set.ElementGroup[static_cast<std::size_t>(type)];
  // The smaller of the two sizes keeps the loop inside the assignment array when it is shorter
  // than the mesh's element count.
  const int ne = std::min(s->Mesh.NumElements, static_cast<int>(groups.size()));
  for (int i = 0; i < ne; ++i) {
    const double r = uniform(e.Random);
    // The upper limit covers a draw that rounds up to 1, which would otherwise index one past the
    // last candidate.
    const auto k = std::min(static_cast<std::size_t>(r * static_cast<double>(eligible.size())), eligible.size() - 1);
    groups[static_cast<std::size_t>(i)] = eligible[k];
  }
  RedrawMap(st, "misc");
}

void NewMesh(ModelState& st, MeshesState& ms, const std::function<void()>& showGeneration) {
  FESubModelRecord* s = Edited(st, ms.propEdit);
  if (s == nullptr) return;
  frmMeshGenerate::SetMeshInformation(st, ms, frmMeshGenerate::kSubModelMesh, s->Name, ms.propEdit.SubModel);
  if (showGeneration) showGeneration();
  // Looked up again because the dialog runs arbitrary code in between, and a changed submodel list
  // could leave the old pointer dangling.
  s = Edited(st, ms.propEdit);
  if (s != nullptr && s->Mesh.Loaded) modMesh::InitMeshProperties(st, s->Properties, s->Mesh);
}

void SetName(ModelState& st, MeshPropEditState& e, const std::string& name) {
  if (FESubModelRecord* s = Edited(st, e)) s->Name = name;
}

void SetDisabled(ModelState& st, MeshPropEditState& e, bool disabled) {
  if (FESubModelRecord* s = Edited(st, e)) s->Disabled = disabled;
}

void SetPropertyType(MeshPropEditState& e, int type) {
  // An unknown type is ignored and the previous one stays, which keeps the index valid for the
  // per-type arrays.
  if (type >= 0 && type < MeshPropertySet::kTypes) e.PropertyType = type;
}

void SetBackgroundText(ModelState& st, MeshPropEditState& e, const std::string& text) {
  MeshPropertySet* set = Groups(st, e);
  if (set == nullptr || set->NumGroups < 5 || e.PropertyType < 0 || e.PropertyType > 4) return;
  // The type doubles as the index of its default group, so this needs the first five groups to
  // exist.
  set->GroupValue[static_cast<std::size_t>(e.PropertyType)] = modCreateInput::TextToNum(text);
}

void SetValueText(ModelState& st, MeshPropEditState& e, const std::string& text) {
  MeshPropertySet* set = Groups(st, e);
  if (set == nullptr || set->NumGroups < 5 || !ValidGroup(*set, e.CurrentGroup)) return;
  // Writes to the current group whatever its type, so a current group below 5 changes that default
  // value.
  set->GroupValue[static_cast<std::size_t>(e.CurrentGroup)] = vb::Val(text);
}

}  // namespace korvane::frmMeshPropEdit

namespace korvane {

FESubModelRecord* MeshPropEditTool::SubModel(int index) const {
  if (index < 0 || index >= st_.model.FESubModels.Count()) return nullptr;
  return &st_.model.FESubModels[index];
}

// For an unknown submodel or group the group number itself comes back; for 0 to 4 that equals the
// property type.
int MeshPropEditTool::GroupPropertyType(int subModel, int group) const {
  const FESubModelRecord* s = SubModel(subModel);
  if (s == nullptr || group < 0 || group >= s->Properties.NumGroups) return group;
  return s->Properties.GroupType[static_cast<std::size_t>(group)];
}

void MeshPropEditTool::SetElementGroupAtPoint(double x, double y, int subModel, int group) {
  if (FESubModelRecord* s = SubModel(subModel))
    modMesh::SetElementGroupAtPoint(x, y, s->Properties, s->Mesh, group, ms_.LastFoundElement);
}

void MeshPropEditTool::FillGroupAtPoint(double x, double y, int subModel, int group) {
  if (FESubModelRecord* s = SubModel(subModel))
    modMesh::FillGroupAtPoint(st_, x, y, s->Properties, s->Mesh, group, ms_.LastFoundElement);
}

int MeshPropEditTool::FindMeshElement(int subModel, double x, double y) const {
  const FESubModelRecord* s = SubModel(subModel);
  // Returns -1 when there is no such submodel.
  return s != nullptr ? modMesh::FindMeshElement(s->Mesh, x, y, ms_.LastFoundElement) : -1;
}

void MeshPropEditTool::DrawMeshPropertyGroups(int subModel, int element) {
  const FESubModelRecord* s = SubModel(subModel);
  if (s == nullptr || !s->Mesh.Loaded) return;
  // The groups of the property type the editor shows.
  modMesh::DrawMeshPropertyGroups(st_, s->Mesh, s->Properties, ms_.propEdit.PropertyType, element, true);
}

}  // namespace korvane
