// The kept elimination of a dense system: its reduced matrix and pivot rows, replayed on
// every right-hand side of a matrix that stays the same.
#pragma once

#include <vector>

namespace tovel {

struct GaussFactors {
  int n = 0;
  int status = 0, rank = 0;
  std::vector<double> lu;   // the reduced matrix, multipliers below the diagonal
  std::vector<int> pivots;  // pivot row of every step, 1-based
  // The reduced matrix's upper triangle row by row: row i (1-based) from its diagonal at
  // upper[(i - 1) N - (i - 1)(i - 2) / 2], so that the back substitution reads each row's
  // entries one after the other.
  std::vector<double> upper;
};

}  // namespace tovel
