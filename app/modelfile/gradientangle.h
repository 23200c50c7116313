// The direction of a regional gradient in the model file's gradient line.
#pragma once

namespace korvane {

// Tovel's gradient line gives the direction as an azimuth, clockwise from north: 450 degrees
// less the angle counter-clockwise from x that the far field keeps. The other engines take that
// angle itself.
inline constexpr double kTovelAzimuthDegrees = 450.0;

}  // namespace korvane
