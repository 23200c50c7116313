// Incremental updates of the superblock expansions after one element's coefficients changed:
// the expansion of the given block (and, in the implicit mode, of its ancestors) is brought in
// step with the element's new coefficients. In the implicit mode block ends as the element's
// level-1 block.
#pragma once

#include "driver/store.h"

namespace tovel {

void LUPDATESUPER(Store& store, int line, int& block);
void CUPDATESUPER(Store& store, int circle, int& block);

}  // namespace tovel
