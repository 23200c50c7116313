// What the core calls of the far-field dialog, which also provides the map object of the
// reference point.
#pragma once

namespace korvane {

class frmElemFarFieldInterface {
 public:
  virtual ~frmElemFarFieldInterface() = default;
  // Places the reference point far outside the model (RefX, RefY) and gives it the average
  // specified head of the model (RefHead).
  virtual void SetFFFar() = 0;
  // Draws the reference point and, with uniform flow, its flow-direction arrow.
  virtual void FFDraw() = 0;
  // The edit view of the reference point.
  virtual void FFHighlight(double markerSize, int selectedNode) = 0;
  // Node 0 moves the reference point, node 1 turns the uniform-flow direction towards (x, y).
  virtual void FFMoveNode(int node, double x, double y) = 0;
};

}  // namespace korvane
