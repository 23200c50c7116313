// The program's application object: Qt's, with the last resort of the containment. A failure
// that reaches Qt's dispatch of an event, because it left a handler that is no entry point, is
// told and put back there by the installed containment rather than ending the program. It is
// only a safety net: by then the failure has passed through Qt's own frames, which are not
// built for it, so every handler of the program's runs as an entry point
// (platform/ui/entrypoints.h). app/main.cpp and the program's window tests start this one.
#pragma once

#include <QApplication>

namespace korvane::platform {

class ProgramApplication : public QApplication {
  Q_OBJECT

 public:
  ProgramApplication(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace korvane::platform
