// The lagged-Fibonacci uniform generator with multipliers,
//   x(k) = (alpha*x(k-r) + beta*x(k-s)) mod 1,
// over fractions that are multiples of 2^-49. With alpha + beta <= 16 every product and sum is
// exact in double precision, so a stream is the same on every machine.
//
// A stream lives in a work array of doubles (words numbered from 1, integers held as whole
// numbers):
//   1 r, 2 s, 3 alpha, 4 beta, 5 position (values of the current block handed out, 0..r-1),
//   6 r (consistency copy), 7..r+6 the block x(1..r), r+7 r (guard),
//   r+8.. set-up scratch when fewer than 2r values are wanted.
// Span element k-1 holds word k.
#pragma once

#include <span>

#include "base/random.h"

namespace tovel {

// Fills a with the next a.size() uniforms of the stream kept in work. When seed is not 0
// the stream is set up from it first (the lags chosen to fit work.size() and a.size(), the
// resolution bits as INITUT takes it) and seed becomes 0. Errors (logged): no lag fits, a
// negative seed, an inconsistent work array.
void RANUT(int& seed, std::span<double> a, std::span<double> work, int& bits, int& status);

// Sets up the block of r values for the seed and warms it up; bits is the resolution in
// fraction bits (0 for no limit), updated to the one found; scratch holds at least 2r values.
void INITUT(int r, int s, int alpha, int beta, int& bits, int seed, int& position,
            std::span<double> block, std::span<double> scratch, int& status);

// Renews a block: out receives the r values that follow in (in and out may be the same array).
void FIL2UT(int r, int s, int alpha, int beta, std::span<const double> in, std::span<double> out);

// Hand out a.size() values from the block after position, renewing the block when it is used
// up. RANUUT serves alpha = 1 and hands other multipliers on to RAN2UT.
void RANUUT(int r, int s, int alpha, int beta, std::span<double> block, int& position,
            std::span<double> a);
void RAN2UT(int r, int s, int alpha, int beta, std::span<double> block, int& position,
            std::span<double> a);

// Writes into block (r values) the state of the bit-level recurrence x(k) = x(k-r) xor x(k-s)
// (r < 2s) that lies k*2^squarings steps after the unit state (1, 0, ..., 0), each set bit as
// value. poly is work space for 2r coefficients.
void SKIPUT(int r, int s, int k, int squarings, std::span<double> block, std::span<double> poly,
            double value);

// Polynomials over GF(2) as doubles, -1.0 for a coefficient 1 and +1.0 for a coefficient 0:
// p = p^2 when square, p = x*p when timesx, then p is reduced modulo x^r + x^s + 1.
// p holds 2r coefficients and has degree below r on entry and on exit.
void SQSHUT(int r, int s, bool square, bool timesx, std::span<double> p);

}  // namespace tovel
