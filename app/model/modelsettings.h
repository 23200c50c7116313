// The model-wide settings of the active model: aquifer, far field, solver options, particle
// tracking, the moment point and the run being prepared. Member initialisers are the values
// at program start (modIniFile::SetStartupDefaults); modIniFile::ResetModelDefaults sets the
// values of a new model and keeps the rest.
#pragma once

#include <string>
#include <vector>

#include "common/georecords.h"
#include "model/pointrecords.h"

namespace korvane {

// The aquifer (type 100). The layer arrays are used only when LayerCount > 1; a model has at
// most ten layers, so entry 10 is never used.
struct AquiferSettings {
  static constexpr int kMaxLayers = 10;
  double Conductivity = 1.0;
  bool HasCalibrationRange = false;
  double CalibrationHigh = 1.0;
  double CalibrationLow = 1.0;
  double SpecificStorage = 0.0;
  int SaturatedThicknessMode = 0;  // 0 computed when the file is written, 1 the user's value
  double SaturatedThickness = 100.0;
  double BaseElevation = 0.0;
  double Thickness = 100.0;
  double Porosity = 0.3;
  bool VerticalFlow = false;
  bool Coastal = false;
  double SeaLevel = 0.0;
  double SeawaterGravity = 1.035;
  int LayerCount = 1;
  std::array<std::string, 11> LayerNames{};
  LayerValues LayerConductivity{};
  LayerValues LayerThickness{};
  LayerValues LayerPorosity{};
  LayerValues AquitardVerticalK{};
  LayerValues AquitardThickness{};
  LayerValues AquitardPorosity{};

  AquiferSettings();

  bool operator==(const AquiferSettings&) const = default;
};

// The far field and reference point (type 101).
struct FarFieldSettings {
  int Mode = 0;  // 0 regional gradient, 1 uniform flow
  double Gradient = 0.0;
  double Discharge = 0.0;
  double FlowAngle = 0.0;  // radians counter-clockwise from x
  double RefX = 0.0;
  double RefY = 0.0;
  double RefHead = 50.0;
  int ReferenceMode = 0;  // 0 given head at the reference point, 1 zero net extraction
  bool PlaceFar = true;   // the reference point is placed far away when the file is written

  bool operator==(const FarFieldSettings&) const = default;
};

namespace Engine {
enum : int { Tovel = 1, Ferrow = 2, TimML = 3 };
}

struct SolutionOptions {
  int Precision = 3;
  int Engine = Engine::Tovel;
  int Algorithm = 0;  // 0 default iteration, 1 Jacobi, 2 global direct solve
  int MaxIterations = 100;
  int MinIterations = 10;
  double Tolerance = 1e-6;
  double Relaxation = 1.0;
  int RelaxationKind = 0;  // 0 coefficients, 1 right-hand sides
  bool ExplicitFlux = false;
  int ConstraintSolver = 0;  // 0 SVD, 1 PCG
  int ConstraintPoints = 0;
  bool SuperblocksOn = false;
  int SuperblockPrecision = 3;
  int SuperblockNestLevels = 2;
  bool SuperblocksExplicit = false;
  bool CompareHeads = false;
  bool Transient = false;
  int TransientMode = 0;  // 0 mixed steady state, 1 steady-state resolve, 2 Laplace transform
  int OutputTimeCount = 1;
  std::vector<double> OutputTimes{0.0};
  bool WarmStart = false;
  bool AutoSave = true;
  bool CheckBeforeRun = true;
  bool ArcInfoOutput = false;
  bool MeshGenerationMode = false;
  int GridResolution = 100;
  bool GridQxQy = true;
  ExtentsRecord GridWindow{100.0, 100.0, 0.0, 0.0};
  PolygonRecord ContourMask;  // takes effect with at least three nodes
  bool ContourMaskEnabled = false;

  bool operator==(const SolutionOptions&) const = default;
};

struct TrackingSettings {
  double Duration = 100.0;
  int Steps = 100;
  int Direction = 0;  // 0 forward, 1 reverse
  bool CaptureAll = false;
  int ParticlesPerWell = 8;
  bool ArcInfoTracks = false;
  bool AsciiTracks = false;
  // The in-program tracker stops a path once its travel time passes Duration.
  bool QuickTrackForDurationOnly = false;

  bool operator==(const TrackingSettings&) const = default;
};

// The moment calculation point (type 452).
struct MomentPointRecord {
  double X = 0.0;
  double Y = 0.0;
  bool Defined = false;

  bool operator==(const MomentPointRecord&) const = default;
};

// What the run being prepared does; set by the engine runner before the model file is written.
struct RunFlags {
  bool Solve = false;
  bool Grid = false;
  bool Track = false;
  bool Transport = false;
};

// The phases that a run has asked for since the model was opened; set by the engine runner only.
struct RunHistory {
  bool Solved = false;
  bool Gridded = false;
  bool Tracked = false;
  bool Transported = false;
  // A zone budget was deleted since the last solving run: the engine's ZoneBudget.csv numbers
  // other polygons until the next solve.
  bool ZoneBudgetDeleted = false;
};

// One kept line of engine or transport input; a disabled one is written as "* " + Text.
struct AdditionalCommand {
  std::string Text;
  bool Enabled = false;
  int Placement = 0;  // 0 after the header, 1 after StartElements, 2 and 3 in the transport input

  bool operator==(const AdditionalCommand&) const = default;
};

}  // namespace korvane
