// The time loop of the solute transport: the particle list, the releases of the point
// sources and the transport steps over the run's duration. The phase (TRANSPORT) writes its
// files from it after every step.
#pragma once

#include <vector>

#include "output/advecdiff.h"
#include "output/particlefield.h"

namespace tovel {

class TransportRun {
 public:
  // Prepares the evaluation, the step bounds (the characteristic length L and L/100) and
  // the step count, releases the instantaneous sources at time 0 and copies the initial
  // concentrations into the current table. The random walks draw from random.
  TransportRun(Store& store, RANDOMSTATE& random);

  // Number of steps: the duration in steps of dt, a remainder of more than 1e-6 steps taking
  // a last, shorter step, so that the run ends at the duration.
  int steps() const { return steps_; }
  int step() const { return step_; }   // steps done
  double time() const { return time_; }  // time reached
  double endTime() const;                  // time after the last step

  // One pass of the time loop: the continuous sources active at the current time release
  // their particles, ADVECDIFF moves every particle over the step, the inactive particles at
  // the end of the list are dropped and the time advances. False once every step is done.
  // status is kSuccess, the capacity error of a release that would hold more particles than
  // the list's capacity (nothing of that release is added), or a random-number error.
  bool advance(int& status);

  const std::vector<TransportParticle>& particles() const { return particles_; }
  const TransportBalance& balance() const { return balance_; }
  const ParticleField& field() const { return field_; }

 private:
  // Appends the particles of source k, each with its share of the release.
  bool release(int k, int& status);
  double stepLength(int s) const;

  Store& store_;
  RANDOMSTATE& random_;
  ParticleField field_;
  MoveSettings move_;
  std::vector<TransportParticle> particles_;
  TransportBalance balance_;
  int steps_ = 0;
  int step_ = 0;
  double time_ = 0.0;
};

}  // namespace tovel
