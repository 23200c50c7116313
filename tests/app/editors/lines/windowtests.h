// What the line dialogs' window tests share: a named child widget, and a picture of a window
// saved when KORVANE_PICTURES names a folder.
#pragma once

#include <QDir>
#include <QWidget>

#include <gtest/gtest.h>

namespace korvane::lineforms_test {

template <class Widget>
Widget* Child(const QWidget& parent, const char* name) {
  Widget* w = parent.findChild<Widget*>(QString::fromUtf8(name));
  EXPECT_NE(w, nullptr) << name;
  return w;
}

inline void Picture(QWidget& window, const char* name) {
  const QByteArray folder = qgetenv("KORVANE_PICTURES");
  if (folder.isEmpty()) return;
  QDir().mkpath(QString::fromUtf8(folder));
  window.grab().save(QString::fromUtf8(folder) + "/" + name + ".png");
}

}  // namespace korvane::lineforms_test
