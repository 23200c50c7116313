// Window regions of borderless forms: the mask that shapes the window.
#include "platform/ui/formregion.h"

#include <QGroupBox>
#include <QPushButton>

#include <gtest/gtest.h>

#include "teststate.h"

namespace korvane {
namespace {

using modCommonFunctions::ResetFormRegion;
using modCommonFunctions::SetFormRegionFromControls;

// The form is frameless because a region is refused for a window with a border. Controls made with
// new belong to their Qt parent and go away with it.
struct Form : ::testing::Test {
  doubles::TestState ts;
  QWidget form{nullptr, Qt::FramelessWindowHint};
  Form() { form.resize(200, 100); }
  // Without a parent the frame sits on the form; x and y count from the parent's corner, not from
  // the form's.
  QGroupBox* Frame(int x, int y, int w, int h, QWidget* parent = nullptr) {
    auto* frame = new QGroupBox(parent != nullptr ? parent : &form);
    frame->setGeometry(x, y, w, h);
    return frame;
  }
};

TEST_F(Form, OneFrameShowsOnlyItsRectangle) {
  QGroupBox* frame = Frame(10, 20, 50, 30);
  auto* inside = new QPushButton(frame);
  inside->setGeometry(5, 5, 20, 10);
  auto* outside = new QPushButton(&form);
  outside->setGeometry(120, 60, 40, 20);
  ASSERT_TRUE(SetFormRegionFromControls(ts.st.platform.dialogs, form));
  const QRegion mask = form.mask();
  EXPECT_EQ(mask, QRegion(10, 20, 50, 30));
  // The button's point (1, 1) is (16, 26) on the form, inside 10..60 by 20..50; mapTo is needed
  // because the button's own position counts from the frame.
  EXPECT_TRUE(mask.contains(inside->mapTo(&form, QPoint(1, 1))));
  EXPECT_FALSE(mask.contains(outside->geometry().center()));
  EXPECT_TRUE(ts.dialogs.Messages().empty());
}

TEST_F(Form, OverlappingFramesCutTheOverlapOut) {
  Frame(0, 0, 100, 50);
  Frame(50, 25, 100, 50);
  QGroupBox* outer = Frame(0, 80, 60, 20);
  Frame(10, 2, 10, 10, outer);  // a frame inside a frame cuts a hole, in form pixels
  ASSERT_TRUE(SetFormRegionFromControls(ts.st.platform.dialogs, form));
  const QRegion mask = form.mask();
  // Taken as a form position, the inner frame would cut its hole at (10, 2) and lose this point.
  EXPECT_TRUE(mask.contains(QPoint(10, 10)));
  EXPECT_TRUE(mask.contains(QPoint(140, 70)));
  // The first two frames share 50..100 by 25..50.
  EXPECT_FALSE(mask.contains(QPoint(75, 40)));  // in both
  EXPECT_TRUE(mask.contains(QPoint(5, 90)));
  EXPECT_FALSE(mask.contains(QPoint(15, 87)));  // the hole at (10, 82) .. (20, 92)
}

TEST_F(Form, ATransparentShapeGivesAOnePixelRing) {
  auto* shape = new platform::ShapeWidget(&form);
  shape->setGeometry(5, 5, 10, 10);
  shape->setTransparent(true);
  ASSERT_TRUE(SetFormRegionFromControls(ts.st.platform.dialogs, form));
  // The outer square covers pixels 5 to 14 and the inner one 6 to 13, so what is left is one pixel
  // wide on each side.
  EXPECT_EQ(form.mask(), QRegion(5, 5, 10, 10).subtracted(QRegion(6, 6, 8, 8)));
  EXPECT_TRUE(form.mask().contains(QPoint(5, 5)));
  EXPECT_TRUE(form.mask().contains(QPoint(14, 9)));
  EXPECT_FALSE(form.mask().contains(QPoint(6, 6)));
  EXPECT_FALSE(form.mask().contains(QPoint(15, 15)));
}

TEST_F(Form, AnOvalShapeIsAnEllipse) {
  auto* shape = new platform::ShapeWidget(&form);
  shape->setGeometry(0, 0, 40, 20);
  shape->setShape(platform::kShapeOval);
  ASSERT_TRUE(SetFormRegionFromControls(ts.st.platform.dialogs, form));
  EXPECT_TRUE(form.mask().contains(QPoint(20, 10)));
  EXPECT_FALSE(form.mask().contains(QPoint(1, 1)));  // a corner of its rectangle
}

TEST_F(Form, AFrameOfWidthZeroChangesNothingAndResetShowsTheWholeWindow) {
  Frame(10, 10, 20, 20);
  // A frame without width adds no piece, so the mask stays that of the first frame alone.
  Frame(50, 10, 0, 20);
  ASSERT_TRUE(SetFormRegionFromControls(ts.st.platform.dialogs, form));
  EXPECT_EQ(form.mask(), QRegion(10, 10, 20, 20));
  ResetFormRegion(form);
  EXPECT_TRUE(form.mask().isEmpty());  // no mask: the whole window shows
}

TEST_F(Form, AFormWithABorderIsLeftAsItIsWithTheMessage) {
  // No frameless hint here: the call must return false, leave the mask alone and show exactly one
  // message, even though there is a frame to take a region from.
  QWidget bordered;
  bordered.resize(100, 100);
  auto* frame = new QGroupBox(&bordered);
  frame->setGeometry(10, 10, 20, 20);
  EXPECT_FALSE(SetFormRegionFromControls(ts.st.platform.dialogs, bordered));
  EXPECT_TRUE(bordered.mask().isEmpty());
  ASSERT_EQ(ts.dialogs.shown.size(), 1u);
  EXPECT_EQ(ts.dialogs.shown[0].text, "Change the borderstyle to 0!");
  EXPECT_EQ(ts.dialogs.shown[0].title, "ACK!");
  EXPECT_EQ(ts.dialogs.shown[0].flags, platform::mb::Critical);
}

}  // namespace
}  // namespace korvane
