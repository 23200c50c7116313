// The engine's main program: the phase sequence driven by the run switches, and the run
// protocol with the interactive program (progress.out, debug.out, stop).
#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>

#include "analysis/analyze.h"
#include "analysis/headcompare.h"
#include "analysis/histgram.h"
#include "analysis/levenberg.h"
#include "base/mpi.h"
#include "base/runstate.h"
#include "base/store.h"
#include "driver/read.h"
#include "driver/solution.h"
#include "driver/solution_fws.h"
#include "elements/nesting.h"
#include "elements/superblocks.h"
#include "output/atlascont.h"
#include "output/btc.h"
#include "output/contour.h"
#include "output/grid.h"
#include "output/gridfiles.h"
#include "output/resistance.h"
#include "output/track.h"
#include "output/transect.h"
#include "output/transport.h"
#include "output/zonebudget.h"
#include "solver/solve.h"
#include "solver/supercoefficients.h"
#include "solver/svd.h"

namespace tovel {

// The phases the main program calls. Defaults are the engine's own routines; tests put
// doubles in their place.
struct Phases {
  std::function<void(Store&, RunState&, int&)> read = READ;
  std::function<void(Store&, int&)> readfws = READFWS;
  std::function<void(Store&, int&)> readsolution = READSOLUTIONFILE;
  std::function<void(Store&, int&)> writesolution = WRITESOLUTIONFILE;
  std::function<void(Store&, int&)> initsuperblocks = INIT_SUPERBLOCKS;
  std::function<void(Store&)> initomegaw = [](Store& store) { INIT_OMEGAW(store); };
  std::function<void(Store&, int)> supercoefficients = SUPERCOEFFICIENTS;
  std::function<void(Store&, RunState&, int&)> levenberg = static_cast<void (*)(Store&, RunState&, int&)>(LEVENBERG);
  std::function<void(Store&, int&)> svd = SVD;
  std::function<void(Store&, RunState&, int&, int, int)> solve =
      static_cast<void (*)(Store&, RunState&, int&, int, int)>(SOLVE);
  std::function<void(Store&, int&, double, HeadComparison&)> headcompare = HEADCOMPARE;
  std::function<void(Store&, int&)> grid = GRID;
  std::function<void(Store&)> arcout = ARCOUT;
  std::function<void(Store&)> srfout = SRFOUT;
  std::function<void(Store&, int&)> atlascont = ATLASCONT;
  std::function<void(Store&, int)> findtransect = [](Store& store, int transect) { FIND_TRANSECT(store, transect); };
  std::function<void(Store&)> zonebudget = GET_ZONEBUDGET;
  std::function<void(Store&, RunState&, int&)> track = TRACK;
  std::function<void(Store&, RunState&, int&)> transport = TRANSPORT;
  std::function<void(Store&)> breakthrough = BREAKTHROUGHCURVE;
  std::function<void(Store&, int&)> resistance = RESISTANCE;
  std::function<void(int&, const std::string&)> analyze = ANALYZE;
  std::function<void(Store&, int&)> histogram = HISTGRAM;
};

// Runs the engine in the current folder with the given phases; returns the final status.
// exitcode, when given, receives the process exit code of the run (RunExitCode).
int TOVEL(const Phases& phases = Phases{}, int* exitcode = nullptr);

// The exit code of a run: 0 only when it succeeded (status 1, or -3 for a solve that reached
// its iteration limit, which the run accepts); kExitUserStop for a run the user stopped;
// otherwise the magnitude of the status (13 when a file could not be opened or written).
inline constexpr int kExitUserStop = 20;
int RunExitCode(int status, bool userstop);

// Rewrites the log stream so that its first line holds the status and the phase word,
// closes it and writes "finished" to the progress stream.
void ENDCODE(int status, std::string_view word);

// The program header.
void HEADEROUT(std::ostream& stream);

}  // namespace tovel
