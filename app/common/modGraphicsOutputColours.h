// The colour logic that contours, floods, legends and cross-sections share: the colour ramp
// that turns a value between 0 and 1 into a colour through five control colours, and one
// component of a colour.
#pragma once

#include <array>

#include "platform/colour.h"

namespace korvane {

// A colour ramp: entries 0 to 4 are the control colours at 0, 0.25, 0.5, 0.75 and 1; entry 5 is
// kept and never read.
struct ColorRampTable {
  std::array<int, 6> R{};
  std::array<int, 6> G{};
  std::array<int, 6> B{};
  bool operator==(const ColorRampTable&) const = default;
};

// The program's default ramp: blue, green, (180, 180, 0), red, dark red.
inline ColorRampTable DefaultRamp() {
  ColorRampTable ramp;
  ramp.R = {0, 0, 180, 255, 155, 0};
  ramp.G = {0, 255, 180, 0, 0, 0};
  ramp.B = {255, 0, 0, 0, 0, 0};
  return ramp;
}

}  // namespace korvane

namespace korvane::modGraphicsOutput {

// The colour at value: between two neighbouring control colours, each component interpolated
// and rounded (halves to even); control colour 0 below 0 (and for a value that is no number),
// white above 1.
Colour ColorRamp(double value, const ColorRampTable& table);

// Component n of a colour (1 red, 2 green, 3 blue); 254 for a colour outside 0 to &HFFFFFF or
// an n outside 1 to 3.
int GetColorComponent(Colour colour, int n);

}  // namespace korvane::modGraphicsOutput
