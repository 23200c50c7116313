// Local solves of the strings: each element of a string refitted, in list order, to the
// string's condition at its control points while every other element is held fixed. One
// signature for every string type, so that the outer iteration dispatches by type.
#pragma once

#include <vector>

#include "base/store.h"

namespace tovel {

class InfluenceCache;
class HeadChecks;
struct ControlRequest;

// What a string solve needs of the outer iteration.
struct StringPass {
  double scale = 1.0;            // potential scale: coefficient changes are divided by it
  int iteration = 1;             // outer iteration number
  int iterationmode = 0;         // iteration mode of the solve
  int process = 0;               // elements of other processes are skipped
  std::vector<int>* lineflags = nullptr;  // solve flag per line number (1 solved)
  InfluenceCache* influence = nullptr;     // evaluations at control points, none: direct sums
  std::vector<LinePoints>* checkpoints = nullptr;  // the head checks' points (none: not kept)
  // The head checks of the pass taken on its workers (none: each HEAD string takes its own);
  // a HEAD string's error is then taken from them (solver/headsolve.h).
  HeadChecks* headChecks = nullptr;
};

// Solves string s; change (signed, of largest magnitude) and error (largest) are set.
using StringSolve = void (*)(Store& store, int s, const StringPass& pass, double& change, double& error);

void TYPE3SOLVE(Store& store, int s, const StringPass& pass, double& change, double& error);   // QNORMAL
void TYPE4SOLVE(Store& store, int s, const StringPass& pass, double& change, double& error);   // QTANGENTIAL
void TYPE5SOLVE(Store& store, int s, const StringPass& pass, double& change, double& error);   // EXTRACTION
void TYPE7SOLVE(Store& store, int s, const StringPass& pass, double& change, double& error);   // DRAIN
void TYPE9SOLVE(Store& store, int s, const StringPass& pass, double& change, double& error);   // JUMPQT
void TYPE10SOLVE(Store& store, int s, const StringPass& pass, double& change, double& error);  // NORMALDISCHARGE
void TYPE13SOLVE(Store& store, int s, const StringPass& pass, double& change, double& error);  // HWELL

// Appends the evaluations the solve of string s will ask for in this pass, in their order,
// for the cache to prepare their rows ahead (HEAD, RIVER and the discharge conditions; the
// other types add nothing).
void STRINGREQUESTS(const Store& store, int s, const StringPass& pass, std::vector<ControlRequest>& requests);

// Superblock bookkeeping after an element's coefficients changed in place (superblocks on,
// JACOBI off, the element inside a block): the incremental updates of its blocks, recorded
// for the next read of the expansions where the upkeep is deferred (DeferLineChange), then
// its new set made equal to its current set.
void UpdateLineSuperblocks(Store& store, int e);

}  // namespace tovel
