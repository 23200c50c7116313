// The program as app/main.cpp starts it, for the program's window tests: the options that put
// it in a scratch program folder, with the message boxes, input boxes and file dialogs scripted
// (and, when given, the shell recorded) and no wait at the splash. Only these platform
// services differ from the program that main starts; the wiring is the program's own.
#pragma once

#include <filesystem>

#include <QAction>

#include <gtest/gtest.h>

#include "program/ui/korvaneapplication.h"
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

}  // namespace korvane::program_tests
