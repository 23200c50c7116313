// Message boxes and the input box on Qt.
#pragma once

#include <QMessageBox>

#include "platform/dialogs.h"

class QWidget;

namespace korvane::platform {

// The buttons, the icon and the default button of a message box with these flags.
QMessageBox::StandardButtons ButtonsOf(int flags);
QMessageBox::Icon IconOf(int flags);
QMessageBox::StandardButton DefaultButtonOf(int flags);
Answer AnswerOf(QMessageBox::StandardButton button);

class QtDialogs : public Dialogs {
 public:
  explicit QtDialogs(QWidget* parent = nullptr) : parent_(parent) {}
  void SetParent(QWidget* parent) { parent_ = parent; }

  Answer MessageBox(const std::string& text, int flags, const std::string& title) override;
  std::string InputBox(const std::string& prompt, const std::string& title,
                       const std::string& defaultText) override;

 private:
  QWidget* parent_;
};

}  // namespace korvane::platform
