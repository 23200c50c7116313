// The screen modes whose entry effects or handlers are built: editing (2) and group editing
// (16) with their picks, the rectangle (3, 17), the pan (6, 18), the thumbnail drag (13, 19),
// the redraw pending after a resize (8), and the entry effects of the capture-zone choice (5),
// of digitising (12) and of the grid editing (14). Every other mode takes no press, move or
// key yet.
#include "mapwindow/modes/screenmodehandler.h"

#include "mapwindow/frm_GraphicsWindow.h"
#include "mapwindow/modZoom.h"
#include "model/ElementDialogsInterface.h"
#include "model/modEditElementsCreate.h"
#include "platform/picture.h"

namespace korvane {

namespace {

constexpr int kLeft = 1;
constexpr int kRight = 2;
constexpr int kShift = 1;

bool Held(int button, int which) { return (button & which) != 0; }

// Entering 2 or 16: an existing element is edited, nothing is picked.
bool EnterEditing(GraphicsWindow& map) {
  ModelState& st = map.state();
  st.model.EditingExistingElement = true;
  map.SetMapPointer(GraphicsWindow::kDefaultPointer);
  map.control("cmdDeleteElem").enabled = true;
  map.PickIndex = -1;
  map.DrawType = 0;
  map.PickType = 0;
  map.PickNode = -1;
  map.PickPart = -1;
  return true;
}

class EditMode : public ScreenModeHandler {
 public:
  bool Activate(GraphicsWindow& map) override { return EnterEditing(map); }
  void Press(GraphicsWindow& map, int button, int, double x, double y) override {
    if (button == kLeft) {
      map.SelectElement(x, y, false);
      map.Redraw("MouseDown", 0);
    } else if (button == kRight && map.PickType != 0) {
      modEditElements::SetDialogElement(map.state(), map.PickType, map.PickIndex);
      modEditElements::ShowElementDialog(map.state(), map.PickType);
    }
  }
};

class GroupEditMode : public ScreenModeHandler {
 public:
  bool Activate(GraphicsWindow& map) override { return EnterEditing(map); }
  void Press(GraphicsWindow& map, int button, int shift, double x, double y) override {
    ModelState& st = map.state();
    for (SelectionEntry& entry : st.model.SelectionList) entry.Node = -1;
    map.ShiftPick = shift == kShift;
    if (button == kLeft) {
      map.SelectElement(x, y, false);
      map.Redraw("MouseDown", 0);
    } else if (button == kRight) {
      map.SetOldMode(16);
      map.WindowPurpose = GraphicsWindow::kGroupSelectionPurpose;
      map.WindowColor = st.colours.ScreenColor == kWhite ? kBlack : kWhite;
      map.SetScreenmode(17);
      map.SetWindow(0, x, y);
    }
    map.ShiftPick = false;
  }
};

class RectangleArmedMode : public ScreenModeHandler {
 public:
  void Press(GraphicsWindow& map, int button, int, double x, double y) override {
    if (button != kLeft && button != kRight) return;
    map.SetWindow(0, x, y);
    map.SetScreenmode(17);
  }
};

class RectangleDragMode : public ScreenModeHandler {
 public:
  void Move(GraphicsWindow& map, int button, int, double x, double y) override {
    if (button == kLeft || button == kRight) {
      map.MoveWindowNode(x, y);
    } else if (button == 0) {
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
    map.SetScreenmode(map.OldMode);
    map.Redraw("MouseMove", 1);
    modZoom::StartPan(map);
  }
};

class ThumbnailDragMode : public ScreenModeHandler {
 public:
  void ThumbnailMove(GraphicsWindow& map, int button, double x, double y) override {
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
  void Move(GraphicsWindow& map, int, int, double, double) override {
    map.Redraw("MouseMove", 2);
    map.SetScreenmode(map.OldMode);
  }
};

class CaptureZoneMode : public ScreenModeHandler {
 public:
  bool Activate(GraphicsWindow& map) override {
    map.SetMapPointer(GraphicsWindow::kDefaultPointer);
    return true;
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
};

class GridEditingMode : public ScreenModeHandler {
 public:
  bool Activate(GraphicsWindow& map) override {
    if (ElementDialogsInterface* dialogs = map.state().windows.elementDialogs)
      dialogs->ShowDialog("frmGridEdit", false);
    return true;
  }
};

}  // namespace

std::unique_ptr<ScreenModeHandler> MakeScreenModeHandler(int mode) {
  switch (mode) {
    case 2: return std::make_unique<EditMode>();
    case 3: return std::make_unique<RectangleArmedMode>();
    case 5: return std::make_unique<CaptureZoneMode>();
    case 6: return std::make_unique<PanArmedMode>();
    case 8: return std::make_unique<RedrawPendingMode>();
    case 12: return std::make_unique<DigitisingMode>();
    case 14: return std::make_unique<GridEditingMode>();
    case 16: return std::make_unique<GroupEditMode>();
    case 17: return std::make_unique<RectangleDragMode>();
    case 18: return std::make_unique<PanDragMode>();
    case 19: return std::make_unique<ThumbnailDragMode>();
    default: return std::make_unique<ScreenModeHandler>();
  }
}

}  // namespace korvane
