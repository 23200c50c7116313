// The line element windows on Qt: opened through the element registry as the map opens them,
// typed into and closed by each way; the store and the texts shown are checked.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QRadioButton>
#include <QSlider>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "editors/lines/riverprofile.h"
#include "model/modRiverNodes.h"
#include "editors/lines/ui/linedialogs.h"
#include "editors/lines/ui/picturewidget.h"
#include "lineformfixture.h"
#include "windowtests.h"

namespace korvane {
namespace {

using namespace lineforms_test;
using namespace ElementType;


// Drives the real Qt windows of the line elements and checks what they leave in the store. The
// fixture registers the dialogs and hands the registry to the state, so that ShowElementDialog
// finds them as it does for the map. OpenNew creates the element, queues the test's edit and then
// blocks in the modal dialog, whose event loop runs that edit. Checks inside the edit see the open
// window, and those after OpenNew see the record once the window has closed.
struct LineWindows : LineForms {
  ElementDialogRegistry registry;
  // The state belongs to the base fixture, so it exists before the dialogs are built on it.
  LineDialogs dialogs{st};
  LineWindows() {
    dialogs.RegisterWith(registry);
    st.windows.elementDialogs = &registry;
  }
  // Digitises an element and opens its dialog modally through the registry, running `edit`
  // while it is shown.
  void OpenNew(int typeId, const Nodes& nodes, QDialog& window, const std::function<void()>& edit) {
    Digitise(typeId, nodes);
    // Queued before the dialog opens, because the call below returns only when the dialog closes.
    // For the same reason the captured references stay valid while the edit runs.
    QTimer::singleShot(0, &window, [&] {
      edit();
      // An edit may close the window itself. If it does not, this ends the modal loop, which would
      // otherwise wait forever.
      if (window.isVisible()) window.done(QDialog::Accepted);
    });
    modEditElements::ShowElementDialog(st, typeId);
  }
};

TEST_F(LineWindows, ANoFlowBoundaryOpensThroughTheRegistryAndEnterClosesIt) {
  // Set from inside the edit. If the dialog never opened, the checks in there would not run at
  // all, and this flag makes the test fail instead of passing unnoticed.
  bool shown = false;
  OpenNew(NoFlow, {{10, 20}, {30, 40}, {50, 60}}, dialogs.noFlow, [&] {
    shown = dialogs.noFlow.isVisible();
    QWidget& w = dialogs.noFlow;
    EXPECT_EQ(w.windowTitle(), " No-flow Boundary");
    EXPECT_EQ(Child<QLineEdit>(w, "txtName")->text(), "No-Flow #1");
    EXPECT_EQ(Child<QComboBox>(w, "cmbNodeIDs")->count(), 3);
    EXPECT_EQ(Child<QLineEdit>(w, "txtInfo0")->text(), "10");
    Picture(w, "frmElemNoFlow");
    QLineEdit* name = Child<QLineEdit>(w, "txtName");
    name->selectAll();
    QTest::keyClicks(name, "Ridge");
    QTest::keyClick(name, Qt::Key_Escape);  // does nothing
    EXPECT_TRUE(w.isVisible());
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_FALSE(w.isVisible());
  });
  EXPECT_TRUE(shown);
  EXPECT_EQ(st.model.NoFlowBoundaries[0].Name, "Ridge");
  EXPECT_EQ(ts.objectManager.updatedTrees.back(), NoFlow);
}

TEST_F(LineWindows, TypedCoordinatesAndTheCloseBox) {
  // The element has no nodes, so a typed coordinate has no node to go to: the dialog gives its
  // message and leaves the text in the box.
  OpenNew(Qnorm, {}, dialogs.qnorm, [&] {
    QWidget& w = dialogs.qnorm;
    QTest::keyClicks(Child<QLineEdit>(w, "txtInfo0"), "5");
    EXPECT_EQ(ts.dialogs.Messages().back(), "Must select node first");
    EXPECT_EQ(Child<QLineEdit>(w, "txtInfo0")->text(), "5");
    QLineEdit* q = Child<QLineEdit>(w, "txtQnorm");
    q->selectAll();
    QTest::keyClicks(q, "-3");
    Picture(w, "frmElemQnorm");
    // Leaves by the close box instead of OK or Enter; the typed discharge must reach the store all
    // the same.
    w.close();
  });
  EXPECT_EQ(st.model.NormalFluxBoundaries[0].NormalDischarge, -3.0);
  EXPECT_EQ(ts.objectManager.updatedTrees.back(), Qnorm);
}

TEST_F(LineWindows, AThinInhomogeneityTakesItsConductivityOnOK) {
  OpenNew(ThinInhom, {{0, 0}, {10, 10}}, dialogs.thinInhom, [&] {
    QWidget& w = dialogs.thinInhom;
    QLineEdit* cond = Child<QLineEdit>(w, "txtCond");
    cond->selectAll();
    QTest::keyClicks(cond, "-5");
    // The minus sign does not stay in the box, so "-5" reads 5. The empty message list at the end
    // shows that this happens without a complaint.
    EXPECT_EQ(cond->text(), "5");
    Picture(w, "frmElemThinInhom");
    QTest::mouseClick(Child<QPushButton>(w, "cmdOK"), Qt::LeftButton);
  });
  EXPECT_EQ(st.model.ThinInhoms[0].Conductivity, 5.0);
  EXPECT_TRUE(ts.dialogs.Messages().empty());
}

TEST_F(LineWindows, AHeadwatersInflowAndThePrecisionOfABoundary) {
  OpenNew(Headwater, {{40, 60}}, dialogs.headwater, [&] {
    QWidget& w = dialogs.headwater;
    QLineEdit* q = Child<QLineEdit>(w, "txtInfo2");
    q->selectAll();
    QTest::keyClicks(q, "-5");
    EXPECT_EQ(q->text(), "5");
    Picture(w, "frmElemHeadwater");
  });
  EXPECT_EQ(st.model.Headwaters[0].Inflow, 5.0);

  OpenNew(NoFlow, {{0, 0}, {5, 5}}, dialogs.noFlow, [&] {
    // The precision dialog is modal inside the modal boundary dialog. Its edit has to be queued
    // before the click on cmdAdvanced, since that click returns only after the inner dialog has
    // closed.
    QTimer::singleShot(0, &dialogs.precision, [&] {
      QWidget& p = dialogs.precision;
      QCheckBox* useDefault = Child<QCheckBox>(p, "chkDefault");
      QSlider* slider = Child<QSlider>(p, "sliPrecision");
      EXPECT_TRUE(useDefault->isChecked());
      EXPECT_FALSE(slider->isEnabled());
      // Aims at the box near the left edge, as a click on the empty part of a wide check box may
      // not toggle it.
      QTest::mouseClick(useDefault, Qt::LeftButton, {}, QPoint(6, useDefault->height() / 2));
      EXPECT_TRUE(slider->isEnabled());
      EXPECT_EQ(st.model.NoFlowBoundaries[0].Precision, 0);
      slider->setFocus();
      QTest::keyClick(slider, Qt::Key_Down);  // towards High
      Picture(p, "frmAssignOrder");
      dialogs.precision.done(QDialog::Accepted);
    });
    QTest::mouseClick(Child<QPushButton>(dialogs.noFlow, "cmdAdvanced"), Qt::LeftButton);
  });
  // One key press moves one class from the model's default, so a default of 2 would be stored as
  // 3.
  EXPECT_EQ(st.model.NoFlowBoundaries[0].Precision, st.model.Solution.Precision + 1);
}

// The profile picture of the river dialog shows the river as it is in the store: the picture
// equals one drawn afresh from the record.
void ExpectProfileOfRecord(frmElemRiverWindow& w, const State& st, const char* after) {
  // The cast is unchecked: picXSect has to be a PictureWidget.
  auto* widget = static_cast<PictureWidget*>(Child<QWidget>(w, "picXSect"));
  const platform::QtPicture& shown = widget->picture();
  // The fresh picture takes the same pixel size, because images of different sizes never compare
  // equal.
  platform::QtPicture expected(shown.PixelWidth(), shown.PixelHeight());
  // CurrentRow counts from 1 and the drawing takes a node index from 0, so row 2 is drawn as node
  // 1.
  riverProfile::DrawRiverProfile(st, st.model.Rivers[0], w.logic().CurrentRow() - 1, expected);
  EXPECT_TRUE(shown.image() == expected.image()) << "the profile is not redrawn after " << after;
}

TEST_F(LineWindows, EveryEditOfTheRiverRedrawsItsProfile) {
  // A model with a DEM at elevation 26 everywhere.
  st.workspace.Models.assign(1, ModelRecord{});
  st.workspace.CurrentModelIndex = 0;
  st.workspace.Models[0].HasDEM = true;
  GridRecord& dem = st.grids.TopographyGrid;
  dem.grid.columns = dem.grid.rows = 2;
  dem.grid.xmin = dem.grid.ymin = -100;
  dem.grid.xmax = dem.grid.ymax = 100;
  // All four corners hold 26 and the grid reaches well beyond the river, so interpolation gives 26
  // at each node.
  dem.grid.values.assign(4, 26.0);
  dem.Loaded = true;
  OpenNew(River, {{0, 0}, {10, 0}, {20, 0}}, dialogs.river, [&] {
    frmElemRiverWindow& w = dialogs.river;
    const RiverRecord& r = st.model.Rivers[0];
    window_test::Type(Child<QLineEdit>(w, "txtConstValue2"), "30");
    window_test::Type(Child<QLineEdit>(w, "txtConstValue3"), "28");
    QTest::mouseClick(Child<QPushButton>(w, "cmdConstVal2"), Qt::LeftButton);
    // The nodes are evenly spaced, so the middle one gets the mean of 30 and 28.
    EXPECT_EQ(r.Heads, (std::vector<double>{30, 29, 28}));
    ExpectProfileOfRecord(w, st, "a linear Apply");
    window_test::Type(Child<QLineEdit>(w, "txtConstValue0"), "20");
    QTest::mouseClick(Child<QPushButton>(w, "cmdConstVal0"), Qt::LeftButton);
    EXPECT_EQ(r.Heads, (std::vector<double>{20, 20, 20}));
    ExpectProfileOfRecord(w, st, "a constant Apply");
    // Clicking row 1, column 2 moves the cell editor to the second node's head; the typing that
    // follows goes to that editor. The click goes to the viewport, which receives a table's mouse
    // events.
    QTest::mouseClick(w.table()->viewport(), Qt::LeftButton, {},
                      w.table()->visualRect(w.table()->model()->index(1, 2)).center());
    window_test::Type(w.cellEditor(), "24");
    EXPECT_EQ(r.Heads[1], 24);
    ExpectProfileOfRecord(w, st, "typing in a cell");
    QTest::mouseClick(Child<QRadioButton>(w, "optRivHS1"), Qt::LeftButton, {}, QPoint(6, 8));
    EXPECT_EQ(r.Kind, RiverKind::ResistanceSpecified);
    ExpectProfileOfRecord(w, st, "a kind option");
    QTest::mouseClick(Child<QPushButton>(w, "cmdCleanRiver"), Qt::LeftButton);
    ExpectProfileOfRecord(w, st, "Clean River Elevations");
    // Cleaning locks the nodes it smoothed; the DEM then asks whether to unlock them.
    if (modRiverNodes::AnyLocked(st, 0)) ts.dialogs.QueueAnswer(platform::Answer::Yes);
    // The answer is queued ahead of this click, because the question comes up while the click is
    // being handled.
    QTest::mouseClick(Child<QPushButton>(w, "cmdElevFromDEM"), Qt::LeftButton);
    EXPECT_EQ(r.Heads, (std::vector<double>{26, 26, 26}));
    ExpectProfileOfRecord(w, st, "the DEM button");
    Picture(w, "frmElemRiver-after-apply");
  });
}

TEST_F(LineWindows, TheRiverTableEditsNodesInPlace) {
  OpenNew(River, {{0, 0}, {10, 0}, {20, 0}}, dialogs.river, [&] {
    frmElemRiverWindow& w = dialogs.river;
    QTableView* table = w.table();
    EXPECT_EQ(table->model()->rowCount(), 3);
    EXPECT_EQ(table->model()->columnCount(), 3);
    QLineEdit* editor = w.cellEditor();
    EXPECT_TRUE(editor->isVisible());
    editor->selectAll();
    QTest::keyClicks(editor, "12.5");
    QTest::keyClick(editor, Qt::Key_Down);
    // The Down key keeps the typed 12.5 and moves the editor to the second row, counted from 1.
    EXPECT_EQ(w.logic().CurrentRow(), 2);
    editor->selectAll();
    QTest::keyClicks(editor, "11");
    EXPECT_EQ(table->model()->data(table->model()->index(1, 2)).toString(), "11");
    table->doubleClicked(table->model()->index(2, 0));
    EXPECT_TRUE(st.model.Rivers[0].Locks[2]);
    EXPECT_TRUE(table->model()->data(table->model()->index(2, 1), Qt::BackgroundRole).isValid());
    QLineEdit* first = Child<QLineEdit>(w, "txtConstValue2");
    QTest::mouseClick(first, Qt::LeftButton);
    QTest::keyClicks(first, "1");
    QLineEdit* last = Child<QLineEdit>(w, "txtConstValue3");
    QTest::keyClicks(last, "3");
    QTest::keyClick(last, Qt::Key_Return);  // applies, stays open
    EXPECT_TRUE(w.isVisible());
    QTest::mouseClick(Child<QRadioButton>(w, "optRivHS1"), Qt::LeftButton, {}, QPoint(6, 8));
    // The resistance kind adds a fourth column to the table.
    EXPECT_EQ(table->model()->columnCount(), 4);
    Picture(w, "frmElemRiver");
  });
  const RiverRecord& r = st.model.Rivers[0];
  // The linear Apply from 1 to 3 replaces the 12.5 and 11 typed earlier and reaches the locked
  // third node too.
  EXPECT_EQ(r.Heads, (std::vector<double>{1, 2, 3}));
  EXPECT_EQ(r.Kind, RiverKind::ResistanceSpecified);
  EXPECT_EQ(ts.objectManager.updatedTrees.back(), River);
}

}  // namespace
}  // namespace korvane
