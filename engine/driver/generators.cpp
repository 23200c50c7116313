// Random-field generators and particle boxes.
// Not part of this build yet: every keyword of the family fails its line with a message.
#include "driver/handlers.h"

namespace tovel {

bool HANDLE_BOXOFCIRCLES(Store&, InputContext& in) { return KeywordNotBuilt(in, "BOXOFCIRCLES"); }
bool HANDLE_BOXOFELLIPSES(Store&, InputContext& in) { return KeywordNotBuilt(in, "BOXOFELLIPSES"); }
bool HANDLE_BOXPARTICLES(Store&, InputContext& in) { return KeywordNotBuilt(in, "BOXPARTICLES"); }

}  // namespace tovel
