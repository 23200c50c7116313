// Observations of a model and the constraint polygons of a calibration.
#pragma once

#include <string>
#include <vector>

#include "common/georecords.h"

namespace korvane {

// A head observation (type 400) or a gradient observation (type 404: magnitude in `Value`,
// direction in radians).
struct ObservationRecord {
  double X = 0.0;
  double Y = 0.0;
  double Value = 0.0;
  double Direction = 0.0;
  std::string Name;
};

// An observed base flow of a river (type 402). RiverIndex and SegmentIndex name the river
// segment (from node SegmentIndex to the next) the observation was last snapped to.
struct BaseFlowObservationRecord {
  double X = 0.0;
  double Y = 0.0;
  double Value = 0.0;
  int RiverIndex = 0;
  int SegmentIndex = 0;
  std::string Name;
};

// An observed flux of a lake (type 405): lost from the lake to groundwater when positive.
// LakeIndex is the polygonal lake the observation was last moved into, -1 none.
struct LakeObservationRecord {
  double X = 0.0;
  double Y = 0.0;
  int LakeIndex = 0;
  double Flux = 0.0;
  std::string Name;
};

// A concentration monitoring point (type 401).
struct ConcObsPointRecord {
  double X = 0.0;
  double Y = 0.0;
  std::string Name;
};

// A calibration constraint polygon (type 453) with its control points.
struct ConstraintPolygonRecord {
  PolygonRecord Ring;
  int ControlPointCount = 0;
  std::vector<PointRecord> ControlPoints;
};

}  // namespace korvane
