// The resistance check of the circular inhomogeneities.
#pragma once

#include "base/store.h"

namespace tovel {

void RESISTANCE(Store& store, int& status);

}  // namespace tovel
