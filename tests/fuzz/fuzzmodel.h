// What the fuzz targets of the interactive program's readers share: a fresh program state with
// one model whose folder is the scratch folder, and no windows.
#pragma once

#include <filesystem>

#include "state/state.h"
#include "workspace/modIniFile.h"

namespace fuzzmodel {

inline void NewModel(korvane::State& st) {
  korvane::modIniFile::SetStartupDefaults(st);
  korvane::modIniFile::ResetModelDefaults(st);
  st.workspace.Models.assign(1, korvane::ModelRecord{});
  st.workspace.CurrentModelIndex = 0;
  st.workspace.ModelDirectory = std::filesystem::current_path();
}

}  // namespace fuzzmodel
