// Point evaluation of the solved model in the phases that follow the solution (grid,
// transects, zone budgets, resistance check): each keeps tables of its own, prepared before
// its first evaluation.
#pragma once

#include "base/store.h"
#include <vector>

#include "elements/fargroups.h"
#include "elements/omegaw.h"

namespace tovel {

class PhaseEvaluation {
 public:
  // Gives every line element its kind from its string's type, orders the inhomogeneities,
  // circles and ellipses, recomputes the area-sink centres and computes the F and G tables.
  explicit PhaseEvaluation(Store& store);

  // Omega, W and the rest at z, with every family active.
  PointEval at(complex z);

  // The same with the groups that are far enough from z taken from their expansions (terms is
  // the caller's scratch); at(z) where no group is.
  PointEval at(complex z, const FarGroups& groups, std::vector<int>& terms);

  // Head above the aquifer base and specific discharge of an evaluated point (HEADQ):
  // h = -1 and q = 0 where the point holds no groundwater (dry, or no conductivity).
  void headq(const PointEval& point, double& h, double& qx, double& qy) const;

 private:
  Store& store_;
  NestingData nesting_;
  FGTables fg_;
  EVALMASK mask_;
};

}  // namespace tovel
