// The solved flow field as the particle phases see it: the store with the evaluation tables
// the phase prepares before its first evaluation, the characteristic length of the model, and
// the element lists of the capture tests and of the push-outs from elements without
// conductivity. One field serves one phase; it is not shared between threads.
#pragma once

#include <vector>

#include "base/store.h"
#include "elements/omegaw.h"

namespace tovel {

// Characteristic length L of the particle steps: the box round every well and every circular
// inhomogeneity (centre +- radius) and both end points of the line elements of the strings
// (as many elements, from the first, as the strings hold together); L = min(width, height)/100,
// then at most the smallest circle radius; 1 when below 1e-10 (also for an empty model).
double CharacteristicLength(const Store& store);

// The strings of type 2 or 8, in string order, whose first line element starts exactly where
// their last one ends.
std::vector<int> ClosedStrings(const Store& store);

// Conductivity below which an element holds no flow and particles are pushed out of it.
inline constexpr double kNoFlowConductivity = 1e-10;

class ParticleField {
 public:
  // Prepares the evaluation as every particle phase does: the line kinds from the string
  // types, the nesting orders, the F and G tables and the area-sink centres; then the
  // characteristic length and the element lists.
  explicit ParticleField(Store& store);

  Store& store;
  NestingData nesting;
  FGTables fg;
  double L = 1.0;
  std::vector<int> closedStrings;
  std::vector<int> sinkLines;           // line elements of the sink strings, in string order
  std::vector<int> noFlowPolygonLines;  // line elements of type-1 strings without conductivity
  bool noFlowCircles = false;           // some circular inhomogeneity has no conductivity
  bool noFlowEllipses = false;          // some elliptical inhomogeneity has no conductivity

  // The specific discharge (qx, qy) of HEADQ at z with every family taking part: zero where
  // the point holds no flow (dry, no conductivity) or where the evaluation gave no number.
  struct Discharge {
    double qx = 0.0, qy = 0.0;
    bool inWell = false;  // within a well's radius (at least 1e-5)
  };
  Discharge DischargeAt(complex z);

  // The point evaluation with the given mask (set by the caller) at z.
  const PointEval& Evaluate(complex z, const EVALMASK& mask);

  // A mask that the caller may set; ALLACTIVE by every DischargeAt.
  EVALMASK mask;

 private:
  PointEval point_;
};

}  // namespace tovel
