// The calibration windows on Qt, driven as the user does: the settings dialog, the wizard
// ending in a run of a fake calibration program, the range and zone-budget dialogs, the
// progress window and the result charts; and the point editor opening beside its point.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLogValueAxis>
#include <QtCharts/QScatterSeries>

#include <gtest/gtest.h>

#include "qt/windowtests.h"
#include "calibration/PlvSettings.h"
#include "calibration/ui/calibrationwindows.h"
#include "pelvanefixture.h"

namespace korvane {
namespace {

using window_test::SavePicture;

using namespace pelvane_test;
using namespace ElementType;

// Drives real Qt windows and checks both their widgets and the model state behind them. Opening a
// window blocks until it closes, so each test first queues its user actions with a zero-delay
// timer; they then run inside the window's own event loop and have to end by closing it, or the
// opening call would not return. The small helpers find widgets by object name, type into boxes
// and click option buttons. Windows joins the fixture's state and scratch folders to one set of
// calibration windows, so a change made by a click can be read straight from the state.
template <class T>
T* Find(QWidget& window, const char* name) {
  T* widget = window.findChild<T*>(name);
  EXPECT_NE(widget, nullptr) << name;
  return widget;
}

// Where a user clicks an option button: on its round indicator (the button takes clicks on its
// indicator and caption only, not on the rest of its cell).
QPoint Indicator(QWidget* option) { return QPoint(8, option->height() / 2); }

// Selecting everything first makes the typed text replace the old one. Real key events also raise
// the signals Qt reserves for user edits, which setText does not.
void Type(QLineEdit* box, const QString& text) {
  box->selectAll();
  QTest::keyClicks(box, text);
}

// The base fixture is constructed before the members, so st already holds a current model when the
// windows are bound to it.
struct Windows : PelvaneFixture {
  CalibrationWindows windows{st};
  Windows() {
    ResetCalibration(st.calibration, "tovel");
    PlvMain::InitAllGroups(st);
  }
  // Adds an inhomogeneity whose range runs from half to twice its conductivity, and returns its
  // index. A conductivity of 50 gives 25 to 100.
  int Poly(const char* name, double k, bool calibrated) {
    const int i = st.model.PolyInhoms.Append();
    PolyInhomRecord& r = st.model.PolyInhoms[i];
    r.Name = name;
    r.Conductivity = k;
    r.RangeLow = k / 2;
    r.RangeHigh = 2 * k;
    r.HasCalibRange = calibrated;
    return i;
  }
};

TEST(PelvaneDialog, ListsGroupsAlgorithmsAndStatisticsByTheMouse) {
  Windows w;
  w.Poly("Sand", 5, false);
  w.Poly("Gravel", 50, true);
  const int river = w.st.model.Rivers.Append();
  w.st.model.Rivers[river].Name = "Head creek";
  frmPelvaneDialogWindow& d = w.windows.settings;
  QTimer::singleShot(0, &d, [&] {
    EXPECT_EQ(d.windowTitle(), "  Pelvane Calibration Settings");
    QListWidget* fixed = d.listBox("lstStaticElements");
    QListWidget* calibrated = d.listBox("lstCalibElements");
    ASSERT_EQ(fixed->count(), 2);  // Sand and the aquifer; the head river is not offered
    EXPECT_EQ(fixed->item(0)->text(), "Sand");
    QTest::mouseClick(fixed->viewport(), Qt::LeftButton, {}, fixed->visualItemRect(fixed->item(0)).center());
    EXPECT_EQ(Find<QLabel>(d, "lblElemName")->text(), "Sand");
    QTest::mouseClick(Find<QPushButton>(d, "cmdAddToCalibration"), Qt::LeftButton);
    EXPECT_TRUE(w.st.model.PolyInhoms[0].HasCalibRange);
    // Sand has joined Gravel, which was in the calibrated list from the start because it was
    // created with a range.
    ASSERT_EQ(calibrated->count(), 2);
    // Gravel into group 1, which takes its range.
    QTest::mouseClick(calibrated->viewport(), Qt::LeftButton, {}, calibrated->visualItemRect(calibrated->item(1)).center());
    QComboBox* group = Find<QComboBox>(d, "cmbGroup");
    group->setCurrentIndex(1);
    // Qt emits activated only when the user picks an entry, not on setCurrentIndex, so the test
    // has to emit it itself.
    emit group->activated(1);
    // The answer has to be waiting before the click, since the question is raised while the click
    // is being handled.
    w.t.dialogs.QueueAnswer(platform::Answer::Yes);
    QTest::mouseClick(Find<QPushButton>(d, "cmdAddToGroup"), Qt::LeftButton);
    // Entry 1 of the combo box is Groups[0]. Its High becomes 100, twice Gravel's conductivity of
    // 50.
    EXPECT_EQ(w.st.calibration.Groups[0].MemberCount, 1);
    EXPECT_EQ(w.st.calibration.Groups[0].High, 100.0);
    // Once the element belongs to a group, its low bound can no longer be edited here, while
    // leaving the group becomes possible.
    EXPECT_FALSE(Find<QLineEdit>(d, "txtLowRange")->isEnabled());
    EXPECT_TRUE(Find<QPushButton>(d, "cmdRemoveFromGroup")->isEnabled());
    EXPECT_EQ(Find<QLineEdit>(d, "txtHighRange")->text(), "100");
    SavePicture(d, "frmPelvaneDialog-parameters");

    QTabBar* tabs = Find<QTabBar>(d, "tabPelvane");
    tabs->setCurrentIndex(1);
    // Lets the pending layout and paint events run, so that the visibility checks and the picture
    // see the new page.
    QApplication::processEvents();
    EXPECT_TRUE(Find<QGroupBox>(d, "fraDirections2")->isVisible());
    EXPECT_FALSE(Find<QGroupBox>(d, "fraDirections1")->isVisible());
    SavePicture(d, "frmPelvaneDialog-observations");
    tabs->setCurrentIndex(2);
    QApplication::processEvents();
    QRadioButton* powell = Find<QRadioButton>(d, "optProgType2");
    QTest::mouseClick(powell, Qt::LeftButton, {}, Indicator(powell));
    // The button's number is not the program type: button 2 stands for type 4, and button 0,
    // further down, for type 3.
    EXPECT_EQ(PlvModelGroup::GetProgramType(w.st), 4);
    EXPECT_EQ(Find<QGroupBox>(d, "fraOptimization")->title(), "Powell Paramters");
    EXPECT_FALSE(Find<QGroupBox>(d, "fraLevMarq")->isVisible());
    SavePicture(d, "frmPelvaneDialog-algorithm-powell");
    QRadioButton* levMar = Find<QRadioButton>(d, "optProgType0");
    QTest::mouseClick(levMar, Qt::LeftButton, {}, Indicator(levMar));
    EXPECT_EQ(PlvModelGroup::GetProgramType(w.st), 3);
    // A lambda of 0 is refused as it is typed, with no Enter or change of focus, and the stored
    // value reads 10 afterwards.
    Type(Find<QLineEdit>(d, "txtLevMar0"), "0");
    EXPECT_EQ(PlvAlgGroup::GetInitialLambda(w.st), 10.0);
    EXPECT_EQ(w.t.dialogs.Messages().back(), "Invalid initial lambda!");
    SavePicture(d, "frmPelvaneDialog-algorithm");
    tabs->setCurrentIndex(3);
    QApplication::processEvents();
    // One click has to reach three places: the check box, the percentage box it enables, and the
    // statistic's flag in the state.
    QTest::mouseClick(Find<QPushButton>(d, "cmdCalcAllStats"), Qt::LeftButton);
    EXPECT_TRUE(Find<QCheckBox>(d, "chkConInt")->isChecked());
    EXPECT_TRUE(Find<QLineEdit>(d, "txtCiPct")->isEnabled());
    EXPECT_TRUE(PlvMathGroup::GetStat(w.st, 9));
    SavePicture(d, "frmPelvaneDialog-statistics");
    d.accept();
  });
  d.exec();
}

TEST(PelvaneWizard, CalibrateOnTheLastPageRunsTheProgramAndTheProgressWindowReportsIt) {
  Windows w;
  // The model program is a stand-in here: the engine's own runs are the core tests'.
  WriteProgram(w.programs.path() / "Pelvane.exe", kFakePelvane);
  AquiferSettings& a = w.st.model.Aquifer;
  a.Conductivity = 10.0;
  a.Thickness = 10.0;
  // The aquifer is the only element given a range, which is why the wizard's list below holds one
  // entry.
  a.HasCalibrationRange = true;
  a.CalibrationLow = 5.0;
  a.CalibrationHigh = 20.0;
  w.st.model.FarField.Mode = 1;
  w.st.model.FarField.Discharge = 1.0;
  w.st.model.FarField.RefX = 1000.0;
  w.HeadObservation(100, 50, 51.0);
  // The shell starts the fake as the real one would, and it runs at once.
  w.t.shell.onStart = [](const doubles::RecordingShell::Watched& started) {
    // The script reads and writes relative paths, so it must run from the model folder; the quotes
    // keep paths with spaces whole.
    const std::string command = "cd '" + started.folder.string() + "' && '" + started.program.string() + "'";
    // std::system waits for the script to end, so its output files are complete when the start
    // call returns.
    ASSERT_EQ(std::system(command.c_str()), 0);
  };
  frmPelvaneWizardWindow& wizard = w.windows.wizard;
  bool progressSeen = false;
  QTimer::singleShot(0, &wizard, [&] {
    EXPECT_FALSE(Find<QPushButton>(wizard, "cmdBack")->isVisible());
    EXPECT_EQ(wizard.listBox("lstElements")->count(), 1);
    // Five clicks lead from the first page to the last, where the forward button is gone and the
    // cancel button starts the calibration instead.
    for (int p = 1; p <= 5; ++p) QTest::mouseClick(Find<QPushButton>(wizard, "cmdForward"), Qt::LeftButton);
    EXPECT_FALSE(Find<QPushButton>(wizard, "cmdForward")->isVisible());
    QPushButton* calibrate = Find<QPushButton>(wizard, "cmdCancel");
    EXPECT_EQ(calibrate->text(), "Calibrate");
    SavePicture(wizard, "frmPelvaneWizard-page5");
    // The progress window: its first tick sees the completion line; then one click closes.
    frmPelvaneProgressWindow& progress = w.windows.progress;
    // The timer is set going before the click, because the progress window only appears as a
    // result of it. It fires in whichever event loop is running then.
    QTimer* watch = new QTimer(&progress);
    QObject::connect(watch, &QTimer::timeout, &progress, [&, watch] {
      // Ticks that come before the window is shown, or while its watch still runs, do nothing.
      if (!progress.isVisible() || !progress.logic().WatchEnded()) return;
      progressSeen = true;
      EXPECT_GT(progress.list(0)->count(), 2);
      // The list keeps its last row current, so the newest line of the report stays in view.
      EXPECT_EQ(progress.list(0)->currentRow(), progress.list(0)->count() - 1);
      SavePicture(progress, "frmPelvaneProgress");
      // Stopped before the close, so that the handler cannot run a second time.
      watch->stop();
      progress.close();
    });
    watch->start(50);
    QTest::mouseClick(calibrate, Qt::LeftButton);
  });
  wizard.Run();
  // Without this check the test could pass even if the handler, and the expectations in it, had
  // never run.
  EXPECT_TRUE(progressSeen);
  EXPECT_EQ(w.Messages(), std::vector<std::string>{frmPelvaneProgress::kCompleteMessage});
  ASSERT_EQ(w.t.shell.watched.size(), 1u);
  // The script writes this file to its working directory, so finding it here shows that the script
  // ran, and in the model folder.
  EXPECT_TRUE(fs::exists(w.folder.path() / "pelvane_call.txt"));
  EXPECT_FALSE(w.windows.progress.isVisible());
}

TEST(PelvaneProgress, TheFirstCloseClickOnlyEndsTheWatch) {
  Windows w;
  // The report has no completion line, so the watch is still running when the first close comes.
  testing_support::writeFile(w.folder.path() / "PlvOutput0.txt", "Iteration 1\n");
  frmPelvaneProgressWindow& progress = w.windows.progress;
  int closes = 0;
  QTimer::singleShot(0, &progress, [&] {
    EXPECT_TRUE(progress.timer()->isActive());
    ASSERT_EQ(progress.list(0)->count(), 1);
    progress.close();
    ++closes;
    EXPECT_TRUE(progress.isVisible());
    EXPECT_TRUE(progress.logic().WatchEnded());
    EXPECT_FALSE(progress.timer()->isActive());
    QTest::keyClick(&progress, Qt::Key_Escape);  // after the watch, any close request closes
    ++closes;
  });
  progress.ShowProgress(nullptr);
  // A count of 2 shows that the window stayed open past the first request and that the queued
  // steps ran to their end.
  EXPECT_EQ(closes, 2);
  // A watch ended by the user reports neither completion nor an error.
  EXPECT_TRUE(w.Messages().empty());
}

TEST(AssignRange, OkStoresAndTheResultTellsTheCaller) {
  Windows w;
  w.Poly("Sand", 5, false);
  frmAssignRangeWindow& range = w.windows.range;
  // The state points at this same window, so calls through the pointer and on the object itself
  // are equivalent below.
  EXPECT_EQ(w.st.windows.rangeDialog, &range);
  QTimer::singleShot(0, &range, [&] {
    // The middle value shown is the element's own conductivity.
    EXPECT_EQ(Find<QLineEdit>(range, "txtMid")->text(), "5");
    Type(Find<QLineEdit>(range, "txtLower"), "10");
    Type(Find<QLineEdit>(range, "txtUpper"), "0");
    QTest::mouseClick(Find<QPushButton>(range, "cmdOK"), Qt::LeftButton);
    EXPECT_TRUE(range.isVisible());
    // The range of 10 to 0 is inverted, so OK leaves the window open; three messages have been
    // raised by then.
    EXPECT_EQ(w.Messages().size(), 3u);
    Type(Find<QLineEdit>(range, "txtLower"), "0");
    Type(Find<QLineEdit>(range, "txtUpper"), "10");
    QTest::mouseClick(Find<QPushButton>(range, "cmdOK"), Qt::LeftButton);
  });
  // EnableRange returns only when the window closes, and its result tells whether the range was
  // accepted.
  EXPECT_TRUE(w.st.windows.rangeDialog->EnableRange(PolyInhom, 0));
  EXPECT_TRUE(w.st.model.PolyInhoms[0].HasCalibRange);
  EXPECT_EQ(w.st.model.PolyInhoms[0].RangeHigh, 10.0);
  QTimer::singleShot(0, &range, [&] { QTest::mouseClick(Find<QPushButton>(range, "cmdCancel"), Qt::LeftButton); });
  EXPECT_FALSE(range.EnableRange(PolyInhom, 0));
  // Cancelling does more than keep the old range: it clears the flag that the earlier OK had set.
  EXPECT_FALSE(w.st.model.PolyInhoms[0].HasCalibRange);
  QTimer::singleShot(0, &range, [&] { range.close(); });
  EXPECT_FALSE(range.EnableRange(PolyInhom, 0));
}

TEST(ZoneBudgetDialog, ShowsTheEnginesFlowsOfTheZone) {
  Windows w;
  for (int i = 0; i < 3; ++i) w.st.model.ZoneBudgets.Append();
  w.st.model.History.Solved = true;
  w.st.model.EditingExistingElement = true;
  testing_support::writeFile(w.folder.path() / "ZoneBudget.csv", "2, 10.5, 12.5, 2\n");
  frmObsZoneBudgetWindow& zone = w.windows.zoneBudget;
  // The index counts from 0, so 2 is the last of the three zones and is shown as #3; the line in
  // the file also starts with 2.
  zone.logic().ThisZB(2);
  QTimer::singleShot(0, &zone, [&] {
    EXPECT_EQ(Find<QLabel>(zone, "lblID")->text(), "ZoneBudget #3");
    EXPECT_EQ(Find<QLineEdit>(zone, "txtInflux0")->text(), "10.5");
    // The boxes do not follow the order of the file's columns: 12.5 comes straight after 10.5
    // there but belongs in box 2, not box 1.
    EXPECT_EQ(Find<QLineEdit>(zone, "txtInflux2")->text(), "12.5");
    EXPECT_EQ(Find<QLineEdit>(zone, "txtInflux1")->text(), "2");
    SavePicture(zone, "frmObsZoneBudget");
    QTest::mouseClick(Find<QPushButton>(zone, "cmdOK"), Qt::LeftButton);
  });
  zone.exec();
  EXPECT_FALSE(zone.isVisible());
}

// The report announces three observations but lists only two residual rows, so the first chart
// gets one unfilled point. A blank line ends each section but the last.
constexpr const char* kChartReport =
    "Number of Parameters : 3\nNumber of Observations : 3\n"
    "Observation Residuals\nName Simulated Observed Residual\n"
    "HeadObs0 50.5 51 0.5\nHeadObs1 52 51.5 -0.5\n\n"
    "Normalized Residuals\nordered expected\n-1 -0.97\n0 0\n1 0.97\n\n"
    "Optimal Parameter Set\nName Value\nPLV_AQCOND = 12.5\nPLV_INHCOND_0 = 40\nPLV_RIVCOND_1 = 0.2\n\n"
    "Linear Confidence Intervals\nName Lower Upper\nPLV_AQCOND 10 15\nPLV_INHCOND_0 30 55\nPLV_RIVCOND_1 0.1 0.3\n";

// Returns the points of the first line or scatter series with the given object name, or of the
// first such series at all when the name is null. If none matches the result is empty.
std::vector<QPointF> Points(QChartView* view, const char* series) {
  for (QAbstractSeries* s : view->chart()->series()) {
    auto* xy = qobject_cast<QXYSeries*>(s);
    if (xy != nullptr && (series == nullptr || s->objectName() == series)) {
      const QList<QPointF> points = xy->points();
      return std::vector<QPointF>(points.begin(), points.end());
    }
  }
  return {};
}

TEST(PelvaneCharts, PlotTheReportAndReReadItForTheLogScale) {
  Windows w;
  testing_support::writeFile(w.folder.path() / "PlvOutput0.txt", kChartReport);
  // Puts a known text on the clipboard, so that the check after printing can tell whether it was
  // touched.
  QApplication::clipboard()->setText("kept");
  frmPelvaneChartsWindow charts(w.st, w.windows.results);
  std::vector<QImage> printed;
  // Catches the finished pages in memory, so that no printer is needed.
  charts.printPage = [&](const QImage& page) { printed.push_back(page); };
  QTimer::singleShot(0, &charts, [&] {
    // Observed against simulated heads; the row no line filled sits at the origin.
    EXPECT_EQ(Points(charts.chart(0), nullptr), (std::vector<QPointF>{{50.5, 51}, {52, 51.5}, {0, 0}}));
    EXPECT_EQ(charts.chart(0)->chart()->title(), "Calibrated Model Accuracy");
    EXPECT_EQ(Points(charts.chart(1), nullptr), (std::vector<QPointF>{{-1, -0.97}, {0, 0}, {1, 0.97}}));
    // x is the parameter's position in the report, counted from 1, and y its value; the three
    // series therefore line up by x.
    EXPECT_EQ(Points(charts.chart(2), "optimal"), (std::vector<QPointF>{{1, 12.5}, {2, 40}, {3, 0.2}}));
    EXPECT_EQ(Points(charts.chart(2), "lower"), (std::vector<QPointF>{{1, 10}, {2, 30}, {3, 0.1}}));
    EXPECT_EQ(Points(charts.chart(2), "upper"), (std::vector<QPointF>{{1, 15}, {2, 55}, {3, 0.3}}));
    SavePicture(charts, "frmPelvaneCharts-errors");
    charts.tabs()->setCurrentIndex(1);
    SavePicture(charts, "frmPelvaneCharts-normal");
    charts.tabs()->setCurrentIndex(2);
    EXPECT_TRUE(charts.chart(2)->isVisible());
    EXPECT_FALSE(charts.chart(0)->isVisible());
    SavePicture(charts, "frmPelvaneCharts-confidence");
    w.t.dialogs.shown.clear();
    // The argument is that same position, so 2 picks the second parameter.
    charts.PickConfidencePoint(2);
    EXPECT_EQ(w.Messages(), std::vector<std::string>{"Parameter= PLV_INHCOND_0 Optimal Value: 40 Lower CI: 30 "
                                                     "Upper CI: 55"});
    // A point of the upper series names the same parameter.
    auto* upper = charts.chart(2)->chart()->findChild<QScatterSeries*>("upper");
    // A series need not be found among the chart's child objects, so the chart's own series list
    // is searched as well.
    if (upper == nullptr) {
      for (QAbstractSeries* s : charts.chart(2)->chart()->series())
        if (s->objectName() == "upper") upper = qobject_cast<QScatterSeries*>(s);
    }
    ASSERT_NE(upper, nullptr);
    // The signal is emitted directly, which spares the test from working out the marker's pixel
    // position.
    emit upper->clicked(QPointF(2.0, 55.0));
    EXPECT_EQ(w.Messages().size(), 2u);
    EXPECT_EQ(w.Messages()[1], w.Messages()[0]);
    // The log scale re-reads the report: its changed value shows.
    std::string changed = kChartReport;
    // "= 40" occurs once in the report, in the second parameter's optimal value, so nothing else
    // changes.
    changed.replace(changed.find("= 40"), 4, "= 42");
    testing_support::writeFile(w.folder.path() / "PlvOutput0.txt", changed);
    // The rebuild deletes the axes it replaces.
    std::vector<QPointer<QAbstractAxis>> earlierAxes;
    for (int which = 0; which < 3; ++which)
      for (QAbstractAxis* axis : charts.chart(which)->chart()->axes()) earlierAxes.emplace_back(axis);
    // Three charts with two axes each; the count also keeps the loop below from passing on an
    // empty list.
    ASSERT_EQ(earlierAxes.size(), 6u);
    QTest::mouseClick(charts.logScale(), Qt::LeftButton);
    EXPECT_EQ(Points(charts.chart(2), "optimal")[1], QPointF(2, 42));
    for (const QPointer<QAbstractAxis>& axis : earlierAxes) EXPECT_TRUE(axis.isNull());
    bool log = false;
    // One logarithmic axis among the vertical ones is enough, hence the accumulating or.
    for (QAbstractAxis* axis : charts.chart(2)->chart()->axes(Qt::Vertical)) log |= qobject_cast<QLogValueAxis*>(axis) != nullptr;
    EXPECT_TRUE(log);
    SavePicture(charts, "frmPelvaneCharts-confidence-log");
    // Printing draws the chart on the page and leaves the clipboard as it was.
    w.t.dialogs.shown.clear();
    QTest::mouseClick(charts.findChild<QPushButton*>("cmdPrintConfIntervals"), Qt::LeftButton);
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_FALSE(printed[0].isNull());
    EXPECT_EQ(w.Messages()[0].rfind("Printing on", 0), 0u);
    EXPECT_EQ(QApplication::clipboard()->text(), "kept");
    // Copying replaces the clipboard's text, so it has to come after the check that printing kept
    // it.
    QTest::mouseClick(charts.findChild<QPushButton*>("cmdClipBoard3"), Qt::LeftButton);
    EXPECT_FALSE(QApplication::clipboard()->image().isNull());
    charts.accept();
  });
  charts.exec();
}

TEST(PointEditor, OpensBesideItsPointOnTheMap) {
  Windows w;
  QWidget map;
  map.setObjectName("picMain");
  map.setGeometry(100, 80, 400, 400);
  map.show();
  // Lets the map window be shown and placed before its global position is read.
  QApplication::processEvents();
  w.st.view.ViewWindow = {100.0, 100.0, 0.0, 0.0};
  // Model y grows upwards and screen y downwards: y = 75 of 100 is a quarter from the top, which
  // is 100 of the map's 400 pixels.
  const int i = frmObservations::NewHeadObs(w.st, 25, 75);
  w.t.graphicsWindow.pickType = HeadObs;
  frmObsPointWindow& point = w.windows.point;
  point.logic().SetThisObsPoint(i);
  QTimer::singleShot(0, &point, [&] {
    const QPoint corner = map.mapToGlobal(QPoint(0, 0));
    const int dpi = map.logicalDpiX();
    // A quarter of the way across and down the picture, plus 200 and 500 twips.
    EXPECT_NEAR(point.x(), corner.x() + 100 + platform::TwipsToPixels(200, dpi), 2);
    EXPECT_NEAR(point.y(), corner.y() + 100 + platform::TwipsToPixels(500, dpi), 2);
    point.accept();
  });
  point.exec();
}

}  // namespace
}  // namespace korvane
