// The text viewer: one read-only window per file shown, cascading to the right of the map
// window, with a button that opens the file in the desktop's editor (or spreadsheet for
// comma-separated files) but refuses the active model's own model file.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/twips.h"
#include "workspace/workspaceforms.h"

namespace korvane::modFileManagement {

// The caption of a viewer of the file, by the end of its name (compared with its case).
std::string ViewerCaption(const CommonState& st, std::string_view path);
// Opens a new viewer on the file; a missing file gives "The file (<path>) does not exist." and
// no window. The map window comes to the front afterwards.
void ViewFile(WorkspaceAreaState& st, const std::filesystem::path& path);

}  // namespace korvane::modFileManagement

namespace korvane::frm_Document {

// The place of the next viewer: right of the map window and below the previous one, six
// viewers in a row each 350 twips lower, the seventh at the top again.
platform::TwipsRect NextPlacement(WorkspaceAreaState& st);
// The layout inside a viewer of the given size: the text box and the button (sizes kept at zero
// or more however small the window).
struct Layout {
  platform::TwipsRect text;
  platform::TwipsRect button;
};
Layout Resize(int width, int height);
// "Open in Excel" for a name ending exactly in "csv", else "Open in Notepad".
std::string EditButtonCaption(std::string_view documentName);
// The button: the active model's model file is refused with a warning; a file ending in "csv"
// goes to the spreadsheet, any other file to the editor, each with the path as its one argument.
void EditDocument(WorkspaceAreaState& st, const std::string& documentName);

}  // namespace korvane::frm_Document
