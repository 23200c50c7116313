// The input reader: tovel.dat into the store, then the completion steps of the model.
#pragma once

#include "base/store.h"

namespace tovel {

// Reads tovel.dat in the working folder; status 1 on success, else the status of the first
// failing line or check (-13 when the file is missing).
void READ(Store& store, int& status);

}  // namespace tovel
