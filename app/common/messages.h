// Message boxes with the program's title, the input box, and the program's one error handler:
// a routine runs under RunGuarded, and whatever it throws ends it with one message box.
#pragma once

#include <exception>
#include <string>
#include <utility>

#include "common/commonstate.h"
#include "platform/dialogs.h"
#include "platform/vbruntime.h"

namespace korvane {

// A message box titled with the program's title unless a title is given. Without a dialog
// service (a headless run) nothing shows and the default button answers.
platform::Answer MsgBox(const CommonState& st, const std::string& text, int flags = platform::mb::OKOnly,
                        const std::string& title = "");

// The input box; an empty text when cancelled or without a dialog service.
std::string InputBox(const CommonState& st, const std::string& prompt, const std::string& title,
                     const std::string& defaultText = "");

// The open-file dialog and the folder choice; an empty text when cancelled or without a
// dialog service.
std::string OpenFileDialog(const CommonState& st, const platform::OpenFileRequest& request);
std::string SaveFileDialog(const CommonState& st, const platform::OpenFileRequest& request);
std::string ChooseFolder(const CommonState& st, const std::string& title, const std::string& initialFolder);

// "An Error has occured in routine <routine>. Please contact <support contact>".
std::string RoutineErrorText(const CommonState& st, const std::string& routine);
// The same with the error on a line of its own, as the run-time names it:
// "Run-time error '9': Subscript out of range".
std::string RoutineErrorText(const CommonState& st, const std::string& routine, const vb::VbError& error);

// Runs the routine; when it throws, shows `message` in an OK message box and returns false.
template <class Routine>
bool RunGuarded(const CommonState& st, const std::string& message, Routine&& routine) {
  try {
    std::forward<Routine>(routine)();
    return true;
  } catch (const std::exception&) {
    MsgBox(st, message, platform::mb::OKOnly);
    return false;
  }
}

}  // namespace korvane
