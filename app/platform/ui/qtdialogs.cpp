/*
 * Translates message box flags, file filters and answers between the program's forms and Qt's, and
 * runs each dialog modally over the parent widget. ButtonList is the base for both the buttons
 * shown and the default one, so the two agree. A cancelled input, file or folder dialog comes back
 * as an empty string.
 */
#include "platform/ui/qtdialogs.h"

#include <vector>

#include <QFileDialog>
#include <QInputDialog>
#include <QString>

namespace korvane::platform {

namespace {

// The order matters: DefaultButtonOf picks from this list by position, which the unordered set of
// ButtonsOf could not serve. A button code not listed gives OK alone.
std::vector<QMessageBox::StandardButton> ButtonList(int flags) {
  using B = QMessageBox::StandardButton;
  switch (mb::ButtonsOf(flags)) {
    case mb::OKCancel: return {B::Ok, B::Cancel};
    case mb::AbortRetryIgnore: return {B::Abort, B::Retry, B::Ignore};
    case mb::YesNoCancel: return {B::Yes, B::No, B::Cancel};
    case mb::YesNo: return {B::Yes, B::No};
    case mb::RetryCancel: return {B::Retry, B::Cancel};
    default: return {B::Ok};
  }
}

}  // namespace

QMessageBox::StandardButtons ButtonsOf(int flags) {
  QMessageBox::StandardButtons buttons;
  for (auto b : ButtonList(flags)) buttons |= b;
  return buttons;
}

QMessageBox::Icon IconOf(int flags) {
  switch (mb::IconOf(flags)) {
    case mb::Critical: return QMessageBox::Critical;
    case mb::Question: return QMessageBox::Question;
    case mb::Exclamation: return QMessageBox::Warning;
    case mb::Information: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
  }
}

QMessageBox::StandardButton DefaultButtonOf(int flags) {
  const auto list = ButtonList(flags);
  const auto index = static_cast<std::size_t>(mb::DefaultButtonOf(flags));
  // With Yes, No and Cancel, index 1 gives No. An index past the end, such as 2 with only OK and
  // Cancel, falls back to the first button.
  return index < list.size() ? list[index] : list[0];
}

Answer AnswerOf(QMessageBox::StandardButton button) {
  switch (button) {
    case QMessageBox::Ok: return Answer::OK;
    case QMessageBox::Abort: return Answer::Abort;
    case QMessageBox::Retry: return Answer::Retry;
    case QMessageBox::Ignore: return Answer::Ignore;
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    default: return Answer::Cancel;
  }
}

Answer QtDialogs::MessageBox(const std::string& text, int flags, const std::string& title) {
  QMessageBox box(IconOf(flags), QString::fromStdString(title), QString::fromStdString(text),
                  ButtonsOf(flags), parent_);
  box.setDefaultButton(DefaultButtonOf(flags));
  const int result = box.exec();
  return AnswerOf(static_cast<QMessageBox::StandardButton>(result));
}

std::string QtDialogs::InputBox(const std::string& prompt, const std::string& title,
                                const std::string& defaultText) {
  bool ok = false;
  const QString text = QInputDialog::getText(parent_, QString::fromStdString(title),
                                             QString::fromStdString(prompt), QLineEdit::Normal,
                                             QString::fromStdString(defaultText), &ok);
  // Cancelling and accepting an empty text give the caller the same empty string.
  return ok ? text.toStdString() : std::string();
}

QStringList NameFiltersOf(const std::string& filter) {
  const QStringList parts = QString::fromStdString(filter).split('|', Qt::SkipEmptyParts);
  QStringList filters;
  // The parts come in pairs, a shown name and then its pattern; a name left over without a pattern
  // is dropped. The empty part after a closing bar is already skipped by the split, so "Data Files
  // (*.dat)|*.dat|" makes one filter.
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    // Qt separates the patterns of one filter by spaces, so "*.a;*.b" becomes "*.a *.b". The shown
    // name is compared with this joined form, not with the semicolons.
    const QString pattern = parts[i + 1].split(';', Qt::SkipEmptyParts).join(' ');
    const QString shown = parts[i].trimmed();
    filters << (shown.endsWith("(" + pattern + ")") ? shown : shown + " (" + pattern + ")");
  }
  return filters;
}

std::string QtDialogs::OpenFile(const OpenFileRequest& request) {
  QFileDialog dialog(parent_, QString::fromStdString(request.title),
                     QString::fromStdString(request.initialFolder));
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(request.fileMustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  const QStringList filters = NameFiltersOf(request.filter);
  dialog.setNameFilters(filters);
  // The request counts its filters from 1, so 2 selects filters[1]; 0 or a number past the end
  // leaves the dialog's own choice.
  if (request.filterIndex >= 1 && request.filterIndex <= filters.size()) {
    dialog.selectNameFilter(filters[request.filterIndex - 1]);
  }
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().front().toStdString();
}

// Unlike OpenFile, this does not use the request's fileMustExist and filterIndex. A name that does
// not exist yet can be typed, and Qt by default asks before an existing file is chosen.
std::string QtDialogs::SaveFile(const OpenFileRequest& request) {
  QFileDialog dialog(parent_, QString::fromStdString(request.title), QString::fromStdString(request.initialFolder));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilters(NameFiltersOf(request.filter));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().front().toStdString();
}

std::string QtDialogs::ChooseFolder(const std::string& title, const std::string& initialFolder) {
  return QFileDialog::getExistingDirectory(parent_, QString::fromStdString(title),
                                           QString::fromStdString(initialFolder))
      .toStdString();
}

}  // namespace korvane::platform
