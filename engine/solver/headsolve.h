// The local solve of HEAD strings (type 2), with the signature of the string solves.
#pragma once

#include "solver/stringsolve.h"

namespace tovel {

void TYPE2SOLVE(Store& store, int s, const StringPass& pass, double& change, double& error);  // HEAD

// The evaluations of TYPE2SOLVE on string s, in its order (see STRINGREQUESTS).
void TYPE2REQUESTS(const Store& store, int s, const StringPass& pass, std::vector<ControlRequest>& requests);

}  // namespace tovel
