// The map's redraw: the background kept between redraws and rebuilt at levels 1 and 2, the
// grid overlays, every element in the layer order with its label, the highlight of the pick
// and the multi-selection, the snap marker and the thumbnail.
#include <algorithm>
#include <cmath>
#include <type_traits>

#include "common/modGraphicsOutput.h"
#include "drawing/modEditElementsDraw.h"
#include "drawing/modGridOutputPlots.h"
#include "geometry/modGeometryBlob.h"
#include "geometry/modGeometryCircle.h"
#include "geometry/modGeometryEllipse.h"
#include "geometry/modGeometryExtents.h"
#include "geometry/modGeometryGridFrame.h"
#include "geometry/modGeometryPoint.h"
#include "geometry/modGeometryPolygon.h"
#include "geometry/modGeometryPolyline.h"
#include "geometry/modGeometrySegment.h"
#include "mapwindow/frmGW_ContourInfo.h"
#include "mapwindow/frm_GraphicsWindow.h"
#include "model/frm_ObjectManagerInterface.h"
#include "model/modEditElements.h"
#include "model/modEditElementsExtents.h"
#include "model/modEditElementsFlags.h"
#include "model/modEditElementsGeometry.h"
#include "model/modEditElementsNames.h"

namespace korvane {

namespace {

using namespace ElementType;

// How an element of a type in the layer table is labelled.
enum class Label { None, Flag, ObservationSwitch, Always };

// The position in the table is the drawing order, so moving a row changes which objects cover
// which. The type also selects the count, the drawing and the labelling in the drawLayers lambda
// of Redraw.
struct Layer {
  int type;
  Label label;
};

// Redraw draws this group before the rectangle of screen mode 17, so that rectangle lies over
// these elements and beneath those of kSecondGroup.
constexpr Layer kFirstGroup[] = {
    {PolyInhom, Label::Flag}, {MLInhom, Label::Flag}, {CirInhom, Label::Flag},
    {MLCirInhom, Label::Flag}, {EllInhom, Label::Flag},
};

// Drawn after kFirstGroup, so these elements end up on top of it. A type belongs in one table
// only, or Redraw would draw it twice and list it twice in drawnTypes.
constexpr Layer kSecondGroup[] = {
    {FESubModel, Label::None},    {AreaSink, Label::Flag},
    {CirAreaSink, Label::Flag},   {Well, Label::Flag},
    {River, Label::Flag},         {ThinInhom, Label::Flag},
    {PilotPoint, Label::Flag},    {RBFInhom, Label::Flag},
    {Qnorm, Label::Flag},         {NoFlow, Label::Flag},
    {HorWell, Label::Flag},       {BaseInhom, Label::Flag},
    {SmoothInhom, Label::Flag},   {Headwater, Label::None},
    {SourceZone, Label::Flag},    {EllSourceZone, Label::Flag},
    {PlaneSource, Label::Flag},   {PointSource, Label::Flag},
    {SoilZone, Label::Flag},      {EllSoilZone, Label::Flag},
    {InjectionFront, Label::None}, {TransportMesh, Label::None},
    {MomentPoint, Label::None},   {Particle, Label::None},
    {PartCircle, Label::None},    {PartLine, Label::None},
    {HeadObs, Label::ObservationSwitch}, {BaseFlowObs, Label::ObservationSwitch},
    {GradientObs, Label::ObservationSwitch}, {ConcObs, Label::Always},
    {Borehole, Label::None},      {Lake, Label::Flag},
    {CirLake, Label::Flag},       {EllLake, Label::Flag},
    {BlobLake, Label::Flag},      {LakeObs, Label::ObservationSwitch},
    {Transect, Label::None},      {ZoneBudget, Label::None},
    {ConstraintPolygon, Label::None},
};

// The label routine of the geometry.
struct LabelDrawer {
  // Both members are references. The drawer is therefore built as a temporary inside the call in
  // DrawLabel, where the text outlives it; a stored drawer could be left pointing at a dead
  // string.
  const GeometryState& st;
  const std::string& text;
  template <class G>
  void operator()(const G& g) const {
    using T = std::decay_t<G>;
    // The record type is matched at compile time. A geometry that matches no branch still compiles
    // and simply gets no label, so a new record type has to be added here to be labelled.
    if constexpr (std::is_same_v<T, PolygonRecord>) modGeometry::PlotPolygonLabel(st, g, text);
    else if constexpr (std::is_same_v<T, PolylineRecord>) modGeometry::PlotPolylineLabel(st, g, text);
    else if constexpr (std::is_same_v<T, CircleRecord>) modGeometry::PlotCircleLabel(st, g, text);
    else if constexpr (std::is_same_v<T, PointRecord>) modGeometry::PlotPointLabel(st, g, text);
    else if constexpr (std::is_same_v<T, SegmentRecord>) modGeometry::PlotSegmentLabel(st, g, text);
    else if constexpr (std::is_same_v<T, EllipseRecord>) modGeometry::PlotEllipseLabel(st, g, text);
    else if constexpr (std::is_same_v<T, BlobRecord>) modGeometry::PlotBlobLabel(st, g, text);
  }
};

// The single objects of a layer, drawn only when they exist; the arrays by their counts.
int LayerCount(const ModelState& st, int type) {
  // The mesh and the moment point count as one object at index 0 or as none, which lets drawLayers
  // run the same index loop over them as over the element arrays.
  switch (type) {
    case TransportMesh: return st.model.Transport.Mesh.BoundaryDefined ? 1 : 0;
    case MomentPoint: return st.model.MomentPoint.Defined ? 1 : 0;
    default: return modEditElements::ElementCount(st, type);
  }
}

// Flag is asked for each element separately, while ObservationSwitch is one setting shared by all
// the observation kinds. Label::None falls to the default and gives no label.
bool Labelled(const ModelState& st, Label label, int type, int index) {
  switch (label) {
    case Label::Flag: return modEditElements::IsElementLabelled(st, type, index);
    case Label::ObservationSwitch: return st.labels.ShowObservationLabels;
    case Label::Always: return true;
    default: return false;
  }
}

// A north-up scale showing the window from its top-left corner, at least 1e-7 across.
platform::PictureScale ScaleOf(const ExtentsRecord& v) {
  platform::PictureScale scale;
  // North is the larger coordinate but the picture counts downwards from its top, so the height is
  // negative. With north 500 and south 300 the top is 500 and the height -200. The limit keeps the
  // height negative and off zero for flat or reversed extents, which would otherwise mirror the
  // map or leave nothing to divide by.
  scale.height = std::min(v.south - v.north, -1e-7);
  scale.width = std::max(v.east - v.west, 1e-7);
  scale.left = v.west;
  scale.top = v.north;
  return scale;
}

}  // namespace

// Redraw needs this before it derives the symbol sizes, because it reads the height back from the
// picture's scale.
void GraphicsWindow::SetPicMainScale() {
  if (platform::Picture* picture = st_.graphics.targets[1]) picture->SetScale(ScaleOf(st_.view.ViewWindow));
}

void GraphicsWindow::ClearViewingWindow() {
  platform::Picture* picture = st_.graphics.targets[1];
  if (picture != nullptr) {
    // The kept background is dropped along with the visible drawing, so nothing of the old one
    // remains when RebuildBackground composes the next.
    picture->DropBackground();
    picture->Clear();
    picture->Refresh();
  }
  // The scale is set again after the clearing, so that whatever is drawn next lands in the
  // coordinates of the current view window.
  SetPicMainScale();
}

// Sets only the flags: the grid is turned on and each basemap hidden. The basemaps are part of the
// kept background, so the picture changes only with a redraw at level 1 or 2.
void GraphicsWindow::ResetShowSettings() {
  ShowContourGrid = true;
  for (int i = 0; i < st_.model.Basemaps.Count(); ++i) st_.model.Basemaps[i].Visible = false;
}

bool GraphicsWindow::ModelBoxTest(const ExtentsRecord& modelBox) const {
  // A model without elements keeps the box's reset values (north and east -1e8, west and south
  // 1e8), which widened by half their size on each side shrink to the point (0, 0).
  if (modGeometry::IsEmptyExtents(modelBox)) return modGeometry::IsInsideExtents(st_.view.ViewWindow, 0.0, 0.0);
  // The widened box counts elements just outside the window as near. A model reaching from 0 to
  // 100 is tested as -50 to 150, so a window starting at 140 still gets its elements drawn.
  return modGeometry::ExtentsOverlap(st_.view.ViewWindow, modelBox, 0.5);
}

// The text is built first and then passed with the geometry to LabelDrawer, which places it by the
// kind of record. Whether a label is wanted is decided beforehand by Labelled.
void GraphicsWindow::DrawLabel(int typeId, int index) {
  const std::string text = modEditElements::GetElementLabelText(st_, typeId, index);
  modEditElements::ForElementGeometry(st_, typeId, index, LabelDrawer{st_, text});
}

// Level 2 composes the raster and the topography anew from the model, while any other level puts
// back the background image already held. Basemaps and the transport mesh are then drawn over
// either. The map is disabled from the clearing until the drawing is done, so an early return
// added in between would have to enable it again.
void GraphicsWindow::RebuildBackground(int level) {
  platform::Picture* picture = st_.graphics.targets[1];
  ClearViewingWindow();
  SetMapEnabled(false);
  const ModelRecord* model = st_.workspace.ActiveModel();
  if (level == 2) {
    // A shown raster or DEM ends any armed interaction, except the digitising of an element,
    // which would otherwise be left half built in the store.
    if (Checked("chkRasterMap") && model != nullptr && model->HasRaster) {
      if (ScreenMode != 12) SetScreenmode(0);
      background_->DrawGeoreferencedImage(st_);
    }
    if (Checked("chkTopo") && model != nullptr && model->HasDEM) {
      if (ScreenMode != 12) SetScreenmode(0);
      background_->PlotTopography(st_, contourInfo_->FillContours);
    }
    // Runs after both images have been drawn, and also when neither was, so level 2 with both
    // boxes off goes through the same step.
    background_->SetBackgroundImageToDC(st_);
  } else {
    background_->DrawBackgroundImage(st_);
  }
  if (Checked("chkBaseMaps")) {
    for (int i = 0; i < st_.model.Basemaps.Count(); ++i) {
      if (!st_.model.Basemaps[i].Visible) continue;
      modEditElements::DrawElement(st_, Basemap, i);
      // Refreshing after each basemap shows the map growing while a long list is drawn.
      if (picture != nullptr) picture->Refresh();
    }
  }
  // The mesh goes into the kept background, unlike the grid and the lattice, which Redraw draws
  // each time. Showing or hiding it therefore takes a redraw at level 1, as chkTransGridShow_Click
  // requests.
  if (st_.model.Transport.Settings.TransportDiscretisation == TransportDiscretisation::Mesh && ShowTransportGrid)
    background_->DrawTransportMesh(st_);
  SetMapEnabled(true);
  if (picture != nullptr) {
    picture->Refresh();
    // Must come after the images, the basemaps and the mesh so that they are all kept, and before
    // Redraw draws any element, or old elements would stay in the background.
    picture->KeepAsBackground();
  }
}

// The crossed extent boxes of the raster, the DEM and the basemaps while the map is dragged.
void GraphicsWindow::DrawExtentBoxes() {
  const ModelRecord* model = st_.workspace.ActiveModel();
  // Draws the outline and both diagonals, so a box standing in for an image can be told from an
  // ordinary rectangle.
  const auto crossed = [&](const ExtentsRecord& r, Colour colour) {
    modGeometry::PlotExtents(st_, r, colour);
    modGraphicsOutput::DrawLine(st_, r.west, r.north, r.east, r.south, colour);
    modGraphicsOutput::DrawLine(st_, r.west, r.south, r.east, r.north, colour);
  };
  if (model != nullptr && Checked("chkTopo") && model->HasDEM) crossed(model->DEMExtents, st_.grids.TopographyGrid.ContourColor);
  if (model != nullptr && Checked("chkRasterMap") && model->HasRaster) crossed(model->RasterExtents, kBlack);
  if (Checked("chkBaseMaps")) {
    for (int i = 0; i < st_.model.Basemaps.Count(); ++i) {
      const BasemapRecord& b = st_.model.Basemaps[i];
      // Each box takes the line colour of its own basemap, which keeps overlapping maps apart
      // while dragging.
      if (b.Visible) crossed(b.MapData.Extents, b.LineColor);
    }
  }
}

// Level 0 draws over the background as it is, level 1 rebuilds it from the held image, and level 2
// rebuilds it from the model's raster and DEM. The reason text is not used. The order of the steps
// below is the stacking order on the map.
void GraphicsWindow::Redraw(const std::string& /*reason*/, int level) {
  platform::Picture* picture = st_.graphics.targets[1];
  SetPicMainScale();
  const double height = picture != nullptr ? std::abs(picture->Scale().height) : 0.0;
  // Symbols are sized in map units as a share of the window height, so they look equally large at
  // any zoom. A window 1000 units high gives 5, one 200 high gives 1.
  st_.view.SymbolSize = height / 200.0;
  // A larger sensitivity gives a smaller tolerance: at a height of 1000, a value of 50 gives 20
  // units and 100 gives 10. The lower limit prevents a division by zero.
  st_.view.PickTolerance = height / std::max(st_.snapPick.SnapSensitivity, 0.0001);
  modGraphicsOutput::SetOutputTarget(st_, 1);
  ExtentsRecord modelBox;
  modEditElements::ModelExtent(st_, modelBox);
  if (picture != nullptr) {
    picture->SetBackColour(st_.colours.ScreenColor);
    picture->Clear();
  }
  // Collects afresh the types with at least one object drawn. It stays empty when the model lies
  // too far from the window for its layers to be drawn.
  drawnTypes.clear();
  const bool modelOpen = !st_.workspace.Models.empty();
  // Level 2 without an open model rebuilds nothing, whereas level 1 rebuilds in any case.
  const bool rebuilt = level == 1 || (level == 2 && modelOpen);
  if (rebuilt) RebuildBackground(level);

  // The boxes stand in for the images only while those are not drawn: the full redraw that ends
  // the pending mode after a resize draws the images themselves, and no box may cross them.
  if (!rebuilt && (ScreenMode == 18 || ScreenMode == 19 || (ScreenMode == 8 && modelOpen))) DrawExtentBoxes();
  const SolutionOptions& solution = st_.model.Solution;
  if (ShowContourGrid && modGeometry::ExtentsOverlap(solution.GridWindow, st_.view.ViewWindow, 0.0))
    modGridOutput::DrawGridLattice(st_, solution.GridResolution, solution.GridWindow, st_.colours.GridLineColor);
  // Decides for the contour mask, both layer groups, the highlights and the snap marker together,
  // so a view far from the model skips the walk through its elements.
  const bool nearModel = ModelBoxTest(modelBox);
  if (nearModel && solution.ContourMaskEnabled) modEditElements::DrawElement(st_, ContourMask, 0);

  const TransportSettings& transport = st_.model.Transport.Settings;
  // The lattice and grid lines are pale on a white screen and dark on any other colour.
  const Colour gridColour = st_.colours.ScreenColor == kWhite ? RGB(244, 202, 228) : RGB(128, 0, 0);
  if (ShowTransportGrid) {
    const GridFrame& grid = st_.model.Transport.Grid;
    // A grid chosen but not yet dragged out has no cells to draw.
    const bool hasCells = grid.nx >= 0 && grid.ny >= 0 && grid.xs.size() > static_cast<std::size_t>(grid.nx) &&
                          grid.ys.size() > static_cast<std::size_t>(grid.ny);
    if (transport.TransportDiscretisation == TransportDiscretisation::Grid && hasCells)
      modGeometry::PlotGridFrame(st_, st_.model.Transport.Grid, gridColour, ScreenMode, solution.GridResolution,
                                 st_.model.EditingExistingElement);
    else if (transport.TransportDiscretisation == TransportDiscretisation::AnalyticWindow)
      modGridOutput::DrawGridLattice(st_, transport.AnalyticResolution, transport.AnalyticWindow, gridColour);
  }
  if (ScreenMode == 14 && tools.gridEdit != nullptr) tools.gridEdit->ShowGridEditOverlay(CursorX, CursorY);
  const FarFieldSettings& farField = st_.model.FarField;
  if (modGeometry::IsInsideExtents(st_.view.ViewWindow, farField.RefX, farField.RefY) && farField.ReferenceMode == 0)
    modEditElements::DrawElement(st_, FarField, 0);
  modEditElements::DrawElement(st_, GeorefPoints, 0);

  // Each label is drawn straight after its element, so elements later in the order can cover it.
  // The count is read once per layer, before the drawing.
  const auto drawLayers = [&](std::span<const Layer> layers) {
    for (const Layer& layer : layers) {
      const int count = LayerCount(st_, layer.type);
      if (count > 0) drawnTypes.push_back(layer.type);
      for (int i = 0; i < count; ++i) {
        modEditElements::DrawElement(st_, layer.type, i);
        if (Labelled(st_, layer.label, layer.type, i)) DrawLabel(layer.type, i);
      }
    }
  };
  if (nearModel) drawLayers(kFirstGroup);
  if (ScreenMode == 17) modGeometry::PlotExtents(st_, WindowRect, WindowColor);

  if (nearModel) {
    drawLayers(kSecondGroup);
    const int layers = st_.model.Aquifer.LayerCount;
    // The slice is updated before the slider first appears, so it is not shown with stale content.
    // Once visible it is left alone until the model has a single layer.
    if (!control("MLSlice1").visible && layers > 1) {
      UpdateMLSlice();
      control("MLSlice1").visible = true;
    } else if (layers == 1) {
      control("MLSlice1").visible = false;
    }
    control("fraLevelView").visible = layers > 1;
    // Returns to solid lines, so the highlights do not inherit a line style set while the elements
    // were drawn.
    modGraphicsOutput::SetDrawStyle(st_, platform::kSolid);
    const bool editing = ScreenMode == 2 || ScreenMode == 16;
    const double marker = static_cast<float>(st_.view.SymbolSize * 1.3333f);
    // Both editing modes highlight the single pick; mode 16 also highlights the selection list
    // below.
    if (editing && InIndexRange(PickType, PickIndex)) {
      modEditElements::HighlightElement(st_, PickType, PickIndex, PickNode, PickPart, marker);
    }
    if (ScreenMode == 16) {
      for (const SelectionEntry& e : st_.model.SelectionList) {
        // Type 0 marks an entry that holds no element.
        if (e.Type == 0) continue;
        modEditElements::HighlightElement(st_, e.Type, e.Index, e.Node, -1, marker);
      }
    }
    // The aquifer is left out because InIndexRange accepts it without checking an index; it gets
    // no circle at the pick point.
    if (editing && PickType != 0 && PickType != Aquifer && InIndexRange(PickType, PickIndex))
      modGraphicsOutput::DrawCircle(st_, PickX, PickY, st_.view.SymbolSize * 0.4, RGB(255, 0, 255));
    const double size = st_.view.SymbolSize;
    // The marker appears only while the cursor is close to the snap point: with a symbol size of
    // 5, nearer than 6 map units.
    if (st_.snapPick.SnapOn && std::hypot(SnapX - CursorX, SnapY - CursorY) < 1.2 * size) {
      modGraphicsOutput::DrawCircle(st_, SnapX, SnapY, size, st_.colours.SnapMarkerColor);
      // A second, slightly larger circle makes the ring look thicker.
      modGraphicsOutput::DrawCircle(st_, SnapX, SnapY, size * 1.1, st_.colours.SnapMarkerColor);
    }
  }

  st_.view.LegendCount = 0;
  // The main picture is refreshed while it is still the output target; DrawThumbnail switches to
  // the other picture and back.
  modGraphicsOutput::RefreshOutputTarget(st_);
  if (ThumbnailShown) DrawThumbnail();
  if (control("mnuLayerProfile").value == 1) UpdateMLSlice();
  ApplyControls();
  // The object tree marks the element the map now shows as picked.
  if (st_.windows.objectManager != nullptr) st_.windows.objectManager->HighlightSelected();
}

// The pick of an index outside its type's objects draws nothing (a stale pick after a delete).
bool GraphicsWindow::InIndexRange(int typeId, int index) const {
  if (typeId == 0) return false;
  // The aquifer passes whatever the index.
  if (typeId == Aquifer) return true;
  return index >= 0 && index < std::max(modEditElements::ElementCount(st_, typeId), 1);
}

// Drawing routines write to the current output target, so each way out of this method sets it back
// to 1. Without that, later drawing meant for the map would go to the thumbnail.
void GraphicsWindow::DrawThumbnail() {
  ExtentsRecord rect;
  modEditElements::ModelExtent(st_, rect);
  platform::Picture* thumbnail = st_.graphics.targets[2];
  if (thumbnail == nullptr) {
    modGraphicsOutput::SetOutputTarget(st_, 1);
    return;
  }
  // Written as a negated comparison so that a NaN height is caught as well as the reversed extents
  // of a model without elements.
  if (!(rect.north - rect.south > 0.0)) {
    // Nothing to show (a new model, or every element gone): an empty overview, not the picture
    // of the model shown before.
    thumbnail->SetBackColour(st_.colours.ScreenColor);
    thumbnail->Clear();
    thumbnail->Refresh();
    modGraphicsOutput::SetOutputTarget(st_, 1);
    return;
  }
  ExtentsRecord square;
  modGeometry::MakeSquareExtents(square, rect);
  // The scale covers the whole model rather than the current view, so the view window can be drawn
  // as a rectangle inside it at the end.
  thumbnail->SetScale(ScaleOf(square));
  modGraphicsOutput::SetOutputTarget(st_, 2);
  thumbnail->SetBackColour(st_.colours.ScreenColor);
  thumbnail->Clear();

  const ColourSettings& c = st_.colours;
  const bool lowerLayer = ViewLayer != 0;
  // Each element in outline with the plot routine of its geometry; `layered` kinds in the
  // other-layer style while a lower layer is on view, horizontal wells when their layer is not
  // the one on view; `enabled` kinds as enabled whatever their flag.
  const auto outlines = [&](int type, Colour colour, bool layered, bool enabled = false) {
    for (int i = 0; i < modEditElements::ElementCount(st_, type); ++i) {
      const bool disabled = !enabled && modEditElements::IsElementDisabled(st_, type, i);
      bool other = layered && lowerLayer;
      // Horizontal wells carry their own layer, so this replaces the general rule: a well in layer
      // 2 is in the other-layer style while layer 0 is on view and in the normal style while layer
      // 2 is.
      if (type == HorWell) other = st_.model.HorWells[i].Layer != ViewLayer;
      // Geometries without a branch here, points among them, leave nothing in the thumbnail.
      modEditElements::ForElementGeometry(st_, type, i, [&](const auto& g) {
        using T = std::decay_t<decltype(g)>;
        if constexpr (std::is_same_v<T, PolygonRecord>)
          modGeometry::PlotPolygon(st_, g, colour, 0, false, disabled, false, other);
        else if constexpr (std::is_same_v<T, PolylineRecord>)
          modGeometry::PlotPolyline(st_, g, colour, 0, disabled, false, other);
        else if constexpr (std::is_same_v<T, CircleRecord>)
          modGeometry::PlotCircle(st_, g, colour, 0, false, disabled, false, other, false);
        else if constexpr (std::is_same_v<T, EllipseRecord>)
          modGeometry::PlotEllipse(st_, g, colour, 0, false, disabled, false, other, false);
        else if constexpr (std::is_same_v<T, BlobRecord>)
          modGeometry::PlotBlob(st_, g, colour, false, disabled, false, other);
        else if constexpr (std::is_same_v<T, SegmentRecord>)
          modGeometry::PlotSegment(st_, g, colour, disabled, false, other);
      });
    }
  };
  outlines(FESubModel, RGB(100, 100, 100), false);
  outlines(AreaSink, c.AreaSinkColor, true);
  outlines(CirAreaSink, c.AreaSinkColor, true);
  outlines(River, c.RiverColor, true);
  outlines(Lake, c.RiverColor, true);
  outlines(CirLake, c.RiverColor, true);
  outlines(EllLake, c.RiverColor, true);
  outlines(BlobLake, c.RiverColor, true);
  for (int type : {ThinInhom, PolyInhom, MLInhom, CirInhom, RBFInhom, EllInhom, MLCirInhom})
    outlines(type, c.InhomColor, false);
  outlines(SmoothInhom, c.InhomColor, true);
  outlines(Qnorm, c.QnormColor, true);
  outlines(NoFlow, c.InhomColor, true);
  outlines(HorWell, c.WellColor, false);
  outlines(BaseInhom, c.BaseInhomColor, true);
  outlines(PoroZone, c.PorosityZoneColor, false);
  outlines(SourceZone, c.ParticleColor, true);
  // The last argument skips the disabled test, so these two kinds are outlined as enabled.
  outlines(PlaneSource, c.ParticleColor, true, true);
  outlines(InjectionFront, c.ParticleColor, true, true);
  // Drawn last so that no outline hides the rectangle marking the part the main map shows.
  modGeometry::PlotExtents(st_, st_.view.ViewWindow, RGB(255, 0, 255));
  thumbnail->Refresh();
  modGraphicsOutput::SetOutputTarget(st_, 1);
}

}  // namespace korvane
