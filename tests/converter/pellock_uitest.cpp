/*
 * Checks the converter's file dialog and message box, first inside the test process and then in
 * the built program. The in-process tests call QtPellockDialogs directly and answer each modal
 * dialog from a timer queued beforehand. The process tests start pellock on a virtual X server
 * with a driver preloaded: the answer and the log's path reach the driver through environment
 * variables, and what it saw comes back as lines of that log.
 */
#include "ui/qtpellockdialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>

#include "handmade.h"

namespace pellock {
namespace {

TEST(QtPellockDialogs, TheOpenDialogShowsTitleAndFilterAndGivesTheChosenFile) {
  QTemporaryDir folder;
  const QString path = QDir(folder.path()).filePath("roads.shp");
  // The temporary QFile closes at the end of the statement and leaves an empty file behind, so the
  // path names a file that exists.
  QFile(path).open(QIODevice::WriteOnly);
  QString title;
  QStringList filters;
  // Queued before ShowOpen because that call blocks until the dialog closes; the timer fires
  // inside the dialog's own event loop.
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    title = dialog->windowTitle();
    filters = dialog->nameFilters();
    auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(name, nullptr);
    // The whole path at once, as pasted: typed key by key, the dialog's completion takes
    // over the field.
    name->setText(path);
    QTest::keyClick(name, Qt::Key_Return);
  });
  QtPellockDialogs dialogs;
  EXPECT_EQ(dialogs.ShowOpen("Select a shapefile to convert", "ShapeFiles (*.shp)|*.shp"), path.toStdString());
  EXPECT_EQ(title, "Select a shapefile to convert");
  // The filter argument is a description and a pattern parted by a bar; the dialog lists just the
  // description.
  EXPECT_EQ(filters, QStringList{"ShapeFiles (*.shp)"});

  QTimer::singleShot(0, [] { QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Escape); });
  EXPECT_EQ(dialogs.ShowOpen("Select a shapefile to convert", "ShapeFiles (*.shp)|*.shp"), "");
}

TEST(QtPellockDialogs, MessageBoxesCarryTheProgramsTitleAndAnOKButton) {
  QString title, text;
  // Starts at a value the box must not have, so that NoIcon below can come only from the box
  // itself.
  QMessageBox::Icon icon = QMessageBox::Critical;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    title = box->windowTitle();
    text = box->text();
    icon = box->icon();
    EXPECT_EQ(box->buttons().size(), 1);
    QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
  });
  QtPellockDialogs().MsgBox("Shapefile out.bna created");
  EXPECT_EQ(title, "Pellock");
  EXPECT_EQ(text, "Shapefile out.bna created");
  EXPECT_EQ(icon, QMessageBox::NoIcon);
}

// The built program under xvfb, its dialogs answered by the driver loaded into it.
struct PellockProgram : ::testing::Test {
  QTemporaryDir folder;
  // Uses folder, so it must stay declared after it: members are initialised in the order of
  // declaration.
  QString log = QDir(folder.path()).filePath("dialogs.log");

  void SetUp() override {
    if (QStandardPaths::findExecutable("xvfb-run").isEmpty()) GTEST_SKIP() << "xvfb-run not installed";
  }

  // Runs pellock with the arguments; the dialog is answered with answer. The lines of the log.
  QStringList Run(const QString& answer, const QStringList& arguments) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // An inherited platform setting, such as offscreen, would keep pellock off the X server that
    // xvfb-run gives it.
    environment.remove("QT_QPA_PLATFORM");
    environment.insert("PELLOCK_DRIVER_LOG", log);
    environment.insert("PELLOCK_DRIVER_ANSWER", answer);
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    // LD_PRELOAD is set through env, behind xvfb-run, so that the driver is loaded into pellock
    // and not into the X server or the wrapper script; -a picks a free display number.
    process.start("xvfb-run", QStringList{"-a", "env", QString("LD_PRELOAD=") + PELLOCK_DRIVER, PELLOCK_BIN} + arguments);
    EXPECT_TRUE(process.waitForFinished(60000)) << process.readAll().toStdString();
    EXPECT_EQ(process.exitCode(), 0) << process.readAll().toStdString();
    QFile file(log);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
    QStringList lines = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    // The driver appends to its log, so without this a second Run in the same test would also
    // return the lines of the first.
    file.remove();
    return lines;
  }
};

TEST_F(PellockProgram, WritesTheChosenShapefileToThePathOfItsCommandLine) {
  testing::HandMadeShapefile file;
  file.type = tovel::shapefile::kPolyLine;
  file.Add(testing::PartsContent(file.type, {0}, {{1, 2}, {3, -4.5}}));
  const QString shp = QString::fromStdString(file.Write(folder.path().toStdString() + "/roads").string());
  // Blanks in both the folder and the file name: split, the end of this path arrives as "my",
  // "model/converted" and "basemap.bna", which the program has to join again.
  const QString output = QDir(folder.path()).filePath("my model/converted basemap.bna");
  QDir(folder.path()).mkdir("my model");

  // As the interactive program starts it: the path unquoted, so cut at its blanks.
  const QStringList lines = Run(shp, output.split(' '));
  EXPECT_EQ(lines, (QStringList{"dialog\tSelect a shapefile to convert\tShapeFiles (*.shp)",
                                "message\tPellock\tShapefile " + output + " created"}));
  QFile bna(output);
  ASSERT_TRUE(bna.open(QIODevice::ReadOnly));
  // The two points give the count -2, and a blank stands where a positive number has no sign. The
  // file is opened without Text so that the line ends are compared as written.
  EXPECT_EQ(bna.readAll(), QByteArray("\"poly\" ,\" 1\" ,-2\r\n 1, 2\r\n 3,-4.5\r\n"));
}

TEST_F(PellockProgram, EndsWithoutAMessageOrAFileWhenTheDialogIsCancelled) {
  const QString output = QDir(folder.path()).filePath("out.bna");
  // An empty answer makes the driver press Escape; a message box would have added a second line to
  // the log.
  EXPECT_EQ(Run("", {output}), QStringList{"dialog\tSelect a shapefile to convert\tShapeFiles (*.shp)"});
  EXPECT_FALSE(QFile::exists(output));

  const QString missing = QDir(folder.path()).filePath("missing.shp");
  EXPECT_EQ(Run(missing, {output}), (QStringList{"dialog\tSelect a shapefile to convert\tShapeFiles (*.shp)",
                                                 "message\tPellock\tShapefile " + missing + " does not exist"}));
}

}  // namespace
}  // namespace pellock
