/*
 * Fills arrays with normal deviates from a pool of 2m values held in the caller's work array.
 * RANNW sets the pool up when the seed is not 0, checks the header, then alternates between
 * handing values out and refilling. A refill draws 63 uniforms from the embedded RANUT stream and
 * has RANNWB rotate the current pool into the other one, so the two pools swap roles.
 */
#include "base/random_wallace.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "base/constants.h"
#include "base/index.h"
#include "base/random_lagfib.h"
#include "base/runio.h"

namespace tovel {

namespace {

constexpr std::size_t kRefillUniforms = 63;


}  // namespace

// Each old value enters exactly one rotation, so the new pool's sum of squares is factor squared
// times the old one. The new halves must not overlap the old, which are read in scattered order.
void RANNWB(int m, double factor, std::span<const double> A, std::span<const double> B,
            std::span<double> A2, std::span<double> B2, std::span<const double> u) {
  const int count = static_cast<int>(u.size());
  auto uniform = [&](int k) { return u[At(k - 1)]; };
  // Odd strides walk through every index of the power-of-two halves.
  const int a = uniform(count) > 0.5 ? 3 : 9;
  const int b = uniform(count - 2) > 0.5 ? 5 : 7;
  int ia = static_cast<int>(std::floor(m * uniform(count - 3)));
  int ib = static_cast<int>(std::floor(m * uniform(count - 4)));
  // Each run takes three uniforms, with 63 of them from u(58) downwards. Strides 9 and 7 wrap at
  // most 9 and 7 times, so 17 runs use at most 51, which leaves u(1) for RANNW's norm check.
  int i = count - 5;

  int j = 0;
  while (j < m) {
    // A run ends where either index wraps past m - 1; each run has a rotation of its own.
    const int run = std::min({(m - 1 - ia) / a + 1, (m - 1 - ib) / b + 1, m - j});
    // tan(theta) uniform between tan 15 and tan 30 degrees; C, S = factor*(cos, sin)(2 theta).
    const double t = 0.2679491924311227 + 0.30940107675850315 * uniform(i);
    // A uniform of 0.75 gives t = 0.5 and C, S = 0.6, 0.8 times factor. As 2 theta stays within 30
    // to 60 degrees, neither old value dominates.
    double C = factor * (1.0 - t * t) / (1.0 + t * t);
    double S = factor * 2.0 * t / (1.0 + t * t);
    if (uniform(i - 1) < 0.5) C = -C;
    if (uniform(i - 2) < 0.5) S = -S;
    i -= 3;
    if (i < 4) i = count;
    for (int k = 0; k < run; ++k) {
      const double alpha = A[At(ia)];
      const double beta = B[At(ib)];
      A2[At(j)] = S * beta + C * alpha;
      B2[At(j)] = C * beta - S * alpha;
      ia += a;
      ib += b;
      ++j;
    }
    if (ia >= m) ia -= m;
    if (ib >= m) ib -= m;
  }
}

void RANNW(double mean, double sd, int& seed, std::span<double> x, std::span<double> work, int& bits,
           int& status) {
  status = kSuccess;
  const int nwork = static_cast<int>(work.size());
  auto word = [&](int k) -> double& { return work[At(k - 1)]; };

  if (seed != 0) {
    // Ends at the smallest power of two, from 128 up, above (nwork - 70)/10: 24000 words give
    // 4096, which leaves 7546 words for the RANUT stream.
    int m = 128;
    while (m <= (nwork - 70) / 10) m *= 2;
    if (m < 256) {
      LogRecord(fio::Record() << " Error 1 in rannw - nwork = " << nwork << " should be at least 1350");
      status = kRandomError;
      return;
    }
    // 2m uniforms into the place of pool B, turned into pool A by Box-Muller.
    RANUT(seed, work.subspan(At(2 * m + 7), At(2 * m)), work.subspan(At(4 * m + 70)), bits, status);
    if (status != kSuccess) return;
    double sum = 0.0;
    for (int j = 1; j <= m; ++j) {
      const double u1 = word(2 * m + 7 + j);
      const double u2 = word(3 * m + 7 + j);
      // 1 - u1 lies in (0, 1], which keeps the logarithm finite. The pair's squares add up to t,
      // so sum is the pool's squared norm.
      const double t = -2.0 * std::log(1.0 - u1);
      const double radius = std::sqrt(t);
      word(7 + j) = radius * std::sin(2.0 * pi * u2);
      word(7 + m + j) = radius * std::cos(2.0 * pi * u2);
      sum += t;
    }
    word(1) = m;
    word(2) = 1;
    word(3) = 2 * m;
    word(4) = 0;
    word(5) = std::sqrt(sum);
    // With z standard normal, c1 z + c2 has a square of mean 2m and variance 4m, as a chi-squared
    // variable with 2m degrees of freedom has.
    word(6) = std::sqrt(1.0 / (1.0 + std::sqrt(1.0 - 1.0 / (2.0 * m))));
    word(7) = std::pow(2.0 * m * (2.0 * m - 1.0), 0.25);
  }

  bool valid = nwork >= 7;
  if (valid) {
    const double mword = word(1), pword = word(2), qword = word(4);
    // The limits on c1 and c2 fit the smallest pool: m = 256 gives 0.70728 and 22.616. A NaN in
    // the header fails these comparisons, before the casts to int.
    valid = word(7) >= 22.61 && word(6) >= 0.7071 && word(6) <= 0.7073 && word(5) > 0.0 &&
            (qword == 0.0 || qword == word(3)) && pword >= 1.0 && pword < word(3) &&
            mword >= 256.0 && word(3) == 2.0 * mword &&
            // the layout of the pools must lie within the array
            mword == std::floor(mword) && pword == std::floor(pword) && 4.0 * mword + 70.0 < nwork;
  }
  if (!valid) {
    LogRecord(fio::Record() << " Error 2 in rannw - dwork overwritten" << " internal consistency check failed");
    status = kRandomError;
    return;
  }

  const int m = static_cast<int>(word(1));
  int p = static_cast<int>(word(2));
  int q = static_cast<int>(word(4));
  const double c1 = word(6);
  const double c2 = word(7);
  auto pool = [&](int k) -> double& { return word(7 + k); };
  const std::span<double> uniforms = work.subspan(At(4 * m + 7), kRefillUniforms);
  const std::span<double> stream = work.subspan(At(4 * m + 70));

  std::size_t i = 0;
  for (;;) {
    // Only pool values 2 to m/2 are handed out, 2047 of 8192 when m is 4096. The pool itself stays
    // standard, whatever mean and sd are.
    while (i < x.size() && p < m / 2) {
      x[i++] = mean + sd * pool(q + p + 1);
      ++p;
    }
    if (p >= m / 2) {
      int drawing = 0;
      RANUT(drawing, uniforms, stream, bits, status);
      if (status != kSuccess) return;
      const double norm = word(5);
      // The new norm from the pool's first value, a normal deviate that is never handed out.
      double f = c1 * pool(q + 1) + c2;
      if (f <= 0.0) f = norm;
      const int next = 2 * m - q;
      RANNWB(m, f / norm, work.subspan(At(7 + q), At(m)), work.subspan(At(7 + q + m), At(m)),
             work.subspan(At(7 + next), At(m)), work.subspan(At(7 + next + m), At(m)), uniforms);
      q = next;
      word(4) = q;
      word(5) = f;
      if (uniforms[0] < 0.001) {
        // Now and then compare the carried norm with the pool's true one.
        double squares = 0.0;
        for (int k = 1; k <= 2 * m; ++k) squares += pool(q + k) * pool(q + k);
        const double recomputed = std::sqrt(squares);
        if (std::abs(recomputed - f) >= 1e-6 * recomputed) {
          LogRecord(fio::Record() << " Error 3 in rannw - buffer probably overwritten");
          LogRecord(fio::Record() << " Relative error in norm " << (recomputed - f) / recomputed
                                  << " is too large");
          word(2) = 1;
          status = kRandomError;
          return;
        }
        // Taking the recomputed norm drops the rounding error gathered since the last comparison.
        word(5) = recomputed;
      }
      p = 1;
    }
    if (i >= x.size()) break;
  }
  word(2) = p;
  word(4) = q;
}

}  // namespace tovel
