// Bookkeeping after each pass of the outer iteration: the coefficient copies of JACOBI, the
// flux relaxation of the head lines, divergence, the iteration records, the checkpoint, the
// stop file and the stop rule.
#pragma once

#include <iosfwd>

#include "base/store.h"
#include "solver/solvework.h"

namespace tovel {

// Values of one pass.
struct PassValues {
  double change = 0.0;  // signed change of largest magnitude, divided by the potential scale
  double error = 0.0;   // largest control-point error
  int string = 0;       // string of the largest change, 0 for none
};

// Bookkeeping after a pass: JACOBI copies, flux relaxation, divergence, progress records,
// the potential sample (Pmin, Pmax), checkpoint, stop file and stop rule (cont).
void SOLVMISC(Store& store, SolveWork& work, PassValues& values, int iteration, int& status, int iterationmode,
              int progress, bool& cont, double& Pmax, double& Pmin);

// Adapts the relaxation factor of one head line from the trend of its discharge over the
// window of RELAX FLUXES, with the sums over x = 1..m handed over.
void RELAXATION(LineRecord& line, int iteration, double sx, double sx2, double sxsq, const SolverSettings& settings);

// One iteration line: flag 0 the short form, any other adds the net extraction.
void WRITE_SOL(int flag, int iteration, double change, double error, double netextraction, std::ostream& stream);

inline constexpr const char* kProgressTmpFile = "progress.tmp";

}  // namespace tovel
