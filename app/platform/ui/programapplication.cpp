/*
 * Wraps Qt's event dispatch in a catch-all that hands a failure to the installed containment; with
 * none installed, exceptions pass through as in plain Qt.
 */
#include "platform/ui/programapplication.h"

#include <string>

#include <QEvent>
#include <QMetaEnum>
#include <QPointer>

#include "platform/ui/entrypoints.h"

namespace korvane::platform {

ProgramApplication::ProgramApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool ProgramApplication::notify(QObject* receiver, QEvent* event) {
  Containment* containment = InstalledContainment();
  if (containment == nullptr) return QApplication::notify(receiver, event);
  // The receiver may be gone when the failure comes back, and so may the event.
  const QPointer<QObject> target(receiver);
  const QEvent::Type kind = event->type();
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    std::string routine;
    // Building the name can itself throw; the routine then stays empty and the first failure is
    // still reported.
    try {
      const char* type = QMetaEnum::fromType<QEvent::Type>().valueToKey(kind);
      routine = EntryRoutine(target.data(), target.data(), type != nullptr ? type : std::to_string(int(kind)));
    } catch (...) {
    }
    // Called inside the handler, while the caught exception is still the current one.
    containment->Escaped(routine);
    return false;
  }
}

}  // namespace korvane::platform
