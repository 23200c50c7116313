// The outer iteration: passes of the global constant, the inhomogeneities, circles,
// ellipses, head-line constants and strings, each solved locally against the field of all
// other elements, until the stop rule, divergence, a failed solve or a user stop ends it.
#pragma once

#include <cstddef>
#include <vector>

#include "base/store.h"
#include "base/threads.h"
#include "solver/influence.h"
#include "solver/solvework.h"
#include "solver/solvmisc.h"
#include "solver/stringsolve.h"

namespace tovel {

// The head-line constants of a pass (LINESINKCONST, or the SVD variant), for the outer
// iteration number iteration; a status other than 1 ends the iteration at once.
using HeadLineStep = void (*)(Store& store, SolveWork& work, int iteration, int& status);

// The iteration with the given head-line step; work.headlines is built here. iterationmode
// and progress are the solve's: progress 1 writes one record per pass to progress.out.
void OUTERITERATION(Store& store, SolveWork& work, int& status, int iterationmode, int progress, HeadLineStep step);

// The iteration of every solver but SVD: OUTERITERATION with LINESINKCONST.
void OTHERITERATION(Store& store, SolveWork& work, int& status, int iterationmode, int progress);

// The global constant C of FARFIELDDATA: from the reference head, or balanced against the
// specified net extraction (BALANCEC) when the balance switch is set.
void GETGLOBALC(Store& store, SolveWork& work, int iteration);
// The constant from the reference point alone: the potential of the reference head there less
// the potential of every element (summed directly, with the store's nesting orders and
// tables).
void REFERENCECONSTANT(Store& store);
void BALANCEC(Store& store, SolveWork& work, int iteration);

// Net extraction: the well discharges plus the extractions of the lines of strings of type
// 2, 5, 8, 10, 12 and 13; the per-string sums go to stringsums (1..nstrings) when given.
double NETEXTRACTION(const Store& store, std::vector<double>* stringsums = nullptr);

// The family steps of a pass.
void GETINHOMOG(Store& store, SolveWork& work, const StringPass& pass, PassValues& values);
void GETCIRCLES(Store& store, SolveWork& work, const StringPass& pass, PassValues& values);
void GETELLIPSES(Store& store, SolveWork& work, const StringPass& pass, PassValues& values);
// The requests of a pass's strings (STRINGREQUESTS of every string, in string order), built
// ahead of GETSTRINGS by a task of background work: GETSTRINGS waits for the task and takes the
// list in place of building it.
struct AheadRequests {
  BackgroundWork* work = nullptr;  // none: not built ahead
  std::size_t task = 0;
  std::vector<ControlRequest> list;
};
void GETSTRINGS(Store& store, SolveWork& work, const StringPass& pass, PassValues& values,
                AheadRequests* ahead = nullptr);

// Exchange points of the passes: under JACOBI the new sets become the current ones; the
// first solve flag that is not 1 fails the solve (status -1, with a message naming the
// element).
void COEFFBROADCAST(Store& store, SolveWork& work);
void CONVBROADCAST(Store& store, SolveWork& work, int& status);

}  // namespace tovel
