// The local solve of polygonal inhomogeneities (type 1), whose condition involves the
// conductivity on both sides, with the signature of the string solves.
#pragma once

#include "solver/stringsolve.h"

namespace tovel {

void TYPE1SOLVE(Store& store, int s, const StringPass& pass, double& change, double& error);  // INHOMOGENEITY

}  // namespace tovel
