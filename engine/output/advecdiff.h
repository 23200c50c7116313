// One time step of the solute transport: every active particle advected and dispersed by the
// particle step, the captures by wells and sink lines, and the concentration of every
// transport cell as the sum of the shares of the particles in it.
#pragma once

#include <array>
#include <vector>

#include "base/store.h"
#include "output/move.h"

namespace tovel {

// A particle of the transport run.
struct TransportParticle {
  MovingParticle move;      // position, step length and at-minimum mark
  double conc = 0.0;        // carried concentration: that of the source that released it
  double diffusivity = 0.0; // that of its species
  bool active = false;
  int cell = 0;             // its transport cell at the latest count
  int species = 0;
  int multiplier = 1;       // that of its source: the number of particles of one release

  // What the particle carries of its release. A release of m particles of concentration c
  // carries c in all, however its particles spread over the cells.
  double share() const { return conc / multiplier; }
};

// Where the released shares went, per species (1..maxspecies): what the sources released,
// what wells, sink lines and closed strings captured and what left the transport grid. What
// is left is in the cells: released = cells + captured + escaped, to rounding.
struct TransportBalance {
  std::array<double, maxspecies + 1> released{}, captured{}, escaped{};
};

// The transport cell of (x, y): column i = floor((x - x0)/Lx nx), row j likewise, cell
// i ny + j + 1 (column by column, y fastest). 0 for a point outside the grid: west or south
// of it, on or beyond its east or north edge, or not a number.
int TransportCell(const TransportSettings& t, double x, double y);

// Advances every active particle by the span dt: MOVE with the particle's diffusivity and the
// step bounds and direction of move; then a pumping well (injection well in reverse) with
// the particle strictly within its radius, or a sink line that water enters from both sides
// (leaves to both sides in reverse), captures it. The particles still active are counted
// into their cells, those outside the grid leave the run; the cell sums for every species
// become the current concentration table of t. status is kSuccess, or the random-number
// error of a random walk, which ends the step at once.
void ADVECDIFF(ParticleField& field, TransportSettings& t, const MoveSettings& move, double dt,
               std::vector<TransportParticle>& particles, RANDOMSTATE& random, int& seed, TransportBalance& balance,
               int& status);

}  // namespace tovel
