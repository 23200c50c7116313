// Coefficient solves of elliptical elements against the field of all other elements:
// inhomogeneities (subtype 1) and lakes and reservoirs (subtypes 2 and 3).
#pragma once

#include "base/store.h"

namespace tovel {

// Ellipse e: new coefficients written directly (JACOBI does not apply). change is the
// largest coefficient change divided by |scale|, error the largest head mismatch; status 1,
// or -1 when that error is above 1e100.
class InfluenceCache;

// cache: the influence cache of the solve for the boundary potentials, none for direct sums.
void ELLP1SOL(Store& store, int e, double scale, double& change, double& error, int& status,
              InfluenceCache* cache = nullptr);
void ELLP2SOL(Store& store, int e, double scale, double& change, double& error, int& status,
              InfluenceCache* cache = nullptr);

}  // namespace tovel
