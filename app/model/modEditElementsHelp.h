// What an element type is and what the map expects next: the help of a type (the program's
// manual when it is there, otherwise a short description in a message box) and the one-line
// hint of the current activity in the main window's status bar.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "model/modelstate.h"

namespace korvane::modEditElements {

// The manual of the interactive program, in the program folder.
inline constexpr std::string_view kProgramManual = "KorvaneManual.pdf";
std::filesystem::path ProgramManualPath(const ModelState& st);

// The manual's topic of the type ("Rivers", "Lakes", ...); empty for a type without one.
std::string_view ElementHelpTopic(int typeId);
// Opens the manual with the desktop's viewer; when the manual is missing or no viewer starts,
// shows the type's description, or nothing for a type without one.
void ShowElementHelp(const ModelState& st, int typeId);

// The hint of an activity: mode 0 idle; 1 creating and 2 modifying an element of type
// `subject` (flag chooses between the two head-observation hints); 3 the map window's screen
// mode `subject`; 4 to 10 the dialogs and the welcome. Empty when there is none.
std::string StatusHintText(const ModelState& st, int subject, int mode, bool flag);
// Shows StatusHintText in the status bar's hint panel (an empty text clears it).
void SetStatusHint(const ModelState& st, int subject, int mode, bool flag);
// After a dialog closes: the creation hint of the type, or while an existing element is being
// edited the hint of the editing mode.
void ShowModeHint(const ModelState& st, int typeId);

}  // namespace korvane::modEditElements
