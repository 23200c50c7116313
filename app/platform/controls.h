// The dialog controls that the shared field readers take: a list box with selectable items, a
// check box with the window system's three values and a text box. The Qt versions wrap the
// widgets; tests give plain values.
#pragma once

#include <string>

namespace korvane::platform {

class ListBox {
 public:
  virtual ~ListBox() = default;
  virtual int ItemCount() const = 0;
  virtual bool Selected(int item) const = 0;
};

// The value of a check box: 0 unchecked, 1 checked, 2 grey.
namespace check {
enum : int { Unchecked = 0, Checked = 1, Grayed = 2 };
}

class CheckBox {
 public:
  virtual ~CheckBox() = default;
  virtual int Value() const = 0;
};

class TextBox {
 public:
  virtual ~TextBox() = default;
  virtual std::string Text() const = 0;
  virtual void SetText(const std::string& text) = 0;
};

}  // namespace korvane::platform
