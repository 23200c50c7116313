// Water balance of closed polygons whose sides are transects: the inflow, the outflow and
// the net outflow of each zone, written to ZoneBudget.csv.
#pragma once

#include "base/store.h"
#include "output/evaluation.h"

namespace tovel {

// True when the point lies inside the zone traversed counter-clockwise: the angles under
// which its sides are seen from the point add up to more than 0.99 * 2pi. Inside a zone
// traversed clockwise they add up to about -2pi, so such a zone tests as outside.
bool INSIDEZONE(const ZoneBudgetRecord& zone, complex point);

// Evaluates every side of the zone and stores its inflow, outflow and net outflow in
// zbvalues(1..3). Whichever way the zone is traversed, water entering it is inflow.
void ZoneBudget(PhaseEvaluation& evaluation, const AquiferData& aquifer, ZoneBudgetRecord& zone);

// Every zone budget of the model, and ZoneBudget.csv: one line a zone, its number from 0
// (I4), inflow, outflow and net outflow (E20.8), separated by commas.
void GET_ZONEBUDGET(Store& store);

}  // namespace tovel
