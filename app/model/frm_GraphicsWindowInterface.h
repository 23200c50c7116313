// What the core calls of the map window. The map window implements it; tests give a recording
// double.
#pragma once

#include <string>

#include "geometry/modGeometryHitTest.h"
#include "platform/twips.h"

namespace korvane {

// Pick, which the hit tests report to, comes from geometry's PickReceiver.
class frm_GraphicsWindowInterface : public PickReceiver {
 public:
  // Hit-tests every element at the point with the pick tolerance; in screen mode 16 every
  // element hit goes into the multi-selection.
  virtual void SelectElement(double x, double y) = 0;

  // The interaction mode; setting it also sets the tool buttons, the cursor and the mode's hint.
  virtual int GetScreenmode() const = 0;
  virtual void SetScreenmode(int mode) = 0;
  // The element type being created or digitised (0 none) and the geometry class it is
  // digitised in.
  virtual void SetDrawType(int typeId) = 0;
  virtual int GetDrawType() const = 0;
  virtual void SetDrawingMode(int geometryClass) = 0;
  // The picked element: its type and index (-1 when nothing is picked); setting the index
  // makes the element of this index (of the pick type) the picked one.
  virtual void SetPickType(int typeId) = 0;
  virtual int GetPickType() const = 0;
  virtual void SetPickInd(int index) = 0;
  virtual int GetPickInd() const = 0;
  // The selected node and interior data point of the picked element; -1 none.
  virtual int GetPickNode() const = 0;
  virtual void SetPickNode(int node) = 0;
  virtual int GetPickPoint() const = 0;
  virtual void SetPickPoint(int point) = 0;
  // What the rectangle of the rubber-band mode is for (1 zoom window, 2 contour plotting
  // window, 3 concentration grid extents, 4 flow grid, 5 group selection, 6 analytic plotting
  // window, 7 image extents).
  virtual int GetRubberBandPurpose() const = 0;
  // The aquifer layer on view, 0 the top layer.
  virtual int GetViewLayer() const = 0;
  // The flow output time that the map shows (0-based).
  virtual int GetViewTimeIndex() const { return 0; }
  // The species and the transport output time of the map's concentration plots (0-based).
  virtual int GetPlotSpeciesIndex() const { return 0; }
  virtual int GetPlotTimeIndex() const { return 0; }
  // Redraws the whole map. Option 1 first repaints the stored background, 2 first re-renders
  // the background layers, any other value draws over the kept background; the reason is for
  // tracing only.
  virtual void Redraw(const std::string& reason, int option) = 0;
  // Sets the tool buttons back to the map's plain state (no tool pressed).
  virtual void ResetButtons() = 0;
  // Brings the map window to the front and gives it the focus.
  virtual void BringToFront() = 0;
  // Rebuilds the list of view times from the model's output times.
  virtual void ResetViewTimeInfo() = 0;
  // Refills the species and output-time lists of the concentration panel from the model.
  virtual void ResetConcPlotInfo() {}
  // Shows or hides the flow/transport mode switch.
  virtual void SetModeSwitchVisible(bool /*visible*/) {}

  // The window's place and size in twips (relative to the main window's client area) and its
  // height and width; a size the window cannot take raises an error.
  virtual platform::TwipsRect Placement() const { return {}; }
  virtual void SetHeight(int /*twips*/) {}
  virtual void SetWidth(int /*twips*/) {}
  // Gives the map the input focus (while it is visible).
  virtual void SetFocus() {}
  // Clears the map picture and its thumbnail and resets the picture's scale.
  virtual void ClearViewingWindow() {}
  // The view controls of a new model: layer, species and output time shown 0, no result
  // selected in the result list, the grid shown, the grid resolution box showing the text,
  // topography and basemaps unticked, no node picked.
  virtual void ResetViewControls(const std::string& /*gridResolution*/) {}
  // Sets what is shown of the results back to the map's defaults.
  virtual void ResetShowSettings() {}
  // Sets the "Capture All" check box; clearing it runs its click handler, which switches
  // capture zones for all wells off and enables the capture-zone button.
  virtual void SetCaptureAllCheck(bool /*checked*/) {}
  // Switches the capture zone of the picked well (the object tree's "Add Capture Zone").
  virtual void CZset() {}

  // What the main window and the object tree set of the map window: the controls that need a
  // model, the object tree's having the focus (ObjectTreeActive), the thumbnail and the level
  // column shown, the re-layout after either changed, and the purpose of the next rubber band.
  virtual void EnableModelControls(bool /*enabled*/) {}
  virtual void SetObjectTreeActive(bool /*active*/) {}
  virtual bool IsThumbnailVisible() const { return false; }
  virtual void SetThumbnailVisible(bool /*visible*/) {}
  virtual void SetLevelColumnVisible(bool /*visible*/) {}
  virtual void CallResizeSubroutine() {}
  virtual void SetRubberBandPurpose(int /*purpose*/) {}
};

}  // namespace korvane
