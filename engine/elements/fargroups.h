// Far-field groups for evaluations at many points (the grid): the wells, the circles and the line
// elements of open strings are grouped by position into square cells, and each group carries one
// expansion about its centre c of radius R,
//
//   Omega_g = Q log(z - c) + C + sum a_n zeta^(-n), n = 1..terms,  zeta = (z - c)/R,
//
// with Q the sum of the members' logarithm coefficients (the wells' Q/2pi and the end terms of
// the line sinks), so that W_g = -dOmega_g/dz follows from the same coefficients. A point far from
// a group takes the group from its expansion; the members of near groups, the strings that bound
// inhomogeneities and area sinks and the ellipses are summed one by one as OMEGAW sums them.
//
// The stream function keeps the direct sum's branch cuts: every logarithm of a member is
// log((z - p) u) with p its point and u its frame (2/L for a line element of length L, 1 for a
// well), cut where (z - p) u is negative. Its principal argument differs from
// arg(z - c) + arg u + arg(1 - (p - c)/(z - c)), which the expansion sums, by a multiple of 2 pi
// that is known from arg(z - c) + arg u alone except in a wedge where that sum lies near an odd
// multiple of pi; there the member's own argument is taken as the direct sum takes it.
#pragma once

#include <vector>

#include "base/store.h"
#include "elements/omegaw.h"

namespace tovel {

// Most terms of a group expansion.
inline constexpr int kFarGroupTerms = 40;

// A line element with end terms in a group: its number, arg u and the end terms' coefficients
// at its start and end point.
struct FarGroupEnds {
  int line = 0;
  double argu = 0.0;
  double q1 = 0.0, q2 = 0.0;
};

struct FarGroup {
  complex centre{};
  double radius = 0.0;
  double Q = 0.0;     // the logarithm's coefficient
  complex C{};        // the constant
  std::vector<complex> a, na;  // a_n and n a_n, n = 1..kFarGroupTerms (index 0 unused)
  // The members' bounds on their scaled series coefficients, summed: |a_n| <= bound for every n,
  // also beyond the terms kept.
  double bound = 0.0;
  // reach2[n]: the largest (R / |z - c|)^2 at which n terms keep the error bounds of the group's
  // potential and discharge within its tolerances.
  std::vector<double> reach2;
  std::vector<int> wells, lines, circles;  // members, in number order
  std::vector<FarGroupEnds> ends;          // the members with end terms
  std::vector<double> wellq;               // Q/2pi of each member well
};

struct FarGroups {
  std::vector<FarGroup> groups;  // group g at groups[g - 1]
  // Each element's group (1-based, 0 for none) by its number; slot 0 unused.
  std::vector<int> wellGroup, lineGroup, circleGroup;
  bool empty() const { return groups.empty(); }
};

// Groups the model's wells, circles and the line elements of open strings (each in one string
// only), with expansions whose error bounds, summed over every group, stay within omegaTolerance
// for Omega and wTolerance for W. A tolerance that is not positive gives no groups. The line
// kinds and the nesting orders must exist (INIT_OMEGAW).
void BuildFarGroups(const Store& store, double omegaTolerance, double wTolerance, FarGroups& groups);

// The terms each group needs at z (terms[g], 0 for a group summed member by member); false when
// no group is far enough from z. terms is resized to the group count + 1.
bool FarGroupTerms(const FarGroups& groups, complex z, std::vector<int>& terms);

// Omega, W and the rest at z with every family on (as SumDirectly with ALLACTIVE sets them),
// the groups that terms flags (FarGroupTerms) from their expansions. Everything but Omega and W
// is found exactly as the direct path finds it.
void SumWithFarGroups(const Store& store, const NestingData& nesting, const FGTables& fg, const FarGroups& groups,
                      complex z, const std::vector<int>& terms, PointEval& out);

}  // namespace tovel
