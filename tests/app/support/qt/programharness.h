// The program as app/main.cpp starts it, for the program's window tests: the options that put
// it in a scratch program folder, with the message boxes, input boxes and file dialogs scripted
// (and, when given, the shell recorded) and no wait at the splash. Only these platform
// services differ from the program that main starts; the wiring is the program's own.
#pragma once

#include <filesystem>

#include "program/ui/korvaneapplication.h"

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

}  // namespace korvane::program_tests
