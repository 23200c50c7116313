/*
 * Holds the styling and node marks shared by the shape families. ApplyLayerAndDisabledStyle edits
 * the caller's colour and fill in place, and a false result tells the caller to draw nothing. The
 * mark helpers draw at once in their own colours and set no pen style, so they use the one in
 * force.
 */
#include "geometry/modGeometryDrawing.h"

#include "common/modGraphicsOutput.h"
#include "platform/picture.h"

namespace korvane::modGeometry {

bool ApplyLayerAndDisabledStyle(const GeometryState& st, Colour& colour, bool& fill, bool disabled,
                                bool otherLayer) {
  if (otherLayer) {
    fill = false;
    if (!st.colours.OtherLayerVisible) return false;
    if (st.colours.OtherLayerGray) colour = st.colours.OtherLayerGrayColor;
  }
  // Only a disabled element sets the pen style here; for others the current style is left alone,
  // not reset to solid.
  if (disabled) {
    fill = false;
    SetDisabledStyle(st, true);
  }
  return true;
}

void SetDisabledStyle(const GeometryState& st, bool disabled) {
  if (!disabled)
    modGraphicsOutput::SetDrawStyle(st, platform::kSolid);
  else
    modGraphicsOutput::SetDrawStyle(st, st.colours.HideDisabled ? platform::kInvisible
                                                                : platform::kDot);
}

void PlotEditingMarks(const GeometryState& st, std::initializer_list<PointRecord> nodes,
                      double radius) {
  for (const PointRecord& node : nodes)
    modGraphicsOutput::DrawCircle(st, node.x, node.y, radius, kNodeMarkColour);
}

void PlotNodeMark(const GeometryState& st, double x, double y, double markerSize) {
  modGraphicsOutput::DrawCircle(st, x, y, markerSize / 2.0, st.colours.LabelColor);
}

void PlotSelectedNodeRings(const GeometryState& st, double x, double y, double markerSize) {
  modGraphicsOutput::DrawCircle(st, x, y, markerSize, st.colours.HighlightColor);
  modGraphicsOutput::DrawCircle(st, x, y, st.view.PickTolerance, st.colours.HighlightColor);
}

}  // namespace korvane::modGeometry
