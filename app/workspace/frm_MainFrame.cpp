/*
 * Fits the main window to the shared state `st` and keeps no data of its own. Load and Resize pass
 * commands on to the map and tree windows, whose pointers may be null and are tested before use.
 * QueryUnload asks and saves first and cleans up last, so that a close given up halfway leaves the
 * session as it was.
 */
#include "workspace/frm_MainFrame.h"

#include <algorithm>

#include "common/messages.h"
#include "model/frm_GraphicsWindowInterface.h"
#include "model/frm_ObjectManagerInterface.h"
#include "model/modEditElementsHelp.h"
#include "modelfile/frmModelManagerInterface.h"
#include "modelfile/modModelFolderFiles.h"
#include "workspace/frm_MainMenu.h"
#include "workspace/modIniFile.h"
#include "modelfile/modCreateInput.h"

namespace korvane::frm_MainFrame {

void Load(WorkspaceAreaState& st) {
  // LoadMenu resets item states to the table's, so a menu that is already filled is left alone.
  if (st.forms.mainWindow.Menu.empty()) frm_MainMenu::LoadMenu(st);
  if (st.windows.graphicsWindow != nullptr) st.windows.graphicsWindow->BringToFront();
  modEditElements::SetStatusHint(st, 0, 7, false);
}

int Resize(WorkspaceAreaState& st, const platform::TwipsRect& f) {
  frm_GraphicsWindowInterface* map = st.windows.graphicsWindow;
  if (map != nullptr) {
    map->SetHeight(std::max(1, std::min(map->Placement().height, f.height - 1040)));
    map->SetWidth(std::min(map->Placement().width, f.width - 200));
    // Read again after the two setters, because the tree is placed against the map's new size.
    const platform::TwipsRect m = map->Placement();
    if (st.windows.objectManager != nullptr) {
      // With a frame 12000 wide at 0 and a map 8000 wide at 0 the room is 3760 and is used as it
      // is; a room of 1500 would give 2000.
      const int room = (f.left + f.width) - (m.left + m.width) - 240;
      st.windows.objectManager->Place({m.left + m.width, m.top, std::min(std::max(room, 2000), 5000), m.height});
    }
  }
  // The fixed panels take 3100, so a frame 12000 wide leaves 12000 - 3100 - 600 = 8300.
  return std::max(1, f.width - (kPanelWidths[0] + kPanelWidths[1] + kPanelWidths[2]) - 600);
}

bool QueryUnload(WorkspaceAreaState& st) {
  auto& models = st.workspace.Models;
  // A model whose files hold what a save would write has nothing to lose: no question then.
  if (!models.empty() && !modCreateInput::SavedFilesCurrent(st)) {
    const ModelRecord* active = st.workspace.ActiveModel();
    const std::string name = active != nullptr ? active->Name : std::string();
    const platform::Answer answer =
        MsgBox(st, "Do you wish to save " + name + "?", platform::mb::YesNoCancel | platform::mb::Question);
    if (answer == platform::Answer::Cancel) return false;
    // A save that fails has been reported by the writer; the program stays, so no edit is lost.
    if (answer == platform::Answer::Yes && !modFileManagement::WriteModelFiles(st, true)) return false;
  }
  // Reached only after the last way to stay open, so a cancelled close has released no screenshot.
  if (st.windows.modelManager != nullptr)
    for (int i = static_cast<int>(models.size()) - 1; i >= 0; --i) st.windows.modelManager->ReleaseScreenShot(i);
  modIniFile::SaveSessionSettings(st);
  return true;
}

void PanelClick(WorkspaceAreaState& st, int panel) {
  if (panel == 3 && !st.workspace.Models.empty()) frm_MainMenu::ShowForm(st, "frmEngine_Solve", false);
}

}  // namespace korvane::frm_MainFrame
