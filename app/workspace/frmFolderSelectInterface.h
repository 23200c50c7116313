// What the core calls of the folder picker: showing it modally. The window starts from
// frmFolderSelect::Load, follows the user's choice with frmFolderSelect::ChangeFolder and ends
// with frmFolderSelect::OK, or closes without it.
#pragma once

namespace korvane {

class frmFolderSelectInterface {
 public:
  virtual ~frmFolderSelectInterface() = default;
  virtual void ShowModal() = 0;
};

}  // namespace korvane
