/*
 * Runs the message, input and file dialogs for real and compares what they answer with the button,
 * text or path chosen. The dialog calls block until their window closes, so those tests first
 * queue a zero-delay timer; the dialog's own event loop fires it, and its lambda finds the window
 * as the active modal widget, looks at it and closes it. The timer must therefore be started
 * before the call. The flag and filter translations are plain functions and are tested by value.
 */
#include "platform/ui/qtdialogs.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace korvane::platform {
namespace {

TEST(QtDialogs, FlagsChooseButtonsIconAndDefault) {
  struct Case {
    int flags;
    QMessageBox::StandardButtons buttons;
    QMessageBox::Icon icon;
    QMessageBox::StandardButton defaultButton;
  };
  for (const Case& c : {
           // With no default button flag the first button of the set is the default, here OK.
           Case{mb::OKOnly, QMessageBox::Ok, QMessageBox::NoIcon, QMessageBox::Ok},
           Case{mb::OKCancel + mb::Exclamation, QMessageBox::Ok | QMessageBox::Cancel,
                QMessageBox::Warning, QMessageBox::Ok},
           Case{mb::YesNo + mb::Question + mb::DefaultButton2, QMessageBox::Yes | QMessageBox::No,
                QMessageBox::Question, QMessageBox::No},
           Case{mb::YesNoCancel + mb::DefaultButton3,
                QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::NoIcon,
                QMessageBox::Cancel},
           Case{mb::AbortRetryIgnore + mb::Critical,
                QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore,
                QMessageBox::Critical, QMessageBox::Abort},
           Case{mb::RetryCancel + mb::Information, QMessageBox::Retry | QMessageBox::Cancel,
                QMessageBox::Information, QMessageBox::Retry},
       }) {
    EXPECT_EQ(ButtonsOf(c.flags), c.buttons) << c.flags;
    EXPECT_EQ(IconOf(c.flags), c.icon) << c.flags;
    EXPECT_EQ(DefaultButtonOf(c.flags), c.defaultButton) << c.flags;
    // Both ways to the default must agree: from the flags straight to an answer, and through the
    // Qt button.
    EXPECT_EQ(AnswerOf(DefaultButtonOf(c.flags)), DefaultAnswer(c.flags)) << c.flags;
  }
}

TEST(QtDialogs, MessageBoxShowsTheTextAndAnswersWithTheButtonPressed) {
  QtDialogs dialogs;
  QString seenText, seenTitle;
  // Captures locals by reference, which holds because the timer fires inside the MessageBox call
  // below.
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    seenText = box->text();
    seenTitle = box->windowTitle();
    box->button(QMessageBox::No)->click();
  });
  EXPECT_EQ(dialogs.MessageBox("Delete the lake?", mb::YesNo + mb::Question, "Korvane"), Answer::No);
  EXPECT_EQ(seenText, "Delete the lake?");
  EXPECT_EQ(seenTitle, "Korvane");
}

TEST(QtDialogs, InputBoxGivesTheTextOrEmptyWhenCancelled) {
  QtDialogs dialogs;
  QTimer::singleShot(0, [] {
    auto* box = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->labelText(), "Input number of partitions for each polyline segment");
    box->setTextValue("4");
    box->accept();
  });
  EXPECT_EQ(dialogs.InputBox("Input number of partitions for each polyline segment",
                             "Discretize Polyline", ""),
            "4");
  QTimer::singleShot(0, [] {
    auto* box = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    box->setTextValue("7");
    box->reject();
  });
  // Neither the 7 typed before cancelling nor the proposed 3 comes back.
  EXPECT_EQ(dialogs.InputBox("prompt", "title", "3"), "");
}

TEST(QtDialogs, FileFiltersShowEachNameWithItsPattern) {
  // A name that already shows its pattern stays as it is. Otherwise the pattern is added in
  // brackets, as in tovel (tovel), with semicolons turned into the spaces Qt expects.
  EXPECT_EQ(NameFiltersOf("Data Files (*.dat)|*.dat|All Files (*.*)|*.*|"),
            (QStringList{"Data Files (*.dat)", "All Files (*.*)"}));
  EXPECT_EQ(NameFiltersOf("tovel|tovel|"), (QStringList{"tovel (tovel)"}));
  EXPECT_EQ(NameFiltersOf("Grids|*.grd;*.asc|"), (QStringList{"Grids (*.grd *.asc)"}));
  EXPECT_TRUE(NameFiltersOf("").isEmpty());
}

TEST(QtDialogs, OpenFileGivesTheChosenPathOrEmptyWhenCancelled) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString path = QDir(folder.path()).filePath("model.fwl");
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  OpenFileRequest request;
  request.title = "Load Input File";
  request.filter = "Data Files (*.dat)|*.dat|Korvane input files (*.fwl)|*.fwl|";
  // Counts from 1, so 2 preselects the second pair, the *.fwl filter checked below.
  request.filterIndex = 2;
  request.initialFolder = folder.path().toStdString();

  QtDialogs dialogs;
  QString title, filter;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    title = dialog->windowTitle();
    filter = dialog->selectedNameFilter();
    dialog->selectFile(path);
    // The cast is needed because accept is protected in QFileDialog but public in QDialog; the
    // virtual call still reaches the override.
    static_cast<QDialog*>(dialog)->accept();  // QFileDialog's own accept takes the selection
  });
  EXPECT_EQ(dialogs.OpenFile(request), path.toStdString());
  EXPECT_EQ(title, "Load Input File");
  EXPECT_EQ(filter, "Korvane input files (*.fwl)");

  QTimer::singleShot(0, [] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    dialog->reject();
  });
  // Cancelling gives an empty path even with a folder and a filter set in the request.
  EXPECT_EQ(dialogs.OpenFile(request), "");
}

}  // namespace
}  // namespace korvane::platform
