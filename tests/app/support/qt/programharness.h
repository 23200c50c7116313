// The program as app/main.cpp starts it, for the program's window tests: the options that put
// it in a scratch program folder, with the message boxes, input boxes and file dialogs scripted
// (and, when given, the shell recorded) and no wait at the splash. Only these platform
// services differ from the program that main starts; the wiring is the program's own.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include <QAction>

#include <gtest/gtest.h>

#include "program/ui/korvaneapplication.h"
#include "scratch.h"
#include "scripteddialogs.h"
#include "workspace/ui/frm_Main.h"

namespace korvane::program_tests {

inline ProgramOptions TestOptions(const std::filesystem::path& programFolder, platform::Dialogs* dialogs,
                                  platform::Shell* shell = nullptr) {
  ProgramOptions options;
  options.programFolder = programFolder;
  options.splashMilliseconds = 0;
  options.dialogs = dialogs;
  options.shell = shell;
  return options;
}

// Chooses an item of the frame's menus as a click does: the item must exist and be enabled.
inline void ChooseMenu(frm_Main& frame, const char* control, int index = -1) {
  QAction* action = frame.menuAction(control, index);
  ASSERT_NE(action, nullptr) << control;
  ASSERT_TRUE(action->isEnabled()) << control;
  action->trigger();
}

// The program in a scratch folder: its program folder and the models' folder beside it, the
// scripted dialogs, and the program once started.
struct ProgramFixture : ::testing::Test {
  testing_support::ScratchFolder scratch{false};
  std::filesystem::path program = scratch.path() / "program";
  std::filesystem::path models = scratch.path() / "models";
  doubles::ScriptedDialogs dialogs;
  std::unique_ptr<KorvaneApplication> korvane;

  ProgramFixture() {
    std::filesystem::create_directories(program);
    std::filesystem::create_directories(models);
  }
  // Starts the program (again, after the one running has gone) on a command line, with new
  // models made in the models' folder, and shows its frame.
  void StartProgram(const std::string& commandLine) {
    korvane.reset();
    korvane = std::make_unique<KorvaneApplication>(TestOptions(program, &dialogs));
    korvane->Start(commandLine);
    st().workspace.DefaultModelDirectory = models;
    main().show();
  }
  State& st() { return korvane->state(); }
  frm_Main& main() { return korvane->mainWindow(); }
  void Menu(const char* control, int index = -1) { ChooseMenu(main(), control, index); }
};

}  // namespace korvane::program_tests
