/*
 * Runs Qt's event processing for the calling thread; events are still handled during a wait, so
 * other handlers can run before it returns.
 */
#include "platform/ui/qteventloop.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

namespace korvane::platform {

void QtEventLoop::DoEvents() { QCoreApplication::processEvents(); }

void QtEventLoop::Wait(int milliseconds) {
  if (milliseconds <= 0) {
    DoEvents();
    return;
  }
  QEventLoop loop;
  QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
  loop.exec();
}

}  // namespace korvane::platform
