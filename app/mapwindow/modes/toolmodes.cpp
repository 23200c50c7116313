// The map as the input surface of the tools: the capture-zone toggle (5), the cross-section
// viewer (9), the point value viewer (11), the grid editor (14), QuickTrack (15), free
// sketching (20) and the painting (21) and filling (22) of mesh property groups. A tool whose
// window is not there leaves its mode doing nothing.
#include "common/modGraphicsOutput.h"
#include "mapwindow/frm_GraphicsWindow.h"
#include "mapwindow/modes/modehandlers.h"
#include "model/ElementDialogsInterface.h"
#include "model/elementtypes.h"

namespace korvane {

namespace {

using namespace mousebutton;

// A left click selects the element under the pointer and calls CZset when the pick is then a well
// that was hit. Other buttons are ignored.
class CaptureZoneMode : public ScreenModeHandler {
 public:
  bool Activate(GraphicsWindow& map) override {
    map.SetMapPointer(GraphicsWindow::kDefaultPointer);
    return true;
  }
  void Press(GraphicsWindow& map, int button, int, double x, double y) override {
    if (button != kLeft) return;
    // Has to run before the test below, so that PickType and WellHit are read as they stand after
    // this click and not as an earlier selection left them.
    map.SelectElement(x, y, false);
    if (map.PickType == ElementType::Well && map.WellHit) map.CZset();
  }
};

// Ignores where the click fell: the right button sets the opposite of the viewer's current
// orientation, and any other button goes to PauseUnpause.
class CrossSectionMode : public ScreenModeHandler {
 public:
  void Press(GraphicsWindow& map, int button, int, double, double) override {
    frmViewXSectionInterface* viewer = map.tools.crossSection;
    if (viewer == nullptr) return;
    if (button == kRight)
      viewer->SetOrientation(!viewer->Orientation());
    else
      viewer->PauseUnpause();
  }
};

class PointValuesMode : public ScreenModeHandler {
 public:
  void Press(GraphicsWindow& map, int button, int, double, double) override {
    frmViewPointValuesInterface* viewer = map.tools.pointValues;
    if (button == kLeft) {
      if (viewer != nullptr) viewer->Pause(!viewer->IsPaused());
      return;
    }
    // Any button but the left ends the mode by going to screen mode 0, and does so even without a
    // viewer window; the null test guards only the Hide that follows.
    map.SetScreenmode(0);
    if (viewer != nullptr) viewer->Hide();
  }
  // Passes on each pointer position without looking at the pause state, so what a move means
  // during a pause is up to the viewer.
  void Move(GraphicsWindow& map, int, int, double x, double y) override {
    if (map.tools.pointValues != nullptr) map.tools.pointValues->MoveValues(x, y);
  }
};

class GridEditingMode : public ScreenModeHandler {
 public:
  // Returns true even when there is no dialogs interface to open the editor. Press reads
  // tools.gridEdit anew at each click, so it copes with an editor that is not there.
  bool Activate(GraphicsWindow& map) override {
    if (ElementDialogsInterface* dialogs = map.state().windows.elementDialogs)
      dialogs->ShowDialog("frmGridEdit", false);
    return true;
  }
  void Press(GraphicsWindow& map, int button, int, double x, double y) override {
    frmGridEditInterface* editor = map.tools.gridEdit;
    if (editor == nullptr || button == 0) return;
    // The action depends on GridEditAction and not on the button: with the value 2, a click with
    // any button refines at (x, y). A value outside 0 to 3 edits nothing, yet the editor still
    // comes to the front.
    switch (map.GridEditAction) {
      case 0: editor->AddEditingGrid(x, y); break;
      case 1: editor->DeleteEditingGrid(x, y); break;
      case 2: editor->RefineEditingGrid(x, y); break;
      case 3: editor->CoarsenEditingGrid(x, y); break;
      default: break;
    }
    editor->BringToFront();
  }
  void Move(GraphicsWindow& map, int, int, double, double) override { map.Redraw("MouseMove", 0); }
};

class QuickTrackMode : public ScreenModeHandler {
 public:
  void Press(GraphicsWindow& map, int button, int, double x, double y) override {
    // The button is handed over with the point, so that the tracker can tell the buttons apart.
    if (button != 0 && map.tools.tracking != nullptr) map.tools.tracking->QuickTrack(x, y, button);
  }
};

// Draws a freehand line out of short segments. PickX and PickY hold the end of the last one: a
// press at (0, 0) followed by moves to (3, 1) and (5, 4) draws (0, 0)-(3, 1) and then (3, 1)-(5,
// 4). The segments themselves are not stored here.
class SketchMode : public ScreenModeHandler {
 public:
  void Press(GraphicsWindow& map, int button, int, double x, double y) override {
    if (button != kLeft) return;
    map.PickX = x;
    map.PickY = y;
  }
  void Move(GraphicsWindow& map, int button, int, double x, double y) override {
    if (!Held(button, kLeft)) return;
    const ModelState& st = map.state();
    modGraphicsOutput::SetDrawWidth(st, 2);
    modGraphicsOutput::DrawLine(st, map.PickX, map.PickY, x, y, SelectionWindowColor(st));
    map.PickX = x;
    map.PickY = y;
    // Puts the width back to 1, so that later drawing does not inherit the sketch's width of 2.
    modGraphicsOutput::SetDrawWidth(st, 1);
  }
};

// One class serves both mesh modes. With fill_ set only a press acts; without it a drag paints
// too, as Move calls Paint for every point it is given while the left or right button is down.
class MeshPaintMode : public ScreenModeHandler {
 public:
  explicit MeshPaintMode(bool fill) : fill_(fill) {}
  void Press(GraphicsWindow& map, int button, int, double x, double y) override { Paint(map, button, x, y); }
  void Move(GraphicsWindow& map, int button, int, double x, double y) override {
    if (!fill_ && (button == kLeft || button == kRight)) Paint(map, button, x, y);
  }

 private:
  void Paint(GraphicsWindow& map, int button, double x, double y) {
    frmMeshPropEditInterface* editor = map.tools.meshPropEdit;
    const int subModel = map.GetPickInd();
    // The picked index must name an existing submodel: with a Count of 3, the indices 0 to 2 pass
    // and -1 or 3 ends the call before the editor is asked for anything.
    if (editor == nullptr || subModel < 0 || subModel >= map.state().model.FESubModels.Count()) return;
    if (button != kLeft && button != kRight) return;
    int group = editor->CurrentGroup();
    // The right button paints the background group of the chosen group's property type.
    if (button == kRight) group = editor->GroupPropertyType(subModel, group);
    if (fill_) {
      editor->FillGroupAtPoint(x, y, subModel, group);
      // A fill can change many elements, so -1 has them all redrawn, where painting redraws just
      // the one under the pointer.
      editor->DrawMeshPropertyGroups(subModel, -1);
    } else {
      editor->SetElementGroupAtPoint(x, y, subModel, group);
      // Off the mesh there is nothing painted to draw (-1 would name every element).
      const int element = editor->FindMeshElement(subModel, x, y);
      if (element >= 0) editor->DrawMeshPropertyGroups(subModel, element);
    }
    if (platform::Picture* picture = map.state().graphics.targets[1]) picture->Refresh();
    editor->BringToFront();
  }
  bool fill_;
};

}  // namespace

// The mode classes are local to this file, so other code creates them through these functions and
// owns the handler it gets back.
std::unique_ptr<ScreenModeHandler> MakeCaptureZoneMode() { return std::make_unique<CaptureZoneMode>(); }
std::unique_ptr<ScreenModeHandler> MakeCrossSectionMode() { return std::make_unique<CrossSectionMode>(); }
std::unique_ptr<ScreenModeHandler> MakePointValuesMode() { return std::make_unique<PointValuesMode>(); }
std::unique_ptr<ScreenModeHandler> MakeGridEditingMode() { return std::make_unique<GridEditingMode>(); }
std::unique_ptr<ScreenModeHandler> MakeQuickTrackMode() { return std::make_unique<QuickTrackMode>(); }
std::unique_ptr<ScreenModeHandler> MakeSketchMode() { return std::make_unique<SketchMode>(); }
// False gives the painting mode (21), true the filling mode (22).
std::unique_ptr<ScreenModeHandler> MakeMeshPaintMode(bool fill) { return std::make_unique<MeshPaintMode>(fill); }

}  // namespace korvane
