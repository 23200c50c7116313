// Loaded into the pellock program by its process test (LD_PRELOAD): answers the dialogs the
// program shows with QTest, as a user would, and records each of them in the file that
// PELLOCK_DRIVER_LOG names. The file dialog gets PELLOCK_DRIVER_ANSWER typed into its name
// field and Return, or Escape when the answer is empty; message boxes get their OK button.
// With PELLOCK_DRIVER_PICTURES naming a folder, each dialog is also saved there as a picture.
#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPixmap>
#include <QPointer>
#include <QTest>
#include <QTimer>

namespace {

void Record(const QStringList& fields) {
  QFile log(qEnvironmentVariable("PELLOCK_DRIVER_LOG"));
  if (log.open(QIODevice::Append | QIODevice::Text)) log.write((fields.join('\t') + '\n').toUtf8());
}

void Answer() {
  static QList<QPointer<QWidget>> answered;
  QWidget* modal = QApplication::activeModalWidget();
  if (modal == nullptr || !modal->isVisible() || answered.contains(modal)) return;
  answered.append(modal);
  const QString pictures = qEnvironmentVariable("PELLOCK_DRIVER_PICTURES");
  if (!pictures.isEmpty()) modal->grab().save(QString("%1/dialog%2.png").arg(pictures).arg(answered.size()));
  if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
    Record({"dialog", dialog->windowTitle(), dialog->nameFilters().join(';')});
    const QString answer = qEnvironmentVariable("PELLOCK_DRIVER_ANSWER");
    auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
    if (answer.isEmpty() || name == nullptr) {
      QTest::keyClick(dialog, Qt::Key_Escape);
    } else {
      // The whole path at once, as pasted: typed key by key, the dialog's completion takes
      // over the field.
      name->setText(answer);
      QTest::keyClick(name, Qt::Key_Return);
    }
  } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
    Record({"message", box->windowTitle(), box->text()});
    QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
  }
}

void StartDriver() {
  if (qEnvironmentVariableIsEmpty("PELLOCK_DRIVER_LOG")) return;
  auto* timer = new QTimer(QCoreApplication::instance());
  QObject::connect(timer, &QTimer::timeout, &Answer);
  timer->start(50);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(StartDriver)
