// Particle, time, face and zone keywords.
// Not part of this build yet: every keyword of the family fails its line with a message.
#include "driver/handlers.h"

namespace tovel {

bool HANDLE_TWEXDIFUSIVITY(Store&, InputContext& in) { return KeywordNotBuilt(in, "TWEXDIFUSIVITY"); }
bool HANDLE_POROSITY(Store&, InputContext& in) { return KeywordNotBuilt(in, "POROSITY"); }
bool HANDLE_PARTICLE(Store&, InputContext& in) { return KeywordNotBuilt(in, "PARTICLE"); }
bool HANDLE_TIME(Store&, InputContext& in) { return KeywordNotBuilt(in, "TIME"); }
bool HANDLE_CAPTUREZONE(Store&, InputContext& in) { return KeywordNotBuilt(in, "CAPTUREZONE"); }
bool HANDLE_ANALYSISFACE(Store&, InputContext& in) { return KeywordNotBuilt(in, "ANALYSISFACE"); }
bool HANDLE_ZONEBUDGET(Store&, InputContext& in) { return KeywordNotBuilt(in, "ZONEBUDGET"); }

}  // namespace tovel
