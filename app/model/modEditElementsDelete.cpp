/*
 * Deletes model objects singly, as a sorted multi-selection or as a whole type, and writes the
 * head that makes a river node or lake consistent. DeleteAllOfType fills the selection and hands
 * over to DeleteElementGroup, which asks once and calls DeleteElement for each distinct entry with
 * confirm off and the tree update skipped. DeleteElement runs the questions, the index check, the
 * removal, the counter and the reset of the map's pick in that order. The group works on the
 * shared SelectionList and rebuilds the tree once at the end.
 */
#include "model/modEditElementsDelete.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "common/messages.h"
#include "common/modCommonFunctions.h"
#include "model/frm_GraphicsWindowInterface.h"
#include "model/modEditElements.h"
#include "model/modEditElementsFlags.h"
#include "model/modElementRecords.h"
#include "model/modLakeNodes.h"
#include "model/modRiverNodes.h"
#include "model/modTransportSetup.h"
#include "model/windowcalls.h"

namespace korvane::modEditElements {

namespace {

using namespace ElementType;
using platform::Answer;

bool AskYesNo(const ModelState& st, const char* question) {
  return MsgBox(st, question, platform::mb::YesNo | platform::mb::DefaultButton2) == Answer::Yes;
}

// A type that fits none of the tests in Confirmed is deleted without a question, so a new type
// that needs one must be added here or there.
bool AsksObjectQuestion(int typeId) {
  switch (typeId) {
    case PartCircle: case PartLine: case Transect: case ZoneBudget: case ConstraintPolygon:
    case PoroZone: case SourceZone: case SoilZone: case EllSoilZone: case PlaneSource:
    case PointSource:
      return true;
    default:
      return false;
  }
}

// The questions of a deletion, in order; false when one is answered No.
bool Confirmed(const ModelState& st, int typeId, bool confirm) {
  if (confirm && IsFlowElementType(typeId) &&
      !AskYesNo(st, "Are you sure you wish to delete selected element?"))
    return false;
  if (confirm && AsksObjectQuestion(typeId) &&
      !AskYesNo(st, "Are you sure you wish to delete selected object?"))
    return false;
  if (confirm && typeId == Basemap &&
      !AskYesNo(st, "Are you sure you wish to delete selected basemap?"))
    return false;
  // Only the transport mesh heeds confirm here. A group deletion passes confirm as false, yet a
  // selected grid or submodel still asks; No leaves that one object in place and the loop goes on
  // with the next.
  const bool meshQuestion =
      (typeId == TransportMesh && confirm) || typeId == TransportGrid || typeId == FESubModel;
  if (meshQuestion && !AskYesNo(st, "Are you sure you wish to delete selected mesh/grid/lattice?"))
    return false;
  return true;
}

// Relies on DeleteElement having checked the index. The single objects ignore it and are reset or
// switched off in place, as they have no array to shrink.
void Remove(ModelState& st, int typeId, int index) {
  ModelStore& m = st.model;
  switch (typeId) {
    case MomentPoint:
      m.MomentPoint.Defined = false;
      return;
    case TransportMesh:
      modTransportSetup::DeleteTransportMesh(st);
      return;
    case TransportGrid:
      modTransportSetup::DeleteTransportGrid(st);
      return;
    case ContourMask:
      m.Solution.ContourMaskEnabled = false;
      m.Solution.ContourMask = PolygonRecord{};
      return;
    case GeorefPoints:
      m.GeorefPoints.nDefined = 0.0;
      return;
    default:
      // Every type held in an array; the others (the aquifer, the far field) remove nothing.
      modElementRecords::DeleteElem(st, typeId, index);
      return;
  }
}

void ResetMapSelection(const ModelState& st) {
  frm_GraphicsWindowInterface* map = st.windows.graphicsWindow;
  if (map == nullptr) return;
  map->SetDrawType(0);
  map->SetPickInd(-1);
  map->SetPickNode(-1);
  map->SetPickPoint(-1);
}

// Sorts the selection by element index, the type and node of each entry moving with it.
void SortByIndex(const ModelState& st, std::vector<SelectionEntry>& selection) {
  const int n = static_cast<int>(selection.size());
  std::vector<int> indices, types, nodes;
  for (const SelectionEntry& e : selection) {
    indices.push_back(e.Index);
    types.push_back(e.Type);
    nodes.push_back(e.Node);
  }
  // The three parallel arrays are reordered together, so position i still describes one entry when
  // the selection is rebuilt from them.
  modCommonFunctions::HeapsortGroup(st, indices, types, nodes, n);
  for (std::size_t i = 0; i < selection.size(); ++i) selection[i] = {types[i], indices[i], nodes[i]};
}

}  // namespace

void DeleteElement(ModelState& st, int typeId, int index, bool confirm, bool skipTree) {
  if (!Confirmed(st, typeId, confirm)) return;
  if (index < 0 || index >= ElementCount(st, typeId)) return;
  Remove(st, typeId, index);
  // Reached only after the range check, so a rejected index cannot lower the counter.
  if (IsFlowElementType(typeId)) --st.model.ElementCounter;
  ResetMapSelection(st);
  if (!skipTree) UpdateObjectTree(st, typeId);
}

void DeleteElementGroup(ModelState& st) {
  std::vector<SelectionEntry>& selection = st.model.SelectionList;
  if (selection.empty()) return;
  SortByIndex(st, selection);
  if (!AskYesNo(st, "Are you sure you wish to delete selected element(s) and/or object(s)?")) return;

  // An object selected twice is deleted once: a second deletion would hit its successor.
  std::vector<SelectionEntry> targets;
  for (const SelectionEntry& e : selection) {
    const bool seen = std::any_of(targets.begin(), targets.end(), [&](const SelectionEntry& t) {
      return t.Type == e.Type && t.Index == e.Index;
    });
    if (!seen) targets.push_back(e);
  }
  // A copy of the whole store, taken after the sort and before the first removal; restoring it
  // also brings back the selection, in sorted order.
  const ModelStore before = st.model;
  try {
    // With indices 2, 5 and 5 of one type, targets holds 2 and 5, and 5 goes first. Removing 2
    // first would shift the old 5 to 4, and index 5 would then mean another object.
    for (auto it = targets.rbegin(); it != targets.rend(); ++it)
      DeleteElement(st, it->Type, it->Index, false, true);
  } catch (const std::exception&) {
    st.model = before;
    MsgBox(st, "Error in module DeleteElementGroup");
    return;
  }
  ClearSelection(st);
  UpdateObjectTree(st, 0);
}

void DeleteAllOfType(ModelState& st, int typeId) {
  // The mode must be set before the picks, because Pick adds to the multi-selection only in group
  // editing.
  if (st.windows.graphicsWindow != nullptr) st.windows.graphicsWindow->SetScreenmode(16);
  SelectAllOfType(st, typeId);
  DeleteElementGroup(st);
}

void ApplyConsistentHead(ModelState& st, int typeId, int index, int node, double head) {
  if (typeId == River) modRiverNodes::ChangeHeads(st, index, node, head);
  else if (typeId == Lake) modLakeNodes::ChangeHead(st, index, head);
}

}  // namespace korvane::modEditElements
