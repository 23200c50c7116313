// The local solve of HEAD strings (type 2), with the signature of the string solves.
#pragma once

#include "solver/stringsolve.h"

namespace tovel {

void TYPE2SOLVE(Store& store, int s, const StringPass& pass, double& change, double& error);  // HEAD

}  // namespace tovel
