/*
 * Evaluates the solved model at single points from tables the constructor prepares once; the
 * result of either form of at goes on to headq for head and discharge.
 */
#include "output/evaluation.h"

#include "elements/areacentres.h"
#include "elements/headq.h"
#include "elements/nesting.h"

namespace tovel {

PhaseEvaluation::PhaseEvaluation(Store& store) : store_(store) {
  INIT_OMEGAW(store, nesting_, fg_);
  AREACENTRES(store);
}

PointEval PhaseEvaluation::at(complex z) {
  // Each call rewrites the member mask, so threads evaluating at once need an object each.
  ALLACTIVE(mask_);
  PointEval point;
  OMEGAW(store_, nesting_, fg_, z, mask_, point);
  return point;
}

PointEval PhaseEvaluation::at(complex z, const FarGroups& groups, std::vector<int>& terms) {
  if (groups.empty() || !FarGroupTerms(groups, z, terms)) return at(z);
  PointEval point;
  SumWithFarGroups(store_, nesting_, fg_, groups, z, terms, point);
  return point;
}

void PhaseEvaluation::headq(const PointEval& point, double& h, double& qx, double& qy) const {
  HEADQ(point.K, store_.AQUIFERDATA, point.omega.real(), point.W, h, qx, qy);
}

}  // namespace tovel
