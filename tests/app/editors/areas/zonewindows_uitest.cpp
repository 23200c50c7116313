// The zone, variable inhomogeneity and saltwater windows on the offscreen platform: the uniform
// switch enables the point editor, "Digitize Points" hides the dialog and showing it again lists
// the new points, the saltwater close box keeps what was typed. With KORVANE_PICTURES set,
// pictures of the windows are saved there.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "editors/areas/ui/areadialogs.h"
#include "editors/areas/ui/zonewindows.h"
#include "model/elementtypes.h"
#include "rings.h"
#include "teststate.h"
#include "qt/windowtests.h"

namespace korvane {
namespace {

using window_test::SavePicture;

// The order of steps matters: the point button stays disabled while the zone is uniform, so the
// switch has to be clicked before "Digitize Points" can do anything.
TEST(ZoneWindowsTest, DigitisingHidesTheZoneDialogAndShowingAgainListsThePoints) {
  doubles::TestState t;
  frmElemAreaSinkWindow w(t.st);
  const int i = w.logic().CreateElem();
  t.st.model.AreaSinks[i].Polygon = doubles::SquareRing(10, 10, 80);
  w.show();
  auto* uniform = w.findChild<QCheckBox*>("chkLeak");
  auto* digitize = w.findChild<QPushButton*>("cmdDigitize");
  // Stops the test here if either widget is missing, since both pointers are used below.
  ASSERT_TRUE(uniform && digitize);
  EXPECT_FALSE(digitize->isEnabled());
  QTest::mouseClick(uniform, Qt::LeftButton);
  EXPECT_FALSE(t.st.model.AreaSinks[i].IsUniform);
  EXPECT_TRUE(digitize->isEnabled());
  QTest::mouseClick(digitize, Qt::LeftButton);
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(t.graphicsWindow.screenMode, 4);
  // Points are added through the logic while the dialog is hidden, so the list can only pick them
  // up from the next show.
  w.logic().NewPoint(30, 30);
  w.logic().NewPoint(70, 40);
  w.show();
  auto* points = w.findChild<QComboBox*>("cmbPointIDs");
  EXPECT_EQ(points->count(), 2);
  EXPECT_EQ(w.findChild<QLineEdit*>("txtLeakInfo0")->text(), "30");
  EXPECT_FALSE(t.st.model.AreaSinks[i].IsUniform) << "showing again keeps the zone";
  SavePicture(w, "zone-control-points");
  w.close();

  // This window is only opened for its picture; its one requirement is a zone with a polygon to
  // show.
  frmElemSmoothInhomWindow s(t.st);
  const int j = s.logic().CreateElem();
  t.st.model.SmoothInhoms[j].Polygon = doubles::SquareRing(10, 10, 80);
  s.show();
  SavePicture(s, "variable-inhomogeneity");
  s.close();
}

TEST(ZoneWindowsTest, CircularZoneHasNoAdvancedButton) {
  doubles::TestState t;
  frmElemCirASinkWindow w(t.st);
  w.logic().CreateElem();
  w.show();
  // findChild returns null when no child has that name, so the button must be absent, not merely
  // hidden or disabled.
  EXPECT_EQ(w.findChild<QPushButton*>("cmdAdvanced"), nullptr);
  SavePicture(w, "zone-circular");
  w.close();
}

TEST(ZoneWindowsTest, SaltwaterCloseBoxKeepsWhatWasTyped) {
  doubles::TestState t;
  AreaDialogs dialogs(t.st, nullptr);
  EXPECT_TRUE(dialogs.Has("frmAssignSaltwaterProps"));
  for (const char* form : {"frmElemAreaSink", "frmElemCirASink", "frmElemSmoothInhom"})
    EXPECT_TRUE(dialogs.Has(form)) << form;
  frmAssignSaltwaterPropsWindow w(t.st);
  w.show();
  auto* gravity = w.findChild<QLineEdit*>("txtCoastal1");
  ASSERT_NE(gravity, nullptr);
  EXPECT_EQ(gravity->text(), "1.035");
  // Selecting the old text makes the typed keys replace it; otherwise "1.025" would be inserted
  // into the "1.035" already in the box.
  gravity->selectAll();
  QTest::keyClicks(gravity, "1.025");
  SavePicture(w, "saltwater");
  w.close();
  // Read after the close, so a close that put the old 1.035 back would fail here.
  EXPECT_DOUBLE_EQ(t.st.model.Aquifer.SeawaterGravity, 1.025);
}

}  // namespace
}  // namespace korvane
