// The keys typed on the map: Esc cancels a creation (the element is deleted unasked) or leaves
// any other mode, f finishes a line or ring, o and s switch the orthogonal constraint and the
// grid snap (each switching the other off), and while an existing element is edited the
// editing keys delete, insert and remove nodes, clear the pick, disable, enable and label.
// The typed character is compared, so upper-case letters do nothing.
#include "mapwindow/frm_GraphicsWindow.h"
#include "mapwindow/modes/modehandlers.h"
#include "model/elementtypes.h"
#include "model/modEditElements.h"
#include "model/modEditElementsCreate.h"
#include "model/modEditElementsDelete.h"
#include "model/modEditElementsFlags.h"
#include "model/modEditElementsNodes.h"
#include "model/windowcalls.h"

namespace korvane {

namespace {

constexpr int kBackspace = 8;
constexpr int kEsc = 27;
constexpr const char* kKeyReason = "GForm::picMain_KeyPress";

void DeleteSelected(GraphicsWindow& map) {
  ModelState& st = map.state();
  if (map.ScreenMode == 16) {
    modEditElements::DeleteElementGroup(st);
    UpdateObjectTree(st, 0);
  } else {
    const int type = map.PickType;
    modEditElements::DeleteElement(st, type, map.PickIndex, true, true);
    UpdateObjectTree(st, type);
  }
}

// The keys of an existing element's editing; false for a key that does nothing.
bool EditingKey(GraphicsWindow& map, int key) {
  ModelState& st = map.state();
  const bool group = map.ScreenMode == 16;
  switch (key) {
    case kBackspace:
      DeleteSelected(map);
      return true;
    case '=':
      if (!group) modEditElements::InsertElementNode(st, map.PickType, map.PickIndex, map.PickNode, 0.0, 0.0);
      return true;
    case '-':
      if (group) return true;
      if (map.PickNode != -1)
        modEditElements::DeleteElementNode(st, map.PickType, map.PickIndex, map.PickNode);
      else if (map.PickPart != -1)
        modEditElements::DeleteElementPoint(st, map.PickType, map.PickIndex, map.PickPart);
      return true;
    case 'c':
      if (group) modEditElements::ClearSelection(st);
      map.PickType = 0;
      map.PickIndex = -1;
      map.PickNode = -1;
      map.PickPart = -1;
      return true;
    case 'd':
    case 'e':
      if (group) {
        modEditElements::SetSelectionDisabled(st, key == 'd');
        UpdateObjectTree(st, 0);
      } else {
        modEditElements::SetElementDisabled(st, map.PickType, map.PickIndex, key == 'd');
        UpdateObjectTree(st, map.PickType);
      }
      return true;
    case 'l':
      if (group)
        modEditElements::SetSelectionLabel(st, true);
      else
        modEditElements::SetElementLabel(st, map.PickType, map.PickIndex, true);
      return true;
    default:
      return false;
  }
}

}  // namespace

void MapKeyPress(GraphicsWindow& map, int key) {
  ModelState& st = map.state();
  const bool digitising = map.ScreenMode == 12;
  if (key == kEsc && digitising) {
    const int type = map.DrawType;
    map.SetScreenmode(0);
    modEditElements::DeleteElement(st, type, modEditElements::ElementUpperBound(st, type), false, true);
    UpdateObjectTree(st, type);
    map.Redraw(kKeyReason, 0);
    st.model.EditingExistingElement = false;
  } else if (key == 'f' && digitising) {
    namespace gc = GeometryClass;
    if (map.DrawingMode == gc::Polygon || (map.DrawingMode == gc::Polyline && map.CreationNode > 0)) {
      FinishCreation(map);
      map.Redraw(kKeyReason, 0);
    }
  } else if (key == 'f' && map.ScreenMode == 4) {
    modEditElements::ShowElementDialog(st, map.DrawType);
    map.SetScreenmode(0);
  } else if (key == kEsc) {
    map.SetScreenmode(0);
    map.SetMapEnabled(true);
    map.PickType = 0;
    map.PickIndex = -1;
    map.DrawType = 0;
    modEditElements::ClearSelection(st);
    UpdateObjectTree(st, 0);
    map.Redraw(kKeyReason, 0);
    st.model.EditingExistingElement = false;
    map.OrthoMode = false;
    map.GridSnapMode = false;
  } else if (key == 'o') {
    map.OrthoMode = !map.OrthoMode;
    if (map.OrthoMode) map.GridSnapMode = false;
  } else if (key == 's') {
    map.GridSnapMode = !map.GridSnapMode;
    if (map.GridSnapMode) map.OrthoMode = false;
  }
  if (st.model.EditingExistingElement && EditingKey(map, key)) map.Redraw(kKeyReason, 0);
}

void MapDeleteKey(GraphicsWindow& map) {
  if (!map.state().model.EditingExistingElement) return;
  DeleteSelected(map);
  map.Redraw(kKeyReason, 0);
}

}  // namespace korvane
