#include "geometry/modGeometryDrawing.h"

#include "drawing/modGraphicsOutput.h"
#include "platform/picture.h"

namespace korvane::modGeometry {

bool ApplyLayerAndDisabledStyle(const State& st, Colour& colour, bool& fill, bool disabled,
                                bool otherLayer) {
  if (otherLayer) {
    fill = false;
    if (!st.colours.OtherLayerVisible) return false;
    if (st.colours.OtherLayerGray) colour = st.colours.OtherLayerGrayColor;
  }
  if (disabled) {
    fill = false;
    modGraphicsOutput::SetDrawStyle(st, st.colours.HideDisabled ? platform::kInvisible
                                                                : platform::kDot);
  }
  return true;
}

void PlotNodeMark(const State& st, double x, double y, double markerSize) {
  modGraphicsOutput::DrawCircle(st, x, y, markerSize / 2.0, st.colours.LabelColor);
}

void PlotSelectedNodeRings(const State& st, double x, double y, double markerSize) {
  modGraphicsOutput::DrawCircle(st, x, y, markerSize, st.colours.HighlightColor);
  modGraphicsOutput::DrawCircle(st, x, y, st.view.PickTolerance, st.colours.HighlightColor);
}

}  // namespace korvane::modGeometry
