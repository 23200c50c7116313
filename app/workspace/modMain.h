// The start of the program: the program-wide flags and defaults, the settings file, the empty
// map, the main window and the splash, and the model named on the command line.
#pragma once

#include <string>

#include "model/state.h"

namespace korvane::modMain {

// What the start does with the program's windows: create the long-lived ones, put the
// picture on the File menu's "Model Creation Wizard..." entry, show the main window, and show
// the splash window modally (it closes itself).
class ProgramWindowsInterface {
 public:
  virtual ~ProgramWindowsInterface() = default;
  virtual void CreateWindows() = 0;
  virtual void SetMenuBitmap() = 0;
  virtual void ShowMainWindow() = 0;
  virtual void ShowSplash() = 0;
};

// The version the splash window and the about box show.
inline constexpr const char* kVersion = "1.04";

// Starts the program in the program folder already set in the state (ProgramFolder): an
// empty model with the new-model defaults (engine Ferrow), the settings of the settings file,
// model controls disabled and the welcome hint, then the main window and the splash, then the
// model of the command line (the whole text after the program's name). A run-time error ends
// the start with one message; the windows already shown stay.
void Main(State& st, const std::string& commandLine, ProgramWindowsInterface* windows);

// The command line: one model file path, a double quote at its start and one at its end each
// removed; a path ending in "fwl" opens, one ending in "brl" or "kwo" opens the "fwl" file of
// the same name (the ending compared with its case); a missing path or another ending is
// refused with a message. An empty command line does nothing.
void ProcessCommandLine(State& st, std::string commandLine);

// The message of a run-time error in the start.
std::string MainErrorText(const State& st, int number, const std::string& description);

}  // namespace korvane::modMain
