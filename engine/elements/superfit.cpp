#include "elements/superfit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/constants.h"
#include "base/index.h"
#include "base/simd.h"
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
  const int runs = (N + 3) / 4;
  tables.runs.assign(8 * At(runs) * At(M2), 0.0);
  for (int g = 0; g < runs; ++g)
    for (int j = 0; j < M2; ++j)
      for (int r = 0; r < 4 && 4 * g + r + 1 <= N; ++r) {
        const int k = 4 * g + r + 1;
        tables.runs[8 * (At(g) * At(M2) + At(j)) + At(r)] = tables.cosk[At(k * M2 + j)];
        tables.runs[8 * (At(g) * At(M2) + At(j)) + 4 + At(r)] = tables.sink[At(k * M2 + j)];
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

namespace {

// The sums of orders 4g + 1 .. 4g + 4 of every run g, two runs at a time: every lane takes the
// scalar operations of its order in the scalar order (over j, from zero).
TOVEL_INLINE void FourierLanes(const FitTables& t, const double* phi, complex* sums) {
  using simd::v4d;
  const int runs = (t.N + 3) / 4;
  const std::size_t M2 = At(t.M2);
  const auto put = [&](int g, v4d re, v4d im) {
    for (int r = 0; r < 4 && 4 * g + r + 1 <= t.N; ++r) sums[At(4 * g + r + 1)] = complex(re[r], im[r]);
  };
  int g = 0;
  for (; g + 2 <= runs; g += 2) {
    const double* a = &t.runs[8 * At(g) * M2];
    const double* b = a + 8 * M2;
    v4d reA = simd::Broadcast(0.0), imA = reA, reB = reA, imB = reA;
    for (std::size_t j = 0; j < M2; ++j) {
      const v4d p = simd::Broadcast(phi[j]);
      reA += p * simd::Load(a + 8 * j);
      imA += p * simd::Load(a + 8 * j + 4);
      reB += p * simd::Load(b + 8 * j);
      imB += p * simd::Load(b + 8 * j + 4);
    }
    put(g, reA, imA);
    put(g + 1, reB, imB);
  }
  if (g < runs) {
    const double* a = &t.runs[8 * At(g) * M2];
    v4d re = simd::Broadcast(0.0), im = re;
    for (std::size_t j = 0; j < M2; ++j) {
      const v4d p = simd::Broadcast(phi[j]);
      re += p * simd::Load(a + 8 * j);
      im += p * simd::Load(a + 8 * j + 4);
    }
    put(g, re, im);
  }
}

TOVEL_TARGET_AVX2 void FourierAvx2(const FitTables& t, const double* phi, complex* sums) { FourierLanes(t, phi, sums); }

void FourierPlain(const FitTables& t, const double* phi, complex* sums) { FourierLanes(t, phi, sums); }

}  // namespace

void FourierSums(const FitTables& t, const std::vector<double>& phi, double& sum0, BlockSeries& sums) {
  sum0 = 0.0;
  for (int j = 0; j < t.M2; ++j) sum0 += phi[At(j)];
  sums.fill(complex(0.0, 0.0));
  if (simd::UseAvx2())
    FourierAvx2(t, phi.data(), sums.data());
  else
    FourierPlain(t, phi.data(), sums.data());
}

namespace {

// A map larger than this (numbers) is not kept: such a line is fitted from its values.
constexpr std::size_t kMostMapNumbers = std::size_t{1} << 14;

// The numbers of one input in a map: its 1 + 2 M sums, padded to whole vectors of four.
std::size_t MapStride(const FitTables& t) { return (static_cast<std::size_t>(2 * t.N + 1) + 3) / 4 * 4; }

// acc[o] = the sum over c of map[c stride + o] x[c], c in increasing order, o below stride:
// every lane takes the scalar operations in the scalar order.
TOVEL_INLINE void MapProductLanes(const double* map, std::size_t stride, const double* x, int inputs, double* acc) {
  using simd::v4d;
  for (std::size_t o = 0; o < stride; o += 4) {
    v4d a = simd::Broadcast(0.0);
    for (int c = 0; c < inputs; ++c) a += simd::Load(map + static_cast<std::size_t>(c) * stride + o) * simd::Broadcast(x[c]);
    simd::Store(acc + o, a);
  }
}

TOVEL_TARGET_AVX2 void MapProductAvx2(const double* map, std::size_t stride, const double* x, int inputs, double* acc) {
  MapProductLanes(map, stride, x, inputs, acc);
}

void MapProductPlain(const double* map, std::size_t stride, const double* x, int inputs, double* acc) {
  MapProductLanes(map, stride, x, inputs, acc);
}

// Whether the map was made for the element, block and tables as they are.
bool MadeFor(const LineFit& fit, const LineRecord& line, complex zref, const SuperBlockRecord& block,
             const FitTables& t) {
  return fit.shape == ShapeOf(line, line.order) && fit.kind == line.kind && fit.zref == zref &&
         fit.centre == block.centre && fit.radius == block.radius && fit.M2 == t.M2 && fit.M == t.N;
}

bool Serves(const LineFit& fit, const LineRecord& line, complex zref, const SuperBlockRecord& block,
            const FitTables& t, int nfar) {
  return !fit.ahead && fit.nfar >= nfar && MadeFor(fit, line, zref, block, t);
}

// A map made ahead for the count the fit would make it for now: the same numbers as that
// fit's own (its inputs do not depend on the work ahead).
bool AheadServes(const LineFit& fit, const LineRecord& line, complex zref, const SuperBlockRecord& block,
                 const FitTables& t, int nfar) {
  return fit.ahead && fit.nfar == nfar && MadeFor(fit, line, zref, block, t);
}

// The map of the line for far-term counts up to nfar: each input's potential alone at the
// collocation points, of an element of the same shape, kind and constants, and its sums.
void MakeLineFit(const LineRecord& line, const FGTables& fg, complex zref, const SuperBlockRecord& block,
                 const FitTables& t, int nfar, LineFit& fit) {
  int isSink, hasEnds, singleEnd;
  GET_TYPE(line.kind, isSink, hasEnds, singleEnd);
  const int N = std::clamp(line.order, 0, maxorder);
  const std::size_t stride = MapStride(t);
  const int inputs = N + 1 + nfar;
  std::vector<LinePoint> points(At(t.M2));
  for (int j = 0; j < t.M2; ++j) LINEPOINT(block.centre + block.radius * t.unit[At(j)], line, 0, points[At(j)]);
  fit.map.assign(stride * static_cast<std::size_t>(inputs), 0.0);
  LineRecord unit = line;
  std::vector<double> phi(At(t.M2));
  for (int c = 0; c < inputs; ++c) {
    // A coefficient alone (the near field and the end terms), or a far-field term alone: the
    // element then carries a nonzero coefficient (as an element with a far field does), and
    // only the collocation points that take the far field take it, without end terms.
    const bool coefficient = c <= N;
    unit.coef.fill(0.0);
    unit.far.fill(complex(0.0, 0.0));
    unit.nfar = nfar;
    if (coefficient) {
      unit.coef[At(c)] = 1.0;
    } else {
      unit.coef[0] = 1.0;
      unit.far[At(c - N)] = complex(1.0, 0.0);
    }
    for (int j = 0; j < t.M2; ++j) {
      const LinePoint& p = points[At(j)];
      if (!coefficient && p.near) {
        phi[At(j)] = 0.0;
        continue;
      }
      complex omega, W;
      OW_LINEAT(p, unit, fg, zref, isSink, coefficient ? hasEnds : 0, -1, 0, omega, W);
      phi[At(j)] = omega.real();
    }
    double sum0 = 0.0;
    BlockSeries sums;
    FourierSums(t, phi, sum0, sums);
    double* m = &fit.map[At(c) * stride];
    m[0] = sum0;
    for (int k = 1; k <= t.N; ++k) {
      m[At(2 * k - 1)] = sums[At(k)].real();
      m[At(2 * k)] = sums[At(k)].imag();
    }
  }
  fit.shape = ShapeOf(line, line.order);
  fit.kind = line.kind;
  fit.nfar = nfar;
  fit.zref = zref;
  fit.centre = block.centre;
  fit.radius = block.radius;
  fit.M2 = t.M2;
  fit.M = t.N;
  fit.ahead = false;
}

// s[m] += column[m] a for m below n (cx::Times), two terms a vector: the real lanes take
// Pr ar - Pi ai, the imaginary ones Pr ai + Pi ar, as the scalar product does.
TOVEL_INLINE void ShiftTermLanes(complex a, const complex* column, complex* s, int n) {
  using simd::v4d;
  using simd::v4l;
  const v4d across = {a.real(), a.imag(), a.real(), a.imag()};
  const v4d swapped = {a.imag(), a.real(), a.imag(), a.real()};
  const v4d signs = {-1.0, 1.0, -1.0, 1.0};
  int m = 0;
  for (; m + 2 <= n; m += 2) {
    const v4d p = simd::Load(reinterpret_cast<const double*>(column + m));
    const v4d re = __builtin_shuffle(p, v4l{0, 0, 2, 2});
    const v4d im = __builtin_shuffle(p, v4l{1, 1, 3, 3});
    const v4d product = re * across + (im * swapped) * signs;
    double* out = reinterpret_cast<double*>(s + m);
    simd::Store(out, simd::Load(out) + product);
  }
  for (; m < n; ++m) s[m] += cx::Times(column[m], a);
}

TOVEL_TARGET_AVX2 void ShiftTermAvx2(complex a, const complex* column, complex* s, int n) {
  ShiftTermLanes(a, column, s, n);
}

void ShiftTermPlain(complex a, const complex* column, complex* s, int n) { ShiftTermLanes(a, column, s, n); }

}  // namespace

void AddLineSums(const LineRecord& line, const FGTables& fg, complex zref, const SuperBlockRecord& block,
                 const FitTables& t, LineFit& fit, bool make, double& sum0, BlockSeries& sums) {
  const int N = std::clamp(line.order, 0, maxorder);
  // An element without coefficients carries nothing (as OW_LINE has it), whatever its far field.
  double mass = 0.0;
  for (int k = 0; k <= N; ++k) mass += std::abs(line.coef[At(k)]);
  if (mass == 0.0) return;
  const int nfar = std::clamp(line.nfar, min_far, maxfarterms);
  const std::size_t stride = MapStride(t);
  bool serves = Serves(fit, line, zref, block, t, nfar);
  if (!serves && make && AheadServes(fit, line, zref, block, t, nfar)) {
    fit.ahead = false;
    serves = true;
  }
  if (!serves && (!make || stride * static_cast<std::size_t>(N + 1 + nfar) > kMostMapNumbers)) {
    std::vector<double> phi(At(t.M2), 0.0);
    AddLinePhi(line, fg, zref, block, t, phi);
    double s0 = 0.0;
    BlockSeries s;
    FourierSums(t, phi, s0, s);
    sum0 += s0;
    for (int k = 1; k <= t.N; ++k) sums[At(k)] += s[At(k)];
    return;
  }
  if (!serves) MakeLineFit(line, fg, zref, block, t, nfar, fit);
  std::array<double, maxorder + 1 + maxfarterms> x;
  for (int c = 0; c <= N; ++c) x[At(c)] = line.coef[At(c)];
  for (int m = 1; m <= nfar; ++m) x[At(N + m)] = line.far[At(m)].real();
  std::array<double, 2 * maxsupercoeff + 4> acc;
  if (simd::UseAvx2())
    MapProductAvx2(fit.map.data(), stride, x.data(), N + 1 + nfar, acc.data());
  else
    MapProductPlain(fit.map.data(), stride, x.data(), N + 1 + nfar, acc.data());
  sum0 += acc[0];
  for (int k = 1; k <= t.N; ++k) sums[At(k)] += complex(acc[At(2 * k - 1)], acc[At(2 * k)]);
}

bool MapWanted(const LineRecord& line, complex zref, const SuperBlockRecord& block, const FitTables& t,
               const LineFit& fit) {
  const int N = std::clamp(line.order, 0, maxorder);
  double mass = 0.0;
  for (int k = 0; k <= N; ++k) mass += std::abs(line.coef[At(k)]);
  if (mass == 0.0) return false;
  const int nfar = std::clamp(line.nfar, min_far, maxfarterms);
  if (MapStride(t) * static_cast<std::size_t>(N + 1 + nfar) > kMostMapNumbers) return false;
  return !Serves(fit, line, zref, block, t, nfar) && !AheadServes(fit, line, zref, block, t, nfar);
}

void MakeLineFitAhead(const LineRecord& shape, const FGTables& fg, complex zref, const SuperBlockRecord& block,
                      const FitTables& t, LineFit& fit) {
  MakeLineFit(shape, fg, zref, block, t, std::clamp(shape.nfar, min_far, maxfarterms), fit);
  fit.ahead = true;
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
  for (int m = 0; m <= N; ++m) s[At(m)] = block.Q * data.LOGSHIFT(m, d);
  // Term by term, each s(m) taking its products in the order of k: POWERSHIFT runs along m
  // in memory.
  constexpr std::size_t kStride = maxsupercoeff + 1;
  const auto terms = [&](auto frame) {
    for (int k = 0; k <= N; ++k)
      frame(block.a[At(k)], data.powershift.data() + kStride * (At(k) + kStride * At(d - 1)), s.data(), N + 1);
  };
  if (simd::UseAvx2())
    terms(ShiftTermAvx2);
  else
    terms(ShiftTermPlain);
}

void LeftoverSums(const Store& store, SuperBlockRecord& block, const FitTables& t, bool make, std::vector<double>& phi,
                  double& sum0, BlockSeries& sums) {
  sum0 = 0.0;
  sums.fill(complex(0.0, 0.0));
  if (!block.leftovercircles.empty()) {
    phi.assign(At(t.M2), 0.0);
    for (int c : block.leftovercircles) AddCirclePhi(store.CIRCLEDATA(c), block, t, phi);
    FourierSums(t, phi, sum0, sums);
  }
  const complex zref(store.FARFIELDDATA.xref, store.FARFIELDDATA.yref);
  block.leftoverfits.resize(block.leftoverlines.size());
  for (std::size_t i = 0; i < block.leftoverlines.size(); ++i)
    AddLineSums(store.LINEDATA(block.leftoverlines[i]), store.FGTABLES, zref, block, t, block.leftoverfits[i], make,
                sum0, sums);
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
