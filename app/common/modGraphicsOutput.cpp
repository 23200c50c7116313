/*
 * Draws lines, circles and texts in world coordinates on pictures held in the shared state. The
 * target number stored there stays until it is set again, so callers choose it before drawing.
 * Lines, circles and refreshes follow that number, while text, line style and pen width go to the
 * map picture. Without a picture these calls do nothing. The pixel conversion and the fill brushes
 * do not depend on the target.
 */
#include "common/modGraphicsOutput.h"

#include "common/frmSettings_ColorsInterface.h"
#include "platform/vbruntime.h"

namespace korvane::modGraphicsOutput {

void SetOutputTarget(CommonState& st, int target) { st.graphics.OutputTarget = target; }
int GetOutputTarget(const CommonState& st) { return st.graphics.OutputTarget; }

// The range test guards the array index, so a number such as 0 or 5 gives null instead of reading
// a wrong slot.
platform::Picture* CurrentPicture(const CommonState& st) {
  const int target = st.graphics.OutputTarget;
  if (target < 1 || target > 4) return nullptr;
  return st.graphics.targets[static_cast<std::size_t>(target)];
}

platform::Picture* MapPicture(const CommonState& st) { return st.graphics.targets[1]; }

void DrawLine(const CommonState& st, double x1, double y1, double x2, double y2, Colour colour) {
  if (auto* picture = CurrentPicture(st)) picture->Line(x1, y1, x2, y2, colour);
}

void DrawLineBeneath(const CommonState& st, double x1, double y1, double x2, double y2, Colour colour) {
  if (auto* picture = CurrentPicture(st)) picture->LineBeneath(x1, y1, x2, y2, colour);
}

void DrawCircle(const CommonState& st, double x, double y, double radius, Colour colour) {
  if (auto* picture = CurrentPicture(st)) picture->Circle(x, y, radius, colour);
}

// The view edges are narrowed to float to compare at the precision of x and y, and the negated
// test also rejects NaN. The font size must be set before the text is measured. With a width of 10
// at x = 100, printing starts at 95 when centred, 90 when ending at the point and 100 when
// starting there.
void DrawText(const CommonState& st, float x, float y, const std::string& text, int size, Colour colour,
              int alignment) {
  const ExtentsRecord& view = st.view.ViewWindow;
  auto* picture = MapPicture(st);
  if (st.graphics.OutputTarget != 1 || picture == nullptr) return;
  if (!(static_cast<float>(view.west) < x && x < static_cast<float>(view.east) &&
        static_cast<float>(view.south) < y && y < static_cast<float>(view.north)))
    return;
  const double f = alignment == kCentred ? 0.5 : alignment == kEndsAtPoint ? 1.0 : 0.0;
  picture->SetFontSize(size);
  picture->SetForeColour(colour);
  const double w = picture->TextWidth(text);
  const double h = picture->TextHeight(text);
  picture->Print(x - f * w, y - 0.5 * h, text);
}

void SetDrawStyle(const CommonState& st, int style) {
  if (auto* picture = MapPicture(st)) picture->SetDrawStyle(style);
}

void SetDrawWidth(const CommonState& st, int width) {
  if (auto* picture = MapPicture(st)) picture->SetDrawWidth(width);
}

// Offsets scale by pixels per world unit: with left 1000, width 500 and 250 pixels, x = 1100 gives
// 50. A negative scale height works too, since the sign cancels for points below the top.
void WorldToPixel(double x, double y, double& px, double& py, const platform::Picture& picture) {
  const platform::PictureScale s = picture.Scale();
  px = (x - s.left) * picture.PixelWidth() / s.width;
  py = (y - s.top) * picture.PixelHeight() / s.height;
}

platform::FillBrush CreateFillBrush(const CommonState& st, int style, Colour colour) {
  platform::FillBrush brush;
  brush.colour = colour;
  if (style == -1) {
    brush.kind = platform::FillBrush::Kind::Solid;
  } else if (style >= 0 && style <= 5) {
    brush.kind = platform::FillBrush::Kind::Hatch;
    brush.hatchStyle = style;
  } else {
    // Only custom patterns need the settings window, so its absence raises an error here and not
    // for solid or hatched fills.
    if (st.windows.colourSettings == nullptr) vb::Raise(vb::kObjectNotSet);
    brush.kind = platform::FillBrush::Kind::Pattern;
    brush.pattern = st.windows.colourSettings->ChangeHatchColor(style, colour);
  }
  return brush;
}

void RefreshOutputTarget(const CommonState& st) {
  if (auto* picture = CurrentPicture(st)) picture->Refresh();
}

}  // namespace korvane::modGraphicsOutput
