// Digitising on the real map window: a polygon by clicks and a right click, a circle by a drag,
// and Esc cancelling a creation; the store, the hint and the cursor panels checked after.
#include "mapwindow/ui/frm_GraphicsWindow.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "model/elementtypes.h"
#include "model/modEditElementsCreate.h"
#include "teststate.h"
#include "workspace/ui/frm_Main.h"

namespace korvane {
namespace {

using namespace ElementType;

// Runs the real main window and map canvas on the test state. Members are destroyed in reverse
// order, so main, and the map window it owns through the MDI area, goes before ts and the state
// they use.
struct Digitising : ::testing::Test {
  doubles::TestState ts;
  State& st = ts.st;
  frm_Main main;
  frm_GraphicsWindow* window = nullptr;
  MapCanvas* map = nullptr;

  Digitising() {
    st.windows.mainWindow = &main;
    // The dialog calls go to the recorder, which Shown reads.
    st.windows.elementDialogs = &ts.elementDialogs;
    // Set before the map window is built, so it starts with a view of 100 by 100 world units.
    st.view.ViewWindow = {100, 100, 0, 0};
    window = new frm_GraphicsWindow(st);
    st.windows.graphicsWindow = window;
    main.mdiArea()->addSubWindow(window);
    main.show();
    window->show();
    map = window->picMain();
  }
  // This body runs before the members are destroyed, so the state lets go of the map window before
  // main deletes it.
  ~Digitising() override { st.windows.graphicsWindow = nullptr; }

  // The pixel of a world point of the map.
  QPoint At(double x, double y) const {
    // The share of the scale's width or height is applied to the pixel size: on a scale from 0 and
    // 100 wide, x = 20 falls at a fifth of the width. Rounding to whole pixels is why the tests
    // compare with a tolerance.
    const platform::PictureScale s = map->picture().Scale();
    return QPoint(static_cast<int>(std::lround((x - s.left) / s.width * map->picture().PixelWidth())),
                  static_cast<int>(std::lround((y - s.top) / s.height * map->picture().PixelHeight())));
  }
  // Qt takes the button that caused the event separately from those held after it: a release names
  // its button but holds none, and a move names none. sendEvent returns once the event is handled,
  // so results can be checked at once.
  void Mouse(QEvent::Type type, double x, double y, Qt::MouseButton button, Qt::MouseButtons buttons) {
    const QPoint p = At(x, y);
    QMouseEvent event(type, QPointF(p), map->mapToGlobal(QPointF(p)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(map, &event);
  }
  void Click(double x, double y, Qt::MouseButton button = Qt::LeftButton) {
    Mouse(QEvent::MouseButtonPress, x, y, button, button);
    Mouse(QEvent::MouseButtonRelease, x, y, button, Qt::NoButton);
  }
  void Move(double x, double y, Qt::MouseButtons buttons = Qt::NoButton) {
    Mouse(QEvent::MouseMove, x, y, Qt::NoButton, buttons);
  }
  std::string Panel(int i) const { return main.statusPanel(i)->text().toStdString(); }
  // Matches the beginning of the call, so modal and modeless both count, and so would a longer
  // form name with the same start.
  bool Shown(const std::string& form) const {
    for (const std::string& c : ts.elementDialogs.calls)
      if (c.rfind("ShowDialog " + form, 0) == 0) return true;
    return false;
  }
};

TEST_F(Digitising, APolygonOfClicksClosesOnItsFirstNode) {
  modEditElements::BeginCreateElement(st, Lake);
  EXPECT_EQ(window->ScreenMode, 1);
  const std::string armed = Panel(4);
  EXPECT_FALSE(armed.empty());
  Click(20, 20);
  EXPECT_EQ(window->ScreenMode, 12);
  Move(60, 20);
  Click(60, 20);
  Move(60, 60);
  Click(60, 60);
  Move(30, 70);
  // The prefix is checked first, because the numbers are parsed from the fifth character on.
  ASSERT_EQ(Panel(1).substr(0, 4), "x:  ");
  ASSERT_EQ(Panel(2).substr(0, 4), "y:  ");
  EXPECT_NEAR(std::stod(Panel(1).substr(4)), 30.0, 0.5);  // within a pixel
  EXPECT_NEAR(std::stod(Panel(2).substr(4)), 70.0, 0.5);
  Click(30, 70, Qt::RightButton);
  ASSERT_EQ(st.model.Lakes.Count(), 1);
  const PolygonRecord& ring = st.model.Lakes[0].Outline;
  ASSERT_EQ(ring.nNodes, 4);
  EXPECT_NEAR(ring.x[1], 60.0, 0.5);
  EXPECT_NEAR(ring.y[2], 60.0, 0.5);
  // Compared exactly, since the closing node must repeat the first one whatever pixel rounding did
  // to it.
  EXPECT_EQ(ring.x[3], ring.x[0]);
  EXPECT_EQ(ring.y[3], ring.y[0]);
  EXPECT_EQ(window->ScreenMode, 1);
  EXPECT_TRUE(Shown("frmElemLake"));
  EXPECT_EQ(Panel(4).rfind("Modifying Lake", 0), 0u);  // the dialog's hint
}

// The last held move gives a radius of 20, but the release at (50, 80) is 30 from the centre and
// decides it.
TEST_F(Digitising, ACircleIsDraggedToItsRim) {
  modEditElements::BeginCreateElement(st, CirLake);
  Mouse(QEvent::MouseButtonPress, 50, 50, Qt::LeftButton, Qt::LeftButton);
  Move(60, 50, Qt::LeftButton);
  Move(70, 50, Qt::LeftButton);
  EXPECT_EQ(window->ScreenMode, 12);
  Mouse(QEvent::MouseButtonRelease, 50, 80, Qt::LeftButton, Qt::NoButton);
  ASSERT_EQ(st.model.CirLakes.Count(), 1);
  EXPECT_NEAR(st.model.CirLakes[0].Circle.r, 30.0, 0.5);
  EXPECT_EQ(window->ScreenMode, 1);
  EXPECT_TRUE(Shown("frmElemCirLake"));
}

TEST_F(Digitising, EscCancelsTheCreation) {
  modEditElements::BeginCreateElement(st, River);
  Click(20, 20);
  Move(40, 40);
  // The river exists from the first click, so the count of 0 after Esc shows a real deletion.
  ASSERT_EQ(st.model.Rivers.Count(), 1);
  map->setFocus();
  QTest::keyClick(map, Qt::Key_Escape);
  EXPECT_EQ(st.model.Rivers.Count(), 0);
  EXPECT_EQ(window->ScreenMode, 0);
  EXPECT_EQ(Panel(4), "");
  EXPECT_TRUE(ts.dialogs.shown.empty());
}

}  // namespace
}  // namespace korvane
