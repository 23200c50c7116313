// LEVENBERG: the inverse model. Levenberg-Marquardt iterations fit the inverse parameters of
// the model (conductivities of strings, leakages of area sinks and reservoirs) to the heads
// observed in head.dat, with derivatives by finite differences of complete model
// evaluations; the report goes to invModel.dat.
#pragma once

#include <functional>
#include <vector>

#include "analysis/headcompare.h"
#include "analysis/inversereport.h"
#include "base/runstate.h"
#include "base/store.h"
#include "solver/solve.h"

namespace tovel {

inline constexpr const char* kInverseReportFile = "invModel.dat";

// The constants of the iteration (lambda01, lam_increase, lam_decrease, maxlambda,
// minlambda, min_par, obj_diver, mintries) are in driver/constants.h.

// One model evaluation: the model store holds the parameter values to evaluate; derivative
// is 1 for the evaluations of the derivatives; changed names the elements whose values differ
// from the previous evaluation (none: every element may have changed). The objective is
// result.powersum; status 1 or -3 for a usable evaluation.
using InverseEvaluator =
    std::function<void(Store& store, int& status, int derivative, const SolveSelection& changed, HeadComparison& result)>;

// The inverse model with OBJECTIVE as its evaluation. Status 1 (or -3 from the final
// evaluation) on success; -8 without parameters, -9 when the search ended in its first
// iteration, -10 when the first objective is not a number, -1 when it exceeds 1e100, or the
// status of a failed first or final evaluation. The store ends with the fitted values and
// their solution.
void LEVENBERG(Store& store, RunState& run, int& status);

// What a search found, for callers that look further than the report.
struct InverseOutcome {
  int iterations = 0;
  int evaluations = 0;            // model evaluations made, the final one included
  std::vector<double> values;     // fitted parameters, 1-based
  ParameterMatrix H;              // the matrix of the last derivatives
  bool statistics = false;        // covariance and correlation computed
  ParameterMatrix covariance, correlation;
};

// LEVENBERG with OBJECTIVE, and outcome receiving the search's results.
void LEVENBERG(Store& store, RunState& run, int& status, InverseOutcome* outcome);

// The same with the given evaluation; outcome (when given) receives the search's results.
void LEVENBERG(Store& store, int& status, const InverseEvaluator& evaluate, InverseOutcome* outcome = nullptr);

// Where the value of parameter p lives in the store: the leakage of an area-sink record for a
// parameter of a type-12 boundary string (area sinks and reservoirs), else the string's own
// property (the conductivity of inhomogeneities, walls, drains and rivers).
double& ParameterValue(Store& store, const InverseParameter& p);

}  // namespace tovel
