// Lines drawn from chords and ticks on the current target: the arc through two points and the
// ticked line that previews mesh densities along a boundary.
#pragma once

#include "model/state.h"
#include "platform/colour.h"

namespace korvane::modGraphicsOutput {

// The circular arc of the radius joining the two points, drawn as chords (about 90 a full turn)
// from the second point back to the first: counter-clockwise about a centre right of the
// direction from the first point for a positive radius, clockwise about one to its left for a
// negative radius. A radius of 0 draws nothing; points that coincide, or a radius shorter than
// half their distance, which no circle fits, give the straight line.
void DrawArc(const State& st, double x1, double y1, double x2, double y2, double radius, Colour colour);

// The line and, when both spacings are positive, short ticks across it (1.5 symbol sizes long)
// whose spacing changes linearly from t1 at the first point to t2 at the second, stretched so
// that they end on the second point. A line that needs more than 1000 ticks stays plain.
void DrawTickedLine(const State& st, double x1, double y1, double x2, double y2, double t1, double t2,
                    Colour colour);

}  // namespace korvane::modGraphicsOutput
