// Records of the line elements and lakes of a model: rivers, thin inhomogeneities,
// normal-flux and no-flow boundaries, polygonal, circular, elliptical and free-form lakes, and
// the pipelines that join rivers to lakes. Records are appended zero-filled.
#pragma once

#include <string>
#include <vector>

#include "common/georecords.h"
#include "model/pointrecords.h"

namespace korvane {

namespace RiverKind {
enum : int {
  HeadSpecified = 0,
  ExtractionSpecified = 1,
  ResistanceSpecified = 2,
  SurfaceDrain = 3,
  Disconnected = 4,
};
}

namespace LakeKind {
enum : int { HeadSpecified = 0, ExtractionSpecified = 1, ResistanceSpecified = 2 };
}

// A river (type 1): a string of line sinks. The per-node arrays hold at least one entry per
// node (entry k belongs to node k) and may be longer; only the first Line.nNodes count.
struct RiverRecord {
  std::string Name;
  PolylineRecord Line;
  std::vector<double> Heads;        // specified head (kinds 0, 3) or stage (kinds 2, 4)
  std::vector<double> Depths;       // water depth (kind 2)
  std::vector<double> Extractions;  // extraction rate (kind 1)
  std::vector<bool> Locks;          // the node keeps its head when heads come from the DEM
  int Kind = 0;                     // RiverKind
  double Conductance = 0.0;         // BedConductivity x Width / BedThickness
  double Width = 0.0;
  double BedThickness = 0.0;
  double BedConductivity = 0.0;
  double RangeLow = 0.0;
  double RangeHigh = 0.0;
  SpeciesValues Conc{};
  int Precision = 0;
  bool Disabled = false;
  bool Label = false;
  bool HasCalibRange = false;
  bool operator==(const RiverRecord&) const = default;
};

// A thin inhomogeneity (type 5): a leaky wall or a drain along a line.
struct ThinInhomRecord {
  std::string Name;
  PolylineRecord Line;
  double Conductivity = 0.0;
  double RangeLow = 0.0;
  double RangeHigh = 0.0;
  double Thickness = 0.0;
  int Precision = 0;
  bool Disabled = false;
  bool HasCalibRange = false;
  bool Label = false;
  bool operator==(const ThinInhomRecord&) const = default;
};

// A normal-flux boundary (type 8): a given discharge per unit length across the line.
struct QnormRecord {
  std::string Name;
  PolylineRecord Line;
  double NormalDischarge = 0.0;
  int Precision = 0;
  bool Disabled = false;
  bool Label = false;
  bool operator==(const QnormRecord&) const = default;
};

// A no-flow boundary (type 21).
struct NoFlowRecord {
  std::string Name;
  PolylineRecord Line;
  int Precision = 0;
  bool Disabled = false;
  bool Label = false;
  bool operator==(const NoFlowRecord&) const = default;
};

// What every kind of lake holds beside its name and shape. The calibrated parameter of lakes
// is `Extraction`; `Resistance` and `LeakageFactor` are kept by the lake dialogs.
struct LakeProperties {
  int Kind = 0;  // LakeKind; circular lakes use 0 and 2 only
  double Extraction = 0.0;
  double Head = 0.0;
  double BedConductivity = 0.0;
  double RangeLow = 0.0;
  double RangeHigh = 0.0;
  double BedThickness = 0.0;
  double Depth = 0.0;
  double Resistance = 0.0;     // BedThickness / BedConductivity
  double LeakageFactor = 0.0;  // sqrt(|Head - Depth - aquifer base| x aquifer K x Resistance)
  int Precision = 0;
  bool Disabled = false;
  bool Label = false;
  bool HasCalibRange = false;
  bool operator==(const LakeProperties&) const = default;
};

// A polygonal lake (type 4). `Offset` is the shore ring offset by three leakage factors, node k
// belonging to node k of `Outline`.
struct LakeRecord : LakeProperties {
  std::string Name;
  PolygonRecord Outline;
  PolygonRecord Offset;
  SpeciesValues Conc{};
  bool operator==(const LakeRecord&) const = default;
};

// A circular lake (type 11). Its dialog and the model file use the kind, head and bed values;
// the others are filled when a polygonal or elliptical lake is converted into a circle.
struct CirLakeRecord : LakeProperties {
  std::string Name;
  CircleRecord Circle;
  bool operator==(const CirLakeRecord&) const = default;
};

// An elliptical lake (type 13).
struct EllLakeRecord : LakeProperties {
  std::string Name;
  EllipseRecord Ellipse;
  bool operator==(const EllLakeRecord&) const = default;
};

// A free-form lake (type 31); held in memory only, never written to the model file.
struct BlobLakeRecord : LakeProperties {
  std::string Name;
  BlobRecord Blob;
  bool operator==(const BlobLakeRecord&) const = default;
};

// A pipeline from end 0 to end 1, rebuilt from rivers and lakes before every model-file write.
struct PipelineRecord {
  SegmentRecord Segment;
  bool operator==(const PipelineRecord&) const = default;
};

}  // namespace korvane
