// Lag sums over a lattice: for every lag s, the sum of a term of each pair of nodes s steps
// apart along the lattice's lines. The lattice is `lines` lines of n values each, one line
// after the other (for x lags the rows, for y lags the columns of a transposed copy).
//
// The sum of a lag runs over the lines in order and along each line in order, one double
// accumulator per lag; LagSums adds in exactly that order, so it gives the same bits as the
// plain loops of LagSumsDirect whatever the number of threads.
#pragma once

#include <vector>

namespace tovel {

enum class LagTerm {
  Product,            // a(p) b(p+s)
  SquaredDifference,  // (b(p+s) - a(p))^2
  Increment,          // (b(p+s-1) - b(p+s)) a(p), with p+s short of the line's last node;
                      // lag 0 has no term
};

// The number of nodes p of one line that have a pair at lag s.
inline int LagPairsPerLine(LagTerm term, int n, int s) {
  if (term == LagTerm::Increment && s == 0) return 0;
  const int k = n - s - (term == LagTerm::Increment ? 1 : 0);
  return k > 0 ? k : 0;
}

// Sums for the lags 0..maxlag (maxlag < n), lags shared out to `threads` threads in blocks.
std::vector<double> LagSums(const std::vector<double>& a, const std::vector<double>& b, int n, int lines, int maxlag,
                            LagTerm term, int threads);

// The same sums by plain loops, one lag after the other: the definition LagSums keeps to.
std::vector<double> LagSumsDirect(const std::vector<double>& a, const std::vector<double>& b, int n, int lines,
                                  int maxlag, LagTerm term);

}  // namespace tovel
