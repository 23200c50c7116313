// The local solve of leaky walls and phreatic boundaries (type 6), with the signature of the
// string solves.
#pragma once

#include "solver/stringsolve.h"

namespace tovel {

void TYPE6SOLVE(Store& store, int s, const StringPass& pass, double& change, double& error);  // LEAKYWALL, PHREATIC

}  // namespace tovel
