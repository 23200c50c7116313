#include "solver/supercoefficients.h"

#include <stdexcept>

#include "elements/superblocks.h"
#include "elements/superblocksupkeep.h"
#include "solver/exchange.h"

namespace tovel {

void SUPERCOEFFICIENTS(Store& store, int selector) {
  if (!SuperblocksBuilt(store)) return;
  const SolverSettings& set = store.SOLVERSETTINGS;
  if (selector < -1 || selector > store.SUPERBLOCKDATA.nblocks)
    throw std::out_of_range("superblock selector outside -1..nblocks");
  // A fit of every block from the members takes whatever waits; a fit of some blocks takes
  // it first, so that the others and the levels above stay in step with the members.
  const bool everyBlock = selector <= 0 && (!set.implicit || selector == -1 || !set.jacobi);
  if (everyBlock)
    DropSuperblockBacklog(store);
  else
    TakeSuperblockBacklog(store);
  FitSuperblocks(store, selector);
}

void REFITSUPERBLOCKSBEFOREREAD(Store& store) {
  if (!DefersSuperblockUpkeep(store) || !DeferSuperblockRefit(store)) {
    REFITSUPERBLOCKS(store);
    return;
  }
  // The maps the refit makes depend on the elements' shapes alone: the workers make them
  // while the passes go on.
  PremakeSuperblockMaps(store);
}

}  // namespace tovel
