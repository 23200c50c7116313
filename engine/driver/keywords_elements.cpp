// Well, circle and ellipse keywords.
// Not part of this build yet: every keyword of the family fails its line with a message.
#include "driver/handlers.h"

namespace tovel {

bool HANDLE_WELL(Store&, InputContext& in) { return KeywordNotBuilt(in, "WELL"); }
bool HANDLE_CIRCULARINHOMOGENEITY(Store&, InputContext& in) { return KeywordNotBuilt(in, "CIRCULARINHOMOGENEITY"); }
bool HANDLE_ELLIPTICALINHOMOGENEITY(Store&, InputContext& in) { return KeywordNotBuilt(in, "ELLIPTICALINHOMOGENEITY"); }
bool HANDLE_ELLIPTICALLAKE(Store&, InputContext& in) { return KeywordNotBuilt(in, "ELLIPTICALLAKE"); }
bool HANDLE_ELLIPTICALRESERVOIR(Store&, InputContext& in) { return KeywordNotBuilt(in, "ELLIPTICALRESERVOIR"); }

}  // namespace tovel
