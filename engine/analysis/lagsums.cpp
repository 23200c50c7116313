/*
 * Computes one sum per lag, with the lags cut into blocks of 16 that ParallelFor hands to threads.
 * Dispatch turns the runtime LagTerm into a term type, so the inner loops carry no branch on it.
 * Block accumulates up to 16 lags in one pass over the lines, and Direct does a single lag with
 * the same term types. Both start afresh at each line, so no pair crosses from one line into the
 * next.
 */
#include "analysis/lagsums.h"

#include <cstddef>

#include "analysis/parallel.h"
#include "base/index.h"

namespace tovel {

namespace {

// A block of lags shares each load of a(p): its accumulators are independent, so they run
// side by side (and in vector registers) while each one still adds in its own lag's order.
constexpr int kBlock = 16;

struct Product {
  static double term(double a, const double* b) { return a * b[0]; }
};
struct SquaredDifference {
  static double term(double a, const double* b) {
    const double d = b[0] - a;
    return d * d;
  }
};
// Reads b[-1], so it needs a lag of at least 1: at lag 0 the first node would reach before its
// line.
struct Increment {
  static double term(double a, const double* b) { return (b[-1] - b[0]) * a; }
};

template <class T>
void Block(const double* a, const double* b, int n, int lines, int s0, int count, LagTerm kind, double* out) {
  double acc[kBlock] = {};
  int pairs[kBlock] = {};
  for (int k = 0; k < count; ++k) pairs[k] = LagPairsPerLine(kind, n, s0 + k);
  // Pairs that every lag of the block has: the pair count falls with the lag.
  const int common = pairs[count - 1];
  for (int line = 0; line < lines; ++line) {
    const double* pa = a + static_cast<std::ptrdiff_t>(line) * n;
    const double* pb = b + static_cast<std::ptrdiff_t>(line) * n + s0;
    int i = 0;
    // Only a full block takes this fixed-width loop. For Product with n = 100 and s0 = 16 the pair
    // counts run from 84 down to 69, so it covers i = 0..68.
    if (count == kBlock) {
      for (; i < common; ++i) {
        const double ai = pa[i];
        const double* bi = pb + i;
        for (int k = 0; k < kBlock; ++k) acc[k] += T::term(ai, bi + k);
      }
    }
    // Finishes each lag from where the shared loop stopped, lag 16 above with i = 69..83. A
    // partial block arrives with i = 0 and does all its pairs here.
    for (int k = 0; k < count; ++k)
      for (int j = i; j < pairs[k]; ++j) acc[k] += T::term(pa[j], pb + j + k);
  }
  for (int k = 0; k < count; ++k) out[k] = acc[k];
}

template <class T>
void Direct(const double* a, const double* b, int n, int lines, int s, LagTerm kind, double& out) {
  const int pairs = LagPairsPerLine(kind, n, s);
  double acc = 0.0;
  for (int line = 0; line < lines; ++line) {
    const double* pa = a + static_cast<std::ptrdiff_t>(line) * n;
    const double* pb = b + static_cast<std::ptrdiff_t>(line) * n + s;
    for (int i = 0; i < pairs; ++i) acc += T::term(pa[i], pb + i);
  }
  out = acc;
}

template <template <class> class F, class... Args>
void Dispatch(LagTerm term, Args&&... args) {
  switch (term) {
    case LagTerm::Product: F<Product>::run(args...); break;
    case LagTerm::SquaredDifference: F<SquaredDifference>::run(args...); break;
    case LagTerm::Increment: F<Increment>::run(args...); break;
  }
}

// Function templates cannot be template template arguments, hence these wrappers.
template <class T>
struct RunBlock {
  static void run(const double* a, const double* b, int n, int lines, int s0, int count, LagTerm kind, double* out) {
    Block<T>(a, b, n, lines, s0, count, kind, out);
  }
};
template <class T>
struct RunDirect {
  static void run(const double* a, const double* b, int n, int lines, int s, LagTerm kind, double* out) {
    Direct<T>(a, b, n, lines, s, kind, *out);
  }
};

}  // namespace

std::vector<double> LagSums(const std::vector<double>& a, const std::vector<double>& b, int n, int lines, int maxlag,
                            LagTerm term, int threads) {
  std::vector<double> sums(At(maxlag) + 1, 0.0);
  // Lag 0 of the increment has no term (and is left 0).
  const int first = term == LagTerm::Increment ? 1 : 0;
  if (maxlag < first) return sums;
  // Rounds up: Product with maxlag 40 gives 56 / 16 = 3 blocks, starting at 0, 16 and 32, the last
  // with 9 lags.
  const int blocks = (maxlag - first + kBlock) / kBlock;
  // Small lattices are not worth a thread.
  const double products = static_cast<double>(n) * lines * (maxlag + 1);
  if (products < 4e6) threads = 1;
  // Each block writes only its own slice of sums, so the threads need no lock.
  ParallelFor(blocks, threads, [&](int block) {
    const int s0 = first + block * kBlock;
    const int count = s0 + kBlock - 1 <= maxlag ? kBlock : maxlag + 1 - s0;
    Dispatch<RunBlock>(term, a.data(), b.data(), n, lines, s0, count, term, sums.data() + s0);
  });
  return sums;
}

std::vector<double> LagSumsDirect(const std::vector<double>& a, const std::vector<double>& b, int n, int lines,
                                  int maxlag, LagTerm term) {
  std::vector<double> sums(At(maxlag) + 1, 0.0);
  for (int s = 0; s <= maxlag; ++s) Dispatch<RunDirect>(term, a.data(), b.data(), n, lines, s, term, &sums[At(s)]);
  return sums;
}

}  // namespace tovel
