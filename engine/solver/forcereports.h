// The force reports of a solve: water-pressure forces on inhomogeneity and wall strings.
#pragma once

#include "base/store.h"

namespace tovel {

// Water-pressure forces on the lines of strings of types 1 and 6.
void WRITEFORCES(Store& store);

inline constexpr const char* kForcesCsvFile = "forces.csv";
inline constexpr const char* kForcesDatFile = "forces.dat";

}  // namespace tovel
