// The inverse model: Levenberg-Marquardt estimation of the inverse parameters.
#pragma once

#include "base/store.h"

namespace tovel {

void LEVENBERG(Store& store, int& status);

}  // namespace tovel
