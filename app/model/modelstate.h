// The groups of the model on top of those of geometry: the model store, the model folder and
// the open models, the grid records of the results, the calibration groups, the geologic media
// and the label settings, which the element operations use. ModelState is
// what the procedures of the model and of the areas above it take; the top state,
// state/state.h, derives from it.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "common/georecords.h"
#include "model/gridrecord.h"
#include "geometry/geometrystate.h"
#include "model/calibrationgroups.h"
#include "model/geologicmedia.h"
#include "model/modelrecord.h"
#include "model/modelstore.h"
#include "platform/colour.h"

namespace korvane {

// What is written beside the elements on the map (the drawing writes it; new elements take
// LabelAsDefault, their names the modes). LabelMode is indexed by the flow element type id - 1:
// 0 name, 1 data summary, 2 name (summary).
struct LabelSettings {
  std::array<int, SnapPickSettings::kFlowTypes> LabelMode{};
  int ObservationLabelMode = 1;
  bool BoldContours = false;
  int BoldContourEvery = 5;
  bool LabelAsDefault = false;  // the show-label flag of every new element
  bool ShowObservationLabels = true;
};

// The model folder and the open models (the workspace manages them; the element operations and
// the model file work in the folder): every file of the active model lives in its folder.
// UnrecognizedCount counts the lines that the last model-file read kept as additional commands,
// comment lines not included.
struct WorkspaceState {
  std::filesystem::path ModelDirectory;
  std::vector<ModelRecord> Models;
  int CurrentModelIndex = -1;
  int UnrecognizedCount = 0;

  // The active model's record; null when no model is active.
  ModelRecord* ActiveModel() {
    const bool valid =
        CurrentModelIndex >= 0 && CurrentModelIndex < static_cast<int>(Models.size());
    return valid ? &Models[static_cast<std::size_t>(CurrentModelIndex)] : nullptr;
  }
  const ModelRecord* ActiveModel() const {
    return const_cast<WorkspaceState*>(this)->ActiveModel();
  }
  // The program's own folder: the manuals and the master copies live in it.
  std::filesystem::path ProgramFolder;
  // The user's own data folder: files the program makes go there when the program folder
  // cannot be written.
  std::filesystem::path UserDataFolder;
  // The active model before the last one was appended to the list; -1 none.
  int PreviousModelIndex = -1;
  // The folder offered for new models and in the file dialogs.
  std::filesystem::path DefaultModelDirectory;
  // The folders of the engines (Tovel, Ferrow, the TimML script) and of the calibration
  // program; the program's own folder at start.
  std::filesystem::path TovelFolder;
  std::filesystem::path FerrowFolder;
  std::filesystem::path TimMLScriptFolder;
  std::filesystem::path PelvaneFolder;
  // The Python interpreter that runs the TimML script (a path or a name found in the PATH).
  std::string PythonProgram = "python3";
  // The model-creation wizard is running: a model it adds opens no properties window.
  bool CreationWizardRunning = false;
  // The active model's unit codes (the units calculator's tables; 0 none).
  int LengthUnit = 0;
  int TimeUnit = 0;
  // The TimML engine is switched on (multi-layer aquifer dialog), and the menus of unfinished
  // features are shown; either opens the aquifer in the multi-layer dialog.
  bool TimMLEnabled = false;
  bool BetaMenusShown = false;
};

struct ModelState : GeometryState {
  LabelSettings labels;
  WorkspaceState workspace;
  ResultGrids grids;  // the grid records of the results, the DEM and the computed grids
  CalibrationState calibration;
  GeologicMediaLists geologicMedia;
  ModelStore model;
};

}  // namespace korvane
