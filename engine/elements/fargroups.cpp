#include "elements/fargroups.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "base/constants.h"
#include "base/index.h"
#include "elements/line.h"
#include "elements/linefar.h"
#include "elements/linetype.h"
#include "elements/well.h"

namespace tovel {

namespace {

// Members a cell holds on average: fewer cells to visit against fewer members in each near one.
constexpr double kMembersPerCell = 12.0;

// Largest ratio R / |z - c| at which a group is taken from its expansion.
constexpr double kMostRatio = 0.8;

// Rounding allowance of the branch test, in radians.
constexpr double kArgumentSlack = 1e-9;

enum class MemberKind { Well, Line, Circle };

struct Candidate {
  MemberKind family;
  int number;
  complex at;     // the well, the element's midpoint, the circle's centre
  double extent;  // the well's radius, the element's half length, the circle's radius
};

// a[n] += sum over m of b[m] C(n-1, m-1) t^(n-m), n = m..kFarGroupTerms: the series
// sum b[m] (zeta - t)^(-m) about zeta = 0.
void AddLaurent(std::vector<complex>& a, const std::vector<complex>& b, int terms, complex t) {
  for (int m = 1; m <= terms; ++m) {
    complex v = b[At(m)];
    if (v == complex(0.0, 0.0)) continue;
    for (int n = m; n <= kFarGroupTerms; ++n) {
      a[At(n)] += v;
      v = cx::Times(v, t) * (static_cast<double>(n) / (n - m + 1));
    }
  }
}

// a[n] += -q t^n / n: the series of q log(1 - t / zeta).
void AddLogarithm(std::vector<complex>& a, double q, complex t) {
  if (q == 0.0) return;
  complex power(1.0, 0.0);
  for (int n = 1; n <= kFarGroupTerms; ++n) {
    power = cx::Times(power, t);
    a[At(n)] -= (q / n) * power;
  }
}

// Error bounds of n terms at the ratio rho for members of total bound M (every scaled
// coefficient within M): of Omega and of W (times the group radius).
double OmegaBound(double M, int n, double rho) { return M * std::pow(rho, n + 1) / (1.0 - rho); }
double WBound(double M, int n, double rho) {
  return M * std::pow(rho, n + 2) * ((n + 1) - n * rho) / ((1.0 - rho) * (1.0 - rho));
}

// The largest rho (squared) up to kMostRatio at which both bounds hold.
double Reach2(double M, double radius, int n, double omegaTolerance, double wTolerance) {
  const auto holds = [&](double rho) {
    return OmegaBound(M, n, rho) <= omegaTolerance && WBound(M, n, rho) <= wTolerance * radius;
  };
  if (holds(kMostRatio)) return kMostRatio * kMostRatio;
  double lo = 0.0, hi = kMostRatio;
  for (int i = 0; i < 60; ++i) {
    const double mid = 0.5 * (lo + hi);
    (holds(mid) ? lo : hi) = mid;
  }
  return lo * lo;
}

// The group of the candidates listed, with its expansion (reach2 is set later).
FarGroup MakeGroup(const Store& store, const std::vector<Candidate>& members) {
  FarGroup g;
  double xmin = 1e300, xmax = -1e300, ymin = 1e300, ymax = -1e300;
  for (const Candidate& m : members) {
    xmin = std::min(xmin, m.at.real() - m.extent);
    xmax = std::max(xmax, m.at.real() + m.extent);
    ymin = std::min(ymin, m.at.imag() - m.extent);
    ymax = std::max(ymax, m.at.imag() + m.extent);
  }
  g.centre = complex(0.5 * (xmin + xmax), 0.5 * (ymin + ymax));
  for (const Candidate& m : members) g.radius = std::max(g.radius, std::abs(m.at - g.centre) + m.extent);
  const double R = g.radius;
  g.a.assign(At(kFarGroupTerms) + 1, complex(0.0, 0.0));
  const complex zref(store.FARFIELDDATA.xref, store.FARFIELDDATA.yref);
  const FarMoments& D = FARMOMENTS();
  std::vector<complex> b(At(kFarGroupTerms) + 1);
  for (const Candidate& m : members) {
    switch (m.family) {
      case MemberKind::Well: {
        const WellRecord& well = store.WELLDATA(m.number);
        const double q = well.q * 0.5 * (1.0 / pi);
        const complex zw(well.xw, well.yw);
        const double dref2 = cx::Modulus2(zw - zref);
        g.C -= q * (dref2 > 0.0 ? 0.5 * std::log(dref2) : 0.0);
        g.Q += q;
        AddLogarithm(g.a, q, (zw - g.centre) / R);
        g.wells.push_back(m.number);
        g.wellq.push_back(q);
        g.bound += std::abs(q);
        break;
      }
      case MemberKind::Line: {
        const LineRecord& line = store.LINEDATA(m.number);
        g.lines.push_back(m.number);
        const int N = std::clamp(line.order, 0, maxorder);
        const double* coef = line.coef.data();
        double S = 0.0;
        for (int k = 0; k <= N; ++k) S += std::abs(coef[k]);
        if (S == 0.0) break;
        int isSink, hasEnds, singleEnd;
        GET_TYPE(line.kind, isSink, hasEnds, singleEnd);
        const complex z1(line.x1, line.y1), z2(line.x2, line.y2);
        const complex c = isSink == 1 ? complex(0.5 / pi, 0.0) : complex(0.0, -0.5 / pi);
        // Omega = c sum b_m Z^(-m), b_m = -sum a_k D(m, k), Z = (z - midpoint) / h.
        const complex h = 0.5 * (z2 - z1);
        const complex scale = h / R;
        complex power(1.0, 0.0);
        for (int mm = 1; mm <= kFarGroupTerms; ++mm) {
          double bm = 0.0;
          for (int k = 0; k <= N; ++k) bm -= coef[k] * D(mm, k);
          power = cx::Times(power, scale);
          b[At(mm)] = cx::Times(c, bm * power);
        }
        AddLaurent(g.a, b, kFarGroupTerms, (m.at - g.centre) / R);
        double bound = std::abs(c) * 2.0 * S;
        if (hasEnds == 1) {
          double s1 = 0.0, s2 = 0.0;
          for (int k = 0; k <= N; ++k) {
            s1 += (k % 2 == 0 ? coef[k] : -coef[k]);
            s2 += coef[k];
          }
          FarGroupEnds ends;
          ends.line = m.number;
          ends.q1 = (0.5 / pi) * s1;
          ends.q2 = -(0.5 / pi) * s2;
          const complex u = 2.0 / (z2 - z1);
          ends.argu = std::arg(u);
          const double logu = std::log(std::abs(u));
          double logrho1 = 0.0, logrho2 = 0.0;
          LINEENDLOGS(z1, z2, zref, logrho1, logrho2);
          g.C += complex(ends.q1 * (logu - logrho1) + ends.q2 * (logu - logrho2), (ends.q1 + ends.q2) * ends.argu);
          g.Q += ends.q1 + ends.q2;
          AddLogarithm(g.a, ends.q1, (z1 - g.centre) / R);
          AddLogarithm(g.a, ends.q2, (z2 - g.centre) / R);
          bound += std::abs(ends.q1) + std::abs(ends.q2);
          g.ends.push_back(ends);
        }
        g.bound += bound;
        break;
      }
      case MemberKind::Circle: {
        const CircleRecord& circle = store.CIRCLEDATA(m.number);
        g.circles.push_back(m.number);
        const int n = std::clamp(static_cast<int>(static_cast<std::int16_t>(circle.order)), 0, NmaxCircle);
        // Outside: Omega = -sum conj(a_j) (rc / (z - zc))^j, j = 1..n.
        std::fill(b.begin(), b.end(), complex(0.0, 0.0));
        double most = 0.0;
        complex power(1.0, 0.0);
        for (int j = 1; j <= n; ++j) {
          power *= circle.rc / R;
          most = std::max(most, std::abs(circle.A[At(j)]));
          if (j <= kFarGroupTerms) b[At(j)] = -cx::Times(std::conj(circle.A[At(j)]), power);
        }
        AddLaurent(g.a, b, std::min(n, kFarGroupTerms), (m.at - g.centre) / R);
        g.bound += most;
        break;
      }
    }
  }
  g.na.assign(g.a.size(), complex(0.0, 0.0));
  for (int n = 1; n <= kFarGroupTerms; ++n) g.na[At(n)] = static_cast<double>(n) * g.a[At(n)];
  return g;
}

}  // namespace

void BuildFarGroups(const Store& store, double omegaTolerance, double wTolerance, FarGroups& groups) {
  groups = FarGroups{};
  if (!(omegaTolerance > 0.0) || !(wTolerance > 0.0)) return;

  // A line element bounding an inhomogeneity or an area sink decides containment through its
  // string's angle sum: its string is summed directly. So is an element of two strings.
  std::vector<int> occurrences(At(store.nlines) + 1, 0);
  for (int s = 1; s <= store.nstrings; ++s) {
    const StringRecord& string = store.STRINGDATA(s);
    for (int k = 1; k <= string.nlines; ++k) {
      const int l = string.line(k);
      if (l >= 1 && l <= store.nlines) ++occurrences[At(l)];
    }
  }
  std::vector<Candidate> candidates;
  for (int i = 1; i <= store.nwells; ++i) {
    const WellRecord& well = store.WELLDATA(i);
    candidates.push_back({MemberKind::Well, i, complex(well.xw, well.yw), std::max(well.rw, kWellMinRadius)});
  }
  for (int s = 1; s <= store.nstrings; ++s) {
    const StringRecord& string = store.STRINGDATA(s);
    if (string.type == kInhomogeneity || string.type == kAreaOuter) continue;
    for (int k = 1; k <= string.nlines; ++k) {
      const int l = string.line(k);
      if (l < 1 || l > store.nlines || occurrences[At(l)] != 1) continue;
      const LineRecord& line = store.LINEDATA(l);
      const complex z1(line.x1, line.y1), z2(line.x2, line.y2);
      if (z1 == z2) continue;
      candidates.push_back({MemberKind::Line, l, 0.5 * (z1 + z2), 0.5 * std::abs(z2 - z1)});
    }
  }
  for (int c = 1; c <= store.ncircles; ++c) {
    const CircleRecord& circle = store.CIRCLEDATA(c);
    if (!(circle.rc > 0.0)) continue;
    candidates.push_back({MemberKind::Circle, c, complex(circle.xc, circle.yc), circle.rc});
  }
  if (candidates.size() < 2) return;

  double xmin = 1e300, xmax = -1e300, ymin = 1e300, ymax = -1e300;
  for (const Candidate& m : candidates) {
    xmin = std::min(xmin, m.at.real());
    xmax = std::max(xmax, m.at.real());
    ymin = std::min(ymin, m.at.imag());
    ymax = std::max(ymax, m.at.imag());
  }
  const double count = static_cast<double>(candidates.size());
  const double width = xmax - xmin, height = ymax - ymin;
  // Members along a line (a long river) get cells along it, not cells thinner than it.
  double side = std::max(std::sqrt(width * height * kMembersPerCell / count),
                         std::max(width, height) * kMembersPerCell / count);
  if (!(side > 0.0) || !std::isfinite(side)) side = 1.0;
  const auto cells = [side](double span) { return static_cast<long long>(std::floor(span / side)) + 1; };
  const long long nx = cells(width), ny = cells(height);
  if (!(static_cast<double>(nx) * static_cast<double>(ny) < 4.0 * count + 16.0)) return;

  // Members larger than a cell stay direct.
  std::vector<std::vector<Candidate>> members(static_cast<std::size_t>(nx * ny));
  for (const Candidate& m : candidates) {
    if (!(m.extent <= side)) continue;
    const long long i = std::clamp(static_cast<long long>(std::floor((m.at.real() - xmin) / side)), 0LL, nx - 1);
    const long long j = std::clamp(static_cast<long long>(std::floor((m.at.imag() - ymin) / side)), 0LL, ny - 1);
    members[static_cast<std::size_t>(j * nx + i)].push_back(m);
  }
  groups.wellGroup.assign(At(store.nwells) + 1, 0);
  groups.lineGroup.assign(At(store.nlines) + 1, 0);
  groups.circleGroup.assign(At(store.ncircles) + 1, 0);
  for (const std::vector<Candidate>& cell : members) {
    if (cell.size() < 2) continue;
    groups.groups.push_back(MakeGroup(store, cell));
    const int g = static_cast<int>(groups.groups.size());
    for (const Candidate& m : cell) {
      std::vector<int>& of = m.family == MemberKind::Well   ? groups.wellGroup
                             : m.family == MemberKind::Line ? groups.lineGroup
                                                        : groups.circleGroup;
      of[At(m.number)] = g;
    }
  }
  // Each group's share of the tolerances.
  const double share = 1.0 / static_cast<double>(std::max<std::size_t>(groups.groups.size(), 1));
  for (FarGroup& g : groups.groups) {
    g.reach2.assign(At(kFarGroupTerms) + 1, 0.0);
    for (int n = 1; n <= kFarGroupTerms; ++n)
      g.reach2[At(n)] = g.bound > 0.0 ? Reach2(g.bound, g.radius, n, omegaTolerance * share, wTolerance * share)
                                      : kMostRatio * kMostRatio;
  }
}

bool FarGroupTerms(const FarGroups& groups, complex z, std::vector<int>& terms) {
  const std::size_t count = groups.groups.size();
  terms.assign(count + 1, 0);
  bool any = false;
  for (std::size_t g = 0; g < count; ++g) {
    const FarGroup& group = groups.groups[g];
    const double r2 = cx::Modulus2(z - group.centre);
    const double rho2 = group.radius * group.radius / r2;
    if (!(rho2 <= group.reach2[At(kFarGroupTerms)])) continue;
    int n = 1;
    while (rho2 > group.reach2[At(n)]) ++n;
    terms[g + 1] = n;
    any = true;
  }
  return any;
}

namespace {

// The multiple of 2 pi by which the principal argument of a member's logarithm, argument,
// exceeds the expansion's arg(z - c) + arg u + arg(1 - (p - c)/(z - c)).
long Turns(double argument, double theta, double argu, complex p, complex centre, complex d) {
  const double expansion = theta + argu + cx::Parg(1.0 - cx::Quotient(p - centre, d));
  return std::lround((argument - expansion) / (2.0 * pi));
}

// Omega and W of one group at z from n terms.
void AddGroup(const Store& store, const FarGroup& g, int n, complex z, complex& omega, complex& W) {
  const complex d = z - g.centre;
  const complex rd = cx::Reciprocal(d);
  const complex w = g.radius * rd;
  complex S(0.0, 0.0), T(0.0, 0.0);
  for (int k = n; k >= 1; --k) {
    S = cx::Times(S + g.a[At(k)], w);
    T = cx::Times(T + g.na[At(k)], w);
  }
  W += cx::Times(T - g.Q, rd);
  if (g.wells.empty() && g.ends.empty()) {
    omega += g.C + S;
    return;
  }

  // The stream function's branches: every member's logarithm as the direct sum cuts it.
  const double theta = cx::Parg(d);
  const double rho = std::min(g.radius * std::sqrt(cx::Modulus2(rd)), 1.0);
  const double wedge = std::asin(rho) + kArgumentSlack;
  double turns = 0.0;
  if (std::abs(theta) > pi - wedge) {
    for (std::size_t j = 0; j < g.wells.size(); ++j) {
      const WellRecord& well = store.WELLDATA(g.wells[j]);
      const complex zw(well.xw, well.yw);
      turns += g.wellq[j] * static_cast<double>(Turns(cx::Parg(z - zw), theta, 0.0, zw, g.centre, d));
    }
  }
  for (const FarGroupEnds& e : g.ends) {
    const double a = theta + e.argu;
    if (std::abs(a) < pi - wedge) continue;
    if (a > pi + wedge) {
      turns -= e.q1 + e.q2;
    } else if (a < -pi - wedge) {
      turns += e.q1 + e.q2;
    } else {
      const LineRecord& line = store.LINEDATA(e.line);
      const complex z1(line.x1, line.y1), z2(line.x2, line.y2);
      const complex Z = cx::Quotient(2.0 * z - z1 - z2, z2 - z1);
      turns += e.q1 * static_cast<double>(Turns(cx::Parg(Z + 1.0), theta, e.argu, z1, g.centre, d));
      turns += e.q2 * static_cast<double>(Turns(cx::Parg(Z - 1.0), theta, e.argu, z2, g.centre, d));
    }
  }
  omega += complex(g.Q * 0.5 * std::log(cx::Modulus2(d)), g.Q * theta + 2.0 * pi * turns) + g.C + S;
}

}  // namespace

void SumWithFarGroups(const Store& store, const NestingData& nesting, const FGTables& fg, const FarGroups& groups,
                      complex z, const std::vector<int>& terms, PointEval& out) {
  const LeftOut left{&groups.wellGroup, &groups.lineGroup, &groups.circleGroup, &terms};
  SumDirectly(store, nesting, fg, z, EVALMASK{}, out, &left);
  for (std::size_t g = 1; g < terms.size(); ++g)
    if (terms[g] > 0) AddGroup(store, groups.groups[g - 1], terms[g], z, out.omega, out.W);
}

}  // namespace tovel
