// The screen modes of editing: editing (2) and group editing (16) with their picks and drags,
// the rectangle (3, 17), the pan (6, 18), the thumbnail drag (13, 19) and the redraw pending
// after a resize (8); and the table of every mode's handler.
#include "mapwindow/modes/screenmodehandler.h"

#include "mapwindow/frm_GraphicsWindow.h"
#include "mapwindow/modes/modehandlers.h"
#include "mapwindow/modZoom.h"
#include "model/ElementDialogsInterface.h"
#include "model/modEditElementsCreate.h"
#include "model/modEditElementsNodes.h"
#include "geometry/modGeometryPoint.h"
#include "model/elementtypes.h"
#include "platform/picture.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace korvane {

namespace {

using namespace mousebutton;
// Compared with the whole shift argument, not as a bit, so a value such as 3 (shift plus another
// bit) does not count as a shift pick.
constexpr int kShift = 1;

// Moves interior point `part` of a recharge zone or a smoothly varying inhomogeneity.
void MoveInteriorPoint(ModelState& st, int typeId, int index, int part, double x, double y) {
  // Stays null for any other type or an index out of range, and the call then ends without moving
  // anything.
  std::vector<PointRecord>* points = nullptr;
  int count = 0;
  if (typeId == ElementType::AreaSink && index >= 0 && index < st.model.AreaSinks.Count()) {
    points = &st.model.AreaSinks[index].ControlPoints;
    count = st.model.AreaSinks[index].ControlPointCount;
  } else if (typeId == ElementType::SmoothInhom && index >= 0 && index < st.model.SmoothInhoms.Count()) {
    points = &st.model.SmoothInhoms[index].ControlPoints;
    count = st.model.SmoothInhoms[index].ControlPointCount;
  }
  // The stored count and the vector's length can differ, so the smaller one limits part: with a
  // count of 5 but 3 points held, part 3 is refused instead of being read past the end.
  count = std::min(count, points != nullptr ? static_cast<int>(points->size()) : 0);
  if (points == nullptr || part < 0 || part >= count) return;
  modGeometry::MovePointNode(st, (*points)[part], x, y);
}

// A picked node takes precedence: PickPart counts only while PickNode is -1, and only for the two
// types that MoveInteriorPoint handles.
bool InteriorPointPicked(const GraphicsWindow& map) {
  return map.PickNode == -1 && map.PickPart != -1 &&
         (map.PickType == ElementType::AreaSink || map.PickType == ElementType::SmoothInhom);
}

// Entering 2 or 16: an existing element is edited, nothing is picked.
bool EnterEditing(GraphicsWindow& map) {
  ModelState& st = map.state();
  // MapKeyPress and MapDeleteKey test this flag, so without it the editing keys and Delete would
  // do nothing in modes 2 and 16.
  st.model.EditingExistingElement = true;
  map.SetMapPointer(GraphicsWindow::kDefaultPointer);
  map.control("cmdDeleteElem").enabled = true;
  // The pick is emptied on every entry, so a key or a drag cannot act on an element picked before
  // the mode changed.
  map.PickIndex = -1;
  map.DrawType = 0;
  map.PickType = 0;
  map.PickNode = -1;
  map.PickPart = -1;
  return true;
}

// A move without the left button ends any drag: the pick's mark then goes to the place of the
// node it marks. While the drag lasts, the place where the node was picked stays the anchor
// that a short jitter returns to.
void FollowPickedNode(GraphicsWindow& map) {
  // The index is checked again because the picked element may have been deleted since the press,
  // for example with Backspace.
  if (map.PickType == 0 || map.PickType == ElementType::Aquifer || (map.PickNode == -1 && map.PickPart == -1) ||
      !map.InIndexRange(map.PickType, map.PickIndex))
    return;
  double x = map.PickX, y = map.PickY;
  modEditElements::GetElementNodeCoords(map.state(), map.PickType, map.PickIndex, map.PickNode, map.PickPart, x, y);
  // The comparison is exact on purpose: once the mark has taken the node's coordinates, further
  // moves without the button end here, so a finished drag costs one redraw and not one for each
  // move.
  if (x == map.PickX && y == map.PickY) return;
  map.PickX = x;
  map.PickY = y;
  map.Redraw("MouseUp", 0);
}

// The left press picks, moves with the left button held drag the picked node or interior point,
// and the release, arriving as a move without that button, settles the mark. The right press opens
// the dialog of what an earlier left press picked.
class EditMode : public ScreenModeHandler {
 public:
  bool Activate(GraphicsWindow& map) override { return EnterEditing(map); }
  void Press(GraphicsWindow& map, int button, int, double x, double y) override {
    if (button == kLeft) {
      map.SelectElement(x, y, false);
      map.Redraw("MouseDown", 0);
    } else if (button == kRight && map.PickType != 0) {
      // ShowElementDialog is given only the type, so the element itself has to be named first.
      modEditElements::SetDialogElement(map.state(), map.PickType, map.PickIndex);
      modEditElements::ShowElementDialog(map.state(), map.PickType);
    }
  }
  void Move(GraphicsWindow& map, int button, int, double x, double y) override {
    if (!Held(button, kLeft)) {
      FollowPickedNode(map);
      return;
    }
    ModelState& st = map.state();
    if (map.PickNode == -1) {
      if (!InteriorPointPicked(map)) return;
      MoveInteriorPoint(st, map.PickType, map.PickIndex, map.PickPart, x, y);
      map.Redraw("MouseMove", 0);
      return;
    }
    // Snapping comes before the jitter test, so a snap target closer to the pick than the
    // tolerance is dropped again. With the pick at (100, 100) and a tolerance of 5, a point at
    // (102, 103) is about 3.6 away and goes back to (100, 100), while (103, 104) is exactly 5 away
    // and is kept.
    SnapToNode(map, x, y);
    // A short jitter leaves the node where it was.
    if (std::hypot(x - map.PickX, y - map.PickY) < st.view.PickTolerance) {
      x = map.PickX;
      y = map.PickY;
    }
    modEditElements::MoveElementNode(st, map.PickType, map.PickIndex, map.PickNode, x, y);
  }
};

// Works like EditMode on the nodes marked in SelectionList, but without node snapping, and its
// right press draws a selection rectangle instead of opening a dialog.
class GroupEditMode : public ScreenModeHandler {
 public:
  bool Activate(GraphicsWindow& map) override { return EnterEditing(map); }
  void Press(GraphicsWindow& map, int button, int shift, double x, double y) override {
    ModelState& st = map.state();
    for (SelectionEntry& entry : st.model.SelectionList) entry.Node = -1;
    // Holds only while this press is handled; it is cleared at the end so that later SelectElement
    // calls, such as the one in SnapToNode, do not inherit it.
    map.ShiftPick = shift == kShift;
    if (button == kLeft) {
      map.SelectElement(x, y, false);
      map.Redraw("MouseDown", 0);
    } else if (button == kRight) {
      // RectangleDragMode returns to OldMode on release, so 16 is stored here to bring the user
      // back to group editing.
      map.SetOldMode(16);
      map.WindowPurpose = GraphicsWindow::kGroupSelectionPurpose;
      map.WindowColor = SelectionWindowColor(st);
      map.SetScreenmode(17);
      map.SetWindow(0, x, y);
    }
    map.ShiftPick = false;
  }
  void Move(GraphicsWindow& map, int button, int, double x, double y) override {
    if (!Held(button, kLeft)) {
      FollowPickedNode(map);
      return;
    }
    ModelState& st = map.state();
    // The threshold follows the symbol size, not PickTolerance: with a SymbolSize of 6 it is
    // 7.998, so a move of 5 returns to the pick and one of 10 counts.
    if (std::hypot(x - map.PickX, y - map.PickY) < 1.333 * st.view.SymbolSize) {
      x = map.PickX;
      y = map.PickY;
    }
    // The press reset every node, so only the node it picked moves.
    for (const SelectionEntry& entry : st.model.SelectionList)
      if (entry.Node != -1) modEditElements::MoveElementNode(st, entry.Type, entry.Index, entry.Node, x, y);
    if (map.PickPart == -1) return;
    if (InteriorPointPicked(map)) {
      MoveInteriorPoint(st, map.PickType, map.PickIndex, map.PickPart, x, y);
      map.Redraw("MouseMove", 0);
    } else if (map.PickType == ElementType::MomentPoint) {
      // The moment point is addressed as index 0, node 0, whatever PickIndex and PickNode hold.
      modEditElements::MoveElementNode(st, ElementType::MomentPoint, 0, 0, x, y);
      map.Redraw("MouseMove", 0);
    }
  }
};

class RectangleArmedMode : public ScreenModeHandler {
 public:
  void Press(GraphicsWindow& map, int button, int, double x, double y) override {
    if (button != kLeft && button != kRight) return;
    // Fixes the first corner; the drag mode moves the opposite one and hands over the last
    // position on release.
    map.SetWindow(0, x, y);
    map.SetScreenmode(17);
  }
};

class RectangleDragMode : public ScreenModeHandler {
 public:
  void Move(GraphicsWindow& map, int button, int, double x, double y) override {
    // Either button alone drags. Both together (3) match neither branch, so the rectangle waits
    // unchanged until one is let go.
    if (button == kLeft || button == kRight) {
      map.MoveWindowNode(x, y);
    } else if (button == 0) {
      // The old mode comes back before the final corner is handed over; in the reverse order it
      // would overwrite any mode that SetWindow sets.
      map.SetScreenmode(map.OldMode);
      map.SetWindow(1, x, y);
    }
  }
};

class PanArmedMode : public ScreenModeHandler {
 public:
  void Press(GraphicsWindow& map, int button, int, double x, double y) override {
    if (button != kLeft) return;
    map.ClearViewingWindow();
    const platform::Picture* picture = map.state().graphics.targets[1];
    const platform::PictureScale scale = picture != nullptr ? picture->Scale() : platform::PictureScale{};
    // The anchor is an offset from the picture's corner, not a map position: with left at 1000, a
    // press at 1250 stores 250. The picture's scale may shift during the drag, and an offset stays
    // comparable where a map coordinate would not.
    map.PanAnchorX = x - scale.left;
    map.PanAnchorY = y - scale.top;
    map.SetScreenmode(18);
  }
};

class PanDragMode : public ScreenModeHandler {
 public:
  void Move(GraphicsWindow& map, int button, int, double x, double y) override {
    if (Held(button, kLeft)) {
      modZoom::DragView(map, x, y);
      map.Redraw("MouseMove", 0);
      return;
    }
    // StartPan remembers the current mode as the old one, so mode 18 must be left first, or the
    // next release would return to 18. Calling StartPan again keeps the tool armed for another pan
    // and saves the window just reached as the previous one.
    map.SetScreenmode(map.OldMode);
    map.Redraw("MouseMove", 1);
    modZoom::StartPan(map);
  }
};

// Reacts to moves on the thumbnail only; moves on the map do nothing in this mode. Unlike the pan,
// it is not armed again after the release.
class ThumbnailDragMode : public ScreenModeHandler {
 public:
  void ThumbnailMove(GraphicsWindow& map, int button, double x, double y) override {
    // Tested for equality, so pressing a second button during the drag ends it just as a release
    // does.
    if (button == kLeft) {
      modZoom::DragView(map, x, y);
      map.Redraw("GForm:picThumbnail_MouseMove", 0);
      return;
    }
    map.SetScreenmode(map.OldMode);
    map.SetThumbnailPointer(GraphicsWindow::kDefaultPointer);
    map.Redraw("GForm:picThumbnail_MouseMove", 1);
  }
};

class RedrawPendingMode : public ScreenModeHandler {
 public:
  // A resize is no step of the user's work: the hint in the status bar (the welcome at start,
  // the hint of the tool in use) stays.
  bool Activate(GraphicsWindow&) override { return false; }
  void Move(GraphicsWindow& map, int, int, double, double) override {
    // The first move over the map, with or without a button, does the pending redraw and hands the
    // window back to the mode that was active before.
    map.Redraw("MouseMove", 2);
    map.SetScreenmode(map.OldMode);
  }
};

}  // namespace

std::unique_ptr<ScreenModeHandler> MakeScreenModeHandler(int mode) {
  switch (mode) {
    case 1: return MakeCreationArmedMode();
    case 2: return std::make_unique<EditMode>();
    case 3: return std::make_unique<RectangleArmedMode>();
    case 4: return MakeInteriorPointMode();
    case 5: return MakeCaptureZoneMode();
    case 6: return std::make_unique<PanArmedMode>();
    case 8: return std::make_unique<RedrawPendingMode>();
    case 9: return MakeCrossSectionMode();
    case 11: return MakePointValuesMode();
    case 12: return MakeDigitisingMode();
    case 14: return MakeGridEditingMode();
    case 15: return MakeQuickTrackMode();
    case 16: return std::make_unique<GroupEditMode>();
    case 17: return std::make_unique<RectangleDragMode>();
    case 18: return std::make_unique<PanDragMode>();
    case 19: return std::make_unique<ThumbnailDragMode>();
    case 20: return MakeSketchMode();
    case 21: return MakeMeshPaintMode(false);
    case 22: return MakeMeshPaintMode(true);
    // Modes 0, 7, 10 and 13 also end here. The base handler ignores every event, and the result is
    // never null, so MapPress, MapMove and MapKey can call the handler without a test.
    default: return std::make_unique<ScreenModeHandler>();
  }
}

}  // namespace korvane
