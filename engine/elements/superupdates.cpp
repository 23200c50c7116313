#include "elements/superupdates.h"

#include <stdexcept>

namespace tovel {

void LUPDATESUPER(Store&, int, int&) { throw std::logic_error("superblock updates are not part of this build"); }
void CUPDATESUPER(Store&, int, int&) { throw std::logic_error("superblock updates are not part of this build"); }

}  // namespace tovel
