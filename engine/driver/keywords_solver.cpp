// Solver and superblock keywords.
// Not part of this build yet: every keyword of the family fails its line with a message.
#include "driver/handlers.h"

namespace tovel {

bool HANDLE_JACOBI(Store&, InputContext& in) { return KeywordNotBuilt(in, "JACOBI"); }
bool HANDLE_CONSTRAINTS(Store&, InputContext& in) { return KeywordNotBuilt(in, "CONSTRAINTS"); }
bool HANDLE_SECRETLINE(Store&, InputContext& in) { return KeywordNotBuilt(in, "SECRETLINE"); }
bool HANDLE_SUPERBLOCKS(Store&, InputContext& in) { return KeywordNotBuilt(in, "SUPERBLOCKS"); }
bool HANDLE_OLDSTYLESOLUTION(Store&, InputContext& in) { return KeywordNotBuilt(in, "OLDSTYLESOLUTION"); }
bool HANDLE_TRAVELTIME(Store&, InputContext& in) { return KeywordNotBuilt(in, "TRAVELTIME"); }
bool HANDLE_AQUIFERTOP(Store&, InputContext& in) { return KeywordNotBuilt(in, "AQUIFERTOP"); }
bool HANDLE_FERROWSOLUTION(Store&, InputContext& in) { return KeywordNotBuilt(in, "FERROWSOLUTION"); }

}  // namespace tovel
