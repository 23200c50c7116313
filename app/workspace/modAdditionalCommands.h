// The additional commands of a model: lines of engine or transport input that the user keeps
// with the model and that the readers keep when they do not understand them, so that they are
// written back unchanged.
#pragma once

#include <string>

#include "model/state.h"

namespace korvane::modAdditionalCommands {

// Keeps the line as an enabled command of the placement (0 after the model file's header, 1
// after "StartElements", 2 and 3 in the transport input) and returns true. A line without
// words is not kept (false). A line whose first word is not "*" adds one to
// UnrecognizedCount. Every line is kept, however many there are: the model file is written
// back with all of them.
bool AddCommand(State& st, const std::string& line, int placement);

// The rows of the additional-commands dialog.
inline constexpr int kDialogRows = 10;
// "Add Command": a new enabled line "*" of placement 0 (not counted as unrecognised), while
// the dialog has a free row; false when it has none.
bool AddCommandRow(State& st);
// "Remove Command": the last line goes; false when there is none.
bool RemoveLastCommand(State& st);

}  // namespace korvane::modAdditionalCommands
