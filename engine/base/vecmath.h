// The natural logarithm and the two-argument arc tangent of each lane of a v4d, for the loops
// that simd.h describes. They use only +, -, *, /, comparisons, selects and bit operations on
// the lanes, so the AVX2 and the plain compilation of a loop that calls them give the same bits
// (no library call, no fused multiply-add, no instruction of one set alone).
//
// Log(x), within 1 ulp of std::log for every positive finite double, subnormals included;
// Log(+0) = Log(-0) = -inf, Log(+inf) = +inf, Log(x < 0) = Log(NaN) = NaN, Log(1) = +0.
//   A subnormal x is first scaled by 2^52 (the scaling and the special values cost only where a
//   lane needs them). Then x = 2^k m with m in [sqrt(2)/2, sqrt(2)), from the exponent and
//   mantissa bits, and f = m - 1 (exact). With s = f/(2 + f),
//   log(1 + f) = 2 atanh(s) = 2s + s R(s^2), |s| <= 3 - 2 sqrt(2), and since 2s = f - s f,
//     log x = k ln2_hi - ((f^2/2 - (s (f^2/2 + R) + k ln2_lo)) - f),
//   where ln 2 = ln2_hi + ln2_lo and ln2_hi has 42 significant bits (k ln2_hi is exact). R is
//   the degree-7 minimax polynomial z P(z) of 2 atanh(s)/s - 2 over z = s^2 in
//   [0, (3 - 2 sqrt(2))^2], error 3.6e-18 (2^-53 is 1.1e-16) with its coefficients rounded; P is
//   evaluated by Estrin's scheme, whose chain of dependent operations is half as long as
//   Horner's.
//
// Atan2(y, x), within 2 ulp of std::atan2 everywhere, with its signs, signed zeros and
// infinities: atan2(+-0, +0) = +-0, atan2(+-0, -0) = +-pi, atan2(+-inf, +-inf) = +-pi/4 or
// +-3pi/4, NaN for a NaN.
//   With a = min(|x|, |y|), b = max(|x|, |y|) the angle is A + sgn atan(t), t = a/b in [0, 1]:
//   A = 0, pi/2, pi and sgn = +-1 by the octant (|y| > |x|, the sign of x), and the sign of y
//   set last. t is the rounded quotient; its remainder a - t b (exact, Dekker's product of two
//   halves after scaling a and b by a power of two) gives t_lo = (a - t b)/b, which matters
//   to about half an ulp. Then atan(t) = B + atan(u) with B = 0, u = t (t_lo added to the
//   polynomial's part) for t < 7/16; B = atan(1/2), u = (2t - 1 + 2 t_lo)/(2 + t) for t < 11/16;
//   B = pi/4, u = (t - 1 + t_lo)/(t + 1) above, so |u| <= 7/16, and atan(u) = u + u z Q(z),
//   z = u^2, with z Q(z) the degree-11 minimax polynomial of atan(u)/u - 1 over z in
//   [0, (7/16)^2], error 7.9e-18 relative with its coefficients rounded (Q by Estrin's scheme).
//   A + sgn B is a double-double constant (hi + lo), and
//     atan2 = (A + sgn B)_hi + ((A + sgn B)_lo + sgn atan(u)).
//
// The coefficients and split constants are derived by scripts/vecmath-coefficients.py.
#pragma once

#include <cstdint>
#include <limits>

#include "base/simd.h"

namespace tovel::simd {

namespace vecmath {

using v4u = std::uint64_t __attribute__((vector_size(32)));

inline constexpr std::int64_t kSignBit = std::numeric_limits<std::int64_t>::min();
inline constexpr double kInf = std::numeric_limits<double>::infinity();
inline constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
inline constexpr double kMax = std::numeric_limits<double>::max();

// P of the logarithm's R(z) = z P(z), z^0 .. z^6.
inline constexpr double kLogP[] = {0.6666666666666734, 0.3999999999941468,  0.28571428742387506, 0.22222198573194518,
                                   0.1818356432567305, 0.1531405056209412, 0.14795949612241355};
inline constexpr double kLn2Hi = 0.6931471805598903, kLn2Lo = 5.497923018708371e-14;

// Q of the arc tangent's atan(u) = u + u z Q(z), z^0 .. z^10.
inline constexpr double kAtanQ[] = {-0.3333333333333293,  0.19999999999876159,  -0.14285714272480435,
                                    0.11111110404602857,  -0.0909088711433676,  0.07691875936138187,
                                    -0.06661070675555704, 0.058335555148324794, -0.04976823676489605,
                                    0.03653042519158751,  -0.016284767963575465};
inline constexpr double kPiHalfHi = 1.5707963267948966, kPiHalfLo = 6.123233995736766e-17;
inline constexpr double kPiHi = 3.141592653589793, kPiLo = 1.2246467991473532e-16;
inline constexpr double kPiQuarterHi = 0.7853981633974483, kPiQuarterLo = 3.061616997868383e-17;
inline constexpr double kAtanHalfHi = 0.4636476090008061, kAtanHalfLo = 2.2698777452961687e-17;

TOVEL_INLINE v4l Broadcast64(std::int64_t i) { return v4l{i, i, i, i}; }

// The lanes of x with the sign bit cleared.
TOVEL_INLINE v4d Abs(v4d x) { return FromBits(Bits(x) & ~Broadcast64(kSignBit)); }

// The polynomial c[0] + c[1] z + ... + c[6] z^6 by Estrin's scheme,
// (c0 + c1 z) + z^2 (c2 + c3 z) + z^4 ((c4 + c5 z) + z^2 c6): a chain of three products deep
// where Horner's is seven.
TOVEL_INLINE v4d Estrin7(const double (&c)[7], v4d z) {
  const v4d z2 = z * z, z4 = z2 * z2;
  const v4d a = Broadcast(c[0]) + z * Broadcast(c[1]), b = Broadcast(c[2]) + z * Broadcast(c[3]);
  const v4d d = Broadcast(c[4]) + z * Broadcast(c[5]);
  return (a + z2 * b) + z4 * (d + z2 * Broadcast(c[6]));
}

// The same over c[0..10]: four products deep where Horner's is eleven.
TOVEL_INLINE v4d Estrin11(const double (&c)[11], v4d z) {
  const v4d z2 = z * z, z4 = z2 * z2, z8 = z4 * z4;
  const v4d p01 = Broadcast(c[0]) + z * Broadcast(c[1]), p23 = Broadcast(c[2]) + z * Broadcast(c[3]);
  const v4d p45 = Broadcast(c[4]) + z * Broadcast(c[5]), p67 = Broadcast(c[6]) + z * Broadcast(c[7]);
  const v4d p89 = Broadcast(c[8]) + z * Broadcast(c[9]);
  return ((p01 + z2 * p23) + z4 * (p45 + z2 * p67)) + z8 * (p89 + z2 * Broadcast(c[10]));
}

// Two halves of x whose products are exact (Veltkamp's split); |x| below 2^996.
TOVEL_INLINE void Split(v4d x, v4d& hi, v4d& lo) {
  const v4d c = Broadcast(134217729.0) * x;  // 2^27 + 1
  hi = c - (c - x);
  lo = x - hi;
}

}  // namespace vecmath

namespace vecmath {

// Log of the lanes; with special = false only for positive normal finite lanes, whose results
// are the same bits either way.
template <bool special>
TOVEL_INLINE v4d LogLanes(v4d x) {
  v4l subnormal{};
  v4d scaled = x;
  if constexpr (special) {
    subnormal = x < Broadcast(std::numeric_limits<double>::min());
    scaled = Select(subnormal, x * Broadcast(0x1p52), x);
  }
  // Adding 1 - sqrt(2)/2 to the mantissa bits carries into the exponent exactly where the
  // mantissa reaches sqrt(2): then the exponent is k and the mantissa bits, with those of
  // sqrt(2)/2 added back, are m in [sqrt(2)/2, sqrt(2)).
  const v4u bits = (v4u)Bits(scaled) + 0x00095f619980c433;
  v4d k = FromBits((v4l)((bits >> 52) | 0x4330000000000000)) - Broadcast(0x1p52 + 1023.0);
  if constexpr (special) k = k + Select(subnormal, Broadcast(-52.0), Broadcast(0.0));
  const v4d m = FromBits((v4l)((bits & 0x000fffffffffffff) + 0x3fe6a09e667f3bcd));
  const v4d f = m - Broadcast(1.0);
  const v4d hfsq = Broadcast(0.5) * f * f;
  const v4d s = f / (Broadcast(2.0) + f);
  const v4d z = s * s;
  const v4d R = z * Estrin7(kLogP, z);
  v4d r = k * Broadcast(kLn2Hi) - ((hfsq - (s * (hfsq + R) + k * Broadcast(kLn2Lo))) - f);
  if constexpr (special) {
    r = Select(x == Broadcast(kInf), Broadcast(kInf), r);
    r = Select(x == Broadcast(0.0), Broadcast(-kInf), r);
    r = Select(~(x >= Broadcast(0.0)), Broadcast(kNaN), r);
  }
  return r;
}

}  // namespace vecmath

TOVEL_INLINE v4d Log(v4d x) {
  using namespace vecmath;
  const v4l normal = (x >= Broadcast(std::numeric_limits<double>::min())) & (x <= Broadcast(kMax));
  return AllLanes(normal) ? LogLanes<false>(x) : LogLanes<true>(x);
}

TOVEL_INLINE v4d Atan2(v4d y, v4d x) {
  using namespace vecmath;
  const v4d ax = Abs(x), ay = Abs(y);
  const v4l swap = ay > ax;
  const v4d a = Select(swap, ax, ay), b = Select(swap, ay, ax);
  v4d t = a / b;
  t = Select(b == Broadcast(0.0), Broadcast(0.0), t);
  t = Select((ax == Broadcast(kInf)) & (ay == Broadcast(kInf)), Broadcast(1.0), t);

  // The quotient's remainder, from a and b scaled by a power of two so that b lies within
  // 2^-500..2^500 (exact: a scaled below 2^-900 gives a t too small for t_lo to count).
  const v4d scale = Select(b > Broadcast(0x1p500), Broadcast(0x1p-600),
                           Select(b < Broadcast(0x1p-500), Broadcast(0x1p600), Broadcast(1.0)));
  const v4d a2 = a * scale, b2 = b * scale;
  v4d th, tl, bh, bl;
  Split(t, th, tl);
  Split(b2, bh, bl);
  const v4d p = t * b2;
  const v4d e = ((th * bh - p) + th * bl + tl * bh) + tl * bl;
  const v4l exact = (t >= Broadcast(0x1p-400)) & (b < Broadcast(kInf));
  const v4d tlo = Select(exact, ((a2 - p) - e) / b2, Broadcast(0.0));

  const v4l middle = t >= Broadcast(7.0 / 16.0), upper = t >= Broadcast(11.0 / 16.0);
  // Above the lowest range t_lo joins the numerator (2t - 1 and t - 1 are exact); in it u = t,
  // and t_lo adds t_lo atan'(t) = t_lo/(1 + t^2) ~ t_lo (1 - t^2).
  const v4d num = Select(upper, (t - Broadcast(1.0)) + tlo,
                         Select(middle, (Broadcast(2.0) * t - Broadcast(1.0)) + Broadcast(2.0) * tlo, t));
  const v4d den = Select(upper, t + Broadcast(1.0), Select(middle, Broadcast(2.0) + t, Broadcast(1.0)));
  const v4d u = num / den;
  const v4d z = u * u;
  const v4d correction = Select(middle, Broadcast(0.0), tlo - tlo * z);
  const v4d atanu = u + (correction + u * (z * Estrin11(kAtanQ, z)));

  // A + sgn B as hi + lo: |A| >= |B| or A = 0, so the sum's error is exact (Fast2Sum).
  const v4l negx = Bits(x) < Broadcast64(0);
  const v4l minus = swap ^ negx;
  const v4d Ahi = Select(swap, Broadcast(kPiHalfHi), Select(negx, Broadcast(kPiHi), Broadcast(0.0)));
  const v4d Alo = Select(swap, Broadcast(kPiHalfLo), Select(negx, Broadcast(kPiLo), Broadcast(0.0)));
  const v4d Bhi = Select(upper, Broadcast(kPiQuarterHi), Select(middle, Broadcast(kAtanHalfHi), Broadcast(0.0)));
  const v4d Blo = Select(upper, Broadcast(kPiQuarterLo), Select(middle, Broadcast(kAtanHalfLo), Broadcast(0.0)));
  const v4l flip = minus & Broadcast64(kSignBit);
  const v4d sBhi = FromBits(Bits(Bhi) ^ flip), sBlo = FromBits(Bits(Blo) ^ flip), satanu = FromBits(Bits(atanu) ^ flip);
  const v4d Chi = Ahi + sBhi;
  const v4d Clo = (sBhi - (Chi - Ahi)) + (Alo + sBlo);
  const v4d angle = Chi + (Clo + satanu);
  const v4d signed_ = FromBits(Bits(angle) | (Bits(y) & Broadcast64(kSignBit)));
  return Select((x != x) | (y != y), Broadcast(kNaN), signed_);
}

}  // namespace tovel::simd
