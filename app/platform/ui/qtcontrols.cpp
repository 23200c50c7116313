/*
 * Reads and writes the wrapped widgets directly and keeps no copy, so each answer is the widget's
 * present state and the widget must outlive its wrapper.
 */
#include "platform/ui/qtcontrols.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>

namespace korvane::platform {

int QtListBox::ItemCount() const { return list_.count(); }

bool QtListBox::Selected(int item) const {
  // The list gives null for an index outside it, which then counts as not selected.
  const QListWidgetItem* it = list_.item(item);
  return it != nullptr && it->isSelected();
}

int QtCheckBox::Value() const {
  switch (box_.checkState()) {
    case Qt::Checked:
      return check::Checked;
    case Qt::PartiallyChecked:
      return check::Grayed;
    default:
      return check::Unchecked;
  }
}

std::string QtTextBox::Text() const { return edit_.text().toStdString(); }

void QtTextBox::SetText(const std::string& text) { edit_.setText(QString::fromStdString(text)); }

}  // namespace korvane::platform
