// The influences of many line elements at one point, four elements at a time in vector lanes
// (base/simd.h): what LINEINFLUENCE gives for each element, with the same operations in the
// same order, except that the logarithms and arc tangents are the lanes' own (base/vecmath.h,
// within 1 and 2 ulp of the standard library's). Each output then differs from LINEINFLUENCE's
// by at most a few ulp of the terms that make it up; outputs without a logarithm (the far
// series, the discharge of the far series and of the end terms) are the same bits.
//
// The lanes of one batch may differ in order, kind (sink or doublet, with or without end
// terms), far-term count and in whether the near or the far series is used. The few elements
// that take a rare path (a point within the end guard of the element, an element of zero
// length) are evaluated by LINEINFLUENCE itself. The batch runs in its AVX2 compilation where
// simd::UseAvx2(), in its plain one elsewhere; both give the same bits.
#pragma once

#include <cstddef>

#include "base/store.h"
#include "elements/complexmath.h"
#include "elements/lineinfluence.h"
#include "elements/linefar.h"

namespace tovel {

// One element of a batch: its geometry and where its influences go (null: not wanted). The
// geometry may be null only for a task that wants nothing.
struct LineInfluenceTask {
  const LineInfluenceGeometry* g = nullptr;
  double* phi = nullptr;  // phi[0..N]
  double* W = nullptr;    // W[0..2N+1], (re, im) pairs
};

// LINEINFLUENCE(z, *task.g, fg, D, forceNear, task.phi != nullptr, task.W != nullptr, task.phi,
// task.W) for every task. With from = 1 the coefficients from the linear one on, the same bits:
// coefficient n (n >= 1) to task.phi[n - 1] and task.W[2 (n - 1)], task.W[2 (n - 1) + 1]; the
// constant's influence is neither computed nor written.
void LINEINFLUENCES(complex z, const LineInfluenceTask* tasks, std::size_t n, const FGTables& fg, const FarMoments& D,
                    int forceNear, int from = 0);

// LINEINFLUENCES at each of the m points z[0..m), the n tasks of point p from tasks[p stride]:
// the same geometry at every point (task i of each point names the same element, or none),
// and the same outputs wanted (phi, W null at one point where null at all). The same bits as m
// calls of LINEINFLUENCES; the elements' geometry is read once for all the points.
void LINEINFLUENCESAT(const complex* z, int m, const LineInfluenceTask* tasks, std::size_t stride, std::size_t n,
                      const FGTables& fg, const FarMoments& D, int forceNear, int from = 0);

// The weighted sums over the m points of a group (group[3k], group[3k + 1] the x and y of
// point k, group[3k + 2] its weight) of the potentials LINEINFLUENCES gives for the tasks:
// task.phi[n] = w_0 phi_0[n], then task.phi[n] + w_k phi_k[n] for k = 1 .. m-1 in turn, phi_k
// the potentials at point k, to the bit. The tasks' W must be null. With from = 1 from the linear
// coefficient on, as LINEINFLUENCES takes them.
void LINEGROUPINFLUENCES(const double* group, int m, const LineInfluenceTask* tasks, std::size_t n,
                         const FGTables& fg, const FarMoments& D, int forceNear, int from = 0);

// One coefficient of each element under forced near fields: *out = phi[k] of
// LINEINFLUENCE(z, g with N = k, fg, D, 1, true, false, phi, nullptr).
struct LineCoefficientTask {
  const LineInfluenceGeometry* g = nullptr;
  int k = 0;
  double* out = nullptr;
};

void LINENEARCOEFFICIENTS(complex z, const LineCoefficientTask* tasks, std::size_t n, const FGTables& fg);

}  // namespace tovel
