/*
 * Moves the active transport particles through one time step, retires those captured or outside
 * the grid, and rebuilds the cell concentrations from the rest. Moving and capturing finish before
 * counting begins, so a failed move leaves the concentration table as it was. Retired particles
 * stay in the vector, marked inactive, with their share booked in the balance.
 */
#include "output/advecdiff.h"

#include <cmath>

#include "base/index.h"
#include "base/runio.h"
#include "base/status.h"
#include "formats/fortio.h"

namespace tovel {

namespace {

// A well whose discharge has the sign of the direction, with z strictly within its radius.
bool CapturedByWell(const Store& store, complex z, double direction) {
  for (int w = 1; w <= store.nwells; ++w) {
    const WellRecord& well = store.WELLDATA(w);
    // A well with zero discharge matches neither direction and captures nothing.
    const bool sameSign = (well.q > 0.0 && direction > 0.0) || (well.q < 0.0 && direction < 0.0);
    const double dx = z.real() - well.xw, dy = z.imag() - well.yw;
    if (sameSign && dx * dx + dy * dy < well.rw * well.rw) return true;
  }
  return false;
}

void Deactivate(TransportParticle& p, std::array<double, maxspecies + 1>& account) {
  p.active = false;
  account[At(p.species)] += p.share();
}

}  // namespace

int TransportCell(const TransportSettings& t, double x, double y) {
  // The negated comparisons also turn away a NaN length.
  if (t.tnx < 1 || t.tny < 1 || !(t.tlx > 0.0) || !(t.tly > 0.0)) return 0;
  const double i = std::floor(((x - t.tx0) / t.tlx) / (1.0 / t.tnx));
  const double j = std::floor(((y - t.ty0) / t.tly) / (1.0 / t.tny));
  // Tested while still doubles: a NaN fails here, and converting an out-of-range value to int
  // would be undefined. With tny 5, column 2 and row 3 give cell 2 * 5 + 3 + 1 = 14.
  if (!(i >= 0.0 && i < t.tnx && j >= 0.0 && j < t.tny)) return 0;
  return static_cast<int>(i) * t.tny + static_cast<int>(j) + 1;
}

void ADVECDIFF(ParticleField& field, TransportSettings& t, const MoveSettings& move, double dt,
               std::vector<TransportParticle>& particles, RANDOMSTATE& random, int& seed, TransportBalance& balance,
               int& status) {
  status = kSuccess;
  const double direction = move.direction;
  for (std::size_t i = 0; i < particles.size(); ++i) {
    TransportParticle& p = particles[i];
    if (!p.active) continue;
    // A copy for each particle keeps its diffusivity out of the caller's settings.
    MoveSettings settings = move;
    settings.diffusivity = p.diffusivity;
    int captured = 0;
    MOVE(field, settings, dt, p.move, random, seed, captured, status);
    // On this exit the particles before this one keep their new positions and captures.
    if (status != kSuccess) {
      LogRecord(fio::Record() << "transport particle" << static_cast<int>(i + 1)
                              << " could not be moved: no random numbers for its random walk");
      return;
    }
    const complex z(p.move.x, p.move.y);
    if (captured != 0 || CapturedByWell(field.store, z, direction) || SinkLineCaptures(field, z, direction, true))
      Deactivate(p, balance.captured);
  }

  TransportSettings::ConcentrationTable sums{};
  const int ncells = t.tnx * t.tny;
  for (TransportParticle& p : particles) {
    if (!p.active) continue;
    const int c = TransportCell(t, p.move.x, p.move.y);
    if (c < 1 || c > ncells) {
      Deactivate(p, balance.escaped);
      continue;
    }
    p.cell = c;
    sums[At(c)][At(p.species)] += p.share();
  }
  t.conc = sums;
}

}  // namespace tovel
