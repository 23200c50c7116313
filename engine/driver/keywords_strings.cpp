// String keywords.
// Not part of this build yet: every keyword of the family fails its line with a message.
#include "driver/handlers.h"

namespace tovel {

bool HANDLE_INHOMOGENEITY(Store&, InputContext& in) { return KeywordNotBuilt(in, "INHOMOGENEITY"); }
bool HANDLE_HEAD(Store&, InputContext& in) { return KeywordNotBuilt(in, "HEAD"); }
bool HANDLE_EXTRACTION(Store&, InputContext& in) { return KeywordNotBuilt(in, "EXTRACTION"); }
bool HANDLE_LEAKYWALL(Store&, InputContext& in) { return KeywordNotBuilt(in, "LEAKYWALL"); }
bool HANDLE_DRAIN(Store&, InputContext& in) { return KeywordNotBuilt(in, "DRAIN"); }
bool HANDLE_NORMALDISCHARGE(Store&, InputContext& in) { return KeywordNotBuilt(in, "NORMALDISCHARGE"); }
bool HANDLE_QNORMAL(Store&, InputContext& in) { return KeywordNotBuilt(in, "QNORMAL"); }
bool HANDLE_QTANGENTIAL(Store&, InputContext& in) { return KeywordNotBuilt(in, "QTANGENTIAL"); }
bool HANDLE_RIVER(Store&, InputContext& in) { return KeywordNotBuilt(in, "RIVER"); }
bool HANDLE_JUMPQT(Store&, InputContext& in) { return KeywordNotBuilt(in, "JUMPQT"); }
bool HANDLE_HWELL(Store&, InputContext& in) { return KeywordNotBuilt(in, "HWELL"); }
bool HANDLE_PHREATIC(Store&, InputContext& in) { return KeywordNotBuilt(in, "PHREATIC"); }

}  // namespace tovel
