/*
 * Runs one folder picker for two purposes, told apart by FolderSelectionType. Show stores the type
 * before the window opens, because Load takes the caption, label and text from it. ChangeFolder
 * then keeps the folder and its shown text in step. Nothing outside the picker's own state changes
 * until OK, so closing the window without it leaves the models and the default directory as they
 * were.
 */
#include "workspace/frmFolderSelect.h"

#include "common/messages.h"
#include "workspace/frmFolderSelectInterface.h"

namespace korvane::frmFolderSelect {

namespace fs = std::filesystem;

namespace {

constexpr int kModelFolder = 0;
constexpr int kDefaultFolder = 1;

std::string ActiveName(const WorkspaceAreaState& st) {
  const ModelRecord* model = st.workspace.ActiveModel();
  return model != nullptr ? model->Name : std::string();
}

// Text and Folder differ for a model folder: with Folder /models and an active model named Site,
// the text reads /models/Site/ while Folder stays /models. OK stores Folder, not the text.
void ShowPath(WorkspaceAreaState& st) {
  FolderSelectState& picker = st.forms.folderSelect;
  if (picker.FolderSelectionType == kDefaultFolder) picker.Text = picker.Folder.string();
  if (picker.FolderSelectionType == kModelFolder) picker.Text = ModelFolderText(picker.Folder, ActiveName(st));
}

}  // namespace

std::string ModelFolderText(const fs::path& folderAbove, const std::string& name) {
  // Appending an empty path adds the trailing separator. An empty name gives /models/ without a
  // doubled separator.
  return (folderAbove / name / "").string();
}

void Show(WorkspaceAreaState& st, int folderSelectionType) {
  st.forms.folderSelect.FolderSelectionType = folderSelectionType;
  // Without a window the type is still stored but nothing opens.
  if (st.windows.folderSelect != nullptr) st.windows.folderSelect->ShowModal();
}

void Load(WorkspaceAreaState& st) {
  FolderSelectState& picker = st.forms.folderSelect;
  picker.Folder = st.workspace.DefaultModelDirectory;
  ShowPath(st);
  if (picker.FolderSelectionType == kDefaultFolder) {
    picker.Caption = "Select Default Model Directory";
    picker.Label = "New Default Model Directory:";
  } else if (picker.FolderSelectionType == kModelFolder) {
    picker.Caption = "Select Model Folder";
    picker.Label = "The following model folder will be created";
  }
}

void ChangeFolder(WorkspaceAreaState& st, const fs::path& folder) {
  st.forms.folderSelect.Folder = folder;
  ShowPath(st);
}

void OK(WorkspaceAreaState& st) {
  FolderSelectState& picker = st.forms.folderSelect;
  if (picker.FolderSelectionType == kDefaultFolder) {
    st.workspace.DefaultModelDirectory = picker.Folder;
    MsgBox(st, "Default model directory has been changed.");
  } else if (picker.FolderSelectionType == kModelFolder) {
    if (ModelRecord* model = st.workspace.ActiveModel()) model->Location = picker.Folder.string();
    // Copied to the properties window even when there is no active model to receive it.
    st.forms.modelProperties.Fields[3] = picker.Folder.string();
    if (st.workspace.CreationWizardRunning) st.forms.creationWizard.FolderAbove = picker.Folder.string();
  }
}

}  // namespace korvane::frmFolderSelect
