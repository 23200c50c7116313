#include "solver/areasolve.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/index.h"
#include "base/runio.h"
#include "base/status.h"
#include "elements/areasink.h"
#include "elements/linecontrol.h"
#include "elements/linefar.h"
#include "elements/linetype.h"
#include "formats/fortio.h"
#include "solver/dense.h"
#include "solver/gensolve.h"

namespace tovel {

namespace {


// Value of an element function at its start (X = -1) and at its end (X = +1).
double StartValue(const LineRecord& line) {
  double s = 0.0;
  for (int c = 0; c <= std::clamp(line.order, 0, maxorder); ++c) s += (c % 2 == 0 ? 1.0 : -1.0) * line.coef[At(c)];
  return s;
}

double EndValue(const LineRecord& line) {
  double s = 0.0;
  for (int c = 0; c <= std::clamp(line.order, 0, maxorder); ++c) s += line.coef[At(c)];
  return s;
}

// 2 times the integral of sqrt(s^2 + v^2) ds: s sqrt(s^2 + v^2) + v^2 ln(s + sqrt(s^2 + v^2)).
// For s < 0 the argument of the logarithm is formed as v^2/(sqrt(s^2 + v^2) - s), which is
// the same value without the cancellation.
double ConeFlux(double s, double v) {
  const double r = std::sqrt(s * s + v * v);
  const double arg = s >= 0.0 ? s + r : v * v / (r - s);
  return s * r + v * v * std::log(arg);
}

// The solve of one boundary element and what follows it in either Jacobi mode: both sets of
// the element agree afterwards. False when its system was singular.
bool SolveBoundaryElement(Store& store, int e, int kind, int stringType, LocalConditions& c) {
  LineRecord& line = store.LINEDATA(e);
  const SolverSettings& settings = store.SOLVERSETTINGS;
  int isSink = 0, hasEnds = 0, singleEnd = 0;
  GET_TYPE(kind, isSink, hasEnds, singleEnd);
  LocalOutcome out;
  GENSOLVE(store, e, isSink, hasEnds, singleEnd, c, 1.0, 0, CONTROLPHI(1), CONTROLDPHI(1), stringType, out);
  line.maxerror = out.residual;
  if (settings.jacobi)
    line.coef = line.newcoef;
  else
    line.newcoef = line.coef;
  if (out.status != kSolved) return false;
  GETFARBOTHSETS(line, store.FGTABLES, store.FARFIELDDATA, FARMOMENTS(), settings);
  return true;
}

// The bounding string: line doublets whose jump is minus the particular solution's
// potential, each element starting where the previous one ended, the last one closing the
// polygon at the start of the first.
int SolveBoundingString(Store& store, const AreaSinkRecord& area) {
  const StringRecord& string = store.STRINGDATA(area.outerstring);
  for (int p = 1; p <= string.nlines; ++p) {
    const int e = string.line(p);
    LocalConditions c;
    c.weights(1.0, 0.0, 0.0, 0.0);
    GET_CONTROL(c.X, c.n, store.LINEDATA(e).order, 1);
    const LineRecord& line = store.LINEDATA(e);
    for (int j = 1; j <= c.n; ++j) {
      const double X = c.X[At(j)];
      const complex z =
          0.5 * complex(line.x1 + line.x2, line.y1 + line.y2) + 0.5 * X * complex(line.x2 - line.x1, line.y2 - line.y1);
      complex omega, W;
      double N = 0.0;
      MQUADRIC(z, omega, W, N, area);
      c.rhs[At(j)] = -omega.real();
    }
    if (p > 1) {
      c.on[1] = 1;
      c.value[1] = EndValue(store.LINEDATA(string.line(p - 1)));
    }
    if (p > 1 && p == string.nlines) {
      c.on[2] = 1;
      c.value[2] = StartValue(store.LINEDATA(string.line(1)));
    }
    if (!SolveBoundaryElement(store, e, kLineDoublet, kAreaOuter, c)) return e;
  }
  return 0;
}

// The second string: line sinks whose jump of the stream function runs from the total of
// the elements before (0 at the first) down by the water that the particular solution
// extracts across the element.
int SolveSinkString(Store& store, const AreaSinkRecord& area) {
  const StringRecord& string = store.STRINGDATA(area.innerstring);
  const int m = std::clamp(area.nbasis, 0, maxareactrlpts);
  const complex z0(area.x0, area.y0);
  const double gamma0 = area.rate;
  double T = 0.0;
  for (int p = 1; p <= string.nlines; ++p) {
    const int e = string.line(p);
    const LineRecord& line = store.LINEDATA(e);
    const complex z1(line.x1, line.y1), z2(line.x2, line.y2), dz = z2 - z1;
    const double L = std::abs(dz);
    const double eta0 = ((2.0 * z0 - z1 - z2) / dz).imag();
    const double half3 = (L / 2.0) * (L / 2.0) * (L / 2.0);

    // The basis points off the element's line, in local coordinates, with their factors.
    std::vector<double> u, v, cj;
    for (int j = 1; j <= m; ++j) {
      const complex Z = (2.0 * complex(area.basisx[At(j)], area.basisy[At(j)]) - z1 - z2) / dz;
      if (Z.imag() == 0.0) continue;
      u.push_back(Z.real());
      v.push_back(Z.imag());
      cj.push_back(half3 * area.gamma[At(j)] * Z.imag() / 6.0);
    }
    const double Tstart = T;
    double A = -gamma0 * eta0 * L * L / 8.0;
    T -= gamma0 * eta0 * L * L / 4.0;
    for (std::size_t k = 0; k < cj.size(); ++k) {
      A += cj[k] * ConeFlux(-1.0 - u[k], v[k]);
      T += cj[k] * (ConeFlux(-1.0 - u[k], v[k]) - ConeFlux(1.0 - u[k], v[k]));
    }

    LocalConditions c;
    c.weights(1.0, 0.0, 0.0, 0.0);
    GET_CONTROL(c.X, c.n, line.order, 1);
    for (int j = 1; j <= c.n; ++j) {
      const double X = c.X[At(j)];
      double rhs = Tstart + A - (eta0 * L * L / 8.0) * X * gamma0;
      for (std::size_t k = 0; k < cj.size(); ++k) rhs -= cj[k] * ConeFlux(X - u[k], v[k]);
      c.rhs[At(j)] = rhs;
    }
    c.on[1] = c.on[2] = 1;
    c.value[1] = Tstart;
    c.value[2] = T;
    if (!SolveBoundaryElement(store, e, kLineSinkNoEndTerms, kAreaInner, c)) return e;
  }
  return 0;
}

}  // namespace

bool FITAREARATE(AreaSinkRecord& area) {
  const int m = std::clamp(area.nbasis, 0, maxareactrlpts);
  const int P = std::clamp(area.nbasis2, 0, maxareactrlpts);
  if (m < 2) {
    double sum = 0.0;
    for (int i = 1; i <= P; ++i) sum += area.gamma[At(100 + i)];
    area.rate = P > 0 ? sum / P : 0.0;
    if (m == 1) area.gamma[1] = 0.0;
    return true;
  }
  // Normal equations of sum_k gamma(k) r_ik + gamma_0 = N_i with respect to the gamma(j),
  // closed by sum gamma(k) = 0.
  static std::vector<double> A, b, x;
  A.assign(At(kGaussLead) * kGaussLead, 0.0);
  b.assign(kGaussLead + 1, 0.0);
  x.assign(kGaussLead + 1, 0.0);
  auto a = [&](int i, int j) -> double& { return A[At((i - 1) + (j - 1) * kGaussLead)]; };
  std::vector<double> r(At(m) + 1);
  for (int i = 1; i <= P; ++i) {
    const complex zc(area.basisx[At(100 + i)], area.basisy[At(100 + i)]);
    for (int j = 1; j <= m; ++j) r[At(j)] = std::abs(zc - complex(area.basisx[At(j)], area.basisy[At(j)]));
    const double Ni = area.gamma[At(100 + i)];
    for (int j = 1; j <= m; ++j) {
      for (int k = 1; k <= m; ++k) a(j, k) += r[At(j)] * r[At(k)];
      a(j, m + 1) += r[At(j)];
      b[At(j)] += r[At(j)] * Ni;
    }
  }
  for (int k = 1; k <= m; ++k) a(m + 1, k) = 1.0;
  a(m + 1, m + 1) = 0.0;
  b[At(m + 1)] = 0.0;
  int status = 1, rank = 0;
  GAUSS(A, b, x, status, rank, m + 1);
  if (status != kSolved) return false;
  for (int k = 1; k <= m; ++k) area.gamma[At(k)] = x[At(k)];
  area.rate = x[At(m + 1)];
  return true;
}

void SOLVEAREA(Store& store, int a, int& status) {
  status = kSuccess;
  AreaSinkRecord& area = store.AREASINKDATA(a);
  const bool talk = store.SOLVECONTROL.process == 0;
  if (!FITAREARATE(area)) {
    if (talk) {
      LogRecord(fio::Record() << "can not invert MQuadric matrix");
      LogRecord(fio::Record() << "singular solve of area sink" << a);
    }
    status = kComputationFailed;
    return;
  }
  int e = SolveBoundingString(store, area);
  int s = area.outerstring;
  if (e == 0) {
    e = SolveSinkString(store, area);
    s = area.innerstring;
  }
  if (e == 0) return;
  if (talk) {
    LogRecord(fio::Record() << "singular local solve of line element" << e << " of string" << s);
    LogRecord(fio::Record() << "singular solve of area sink" << a);
  }
  status = kComputationFailed;
}

}  // namespace tovel
