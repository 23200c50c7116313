// What the core calls of the observations window: the gradient observation as a map object and
// the moves of observations, which may tie an observation to the element it lies on.
#pragma once

namespace korvane {

class frmObservationsInterface {
 public:
  virtual ~frmObservationsInterface() = default;
  virtual void GradObsDraw(int index) = 0;
  virtual void GradObsHighlight(int index, double handleSize, int selectedNode) = 0;
  virtual void GradObsMoveNode(int index, int node, double x, double y) = 0;
  // Hit-tests the gradient observation's point and arrow tip; a hit goes to the map's Pick.
  virtual bool GradObsSnap(int /*index*/, bool /*snapOnly*/, double /*x*/, double /*y*/, double /*tolerance*/) {
    return false;
  }
  virtual void MoveHeadObs(int index, double x, double y) = 0;
  // A base-flow observation is snapped to a river.
  virtual void MoveBFObs(int index, double x, double y) = 0;
  // A lake observation finds the lake it lies in.
  virtual void MoveLakeObs(int index, double x, double y) = 0;
};

}  // namespace korvane
