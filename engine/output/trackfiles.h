// The track files of a tracking run, written from the run's history once every particle has
// been tracked:
//   tracks.bna  per particle (A105, I10) the quoted label and -(ntimes + 1), then the start
//               point and one point per output time (2E20.8);
//   tracks.txt  a header, then per particle and slot x, y, vx, vy, time (E14.6, comma
//               separated) and the particle number (I5);
//   tracks.gen  per particle its number (I10), its points with their times (3E20.8) and END,
//               and one more END at the end of the file;
//   ttime.dat   per particle (I15, 5E14.6) its number, start, final position and travel time
//               (1e300 for a particle that was never captured);
//   tracks.tmp  ntimes and npart (2I15), for the plume analysis;
//   lagrangecovar.dat  a block of zeros per particle (the statistics are not computed).
// tracks.bna, tracks.txt with tracks.tmp, tracks.gen and ttime.dat are written as their
// switches select them; lagrangecovar.dat always.
#pragma once

#include <vector>

#include "base/index.h"
#include "base/store.h"

namespace tovel {

struct TrackSlot {
  double x = 0.0, y = 0.0;
  double vx = 0.0, vy = 0.0;  // pore velocity q/n
};

// Slot 0 of a particle holds its start and its velocity there, slot j its position after
// output time j and the velocity then (a captured particle keeps its capture slot).
class TrackHistory {
 public:
  TrackHistory(int npart, int ntimes);
  int npart() const { return npart_; }
  int ntimes() const { return ntimes_; }
  TrackSlot& slot(int i, int j) { return slots_[index(i, j)]; }
  const TrackSlot& slot(int i, int j) const { return slots_[index(i, j)]; }
  // Travel time of particle i: 1e300 unless it was captured.
  double& elapsed(int i) { return elapsed_[At(i)]; }
  double elapsed(int i) const { return elapsed_[At(i)]; }

 private:
  std::size_t index(int i, int j) const {
    return At(i - 1) * At(ntimes_ + 1) + At(j);
  }
  int npart_, ntimes_;
  std::vector<TrackSlot> slots_;
  std::vector<double> elapsed_;  // 1..npart
};

inline constexpr double kNeverCaptured = 1e300;

// Writes the files selected by OUTPUTCONTROL and SOLVERSETTINGS from the history. A file that
// cannot be created is named in the log and left out.
void WriteTrackFiles(const Store& store, const TrackHistory& history);

}  // namespace tovel
