// The grid and the tracks computed by several processes: the grid's rows and the particles
// are dealt in turn, and process 0 (which writes the files) and every other process end
// with the whole result. With one process nothing moves.
#pragma once

#include "base/mpi.h"
#include "base/store.h"
#include "output/trackfiles.h"

namespace tovel {

// The grid rows (counted from ymin, 1..ny+1) that a process evaluates: every P-th row from row
// process + 1. Rows in turn share out the costly parts of the window (rows that cross many
// elements, or a superblock's near field), which contiguous strips leave to one process.
struct GridRows {
  int first = 1, step = 1, count = 0;
  int row(int j) const { return first + j * step; }  // j = 0 .. count - 1
};
GridRows GRIDROWS(const GridData& grid, int process, int processes);
// This process's rows.
GridRows GRIDSTRIP(const GridData& grid);
// Every process's rows of node values reach every process; the grid statistics become
// those of the whole grid, undefined the count of undefined nodes of all strips, and a stop
// that process 0 found is shared (true when the grid was stopped).
bool GATHERGRID(Store& store, int& undefined, bool stopped);

// Particle i is tracked by process (i - 1) mod process count.
bool OWNSPARTICLE(int i);
// The slots, travel times and end points of every process's particles reach every process.
// A stop that process 0 found is shared, and so is a failure of any process (status becomes
// the first failure in process order); true when the tracking ends there, without files.
bool GATHERTRACKS(Store& store, TrackHistory& history, bool stopped, int& status);

}  // namespace tovel
