// The area dialog frame on the circular inhomogeneity, and the circular and elliptical
// inhomogeneity dialogs: defaults, the edit rules of the boxes, the closing steps.
#include <gtest/gtest.h>

#include <cmath>

#include "editors/areas/frmElemCirInhom.h"
#include "model/elementtypes.h"
#include "model/modelstore.h"
#include "teststate.h"

namespace korvane {
namespace {

// Checks the behaviour the circular and elliptical dialogs share: the defaults of a new element,
// how typed text becomes a stored value, and what closing does. NewElement creates a record and
// loads the form with the editing flag off, which gives the record its defaults. Open points the
// form at a stored record and loads it with the flag on, which must leave the record alone. The
// tests then act on named controls and compare the record with the box text, since the two may
// differ while the user types.
class ShapeInhomTest : public ::testing::Test {
 protected:
  ShapeInhomTest() {
    t.st.model.Aquifer.Conductivity = 2.0;
    t.st.model.Aquifer.Porosity = 0.25;
  }
  // A new element as the map window makes it: created, digitised, then the dialog opened.
  template <class Form>
  int NewElement(Form& form) {
    t.st.model.EditingExistingElement = false;
    const int index = form.CreateElem();
    form.Load();
    return index;
  }
  void Open(AreaForm& form, int index) {
    t.st.model.EditingExistingElement = true;
    // The index has to be set before Load, which fills the boxes from the record it points to.
    form.SetIndex(index);
    form.Load();
  }
  doubles::TestState t;
};

TEST_F(ShapeInhomTest, NewCircleTakesTenTimesTheAquiferAndTheRangeAtIt) {
  frmElemCirInhom form(t.st);
  const int index = NewElement(form);
  const CircleElementRecord& r = t.st.model.CirInhoms[index];
  EXPECT_EQ(r.Name, "Cir. Inhom. #1");
  EXPECT_DOUBLE_EQ(r.Conductivity, 20.0);
  // Both ends of the range start at the aquifer's 2.0, not at the circle's own 20.
  EXPECT_DOUBLE_EQ(r.RangeLow, 2.0);
  EXPECT_DOUBLE_EQ(r.RangeHigh, 2.0);
  EXPECT_EQ(r.Precision, 0);
  EXPECT_FALSE(r.Disabled);
  EXPECT_EQ(form.Text("txtName"), "Cir. Inhom. #1");
  EXPECT_EQ(form.Text("txtCond"), "20");
  EXPECT_EQ(form.Text("lblCond"), "Conductivity [L/T]");
  EXPECT_EQ(t.graphicsWindow.pickInd, index);
}

TEST_F(ShapeInhomTest, DeletingTheFirstOfThreeKeepsTheStoredNames) {
  frmElemCirInhom form(t.st);
  for (int k = 0; k < 3; ++k) NewElement(form);
  form.DeleteElem(0);
  ASSERT_EQ(t.st.model.CirInhoms.Count(), 2);
  // The record moved down from index 2 to 1. Its name was stored when it was made and is not
  // numbered anew.
  EXPECT_EQ(t.st.model.CirInhoms[1].Name, "Cir. Inhom. #3");
  EXPECT_EQ(t.st.model.CirInhoms[2], CircleElementRecord{});  // the spare is empty
}

TEST_F(ShapeInhomTest, OpeningChangesNothingInTheRecord) {
  frmElemCirInhom form(t.st);
  const int index = NewElement(form);
  CircleElementRecord& r = t.st.model.CirInhoms[index];
  r.Circle = {50.0, 50.0, 500.0};  // wider than the view's 100
  r.Conductivity = -3.0;           // as a model file may hold it
  r.HasCalibRange = true;
  const CircleElementRecord stored = r;
  // Counted after NewElement, so that the check at the end sees only what opening adds.
  const std::size_t redraws = t.graphicsWindow.calls.size();
  Open(form, index);
  EXPECT_EQ(t.st.model.CirInhoms[index], stored);
  EXPECT_EQ(form.Text("txtInfo2"), "500");
  EXPECT_EQ(form.Text("txtCond"), "-3");
  // The calibration range set above shows only as the background colour of the conductivity box.
  EXPECT_EQ(form.Control("txtCond").back, t.st.colours.CalibMarkColor);
  EXPECT_EQ(t.graphicsWindow.calls.size(), redraws);
}

TEST_F(ShapeInhomTest, BoxEditsFollowTheFrameRules) {
  frmElemCirInhom form(t.st);
  const int index = NewElement(form);
  const CircleElementRecord& r = t.st.model.CirInhoms[index];

  // The minus sign is dropped in both the record and the box.
  form.Edit("txtCond", "-5");
  EXPECT_EQ(form.Text("txtCond"), "5");
  EXPECT_DOUBLE_EQ(r.Conductivity, 5.0);
  // Text that does not start with a number counts as 0.
  form.Edit("txtCond", "abc");
  EXPECT_DOUBLE_EQ(r.Conductivity, 0.0);

  struct Case {
    const char* typed;
    double stored;
  };
  // A radius is held between 1e-8 and the view's width of 100. "abc" and "0" end at the lower
  // limit and "250" at the upper one, while "12.5m" is read up to the letter.
  for (const Case& c : {Case{"abc", 1e-8}, Case{"0", 1e-8}, Case{"12.5", 12.5},
                        Case{"12.5m", 12.5}, Case{"250", 100.0}}) {
    form.Edit("txtInfo2", c.typed);
    EXPECT_DOUBLE_EQ(r.Circle.r, c.stored) << c.typed;
    EXPECT_EQ(form.Text("txtInfo2"), c.typed) << "the box is not rewritten while typing";
  }
  // Leaving the box writes the stored radius back, so the typed "250" turns into "100".
  form.Leave("txtInfo2");
  EXPECT_EQ(form.Text("txtInfo2"), "100");

  // Centre coordinates are rounded to four decimals, and unlike the conductivity they keep their
  // sign.
  form.Edit("txtInfo0", "12.345678");
  EXPECT_DOUBLE_EQ(r.Circle.x, 12.3457);
  form.Edit("txtInfo1", "-7.5");
  EXPECT_DOUBLE_EQ(r.Circle.y, -7.5);

  form.Edit("txtName", "Clay lens");
  EXPECT_EQ(r.Name, "Clay lens");
  form.Check("chkDisable", true);
  form.Check("chkLabel", true);
  EXPECT_TRUE(r.Disabled);
  EXPECT_TRUE(r.Label);
  form.Check("chkLabel", false);
  EXPECT_FALSE(r.Label);
}

TEST_F(ShapeInhomTest, ClosingWarnsOnTheAquifersConductivityAndRefreshes) {
  frmElemCirInhom form(t.st);
  const int index = NewElement(form);
  form.Edit("txtCond", "2");
  ASSERT_DOUBLE_EQ(t.st.model.CirInhoms[index].Conductivity, 2.0);
  // Opening again turns the editing flag on, without which closing would not set the screen mode.
  Open(form, index);
  EXPECT_EQ(form.Close(), AreaForm::Closing::Closed);
  ASSERT_EQ(t.dialogs.shown.size(), 1u);
  EXPECT_EQ(t.dialogs.shown[0].text, "Inhomogeneity has same conductivity as aquifer");
  EXPECT_EQ(t.dialogs.shown[0].flags, platform::mb::Exclamation);
  EXPECT_EQ(t.objectManager.updatedTrees, std::vector<int>{ElementType::CirInhom});
  EXPECT_FALSE(t.mainWindow.hints.empty());
  EXPECT_EQ(t.graphicsWindow.screenMode, 2);

  // A new element's closing leaves the screen mode alone, and an other conductivity is quiet.
  t.graphicsWindow.screenMode = 5;
  // The new circle gets 20, which differs from the aquifer's 2, so the message count stays at 1.
  NewElement(form);
  EXPECT_EQ(form.Close(), AreaForm::Closing::Closed);
  EXPECT_EQ(t.dialogs.shown.size(), 1u);
  EXPECT_EQ(t.graphicsWindow.screenMode, 5);
}

TEST_F(ShapeInhomTest, AdvancedEditsThePickedElementOnly) {
  frmElemCirInhom form(t.st);
  NewElement(form);
  const int second = NewElement(form);
  NewElement(form);
  Open(form, second);
  t.graphicsWindow.pickInd = second;  // the map picked it for editing
  // Plays the user's part while the modal order dialog is up. It finds its element through pickInd
  // and not through the form's index, so the two have to agree.
  t.elementDialogs.onShow = [&](const std::string& shown) {
    if (shown == "frmAssignOrder") t.st.model.CirInhoms[t.graphicsWindow.pickInd].Precision = 4;
  };
  form.Click("cmdAdvanced");
  EXPECT_EQ(t.elementDialogs.calls.back(), "ShowDialog frmAssignOrder modal");
  for (int k = 0; k < 3; ++k) EXPECT_EQ(t.st.model.CirInhoms[k].Precision, k == second ? 4 : 0);
}

TEST_F(ShapeInhomTest, ToolButtonsWriteIntoTheConductivityBox) {
  frmElemCirInhom form(t.st);
  const int index = NewElement(form);
  MediumChoice medium;
  medium.horizontalK = -8.5;
  medium.porosity = 0.4;
  // The choice is captured by reference, so setting accepted further down changes the answer to
  // the second click.
  form.tools.importAllFromGMDB = [&] { return medium; };
  form.Click("picGMDB");
  EXPECT_DOUBLE_EQ(t.st.model.CirInhoms[index].Conductivity, 20.0) << "declined";
  medium.accepted = true;
  form.Click("picGMDB");
  // The value goes through the conductivity box, whose rule turns -8.5 into 8.5.
  EXPECT_DOUBLE_EQ(t.st.model.CirInhoms[index].Conductivity, 8.5);
  EXPECT_EQ(form.Text("txtCond"), "8.5");

  bool range = true;
  // The returned flag says whether the element has a range afterwards; true colours the box and
  // false clears the colour.
  form.tools.enableRange = [&](int type, int i) {
    EXPECT_EQ(type, ElementType::CirInhom);
    EXPECT_EQ(i, index);
    return range;
  };
  form.Click("picPelvane");
  EXPECT_EQ(form.Control("txtCond").back, t.st.colours.CalibMarkColor);
  range = false;
  form.Click("picPelvane");
  EXPECT_FALSE(form.Control("txtCond").back.has_value());
}

TEST_F(ShapeInhomTest, EllipseAngleIsShownInDegreesAndStoredInRadians) {
  frmElemEllInhom form(t.st);
  const int index = NewElement(form);
  EXPECT_EQ(t.st.model.EllInhoms[index].Name, "Ell. Inhom. #1");
  EXPECT_DOUBLE_EQ(t.st.model.EllInhoms[index].Conductivity, 20.0);
  form.Edit("txtInfo4", "90");
  // 90 degrees is 1.570796 radians, kept with four decimals as 1.5708. Turned back into degrees
  // that is 90.00021, so the box shows 90.0002 on reopening.
  EXPECT_DOUBLE_EQ(t.st.model.EllInhoms[index].Ellipse.angle, 1.5708);
  Open(form, index);
  EXPECT_EQ(form.Text("txtInfo4"), "90.0002");
}

TEST_F(ShapeInhomTest, EllipsePorosityIsTheAquifersAndTheLabelShowsTheArea) {
  frmElemEllInhom form(t.st);
  const int index = NewElement(form);
  EXPECT_EQ(form.Text("txtPoro"), "0.25");
  const EllInhomRecord before = t.st.model.EllInhoms[index];
  // The box only shows the aquifer's porosity; an edit reaches neither the ellipse nor the
  // aquifer.
  form.Edit("txtPoro", "0.4");
  EXPECT_EQ(t.st.model.EllInhoms[index], before);
  EXPECT_DOUBLE_EQ(t.st.model.Aquifer.Porosity, 0.25);

  form.Edit("txtInfo2", "3");
  form.Edit("txtInfo3", "500");  // stored as the view's width, a not kept above b
  EXPECT_DOUBLE_EQ(t.st.model.EllInhoms[index].Ellipse.a, 3.0);
  EXPECT_DOUBLE_EQ(t.st.model.EllInhoms[index].Ellipse.b, 100.0);
  form.Leave("txtInfo3");
  EXPECT_EQ(form.Text("txtInfo3"), "100");
  form.Click("lblCond");
  ASSERT_EQ(t.dialogs.shown.size(), 1u);
  // Pi times a times b, here 3 * 100 = 300 times pi, or about 942.48.
  EXPECT_NEAR(std::stod(t.dialogs.shown[0].text), 3.14159265359 * 300.0, 1e-9);
  EXPECT_EQ(t.dialogs.shown[0].flags, platform::mb::OKOnly);
}

}  // namespace
}  // namespace korvane
