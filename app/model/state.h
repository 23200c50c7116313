// The program's one state: the settings and stores that the modules of the core share, passed
// by reference to every procedure that uses them (nothing is global). Each group belongs to the
// area named in its comment, which grows it; windows and platform services are reached through
// the interfaces held here by pointer, so a test wires in its doubles.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "common/commonstate.h"
#include "common/georecords.h"
#include "model/modelstore.h"
#include "platform/colour.h"
#include "workspace/modelrecord.h"

namespace korvane {

// Display colours and flags of the colour settings (workspace).
struct ColourSettings {
  Colour LabelColor = kBlack;                      // labels and node marks; contrasts with the map
  Colour HighlightColor = RGB(180, 180, 0);        // rings round the selected node
  Colour OtherLayerGrayColor = RGB(125, 125, 125);  // elements of other layers drawn grey
  bool OtherLayerVisible = true;
  bool OtherLayerGray = true;
  bool HideDisabled = false;  // disabled elements are drawn invisible

  // The map background (white or black) and the feature colours of the map.
  Colour ScreenColor = kWhite;
  Colour InhomColor = kBlack;  // outlines of inhomogeneities; follows the screen colour
  Colour RiverColor = RGB(0, 0, 255);  // rivers and lakes
  Colour AreaSinkColor = RGB(0, 255, 255);
  Colour WellColor = RGB(255, 0, 255);
  Colour QnormColor = RGB(197, 27, 198);
  Colour ParticleColor = RGB(255, 0, 0);
  Colour ObsPtColor = RGB(0, 150, 0);
  Colour BaseInhomColor = RGB(0, 128, 128);
  Colour BaseFlowObsColor = RGB(0, 150, 0);  // as the observation points
  Colour LakeObsColor = kBlack;  // set by the first move of a lake observation
  Colour BoreholeColor = RGB(91, 46, 0);
  Colour TransectColor = RGB(217, 95, 14);
  Colour ZoneBudgetColor = RGB(247, 104, 161);
  Colour MomentPointColor = RGB(155, 0, 0);
  Colour ConstraintColor = RGB(197, 27, 198);
  Colour SoilZoneColor = RGB(91, 46, 0);
  // The colours of basemaps added while a model file is read, basemap n taking entry n mod 5.
  std::array<Colour, 5> BasemapColors{RGB(125, 125, 125), RGB(0, 0, 200), RGB(217, 95, 14), RGB(0, 200, 0),
                                      RGB(125, 0, 0)};
  int PorosityZoneFillStyle = 4;  // a brush style of the fill rules (-1 solid, 0-5 hatches)
  bool FillInhoms = false;         // inhomogeneity interiors are filled
};

// Snapping and picking options of the map (map window). Per-type flags are indexed by the
// flow element type id - 1 (types 1 to 22).
struct SnapPickSettings {
  static constexpr int kFlowTypes = 22;
  bool SnapOn = true;
  bool SnapToDisabled = false;
  bool PickDisabled = true;
  std::array<bool, kFlowTypes> SnapFlags{};
  std::array<bool, kFlowTypes> PickFlags{};
  double SnapSensitivity = 120.0;

  SnapPickSettings() {
    SnapFlags.fill(true);
    PickFlags.fill(true);
    // Wells, recharge zones and the circular and elliptical elements are not snapped to.
    for (int type : {3, 6, 7, 11, 12, 13, 15}) SnapFlags[type - 1] = false;
  }
};

// What is written beside the elements on the map (drawing). LabelMode is indexed by the flow
// element type id - 1: 0 name, 1 data summary, 2 name (summary).
struct LabelSettings {
  std::array<int, SnapPickSettings::kFlowTypes> LabelMode{};
  int ObservationLabelMode = 1;
  bool BoldContours = false;
  int BoldContourEvery = 5;
  bool LabelAsDefault = false;  // the show-label flag of every new element
  bool ShowObservationLabels = true;
};

// The model folder and the open models (workspace): every file of the active model lives in
// its folder. UnrecognizedCount counts the lines that the last model-file read kept as
// additional commands, comment lines not included.
struct WorkspaceState {
  std::filesystem::path ModelDirectory;
  std::vector<ModelRecord> Models;
  int CurrentModelIndex = -1;
  int UnrecognizedCount = 0;

  // The active model's record; null when no model is active.
  ModelRecord* ActiveModel() {
    const bool valid = CurrentModelIndex >= 0 && CurrentModelIndex < static_cast<int>(Models.size());
    return valid ? &Models[static_cast<std::size_t>(CurrentModelIndex)] : nullptr;
  }
  const ModelRecord* ActiveModel() const { return const_cast<WorkspaceState*>(this)->ActiveModel(); }
  // The program's own folder: the manuals and the master copies live in it.
  std::filesystem::path ProgramFolder;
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

struct State : CommonState {
  ColourSettings colours;
  SnapPickSettings snapPick;
  LabelSettings labels;
  WorkspaceState workspace;
  ModelStore model;
};

}  // namespace korvane
