#include "solver/gensolve.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#include "base/constants.h"
#include "base/index.h"
#include "elements/linecontrol.h"
#include "solver/dense.h"

namespace tovel {

namespace {

// T_c(X) = cos(c arccos X).
double T(int c, double theta) { return std::cos(c * theta); }

// T_c'(X) = c sum g_k T_k(X) over k = c-1, c-3, ... down to 0 or 1, g_0 = 1, g_k = 2, with
// T_k(X) from Tk(k).
template <typename Polynomial>
double TPrimeSum(int c, const Polynomial& Tk) {
  double s = 0.0;
  for (int k = c - 1; k >= 0; k -= 2) s += (k == 0 ? 1.0 : 2.0) * Tk(k);
  return c * s;
}

double TPrime(int c, double theta) {
  return TPrimeSum(c, [theta](int k) { return T(k, theta); });
}

// The same from T_k(X), k = 0..c - 1, already evaluated.
double TPrime(int c, const double* t) {
  return TPrimeSum(c, [t](int k) { return t[k]; });
}

double Sign(int c) { return c % 2 == 0 ? 1.0 : -1.0; }

// The condition matrix of an element's last solve on this thread, with what it was made of:
// an element's control points, weights and geometry mostly stay from pass to pass, and the
// matrix is cosines and logarithms of them. Kept only for the process's own control tables,
// which never change.
struct KeptConditions {
  std::vector<double> key;
  std::vector<double> A;  // A(j, k) at [(j - 1) (N + 1) + k]
};

// What the condition matrix of the element is made of, as numbers (compared bit for bit).
void ConditionKey(const LineRecord& line, const FarFieldData& far, int N, int n, int isSink, int hasEnds,
                  int singleEnd, double table, const LocalConditions& c, std::vector<double>& key) {
  key.assign({static_cast<double>(n), static_cast<double>(N), static_cast<double>(isSink),
              static_cast<double>(hasEnds), static_cast<double>(singleEnd), line.x1, line.y1, line.x2, line.y2,
              far.xref, far.yref, table});
  for (const PointValues* v : {&c.X, &c.w0, &c.w1, &c.w2, &c.w3}) key.insert(key.end(), v->begin() + 1, v->begin() + 1 + n);
}

}  // namespace

void LocalConditions::weights(double c0, double c1, double c2, double c3) {
  w0.fill(c0);
  w1.fill(c1);
  w2.fill(c2);
  w3.fill(c3);
}

void GET_LINECONTROL(std::vector<double>& X, int& m, int /*order*/, const SolverSettings& settings) {
  m = settings.controlpoints;
  X.assign(At(std::max(m, 0)) + 1, 0.0);
  for (int k = 1; k <= m; ++k) X[At(k)] = (k - 0.5) * 2.0 / m - 1.0;
}

double ElementFunction(const double* a, int N, double X) {
  const double theta = std::acos(std::clamp(X, -1.0, 1.0));
  double s = 0.0;
  for (int c = 0; c <= N; ++c) s += a[c] * T(c, theta);
  return s;
}

double ElementFunctionSlope(const double* a, int N, double X) {
  const double theta = std::acos(std::clamp(X, -1.0, 1.0));
  double s = 0.0;
  for (int c = 1; c <= N; ++c) s += a[c] * TPrime(c, theta);
  return s;
}

void GENSOLVE(Store& store, int e, int isSink, int hasEnds, int singleEnd, LocalConditions& c, double S, int relax,
              const ControlTable& PHI, const ControlTable& DPHI, int stringType, LocalOutcome& out) {
  LineRecord& line = store.LINEDATA(e);
  const SolverSettings& settings = store.SOLVERSETTINGS;
  const FarFieldData& far = store.FARFIELDDATA;
  const int N = std::clamp(line.order, 0, maxorder);
  const int m = N + 1;
  const int n = std::clamp(c.n, 0, maxlinecontrol);
  const int ns = N + 5;
  const complex z1(line.x1, line.y1), z2(line.x2, line.y2);
  const double L = std::abs(z2 - z1);
  const double s1 = isSink != 0 ? 1.0 : -1.0;
  const bool relaxed = (relax & 1) != 0;

  out.status = 1;
  // 1. Right-hand-side relaxation against the previous right-hand sides.
  if (settings.rhsrelax && relaxed && n > 0) {
    const double phi = settings.relaxpar[2];
    for (int j = 1; j <= n; ++j) {
      const double v = line.prevrhs[At(j)] + phi * (c.rhs[At(j)] - line.prevrhs[At(j)]);
      c.rhs[At(j)] = v;
      line.prevrhs[At(j)] = v;
    }
  }

  // 2. Condition matrix A(j, c), j = 1..n, c = 0..N.
  // The buffers are the thread's own and kept from call to call (an element solve is short
  // and frequent): every entry of A read below is written first, and only the part of M that
  // the system of size N + 5 uses is cleared.
  thread_local std::vector<double> A(At(maxlinecontrol + 1) * (maxorder + 1));
  auto a = [&](int j, int k) -> double& { return A[At(j + (maxlinecontrol + 1) * k)]; };
  const double table = &PHI == &CONTROLPHI(1) && &DPHI == &CONTROLDPHI(1)   ? 1.0
                       : &PHI == &CONTROLPHI(0) && &DPHI == &CONTROLDPHI(0) ? 2.0
                                                                            : 0.0;
  thread_local std::vector<KeptConditions> kept;
  thread_local std::vector<double> key;
  KeptConditions* keep = nullptr;
  if (table != 0.0 && e >= 1 && e <= maxlines) {
    if (kept.size() <= At(e)) kept.resize(At(e) + 1);
    keep = &kept[At(e)];
    ConditionKey(line, far, N, n, isSink, hasEnds, singleEnd, table, c, key);
    if (keep->key.size() == key.size() && std::memcmp(keep->key.data(), key.data(), key.size() * sizeof(double)) == 0) {
      for (int j = 1; j <= n; ++j)
        for (int k = 0; k <= N; ++k) a(j, k) = keep->A[At(j - 1) * At(m) + At(k)];
    } else {
      keep->key = key;
      keep->A.clear();
    }
  }
  if (!keep || keep->A.empty()) {
    double lnrho1 = 0.0, lnrho2 = 0.0;
    if (hasEnds == 1) {
      const complex d = z2 - z1;
      const complex Zr = (2.0 * complex(far.xref, far.yref) - z1 - z2) * std::conj(d) / std::norm(d);
      const double rho1 = std::abs(Zr + 1.0), rho2 = std::abs(Zr - 1.0);
      // An end exactly on the reference point is left unnormalised, as in the element function.
      lnrho1 = rho1 > 0.0 ? std::log(rho1) : 0.0;
      lnrho2 = rho2 > 0.0 ? std::log(rho2) : 0.0;
    }
    for (int j = 1; j <= n; ++j) {
      const double X = c.X[At(j)];
      const double theta = std::acos(std::clamp(X, -1.0, 1.0));
      const double w0 = c.w0[At(j)], w1 = c.w1[At(j)], w2 = c.w2[At(j)], w3 = c.w3[At(j)];
      // What the orders share at the point: the polynomials T_c(X) and the end logarithms.
      std::array<double, maxorder + 1> t;
      for (int k = 0; k <= N; ++k) t[At(k)] = T(k, theta);
      const double end1 = hasEnds == 1 ? std::log(1.0 + X) - lnrho1 : 0.0;
      const double end2 = hasEnds == 1 ? std::log(1.0 - X) - lnrho2 : 0.0;
      for (int k = 0; k <= N; ++k) {
        double v = w0 * t[At(k)];
        v += s1 * w1 * (2.0 / L) * TPrime(k, t.data());
        v -= (w2 * pi_inv / L) * DPHI(j, k, N);
        if (hasEnds == 1) v += (w2 * pi_inv / L) * (1.0 / (X - 1.0) - Sign(k) / (X + 1.0));
        v += s1 * (w3 * 0.5 * pi_inv) * PHI(j, k, N);
        if (hasEnds == 1) {
          if (singleEnd != 0)
            v -= (w3 * 0.5 * pi_inv) * end2;
          else
            v += (w3 * 0.5 * pi_inv) * (Sign(k) * end1 - end2);
        }
        a(j, k) = v;
      }
    }
    if (keep) {
      keep->A.resize(At(n) * At(m));
      for (int j = 1; j <= n; ++j)
        for (int k = 0; k <= N; ++k) keep->A[At(j - 1) * At(m) + At(k)] = a(j, k);
    }
  }

  // 3. Normal system of the conditions sum_c A(j, c) a(c) - lambda = rhs(j), size N + 5:
  // rows 1..m the coefficients, m + 1 lambda, m + 2..m + 4 the constraint multipliers.
  thread_local std::vector<double> M(At(kGaussLead) * kGaussLead), b(kGaussLead + 1), x(kGaussLead + 1);
  auto mm = [&](int r, int k) -> double& { return M[At((r - 1) + (k - 1) * kGaussLead)]; };
  for (int k = 1; k <= ns; ++k) std::fill_n(&mm(1, k), ns, 0.0);
  std::fill(b.begin(), b.end(), 0.0);
  std::fill(x.begin(), x.end(), 0.0);
  for (int j = 1; j <= n; ++j) {
    for (int r = 1; r <= m; ++r) {
      const double ar = a(j, r - 1);
      for (int k = 1; k <= m; ++k) mm(r, k) += ar * a(j, k - 1);
      b[At(r)] += ar * c.rhs[At(j)];
      mm(r, m + 1) -= ar;
    }
    for (int k = 1; k <= m; ++k) mm(m + 1, k) += a(j, k - 1);
    b[At(m + 1)] += c.rhs[At(j)];
  }
  mm(m + 1, m + 1) = -static_cast<double>(n);

  // 4. End constraints: E(c, 1) = T_c(-1), E(c, 2) = T_c(1), E(c, 3) = T_c(1) - T_c(-1).
  for (int k = 1; k <= m; ++k) {
    const double e1 = Sign(k - 1), e2 = 1.0, e3 = 1.0 - Sign(k - 1);
    const double E[4] = {0.0, e1, e2, e3};
    for (int q = 1; q <= 3; ++q) {
      mm(k, m + 1 + q) = 0.5 * E[q];
      mm(m + 1 + q, k) = E[q];
    }
  }
  for (int q = 1; q <= 3; ++q) b[At(m + 1 + q)] = c.value[At(q)];

  // 5. A switched-off constraint or lambda keeps its column but gets an identity row.
  auto identityRow = [&](int r, double value) {
    for (int k = 1; k <= ns; ++k) mm(r, k) = 0.0;
    mm(r, r) = 1.0;
    b[At(r)] = value;
  };
  for (int q = 1; q <= 3; ++q)
    if (c.on[At(q)] == 0) identityRow(m + 1 + q, 0.0);
  if (c.lambdaOn == 0) identityRow(m + 1, 0.0);

  // 6. Without constraints and with only the derivative or only the potential term, the
  // constant term has no influence on the conditions: a(0) = 0.
  if (c.on[1] == 0 && c.on[2] == 0 && c.on[3] == 0 && c.w0[1] == 0.0 && c.w2[1] == 0.0) {
    if ((c.w3[1] == 0.0 && c.w1[1] != 0.0) || (c.w1[1] == 0.0 && c.w3[1] != 0.0)) identityRow(1, 0.0);
  }
  // The constant term of a river element adds only a constant to the potential (its end
  // terms vanish at the reference point), which the reference point's constant takes back:
  // left free it would absorb the mismatch of the river heads in place of the inflow.
  if (stringType == kRiver && hasEnds == 1 && c.on[1] == 0 && c.on[2] == 0 && c.on[3] == 0) identityRow(1, 0.0);
  // 7. A head line whose constant comes from the head-line constants keeps its linear term.
  if (settings.constraints && settings.a1s && stringType == kHead && m >= 2) identityRow(2, line.coef[1]);

  // 8. Solve.
  int status = 1, rank = 0;
  GAUSS(M, b, x, status, rank, ns);
  if (status == 0) {
    out.status = 0;
    return;
  }

  // 9. Update with the coefficient factor.
  const double omega = relaxed ? settings.relaxpar[1] : 1.0;
  std::array<double, maxorder + 1> old{};
  double* updated = settings.jacobi ? line.newcoef.data() : line.coef.data();
  for (int k = 0; k <= N; ++k) {
    old[At(k)] = line.coef[At(k)];
    updated[k] = old[At(k)] + omega * (x[At(k + 1)] - old[At(k)]);
  }
  if (settings.a1s && (stringType == kRiver || stringType == kHead) && N >= 1) line.coef[1] = old[1];

  // 10. Reports.
  out.change = 0.0;
  for (int k = 0; k <= N; ++k) {
    const double q = (updated[k] - old[At(k)]) / S;
    if (std::abs(q) > std::abs(out.change)) out.change = q;
  }
  out.lambda = x[At(m + 1)];
  out.residual = 0.0;
  for (int j = 1; j <= n; ++j) {
    double s = 0.0;
    for (int k = 0; k <= N; ++k) s += a(j, k) * updated[k];
    out.residual = std::max(out.residual, std::abs(s - out.lambda - c.rhs[At(j)]));
  }
}

}  // namespace tovel
