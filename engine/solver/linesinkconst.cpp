#include "solver/linesinkconst.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "base/index.h"
#include "base/mpi.h"
#include "base/runio.h"
#include "base/threads.h"
#include "base/status.h"
#include "elements/headq.h"
#include "elements/line.h"
#include "elements/linefar.h"
#include "elements/lineinfluences.h"
#include "elements/linetype.h"
#include "elements/omegaw.h"
#include "solver/dense.h"
#include "solver/exchange.h"
#include "solver/gensolve.h"
#include "solver/influence.h"
#include "solver/pcg.h"
#include "solver/stringcommon.h"
#include "solver/supercoefficients.h"

namespace tovel {

namespace {


// Every string of the type listed (or every string of another type).
void ListStrings(const Store& store, EVALMASK& mask, bool heads) {
  mask.stringMode = 1;
  for (int s = 1; s <= store.nstrings; ++s)
    if ((store.STRINGDATA(s).type == kHead) == heads) mask.listString(s);
}

void Fail(int& status, const char* text) {
  LogRecord(fio::Record() << text);
  status = kComputationFailed;
}

// body(j) for j = first .. last, in fixed runs of lines on the run's threads when there are
// enough; each j writes only its own results.
template <class Body>
void ForLines(int first, int last, const Body& body) {
  constexpr int kRun = 16;
  const int n = last - first + 1;
  if (n <= 0) return;
  const std::size_t runs = static_cast<std::size_t>((n + kRun - 1) / kRun);
  const int threads = n >= 4 * kRun ? ThreadCount() : 1;
  ParallelChunks(
      runs, threads,
      [&](std::size_t run, int) {
        const int from = first + static_cast<int>(run) * kRun;
        for (int j = from; j <= std::min(last, from + kRun - 1); ++j) body(j);
      },
      [](std::size_t) { return true; });
}

// Two matrices of the elimination made (and their pages first touched) on a worker of the
// thread's background work, when it has one; until they are taken, the work is waited for on
// leaving, whatever leaves.
class FreshMatrices {
 public:
  FreshMatrices() = default;
  FreshMatrices(const FreshMatrices&) = delete;
  FreshMatrices& operator=(const FreshMatrices&) = delete;
  ~FreshMatrices() {
    try {
      Wait();
    } catch (...) {
      // What the task threw matters only to a taker: without it the matrices are made here.
    }
  }

  // Makes the matrices of `system` and `upper` numbers, zero.
  void Prepare(std::size_t system, std::size_t upper) {
    work_ = BackgroundWork::Current();
    if (!work_ || work_->workers() == 0) {
      work_ = nullptr;
      return;
    }
    task_ = work_->add([this, system, upper] {
      system_.assign(system, 0.0);
      upper_.assign(upper, 0.0);
    });
  }

  // The system's matrix (empty when none was prepared); the upper triangle's goes to `upper`,
  // whose storage the elimination then reuses.
  std::vector<double> Take(std::vector<double>& upper) {
    if (!work_) return {};
    Wait();
    upper = std::move(upper_);
    return std::move(system_);
  }

 private:
  void Wait() {
    if (!work_) return;
    BackgroundWork* work = std::exchange(work_, nullptr);
    work->wait(task_);
  }

  BackgroundWork* work_ = nullptr;
  std::size_t task_ = 0;
  std::vector<double> system_, upper_;
};

}  // namespace

LineInfluenceGeometry HEADUNIT(const Store& store, int l) {
  const FarFieldData& far = store.FARFIELDDATA;
  LineInfluenceGeometry unit = LINEINFLUENCEGEOMETRY(store.LINEDATA(l), complex(far.xref, far.yref));
  unit.N = std::max(unit.N, 1);
  return unit;
}

double HEADBASIS(const Store& store, const LineInfluenceGeometry& unit, complex z) {
  double phi1 = 0.0;
  const LineCoefficientTask task{&unit, 1, &phi1};
  LINENEARCOEFFICIENTS(z, &task, 1, store.FGTABLES);
  return -0.5 * phi1;
}

double HEADBASIS(const Store& store, int l, complex z) { return HEADBASIS(store, HEADUNIT(store, l), z); }

void HEADLINEPOINTS(const Store& store, const std::vector<int>& S, const std::vector<double>& X, int m,
                    std::vector<complex>& z) {
  const int n = static_cast<int>(S.size()) - 1;
  z.assign(At(n) * At(m), complex());
  for (int j = 1; j <= n; ++j) {
    const LineRecord& line = store.LINEDATA(S[At(j)]);
    const complex z1(line.x1, line.y1), z2(line.x2, line.y2);
    for (int k = 1; k <= m; ++k) z[At((k - 1) + m * (j - 1))] = 0.5 * (z1 + z2) + X[At(k)] * 0.5 * (z2 - z1);
  }
}

HeadLinesAsConstants::HeadLinesAsConstants(Store& store, const std::vector<int>& S, bool wholeDischarge)
    : store_(store), S_(S) {
  saved_.resize(S.size());
  for (std::size_t j = 1; j < S.size(); ++j) {
    LineRecord& line = store.LINEDATA(S[j]);
    saved_[j] = {line.order, line.coef[0], line.coef[1]};
    if (wholeDischarge) {
      double odd = 0.0;
      for (int p = 1; p <= line.order; p += 2) odd += line.coef[At(p)];
      line.coef[1] = odd;
    }
    // The constant term adds the same potential everywhere (its end terms vanish at the
    // reference point only as a pair), which the constants do not stand for.
    line.coef[0] = 0.0;
    line.order = 1;
  }
}

HeadLinesAsConstants::~HeadLinesAsConstants() {
  for (std::size_t j = 1; j < S_.size(); ++j) {
    LineRecord& line = store_.LINEDATA(S_[j]);
    line.order = saved_[j].order;
    line.coef[0] = saved_[j].a0;
    line.coef[1] = saved_[j].a1;
  }
}

void HEADLINEWRITEBACK(Store& store, const std::vector<int>& S, const std::vector<double>& c) {
  const SolverSettings& settings = store.SOLVERSETTINGS;
  for (std::size_t i = 1; i < S.size(); ++i) {
    LineRecord& line = store.LINEDATA(S[i]);
    if (settings.a1s) {
      line.coef[1] = -c[i] / 2.0;
      line.newcoef[1] = -c[i] / 2.0;
    } else if (settings.fluxes) {
      double odd = 0.0;
      for (int p = 1; p <= (line.order - 1) / 2; ++p) odd += line.coef[At(2 * p + 1)];
      line.discharge = c[i] - 2.0 * odd;
    } else if (settings.q1s) {
      line.discharge = c[i];
    }
  }
}

void HEADLINEREFRESH(Store& store, const std::vector<int>& S) {
  const SolverSettings& settings = store.SOLVERSETTINGS;
  // Each line's far field is its own: the lines are shared out.
  ForLines(1, static_cast<int>(S.size()) - 1, [&](int i) {
    LineRecord& line = store.LINEDATA(S[At(i)]);
    GETFARBOTHSETS(line, store.FGTABLES, store.FARFIELDDATA, FARMOMENTS(), settings);
  });
  if (settings.superblocks) REFITSUPERBLOCKSBEFOREREAD(store);
}

namespace {

// What a pass's right-hand sides of the head-line constants work with, and their two forms.
// Each returns whether T was formed anew (the factors kept with it are then too).
struct HeadLineTargets {
  Store& store;
  SolveWork& work;
  int iteration;
  const EVALMASK& others;  // the potential of every element but the head lines
  const EVALMASK& heads;   // that of the head lines
  const WorkRange& own;    // this process's lines
  const std::vector<WorkRange>& ranges;
  HeadLineWork& hw = work.headwork;
  const SolverSettings& settings = store.SOLVERSETTINGS;
  const AquiferData& aquifer = store.AQUIFERDATA;
  const int n = hw.n, m = hw.m, nm = n * m;
  int S(int j) const { return work.headlines[At(j)]; }

  // Whether this pass forms the basis products anew: in the first iteration of a solve (the
  // basis functions depend only on the geometry and the reference point), or when their sizes
  // no longer fit the lines.
  bool FormsAnew() const {
    return iteration == 1 || hw.T.size() != At(n) * At(n) ||
           (settings.allpoints ? hw.G.size() != At(nm) * At(n) : hw.W.size() != At(nm));
  }
  bool AllPoints();
  bool LocalPoints();
};

// ALLPOINTS: every line's basis function at every control point. The targets of this process's
// points, with their corrections, are exchanged, and so are the columns of the basis values
// and of T, whose products take every point.
bool HeadLineTargets::AllPoints() {
  std::vector<double> phiO(At(nm)), phiS(At(nm)), phiH(At(nm)), phi1(At(nm));
  // This process's lines: their control points in one run of the point list.
  InfluenceCache* cache = work.influence.get();
  const int r0 = m * (own.first - 1);
  const int count = std::max(0, m * (own.last - own.first + 1));
  std::vector<PointEval> evals(At(nm));
  CACHEDOMEGAW(store, cache, kSiteHeadLines, 0, r0 + 1, hw.z.data() + r0, count, others, evals.data() + r0);
  for (int j = own.first; j <= own.last; ++j) {
    const LineRecord& line = store.LINEDATA(S(j));
    for (int k = 1; k <= m; ++k) {
      const std::size_t r = At((k - 1) + m * (j - 1));
      phiO[r] = evals[r].omega.real();
      phiS[r] = POTENTIALFROMHEAD(evals[r].K, aquifer, SpecifiedValue(line, hw.X[At(k)]));
    }
  }
  CACHEDOMEGAW(store, cache, kSiteHeadLines, 0, r0 + 1, hw.z.data() + r0, count, heads, evals.data() + r0);
  for (int r = r0; r < r0 + count; ++r) phiH[At(r)] = evals[At(r)].omega.real();
  // The constant parts alone.
  {
    const HeadLinesAsConstants constantParts(store, work.headlines, settings.q1s);
    EVALMASK constants = heads;
    constants.forceNear = 1;
    CACHEDOMEGAW(store, cache, kSiteHeadLines, 0, r0 + 1, hw.z.data() + r0, count, constants, evals.data() + r0);
    for (int r = r0; r < r0 + count; ++r) phi1[At(r)] = evals[At(r)].omega.real();
  }
  if (settings.a1s || settings.fluxes || settings.q1s) hw.alpha = 0.0;
  std::vector<double> corrections(At(nm));
  for (int j = own.first; j <= own.last; ++j) {
    LineRecord& line = store.LINEDATA(S(j));
    for (int k = 1; k <= m; ++k) {
      const std::size_t r = At((k - 1) + m * (j - 1));
      double& correction = line.headcorr[At(k)];
      if (iteration == 1) correction = 0.0;
      correction = hw.alpha * correction + (1.0 - hw.alpha) * (phiH[r] - phi1[r]);
      corrections[r] = correction;
      hw.R[r] = phiS[r] - phiO[r] - correction;
    }
  }
  if (ProcessCount() > 1) {
    SHARECOLUMNS(hw.R, 0, At(m), ranges);
    SHARECOLUMNS(corrections, 0, At(m), ranges);
    for (int j = 1; j <= n; ++j)
      for (int k = 1; k <= m; ++k) store.LINEDATA(S(j)).headcorr[At(k)] = corrections[At((k - 1) + m * (j - 1))];
  }

  // 3. Basis products, in the first iteration of a solve: the basis functions depend only on
  // the geometry and the reference point.
  const bool fresh = FormsAnew();
  if (fresh) {
    hw.T.assign(At(n) * At(n), 0.0);
    hw.W.clear();
    // The unit lines are needed only where a basis value has no row to be read from.
    std::vector<LineInfluenceGeometry> unit(At(n) + 1);
    // The basis function of line l at control point r: the near-field influence of its linear
    // coefficient (a(1) = -0.5), read from the rows of the constant parts when they exist.
    std::vector<const double*> rows(At(nm), nullptr);
    std::vector<std::ptrdiff_t> offsets(At(n) + 1, -1);
    if (cache) {
      if (nm > 0) cache->RowsPotentials(store, kSiteHeadLines, 0, 1, nm, true, rows.data());
      for (int l = 1; l <= n; ++l)
        if (store.LINEDATA(S(l)).order >= 1) offsets[At(l)] = cache->NearLinearOffset(S(l));
    }
    const bool rowless = std::find(rows.begin(), rows.end(), nullptr) != rows.end();
    for (int l = 1; l <= n; ++l)
      if (rowless || offsets[At(l)] < 0) unit[At(l)] = HEADUNIT(store, S(l));
    auto basis = [&](int l, int r) {
      const double* row = rows[At(r)];
      const std::ptrdiff_t offset = offsets[At(l)];
      if (row && offset >= 0) return -0.5 * row[offset];
      return HEADBASIS(store, unit[At(l)], hw.z[At(r)]);
    };
    hw.G.assign(At(nm) * At(n), 0.0);
    for (int l = own.first; l <= own.last; ++l)
      for (int r = 0; r < nm; ++r) hw.G[At(r + nm * (l - 1))] = basis(l, r);
    SHARECOLUMNS(hw.G, 0, At(nm), ranges);
    // Column jp of this process: T(j, jp), the product of basis columns jp and j, for every j.
    COLUMNPRODUCTS(hw.G, nm, n, own.first, own.last, hw.T);
    SHARECOLUMNS(hw.T, 0, At(n), ranges);
  }

  // 4. Right-hand side.
  for (int j = own.first; j <= own.last; ++j) {
    double s = 0.0;
    const double* gj = &hw.G[At(nm * (j - 1))];
    for (int r = 0; r < nm; ++r) s += hw.R[At(r)] * gj[r];
    hw.b[At(j)] = s;
  }
  return fresh;
}

// Without ALLPOINTS line j's equation weights the targets at its own points alone, by its own
// basis function there: b(j) = sum over its points of W R. Everything the right-hand side
// takes of the potential is linear in it, so each line's weighted sums are evaluated as one:
// one row a line in the cache instead of one a point, and the constant parts' sum is T's
// column j times the lines' linear coefficients.
bool HeadLineTargets::LocalPoints() {
  auto T = [&](int i, int j) -> double& { return hw.T[At((i - 1) + n * (j - 1))]; };

  // 3. Basis products, first here: the targets' sums are weighted by the basis values. They are
  // formed in the first iteration of a solve: the basis functions depend only on the geometry
  // and the reference point. The basis function of line l at control point r is the near-field
  // influence of its linear coefficient (a(1) = -0.5); line j writes its own points' weights
  // and column j of T, from the basis of every line at each of its points.
  const bool fresh = FormsAnew();
  if (fresh) {
    hw.T.assign(At(n) * At(n), 0.0);
    hw.G.clear();
    hw.W.assign(At(nm), 0.0);
    std::vector<LineInfluenceGeometry> unit(At(n) + 1);
    for (int l = 1; l <= n; ++l) unit[At(l)] = HEADUNIT(store, S(l));
    ForLines(own.first, own.last, [&](int j) {
      std::vector<double> basis(At(m) * At(n));  // basis(l, k) at [(k - 1) n + l - 1]
      std::vector<LineCoefficientTask> tasks(At(n));
      for (int k = 1; k <= m; ++k) {
        double* at = basis.data() + At(k - 1) * At(n);
        for (int l = 1; l <= n; ++l) tasks[At(l - 1)] = LineCoefficientTask{&unit[At(l)], 1, at + At(l - 1)};
        LINENEARCOEFFICIENTS(hw.z[At((k - 1) + m * (j - 1))], tasks.data(), tasks.size(), store.FGTABLES);
        for (int l = 1; l <= n; ++l) at[At(l - 1)] *= -0.5;
        hw.W[At((k - 1) + m * (j - 1))] = at[At(j - 1)];
      }
      for (int jp = 1; jp <= n; ++jp) {
        double s = 0.0;
        for (int k = 1; k <= m; ++k) {
          const std::size_t r = At((k - 1) + m * (j - 1));
          s += (jp == j ? hw.W[r] : basis[At(k - 1) * At(n) + At(jp - 1)]) * hw.W[r];
        }
        T(jp, j) = s;
      }
    });
    SHARECOLUMNS(hw.W, 0, At(m), ranges);
    SHARECOLUMNS(hw.T, 0, At(n), ranges);
  }

  // 2. The weighted sums over each of this process's lines: of the others' potential, of the
  // head lines' and of the specified potential (with the conductivity at each point).
  InfluenceCache* cache = work.influence.get();
  const int lines = std::max(0, own.last - own.first + 1);
  const int r0 = m * (own.first - 1);
  std::vector<double> sumO(At(lines)), sumH(At(lines)), K(At(m * lines));
  GROUPEDOMEGAW(store, cache, kSiteHeadLineGroups, 0, own.first, hw.z.data() + r0, hw.W.data() + r0, m, lines,
                others, sumO.data(), K.data());
  GROUPEDOMEGAW(store, cache, kSiteHeadLineGroups, 0, own.first, hw.z.data() + r0, hw.W.data() + r0, m, lines,
                heads, sumH.data(), nullptr);
  // The lines' linear coefficients as the constant parts take them.
  std::vector<double> linear(At(n));
  {
    const HeadLinesAsConstants constantParts(store, work.headlines, settings.q1s);
    for (int l = 1; l <= n; ++l) linear[At(l - 1)] = store.LINEDATA(S(l)).coef[1];
  }
  // The constant parts' weighted sums: sum over l of W(k) (-2 basis(l, k)) a(l) = -2 T(., j) a.
  std::vector<double> constants(At(lines));
  COLUMNDOTS(hw.T, n, own.first, own.last, linear.data(), constants.data());
  if (settings.a1s || settings.fluxes || settings.q1s) hw.alpha = 0.0;
  if (iteration == 1 || hw.corrections.size() != At(n) + 1) hw.corrections.assign(At(n) + 1, 0.0);
  // Each line's sums are its own: the lines are shared out (their records lie apart).
  ForLines(own.first, own.last, [&](int j) {
    const LineRecord& line = store.LINEDATA(S(j));
    const std::size_t i = At(j - own.first);
    double specified = 0.0;
    for (int k = 1; k <= m; ++k) {
      const std::size_t r = At((k - 1) + m * (j - 1));
      const double phiS = POTENTIALFROMHEAD(K[At(k - 1) + At(m) * i], aquifer, SpecifiedValue(line, hw.X[At(k)]));
      specified += phiS * hw.W[r];
    }
    const double constant = -2.0 * constants[i];
    double& correction = hw.corrections[At(j)];
    correction = hw.alpha * correction + (1.0 - hw.alpha) * (sumH[i] - constant);
    hw.b[At(j)] = specified - sumO[i] - correction;
  });
  return fresh;
}

}  // namespace

void LINESINKCONST(Store& store, SolveWork& work, int iteration, int& status) {
  HeadLineWork& hw = work.headwork;
  const SolverSettings& settings = store.SOLVERSETTINGS;
  const int n = static_cast<int>(work.headlines.size()) - 1;
  if (n <= 0) return;
  auto S = [&](int j) { return work.headlines[At(j)]; };

  // 1. Control points, m per head line, at the midpoints of m equal parts.
  int m = 0;
  GET_LINECONTROL(hw.X, m, store.LINEDATA(S(1)).order, settings);
  if (m < 1 || m > maxlinecontrol) {
    Fail(status, "no valid number of control points per head line for the head-line constants");
    return;
  }
  const int nm = n * m;
  if (iteration == 1 || hw.n != n || hw.m != m) {
    hw.n = n;
    hw.m = m;
    hw.z.assign(At(nm), complex());
    hw.R.assign(At(nm), 0.0);
    hw.b.assign(At(n) + 1, 0.0);
    hw.c.assign(At(n) + 1, 0.0);
  }
  HEADLINEPOINTS(store, work.headlines, hw.X, m, hw.z);
  // The head lines are dealt to the processes in contiguous runs; each computes the targets,
  // basis products and right-hand side of its lines, which are then exchanged.
  const std::vector<WorkRange> ranges = DEALRANGES(n, store.SOLVECONTROL.nprocesses);
  const WorkRange own = ranges[At(std::clamp(store.SOLVECONTROL.process, 0, static_cast<int>(ranges.size()) - 1))];

  // 2. Targets: the specified potential minus that of every other element and of the
  // higher-order parts of the head lines.
  EVALMASK others, heads;
  ALLACTIVE(others);
  others.wantW = 0;
  ListStrings(store, others, false);
  ALLACTIVE(heads);
  heads.wantW = 0;
  heads.circlesOn = heads.ellipsesOn = heads.wellsOn = 0;
  ListStrings(store, heads, true);
  // The elimination of a system formed anew takes two fresh matrices, the system's and its
  // upper triangle laid out by rows (12 MB at a thousand head lines). The kernel clears their
  // pages where they are first touched: on a worker, while this thread takes the targets, and
  // not in the way of the solve.
  const bool scheme = settings.a1s || settings.fluxes || settings.q1s;
  const bool solver = ProcessCount() <= 1 || ProcessNumber() == 0;
  HeadLineTargets targets{store, work, iteration, others, heads, own, ranges};
  FreshMatrices matrices;
  if (solver && n > 1 && scheme && settings.solver == 113 && (targets.FormsAnew() || hw.factors.n != n))
    matrices.Prepare(At(n) * At(n), At(n) * (At(n) + 1) / 2);
  const bool fresh = settings.allpoints ? targets.AllPoints() : targets.LocalPoints();
  SHARECOLUMNS(hw.b, 1, 1, ranges);
  // The lines have their own orders again: what waits for that may begin.
  if (work.headTargetsTaken) work.headTargetsTaken();

  // 5. Solve A x = b with A the transpose of T, from the current constants. Process 0 solves
  // and sends the constants to the others: the same system solved by every process would
  // only make them contend for the memory.
  std::vector<double> x(At(n) + 1, 0.0);
  for (int i = 1; i <= n; ++i) x[At(i)] = -2.0 * store.LINEDATA(S(i)).coef[1];
  auto systemMatrix = [&](std::vector<double> A) {
    A.resize(At(n) * At(n));
    // Column s of A is row s of T: written in order, a run of columns on each thread (the rows
    // of T they read share cache lines).
    ForLines(1, n, [&](int s) {
      double* column = A.data() + At(n) * At(s - 1);
      const double* row = hw.T.data() + At(s - 1);
      for (int r = 1; r <= n; ++r) column[At(r - 1)] = row[At(n) * At(r - 1)];
    });
    return A;
  };
  bool singular = false;
  if (!solver) {
  } else if (n == 1) {
    singular = hw.T[0] == 0.0;
    if (!singular) x[1] = hw.b[1] / hw.T[0];
  } else if (scheme && settings.solver == 113) {
    // The matrix is fixed for the solve: eliminated once, replayed on every right-hand side.
    if (fresh || hw.factors.n != n) {
      std::vector<double> A = matrices.Take(hw.factors.upper);
      GAUSS2FACTOR(systemMatrix(std::move(A)), n, hw.factors);
    }
    singular = hw.factors.status != 1;
    std::vector<double> rhs = hw.b;
    if (!singular) GAUSS2SOLVE(hw.factors, rhs, x);
  } else if (scheme && settings.solver == 114) {
    const std::vector<double> A = systemMatrix({});
    if (settings.allpoints) {
      PCGSOLVER(A, hw.b, x, n, 1, store.SOLVECONTROL.process, status, work.Bmax);
    } else {
      // Without ALLPOINTS the matrix is not symmetric, and conjugate gradients on it can
      // diverge: they solve the normal equations A'A x = A'b instead, whose matrix is
      // kept for the solve like T.
      if (iteration == 1 || hw.N.size() != At(n) * At(n)) {
        hw.N.assign(At(n) * At(n), 0.0);
        COLUMNPRODUCTS(A, n, n, 1, n, hw.N);
      }
      std::vector<double> rhs(At(n) + 1, 0.0);
      for (int i = 1; i <= n; ++i)
        for (int k = 1; k <= n; ++k) rhs[At(i)] += A[At((k - 1) + n * (i - 1))] * hw.b[At(k)];
      PCGSOLVER(hw.N, rhs, x, n, 1, store.SOLVECONTROL.process, status, work.Bmax);
    }
  }
  if (ProcessCount() > 1) {
    int outcome[2] = {singular ? 1 : 0, status};
    BROADCASTBYTES(outcome, sizeof outcome, 0);
    BROADCASTBYTES(x.data(), x.size() * sizeof(double), 0);
    singular = outcome[0] != 0;
    status = outcome[1];
  }
  if (singular) {
    Fail(status, "the system of the head-line constants is singular");
    return;
  }
  // Without convergence the last iterate is kept, unless it is no number at all.
  if (status == kSolverFailed) LogRecord(fio::Record() << "the conjugate gradients of the head-line constants did not converge");
  for (int i = 1; i <= n; ++i) {
    if (std::isfinite(x[At(i)])) continue;
    if (status == kSuccess) Fail(status, "the head-line constants are not finite");
    return;
  }
  for (int i = 1; i <= n; ++i) hw.c[At(i)] = x[At(i)];

  // 6. - 8. Write-back, far fields and superblock expansions.
  HEADLINEWRITEBACK(store, work.headlines, hw.c);
  HEADLINEREFRESH(store, work.headlines);
}

}  // namespace tovel
