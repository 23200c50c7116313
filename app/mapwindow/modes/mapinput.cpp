// What every press and move on the map goes through before its mode sees it: the orthogonal
// constraint of digitising, the grid snap of digitising and editing; and the steps of every
// move: the cursor position and its coordinates in the status bar, the focus that the object
// tree asked for, the pop-out frames, the cross-section line. Also the double click, the keys
// and the capture-zone switch of a well.
#include <algorithm>
#include <cmath>
#include <string>

#include "common/messages.h"
#include "drawing/modGridOutputSampling.h"
#include "geometry/modGeometryExtents.h"
#include "mapwindow/frm_GraphicsWindow.h"
#include "mapwindow/modes/modehandlers.h"
#include "model/frm_MainInterface.h"
#include "model/elementtypes.h"
#include "model/modEditElementsCreate.h"
#include "platform/picture.h"
#include "platform/vbruntime.h"

namespace korvane {

namespace {

// A step from the last fixed node is kept vertical or horizontal, whichever is longer; a tie
// is vertical.
void Orthogonal(const GraphicsWindow& map, double& x, double& y) {
  if (std::abs(y - map.LastNodeY) >= std::abs(x - map.LastNodeX))
    x = map.LastNodeX;
  else
    y = map.LastNodeY;
}

void ShowCursorCoordinates(const ModelState& st, double x, double y) {
  if (st.windows.mainWindow == nullptr) return;
  st.windows.mainWindow->SetCoordinatePanels("x:  " + vb::Format(x, "0.0###"), "y:  " + vb::Format(y, "0.0###"));
}

}  // namespace

void GraphicsWindow::MapPress(int button, int shift, double x, double y) {
  if (ScreenMode == 12 && OrthoMode &&
      (DrawingMode == GeometryClass::Polyline || DrawingMode == GeometryClass::Polygon ||
       DrawingMode == GeometryClass::Segment))
    Orthogonal(*this, x, y);
  if ((ScreenMode == 12 || ScreenMode == 2) && GridSnapMode) modGridOutput::SnapToGrid(st_, x, y, x, y);
  // A press that fails ends there: the entry point of the map's press puts back the state as
  // it was before the press and tells the user.
  Handler(ScreenMode).Press(*this, button, shift, x, y);
  if (platform::Picture* picture = st_.graphics.targets[1]) picture->Refresh();
}

void GraphicsWindow::MapMove(int button, int shift, double rawX, double rawY) {
  double x = rawX;
  double y = rawY;
  if ((ScreenMode == 2 || ScreenMode == 12 || ScreenMode == 20) && OrthoMode) Orthogonal(*this, x, y);
  if ((ScreenMode == 12 || ScreenMode == 2) && GridSnapMode) modGridOutput::SnapToGrid(st_, rawX, rawY, x, y);
  CursorX = x;
  CursorY = y;
  if (modGeometry::IsInsideExtents(st_.view.ViewWindow, x, y)) ShowCursorCoordinates(st_, x, y);
  if (!HasFocus && FocusRequested) {
    TakeFocus();
    FocusRequested = false;
  }
  bool framesChanged = false;
  for (const char* frame : {"fraExtraElements", "fraExtraParticles"}) {
    ControlState& c = control(frame);
    if (c.visible) {
      c.visible = false;
      framesChanged = true;
    }
  }
  if (framesChanged) ApplyControls();
  UpdateCrossHair(x, y);
  Handler(ScreenMode).Move(*this, button, shift, x, y);
}

void GraphicsWindow::UpdateCrossHair(double x, double y) {
  frmViewXSectionInterface* viewer = tools.crossSection;
  const bool showing = ScreenMode == 9 && viewer != nullptr && !viewer->IsPaused();
  const bool horizontal = viewer != nullptr && viewer->Orientation();
  const bool wasVisible = lnCrossHair[0].visible || lnCrossHair[1].visible;
  lnCrossHair[0].visible = showing && horizontal;
  lnCrossHair[1].visible = showing && !horizontal;
  if (ScreenMode != 9) {
    if (wasVisible) ShowCrossHair();
    return;
  }
  const platform::Picture* picture = st_.graphics.targets[1];
  const platform::PictureScale s = picture != nullptr ? picture->Scale() : platform::PictureScale{};
  lnCrossHair[0].x1 = s.left;
  lnCrossHair[0].x2 = s.left + s.width;
  lnCrossHair[0].y1 = lnCrossHair[0].y2 = y;
  lnCrossHair[1].x1 = lnCrossHair[1].x2 = x;
  lnCrossHair[1].y1 = s.top;
  lnCrossHair[1].y2 = s.top + s.height;
  ShowCrossHair();
  if (viewer != nullptr) viewer->XSectRedraw(x, y);
}

void GraphicsWindow::MapKey(int key) {
  MapKeyPress(*this, key);
  Handler(ScreenMode).Key(*this, key);
}

void GraphicsWindow::MapKeyDown(int keyCode, int /*shift*/) {
  constexpr int kDeleteKey = 46;
  if (keyCode == kDeleteKey) MapDeleteKey(*this);
}

void GraphicsWindow::MapDoubleClick() {
  if (ScreenMode != 2 || PickType == 0 || PickType == ElementType::Aquifer) return;
  modEditElements::SetDialogElement(st_, PickType, PickIndex);
  modEditElements::ShowElementDialog(st_, PickType);
}

// Only a picked well has a capture zone to switch.
void GraphicsWindow::CZset() {
  if (PickType != ElementType::Well || PickIndex < 0 || PickIndex >= st_.model.Wells.Count()) return;
  WellRecord& well = st_.model.Wells[PickIndex];
  if (well.CaptureZone) {
    well.CaptureZone = false;
  } else {
    well.CaptureZone = true;
    for (;;) {
      const double n = vb::Val(InputBox(st_, "Num. Of Particles:", "Capture Zone", std::to_string(well.CaptureParticles)));
      if (n >= 0.0) {
        // Bounded as the capture-all count is: a count past it would not fit the well's number.
        well.CaptureParticles = static_cast<int>(std::min(vb::RoundHalfEven(n), 2.0e9));
        break;
      }
      MsgBox(st_, "Negative number of particles. Please Retry.");
    }
  }
  Redraw("Gform::CZSet", 0);
  WellHit = false;
}

}  // namespace korvane
