// Four doubles side by side, for the engine's few loops that do the same arithmetic on many
// independent items (the influences of many elements at one point, the reductions of an
// elimination). The lanes are the compiler's vector extension: every operation is the IEEE
// operation of each lane, so a lane computes exactly what the scalar code would with the same
// operations in the same order, and nothing is contracted or reassociated.
//
// A loop meant to run in vector registers is written once, as an inline template or an
// always-inline function, and compiled twice: in a function marked TOVEL_TARGET_AVX2 and in a
// plain one. Which of the two runs is chosen at run time (UseAvx2); both give the same bits,
// so the results do not depend on the processor. No fused multiply-add is asked for: it would
// round differently from the plain instructions.
#pragma once

#include <atomic>
#include <cstdint>
#include <cstring>

namespace tovel::simd {

using v4d = double __attribute__((vector_size(32)));
using v4l = std::int64_t __attribute__((vector_size(32)));

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#define TOVEL_TARGET_AVX2 __attribute__((target("avx2")))
inline bool HasAvx2() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}
#else
#define TOVEL_TARGET_AVX2
inline bool HasAvx2() { return false; }
#endif

// Tests set this to run the plain compilation of the batched loops on a processor with AVX2
// too (both must give the same bits); nothing else sets it.
inline std::atomic<bool> plainInstructions{false};
inline void SetPlainInstructions(bool on) { plainInstructions.store(on, std::memory_order_relaxed); }

// Whether the batched loops run their AVX2 compilation.
inline bool UseAvx2() { return HasAvx2() && !plainInstructions.load(std::memory_order_relaxed); }

#define TOVEL_INLINE inline __attribute__((always_inline))

TOVEL_INLINE v4d Broadcast(double x) { return v4d{x, x, x, x}; }

TOVEL_INLINE v4d Load(const double* p) {
  v4d v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

TOVEL_INLINE void Store(double* p, v4d v) { std::memcpy(p, &v, sizeof v); }

// The bits of each lane as an integer, and back.
TOVEL_INLINE v4l Bits(v4d x) {
  v4l b;
  std::memcpy(&b, &x, sizeof b);
  return b;
}

TOVEL_INLINE v4d FromBits(v4l b) {
  v4d x;
  std::memcpy(&x, &b, sizeof x);
  return x;
}

// Whether any, or every, lane of a mask is set.
TOVEL_INLINE bool AnyLane(v4l mask) { return (mask[0] | mask[1] | mask[2] | mask[3]) != 0; }
TOVEL_INLINE bool AllLanes(v4l mask) { return (mask[0] & mask[1] & mask[2] & mask[3]) != 0; }

// Lane-wise choice: where the mask lane is all ones, a; elsewhere b.
TOVEL_INLINE v4d Select(v4l mask, v4d a, v4d b) { return FromBits((Bits(a) & mask) | (Bits(b) & ~mask)); }

}  // namespace tovel::simd
