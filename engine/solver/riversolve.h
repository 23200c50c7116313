// The local solve of rivers (type 8), with the signature of the string solves.
#pragma once

#include "solver/stringsolve.h"

namespace tovel {

void TYPE8SOLVE(Store& store, int s, const StringPass& pass, double& change, double& error);  // RIVER

// The evaluations of TYPE8SOLVE on string s, in its order (see STRINGREQUESTS).
void TYPE8REQUESTS(const Store& store, int s, const StringPass& pass, std::vector<ControlRequest>& requests);

}  // namespace tovel
