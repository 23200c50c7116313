#include "ui/qtpellockdialogs.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QString>

namespace pellock {

std::string QtPellockDialogs::ShowOpen(const std::string& title, const std::string& filter) {
  QFileDialog dialog(nullptr, QString::fromStdString(title));
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  // The description names its pattern, "ShapeFiles (*.shp)", which is how Qt reads a filter.
  dialog.setNameFilter(QString::fromStdString(filter).section('|', 0, 0));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().front().toStdString();
}

void QtPellockDialogs::MsgBox(const std::string& text) {
  QMessageBox box(QMessageBox::NoIcon, kProgramTitle, QString::fromStdString(text), QMessageBox::Ok);
  box.exec();
}

}  // namespace pellock
