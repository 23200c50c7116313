// The entry points on Qt: a connection made with ConnectEntry runs its slot in the installed
// containment, named after the form, the control and the event, with the signal's arguments
// (as many as the slot takes); without a containment it runs as it is; and the program's
// application object tells what reached Qt's dispatch without passing an entry point.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "platform/ui/entrypoints.h"
#include "platform/ui/programapplication.h"

namespace korvane::platform {
namespace {

// A containment that keeps one number and records what it is told.
class Recorder : public Containment {
 public:
  int state = 0;
  std::vector<std::string> reports;

 protected:
  void Keep(int) override { kept_ = state; }
  void PutBack(int) override { state = kept_; }
  void Report(std::string_view routine, const vb::VbError& error) override {
    reports.push_back(std::string(routine) + " " + std::to_string(error.number()));
  }

 private:
  int kept_ = 0;
};

// Installs a recorder for the test, and takes it away after.
struct Installed {
  Recorder recorder;
  Installed() { InstallContainment(&recorder); }
  ~Installed() { InstallContainment(nullptr); }
};

// A dialog with a few named controls inside a frame that is no form.
struct Dialog {
  QDialog form;
  QWidget frame{&form};
  QPushButton ok{"OK", &frame};
  QLineEdit box{&frame};
  QCheckBox check{&frame};
  Dialog() {
    form.setObjectName("frmElemWell");
    ok.setObjectName("cmdOK");
    box.setObjectName("txtName");
    check.setObjectName("chkLabel");
  }
};

TEST(EntryPoints, ASlotThatThrowsIsContainedAndNamedAfterItsFormControlAndEvent) {
  Installed installed;
  Dialog d;
  ConnectEntry(&d.ok, &QPushButton::clicked, &d.frame, [&] {
    installed.recorder.state = 5;
    vb::Raise(vb::kOverflow);
  });
  ConnectEntry(&d.box, &QLineEdit::textEdited, &d.frame, [](const QString&) { throw std::bad_alloc(); });
  QTimer timer;
  ConnectEntry(&timer, &QTimer::timeout, &d.form, [] { throw 1; });
  d.ok.click();
  emit d.box.textEdited("x");
  QMetaObject::invokeMethod(&timer, "timeout", Qt::DirectConnection);
  EXPECT_EQ(installed.recorder.state, 0);
  EXPECT_EQ(installed.recorder.reports,
            (std::vector<std::string>{"frmElemWell.cmdOK_Click 6", "frmElemWell.txtName_Change 7",
                                      "frmElemWell.QTimer_Timer 51"}));
}

class Receiver : public QObject {
 public:
  std::vector<std::string> calls;
  void Ticked(bool on) { calls.push_back(on ? "ticked on" : "ticked off"); }
  void Clicked() { calls.push_back("clicked"); }
};

TEST(EntryPoints, TheSlotTakesAsManyOfTheSignalsArgumentsAsItHas) {
  Installed installed;
  Dialog d;
  Receiver receiver;
  std::vector<std::string> calls;
  ConnectEntry(&d.check, &QCheckBox::clicked, &receiver, &Receiver::Ticked);
  ConnectEntry(&d.check, &QCheckBox::clicked, &receiver, &Receiver::Clicked);
  ConnectEntry(&d.box, &QLineEdit::textEdited, &receiver,
               [&](const QString& text) { calls.push_back("typed " + text.toStdString()); });
  ConnectEntry(&d.box, &QLineEdit::textEdited, &receiver, [&] { calls.push_back("typed"); });
  d.check.click();
  emit d.box.textEdited("abc");
  EXPECT_EQ(receiver.calls, (std::vector<std::string>{"ticked on", "clicked"}));
  EXPECT_EQ(calls, (std::vector<std::string>{"typed abc", "typed"}));
  EXPECT_TRUE(installed.recorder.reports.empty());
}

TEST(EntryPoints, WithoutAContainmentTheSlotRunsAsItIs) {
  ASSERT_EQ(InstalledContainment(), nullptr);
  Dialog d;
  ConnectEntry(&d.ok, &QPushButton::clicked, &d.form, [] { throw std::runtime_error("not caught"); });
  bool caught = false;
  try {
    // Emitted directly, so that only Qt's signal dispatch (which lets it through) lies between.
    emit d.ok.clicked(false);
  } catch (const std::runtime_error&) {
    caught = true;
  }
  EXPECT_TRUE(caught);
}

TEST(EntryPoints, SignalsGiveTheEventsOfTheRoutines) {
  const std::pair<const char*, const char*> cases[] = {
      {"clicked", "Click"},  {"triggered", "Click"}, {"textEdited", "Change"},      {"timeout", "Timer"},
      {"pressed", "MouseDown"}, {"moved", "MouseMove"}, {"editingFinished", "LostFocus"}, {"idClicked", "IdClicked"},
  };
  for (const auto& [signal, event] : cases) EXPECT_EQ(SignalEvent(signal), event) << signal;
  Dialog d;
  EXPECT_EQ(EntryRoutine(&d.frame, nullptr, "Form_Unload"), "frmElemWell.Form_Unload");
  EXPECT_EQ(EntryRoutine(&d.form, &d.form, "Form_Activate"), "frmElemWell.Form_Activate");
}

// An object whose event handler throws without being an entry point.
class Thrower : public QObject {
 public:
  bool event(QEvent* e) override {
    if (e->type() == QEvent::User) throw std::runtime_error("left a handler");
    return QObject::event(e);
  }
};

TEST(EntryPoints, TheProgramsApplicationIsTheLastResortForAFailureThatReachedQt) {
  ASSERT_NE(qobject_cast<ProgramApplication*>(QCoreApplication::instance()), nullptr)
      << "the window tests run in the program's application object";
  Installed installed;
  installed.recorder.state = 3;
  Thrower thrower;
  thrower.setObjectName("frmProbe");
  QEvent event(QEvent::User);
  EXPECT_FALSE(QCoreApplication::sendEvent(&thrower, &event));
  EXPECT_EQ(installed.recorder.reports, std::vector<std::string>{"frmProbe.User 51"});
}

}  // namespace
}  // namespace korvane::platform
