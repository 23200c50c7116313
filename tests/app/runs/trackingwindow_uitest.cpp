// The particle-tracking options dialog on Qt: its hint on activation, the units button that
// converts the duration, and captions that fit their controls.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include "model/frmUnitsCalculator.h"
#include "qt/captionfit.h"
#include "runfixture.h"
#include "runs/ui/frmEngine_TrackingWindow.h"

namespace korvane::runtests {
namespace {

TEST(TrackingWindow, TheHintAndTheUnitsButtonOfTheDuration) {
  RunFixture f;
  f.st.model.Tracking.Duration = 1.0;
  std::vector<std::pair<std::string, int>> asked;
  // The calculator converts one year into days.
  const frmEngine_Tracking::ConvertCall convert = [&](const std::string& text, int kind) {
    asked.emplace_back(text, kind);
    return 365.25;
  };
  frmEngine_TrackingWindow window(f.st, {}, convert);
  window.show();
  QApplication::processEvents();
  ASSERT_FALSE(f.t.mainWindow.hints.empty());
  EXPECT_EQ(f.t.mainWindow.hints.back(),
            "Choosing Particle Tracking Parameters: If Pathlines are not showing up, extend the tracking duration. If "
            "they are not smooth, increase the resolution.");
  QToolButton* units = window.picUC();
  ASSERT_NE(units, nullptr);
  EXPECT_TRUE(units->isVisible());
  EXPECT_EQ(units->toolTip(), "Units Calculator");
  QTest::mouseClick(units, Qt::LeftButton);
  EXPECT_EQ(asked, (std::vector<std::pair<std::string, int>>{{"1", frmUnitsCalculator::UnitKind::Time}}));
  EXPECT_EQ(window.txtTime(0)->text(), "365.25");
  EXPECT_EQ(f.st.model.Tracking.Duration, 365.25);
  const auto misfits = window_test::CaptionsThatDoNotFit(window);
  EXPECT_TRUE(misfits.empty()) << window_test::Describe(misfits);
}

}  // namespace
}  // namespace korvane::runtests
