// The layered inhomogeneity windows on the offscreen platform: the stepper and the level
// columns drive the level boxes, a typed conductivity renames the element's level, the lowest
// layer hides the aquitard controls. With KORVANE_PICTURES set, pictures of the windows are
// saved there.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "editors/areas/ui/areadialogs.h"
#include "editors/areas/ui/mlinhomwindows.h"
#include "editors/lines/ui/levelcolumnwidget.h"
#include "layeredaquifer.h"
#include "model/elementtypes.h"
#include "teststate.h"

namespace korvane {
namespace {

// Runs the layered inhomogeneity windows with real clicks and keystrokes and checks that the level
// boxes, the stepper, the drawn columns and the model record stay in step. Each window test fills
// the three-layer aquifer before creating the element, since the element copies its levels from
// it, and sets the outline before showing the window. This helper writes a picture of a window at
// chosen points and does nothing when the folder variable is unset or empty.
void SavePicture(QWidget& window, const char* name) {
  const QByteArray folder = qgetenv("KORVANE_PICTURES");
  if (folder.isEmpty()) return;
  // Creates missing parent folders too and succeeds when the folder already exists.
  QDir().mkpath(QString::fromUtf8(folder));
  // The layout takes the texts set since the window was shown.
  QCoreApplication::processEvents();
  window.grab().save(QString::fromUtf8(folder) + "/" + name + ".png");
}

// Selecting the old text first makes the typed characters replace it. The keys arrive one by one,
// so a handler that reacts to text changes also sees the partial entries.
void Type(QLineEdit* box, const char* text) {
  box->selectAll();
  QTest::keyClicks(box, text);
}

TEST(MLInhomWindowsTest, StepperAndColumnsDriveTheLevelBoxes) {
  doubles::TestState t;
  areas_test::ThreeLayersInMetresAndDays(t.st);
  frmElemMLInhomWindow w(t.st);
  t.st.model.EditingExistingElement = false;
  const int index = w.logic().CreateElem();
  PolygonRecord& ring = t.st.model.MLInhoms[index].Polygon;
  ring.x = {10, 90, 90, 10, 10};
  ring.y = {10, 10, 90, 90, 10};
  ring.nNodes = 5;
  w.show();
  // findChild gives null for an unknown name, so the pointers are checked together before any of
  // them is used.
  auto* level = w.findChild<QLineEdit*>("txtLevel");
  auto* cond = w.findChild<QLineEdit*>("txtCond");
  auto* next = w.findChild<QPushButton*>("cmdNextAquifer");
  auto* prev = w.findChild<QPushButton*>("cmdPrevAquifer");
  auto* kv = w.findChild<QLineEdit*>("txtKv");
  ASSERT_TRUE(level && cond && next && prev && kv);
  for (const char* column : {"MLSliceAq", "MLSliceAq2", "MLSlice1"})
    EXPECT_NE(w.findChild<LevelColumnWidget*>(column), nullptr) << column;
  EXPECT_EQ(level->text(), "Level  1");
  EXPECT_EQ(cond->text(), "50");
  // isVisible is false for any child of a window that has not been shown, so this check means
  // something only after show().
  EXPECT_FALSE(prev->isVisible());
  SavePicture(w, "frmElemMLInhom-level1");

  QTest::mouseClick(next, Qt::LeftButton);
  EXPECT_EQ(level->text(), "Level  2");
  Type(cond, "12.5");
  EXPECT_EQ(t.st.model.MLInhoms[index].LayerConductivity[1], 12.5);
  // Sized for the greatest number of levels a column can hold, though just the first three are in
  // use here.
  std::array<double, MLSliceInterface::kMaxLevels> tops{}, bottoms{};
  std::array<bool, MLSliceInterface::kMaxLevels> flags{};
  EXPECT_EQ(w.elementColumn().slice->LevelCount(), 3);
  w.elementColumn().slice->GetValues(tops, bottoms, flags);
  // The conductivity typed above changes the level's name but not its geometry, so the top layer
  // still ends at the aquifer's base elevation of 50.
  EXPECT_EQ(bottoms[0], 50.0);

  // A press low in the element's column picks the lowest layer; the boxes follow.
  QWidget* column = w.elementColumn().widget;
  // Measured from the widget's own height, so the press lands near the bottom, in the lowest
  // layer, whatever size the layout gives the column.
  QTest::mouseClick(column, Qt::LeftButton, {}, QPoint(20, column->height() - 5));
  EXPECT_EQ(w.logic().CurrentLevel(), 2);
  EXPECT_EQ(level->text(), "Level  3");
  EXPECT_EQ(cond->text(), "200");
  EXPECT_FALSE(kv->isVisible());
  EXPECT_FALSE(next->isVisible());
  // The pick in the element's column must carry over to the aquifer's column.
  EXPECT_EQ(w.aquiferColumn().slice->SelectedLevel(), 2);
  SavePicture(w, "frmElemMLInhom-lowest");

  // A press high in the aquifer's column picks the top layer.
  QTest::mouseClick(w.aquiferColumn().widget, Qt::LeftButton, {}, QPoint(20, 20));
  EXPECT_EQ(level->text(), "Level  1");
  EXPECT_TRUE(kv->isVisible());

  // Return pressed inside a box closes the whole window, as the close button would.
  QTest::keyClick(cond, Qt::Key_Return);
  EXPECT_FALSE(w.isVisible());
  // Comparing the whole list shows that the tree was updated exactly once and for this element
  // type alone.
  EXPECT_EQ(t.objectManager.updatedTrees, std::vector<int>{ElementType::MLInhom});
}

TEST(MLInhomWindowsTest, CylinderHidesItsAquitardControlsOnTheLowestLayer) {
  doubles::TestState t;
  areas_test::ThreeLayersInMetresAndDays(t.st);
  frmElemMLCirInhomWindow w(t.st);
  t.st.model.EditingExistingElement = false;
  const int index = w.logic().CreateElem();
  t.st.model.MLCirInhoms[index].Circle = {50, 50, 20};
  w.show();
  auto* next = w.findChild<QPushButton*>("cmdNextAquifer");
  auto* aqThick = w.findChild<QLineEdit*>("txtAqThick");
  auto* database = w.findChild<QToolButton*>("picPMDB1");
  ASSERT_TRUE(next && aqThick && database);
  // The cylinder window has no second aquifer column, unlike the polygon window.
  EXPECT_EQ(w.findChild<LevelColumnWidget*>("MLSliceAq2"), nullptr);
  Type(aqThick, "99");
  // The aquitard thickness comes from the aquifer, so the typed 99 does not reach the record.
  EXPECT_EQ(t.st.model.MLCirInhoms[index].AquitardThickness[0], 2.0);
  SavePicture(w, "frmElemMLCirInhom-level1");
  // Two clicks lead from the top layer to the lowest of the three.
  QTest::mouseClick(next, Qt::LeftButton);
  QTest::mouseClick(next, Qt::LeftButton);
  EXPECT_FALSE(aqThick->isVisible());
  EXPECT_TRUE(database->isVisible());
  EXPECT_FALSE(next->isVisible());
  w.close();
  EXPECT_FALSE(w.isVisible());
  EXPECT_TRUE(t.dialogs.Messages().empty());
}

// Looks the forms up by the names under which they are opened, so a form left out of the registry
// is reported by name.
TEST(MLInhomWindowsTest, RegistryHoldsTheLayeredForms) {
  doubles::TestState t;
  AreaDialogs dialogs(t.st, nullptr);
  for (const char* form : {"frmElemMLInhom", "frmElemMLCirInhom"}) EXPECT_TRUE(dialogs.Has(form)) << form;
}

}  // namespace
}  // namespace korvane
