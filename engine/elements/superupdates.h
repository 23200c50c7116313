// Incremental updates of the superblock expansions after one element's coefficients changed:
// the element's old contribution (its second coefficient set, with which the expansions were
// last built) is taken off the block and its new one (the current set) put on, from its
// potential on the block circle. Both sets are unchanged on return.
//
// Explicit mode: block is the one block to update (the caller calls once per level at which
// the element is an inside member). Implicit mode: the element's block at its inside level is
// updated and every ancestor rebuilt from its children and leftover members; block ends as
// the element's level-1 block. An element that is no inside member of the block (or of any
// block), or a model without a tree, changes nothing.
#pragma once

#include "base/store.h"

namespace tovel {

void LUPDATESUPER(Store& store, int line, int& block);
void CUPDATESUPER(Store& store, int circle, int& block);

}  // namespace tovel
