// The map window's logic: entering the screen modes, the redraw, picking and selection, the
// rubber-band rectangles and the state of the controls.
#include "mapwindow/frm_GraphicsWindow.h"

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "mapfixture.h"
#include "mapwindow/modZoom.h"

namespace korvane::testing {
namespace {

using namespace ElementType;
using ModeTest = MapFixture;
using RedrawTest = MapFixture;
using PickTest = MapFixture;
using RectangleTest = MapFixture;

// --- Screen modes -------------------------------------------------------------------------

TEST_F(ModeTest, EnteringEditingClearsThePickAndMarksAnExistingElementEdited) {
  // The pick is filled first so that its clearing shows. An empty pick has type 0 but index, node
  // and part -1, because 0 is a valid index.
  map.PickType = Well;
  map.PickIndex = 3;
  map.PickNode = 0;
  map.PickPart = 1;
  map.DrawType = Lake;
  for (int mode : {2, 16}) {
    map.SetScreenmode(mode);
    EXPECT_EQ(map.PickType, 0);
    EXPECT_EQ(map.PickIndex, -1);
    EXPECT_EQ(map.PickNode, -1);
    EXPECT_EQ(map.PickPart, -1);
    EXPECT_EQ(map.DrawType, 0);
    EXPECT_TRUE(st.model.EditingExistingElement);
    EXPECT_EQ(map.MapPointer, GraphicsWindow::kDefaultPointer);
    EXPECT_TRUE(map.control("cmdDeleteElem").enabled);
  }
  // Panning stands for the modes outside editing: entering it takes the edited mark away and
  // brings the cross pointer back.
  map.SetScreenmode(6);
  EXPECT_FALSE(st.model.EditingExistingElement);
  EXPECT_EQ(map.MapPointer, GraphicsWindow::kCrossPointer);
}

// Mode 1 arms the drawing of a new element and writes the creation hint; mode 12, with the
// digitising under way, leaves that hint standing and disables the tools until mode 1 returns.
TEST_F(ModeTest, DigitisingKeepsTheCreationHintAndGreysTheTools) {
  map.DrawType = River;
  map.SetScreenmode(1);
  ASSERT_FALSE(ts.mainWindow.hints.empty());
  const std::string creation = ts.mainWindow.hints.back();
  EXPECT_FALSE(creation.empty());
  map.SetScreenmode(12);
  EXPECT_EQ(ts.mainWindow.hints.back(), creation);
  EXPECT_FALSE(map.control("frameGrphCtrls").enabled);
  EXPECT_FALSE(map.control("cmdPan").enabled);
  map.SetScreenmode(1);
  EXPECT_TRUE(map.control("frameGrphCtrls").enabled);
  EXPECT_TRUE(map.control("cmdPan").enabled);
}

// The modes are a sample of idle, editing, panning, digitising and thumbnail dragging; the flag is
// raised again before each, since the change before it has just cleared it.
TEST_F(ModeTest, AnyModeChangeStopsTheAnimation) {
  for (int mode : {0, 2, 6, 12, 19}) {
    map.AnimationRunning = true;
    map.SetScreenmode(mode);
    EXPECT_FALSE(map.AnimationRunning) << mode;
  }
}

TEST_F(ModeTest, EveryModeShowsItsHint) {
  const std::string editing =
      "Editing Mode: use left button to select any element or object. Stretch/move by dragging, edit "
      "properties with right button.";
  const std::string group =
      "Group Editing Mode: Select elements and objects by clicking with left button or dragging window with right "
      "button.";
  const std::string pan = "Panning: hold down left button on screen to move viewing extents";
  // Modes 3 and 4 are left to the checks further down because their hints also depend on
  // WindowPurpose and DrawType. Modes 1 and 12 belong to the digitising test above.
  const struct {
    int mode;
    std::string hint;
  } cases[] = {
      {0, ""},
      {2, editing},
      {5, "Choosing Capture Zones: Click Left Button near pumping well to activate or deactivate capture zones"},
      {6, pan},
      {7, "Capture All Mode: Enter number of particles per well "},
      {8, "Capture All Mode: Enter number of particles per well "},  // a resize keeps the hint before it
      {9, "Cross Section Mode: Right click to change orientation of cross section. Left Click to pause on specific "
          "section"},
      {10, ""},
      {11, ""},
      {13, ""},
      {14, "Editing finite difference grid. Choose style/direction of editing from menu. Choose grid rows/cols or "
           "range beginning or ending with left button"},
      {15, "QuickTrack mode: left click on screen to forward track particle, right click to backtrack"},
      {16, group},
      {17, ""},
      {18, pan},
      {19, "Using Thumbnail to move viewing window. Move red window with left button until desired area is shown on "
           "screen"},
      {20, "Sketching on screen: use left mouse button to sketch"},
      {21, ""},
      {22, ""},
  };
  // The order of the table matters: mode 8 leaves the last hint in place, so its row must follow
  // that of mode 7, whose text it repeats.
  for (const auto& c : cases) {
    map.SetScreenmode(c.mode);
    EXPECT_EQ(ts.mainWindow.hints.back(), c.hint) << c.mode;
  }
  const struct {
    int purpose;
    std::string hint;
  } rectangles[] = {
      {1, "Choosing Zoom Window: hold down left button to delineate viewing window, release to finish"},
      {2, "Choosing Plotting Window: hold down left button to delineate location of contour plots. Simply click red "
          "grid button to select entire screen"},
      {3, "Choosing concentration grid extents: hold down left button to delineate extents, release to finish"},
      {4, ""},
      {5, group},
      {6, "Choosing Analytic Solution Plotting Window: hold down left button to delineate location of contour plots. "
          "Simply click red grid button to select entire screen"},
      {7, "Choosing Georeferenced Image Extents: hold down left button to delineate image extents, release to "
          "finish"},
  };
  // The purpose has to be set before mode 3 is entered, because the hint is chosen on entry.
  // Purpose 5 gives the group editing text and purpose 4 none.
  for (const auto& r : rectangles) {
    map.WindowPurpose = r.purpose;
    map.SetScreenmode(3);
    EXPECT_EQ(ts.mainWindow.hints.back(), r.hint) << r.purpose;
  }
  map.DrawType = AreaSink;
  map.SetScreenmode(4);
  EXPECT_EQ(ts.mainWindow.hints.back(),
            "Choosing recharge/leakage Basis points: left click to place, right click to edit recharge zone properties");
}

// --- Redraw -------------------------------------------------------------------------------

TEST_F(RedrawTest, TheSizesFollowTheViewHeightAndTheSensitivity) {
  // With a view 1200 high the tolerance is 1200 / 120 = 10, from the default sensitivity of 120,
  // and the symbol size 1200 / 200 = 6. A sensitivity of 200 gives a tolerance of 6.
  st.view.ViewWindow = {1200, 1200, 0, 0};
  map.Redraw("misc", 0);
  EXPECT_DOUBLE_EQ(st.view.PickTolerance, 10.0);
  EXPECT_DOUBLE_EQ(st.view.SymbolSize, 6.0);
  st.snapPick.SnapSensitivity = 200;
  map.Redraw("misc", 0);
  EXPECT_DOUBLE_EQ(st.view.PickTolerance, 6.0);
  // A sensitivity of 0 is replaced by 0.0001 as the divisor, so the tolerance becomes huge, 12
  // million units, but stays finite.
  st.snapPick.SnapSensitivity = 0;
  map.Redraw("misc", 0);
  EXPECT_DOUBLE_EQ(st.view.PickTolerance, 1200 / 0.0001);
}

TEST_F(RedrawTest, EveryTypeIsDrawnInTheLayerOrder) {
  // One element of every type of the layer groups, all about (50, 50).
  const int types[] = {Lake,     CirLake,  EllLake,   BlobLake, HeadObs,  BaseFlowObs, GradientObs, ConcObs,
                       Borehole, LakeObs,  Transect,  ZoneBudget, ConstraintPolygon, Particle, PartCircle, PartLine,
                       Well,     River,    ThinInhom, PilotPoint, RBFInhom, Qnorm,      NoFlow,      HorWell,
                       BaseInhom, SmoothInhom, Headwater, SourceZone, EllSourceZone, PlaneSource, PointSource,
                       SoilZone, EllSoilZone, InjectionFront, FESubModel, AreaSink, CirAreaSink, PolyInhom,
                       MLInhom,  CirInhom, MLCirInhom, EllInhom};
  for (int type : types) ForElementArray(st.model, type, [](auto& array) { array.Append(); });
  // The wells now hold two records, yet Well stands once in the expected list: drawnTypes notes a
  // type once for a redraw, not each element.
  AddWell(50, 50);
  // The moment point and the transport mesh are not among the types appended above; these flags
  // are what brings them into the drawing.
  st.model.MomentPoint.Defined = true;
  st.model.Transport.Mesh.BoundaryDefined = true;
  map.Redraw("misc", 0);
  // The order differs from that of creation above, so it can only come from the layers. What is
  // drawn later lies on top: the areal inhomogeneities go first, the wells and rivers over them,
  // and the lakes come near the end.
  const std::vector<int> expected = {PolyInhom, MLInhom,     CirInhom,   MLCirInhom,  EllInhom,   FESubModel,
                                     AreaSink,  CirAreaSink, Well,       River,       ThinInhom,  PilotPoint,
                                     RBFInhom,  Qnorm,       NoFlow,     HorWell,     BaseInhom,  SmoothInhom,
                                     Headwater, SourceZone,  EllSourceZone, PlaneSource, PointSource, SoilZone,
                                     EllSoilZone, InjectionFront, TransportMesh, MomentPoint, Particle, PartCircle,
                                     PartLine,  HeadObs,     BaseFlowObs, GradientObs, ConcObs,   Borehole,
                                     Lake,      CirLake,     EllLake,    BlobLake,    LakeObs,    Transect,
                                     ZoneBudget, ConstraintPolygon};
  EXPECT_EQ(map.drawnTypes, expected);
}

TEST_F(RedrawTest, AViewFarFromTheModelDrawsTheOverlaysButNoElement) {
  AddWell(50, 50);
  // Editing mode is entered before the pick is made, since entering it clears the pick.
  map.SetScreenmode(2);
  bool found = false;
  map.Pick(Well, 0, 0, -1, false, found);
  // Snap point, cursor, far field point and lattice are all moved into the distant view. A
  // highlight or marker that is missing is therefore left out because the model's box lies outside
  // the view, not because it would fall off the map itself.
  map.SnapX = map.CursorX = 5000;
  map.SnapY = map.CursorY = 5000;
  st.view.ViewWindow = {5100, 5100, 4900, 4900};
  st.model.FarField.RefX = 5000;
  st.model.FarField.RefY = 5000;
  st.model.Solution.GridWindow = {5050, 5050, 4950, 4950};
  map.Redraw("misc", 0);
  EXPECT_TRUE(map.drawnTypes.empty());
  // The lattice and the far field's point are drawn; no highlight ring, pick point or snap
  // marker (circles of the symbol size).
  EXPECT_FALSE(ts.map.Lines().empty());
  for (const auto& c : ts.map.Circles()) EXPECT_NE(c.colour, st.colours.SnapMarkerColor);
  // Back at the model the well is drawn again, so the distant view only skipped it.
  st.view.ViewWindow = {100, 100, 0, 0};
  map.Redraw("misc", 0);
  EXPECT_EQ(map.drawnTypes, std::vector<int>{Well});
}

// Without elements the model's box shrinks to the origin. A view that merely touches it with a
// corner, 0 to 10 both ways, still counts as holding it, while 10 to 20 does not.
TEST_F(RedrawTest, AnEmptyModelsBoxHoldsExactlyWhenTheViewHoldsTheOrigin) {
  for (auto [view, holds] : {std::pair{ExtentsRecord{10, 10, -10, -10}, true},
                             std::pair{ExtentsRecord{10, 10, 0, 0}, true},
                             std::pair{ExtentsRecord{20, 20, 10, 10}, false},
                             std::pair{ExtentsRecord{-1, -1, -10, -10}, false}}) {
    st.view.ViewWindow = view;
    // The snap point and the cursor share the view's centre, so their distance is 0 and only the
    // box test can keep the marker away.
    map.SnapX = map.CursorX = (view.west + view.east) / 2;
    map.SnapY = map.CursorY = (view.north + view.south) / 2;
    // The record gathers over redraws, so it is emptied for each view; otherwise a marker from the
    // view before would be counted again.
    ts.map.ClearRecord();
    map.Redraw("misc", 0);
    // The snap marker is drawn only when the box test holds.
    const auto circles = ts.map.Circles();
    const bool marker = std::any_of(circles.begin(), circles.end(),
                                    [&](const auto& c) { return c.colour == st.colours.SnapMarkerColor; });
    EXPECT_EQ(marker, holds) << view.west;
  }
}

TEST_F(RedrawTest, TheSnapMarkerShowsOnlyWithinOnePointTwoSymbols) {
  AddWell(50, 50);
  st.view.ViewWindow = {200, 200, 0, 0};  // symbol size 1
  map.SnapX = 50;
  map.SnapY = 50;
  // With a symbol size of 200 / 200 = 1 the limit is 1.2 units: 1.19 from the snap point still
  // shows the marker, 1.2 no longer does.
  for (auto [dx, shown] : {std::pair{1.19, true}, std::pair{1.2, false}, std::pair{2.0, false}}) {
    map.CursorX = 50 + dx;
    map.CursorY = 50;
    ts.map.ClearRecord();
    map.Redraw("misc", 0);
    const auto circles = ts.map.Circles();
    const auto markers = std::count_if(circles.begin(), circles.end(),
                                       [&](const auto& c) { return c.colour == st.colours.SnapMarkerColor; });
    // The marker is drawn as two circles in its own colour, so it counts as 2 when shown.
    EXPECT_EQ(markers, shown ? 2 : 0) << dx;
  }
  // With snapping switched off the marker stays away even with the cursor exactly on the snap
  // point.
  st.snapPick.SnapOn = false;
  map.CursorX = 50;
  ts.map.ClearRecord();
  map.Redraw("misc", 0);
  for (const auto& c : ts.map.Circles()) EXPECT_NE(c.colour, st.colours.SnapMarkerColor);
}

TEST_F(RedrawTest, ObservationLabelsFollowTheSwitchButConcentrationPointsAreAlwaysLabelled) {
  AddWell(10, 10);
  const int head = st.model.HeadObservations.Append();
  st.model.HeadObservations[head].Name = "H1";
  st.model.HeadObservations[head].X = 30;
  st.model.HeadObservations[head].Y = 30;
  const int conc = st.model.ConcObsPoints.Append();
  st.model.ConcObsPoints[conc].X = 60;
  st.model.ConcObsPoints[conc].Y = 60;
  // A label is printed just below its point.
  const auto labelledAt = [&](double x) {
    // A print within 10 units of x counts. The points at 30 and 60 lie far enough apart that one
    // label cannot be taken for the other's.
    const auto prints = ts.map.Prints();
    return std::any_of(prints.begin(), prints.end(), [&](const auto& p) { return std::abs(p.x1 - x) < 10; });
  };
  st.labels.ShowObservationLabels = false;
  map.Redraw("misc", 0);
  EXPECT_TRUE(labelledAt(60));
  EXPECT_FALSE(labelledAt(30));
  st.labels.ShowObservationLabels = true;
  ts.map.ClearRecord();
  map.Redraw("misc", 0);
  EXPECT_TRUE(labelledAt(30));
}

TEST_F(RedrawTest, LevelsRebuildTheBackgroundOnlyAsAsked) {
  st.grids.TopographyGrid.Loaded = true;
  // The grid is loaded and its box ticked from the start, so in the calls that follow the level
  // and the open model decide what is rebuilt.
  map.control("chkTopo").value = 1;
  map.Redraw("misc", 2);  // no model open: as level 0
  EXPECT_TRUE(background.calls.empty());
  map.Redraw("misc", 1);
  EXPECT_EQ(background.calls, std::vector<std::string>{"DrawBackgroundImage"});
  background.calls.clear();
  st.workspace.Models.emplace_back();
  st.workspace.CurrentModelIndex = 0;
  st.workspace.Models[0].HasDEM = true;
  // Panning is armed here so that its end can be seen: with the DEM shown, the level 2 redraw puts
  // the window back into mode 0.
  map.SetScreenmode(6);
  map.Redraw("misc", 2);
  // The topography must be plotted before the background image is put on the map, so the order of
  // the two calls is checked as well.
  EXPECT_EQ(background.calls, (std::vector<std::string>{"PlotTopography", "SetBackgroundImageToDC"}));
  EXPECT_EQ(map.ScreenMode, 0);  // the shown DEM ends the armed pan
  map.Redraw("misc", 7);         // any other level is level 0
  // The record was not cleared after the level 2 redraw, so its two calls are still there and a
  // third would show that level 7 rebuilt something.
  EXPECT_EQ(background.calls.size(), 2u);
}

// After a resize the basemaps stand as crossed boxes until the mouse moves over the map; the
// full redraw of that move draws the basemaps and no box across them.
TEST_F(RedrawTest, TheFullRedrawThatEndsTheResizeDrawsNoCrossedBoxes) {
  st.workspace.Models.emplace_back();
  st.workspace.CurrentModelIndex = 0;
  const int b = st.model.Basemaps.Append();
  BasemapRecord& basemap = st.model.Basemaps[b];
  basemap.Visible = true;
  basemap.LineColor = RGB(0, 128, 0);
  // The limits are north 80, east 90, west 10 and south 20, so the diagonals to look for run from
  // (10, 80) to (90, 20) and from (10, 20) to (90, 80).
  basemap.MapData.Extents = {80, 90, 10, 20};
  map.control("chkBaseMaps").value = 1;
  // Only the two diagonals are counted, by their exact end points, since other lines may be drawn
  // in the same redraw. A crossed box gives 2.
  const auto diagonals = [&] {
    int n = 0;
    for (const auto& l : ts.map.Lines()) {
      const bool oneWay = l.x1 == 10 && l.y1 == 80 && l.x2 == 90 && l.y2 == 20;
      const bool otherWay = l.x1 == 10 && l.y1 == 20 && l.x2 == 90 && l.y2 == 80;
      n += oneWay || otherWay;
    }
    return n;
  };
  map.SetScreenmode(2);
  // OldMode is the mode that the first move over the map returns to, so it is set before mode 8 is
  // entered.
  map.OldMode = 2;
  map.SetScreenmode(8);  // as a resize leaves it
  ts.map.ClearRecord();
  map.Redraw("Gform::Resize", 0);
  EXPECT_EQ(diagonals(), 2);
  ts.map.ClearRecord();
  // A move with no button held is enough to end mode 8: it redraws fully and goes back to mode 2.
  map.MapMove(0, 0, 50, 50);
  EXPECT_EQ(map.ScreenMode, 2);
  EXPECT_EQ(diagonals(), 0);
}

// Zoomed out, the contouring grid's lattice over a filled basemap leaves most of the basemap
// showing: the lattice lines drawn, laid on the map's pixels, leave at least 40 percent of the
// basemap's pixels uncovered (drawn at every cell they would cover it whole).
TEST_F(RedrawTest, ZoomedOutTheLatticeLeavesTheBasemapBeneathShowing) {
  st.workspace.Models.emplace_back();
  st.workspace.CurrentModelIndex = 0;
  const int b = st.model.Basemaps.Append();
  BasemapRecord& field = st.model.Basemaps[b];
  field.Visible = true;
  field.Filled = true;
  field.FillColor = RGB(40, 160, 40);
  field.LineColor = RGB(0, 90, 0);
  field.MapData.Polygons.push_back(Ring({{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}}));
  field.MapData.PolygonCount = 1;
  field.MapData.Extents = {1000, 1000, 0, 0};
  field.MapData.Loaded = true;
  map.control("chkBaseMaps").value = 1;
  map.ShowContourGrid = true;
  // The lattice has 100 cells over the field's 1000 units, so each is 10 units wide. On a map of
  // 400 pixels that is 2.7 pixels in a view 1500 wide, one pixel at 4000 and a tenth of a pixel at
  // 40000.
  st.model.Solution.GridWindow = {1000, 1000, 0, 0};
  st.model.Solution.GridResolution = 100;
  for (const double width : {1500.0, 4000.0, 12000.0, 40000.0}) {
    // The field stays centred in a square view: at a width of 1500 the margin is 250 and the view
    // runs from -250 to 1250 both ways.
    const double margin = (width - 1000) / 2;
    st.view.ViewWindow = {1000 + margin, 1000 + margin, -margin, -margin};
    ts.map.ClearRecord();
    map.Redraw("misc", 1);
    ASSERT_FALSE(ts.map.Fills().empty()) << "the field is drawn filled";
    // The field's pixels and the lattice's lines on them.
    const auto pixel = [&](double v, double from) { return static_cast<int>(std::lround((v - from) * 400 / width)); };
    const int left = pixel(0, -margin), right = pixel(1000, -margin);
    // There are 401 places because both end pixels, 0 and 400, can be hit by a line.
    std::vector<bool> column(401, false), row(401, false);
    for (const auto& l : ts.map.Lines()) {
      // Other lines are skipped by colour. A vertical lattice line then marks its whole column and
      // a horizontal one its whole row.
      if (l.colour != st.colours.GridLineColor) continue;
      if (l.x1 == l.x2) column[static_cast<std::size_t>(pixel(l.x1, -margin))] = true;
      if (l.y1 == l.y2) row[static_cast<std::size_t>(pixel(l.y1, -margin))] = true;
    }
    int covered = 0, all = 0;
    // Field and view are square and share their centre, so left and right serve as the limits for
    // the rows too.
    for (int x = left; x <= right; ++x)
      for (int y = left; y <= right; ++y) {
        ++all;
        covered += column[static_cast<std::size_t>(x)] || row[static_cast<std::size_t>(y)];
      }
    // The 40 percent fixes how close lines may stand: a line on every third pixel leaves 2/3 by
    // 2/3, about 44 percent, while one on every second leaves only a quarter.
    EXPECT_GE(all - covered, 0.4 * all) << "view " << width;
    EXPECT_TRUE(column[static_cast<std::size_t>(left)] && column[static_cast<std::size_t>(right)])
        << "the window's edges stay, view " << width;
  }
}

TEST_F(RedrawTest, AFullRedrawWithTheDemShownKeepsAnElementBeingDigitised) {
  st.workspace.Models.emplace_back();
  st.workspace.CurrentModelIndex = 0;
  st.workspace.Models[0].HasDEM = true;
  map.control("chkTopo").value = 1;
  AddRiver({{0, 0}, {10, 10}});
  map.DrawType = River;
  map.SetScreenmode(12);
  // The same kind of redraw ends an armed pan, but in mode 12 it must not, or the river being
  // drawn would be lost halfway. Both the mode and the river are still there afterwards.
  map.Redraw("misc", 2);
  EXPECT_EQ(map.ScreenMode, 12);
  EXPECT_EQ(st.model.Rivers.Count(), 1);
}

TEST_F(RedrawTest, AStalePickDrawsNoHighlight) {
  AddWell(50, 50);
  map.SetScreenmode(2);
  // The pick is set after the mode, which would clear it. There is one well, so index 5 points
  // past the end, and the redraw has to check the index before it looks up a well to highlight.
  map.PickType = Well;
  map.PickIndex = 5;  // past the wells
  map.PickNode = 0;
  st.snapPick.SnapOn = false;  // no snap marker (red rings) either
  EXPECT_NO_THROW(map.Redraw("misc", 0));
  // No pick point (a circle of 0.4 symbols) and no highlight of a well (red rings).
  for (const auto& c : ts.map.Circles()) {
    EXPECT_NE(c.radius, st.view.SymbolSize * 0.4);
    EXPECT_NE(c.colour, RGB(255, 0, 0));
  }
}

// --- Picking --------------------------------------------------------------------------------

TEST_F(PickTest, AClickOnEmptyMapPicksTheAquiferNeverSelected) {
  // Group editing is on, so a hit would join the selection. The click finds no element: the pick
  // falls back to the aquifer, the result is false and the list stays empty.
  map.SetScreenmode(16);
  map.Redraw("misc", 0);
  EXPECT_FALSE(map.SelectElement(50, 50, false));
  EXPECT_EQ(map.PickType, Aquifer);
  EXPECT_EQ(map.PickIndex, 0);
  EXPECT_EQ(map.PickNode, -1);
  EXPECT_EQ(map.PickPart, 0);
  EXPECT_TRUE(st.model.SelectionList.empty());
}

TEST_F(PickTest, TheLastHitInTheOrderOfKindsBecomesThePick) {
  map.Redraw("misc", 0);  // tolerance 100 / 120
  AddWell(50, 50);
  // The lake's first node is 0.2 from the click, inside the tolerance of 0.83, and the well lies
  // exactly on it. The lake still wins because lakes are searched after wells; nearness does not
  // count. WellHit keeps the well's hit, and PickX is the node's own 50.2.
  AddLake({{50.2, 50}, {60, 50}, {60, 60}});
  map.SetScreenmode(2);
  EXPECT_TRUE(map.SelectElement(50, 50, false));
  EXPECT_EQ(map.PickType, Lake);
  EXPECT_EQ(map.PickNode, 0);
  EXPECT_TRUE(map.WellHit);
  EXPECT_DOUBLE_EQ(map.PickX, 50.2);

  AddRiver({{20, 20}, {30, 30}});
  // Again the later kind wins over a nearer node, here 0.1 away against 0. WellHit is false since
  // each search starts it afresh.
  AddPolyInhom({{20.1, 20}, {25, 10}, {15, 10}});
  EXPECT_TRUE(map.SelectElement(20, 20, false));
  EXPECT_EQ(map.PickType, PolyInhom);
  EXPECT_FALSE(map.WellHit);
}

TEST_F(PickTest, GradientObservationsAreHitTestedByTheObservationsWindow) {
  map.Redraw("misc", 0);
  // Two observations at the same place show that a miss on the first does not end the search: each
  // is passed to the observations window with its index, the point and the tolerance.
  for (int i = 0; i < 2; ++i) {
    const int g = st.model.GradientObservations.Append();
    st.model.GradientObservations[g].X = 50;
    st.model.GradientObservations[g].Y = 50;
  }
  map.SetScreenmode(2);
  // The window's answer decides: its point alone is no hit on the map's own account.
  EXPECT_FALSE(map.SelectElement(50, 50, false));
  EXPECT_EQ(map.PickType, Aquifer);
  const std::string tol = std::to_string(st.view.PickTolerance);
  EXPECT_EQ(ts.observations.calls, (std::vector<std::string>{"gradsnap 0 0 50.000000 50.000000 " + tol,
                                                             "gradsnap 1 0 50.000000 50.000000 " + tol}));
  ts.observations.snapHit = true;
  EXPECT_TRUE(map.SelectElement(50, 50, true));
}

TEST_F(PickTest, GroupEditingAddsUpdatesAndWithShiftRemovesLeavingHoles) {
  map.Redraw("misc", 0);
  AddRiver({{20, 20}, {30, 30}, {40, 20}});
  AddWell(70, 70);
  map.SetScreenmode(16);
  map.MapPress(1, 0, 70, 70);
  map.MapPress(1, 0, 20, 20);
  // An element has one entry in the list, so the second press on the river moves its entry from
  // node 0 to node 1 and the size stays 2.
  map.MapPress(1, 0, 30, 30);  // the river again, at its next node
  ASSERT_EQ(st.model.SelectionList.size(), 2u);
  EXPECT_EQ(st.model.SelectionList[1].Type, River);
  EXPECT_EQ(st.model.SelectionList[1].Node, 1);
  // Removal blanks the entry to type 0, index -1 and node -1 and keeps its place, so the size
  // stays 2 and the well keeps its position. Code that walks the list must skip entries of type 0.
  // The pick is cleared too.
  map.MapPress(1, 1, 30, 30);  // Shift
  ASSERT_EQ(st.model.SelectionList.size(), 2u);
  EXPECT_EQ(st.model.SelectionList[1].Type, 0);
  EXPECT_EQ(st.model.SelectionList[1].Index, -1);
  EXPECT_EQ(st.model.SelectionList[1].Node, -1);
  EXPECT_EQ(st.model.SelectionList[0].Type, Well);
  EXPECT_EQ(map.PickType, 0);
  EXPECT_EQ(map.PickIndex, -1);
  EXPECT_FALSE(map.ShiftPick);
}

TEST_F(PickTest, SnappingNeverOffersThePickedNodeButItsNeighbours) {
  map.Redraw("misc", 0);
  AddRiver({{20, 20}, {30, 30}, {40, 20}});
  map.SetScreenmode(2);
  // The third argument tells a pick from a snap search: false sets the pick, true only looks for a
  // snap point and leaves the pick as it is.
  map.SelectElement(20, 20, false);
  ASSERT_EQ(map.PickNode, 0);
  map.SelectElement(20, 20, true);
  EXPECT_FALSE(map.SnapFound);
  // The click is 0.2 above node 1, within the tolerance, so the snap point takes the node's own y
  // of 30. Node 0 is the picked one and could not be offered at its own place.
  map.SelectElement(30, 30.2, true);
  EXPECT_TRUE(map.SnapFound);
  EXPECT_EQ(map.SnapNode, 1);
  EXPECT_DOUBLE_EQ(map.SnapY, 30);
  EXPECT_EQ(map.PickNode, 0);  // a snap search leaves the pick

  // Wells are not snapped to by default, rivers are.
  AddWell(80, 80);
  EXPECT_FALSE(map.SelectElement(80, 80, true) && map.SnapFound);
}

TEST_F(PickTest, AControlPointAtExactlyTheToleranceIsMissed) {
  map.Redraw("misc", 0);
  const double tol = st.view.PickTolerance;
  const int i = st.model.AreaSinks.Append();
  // The ring lies within 0 to 10, far from the control point at (50, 50), so neither its nodes nor
  // its edges can give the hit.
  st.model.AreaSinks[i].Polygon = Ring({{0, 0}, {10, 0}, {10, 10}});
  st.model.AreaSinks[i].ControlPoints = {PointRecord{50, 50}, PointRecord{}};
  // The array has two places but only the first is in use; the count says how many may be tested.
  st.model.AreaSinks[i].ControlPointCount = 1;
  map.SetScreenmode(2);
  // The distance must be less than the tolerance: at exactly the tolerance the point is missed, at
  // 99 hundredths of it found. A control point is no node of the ring, so PickNode stays -1.
  EXPECT_FALSE(map.SelectElement(50 + tol, 50, false));
  EXPECT_TRUE(map.SelectElement(50 + tol * 0.99, 50, false));
  EXPECT_EQ(map.PickType, AreaSink);
  EXPECT_EQ(map.PickNode, -1);
  EXPECT_EQ(map.PickPart, 0);
}

TEST_F(PickTest, DisabledElementsArePickedOnlyWhenAllowed) {
  map.Redraw("misc", 0);
  AddRiver({{20, 20}, {30, 30}});
  st.model.Rivers[0].Disabled = true;
  map.SetScreenmode(2);
  st.snapPick.PickDisabled = false;
  // The disabled river is passed over although the click is right on its node, and the pick falls
  // to the aquifer as on an empty map.
  map.SelectElement(20, 20, false);
  EXPECT_EQ(map.PickType, Aquifer);
  st.snapPick.PickDisabled = true;
  map.SelectElement(20, 20, false);
  EXPECT_EQ(map.PickType, River);
}

TEST_F(PickTest, ARectangleSelectsTheKindsOfItsTableOnly) {
  AddWell(50, 50);
  const int conc = st.model.ConcObsPoints.Append();
  st.model.ConcObsPoints[conc].X = 50;
  st.model.ConcObsPoints[conc].Y = 50;
  const int poro = st.model.PoroZones.Append();
  st.model.PoroZones[poro].Polygon = Ring({{40, 40}, {60, 40}, {60, 60}});
  const int front = st.model.InjectionFronts.Append();
  st.model.InjectionFronts[front] = PolylineRecord{{45, 55}, {45, 55}, 2};
  const int head = st.model.Headwaters.Append();
  st.model.Headwaters[head].X = 50;
  st.model.Headwaters[head].Y = 50;
  const int constraint = st.model.ConstraintPolygons.Append();
  st.model.ConstraintPolygons[constraint].Ring = Ring({{40, 40}, {60, 40}, {60, 60}});
  st.model.Solution.ContourMask = Ring({{40, 40}, {60, 40}, {60, 60}});
  // The mask is switched on, so its absence from the selection is not due to its being off.
  st.model.Solution.ContourMaskEnabled = true;
  map.SetScreenmode(16);
  // The rectangle from 10 to 90 holds everything created above, so position excludes nothing. Of
  // these kinds only the well is one that a rectangle selects.
  map.WindowRect = {90, 90, 10, 10};
  map.SelectAllInWindow();
  ASSERT_EQ(st.model.SelectionList.size(), 1u);
  EXPECT_EQ(st.model.SelectionList[0].Type, Well);
}

// --- Rectangles and buttons -----------------------------------------------------------------

TEST_F(RectangleTest, AReverseDragGivesTheSameRectangle) {
  // Purpose 99 is not among the purposes 1 to 7 of the hint table; it keeps the second corner from
  // starting one of their actions, and WindowRect can be read as it was sorted.
  map.WindowPurpose = 99;
  // Corner 0 starts the rectangle and corner 1 ends it. The limits are sorted, so (10, 80) and
  // (60, 20) give north 80, south 20, west 10 and east 60 in either direction.
  map.SetWindow(0, 10, 80);
  map.SetWindow(1, 60, 20);
  const ExtentsRecord forward = map.WindowRect;
  map.SetWindow(0, 60, 20);
  map.SetWindow(1, 10, 80);
  EXPECT_EQ(map.WindowRect.north, forward.north);
  EXPECT_EQ(map.WindowRect.east, forward.east);
  EXPECT_EQ(map.WindowRect.west, forward.west);
  EXPECT_EQ(map.WindowRect.south, forward.south);
  EXPECT_EQ(forward.north, 80);
  EXPECT_EQ(forward.south, 20);
  EXPECT_EQ(forward.west, 10);
  EXPECT_EQ(forward.east, 60);
}

TEST_F(RectangleTest, FlatRectanglesOfZoomGridAndLatticeAskToRetry) {
  for (int purpose : {GraphicsWindow::kZoomPurpose, GraphicsWindow::kContourGridPurpose,
                      GraphicsWindow::kLatticePurpose}) {
    // The view and the grid window are copied first, to show below that a refused rectangle has
    // changed neither.
    const ExtentsRecord view = st.view.ViewWindow;
    const ExtentsRecord grid = st.model.Solution.GridWindow;
    map.SetScreenmode(3);
    map.WindowPurpose = purpose;
    // Both corners have y = 50, so the height is 0. The message is shown and mode 3 stays, ready
    // for another drag.
    map.SetWindow(0, 10, 50);
    map.SetWindow(1, 60, 50);
    EXPECT_EQ(ts.dialogs.Messages().back(), GraphicsWindow::kRetryMessage) << purpose;
    EXPECT_EQ(map.ScreenMode, 3);
    EXPECT_EQ(st.view.ViewWindow.north, view.north);
    EXPECT_EQ(st.model.Solution.GridWindow.north, grid.north);
  }
  EXPECT_EQ(ts.dialogs.Messages().size(), 3u);
}

TEST_F(RectangleTest, AZoomRectangleDraggedWithTheMouseZooms) {
  modZoom::StartZoomWindow(map);
  EXPECT_EQ(map.ScreenMode, 3);
  EXPECT_EQ(map.WindowPurpose, GraphicsWindow::kZoomPurpose);
  map.MapPress(1, 0, 20, 80);
  EXPECT_EQ(map.ScreenMode, 17);
  map.MapMove(1, 0, 50, 60);
  EXPECT_EQ(map.WindowRect.east, 50);
  // The first argument is the set of buttons held, 1 for left and 3 for both. With both held the
  // move is ignored, so the east limit stays at 50.
  map.MapMove(3, 0, 90, 10);  // both buttons: nothing
  EXPECT_EQ(map.WindowRect.east, 50);
  // The release point is the final corner, not the last move, so the rectangle ends at (60, 40).
  // It is 40 by 40, and the view takes exactly these limits.
  map.MapRelease(0, 60, 40);
  EXPECT_EQ(map.ScreenMode, 0);
  EXPECT_DOUBLE_EQ(st.view.ViewWindow.north, 80);
  EXPECT_DOUBLE_EQ(st.view.ViewWindow.west, 20);
  EXPECT_DOUBLE_EQ(st.view.ViewWindow.east, 60);
  EXPECT_DOUBLE_EQ(st.view.ViewWindow.south, 40);
}

TEST_F(RectangleTest, ATransportRectangleMakesAGridOfFortyAndRedrawsTwice) {
  map.TransportMode = true;
  map.OldMode = 0;
  map.WindowPurpose = GraphicsWindow::kTransportGridPurpose;
  map.SetScreenmode(3);
  map.SetWindow(0, 0, 50);
  // The record is emptied between the corners, so only the redraws caused by finishing the
  // rectangle are counted.
  ts.map.ClearRecord();
  map.SetWindow(1, 100, 0);
  int redraws = 0;  // each redraw ends in one refresh of the map
  for (const auto& p : ts.map.primitives) redraws += p.kind == doubles::Primitive::Kind::Refresh ? 1 : 0;
  EXPECT_EQ(st.model.Transport.Settings.TransportDiscretisation, 1);
  // A resolution of 40 cuts the width of 100 into cells of 2.5 units. The height of 50 then takes
  // 20 of them, which gives the 800 cells shown in the text field.
  EXPECT_EQ(st.model.Transport.Grid.resolution, 40);
  EXPECT_EQ(map.control("cmdEditGrid").text, "Edit FD Grid");
  EXPECT_EQ(map.control("txtConcentCells").text,
            std::to_string(st.model.Transport.Grid.nx * st.model.Transport.Grid.ny));
  EXPECT_EQ(st.model.Transport.Grid.nx * st.model.Transport.Grid.ny, 40 * 20);
  EXPECT_EQ(redraws, 2);
}

TEST_F(RectangleTest, AGroupRectangleReturnsToGroupEditing) {
  AddWell(50, 50);
  map.SetScreenmode(16);
  // In group editing the right button starts a rectangle: the mode goes straight to 17 with the
  // group purpose, without passing through an armed mode 3. The release selects what lies inside.
  map.MapPress(2, 0, 10, 90);
  EXPECT_EQ(map.ScreenMode, 17);
  EXPECT_EQ(map.WindowPurpose, GraphicsWindow::kGroupSelectionPurpose);
  map.MapRelease(0, 90, 10);
  EXPECT_EQ(map.ScreenMode, 16);
  ASSERT_EQ(st.model.SelectionList.size(), 1u);
  // Whatever mode the rectangle was to return to.
  map.MapPress(2, 0, 10, 90);
  // OldMode is changed in the middle of the drag to show that a group rectangle ignores it and
  // goes back to mode 16.
  map.OldMode = 2;
  map.MapRelease(0, 90, 10);
  EXPECT_EQ(map.ScreenMode, 16);
}

TEST_F(RectangleTest, TheNodeButtonsNeedANodeOfANodeList) {
  map.Redraw("misc", 0);
  AddWell(50, 50);
  AddRiver({{10, 10}, {30, 10}});
  map.SetScreenmode(2);
  map.MapPress(1, 0, 50, 50);
  EXPECT_EQ(map.PickType, Well);
  EXPECT_FALSE(map.control("cmdDeleteNode").enabled);
  EXPECT_TRUE(map.control("cmdDeleteElem").enabled);
  // (20, 10) is 10 units from either node, far beyond the tolerance of 0.83, so the river is hit
  // on its edge. PickNode is then -1 and there is no node to delete.
  map.MapPress(1, 0, 20, 10);  // the river's edge
  EXPECT_EQ(map.PickType, River);
  EXPECT_EQ(map.PickNode, -1);
  EXPECT_FALSE(map.control("cmdDeleteNode").enabled);
  map.MapPress(1, 0, 30, 10);
  EXPECT_EQ(map.PickNode, 1);
  EXPECT_TRUE(map.control("cmdDeleteNode").enabled);
  EXPECT_TRUE(map.control("cmdInsertNode").enabled);
}

TEST_F(RectangleTest, WithoutWellsCaptureZonesAreOffAndWithoutGridsTheCountsShowDashes) {
  // The box is ticked first, so that the reset has to untick it as well as disable it: without a
  // well there is nothing to trace zones for.
  map.control("chkCaptAllEnable").value = 1;
  map.ResetButtons();
  EXPECT_EQ(map.control("chkCaptAllEnable").value, 0);
  EXPECT_FALSE(map.control("chkCaptAllEnable").enabled);
  EXPECT_FALSE(map.control("cmdCaptZone").enabled);
  EXPECT_EQ(map.control("txtConcentCells").text, "---");
  EXPECT_EQ(map.control("txtMeshNodes").text, "---");
}

}  // namespace
}  // namespace korvane::testing
