// Dialog controls held as plain values, for the field readers: a list box with its selection,
// a check box with its value and a text box that counts the times its text was set.
#pragma once

#include <string>
#include <vector>

#include "platform/controls.h"

namespace korvane::doubles {

class ValueListBox : public platform::ListBox {
 public:
  std::vector<bool> selected;
  int ItemCount() const override { return static_cast<int>(selected.size()); }
  bool Selected(int item) const override { return selected.at(static_cast<std::size_t>(item)); }
};

class ValueCheckBox : public platform::CheckBox {
 public:
  explicit ValueCheckBox(int value) : value_(value) {}
  int Value() const override { return value_; }

 private:
  int value_;
};

class ValueTextBox : public platform::TextBox {
 public:
  explicit ValueTextBox(std::string text = "") : text(std::move(text)) {}
  std::string text;
  int writes = 0;
  std::string Text() const override { return text; }
  void SetText(const std::string& value) override {
    text = value;
    ++writes;
  }
};

}  // namespace korvane::doubles
