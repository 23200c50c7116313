// TRANSPORT: the solute transport run over the solved steady flow field, with its files: one
// time series of the cell concentrations per plot point (plotNNN.csv) and one concentration
// profile per transect (tranNNN.csv), and a console line per time step.
#include "output/transport.h"

#include <cmath>
#include <string>
#include <vector>

#include "base/index.h"
#include "base/runio.h"
#include "base/status.h"
#include "formats/fortio.h"
#include "output/transportrun.h"

namespace tovel {

namespace {

// Up to 999 plot files and 100 transect files: more than a process may hold open. Each file
// is created at the start of the run and its lines are kept and appended to it whenever the
// kept lines grow large, and at the end.
class ResultFiles {
 public:
  // Creates (or empties) the file; -1, with a warning in the log, when it cannot be created.
  int add(const std::string& name) {
    fio::TextWriter file;
    if (!file.open(name)) {
      LogRecord(fio::Record() << "Warning: the transport file " << name << " could not be written.");
      return -1;
    }
    files_.push_back({name, {}});
    return static_cast<int>(files_.size()) - 1;
  }
  void line(int file, std::string text) {
    if (file < 0) return;
    kept_ += text.size() + 1;
    files_[At(file)].lines.push_back(std::move(text));
    if (kept_ > kKeptBytes) flush();
  }
  void flush() {
    for (File& f : files_) {
      if (f.lines.empty()) continue;
      fio::TextWriter out;
      if (out.open(f.name, fio::Status::Append))
        for (const std::string& l : f.lines) out.write(l);
      f.lines.clear();
    }
    kept_ = 0;
  }

 private:
  static constexpr std::size_t kKeptBytes = std::size_t{1} << 22;
  struct File {
    std::string name;
    std::vector<std::string> lines;
  };
  std::vector<File> files_;
  std::size_t kept_ = 0;
};

// A value of the transport files: E18.10 followed by a comma.
std::string Csv(double value) { return fio::E(value, 18, 10) + ","; }

// "plot" or "tran", k in three digits with leading zeros, ".csv".
std::string NumberedName(const char* stem, int k) {
  std::string digits = std::to_string(k);
  digits.insert(0, digits.size() < 3 ? 3 - digits.size() : 0, '0');
  return stem + digits + ".csv";
}

struct TransectPoints {
  int file = -1;
  double spacing = 0.0;
  std::vector<double> x, y;
  std::vector<int> cell;
};

// The concentrations of a cell for species 1..nspecies (zeros outside the grid).
std::string Concentrations(const TransportSettings& t, int cell, int nspecies) {
  std::string text;
  for (int sp = 1; sp <= nspecies; ++sp)
    text += Csv(cell >= 1 ? t.conc[At(cell)][At(sp)] : 0.0);
  return text;
}

}  // namespace

void TRANSPORT(Store& store, RunState& runstate, int& status) {
  status = kSuccess;
  TransportSettings& t = store.TRANSPORTDATA.settings;
  const int nspecies = store.TRANSPORTDATA.nspecies;
  if (t.tnx < 1 || t.tny < 1)
    LogRecord(fio::Record() << "Warning: the transport run has no transport grid (TRANSPORTGRID); every particle leaves it.");
  if (!(t.tstep > 0.0))
    LogRecord(fio::Record() << "Warning: the transport run has no time step (TRANSPORTTIME); no step is done.");

  TransportRun run(store, runstate.random);
  ResultFiles files;
  std::vector<int> plotFiles, plotCells;
  for (int k = 1; k <= t.nplots; ++k) {
    plotFiles.push_back(files.add(NumberedName("plot", k)));
    plotCells.push_back(TransportCell(t, t.plotx[At(k)], t.ploty[At(k)]));
  }
  // The input gives a transect no time: its profile is written when the run ends.
  const double transectTime = run.endTime();
  std::vector<TransectPoints> transects;
  for (int k = 1; k <= t.ntt; ++k) {
    const TransportTransect& r = t.tt(k);
    TransectPoints p;
    p.file = files.add(NumberedName("tran", k));
    const double dx = (r.ttx2 - r.ttx1) / (r.ttn - 1), dy = (r.tty2 - r.tty1) / (r.ttn - 1);
    p.spacing = std::sqrt(dx * dx + dy * dy);
    for (int m = 0; m < r.ttn; ++m) {
      p.x.push_back(r.ttx1 + m * dx);
      p.y.push_back(r.tty1 + m * dy);
      p.cell.push_back(TransportCell(t, p.x.back(), p.y.back()));
    }
    transects.push_back(std::move(p));
  }

  const double window = 0.01 * t.tstep;
  while (run.advance(status)) {
    const double time = run.time();
    if (t.plot) {
      for (std::size_t k = 0; k < plotFiles.size(); ++k)
        files.line(plotFiles[k], Csv(time) + Concentrations(t, plotCells[k], nspecies));
    }
    if (t.transect && transectTime - window <= time && time <= transectTime + window) {
      for (const TransectPoints& p : transects) {
        for (std::size_t i = 0; i < p.x.size(); ++i)
          files.line(p.file, fio::I(static_cast<long long>(i) + 1, 5) + "," + Csv(p.x[i]) + Csv(p.y[i]) +
                                 Csv(static_cast<double>(i) * p.spacing) + Concentrations(t, p.cell[i], nspecies));
      }
    }
    ConsoleRecord(fio::Record() << run.step() << "timesteps done" << time);
  }
  files.flush();
}

}  // namespace tovel
