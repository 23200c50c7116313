/*
 * Blends a colour from a five-point ramp and splits colours into components.
 */
#include "common/modGraphicsOutputColours.h"

#include <cstddef>

#include "platform/vbruntime.h"

namespace korvane::modGraphicsOutput {

// With the default ramp, 0.3 lies in the second quarter, t is 0.2, and the result is (36, 240, 0).
Colour ColorRamp(double value, const ColorRampTable& table) {
  for (std::size_t i = 1; i <= 4; ++i) {
    if (value <= static_cast<double>(i) / 4.0 && value >= 0.0) {
      const std::size_t j = i - 1;
      const double t = (value - static_cast<double>(j) / 4.0) / 0.25;
      const auto mix = [&](const std::array<int, 6>& c) {
        return static_cast<int>(vb::RoundHalfEven(c[j] + t * (c[i] - c[j])));
      };
      return RGB(mix(table.R), mix(table.G), mix(table.B));
    }
  }
  if (value > 1.0) return kWhite;
  return RGB(table.R[0], table.G[0], table.B[0]);
}

// Red sits in the lowest byte, so component n is shifted down by 8 * (n - 1) bits.
int GetColorComponent(Colour colour, int n) {
  if (colour < 0 || colour >= 0x1000000 || n < 1 || n > 3) return 254;
  return (colour >> (8 * (n - 1))) & 0xFF;
}

}  // namespace korvane::modGraphicsOutput
