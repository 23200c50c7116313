// HISTGRAM: settings and scales, the sampling lattice, its column means and gradient.tmp; the
// statistics files come from densities.cpp, lagfiles.cpp and sections.cpp.
#include "analysis/histgram.h"

#include <cmath>
#include <mutex>
#include <string>

#include "analysis/analyze.h"
#include "analysis/densities.h"
#include "analysis/lagfiles.h"
#include "analysis/parallel.h"
#include "analysis/sections.h"
#include "base/files.h"
#include "base/index.h"
#include "base/runio.h"
#include "base/status.h"
#include "elements/areacentres.h"
#include "elements/headq.h"
#include "elements/nesting.h"
#include "elements/omegaw.h"
#include "formats/fortio.h"

namespace tovel {

namespace {

void Message(std::string_view text) { LogRecord(fio::Record() << text); }
void Message(const fio::Record& record) { LogRecord(record); }

constexpr const char* kReadError = "read error in histogram.dat";

int ReadSettings(HistogramSettings& s) {
  fio::TextReader file;
  if (!file.open(ResolveInput(kHistogramSettingsFile))) {
    Message("histogram.dat does not exist");
    return kAnalysisFileMissing;
  }
  fio::ListReader list(file);
  if (!list.read(s.x1, s.x2, s.y1, s.y2, s.N, s.M) || !list.read(s.sx1, s.sx2, s.sy1, s.sy2, s.S, s.T)) {
    Message(kReadError);
    Message("histogram.dat, line " + std::to_string(list.line()));
    return kInconsistentInput;
  }
  if (s.N > kMaxSeparations) {
    Message(" to many separations");
    return kCapacityExceeded;
  }
  if (s.M > kMaxHistogramClasses) {
    Message(" to many histogram classes");
    return kCapacityExceeded;
  }
  if (s.T > kMaxSectionDivisions) {
    Message(" to many section divisions");
    return kCapacityExceeded;
  }
  // The lattice divides by N and by x2 - x1, the densities by M, the sections by S and T.
  if (s.N < 1 || s.M < 1 || s.S < 1 || s.T < 1) {
    Message(fio::Record() << "histogram.dat: separations, classes, sections and section divisions must be at least 1:"
                          << s.N << s.M << s.S << s.T);
    return kInconsistentInput;
  }
  if (s.x1 == s.x2) {
    Message("histogram.dat: the field window has no width (x1 = x2)");
    return kInconsistentInput;
  }
  return kSuccess;
}

// One number of a scale file; status -5 when the file does not exist, -4 when it cannot be read.
int ReadScale(const std::string& name, double& value) {
  fio::TextReader file;
  if (!file.open(ResolveInput(name))) {
    Message(name + " does not exist");
    return kAnalysisFileMissing;
  }
  fio::ListReader list(file);
  if (!list.read(value)) {
    Message(kReadError);
    Message(name + ", line " + std::to_string(list.line()));
    return kInconsistentInput;
  }
  return kSuccess;
}

// The velocity scale: the plume velocity in analyze.tmp, written by the plume analysis of this
// run or of an earlier one (the log says when it is an earlier one's).
int ReadVelocityScale(const Store& store, double& U) {
  if (const int status = ReadScale(kPlumeVelocityFile, U); status != kSuccess) return status;
  if (!std::isfinite(U) || U == 0.0) {
    Message(std::string("the plume velocity in ") + kPlumeVelocityFile + " is zero or not a number");
    return kInconsistentInput;
  }
  if (!store.plumevelocitywritten)
    Message(std::string("the velocity scale is read from ") + kPlumeVelocityFile +
            ", which no plume analysis of this run wrote");
  return kSuccess;
}

int ReadRepresentativeSize(double& L) {
  if (const int status = ReadScale(kSizeFile, L); status != kSuccess) return status;
  if (!(L > 0.0)) {
    Message("representative size negative");
    return kCapacityExceeded;
  }
  if (!std::isfinite(L)) {
    Message("representative size is not a finite number");
    return kCapacityExceeded;
  }
  return kSuccess;
}

// Rows of the lattice, shared out to threads; the console shows each row as it is begun.
void SampleLattice(const FieldSampler& sampler, FieldLattice& lattice, int threads) {
  const int n = lattice.nodes();
  const std::size_t size = At(n) * At(n);
  lattice.K.assign(size, 0.0f);
  lattice.H.assign(size, 0.0f);
  lattice.Vx.assign(size, 0.0f);
  lattice.Vy.assign(size, 0.0f);
  if (static_cast<double>(n) * n < 10000.0) threads = 1;
  std::mutex console;
  int nextRow = 1;
  ParallelFor(n, threads, [&](int) {
    int j = 0;
    {
      std::lock_guard<std::mutex> lock(console);
      j = nextRow++;
      if (Streams().process == 0) ConsoleRecord(fio::Record() << "column" << j << lattice.N);
    }
    const double y = lattice.y(j);
    for (int i = 1; i <= n; ++i) {
      const PointSample p = sampler.sample(lattice.x(i), y);
      const std::size_t k = lattice.at(i, j);
      lattice.K[k] = p.K;
      lattice.H[k] = p.H;
      lattice.Vx[k] = p.Vx;
      lattice.Vy[k] = p.Vy;
    }
  });
}

void ColumnMeans(FieldLattice& lattice) {
  const int n = lattice.nodes();
  lattice.Hbar.assign(At(n), 0.0);
  for (int i = 1; i <= n; ++i) {
    double sum = 0.0;
    for (int j = 1; j <= n; ++j) sum += static_cast<double>(lattice.H[lattice.at(i, j)]);
    lattice.Hbar[At(i - 1)] = sum / n;
  }
  lattice.G = (lattice.Hbar[At(n - 1)] - lattice.Hbar[0]) / (lattice.x2 - lattice.x1);
}

}  // namespace

FieldSampler::FieldSampler(Store& store, double U) : store_(store), U_(U) {
  INIT_OMEGAW(store, nesting_, fg_);
  AREACENTRES(store);
}

PointSample FieldSampler::sample(double x, double y) const {
  EVALMASK mask;
  ALLACTIVE(mask);
  PointEval e;
  // A request for W always takes OMEGAW's direct path, which only reads the store.
  SumDirectly(store_, nesting_, fg_, complex(x, y), mask, e);
  double h = -1.0, qx = 0.0, qy = 0.0;
  HEADQ(e.K, store_.AQUIFERDATA, e.omega.real(), e.W, h, qx, qy);
  const double n = store_.AQUIFERDATA.porosity;
  return {static_cast<float>(e.K), static_cast<float>(h), static_cast<float>(qx / n / U_), static_cast<float>(qy / n / U_)};
}

void HISTGRAM(Store& store, int& status) {
  status = kSuccess;
  HistogramSettings settings;
  double U = 0.0, L = 0.0;
  if ((status = ReadSettings(settings)) != kSuccess) return;
  if ((status = ReadVelocityScale(store, U)) != kSuccess) return;
  if ((status = ReadRepresentativeSize(L)) != kSuccess) return;

  const FieldSampler sampler(store, U);
  const int threads = AnalysisThreads();
  FieldLattice lattice;
  lattice.N = settings.N;
  lattice.x1 = settings.x1;
  lattice.x2 = settings.x2;
  lattice.y1 = settings.y1;
  lattice.y2 = settings.y2;
  lattice.L = L;
  SampleLattice(sampler, lattice, threads);
  ColumnMeans(lattice);
  if (Streams().process == 0) {
    fio::TextWriter gradient;
    gradient.open(kGradientFile);
    gradient.write(fio::Record() << lattice.G);
  }
  const FieldSummary summary = SummariseField(lattice);
  WriteHeadVariance(lattice);
  WriteLagFiles(lattice, summary, threads);
  WriteDensityFiles(lattice, summary, settings.M);
  WriteSectionFiles(sampler, settings, L, threads);
  status = kSuccess;
}

}  // namespace tovel
