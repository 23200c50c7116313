// Driving the workspace's windows in tests: acting inside a modal window while its exec()
// waits, and clicks on buttons, tabs and lists as a user makes them.
#pragma once

#include <algorithm>
#include <functional>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace korvane::window_tests {

// Runs the action once the modal window of that name is the active modal window; the action
// closes it, so that the exec() that showed it returns.
inline void OnModal(const QString& name, std::function<void(QWidget*)> action) {
  auto* timer = new QTimer;
  timer->setInterval(5);
  QObject::connect(timer, &QTimer::timeout, [timer, name, action] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || modal->objectName() != name) return;
    timer->stop();
    timer->deleteLater();
    action(modal);
  });
  timer->start();
}

// Runs the action once the window is shown (an element dialog, which waits in its exec() but is
// not the active modal window on the offscreen platform); the action closes it.
inline void OnShown(QWidget& window, std::function<void(QWidget*)> action) {
  auto* timer = new QTimer;
  timer->setInterval(5);
  QObject::connect(timer, &QTimer::timeout, [timer, &window, action] {
    if (!window.isVisible()) return;
    timer->stop();
    timer->deleteLater();
    action(&window);
  });
  timer->start();
}

// Clicks near the left end, where option buttons and check boxes have their mark.
inline void Click(QAbstractButton* button) {
  ASSERT_NE(button, nullptr);
  QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(std::min(6, button->width() / 2), button->height() / 2));
}

inline void ClickTab(QTabBar* tabs, int index) {
  QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center());
}

// An entry chosen in a drop-down list.
inline void Choose(QComboBox* list, int item) {
  list->setCurrentIndex(item);
  emit list->activated(item);
}

}  // namespace korvane::window_tests
