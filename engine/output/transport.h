// Transport of species and breakthrough curves.
#pragma once

#include "base/store.h"

namespace tovel {

void TRANSPORT(Store& store);
void BREAKTHROUGHCURVE(Store& store);

}  // namespace tovel
