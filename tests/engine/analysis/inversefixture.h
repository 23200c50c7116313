// The inverse model driven by a synthetic evaluation: heads that are linear in the
// parameters, h = a + B theta, so that the fit, its matrix and its covariance are known in
// closed form, and every evaluation is recorded.
#pragma once

#include <algorithm>
#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/levenberg.h"
#include "base/runio.h"
#include "base/status.h"
#include "modelfixture.h"
#include "scratch.h"

namespace inversefixture {

using tovel::HeadComparison;
using tovel::SolveSelection;
using tovel::Store;
using Vector = std::vector<double>;

struct Evaluation {
  Vector values;  // 1-based
  int derivative = 0;
  SolveSelection changed;
};

struct LinearHeads {
  Vector a;                   // a[k], k = 0..m-1
  std::vector<Vector> B;      // B[k][j], j = 0..n-1
  Vector measured;
  double power = 2.0;
  std::vector<Evaluation> evaluations;
  // Optional changes of the outcome of evaluation number i (1-based) with the values given.
  std::function<void(int i, const Evaluation& e, int& status, HeadComparison& r)> tamper;

  int observations() const { return static_cast<int>(a.size()); }

  // values[1..n]: a design of more columns than the run has parameters uses its first n
  // columns (the others stand for parameters held at 0).
  Vector heads(const Vector& values) const {
    Vector h(a);
    const std::size_t parameters = values.empty() ? 0 : values.size() - 1;
    for (std::size_t k = 0; k < a.size(); ++k)
      for (std::size_t j = 0; j < std::min(B[k].size(), parameters); ++j) h[k] += B[k][j] * values[j + 1];
    return h;
  }

  void operator()(Store& s, int& status, int derivative, const SolveSelection& changed, HeadComparison& r) {
    Evaluation e;
    e.values.assign(1, 0.0);
    for (int i = 1; i <= s.INVERSEDATA.npar; ++i) e.values.push_back(tovel::ParameterValue(s, s.INVERSEDATA.par(i)));
    e.derivative = derivative;
    e.changed = changed;
    evaluations.push_back(e);

    r = HeadComparison{};
    const Vector h = heads(e.values);
    double sum = 0.0, squares = 0.0;
    for (std::size_t k = 0; k < h.size(); ++k) {
      const double err = h[k] - measured[k];
      r.measured.push_back(measured[k]);
      r.computed.push_back(h[k]);
      r.compared.push_back(1);
      sum += err;
      squares += err * err;
      r.powersum += std::pow(std::abs(err), power);
    }
    r.count = observations();
    r.meanerror = sum / r.count;
    r.meansquared = squares / r.count;
    status = tovel::kSuccess;
    if (tamper) tamper(static_cast<int>(evaluations.size()), e, status, r);
  }

  // The evaluations of the trials and the final one (not of the derivatives).
  std::vector<Evaluation> trials() const {
    std::vector<Evaluation> t;
    for (const Evaluation& e : evaluations)
      if (e.derivative == 0) t.push_back(e);
    return t;
  }
};

// A store with one string per parameter (type 1 unless given) and the parameters' ranges.
struct Parameter {
  double low, initial, high;
  int type = tovel::kInhomogeneity;
  double stringValue = 0.0;  // a type-12 string: the reservoir's area (-1 for an area sink)
};

inline void AddParameters(Store& s, const std::vector<Parameter>& parameters) {
  modelfixture::Builder b{s};
  for (const Parameter& p : parameters) {
    const int string = b.string(p.type, modelfixture::Square({10.0 * s.nstrings, 0.0}, 5.0), true, p.initial);
    s.STRINGDATA(string).label = tovel::fio::Chars("ZONE " + std::to_string(string), 100);
    tovel::InverseParameter q;
    q.pstring = string;
    q.plow = p.low;
    q.pinit = p.initial;
    q.phigh = p.high;
    if (p.type == tovel::kAreaInner) {
      const int area = ++s.nareas;
      s.AREASINKDATA(area).innerstring = string;
      s.STRINGDATA(string).conductivity = p.stringValue;
      q.parea = area;
      q.pcontrol = 1;
      s.AREASINKDATA(area).gamma[101] = p.initial;
    }
    s.INVERSEDATA.par(++s.INVERSEDATA.npar) = q;
  }
}

// The run's streams in a scratch folder: debug.out, progress.out and the console kept.
class Streams {
 public:
  Streams() : console_(tovel::Streams().console) {
    tovel::Streams().log.open(tovel::kLogFile);
    tovel::Streams().progress.open(tovel::kProgressFile);
    tovel::Streams().console = &console;
  }
  ~Streams() {
    tovel::Streams().log.close();
    tovel::Streams().progress.close();
    tovel::Streams().console = console_;
  }
  std::string log() {
    tovel::Streams().log.close();
    return testing_support::readFile(tovel::kLogFile);
  }
  std::vector<std::string> progress() {
    tovel::Streams().progress.close();
    return testing_support::readLines(tovel::kProgressFile);
  }
  std::ostringstream console;

 private:
  testing_support::ScratchFolder folder_;
  std::ostream* console_;
};

}  // namespace inversefixture
