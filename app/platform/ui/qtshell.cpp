#include "platform/ui/qtshell.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace korvane::platform {

QString QtShell::DefaultOpener() {
#if defined(Q_OS_LINUX) || defined(Q_OS_FREEBSD)
  return QStringLiteral("xdg-open");
#else
  return {};
#endif
}

bool QtShell::OpenDocument(const std::filesystem::path& document) {
  const QString path = QString::fromStdString(document.string());
  const QString program = opener_.isEmpty() ? QString() : QStandardPaths::findExecutable(opener_);
  if (!program.isEmpty()) {
    return QProcess::startDetached(program, {path},
                                   QString::fromStdString(document.parent_path().string()));
  }
  return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

bool QtShell::StartProgram(const std::string& program, const std::vector<std::string>& arguments,
                           const std::filesystem::path& folder) {
  const QString executable = QStandardPaths::findExecutable(QString::fromStdString(program));
  if (executable.isEmpty()) {
    const bool desktopRole = program == "notepad" || program == "excel" || program == "mspaint";
    return desktopRole && !arguments.empty() && OpenDocument(arguments.front());
  }
  QStringList list;
  for (const std::string& argument : arguments) list << QString::fromStdString(argument);
  return QProcess::startDetached(executable, list, QString::fromStdString(folder.string()));
}

}  // namespace korvane::platform
