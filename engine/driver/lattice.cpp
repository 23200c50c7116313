// Lattice circle generators.
// Not part of this build yet: every keyword of the family fails its line with a message.
#include "driver/handlers.h"

namespace tovel {

bool HANDLE_DENSECIRCLES(Store&, InputContext& in) { return KeywordNotBuilt(in, "DENSECIRCLES"); }
bool HANDLE_CHECKBOARD(Store&, InputContext& in) { return KeywordNotBuilt(in, "CHECKBOARD"); }
bool HANDLE_RADIAL(Store&, InputContext& in) { return KeywordNotBuilt(in, "RADIAL"); }

}  // namespace tovel
