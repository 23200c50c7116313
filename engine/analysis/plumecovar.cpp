// Lagrangian velocity covariances, the dispersivities integrated from them, and the
// distributions of the standardised positions of the plume analysis.
#include "analysis/plumecovar.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "analysis/statfiles.h"
#include "base/files.h"
#include "base/index.h"
#include "base/runio.h"
#include "formats/fortio.h"

namespace tovel {

namespace {

constexpr const char* kCovarianceFiles[2] = {"lcovarvx.dat", "lcovarvy.dat"};
constexpr const char* kDispersivityFiles[2] = {"alphaLViaCovar.dat", "alphaTViaCovar.dat"};
constexpr int kPositionClasses = 50;

// The number of levels 1.. up to the fast level (times not later than t_fast).
int LagLevels(const PlumeTables& P) {
  int n = 0;
  for (int i = 1; i <= P.m; ++i)
    if (P.t[At(i)] <= P.tfast) ++n;
  return n;
}

// The time separation of levels L apart, as the mean over the levels 1..nlev - L of
// t(j + L) - t(j): the real lag also when the output times are unevenly spaced.
double LagTime(const PlumeTables& P, int L, int nlev) {
  if (L == 0) return 0.0;
  double sum = 0.0;
  for (int j = 1; j <= nlev - L; ++j) sum += P.t[At(j + L)] - P.t[At(j)];
  return sum / (nlev - L);
}

void CovarianceFile(const PlumeTables& P, bool transverse, int nlev) {
  const auto v = [&P, transverse](int p, int i) { return transverse ? P.vy(p, i) : P.vx(p, i); };
  double lo = 1e300, hi = -1e300, sum = 0.0, sum2 = 0.0;
  long long n = 0;
  for (int i = 1; i <= nlev; ++i)
    for (int p = 1; p <= P.N; ++p) {
      if (!P.inWindow(p, i)) continue;
      const double x = v(p, i);
      lo = std::min(lo, x);
      hi = std::max(hi, x);
      sum += x;
      sum2 += x * x;
      ++n;
    }
  const double mean = n > 0 ? sum / static_cast<double>(n) : 0.0;
  const double variance = n > 0 ? sum2 / static_cast<double>(n) - mean * mean : 0.0;

  fio::TextWriter file;
  file.open(kCovarianceFiles[transverse ? 1 : 0]);
  file.write(fio::Record() << lo << hi);
  file.write(fio::Record() << mean << variance);
  file.write(fio::Record() << " ");
  bool more = true;
  for (int L = 0; L < nlev; ++L) {
    if (L % 10 == 0) ConsoleRecord(fio::Record() << L << nlev - 1);
    double cov = 0.0;
    long long pairs = 0;
    if (more) {
      for (int p = 1; p <= P.N; ++p)
        for (int j = 1; j <= nlev - L; ++j)
          if (P.inWindow(p, j) && P.inWindow(p, j + L)) {
            cov += (v(p, j) - mean) * (v(p, j + L) - mean);
            ++pairs;
          }
      if (pairs > 0)
        cov /= static_cast<double>(pairs);
      else
        more = false;  // no later lag has a pair either
    }
    file.write(fio::E(LagTime(P, L, nlev) * P.U / P.s, 15, 5) + fio::E(cov, 15, 5) + " " + fio::I(pairs, 20));
  }
}

}  // namespace

void LagrangianCovariances(PlumeTables& P) {
  ConsoleRecord(fio::Record() << "covariance analysis...");
  for (double& v : P.vxs) v /= P.U;
  for (double& v : P.vys) v /= P.U;
  const int nlev = LagLevels(P);
  CovarianceFile(P, false, nlev);
  CovarianceFile(P, true, nlev);
}

void CovarianceDispersivities() {
  ConsoleRecord(fio::Record() << "dispersivity via covariance...");
  for (int f = 0; f < 2; ++f) {
    fio::TextReader in;
    fio::TextWriter out;
    out.open(kDispersivityFiles[f]);
    if (!in.open(ResolveInput(kCovarianceFiles[f]))) continue;
    fio::ListReader list(in);
    double a = 0.0, b = 0.0;
    std::string blank;
    if (!list.read(a, b) || !list.read(a, b) || !in.next(blank)) continue;
    // Lag and covariance of each record; the pair count is not needed.
    std::vector<double> tau, cov;
    double t = 0.0, c = 0.0;
    while (list.read(t, c)) {
      tau.push_back(t);
      cov.push_back(c);
    }
    double alpha = 0.0;
    for (std::size_t j = 1; j < tau.size(); ++j) {
      alpha += 0.5 * (cov[j - 1] + cov[j]) * (tau[j] - tau[j - 1]);
      out.write(fio::E(tau[j], 14, 5) + fio::E(alpha, 14, 5));
    }
  }
}

void PositionDistributions(const PlumeTables& P) {
  struct Distribution {
    double time = 0.0, lo = 1e300, hi = -1e300, w = 0.0;
    std::vector<double> fraction = std::vector<double>(kPositionClasses + 1, 0.0);
  };
  // Nine levels up to the fast one; xi along the flow about the mass centre's path, zeta
  // across it about the middle of the window.
  std::vector<Distribution> xi(10), zeta(10);
  const double ymid = (P.ylow + P.yhigh) / 2.0;
  const double weight = 1.0 / P.N;
  const auto fill = [&P, weight](Distribution& d, double t, const auto& value) {
    d.time = t * P.U / P.s;
    for (int p = 1; p <= P.N; ++p) {
      d.lo = std::min(d.lo, value(p));
      d.hi = std::max(d.hi, value(p));
    }
    d.w = (d.hi - d.lo) / kPositionClasses;
    for (int p = 1; p <= P.N; ++p) d.fraction[At(ClassOf(value(p), d.lo, d.w, kPositionClasses))] += weight;
  };
  for (int q = 1; q <= 9; ++q) {
    const int level = q * (P.fastlevel / 9);
    const double t = P.t[At(level)];
    const double s11 = P.S11[At(level)], s22 = P.S22[At(level)];
    const double sx = s11 > 0.0 ? std::sqrt(s11) : 1.0, sy = s22 > 0.0 ? std::sqrt(s22) : 1.0;
    // The mass centre reached ColMin at t_min and moves on at U.
    const double centre = P.colmin + P.U * (t - P.tmin);
    const auto xiOf = [&](int p) { return (P.x(p, level) - centre) / sx; };
    const auto zetaOf = [&](int p) { return (P.y(p, level) - ymid) / sy; };
    fill(xi[At(q)], t, xiOf);
    fill(zeta[At(q)], t, zetaOf);
  }

  const auto pairs = [](const std::vector<std::pair<double, double>>& values) {
    std::string line;
    for (std::size_t k = 0; k < values.size(); ++k) {
      if (k > 0) line += "     ";
      line += fio::ES(values[k].first, 15, 7) + fio::ES(values[k].second, 15, 7);
    }
    return line;
  };
  constexpr double kDensityAt3 = 0.0044318484119380075;
  const char* names[2] = {"PdfX1.dat", "PdfX2.dat"};
  const std::vector<Distribution>* sets[2] = {&xi, &zeta};
  for (int f = 0; f < 2; ++f) {
    const std::vector<Distribution>& D = *sets[f];
    fio::TextWriter file;
    file.open(names[f]);
    std::vector<std::pair<double, double>> line;
    for (int q = 1; q <= 9; ++q) line.emplace_back(D[At(q)].time, 0.0);
    file.write(pairs(line));
    line.clear();
    for (int q = 1; q <= 9; ++q) line.emplace_back(D[At(q)].lo, 0.0);
    line.emplace_back(-3.0, kDensityAt3);
    file.write(pairs(line));
    for (int c = 1; c <= kPositionClasses; ++c) {
      line.clear();
      for (int q = 1; q <= 9; ++q) {
        const Distribution& d = D[At(q)];
        line.emplace_back((c - 0.5) * d.w + d.lo, ClassDensity(d.fraction[At(c)], d.w));
      }
      const double z = (c - 0.5) * 0.12 - 3.0;
      line.emplace_back(z, 0.3989422804014327 * std::exp(-z * z / 2.0));
      file.write(pairs(line));
    }
    line.clear();
    for (int q = 1; q <= 9; ++q) line.emplace_back(D[At(q)].hi, 0.0);
    line.emplace_back(3.0, kDensityAt3);
    file.write(pairs(line));
  }
}

}  // namespace tovel
