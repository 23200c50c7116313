// The observations editor, the observation point editor and the concentration dialog on Qt,
// driven as the user does.
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>
#include <QtCharts/QChartView>
#include <QtCharts/QLineSeries>

#include <gtest/gtest.h>

#include "calibration/ui/calibrationwindows.h"
#include "platform/twips.h"
#include "scratch.h"
#include "teststate.h"
#include "qt/windowtests.h"

namespace korvane {
namespace {

using window_test::SavePicture;

using namespace ElementType;

// The state is declared before the windows that are built on it, and so is destroyed after them.
// obs is only a shorthand for one of the windows.
struct Windows {
  doubles::TestState t;
  State& st = t.st;
  CalibrationWindows windows{st};
  frmObservationsWindow& obs = windows.observations;
  // Events are processed after show so that the window is laid out before a test clicks in it or
  // reads its sizes. Records that should be listed from the start are added before this call.
  void Open() {
    obs.show();
    QApplication::processEvents();
  }
};

TEST(ObservationsWindow, AddingAndDeletingKeepNamesAndCaptions) {
  Windows w;
  w.Open();
  EXPECT_EQ(w.obs.tabs()->tabText(0), "Monitoring Wells (0)");
  EXPECT_EQ(w.obs.tabs()->tabText(1), "Baseflow  (0)");
  QTest::mouseClick(w.obs.button(0, "add"), Qt::LeftButton);
  EXPECT_EQ(w.st.model.HeadObservations[0].Name, "ObsPoint #1");
  // The caption changes its wording as well as its count: the empty list reads Monitoring Wells,
  // and the first observation turns it into Head.
  EXPECT_EQ(w.obs.tabs()->tabText(0), "Head (1)");
  EXPECT_EQ(w.obs.list(0)->rowCount(), 1);
  EXPECT_EQ(w.obs.list(0)->horizontalHeaderItem(3)->text(), "Head [L]");
  EXPECT_EQ(w.obs.list(0)->item(0, 3)->text(), "0.0");
  for (int k = 0; k < 2; ++k) QTest::mouseClick(w.obs.button(0, "add"), Qt::LeftButton);
  // Row 1 is current: deleting takes observation 0; the next added takes the count's name.
  QTest::mouseClick(w.obs.button(0, "remove"), Qt::LeftButton);
  QTest::mouseClick(w.obs.button(0, "add"), Qt::LeftButton);
  std::vector<std::string> names;
  for (const ObservationRecord& r : w.st.model.HeadObservations) names.push_back(r.Name);
  EXPECT_EQ(names, (std::vector<std::string>{"ObsPoint #2", "ObsPoint #3", "ObsPoint #3"}));
  SavePicture(w.obs, "observations-head");
}

TEST(ObservationsWindow, ListWidthFollowsTheCount) {
  Windows w;
  // The records are appended to the model directly, before the window opens, so the list has to
  // take its width from what it finds and not from its own add button.
  for (int i = 0; i < 10; ++i) w.st.model.HeadObservations.Append();
  w.Open();
  const int dpi = w.obs.logicalDpiX();
  EXPECT_EQ(w.obs.logic().list(0).widthTwips, 3325);
  EXPECT_EQ(w.obs.list(0)->width(), platform::TwipsToPixels(3325, dpi));
  QTest::mouseClick(w.obs.button(0, "add"), Qt::LeftButton);
  // The eleventh observation no longer fits the ten visible rows, and the list becomes 250 twips
  // wider.
  EXPECT_EQ(w.obs.logic().list(0).widthTwips, 3575);
  EXPECT_EQ(w.obs.list(0)->width(), platform::TwipsToPixels(3575, dpi));
  // Down from the tenth visible row scrolls one row.
  for (int k = 0; k < 10; ++k) QTest::keyClick(w.obs.editBox(0), Qt::Key_Down);
  // Rows count from 1 in the logic: ten presses from row 1 reach row 11, and with ten rows visible
  // the top row becomes 11 - 10 + 1 = 2.
  EXPECT_EQ(w.obs.logic().list(0).row, 11);
  EXPECT_EQ(w.obs.logic().list(0).topRow, 2);
}

TEST(ObservationsWindow, TypingInTheListStoresTheValue) {
  Windows w;
  for (int i = 0; i < 3; ++i) {
    w.st.model.LakeObservations.Append();
    w.st.model.HeadObservations.Append();
  }
  // Set before either list is edited: the lake flux typed first must leave it alone, and the head
  // typed afterwards must clear it.
  w.st.grids.ObservedHeadGrid.Loaded = true;
  w.Open();
  w.obs.tabs()->setCurrentIndex(3);
  QTableWidget* lakes = w.obs.list(3);
  // The table has no widget per cell, so the click goes to the viewport at the middle of the
  // cell's rectangle. The model index counts from 0: row 1 is the second observation, and column 3
  // holds the value.
  QTest::mouseClick(lakes->viewport(), Qt::LeftButton, {}, lakes->visualRect(lakes->model()->index(1, 3)).center());
  QLineEdit* edit = w.obs.editBox(3);
  // With the old text selected, typing replaces it; otherwise the digits would be added to the 0.0
  // that is there.
  edit->selectAll();
  QTest::keyClicks(edit, "12.5");
  // Neither Enter nor a change of focus comes before this check: the value is stored while the
  // user types.
  EXPECT_EQ(w.st.model.LakeObservations[1].Flux, 12.5);
  EXPECT_EQ(lakes->item(1, 3)->text(), "12.5");
  EXPECT_TRUE(w.st.grids.ObservedHeadGrid.Loaded);
  EXPECT_EQ(w.t.graphicsWindow.pickType, LakeObs);
  SavePicture(w.obs, "observations-lakeflux");

  w.obs.tabs()->setCurrentIndex(0);
  QTableWidget* heads = w.obs.list(0);
  QTest::mouseClick(heads->viewport(), Qt::LeftButton, {}, heads->visualRect(heads->model()->index(1, 3)).center());
  w.obs.editBox(0)->selectAll();
  QTest::keyClicks(w.obs.editBox(0), "12.5");
  EXPECT_EQ(w.st.model.HeadObservations[1].Value, 12.5);
  // Heads are what the observed head grid is made from, so the same edit that left the grid valid
  // for a lake makes it stale here.
  EXPECT_FALSE(w.st.grids.ObservedHeadGrid.Loaded);
}

TEST(ObservationsWindow, DigitizingBaseFlowNeedsRivers) {
  Windows w;
  w.Open();
  w.obs.tabs()->setCurrentIndex(1);
  SavePicture(w.obs, "observations-baseflow");
  QTest::mouseClick(w.obs.button(1, "digitize"), Qt::LeftButton);
  EXPECT_EQ(w.t.dialogs.Messages(), std::vector<std::string>{ObservationLists::kNoRiversMessage});
  EXPECT_TRUE(w.obs.isVisible());
  // The appended river has no nodes. Its presence in the list is enough for digitizing to start,
  // and the window hides to leave the map free.
  w.st.model.Rivers.Append();
  QTest::mouseClick(w.obs.button(1, "digitize"), Qt::LeftButton);
  EXPECT_FALSE(w.obs.isVisible());
}

TEST(ObservationsWindow, ChartsOfTheTransientHeadsAndTheConcentrations) {
  Windows w;
  testing_support::ScratchFolder folder(false);
  w.st.workspace.ModelDirectory = folder.path();
  for (int i = 0; i < 2; ++i) w.st.model.HeadObservations.Append();
  w.st.model.HeadObservations[0].X = 40;
  w.st.model.HeadObservations[0].Y = 60;
  // Without a transient solution the head observation would open without its chart.
  w.st.model.Solution.Transient = true;
  testing_support::writeFile(folder.path() / "transient_heads.csv",
                             "t,w1,w2\n0,10,20\n1,11,19\n2,12.5,18\n3,12,17.5\n4,11.5,17.2\n");
  // The kind and the index are both set before show, because the window takes its caption and its
  // series from them when it opens.
  w.t.graphicsWindow.pickType = HeadObs;
  frmObsPointWindow& point = w.windows.point;
  point.logic().SetThisObsPoint(0);
  point.show();
  QApplication::processEvents();
  EXPECT_EQ(point.windowTitle(), "Head Observation");
  ASSERT_EQ(point.logic().Chart().curves.size(), 1u);
  // The chart holds one series more than the logic has curves, so a count of series has to allow
  // for the zero line.
  EXPECT_EQ(point.chart()->chart()->series().size(), 2);  // the zero line and the heads
  SavePicture(point, "observation-point-chart");
  point.close();

  w.st.model.Transport.SpeciesCount = 2;
  w.st.model.Transport.Species[0].Name = "Chloride";
  w.st.model.Transport.Species[1].Name = "Nitrate";
  w.st.model.ConcObsPoints.Append();
  // One point with two species needs three fields a row: the time, then one concentration per
  // species.
  testing_support::writeFile(folder.path() / "observed_conc.csv",
                             "t,a,b\n0,0,0\n10,5,1\n20,8,3\n30,9,5\n40,9.5,6\n");
  frmObsConcentrationWindow& conc = w.windows.concentration;
  conc.logic().SetThisConcObsPoint(0);
  conc.show();
  QApplication::processEvents();
  EXPECT_EQ(conc.logic().Chart().curves.size(), 2u);
  // Two species curves and the zero line.
  EXPECT_EQ(conc.chart()->chart()->series().size(), 3);
  EXPECT_TRUE(w.t.dialogs.shown.empty());
  SavePicture(conc, "concentration-chart");
}

}  // namespace
}  // namespace korvane
