#include "base/random_lagfib.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <string_view>
#include <utility>

#include "base/index.h"
#include "base/runio.h"

namespace tovel {

namespace {

// Lags (r, s) of primitive trinomials x^r + x^s + 1, smallest first.
constexpr std::array<std::pair<int, int>, 25> kLags{{
    {127, 30}, {258, 83}, {521, 168}, {607, 273}, {1279, 418},
    {2206, 355}, {2281, 1029}, {3217, 576}, {4261, 1806}, {4423, 2098},
    {9689, 4187}, {9944, 1077}, {11219, 227}, {19937, 9842}, {21704, 7587},
    {23209, 9739}, {44497, 21034}, {86245, 2288}, {110503, 53719}, {132049, 52549},
    {216103, 42930}, {756839, 279695}, {859433, 170340}, {1257790, 74343}, {3021377, 361604},
}};
constexpr double kSmallestLag = 127.0;
constexpr double kLargestLag = 3021377.0;

// Coefficients of the GF(2) polynomials.
constexpr double kBitSet = -1.0;
constexpr double kBitClear = 1.0;


// The fractional part of a renewal's sum, which lies in [0, 16): truncation is the floor.
double Frac(double v) { return v - static_cast<double>(static_cast<int>(v)); }

// Work-array words are checked on every call: no library rounding calls here.
bool Whole(double v) {
  return std::abs(v) < 4e9 && v == static_cast<double>(static_cast<long long>(v));
}

bool PositiveOdd(double v) {
  return v > 0.0 && v < 64.0 && Whole(v) && static_cast<int>(v) % 2 == 1;
}

void Fail(std::string_view text, int& status) {
  LogRecord(fio::Record() << text);
  status = kRandomError;
}

// The renewal with alpha = 1: one multiplication less per value.
void RenewUnit(int r, int s, int beta, std::span<double> x) {
  const double b = beta;
  for (int i = 0; i < s; ++i) x[At(i)] = Frac(x[At(i)] + b * x[At(i + r - s)]);
  for (int i = s; i < r; ++i) x[At(i)] = Frac(x[At(i)] + b * x[At(i - s)]);
}

template <class Renew>
void HandOut(int r, std::span<double> block, int& position, std::span<double> a, Renew renew) {
  std::size_t i = 0;
  while (i < a.size()) {
    const std::size_t take = std::min(a.size() - i, At(r - position));
    std::copy_n(block.begin() + position, take, a.begin() + static_cast<std::ptrdiff_t>(i));
    i += take;
    position += static_cast<int>(take);
    if (position == r) {
      renew();
      position = 0;
    }
  }
}

}  // namespace

void FIL2UT(int r, int s, int alpha, int beta, std::span<const double> in, std::span<double> out) {
  const double a = alpha;
  const double b = beta;
  // The first s new values need old values only; the rest use new values s places back.
  for (int i = 0; i < s; ++i) out[At(i)] = Frac(a * in[At(i)] + b * in[At(i + r - s)]);
  for (int i = s; i < r; ++i) out[At(i)] = Frac(a * in[At(i)] + b * out[At(i - s)]);
}

void RAN2UT(int r, int s, int alpha, int beta, std::span<double> block, int& position,
            std::span<double> a) {
  HandOut(r, block, position, a, [&] { FIL2UT(r, s, alpha, beta, block, block); });
}

void RANUUT(int r, int s, int alpha, int beta, std::span<double> block, int& position,
            std::span<double> a) {
  if (alpha != 1) {
    RAN2UT(r, s, alpha, beta, block, position, a);
    return;
  }
  HandOut(r, block, position, a, [&] { RenewUnit(r, s, beta, block); });
}

void SQSHUT(int r, int s, bool square, bool timesx, std::span<double> p) {
  if (square) {
    // Over GF(2) the square of a sum is the sum of the squares: coefficient j moves to 2j.
    for (int j = r - 1; j >= 1; --j) {
      p[At(2 * j)] = p[At(j)];
      p[At(2 * j - 1)] = kBitClear;
    }
  }
  if (timesx) {
    for (int j = 2 * r - 1; j >= 1; --j) p[At(j)] = p[At(j - 1)];
    p[0] = kBitClear;
  }
  // x^(r+j) = x^(s+j) + x^j; the product of two coefficients is their sum in GF(2).
  for (int j = 2 * r - 1; j >= r; --j) {
    if (p[At(j)] == kBitSet) {
      p[At(j)] = kBitClear;
      p[At(j - r + s)] = -p[At(j - r + s)];
      p[At(j - r)] = -p[At(j - r)];
    }
  }
}

void SKIPUT(int r, int s, int k, int squarings, std::span<double> block, std::span<double> poly,
            double value) {
  std::span<double> p = poly.first(At(2 * r));
  std::fill(p.begin(), p.end(), kBitClear);
  p[0] = kBitSet;
  const unsigned steps = static_cast<unsigned>(std::max(k, 0));
  int top = -1;
  for (int bit = 0; bit < 32; ++bit)
    if (steps >> bit & 1u) top = bit;
  // A step of the block is multiplication by x modulo the recurrence's characteristic
  // trinomial x^r + x^(r-s) + 1 (x(k+r) = x(k) + x(k+r-s)); its reciprocal x^r + x^s + 1
  // would step backwards.
  const int lag = r - s;
  for (int bit = top; bit >= 0; --bit) SQSHUT(r, lag, true, (steps >> bit & 1u) != 0, p);
  for (int i = 0; i < squarings; ++i) SQSHUT(r, lag, true, false, p);

  // p = x^n gives the block n steps on from the unit block: the sum of the blocks j steps on
  // for the coefficients c_j, the flips adding the new values that reach back into the block.
  std::fill(block.begin(), block.begin() + r, 0.0);
  auto set = [&](int j) { return p[At(j)] == kBitSet; };
  if (set(0)) block[0] = value;
  for (int j = 1; j <= r - s; ++j) {
    if (set(r - j)) {
      p[At(r - s - j)] = -p[At(r - s - j)];
      block[At(j)] = value;
    }
  }
  for (int t = 1; t <= s - 1; ++t)
    if (set(s - t)) block[At(r - s + t)] = value;
}

void INITUT(int r, int s, int alpha, int beta, int& bits, int seed, int& position,
            std::span<double> block, std::span<double> scratch, int& status) {
  status = kSuccess;
  const bool valid = 2 * s > r && r > s && s > 0 && bits >= 0 && seed > 0 && alpha > 0 &&
                     beta > 0 && alpha % 2 == 1 && beta % 2 == 1 && block.size() >= At(r) &&
                     scratch.size() >= At(2 * r);
  if (!valid) {
    // Only reachable by a wrong call inside the family: no message of its own.
    status = kRandomError;
    return;
  }
  if (r < 122) {
    LogRecord(fio::Record() << " Error 1 in initut - r = " << r << " is too small");
    status = kRandomError;
    return;
  }
  if (alpha + beta > 16) return Fail(" Error 2 in initut - alpha + beta > 16", status);

  // The resolution: the smallest eps with (d + eps) - d == eps for the largest sum d of a
  // renewal, so that every product and sum stays exact.
  const double d = alpha + beta - 1;
  double eps = 1.0;
  int halvings = 0;
  while ((d + eps) - d == eps && (bits == 0 || halvings < bits)) {
    eps *= 0.5;
    ++halvings;
    if (eps == 0.0) return Fail(" Error 3 in initut - eps has underflowed", status);
  }
  while ((d + eps) - d != eps) {
    eps *= 2.0;
    --halvings;
  }
  bits = halvings;

  // Seeds start far apart in the one cycle of the trinomial: seed * 2^90 steps on.
  SKIPUT(r, s, seed, 90, block, scratch, eps);
  position = 0;

  // Warm up until the block no longer shows the sparse start state.
  const int limit = 100 * bits;
  int renewals = 0;
  for (;;) {
    if (renewals == limit) return Fail(" Error 4 in initut - too many calls to fil2ut", status);
    FIL2UT(r, s, alpha, beta, block, block);
    ++renewals;
    const double smallest = *std::min_element(block.begin(), block.begin() + r);
    if (block[0] >= 0.1 && r * smallest >= 0.5) break;
  }
  for (int i = 0; i < 30; ++i) FIL2UT(r, s, alpha, beta, block, block);
}

void RANUT(int& seed, std::span<double> a, std::span<double> work, int& bits, int& status) {
  status = kSuccess;
  const std::size_t n = a.size();
  const std::size_t nwork = work.size();
  auto word = [&](std::size_t k) -> double& { return work[k - 1]; };

  if (seed != 0) {
    const std::pair<int, int>* lag = nullptr;
    for (auto it = kLags.rbegin(); it != kLags.rend(); ++it) {
      const std::size_t r = At(it->first);
      if (nwork >= 3 * r + 7 || (n >= 2 * r && nwork >= r + 7)) {
        lag = &*it;
        break;
      }
    }
    if (!lag) return Fail(" Error 1 in ranut - nwork too small", status);
    const int r = lag->first;
    const int s = std::max(lag->second, r - lag->second);
    const int alpha = r <= 10000 ? 5 : 1;
    const int beta = r <= 10000 ? 7 : 13;
    if (seed < 0) return Fail(" Error 2 in ranut - negative seed", status);

    std::span<double> scratch = n >= At(2 * r) ? a : work.subspan(At(r) + 7);
    int position = 0;
    INITUT(r, s, alpha, beta, bits, seed, position, work.subspan(6, At(r)), scratch, status);
    if (status != kSuccess) return;
    word(1) = r;
    word(2) = s;
    word(3) = alpha;
    word(4) = beta;
    word(5) = position;
    word(6) = r;
    word(At(r) + 7) = r;
    seed = 0;
  }

  if (nwork < 7 || word(6) != word(1))
    return Fail(" Error 3 in ranut - work array inconsistent", status);
  const double rword = word(1);
  if (!(rword >= kSmallestLag && rword <= kLargestLag) || !Whole(rword))
    return Fail(" Error 4 in ranut - work array not initialized ?", status);
  const int r = static_cast<int>(rword);
  if (At(r) + 7 > nwork || word(At(r) + 7) != rword)
    return Fail(" Error 5 in ranut - work array not initialized ?", status);
  const double sword = word(2);
  if (!Whole(sword) || !(sword < rword && rword < 2.0 * sword))
    return Fail(" Error 6 in ranut - work array overwritten ?", status);
  const double alphaword = word(3);
  const double betaword = word(4);
  if (!PositiveOdd(alphaword) || !PositiveOdd(betaword) || alphaword + betaword > 16.0)
    return Fail(" Error 7 in ranut - work array overwritten ?", status);
  const double positionword = word(5);
  if (!Whole(positionword) || !(positionword >= 0.0 && positionword <= rword - 1.0))
    return Fail(" Error 8 in ranut - work array overwritten ?", status);

  const int s = static_cast<int>(sword);
  const int alpha = static_cast<int>(alphaword);
  const int beta = static_cast<int>(betaword);
  int position = static_cast<int>(positionword);
  std::span<double> block = work.subspan(6, At(r));
  if (alpha == 1)
    RANUUT(r, s, alpha, beta, block, position, a);
  else
    RAN2UT(r, s, alpha, beta, block, position, a);
  word(5) = position;
}

}  // namespace tovel
