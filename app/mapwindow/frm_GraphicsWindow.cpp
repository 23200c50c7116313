/*
 * Keeps the map window's variables and works out from them and the model how its controls look.
 * Controls are records found by name; methods change the records, and ApplyControls then shows
 * them. A change of screen mode goes through SetScreenmode, which clears shared state, resets the
 * buttons and then lets the handler of the new mode adjust the result. The thumbnail's mouse moves
 * go to the handler of the current mode.
 */
#include "mapwindow/frm_GraphicsWindow.h"

#include "mapwindow/frmGW_ContourInfo.h"

#include <algorithm>

#include "common/modCreateInputNumbers.h"
#include "platform/picture.h"
#include "geometry/modGeometryExtents.h"
#include "mapwindow/modZoom.h"
#include "mapwindow/modes/screenmodehandler.h"
#include "model/modEditElements.h"
#include "model/modEditElementsHelp.h"

namespace korvane {

namespace {

using modCreateInput::NumToText;

constexpr Colour kButtonFace = 0x8000000F;  // the system's button face colour
constexpr Colour kFlowModeColour = 0xFFC0C0;
constexpr Colour kTransportModeColour = 0x8080FF;

// The rows of the results list and the entries of the transport method list.
constexpr const char* kResultRows[] = {"Head",       "Leakage",    "Flow Vectors",  "Particles", "Head Errors",
                                       "Extraction", "Cum. Extract.", "Stream Func.", "Trans. Errs."};
// The order matters: Load and ResetButtons choose these entries by row number, 0 to 2.
constexpr const char* kTransportMethods[] = {"Eulerian", "Analytical", "MMOC"};

std::string Indexed(const char* name, int index) { return std::string(name) + "(" + std::to_string(index) + ")"; }

}  // namespace

// The dialog is given this window while the window is still being built. That works because
// contourInfo_ is the last member declared: the others exist before it and outlive it.
GraphicsWindow::GraphicsWindow(ModelState& st)
    : st_(st), contourInfo_(std::make_unique<frmGW_ContourInfo>(st, *this)) {}

// Defined here because the header only forward-declares the handler and dialog classes, and their
// unique_ptr members need the complete types to delete them.
GraphicsWindow::~GraphicsWindow() = default;

// A name not seen before gets a default record, enabled and visible with value 0, so a misspelt
// name gives no error but a new entry. Map insertion moves no existing entry, so a reference stays
// valid while other controls are looked up; ResetButtons holds editGrid that way.
ControlState& GraphicsWindow::control(std::string_view name) {
  auto it = controls_.find(name);
  if (it == controls_.end()) it = controls_.emplace(std::string(name), ControlState{}).first;
  return it->second;
}

// The handler of a mode is made on first use and then kept, so what it stores outlasts a change to
// another mode and back.
ScreenModeHandler& GraphicsWindow::Handler(int mode) {
  auto it = handlers_.find(mode);
  if (it == handlers_.end()) it = handlers_.emplace(mode, MakeScreenModeHandler(mode)).first;
  return *it->second;
}

void GraphicsWindow::Load() {
  DrawingMode = 0;
  SetScreenmode(0);
  st_.model.EditingExistingElement = false;
  SetPicMainScale();
  st_.view.PreviousViewWindow = st_.view.ViewWindow;
  DrawType = 0;
  PickIndex = 0;
  PickType = 0;
  LoadLayout(layout_);
  control("cmbTransMethod").value = 1;  // "Analytical"
  control("lstResults").value = -1;
  TransportMode = false;
  ShowTransportGrid = true;
  PlotTimeIndex = 0;
  PlotSpeciesIndex = 0;
  ViewLayer = 0;
  ViewTimeIndex = 0;
  // Starting values only: the ResetButtons call below shows MLSlice1 again for more than one layer
  // and fraTransientTime for a transient model.
  for (const char* name : {"fraConcPlot", "fraAnimate", "fraTransientTime", "MLSlice1", "fraLevelView", "cmdResults"})
    control(name).visible = false;
  control(Indexed("cmdTransObj", 0)).visible = false;  // it creates nothing
  for (const char* name : {"chkTopo", "chkRasterMap", "chkBaseMaps"}) control(name).value = 0;
  control("chkGridShow").value = 1;
  control("txtViewLevel").text = "(top)";
  ChangeViewLayer(0);
  // SetScreenmode reset the buttons before the values above were set, so they are worked out once
  // more. This also moves cmbTransMethod from row 1 to the row of the model's own method.
  ResetButtons();
}

std::span<const char* const> ResultRows() { return kResultRows; }
std::span<const char* const> TransportMethodEntries() { return kTransportMethods; }

bool GraphicsWindow::Resize(int heightTwips, int widthTwips, const ResizeContext& context) {
  ResizeContext c = context;
  // The layer count and the transient flag are taken from the model, whatever the caller put in
  // the context.
  c.layerCount = st_.model.Aquifer.LayerCount;
  c.transient = st_.model.Solution.Transient;
  if (!ResizeLayout(layout_, heightTwips, widthTwips, c)) return false;
  // The mode change runs ResetButtons, which sets MLSlice1, fraLevelView and fraTransientTime
  // without regard to the layout. The layout's answers therefore have to be applied after it.
  SetScreenmode(8);
  control("cmdResults").visible = layout_.cmdResultsVisible;
  if (layout_.MLSlice1Visible) {
    UpdateMLSlice();
    control("MLSlice1").visible = true;
  }
  if (layout_.fraLevelViewVisible) control("fraLevelView").visible = true;
  control("fraTransientTime").visible = layout_.fraTransientTimeVisible;
  ClearViewingWindow();
  Redraw("Gform::Resize", 0);
  return true;
}

void GraphicsWindow::SetScreenmode(int mode) {
  // Stored before ResetButtons runs, because the node and delete buttons depend on ScreenMode.
  ScreenMode = mode;
  control("frameGrphCtrls").enabled = true;
  control("cmdPan").enabled = true;
  SetMapPointer(kCrossPointer);
  st_.model.EditingExistingElement = false;
  AnimationRunning = false;
  ResetButtons();
  // Activation follows the resets so that the handler can override the pointer, flags and controls
  // they set. It returns whether a status hint is wanted; mode 1 takes its hint from the element
  // type being drawn, other modes from the mode number.
  const bool hint = Handler(mode).Activate(*this);
  if (hint) {
    if (mode == 1)
      modEditElements::SetStatusHint(st_, DrawType, 1, false);
    else
      modEditElements::SetStatusHint(st_, mode, 3, false);
  }
  // ResetButtons has already shown the states once; this shows what the handler changed
  // afterwards.
  ApplyControls();
}

// Sets the flags by the open model alone. The finer conditions, such as cmdTrack being off for a
// transient model, are worked out by ResetButtons.
void GraphicsWindow::EnableModelControls(bool enabled) {
  WindowEnabled = enabled;
  for (int i = 1; i <= 9; ++i) control(Indexed("cmdElems", i)).enabled = enabled;
  control(Indexed("cmdExtraElems", 8)).enabled = enabled;
  for (const char* name :
       {"cmdDuration", "cmdGridWindow", "cmdPelvane", "cmdEdit", "cmdAddParticle", "cmdGroupEdit", "cmdSnapOnOff",
        "cmdObservations", "txtGridPrec", "chkGridShow", "cmdSolve", "cmdGrid", "cmdSolve2", "cmdTrack",
        "cmdSolveGridTrack", "cmdPlot", "cmdRedraw", "cmdOptions", "fraCreate", "fraEdit", "fraInverse",
        "frameGridPrec", "fraParticles", "lblResults", "cmdElementExpand", "cmdParticleExpand", "cmdTransientTimes",
        "cmdZoomCoords", "cmdZoomIn", "cmdZoomOut", "cmdZoomPrevious", "cmdZoomToExtents", "cmdZoomToGrid",
        "cmdZoomWindow", "cmdPan", "picMode", "cmdSwitchMode(0)", "cmdSwitchMode(1)"})
    control(name).enabled = enabled;
  control("shpMode(0)").visible = enabled;
  for (const char* name : {"cmdQuickTrack", "lstResults", "lblGridPrec"}) control(name).enabled = enabled;
  // The layer box: light blue with black text, or grey with its text in the same grey.
  constexpr Colour kLayerBlue = 16761024;
  constexpr Colour kLayerGrey = 14803425;
  ControlState& level = control("txtViewLevel");
  level.backColour = enabled ? kLayerBlue : kLayerGrey;
  LevelTextColour = enabled ? kBlack : kLayerGrey;
  control("fraLevelView").backColour = level.backColour;
  ApplyControls();
}

bool GraphicsWindow::IsThumbnailVisible() const {
  // Uses find because control() would add an entry, which a const method cannot do. No entry
  // counts as visible, in line with the default of ControlState.
  const auto it = controls_.find("picThumbnail");
  return it == controls_.end() || it->second.visible;
}

void GraphicsWindow::SetThumbnailVisible(bool visible) {
  control("picThumbnail").visible = visible;
  ThumbnailShown = visible;
  ApplyControls();
}

// Derives the control states afresh from the model, the pick, the mode and the workspace, so it
// can follow a change to any of them. It also corrects window variables: ViewLayer is cut to the
// layer count and ViewTimeIndex returns to 0 when the model is not transient.
void GraphicsWindow::ResetButtons() {
  const ModelStore& m = st_.model;
  const bool basemaps = m.Basemaps.Count() > 0;
  const bool raster = m.GeorefImage.Valid;
  const bool dem = st_.grids.TopographyGrid.Loaded;
  const TransportSettings& transport = m.Transport.Settings;
  const int gridType = transport.TransportDiscretisation;
  const int layers = m.Aquifer.LayerCount;
  const int engine = m.Solution.Engine;
  const bool transient = m.Solution.Transient;
  const bool timML = st_.workspace.TimMLEnabled;

  control("picMain").enabled = true;
  control("fraMaps").enabled = basemaps || raster || dem;
  control("chkTopo").enabled = dem;
  control("chkBaseMaps").enabled = basemaps;
  control("chkRasterMap").enabled = raster;
  control("cmdTopoCont").visible = dem;
  control("cmdTopoCont").enabled = dem;
  control("cmdBaseMapArrow").visible = basemaps;
  control("mnuPlotDepthGrid").enabled = dem;
  control("mnuExportDepthGrid").enabled = dem;

  control("cmdZoomToMesh").enabled = gridType != 0;
  control("cmdZoomBasemap").enabled = basemaps || raster;
  control("cmdZoomToDEM").enabled = dem;

  // Node buttons need mode 2, a picked node and a type that has a node list; deleting a whole
  // element is also allowed in mode 16.
  const bool nodes = modEditElements::HasNodeList(PickType) && ScreenMode == 2 && PickNode != -1;
  control("cmdDeleteNode").enabled = nodes;
  control("cmdInsertNode").enabled = nodes;
  control("cmdDeleteElem").enabled = PickType != 0 && (ScreenMode == 2 || ScreenMode == 16);
  control("cmdGridWindow").enabled = true;
  control("txtGridPrec").text = NumToText(m.Solution.GridResolution);

  const bool wells = m.Wells.Count() > 0;
  control("chkCaptAllEnable").enabled = wells;
  if (!wells) control("chkCaptAllEnable").value = 0;
  // Needs at least one well and the check box off. The wells are tested separately because the
  // line above clears the box when there are none.
  control("cmdCaptZone").enabled = !(control("chkCaptAllEnable").value == 1 || !wells);

  control("cmdTrack").enabled = !transient;
  control("cmdGrid").visible = !TransportMode;
  control("cmdQuickTrack").enabled = true;
  const int row = control("lstResults").value;
  // Rows 0, 1 and 7 are Head, Leakage and Stream Func. in kResultRows. With no current row the
  // value is -1 and the button is off.
  control("cmdOptions").enabled = row == 0 || row == 1 || row == 7;
  control("picMode").enabled = true;
  control("cmdCreationWizard").visible = st_.workspace.CreationWizardRunning;
  const Colour crossHair = st_.colours.ScreenColor == kWhite ? kBlack : kWhite;
  control(Indexed("lnCrossHair", 0)).backColour = crossHair;
  control(Indexed("lnCrossHair", 1)).backColour = crossHair;

  control("fraTransCreate").visible = TransportMode;
  // The transport panels take the flow panels' places: those are not shown beneath them.
  for (const char* name : {"fraCreate", "fraInverse", "frameGridPrec", "fraParticles", "cmdTrack", "cmdSolveGridTrack"})
    control(name).visible = !TransportMode;
  // The frame index is not the grid type: type 0 shows frame 2, type 1 frame 0, type 2 frame 1,
  // and type 3 frame 3.
  control(Indexed("fraTransGrid", 2)).visible = TransportMode && gridType == 0;
  control(Indexed("fraTransGrid", 1)).visible = TransportMode && gridType == 2;
  control(Indexed("fraTransGrid", 0)).visible = TransportMode && gridType == 1;
  control(Indexed("fraTransGrid", 3)).visible = TransportMode && gridType == 3;
  control("fraTransMethod").visible = TransportMode;
  // Leaving transport mode hides this frame, but entering it does not show it.
  if (control("fraAnimate").visible && !TransportMode) control("fraAnimate").visible = false;
  for (int i = 0; i < 3; ++i) control(Indexed("chkTransGridShow", i)).value = ShowTransportGrid ? 1 : 0;
  const bool stepped = transport.TransportMethod != TransportMethod::Analytical;
  control("txtTimeStep").visible = stepped;
  control("lblTstep").visible = stepped;

  ControlState& editGrid = control("cmdEditGrid");
  editGrid.visible = TransportMode;
  editGrid.enabled = gridType != 0;
  switch (gridType) {
    case 1:
      editGrid.text = "Edit FD Grid";
      // The cast makes the multiplication run in double, so a large grid cannot overflow an
      // integer product; 50 by 40 cells give 2000.
      control("txtConcentCells").text = NumToText(static_cast<double>(m.Transport.Grid.nx) * m.Transport.Grid.ny);
      break;
    case 2:
      editGrid.text = "Edit FE Mesh";
      control("txtMeshNodes").text = NumToText(st_.model.TransportMesh.NumNodes);
      break;
    case 3:
      // Overrides the visibility set before the switch, so type 3 has no edit button even in
      // transport mode.
      editGrid.visible = false;
      control("txtLatticeRes").text = NumToText(transport.AnalyticResolution);
      break;
    default:
      control("txtConcentCells").text = "---";
      control("txtMeshNodes").text = "---";
      break;
  }

  for (const char* name : {"fraSpecies", "cmdTransport", "cmdSolveGridTransport", "fraConcPlot"})
    control(name).visible = TransportMode;
  control("cmdSolveGridTransport").enabled = engine == Engine::Ferrow;
  for (int i : {4, 5, 7}) control(Indexed("cmdTransObj", i)).enabled = true;
  control(Indexed("cmdTransObj", 3)).enabled = transport.TransportMethod == TransportMethod::Streamline;
  control("txtTimeStep").text = NumToText(transport.TransportTimeStep);
  ControlState& method = control("cmbTransMethod");
  // Four methods share row 0, so the row cannot tell which of them is set; code that needs to know
  // reads TransportMethod, as the enabling of cmdTransObj(3) does. None leaves the list without a
  // current row.
  switch (transport.TransportMethod) {
    case TransportMethod::RandomWalk:
    case TransportMethod::Streamline:
    case TransportMethod::MOC:
    case TransportMethod::Eulerian: method.value = 0; break;
    case TransportMethod::Analytical: method.value = 1; break;
    case TransportMethod::MMOC: method.value = 2; break;
    case TransportMethod::None: method.value = -1; break;
    default: break;
  }

  ControlState& flow = control(Indexed("cmdSwitchMode", 0));
  ControlState& trans = control(Indexed("cmdSwitchMode", 1));
  flow.backColour = TransportMode ? kButtonFace : kFlowModeColour;
  trans.backColour = TransportMode ? kTransportModeColour : kButtonFace;
  flow.underline = !TransportMode;
  trans.underline = TransportMode;
  control(Indexed("shpMode", 0)).visible = !TransportMode;
  control(Indexed("shpMode", 1)).visible = TransportMode;

  // Cut before the ChangeViewLayer call below: layer 3 in a model of two layers becomes 1. That
  // call then sees no change, so it sets the level buttons and text without redrawing.
  ViewLayer = std::min(ViewLayer, layers - 1);
  control("fraLevelView").visible = layers > 1 && (st_.workspace.BetaMenusShown || timML);
  for (const char* name : {"mnuMLInhoms", "mnuMLInhom", "mnuMLCirInhom", "mnuMLEllInhom"}) control(name).visible = timML;
  control(Indexed("cmdExtraElems", 4)).visible = timML;
  control(Indexed("cmdExtraElems", 5)).visible = timML;
  control(Indexed("cmdExtraElems", 6)).enabled = engine == Engine::Ferrow;
  control(Indexed("cmdExtraElems", 7)).visible = true;
  control(Indexed("cmdExtraElems", 7)).enabled = engine == Engine::Ferrow || engine == Engine::TimML;
  control(Indexed("cmdExtraElems", 8)).visible = engine == Engine::Tovel || engine == Engine::Ferrow;
  control("cmdElementExpand").visible = true;
  control("MLSlice1").visible = layers > 1;
  control("mnuLayerProfile").value = layers > 1 ? 1 : 0;
  control("fraTransientTime").visible = transient;
  if (!transient) ViewTimeIndex = 0;
  ChangeViewLayer(ViewLayer);
  ApplyControls();
}

// Layers count from 0 while the text counts from 1, so layer 2 shows 3 and layer 0 shows (top). A
// layer outside the aquifer is ignored, leaving everything as it was.
void GraphicsWindow::ChangeViewLayer(int layer) {
  const int layers = st_.model.Aquifer.LayerCount;
  if (layer < 0 || layer > layers - 1) return;
  const int old = ViewLayer;
  ViewLayer = layer;
  control("cmdViewLevelUp").enabled = ViewLayer < layers - 1;
  control("cmdViewLevelDown").enabled = ViewLayer > 0;
  control("txtViewLevel").text = ViewLayer == 0 ? "(top)" : NumToText(ViewLayer + 1);
  // The buttons and text above are refreshed even for the same layer, which ResetButtons relies
  // on; the slice, the level column and the map follow only a real change.
  if (old != ViewLayer) {
    UpdateMLSlice();
    if (levelColumn != nullptr) levelColumn->SetSelectedLevel(ViewLayer);
    Redraw("GForm::ChangeViewLayer", 0);
  }
}

void GraphicsWindow::ThumbnailPress(int button, int /*shift*/, double x, double y) {
  // Only the left button starts a pan, and a press during one (mode 19) is ignored, which keeps
  // the anchor of the pan in progress.
  if (button != 1 || ScreenMode == 19) return;
  if (!modGeometry::IsInsideExtents(st_.view.ViewWindow, x, y)) return;
  modZoom::StartThumbnailPan(*this);
  ClearViewingWindow();
  const platform::Picture* thumbnail = st_.graphics.targets[2];
  const platform::PictureScale scale = thumbnail != nullptr ? thumbnail->Scale() : platform::PictureScale{};
  // The anchor is an offset from the thumbnail's left and top edges, not a world position: x 130
  // with the left edge at 100 gives 30. It is stored before mode 19 is entered, so it is ready
  // when that handler activates.
  PanAnchorX = x - scale.left;
  PanAnchorY = y - scale.top;
  SetScreenmode(19);
}

void GraphicsWindow::ThumbnailMove(int button, int /*shift*/, double x, double y) {
  Handler(ScreenMode).ThumbnailMove(*this, button, x, y);
}

}  // namespace korvane
