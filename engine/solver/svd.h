// The SVD solution path: the head-line constants from a stored pseudo-inverse (SVD writes
// inverse.dat once; SVDITERATION uses it in every pass). SVD itself is declared in
// driver/phases.h.
#pragma once

#include "driver/store.h"
#include "solver/solvework.h"

namespace tovel {

// The outer iteration with the SVD solver (solver 125): OUTERITERATION (solver/iteration.h)
// with the head-line step taken from the pseudo-inverse.
void SVDITERATION(Store& store, SolveWork& work, int& status, int iterationmode, int progress);

}  // namespace tovel
