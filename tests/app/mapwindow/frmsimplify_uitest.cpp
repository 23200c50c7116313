// The simplification dialog as a thin window over its session.
#include <cmath>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

#include "../model/elementfixture.h"
#include "common/modCommonFunctions.h"
#include "mapwindow/ui/frmSimplify.h"
#include "teststate.h"

namespace korvane {
namespace {

using namespace ElementType;
using platform::Answer;

// Hidden and disabled controls are found as well, which the checks on isVisible and isEnabled rely
// on.
template <class Widget>
Widget* Child(const QWidget& parent, const char* name) {
  Widget* w = parent.findChild<Widget*>(QString::fromUtf8(name));
  EXPECT_NE(w, nullptr) << name;
  return w;
}

// Two lakes, of which only the first gets an outline: twelve nodes on a circle of radius 10 about
// (50, 50). The dialog is built from st, so it must be declared after it.
struct SimplifyDialog : ::testing::Test {
  doubles::TestState ts;
  State& st = ts.st;
  frmSimplify dialog{st};
  SimplifyDialog() {
    for (int i = 0; i < 2; ++i) {
      const int lake = modElementRecords::CreateElem(st, Lake);
      st.model.Lakes[lake].Name = "Lake #" + std::to_string(i + 1);
      // The counter is raised by hand to match the two lakes; a simplification that replaces one
      // element must leave it at 2.
      ++st.model.ElementCounter;
    }
    LakeRecord& r = st.model.Lakes[0];
    for (int k = 0; k < 12; ++k) {
      const double t = kTwoPi * k / 12;
      modGeometry::AddPolygonNode(st, r.Outline, 50 + 10 * std::cos(t), 50 + 10 * std::sin(t));
    }
    // The first node is repeated to close the ring, which makes 13 nodes in all.
    modGeometry::AddPolygonNode(st, r.Outline, r.Outline.x[0], r.Outline.y[0]);
  }
};

TEST_F(SimplifyDialog, OpensOnALakeWithItsOptions) {
  ASSERT_TRUE(dialog.SetSimplificationElem(Lake, 0));
  dialog.show();
  EXPECT_EQ(dialog.windowTitle(), " Individual Element Simplification");
  EXPECT_TRUE(Child<QLineEdit>(dialog, "txtElemInfo")->text().startsWith("Lake #1( "));
  EXPECT_FALSE(Child<QRadioButton>(dialog, "optType0")->isVisible());
  EXPECT_TRUE(Child<QRadioButton>(dialog, "optType1")->isChecked());
  EXPECT_FALSE(Child<QRadioButton>(dialog, "optType4")->isEnabled());
  EXPECT_FALSE(Child<QCheckBox>(dialog, "chkConvexHull")->isEnabled());
  EXPECT_EQ(Child<QSlider>(dialog, "sliSimpLevel")->value(), 0);
  QLineEdit* tolerance = Child<QLineEdit>(dialog, "txtSimpLevel");
  EXPECT_EQ(tolerance->text(), "0.0");
  EXPECT_FALSE(tolerance->isEnabled());
  // The slider at 0 shows a tolerance of 0.0, but the session works with a tiny positive value
  // instead of zero.
  EXPECT_EQ(dialog.session().Tolerance(), 0.000001);
  EXPECT_EQ(Child<QLabel>(dialog, "lblResults0")->text(), "Area [L^2]:");
  EXPECT_EQ(Child<QLineEdit>(dialog, "txtResults6")->text(), "--");
  Child<QSlider>(dialog, "sliSimpLevel")->setValue(100);
  // The expected text is taken from the session, so this checks that the slider reaches it and its
  // answer comes back to the field.
  EXPECT_EQ(tolerance->text().toStdString(), dialog.session().ToleranceText());
  EXPECT_NE(tolerance->text(), "0.0");
}

TEST_F(SimplifyDialog, ALakeBecomesACircleThroughTheButtons) {
  ASSERT_TRUE(dialog.SetSimplificationElem(Lake, 0));
  dialog.show();
  QRadioButton* circle = Child<QRadioButton>(dialog, "optType3");
  QTest::mouseClick(circle, Qt::LeftButton, {}, QPoint(6, circle->height() / 2));  // on its indicator
  EXPECT_TRUE(Child<QCheckBox>(dialog, "chkConvexHull")->isEnabled());
  QTest::mouseClick(Child<QPushButton>(dialog, "cmdAccept"), Qt::LeftButton);
  EXPECT_EQ(ts.dialogs.Messages().back(),
            "Please preview the simplification results first by clicking the Preview button");
  QTest::mouseClick(Child<QPushButton>(dialog, "cmdPreview"), Qt::LeftButton);
  EXPECT_EQ(Child<QLineEdit>(dialog, "txtResults6")->text(), "1");
  EXPECT_EQ(Child<QLineEdit>(dialog, "txtResults1")->text(), Child<QLineEdit>(dialog, "txtResults0")->text());
  // The answer must be queued before the click, because the click runs the whole acceptance,
  // question included, before it returns.
  ts.dialogs.QueueAnswer(Answer::Yes);
  QTest::mouseClick(Child<QPushButton>(dialog, "cmdAccept"), Qt::LeftButton);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_FALSE(dialog.isVisible());
  ASSERT_EQ(st.model.CirLakes.Count(), 1);
  EXPECT_EQ(st.model.CirLakes[0].Name, "Lake #1");
  // The lake is replaced and not copied: Lakes falls from 2 to 1, CirLakes rises to 1 with the old
  // name, and the counter stays at 2.
  EXPECT_EQ(st.model.Lakes.Count(), 1);
  EXPECT_EQ(st.model.ElementCounter, 2);
}

TEST_F(SimplifyDialog, CancelLeavesTheModel) {
  ASSERT_TRUE(dialog.SetSimplificationElem(Lake, 0));
  dialog.show();
  QTest::mouseClick(Child<QPushButton>(dialog, "cmdPreview"), Qt::LeftButton);
  QTest::mouseClick(Child<QPushButton>(dialog, "cmdCancel"), Qt::LeftButton);
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  // The preview left the lake's own outline alone, so all 13 nodes are still there, and cancelling
  // ends in a redraw of the map.
  EXPECT_EQ(st.model.Lakes[0].Outline.nNodes, 13);
  EXPECT_EQ(ts.graphicsWindow.calls.back(), "Redraw misc");
}

TEST_F(SimplifyDialog, RefusesAnElementItCannotSimplify) {
  modElementRecords::CreateElem(st, Well);
  // Index 0 is the well just created, so the refusal comes from the element's type and not from a
  // missing element.
  EXPECT_FALSE(dialog.SetSimplificationElem(Well, 0));
  EXPECT_EQ(ts.dialogs.Messages().back(), "This type of element may not currently be simplified");
}

}  // namespace
}  // namespace korvane
