// The repair window on Qt over a conflict list filled by hand.
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "qt/windowtests.h"
#include "checkfixture.h"
#include "runs/ui/frmViewInconsistentHeadsWindow.h"

namespace korvane::checktests {
namespace {

using window_test::Child;

// Works the repair window through its real controls on one conflict between heads 12 and 14,
// picking the average and confirming it, then looks for 13 in both rivers.
TEST_F(CheckTest, RepairWindowAveragesTwoRivers) {
  st.view.ViewWindow = {100.0, 100.0, 0.0, 0.0};
  AddRiver({{40, 50}, {60, 70}}, {12, 0});
  AddRiver({{40, 50}, {20, 10}}, {14, 0});
  lists.InconsistentHeads.push_back({River, River, 0, 1, 0, 0, 12, 14});
  frmViewInconsistentHeadsWindow window(st);
  bool shown = false;
  // ShowModal does not return until the window closes, so the clicks are queued first and run from
  // its event loop; shown proves that they ran.
  QTimer::singleShot(0, &window, [&] {
    shown = window.isVisible();
    EXPECT_EQ(Child<QGroupBox>(window, "fraInconsistent")->title(), "Inconsistent Heads (1 of 1)");
    EXPECT_EQ(Child<QLabel>(window, "lblInfo12")->text(), "h:12.");
    QTest::mouseClick(Child<QRadioButton>(window, "optHeadFixType2"), Qt::LeftButton);
    EXPECT_EQ(Child<QLineEdit>(window, "txtHeads1")->text(), "13");
    EXPECT_TRUE(Child<QRadioButton>(window, "optHeadFixType2")->isChecked());
    EXPECT_FALSE(Child<QRadioButton>(window, "optHeadFixType4")->isChecked());
    // A picture is saved only when KORVANE_PICTURES names a folder, so an ordinary run writes
    // none.
    const QByteArray folder = qgetenv("KORVANE_PICTURES");
    if (!folder.isEmpty()) {
      QDir().mkpath(QString::fromUtf8(folder));
      window.grab().save(QString::fromUtf8(folder) + "/frmViewInconsistentHeads.png");
    }
    // The click on cmdOK settles the only conflict and closes the window, which lets ShowModal
    // return.
    QTest::mouseClick(Child<QPushButton>(window, "cmdOK"), Qt::LeftButton);
    EXPECT_FALSE(window.isVisible());
  });
  window.ShowModal(lists);
  EXPECT_TRUE(shown);
  EXPECT_EQ(st.model.Rivers[0].Heads[0], 13);
  EXPECT_EQ(st.model.Rivers[1].Heads[0], 13);
  EXPECT_EQ(t.dialogs.Messages().back(), "Done checking heads");
}

}  // namespace
}  // namespace korvane::checktests
