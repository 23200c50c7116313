// Entry points of the engine's phases, called by the main program in its phase sequence.
// Each takes the model store and reports through the run status (1 success).
#pragma once

#include <string>

#include "analysis/headcompare.h"
#include "analysis/levenberg.h"
#include "driver/store.h"

namespace tovel {

// Input (reads tovel.dat into the store and completes the model).
void READ(Store& store, int& status);

// Solution files.
void READSOLUTIONFILE(Store& store, int& status);
void WRITESOLUTIONFILE(Store& store, int& status);
void READFWS(Store& store, int& status);

// Superblocks and nesting.
void INIT_SUPERBLOCKS(Store& store, int& status);
void INIT_OMEGAW(Store& store);
void SUPERCOEFFICIENTS(Store& store, int block);

// Solution. iterationmode 0 is the normal solve; progress 1 writes the progress records.
void SOLVE(Store& store, int& status, int iterationmode, int progress);
void SVD(Store& store, int& status);

// Inverse model and head comparison: analysis/levenberg.h, analysis/headcompare.h.

// Grids, contours and layout files.
void GRID(Store& store, int& status);
void ARCOUT(Store& store);
void SRFOUT(Store& store);
void ATLASCONT(Store& store, int& status);

// Transects and zone budgets.
void FIND_TRANSECT(Store& store, int transect);
void GET_ZONEBUDGET(Store& store);

// Particle tracking, transport and breakthrough curves.
void TRACK(Store& store, int& status);
void TRANSPORT(Store& store, int& status);
void BREAKTHROUGHCURVE(Store& store);

// Analyses.
void RESISTANCE(Store& store, int& status);
void ANALYZE(int& status, const std::string& filename);
void HISTGRAM(Store& store, int& status);

// A phase that this build does not contain yet: writes a log message naming it and fails
// the run (status -1), so that a missing phase is never taken for a success.
void PhaseNotBuilt(const char* phase, int& status);

}  // namespace tovel
