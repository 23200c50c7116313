// HEADCOMPARE: the heads of the solved model against the heads observed in the field
// (head.dat), the table of both in headerr.dat and the error sums.
#pragma once

#include <string>
#include <vector>

#include "base/store.h"

namespace tovel {

inline constexpr const char* kObservedHeadsFile = "head.dat";
inline constexpr const char* kHeadErrorsFile = "headerr.dat";

// The outcome of one comparison. The sums and means run over the compared observations, those
// with a computed head; the per-observation lists hold every observation of head.dat in file
// order (1-based, index 0 unused), so that an observation keeps its index from one comparison
// to the next whatever the model does at its point.
struct HeadComparison {
  double powersum = 0.0;     // sum of |computed - measured|^power
  double meansquared = 0.0;  // mean of (computed - measured)^2
  double meanerror = 0.0;    // mean of computed - measured
  int count = 0;             // compared observations
  std::vector<double> measured = std::vector<double>(1);
  std::vector<double> computed = std::vector<double>(1);  // blank where there is no head
  std::vector<char> compared = std::vector<char>(1);      // 1 where the point has a computed head

  int observations() const { return static_cast<int>(measured.size()) - 1; }
};

// Reads head.dat, evaluates the model's head (an elevation) at every observation, writes
// headerr.dat and returns the sums. An observation inside a well's radius or where the
// aquifer has no conductivity has no computed head: its row of headerr.dat holds the blank
// value in the computed-head column, and it takes no part in the sums. Status 1, or -7 when
// head.dat is missing, holds a line that cannot be read, holds more than maxobserved
// observations, or gives no compared observation.
void HEADCOMPARE(Store& store, int& status, double power, HeadComparison& result);

}  // namespace tovel
