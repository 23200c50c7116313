#include "elements/superfit.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "base/constants.h"
#include "base/index.h"
#include "elements/circle.h"
#include "elements/line.h"
#include "elements/linetype.h"

namespace tovel {

const FitTables& FitTablesFor(SuperBlockData& sb, const SolverSettings& settings) {
  FitTables& tables = sb.fit;
  const int N = settings.superorder;
  if (tables.N == N && tables.factor == settings.oversampling && tables.M2 > 0) return tables;
  const int M2 = static_cast<int>((2 * N + 1) * settings.oversampling);
  tables.N = N;
  tables.M2 = M2;
  tables.factor = settings.oversampling;
  tables.unit.resize(At(M2));
  tables.cosk.resize(At(N + 1) * At(M2));
  tables.sink.resize(tables.cosk.size());
  for (int j = 0; j < M2; ++j) {
    const double theta = 2.0 * pi * j / M2;
    tables.unit[At(j)] = complex(std::cos(theta), std::sin(theta));
    for (int k = 0; k <= N; ++k) {
      const double angle = k * (2.0 * pi * j / M2);
      tables.cosk[At(k * M2 + j)] = std::cos(angle);
      tables.sink[At(k * M2 + j)] = std::sin(angle);
    }
  }
  return tables;
}

void AddLinePhi(const LineRecord& line, const FGTables& fg, complex zref, const SuperBlockRecord& block,
                const FitTables& t, std::vector<double>& phi) {
  int isSink, hasEnds, singleEnd;
  GET_TYPE(line.kind, isSink, hasEnds, singleEnd);
  for (int j = 0; j < t.M2; ++j) {
    const complex z = block.centre + block.radius * t.unit[At(j)];
    complex omega, W;
    OW_LINE(z, line, fg, nullptr, zref, 0, isSink, hasEnds, singleEnd, -1, 0, omega, W);
    phi[At(j)] += omega.real();
  }
}

void AddCirclePhi(const CircleRecord& circle, const SuperBlockRecord& block, const FitTables& t,
                  std::vector<double>& phi) {
  const complex zc(circle.xc, circle.yc);
  const int n = static_cast<std::int16_t>(circle.order);
  for (int j = 0; j < t.M2; ++j) {
    const complex z = block.centre + block.radius * t.unit[At(j)];
    const complex zeta = (z - zc) / circle.rc;
    complex omega;
    if (cx::Modulus2(zeta) >= 1.0)
      OUTSIDE(omega, zeta, n, circle.A.data());
    else
      INSIDE(omega, zeta, n, circle.A.data());
    phi[At(j)] += omega.real();
  }
}

void FourierSums(const FitTables& t, const std::vector<double>& phi, double& sum0, BlockSeries& sums) {
  sum0 = 0.0;
  for (int j = 0; j < t.M2; ++j) sum0 += phi[At(j)];
  sums.fill(complex(0.0, 0.0));
  for (int k = 1; k <= t.N; ++k) {
    const double* c = &t.cosk[At(k * t.M2)];
    const double* s = &t.sink[At(k * t.M2)];
    double re = 0.0, im = 0.0;
    for (int j = 0; j < t.M2; ++j) {
      re += phi[At(j)] * c[j];
      im += phi[At(j)] * s[j];
    }
    sums[At(k)] = complex(re, im);
  }
}

double LineDischarge(const double* coef, int order) {
  const int n = std::clamp(order, 0, maxorder);
  double s1 = 0.0, s2 = 0.0;
  for (int i = 0; i <= n; ++i) {
    s1 += i % 2 == 0 ? coef[i] : -coef[i];
    s2 += coef[i];
  }
  return s1 - s2;
}

bool CarriesDischarge(const LineRecord& line) {
  int isSink, hasEnds, singleEnd;
  GET_TYPE(line.kind, isSink, hasEnds, singleEnd);
  return hasEnds == 1;
}

void ParentFrame(const SuperBlockData& data, const SuperBlockRecord& block, int N, BlockSeries& s) {
  const int d = block.digits[At(block.level)];
  s.fill(complex(0.0, 0.0));
  for (int m = 0; m <= N; ++m) {
    complex sum = block.Q * data.LOGSHIFT(m, d);
    for (int k = 0; k <= N; ++k) sum += cx::Times(data.POWERSHIFT(m, k, d), block.a[At(k)]);
    s[At(m)] = sum;
  }
}

void AddLeftoverPhi(const Store& store, const SuperBlockRecord& block, const FitTables& t, std::vector<double>& phi) {
  const complex zref(store.FARFIELDDATA.xref, store.FARFIELDDATA.yref);
  for (int l : block.leftoverlines) AddLinePhi(store.LINEDATA(l), store.FGTABLES, zref, block, t, phi);
  for (int c : block.leftovercircles) AddCirclePhi(store.CIRCLEDATA(c), block, t, phi);
}

double LeftoverDischarge(const Store& store, const SuperBlockRecord& block) {
  double q = 0.0;
  for (int l : block.leftoverlines) {
    const LineRecord& line = store.LINEDATA(l);
    if (CarriesDischarge(line)) q += LineDischarge(line.coef.data(), line.order);
  }
  return q;
}

void PackInsideCircles(const Store& store, SuperBlockRecord& block) {
  block.packedcircles.clear();
  for (int c : block.insidecircles) {
    const CircleRecord& circle = store.CIRCLEDATA(c);
    const int n = std::clamp(static_cast<int>(static_cast<std::int16_t>(circle.order)), 0, NmaxCircle);
    block.packedcircles.emplace_back(circle.xc, circle.yc);
    block.packedcircles.emplace_back(circle.rc, static_cast<double>(n));
    block.packedcircles.insert(block.packedcircles.end(), circle.A.begin(), circle.A.begin() + n + 1);
  }
}

}  // namespace tovel
