// Solves of the strings whose conditions involve the conductivity on both sides or the
// aquifer head under the element: polygonal inhomogeneities (type 1), leaky walls and
// phreatic boundaries (type 6) and rivers (type 8). Signature of the string solves.
#pragma once

#include "solver/stringsolve.h"

namespace tovel {

void TYPE1SOLVE(Store& store, int s, const StringPass& pass, double& change, double& error);  // INHOMOGENEITY
void TYPE6SOLVE(Store& store, int s, const StringPass& pass, double& change, double& error);  // LEAKYWALL, PHREATIC
void TYPE8SOLVE(Store& store, int s, const StringPass& pass, double& change, double& error);  // RIVER

}  // namespace tovel
