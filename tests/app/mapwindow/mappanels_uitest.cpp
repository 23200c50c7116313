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

#include <gtest/gtest.h>

#include "mapwindow/frmGW_ContourInfo.h"
#include "mapwindow/ui/frmGW_ContourInfoWindow.h"
#include "mapwindow/ui/frmViewPointValuesWindow.h"
#include "mapwindow/ui/frm_GraphicsWindow.h"
#include "teststate.h"
#include "workspace/ui/frm_Main.h"

namespace korvane {
namespace {

template <class Widget>
Widget* Child(const QWidget& parent, const char* name) {
  Widget* w = parent.findChild<Widget*>(QString::fromUtf8(name));
  EXPECT_NE(w, nullptr) << name;
  return w;
}

class RecordingRuns : public MapPanelCalls {
 public:
  std::vector<std::string> runs;
  void ExecuteEngine(bool solve, bool grid, bool track, bool transport, bool moment) override {
    std::string flags;
    for (bool f : {solve, grid, track, transport, moment}) flags += f ? 'T' : 'F';
    runs.push_back(flags);
  }
  bool SolutionFileExists() override { return true; }
};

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
  g.Loaded = true;
  g.ContourMax = 100;
  return g;
}

struct MapPanels : ::testing::Test {
  doubles::TestState ts;
  State& st = ts.st;
  frm_Main main;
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
    main.show();
    window->show();
  }
  ~MapPanels() override { st.windows.graphicsWindow = nullptr; }
};

TEST_F(MapPanels, TypingATooFineResolutionPutsTheOldOneBack) {
  st.model.Solution.GridResolution = 100;
  auto* box = Child<QLineEdit>(*window, "txtGridPrec");
  box->setFocus();
  box->selectAll();
  QTest::keyClicks(box, "1000");
  EXPECT_EQ(ts.dialogs.Messages(), (std::vector<std::string>{"Grid resolution too fine"}));
  EXPECT_EQ(st.model.Solution.GridResolution, 100);
  EXPECT_EQ(box->text(), "100");
}

TEST_F(MapPanels, TheRunButtonsStartTheirRuns) {
  QTest::mouseClick(Child<QPushButton>(*window, "cmdSolve2"), Qt::LeftButton);
  QTest::mouseClick(Child<QPushButton>(*window, "cmdSolveGridTrack"), Qt::LeftButton);
  EXPECT_EQ(runs.runs, (std::vector<std::string>{"TFFFF", "TTTFF"}));
}

TEST_F(MapPanels, TransportAndFlowSwitchThePanels) {
  QTest::mouseClick(Child<QPushButton>(*window, "cmdSwitchMode(1)"), Qt::LeftButton);
  EXPECT_TRUE(window->TransportMode);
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
  const QRect row = list->visualItemRect(list->item(7));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row.center());
  frmGW_ContourInfoWindow& dialog = window->contourInfo();
  ASSERT_TRUE(dialog.isVisible());
  EXPECT_EQ(dialog.frame()->title(), "Stream Function");
  QTest::mouseClick(dialog.optContTypeButton(2), Qt::LeftButton);
  EXPECT_TRUE(dialog.txtIntervalBox()->isVisible());
  dialog.txtIntervalBox()->selectAll();
  QTest::keyClicks(dialog.txtIntervalBox(), "20");
  ts.map.ClearRecord();
  QTest::keyClick(dialog.txtIntervalBox(), Qt::Key_Return);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(st.grids.StreamGrid.Interval, 20.0);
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
  ASSERT_EQ(list->count(), 13);
  list->setFocus();
  QTest::keyClick(list, Qt::Key_Down);  // "vy"
  EXPECT_EQ(viewer.select1, 1);
  EXPECT_TRUE(viewer.IsPaused());
  EXPECT_EQ(viewer.lblUnitsLabel(5)->text(), "[m/d] ");
}

}  // namespace
}  // namespace korvane
