// The one drawing layer of the program: primitives in world coordinates that draw on the
// current drawing target (1 the map picture, 2 its thumbnail, 3 the basemap preview, 4 the
// cross-section picture; any other value draws nothing).
#pragma once

#include <string>

#include "common/commonstate.h"
#include "platform/picture.h"

namespace korvane::modGraphicsOutput {

void SetOutputTarget(CommonState& st, int target);
int GetOutputTarget(const CommonState& st);

// The picture of the current target, or of target 1 (the map); null when there is none.
platform::Picture* CurrentPicture(const CommonState& st);
platform::Picture* MapPicture(const CommonState& st);

void DrawLine(const CommonState& st, double x1, double y1, double x2, double y2, Colour colour);
// A line beneath what the target holds (Picture::LineBeneath): it cuts nothing drawn before it.
void DrawLineBeneath(const CommonState& st, double x1, double y1, double x2, double y2, Colour colour);
void DrawCircle(const CommonState& st, double x, double y, double radius, Colour colour);

// Text alignment of DrawText.
enum TextAlignment : int { kCentred = 0, kEndsAtPoint = 1, kStartsAtPoint = 2 };

// Prints a text on the map picture at a world point strictly inside the view window (nothing
// on other targets or outside the view); the font size and the colour stay set afterwards.
void DrawText(const CommonState& st, float x, float y, const std::string& text, int size, Colour colour,
              int alignment);

// Line style and pen width of the map picture, whatever the current target.
void SetDrawStyle(const CommonState& st, int style);
void SetDrawWidth(const CommonState& st, int width);

// World point of a picture to its device pixel, unrounded.
void WorldToPixel(double x, double y, double& px, double& py, const platform::Picture& picture);

// Fill style -1 solid, 0 to 5 the hatch styles, any other value the custom pattern of the
// colour settings window in the colour.
platform::FillBrush CreateFillBrush(const CommonState& st, int style, Colour colour);

void RefreshOutputTarget(const CommonState& st);

}  // namespace korvane::modGraphicsOutput
