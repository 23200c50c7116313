// Contour labels: a value printed along a contour with a blanking ellipse behind it.
#pragma once

#include <string>

#include "model/modelstate.h"
#include "platform/colour.h"
#include "platform/picture.h"

namespace korvane::modGraphicsOutput {

// Prints the text on the picture centred on the world point and turned counter-clockwise by
// angle degrees, in a font of the face, height (device pixels, the window system's sign
// convention) and weight. Behind it an ellipse (1.3 times the half width of the text along it,
// 1.1 times the half height across it) blanks what the label covers in the colour that most of
// the ellipse covers on the picture, unless that is the label's own colour.
// The box is measured with the picture's own font. A failure of the picture ends the label
// silently.
void DrawContourLabel(const ModelState& st, platform::Picture& picture, const std::string& text, float x, float y,
                      const std::string& fontName, int height, int weight, int angle, Colour colour);

}  // namespace korvane::modGraphicsOutput
