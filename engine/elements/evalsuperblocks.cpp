#include "elements/evalsuperblocks.h"

#include <stdexcept>

namespace tovel {

// The superblock evaluation comes with the superblock tree; until then no run builds
// superblocks (INIT_SUPERBLOCKS fails the run), so reaching this is an internal error.
void EVALSUPERBLOCKS(Store&, const NestingData&, const FGTables&, const EVALMASK&, complex, PointEval&) {
  throw std::logic_error("superblock evaluation is not built");
}

}  // namespace tovel
