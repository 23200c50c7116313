// Models for the solver tests: a tovel.dat text read into a store by the input reader (so
// that every default and derived value is as in a run) and solved, and heads and
// discharges of the solved model at any point.
#pragma once

#include <cmath>
#include <optional>
#include <cstdlib>
#include <random>
#include <complex>
#include <sstream>
#include <string>
#include <vector>

#include "base/runio.h"
#include "base/runstate.h"
#include "base/store.h"
#include "driver/driver.h"
#include "driver/read.h"
#include "elements/headq.h"
#include "elements/omegaw.h"
#include "scratch.h"
#include "solver/solve.h"

namespace solvefixture {

// Inhomogeneity strings, a leaky wall, circles and ellipses, after the aquifer and solver lines.
inline std::string Zones(const std::string& aquiferAndSolver) {
  return aquiferAndSolver +
         "INHOMOGENEITY p\n 20\n -200 -100\n 0 -100\n 0 100\n -200 100\n&\n"
         "LEAKYWALL w\n 1\n 0.1\n 100 -100\n 100 100\n&\n"
         "CIRCULARINHOMOGENEITY c\n 200 250 5 40\n& 2\n"
         "ELLIPTICALINHOMOGENEITY e\n 250 -220 20 60 30 20\n& 2\n"
         "ELLIPTICALLAKE l\n -300 250 24 50 20 -30\n& 2\n"
         "WELL w\n 150 0 200 0.2\n&\n"
         "HEAD river\n 400 -400 20\n 400 0 19.8\n 400 400 19.6\n&\nENDINPUT\n";
}

// An area sink and a river perched above the aquifer, whose linearisation switches after the
// first pass of a cold start.
inline std::string AreasAndRiver() {
  return "BASEANDTHICKNESS 0 50\nCONDUCTIVITY 5\nREFERENCEPOINT 1000 0 10\nSOLVEONLY\n"
         "RIVER r\n 1 10\n 0.1\n -50 0 30 1\n 0 0 30 1\n 50 0 30 1\n& 2\n"
         "AREASINK area\n 100 100\n 200 100\n 150 200\n&\n 150 150 0.001\n&\nENDINPUT\n";
}

// Every string type solved by the common procedure, with wells, in uniform flow, after the
// aquifer and solver lines.
inline std::string EveryStringType(const std::string& aquiferAndSolver) {
  return aquiferAndSolver +
         "HEAD river 1\n -300 -300 20.5\n -290 -100 20.3\n -310 100 20.1\n -300 300 19.9\n&\n"
         "HEAD river 2\n 300 -300 19.5\n 320 -50 19.4\n 300 300 19.0\n& 2\n"
         "QNORMAL barrier\n -150 -250 0\n -150 -150 0\n&\n"
         "QTANGENTIAL t\n 0 -280 0.3\n 60 -280 0.3\n&\n"
         "EXTRACTION e\n -100 200 0.05\n -60 210 0.05\n -20 200 0.05\n&\n"
         "JUMPQT j\n 100 200 0.02\n 150 200 0.01\n 200 200 -0.01\n&\n"
         "NORMALDISCHARGE n\n 150 -100 0.2\n 150 0 0.2\n&\n"
         "HWELL h\n 50\n 40 -30\n 60 30\n&\n"
         "DRAIN d\n 2\n 40\n -200 0\n -150 50\n&\n"
         "WELL w1\n -50 -50 300 0.2\n&\nWELL w2\n 200 100 150 0.2\n&\nENDINPUT\n";
}

using tovel::complex;
using tovel::Store;

// The log stream (debug.out of the current folder) open for the lifetime of the object,
// and the console records kept out of the test output.
class LogCapture {
 public:
  LogCapture() : console_(tovel::Streams().console) {
    tovel::Streams().log.open(tovel::kLogFile);
    tovel::Streams().console = &sink_;
  }
  ~LogCapture() {
    tovel::Streams().log.close();
    tovel::Streams().console = console_;
  }
  // Everything logged so far; the log is closed.
  std::string text() {
    tovel::Streams().log.close();
    return testing_support::readFile(tovel::kLogFile);
  }
  // The same as lines with their trailing blanks removed.
  std::vector<std::string> lines() {
    tovel::Streams().log.close();
    std::vector<std::string> out;
    for (const std::string& l : testing_support::readLines(tovel::kLogFile)) out.push_back(testing_support::rtrim(l));
    return out;
  }
  // What the console received meanwhile.
  std::string console() const { return sink_.str(); }

 private:
  std::ostream* console_;
  std::ostringstream sink_;
};

// The cache's memory limit for the lifetime of the object (none: the default).
class CacheLimit {
 public:
  explicit CacheLimit(const char* megabytes) {
    if (const char* old = std::getenv("TOVEL_CACHE_MB")) old_ = old;
    if (megabytes)
      ::setenv("TOVEL_CACHE_MB", megabytes, 1);
    else
      ::unsetenv("TOVEL_CACHE_MB");
  }
  ~CacheLimit() {
    if (old_)
      ::setenv("TOVEL_CACHE_MB", old_->c_str(), 1);
    else
      ::unsetenv("TOVEL_CACHE_MB");
  }

 private:
  std::optional<std::string> old_;
};

// Vertices of a string block: one " x y [value]" line each.
inline std::string Vertices(const std::vector<complex>& points, const std::vector<double>& values = {}) {
  std::string text;
  for (std::size_t k = 0; k < points.size(); ++k) {
    text += " " + std::to_string(points[k].real()) + " " + std::to_string(points[k].imag());
    if (k < values.size()) text += " " + std::to_string(values[k]);
    text += "\n";
  }
  return text;
}

// Reads tovel.dat of the given text (written into the current folder) into the store, with
// the given run state or with one of its own.
inline int Read(Store& store, tovel::RunState& run, const std::string& text) {
  testing_support::writeFile("tovel.dat", text);
  tovel::ClearStore(store);
  int status = 1;
  tovel::READ(store, run, status);
  return status;
}

inline int Read(Store& store, const std::string& text) {
  tovel::RunState run;
  return Read(store, run, text);
}

// The run state of a test's solves, for the tests that look at the solve's work
// (LastRun().solve). ReadAndSolve starts it afresh, as a run of the engine would.
inline tovel::RunState& LastRun() {
  static tovel::RunState run;
  return run;
}

// Reads and solves with the given run state; returns the solve status (the read status when
// reading fails).
inline int ReadAndSolve(Store& store, tovel::RunState& run, const std::string& text, int iterationmode = 0) {
  const int read = Read(store, run, text);
  if (read != 1) return read;
  int status = 1;
  tovel::SOLVE(store, run, status, iterationmode, 0);
  return status;
}

// The engine's phases with a solve that keeps a copy of the main program's run state in
// LastRun(), for the tests of whole runs that look at the solve's work.
inline tovel::Phases PhasesKeepingLastRun() {
  tovel::Phases phases;
  phases.solve = [](Store& store, tovel::RunState& run, int& status, int iterationmode, int progress) {
    tovel::SOLVE(store, run, status, iterationmode, progress);
    LastRun() = run;
  };
  return phases;
}

// The same with a fresh LastRun().
inline int ReadAndSolve(Store& store, const std::string& text, int iterationmode = 0) {
  LastRun() = tovel::RunState{};
  return ReadAndSolve(store, LastRun(), text, iterationmode);
}

// Head above the base at z with every element active.
inline double Head(const Store& store, complex z) {
  tovel::EVALMASK mask;
  tovel::ALLACTIVE(mask);
  tovel::PointEval out;
  tovel::OMEGAW(store, z, mask, out);
  double h = 0.0, qx = 0.0, qy = 0.0;
  tovel::HEADQ(out.K, store.AQUIFERDATA, out.omega.real(), out.W, h, qx, qy);
  return h;
}

inline tovel::PointEval Evaluate(Store& store, complex z) {
  tovel::EVALMASK mask;
  tovel::ALLACTIVE(mask);
  tovel::PointEval out;
  tovel::OMEGAW(store, z, mask, out);
  return out;
}

// Points of a straight line from a to b cut into n pieces, graded so that the pieces grow by
// the factor g from the middle outwards (g = 1: equal pieces).
inline std::vector<complex> GradedLine(complex a, complex b, int n, double g) {
  std::vector<double> w;
  for (int k = 0; k < n; ++k) {
    const int fromMiddle = std::min(k, n - 1 - k);
    w.push_back(std::pow(g, (n / 2) - 1 - fromMiddle));
  }
  double total = 0.0;
  for (double v : w) total += v;
  std::vector<complex> p{a};
  double s = 0.0;
  for (double v : w) {
    s += v;
    p.push_back(a + (b - a) * (s / total));
  }
  p.back() = b;
  return p;
}

// Eight rivers across a square of 1000 m (head lines, 11 pieces each), four extraction lines
// between them and ten wells, in uniform flow: 108 line elements. The constants of the head
// lines are solved together (the block expansions refitted after them), which brings the
// iteration to its tolerance in some twenty passes.
inline std::string RiversAndExtractionLines(const std::string& superblocks) {
  std::mt19937_64 rng(51);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  std::string text = "BASEANDTHICKNESS 0 20\nCONDUCTIVITY 10\nUNIFORM 0.2 0.05\nREFERENCEPOINT 3000 0 30\n"
                     "PRECISION 2\nSOLVEONLY\nMAXIMUMSOLVEITERATIONS 300\nCONSTRAINTS 2 PCG LOCALPOINTS Q1S\n" + superblocks;
  for (int r = 1; r <= 8; ++r) {
    std::vector<complex> v;
    std::vector<double> h;
    for (int k = 0; k <= 11; ++k) {
      v.emplace_back(1000.0 * k / 11.0, 100.0 * r + 15.0 * u(rng));
      h.push_back(20.0 + 0.5 * r - 0.2 * k);
    }
    text += "HEAD river " + std::to_string(r) + "\n" + Vertices(v, h) + "&\n";
  }
  for (int e = 0; e < 4; ++e) {
    std::vector<complex> v;
    for (int k = 0; k <= 5; ++k) v.emplace_back(120.0 + 230.0 * e + 10.0 * k, 240.0 + 100.0 * e + 4.0 * k);
    text += "EXTRACTION line " + std::to_string(e) + "\n" + Vertices(v, std::vector<double>(6, 0.02)) + "&\n";
  }
  for (int w = 0; w < 10; ++w)
    text += "WELL w" + std::to_string(w) + "\n " + std::to_string(60.0 + 95.0 * w) + " " +
            std::to_string(150.0 + 100.0 * (w % 7) + 10.0 * u(rng)) + " " + std::to_string(80.0 + 20.0 * w) + " 0.2\n&\n";
  return text + "ENDINPUT\n";
}

}  // namespace solvefixture
