// Digitising elements on the map: the first press creates the element (mode 1 to 12), every
// further press fixes the floating node, the right button, a release or a key finishes it, and
// the dialog of the type opens; mode 4 adds the interior points that a dialog asks for.
#include "common/messages.h"
#include "mapwindow/frm_GraphicsWindow.h"
#include "mapwindow/modes/modehandlers.h"
#include "model/elementtypes.h"
#include "model/modEditElements.h"
#include "model/modEditElementsCreate.h"
#include "model/modEditElementsNodes.h"

namespace korvane {

namespace {

using namespace mousebutton;
namespace gc = GeometryClass;

bool IsNodeList(int drawingMode) {
  return drawingMode == gc::Polyline || drawingMode == gc::Polygon || drawingMode == gc::Segment ||
         drawingMode == gc::Blob;
}

int Last(GraphicsWindow& map) { return modEditElements::ElementUpperBound(map.state(), map.DrawType); }

// The right press in modes 1 and 12. The first node is forgotten only when the element was
// finished, so that a polygon refused for too few nodes still closes on its own first node.
void RightPress(GraphicsWindow& map) {
  const bool refused = map.DrawingMode == gc::Polygon && map.CreationNode < 2;
  FinishCreation(map);
  if (refused) return;
  map.FirstNodeX = 0.0;
  map.FirstNodeY = 0.0;
}

class CreationArmedMode : public ScreenModeHandler {
 public:
  void Press(GraphicsWindow& map, int button, int, double x, double y) override {
    ModelState& st = map.state();
    if (button == kRight) {
      RightPress(map);
      return;
    }
    if (button != kLeft) return;
    const int type = map.DrawType;
    if (IsNodeList(map.DrawingMode)) {
      // The snap is looked for at the press itself: one found by an earlier move may name a node
      // that is gone (the ring of a mesh boundary drawn anew), whose coordinates cannot be read.
      SnapToNode(map, x, y);
      map.FirstNodeX = map.LastNodeX = x;
      map.FirstNodeY = map.LastNodeY = y;
      modEditElements::CreateElement(st, type);
      map.CreationNode = 0;
      modEditElements::AddCreationNode(st, type, 0, x, y);
      map.CreationNode = 1;
      modEditElements::AddCreationNode(st, type, 1, x, y);
      map.SetScreenmode(12);
    } else if (map.DrawingMode == gc::Point) {
      modEditElements::CreateElement(st, type);
      modEditElements::AddCreationNode(st, type, 0, x, y);
      modEditElements::ShowElementDialog(st, type);
    } else if (map.DrawingMode == gc::Circle || map.DrawingMode == gc::Ellipse) {
      modEditElements::CreateElement(st, type);
      modEditElements::AddCreationNode(st, type, 0, x, y);
      if (map.DrawingMode == gc::Ellipse) map.CreationNode = 1;
      map.SetScreenmode(12);
    }
  }
  void Move(GraphicsWindow& map, int, int, double x, double y) override {
    const int g = map.DrawingMode;
    if (g != gc::Polyline && g != gc::Polygon && g != gc::Segment && g != gc::Point) return;
    if (SnapToNode(map, x, y)) map.Redraw("MouseMove", 0);
  }
};

// While an element is digitised the tools are greyed and the creation hint stays.
class DigitisingMode : public ScreenModeHandler {
 public:
  bool Activate(GraphicsWindow& map) override {
    map.control("frameGrphCtrls").enabled = false;
    map.control("cmdPan").enabled = false;
    return false;
  }
  void Press(GraphicsWindow& map, int button, int, double x, double y) override {
    ModelState& st = map.state();
    if (button == kRight) {
      RightPress(map);
      return;
    }
    if (button != kLeft) return;
    const int type = map.DrawType;
    if (IsNodeList(map.DrawingMode)) {
      if (map.DrawingMode == gc::Segment && map.CreationNode == 1) {
        map.Redraw("GForm:MouseDown", 0);
        map.SetScreenmode(1);
        modEditElements::ShowElementDialog(st, type);
        map.CreationNode = 0;
        return;
      }
      // The floating node stops where the button went down, also when no move brought it
      // there (a click without a move would otherwise leave a corner twice, a side of length 0).
      SnapToNode(map, x, y);
      modEditElements::MoveElementNode(st, type, Last(map), map.CreationNode, x, y);
      ++map.CreationNode;
      map.LastNodeX = x;
      map.LastNodeY = y;
      modEditElements::AddCreationNode(st, type, map.CreationNode, x, y);
    } else if (map.DrawingMode == gc::Ellipse) {
      if (map.CreationNode == 1) {
        modEditElements::AddCreationNode(st, type, 1, x, y);
        map.CreationNode = 2;
      } else {
        modEditElements::ShowElementDialog(st, type);
        map.SetScreenmode(1);
        map.CreationNode = 0;
      }
    }
  }
  void Move(GraphicsWindow& map, int button, int, double x, double y) override {
    ModelState& st = map.state();
    const int type = map.DrawType;
    SnapToNode(map, x, y);
    if (IsNodeList(map.DrawingMode) || map.DrawingMode == gc::Ellipse) {
      if (button == 0) modEditElements::MoveElementNode(st, type, Last(map), map.CreationNode, x, y);
    } else if (map.DrawingMode == gc::Circle) {
      if (Held(button, kLeft)) {
        modEditElements::AddCreationNode(st, type, 1, x, y);
        map.Redraw("MouseMove", 0);
      } else if (button == 0) {
        modEditElements::AddCreationNode(st, type, 1, x, y);
        map.SetScreenmode(1);
        modEditElements::ShowElementDialog(st, type);
      }
    }
  }
};

class InteriorPointMode : public ScreenModeHandler {
 public:
  void Press(GraphicsWindow& map, int button, int, double x, double y) override {
    if (button == kLeft) {
      modEditElements::AddElementPoint(map.state(), map.DrawType, x, y);
      map.Redraw("MouseDown", 0);
    } else if (button == kRight) {
      modEditElements::ShowElementDialog(map.state(), map.DrawType);
      map.SetScreenmode(0);
    }
  }
  void Move(GraphicsWindow& map, int, int, double x, double y) override { SnapToNode(map, x, y); }
};

}  // namespace

bool SnapToNode(GraphicsWindow& map, double& x, double& y) {
  ModelState& st = map.state();
  if (!st.snapPick.SnapOn) return false;
  map.SelectElement(x, y, true);
  if (!map.SnapFound) return false;
  modEditElements::GetElementNodeCoords(st, map.SnapType, map.SnapIndex, map.SnapNode, -1, x, y);
  map.CursorX = x;
  map.CursorY = y;
  return true;
}

bool FinishCreation(GraphicsWindow& map) {
  ModelState& st = map.state();
  const int type = map.DrawType;
  if (map.DrawingMode == gc::Polygon) {
    if (map.CreationNode < 2) {
      MsgBox(st, "Not Enough Nodes for polygon");
      return false;
    }
    ++map.CreationNode;
    map.SetScreenmode(1);
    modEditElements::AddCreationNode(st, type, map.CreationNode, map.FirstNodeX, map.FirstNodeY);
    int floating = map.CreationNode - 1;
    modEditElements::DeleteElementNode(st, type, Last(map), floating);
    map.Redraw("MouseDown", 0);
    modEditElements::ShowElementDialog(st, type);
    map.CreationNode = 0;
    return true;
  }
  if ((map.DrawingMode == gc::Polyline || map.DrawingMode == gc::Blob) && map.CreationNode > 0) {
    int floating = map.CreationNode;
    modEditElements::DeleteElementNode(st, type, Last(map), floating);
    map.Redraw("MouseDown", 0);
    map.SetScreenmode(1);
    modEditElements::ShowElementDialog(st, type);
    map.CreationNode = 0;
    return true;
  }
  return false;
}

std::unique_ptr<ScreenModeHandler> MakeCreationArmedMode() { return std::make_unique<CreationArmedMode>(); }
std::unique_ptr<ScreenModeHandler> MakeDigitisingMode() { return std::make_unique<DigitisingMode>(); }
std::unique_ptr<ScreenModeHandler> MakeInteriorPointMode() { return std::make_unique<InteriorPointMode>(); }

}  // namespace korvane
