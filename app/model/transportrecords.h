// The solute-transport set-up of a model: species, decay chains, soil types with their
// sorption isotherms, cation exchange, the map objects (source and soil zones, analytic plane
// and point sources, injection fronts) and the model-wide transport settings.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "common/georecords.h"
#include "model/elementarray.h"
#include "model/meshrecords.h"
#include "model/pointrecords.h"

namespace korvane {

struct SpeciesRecord {
  std::string Name;
  double DecayRate = 0.0;       // first order, per time; negative means growth
  double DiffusionCoeff = 0.0;  // never negative
  double MolecularWeight = 0.0; // always > 0
  double BackgroundConc = 0.0;
  bool Disabled = false;
};

namespace IsothermKind {
enum : int { None = 0, Linear = 1, Freundlich = 2, Langmuir = 3, NonEquilibrium = 4 };
}

struct SorptionIsotherm {
  int Kind = 0;  // IsothermKind
  double K = 0.0;
  double FreundlichN = 1.0;
  double Capacity = 0.0;  // Langmuir sorption capacity, mg/kg
};

// A soil type; `Isotherms` holds one entry per species and one spare.
struct SoilTypeRecord {
  std::string Name;
  std::vector<SorptionIsotherm> Isotherms;
  double BulkDensity = 0.0;  // kg/L
};

// One cation-exchange reaction on the soil type it names; cation 0 is the base cation.
struct CationExchangeRecord {
  bool Active = false;
  int SoilType = 0;  // -1 none selected
  std::array<int, 7> Cations{};
  std::array<double, 7> Selectivity{};  // from cation 1; entry 0 unused
  std::array<int, 7> Valence{};
  double AnionActivity = 0.0;  // eq/L
  double CEC = 0.0;            // eq/kg
  int CationCount = 0;         // 0: no exchange block is written
};

namespace SourceZoneKind {
enum : int { InitialConditions = 0, ConstantSource = 1, ContaminatedRecharge = 2 };
}

// A polygonal source zone (type 602).
struct SourceZoneRecord {
  std::string Name;
  PolygonRecord Outline;
  SpeciesValues Conc{};
  SpeciesValues Sorbed{};  // mg/kg
  int SourceKind = 0;      // SourceZoneKind
  bool Disabled = false;
  bool Label = false;
};

// An elliptical source zone (type 609).
struct EllSourceZoneRecord {
  std::string Name;
  EllipseRecord Ellipse;
  SpeciesValues Conc{};
  SpeciesValues Sorbed{};
  int SourceKind = 0;
  bool Disabled = false;
  bool Label = false;
};

// A polygonal soil zone (type 606): a region of another soil type.
struct SoilZoneRecord {
  std::string Name;
  PolygonRecord Outline;
  int SoilType = 0;
  bool Disabled = false;
  bool Label = false;
};

// An elliptical soil zone (type 608).
struct EllSoilZoneRecord {
  std::string Name;
  EllipseRecord Ellipse;
  int SoilType = 0;
  bool Disabled = false;
  bool Label = false;
};

namespace PlaneSourceKind {
// WithExtraValue: a constant source read with a fifth number on its geometry line (ExtraValue).
enum : int { InstantaneousSpill = 0, ConstantConcentration = 1, Pulse = 3, WithExtraValue = 4 };
}

// An analytic plane source (type 610).
struct PlaneSourceRecord {
  std::string Name;
  int SourceKind = 0;  // PlaneSourceKind
  SegmentRecord Segment;
  double StartTime = 0.0;
  double EndTime = 0.0;
  SpeciesValues Conc{};
  bool PDDecay = false;
  bool Disabled = false;
  bool Label = false;
  double ExtraValue = 0.0;  // the optional last number of the geometry line
};

namespace PointSourceKind {
enum : int { InstantaneousSpill = 0, Pulse = 1 };
}

// An analytic point source (type 611); `Mass` is the mass released (kind 0) or the mass inflow
// rate (kind 1) of each species.
struct PointSourceRecord {
  std::string Name;
  int SourceKind = 0;  // PointSourceKind
  PointRecord Position;
  double StartTime = 0.0;
  double EndTime = 0.0;
  SpeciesValues Mass{};
  bool PDDecay = false;
  bool Disabled = false;
  bool Label = false;
};

namespace TransportMethod {
enum : int { RandomWalk = 1, Streamline = 2, MMOC = 3, MOC = 4, Eulerian = 5, Analytical = 6, None = 10 };
}

namespace TransportDiscretisation {
enum : int { None = 0, Grid = 1, Mesh = 2, AnalyticWindow = 3 };
}

struct TransportSettings {
  int TransportMethod = 0;    // TransportMethod
  int DispersionMethod = 0;   // 0 Eulerian, 1 Lagrangian, 2 analytical
  int AdvectionStepKind = 0;  // 0 variable, 1 constant time step, 2 constant space step
  std::vector<double> TransportOutputTimes;
  int TransportOutputTimeCount = 0;
  double TransportWriteInterval = 0.0;
  double TransportTimeStep = 0.0;
  double AdvectionTimeStep = 0.0;
  double AdvectionSpaceStep = 0.0;
  double TemporalWeight = 0.0;
  double UpstreamWeight = 0.0;
  int AnalyticPrecision = 0;
  int TransportDiscretisation = 0;  // TransportDiscretisation
  int AnalyticFlowKind = 0;         // 0 locally uniform, 1 non-uniform
  std::array<double, 4> Dispersivity{};  // longitudinal, transverse, vertical; entry 3 unused
  bool ImportInitialConditions = false;
  std::string InitialConditionsFile;
  bool DiagnosticsOnly = false;
  ExtentsRecord AnalyticWindow;
  int AnalyticResolution = 0;
  bool MeshDXFOutput = false;
  bool MeshBNAOutput = false;
};

// The model-wide objects of the transport set-up (the map objects are arrays of the store).
struct TransportStore {
  static constexpr int kMaxSpecies = 6;
  static constexpr int kCationExchanges = 6;
  std::array<SpeciesRecord, 7> Species{};
  int SpeciesCount = 0;
  std::array<int, 7> DaughterSpecies{};
  std::array<double, 7> DaughterYield{};
  ElementArray<SoilTypeRecord> SoilTypes;
  std::array<CationExchangeRecord, kCationExchanges> CationExchanges{};
  TransportSettings Settings;
  MeshGenerationSettings Mesh;  // the transport mesh (type 605)
  GridFrame Grid;               // the transport grid (type 607)
  // The kind (SourceZoneKind) that the next polygonal source zone created takes: the map's
  // object buttons choose it before the zone is digitised.
  int NextSourceZoneKind = 0;
};

}  // namespace korvane
