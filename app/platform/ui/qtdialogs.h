// Message boxes and the input box on Qt.
#pragma once

#include <QMessageBox>
#include <QStringList>

#include "platform/dialogs.h"

class QWidget;

namespace korvane::platform {

// The buttons, the icon and the default button of a message box with these flags.
QMessageBox::StandardButtons ButtonsOf(int flags);
QMessageBox::Icon IconOf(int flags);
QMessageBox::StandardButton DefaultButtonOf(int flags);
Answer AnswerOf(QMessageBox::StandardButton button);
// The filters of a file dialog ("Data Files (*.dat)|*.dat|") as Qt name filters: each shown
// name followed by its pattern in brackets unless the name already ends with it.
QStringList NameFiltersOf(const std::string& filter);

class QtDialogs : public Dialogs {
 public:
  explicit QtDialogs(QWidget* parent = nullptr) : parent_(parent) {}
  void SetParent(QWidget* parent) { parent_ = parent; }

  Answer MessageBox(const std::string& text, int flags, const std::string& title) override;
  std::string InputBox(const std::string& prompt, const std::string& title,
                       const std::string& defaultText) override;
  std::string OpenFile(const OpenFileRequest& request) override;
  std::string SaveFile(const OpenFileRequest& request) override;
  std::string ChooseFolder(const std::string& title, const std::string& initialFolder) override;

 private:
  QWidget* parent_;
};

}  // namespace korvane::platform
