// The advective travel time from a breakthrough location to the sink that captures its
// particle.
#pragma once

#include "output/move.h"

namespace tovel {

// Follows location k of the store's breakthrough block forward by advection alone (the
// Runge-Kutta sub-steps of the particle step, bounded by Lmin and Lmax) for at most the
// block's time span T. After a sub-step the particle is captured when a stage point lay
// within a well's radius, it lies strictly within the radius of a pumping well, a sink line
// takes water from both sides where it lies, or it lies inside a closed string; the travel
// time is then the time reached. Sets the location's captured flag, travel time (0 when not
// captured), path length and step length; its position stays the start.
void BTCMOVE(ParticleField& field, int k, double Lmin, double Lmax);

}  // namespace tovel
