// The observations of a model as map objects and list entries: appending, moving and deleting
// head, base-flow, gradient and lake-flux observations (a base flow snaps to a river segment
// in reach, a lake flux finds the polygonal lake it lies in), the analysis transects, the
// gradient observation's two-node arrow, and the concentration observation points. Every
// change of the head observations unloads the observed-head grid, so that its next plot
// rebuilds it.
#pragma once

#include "model/frmObservationsInterface.h"
#include "model/modelstate.h"

namespace korvane::frmObservations {

// The kinds in the order of the editor's tabs.
inline constexpr int kKinds[4] = {ElementType::HeadObs, ElementType::BaseFlowObs, ElementType::GradientObs,
                                  ElementType::LakeObs};

// Appends an observation at (x, y) (rounded to the coordinate format) with value 0 and the
// kind's default name; returns its index.
int NewHeadObs(ModelState& st, double x, double y);
int NewBaseFlowObs(ModelState& st, double x, double y);
int NewGradientObs(ModelState& st, double x, double y);
int NewLakeObs(ModelState& st, double x, double y);
int NewObservation(ModelState& st, int typeId, double x, double y);

void MoveHeadObs(ModelState& st, int index, double x, double y);
// Snaps (x, y) onto the last river segment in reach of the pick tolerance (rivers in order,
// segments in order, each test on the point already moved), at the point that divides the
// segment as the distances to its ends do; stores that river and segment. Out of reach, the
// observation moves to (x, y) and keeps its river.
void MoveBFObs(ModelState& st, int index, double& x, double& y);
// Moves the observation and finds the highest-numbered polygonal lake that holds it (-1 none);
// the lake-flux markers turn red when it lies in no lake.
void MoveLakeObs(ModelState& st, int index, double x, double y);

// Removes observation `index` of the kind; a negative index does nothing.
void DeleteObservation(ModelState& st, int typeId, int index);
void DeleteHeadObs(ModelState& st, int index);
void DeleteBFObs(ModelState& st, int index);
void DeleteGradientObs(ModelState& st, int index);
void DeleteLakeObs(ModelState& st, int index);

// The observation count and the observed value of entry `index` of the kind.
int ObservationCount(const ModelState& st, int typeId);
double& ObservedValue(ModelState& st, int typeId, int index);
double& ObservationX(ModelState& st, int typeId, int index);
double& ObservationY(ModelState& st, int typeId, int index);
std::string& ObservationName(ModelState& st, int typeId, int index);

// Transects: a new empty transect, picked, at the end of the list; deleting renumbers the later
// ones.
void CreateTransect(ModelState& st);
void DeleteTransect(ModelState& st, int index);

// The gradient observation's arrow tip: 9 symbol sizes from the point along its direction.
void GradObsTip(const ModelState& st, int index, double& x, double& y);
// A circle of the symbol size round the point and a notched arrow to the tip.
void GradObsDraw(const ModelState& st, int index);
// Node 0 moves the point (the direction kept); node 1 turns the direction toward (x, y).
void GradObsMoveNode(ModelState& st, int index, int node, double x, double y);
// Rings of the radius round the point and the tip, and a ring of the pick tolerance round the
// selected node.
void GradObsHighlight(const ModelState& st, int index, double radius, int selectedNode);
// Hit-tests the point, then the tip, each closer than the tolerance (in single precision);
// a hit is handed to the map's Pick.
bool GradObsSnap(ModelState& st, int index, bool snapOnly, double x, double y, double tolerance);

// Concentration observation points: a new point named "ObsPoint #" count + 1, and deletion.
int NewObsPoint(ModelState& st, double x, double y);
void DeleteObs(ModelState& st, int index);

// What the core calls of the observations window, answered by the operations above.
class ObservationsCore : public frmObservationsInterface {
 public:
  explicit ObservationsCore(ModelState& st) : st_(st) {}
  void GradObsDraw(int index) override { frmObservations::GradObsDraw(st_, index); }
  void GradObsHighlight(int index, double handleSize, int node) override {
    frmObservations::GradObsHighlight(st_, index, handleSize, node);
  }
  void GradObsMoveNode(int index, int node, double x, double y) override {
    frmObservations::GradObsMoveNode(st_, index, node, x, y);
  }
  bool GradObsSnap(int index, bool snapOnly, double x, double y, double tolerance) override {
    return frmObservations::GradObsSnap(st_, index, snapOnly, x, y, tolerance);
  }
  void MoveHeadObs(int index, double x, double y) override { frmObservations::MoveHeadObs(st_, index, x, y); }
  void MoveBFObs(int index, double x, double y) override { frmObservations::MoveBFObs(st_, index, x, y); }
  void MoveLakeObs(int index, double x, double y) override { frmObservations::MoveLakeObs(st_, index, x, y); }

 private:
  ModelState& st_;
};

}  // namespace korvane::frmObservations
