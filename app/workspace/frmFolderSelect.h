// The folder picker: the folder above a new model's folder (type 0) or the default model
// folder (type 1). It creates no folder.
#pragma once

#include <filesystem>
#include <string>

#include "workspace/workspaceforms.h"

namespace korvane::frmFolderSelect {

// Sets what the picker is for and shows it modally.
void Show(WorkspaceAreaState& st, int folderSelectionType);
// Loading: the picker starts in the default model folder; its caption, label and the path it
// shows follow its purpose (for a model folder, the folder the model's own folder would be).
void Load(WorkspaceAreaState& st);
// The user opens a folder: the path shown follows.
void ChangeFolder(WorkspaceAreaState& st, const std::filesystem::path& folder);
// OK: the default model folder, or the folder above the active model's folder (also in the
// properties window and the running creation wizard), becomes the folder shown in the list.
void OK(WorkspaceAreaState& st);

// The model folder that a new model of that name gets in the folder above, with a trailing
// separator: "<folder>/<name>/".
std::string ModelFolderText(const std::filesystem::path& folderAbove, const std::string& name);

}  // namespace korvane::frmFolderSelect
