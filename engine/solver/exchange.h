// The exchanges of the solve between processes: after each dealt-out phase every process
// sends the elements it solved, so that each holds the whole solution; the pass's largest
// change and error are merged in process order, so results do not depend on timing. With one
// process every routine does nothing.
#pragma once

#include <array>
#include <vector>

#include "base/runstate.h"
#include "base/store.h"
#include "solver/solvmisc.h"

namespace tovel {

// Deals the lines of the work list (strings other than area-sink boundaries, in string
// order), the circles and the ellipses (in nesting order) to the processes in contiguous
// runs, and records each element's process. Area-sink boundary lines belong to process 0.
// Strings whose elements join in a chain (EXTRACTION, JUMPQT, HWELL) stay whole with the
// process of their first line. Under JACOBI every process solves every ellipse (their solves
// update in place).
void DEALELEMENTS(Store& store, SolveWork& work);

// The lines of the work list that this process solved reach every process (whole records:
// coefficients, far fields, errors, corrections), with their solve flags. With
// inhomogeneitiesOnly, only the lines of inhomogeneity strings.
void EXCHANGELINES(Store& store, SolveWork& work, bool inhomogeneitiesOnly = false);
// The same for the circles (both series, errors, flags) and the ellipses (both series).
void EXCHANGECIRCLES(Store& store, SolveWork& work);
void EXCHANGEELLIPSES(Store& store, SolveWork& work);

// The pass's values of every process merged in process order by the rule of the family
// steps (a change replaces the running one only when its magnitude is strictly greater; so
// does an error), and the per-string changes likewise.
void EXCHANGEPASS(SolveWork& work, PassValues& values);

// Fits the superblocks of this process's block list, exchanges the block expansions and,
// with IMPLICIT set, builds the parent expansions once more (selector 0).
void REFITSUPERBLOCKS(Store& store);
// The block expansions of every process's block list reach every process.
void EXCHANGESUPERBLOCKS(Store& store);

// After a pass solved with several processes: the superblocks, which each process kept in
// step only with its own elements, are fitted again from the exchanged elements.
void SYNCSUPERBLOCKS(Store& store);

// Gauss-Seidel order on several processes: each process solves its own elements in order,
// but sees the elements of the others as they were after the last pass, so between processes
// a pass is a block-Jacobi step. Where the elements are coupled over the whole model (line
// sinks, whose logarithms reach everywhere) the processes together correct the same deficit
// several times over, and the passes oscillate and grow (examples/river on four processes).
// The strings' step is therefore relaxed across processes: after the exchange every line of
// the strings takes old + factor (solved - old), with its far field refitted, on every
// process alike. The factor starts at 1; it halves (to no less than 1 / processes) after a
// pass whose largest change turned sign against the last one's without falling to half of
// it, and grows by a tenth (to 1 at most) after any other pass. The passes' values are
// merged alike on every process, so all take the same factor. Relaxation leaves the
// converged solution as it is, the serial one; with one process, and under JACOBI (which the
// exchange gives exactly), nothing is relaxed.
class ProcessRelaxation {
 public:
  // Before the strings' step: the coefficients the step starts from.
  void keep(const Store& store, const SolveWork& work);
  // After the lines were exchanged: the step relaxed.
  void apply(Store& store, const SolveWork& work);
  // After the pass's values were merged: the factor for the next pass.
  void adapt(double change);
  double factor() const { return factor_; }

 private:
  bool active(const Store& store) const;
  double factor_ = 1.0;
  double last_ = 0.0;
  std::vector<std::array<double, maxorder + 1>> old_;
};

}  // namespace tovel
