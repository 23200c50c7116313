// The map window's panels on Qt, driven by QTest: the resolution box, the run buttons, the mode
// switch, the results list opening the contour settings dialog, Enter in that dialog, and the
// point value viewer's lists.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <QDir>

#include <cmath>

#include "formats/surfergrid.h"
#include "mapwindow/frmGW_ContourInfo.h"
#include "mapwindow/ui/frmGW_ContourInfoWindow.h"
#include "mapwindow/ui/frmViewPointValuesWindow.h"
#include "mapwindow/ui/frm_GraphicsWindow.h"
#include "scratch.h"
#include "teststate.h"
#include "workspace/ui/frm_Main.h"

namespace korvane {
namespace {

// Finds a descendant by its object name at any depth. ASSERT cannot be used in a function that
// returns a value, so a missing widget is reported here and the caller gets null. The name should
// be unique in the window, or the wrong widget may come back.
template <class Widget>
Widget* Child(const QWidget& parent, const char* name) {
  Widget* w = parent.findChild<Widget*>(QString::fromUtf8(name));
  EXPECT_NE(w, nullptr) << name;
  return w;
}

// Records the runs and answers that a solution exists, so that gridding is not refused. The other
// calls keep the bodies of the base class.
class RecordingRuns : public MapPanelCalls {
 public:
  std::vector<std::string> runs;
  void ExecuteEngine(bool solve, bool grid, bool track, bool transport, bool moment) override {
    std::string flags;
    // One letter per argument in the order of the parameters: solve alone gives "TFFFF".
    for (bool f : {solve, grid, track, transport, moment}) flags += f ? 'T' : 'F';
    runs.push_back(flags);
  }
  bool SolutionFileExists() override { return true; }
};

// Saves a picture of the widget when KORVANE_PICTURES names a folder.
void Picture(QWidget& widget, const char* name) {
  const QByteArray folder = qgetenv("KORVANE_PICTURES");
  // Without the variable nothing is written, so an ordinary run leaves no files behind.
  if (folder.isEmpty()) return;
  QDir().mkpath(QString::fromUtf8(folder));
  // The result of save is not checked: a picture that cannot be written fails no test.
  widget.grab().save(QString::fromUtf8(folder) + "/" + name + ".png");
}

// An 11 x 11 grid with nodes 10 apart whose value equals x: column 3 lies at x = 30 and holds 30.
// The minimum is 0 and the maximum 100.
GridRecord Plane() {
  GridRecord g;
  tovel::NodeGrid& n = g.grid;
  n.columns = 11;
  n.rows = 11;
  n.xmin = 0;
  n.xmax = 100;
  n.ymin = 0;
  n.ymax = 100;
  n.values.resize(n.nodes());
  for (int j = 0; j < 11; ++j)
    for (int i = 0; i < 11; ++i) n.z(i, j) = 10.0 * i;
  n.zmin = 0;
  n.zmax = 100;
  // The grid is built in memory, so the flag and the upper contour limit are set by hand here.
  g.Loaded = true;
  g.ContourMax = 100;
  return g;
}

struct MapPanels : ::testing::Test {
  // Must be declared before st, which refers into it. It also outlives the main window, since
  // members are destroyed in reverse order.
  doubles::TestState ts;
  State& st = ts.st;
  frm_Main main;
  // Not owned here: the subwindow made by addSubWindow becomes its parent, and it is deleted
  // together with main.
  frm_GraphicsWindow* window = nullptr;
  RecordingRuns runs;

  MapPanels() {
    st.windows.mainWindow = &main;
    st.view.ViewWindow = {100, 100, 0, 0};
    ModelRecord model;
    model.LengthUnit = 3;
    model.TimeUnit = 2;
    st.workspace.Models.push_back(model);
    st.workspace.CurrentModelIndex = 0;
    st.workspace.LengthUnit = 3;
    st.workspace.TimeUnit = 2;
    window = new frm_GraphicsWindow(st);
    window->panelCalls = &runs;
    st.windows.graphicsWindow = window;
    main.mdiArea()->addSubWindow(window);
    // isVisible holds only when the parents are shown too, so without this the visibility checks
    // on the panels would fail.
    main.show();
    window->show();
  }
  // Runs before the members are destroyed, so the state no longer points at the map window when
  // main deletes it.
  ~MapPanels() override { st.windows.graphicsWindow = nullptr; }
};

TEST_F(MapPanels, TypingATooFineResolutionPutsTheOldOneBack) {
  st.model.Solution.GridResolution = 100;
  auto* box = Child<QLineEdit>(*window, "txtGridPrec");
  box->setFocus();
  // The first key replaces the whole selection instead of adding to the old text.
  box->selectAll();
  // The handler sees "1", "10", "100" and "1000" in turn. The first two count as 16 and stay in
  // the box, the third sets 100, and the fourth is refused. The 100 put back is thus the value of
  // the third key.
  QTest::keyClicks(box, "1000");
  EXPECT_EQ(ts.dialogs.Messages(), (std::vector<std::string>{"Grid resolution too fine"}));
  EXPECT_EQ(st.model.Solution.GridResolution, 100);
  EXPECT_EQ(box->text(), "100");
}

TEST_F(MapPanels, TheRunButtonsStartTheirRuns) {
  QTest::mouseClick(Child<QPushButton>(*window, "cmdSolve2"), Qt::LeftButton);
  QTest::mouseClick(Child<QPushButton>(*window, "cmdSolveGridTrack"), Qt::LeftButton);
  // One entry per click, so a button connected twice would fail here.
  EXPECT_EQ(runs.runs, (std::vector<std::string>{"TFFFF", "TTTFF"}));
}

TEST_F(MapPanels, TransportAndFlowSwitchThePanels) {
  QTest::mouseClick(Child<QPushButton>(*window, "cmdSwitchMode(1)"), Qt::LeftButton);
  EXPECT_TRUE(window->TransportMode);
  // Checks what is really on screen, with the parents included, not just the map's own record of
  // the control.
  EXPECT_TRUE(Child<QWidget>(*window, "fraTransCreate")->isVisible());
  EXPECT_TRUE(Child<QWidget>(*window, "fraConcPlot")->isVisible());
  EXPECT_FALSE(Child<QWidget>(*window, "cmdGrid")->isVisible());
  QTest::mouseClick(Child<QPushButton>(*window, "cmdTransport"), Qt::LeftButton);
  EXPECT_EQ(runs.runs, (std::vector<std::string>{"FFFTF"}));
  QTest::mouseClick(Child<QPushButton>(*window, "cmdSwitchMode(0)"), Qt::LeftButton);
  EXPECT_FALSE(Child<QWidget>(*window, "fraTransCreate")->isVisible());
  EXPECT_TRUE(Child<QWidget>(*window, "cmdGrid")->isVisible());
}

TEST_F(MapPanels, ADoubleClickOnStreamFunctionOpensItsSettingsAndEnterInTheSpacingPlots) {
  st.grids.StreamGrid = Plane();
  auto* list = Child<QListWidget>(*window, "lstResults");
  // The rectangle is in the viewport's coordinates, so the mouse events below go to the viewport
  // and not to the list.
  const QRect row = list->visualItemRect(list->item(7));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
  // Follows a single click on the same row, as with a real mouse, where the first click makes the
  // row current.
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row.center());
  frmGW_ContourInfoWindow& dialog = window->contourInfo();
  ASSERT_TRUE(dialog.isVisible());
  EXPECT_EQ(dialog.frame()->title(), "Stream Function");
  QTest::mouseClick(dialog.optContTypeButton(2), Qt::LeftButton);
  EXPECT_TRUE(dialog.txtIntervalBox()->isVisible());
  dialog.txtIntervalBox()->selectAll();
  QTest::keyClicks(dialog.txtIntervalBox(), "20");
  ts.map.ClearRecord();
  // Enter in the box does the work of OK: it takes the 20 and closes the dialog.
  QTest::keyClick(dialog.txtIntervalBox(), Qt::Key_Return);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(st.grids.StreamGrid.Interval, 20.0);
  // The index of the option button is not the mode: button 2 gives mode 1.
  EXPECT_EQ(st.grids.StreamGrid.ContourMode, 1);
}

TEST_F(MapPanels, ThePointViewerShowsTheChosenItemAndPauses) {
  st.grids.HeadGrids[0] = Plane();
  window->pointValues().Open();
  EXPECT_EQ(window->ScreenMode, 11);
  frmViewPointValuesWindow& viewer = window->pointValues();
  ASSERT_TRUE(viewer.isVisible());
  viewer.MoveValues(55, 40);
  EXPECT_EQ(viewer.txtInfoBox(2)->text(), "55.0");
  QComboBox* list = viewer.cmbSelect(1);
  // The last of these 13 items has index 12, which the concentration test below picks.
  ASSERT_EQ(list->count(), 13);
  list->setFocus();
  // Moves from the first row to the second. The choice sets select1 and also pauses the viewer.
  QTest::keyClick(list, Qt::Key_Down);  // "vy"
  EXPECT_EQ(viewer.select1, 1);
  EXPECT_TRUE(viewer.IsPaused());
  // The unit is built from the model's units, metres and days.
  EXPECT_EQ(viewer.lblUnitsLabel(5)->text(), "[m/d] ");
}

TEST_F(MapPanels, TheTransportPanelsFloodAConcentrationWithItsLegend) {
  testing_support::ScratchFolder folder(false);
  st.workspace.ModelDirectory = folder.path();
  TransportStore& t = st.model.Transport;
  t.SpeciesCount = 1;
  t.Species[0].Name = "Chloride";
  t.Settings.TransportOutputTimes = {0, 10, 40};
  // A plume about (40, 55), 100 mg/L at its centre.
  tovel::NodeGrid plume;
  // 51 nodes over 0 to 100 lie 2 apart, so node (i, j) stands at (2i, 2j).
  plume.columns = plume.rows = 51;
  plume.xmin = plume.ymin = 0;
  plume.xmax = plume.ymax = 100;
  plume.values.resize(plume.nodes());
  for (int j = 0; j < 51; ++j)
    for (int i = 0; i < 51; ++i) {
      // At i = 20, j = 27 the node is (40, 54): dx = 0, dy = -1, and the value is 100 exp(-0.01) =
      // 99.005. The centre at y = 55 falls between two rows, so no node holds the full 100.
      const double dx = 2.0 * i - 40.0, dy = 2.0 * j - 55.0;
      plume.z(i, j) = 100.0 * std::exp(-(dx * dx / 400.0 + dy * dy / 100.0));
    }
  plume.zmin = 0;
  plume.zmax = 100;
  ASSERT_TRUE(tovel::surfer::WriteAsciiGrid(folder.path() / "Conc-1-0.grd", plume));

  QTest::mouseClick(Child<QPushButton>(*window, "cmdSwitchMode(1)"), Qt::LeftButton);
  // The species and times went straight into the store, so the lists have to be refilled by hand.
  window->ResetConcPlotInfo();
  EXPECT_EQ(Child<QComboBox>(*window, "cmbSpecies")->currentText(), "Chloride");
  EXPECT_EQ(Child<QComboBox>(*window, "cmbOutputTime")->count(), 3);
  QTest::mouseClick(Child<QPushButton>(*window, "cmdAdvancedBrantle"), Qt::LeftButton);
  ASSERT_TRUE(Child<QWidget>(*window, "fraAnimate")->isVisible());
  // (The contour settings dialog, a child of the map window, has a box of the same name.)
  // A click on its mark: the box is wider than its caption.
  QCheckBox* fill = qobject_cast<QCheckBox*>(window->controlWidget("chkFillContours"));
  QTest::mouseClick(fill, Qt::LeftButton, {}, QPoint(6, fill->height() / 2));
  QTest::mouseClick(Child<QPushButton>(*window, "cmdConcPlot(0)"), Qt::LeftButton);
  // No message means that the plot found and read its grid.
  EXPECT_TRUE(ts.dialogs.Messages().empty());
  EXPECT_EQ(Child<QLabel>(*window, "lblTransportUnits")->text(), "mg/L");
  EXPECT_FALSE(Child<QLabel>(*window, "lblColorStrip(4)")->text().isEmpty());
  // The flood covers the grid: the plume's centre in the colour of the top of the scale (blue),
  // far from it the bottom's (red), both blended with the white map.
  const platform::QtPicture& map = window->picMain()->picture();
  // Turns map coordinates into a pixel, for the fixture's view of 0 to 100 both ways. Pixel rows
  // count downwards, so y is flipped: (40, 55) lies at 0.40 of the width and 0.45 of the height.
  const auto pixel = [&](double x, double y) {
    return map.PixelColour(static_cast<int>(x / 100.0 * map.PixelWidth()),
                           static_cast<int>((100.0 - y) / 100.0 * map.PixelHeight()));
  };
  // At (95, 5) the exponent is -(55 * 55 / 400 + 50 * 50 / 100), about -32.6, so the concentration
  // is practically 0.
  const Colour centre = pixel(40, 55), far = pixel(95, 5);
  EXPECT_GT(BlueOf(centre), RedOf(centre));
  EXPECT_GT(RedOf(far), BlueOf(far));
  EXPECT_NE(far, kWhite);
  Picture(*window, "transport-panels-concentration");

  // The settings of the plot open beside the frame, the viewer reads the concentration.
  QTest::mouseClick(Child<QPushButton>(*window, "cmdConcContours(0)"), Qt::LeftButton);
  frmGW_ContourInfoWindow& dialog = window->contourInfo();
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(dialog.frame()->title(), "Concentration");
  Picture(dialog, "contour-settings-concentration");
  QTest::mouseClick(dialog.cmdOKButton(), Qt::LeftButton);
  window->pointValues().Open();
  frmViewPointValuesWindow& viewer = window->pointValues();
  viewer.cmbSelect2_Click(12);
  // Choosing an item pauses the viewer, as the test of the point viewer shows; it has to run again
  // before MoveValues can update the boxes.
  viewer.Pause(false);
  viewer.MoveValues(40, 54);  // a node of the grid: 100 exp(-1/100)
  EXPECT_EQ(viewer.txtInfoBox(6)->text(), "9.9005e1");
  EXPECT_EQ(viewer.lblUnitsLabel(6)->text(), "[mg/L] ");
  Picture(viewer, "point-value-viewer");
}

TEST_F(MapPanels, ParticleButtonsAskTheirQuestions) {
  for (double x : {10.0, 20.0, 30.0}) {
    const int i = st.model.Wells.Append();
    st.model.Wells[i].X = x;
    st.model.Wells[i].Y = 50;
  }
  // The wells were added directly to the model, so the window has to bring its buttons up to date.
  window->ResetButtons();
  // One answer is enough: the second click unticks the box and asks nothing.
  ts.dialogs.QueueInput("12");
  QTest::mouseClick(Child<QCheckBox>(*window, "chkCaptAllEnable"), Qt::LeftButton);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(st.model.Wells[i].CaptureParticles, 12);
  EXPECT_FALSE(Child<QPushButton>(*window, "cmdCaptZone")->isEnabled());
  QTest::mouseClick(Child<QCheckBox>(*window, "chkCaptAllEnable"), Qt::LeftButton);
  EXPECT_TRUE(Child<QPushButton>(*window, "cmdCaptZone")->isEnabled());

  ts.dialogs.QueueInput("-5");
  QTest::mouseClick(Child<QPushButton>(*window, "cmdDuration"), Qt::LeftButton);
  EXPECT_EQ(ts.dialogs.shown.back().text, "Invalid time (<=0). Please retry.");
  // The prompt comes just before the message, as the last but one dialog.
  EXPECT_EQ(ts.dialogs.shown[ts.dialogs.shown.size() - 2].text, "Please specify particle tracking duration ([d]):");
}

TEST_F(MapPanels, GridContoursWithoutASolutionRunsNothing) {
  // Changes the answer alone; a run started by mistake would still land in runs and fail the last
  // check.
  class NoSolution : public RecordingRuns {
   public:
    bool SolutionFileExists() override { return false; }
  } none;
  window->panelCalls = &none;
  QTest::mouseClick(Child<QPushButton>(*window, "cmdGrid"), Qt::LeftButton);
  EXPECT_EQ(ts.dialogs.Messages(), (std::vector<std::string>{"Must Solve the system before contours may be gridded"}));
  EXPECT_TRUE(none.runs.empty());
}

TEST_F(MapPanels, RestoreToDefaultAndTheLowestBoxOfTheDialog) {
  // Fills the grid in the state and binds g to that same record, so what the dialog writes can be
  // read through g.
  GridRecord& g = st.grids.StreamGrid = Plane();
  g.ContourMode = 1;
  // Away from the plane's own minimum of 0, so that restoring the default can be seen.
  g.ContourMin = 30;
  window->ShowContourInfo(ContourPlotType::StreamFunction);
  frmGW_ContourInfoWindow& dialog = window->contourInfo();
  EXPECT_EQ(dialog.txtContBox(2)->text(), "30.000");
  QTest::mouseClick(dialog.picCalcMinButton(), Qt::LeftButton);
  EXPECT_EQ(g.ContourMin, 0.0);
  EXPECT_EQ(dialog.txtContBox(2)->text(), "0");
  dialog.txtContBox(2)->selectAll();
  QTest::keyClicks(dialog.txtContBox(2), "12.5");
  // The typed value reaches the grid at once, before OK is pressed.
  EXPECT_EQ(g.ContourMin, 12.5);
  QTest::mouseClick(dialog.optContTypeButton(0), Qt::LeftButton);
  EXPECT_FALSE(dialog.txtContBox(2)->isEnabled());
  QTest::mouseClick(dialog.cmdOKButton(), Qt::LeftButton);
  EXPECT_FALSE(dialog.isVisible());
}

TEST_F(MapPanels, EnterXYCancelledLeavesTheView) {
  window->pointValues().Open();
  frmViewPointValuesWindow& viewer = window->pointValues();
  // An empty answer cancels at the first question: the last dialog is still the one for X, and no
  // Y was asked for.
  ts.dialogs.QueueInput("");
  QTest::mouseClick(viewer.cmdSpecifyLocationButton(), Qt::LeftButton);
  // West and north still have the values the fixture gave the view.
  EXPECT_EQ(st.view.ViewWindow.west, 0.0);
  EXPECT_EQ(st.view.ViewWindow.north, 100.0);
  EXPECT_EQ(ts.dialogs.shown.back().text, "Please enter X Coordinate:");
}

}  // namespace
}  // namespace korvane
