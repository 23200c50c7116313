#include "platform/ui/qtdialogs.h"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>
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
    EXPECT_EQ(AnswerOf(DefaultButtonOf(c.flags)), DefaultAnswer(c.flags)) << c.flags;
  }
}

TEST(QtDialogs, MessageBoxShowsTheTextAndAnswersWithTheButtonPressed) {
  QtDialogs dialogs;
  QString seenText, seenTitle;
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
  EXPECT_EQ(dialogs.InputBox("prompt", "title", "3"), "");
}

}  // namespace
}  // namespace korvane::platform
