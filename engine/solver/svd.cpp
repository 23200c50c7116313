#include "solver/svd.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <system_error>

#include "base/index.h"
#include "base/runio.h"
#include "base/status.h"
#include "elements/headq.h"
#include "elements/line.h"
#include "elements/nesting.h"
#include "elements/omegaw.h"
#include "formats/fortio.h"
#include "solver/gensolve.h"
#include "solver/influence.h"
#include "solver/iteration.h"
#include "solver/linesinkconst.h"
#include "solver/solve.h"
#include "solver/stringcommon.h"
#include "solver/svdcmp.h"

namespace tovel {

namespace {


// The lines of all HEAD strings, strings in order and each string's lines in order (1-based).
std::vector<int> HeadLines(const Store& store) {
  std::vector<int> S(1, 0);
  for (int s = 1; s <= store.nstrings; ++s) {
    const StringRecord& string = store.STRINGDATA(s);
    if (string.type != kHead) continue;
    for (int k = 1; k <= string.nlines; ++k) S.push_back(string.line(k));
  }
  return S;
}

// The work counter of the decomposition and its records in progress.tmp: after each unit of
// work, a record when the counter is a multiple of the step (about 100 in all), which the
// interactive program shows as the percentage done.
class WorkProgress {
 public:
  WorkProgress(int total, bool write) : total_(total), step_(std::max(total / 100, 1)), write_(write) {}
  // The next units of work done; of their counters only the last multiple of the step needs
  // its record, since each record replaces the one before.
  void advance(int units) {
    if (units <= 0) return;
    const int last = counter_ + units - 1;
    const int multiple = last - last % step_;
    counter_ += units;
    if (!write_ || multiple < counter_ - units) return;
    fio::TextWriter file;
    if (!file.open(kProgressTmpFile)) return;
    file.write(fio::Record() << multiple / step_ << multiple << total_);
    file.close();
  }

 private:
  int total_, step_;
  int counter_ = 0;
  bool write_;
};

}  // namespace

void MATMULT2(const std::vector<double>& M, const std::vector<double>& x, std::vector<double>& y, int nrows,
              int ncols) {
  for (int i = 1; i <= ncols; ++i) {
    const double* column = M.data() + At(i - 1) * At(nrows);
    double s = 0.0;
    for (int r = 1; r <= nrows; ++r) s += column[r - 1] * x[At(r)];
    y[At(i)] = s;
  }
}

void WRITEINVERSE(const std::vector<double>& M, int nrows, int ncols, int& status) {
  fio::TextWriter file;
  if (!file.open(kInverseFile, fio::Status::Replace)) {
    LogRecord(fio::Record() << "the pseudo-inverse file " << kInverseFile << " cannot be written");
    status = kFileNotOpened;
    return;
  }
  for (int r = 1; r <= nrows; ++r) {
    fio::Record record;
    for (int i = 1; i <= ncols; ++i) record << M[At(r - 1) + At(nrows) * At(i - 1)];
    file.write(record);
  }
  if (!file.close()) {
    LogRecord(fio::Record() << "the pseudo-inverse file " << kInverseFile << " cannot be written");
    status = kFileNotOpened;
  }
}

void READINVERSE(std::vector<double>& M, int nrows, int ncols, int& status) {
  auto refuse = [&](const fio::Record& record) {
    LogRecord(record);
    M.clear();
    status = kSolverFailed;
  };
  fio::TextReader file;
  if (!file.open(kInverseFile)) {
    refuse(fio::Record() << "the pseudo-inverse file " << kInverseFile
                         << " does not exist; a run without WARMSVD writes it");
    return;
  }
  M.assign(At(nrows) * At(ncols), 0.0);
  // A record may run over several lines, but it ends at the end of a line.
  int r = 0, filled = 0;
  std::string text;
  std::vector<double> values;
  while (file.next(text)) {
    const long line = file.recordNumber();
    if (!fio::ParseList(text, values)) {
      refuse(fio::Record() << kInverseFile << ", line" << static_cast<int>(line) << ": not a list of numbers");
      return;
    }
    // Records are written with their line ends, a blank and values 1PG24.15E3 (whose F form
    // ends in blanks): a last line without one that is shorter is a file cut inside it.
    if (file.lastRecordUnended() && !values.empty() && text.size() < 1 + 24 * values.size()) {
      refuse(fio::Record() << kInverseFile << ", line" << static_cast<int>(line) << ": the file ends inside a value");
      return;
    }
    if (values.empty()) continue;
    const int count = static_cast<int>(values.size());
    if (r == nrows || filled + count > ncols) {
      refuse(fio::Record() << kInverseFile << " does not fit this model (" << nrows << " records of" << ncols
                           << " values): line" << static_cast<int>(line) << " holds" << count << " values");
      return;
    }
    for (int k = 0; k < count; ++k) {
      if (!std::isfinite(values[At(k)])) {
        refuse(fio::Record() << kInverseFile << ", line" << static_cast<int>(line) << ": a value is not a finite number");
        return;
      }
      M[At(r) + At(nrows) * At(filled + k)] = values[At(k)];
    }
    filled += count;
    if (filled == ncols) {
      ++r;
      filled = 0;
    }
  }
  if (r != nrows || filled != 0) {
    refuse(fio::Record() << kInverseFile << " does not fit this model (" << nrows << " records of" << ncols
                         << " values): it ends after" << r << " records");
    return;
  }
}

void SVD(Store& store, int& status) {
  SolverSettings& settings = store.SOLVERSETTINGS;
  const bool superblocks = settings.superblocks;
  settings.superblocks = false;
  auto fail = [&](const fio::Record& record) {
    LogRecord(record);
    // An earlier inverse.dat belongs to another model: it must not be taken for this one's.
    std::error_code ec;
    if (store.SOLVECONTROL.process == 0) std::filesystem::remove(kInverseFile, ec);
    status = kSolverFailed;
    settings.superblocks = superblocks;
  };

  // What the evaluation of the basis functions needs: line kinds, nesting orders, tables
  // and the default reference point. The solve prepares them again the same way.
  SETLINEKINDS(store);
  NestingData nesting;
  ORDERINH(store, nesting);
  ORDCIR(store, nesting);
  ORDELLPS(store, nesting);
  F_AND_G(store.FGTABLES);
  {
    SolveWork extent;
    complex reference;
    INITIAL(store, extent, reference);
    if (store.SOLVECONTROL.refswitch == 0) {
      store.FARFIELDDATA.xref = reference.real();
      store.FARFIELDDATA.yref = reference.imag();
    }
  }
  SETLINECONSTANTS(store);

  const std::vector<int> S = HeadLines(store);
  const int n = static_cast<int>(S.size()) - 1;
  std::vector<double> X;
  int m = 0;
  GET_LINECONTROL(X, m, n > 0 ? store.LINEDATA(S[1]).order : 0, settings);
  if (n > 0 && (m < 1 || m > maxlinecontrol)) {
    fail(fio::Record() << "no valid number of control points per head line for the singular value decomposition");
    return;
  }
  const int nm = n * m;
  const bool writer = store.SOLVECONTROL.process == 0;
  WorkProgress progress(2 * n * n * m + 4 * n, writer);

  // G(r, l): the unit potential of head line l at control point r = (j - 1) m + k.
  std::vector<complex> z;
  HEADLINEPOINTS(store, S, X, m, z);
  std::vector<LineInfluenceGeometry> unit(At(n) + 1);
  for (int l = 1; l <= n; ++l) unit[At(l)] = HEADUNIT(store, S[At(l)]);
  std::vector<double> G(At(nm) * At(n), 0.0);
  for (int r = 1; r <= nm; ++r) {
    for (int l = 1; l <= n; ++l) {
      const double phi = HEADBASIS(store, unit[At(l)], z[At(r - 1)]);
      if (!std::isfinite(phi)) {
        fail(fio::Record() << "the potential of head line" << S[At(l)] << " is not finite at control point"
                           << (r - 1) % m + 1 << " of head line" << S[At((r - 1) / m + 1)]
                           << " (a reference point at a line end?)");
        return;
      }
      G[At(r - 1) + At(nm) * At(l - 1)] = phi;
    }
    progress.advance(n);
  }

  // G = U diag(w) V', U in place of G.
  std::vector<double> w, V;
  int decomposed = 1;
  SVDCMP(G, nm, n, w, V, [&] { progress.advance(1); }, decomposed);
  if (decomposed != 1) {
    ConsoleRecord(fio::Record() << "out");
    fail(fio::Record() << "the singular value decomposition of the head-line system did not converge");
    return;
  }

  // M = P' with the pseudo-inverse P = V diag(1/w) U', leaving out singular values of
  // kSvdCutoff or less; column i of M is row i of P.
  std::vector<double> M(At(nm) * At(n), 0.0);
  for (int i = 1; i <= n; ++i) {
    double* Mi = M.data() + At(nm) * At(i - 1);
    for (int k = 1; k <= n; ++k) {
      if (!(w[At(k)] > kSvdCutoff)) continue;
      const double f = V[At(i - 1) + At(n) * At(k - 1)] / w[At(k)];
      const double* Uk = G.data() + At(nm) * At(k - 1);
      for (int r = 0; r < nm; ++r) Mi[r] += Uk[r] * f;
    }
    progress.advance(nm);
  }
  G.clear();
  G.shrink_to_fit();

  if (writer) WRITEINVERSE(M, nm, n, status);
  settings.superblocks = superblocks;
}

void SVDLINESINKCONST(Store& store, SolveWork& work, int iteration, int& status) {
  HeadLineWork& hw = work.headwork;
  const SolverSettings& settings = store.SOLVERSETTINGS;
  const AquiferData& aquifer = store.AQUIFERDATA;
  const std::vector<int>& S = work.headlines;
  const int n = static_cast<int>(S.size()) - 1;
  if (n <= 0) return;

  int m = 0;
  GET_LINECONTROL(hw.X, m, store.LINEDATA(S[1]).order, settings);
  if (m < 1 || m > maxlinecontrol) {
    LogRecord(fio::Record() << "no valid number of control points per head line for the head-line constants");
    status = kComputationFailed;
    return;
  }
  const int nm = n * m;
  const bool fresh = iteration == 1 || hw.n != n || hw.m != m;
  if (fresh) {
    hw.n = n;
    hw.m = m;
    hw.R.assign(At(nm), 0.0);
    hw.b.assign(At(n) + 1, 0.0);
    hw.c.assign(At(n) + 1, 0.0);
    hw.T.clear();
    hw.G.clear();
    hw.W.clear();
    hw.N.clear();
  }
  HEADLINEPOINTS(store, S, hw.X, m, hw.z);

  // Targets: the specified potential minus that of everything except the constant parts of
  // the head lines (under Q1S uniform sinks of the lines' whole discharges).
  EVALMASK all;
  ALLACTIVE(all);
  all.wantW = 0;
  std::vector<double> t(At(nm) + 1, 0.0);
  InfluenceCache* cache = work.influence.get();
  std::vector<PointEval> evals(At(nm));
  CACHEDOMEGAW(store, cache, kSiteHeadLines, 0, 1, hw.z.data(), nm, all, evals.data());
  for (int j = 1; j <= n; ++j) {
    const LineRecord& line = store.LINEDATA(S[At(j)]);
    for (int k = 1; k <= m; ++k) {
      const int r = (j - 1) * m + k;
      const PointEval& out = evals[At(r - 1)];
      t[At(r)] = POTENTIALFROMHEAD(out.K, aquifer, SpecifiedValue(line, hw.X[At(k)])) - out.omega.real();
    }
  }
  {
    // The constant parts: every head line of order 1, summed directly, near fields forced.
    EVALMASK constants;
    ALLACTIVE(constants);
    constants.wantW = 0;
    constants.circlesOn = constants.ellipsesOn = constants.wellsOn = 0;
    constants.stringMode = 1;
    for (int s = 1; s <= store.nstrings; ++s)
      if (store.STRINGDATA(s).type == kHead) constants.listString(s);
    constants.forceNear = 1;
    const HeadLinesAsConstants constantParts(store, S, settings.q1s);
    bool& superblocks = store.SOLVERSETTINGS.superblocks;
    const bool saved = superblocks;
    superblocks = false;
    CACHEDOMEGAW(store, cache, kSiteHeadLines, 0, 1, hw.z.data(), nm, constants, evals.data());
    for (int r = 1; r <= nm; ++r) t[At(r)] += evals[At(r - 1)].omega.real();
    superblocks = saved;
  }
  for (int r = 1; r <= nm; ++r) hw.R[At(r - 1)] = t[At(r)];

  // The stored inverse, read at the start of every solve.
  if (fresh || hw.M.size() != At(nm) * At(n)) {
    READINVERSE(hw.M, nm, n, status);
    if (status != kSuccess) return;
  }

  std::vector<double> c(At(n) + 1, 0.0);
  MATMULT2(hw.M, t, c, nm, n);
  for (int i = 1; i <= n; ++i) {
    if (std::isfinite(c[At(i)])) continue;
    LogRecord(fio::Record() << "the head-line constants are not finite");
    status = kComputationFailed;
    return;
  }
  hw.c = c;
  HEADLINEWRITEBACK(store, S, hw.c);
  HEADLINEREFRESH(store, S);
}

void SVDITERATION(Store& store, SolveWork& work, int& status, int iterationmode, int progress) {
  OUTERITERATION(store, work, status, iterationmode, progress, SVDLINESINKCONST);
}

}  // namespace tovel
