// Evaluation through the superblock tree: the superblock path of OMEGAW, taken for
// potential-only requests with every family on, no string or circle list, no single-line
// mode and the superblocks on.
#pragma once

#include "driver/store.h"
#include "elements/omegaw.h"

namespace tovel {

// Omega at z from the block expansions, the straddling and near members, and the families
// that are always summed directly. OMEGAW clears out and presets out.K to the aquifer's
// conductivity before the call; out.omega is set, out.W and out.rate are added to, out.K is
// replaced inside an inhomogeneity, the index outputs are set when found.
void EVALSUPERBLOCKS(Store& store, const NestingData& nesting, const FGTables& fg, const EVALMASK& mask, complex z,
                     PointEval& out);

}  // namespace tovel
