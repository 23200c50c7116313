#include "analysis/levenberg.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "analysis/inversereport.h"
#include "analysis/objective.h"
#include "base/constants.h"
#include "base/index.h"
#include "base/runio.h"
#include "base/status.h"
#include "formats/fortio.h"
#include "solver/dense.h"

namespace tovel {

namespace {

constexpr double kFirstStep = 1e-5;      // relative step of every parameter at the start
constexpr double kLargestStep = 0.1;
constexpr double kEnlargeBelow = 1e-4;   // relative change of the objective that enlarges a step
constexpr double kReduceAbove = 0.1;     // ... and that reduces it
// A parameter whose relative change moves the heads (summed squares) by at most this fraction
// of what the most influential parameter moves them counts as without influence.
constexpr double kNoInfluence = 1e-12;

// Residuals below this fraction of the head scale weigh as this much in the matrix of a power
// below 2, whose weights |e|^(p-2) grow without bound as a residual vanishes.
constexpr double kLeastResidual = 1e-12;


bool Usable(int status) { return status == kSuccess || status == kMaxIterations; }

// An objective that the search can work with: a number not above obj_diver.
bool Bounded(double f) { return f <= obj_diver; }

using Vector = std::vector<double>;

class InverseModel {
 public:
  InverseModel(Store& store, const InverseEvaluator& evaluate)
      : store_(store), evaluate_(evaluate), d_(store.INVERSEDATA), n_(store.INVERSEDATA.npar) {}
  void run(int& status);
  InverseOutcome& outcome() { return outcome_; }

 private:
  enum class Step { Accepted, NoImprovement, Ended };

  bool evaluate(const Vector& values, int derivative, HeadComparison& result, double& f);
  bool evaluateBounded(const Vector& values, int derivative, HeadComparison& result, double& f);
  void failedEvaluation(int status);
  void tooLarge(double f, const char* text);
  bool point(int i, double sign, double& xpoint, double& fpoint, HeadComparison& heads);
  double offset(int i, double sign) const;
  bool derivatives();
  void headDerivatives(const std::vector<HeadComparison>& minus, const std::vector<HeadComparison>& plus);
  void gaussNewton();
  void holdWithoutInfluence();
  bool secondDerivatives();
  Step marquardt();
  double largestChange() const;
  void statistics();
  void finish(int& status);

  Store& store_;
  const InverseEvaluator& evaluate_;
  const InverseData& d_;
  const int n_;
  InverseReport report_;
  std::string started_;

  double K_ = 1.0;  // aquifer conductivity: the scale of a parameter of value 0
  double t_ = 0.0;  // parameters below this magnitude count as 0
  Vector x_, previous_, g_, step_, xm_, xp_, fm_, fp_, lastEvaluated_;
  std::vector<char> held_;
  std::vector<Vector> D_;  // head derivatives D(k, a): row k - 1 of observation k, 1-based columns
  ParameterMatrix H_, work_;
  bool haveMatrix_ = false;
  HeadComparison current_, trial_;
  double f0_ = 0.0, lambda_ = lambda01;
  int iteration_ = 0;
  int evaluationStatus_ = kSuccess;
  bool perfect_ = false;
  InverseOutcome outcome_;
};

// Every evaluation goes through here: the values are written into the model, and the
// elements whose values differ from the previous evaluation are named to it, two at most
// (more: every element counts as changed).
bool InverseModel::evaluate(const Vector& values, int derivative, HeadComparison& result, double& f) {
  SolveSelection changed;
  int differing = 0;
  for (int i = 1; i <= n_; ++i) {
    ParameterValue(store_, d_.par(i)) = values[At(i)];
    if (values[At(i)] == lastEvaluated_[At(i)]) continue;
    if (++differing <= 2)
      changed.changed[At(differing - 1)] = ChangedElement{d_.par(i).pstring, d_.par(i).parea};
  }
  if (derivative == 0 || differing > 2) changed = SolveSelection{};
  lastEvaluated_ = values;
  int status = kSuccess;
  ++outcome_.evaluations;
  evaluate_(store_, status, derivative, changed, result);
  if (!Usable(status)) {
    failedEvaluation(status);
    return false;
  }
  evaluationStatus_ = status;
  f = result.powersum;
  return true;
}

// An evaluation after the first: one whose objective is above obj_diver, or no number, ends
// the search as a failed one does.
bool InverseModel::evaluateBounded(const Vector& values, int derivative, HeadComparison& result, double& f) {
  if (!evaluate(values, derivative, result, f)) return false;
  if (Bounded(f)) return true;
  tooLarge(f, "Objective function to large for inverse");
  return false;
}

void InverseModel::failedEvaluation(int status) {
  evaluationStatus_ = status;
  LogRecord(fio::Record() << " code" << status);
  report_.logged(fio::Record() << "model can not be solved during inversion");
}

void InverseModel::tooLarge(double f, const char* text) {
  LogRecord(fio::Record() << f);
  report_.logged(fio::Record() << text);
}

// The minus (sign -1) or plus (+1) point of parameter i for its current relative step.
double InverseModel::offset(int i, double sign) const {
  const double x = x_[At(i)], s = step_[At(i)];
  if (std::abs(x) >= t_) return (1.0 + sign * s) * x;
  return (sign < 0.0 ? 1.0 : 2.0) * K_ * s;
}

// One difference point of parameter i with the step control: a step that hardly changes the
// objective grows tenfold (up to kLargestStep), one that changes it much shrinks tenfold
// (down to the potential tolerance). The step is kept for the next iteration.
bool InverseModel::point(int i, double sign, double& xpoint, double& fpoint, HeadComparison& heads) {
  bool acceptNext = false, noMoreEnlarging = false;
  const double smallest = store_.SOLVECONTROL.potentialtolerance;
  double& s = step_[At(i)];
  Vector values = x_;
  for (;;) {
    xpoint = offset(i, sign);
    values[At(i)] = xpoint;
    if (!evaluateBounded(values, 1, heads, fpoint)) return false;
    const double r = std::abs(fpoint / f0_ - 1.0);
    const double before = s;
    if (!noMoreEnlarging && r < kEnlargeBelow) {
      s *= 10.0;
      if (s >= kLargestStep) {
        s = kLargestStep;
        noMoreEnlarging = true;
      }
      acceptNext = true;
    } else if (acceptNext || r <= kReduceAbove) {
      return true;
    } else {
      s /= 10.0;
      if (s <= smallest) {
        s = smallest;
        acceptNext = true;
      }
      noMoreEnlarging = true;
    }
    // A step held at its limit gives the same point again: it is taken as it stands.
    if (s == before) return true;
  }
}

bool InverseModel::derivatives() {
  const bool central = d_.sidedness != 0;
  const bool second = d_.derivativeorder == 2;
  std::vector<HeadComparison> minus(At(n_) + 1), plus(At(n_) + 1);
  work_ = ParameterMatrix(n_);
  for (int i = 1; i <= n_; ++i) {
    const auto ii = At(i);
    if (!point(i, -1.0, xm_[ii], fm_[ii], minus[ii])) return false;
    if (central || second) {
      if (!point(i, +1.0, xp_[ii], fp_[ii], plus[ii])) return false;
      const double x = x_[ii], xm = xm_[ii], xp = xp_[ii];
      if (std::abs(x) >= t_) {
        g_[ii] = (fp_[ii] - fm_[ii]) / (xp - xm);
        if (second)
          work_(i, i) = ((fp_[ii] - f0_) / (xp - x) - (f0_ - fm_[ii]) / (x - xm)) / ((x + xp) / 2.0 - (x + xm) / 2.0);
      } else {
        g_[ii] = (fm_[ii] - f0_) / xm;
        if (second) work_(i, i) = ((fp_[ii] - fm_[ii]) / (xp - xm) - g_[ii]) / ((xm + xp) / 2.0 - xm / 2.0);
      }
    }
    if (!central) g_[ii] = (fm_[ii] - f0_) / (xm_[ii] - x_[ii]);
  }
  headDerivatives(minus, plus);
  if (second) {
    if (!secondDerivatives()) return false;
  } else {
    gaussNewton();
  }
  H_ = work_;
  haveMatrix_ = true;
  holdWithoutInfluence();
  return true;
}

// A parameter is held when the heads do not depend on it. (A zero gradient does not tell: it
// vanishes wherever a parameter sits at its optimum, at every minimum and by cancelling signs
// at the power 1, and such a parameter must still move with the others and keep its
// variance; and the gradient of a parameter without influence is the noise of the solves.)
void InverseModel::holdWithoutInfluence() {
  Vector influence(At(n_) + 1, 0.0);
  double largest = 0.0;
  for (int a = 1; a <= n_; ++a) {
    const auto aa = At(a);
    const double scale = std::max(std::abs(x_[aa]), std::abs(xm_[aa]));
    for (const Vector& row : D_) influence[aa] += (row[aa] * scale) * (row[aa] * scale);
    largest = std::max(largest, influence[aa]);
  }
  for (int a = 1; a <= n_; ++a) held_[At(a)] = influence[At(a)] <= kNoInfluence * largest ? 1 : 0;
}

// The head derivatives D(k, a) of the observations k, from the difference points of each
// parameter a; 0 where the observation has no head in one of the evaluations.
void InverseModel::headDerivatives(const std::vector<HeadComparison>& minus, const std::vector<HeadComparison>& plus) {
  const bool central = d_.sidedness != 0;
  const int m = current_.observations();
  D_.assign(At(m), Vector(At(n_) + 1, 0.0));
  auto has = [](const HeadComparison& h, int k) { return k <= h.observations() && h.compared[At(k)] != 0; };
  for (int a = 1; a <= n_; ++a) {
    const auto aa = At(a);
    for (int k = 1; k <= m; ++k) {
      if (!has(current_, k) || !has(minus[aa], k)) continue;
      const auto kk = At(k);
      double& dk = D_[kk - 1][aa];
      if (central && std::abs(x_[aa]) >= t_) {
        if (has(plus[aa], k)) dk = (plus[aa].computed[kk] - minus[aa].computed[kk]) / (xp_[aa] - xm_[aa]);
      } else if (central) {
        dk = (minus[aa].computed[kk] - current_.computed[kk]) / xm_[aa];
      } else {
        dk = (current_.computed[kk] - minus[aa].computed[kk]) / (x_[aa] - xm_[aa]);
      }
    }
  }
}

// The matrix of first derivatives: H(a, b) = sum over the observations of w D(k, a) D(k, b)
// with w = p |e|^(p-2), e the current head error, so that H d = g is the weighted
// least-squares step of the linearised heads whose gradient is that of sum |e|^p; for the
// power 2, w = 2 and H = 2 J^T J.
void InverseModel::gaussNewton() {
  const double p = d_.power;
  const int m = current_.observations();
  double scale = 1.0;
  for (int k = 1; k <= m; ++k) scale = std::max(scale, std::abs(current_.measured[At(k)]));
  for (int k = 1; k <= m; ++k) {
    const auto kk = At(k);
    if (!current_.compared[kk]) continue;
    double w = 2.0;
    if (p != 2.0) {
      const double e = std::max(std::abs(current_.computed[kk] - current_.measured[kk]), kLeastResidual * scale);
      w = p * std::pow(e, p - 2.0);
    }
    const Vector& row = D_[kk - 1];
    for (int a = 1; a <= n_; ++a)
      for (int b = 1; b <= n_; ++b) work_(a, b) += w * row[At(a)] * row[At(b)];
  }
}

// The mixed second derivatives of the objective, each pair from the parameters at x with only
// the two of the pair moved.
bool InverseModel::secondDerivatives() {
  const bool central = d_.sidedness != 0;
  HeadComparison scratch;
  auto f = [&](int a, double va, int b, double vb, double& value) {
    Vector values = x_;
    values[At(a)] = va;
    values[At(b)] = vb;
    return evaluateBounded(values, 1, scratch, value);
  };
  for (int a = 1; a < n_; ++a) {
    const auto aa = At(a);
    for (int b = a + 1; b <= n_; ++b) {
      const auto bb = At(b);
      double h = 0.0;
      if (!central) {
        double fmm = 0.0;
        if (!f(a, xm_[aa], b, xm_[bb], fmm)) return false;
        h = (fmm - fm_[aa] - fm_[bb] + f0_) / ((xm_[aa] - x_[aa]) * (xm_[bb] - x_[bb]));
      } else {
        double fmm = 0.0, fpm = 0.0, fmp = 0.0, fpp = 0.0;
        if (!f(a, xm_[aa], b, xm_[bb], fmm) || !f(a, xp_[aa], b, xm_[bb], fpm) || !f(a, xm_[aa], b, xp_[bb], fmp) ||
            !f(a, xp_[aa], b, xp_[bb], fpp))
          return false;
        double splus = 0.0, sminus = 0.0;
        if (std::abs(x_[aa]) >= t_) {
          splus = (fpp - fmp) / (xp_[aa] - xm_[aa]);
          sminus = (fpm - fmm) / (xp_[aa] - xm_[aa]);
        } else {
          splus = (fmp - fp_[bb]) / xm_[aa];
          sminus = (fmm - fm_[bb]) / xm_[aa];
        }
        h = std::abs(x_[bb]) >= t_ ? (splus - sminus) / (xp_[bb] - xm_[bb]) : (sminus - g_[aa]) / xm_[bb];
      }
      work_(a, b) = work_(b, a) = h;
    }
  }
  return true;
}

// Marquardt steps from x until one lowers (or keeps) the objective: a rejected or singular
// step raises the factor tenfold, a factor above maxlambda ends the search.
InverseModel::Step InverseModel::marquardt() {
  std::vector<double> A(At(kGaussLead) * At(kGaussLead)), B(At(n_) + 1), X(At(n_) + 1);
  auto a = [&](int i, int j) -> double& { return A[At(i - 1) + At(j - 1) * At(kGaussLead)]; };
  for (;;) {
    std::fill(A.begin(), A.end(), 0.0);
    for (int i = 1; i <= n_; ++i) {
      for (int j = 1; j <= n_; ++j) a(i, j) = H_(i, j);
      a(i, i) += std::abs(H_(i, i)) * lambda_;
      B[At(i)] = g_[At(i)];
    }
    for (int i = 1; i <= n_; ++i) {
      if (!held_[At(i)]) continue;
      for (int j = 1; j <= n_; ++j) a(i, j) = a(j, i) = 0.0;
      a(i, i) = 1.0;
      B[At(i)] = 0.0;
    }
    int ok = 0, rank = 0;
    GAUSS(A, B, X, ok, rank, n_);
    if (ok != kSolved) {
      lambda_ *= lam_increase;
      if (lambda_ > maxlambda) return Step::NoImprovement;
      continue;
    }
    Vector trial = x_;
    for (int i = 1; i <= n_; ++i) {
      const InverseParameter& p = d_.par(i);
      double v = x_[At(i)] - X[At(i)];
      if (v > p.phigh) v = p.phigh;
      if (v < p.plow) v = p.plow;
      trial[At(i)] = v;
    }
    double f = 0.0;
    if (!evaluateBounded(trial, 0, trial_, f)) return Step::Ended;
    if (f > f0_) {
      lambda_ *= lam_increase;
      if (lambda_ > maxlambda) return Step::NoImprovement;
      continue;
    }
    x_ = trial;
    f0_ = f;
    current_ = trial_;
    lambda_ = std::max(lambda_ * lam_decrease, minlambda);
    return Step::Accepted;
  }
}

// The largest relative change |x - previous| / |x + previous| over the parameters that are
// not 0 now and before.
double InverseModel::largestChange() const {
  double largest = 0.0;
  for (int i = 1; i <= n_; ++i) {
    const double x = x_[At(i)], before = previous_[At(i)];
    if (std::abs(x) > t_ && std::abs(before) > t_) largest = std::max(largest, std::abs(x - before) / std::abs(x + before));
  }
  return largest;
}

// Covariance C = 2 s^2 H^-1 with s^2 the variance of the head errors about their mean, and the
// correlations; held parameters have rows and columns of 0.
void InverseModel::statistics() {
  const int lead = maxinverse;
  std::vector<double> A(At(lead) * At(lead), 0.0), inverse(At(lead) * At(lead), 0.0);
  auto a = [&](std::vector<double>& m, int i, int j) -> double& { return m[At(i - 1) + At(j - 1) * At(lead)]; };
  for (int i = 1; i <= n_; ++i)
    for (int j = 1; j <= n_; ++j) a(A, i, j) = H_(i, j);
  for (int i = 1; i <= n_; ++i) {
    if (!held_[At(i)]) continue;
    report_.zeroGradient(i);
    for (int j = 1; j <= n_; ++j) a(A, i, j) = a(A, j, i) = 0.0;
    a(A, i, i) = 1.0;
  }
  int ok = 0, rank = 0;
  GAUSSINVERSE(A, inverse, ok, rank, n_);
  if (ok != kSolved) {
    report_.note(fio::Record() << "Can not compute covariance matrix,Hessian singular");
    ConsoleRecord(fio::Record() << "Can not compute covariance matrix, Hessian singular");
    return;
  }
  const double s2 = current_.meansquared - current_.meanerror * current_.meanerror;
  ParameterMatrix C(n_), R(n_);
  for (int i = 1; i <= n_; ++i)
    for (int j = 1; j <= n_; ++j)
      C(i, j) = held_[At(i)] || held_[At(j)] ? 0.0 : 2.0 * s2 * a(inverse, i, j);
  for (int i = 1; i <= n_; ++i)
    for (int j = 1; j <= n_; ++j)
      R(i, j) = C(i, i) != 0.0 && C(j, j) != 0.0 ? C(i, j) / (std::sqrt(std::abs(C(i, i))) * std::sqrt(std::abs(C(j, j))))
                                                 : 0.0;
  report_.matrices(C, R);
  outcome_.statistics = true;
  outcome_.covariance = C;
  outcome_.correlation = R;
}

void InverseModel::run(int& status) {
  SHARESTOP(store_, Streams().process == 0 && CheckStopFile(store_));
  if (store_.run(kRunUserStop)) return;
  started_ = TimeOfDay();
  if (!report_.open(kInverseReportFile)) LogRecord(fio::Record() << "can not open " << kInverseReportFile);
  if (n_ == 0) {
    report_.logged(fio::Record() << "no parameters to optimize");
    status = kNoInverseParameters;
    report_.close();
    return;
  }

  const auto size = At(n_) + 1;
  x_.assign(size, 0.0);
  for (int i = 1; i <= n_; ++i) x_[At(i)] = d_.par(i).pinit;
  g_.assign(size, 0.0);
  step_.assign(size, kFirstStep);
  xm_ = xp_ = fm_ = fp_ = g_;
  held_.assign(size, 0);
  lambda_ = lambda01;
  iteration_ = 0;
  K_ = store_.AQUIFERDATA.conductivity;
  t_ = K_ * min_par;

  lastEvaluated_ = x_;
  if (!evaluate(x_, 0, current_, f0_)) {
    status = evaluationStatus_;
    report_.close();
    return;
  }
  if (f0_ > obj_diver) {
    tooLarge(f0_, "Objective function to large, inverse failed");
    status = kComputationFailed;
    report_.close();
    return;
  }
  previous_ = x_;
  report_.iteration(0, 0.0, f0_);
  if (std::isnan(f0_)) {
    report_.logged(fio::Record() << "initial guess can not be used");
    status = kInitialGuessUnusable;
    report_.close();
    return;
  }
  perfect_ = f0_ == 0.0;

  const int least = std::min(mintries, d_.maxiterations);
  while (!perfect_) {
    ++iteration_;
    if (!derivatives()) break;
    previous_ = x_;
    if (marquardt() != Step::Accepted) break;
    const double change = largestChange();
    report_.iteration(iteration_, change, f0_);
    SHARESTOP(store_, Streams().process == 0 && CheckStopFile(store_));
    if (store_.run(kRunUserStop)) break;
    // A perfect fit cannot be improved (and would divide the step control by zero).
    if (f0_ == 0.0) perfect_ = true;
    if (perfect_) break;
    if (iteration_ < least) continue;
    if (iteration_ >= d_.maxiterations || change <= d_.tolerance) break;
  }
  finish(status);
}

// The end of the search: the model solved once more at the fitted values (after two
// iterations or more: the last evaluation may have been a trial or a difference point), the
// times and the closing messages, the fitted parameters and their statistics.
void InverseModel::finish(int& status) {
  if (iteration_ >= 2) {
    double f = 0.0;
    if (!evaluate(x_, 0, current_, f)) {
      status = evaluationStatus_;
      report_.close();
      return;
    }
    f0_ = f;
  }
  status = evaluationStatus_;
  outcome_.iterations = iteration_;
  outcome_.values = x_;
  outcome_.H = H_;
  report_.times(started_, TimeOfDay());
  if (iteration_ == d_.maxiterations) report_.message(fio::Record() << "Maximum number of inverse model iterations reached");
  if (lambda_ > maxlambda)
    report_.message(fio::Record() << "Objective function can not be improved, iteration:" << iteration_);
  if (iteration_ == 1 && !perfect_) {
    report_.logged(fio::Record() << "Stoped at first iteration, inverse model failed");
    status = kInverseFirstIteration;
    report_.close();
    return;
  }
  if (perfect_) report_.message(fio::Record() << "the model meets the observed heads exactly");
  report_.parameters(store_, x_);
  if (haveMatrix_) statistics();
  report_.close();
}

}  // namespace

double& ParameterValue(Store& store, const InverseParameter& p) {
  StringRecord& string = store.STRINGDATA(p.pstring);
  if (string.type == kAreaInner) return store.AREASINKDATA(p.parea).gamma[At(100 + p.pcontrol)];
  return string.conductivity;
}

void LEVENBERG(Store& store, int& status, const InverseEvaluator& evaluate, InverseOutcome* outcome) {
  InverseModel model(store, evaluate);
  model.run(status);
  if (outcome) *outcome = model.outcome();
}

void LEVENBERG(Store& store, RunState& run, int& status, InverseOutcome* outcome) {
  const InverseData& inverse = store.INVERSEDATA;
  LEVENBERG(
      store, status,
      [&inverse, &run](Store& s, int& st, int derivative, const SolveSelection& changed, HeadComparison& result) {
        OBJECTIVE(s, run, st, derivative, changed, inverse.derivativemode, inverse.power, result);
      },
      outcome);
}

void LEVENBERG(Store& store, RunState& run, int& status) { LEVENBERG(store, run, status, nullptr); }

}  // namespace tovel
