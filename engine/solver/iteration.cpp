#include "solver/iteration.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "base/constants.h"
#include "base/index.h"
#include "base/runio.h"
#include "base/status.h"
#include "base/threads.h"
#include "elements/headq.h"
#include "elements/linefar.h"
#include "elements/omegaw.h"
#include "formats/fortio.h"
#include "solver/circlesolve.h"
#include "solver/ellipsesolve.h"
#include "solver/exchange.h"
#include "solver/headsolve.h"
#include "solver/influence.h"
#include "solver/influencecost.h"
#include "solver/inhomsolve.h"
#include "solver/linesinkconst.h"
#include "solver/passerrors.h"
#include "solver/riversolve.h"
#include "solver/wallsolve.h"

namespace tovel {

namespace {

// Growth of the largest error over the passes that marks a diverged solve.
constexpr double kDivergenceGrowth = 1e3;

// A change replaces the running one only when its magnitude is strictly greater; so does an
// error. A change or error that is not a number makes both NaN for the rest of the pass
// (later comparisons with NaN are false), so that the divergence test sees it.
bool Merge(PassValues& values, double change, double error) {
  if (std::isnan(change) || std::isnan(error)) {
    const bool first = !std::isnan(values.change);
    values.change = values.error = std::nan("");
    return first;
  }
  const bool larger = std::abs(change) > std::abs(values.change);
  if (larger) values.change = change;
  if (error > values.error) values.error = error;
  return larger;
}

StringSolve SolveOfType(int type) {
  switch (type) {
    case kHead: return TYPE2SOLVE;
    case kQNormal: return TYPE3SOLVE;
    case kQTangential: return TYPE4SOLVE;
    case kExtraction: return TYPE5SOLVE;
    case kLeakyWall: return TYPE6SOLVE;
    case kDrain: return TYPE7SOLVE;
    case kRiver: return TYPE8SOLVE;
    case kJumpQt: return TYPE9SOLVE;
    case kNormalDischarge: return TYPE10SOLVE;
    case kHWell: return TYPE13SOLVE;
    default: return nullptr;  // inhomogeneities are solved by GETINHOMOG, area sinks by SOLVE
  }
}

}  // namespace

double NETEXTRACTION(const Store& store, std::vector<double>* stringsums) {
  double q = 0.0;
  for (int i = 1; i <= store.nwells; ++i) q += store.WELLDATA(i).q;
  if (stringsums) stringsums->assign(At(store.nstrings) + 1, 0.0);
  for (int s = 1; s <= store.nstrings; ++s) {
    const StringRecord& string = store.STRINGDATA(s);
    if (!IsSinkString(string.type)) continue;
    double sum = 0.0;
    for (int k = 1; k <= string.nlines; ++k) sum += LineExtraction(store.LINEDATA(string.line(k)));
    if (stringsums) (*stringsums)[At(s)] = sum;
    q += sum;
  }
  return q;
}

void BALANCEC(Store& store, SolveWork& work, int iteration) {
  // Constants and net extractions of earlier passes: ten of each, only the first one used.
  std::array<double, 11>& Chistory = work.Chistory;
  std::array<double, 11>& qhistory = work.qhistory;
  FarFieldData& far = store.FARFIELDDATA;
  const double q = NETEXTRACTION(store);
  const double Q = far.netextraction;
  const double t = store.SOLVECONTROL.potentialtolerance;
  const bool cold = store.run(kRunColdStart);
  const double entry = far.constant;
  const double Cp = Chistory[1];
  const double qp = work.netextraction;
  double C = entry;
  auto secant = [&]() {
    const bool changed = Q == 0.0 ? std::abs(q - qp) > t : std::abs(q - qp) > std::abs(Q) * t;
    return changed ? C - (C - Cp) * (q - Q) / (q - qp) : C;
  };
  if (iteration == 1 && cold) {
    const complex ref(far.xref, far.yref);
    C = work.startpotential -
        (Q / (2.0 * pi)) * std::log(std::abs(work.centre - work.nearpoint) / std::abs(work.centre - ref));
  } else if (iteration == 1) {
    C = q > Q ? (1.0 - t) * C : (1.0 + t) * C;
  } else if (iteration == 2 && cold) {
    C = q > Q ? 0.9 * C : 1.1 * C;
  } else if (iteration >= 3 && iteration <= 10) {
    C = C + (secant() - C) / 4.0;
  } else {
    C = secant();
  }
  far.constant = C;
  Chistory.fill(entry);
  qhistory.fill(qp);
  work.netextraction = q;
}

void GETGLOBALC(Store& store, SolveWork& work, int iteration) {
  if (store.FARFIELDDATA.headstring != 0) {
    BALANCEC(store, work, iteration);
    return;
  }
  REFERENCECONSTANT(store);
}

void REFERENCECONSTANT(Store& store) {
  FarFieldData& far = store.FARFIELDDATA;
  bool& superblocks = store.SOLVERSETTINGS.superblocks;
  const bool saved = superblocks;
  superblocks = false;
  EVALMASK mask;
  ALLACTIVE(mask);
  mask.wantW = 0;
  far.constant = 0.0;
  PointEval out;
  OMEGAW(store, complex(far.xref, far.yref), mask, out);
  superblocks = saved;
  const double reference = POTENTIALFROMHEAD(out.K, store.AQUIFERDATA, far.refhead);
  far.constant = reference - out.omega.real();
}

void GETINHOMOG(Store& store, SolveWork& work, const StringPass& pass, PassValues& values) {
  if (static_cast<int>(work.stringchange.size()) <= store.nstrings) work.stringchange.resize(At(store.nstrings) + 1, 0.0);
  const NestingData& nesting = store.NESTINGDATA;
  std::size_t next = 0;
  for (int i = 1; i <= store.nstrings; ++i) {
    if (store.STRINGDATA(i).type != kInhomogeneity) continue;
    if (PollStopFile(store)) return;
    const int s = ++next < nesting.nestOrder.size() ? nesting.nestOrder[next] : i;
    double change = 0.0, error = 0.0;
    TYPE1SOLVE(store, s, pass, change, error);
    work.stringchange[At(s)] = change;
    if (Merge(values, change, error)) values.string = s;
  }
}

void GETCIRCLES(Store& store, SolveWork& work, const StringPass& pass, PassValues& values) {
  const std::vector<int>& order = store.NESTINGDATA.circleorder;
  for (int p = 1; p <= store.ncircles; ++p) {
    const int c = p < static_cast<int>(order.size()) ? order[At(p)] : p;
    if (store.CIRCLEDATA(c).process != pass.process) continue;
    if (PollStopFile(store)) return;
    double change = 0.0, error = 0.0;
    int status = 1;
    CIRSOL(store, c, pass.scale, change, error, status, pass.influence);
    work.circleflags[At(c)] = status;
    Merge(values, change, error);
  }
}

void GETELLIPSES(Store& store, SolveWork& work, const StringPass& pass, PassValues& values) {
  const std::vector<int>& order = store.NESTINGDATA.ellipseorder;
  for (int p = 1; p <= store.nellipses; ++p) {
    const int e = p < static_cast<int>(order.size()) ? order[At(p)] : p;
    const EllipseRecord& ellipse = store.ELLIPSEDATA(e);
    if (ellipse.process != pass.process) continue;
    if (PollStopFile(store)) return;
    double change = 0.0, error = 0.0;
    int status = 1;
    if (ellipse.subtype == kEllipseInhomogeneity)
      ELLP1SOL(store, e, pass.scale, change, error, status, pass.influence);
    else
      ELLP2SOL(store, e, pass.scale, change, error, status, pass.influence);
    work.ellipseflags[At(e)] = status;
    Merge(values, change, error);
  }
}

namespace {

void PassRequests(const Store& store, const StringPass& pass, std::vector<ControlRequest>& requests) {
  for (int s = 1; s <= store.nstrings; ++s) STRINGREQUESTS(store, s, pass, requests);
}

}  // namespace

void GETSTRINGS(Store& store, SolveWork& work, const StringPass& pass, PassValues& values, AheadRequests* ahead) {
  if (static_cast<int>(work.stringchange.size()) <= store.nstrings) work.stringchange.resize(At(store.nstrings) + 1, 0.0);
  // The rows of the pass's control points filled ahead, on every thread.
  if (pass.influence) {
    std::vector<ControlRequest> requests;
    if (ahead && ahead->work) {
      std::exchange(ahead->work, nullptr)->wait(ahead->task);
      requests.swap(ahead->list);
    } else {
      PassRequests(store, pass, requests);
    }
    pass.influence->Prefill(store, requests);
  }
  // The head checks go to the pass's workers when it has them; the strings' changes and errors
  // are then merged once they are done, in string order as they come (nothing reads them
  // before).
  BackgroundWork* background = BackgroundWork::Current();
  std::unique_ptr<HeadChecks> checks = background ? std::make_unique<HeadChecks>(*background) : nullptr;
  StringPass strings = pass;
  strings.headChecks = checks.get();
  if (checks && pass.checkpoints && pass.checkpoints->size() <= At(store.nlines))
    pass.checkpoints->resize(At(store.nlines) + 1);
  struct Solved {
    int s;
    double change, error;
    std::size_t from, to;  // its checks among those handed to the workers
  };
  std::vector<Solved> solved;
  // HEAD strings in a row share one run of local solves: each names the elements it changes,
  // and nothing between them changes what an evaluation reads, so the cache sweeps the model
  // once for the run rather than once a string.
  struct HeadRun {
    InfluenceCache* cache;
    bool open = false;
    void begin() {
      if (cache && !open) cache->BeginLocalSolves();
      open = true;
    }
    void end() {
      if (cache && open) cache->EndLocalSolves();
      open = false;
    }
    ~HeadRun() { end(); }
  } heads{pass.influence};
  for (int s = 1; s <= store.nstrings; ++s) {
    const int type = store.STRINGDATA(s).type;
    const StringSolve solve = SolveOfType(type);
    if (!solve) continue;
    if (PollStopFile(store)) return;
    if (type == kHead)
      heads.begin();
    else
      heads.end();
    // Extraction and jump strings do not depend on other elements: solved once, and
    // unchanged in every later pass.
    if ((type == kExtraction || type == kJumpQt) && pass.iteration != 1) {
      work.stringchange[At(s)] = 0.0;
      continue;
    }
    double change = 0.0, error = 0.0;
    const std::size_t from = checks ? checks->size() : 0;
    solve(store, s, strings, change, error);
    work.stringchange[At(s)] = change;
    solved.push_back({s, change, error, from, checks ? checks->size() : 0});
  }
  heads.end();
  if (checks) checks->Wait();
  for (const Solved& string : solved) {
    const double error =
        string.from < string.to ? std::max(string.error, checks->Largest(string.from, string.to)) : string.error;
    if (Merge(values, string.change, error)) values.string = string.s;
  }
}

void COEFFBROADCAST(Store& store, SolveWork& work) {
  const SolverSettings& settings = store.SOLVERSETTINGS;
  if (!settings.jacobi) return;
  for (std::size_t k = 1; k < work.worklines.size(); ++k) {
    LineRecord& line = store.LINEDATA(work.worklines[k]);
    if (line.process != store.SOLVECONTROL.process) continue;
    line.coef = line.newcoef;
    // Under JACOBI the far field is computed into the new set; both sets take it, so that
    // the evaluations of the next pass (which use the current set) see it.
    GETFAR(line, store.FGTABLES, store.FARFIELDDATA, FARMOMENTS(), settings);
    line.nfar = line.newnfar;
    line.far = line.newfar;
  }
}

void CONVBROADCAST(Store& store, SolveWork& work, int& status) {
  for (std::size_t k = 1; k < work.worklines.size(); ++k) {
    const int l = work.worklines[k];
    const int flag = work.lineflags[At(l)];
    if (flag == 1) continue;
    LogRecord(fio::Record() << (flag == kSingular ? "singular local solve of line element" : "failed solve of line element")
                            << l << " of string" << work.workstrings[k]);
    status = kComputationFailed;
    return;
  }
  for (int c = 1; c <= store.ncircles; ++c) {
    if (work.circleflags[At(c)] == 1) continue;
    LogRecord(fio::Record() << "failed solve of circle" << c);
    status = kComputationFailed;
    return;
  }
  for (int e = 1; e <= store.nellipses; ++e) {
    if (work.ellipseflags[At(e)] == 1) continue;
    LogRecord(fio::Record() << "failed solve of ellipse" << e);
    status = kComputationFailed;
    return;
  }
}

void OUTERITERATION(Store& store, SolveWork& work, int& status, int iterationmode, int progress, HeadLineStep step) {
  work.headlines.assign(1, 0);
  for (int s = 1; s <= store.nstrings; ++s) {
    const StringRecord& string = store.STRINGDATA(s);
    if (string.type != kHead) continue;
    for (int k = 1; k <= string.nlines; ++k) work.headlines.push_back(string.line(k));
  }
  const bool headStep = store.SOLVERSETTINGS.constraints && work.headlines.size() > 1;
  // Influences are built anew for every solve: the model may have changed since the last. What
  // the cache keeps must pay over the passes the solve is sure to make.
  if (!work.influence) work.influence = std::make_shared<InfluenceCache>();
  work.influence->Reset(InfluenceLimitFromEnvironment(), ExpectedPasses(store, iterationmode));
  // The rows leave out the line constants while they are zero. Head lines keep them zero (their
  // local solves match the potential alone, which pins a(0)) unless the head-line constants
  // take whole discharges; in any other model they soon become non-zero, and its rows are laid
  // out with them from the start. So are the rows of a solve whose head-line constants are
  // found by conjugate gradients: those end at their tolerance, where the solution moves by
  // far more than a rounding with every change in the order of the sums.
  const SolverSettings& settings = store.SOLVERSETTINGS;
  bool constantsStayZero = !settings.q1s && !settings.fluxes && !(headStep && settings.solver == 114);
  for (int s = 1; s <= store.nstrings && constantsStayZero; ++s)
    constantsStayZero = store.STRINGDATA(s).type == kHead;
  work.influence->AllowConstantsApart(constantsStayZero);

  int iteration = 0;
  bool cont = true;
  ResetStopPoll();
  double Pmin = 1.0, Pmax = 0.0;
  // The largest error of the first five passes: a solve whose error has grown far beyond it
  // when the iteration limit ends the passes has diverged and is no solution.
  double earlyerror = 0.0;
  PassValues values;
  // The errors of the last finished pass, for the reports of a solve stopped within a pass.
  PassErrors finished;
  work.finishedpasses = 0;
  ProcessRelaxation relaxation;
  // The passes' parallel loops and the sums the influence cache takes ahead share the kept
  // workers, which look for their next work between them rather than sleep: a wake costs the
  // waker more than many a loop.
  // The strings' requests are built ahead, while the head-line constants are solved, where
  // they depend on the geometry alone (a river's rows depend on its heads).
  bool requestsAhead = headStep;
  for (int s = 1; s <= store.nstrings; ++s) requestsAhead = requestsAhead && store.STRINGDATA(s).type != kRiver;
  // Destroyed after the work that builds it.
  AheadRequests ahead;
  BackgroundWork passes(ThreadCount());
  // The head-line step's call reaches this iteration's state only while it runs.
  struct Unhook {
    SolveWork& work;
    ~Unhook() { work.headTargetsTaken = nullptr; }
  } unhook{work};
  while (cont) {
    ++iteration;
    work.iterations = iteration;
    // Pmin - Pmax of the last pass: zero or negative after the first, so its sign carries
    // into the sign of the reported change.
    double scale = Pmin - Pmax;
    if (scale == 0.0) scale = 1.0;
    values = PassValues{};
    StringPass pass{scale,           iteration,           iterationmode,     store.SOLVECONTROL.process,
                    &work.lineflags, work.influence.get(), &work.checkpoints};

    // A stop within a pass abandons it: the pass has no records, the main program keeps the
    // earlier solution file, and the errors of the last finished pass are put back.
    const auto stopped = [&]() {
      if (!store.run(kRunUserStop)) return false;
      LogRecord(fio::Record() << "The solution was stopped by the user during iteration" << iteration);
      finished.restore(store, work.stringchange, values);
      return true;
    };
    GETGLOBALC(store, work, iteration);
    GETINHOMOG(store, work, pass, values);
    EXCHANGELINES(store, work, true);
    if (stopped()) break;
    GETCIRCLES(store, work, pass, values);
    EXCHANGECIRCLES(store, work);
    if (stopped()) break;
    GETELLIPSES(store, work, pass, values);
    EXCHANGEELLIPSES(store, work);
    if (stopped()) break;
    if (headStep) {
      if (requestsAhead && pass.influence)
        work.headTargetsTaken = [&store, &ahead, &passes, pass] {
          if (ahead.work) return;
          ahead.list.clear();
          ahead.task = passes.add([&store, &ahead, pass] { PassRequests(store, pass, ahead.list); });
          ahead.work = &passes;
        };
      step(store, work, iteration, status);
      work.headTargetsTaken = nullptr;
      if (status != kSuccess) break;
    }
    relaxation.keep(store, work);
    GETSTRINGS(store, work, pass, values, &ahead);
    if (stopped()) break;
    COEFFBROADCAST(store, work);
    EXCHANGELINES(store, work);
    relaxation.apply(store, work);
    SYNCSUPERBLOCKS(store);
    EXCHANGEPASS(work, values);
    relaxation.adapt(values.change);
    CONVBROADCAST(store, work, status);
    if (iteration <= 5) earlyerror = std::max(earlyerror, values.error);
    if (status == kSuccess && iteration == store.SOLVECONTROL.maxsolveiterations && iteration > 5 &&
        values.error > kDivergenceGrowth * earlyerror) {
      LogRecord(fio::Record() << "the solution diverged: the largest error grew from" << earlyerror
                              << " in the first passes to" << values.error << " in iteration" << iteration);
      status = kComputationFailed;
    }
    SOLVMISC(store, work, values, iteration, status, iterationmode, progress, cont, Pmax, Pmin);
    // A failed solve or divergence ends the iteration: later passes could only hide it.
    if (status != kSuccess && status != kMaxIterations) break;
    work.finishedpasses = iteration;
    if (cont) finished.keep(store, work.stringchange, values);
  }
  work.largesterror = values.error;
  work.largeststring = values.string;
}

void OTHERITERATION(Store& store, SolveWork& work, int& status, int iterationmode, int progress) {
  OUTERITERATION(store, work, status, iterationmode, progress, LINESINKCONST);
}

}  // namespace tovel
