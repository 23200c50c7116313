// Coefficient solve of one circular inhomogeneity against the field of all other elements.
#pragma once

#include "base/store.h"

namespace tovel {

// Circle c: new series (series A, or series B under JACOBI) from the outside potential at
// its control points. change is the largest coefficient change divided by |scale| (the
// potential scale of the outer iteration), error the largest head mismatch; status 1, or -1
// when that error is above 1e100.
class InfluenceCache;

// cache: the influence cache of the solve for the boundary potentials, none for direct sums.
void CIRSOL(Store& store, int c, double scale, double& change, double& error, int& status,
            InfluenceCache* cache = nullptr);

}  // namespace tovel
