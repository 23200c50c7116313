// Area-sink and reservoir keywords.
// Not part of this build yet: every keyword of the family fails its line with a message.
#include "driver/handlers.h"

namespace tovel {

bool HANDLE_AREASINK(Store&, InputContext& in) { return KeywordNotBuilt(in, "AREASINK"); }
bool HANDLE_RESERVOIR(Store&, InputContext& in) { return KeywordNotBuilt(in, "RESERVOIR"); }
bool HANDLE_HDWATER(Store&, InputContext& in) { return KeywordNotBuilt(in, "HDWATER"); }

}  // namespace tovel
