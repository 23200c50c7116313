// What the program as app/main.cpp starts reaches of its windows and operations, each through
// its menus, the object tree, the map and the element dialogs' buttons: the zoom to
// coordinates, the snap and label settings, the DEM elevations, the tree's zoom, the area
// dialogs' range and database buttons, the colour settings' hidden keys, the radial-basis
// item, the observation chart's read-out, the control points digitised on the map, and what
// opening an area dialog and a line dialog does to the model.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStandardItem>
#include <QTreeView>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>

#include "../workspace/windowdriver.h"
#include "calibration/ui/calibrationwindows.h"
#include "calibration/ui/pelvanewindows.h"
#include "drawing/ui/frmSettings_LabelsWindow.h"
#include "editors/areas/ui/areadialogs.h"
#include "editors/areas/ui/areaformwindow.h"
#include "editors/lines/ui/linedialogs.h"
#include "mapwindow/ui/frmSettings_SnapEditWindow.h"
#include "model/elementtypes.h"
#include "model/modEditElementsCreate.h"
#include "model/modEditElements.h"
#include "model/modElementRecords.h"
#include "programrun.h"
#include "workspace/ui/frmSettingsColorsWindow.h"
#include "workspace/ui/frm_ObjectManagerWindow.h"
#include "xsection/ui/frmGMDatabaseWindow.h"
#include "xsection/ui/xsectionwindows.h"

namespace korvane {
namespace {

using namespace program_tests;
using window_tests::OnShown;

// The program as main starts it, on a copy of the Valley example (a well beside a river).
struct Wiring : ProgramRun {
  fs::path folder = models / "Valley";

  Wiring() {
    fs::create_directories(folder);
    for (const char* file : {"Valley.fwl", "Valley.brl"})
      fs::copy_file(fs::path(KORVANE_EXAMPLES_DIR) / "Valley" / file, folder / file);
    korvane->Start("\"" + (folder / "Valley.fwl").string() + "\"");
    main().show();
  }
  frm_GraphicsWindow& mapWindow() { return *korvane->mapWindow(); }
  template <class W>
  static W* Child(QWidget* parent, const QString& name) {
    W* w = parent->findChild<W*>(name);
    EXPECT_NE(w, nullptr) << name.toStdString();
    return w;
  }
  // Fails on the notices of windows and operations the program does not reach.
  void ExpectEverythingReached() {
    for (const std::string& m : dialogs.Messages()) {
      EXPECT_EQ(m.find("is not available yet"), std::string::npos) << m;
      EXPECT_EQ(m.find("is not part of this build"), std::string::npos) << m;
      EXPECT_EQ(m.find("An Error has occured in routine"), std::string::npos) << m;
    }
  }
  // With KORVANE_PICTURES set (a run under xvfb with a window manager), a picture of the screen.
  static void Screen(QWidget& window, const char* name) {
    const char* dir = std::getenv("KORVANE_PICTURES");
    if (dir == nullptr) return;
    window.raise();
    window.activateWindow();
    QTest::qWait(400);
    QProcess::execute("import", {"-window", "root", QString::fromStdString((fs::path(dir) / name).string())});
  }
  // Picks the tree's node with the key and chooses the entry of its popup menu.
  void PopupEntry(const std::string& key, const char* entry) {
    frm_ObjectManagerWindow& tree = korvane->objectTree();
    tree.SetPopupModal(false);
    tree.show();
    tree.UpdateTree(0);
    QStandardItem* item = tree.item(QString::fromStdString(key));
    ASSERT_NE(item, nullptr) << key;
    const QPoint centre = tree.tree()->visualRect(item->index()).center();
    QTest::mouseClick(tree.tree()->viewport(), Qt::LeftButton, {}, centre);
    QTest::mousePress(tree.tree()->viewport(), Qt::RightButton, {}, centre);
    QTest::mouseRelease(tree.tree()->viewport(), Qt::RightButton, {}, centre);
    QAction* action = tree.popupMenu()->findChild<QAction*>(entry);
    ASSERT_NE(action, nullptr) << entry;
    ASSERT_TRUE(action->isVisible()) << entry;
    ASSERT_TRUE(action->isEnabled()) << entry;
    tree.popupMenu()->hide();
    action->trigger();
  }
  // A DEM at the elevation everywhere over the model.
  void LoadFlatDEM(double elevation) {
    st().workspace.ActiveModel()->HasDEM = true;
    GridRecord& dem = st().grids.TopographyGrid;
    dem.grid.columns = dem.grid.rows = 11;
    dem.grid.xmin = dem.grid.ymin = -5000;
    dem.grid.xmax = dem.grid.ymax = 5000;
    dem.grid.values.assign(121, elevation);
    dem.Loaded = true;
  }
};

TEST_F(Wiring, TheViewMenuOpensTheZoomToCoordinatesDialogThatZooms) {
  Menu("mnuZoomCoords");
  auto* window = mapWindow().findChild<QDialog*>("frmZoomCoords");
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  EXPECT_FALSE(window->isModal());
  const char* typed[] = {"100", "200", "300"};
  for (int i = 0; i < 3; ++i) {
    QLineEdit* box = Child<QLineEdit>(window, QString("txtCoords(%1)").arg(i));
    box->selectAll();
    QTest::keyClicks(box, typed[i]);
  }
  QTest::mouseClick(Child<QPushButton>(window, "cmdOK"), Qt::LeftButton);
  EXPECT_FALSE(window->isVisible());
  const ExtentsRecord& view = st().view.ViewWindow;
  EXPECT_DOUBLE_EQ(view.west, 100);
  EXPECT_DOUBLE_EQ(view.south, 200);
  EXPECT_DOUBLE_EQ(view.east - view.west, 300);
  ExpectEverythingReached();
}

// Every box applies at once; "Snap On" keeps the map's button in step, and that button turns
// snapping on again without the dialog.
TEST_F(Wiring, TheSnapSettingsApplyAtOnceAndKeepTheMapsButtonInStep) {
  frmSettings_SnapEditWindow& snap = korvane->snapSettings();
  auto* mapButton = qobject_cast<QPushButton*>(mapWindow().controlWidget("cmdSnapOnOff"));
  ASSERT_NE(mapButton, nullptr);
  bool shown = false;
  OnShown(snap, [&](QWidget*) {
    shown = true;
    EXPECT_TRUE(snap.isModal());
    EXPECT_EQ(snap.windowTitle(), " Snap/Edit Settings");
    // The start's defaults: rivers and lakes snap, wells, zones and circular elements do not.
    EXPECT_TRUE(snap.chkSnap(0)->isChecked());
    EXPECT_FALSE(snap.chkSnap(1)->isChecked());
    EXPECT_TRUE(snap.chkPickDisabled()->isChecked());
    for (int type = 1; type <= 9; ++type) {
      const bool on = type != 3 && type != 6 && type != 7;
      EXPECT_EQ(snap.chkElemSnap(type)->isChecked(), on) << type;
      EXPECT_TRUE(snap.chkElemPick(type)->isChecked()) << type;
    }
    EXPECT_EQ(snap.sliSnap()->value(), 120);
    Screen(snap, "snap-settings.png");
    window_tests::Click(snap.chkSnap(0));
    EXPECT_FALSE(st().snapPick.SnapOn);
    EXPECT_EQ(mapButton->text(), "snap");
    window_tests::Click(snap.chkPickDisabled());
    EXPECT_FALSE(st().snapPick.PickDisabled);
    window_tests::Click(snap.chkElemSnap(3));
    EXPECT_TRUE(st().snapPick.SnapFlags[2]);
    window_tests::Click(snap.chkElemPick(1));
    EXPECT_FALSE(st().snapPick.PickFlags[0]);
    snap.sliSnap()->setFocus();
    QTest::keyClick(snap.sliSnap(), Qt::Key_End);
    EXPECT_EQ(st().snapPick.SnapSensitivity, 200);
    snap.cmdOK()->click();
  });
  Menu("mnuSnapSettings");
  EXPECT_TRUE(shown);
  EXPECT_FALSE(snap.isVisible());
  mapButton->click();
  EXPECT_TRUE(st().snapPick.SnapOn);
  EXPECT_EQ(mapButton->text(), "Snap");
  // The next opening shows what was set.
  OnShown(snap, [&](QWidget*) {
    EXPECT_TRUE(snap.chkSnap(0)->isChecked());
    EXPECT_FALSE(snap.chkPickDisabled()->isChecked());
    EXPECT_TRUE(snap.chkElemSnap(3)->isChecked());
    EXPECT_EQ(snap.sliSnap()->value(), 200);
    snap.cmdOK()->click();
  });
  Menu("mnuSnapSettings");
  ExpectEverythingReached();
}

TEST_F(Wiring, TheLabelSettingsEditTheLabelsAndReopenOnTheirDefaults) {
  frmSettings_LabelsWindow& labels = korvane->labelSettings();
  st().labels.ShowObservationLabels = false;
  int openings = 0;
  std::function<void(QWidget*)> second = [&](QWidget*) {
    ++openings;
    // "Default Settings" opened the dialog again on the defaults.
    EXPECT_TRUE(labels.option("optWellLabel", 0)->isChecked());
    EXPECT_TRUE(labels.option("optObsPoint", 1)->isChecked());
    EXPECT_EQ(labels.txtBoldCont()->text(), "5");
    EXPECT_FALSE(labels.chkBoldCont()->isChecked());
    EXPECT_FALSE(st().labels.ShowObservationLabels);
    labels.button("cmdOK")->click();
  };
  OnShown(labels, [&](QWidget*) {
    ++openings;
    EXPECT_EQ(labels.windowTitle(), " Layout and Label Settings");
    EXPECT_EQ(labels.option("optRiverLabel", 1), nullptr);
    EXPECT_TRUE(labels.option("optWellLabel", 0)->isChecked());
    Screen(labels, "label-settings.png");
    window_tests::Click(labels.option("optWellLabel", 2));
    EXPECT_EQ(st().labels.LabelMode[ElementType::Well - 1], 2);
    window_tests::Click(labels.option("optObsPoint", 0));
    EXPECT_EQ(st().labels.ObservationLabelMode, 0);
    window_tests::Click(labels.chkBoldCont());
    EXPECT_TRUE(st().labels.BoldContours);
    for (const auto& [text, step] : {std::pair{"2.5", 2}, std::pair{"-3", 1}, std::pair{"12 contours", 12}, std::pair{"x", 1}}) {
      labels.txtBoldCont()->selectAll();
      QTest::keyClicks(labels.txtBoldCont(), text);
      EXPECT_EQ(st().labels.BoldContourEvery, step) << text;
    }
    window_tests::Click(labels.chkLabelAsDefault());
    EXPECT_TRUE(st().labels.LabelAsDefault);
    // Element labels leave the observation labels; all objects' labels switch them too.
    labels.button("cmdLabelAllElements")->click();
    EXPECT_TRUE(st().model.Wells[0].Label);
    EXPECT_TRUE(st().model.Rivers[0].Label);
    EXPECT_FALSE(st().labels.ShowObservationLabels);
    labels.button("cmdUnlabelElements")->click();
    EXPECT_FALSE(st().model.Wells[0].Label);
    labels.button("cmdLabelAll")->click();
    EXPECT_TRUE(st().model.Wells[0].Label);
    EXPECT_TRUE(st().labels.ShowObservationLabels);
    labels.button("cmdUnlabelAll")->click();
    EXPECT_FALSE(st().model.Rivers[0].Label);
    EXPECT_FALSE(st().labels.ShowObservationLabels);
    OnShown(labels, second);
    labels.button("cmdDefaultLabels")->click();
  });
  Menu("mnuLabels");
  EXPECT_EQ(openings, 2);
  EXPECT_FALSE(labels.isVisible());
  EXPECT_EQ(st().labels.LabelMode[ElementType::Well - 1], 0);
  EXPECT_EQ(st().labels.ObservationLabelMode, 1);
  EXPECT_FALSE(st().labels.LabelAsDefault);
  ExpectEverythingReached();
}

// Rivers always, the lakes of every kind after Yes, from a DEM at 37 everywhere.
TEST_F(Wiring, TheDemCommandAssignsTheElevationsOfRiversAndLakes) {
  const int lake = modElementRecords::CreateElem(st(), ElementType::CirLake);
  st().model.CirLakes[lake].Circle = {400, 400, 50};
  st().model.CirLakes[lake].Head = 5;
  LoadFlatDEM(37);
  dialogs.QueueAnswer(platform::Answer::Yes);
  Menu("mnuDEMelev");
  ExpectEverythingReached();
  ASSERT_EQ(dialogs.Messages().size(), 2u);
  EXPECT_EQ(dialogs.Messages().back(), "All lake and river surface elevations have been assigned.");
  EXPECT_DOUBLE_EQ(st().model.CirLakes[lake].Head, 37);
  const RiverRecord& river = st().model.Rivers[0];
  for (int k = 0; k < river.Line.nNodes; ++k) EXPECT_DOUBLE_EQ(river.Heads[static_cast<std::size_t>(k)], 37) << k;
}

// The basemap's polygons become lakes at the DEM's elevation.
TEST_F(Wiring, TheTreesBasemapConversionGivesTheLakesTheDemsElevation) {
  LoadFlatDEM(41);
  const int map = st().model.Basemaps.Append();
  MapDataRecord& data = st().model.Basemaps[map].MapData;
  PolygonRecord ring;
  ring.x = {100, 300, 300, 100, 100};
  ring.y = {100, 100, 300, 300, 100};
  ring.nNodes = 5;
  data.Polygons = {ring};
  data.PolygonCount = 1;
  data.Loaded = true;
  dialogs.QueueAnswer(platform::Answer::No);
  PopupEntry(modEditElements::GetElementKey(ElementType::Basemap, map), "mnuHydrologyConvert");
  ExpectEverythingReached();
  ASSERT_EQ(st().model.Lakes.Count(), 1);
  EXPECT_DOUBLE_EQ(st().model.Lakes[0].Head, 41);
}

TEST_F(Wiring, TheTreesZoomToSelectedZoomsToTheElement) {
  PopupEntry("River 0", "mnuOMZoomToSel");
  ExpectEverythingReached();
  // The river's extent with a tenth of its larger side around it.
  const RiverRecord& river = st().model.Rivers[0];
  double west = 1e30, east = -1e30, south = 1e30, north = -1e30;
  for (int k = 0; k < river.Line.nNodes; ++k) {
    west = std::min(west, river.Line.x[static_cast<std::size_t>(k)]);
    east = std::max(east, river.Line.x[static_cast<std::size_t>(k)]);
    south = std::min(south, river.Line.y[static_cast<std::size_t>(k)]);
    north = std::max(north, river.Line.y[static_cast<std::size_t>(k)]);
  }
  const double side = std::max(east - west, north - south);
  const ExtentsRecord& view = st().view.ViewWindow;
  EXPECT_NEAR(std::max(view.east - view.west, view.north - view.south), 1.2 * side, 1e-6 * side);
  EXPECT_NEAR((view.east + view.west) / 2, (east + west) / 2, 1e-6 * side);
  EXPECT_NEAR((view.north + view.south) / 2, (north + south) / 2, 1e-6 * side);
}

// A circular inhomogeneity's "R" opens the range dialog (OK gives it a range, which colours its
// conductivity box) and "DB" the media database, whose chosen medium gives the conductivity.
TEST_F(Wiring, AnAreaDialogsRangeAndDatabaseButtonsOpenTheirWindows) {
  const int inhom = modElementRecords::CreateElem(st(), ElementType::CirInhom);
  st().model.CirInhoms[inhom].Circle = {300, 300, 40};
  st().model.CirInhoms[inhom].Conductivity = 5;
  AreaFormWindow* dialog = korvane->areaDialogs().Window("frmElemCirInhom");
  ASSERT_NE(dialog, nullptr);
  frmAssignRangeWindow& range = korvane->calibrationWindows().range;
  frmGMDatabaseWindow& media = korvane->xsectionWindows().media;
  bool rangeShown = false, mediaShown = false;
  OnShown(*dialog, [&](QWidget*) {
    OnShown(range, [&](QWidget*) {
      rangeShown = true;
      for (const auto& [box, text] : {std::pair{"txtLower", "1"}, std::pair{"txtUpper", "10"}}) {
        QLineEdit* edit = Child<QLineEdit>(&range, box);
        edit->selectAll();
        QTest::keyClicks(edit, text);
      }
      Screen(range, "circular-inhomogeneity-range.png");
      Child<QPushButton>(&range, "cmdOK")->click();
      EXPECT_FALSE(range.isVisible());
      if (range.isVisible()) range.reject();
    });
    Child<QAbstractButton>(dialog, "picPelvane")->click();
    OnShown(media, [&](QWidget*) {
      mediaShown = true;
      media.reject();
    });
    Child<QAbstractButton>(dialog, "picGMDB")->click();
    dialog->reject();
  });
  // Opened as the tree's "Properties..." opens an existing element.
  st().model.EditingExistingElement = true;
  modEditElements::SetDialogElement(st(), ElementType::CirInhom, inhom);
  modEditElements::ShowElementDialog(st(), ElementType::CirInhom);
  EXPECT_TRUE(rangeShown);
  EXPECT_TRUE(mediaShown);
  EXPECT_TRUE(st().model.CirInhoms[inhom].HasCalibRange);
  EXPECT_DOUBLE_EQ(st().model.CirInhoms[inhom].RangeLow, 1);
  EXPECT_DOUBLE_EQ(st().model.CirInhoms[inhom].RangeHigh, 10);
  // No medium was chosen: the conductivity stays.
  EXPECT_DOUBLE_EQ(st().model.CirInhoms[inhom].Conductivity, 5);
  ExpectEverythingReached();
}

// The colour settings' keys: P builds the pilot point array, M opens the basemap import (its
// file dialog, cancelled here), X switches the Twex mode on; B shows the development menus,
// where the radial-basis item stays greyed.
TEST_F(Wiring, TheColourSettingsHiddenKeysReachTheirOperations) {
  frmSettingsColorsWindow& colours = korvane->program().colourWindow();
  const int pilots = st().model.PilotPoints.Count();
  OnShown(colours, [&](QWidget*) {
    QTest::keyClicks(&colours, "P");
    EXPECT_EQ(st().model.PilotPoints.Count(), pilots + 49);
    const std::size_t before = dialogs.shown.size();
    QTest::keyClicks(&colours, "M");
    ASSERT_GT(dialogs.shown.size(), before);
    EXPECT_EQ(dialogs.shown[before].kind, doubles::ShownDialog::Kind::OpenFile);
    QTest::keyClicks(&colours, "X");
    EXPECT_TRUE(st().forms.program.TwexMode);
    QTest::keyClicks(&colours, "B");
    colours.close();
  });
  Menu("mnuOptColors");
  const std::vector<std::string> messages = dialogs.Messages();
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages.front(), "Generating Pilot Point array");
  EXPECT_NE(std::find(messages.begin(), messages.end(), "Twex Mode On"), messages.end());
  ExpectEverythingReached();

  QAction* radialBasis = main().menuAction("mnuCreateInhom", 5);
  QAction* pilotPoint = main().menuAction("mnuCreateInhom", 6);
  ASSERT_NE(radialBasis, nullptr);
  ASSERT_NE(pilotPoint, nullptr);
  EXPECT_TRUE(radialBasis->isVisible());
  EXPECT_FALSE(radialBasis->isEnabled());
  EXPECT_TRUE(pilotPoint->isVisible());
  EXPECT_TRUE(pilotPoint->isEnabled());
}

// The radial-basis item is hidden at the start and stays greyed under every engine.
TEST_F(Wiring, TheRadialBasisItemStaysGreyedUnderEveryEngine) {
  QAction* radialBasis = main().menuAction("mnuCreateInhom", 5);
  ASSERT_NE(radialBasis, nullptr);
  EXPECT_FALSE(radialBasis->isVisible());
  for (const char* engine : {"mnuFerrow", "mnuTovel"}) {
    Menu(engine);
    EXPECT_FALSE(radialBasis->isEnabled()) << engine;
  }
}

// A head observation of a transient model shows its heads over time; the labels under the
// chart read out the time and head under the mouse.
TEST_F(Wiring, TheObservationChartReadsOutTheTimeAndHeadUnderTheMouse) {
  st().model.Solution.Transient = true;
  const int obs = st().model.HeadObservations.Append();
  st().model.HeadObservations[obs] = ObservationRecord{500, 500, 11, 0, "H1"};
  std::ofstream(folder / "transient_heads.csv") << "time,H1\n0,10\n5,12\n10,11\n";
  frmObsPointWindow& window = korvane->calibrationWindows().point;
  std::string time, head;
  OnShown(window, [&](QWidget*) {
    QChartView* view = window.chart();
    QTest::qWait(50);
    ASSERT_FALSE(view->chart()->series().isEmpty());
    const QPointF at = view->chart()->mapToPosition(QPointF(5, 11));
    const QPoint pixel = view->mapFromScene(view->chart()->mapToScene(at));
    QMouseEvent move(QEvent::MouseMove, QPointF(pixel), view->viewport()->mapToGlobal(QPointF(pixel)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &move);
    time = Child<QLabel>(&window, "lblTime")->text().toStdString();
    head = Child<QLabel>(&window, "lblConc")->text().toStdString();
    window.accept();
  });
  mapWindow().SetPickType(ElementType::HeadObs);
  modEditElements::SetDialogElement(st(), ElementType::HeadObs, obs);
  modEditElements::ShowElementDialog(st(), ElementType::HeadObs);
  ExpectEverythingReached();
  ASSERT_EQ(time.rfind("T ", 0), 0u) << time;
  ASSERT_EQ(head.rfind("head ", 0), 0u) << head;
  EXPECT_NEAR(std::atof(time.c_str() + 2), 5, 0.2) << time;
  EXPECT_NEAR(std::atof(head.c_str() + 5), 11, 0.05) << head;
}

// Points digitised on the map for a variable conductivity zone start at the aquifer's
// conductivity, as those the dialog adds.
TEST_F(Wiring, ControlPointsDigitisedOnTheMapTakeTheAquifersConductivity) {
  st().model.Aquifer.Conductivity = 7.5;
  const int zone = modElementRecords::CreateElem(st(), ElementType::SmoothInhom);
  SmoothInhomRecord& r = st().model.SmoothInhoms[zone];
  r.Polygon.x = {200, 600, 600, 200, 200};
  r.Polygon.y = {200, 200, 600, 600, 200};
  r.Polygon.nNodes = 5;
  mapWindow().SetPickType(ElementType::SmoothInhom);
  mapWindow().SetPickInd(zone);
  mapWindow().SetDrawType(ElementType::SmoothInhom);
  mapWindow().SetScreenmode(4);
  Press(300, 300);
  Press(400, 500);
  ASSERT_EQ(st().model.SmoothInhoms[zone].ControlPointCount, 2);
  EXPECT_DOUBLE_EQ(st().model.SmoothInhoms[zone].ControlValues[0], 7.5);
  EXPECT_DOUBLE_EQ(st().model.SmoothInhoms[zone].ControlValues[1], 7.5);
  ExpectEverythingReached();
}

// Opened from the tree's "Properties", an area dialog only shows what is stored: a circular
// inhomogeneity keeps a radius wider than the view and a negative conductivity, which the rules
// of typed sizes and properties would change. A line dialog fills its boxes through their
// events, as it always has: a well's negative discharge becomes its magnitude on opening.
TEST_F(Wiring, OpeningAnAreaDialogChangesNothingWhereALineDialogRunsItsEditRules) {
  const int inhom = modElementRecords::CreateElem(st(), ElementType::CirInhom);
  const CircleRecord circle{300.123456789, 300.987654321, 1e7};
  st().model.CirInhoms[inhom].Circle = circle;
  st().model.CirInhoms[inhom].Conductivity = -7.25;
  AreaFormWindow* area = korvane->areaDialogs().Window("frmElemCirInhom");
  ASSERT_NE(area, nullptr);
  std::string shownRadius, shownConductivity;
  OnShown(*area, [&](QWidget*) {
    shownRadius = Child<QLineEdit>(area, "txtInfo2")->text().toStdString();
    shownConductivity = Child<QLineEdit>(area, "txtCond")->text().toStdString();
    area->close();
  });
  PopupEntry(modEditElements::GetElementKey(ElementType::CirInhom, inhom), "mnuOMProp");
  EXPECT_FALSE(area->isVisible());
  EXPECT_EQ(shownRadius, "10000000");
  EXPECT_EQ(shownConductivity, "-7.25");
  EXPECT_EQ(st().model.CirInhoms[inhom].Circle, circle);
  EXPECT_DOUBLE_EQ(st().model.CirInhoms[inhom].Conductivity, -7.25);

  WellRecord& well = st().model.Wells[0];
  well.Kind = WellKind::Discharge;
  well.Discharge = -50;
  QDialog* line = &korvane->lineDialogs().well;
  std::string shownDischarge;
  OnShown(*line, [&](QWidget*) {
    shownDischarge = Child<QLineEdit>(line, "txtWellDis")->text().toStdString();
    line->close();
  });
  PopupEntry(modEditElements::GetElementKey(ElementType::Well, 0), "mnuOMProp");
  EXPECT_FALSE(line->isVisible());
  EXPECT_EQ(shownDischarge, "50");
  EXPECT_DOUBLE_EQ(well.Discharge, 50);
  ExpectEverythingReached();
}

}  // namespace
}  // namespace korvane
