/*
 * Puts Qt widgets behind the adapters QtListBox, QtCheckBox and QtTextBox and runs the shared
 * field readers on them, to show that widget state reaches the readers and a corrected text goes
 * back to the widget.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>

#include "common/modCommonFunctions.h"
#include "platform/ui/qtcontrols.h"
#include "state/state.h"

namespace korvane::platform {
namespace {

TEST(QtControls, FieldReadersOnWidgets) {
  QListWidget list;
  list.setSelectionMode(QAbstractItemView::MultiSelection);
  for (int i = 0; i < 6; ++i) list.addItem(QString::number(i));
  QtListBox listBox(list);
  EXPECT_EQ(modCommonFunctions::FirstSelectedIndex(listBox), -1);
  // Selected in the order 5, 2: the lowest index counts, not the first one chosen.
  list.item(5)->setSelected(true);
  list.item(2)->setSelected(true);
  EXPECT_EQ(modCommonFunctions::FirstSelectedIndex(listBox), 2);

  QCheckBox check;
  check.setTristate(true);
  QtCheckBox checkBox(check);
  EXPECT_EQ(checkBox.Value(), check::Unchecked);
  check.setCheckState(Qt::Checked);
  EXPECT_EQ(checkBox.Value(), check::Checked);
  EXPECT_TRUE(modCommonFunctions::CheckBoxToBoolean(checkBox));
  check.setCheckState(Qt::PartiallyChecked);
  EXPECT_EQ(checkBox.Value(), check::Grayed);
  // Only Checked counts as true; the grayed state does not.
  EXPECT_FALSE(modCommonFunctions::CheckBoxToBoolean(checkBox));

  QLineEdit edit("-3.5");
  QtTextBox textBox(edit);
  EXPECT_EQ(modCommonFunctions::TextBoxToPositive(textBox), 3.5);
  EXPECT_EQ(edit.text(), "3.5");
}

}  // namespace
}  // namespace korvane::platform
