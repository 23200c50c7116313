// The program started in a scratch folder (WorkspaceTest) with the main window's menu side in
// place of its recording double, so that the item states follow the model as in the program.
#pragma once

#include <string>
#include <vector>

#include "workspace/frm_MainMenu.h"
#include "workspacefixture.h"

namespace korvane::workspace_tests {

// The main window's menus on the core's logic, with the hints recorded.
class MenuWindow : public frm_MainMenu::MainMenuWindow {
 public:
  using MainMenuWindow::MainMenuWindow;
  std::vector<std::string> hints;
  void SetStatusHint(const std::string& text) override { hints.push_back(text); }
};

struct MenuTest : WorkspaceTest {
  MenuWindow menuWindow{&st};
  // The Ferrow engine is installed, so that the program starts with it as the original did and
  // the engine-dependent items are those of the Ferrow engine.
  MenuTest() {
    st.windows.mainWindow = &menuWindow;
    testing_support::writeFile(program / "FerrowBrantle.exe", "");
  }
  void Choose(const char* control, int index = -1) {
    const int row = frm_MainMenu::FindMenuRow(control, index);
    ASSERT_GE(row, 0) << control;
    frm_MainMenu::ChooseMenuItem(st, row);
  }
};

}  // namespace korvane::workspace_tests
