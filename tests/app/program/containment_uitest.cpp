// The program as app/main.cpp starts it, on the Valley example, with an operation behind each
// kind of entry point made to fail: a menu item (Execute > Check Model), a button of the map's
// side panel (the tracking duration), a dialog's button (Track in the tracking options), a
// click on the map (a well in the capture-zone mode) and a timer (the engine progress window's
// polling). The operation is a platform service that the test gives the program: it changes
// the model, as a command half done does, and throws a run-time error, an allocation failure,
// a standard exception or an int. After each the program runs on, shows the routine's error
// message, and saves the model as it saved it before.
#include <filesystem>
#include <algorithm>
#include <functional>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "../workspace/windowdriver.h"
#include "mapwindow/ui/frm_GraphicsWindow.h"
#include "model/modElementRecords.h"
#include "platform/shell.h"
#include "program/ui/korvaneapplication.h"
#include "qt/programharness.h"
#include "runs/ui/frmEngine_ProgressWindow.h"
#include "scratch.h"
#include "scripteddialogs.h"
#include "workspace/ui/frm_Main.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;

struct Fault {
  const char* name;
  std::function<void()> raise;
  std::string error;  // the error's line of the message
};

const std::vector<Fault>& Faults() {
  static const std::vector<Fault> faults = {
      {"run-time error", [] { vb::Raise(vb::kSubscriptOutOfRange); }, "Run-time error '9': Subscript out of range"},
      {"allocation failure", [] { throw std::bad_alloc(); }, "Run-time error '7': Out of memory"},
      {"standard exception", [] { throw std::runtime_error("grid too large"); }, "Run-time error '51': grid too large"},
      {"other exception", [] { throw 17; }, "Run-time error '51': Internal error"},
  };
  return faults;
}

// Message boxes and input boxes as scripted, except that the first one whose text holds the
// trigger (any one for an empty trigger) runs the failure instead of showing.
class FaultingDialogs : public doubles::ScriptedDialogs {
 public:
  void Arm(const std::string& trigger, std::function<void()> failure) {
    trigger_ = trigger;
    failure_ = std::move(failure);
  }
  bool Armed() const { return failure_ != nullptr; }
  platform::Answer MessageBox(const std::string& text, int flags, const std::string& title) override {
    Fail(text);
    return ScriptedDialogs::MessageBox(text, flags, title);
  }
  std::string InputBox(const std::string& prompt, const std::string& title, const std::string& defaultText) override {
    Fail(prompt);
    return ScriptedDialogs::InputBox(prompt, title, defaultText);
  }

 private:
  void Fail(const std::string& text) {
    if (failure_ == nullptr || text.find(trigger_) == std::string::npos) return;
    const std::function<void()> failure = std::move(failure_);
    failure_ = nullptr;
    failure();
  }
  std::string trigger_;
  std::function<void()> failure_;
};

// An engine that has ended at once; its first answer to whether it runs may run a failure.
class EndedEngine : public platform::RunningProgram {
 public:
  explicit EndedEngine(std::function<void()> failure) : failure_(std::move(failure)) {}
  bool Running() override {
    if (failure_ != nullptr) {
      const std::function<void()> failure = std::move(failure_);
      failure_ = nullptr;
      failure();
    }
    return false;
  }

 private:
  std::function<void()> failure_;
};

class EngineShell : public platform::Shell {
 public:
  std::function<void()> failure;  // handed to the next engine started
  bool OpenDocument(const fs::path&) override { return true; }
  std::unique_ptr<platform::RunningProgram> StartWatched(const fs::path&, const std::vector<std::string>&,
                                                         const fs::path&) override {
    return std::make_unique<EndedEngine>(std::exchange(failure, nullptr));
  }
};

struct ContainmentWalk : ::testing::Test {
  testing_support::ScratchFolder scratch{false};
  fs::path program = scratch.path() / "program";
  fs::path folder = scratch.path() / "models" / "Valley";
  FaultingDialogs dialogs;
  EngineShell shell;
  std::unique_ptr<KorvaneApplication> korvane;

  ContainmentWalk() {
    fs::create_directories(program);
    fs::create_directories(folder);
    for (const char* file : {"Valley.fwl", "Valley.brl"})
      fs::copy_file(fs::path(KORVANE_EXAMPLES_DIR) / "Valley" / file, folder / file);
    testing_support::writeFile(program / "tovel", "#!/bin/sh\n");
    korvane = std::make_unique<KorvaneApplication>(program_tests::TestOptions(program, &dialogs, &shell));
    korvane->Start("\"" + (folder / "Valley.fwl").string() + "\"");
    main().show();
  }
  State& st() { return korvane->state(); }
  frm_Main& main() { return korvane->mainWindow(); }
  frm_GraphicsWindow& map() { return *korvane->mapWindow(); }

  // The model's files as File > Save Model writes them; the one line that every save writes
  // anew, the time of the save, is left out.
  std::string Saved() {
    program_tests::ChooseMenu(main(), "mnuFileControl", 2);
    std::string files;
    for (const char* name : {"Valley.fwl", "tovel.dat", "Valley.brl"}) {
      files += std::string("== ") + name + "\n";
      for (const std::string& line : testing_support::readLines(folder / name))
        if (line.find("KRVN edited_:") == std::string::npos) files += line + "\n";
    }
    return files;
  }
  // What the failing operation does before it throws: a command's changes, half made.
  std::function<void()> Failure(const Fault& fault) {
    return [this, raise = fault.raise] {
      State& s = st();
      s.model.Wells[0].X += 1000.0;
      s.model.Aquifer.Conductivity *= 3.0;
      modElementRecords::AppendRecord(s, ElementType::Well);
      s.workspace.Models.push_back(ModelRecord{});
      raise();
    };
  }
  // Runs the action under each fault in turn: each time the program runs on, shows the
  // routine's message once and saves the model as before.
  void Walk(const std::string& routine, const std::function<void(const Fault&)>& action) {
    const std::string before = Saved();
    const int wells = st().model.Wells.Count();
    for (const Fault& fault : Faults()) {
      SCOPED_TRACE(fault.name);
      const std::size_t shown = dialogs.Messages().size();
      action(fault);
      EXPECT_FALSE(dialogs.Armed()) << "the failing operation was not reached";
      const std::vector<std::string> all = dialogs.Messages();
      const std::vector<std::string> messages(all.begin() + static_cast<std::ptrdiff_t>(shown), all.end());
      const std::string expected = "An Error has occured in routine " + routine + ". Please contact " +
                                   st().SupportContact + "\r\n" + fault.error;
      EXPECT_EQ(std::count(messages.begin(), messages.end(), expected), 1) << ::testing::PrintToString(messages);
      EXPECT_TRUE(main().isVisible());
      EXPECT_EQ(st().model.Wells.Count(), wells);
      EXPECT_EQ(st().workspace.Models.size(), 1u);
      EXPECT_EQ(Saved(), before);
    }
  }
};

TEST_F(ContainmentWalk, AMenuItem) {
  Walk("frm_Main.mnuCheckModel_Click", [this](const Fault& fault) {
    dialogs.Arm("", Failure(fault));
    program_tests::ChooseMenu(main(), "mnuCheckModel");
  });
}

TEST_F(ContainmentWalk, AButtonOfTheMapsPanel) {
  auto* duration = qobject_cast<QAbstractButton*>(map().controlWidget("cmdDuration"));
  ASSERT_NE(duration, nullptr);
  ASSERT_TRUE(duration->isEnabled());
  Walk("frm_GraphicsWindow.cmdDuration_Click", [&](const Fault& fault) {
    dialogs.Arm("particle tracking duration", Failure(fault));
    QTest::mouseClick(duration, Qt::LeftButton);
  });
}

TEST_F(ContainmentWalk, ADialogsButton) {
  Walk("frmEngine_Tracking.cmdTrack_Click", [this](const Fault& fault) {
    dialogs.Arm("", Failure(fault));
    window_tests::OnModal("frmEngine_Tracking", [](QWidget* modal) {
      // Without a solution, Track tells so: the failing box. The dialog stays, and is closed.
      window_tests::Click(modal->findChild<QPushButton*>("cmdTrack"));
      static_cast<QDialog*>(modal)->reject();
    });
    program_tests::ChooseMenu(main(), "mnuTrack");
  });
}

TEST_F(ContainmentWalk, AClickOnTheMap) {
  const WellRecord well = st().model.Wells[0];
  ASSERT_FALSE(well.CaptureZone);
  auto* captureZone = qobject_cast<QAbstractButton*>(map().controlWidget("cmdCaptZone"));
  ASSERT_NE(captureZone, nullptr);
  Walk("frm_GraphicsWindow.picMain_MouseDown", [&](const Fault& fault) {
    QTest::mouseClick(captureZone, Qt::LeftButton);
    ASSERT_EQ(map().ScreenMode, 5);
    // The click switches the well's capture zone on and asks for its particles: the failing box.
    dialogs.Arm("Num. Of Particles", Failure(fault));
    const platform::QtPicture& picture = map().picMain()->picture();
    const platform::PictureScale s = picture.Scale();
    const QPoint at(static_cast<int>((well.X - s.left) / s.width * picture.PixelWidth()),
                    static_cast<int>((well.Y - s.top) / s.height * picture.PixelHeight()));
    QTest::mouseClick(map().picMain(), Qt::LeftButton, {}, at);
    EXPECT_FALSE(st().model.Wells[0].CaptureZone);
    EXPECT_EQ(map().ScreenMode, 0) << "a failed click leaves the map idle";
  });
}

TEST_F(ContainmentWalk, ATimer) {
  frmEngine_ProgressWindow& progress = korvane->program().engineProgress();
  // Output > Generate Contours runs the engine, which has ended at once; its window is closed
  // once the run is over.
  const auto grid = [&] {
    auto* closer = new QTimer;
    closer->setInterval(5);
    QObject::connect(closer, &QTimer::timeout, [&progress, closer] {
      if (QApplication::activeModalWidget() != &progress || progress.run() == nullptr || !progress.run()->Finished())
        return;
      closer->stop();
      closer->deleteLater();
      progress.cmdClose()->click();
    });
    closer->start();
    program_tests::ChooseMenu(main(), "mnuGrid");
  };
  // A run without a failure first: the save after it is the one to keep.
  grid();
  Walk("frmEngine_Progress.Timer1_Timer", [&](const Fault& fault) {
    shell.failure = Failure(fault);
    grid();
    EXPECT_FALSE(shell.failure) << "the engine was not started";
  });
}

}  // namespace
}  // namespace korvane
