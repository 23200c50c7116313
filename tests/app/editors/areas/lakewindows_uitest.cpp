// The lake windows on the offscreen platform: the kind options drive the enabled boxes and the
// visible units calculators, a narrow leaky lake shows red bed boxes, and Enter closes with the
// notice. With KORVANE_PICTURES set, pictures of the windows are saved there.
#include <gtest/gtest.h>

#include <cmath>

#include <QDir>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include "editors/areas/ui/areadialogs.h"
#include "editors/areas/ui/lakewindows.h"
#include "model/elementtypes.h"
#include "teststate.h"
#include "qt/windowtests.h"

namespace korvane {
namespace {

using window_test::SavePicture;
using window_test::Type;

// Drives each lake window with real mouse and key events and checks both the widgets and the model
// record behind them. A test creates an element through the window's logic, writes the outline
// straight into the record, and then shows the window. Widgets are found by object name, so
// renaming one in a window breaks its lookup here.
TEST(LakeWindowsTest, NarrowLeakyLakeShowsRedBedBoxesAndCloses) {
  doubles::TestState t;
  t.st.model.Aquifer.Conductivity = 5.0;
  frmElemLakeWindow w(t.st);
  const int index = w.logic().CreateElem();
  PolygonRecord& ring = t.st.model.Lakes[index].Outline;
  ring.x = {40, 60, 60, 40, 40};
  ring.y = {40, 40, 60, 60, 40};
  // The ring repeats its first corner as the fifth node, and the count includes that closing node.
  ring.nNodes = 5;
  w.show();
  auto* leaky = w.findChild<QRadioButton*>("opths2");
  auto* head = w.findChild<QLineEdit*>("txtHead");
  auto* bedK = w.findChild<QLineEdit*>("txtResistance0");
  auto* extraction = w.findChild<QLineEdit*>("txtExtraction");
  ASSERT_TRUE(leaky && head && bedK && extraction);
  EXPECT_FALSE(bedK->isEnabled());
  // isHidden reads the widget's own hide flag, so it tells a calculator that was hidden on purpose
  // from one that is merely inside an unshown window.
  EXPECT_TRUE(w.findChild<QToolButton*>("picUC2")->isHidden());
  QTest::mouseClick(leaky, Qt::LeftButton);
  EXPECT_EQ(t.st.model.Lakes[index].Kind, LakeKind::ResistanceSpecified);
  EXPECT_TRUE(bedK->isEnabled());
  EXPECT_FALSE(extraction->isEnabled());
  EXPECT_FALSE(w.findChild<QToolButton*>("picUC2")->isHidden());
  EXPECT_FALSE(w.findChild<QRadioButton*>("opths0")->isChecked());

  Type(head, "10");
  Type(bedK, "2");  // resistance 0.5, leakage factor 5: 15 inward on a 20 x 20 lake
  EXPECT_DOUBLE_EQ(t.st.model.Lakes[index].LeakageFactor, 5.0);
  EXPECT_EQ(bedK->palette().color(QPalette::Base), QColor(255, 0, 0));
  SavePicture(w, "lake-resistance-red-bed");
  QTest::keyClick(bedK, Qt::Key_Return);
  EXPECT_FALSE(w.isVisible());
  // An assertion rather than an expectation, because the next line indexes the first message.
  ASSERT_EQ(t.dialogs.Messages().size(), 1u);
  // A result of 0 from rfind with start 0 means the message begins with these words; what follows
  // them is left open.
  EXPECT_EQ(t.dialogs.Messages()[0].rfind("Leakage factor too large", 0), 0u);
}

TEST(LakeWindowsTest, CircularAndEllipticalLakeWindows) {
  doubles::TestState t;
  t.st.model.Aquifer.Conductivity = 5.0;
  t.st.model.Aquifer.BaseElevation = -20.0;
  t.st.workspace.LengthUnit = 3;
  t.st.workspace.TimeUnit = 2;
  frmElemCirLakeWindow c(t.st);
  const int i = c.logic().CreateElem();
  t.st.model.CirLakes[i].Circle = {50, 50, 10};
  c.show();
  auto* leaky = c.findChild<QRadioButton*>("optType1");
  ASSERT_NE(leaky, nullptr);
  QTest::mouseClick(leaky, Qt::LeftButton);
  // The button's number is not the stored kind: optType1 stores 2 here, while in the free-form
  // window opths2 stores 2.
  EXPECT_EQ(t.st.model.CirLakes[i].Kind, 2);
  Type(c.findChild<QLineEdit*>("txtCond"), "-0.5");
  EXPECT_EQ(c.findChild<QLineEdit*>("txtCond")->text(), "0.5");
  SavePicture(c, "lake-circular");
  c.close();
  EXPECT_FALSE(c.isVisible());

  // The second window opens on the same state, so it shares the aquifer and units set for the
  // circular lake.
  frmElemEllLakeWindow e(t.st);
  const int j = e.logic().CreateElem();
  t.st.model.EllLakes[j].Ellipse = {50, 50, 0.5, 20, 10};
  e.show();
  // Read before the kind is clicked, so this is what a new lake's box holds on opening.
  EXPECT_EQ(e.findChild<QLineEdit*>("txtResistance0")->text(), "5");
  QTest::mouseClick(e.findChild<QRadioButton*>("opths2"), Qt::LeftButton);
  SavePicture(e, "lake-elliptical");
  e.close();
}

TEST(LakeWindowsTest, FreeFormLakeWindow) {
  doubles::TestState t;
  frmElemBlobLakeWindow w(t.st);
  const int i = w.logic().CreateElem();
  BlobRecord& blob = t.st.model.BlobLakes[i].Blob;
  // Three nodes without a repeated first point, unlike the closed ring of the polygon lake.
  blob.x = {40, 60, 50};
  blob.y = {40, 40, 60};
  blob.nNodes = 3;
  w.show();
  auto* x = w.findChild<QLineEdit*>("txtLakeInfo0");
  ASSERT_NE(x, nullptr);
  EXPECT_EQ(x->text(), "");
  QTest::mouseClick(w.findChild<QRadioButton*>("opths2"), Qt::LeftButton);
  EXPECT_EQ(t.st.model.BlobLakes[i].Kind, 2);
  SavePicture(w, "lake-free-form");
  w.close();
}

TEST(LakeWindowsTest, RegistryHoldsTheLakeForms) {
  doubles::TestState t;
  // The registry is built without a parent window, since the test looks up names and opens
  // nothing.
  AreaDialogs dialogs(t.st, nullptr);
  for (const char* form : {"frmElemLake", "frmElemCirLake", "frmElemEllLake", "frmElemBlobLake"})
    EXPECT_TRUE(dialogs.Has(form)) << form;
}

}  // namespace
}  // namespace korvane
