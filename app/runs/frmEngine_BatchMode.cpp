#include "runs/frmEngine_BatchMode.h"

#include <algorithm>

#include "common/messages.h"
#include "modelfile/modModelFolderFiles.h"

namespace korvane::frmEngine_BatchMode {

BatchRows::BatchRows() {
  for (int i = 0; i < kRows; ++i) rows[static_cast<std::size_t>(i)].caption = "Input File #" + std::to_string(i + 1);
}

void ShowModelList(const ModelState& st, BatchRows& rows) {
  const int n = static_cast<int>(st.workspace.Models.size());
  for (int i = 0; i < kRows; ++i) {
    BatchRow& row = rows.rows[static_cast<std::size_t>(i)];
    row.visible = i < n;
    if (row.visible) row.caption = st.workspace.Models[static_cast<std::size_t>(i)].Name;
  }
}

namespace {

// Activating another model reads it from its file: unsaved edits of the active one would be
// lost, so the user may save them first. False when the batch must not start.
bool SaveActiveModel(ModelState& st) {
  const ModelRecord* active = st.workspace.ActiveModel();
  if (active == nullptr) return true;
  const platform::Answer answer =
      MsgBox(st, "Do you wish to save " + active->Name + ".fwl before the batch runs?", platform::mb::YesNoCancel);
  if (answer == platform::Answer::Cancel) return false;
  if (answer == platform::Answer::Yes) {
    st.workspace.ModelDirectory = active->Location;
    return modFileManagement::WriteModelFiles(st, true);
  }
  return true;
}

}  // namespace

void BatchSolve(ModelState& st, const BatchRows& rows, const std::function<void(int)>& activate,
                const modExecuteEngine::RunCall& run) {
  if (!SaveActiveModel(st)) return;
  ModelStore& m = st.model;
  m.BatchRunning = true;
  const int n = std::min(static_cast<int>(st.workspace.Models.size()), kRows);
  for (int i = 0; i < n; ++i) {
    const BatchRow& row = rows.rows[static_cast<std::size_t>(i)];
    if (!row.Ticked()) continue;
    activate(i);
    run(row.solve, row.grid, row.track, row.transport, false);
    // The store is the activated model's now; its flag is the batch's.
    if (!st.model.BatchRunning) {
      MsgBox(st, "Batch exectution mode halted by user or error", platform::mb::OKOnly | platform::mb::Exclamation);
      return;
    }
  }
  MsgBox(st, "Batch exectution mode completed", platform::mb::OKOnly | platform::mb::Exclamation);
  st.model.BatchRunning = false;
}

}  // namespace korvane::frmEngine_BatchMode
