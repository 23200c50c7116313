// Histograms and field statistics of the solved model.
#pragma once

#include "base/store.h"

namespace tovel {

void HISTGRAM(Store& store, int& status);

}  // namespace tovel
