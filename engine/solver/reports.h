// The solve reports: errors.csv, the change report in debug.out, phreatic.out, extract.dat,
// extract.csv, errors.dat, forces.csv and forces.dat, written after every solve whatever
// status the iteration left. They never change the status.
#pragma once

#include "base/store.h"
#include "solver/solvework.h"

namespace tovel {

// Writes the reports from the store and the work state of the solve that just ended, in
// the order above; iterationmode is that of the solve (nonzero suppresses the change
// report). Relative errors divide by the stored average head through RelativeError.
void SOLVEREPORTS(Store& store, SolveWork& work, int iterationmode);

// The control points of a circle or ellipse of the given order whose errors its solve keeps:
// trunc((2 N + 1) 1.5), at most the stored errors.
int SeriesControlPoints(int order);

// The single reports, as SOLVEREPORTS calls them.

// Error at every control point of circles, ellipses and strings of types 1, 2 and 8.
void WRITEERRORSCSV(Store& store);
// One record per string with its entry of the string change table, then the string of the
// largest change (log stream).
void WRITECHANGEREPORT(Store& store, const SolveWork& work);
// Vertices of the PHREATIC strings.
void WRITEPHREATIC(Store& store);
// Largest error per element and overall.
void WRITEERRORSDAT(Store& store, const SolveWork& work);

inline constexpr const char* kErrorsCsvFile = "errors.csv";
inline constexpr const char* kErrorsDatFile = "errors.dat";
inline constexpr const char* kPhreaticFile = "phreatic.out";

}  // namespace tovel
