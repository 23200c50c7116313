// The pilot point and radial-basis inhomogeneity dialogs, and the array of random pilot points.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "editors/areas/pointforms.h"
#include "model/elementtypes.h"
#include "model/modelstore.h"
#include "teststate.h"

namespace korvane {
namespace {

// Tests the pilot point and radial-basis dialogs as plain logic, together with the routine that
// fills the view with random pilot points. Open puts a form on an element as new or existing, and
// the tests then edit controls and compare the record, the messages shown and the redraw requests
// logged by the test state. The aquifer's conductivity of 2 is the common reference: new elements
// start at ten times that value, and the radial-basis form warns when an element equals it.
class PointFormsTest : public ::testing::Test {
 protected:
  PointFormsTest() { t.st.model.Aquifer.Conductivity = 2.0; }
  // The flag has to be set before Load, which reads it; it decides, for instance, whether a
  // calibration range colours the conductivity box.
  void Open(AreaForm& form, int index, bool existing) {
    t.st.model.EditingExistingElement = existing;
    form.SetIndex(index);
    form.Load();
  }
  doubles::TestState t;
};

TEST_F(PointFormsTest, PilotPointArrayFillsTheSquare) {
  frmElemPilotPoint form(t.st);
  form.CreatePilotPointArray();
  const auto& pp = t.st.model.PilotPoints;
  // Seven rows of seven points in a view 100 wide: the spacing is 100 / 7 = 14.2857, and the first
  // point lies half a spacing in, at 7.142857.
  ASSERT_EQ(pp.Count(), 49);
  EXPECT_EQ(pp[0].Name, "PP #1");
  EXPECT_EQ(pp[48].Name, "PP #49");
  EXPECT_NEAR(pp[0].Point.x, 7.142857, 1e-6);
  EXPECT_NEAR(pp[0].Point.y, 7.142857, 1e-6);
  // The seventh point still has the first one's x but the highest y, so y runs fastest and a
  // column is finished before the next begins.
  EXPECT_NEAR(pp[6].Point.x, 7.142857, 1e-6);
  EXPECT_NEAR(pp[6].Point.y, 92.857143, 1e-6);
  EXPECT_NEAR(pp[48].Point.x, 92.857143, 1e-6);
  double maximum = 0.0, minimum = 1e9;
  for (int k = 0; k < pp.Count(); ++k) {
    const double c = pp[k].Conductivity;
    EXPECT_GE(c, 0.0001);
    EXPECT_LT(c, 0.1);
    // Scaled by 1e5, a value of at most five decimals is a whole number; the tolerance absorbs
    // binary rounding.
    EXPECT_NEAR(c * 1e5, std::round(c * 1e5), 1e-6) << "five decimals at most: " << c;
    EXPECT_DOUBLE_EQ(pp[k].Radius, 0.05);
    EXPECT_TRUE(pp[k].Label);
    EXPECT_EQ(pp[k].RangeLow, 0.0);
    maximum = std::max(maximum, c);
    minimum = std::min(minimum, c);
  }
  ASSERT_EQ(t.dialogs.shown.size(), 1u);
  EXPECT_EQ(t.dialogs.shown[0].text, "Maximum K: " + GeneralNumber(maximum) +
                                         "\r\nMinimum K: " + GeneralNumber(minimum));
  EXPECT_EQ(t.dialogs.shown[0].flags, platform::mb::OKOnly);
  EXPECT_EQ(t.objectManager.updatedTrees, std::vector<int>{ElementType::PilotPoint});
  // Position 0 means the logged call begins with this text; whatever follows it is not checked.
  EXPECT_EQ(t.graphicsWindow.calls.back().find("Redraw CreatePilotPointArray"), 0u)
      << t.graphicsWindow.calls.back();

  // A second run adds to the points already there, and its names start again at 1, so names are
  // not unique across runs.
  form.CreatePilotPointArray();
  EXPECT_EQ(t.st.model.PilotPoints.Count(), 98);
  EXPECT_EQ(t.st.model.PilotPoints[49].Name, "PP #1");
}

TEST_F(PointFormsTest, PilotPointConductivitiesSpanTheirRange) {
  frmElemPilotPoint form(t.st);
  double u = 0.0;
  // Replaces the random source with one that alternates between 0 and 0.9999999, the two ends of
  // its range. The checks below rely on one draw per point, with the first point getting 0 and the
  // second the upper end.
  form.uniform = [&] {
    const double drawn = u;
    u = u < 0.5 ? 0.9999999 : 0.0;
    return drawn;
  };
  form.CreatePilotPointArray();
  EXPECT_DOUBLE_EQ(t.st.model.PilotPoints[0].Conductivity, 0.0001);
  EXPECT_DOUBLE_EQ(t.st.model.PilotPoints[1].Conductivity, 0.1);  // 0.09999995 shown as .1
}

TEST_F(PointFormsTest, PilotPointDialogEditsAndClosesQuietly) {
  frmElemPilotPoint form(t.st);
  const int index = form.CreateElem();
  Open(form, index, false);
  const CircleElementRecord& r = t.st.model.PilotPoints[index];
  EXPECT_EQ(r.Name, "Pilot Point #1");
  EXPECT_DOUBLE_EQ(r.Conductivity, 20.0);
  EXPECT_DOUBLE_EQ(r.Radius, 0.5);
  form.Edit("txtCond", "2");
  EXPECT_EQ(t.graphicsWindow.calls.back().find("Redraw pilot point txtCond"), 0u);
  form.Edit("txtInfo2", "400");
  // The typed 400 is cut to the width of the view, 100.
  EXPECT_DOUBLE_EQ(r.Radius, 100.0);
  EXPECT_EQ(t.graphicsWindow.calls.back().find("Redraw PilotPoint txtInfo"), 0u);
  form.Check("chkDisable", true);
  EXPECT_EQ(t.graphicsWindow.calls.back().find("Redraw pilot point chkDisable"), 0u);
  // The conductivity now equals the aquifer's 2, yet closing stays silent, whereas the
  // radial-basis dialog warns in the same situation.
  EXPECT_EQ(form.Close(), AreaForm::Closing::Closed);
  EXPECT_TRUE(t.dialogs.shown.empty());
  EXPECT_EQ(t.objectManager.updatedTrees, std::vector<int>{ElementType::PilotPoint});
}

TEST_F(PointFormsTest, RadialBasisKernelOptions) {
  frmElemDevInhom form(t.st);
  const int index = form.CreateElem();
  Open(form, index, false);
  CircleElementRecord& r = t.st.model.RBFInhoms[index];
  EXPECT_EQ(r.Name, "Dev. Inhom. #1");
  EXPECT_EQ(r.Kernel, RbfKernel::Exponential);
  EXPECT_TRUE(form.Control("optRBFType1").checked);
  EXPECT_EQ(form.Text("txtCoeff"), "1");
  EXPECT_EQ(form.Text("txtCond"), "20");

  // A stored kernel outside the two named ones is shown by the button labelled Other, and opening
  // and closing must leave it as it is.
  r.Kernel = 3;
  Open(form, index, true);
  EXPECT_EQ(form.Text("optRBFType3"), "Other");
  EXPECT_TRUE(form.Control("optRBFType3").checked);
  EXPECT_FALSE(form.Control("optRBFType1").checked);
  EXPECT_EQ(form.Close(), AreaForm::Closing::Closed);
  EXPECT_EQ(r.Kernel, 3);
  // Picking a named kernel replaces the stored 3 and clears the Other button.
  form.Check("optRBFType0", true);
  EXPECT_EQ(r.Kernel, RbfKernel::Linear);
  EXPECT_FALSE(form.Control("optRBFType3").checked);

  form.Edit("txtCoeff", "-2.5");
  // The sign is dropped in the box as well as in the record.
  EXPECT_EQ(form.Text("txtCoeff"), "2.5");
  EXPECT_DOUBLE_EQ(r.Coefficient, 2.5);
}

TEST_F(PointFormsTest, RadialBasisWarnsOnTheAquifersConductivity) {
  frmElemDevInhom form(t.st);
  const int index = form.CreateElem();
  Open(form, index, false);
  // Brings the element from its initial 20 down to the aquifer's own conductivity, which is what
  // triggers the warning.
  form.Edit("txtCond", "2");
  EXPECT_EQ(form.Close(), AreaForm::Closing::Closed);
  EXPECT_EQ(t.dialogs.Messages(),
            std::vector<std::string>{"RBF Inhomogeneity has same conductivity as aquifer"});
  // A new element's box keeps the standard background even with a range.
  t.st.model.RBFInhoms[index].HasCalibRange = true;
  Open(form, index, false);
  EXPECT_FALSE(form.Control("txtCond").back.has_value());
  Open(form, index, true);
  // An existing element with a calibration range gets its own background colour in the box.
  EXPECT_TRUE(form.Control("txtCond").back.has_value());
}

}  // namespace
}  // namespace korvane
