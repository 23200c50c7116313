// The polygonal and base/thickness inhomogeneity windows on the offscreen platform: the node
// list drives the coordinate boxes, a refusing check keeps the window open.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "editors/areas/ui/areadialogs.h"
#include "editors/areas/ui/pointwindows.h"
#include "editors/areas/ui/polygonwindows.h"
#include "model/elementtypes.h"
#include "teststate.h"

namespace korvane {
namespace {

// Runs the real polygon and point windows with simulated keys, clicks and signals, and checks that
// they pass the user's actions to the form logic and show its answers. A test creates the element
// through logic(), fills in its ring if it needs one, and only then shows the window, because
// showing loads the form. Square supplies that ring, with node 1 repeated at the end. The registry
// test only asks whether the listed forms are known.
PolygonRecord Square() {
  PolygonRecord ring;
  ring.x = {0, 20, 20, 0, 0};
  ring.y = {0, 0, 20, 20, 0};
  ring.nNodes = 5;
  return ring;
}

TEST(PolygonWindowsTest, NodeListAndRefusedClosing) {
  doubles::TestState t;
  t.st.model.Aquifer.Conductivity = 1.0;
  t.st.model.Aquifer.Porosity = 0.2;
  frmElemInhomWindow w(t.st);
  const int index = w.logic().CreateElem();
  t.st.model.PolyInhoms[index].Polygon = Square();
  w.show();
  auto* list = w.findChild<QComboBox*>("cmbNodeIDs");
  auto* x = w.findChild<QLineEdit*>("txtInhomInfo0");
  ASSERT_TRUE(list && x);
  EXPECT_EQ(list->count(), 5);
  EXPECT_EQ(list->currentText(), " 1");
  EXPECT_TRUE(x->isEnabled());

  list->setCurrentIndex(2);
  // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so the test
  // emits it by hand.
  emit list->activated(2);  // the user chose node 3
  EXPECT_EQ(x->text(), "20");
  emit list->activated(4);
  EXPECT_FALSE(x->isEnabled());

  auto* poro = w.findChild<QLineEdit*>("txtPoro");
  poro->selectAll();
  QTest::keyClicks(poro, "0");
  // Return asks the window to close. The zero porosity refuses that before the object tree is
  // updated.
  QTest::keyClick(poro, Qt::Key_Return);
  EXPECT_TRUE(w.isVisible());
  EXPECT_TRUE(t.objectManager.updatedTrees.empty());
  // The box still holds the refused "0" with the cursor behind it, so these keys make "0.4".
  QTest::keyClicks(poro, ".4");
  EXPECT_DOUBLE_EQ(t.st.model.PolyInhoms[index].Porosity, 0.4);
  QTest::keyClick(poro, Qt::Key_Return);
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(t.objectManager.updatedTrees, std::vector<int>{ElementType::PolyInhom});
}

TEST(PolygonWindowsTest, RegistryHoldsEveryAreaForm) {
  doubles::TestState t;
  AreaDialogs dialogs(t.st, nullptr);
  for (const char* form : {"frmElemCirInhom", "frmElemEllInhom", "frmElemInhom", "frmElemBaseInhom",
                           "frmElemPilotPoint", "frmElemDevInhom"})
    EXPECT_TRUE(dialogs.Has(form)) << form;
}

TEST(PointWindowsTest, KernelOptionsAndNoAdvancedForPilotPoints) {
  doubles::TestState t;
  frmElemDevInhomWindow w(t.st);
  const int index = w.logic().CreateElem();
  w.show();
  auto* linear = w.findChild<QRadioButton*>("optRBFType0");
  auto* exponential = w.findChild<QRadioButton*>("optRBFType1");
  ASSERT_TRUE(linear && exponential);
  EXPECT_TRUE(exponential->isChecked());
  // The buttons exclude each other, and the click must also reach the record, where the linear
  // kernel is 0.
  QTest::mouseClick(linear, Qt::LeftButton);
  EXPECT_EQ(t.st.model.RBFInhoms[index].Kernel, 0);
  EXPECT_TRUE(linear->isChecked());
  EXPECT_FALSE(exponential->isChecked());
  w.close();

  frmElemPilotPointWindow p(t.st);
  // findChild returns null when there is no such child, so this proves the button was not made at
  // all.
  EXPECT_EQ(p.findChild<QPushButton*>("cmdAdvanced"), nullptr);
  EXPECT_NE(p.findChild<QPushButton*>("cmdOK"), nullptr);
}

}  // namespace
}  // namespace korvane
