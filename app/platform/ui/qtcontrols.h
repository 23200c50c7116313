// The dialog controls of the field readers on Qt widgets: a list widget, a check box (Qt's
// partial state is the grey value) and a line edit.
#pragma once

#include "platform/controls.h"

class QCheckBox;
class QLineEdit;
class QListWidget;

namespace korvane::platform {

class QtListBox : public ListBox {
 public:
  explicit QtListBox(const QListWidget& list) : list_(list) {}
  int ItemCount() const override;
  bool Selected(int item) const override;

 private:
  const QListWidget& list_;
};

class QtCheckBox : public CheckBox {
 public:
  explicit QtCheckBox(const QCheckBox& box) : box_(box) {}
  int Value() const override;

 private:
  const QCheckBox& box_;
};

class QtTextBox : public TextBox {
 public:
  explicit QtTextBox(QLineEdit& edit) : edit_(edit) {}
  std::string Text() const override;
  void SetText(const std::string& text) override;

 private:
  QLineEdit& edit_;
};

}  // namespace korvane::platform
