/*
 * Opens read-only viewers on files and hands a file over to an outside program for editing.
 * ViewFile picks a caption from the end of the path, takes the next place in the cascade and
 * passes both to the documents window interface, then returns the focus to the map. The cascade
 * position lives in the main window's form state, so it carries over from one viewer to the next.
 * Resize and EditButtonCaption only compute values, while EditDocument acts on the file.
 */
#include "workspace/frm_Document.h"

#include <algorithm>

#include "common/messages.h"
#include "common/modFileManagement.h"
#include "model/frm_GraphicsWindowInterface.h"
#include "platform/shell.h"
#include "workspace/frm_DocumentInterface.h"

namespace korvane {

namespace {

bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// The same, letters compared without regard to case: the menus open "debug.out" and
// "errors.dat" in lower case, as the engine writes them.
bool EndsWithIgnoringCase(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && modFileManagement::EqualIgnoringCase(text.substr(text.size() - end.size()), end);
}

}  // namespace

namespace modFileManagement {

std::string ViewerCaption(const CommonState& st, std::string_view path) {
  struct Caption {
    const char* ending;
    std::string caption;
  };
  // The first match wins and only the end of the path counts, so "run2head.dat" is a "Head
  // Observation File". A general ending such as ".dat" would have to stand after the specific
  // names.
  const Caption captions[] = {
      {"tovel.dat", "Input file"},
      {".fwl", st.AppTitle + " Input File"},
      {".kwo", st.AppTitle + " Observations File"},
      {"brantle.dat", "Brantle Input file"},
      {".brl", "Brantle Input file"},
      {".grd", "Surfer Grid file"},
      {".bna", "Atlas Boundary file"},
      {"Debug.out", "Engine Debugging File"},
      {"Errors.dat", "Tovel Flow Model Errors File"},
      {"Extract.dat", "Tovel Flow Model Extraction File"},
      {"Forces.dat", "Tovel Force Data File"},
      {"LagrangeCovar.dat", "Tovel Statistics File"},
      {"Head.dat", "Head Observation File"},
      {".csv", "Comma-delimited Data File"},
  };
  for (const Caption& c : captions)
    if (EndsWithIgnoringCase(path, c.ending)) return c.caption;
  return st.AppTitle + " Text Viewer";
}

void ViewFile(WorkspaceAreaState& st, const std::filesystem::path& path) {
  const std::string text = path.string();
  const std::string caption = ViewerCaption(st, text);
  // Taken before the file is checked, so a missing file uses up a cascade step too.
  const platform::TwipsRect place = frm_Document::NextPlacement(st);
  if (!FileExists(path)) {
    MsgBox(st, "The file (" + text + ") does not exist.", platform::mb::OKOnly);
  } else if (st.windows.documents != nullptr) {
    st.windows.documents->OpenDocument(caption, ResolveFileName(path), place);
  }
  frm_GraphicsWindowInterface* map = st.windows.graphicsWindow;
  if (map != nullptr) {
    map->BringToFront();
    map->SetFocus();
  }
}

}  // namespace modFileManagement

namespace frm_Document {

// Each call advances the cascade, so call it once per viewer. With the map at left 1000, top 500,
// 8000 wide and 6000 high, and the main window at left 0, 15000 wide, step 2 gives left 9000, top
// 1200, width 5900 and height 5300. The lower edge stays at 6500 on every step.
platform::TwipsRect NextPlacement(WorkspaceAreaState& st) {
  int& step = st.forms.mainWindow.DocumentCascadeStep;
  const int k = step;
  step = (k + 1) % 6;
  const platform::TwipsRect m =
      st.windows.graphicsWindow != nullptr ? st.windows.graphicsWindow->Placement() : platform::TwipsRect{};
  const platform::TwipsRect f =
      st.windows.mainWindow != nullptr ? st.windows.mainWindow->Placement() : platform::TwipsRect{};
  return {m.left + m.width, m.top + 350 * k, (f.width + f.left) - (m.width + m.left) - 100, m.height - 350 * k};
}

Layout Resize(int width, int height) {
  Layout layout;
  // In a window of 10000 by 8000 the text box is 9750 by 6600 and ends at 7000, where the button
  // begins.
  layout.text = {100, 400, std::max(0, width - 250), std::max(0, height - 400 - 1000)};
  layout.button = {100, std::max(0, height - 1000), layout.text.width, 375};
  return layout;
}

std::string EditButtonCaption(std::string_view documentName) {
  // The case counts, so "data.CSV" gets Notepad; EditDocument makes the same test, and the two
  // must change together to keep the caption true.
  return EndsWith(documentName, "csv") ? "Open in Excel" : "Open in Notepad";
}

void EditDocument(WorkspaceAreaState& st, const std::string& documentName) {
  if (const ModelRecord* model = st.workspace.ActiveModel()) {
    const std::string modelFile = (std::filesystem::path(model->Location) / (model->Name + ".fwl")).string();
    // The full path is compared as text, and with no active model no file is refused.
    if (documentName == modelFile) {
      MsgBox(st, "Cannot edit the active model input file while the model is open in " + st.AppTitle,
             platform::mb::OKOnly | platform::mb::Exclamation);
      return;
    }
  }
  if (st.platform.shell == nullptr) return;
  // The path is the program's one argument: no shell reads it, so blanks and quotes stay as
  // they are. Whether the program starts is not looked at.
  const std::string program = EndsWith(documentName, "csv") ? "excel" : "notepad";
  st.platform.shell->StartProgram(program, {documentName}, std::filesystem::path(documentName).parent_path());
}

}  // namespace frm_Document

}  // namespace korvane
