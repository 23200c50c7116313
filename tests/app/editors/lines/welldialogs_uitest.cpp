// The well, schedule, horizontal well, aquifer, layered aquifer and far-field windows on Qt,
// opened through the element registry, typed into with QTest and closed.
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include "editors/lines/ui/linedialogs.h"
#include "lineformfixture.h"
#include "windowtests.h"
#include "model/modEditElementsCreate.h"
#include "scratch.h"

#include <fstream>

namespace korvane {
namespace {

using namespace lineforms_test;
using namespace ElementType;


// A click on an option's indicator (its centre may lie beyond a short caption).
void Choose(QRadioButton* option) { QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2)); }

// Selecting everything first makes the first key replace the old text. The keys arrive one by one,
// so the box passes through "-", "-2" and "-25" before it reads "-250".
void Type(QLineEdit* box, const char* text) {
  box->selectAll();
  QTest::keyClicks(box, text);
}

// ShowElementDialog finds its window through the registry in the state, so the dialogs have to be
// registered and the registry attached before a test opens anything.
struct WellWindows : LineForms {
  ElementDialogRegistry registry;
  LineDialogs dialogs{st};
  WellWindows() {
    dialogs.RegisterWith(registry);
    st.windows.elementDialogs = &registry;
  }
  // Runs `edit` while the window is shown by `open`; closes it afterwards if still open.
  void While(QDialog& window, const std::function<void()>& open, const std::function<void()>& edit) {
    // Opening a window blocks until it is closed, so the edits are queued first and run from the
    // window's own event loop. The lambda may capture by reference because this call is still on
    // the stack when it fires.
    QTimer::singleShot(0, &window, [&] {
      edit();
      // Without this, a window left open by the edits would keep open() from returning. A failed
      // ASSERT inside `edit` leaves only that lambda, so the window is still closed here.
      if (window.isVisible()) window.done(QDialog::Accepted);
    });
    open();
  }
};

TEST_F(WellWindows, TheWellWindowStoresTheMagnitudeAndEnablesConcentrationForInjection) {
  Digitise(Well, {{10, 20}});
  While(dialogs.well, [&] { modEditElements::ShowElementDialog(st, Well); }, [&] {
    QWidget& w = dialogs.well;
    EXPECT_EQ(w.windowTitle(), " Pumping Well");
    EXPECT_EQ(Child<QLineEdit>(w, "txtInfo2")->text(), ".1");
    QLineEdit* rate = Child<QLineEdit>(w, "txtWellDis");
    Type(rate, "-250");
    EXPECT_EQ(st.model.Wells[0].Discharge, 250.0);
    EXPECT_EQ(rate->text(), "-250");
    auto* conc = Child<QPushButton>(w, "cmdAssignConc");
    EXPECT_FALSE(conc->isEnabled());
    Choose(Child<QRadioButton>(w, "optInject1"));
    EXPECT_TRUE(st.model.Wells[0].Inject);
    EXPECT_TRUE(conc->isEnabled());
    EXPECT_FALSE(Child<QRadioButton>(w, "optWell1")->isEnabled());
    Picture(w, "frmElemWell");
    // Return pressed in a text box closes the window, so the fallback in While has nothing left to
    // do.
    QTest::keyClick(rate, Qt::Key_Return);
    EXPECT_FALSE(w.isVisible());
  });
  // The tree update comes with closing, so it is checked after the window has returned.
  EXPECT_EQ(ts.objectManager.updatedTrees.back(), Well);
}

TEST_F(WellWindows, ALayeredWellTogglesItsScreensInTheLevelColumn) {
  AquiferSettings& a = st.model.Aquifer;
  a.LayerCount = 3;
  // Equal thicknesses give the three levels equal shares of the column, which the click below
  // relies on.
  for (int k = 0; k < 3; ++k) a.LayerThickness[k] = 10.0;
  Digitise(Well, {{10, 20}});
  While(dialogs.well, [&] { modEditElements::ShowElementDialog(st, Well); }, [&] {
    LevelColumnWidget* column = dialogs.well.levelColumn();
    ASSERT_TRUE(column->isVisible());
    EXPECT_EQ(column->LevelCount(), 3);
    // Half the column's height falls in the middle one of three equal levels, index 1. One click
    // switches its screen off and leaves the level above alone.
    QTest::mouseClick(column, Qt::LeftButton, {}, QPoint(20, column->height() / 2));
    EXPECT_FALSE(st.model.Wells[0].Screened[1]);
    EXPECT_TRUE(st.model.Wells[0].Screened[0]);
    Picture(dialogs.well, "frmElemWell_layered");
  });
}

TEST_F(WellWindows, TheScheduleWindowAddsAPeriodAndTakesARate) {
  Digitise(Well, {{10, 20}});
  st.model.EditingExistingElement = false;
  While(dialogs.well, [&] { modEditElements::ShowElementDialog(st, Well); }, [&] {
    QWidget& w = dialogs.well;
    Choose(Child<QRadioButton>(w, "optWell2"));
    auto* button = Child<QToolButton>(w, "picSchedule");
    ASSERT_TRUE(button->isVisible());
    // The click opens a second window and does not return until that one is closed. Its edits
    // therefore need a While of their own, nested inside the edits of the well window.
    While(dialogs.schedule, [&] { QTest::mouseClick(button, Qt::LeftButton); }, [&] {
      QWidget& s = dialogs.schedule;
      EXPECT_EQ(s.windowTitle(), "Pumping Schedule");
      EXPECT_EQ(Child<QLineEdit>(s, "Text2")->text(), "Well #1");
      QTableWidget* grid = dialogs.schedule.grid();
      // The table widget keeps its headings apart from its rows, so the first period is row 0
      // here, while the form's own Grid() has it at row 1.
      ASSERT_EQ(grid->rowCount(), 1);
      EXPECT_EQ(grid->item(0, 1)->text(), "10");
      QTest::mouseClick(Child<QPushButton>(s, "cmdAddTime"), Qt::LeftButton);
      ASSERT_EQ(grid->rowCount(), 2);
      EXPECT_EQ(grid->item(1, 1)->text(), "20");
      // Making a cell current is what brings up the editing box; column 2 of row 1 is the rate of
      // the second period.
      grid->setCurrentCell(1, 2);
      QLineEdit* editor = Child<QLineEdit>(s, "txtTimeGrid");
      EXPECT_TRUE(editor->isVisible());
      Type(editor, "-5");
      EXPECT_EQ(st.model.Schedules[0].Rates[1], 5.0);
      // The box ends up showing the stored magnitude, not the typed sign.
      EXPECT_EQ(editor->text(), "5");
      Picture(s, "frmSchedule");
    });
  });
  // The link made by the button outlives both windows.
  EXPECT_EQ(st.model.Wells[0].ScheduleIndex, 0);
}

TEST_F(WellWindows, TheHorizontalWellDisablesAZeroConductivityCasing) {
  Digitise(HorWell, {{0, 0}, {40, 30}});
  While(dialogs.horWell, [&] { modEditElements::ShowElementDialog(st, HorWell); }, [&] {
    QWidget& w = dialogs.horWell;
    EXPECT_EQ(w.windowTitle(), " Horizontal Well");
    Type(Child<QLineEdit>(w, "txtPump"), "120");
    Type(Child<QLineEdit>(w, "txtCond"), "0");
    Picture(w, "frmElemHorWell");
    // The OK button goes through the same closing check as unloading the form, so the zero
    // conductivity is reported and the well disabled, yet the window still closes.
    QTest::mouseClick(Child<QPushButton>(w, "cmdOK"), Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());
  });
  EXPECT_TRUE(st.model.HorWells[0].Disabled);
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{
                                "Conductivity of zero entered for casing. The horizontal well will be disabled. "
                                "Please Modify Later."});
}

TEST_F(WellWindows, TheAquiferWindowStaysOpenUntilItsValuesPass) {
  // Element type 100 opens this window while TimMLEnabled is off; the layered window takes its
  // place when it is on.
  While(dialogs.aquifer, [&] { modEditElements::ShowElementDialog(st, 100); }, [&] {
    QWidget& w = dialogs.aquifer;
    EXPECT_EQ(w.windowTitle(), " Edit Aquifer Parameters");
    EXPECT_EQ(Child<QLineEdit>(w, "txtAvgSatThick")->text(), "75");
    QLineEdit* porosity = Child<QLineEdit>(w, "txtAqPoro");
    // The upper limit is exclusive: a porosity of exactly 1 is refused.
    Type(porosity, "1");
    // Drops anything shown during typing, so that only the message from the OK button is compared.
    TakeMessages();
    QTest::mouseClick(Child<QPushButton>(w, "cmdOK"), Qt::LeftButton);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(TakeMessages(), std::vector<std::string>{"Porosity out of Range"});
    // The porosity is put right first, so the next refusal can come only from the conductivity.
    Type(porosity, "0.3");
    Type(Child<QLineEdit>(w, "txtAqCond"), "0");
    QTest::mouseClick(Child<QPushButton>(w, "cmdOK"), Qt::LeftButton);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(TakeMessages(), std::vector<std::string>{"The aquifer conductivity cannot be zero. Please revise."});
    Type(Child<QLineEdit>(w, "txtAqCond"), "2");
    Picture(w, "frmElemAquifer");
    QTest::mouseClick(Child<QPushButton>(w, "cmdOK"), Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());
  });
  EXPECT_EQ(st.model.Aquifer.Conductivity, 2.0);
}

TEST_F(WellWindows, TheLayeredAquiferWindowAddsALayer) {
  // Has to be set before the dialog is requested, since it decides which window type 100 opens.
  st.workspace.TimMLEnabled = true;
  While(dialogs.mlAquifer, [&] { modEditElements::ShowElementDialog(st, 100); }, [&] {
    QWidget& w = dialogs.mlAquifer;
    EXPECT_EQ(w.windowTitle(), " Aquifer Properties");
    // Adding a layer asks for confirmation. The answer is queued before the click because the
    // click does not return until the question is settled.
    ts.dialogs.QueueAnswer(platform::Answer::Yes);
    QTest::mouseClick(Child<QPushButton>(w, "cmdAddLayer"), Qt::LeftButton);
    EXPECT_EQ(st.model.Aquifer.LayerCount, 2);
    // The new layer becomes the current one, so the text moves on to level 2.
    EXPECT_EQ(Child<QLineEdit>(w, "txtLevel")->text(), "Level  2");
    EXPECT_EQ(dialogs.mlAquifer.levelColumn()->LevelCount(), 2);
    Picture(w, "frmElemMLAquifer");
  });
}

TEST_F(WellWindows, TheFarFieldWindowShowsThePointPlacedFar) {
  While(dialogs.farField, [&] { modEditElements::ShowElementDialog(st, 101); }, [&] {
    QWidget& w = dialogs.farField;
    EXPECT_EQ(w.windowTitle(), " Far Field Conditions");
    // While the point is placed far, the boxes show a word instead of coordinates and cannot be
    // edited; clearing the tick enables them.
    EXPECT_EQ(Child<QLineEdit>(w, "txtRefPt0")->text(), "far");
    EXPECT_FALSE(Child<QLineEdit>(w, "txtRefPt0")->isEnabled());
    QTest::mouseClick(Child<QCheckBox>(w, "chkPlaceFar"), Qt::LeftButton);
    EXPECT_FALSE(st.model.FarField.PlaceFar);
    EXPECT_TRUE(Child<QLineEdit>(w, "txtRefPt2")->isEnabled());
    ts.dialogs.QueueAnswer(platform::Answer::No);
    Choose(Child<QRadioButton>(w, "optGradient1"));
    Type(Child<QLineEdit>(w, "txtUnif0"), "2");
    Type(Child<QLineEdit>(w, "txtUnif1"), "30");
    EXPECT_EQ(st.model.FarField.Discharge, 2.0);
    QTest::mouseClick(Child<QPushButton>(w, "cmdAdvanced"), Qt::LeftButton);
    Picture(w, "frmElemFarField");
    QTest::mouseClick(Child<QPushButton>(w, "cmdOK"), Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());
  });
  // The angle is typed in degrees and stored in radians: 30 degrees is pi / 6, about 0.5236. The
  // shortened pi used here is off by about 2e-13, which stays inside the tolerance after the
  // division by 6.
  EXPECT_NEAR(st.model.FarField.FlowAngle, 3.14159265359 / 6.0, 1e-12);
}

TEST_F(WellWindows, TheRiverWindowDrawsItsProfileAndChart) {
  testing_support::ScratchFolder folder{false};
  // The extraction file is written to this folder further down, so the model directory must point
  // at it before the window opens.
  st.workspace.ModelDirectory = folder.path();
  const Nodes nodes = {{0, 0}, {250, 0}, {500, 0}, {750, 0}, {1000, 0}};
  const int river = Digitise(River, nodes);
  RiverRecord& r = st.model.Rivers[river];
  r.Heads = {20, 19, 18.5, 18, 17, 0};
  r.Locks.assign(6, false);
  r.Locks[2] = true;
  // A head grid falling from 21 to 16 along the river.
  GridRecord& g = st.grids.HeadGrids[0];
  g.grid.columns = 11;
  g.grid.rows = 3;
  g.grid.xmin = 0;
  g.grid.xmax = 1000;
  g.grid.ymin = -100;
  g.grid.ymax = 100;
  // The values need their full size of 11 * 3 = 33 before z(i, j) writes into them.
  g.grid.values.resize(33);
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 11; ++i) g.grid.z(i, j) = 21.0 - 0.5 * i;
  g.Loaded = true;
  g.ContourColor = RGB(0, 150, 0);
  // A well at distance 100 from the river at x = 500: the extraction along it.
  std::ofstream csv(folder.path() / "extract.csv");
  csv << "x,y,extraction,baseflow\n";
  // Forty-one rows, 25 apart, cover the river from x = 0 to 1000.
  for (int k = 0; k <= 40; ++k) {
    // The inflow per length that a well of rate 300 draws from a straight river at distance 100.
    // It peaks at x = 500 with 300 * 100 / (pi * 10000), about 0.95, and drops to about 0.04 at
    // both ends.
    const double x = 25.0 * k, s = x - 500.0, q = 300.0 * 100.0 / (3.14159265358979 * (100.0 * 100.0 + s * s));
    csv << x << ",0," << q << "," << q * 10 << "\n";
  }
  // Closing flushes the stream, so the window reads a complete file.
  csv.close();
  st.model.EditingExistingElement = true;
  // An existing element is opened through the picked index, so the index is set before the dialog
  // is requested.
  While(dialogs.river, [&] { ts.graphicsWindow.pickInd = river;
    modEditElements::ShowElementDialog(st, River); }, [&] {
    QWidget& w = dialogs.river;
    QApplication::processEvents();
    dialogs.river.logic().DrawPictures();
    // Lets the pending paint events run, so the picture is taken of the drawn profile and not of
    // an earlier state.
    QApplication::processEvents();
    Picture(w, "frmElemRiver_profile");
    dialogs.river.logic().SetValue("tabRiver", 1);
    QApplication::processEvents();
    dialogs.river.Refresh();
    QApplication::processEvents();
    Picture(w, "frmElemRiver_extraction");
  });
  // Neither the profile nor the chart may have raised a message, which includes any complaint
  // about the extraction file.
  EXPECT_TRUE(TakeMessages().empty());
}

}  // namespace
}  // namespace korvane
