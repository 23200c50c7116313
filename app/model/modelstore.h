// The model store: the active model's element arrays with their counts, the model-wide
// settings and transport set-up, the flow-element counter, the map window's multi-selection
// and the pumping schedules. Every object is addressed by its element type and its index in
// the type's array; ForElementArray finds the array of a type.
#pragma once

#include <string>
#include <vector>

#include "common/georecords.h"
#include "model/arearecords.h"
#include "model/basemaprecord.h"
#include "model/boreholerecord.h"
#include "model/elementarray.h"
#include "model/elementtypes.h"
#include "model/georefimage.h"
#include "model/linerecords.h"
#include "model/meshrecords.h"
#include "model/modelsettings.h"
#include "model/observationrecords.h"
#include "model/pointrecords.h"
#include "model/transportrecords.h"

namespace korvane {

// One entry of the map window's multi-selection.
struct SelectionEntry {
  int Type = 0;
  int Index = -1;
  int Node = -1;
};

struct ModelStore {
  // Element arrays, in the order in which ClearAllElements resets them.
  ElementArray<WellRecord> Wells;
  ElementArray<HorWellRecord> HorWells;
  ElementArray<RiverRecord> Rivers;
  ElementArray<LakeRecord> Lakes;
  ElementArray<CirLakeRecord> CirLakes;
  ElementArray<EllLakeRecord> EllLakes;
  ElementArray<BlobLakeRecord> BlobLakes;
  ElementArray<PolyInhomRecord> PolyInhoms;
  ElementArray<ThinInhomRecord> ThinInhoms;
  ElementArray<CircleElementRecord> CirInhoms;
  ElementArray<CircleElementRecord> PilotPoints;
  ElementArray<CircleElementRecord> RBFInhoms;
  ElementArray<EllInhomRecord> EllInhoms;
  ElementArray<SmoothInhomRecord> SmoothInhoms;
  ElementArray<MLCirInhomRecord> MLCirInhoms;
  ElementArray<MLInhomRecord> MLInhoms;
  ElementArray<BaseInhomRecord> BaseInhoms;
  ElementArray<AreaSinkRecord> AreaSinks;
  ElementArray<CircleElementRecord> CirAreaSinks;
  ElementArray<QnormRecord> NormalFluxBoundaries;
  ElementArray<NoFlowRecord> NoFlowBoundaries;
  ElementArray<FESubModelRecord> FESubModels;
  ElementArray<ParticleRecord> Particles;
  ElementArray<PartCirRecord> PartCircles;
  ElementArray<PartLineRecord> PartLines;
  ElementArray<PoroZoneRecord> PoroZones;
  ElementArray<SourceZoneRecord> SourceZones;
  ElementArray<EllSourceZoneRecord> EllSourceZones;
  ElementArray<PlaneSourceRecord> PlaneSources;
  ElementArray<PointSourceRecord> PointSources;
  ElementArray<SoilZoneRecord> SoilZones;
  ElementArray<EllSoilZoneRecord> EllSoilZones;
  ElementArray<PolylineRecord> InjectionFronts;
  ElementArray<TransectRecord> Transects;
  ElementArray<ZoneBudgetRecord> ZoneBudgets;
  ElementArray<ConstraintPolygonRecord> ConstraintPolygons;
  ElementArray<HeadwaterRecord> Headwaters;
  ElementArray<PipelineRecord> Pipelines;  // rebuilt before every model-file write; no type
  ElementArray<ObservationRecord> HeadObservations;
  ElementArray<BaseFlowObservationRecord> BaseFlowObservations;
  ElementArray<ObservationRecord> GradientObservations;
  ElementArray<LakeObservationRecord> LakeObservations;
  ElementArray<ConcObsPointRecord> ConcObsPoints;
  ElementArray<BoreholeRecord> Boreholes;
  ElementArray<BasemapRecord> Basemaps;

  // The number of flow elements (types 1-16, 19, 21, 22).
  int ElementCounter = 0;
  std::vector<SelectionEntry> SelectionList;
  // True while the user edits a picked element rather than a new one.
  bool EditingExistingElement = false;
  // Pumping schedules of transient wells, referred to by WellRecord::ScheduleIndex.
  ElementArray<TimeSeriesRecord> Schedules;
  // The two georeferencing points of the picture being georeferenced (type 802).
  SegmentRecord GeorefPoints;
  double GeorefAspectRatio = 0.0;  // the picture's height over its width, in pixels
  std::string GeorefPicture;  // the picture being georeferenced
  // Dragging a corner keeps the picture's proportions (the georeferencing window's check box,
  // kept while the program runs).
  bool GeorefMaintainAspect = true;
  GeorefImageRecord GeorefImage;  // the model's georeferenced image

  AquiferSettings Aquifer;
  FarFieldSettings FarField;
  SolutionOptions Solution;
  TrackingSettings Tracking;
  MomentPointRecord MomentPoint;
  RunFlags Run;
  RunHistory History;
  bool AquiferEdited = false;
  // The current run is a mesh or grid diagnostics run.
  bool DiagnosticsRun = false;
  // A batch of engine runs is in progress: no model check, and each run's window closes itself.
  bool BatchRunning = false;
  TransportStore Transport;
  // The transport mesh (type 605) as last read from ConcMesh.ftm of the model folder.
  MeshRecord TransportMesh;
  GridFrame FDGrid;  // the finite-difference interpolation grid
  // The mesh-generation settings being edited and requested: a copy of the settings of the
  // mesh last loaded into the generation dialog.
  MeshGenerationSettings MeshGeneration;
  std::vector<AdditionalCommand> AdditionalCommands;
};

// Calls f with the array that holds the elements of the type and returns true; false, without
// calling f, for a type held in no array.
template <class Store, class F>
bool ForElementArray(Store& m, int typeId, F&& f) {
  using namespace ElementType;
  switch (typeId) {
    case Well: f(m.Wells); return true;
    case HorWell: f(m.HorWells); return true;
    case River: f(m.Rivers); return true;
    case Lake: f(m.Lakes); return true;
    case CirLake: f(m.CirLakes); return true;
    case EllLake: f(m.EllLakes); return true;
    case BlobLake: f(m.BlobLakes); return true;
    case PolyInhom: f(m.PolyInhoms); return true;
    case ThinInhom: f(m.ThinInhoms); return true;
    case CirInhom: f(m.CirInhoms); return true;
    case PilotPoint: f(m.PilotPoints); return true;
    case RBFInhom: f(m.RBFInhoms); return true;
    case EllInhom: f(m.EllInhoms); return true;
    case SmoothInhom: f(m.SmoothInhoms); return true;
    case MLCirInhom: f(m.MLCirInhoms); return true;
    case MLInhom: f(m.MLInhoms); return true;
    case BaseInhom: f(m.BaseInhoms); return true;
    case AreaSink: f(m.AreaSinks); return true;
    case CirAreaSink: f(m.CirAreaSinks); return true;
    case Qnorm: f(m.NormalFluxBoundaries); return true;
    case NoFlow: f(m.NoFlowBoundaries); return true;
    case FESubModel: f(m.FESubModels); return true;
    case Particle: f(m.Particles); return true;
    case PartCircle: f(m.PartCircles); return true;
    case PartLine: f(m.PartLines); return true;
    case PoroZone: f(m.PoroZones); return true;
    case SourceZone: f(m.SourceZones); return true;
    case EllSourceZone: f(m.EllSourceZones); return true;
    case PlaneSource: f(m.PlaneSources); return true;
    case PointSource: f(m.PointSources); return true;
    case SoilZone: f(m.SoilZones); return true;
    case EllSoilZone: f(m.EllSoilZones); return true;
    case InjectionFront: f(m.InjectionFronts); return true;
    case Transect: f(m.Transects); return true;
    case ZoneBudget: f(m.ZoneBudgets); return true;
    case ConstraintPolygon: f(m.ConstraintPolygons); return true;
    case Headwater: f(m.Headwaters); return true;
    case HeadObs: f(m.HeadObservations); return true;
    case BaseFlowObs: f(m.BaseFlowObservations); return true;
    case GradientObs: f(m.GradientObservations); return true;
    case LakeObs: f(m.LakeObservations); return true;
    case ConcObs: f(m.ConcObsPoints); return true;
    case Borehole: f(m.Boreholes); return true;
    case Basemap: f(m.Basemaps); return true;
    default: return false;
  }
}

// Calls f with record `index` of the type's array and returns true; false, without calling f,
// for a type held in no array or an index outside 0 .. count - 1.
template <class Store, class F>
bool ForElementRecord(Store& m, int typeId, int index, F&& f) {
  bool found = false;
  ForElementArray(m, typeId, [&](auto& array) {
    if (index < 0 || index >= array.Count()) return;
    f(array[index]);
    found = true;
  });
  return found;
}

}  // namespace korvane
