// Flow across a straight transect: at the middle of each of its equal divisions the head
// and the flow through the division, normal and tangential to the line.
#pragma once

#include "base/store.h"
#include "output/evaluation.h"

namespace tovel {

// Fills the results of t: for each division the head above the aquifer base (-1 where the
// point holds no groundwater), the normal flow (positive toward the left of the line seen
// from its first to its second end point) and the tangential flow (positive from the first
// toward the second end point), each the specific discharge times the saturated thickness
// times the division's length, and the largest absolute normal flow.
void FIND_TRANSECT(PhaseEvaluation& evaluation, const AquiferData& aquifer, TransectRecord& t);

// The same for analysis face number `transect`, with tables prepared for it.
void FIND_TRANSECT(Store& store, int transect);

}  // namespace tovel
