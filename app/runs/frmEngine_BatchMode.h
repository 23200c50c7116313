// Batch runs: the first five open models, each with its ticked phases, run one after the other
// through the engine runner without the model check; STOP in any run ends the batch after it.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "model/modelstate.h"
#include "runs/modExecuteEngineRun.h"

namespace korvane::frmEngine_BatchMode {

inline constexpr int kRows = 5;
inline constexpr const char* kAbout =
    "Batch mode simulation runs all of the models included in the model manager (those listed below) in series "
    "without user involvement. Up to 5 models may be run. Batch mode will NOT perform autochecking of the "
    "individual input files- it is assumed that each model is ready to run AS IS. Unexpected errors in the input "
    "files may cause batch progress to cease before completion. To add or remove models, use the View->Model "
    "Manager menu. ";

struct BatchRow {
  std::string caption;
  bool visible = true;
  bool solve = true, grid = true, track = true, transport = false;
  bool Ticked() const { return solve || grid || track || transport; }
};

struct BatchRows {
  std::array<BatchRow, kRows> rows;
  BatchRows();
};

// The rows of the open models: a row per model up to five, the others hidden; ticks are kept.
void ShowModelList(const ModelState& st, BatchRows& rows);

// Batch Solve: asks once whether to save the active model first (Cancel ends the batch before
// it starts), then activates each ticked row's model in turn and runs it.
void BatchSolve(ModelState& st, const BatchRows& rows, const std::function<void(int)>& activate,
                const modExecuteEngine::RunCall& run);

}  // namespace korvane::frmEngine_BatchMode
