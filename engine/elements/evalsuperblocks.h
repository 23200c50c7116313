// Evaluation through the superblock tree: the superblock path of OMEGAW, taken for
// potential-only requests with every family on, no string or circle list, no single-line
// mode and the superblocks on.
#pragma once

#include "base/store.h"
#include "elements/omegaw.h"

namespace tovel {

// Omega at z from the block expansions, the straddling and near members, and the families
// that are always summed directly. OMEGAW clears out and presets out.K to the aquifer's
// conductivity before the call; out.omega is set, out.W and out.rate are added to, out.K is
// replaced inside an inhomogeneity, the index outputs are set when found. Ω and the
// conductivity equal the direct sums up to the accuracy of the block expansions (the stream
// function may differ by a constant per block). Without a tree (nest level 0, or the tree not
// built) the direct sums answer.
//
// A line element or circle enters once: through the expansion of the first far block on its
// path down the tree, as a straddling member of that block, or in a near block of the
// deepest level. Element E of the mask and the listed circles are skipped wherever they are
// evaluated one by one (also on area-sink boundaries, as in the direct sums).
void EVALSUPERBLOCKS(const Store& store, const NestingData& nesting, const FGTables& fg, const EVALMASK& mask, complex z,
                     PointEval& out);

}  // namespace tovel
