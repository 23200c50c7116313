#!/usr/bin/env python3
# Derives the constants of the lane-wise logarithm and arc tangent of engine/base/vecmath.h:
# minimax polynomials found by the Remez exchange in 40-digit arithmetic (mpmath, Debian's
# python3-mpmath), and the split constants (ln 2, pi/2, pi, pi/4 and atan(1/2) as a double plus
# its remainder). Prints them as the C++ lines of the header. Takes about a minute.
#   python3 scripts/vecmath-coefficients.py
import mpmath as mp

mp.mp.dps = 40


def remez(target, a, b, degree, iterations=12):
    """Coefficients c[0..degree] of P minimising max |z P(z) - target(z)| over [a, b], and the
    level of the equioscillating error. The basis z, z^2, ..., z^(degree+1) has no constant:
    both targets vanish at 0, where the error is then zero."""
    m = degree + 2
    xs = [a + (b - a) * (1 - mp.cos(mp.pi * (i + 0.5) / m)) / 2 for i in range(m)]
    grid = [a + (b - a) * mp.mpf(k) / 3000 for k in range(1, 3001)]
    for _ in range(iterations):
        A = mp.matrix(m, m)
        rhs = mp.matrix(m, 1)
        for i, x in enumerate(xs):
            for j in range(degree + 1):
                A[i, j] = x ** (j + 1)
            A[i, degree + 1] = (-1) ** i
            rhs[i] = target(x)
        sol = mp.lu_solve(A, rhs)
        c = [sol[j] for j in range(degree + 1)]

        def err(x):
            return x * mp.polyval(c[::-1], x) - target(x)

        # The extremum of the error between each pair of sign changes, refined by golden section.
        vals = [err(x) for x in grid]
        segments, start = [], 0
        for k in range(1, len(grid)):
            if mp.sign(vals[k]) != mp.sign(vals[start]):
                segments.append((start, k - 1))
                start = k
        segments.append((start, len(grid) - 1))
        xs = []
        for s0, s1 in segments:
            k = max(range(s0, s1 + 1), key=lambda i: abs(vals[i]))
            lo, hi = grid[max(k - 1, 0)], grid[min(k + 1, len(grid) - 1)]
            for _ in range(60):
                x1, x2 = hi - (hi - lo) * 0.618, lo + (hi - lo) * 0.618
                if abs(err(x1)) > abs(err(x2)):
                    hi = x2
                else:
                    lo = x1
            xs.append((lo + hi) / 2)
        xs = sorted(sorted(xs, key=lambda x: -abs(err(x)))[:m])
    level = max(abs(err(x)) for x in grid)
    return c, level


def rounded_error(c, target, a, b):
    cd = [mp.mpf(float(x)) for x in c]
    return max(abs(x * mp.polyval(cd[::-1], x) - target(x)) for x in [a + (b - a) * mp.mpf(k) / 20000 for k in range(1, 20001)])


def split(value, bits):
    """value as hi + lo: hi keeps `bits` significant bits (so small integer multiples of it are
    exact), lo is the rest rounded to a double."""
    e = mp.floor(mp.log(abs(value), 2))
    scale = mp.mpf(2) ** (bits - 1 - e)
    hi = mp.floor(value * scale + mp.mpf(0.5)) / scale
    return float(hi), float(value - hi)


def show(name, c):
    print(f"// {name}")
    for k, x in enumerate(c):
        print(f"  {float(x)!r},  // z^{k}")


# log(1 + f) = 2 atanh(s), s = f/(2 + f): 2 atanh(s) = 2s + s R(s^2), R(z) = 2z/3 + 2z^2/5 + ...
# Over the reduced range f in [sqrt(2)/2 - 1, sqrt(2) - 1], |s| <= 3 - 2 sqrt(2). The error of
# R enters log(1 + f) ~ 2s as s dR, relative dR/2: R is fitted in absolute terms.
smax = 3 - 2 * mp.sqrt(2)
zlog = smax ** 2 * (1 + mp.mpf("1e-9"))


def log_target(z):
    s = mp.sqrt(z)
    return (2 * mp.atanh(s) - 2 * s) / s


c, level = remez(log_target, mp.mpf(0), zlog, 6)
show("Log: R(z) = z P(z)", c)
print(f"//   level {mp.nstr(level, 4)}, with double coefficients {mp.nstr(rounded_error(c, log_target, 0, zlog), 4)}"
      f" (relative to log: half of it, 2^-53 = 1.1e-16)")

# atan(u) = u + u z Q(z), z = u^2, |u| <= 7/16: the error u dQ z relative to atan(u) ~ u is z dQ,
# so z Q(z) is fitted to (atan(u) - u)/u in absolute terms.
zatan = (mp.mpf(7) / 16) ** 2


def atan_target(z):
    u = mp.sqrt(z)
    return (mp.atan(u) - u) / u


c, level = remez(atan_target, mp.mpf(0), zatan, 10)
show("Atan: z Q(z)", c)
print(f"//   level {mp.nstr(level, 4)}, with double coefficients {mp.nstr(rounded_error(c, atan_target, 0, zatan), 4)}")

print("// ln 2 (hi with 42 bits: k hi exact for |k| < 2048)", split(mp.log(2), 42))
for name, v in [("pi/2", mp.pi / 2), ("pi", mp.pi), ("pi/4", mp.pi / 4), ("atan(1/2)", mp.atan(mp.mpf(1) / 2))]:
    print(f"// {name}", split(v, 53))
