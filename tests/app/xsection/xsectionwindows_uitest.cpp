// The media, borehole and cross-section windows on Qt, driven with QTest on the offscreen
// platform; with KORVANE_PICTURES set, pictures of them are saved there.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>

#include "../gis/fakesurfer.h"
#include "editors/areas/ui/areadialogs.h"
#include "editors/areas/ui/mlinhomwindows.h"
#include "mapwindow/ui/frm_GraphicsWindow.h"
#include "model/elementtypes.h"
#include "modelfile/frmGMDatabaseFiles.h"
#include "scratch.h"
#include "teststate.h"
#include "qt/windowtests.h"
#include "workspace/frm_MainMenu.h"
#include "workspace/ui/frm_Main.h"
#include "xsection/ui/MLSlice.h"
#include "xsection/ui/maplevelcolumn.h"
#include "xsection/ui/xsectionwindows.h"

namespace korvane {
namespace {

using window_test::Child;
using window_test::SavePicture;
using window_test::Type;

// Runs `edit` once the modal window is up (the next pass of the event loop).
void While(const std::function<void()>& edit) { QTimer::singleShot(0, edit); }

// Builds a medium whose range spans a factor of ten either side of kxy, with kz a tenth of it: kxy
// = 10 gives kxy_min 1, kxy_max 100 and kz 1. Fields not set here, such as stor, keep their
// defaults.
GeologicMediumRecord Medium(const std::string& name, double kxy) {
  GeologicMediumRecord m;
  m.name = name;
  m.kxy = kxy;
  m.kxy_min = kxy / 10.0;
  m.kxy_max = kxy * 10.0;
  m.kz = kxy / 10.0;
  m.poro = 0.3;
  return m;
}

// Fixture shared by the tests. Members are destroyed in reverse order, so the windows go first,
// before the registry they registered with, the scratch folder and the state they were built on.
// Keep windows declared last.
struct Windows : testing::Test {
  doubles::TestState t;
  State& st = t.st;
  testing_support::ScratchFolder folder{false};
  ElementDialogRegistry registry;
  std::unique_ptr<XSectionWindows> windows;
  Windows() {
    st.workspace.Models.assign(1, ModelRecord{});
    st.workspace.Models[0].Location = folder.path().string();
    // The units are held twice, in the model record and in the workspace, and must agree. A test
    // that changes the length unit sets both.
    st.workspace.Models[0].LengthUnit = 3;
    st.workspace.Models[0].TimeUnit = 2;
    st.workspace.CurrentModelIndex = 0;
    st.workspace.LengthUnit = 3;
    st.workspace.TimeUnit = 2;
    st.workspace.ModelDirectory = folder.path();
    st.workspace.ProgramFolder = folder.path();
    st.model.Aquifer.Thickness = 100.0;
    // The order matters: list row 0 is Sand and row 1 is Clay, and the tests pick media by row and
    // check MasterMedia by the same index.
    st.geologicMedia.MasterMedia = {Medium("Sand", 10.0), Medium("Clay", 1e-4)};
    windows = std::make_unique<XSectionWindows>(st);
    // Registration is what lets the tests open the windows by name through ShowDialog and
    // PlotTransect, the way the program reaches them.
    windows->RegisterWith(registry);
    st.windows.elementDialogs = &registry;
  }
};

TEST_F(Windows, MediaEditsGoToTheirFieldsAndTheSaveQuestionCanKeepTheWindowOpen) {
  frmGMDatabaseWindow& w = windows->media;
  // The expectations sit in a callback, so this flag shows that the callback ran through to its
  // end.
  bool checked = false;
  While([&] {
    EXPECT_EQ(w.windowTitle(), " Geologic Media Database");
    EXPECT_EQ(w.mediaList()->count(), 2);
    // Each box must write to its own field: the minimum takes 1e-5 while the default value stays
    // 10.
    Type(Child<QLineEdit>(w, "txtCond1"), "1e-5");
    EXPECT_EQ(st.geologicMedia.MasterMedia[0].kxy_min, 1e-5);
    EXPECT_EQ(st.geologicMedia.MasterMedia[0].kxy, 10.0);
    Type(Child<QLineEdit>(w, "txtCond2"), "-3");
    // The sign is dropped on entry: -3 is stored as 3.
    EXPECT_EQ(st.geologicMedia.MasterMedia[0].kxy_max, 3.0);
    Type(Child<QLineEdit>(w, "txtStor0"), "?");
    // A question mark stands for an unknown value and is stored as the kMediumNotSpecified marker,
    // not as a number.
    EXPECT_EQ(st.geologicMedia.MasterMedia[0].stor, kMediumNotSpecified);
    // Leaving the row and coming back fills the boxes again from the record, so the next check
    // sees how the marker is displayed and not the text that was typed.
    w.mediaList()->setCurrentRow(1);
    w.mediaList()->setCurrentRow(0);
    EXPECT_EQ(Child<QLineEdit>(w, "txtStor0")->text(), "???");
    SavePicture(w, "frmGMDatabase");
    // The answer has to be queued before the click, because the save question is asked while the
    // click is being handled. Cancel keeps the window open; the No queued next closes it without
    // saving.
    t.dialogs.QueueAnswer(platform::Answer::Cancel);
    QTest::mouseClick(Child<QPushButton>(w, "cmdOK"), Qt::LeftButton);
    EXPECT_TRUE(w.isVisible());
    t.dialogs.QueueAnswer(platform::Answer::No);
    QTest::mouseClick(Child<QPushButton>(w, "cmdOK"), Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());
    checked = true;
  });
  // The modal call returns once the window closes, so the callback above had to be scheduled
  // first; a callback scheduled after this line would come too late.
  registry.ShowDialog("frmGMDatabase", true);
  EXPECT_TRUE(checked);
  // One question for each of the two clicks on OK, the cancelled one and the refused one.
  EXPECT_EQ(t.dialogs.Messages(), std::vector<std::string>(2, "Would you like to save your revisions to the Master Database?"));
  // The edits did reach the records in memory, but after a No there must be no database file on
  // disk.
  EXPECT_FALSE(std::filesystem::exists(frmGMDatabase::MasterDatabasePath(st)));
}

TEST_F(Windows, AnImportInAFeetModelShowsAndReturnsFeetPerDay) {
  st.workspace.Models[0].LengthUnit = 5;
  st.workspace.LengthUnit = 5;
  // With feet as the length unit, a stored 1.0 is shown as 1 / 0.3048 = 3.2808, which the box
  // writes as 3.28e0.
  st.geologicMedia.MasterMedia[0].kxy = 1.0;
  frmGMDatabaseWindow& w = windows->media;
  While([&] {
    EXPECT_EQ(w.windowTitle(), " Geologic Media Database [read-only]");
    EXPECT_EQ(Child<QLineEdit>(w, "txtCond0")->text(), "3.28e0");
    EXPECT_EQ(Child<QLabel>(w, "lblCond0")->text(), "Default Value [ft/d]:");
    EXPECT_FALSE(Child<QLineEdit>(w, "txtCond0")->isEnabled());
    SavePicture(w, "frmGMDatabase-import");
    QTest::mouseClick(Child<QPushButton>(w, "cmdOK"), Qt::LeftButton);
  });
  // The import opens the media window itself and returns after the callback presses OK. The result
  // is the full converted value, not the rounded text of the box, hence the tight tolerance.
  EXPECT_NEAR(w.ImportFromGMDB(-1.0, frmGMDatabaseInterface::Conductivity), 1.0 / 0.3048, 1e-12);
}

TEST_F(Windows, TheLevelColumnDragsAnAquitardWithTheMouse) {
  MLSlice column;
  column.resize(160, 553);
  column.show();
  // The column has to be on screen at its final size before elevations are turned into pixels and
  // mouse events are sent.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&column));
  const std::array<double, 2> tops{100.0, 50.0}, bottoms{60.0, 0.0};
  const std::array<std::string, 2> names{"upper", "lower"};
  const std::array<bool, 2> flags{false, false};
  column.SetValues(2, tops, bottoms, 0.0, 100.0, names, flags);
  // Counts presses and releases separately, so the test can tell that one drag is reported as
  // exactly one of each and that the move adds to neither.
  struct Events : MLSliceEvents {
    int downs = 0, ups = 0;
    void MLSlice_MouseDown(int, int, float, float) override { ++downs; }
    void MLSlice_MouseUp(int, int, float, float) override { ++ups; }
  } events;
  column.SetEvents(&events);
  // Press in the aquitard at 55, drag to 40, release.
  const QPoint from = column.PixelOf(50.0, column.YOf(55.0)).toPoint();
  const QPoint to = column.PixelOf(50.0, column.YOf(40.0)).toPoint();
  QTest::mousePress(&column, Qt::LeftButton, {}, from);
  // The move is built by hand so that it carries the left button as held down. The button that
  // caused the event is NoButton, as Qt expects for a move. sendEvent delivers it at once, before
  // the release.
  QMouseEvent move(QEvent::MouseMove, QPointF(to), column.mapToGlobal(QPointF(to)), Qt::NoButton, Qt::LeftButton,
                   Qt::NoModifier);
  QApplication::sendEvent(&column, &move);
  QTest::mouseRelease(&column, Qt::LeftButton, {}, to);
  EXPECT_EQ(events.downs, 1);
  EXPECT_EQ(events.ups, 1);
  // The arrays have more room than the two levels in use; the checks read the bottom of level 0
  // and the top of level 1.
  std::array<double, 21> t2{}, b2{};
  std::array<bool, 21> f2{};
  column.GetValues(t2, b2, f2);
  // Going through YOf and ZOf measures the travel on the column's own scale. It is about 40 - 55 =
  // -15, so the upper layer's bottom should go from 60 to about 45 and the lower layer's top from
  // 50 to about 35.
  const double moved = column.ZOf(column.YOf(40.0)) - 55.0;  // the pointer's travel in elevation
  EXPECT_NEAR(b2[0] - t2[1], 10.0, 1e-9);                     // the aquitard keeps its thickness
  EXPECT_NEAR(b2[0], 60.0 + moved, 0.5);                      // and moved with the pointer (a pixel's worth)
  SavePicture(column, "MLSlice");
}

TEST_F(Windows, TheBoreholeWindowAddsAStratumAndTakesAMediumFromTheDatabase) {
  const int i = st.model.Boreholes.Append();
  // The borehole counts as a new element, and its index is handed to the registry before the
  // window is opened by name.
  st.model.EditingExistingElement = false;
  registry.SetDialogIndex("frmObsBorehole", i);
  frmObsBoreholeWindow& w = windows->borehole;
  bool checked = false;
  While([&] {
    EXPECT_EQ(Child<QLineEdit>(w, "txtName")->text(), "Borehole #1");
    QTest::mouseClick(Child<QPushButton>(w, "cmdAddStratum"), Qt::LeftButton);
    // One click brings the count to two, so a new borehole starts with one stratum. Row numbers in
    // the control names start at zero, which makes txtDepth1 the box of the second stratum.
    EXPECT_EQ(st.model.Boreholes[i].StratumCount, 2);
    EXPECT_TRUE(Child<QLineEdit>(w, "txtDepth1")->isVisible());
    EXPECT_EQ(Child<QLineEdit>(w, "txtDepth1")->text(), "-5");
    EXPECT_EQ(w.levelColumn()->LevelCount(), 2);
    // The database picture of row 1: the media window opens for an import; choose Clay.
    While([&] {
      frmGMDatabaseWindow& media = windows->media;
      EXPECT_TRUE(media.isVisible());
      media.mediaList()->setCurrentRow(1);
      QTest::mouseClick(Child<QPushButton>(media, "cmdOK"), Qt::LeftButton);
    });
    // This click opens the media window modally and returns after it has closed. The nested
    // callback is therefore queued beforehand, and the checks below already see the imported
    // medium.
    QTest::mouseClick(Child<QToolButton>(w, "picGMDB1"), Qt::LeftButton);
    EXPECT_EQ(st.model.Boreholes[i].FormationName[1], "Clay");
    EXPECT_NEAR(st.model.Boreholes[i].Conductivity[1], 1e-4, 1e-18);
    EXPECT_EQ(Child<QLineEdit>(w, "txtFormation1")->text(), "Clay");
    SavePicture(w, "frmObsBorehole");
    checked = true;
    // Ends the modal loop, so that the ShowDialog call below can return.
    w.done(QDialog::Accepted);
  });
  registry.ShowDialog("frmObsBorehole", true);
  EXPECT_TRUE(checked);
}

// A three-layer section across an inhomogeneity, a leaky lake and a well.
void ThreeLayerModel(State& st) {
  AquiferSettings& a = st.model.Aquifer;
  a.LayerCount = 3;
  // BaseElevation is the bottom of the top layer, and the rest is stacked from there. The top is
  // 60 + 40 = 100; below the first aquitard the second layer runs from 50 to 30, and below the
  // next one the third runs from 20 to 0.
  a.BaseElevation = 60.0;
  a.LayerThickness = {40.0, 20.0, 20.0};
  a.AquitardThickness = {10.0, 10.0};
  ModelStore& m = st.model;
  const int inhom = m.MLInhoms.Append();
  PolygonRecord& ring = m.MLInhoms[inhom].Polygon;
  // The ring repeats its first corner as the fifth node to close itself. It covers x from 150 to
  // 350 and straddles y = 0, where the transect runs.
  ring.x = {150.0, 350.0, 350.0, 150.0, 150.0};
  ring.y = {-100.0, -100.0, 100.0, 100.0, -100.0};
  ring.nNodes = 5;
  // Inside the ring the stack still spans 100 to 0, as 50 + 5 + 15 + 5 + 25 = 100, but its inner
  // boundaries differ from those outside: the layers are 100 to 50, 45 to 30 and 25 to 0.
  m.MLInhoms[inhom].BaseElevation = 50.0;
  m.MLInhoms[inhom].LayerThickness = {50.0, 15.0, 25.0};
  m.MLInhoms[inhom].AquitardThickness = {5.0, 5.0};
  const int lake = m.CirLakes.Append();
  m.CirLakes[lake].Kind = LakeKind::ResistanceSpecified;
  m.CirLakes[lake].Circle = {600.0, 0.0, 80.0};
  m.CirLakes[lake].Head = 96.0;
  m.CirLakes[lake].Depth = 6.0;
  // A bed 2.0 thick with a conductivity of 0.002 has a resistance of 2.0 / 0.002 = 1000.
  m.CirLakes[lake].BedThickness = 2.0;
  m.CirLakes[lake].BedConductivity = 0.002;
  const int well = m.Wells.Append();
  m.Wells[well].X = 850.0;
  // Screened in the top and lowest layers but not in the middle one, so the section has a gap in
  // the screen to deal with.
  m.Wells[well].Screened = {true, false, true};
  const int transect = m.Transects.Append();
  m.Transects[transect].Line.x = {0.0, 1000.0};
  m.Transects[transect].Line.y = {0.0, 0.0};
  m.Transects[transect].Line.nNodes = 2;
  for (int k = 0; k < 3; ++k) {
    GridRecord& g = st.grids.HeadGrids[static_cast<std::size_t>(k)];
    g.grid.columns = 11;
    g.grid.rows = 3;
    g.grid.xmax = 1000.0;
    g.grid.ymin = -100.0;
    g.grid.ymax = 100.0;
    // The size comes from nodes(), so columns and rows must be set before this line, and the
    // values are written after it.
    g.grid.values.resize(g.grid.nodes());
    for (int j = 0; j < 3; ++j)
      for (int i = 0; i < 11; ++i) g.Z(i, j) = 95.0 - 30.0 * k - 1.0 * i;
    // The range is set by hand and not taken from the values. In the top layer the heads fall from
    // 95 to 85 across the columns, while the range given is 55 to 95.
    g.grid.zmin = 55.0 - 30.0 * k;
    g.grid.zmax = 95.0 - 30.0 * k;
    g.Loaded = true;
    g.ContourColor = RGB(192, 0, 192);
    GridRecord& leak = st.grids.LeakageGrids[static_cast<std::size_t>(k)];
    // Copying the head grid takes over its geometry and loaded flag; the values, range and colour
    // are then replaced.
    leak = g;
    // Leakage changes sign along the section: the first grid runs from -0.001 to 0.003, the second
    // from -0.003 to 0.001, and the third is zero throughout. The range of -0.003 to 0.003 set
    // below covers all three.
    for (int j = 0; j < 3; ++j)
      for (int i = 0; i < 11; ++i) leak.Z(i, j) = k == 2 ? 0.0 : 0.002 * (i - 5) / 5.0 + (k == 0 ? 0.001 : -0.001);
    leak.grid.zmin = -0.003;
    leak.grid.zmax = 0.003;
    leak.ContourColor = RGB(0, 160, 160);
  }
}

TEST_F(Windows, TheViewerOffersTheModelTabOnlyForATransect) {
  ThreeLayerModel(st);
  frmViewXSectionWindow& v = windows->viewer;
  // Transects are indexed from zero but numbered from one in the window title.
  registry.PlotTransect(0);
  ASSERT_TRUE(v.isVisible());
  EXPECT_EQ(v.windowTitle(), "Cross Section Viewer: Transect #1");
  QStringList tabs;
  for (int i = 0; i < v.tabBar()->count(); ++i) tabs << v.tabBar()->tabText(i);
  EXPECT_EQ(tabs, (QStringList{"Extents", "Layers", "Model", "Legend"}));
  EXPECT_FALSE(Child<QPushButton>(v, "cmdAnalyze")->isEnabled());  // no DEM
  v.tabBar()->setCurrentIndex(2);
  EXPECT_TRUE(v.frame("Model")->isVisible());
  EXPECT_FALSE(v.frame("Extents")->isVisible());
  v.resize(1000, 320);
  // Lets the layout settle at the new size before the picture is taken.
  QApplication::processEvents();
  SavePicture(v, "frmViewXSection-transect");
  v.close();
  EXPECT_EQ(t.graphicsWindow.screenMode, 0);

  // Index -1 opens the viewer without a transect. The same window object is used again, so this
  // also checks that the Model tab is taken away after having been shown.
  registry.SetDialogIndex("frmViewXSection", -1);
  registry.ShowDialog("frmViewXSection", false);
  tabs.clear();
  for (int i = 0; i < v.tabBar()->count(); ++i) tabs << v.tabBar()->tabText(i);
  EXPECT_EQ(tabs, (QStringList{"Extents", "Layers", "Legend"}));
  EXPECT_EQ(v.windowTitle(), "Cross Section Viewer");
  EXPECT_EQ(t.graphicsWindow.screenMode, 9);
  v.XSectRedraw(300.0, 0.0);
  EXPECT_EQ(v.SectionLine.nNodes, 2);
  v.close();
}

// The map's level column is the real column: the layer stepper moves its selection, and a press
// on a layer of it changes the layer the map shows.
TEST_F(Windows, TheMapsLevelColumnAndLayerStepperFollowEachOther) {
  ThreeLayerModel(st);
  frm_Main main;
  st.windows.mainWindow = &main;
  // A plain new is enough here: addSubWindow puts the map in a sub-window owned by the main
  // window, which deletes it on destruction.
  auto* map = new frm_GraphicsWindow(st);
  st.windows.graphicsWindow = map;
  main.mdiArea()->addSubWindow(map);
  main.show();
  map->show();
  windows->AttachMap(*map);
  // Brings the attached column up to date with the model, so it has to follow AttachMap and come
  // before the checks on the levels.
  map->ResetButtons();
  ASSERT_NE(windows->mapColumn(), nullptr);
  MLSlice* column = windows->mapColumn()->column();
  ASSERT_EQ(map->controlWidget("MLSlice1"), column);
  EXPECT_EQ(map->levelColumn, windows->mapColumn());
  EXPECT_TRUE(column->isVisible());
  EXPECT_EQ(column->parentWidget(), map);
  // The column shows the aquifer's three layers, with the aquitards between them, names shown.
  EXPECT_EQ(column->SliceShowType(), MLSliceInterface::SelectLevel);
  ASSERT_EQ(column->LevelCount(), 3);
  const double tops[] = {100.0, 50.0, 20.0}, bottoms[] = {60.0, 30.0, 0.0};
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(column->Top(k), tops[k]) << k;
    EXPECT_EQ(column->Bottom(k), bottoms[k]) << k;
  }
  EXPECT_EQ(column->SelectedLevel(), 0);

  // The button names follow the layer number, not the elevation: Up raises the number and so goes
  // deeper. The variables are named after the effect.
  auto* deeper = Child<QToolButton>(*map, "cmdViewLevelUp");
  auto* higher = Child<QToolButton>(*map, "cmdViewLevelDown");
  auto* shown = Child<QLineEdit>(*map, "txtViewLevel");
  QTest::mouseClick(deeper, Qt::LeftButton);
  // ViewLayer counts from zero while the box counts from one, so layer 1 is shown as 2. The first
  // layer is shown as (top).
  EXPECT_EQ(map->ViewLayer, 1);
  EXPECT_EQ(column->SelectedLevel(), 1);
  EXPECT_EQ(shown->text(), "2");

  // A press in the middle of the lowest layer of the column.
  const QPointF lowest = column->PixelOf(50.0, (column->YTop(2) + column->YBot(2)) / 2.0);
  QTest::mouseClick(column, Qt::LeftButton, {}, lowest.toPoint());
  EXPECT_EQ(column->SelectedLevel(), 2);
  EXPECT_EQ(map->ViewLayer, 2);
  EXPECT_EQ(shown->text(), "3");
  // The third of three layers is the last, so there is nothing deeper to step to.
  EXPECT_FALSE(deeper->isEnabled());
  SavePicture(*map, "map-levelcolumn");

  QTest::mouseClick(higher, Qt::LeftButton);
  QTest::mouseClick(higher, Qt::LeftButton);
  EXPECT_EQ(map->ViewLayer, 0);
  EXPECT_EQ(column->SelectedLevel(), 0);
  EXPECT_EQ(shown->text(), "(top)");

  // A press on the top layer where it already is the one shown changes nothing.
  const QPointF top = column->PixelOf(50.0, (column->YTop(0) + column->YBot(0)) / 2.0);
  QTest::mouseClick(column, Qt::LeftButton, {}, top.toPoint());
  EXPECT_EQ(map->ViewLayer, 0);

  // A single-layer aquifer hides the column at the next redraw.
  st.model.Aquifer.LayerCount = 1;
  map->ResetButtons();
  EXPECT_FALSE(column->isVisible());
  // Destroying the windows while the map is still alive must clear the map's pointer to the
  // column, or the map would be left with a dangling one.
  windows.reset();
  EXPECT_EQ(map->levelColumn, nullptr);
  // The map dies with the main window at the end of the test, but the state lives on in the
  // fixture and must not keep pointing to it.
  st.windows.graphicsWindow = nullptr;
}

// "Export X-sect Model" hands the section's result files to Surfer; a No to the question about
// Surfer hands nothing and disables the Surfer layout of the main window.
TEST_F(Windows, ExportXSectModelHandsTheSectionsResultsToSurfer) {
  ThreeLayerModel(st);
  testing_fakes::FakeSurfer surfer;
  st.platform.automation = &surfer;
  for (const char* f : {"XSectBasemap.bna", "XSectHead.grd", "XSectStream.grd"})
    testing_support::writeFile(folder.path() / f, "x");
  st.grids.TopographyGrid.Loaded = true;  // the section's model needs the DEM
  frmViewXSectionWindow& v = windows->viewer;
  registry.PlotTransect(0);
  auto* exportButton = Child<QPushButton>(v, "cmdExport");
  ASSERT_TRUE(exportButton->isEnabled());

  // First round: the No is queued before the click that asks the question. The fake's log must
  // then stay empty.
  t.dialogs.QueueAnswer(platform::Answer::No);
  exportButton->click();
  EXPECT_TRUE(surfer.log->calls.empty());
  EXPECT_FALSE(frm_MainMenu::MenuItem(st, "mnuSurferLayout").Enabled);
  ASSERT_EQ(t.dialogs.Messages().size(), 1u);
  // A search that may match at position 0 alone tests for the start of the text, so the rest of
  // the question can change freely.
  EXPECT_EQ(t.dialogs.Messages()[0].rfind("Do you have Golden Software Surfer", 0), 0u);

  // Second round: with Surfer marked as present, the export goes ahead and no answer is queued for
  // it.
  st.forms.program.SurferExists = true;
  exportButton->click();
  std::vector<std::string> added;
  // Keeps just the calls that add a map, in the order they were made, so that the base map is
  // checked to come before the head and stream contours.
  for (const std::string& c : surfer.log->calls)
    if (c.rfind("Shapes.Add", 0) == 0) added.push_back(c);
  const auto path = [&](const char* f) { return "\"" + (folder.path() / f).string() + "\""; };
  EXPECT_EQ(added, (std::vector<std::string>{"Shapes.AddBaseMap(" + path("XSectBasemap.bna") + ")",
                                              "Shapes.AddContourMap(" + path("XSectHead.grd") + ")",
                                              "Shapes.AddContourMap(" + path("XSectStream.grd") + ")"}));
  // Surfer is made visible as the last step, after the maps have been added.
  EXPECT_EQ(surfer.log->calls.back(), "Surfer.Visible = True");
  v.close();
}

// The area dialogs made with the program's column: a drag of the aquitard below the top layer in
// the element's column of the layered inhomogeneity moves the base of that layer in the record,
// and the two layers beside the aquitard keep their sum.
TEST_F(Windows, TheLayeredInhomogeneityDragsItsBoundaryInTheRealColumn) {
  ThreeLayerModel(st);
  // Passing MLSlice::Make as the factory gives the dialogs real columns, and the casts below
  // confirm it.
  AreaDialogs dialogs(st, nullptr, nullptr, MLSlice::Make);
  auto* w = dynamic_cast<frmElemMLInhomWindow*>(dialogs.Window("frmElemMLInhom"));
  ASSERT_NE(w, nullptr);
  auto* column = dynamic_cast<MLSlice*>(w->elementColumn().widget);
  ASSERT_NE(column, nullptr);
  EXPECT_EQ(column->objectName(), "MLSlice1");
  for (const char* name : {"MLSliceAq", "MLSliceAq2"}) EXPECT_NE(w->findChild<MLSlice*>(name), nullptr) << name;
  auto* cirWindow = dynamic_cast<frmElemMLCirInhomWindow*>(dialogs.Window("frmElemMLCirInhom"));
  ASSERT_NE(cirWindow, nullptr);
  EXPECT_NE(dynamic_cast<MLSlice*>(cirWindow->elementColumn().widget), nullptr);

  st.model.EditingExistingElement = false;
  const int index = w->logic().CreateElem();
  // This refers to the record inside the store, so the drag's effect can be read directly. It is
  // taken after CreateElem, since adding an element could move the records.
  MLInhomRecord& r = st.model.MLInhoms[index];
  r.Polygon.x = {10, 90, 90, 10, 10};
  r.Polygon.y = {10, 10, 90, 90, 10};
  r.Polygon.nNodes = 5;
  w->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
  ASSERT_EQ(column->LevelCount(), 3);
  // Both values are read before the drag, as the record changes under the reference.
  const double base = r.BaseElevation;
  const double pair = r.LayerThickness[0] + r.LayerThickness[1];
  EXPECT_EQ(column->Bottom(0), base);

  // Press in the aquitard below the top layer and drag it down by a third of the lower layer.
  const double from = column->Bottom(0) - 0.5 * (column->Bottom(0) - column->Top(1));
  const double to = from - (column->Top(1) - column->Bottom(1)) / 3.0;
  const QPoint start = column->PixelOf(50.0, column->YOf(from)).toPoint();
  const QPoint end = column->PixelOf(50.0, column->YOf(to)).toPoint();
  QTest::mousePress(column, Qt::LeftButton, {}, start);
  QMouseEvent move(QEvent::MouseMove, QPointF(end), column->mapToGlobal(QPointF(end)), Qt::NoButton, Qt::LeftButton,
                   Qt::NoModifier);
  QApplication::sendEvent(column, &move);
  QTest::mouseRelease(column, Qt::LeftButton, {}, end);

  const double travel = column->ZOf(column->YOf(to)) - column->ZOf(column->YOf(from));
  EXPECT_LT(r.BaseElevation, base);
  // The travel is negative for a downward drag. The tolerance of half the travel allows for pixel
  // rounding, yet still requires the base to move the right way by about the right amount.
  EXPECT_NEAR(r.BaseElevation, base + travel, 0.5 * std::abs(travel));
  // Record and column must agree exactly, which shows that the dragged level was written back to
  // the record and not merely drawn.
  EXPECT_EQ(r.BaseElevation, column->Bottom(0));
  // What the top layer gains the second one loses: a base 6 lower would turn thicknesses of 40 and
  // 20 into 46 and 14, still 60 together.
  EXPECT_NEAR(r.LayerThickness[0] + r.LayerThickness[1], pair, 1e-9);
  EXPECT_NEAR(r.LayerThickness[1], column->Top(1) - column->Bottom(1), 1e-9);
  SavePicture(*w, "frmElemMLInhom-realcolumn");
  w->close();
}

}  // namespace
}  // namespace korvane
