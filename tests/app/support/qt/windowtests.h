// What window tests share: a named child widget (a missing one fails the test), a picture of a
// window (or a copy of a file a test made) saved when KORVANE_PICTURES names a folder, and a
// box's text replaced as typed.
#pragma once

#include <filesystem>
#include <system_error>

#include <QDir>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace korvane::window_test {

template <class Widget>
Widget* Child(const QWidget& parent, const char* name) {
  Widget* w = parent.findChild<Widget*>(QString::fromUtf8(name));
  EXPECT_NE(w, nullptr) << name;
  return w;
}

inline void SavePicture(QWidget& window, const char* name) {
  const QByteArray folder = qgetenv("KORVANE_PICTURES");
  if (folder.isEmpty()) return;
  QDir().mkpath(QString::fromUtf8(folder));
  window.grab().save(QString::fromUtf8(folder) + "/" + name + ".png");
}

// Copies a file that a test made (a page, a document) into KORVANE_PICTURES as name, when set.
inline void SaveCopy(const std::filesystem::path& file, const char* name) {
  const QByteArray folder = qgetenv("KORVANE_PICTURES");
  if (folder.isEmpty()) return;
  QDir().mkpath(QString::fromUtf8(folder));
  std::error_code ec;
  std::filesystem::copy_file(file, std::filesystem::path(folder.toStdString()) / name,
                             std::filesystem::copy_options::overwrite_existing, ec);
}

// Selects the box's text and types over it.
inline void Type(QLineEdit* box, const char* text) {
  box->selectAll();
  QTest::keyClicks(box, text);
}

}  // namespace korvane::window_test
