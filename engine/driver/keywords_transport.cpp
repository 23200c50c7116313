// Transport keywords.
// Not part of this build yet: every keyword of the family fails its line with a message.
#include "driver/handlers.h"

namespace tovel {

bool HANDLE_TRANSPORTGRID(Store&, InputContext& in) { return KeywordNotBuilt(in, "TRANSPORTGRID"); }
bool HANDLE_TRANSPORTTIME(Store&, InputContext& in) { return KeywordNotBuilt(in, "TRANSPORTTIME"); }
bool HANDLE_SPECIES(Store&, InputContext& in) { return KeywordNotBuilt(in, "SPECIES"); }
bool HANDLE_TRANSPORTPLOT(Store&, InputContext& in) { return KeywordNotBuilt(in, "TRANSPORTPLOT"); }
bool HANDLE_TRANSPORTTRANSECT(Store&, InputContext& in) { return KeywordNotBuilt(in, "TRANSPORTTRANSECT"); }
bool HANDLE_POINTSOURCE(Store&, InputContext& in) { return KeywordNotBuilt(in, "POINTSOURCE"); }

}  // namespace tovel
