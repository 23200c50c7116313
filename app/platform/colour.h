// Colours of the interactive program: 32-bit RGB values with red in the lowest byte.
#pragma once

#include <cstdint>

namespace korvane {

using Colour = std::int32_t;

constexpr Colour RGB(int red, int green, int blue) { return red + 256 * green + 65536 * blue; }
constexpr int RedOf(Colour c) { return c & 0xFF; }
constexpr int GreenOf(Colour c) { return (c >> 8) & 0xFF; }
constexpr int BlueOf(Colour c) { return (c >> 16) & 0xFF; }

constexpr Colour kWhite = RGB(255, 255, 255);
constexpr Colour kBlack = 0;
constexpr Colour kRed = 255;

}  // namespace korvane
