// The map window's logic: its variables (screen mode, pick, snap target, rubber-band
// rectangle, what is shown), the entry into a screen mode, the redraw of the map in its layer
// order, picking and selection, the rectangles and the state of the window's controls. The
// window on Qt (mapwindow/ui/frm_GraphicsWindow) derives from it, forwards the mouse on the
// map and the thumbnail here and shows the control states; tests drive it without a window.
#pragma once

#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "drawing/modGraphicsOutputRaster.h"
#include "drawing/modGraphicsOutputResults.h"
#include "mapwindow/frm_GraphicsWindowLayout.h"
#include "mapwindow/mapbackground.h"
#include "mapwindow/mappanelcalls.h"
#include "mapwindow/maptools.h"
#include "model/frm_GraphicsWindowInterface.h"
#include "model/modelstate.h"
#include "platform/colour.h"

namespace korvane {

class ScreenModeHandler;
class frmGW_ContourInfo;

// The rows of the results list and the entries of the transport method list, in order.
std::span<const char* const> ResultRows();
std::span<const char* const> TransportMethodEntries();

// What a control of the window shows: enabled, visible, its value (a check box 0 or 1, a
// list's current row), its text or caption, its back colour and underline.
struct ControlState {
  bool enabled = true;
  bool visible = true;
  int value = 0;
  std::string text;
  Colour backColour = kWhite;
  bool underline = false;
};

// The controls by their names in the window ("cmdDeleteNode", "fraTransGrid(2)"), and the
// main window's menu items that the map sets ("mnuPlotDepthGrid").
using MapControls = std::map<std::string, ControlState, std::less<>>;

class GraphicsWindow : public frm_GraphicsWindowInterface {
 public:
  // Mouse pointers of the pictures.
  static constexpr int kDefaultPointer = 0;
  static constexpr int kCrossPointer = 2;
  static constexpr int kSizeAllPointer = 5;
  // What a rubber-band rectangle is for.
  static constexpr int kZoomPurpose = 1;
  static constexpr int kContourGridPurpose = 2;
  static constexpr int kTransportGridPurpose = 3;
  static constexpr int kFlowGridPurpose = 4;
  static constexpr int kGroupSelectionPurpose = 5;
  static constexpr int kLatticePurpose = 6;
  static constexpr const char* kRetryMessage =
      "Please Retry: Windows are specified by choosing a corner, holding down the mouse button, "
      "moving the mouse to the next corner, then releasing the button.";

  explicit GraphicsWindow(ModelState& st);
  ~GraphicsWindow() override;
  GraphicsWindow(const GraphicsWindow&) = delete;
  GraphicsWindow& operator=(const GraphicsWindow&) = delete;

  ModelState& state() { return st_; }
  const ModelState& state() const { return st_; }

  // The window's load: mode 0, the previous view, no pick, the layout at 11650 x 10095 twips,
  // the fixed lists, the first values of the variables and the controls.
  void Load();
  // The layout after a change of size (twips); false when the window is minimised or
  // maximised and nothing was laid out. Ends in screen mode 8 with a cleared, redrawn map.
  bool Resize(int heightTwips, int widthTwips, const ResizeContext& context);
  const MapLayout& mapLayout() const { return layout_; }

  // frm_GraphicsWindowInterface
  void Pick(int typeId, int index, int node, int point, bool snapOnly, bool& found) override;
  void SelectElement(double x, double y) override { SelectElement(x, y, false); }
  int GetScreenmode() const override { return ScreenMode; }
  void SetScreenmode(int mode) override;
  void SetDrawType(int typeId) override { DrawType = typeId; }
  int GetDrawType() const override { return DrawType; }
  void SetDrawingMode(int geometryClass) override { DrawingMode = geometryClass; }
  void SetPickType(int typeId) override { PickType = typeId; }
  int GetPickType() const override { return PickType; }
  void SetPickInd(int index) override { PickIndex = index; }
  int GetPickInd() const override { return PickIndex; }
  int GetPickNode() const override { return PickNode; }
  void SetPickNode(int node) override { PickNode = node; }
  int GetPickPoint() const override { return PickPart; }
  void SetPickPoint(int point) override { PickPart = point; }
  int GetRubberBandPurpose() const override { return WindowPurpose; }
  int GetViewLayer() const override { return ViewLayer; }
  int GetViewTimeIndex() const override { return ViewTimeIndex; }
  void Redraw(const std::string& reason, int level) override;
  void ResetButtons() override;
  void BringToFront() override {}
  void ResetViewTimeInfo() override;
  int GetPlotSpeciesIndex() const override { return PlotSpeciesIndex; }
  int GetPlotTimeIndex() const override { return PlotTimeIndex; }
  void ClearViewingWindow() override;
  void ResetShowSettings() override;
  platform::TwipsRect Placement() const override { return layout_.window; }
  // The window and its controls that need an open model: enabled with one, disabled (the
  // layer box greyed, its text hidden) without. Nothing is redrawn and no button reset.
  void EnableModelControls(bool enabled) override;
  // The overview map over the map's top-right corner, shown or hidden.
  bool IsThumbnailVisible() const override;
  void SetThumbnailVisible(bool visible) override;

  void SetOldMode(int mode) { OldMode = mode; }
  // The hit test of every kind of element at the point, in the fixed order of kinds; with
  // snapOnly only a snap target is looked for. True when anything was hit.
  bool SelectElement(double x, double y, bool snapOnly);
  // Offers a hit as the snap target: the snappable element's node, not the picked node itself.
  void PickSnap(int typeId, int index, int node, int part);
  // Every element inside WindowRect into the multi-selection.
  void SelectAllInWindow();
  // The rubber-band rectangle: stage 0 the first corner, stage 1 the second, then the
  // rectangle is applied by its purpose. MoveWindowNode drags the free corner.
  void SetWindow(int stage, double x, double y);
  void MoveWindowNode(double x, double y);
  // The aquifer layer shown: the layer buttons and text; a change redraws.
  void ChangeViewLayer(int layer);

  // The picture's scale from the view window (north up, at least 1e-7 across).
  void SetPicMainScale();
  void ClearTransparencyWindow() {}
  // The overview map: the model's elements in outline and the view window in magenta.
  void DrawThumbnail();

  // Mouse and keys: a press, a move (button 0 when none is held) and a release on the map or
  // the thumbnail, in world coordinates; a release is handled as a move without a button at
  // the release point. Button 1 left, 2 right; shift 1 the Shift key.
  void MapPress(int button, int shift, double x, double y);
  void MapMove(int button, int shift, double x, double y);
  void MapRelease(int shift, double x, double y) { MapMove(0, shift, x, y); }
  // A typed character (so upper-case letters differ from lower-case ones), and a key code
  // pressed (46 the Delete key).
  void MapKey(int key);
  void MapKeyDown(int keyCode, int shift);
  void MapDoubleClick();
  void ThumbnailPress(int button, int shift, double x, double y);
  void ThumbnailMove(int button, int shift, double x, double y);
  void ThumbnailRelease(int shift, double x, double y) { ThumbnailMove(0, shift, x, y); }

  // The side's pictures and controls; the window on Qt shows them.
  virtual void SetMapPointer(int pointer) { MapPointer = pointer; }
  virtual void SetThumbnailPointer(int pointer) { ThumbnailPointer = pointer; }
  // The map takes no input while its background is rebuilt.
  virtual void SetMapEnabled(bool enabled) { MapEnabled = enabled; }
  // Shows the control states held in `controls`.
  virtual void ApplyControls() {}

  ControlState& control(std::string_view name);
  const MapControls& controls() const { return controls_; }
  bool Checked(std::string_view name) { return control(name).value == 1; }

  // Switches the capture zone of the picked well: off without a question, on after asking the
  // number of particles.
  void CZset() override;
  void SetCaptureAllCheck(bool checked) override { chkCaptAllEnable_Click(checked); }
  // Hands the window the focus (the object tree asks for it by setting FocusRequested).
  virtual void TakeFocus() { HasFocus = true; }
  // Shows the cross-hair lines as they stand in lnCrossHair.
  virtual void ShowCrossHair() {}

  // The tools the screen modes hand over to; each may be missing.
  MapTools tools;

  // The side panels. What they call beyond the map, and the level column; each may be missing.
  MapPanelCalls* panelCalls = nullptr;
  MapLevelColumn* levelColumn = nullptr;
  // The contour settings dialog of this window (a plain one until the window gives its own).
  frmGW_ContourInfo& ContourInfoDialog() { return *contourInfo_; }
  void SetContourInfoDialog(std::unique_ptr<frmGW_ContourInfo> dialog);
  // Shows the contour settings dialog modeless, of the kind when one is given (not 0).
  void ShowContourInfo(int plotType);

  // Maps.
  void chkBaseMaps_Click();
  void chkTopo_Click();
  void chkRasterMap_Click();
  void cmdTopoCont_Click();
  void cmdBaseMapArrow_Click();
  // Elements and particles; the index of cmdElems is the type it creates.
  void cmdElems_Click(int index);
  void cmdExtraElems_Click(int index);
  void cmdElementExpand_Click();
  void cmdAddParticle_Click();
  void cmdParticleExpand_Click();
  void cmdExtraParticles_Click(int index);
  // Hides the pop-out frames (the mouse moved over the map).
  void HidePopOutFrames();
  // Editing.
  void cmdEdit_Click();
  void cmdGroupEdit_Click();
  void cmdDeleteElem_Click();
  void cmdInsertNode_Click();
  void cmdDeleteNode_Click();
  void cmdSnapOnOff_Click();
  // Solve/Calibrate and the run buttons.
  void cmdPelvane_Click();
  void cmdObservations_Click();
  void cmdSolve_Click();
  void cmdSolve2_Click();
  void cmdGrid_Click();
  void cmdTrack_Click();
  void cmdSolveGridTrack_Click();
  // The contouring grid: its window, its resolution box (the text typed) and its lattice shown.
  void cmdGridWindow_Click() { SelectGridWindow(); }
  void SelectGridWindow();
  void txtGridPrec_Change(const std::string& text);
  void chkGridShow_Click(bool checked);
  // Particles and capture zones.
  void cmdQuickTrack_Click();
  void cmdCaptZone_Click();
  void cmdDuration_Click();
  void chkCaptAllEnable_Click(bool checked);

  // The results list: its ticks by row, the plots of the ticked rows, Clear, the options button
  // beside a row (listHeight and the height of a text line in twips) and the contour settings
  // of the current row.
  std::array<bool, 9> ResultTicked{};
  void cmdPlot_Click();
  void cmdRedraw_Click();
  void lstResults_MouseMove(double y, double lineHeight, int listHeight);
  void lstResults_Click(double lineHeight, int listHeight);
  void ShowRowContourSettings();
  int OptionsButtonTop = 0;
  int OptionsButtonHeight = 0;
  // The flow output times on view.
  std::vector<std::string> ViewTimes;
  void cmbViewTime_Click(int row);
  void cmdViewTimeUp_Click();
  void cmdViewTimeDown_Click();
  void cmdTransientTimes_Click();
  // The layers.
  void cmdViewLevelUp_Click();
  void cmdViewLevelDown_Click();
  void MLSlice1_MouseDown();
  void UpdateMLSlice();
  // Shows the level column, refreshed from the aquifer, or hides it.
  void SetLevelColumnVisible(bool visible) override;

  // The transport panels.
  void cmdTransObj_Click(int index);
  void cmbTransMethod_Click(int row);
  void txtTimeStep_Change(const std::string& text);
  void cmdSelectConcWindow_Click();
  void cmdGridSelect_Click() { cmdSelectConcWindow_Click(); }
  void cmdLatticeSelect_Click();
  void cmdLatticeSelect2_Click() { cmdLatticeSelect_Click(); }
  void cmdSelectMeshBounds_Click(int index);
  void txtLatticeRes_Change(const std::string& text);
  void chkTransGridShow_Click(int index, bool checked);
  void cmdEditGrid_Click();
  void cmdSpeciesEdit_Click();
  void cmdAdvDispParams_Click();
  void cmdSorptTable_Click();
  void cmdReaction_Click();
  void cmdOutputTimes_Click();
  void cmdConcObsPt_Click();
  void cmdTransport_Click();
  void cmdSolveGridTransport_Click();
  // The concentration frame: the species and output-time lists, their steppers, the plots and
  // their contour settings, the chevron of the animation frame.
  std::vector<std::string> SpeciesRows;
  std::vector<std::string> OutputTimeRows;
  void ResetConcPlotInfo() override;
  // The Flow/Transport switch shows while the transport engine is enabled.
  void SetModeSwitchVisible(bool visible) override;
  void cmbSpecies_Click(int row);
  void cmbOutputTime_Click(int row);
  void cmdSpeciesUpDown_Click(int index);
  void cmdOutputTime_Click(int index);
  void cmdConcPlot_Click(int index);
  void cmdConcContours_Click(int index);
  void cmdAdvancedBrantle_Click();
  // The legend of the concentration plots: the colour strip (when the window has one), its five
  // labels and the units caption.
  platform::Picture* ColorStrip = nullptr;
  std::array<std::string, 5> ColorStripLabels;
  std::string TransportUnits = "mg/L";
  modGraphicsOutput::ConcentrationPlotOptions ConcentrationOptions();
  // Mass balance and the plume animation.
  void cmdMBReview_Click();
  void cmdAnimate_Click();
  void cmdAnimatePlume_Click();
  void cmdStopAnimation_Click();
  modGraphicsOutput::AnimationFrames Animation;
  // The mode switch and the wizard.
  void cmdSwitchMode_Click(int index);
  void cmdCreationWizard_Click();

  // Where the slow background layers come from; a default that draws nothing until set.
  void SetBackground(MapBackground* background) { background_ = background; }
  MapBackground* Background() const { return background_; }

  // The window's variables.
  int ScreenMode = 0;
  int OldMode = 0;
  int DrawType = 0;
  int DrawingMode = 0;
  int CreationNode = 0;
  double FirstNodeX = 0.0;
  double FirstNodeY = 0.0;
  double LastNodeX = 0.0;
  double LastNodeY = 0.0;
  int PickType = 0;
  int PickIndex = -1;
  int PickNode = -1;
  int PickPart = -1;
  double PickX = 0.0;
  double PickY = 0.0;
  double CursorX = 0.0;
  double CursorY = 0.0;
  bool ShiftPick = false;
  bool WellHit = false;
  int GridEditAction = 0;  // what a press in grid editing does: 0 add, 1 delete, 2 refine, 3 coarsen
  bool SnapFound = false;
  int SnapType = 0;
  int SnapIndex = -1;
  int SnapNode = -1;
  int SnapPart = -1;
  double SnapX = 0.0;
  double SnapY = 0.0;
  bool OrthoMode = false;
  bool GridSnapMode = false;
  bool AnimationRunning = false;
  ExtentsRecord WindowRect;
  int WindowPurpose = 0;
  Colour WindowColor = 0;
  bool TransportMode = false;
  bool ShowTransportGrid = true;
  bool ShowContourGrid = true;
  int ViewLayer = 0;
  int ViewTimeIndex = 0;
  int PlotTimeIndex = 0;
  int PlotSpeciesIndex = 0;
  double PanAnchorX = 0.0;
  double PanAnchorY = 0.0;
  bool HasFocus = false;
  bool FocusRequested = false;
  CrossHairLine lnCrossHair[2];  // 0 horizontal, 1 vertical
  bool ThumbnailShown = true;  // the main window's Thumbnail menu item is checked
  int TransportMeshNodes = 0;  // the node count of the transport mesh read last
  int MapPointer = kCrossPointer;
  int ThumbnailPointer = kDefaultPointer;
  bool MapEnabled = true;
  bool WindowEnabled = true;  // the whole window takes input (a model is open)
  Colour LevelTextColour = kBlack;  // the text of the layer box
  // The element types drawn by the last redraw, in order (one entry a type with elements).
  std::vector<int> drawnTypes;
  // Whether a pick of the type may hold the index (the aquifer always; nothing for type 0).
  bool InIndexRange(int typeId, int index) const;

 private:
  void DrawLabel(int typeId, int index);
  void DrawExtentBoxes();
  void RebuildBackground(int level);
  bool ModelBoxTest(const ExtentsRecord& modelBox) const;
  ScreenModeHandler& Handler(int mode);
  void UpdateCrossHair(double x, double y);

  ModelState& st_;
  MapLayout layout_;
  MapControls controls_;
  MapBackground defaultBackground_;
  MapBackground* background_ = &defaultBackground_;
  std::map<int, std::unique_ptr<ScreenModeHandler>> handlers_;
  std::unique_ptr<frmGW_ContourInfo> contourInfo_;
};

}  // namespace korvane
