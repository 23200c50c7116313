// Block expansions of the superblock tree from the current coefficients of the line elements
// and circles: a block fitted to its members carries the discharge potential of its inside
// members on its circle; in the implicit mode the blocks above the deepest level are
// assembled from their four children, moved into their frame, plus a fit of their leftover
// members. The fits are those of FitSuperblocks (elements/superblocksupkeep.h), which also
// holds the upkeep the solves defer.
#pragma once

#include "base/store.h"

namespace tovel {

// Refreshes the block expansions: selector 0 every block, -1 every block after a solution
// was read, a block number that block and the blocks above it.
void SUPERCOEFFICIENTS(Store& store, int selector);

// The refit of every block that REFITSUPERBLOCKS makes: left for the first read of the
// expansions where the solves defer their upkeep (DefersSuperblockUpkeep), made at once
// otherwise.
void REFITSUPERBLOCKSBEFOREREAD(Store& store);

}  // namespace tovel
