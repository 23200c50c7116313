/*
 * Passes drawing calls on to the pictures held in the state. Lines, circles and refreshes go to
 * the picture chosen with SetOutputTarget, while draw style and width are set on the map picture
 * in slot 1 whatever the target is. Text is drawn on the map picture too, but only while it is the
 * chosen target. These calls do nothing when the picture they need is absent.
 */
#include "drawing/modGraphicsOutput.h"

#include "mapwindow/modZoom.h"
#include "platform/vbruntime.h"
#include "workspace/frmSettings_ColorsInterface.h"

namespace korvane::modGraphicsOutput {

void SetOutputTarget(State& st, int target) { st.graphics.OutputTarget = target; }
int GetOutputTarget(const State& st) { return st.graphics.OutputTarget; }

platform::Picture* CurrentPicture(const State& st) {
  const int target = st.graphics.OutputTarget;
  // Targets run from 1 to 4; another value counts as no picture, and it must not reach the array
  // access below.
  if (target < 1 || target > 4) return nullptr;
  return st.graphics.targets[static_cast<std::size_t>(target)];
}

platform::Picture* MapPicture(const State& st) { return st.graphics.targets[1]; }

void DrawLine(const State& st, double x1, double y1, double x2, double y2, Colour colour) {
  if (auto* picture = CurrentPicture(st)) picture->Line(x1, y1, x2, y2, colour);
}

void DrawCircle(const State& st, double x, double y, double radius, Colour colour) {
  if (auto* picture = CurrentPicture(st)) picture->Circle(x, y, radius, colour);
}

void DrawText(const State& st, float x, float y, const std::string& text, int size, Colour colour,
              int alignment) {
  ExtentsRecord view;
  modZoom::GetViewWindow(st, view);
  auto* picture = MapPicture(st);
  if (st.graphics.OutputTarget != 1 || picture == nullptr) return;
  // The view's edges are narrowed to float to match x and y. Labels exactly on an edge are left
  // out, and so is a coordinate that is not a number, because the test is negated as a whole.
  if (!(static_cast<float>(view.west) < x && x < static_cast<float>(view.east) &&
        static_cast<float>(view.south) < y && y < static_cast<float>(view.north)))
    return;
  // The share of the text's width that lies left of the point: a centred text 40 wide at x = 100
  // starts at 80, one that ends at the point starts at 60.
  const double f = alignment == kCentred ? 0.5 : alignment == kEndsAtPoint ? 1.0 : 0.0;
  // The font size has to be set before the text is measured.
  picture->SetFontSize(size);
  picture->SetForeColour(colour);
  const double w = picture->TextWidth(text);
  const double h = picture->TextHeight(text);
  picture->Print(x - f * w, y - 0.5 * h, text);
}

void SetDrawStyle(const State& st, int style) {
  if (auto* picture = MapPicture(st)) picture->SetDrawStyle(style);
}

void SetDrawWidth(const State& st, int width) {
  if (auto* picture = MapPicture(st)) picture->SetDrawWidth(width);
}

void WorldToPixel(double x, double y, double& px, double& py, const platform::Picture& picture) {
  const platform::PictureScale s = picture.Scale();
  // With a left edge of 100, a width of 50 and 500 pixels across, x = 110 gives (110 - 100) * 500
  // / 50 = 100. The scale's width and height must not be 0.
  px = (x - s.left) * picture.PixelWidth() / s.width;
  py = (y - s.top) * picture.PixelHeight() / s.height;
}

platform::FillBrush CreateFillBrush(const State& st, int style, Colour colour) {
  platform::FillBrush brush;
  brush.colour = colour;
  if (style == -1) {
    brush.kind = platform::FillBrush::Kind::Solid;
  } else if (style >= 0 && style <= 5) {
    brush.kind = platform::FillBrush::Kind::Hatch;
    brush.hatchStyle = style;
  } else {
    // Styles outside -1 to 5 need the colour settings window, which builds the pattern; without it
    // an error is raised instead of a brush being returned.
    if (st.windows.colourSettings == nullptr) vb::Raise(vb::kObjectNotSet);
    brush.kind = platform::FillBrush::Kind::Pattern;
    brush.pattern = st.windows.colourSettings->ChangeHatchColor(style, colour);
  }
  return brush;
}

void RefreshOutputTarget(const State& st) {
  if (auto* picture = CurrentPicture(st)) picture->Refresh();
}

}  // namespace korvane::modGraphicsOutput
