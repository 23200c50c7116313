#include "solver/stringsolve.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "base/index.h"
#include "elements/linefar.h"
#include "elements/linetype.h"
#include "elements/omegaw.h"
#include "elements/superblocksupkeep.h"
#include "elements/superupdates.h"
#include "solver/gensolve.h"
#include "solver/headsolve.h"
#include "solver/influence.h"
#include "solver/riversolve.h"
#include "solver/stringcommon.h"

namespace tovel {

namespace {

// How a string type states its conditions; the right-hand sides are filled by its own
// function.
struct TypeRule {
  double w0, w1, w2, w3;
  bool relax;        // relaxation allowed; the change is then scaled by the potential scale
  bool scaled;       // change scale S (else 1.0)
  bool stop;         // a singular element ends the string
  bool farAlways;    // GETFAR also under JACOBI
  bool superblocks;  // incremental superblock updates
};

// The right-hand sides and constraints of element e at list position p of string s.
using Conditions = void (*)(Store& store, const StringPass& pass, int s, int p, int e, LocalConditions& c);

// Value of the element at list position p - 1 at its end z2 (0 at position 1): the chain
// start of the strings whose element functions join continuously. The set the previous
// element's solve wrote is used (the new set under JACOBI), so the chain holds in both modes.
double ChainStart(const Store& store, int s, int p) {
  if (p <= 1) return 0.0;
  const LineRecord& prev = store.LINEDATA(store.STRINGDATA(s).line(p - 1));
  const auto& a = store.SOLVERSETTINGS.jacobi ? prev.newcoef : prev.coef;
  double sum = 0.0;
  for (int k = 0; k <= std::clamp(prev.order, 0, maxorder); ++k) sum += a[At(k)];
  return sum;
}

// The control-point flag of a string type.
int ControlFlag(int type) { return (type == kNormalDischarge || type == kHWell) ? type : 1; }

// The points where DischargeConditions evaluates the others' discharge.
void DischargePoints(const LineRecord& line, const ControlPositions& X, int n, complex* points) {
  for (int j = 1; j <= n; ++j) points[At(j - 1)] = OnElement(line, X[At(j)]);
}

// rhs(j) = sign P(X_j) + factor times the normal (or tangential) discharge of the other
// elements at the control point; the local conductivity of the last evaluation is returned.
double DischargeConditions(Store& store, const StringPass& pass, int e, LocalConditions& c, double sign,
                           double factor, bool normal) {
  const LineRecord& line = store.LINEDATA(e);
  EVALMASK mask;
  OthersDischarge(mask, e);
  double K = store.AQUIFERDATA.conductivity;
  std::array<complex, maxlinecontrol> points;
  std::array<PointEval, maxlinecontrol> evals;
  DischargePoints(line, c.X, c.n, points.data());
  CACHEDOMEGAW(store, pass.influence, kSiteDischarge, e, 1, points.data(), c.n, mask, evals.data());
  for (int j = 1; j <= c.n; ++j) {
    const double X = c.X[At(j)];
    const PointEval& out = evals[At(j - 1)];
    K = out.K;
    const double q = normal ? NormalDischarge(line, out.W) : TangentialDischarge(line, out.W);
    c.rhs[At(j)] = sign * SpecifiedValue(line, X) + factor * q;
  }
  return K;
}

void QNormal(Store& store, const StringPass& pass, int, int, int e, LocalConditions& c) {
  DischargeConditions(store, pass, e, c, 1.0, -1.0, true);
}

void QTangential(Store& store, const StringPass& pass, int, int, int e, LocalConditions& c) {
  DischargeConditions(store, pass, e, c, 1.0, -1.0, false);
}

void NormalDischarge(Store& store, const StringPass& pass, int, int, int e, LocalConditions& c) {
  DischargeConditions(store, pass, e, c, 1.0, -1.0, true);
}

// Drains and horizontal wells: the tangential discharge of the others against a resistance
// term K/(c1 c2) with K of the last control point.
void Drain(Store& store, const StringPass& pass, int s, int, int e, LocalConditions& c) {
  const double K = DischargeConditions(store, pass, e, c, 0.0, -1.0, false);
  const StringRecord& string = store.STRINGDATA(s);
  c.w0.fill(K * (1.0 / (string.conductivity * string.thickness)));
}

void HWell(Store& store, const StringPass& pass, int s, int p, int e, LocalConditions& c) {
  Drain(store, pass, s, p, e, c);
  const LineRecord& line = store.LINEDATA(e);
  const double start = ChainStart(store, s, p);
  c.on[1] = c.on[2] = 1;
  c.value[1] = start;
  c.value[2] = start - SpecifiedValue(line, 1.0);
}

void Extraction(Store& store, const StringPass&, int s, int p, int e, LocalConditions& c) {
  const LineRecord& line = store.LINEDATA(e);
  for (int j = 1; j <= c.n; ++j)
    c.rhs[At(j)] = -SpecifiedValue(line, c.X[At(j)]);
  c.on[1] = 1;
  c.value[1] = ChainStart(store, s, p);
}

void JumpQt(Store& store, const StringPass&, int s, int p, int e, LocalConditions& c) {
  const LineRecord& line = store.LINEDATA(e);
  for (int j = 1; j <= c.n; ++j)
    c.rhs[At(j)] = SpecifiedValue(line, c.X[At(j)]);
  c.on[1] = 1;
  c.value[1] = ChainStart(store, s, p);
  const int last = store.STRINGDATA(s).nlines;
  if (p == last && p > 1) {
    c.on[2] = 1;
    c.value[2] = 0.0;
  }
}

// A closed string of line sinks without end terms has one mode that moves no water: every
// element's a(0) places a sink at its end and a source at its start, so one common shift of
// all a(0) cancels at every vertex. Only the resistance term w0 = K/(c1 c2) of a drain ties
// the mode down; without it (QTANGENTIAL, or a drain as conductive as a reservoir boundary)
// the local solves drift along the mode by a steady amount every pass. That drift is no
// change of the solution, so the string's change is measured without it.
bool HasFreeShift(const Store& store, const StringRecord& string) {
  if (string.nlines < 2) return false;
  const LineRecord& first = store.LINEDATA(string.line(1));
  const LineRecord& last = store.LINEDATA(string.line(string.nlines));
  if (first.kind != 3 || first.x1 != last.x2 || first.y1 != last.y2) return false;
  if (string.type == kQTangential) return true;
  // The drain's resistance term against the discharge term 1/(pi L) of its own elements.
  if (string.type != kDrain) return false;
  const double w0 = store.AQUIFERDATA.conductivity * (1.0 / (string.conductivity * string.thickness));
  const double L = std::hypot(first.x2 - first.x1, first.y2 - first.y1);
  return std::abs(w0) * L < 1e-15;
}

// The string's largest change with the common shift of a(0) taken out: the mean change of
// a(0) over the solved elements is subtracted from each element's change of a(0).
double ChangeWithoutShift(const Store& store, const StringRecord& string, int process,
                          const std::vector<std::array<double, maxorder + 1>>& old, double S) {
  const bool jacobi = store.SOLVERSETTINGS.jacobi != 0;
  double shift = 0.0;
  int solved = 0;
  for (int p = 1; p <= string.nlines; ++p) {
    const LineRecord& line = store.LINEDATA(string.line(p));
    if (line.process != process) continue;
    shift += (jacobi ? line.newcoef[0] : line.coef[0]) - old[At(p)][0];
    ++solved;
  }
  if (solved > 0) shift /= solved;
  double change = 0.0;
  for (int p = 1; p <= string.nlines; ++p) {
    const LineRecord& line = store.LINEDATA(string.line(p));
    if (line.process != process) continue;
    const auto& a = jacobi ? line.newcoef : line.coef;
    for (int k = 0; k <= std::clamp(line.order, 0, maxorder); ++k) {
      const std::size_t c = At(k);
      const double q = (a[c] - old[At(p)][c] - (k == 0 ? shift : 0.0)) / S;
      if (std::abs(q) > std::abs(change)) change = q;
    }
  }
  return change;
}

// The common procedure: every element of this process in list order.
void SolveString(Store& store, int s, const StringPass& pass, const TypeRule& rule, Conditions conditions,
                 double& change, double& error) {
  change = error = 0.0;
  const StringRecord& string = store.STRINGDATA(s);
  const int type = string.type;
  const int flag = ControlFlag(type);
  const SolverSettings& settings = store.SOLVERSETTINGS;
  const bool freeShift = HasFreeShift(store, string);
  std::vector<std::array<double, maxorder + 1>> old;
  if (freeShift) {
    old.resize(At(string.nlines) + 1);
    for (int p = 1; p <= string.nlines; ++p) old[At(p)] = store.LINEDATA(string.line(p)).coef;
  }
  // Each element's solve changes only the element itself.
  const LocalSolves local(pass.influence);
  for (int p = 1; p <= string.nlines; ++p) {
    const int e = string.line(p);
    LineRecord& line = store.LINEDATA(e);
    if (line.process != pass.process) continue;
    LocalConditions c;
    c.weights(rule.w0, rule.w1, rule.w2, rule.w3);
    int isSink = 0, hasEnds = 0, singleEnd = 0;
    GET_TYPE(line.kind, isSink, hasEnds, singleEnd);
    GET_CONTROL(c.X, c.n, line.order, flag);
    conditions(store, pass, s, p, e, c);
    LocalOutcome out;
    GENSOLVE(store, e, isSink, hasEnds, singleEnd, c, rule.scaled ? pass.scale : 1.0, rule.relax ? 1 : 0,
             CONTROLPHI(flag), CONTROLDPHI(flag), type, out);
    local.changed(e);
    if (pass.lineflags) (*pass.lineflags)[At(e)] = out.status;
    if (out.status != 1) {
      // A singular system leaves the element as it was.
      if (rule.stop) return;
      continue;
    }
    if (std::abs(out.change) > std::abs(change)) change = out.change;
    line.maxerror = out.residual;
    error = std::max(error, out.residual);
    if (rule.farAlways || !settings.jacobi) GETFAR(line, store.FGTABLES, store.FARFIELDDATA, FARMOMENTS(), settings);
    if (rule.superblocks) UpdateLineSuperblocks(store, e);
  }
  if (freeShift) change = ChangeWithoutShift(store, string, pass.process, old, rule.scaled ? pass.scale : 1.0);
}

//                                      w0   w1   w2   w3   relax  scaled stop   farAlways super
constexpr TypeRule kQNormalRule{        0.0, 0.0, 1.0, 0.0, true,  true,  true,  true,  false};
constexpr TypeRule kQTangentialRule{    0.0, 0.0, 1.0, 0.0, true,  true,  true,  true,  false};
constexpr TypeRule kExtractionRule{     0.0, 1.0, 0.0, 0.0, false, false, true,  false, true};
constexpr TypeRule kDrainRule{          0.0, 0.0, 1.0, 0.0, true,  true,  true,  true,  false};
constexpr TypeRule kJumpQtRule{         0.0, 1.0, 0.0, 0.0, false, false, false, true,  false};
constexpr TypeRule kNormalDischargeRule{0.0, 0.5, 0.0, 0.0, true,  true,  true,  false, true};
constexpr TypeRule kHWellRule{          0.0, 0.0, 1.0, 0.0, false, true,  true,  true,  true};

}  // namespace

void STRINGREQUESTS(const Store& store, int s, const StringPass& pass, std::vector<ControlRequest>& requests) {
  const StringRecord& string = store.STRINGDATA(s);
  switch (string.type) {
    case kHead: TYPE2REQUESTS(store, s, pass, requests); return;
    case kRiver: TYPE8REQUESTS(store, s, pass, requests); return;
    case kQNormal:
    case kQTangential:
    case kNormalDischarge:
    case kDrain:
    case kHWell: break;
    default: return;
  }
  ElementRequests(store, s, pass, ControlFlag(string.type), kSiteDischarge, DischargePoints, OthersDischarge, requests);
}

void UpdateLineSuperblocks(Store& store, int e) {
  const SolverSettings& settings = store.SOLVERSETTINGS;
  LineRecord& line = store.LINEDATA(e);
  const int k = line.insidelevel;
  if (!settings.superblocks || settings.jacobi || k <= 0) return;
  if (!settings.implicit)
    for (int l = 1; l <= k; ++l) store.SUPERBLOCKDATA.block(line.blocks[At(l)]).updates = 0;
  // Left for the next read of the expansions where it can be, else made at once.
  if (!DefersSuperblockUpkeep(store) || !DeferLineChange(store, e)) {
    if (settings.implicit) {
      int block = line.blocks[At(k)];
      LUPDATESUPER(store, e, block);
    } else {
      for (int l = 1; l <= k; ++l) {
        int block = line.blocks[At(l)];
        LUPDATESUPER(store, e, block);
      }
    }
  }
  const int N = std::clamp(line.order, 0, maxorder);
  for (int c = 0; c <= N; ++c) line.newcoef[At(c)] = line.coef[At(c)];
  line.newnfar = line.nfar;
  line.newfar = line.far;
}

void TYPE3SOLVE(Store& store, int s, const StringPass& pass, double& change, double& error) {
  SolveString(store, s, pass, kQNormalRule, QNormal, change, error);
}

void TYPE4SOLVE(Store& store, int s, const StringPass& pass, double& change, double& error) {
  SolveString(store, s, pass, kQTangentialRule, QTangential, change, error);
}

void TYPE5SOLVE(Store& store, int s, const StringPass& pass, double& change, double& error) {
  SolveString(store, s, pass, kExtractionRule, Extraction, change, error);
}

void TYPE7SOLVE(Store& store, int s, const StringPass& pass, double& change, double& error) {
  SolveString(store, s, pass, kDrainRule, Drain, change, error);
}

void TYPE9SOLVE(Store& store, int s, const StringPass& pass, double& change, double& error) {
  SolveString(store, s, pass, kJumpQtRule, JumpQt, change, error);
}

void TYPE10SOLVE(Store& store, int s, const StringPass& pass, double& change, double& error) {
  SolveString(store, s, pass, kNormalDischargeRule, NormalDischarge, change, error);
}

void TYPE13SOLVE(Store& store, int s, const StringPass& pass, double& change, double& error) {
  SolveString(store, s, pass, kHWellRule, HWell, change, error);
}

}  // namespace tovel
