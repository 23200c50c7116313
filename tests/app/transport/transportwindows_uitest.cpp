// The transport set-up windows on the offscreen platform, driven with clicks and keys: the store
// after each edit and the texts the windows show. With KORVANE_PICTURES set, pictures of the
// windows are saved there.
#include <gtest/gtest.h>

#include <fstream>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>

#include "model/elementtypes.h"
#include "platform/dialogs.h"
#include "scratch.h"
#include "rings.h"
#include "teststate.h"
#include "qt/windowtests.h"
#include "transport/ui/transportwindows.h"
#include "workspace/modIniFile.h"

namespace korvane {
namespace {

using window_test::Child;
using window_test::SavePicture;

using platform::Answer;

// Replaces a box's text as the user would: select all, then type.
void Type(QWidget& window, const char* box, const QString& text) {
  // Backspace deletes the selection as a keystroke of its own, so the box is empty before the
  // first character and the window reacts to a change at a time. Typing "-12" therefore passes
  // through states such as a lone "-", which a box's rule has to tolerate before the final value
  // arrives.
  auto* edit = Child<QLineEdit>(window, box);
  edit->setFocus();
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_Backspace);
  QTest::keyClicks(edit, text);
}

// Clicks an option on its indicator: a click beside its short caption does not hit it.
void ClickOption(QWidget& window, const char* name) {
  auto* option = Child<QRadioButton>(window, name);
  // The point is in the button's own coordinates: six pixels in from the left edge and half way
  // down its current height.
  QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
}

// GoogleTest builds a new fixture for each test, so edits to the store or queued dialog answers do
// not carry over. Tests put data into `t.st`, open a window on that same state, act as a user,
// then check both the store and the widgets.
class TransportWindowsTest : public ::testing::Test {
 protected:
  TransportWindowsTest() {
    // The tests count on what these defaults supply: one species, so two clicks on the add button
    // give three, and one soil type, so the first appended one gets index 1.
    modIniFile::SetTransportDefaults(t.st);
    // With these two unit settings the captions are expected in metres and days, as in
    // "Longitudinal [m]:" and "Decay Rate [1/d]". Changing either means changing the caption
    // checks too.
    t.st.workspace.LengthUnit = 3;
    t.st.workspace.TimeUnit = 2;
    // The diagnostics test writes its CSV into this folder, where the window finds it through the
    // model directory.
    t.st.workspace.ModelDirectory = folder.path();
  }
  // Returns a reference into the state that the windows are given, so a test can prepare data
  // before opening one and see its edits afterwards without copying anything back.
  TransportStore& store() { return t.st.model.Transport; }
  // Declared before `t`, so it is constructed first and destroyed last: the folder outlasts the
  // state that holds its path.
  testing_support::ScratchFolder folder{false};
  doubles::TestState t;
};

TEST_F(TransportWindowsTest, SpeciesWindowAddsRowsAndAppliesTheBoxRules) {
  frmTransportSpeciesWindow w(t.st);
  // Showing must come before the visibility checks, because Qt's isVisible() is false for a child
  // as long as its window is not shown.
  w.show();
  EXPECT_EQ(Child<QLabel>(w, "Label2")->text(), "Decay Rate [1/d]");
  auto* add = Child<QPushButton>(w, "cmdAddSpecies");
  // One default species plus two clicks makes three, in rows 0 to 2. Row 2 must then be visible
  // and row 3 still hidden.
  for (int i = 0; i < 2; ++i) QTest::mouseClick(add, Qt::LeftButton);
  EXPECT_EQ(store().SpeciesCount, 3);
  EXPECT_TRUE(Child<QLineEdit>(w, "txtSpeciesName2")->isVisible());
  EXPECT_FALSE(Child<QLineEdit>(w, "txtSpeciesName3")->isVisible());
  EXPECT_EQ(Child<QLineEdit>(w, "txtMolWt2")->text(), "12");
  // The two boxes treat a minus differently. Here the store gets 0 while the typed "-1" stays in
  // the box.
  Type(w, "txtSpeciesDisp0", "-1");
  EXPECT_EQ(store().Species[0].DiffusionCoeff, 0.0);
  EXPECT_EQ(Child<QLineEdit>(w, "txtSpeciesDisp0")->text(), "-1");
  // Here the sign is dropped instead: "-5" is stored as 5 and the box itself is rewritten to "5".
  Type(w, "txtBackGroundConc1", "-5");
  EXPECT_EQ(store().Species[1].BackgroundConc, 5.0);
  EXPECT_EQ(Child<QLineEdit>(w, "txtBackGroundConc1")->text(), "5");
  Type(w, "txtSpeciesName1", "Benzene");
  EXPECT_EQ(store().Species[1].Name, "Benzene");
  SavePicture(w, "transport-species");
  // From three species, three of these clicks reach the six named in the message, and the fourth
  // is refused.
  for (int i = 0; i < 4; ++i) QTest::mouseClick(add, Qt::LeftButton);
  EXPECT_EQ(t.dialogs.Messages().back(), "6Species is the maximum allowed");
  QTest::mouseClick(Child<QPushButton>(w, "cmdOK"), Qt::LeftButton);
  EXPECT_FALSE(w.isVisible());
}

TEST_F(TransportWindowsTest, ParametersWindowSlidersTabsAndAdvancedPart) {
  // Set before the window is constructed, so the method is in the store whenever the window reads
  // it.
  store().Settings.TransportMethod = TransportMethod::Eulerian;
  frmTransportParamsWindow w(t.st);
  w.show();
  EXPECT_EQ(Child<QSlider>(w, "sliWeight")->value(), 2);
  EXPECT_EQ(Child<QSlider>(w, "sliMapper")->value(), 3);
  EXPECT_TRUE(Child<QRadioButton>(w, "optAdvectType0")->isChecked());
  EXPECT_EQ(Child<QLineEdit>(w, "txtDispersivity1")->text(), "0.5");
  EXPECT_EQ(Child<QLabel>(w, "lblDisp0")->text(), "Longitudinal [m]:");
  EXPECT_FALSE(w.findChild<QWidget*>("fraAdvancedPart")->isVisible());
  QTest::mouseClick(Child<QPushButton>(w, "cmdAdvanced"), Qt::LeftButton);
  EXPECT_TRUE(w.findChild<QWidget*>("fraAdvancedPart")->isVisible());
  auto* upstream = Child<QSlider>(w, "sliUpstream");
  upstream->setFocus();
  // Three key presses are expected to give 0.375, which from a slider at zero is 0.125 a step.
  for (int i = 0; i < 3; ++i) QTest::keyClick(upstream, Qt::Key_Right);
  EXPECT_EQ(store().Settings.UpstreamWeight, 0.375);
  Type(w, "txtDispersivity0", "-12");
  EXPECT_EQ(store().Settings.Dispersivity[0], 12.0);
  EXPECT_EQ(Child<QLineEdit>(w, "txtDispersivity0")->text(), "12");
  SavePicture(w, "transport-parameters");
  // Changing the tab swaps the visible group: the advection options appear and the Eulerian
  // parameters go. The options have to be on show before they can be clicked below.
  Child<QTabBar>(w, "tabAdvanced")->setCurrentIndex(1);
  EXPECT_TRUE(Child<QGroupBox>(w, "fraAdvect")->isVisible());
  EXPECT_FALSE(Child<QGroupBox>(w, "fraEulerianParams")->isVisible());
  // Choosing option 2 stores its number, enables the space step box and clears option 0, which was
  // checked when the window opened.
  ClickOption(w, "optAdvectType2");
  EXPECT_EQ(store().Settings.AdvectionStepKind, 2);
  EXPECT_TRUE(Child<QLineEdit>(w, "txtAdvSpaceStep")->isEnabled());
  EXPECT_FALSE(Child<QRadioButton>(w, "optAdvectType0")->isChecked());
  SavePicture(w, "transport-parameters-lagrangian");
}

TEST_F(TransportWindowsTest, IsothermWindowEditsTheChosenPair) {
  store().SpeciesCount = 2;
  // Append returns the new record's index. It is 1 here, since the defaults already hold one soil
  // type, and the checks below read this soil as SoilTypes[1].
  SoilTypeRecord& clay = store().SoilTypes[store().SoilTypes.Append()];
  clay.Name = "Clay";
  clay.BulkDensity = 1.6;
  // Runs after Append so that Clay gets its entries as well as the default soil. Three entries
  // cover indices 0 to 2, enough for the two species in use.
  for (SoilTypeRecord& soil : store().SoilTypes) soil.Isotherms.resize(3);
  frmTransportIsothermsWindow w(t.st);
  w.show();
  // The numbers fit five buttons to a soil, counted from zero: second soil, second species is 1 *
  // 5 + 1 = 6. Button 2 would be the first soil's third species, which does not exist with two
  // species.
  EXPECT_TRUE(Child<QPushButton>(w, "cmdGrid6")->isVisible());
  EXPECT_FALSE(Child<QPushButton>(w, "cmdGrid2")->isVisible());
  QTest::mouseClick(Child<QPushButton>(w, "cmdGrid6"), Qt::LeftButton);  // Clay, species 2
  EXPECT_EQ(Child<QComboBox>(w, "cmbSoilType")->currentText(), "Clay");
  ClickOption(w, "optIsotherm2");
  Type(w, "txtInfo1", "0.7");
  EXPECT_EQ(store().SoilTypes[1].Isotherms[1].Kind, IsothermKind::Freundlich);
  EXPECT_EQ(store().SoilTypes[1].Isotherms[1].FreundlichN, 0.7);
  EXPECT_EQ(Child<QPushButton>(w, "cmdGrid6")->text(), "F");
  // The same box now edits another field: under option 2 it wrote FreundlichN, under option 3 it
  // writes Capacity. FreundlichN must still be 0.7 afterwards, so switching the kind does not wipe
  // the other kind's value.
  ClickOption(w, "optIsotherm3");
  Type(w, "txtInfo1", "50");
  EXPECT_EQ(store().SoilTypes[1].Isotherms[1].Capacity, 50.0);
  EXPECT_EQ(store().SoilTypes[1].Isotherms[1].FreundlichN, 0.7);
  EXPECT_EQ(Child<QLabel>(w, "lblInfo1")->text(), "S(capacity)[mg/kg]:");
  SavePicture(w, "transport-isotherms");
}

TEST_F(TransportWindowsTest, ReactionsWindowDecayChainAndCations) {
  store().SpeciesCount = 3;
  frmTransportReactionsWindow w(t.st);
  // Switched off first, so that the final check proves the edits and the OK click turned reactions
  // on.
  w.logic().DisableReactions();
  w.show();
  EXPECT_TRUE(Child<QGroupBox>(w, "fraTEMPFRAME")->isVisible());
  Child<QTabBar>(w, "tabRxNs")->setCurrentIndex(1);
  EXPECT_TRUE(Child<QGroupBox>(w, "fraParentDaughterDecay")->isVisible());
  auto* daughter = Child<QComboBox>(w, "cmbDaughter1");
  // In the list for species index 1, entry 1 reads "None". One Down key then leaves 2 in the
  // store, the index of the third species, and having a daughter enables the yield box.
  EXPECT_EQ(daughter->itemText(1), "None");
  daughter->setFocus();
  QTest::keyClick(daughter, Qt::Key_Down);
  EXPECT_EQ(store().DaughterSpecies[1], 2);
  EXPECT_TRUE(Child<QLineEdit>(w, "txtYieldCoeff1")->isEnabled());
  Child<QTabBar>(w, "tabRxNs")->setCurrentIndex(0);
  QTest::mouseClick(Child<QCheckBox>(w, "chkActivate0"), Qt::LeftButton);
  EXPECT_TRUE(store().CationExchanges[0].Active);
  QTest::mouseClick(Child<QPushButton>(w, "cmdAddCation"), Qt::LeftButton);
  QTest::mouseClick(Child<QPushButton>(w, "cmdAddCation"), Qt::LeftButton);
  auto* valence = Child<QComboBox>(w, "cmbValence1");
  valence->setFocus();
  QTest::keyClick(valence, Qt::Key_Down);
  EXPECT_EQ(store().CationExchanges[0].Valence[1], 2);
  EXPECT_EQ(Child<QLabel>(w, "Label11")->text(), "[mol/L]");
  // Box numbers run one behind the array here: box 0 edits Selectivity[1], not Selectivity[0].
  Type(w, "txtSelectivityCoeff0", "2.5");
  EXPECT_EQ(store().CationExchanges[0].Selectivity[1], 2.5);
  SavePicture(w, "transport-reactions");
  QTest::mouseClick(Child<QPushButton>(w, "cmdOK0"), Qt::LeftButton);
  EXPECT_TRUE(w.logic().ReactionsEnabled());
}

TEST_F(TransportWindowsTest, SourceZoneOkAsksTheZeroQuestionAndEnterDoesNot) {
  store().SpeciesCount = 2;
  frmTranSourceZoneWindow w(t.st);
  t.st.model.EditingExistingElement = false;
  // CreateElem returns the new zone's index. No map drawing takes place in the test, so the
  // outline is put into the record by hand.
  const int i = w.logic().CreateElem();
  t.st.model.SourceZones[i].Outline = doubles::SquareRing(10, 10, 80);
  w.show();
  EXPECT_EQ(Child<QLineEdit>(w, "txtName")->text(), "SourceZone #1");
  // The answer has to be queued before the click, because the question is asked and answered while
  // the click is being handled.
  t.dialogs.QueueAnswer(Answer::Yes);
  QTest::mouseClick(Child<QPushButton>(w, "cmdOK"), Qt::LeftButton);
  EXPECT_TRUE(w.isVisible()) << "Yes keeps the dialog open";
  EXPECT_EQ(t.dialogs.Messages().size(), 1u);
  ClickOption(w, "optInitOrConst1");
  EXPECT_EQ(t.st.model.SourceZones[i].SourceKind, SourceZoneKind::ConstantSource);
  EXPECT_FALSE(Child<QLineEdit>(w, "txtSorbed0")->isVisible());
  Type(w, "txtSpeciesConc1", "-3");
  EXPECT_EQ(t.st.model.SourceZones[i].Conc[1], 3.0);
  EXPECT_EQ(Child<QLineEdit>(w, "txtSpeciesConc1")->text(), "3");
  SavePicture(w, "transport-source-zone");
  // Zeroed straight in the store, so Enter meets the same all-zero concentrations that made OK
  // ask. The message count staying at 1 shows that the question was skipped.
  t.st.model.SourceZones[i].Conc = {};
  QTest::keyClick(&w, Qt::Key_Return);
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(t.dialogs.Messages().size(), 1u) << "Enter closes without the question";
}

TEST_F(TransportWindowsTest, SoilZoneAddsANewTypeOnClosing) {
  frmTranSoilZoneWindow w(t.st);
  t.st.model.EditingExistingElement = false;
  const int i = w.logic().CreateElem();
  t.st.model.SoilZones[i].Outline = doubles::SquareRing(10, 10, 80);
  w.show();
  auto* types = Child<QComboBox>(w, "cmbSoilType");
  // Two entries: the default soil type and the one for adding a new type.
  EXPECT_EQ(types->count(), 2);
  types->setFocus();
  QTest::keyClick(types, Qt::Key_Down);
  EXPECT_EQ(types->currentText(), "**Add New Type**");
  // Both inputs are consumed during closing, in this order: the name first, then the bulk density,
  // which ends up as 1.0.
  t.dialogs.QueueInput("");
  t.dialogs.QueueInput("1.0");
  QTest::mouseClick(Child<QPushButton>(w, "cmdOK"), Qt::LeftButton);
  EXPECT_FALSE(w.isVisible());
  // A fatal check, because the next lines index SoilTypes[1] and must not run if the type was not
  // added.
  ASSERT_EQ(store().SoilTypes.Count(), 2);
  EXPECT_EQ(store().SoilTypes[1].Name, "Soiltype #2");
  EXPECT_EQ(store().SoilTypes[1].BulkDensity, 1.0);
  EXPECT_EQ(t.st.model.SoilZones[i].SoilType, 1);
}

TEST_F(TransportWindowsTest, PlaneAndPointSourceCaptions) {
  store().SpeciesCount = 1;
  frmTranAnalyticPlaneSourceWindow plane(t.st);
  t.st.model.EditingExistingElement = false;
  // Three sources make the window show the last one, named "#3" and stored at index 2, which is
  // the record checked below.
  for (int k = 0; k < 3; ++k) plane.logic().CreateElem();
  plane.show();
  EXPECT_EQ(Child<QLineEdit>(plane, "txtName")->text(), "Plane Source #3");
  EXPECT_EQ(Child<QLabel>(plane, "lblTimes0")->text(), "Spill Time [d]:");
  EXPECT_FALSE(Child<QLineEdit>(plane, "txtTimes1")->isVisible());
  // Option 2 needs a second time, so the end time box appears, and the record is expected to hold
  // an end time of 10.
  ClickOption(plane, "optSourceType2");
  EXPECT_EQ(Child<QLabel>(plane, "lblTimes1")->text(), "End Time [d]:");
  EXPECT_TRUE(Child<QLineEdit>(plane, "txtTimes1")->isVisible());
  EXPECT_EQ(t.st.model.PlaneSources[2].EndTime, 10.0);
  QTest::keyClick(&plane, Qt::Key_Return);
  EXPECT_FALSE(plane.isVisible());

  frmTranAnalyticPointSourceWindow point(t.st);
  point.logic().CreateElem();
  point.show();
  EXPECT_EQ(Child<QGroupBox>(point, "fraSpecConc")->title(), "Source Mass [mg]");
  ClickOption(point, "optInitOrConst1");
  EXPECT_EQ(Child<QGroupBox>(point, "fraSpecConc")->title(), "Source Mass Inflow Rate[mg/d]");
  EXPECT_EQ(t.st.model.PointSources[0].SourceKind, PointSourceKind::Pulse);
}

TEST_F(TransportWindowsTest, ConcentrationWindowShowsThePickedRiver) {
  store().SpeciesCount = 3;
  t.st.model.Rivers.Append();
  t.st.model.Rivers[0].Name = "Creek";
  t.st.model.Rivers[0].Conc[2] = 0.25;
  // The window takes its element from the pick in the graphics window, so type and index are set
  // before it opens. Conc[2] shows up in box 2, while box 3 stays hidden with three species.
  t.graphicsWindow.pickType = ElementType::River;
  t.graphicsWindow.pickInd = 0;
  frmAssignConcWindow w(t.st);
  w.show();
  EXPECT_EQ(Child<QLineEdit>(w, "txtName")->text(), "Creek");
  EXPECT_EQ(Child<QLineEdit>(w, "txtSpeciesConc2")->text(), "0.25");
  EXPECT_FALSE(Child<QLineEdit>(w, "txtSpeciesConc3")->isVisible());
  Type(w, "txtSpeciesConc0", "-2");
  EXPECT_EQ(t.st.model.Rivers[0].Conc[0], 2.0);
  QTest::keyClick(&w, Qt::Key_Return);
  EXPECT_FALSE(w.isVisible());
}

TEST_F(TransportWindowsTest, DiagnosticsWindowRatesTheExample) {
  // The stream is a temporary, destroyed at the end of this statement, which flushes and closes
  // the file before the window is opened.
  std::ofstream(folder.path() / "diagnostics.csv")
      << "Max_Peclet_Number,0.04\n50%_Peclet_Number,0.02\nAverage_Represent_Length,10\nCourant_Time_Step,2\n";
  // A step of 0.1 against the file's Courant time step of 2 gives 0.1 / 2 = 0.05, shown without
  // its leading zero.
  store().Settings.TransportTimeStep = 0.1;
  frmTransportDiagnosticsWindow w(t.st);
  w.show();
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(Child<QLineEdit>(w, "txtSuggSpacing")->text(), "<10");
  EXPECT_EQ(Child<QLineEdit>(w, "txtCourant")->text(), ".05");
  EXPECT_EQ(Child<QProgressBar>(w, "pbrTimeStep")->value(), 62);
  EXPECT_EQ(Child<QProgressBar>(w, "pbrPeclet")->value(), 0);
  EXPECT_TRUE(Child<QLabel>(w, "lblSuggestions0")->text().endsWith("far too fine, and unneccessarily costly"));
  SavePicture(w, "transport-diagnostics");
  QTest::mouseClick(Child<QPushButton>(w, "cmdClose"), Qt::LeftButton);
  EXPECT_FALSE(w.isVisible());
}

TEST_F(TransportWindowsTest, OutputTimesWindowCreatesAndEditsTimes) {
  frmOutputTimesWindow w(t.st);
  // Selects the transport times before showing, which decides the title and the store list that
  // the edits reach.
  w.logic().setTimesForFlow(false);
  w.show();
  EXPECT_EQ(w.windowTitle(), "Transport Model Output Times");
  QTest::mouseClick(Child<QPushButton>(w, "cmdCreateEvery"), Qt::LeftButton);
  EXPECT_TRUE(t.dialogs.Messages().empty());
  // Fatal, since item(10, 1) would be null in a shorter grid. The created times rise by 100 a row:
  // row 2 holds 200, row 3 holds 300 and row 10 holds 1000.
  ASSERT_EQ(w.grid()->rowCount(), 11);
  EXPECT_EQ(w.grid()->item(10, 1)->text(), "1000");
  // visualItemRect answers in viewport coordinates, so the click goes to the viewport and not to
  // the table widget.
  const QRect cell = w.grid()->visualItemRect(w.grid()->item(2, 1));
  QTest::mouseClick(w.grid()->viewport(), Qt::LeftButton, {}, cell.center());
  EXPECT_TRUE(w.cellEditor()->isVisible());
  EXPECT_EQ(w.cellEditor()->text(), "200");
  w.cellEditor()->selectAll();
  QTest::keyClicks(w.cellEditor(), "-20");
  EXPECT_EQ(w.cellEditor()->text(), "20");
  EXPECT_EQ(store().Settings.TransportOutputTimes[2], 20.0);
  QTest::keyClick(w.cellEditor(), Qt::Key_Down);
  // CurrentRow runs one ahead of the grid's own row number: the editor now stands on grid row 3,
  // the one with 300. The edited 20 was left in its place, not sorted.
  EXPECT_EQ(w.logic().CurrentRow(), 4);
  EXPECT_EQ(w.cellEditor()->text(), "300");
  SavePicture(w, "transport-output-times");
  QTest::mouseClick(Child<QPushButton>(w, "cmdRemoveTime"), Qt::LeftButton);
  EXPECT_EQ(w.grid()->rowCount(), 10);
  QTest::mouseClick(Child<QPushButton>(w, "cmdOK"), Qt::LeftButton);
  EXPECT_FALSE(w.isVisible());
}

TEST_F(TransportWindowsTest, WindowsAreReachedByTheirFormNames) {
  // Declared before the registry, so the windows are destroyed after the registry that refers to
  // them.
  TransportWindows windows(t.st);
  ElementDialogRegistry registry;
  windows.RegisterWith(registry);
  for (const char* form : {"frmTransportSpecies", "frmTransportParams", "frmTransportIsotherms", "frmTransportReactions",
                           "frmAssignConc", "frmTransportDiagnostics", "frmOutputTimes", "frmTranSoilZone",
                           "frmTranEllSoilZone", "frmTranSourceZone", "frmTranEllSourceZone",
                           "frmTranAnalyticPlaneSource", "frmTranAnalyticPointSource"})
    EXPECT_TRUE(registry.Has(form)) << form;
  EXPECT_EQ(t.st.windows.concentrationDialog, &windows.concentrations);
  // For this form the dialog index is not a record number but a switch: 1 selects the flow times,
  // 0 the transport times.
  registry.SetDialogIndex("frmOutputTimes", 1);
  EXPECT_TRUE(windows.outputTimes.logic().TimesForFlow());
  registry.SetDialogIndex("frmOutputTimes", 0);
  EXPECT_FALSE(windows.outputTimes.logic().TimesForFlow());
  registry.ShowDialog("frmTransportSpecies", false);
  EXPECT_TRUE(windows.species.isVisible());
  windows.species.close();
  EXPECT_FALSE(windows.species.isVisible());

  // Each map object's window shows the record the registry names and closes on Enter.
  t.st.model.EditingExistingElement = false;
  TransportZoneWindow* zones[] = {&windows.soilZone,   &windows.ellSoilZone, &windows.sourceZone,
                                  &windows.ellSourceZone, &windows.planeSource, &windows.pointSource};
  for (TransportZoneWindow* window : zones) {
    SCOPED_TRACE(window->form().FormName());
    window->form().CreateElem();
    // Two elements are created so that the wanted index is 1. A window that ignored the registry's
    // index and stayed on record 0 would fail the index and "#2" checks.
    const int index = window->form().CreateElem();
    registry.SetDialogIndex(window->form().FormName(), index);
    registry.ShowDialog(window->form().FormName(), false);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->form().Index(), 1);
    EXPECT_EQ(Child<QLineEdit>(*window, "txtName")->text().right(2), "#2");
    QTest::keyClick(window, Qt::Key_Return);
    EXPECT_FALSE(window->isVisible());
  }
  SavePicture(windows.ellSourceZone, "transport-ell-source-zone");
}

}  // namespace
}  // namespace korvane
