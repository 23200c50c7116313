// The particle step: one particle advanced through the solved steady flow field over a span
// of time, by adaptive fourth-order Runge-Kutta sub-steps on the pore velocity, each followed
// by a random-walk displacement, the capture tests and the push-outs from elements without
// conductivity. Used by particle tracking and by the transport step.
#pragma once

#include "base/random.h"
#include "output/particlefield.h"

namespace tovel {

// A particle as its caller keeps it from one step to the next.
struct MovingParticle {
  double x = 0.0, y = 0.0;
  double dt = -1.0;          // length of the next sub-step (time); negative: not yet set
  bool atMinimum = false;    // dt equals its lower bound Lmin/V: not halved again
  double elapsed = 0.0;      // every accepted sub-step is added
  double vx = 0.0, vy = 0.0; // pore velocity q/n (without direction) at the end of the last
                             // accepted sub-step; left as it was on a capture
};

struct MoveSettings {
  double Lmin = 0.01;         // a sub-step moves at least about Lmin (length) ...
  double Lmax = 1.0;          // ... and at most about Lmax
  double diffusivity = 0.0;   // random-walk diffusivity D (length^2/time), not negative
  double direction = 1.0;     // +1 forward, -1 reverse
};

// A stage of the Runge-Kutta sub-step: the pore velocity d q/n at a point, and whether the
// point lies within a well's radius.
struct Stage {
  complex v;
  bool inWell = false;
};
Stage STAGE(ParticleField& field, complex z, double direction);

// One accepted sub-step of the advection.
struct SubStep {
  double h = 0.0;        // its length in time
  complex v;             // its velocity (k1/6 + k2/3 + k3/3 + k4/6)
  bool inWell = false;   // a stage point lay within a well's radius
};

// The fourth-order Runge-Kutta sub-step from z0 at time t of the span T, k1 the stage at z0,
// with the step control on p's step length and at-minimum mark: a sub-step whose stages
// spread by more than 0.03 is repeated at half length until it reaches Lmin/V; an accepted
// one sets the next length (longer below a spread of 0.01, shorter above 0.02, within
// Lmin/V .. Lmax/V). A first step (dt negative) starts at Lmin/V0, or the rest of the span
// where the flow stands still. Shared by every particle phase.
SubStep RUNGEKUTTA(ParticleField& field, const MoveSettings& settings, double T, double t, complex z0, const Stage& k1,
                   MovingParticle& p);

// The two uniforms of each sub-step's random walk. Drawn from the run's generator; or, where
// the diffusivity is zero and the displacement therefore zero whatever the draws, counted
// instead, so that a particle can be traced apart from the generator (on a worker thread)
// and its draws made afterwards, in particle order, by DrawCounted.
class RandomWalk {
 public:
  RandomWalk(RANDOMSTATE& random, int& seed) : random_(&random), seed_(&seed) {}
  RandomWalk() = default;  // counts the draws

  // Adds the displacement of a sub-step, uniform of variance s^2 in x and in y, to z. False
  // on a random-number error (status set, z unchanged). Counting with s neither zero nor
  // undefined is an internal error (std::logic_error).
  bool displace(double s, complex& z, int& status);

  // Sub-steps whose two draws were counted.
  long long counted() const { return counted_; }
  // A counted displacement whose result depended on the draws after all: a coordinate of -0
  // plus a zero whose sign is the draw's. Such a particle must be traced again with draws.
  bool drawDependent() const { return drawDependent_; }

 private:
  RANDOMSTATE* random_ = nullptr;
  int* seed_ = nullptr;
  long long counted_ = 0;
  bool drawDependent_ = false;
};

// Makes the draws of `substeps` sub-steps of the random walk (two uniforms each, as MOVE
// draws them), stopping at a random-number error. True when every draw was made.
bool DrawCounted(RANDOMSTATE& random, int& seed, long long substeps, int& status);

// Advances p by the span T. captured is 1 when a well (any stage point within a well's
// radius: the particle stays at the start of that sub-step) or, with the travel-time switch
// of SOLVERSETTINGS on, a sink line or a closed string (after that sub-step's advection and
// random walk) caught it; the call then ends at once. Every accepted sub-step draws two
// uniforms with the run's seed, also when D = 0. status is kSuccess, or the random-number
// error (the particle then stays where that sub-step began).
void MOVE(ParticleField& field, const MoveSettings& settings, double T, MovingParticle& p, RANDOMSTATE& random,
          int& seed, int& captured, int& status);
// The same with the random walk's uniforms from `walk`.
void MOVE(ParticleField& field, const MoveSettings& settings, double T, MovingParticle& p, RandomWalk& walk,
          int& captured, int& status);

// The sink-line test at z for a particle tracked in the direction (+1 forward, -1 reverse): a
// line element of a capturing string with z level with it (DISTANCE's end flag 0) and closer
// than 0.01 of its length captures; with the weak-sink rule on (the default; AQUIFERTOP turns
// it off) only when the particle would move into it from both sides, judged at two points
// 1e-5 half-lengths to either side of the foot point: forward tracking ends in elements that
// water flows into from both sides, reverse tracking in elements that feed both sides.
bool SinkLineCaptures(ParticleField& field, complex z, double direction);
// The same with the weak-sink rule given by the caller (the transport phases always apply it).
bool SinkLineCaptures(ParticleField& field, complex z, double direction, bool weakSinkRule);

// The closed-string test at z: inside a closed string of the field when the angles under
// which its line elements are seen sum to more than 0.99 * 2pi in magnitude (either
// direction of the string).
bool InsideClosedString(const ParticleField& field, complex z);

}  // namespace tovel
