// The circular and elliptical inhomogeneity windows on the offscreen platform: what the user
// types is stored by the frame's rules, what the window fills is not, and every way of closing
// runs the closing steps.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "editors/areas/ui/areadialogs.h"
#include "editors/areas/ui/shapeinhomwindows.h"
#include "model/elementtypes.h"
#include "teststate.h"

namespace korvane {
namespace {

// Checks that the real shape windows join Qt's events to the form logic. Showing a window loads
// the form, so the record and the editing flag have to be set before show(). Text the window fills
// in by itself must not count as an edit, while each typed key does. Return, the OK button and
// close() all hide the window, and the refresh is checked for Return and close(). The last test
// covers the registry, which handles its own forms and hands other names to the next one.
class ShapeInhomWindowTest : public ::testing::Test {
 protected:
  ShapeInhomWindowTest() { t.st.model.Aquifer.Conductivity = 2.0; }
  template <class T>
  T* Child(QWidget& w, const char* name) {
    T* child = w.findChild<T*>(name);
    // EXPECT and not ASSERT, because googletest's fatal checks need a function that returns void.
    // A wrong name is reported, and the caller then gets null.
    EXPECT_NE(child, nullptr) << name;
    return child;
  }
  static void Retype(QLineEdit* box, const QString& text) {
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    // Every key is an edit of its own, so the rules also run on the partial texts: "250" passes
    // through "2" and "25".
    QTest::keyClicks(box, text);
  }
  doubles::TestState t;
};

TEST_F(ShapeInhomWindowTest, TypedEntriesAreStoredByTheFrameRules) {
  frmElemCirInhomWindow w(t.st);
  t.st.model.EditingExistingElement = false;
  const int index = w.logic().CreateElem();
  w.show();
  const CircleElementRecord& r = t.st.model.CirInhoms[index];
  QLineEdit* cond = Child<QLineEdit>(w, "txtCond");
  EXPECT_EQ(cond->text(), "20");
  EXPECT_EQ(Child<QLineEdit>(w, "txtName")->text(), "Cir. Inhom. #1");
  EXPECT_EQ(Child<QLabel>(w, "lblCond")->text(), "Conductivity [L/T]");

  Retype(cond, "-5");
  EXPECT_EQ(cond->text(), "5");
  EXPECT_DOUBLE_EQ(r.Conductivity, 5.0);

  QLineEdit* radius = Child<QLineEdit>(w, "txtInfo2");
  Retype(radius, "abc");
  EXPECT_DOUBLE_EQ(r.Circle.r, 1e-8);
  Retype(radius, "250");
  EXPECT_DOUBLE_EQ(r.Circle.r, 100.0);
  EXPECT_EQ(radius->text(), "250");
  // Typing does not move the focus away, so the signal that ends the edit is sent by hand.
  emit radius->editingFinished();  // the user leaves the box
  EXPECT_EQ(radius->text(), "100");

  QTest::mouseClick(Child<QCheckBox>(w, "chkDisable"), Qt::LeftButton);
  EXPECT_TRUE(r.Disabled);
}

TEST_F(ShapeInhomWindowTest, OpeningAWideCircleLeavesItAsStored) {
  frmElemCirInhomWindow w(t.st);
  const int index = w.logic().CreateElem();
  // The radius is far above the 100 that a typed value may reach. If filling the boxes counted as
  // typing, the record would be cut to 100.
  t.st.model.CirInhoms[index].Circle = {10.0, 20.0, 500.0};
  t.st.model.CirInhoms[index].Conductivity = 7.0;
  t.st.model.EditingExistingElement = true;
  w.show();
  EXPECT_EQ(Child<QLineEdit>(w, "txtInfo2")->text(), "500");
  EXPECT_DOUBLE_EQ(t.st.model.CirInhoms[index].Circle.r, 500.0);
  // CreateElem gives no name; the defaults come with loading a new element, and here the flag
  // marks the element as a stored one.
  EXPECT_EQ(t.st.model.CirInhoms[index].Name, "");
}

TEST_F(ShapeInhomWindowTest, EnterAfterAFailingWarningClosesAndRefreshes) {
  frmElemCirInhomWindow w(t.st);
  const int index = w.logic().CreateElem();
  // Equal to the aquifer's 2.0 from the fixture, so closing gives its message but is not held up.
  t.st.model.CirInhoms[index].Conductivity = 2.0;
  t.st.model.EditingExistingElement = true;
  w.show();
  QTest::keyClick(Child<QLineEdit>(w, "txtCond"), Qt::Key_Return);
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(t.dialogs.Messages(),
            std::vector<std::string>{"Inhomogeneity has same conductivity as aquifer"});
  EXPECT_EQ(t.objectManager.updatedTrees, std::vector<int>{ElementType::CirInhom});
  EXPECT_FALSE(t.mainWindow.hints.empty());
  EXPECT_EQ(t.graphicsWindow.screenMode, 2);

  w.show();
  // Escape normally rejects a QDialog. Here it must do nothing, so closing always goes through the
  // closing steps.
  QTest::keyClick(&w, Qt::Key_Escape);
  EXPECT_TRUE(w.isVisible()) << "there is no Cancel";
  w.close();
  EXPECT_FALSE(w.isVisible());
  // One update came from Return and one from close(); the Escape added none.
  EXPECT_EQ(t.objectManager.updatedTrees.size(), 2u);
}

TEST_F(ShapeInhomWindowTest, EllipseAngleAndAreaLabel) {
  frmElemEllInhomWindow w(t.st);
  const int index = w.logic().CreateElem();
  w.show();
  Retype(Child<QLineEdit>(w, "txtInfo4"), "90");
  Retype(Child<QLineEdit>(w, "txtInfo2"), "2");
  Retype(Child<QLineEdit>(w, "txtInfo3"), "3");
  EXPECT_DOUBLE_EQ(t.st.model.EllInhoms[index].Ellipse.angle, 1.5708);
  QTest::mouseClick(Child<QLabel>(w, "lblCond"), Qt::LeftButton);
  ASSERT_EQ(t.dialogs.Messages().size(), 1u);
  // Half axes of 2 and 3 give an area of 6 times pi, about 18.85.
  EXPECT_NEAR(std::stod(t.dialogs.Messages()[0]), 3.14159265359 * 6.0, 1e-9);
  QTest::mouseClick(Child<QPushButton>(w, "cmdOK"), Qt::LeftButton);
  EXPECT_FALSE(w.isVisible());
  t.st.model.EditingExistingElement = true;
  w.show();
  EXPECT_EQ(Child<QLineEdit>(w, "txtInfo4")->text(), "90.0002");
}

TEST_F(ShapeInhomWindowTest, RegistryShowsItsFormsAndPassesOthersOn) {
  // The third argument is the registry that receives calls for forms this one does not hold, such
  // as frmElemRiver.
  AreaDialogs dialogs(t.st, nullptr, &t.elementDialogs);
  ASSERT_TRUE(dialogs.Has("frmElemCirInhom"));
  dialogs.SetDialogIndex("frmElemRiver", 3);
  dialogs.ShowDialog("frmElemRiver", true);
  EXPECT_EQ(t.elementDialogs.calls,
            (std::vector<std::string>{"SetDialogIndex frmElemRiver 3", "ShowDialog frmElemRiver modal"}));
  // The record has to exist before the dialog is pointed at index 0 and shown.
  t.st.model.CirInhoms.Append();
  dialogs.SetDialogIndex("frmElemCirInhom", 0);
  EXPECT_EQ(dialogs.Window("frmElemCirInhom")->form().Index(), 0);
  dialogs.ShowDialog("frmElemCirInhom", false);
  EXPECT_TRUE(dialogs.Window("frmElemCirInhom")->isVisible());
  dialogs.Window("frmElemCirInhom")->close();
}

}  // namespace
}  // namespace korvane
