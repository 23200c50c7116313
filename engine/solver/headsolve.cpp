// The HEAD string solve: every element fitted to the specified heads at its control points,
// the head checked afterwards.
#include "solver/headsolve.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "base/index.h"
#include "base/threads.h"
#include "elements/conductivity.h"
#include "elements/headq.h"
#include "elements/line.h"
#include "elements/linefar.h"
#include "elements/linetype.h"
#include "elements/omegaw.h"
#include "solver/gensolve.h"
#include "solver/influence.h"
#include "solver/solvework.h"
#include "solver/stringcommon.h"
#include "solver/stringsolve.h"

namespace tovel {

// What the head check of a solved element needs: the conductivity and the others' potential
// at its control points, and the specified heads there.
// Only the element's n points are written and read: a check is made for every element of
// every pass.
struct HeadCheck {
  HeadCheck() {}
  int e = 0;
  int n = 0;
  double K = 0.0;
  ControlPositions X;
  PointValues heads, potentials;
  LinePoints* kept = nullptr;  // the element's points as its evaluations take them (none: not kept)
};

namespace {

// Points of the right-hand sides lie this fraction of the element length to its left.
constexpr double kLeftOffset = 5e-11;
constexpr int kFlag = 1;


// The check of one element: its own potential (coefficients just set) plus the others' at
// each control point, against the specified head. Reads only the element's own record.
// The element's potential is the sum OMEGAW takes for it alone: a head string is open, so
// its element adds its own term to zero and no other element or area adds anything. The
// points' logarithms depend on the geometry alone and are kept from pass to pass.
double CheckHeads(Store& store, const HeadCheck& check) {
  const AquiferData& aquifer = store.AQUIFERDATA;
  LineRecord& line = store.LINEDATA(check.e);
  const FarFieldData& far = store.FARFIELDDATA;
  int isSink = 0, hasEnds = 0, singleEnd = 0;
  GET_TYPE(line.kind, isSink, hasEnds, singleEnd);
  const std::size_t n = At(std::max(check.n, 0));
  std::array<complex, maxlinecontrol> z;
  for (std::size_t j = 0; j < n; ++j) z[j] = OnElement(line, check.X[j + 1]);
  LinePoints* kept = check.kept;
  if (kept) KEEPLINEPOINTS(line, z.data(), n, *kept);
  const complex zref(far.xref, far.yref);
  double largest = 0.0;
  for (int j = 1; j <= check.n; ++j) {
    const auto jj = At(j);
    complex o, w;
    if (kept)
      OW_LINEAT(kept->points[At(j - 1)], line, store.FGTABLES, zref, isSink, hasEnds, -1, 0, o, w);
    else
      OW_LINE(z[At(j - 1)], line, store.FGTABLES, nullptr, zref, 0, isSink, hasEnds, singleEnd, -1, 0, o, w);
    const double own = (complex(0.0, 0.0) + o).real();
    double h = 0.0, qx = 0.0, qy = 0.0;
    HEADQ(check.K, aquifer, own + check.potentials[jj], complex(0.0, 0.0), h, qx, qy);
    line.errors[jj] = std::abs(check.heads[jj] - h);
    largest = std::max(largest, line.errors[jj]);
  }
  line.maxerror = largest;
  return largest;
}

// Asks for the far-field coefficients of an element's record, to be written (GETFAR, after the
// element's solve): the workers that refreshed the head lines' far fields wrote them last, and
// their lines come over while the element is evaluated and solved rather than when written.
void FetchFarField(const LineRecord& line) {
#if defined(__GNUC__) && defined(__x86_64__)
  // For writing: the lines come in owned, not shared with the core that wrote them (a processor
  // without the instruction takes it as no operation).
  const auto* first = reinterpret_cast<const char*>(line.far.data());
  for (std::size_t offset = 0; offset < sizeof line.far; offset += 64) asm volatile("prefetchw %0" : : "m"(first[offset]));
#else
  (void)line;
#endif
}

// The points of the right-hand sides of element e, and the mask of their evaluation.
void RightHandPoints(const LineRecord& line, const ControlPositions& X, int n, complex* points) {
  for (int j = 1; j <= n; ++j) points[At(j - 1)] = OnElement(line, X[At(j)], kLeftOffset);
}

}  // namespace

void TYPE2REQUESTS(const Store& store, int s, const StringPass& pass, std::vector<ControlRequest>& requests) {
  ElementRequests(store, s, pass, kFlag, kSiteHeadSolve, RightHandPoints, OthersPotential, requests);
}

void TYPE2SOLVE(Store& store, int s, const StringPass& pass, double& change, double& error) {
  change = error = 0.0;
  const StringRecord& string = store.STRINGDATA(s);
  const SolverSettings& settings = store.SOLVERSETTINGS;
  const AquiferData& aquifer = store.AQUIFERDATA;
  const bool fixedDischarge = settings.constraints && (settings.q1s || settings.fluxes);
  constexpr int flag = kFlag;
  EVALMASK others;
  PointValues heads{}, potentials{};
  std::array<complex, maxlinecontrol> points;
  std::vector<HeadCheck> checks;
  checks.reserve(static_cast<std::size_t>(std::max(string.nlines, 0)));  // each check holds its points' arrays
  // The kept points are sized before checks are handed to workers (GETSTRINGS).
  std::vector<LinePoints>* kept = pass.checkpoints;
  if (kept && kept->size() <= At(store.nlines) && !pass.headChecks) kept->resize(At(store.nlines) + 1);
  std::array<PointEval, maxlinecontrol> evals;
  // Each element's solve changes only the element itself.
  const LocalSolves local(pass.influence);
  for (int p = 1; p <= string.nlines; ++p) {
    const int e = string.line(p);
    LineRecord& line = store.LINEDATA(e);
    if (line.process != pass.process) continue;
    if (!settings.jacobi) FetchFarField(line);
    LocalConditions c;
    c.weights(0.0, 0.0, 0.0, 1.0);
    int isSink = 0, hasEnds = 0, singleEnd = 0;
    GET_TYPE(line.kind, isSink, hasEnds, singleEnd);
    GET_CONTROL(c.X, c.n, line.order, flag);

    // 1. The local conductivity just left of the midpoint.
    const double K = CONDUCTIVITYAT(store, OnElement(line, 0.0, kLeftOffset));

    // 2. Specified potential minus the potential of all other elements.
    OthersPotential(others, e);
    RightHandPoints(line, c.X, c.n, points.data());
    CACHEDOMEGAW(store, pass.influence, kSiteHeadSolve, e, 1, points.data(), c.n, others, evals.data());
    for (int j = 1; j <= c.n; ++j) {
      const auto jj = At(j);
      potentials[jj] = evals[At(j - 1)].omega.real();
      heads[jj] = SpecifiedValue(line, c.X[jj]);
      c.rhs[jj] = POTENTIALFROMHEAD(K, aquifer, heads[jj]) - potentials[jj];
    }
    // 3. Head strings are not relaxed in their right-hand sides.
    for (int j = 1; j <= c.n; ++j) line.prevrhs[At(j)] = c.rhs[At(j)];

    // 4. With the discharge from the head-line constants the function runs from 0 at z1 to
    // minus that discharge at z2.
    if (fixedDischarge) {
      c.on[1] = c.on[2] = 1;
      c.value[1] = 0.0;
      c.value[2] = -line.discharge;
    }

    LocalOutcome result;
    GENSOLVE(store, e, isSink, hasEnds, singleEnd, c, pass.scale, 1, CONTROLPHI(flag), CONTROLDPHI(flag), kHead,
             result);
    local.changed(e);
    // 5. A singular system leaves the element unchanged; its flag records the failure.
    if (pass.lineflags) (*pass.lineflags)[At(e)] = result.status;
    if (result.status == 1 && std::abs(result.change) > std::abs(change)) change = result.change;

    // 6. Head check on the element, after the string: it only reads the element's own
    // coefficients, which no later element of the pass changes, and no solve reads its
    // errors.
    // Taken on the pass's workers once the element is done with, or after the string.
    std::unique_ptr<HeadCheck> deferred = pass.headChecks ? pass.headChecks->Make() : nullptr;
    HeadCheck& check = deferred ? *deferred : checks.emplace_back();
    check.e = e;
    if (kept) check.kept = &(*kept)[At(e)];
    check.n = c.n;
    check.K = K;
    const std::size_t entries = At(std::max(c.n, 0)) + 1;
    std::copy_n(c.X.begin(), entries, check.X.begin());
    std::copy_n(heads.begin(), entries, check.heads.begin());
    std::copy_n(potentials.begin(), entries, check.potentials.begin());

    if (result.status == 1) {
      if (!settings.jacobi) GETFAR(line, store.FGTABLES, store.FARFIELDDATA, FARMOMENTS(), settings);
      UpdateLineSuperblocks(store, e);
    }
    if (deferred) pass.headChecks->Add(store, std::move(deferred));
  }
  if (pass.headChecks) return;
  // The checks, one element a chunk, on the threads when they sum enough terms (one a
  // control point); the largest error taken in element order.
  std::vector<double> largest(checks.size(), 0.0);
  std::size_t terms = 0;
  for (const HeadCheck& check : checks) terms += static_cast<std::size_t>(std::max(check.n, 0));
  const int threads = WorthThreads(terms) ? ThreadCount() : 1;
  ParallelChunks(
      checks.size(), threads, [&](std::size_t k, int) { largest[k] = CheckHeads(store, checks[k]); },
      [&](std::size_t k) {
        error = std::max(error, largest[k]);
        return true;
      });
}

namespace {

// The checks of the last passes on this thread, for the next: at most this many are kept.
constexpr std::size_t kKeptChecks = 1 << 14;
thread_local std::vector<std::unique_ptr<HeadCheck>> t_keptChecks;

}  // namespace

HeadChecks::HeadChecks(BackgroundWork& work) : work_(work) {}

HeadChecks::~HeadChecks() {
  try {
    Wait();
  } catch (...) {
    // Only Wait reports what a check threw; a check whose task may still run is not kept.
    return;
  }
  for (std::unique_ptr<HeadCheck>& check : checks_) {
    if (t_keptChecks.size() >= kKeptChecks) break;
    t_keptChecks.push_back(std::move(check));
  }
}

std::unique_ptr<HeadCheck> HeadChecks::Make() {
  if (t_keptChecks.empty()) return std::make_unique<HeadCheck>();
  std::unique_ptr<HeadCheck> check = std::move(t_keptChecks.back());
  t_keptChecks.pop_back();
  // As a new one: the arrays are written by whoever fills the check, up to its points.
  check->e = check->n = 0;
  check->K = 0.0;
  check->kept = nullptr;
  return check;
}

void HeadChecks::Add(Store& store, std::unique_ptr<HeadCheck> check) {
  double& largest = largest_.emplace_back(0.0);
  const HeadCheck* c = check.get();
  checks_.push_back(std::move(check));
  tasks_.push_back(work_.add([&store, c, &largest] { largest = CheckHeads(store, *c); }));
}

void HeadChecks::Wait() {
  while (waited_ < tasks_.size()) work_.wait(tasks_[waited_++]);
}

double HeadChecks::Largest(std::size_t from, std::size_t to) const {
  double error = 0.0;
  for (std::size_t k = from; k < to && k < largest_.size(); ++k) error = std::max(error, largest_[k]);
  return error;
}

}  // namespace tovel
