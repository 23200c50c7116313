#include "platform/ui/qtshell.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include <set>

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

namespace {

class QtRunningProgram : public RunningProgram {
 public:
  explicit QtRunningProgram(std::unique_ptr<QProcess> process) : process_(std::move(process)) {}
  // A process object that is destroyed kills its program, so one still running is let go: its
  // process object is kept in the list of programs let go and deleted by the event loop once the
  // program has ended. Those still running when the program exits end on their own.
  ~QtRunningProgram() override {
    if (Running()) {
      static auto* const letGo = new std::set<QProcess*>;
      QProcess* process = process_.release();
      process->setParent(nullptr);
      letGo->insert(process);
      QObject::connect(process, &QProcess::finished, process, [process] {
        letGo->erase(process);
        process->deleteLater();
      });
    }
  }
  bool Running() override {
    // The end is seen by the process object once the event loop has run, or here.
    if (process_->state() != QProcess::NotRunning) process_->waitForFinished(0);
    return process_->state() != QProcess::NotRunning;
  }

 private:
  std::unique_ptr<QProcess> process_;
};

}  // namespace

std::unique_ptr<RunningProgram> QtShell::StartWatched(const std::filesystem::path& program,
                                                      const std::vector<std::string>& arguments,
                                                      const std::filesystem::path& folder) {
  auto process = std::make_unique<QProcess>();
  process->setProgram(QString::fromStdString(program.string()));
  QStringList list;
  for (const std::string& argument : arguments) list << QString::fromStdString(argument);
  process->setArguments(list);
  process->setWorkingDirectory(QString::fromStdString(folder.string()));
  process->setStandardInputFile(QProcess::nullDevice());
  process->setStandardOutputFile(QProcess::nullDevice());
  process->setStandardErrorFile(QProcess::nullDevice());
  process->start();
  if (!process->waitForStarted()) return nullptr;
  return std::make_unique<QtRunningProgram>(std::move(process));
}

}  // namespace korvane::platform
