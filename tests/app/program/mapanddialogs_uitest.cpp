// The map, the point value viewer and the dialogs as a modeller uses them in the program that
// app/main.cpp starts, on the Valley example (a well beside a river) with a DEM of its valley:
// what each click and key leaves on the screen. With KORVANE_PICTURES set (and a display) the
// screen is saved where a step is worth a look.
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include "../../converter/ogrfixtures.h"
#include "../workspace/windowdriver.h"
#include "editors/lines/ui/linedialogs.h"
#include "mapwindow/ui/frmGW_ContourInfoWindow.h"
#include "mapwindow/ui/frmViewPointValuesWindow.h"
#include "programrun.h"
#include "qt/captionfit.h"
#include "workspace/ui/frmModelManagerWindow.h"
#include "workspace/ui/frmModelPropertiesWindow.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;
using platform::Answer;
using window_tests::Click;
using window_tests::OnModal;
using window_tests::OnShown;

constexpr Colour kDemContourColour = 0x54A331;  // the topography's contours on the map
constexpr Colour kPickMark = RGB(255, 0, 255);

// Pixels of the image whose colour test holds, within the rectangle (the whole image when empty).
int Pixels(const QImage& image, const std::function<bool(QRgb)>& test, QRect within = {}) {
  if (within.isNull()) within = image.rect();
  within &= image.rect();
  int count = 0;
  for (int y = within.top(); y <= within.bottom(); ++y)
    for (int x = within.left(); x <= within.right(); ++x) count += test(image.pixel(x, y));
  return count;
}

std::function<bool(QRgb)> Is(Colour c) {
  return [c](QRgb p) { return qRed(p) == RedOf(c) && qGreen(p) == GreenOf(c) && qBlue(p) == BlueOf(c); };
}

// The Valley example, opened from the command line; with a DEM, the ground rises west to east
// across the square from `demWest` to `demEast` (a metre every 100 m), so that its contours are
// upright lines across the whole map.
struct Valley : program_tests::ProgramRun {
  fs::path folder = models / "Valley";

  void Open(bool dem, double demWest = -200, double demEast = 1200) {
    fs::create_directories(folder);
    fs::copy_file(fs::path(KORVANE_EXAMPLES_DIR) / "Valley" / "Valley.brl", folder / "Valley.brl",
                  fs::copy_options::overwrite_existing);
    std::string model = testing_support::readFile(fs::path(KORVANE_EXAMPLES_DIR) / "Valley" / "Valley.fwl");
    if (dem) {
      const std::string tag = "* KRVN engine_: Tovel\n";
      model.insert(model.find(tag) + tag.size(), "* KRVN DEMfile: valley.grd\n");
      const int nodes = static_cast<int>(std::lround((demEast - demWest) / 100.0)) + 1;
      std::ostringstream grid;
      grid << "DSAA\n" << nodes << " " << nodes << "\n" << demWest << " " << demEast << "\n" << demWest << " "
           << demEast << "\n20 " << 20 + (nodes - 1) << "\n";
      for (int j = 0; j < nodes; ++j) {
        for (int i = 0; i < nodes; ++i) grid << 20 + i << (i + 1 < nodes ? " " : "\n");
      }
      testing_support::writeFile(folder / "topo.grd", grid.str());
    }
    testing_support::writeFile(folder / "Valley.fwl", model);
    korvane->Start("\"" + (folder / "Valley.fwl").string() + "\"");
    ASSERT_EQ(st().workspace.ModelDirectory, folder);
    main().show();
    map().window()->show();
    QTest::qWait(20);
    dialogs.shown.clear();
  }
  frm_GraphicsWindow& window() { return *korvane->mapWindow(); }
  template <class W>
  W* Control(const char* name) {
    auto* w = qobject_cast<W*>(window().controlWidget(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  // Maps > Topography ticked: the DEM drawn on the map.
  void ShowTopography() {
    auto* topo = Control<QAbstractButton>("chkTopo");
    ASSERT_TRUE(topo->isEnabled());
    if (!topo->isChecked()) topo->click();
    QTest::qWait(20);
  }
  int DemPixels(QRect within = {}) { return Pixels(map().picture().image(), Is(kDemContourColour), within); }
  // The device rectangle of a world rectangle on the map.
  QRect Rect(double west, double south, double east, double north) {
    return QRect(Pixel(west, north), Pixel(east, south)).normalized();
  }
  // The whole screen, for a look under a window manager.
  void Screen(const char* name) {
    const char* pictures = std::getenv("KORVANE_PICTURES");
    if (pictures == nullptr || std::getenv("DISPLAY") == nullptr) return;
    QTest::qWait(300);
    const std::string command = "import -window root '" + (fs::path(pictures) / name).string() + "'";
    if (std::system(command.c_str()) != 0) ADD_FAILURE() << command;
  }
};

// "Enter X,Y" on a map that shows a DEM: the map is centred on the point typed, and the viewer
// stays open showing that point's values and holds them while the cursor moves, also when it
// is opened again.
TEST_F(Valley, TheViewerShowsAndHoldsThePointEnteredOnAMapWithADem) {
  Open(true);
  ASSERT_EQ(SolveGridTrack(), "Simulation Complete");
  ShowTopography();
  Menu("mnuPointValue");
  frmViewPointValuesWindow& viewer = window().pointValues();
  ASSERT_TRUE(viewer.isVisible());
  dialogs.QueueInput("300");
  dialogs.QueueInput("400");
  Click(viewer.cmdSpecifyLocationButton());
  const ExtentsRecord& view = st().view.ViewWindow;
  EXPECT_NEAR((view.west + view.east) / 2, 300.0, 1e-6);
  EXPECT_NEAR((view.south + view.north) / 2, 400.0, 1e-6);
  EXPECT_EQ(window().ScreenMode, 11);
  ASSERT_TRUE(viewer.isVisible());
  const auto shown = [&viewer] {
    std::vector<std::string> rows;
    for (int i = 0; i < 5; ++i) rows.push_back(viewer.txtInfoBox(i)->text().toStdString());
    return rows;
  };
  const std::vector<std::string> entered = shown();
  EXPECT_EQ(entered[0], "300.0");
  EXPECT_EQ(entered[1], "400.0");
  // The head between the river's 28 and 30 m, drawn down by the well; the ground of the DEM,
  // which rises a metre every 100 m from 20 m at x = -200.
  const double head = std::stod(entered[2]);
  EXPECT_GT(head, 25.0);
  EXPECT_LT(head, 30.0);
  EXPECT_NEAR(std::stod(entered[4]), 25.0, 1e-9);
  Screen("point-viewer-after-enter-xy.png");

  // Held: the cursor crossing the map changes nothing.
  QTest::mouseMove(&map(), Pixel(700, 700));
  QTest::mouseMove(&map(), Pixel(720, 710));
  EXPECT_EQ(shown(), entered);
  // Hidden by a right click on the map and opened again: the point entered, not the view's corner.
  Press(500, 500, Qt::RightButton);
  EXPECT_FALSE(viewer.isVisible());
  Menu("mnuPointValue");
  ASSERT_TRUE(viewer.isVisible());
  EXPECT_EQ(shown(), entered);
}

// A DXF drawing away from the view, imported on a map that shows a DEM: the view goes to the
// drawing, and the DEM is drawn over the whole new view, not only where the old view was.
TEST_F(Valley, TheDemCoversTheViewThatABasemapImportMovesTo) {
  for (const char* tool : {"ogr2ogr", "ogrinfo"})
    if (!pellock::testing::HaveCommand(tool)) GTEST_SKIP() << tool << " is not installed";
  Open(true, -200, 3000);
  ShowTopography();
  const ExtentsRecord before = st().view.ViewWindow;
  ASSERT_GT(DemPixels(), 1000);
  // Roads north-east of the valley, beyond the view.
  const fs::path geojson = folder / "roads.geojson", dxf = folder / "roads.dxf";
  testing_support::writeFile(geojson, R"({"type":"FeatureCollection","features":[
{"type":"Feature","properties":{},"geometry":{"type":"LineString","coordinates":[[1800,1800],[2300,2100],[2600,2600]]}},
{"type":"Feature","properties":{},"geometry":{"type":"LineString","coordinates":[[1850,2550],[2550,1850]]}}]})");
  const std::string convert = "ogr2ogr -f DXF " + pellock::testing::Quoted(dxf.string()) + " " +
                              pellock::testing::Quoted(geojson.string()) + " > /dev/null 2>&1";
  ASSERT_EQ(std::system(convert.c_str()), 0);
  dialogs.QueueChoice(dxf.string());
  dialogs.QueueInput("Roads");
  Menu("mnuImportBaseMap");
  ASSERT_EQ(st().model.Basemaps.Count(), 1);
  const ExtentsRecord& after = st().view.ViewWindow;
  ASSERT_GT(after.west, before.east);  // the new view lies wholly outside the old one
  QTest::qWait(20);
  // The DEM's levels lie 2.5 m, that is 250 m, apart: its contours at x = 1800, 2050, 2300 and
  // 2550 run down the whole new view.
  const QImage& image = map().picture().image();
  const QRect view = Rect(after.west, after.south, after.east, after.north) & image.rect();
  for (const double x : {1800.0, 2050.0, 2300.0, 2550.0}) {
    const QRect contour = Rect(x - 10, after.south, x + 10, after.north) & image.rect();
    int rows = 0;
    for (int y = contour.top(); y <= contour.bottom(); ++y)
      rows += Pixels(image, Is(kDemContourColour), QRect(contour.left(), y, contour.width(), 1)) > 0;
    EXPECT_GE(rows, 0.9 * view.height()) << "the contour at x = " << x;
  }
  Screen("dem-after-dxf-import.png");
}

// The first redraw after the DEM is drawn (the dialog closed, a box ticked) draws the contouring
// grid's lattice over the whole view: it lies beneath the DEM, whose contours stay whole.
TEST_F(Valley, TheContouringGridsLatticeCutsNoDemContour) {
  Open(true);
  ShowTopography();
  auto* lattice = Control<QAbstractButton>("chkGridShow");
  ASSERT_TRUE(lattice->isChecked());
  st().model.Solution.GridWindow = st().view.ViewWindow;  // as the DEM import leaves it
  window().Redraw("misc", 0);
  const int withLattice = DemPixels();
  ASSERT_GT(withLattice, 1000);
  lattice->click();
  ASSERT_FALSE(window().ShowContourGrid);
  EXPECT_EQ(DemPixels(), withLattice);
  // The lattice still shows where the DEM leaves the map blank.
  lattice->click();
  EXPECT_GT(Pixels(map().picture().image(), Is(st().colours.GridLineColor)), 1000);
}

// On a map window as tall as a maximised one, the options button beside the Head row of the
// results list shows its whole caption.
TEST_F(Valley, TheResultsOptionsButtonShowsItsCaption) {
  Open(false);
  QWidget* frame = window().parentWidget() != nullptr ? window().parentWidget() : &window();
  frame->resize(frame->width() + 200, 900);
  QTest::qWait(20);
  auto* results = Control<QListWidget>("lstResults");
  ASSERT_GT(results->height() * 15, 2180);
  QTest::mouseMove(results->viewport(), results->visualItemRect(results->item(0)).center());
  auto* options = Control<QPushButton>("cmdResults");
  ASSERT_TRUE(options->isVisible());
  EXPECT_GE(options->width(), options->fontMetrics().horizontalAdvance(options->text()));
  EXPECT_GE(options->height(), options->fontMetrics().height());
  // It stands at the row's right end, within the list.
  EXPECT_LE(options->geometry().right(), results->geometry().right());
}

// A node dragged in edit mode takes the pick's magenta mark with it.
TEST_F(Valley, TheMarkOfAPickedNodeGoesWithTheNodeDragged) {
  Open(false);
  Click(Control<QAbstractButton>("cmdEdit"));
  ASSERT_EQ(window().ScreenMode, 2);
  const double x0 = 199.3912, y0 = 499.239, x1 = 320, y1 = 560;
  QTest::mousePress(&map(), Qt::LeftButton, {}, Pixel(x0, y0));
  ASSERT_EQ(window().PickType, ElementType::River);
  ASSERT_EQ(window().PickNode, 1);
  for (int k = 1; k <= 5; ++k) QTest::mouseMove(&map(), Pixel(x0 + (x1 - x0) * k / 5, y0 + (y1 - y0) * k / 5));
  QTest::mouseRelease(&map(), Qt::LeftButton, {}, Pixel(x1, y1));
  QTest::mouseMove(&map(), Pixel(x1 + 40, y1 + 40));
  const PolylineRecord& river = st().model.Rivers[0].Line;
  EXPECT_NEAR(river.x[1], x1, 2.0);
  EXPECT_NEAR(river.y[1], y1, 2.0);
  const auto markAt = [&](double x, double y) {
    return Pixels(map().picture().image(), Is(kPickMark), Rect(x - 8, y - 8, x + 8, y + 8));
  };
  EXPECT_EQ(markAt(x0, y0), 0);
  EXPECT_GT(markAt(river.x[1], river.y[1]), 0);
}

// File > New Model with the Valley open: the overview map and the model manager's preview show
// the new, empty model.
TEST_F(Valley, ANewModelEmptiesTheOverviewAndThePreview) {
  Open(false);
  const auto bluish = [](QRgb p) { return qBlue(p) - qRed(p) > 20 && qBlue(p) - qGreen(p) > 20; };
  const QImage& overview = window().picThumbnail()->picture().image();
  QLabel* preview = korvane->program().modelManager().screenshotBox();
  ASSERT_GT(Pixels(overview, Is(st().colours.RiverColor)), 10);
  ASSERT_GT(Pixels(preview->pixmap().toImage(), bluish), 0);

  OnModal("frmModelProperties", [this](QWidget* modal) {
    auto* props = static_cast<frmModelPropertiesWindow*>(modal);
    props->field(0)->selectAll();
    QTest::keyClicks(props->field(0), "Ridge");
    QTest::keyClick(props->lengthUnits(), Qt::Key_M);
    QTest::keyClick(props->timeUnits(), Qt::Key_D);
    dialogs.QueueAnswer(Answer::Yes);  // create the folder
    Click(props->acceptButton());
  });
  dialogs.QueueAnswer(Answer::No);  // the Valley stays as it was saved
  Menu("mnuFileControl", 0);
  ASSERT_EQ(st().workspace.ActiveModel()->Name, "Ridge");
  ASSERT_EQ(st().model.Rivers.Count(), 0);
  EXPECT_EQ(Pixels(window().picThumbnail()->picture().image(), Is(st().colours.RiverColor)), 0);
  EXPECT_EQ(Pixels(preview->pixmap().toImage(), bluish), 0);
}

// The far field's dialog and the contour settings keep their size and place while the user
// clicks in them: each click lands on the control aimed at.
TEST_F(Valley, DialogsKeepTheirSizeAndPlaceAtAClick) {
  Open(true);
  QSize opened, unticked;
  OnShown(korvane->lineDialogs().farField, [&](QWidget* modal) {
    opened = modal->size();
    auto* far = modal->findChild<QAbstractButton*>("chkPlaceFar");
    ASSERT_TRUE(far->isChecked());
    Click(far);
    EXPECT_FALSE(far->isChecked());
    unticked = modal->size();
    Click(modal->findChild<QPushButton*>("cmdOK"));
  });
  Menu("mnuFarField");
  EXPECT_EQ(unticked, opened);

  ShowTopography();
  Click(Control<QAbstractButton>("cmdTopoCont"));
  frmGW_ContourInfoWindow& settings = window().contourInfo();
  ASSERT_TRUE(settings.isVisible());
  // Moved aside as a user drags it, then "Contour Spacing" and "Label" clicked.
  settings.move(settings.pos() + QPoint(40, 30));
  const QRect moved = settings.geometry();
  const bool labelled = settings.chkContourLabelsBox()->isChecked();
  Click(settings.optContTypeButton(2));
  EXPECT_EQ(settings.geometry(), moved);
  EXPECT_TRUE(settings.optContTypeButton(2)->isChecked());
  EXPECT_TRUE(settings.txtIntervalBox()->isVisible());
  Click(settings.chkContourLabelsBox());
  EXPECT_EQ(settings.geometry(), moved);
  EXPECT_NE(settings.chkContourLabelsBox()->isChecked(), labelled);
  Click(settings.cmdOKButton());
}

// The aquifer's "Unconfined Top Layer" and "Vertical X-Section" have no effect on the model:
// they are shown disabled and unticked, not as boxes that seem to act.
TEST_F(Valley, TheAquiferDialogShowsTheBoxesWithoutAnEffectDisabled) {
  Open(false);
  bool checked = false;
  OnShown(korvane->lineDialogs().mlAquifer, [&checked](QWidget* modal) {
    for (const char* name : {"chkUnconfinedTop", "Check1"}) {
      auto* box = modal->findChild<QCheckBox*>(name);
      ASSERT_NE(box, nullptr) << name;
      EXPECT_TRUE(box->isVisible()) << name;
      EXPECT_FALSE(box->isEnabled()) << name;
      EXPECT_FALSE(box->isChecked()) << name;
    }
    checked = true;
    Click(modal->findChild<QPushButton*>("cmdOK"));
  });
  Menu("mnuCreateAquifer");
  EXPECT_TRUE(checked);
}

bool AskedToSave(const doubles::ScriptedDialogs& dialogs) {
  for (const std::string& message : dialogs.Messages())
    if (message.rfind("Do you wish to save", 0) == 0) return true;
  return false;
}

// Ctrl+S and then File > Exit: the program ends without asking to save what was just saved. A
// change after the save brings the question back.
TEST_F(Valley, ExitRightAfterASaveAsksNothing) {
  Open(false);
  QAction* save = main().menuAction("mnuFileControl", 2);
  ASSERT_EQ(save->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
  save->trigger();
  EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{(folder / "Valley.fwl").string() + " Saved"});
  Menu("mnuFileExit");
  EXPECT_FALSE(AskedToSave(dialogs));
  EXPECT_FALSE(main().isVisible());

  // Started again: the well dragged a little east, then Exit, cancelled at the question.
  korvane.reset();
  korvane = std::make_unique<KorvaneApplication>(program_tests::TestOptions(program, &dialogs, &shell));
  korvane->Start("\"" + (folder / "Valley.fwl").string() + "\"");
  main().show();
  Click(Control<QAbstractButton>("cmdEdit"));
  QTest::mousePress(&map(), Qt::LeftButton, {}, Pixel(599.6956, 499.239));
  QTest::mouseMove(&map(), Pixel(640, 499.239));
  QTest::mouseRelease(&map(), Qt::LeftButton, {}, Pixel(640, 499.239));
  ASSERT_GT(st().model.Wells[0].X, 620);
  dialogs.shown.clear();
  dialogs.QueueAnswer(Answer::Cancel);
  Menu("mnuFileExit");
  EXPECT_TRUE(AskedToSave(dialogs));
  EXPECT_TRUE(main().isVisible());
}

// The net extraction panel of the progress window follows the solve under the zero net
// extraction condition; under a reference point, where it shows "*****", it is greyed out.
TEST_F(Valley, TheNetExtractionPanelIsLiveOnlyUnderItsCondition) {
  Open(false);
  struct Seen {
    bool enabled = false;
    std::string current;
  };
  const auto solve = [this] {
    Seen seen;
    EXPECT_EQ(SolveGridTrack([&seen](frmEngine_ProgressWindow& progress) {
                for (QGroupBox* box : progress.findChildren<QGroupBox*>()) {
                  if (box->title() != "Aquifer Net Extraction") continue;
                  seen.enabled = box->isEnabled();
                  for (QLabel* label : box->findChildren<QLabel*>()) {
                    const QString text = label->text();
                    if (text.contains('E') || text == "*****") seen.current = text.toStdString();
                  }
                }
              }),
              "Simulation Complete");
    return seen;
  };
  ASSERT_EQ(st().model.FarField.ReferenceMode, 0);
  const Seen reference = solve();
  EXPECT_FALSE(reference.enabled);
  EXPECT_EQ(reference.current, "*****");

  OnShown(korvane->lineDialogs().farField, [](QWidget* modal) {
    Click(modal->findChild<QRadioButton*>("optRefPt1"));
    Click(modal->findChild<QPushButton*>("cmdOK"));
  });
  Menu("mnuFarField");
  ASSERT_EQ(st().model.FarField.ReferenceMode, 1);
  const Seen zero = solve();
  EXPECT_TRUE(zero.enabled);
  EXPECT_NE(zero.current, "*****");
  EXPECT_FALSE(zero.current.empty());
}

// Started without a model: the status bar welcomes the user, whatever the layout of the
// windows did on showing them.
TEST_F(Valley, TheStartWithoutAModelKeepsTheWelcome) {
  korvane->Start("");
  main().show();
  QTest::qWait(50);
  EXPECT_EQ(main().statusPanel(4)->text().toStdString(),
            "Welcome To Korvane, the user-friendly Analytic Element Modeling Interface.");
}

// The layer steppers tell what they do; the transport objects show faces of their own; in
// transport mode the transport buttons stand alone where the flow buttons were.
TEST_F(Valley, TheMapsButtonsTellWhatTheyDoAndHideWhatTheyCover) {
  Open(false);
  const struct {
    const char* name;
    const char* tip;
  } steppers[] = {{"cmdViewLevelUp", "Go down one layer and display selected results"},
                  {"cmdViewLevelDown", "Go up one layer and display selected results"},
                  {"txtViewLevel", "Current Layer in View"}};
  for (const auto& s : steppers) EXPECT_EQ(window().controlWidget(s.name)->toolTip().toStdString(), s.tip) << s.name;
  for (const char* name : {"cmdViewLevelUp", "cmdViewLevelDown"})
    EXPECT_FALSE(Control<QToolButton>(name)->text().isEmpty()) << name;

  Click(Control<QAbstractButton>("cmdSwitchMode(1)"));
  ASSERT_TRUE(window().TransportMode);
  std::set<std::string> faces;
  for (int i = 1; i <= 8; ++i) {
    auto* button = Control<QPushButton>(("cmdTransObj(" + std::to_string(i) + ")").c_str());
    EXPECT_TRUE(button->isVisible()) << i;
    faces.insert(button->text().toStdString());
  }
  EXPECT_EQ(faces.size(), 8u);  // a face of its own for each object
  EXPECT_EQ(faces.count("T"), 0u);
  EXPECT_EQ(window_test::Describe(window_test::CaptionsThatDoNotFit(window())), "");
  EXPECT_FALSE(window().controlWidget("cmdTransObj(0)")->isVisible());  // it would create nothing
  for (const char* name : {"cmdTransport", "cmdSolveGridTransport"})
    EXPECT_TRUE(window().controlWidget(name)->isVisible()) << name;
  for (const char* name : {"cmdTrack", "cmdSolveGridTrack", "fraCreate", "fraParticles"})
    EXPECT_FALSE(window().controlWidget(name)->isVisible()) << name;
  Click(Control<QAbstractButton>("cmdSwitchMode(0)"));
  for (const char* name : {"cmdTrack", "cmdSolveGridTrack", "fraCreate", "fraParticles"})
    EXPECT_TRUE(window().controlWidget(name)->isVisible()) << name;
}

}  // namespace
}  // namespace korvane
