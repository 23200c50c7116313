#include "driver/driver.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "base/index.h"
#include "base/runio.h"
#include "base/status.h"
#include "formats/fortio.h"
#include "solver/solvework.h"

namespace tovel {

namespace {

const std::string kDashes50(50, '-');

// A console title: one free-format record of two pieces.
void Title(std::string_view first, std::string_view second) { ConsoleRecord(fio::Record() << first << second); }

// Thrown to leave the phase sequence once a run has ended through ENDCODE.
struct RunEnded {};

class MainProgram {
 public:
  MainProgram(const Phases& phases) : phases_(phases) {}
  int run();

 private:
  bool R(int k) const { return store_.run(k); }
  bool O(int k) const { return store_.out(k); }
  void errorStop(std::string_view tail, std::string_view text, std::string_view word);
  // After a phase: a phase that this build lacks ends the run.
  void checkBuilt(std::string_view word);
  void phases();
  void transects();
  void breakthroughLocations();
  void closingBlock();

  const Phases& phases_;
  // The model, and everything else the run changes: the phases that change more than the
  // model take both.
  Store store_;
  RunState run_;
  int status_ = kSuccess;
  // The particle starts as read: tracking moves the particles in place, and the breakthrough
  // curves start from where the particles started.
  std::vector<double> startx_, starty_;
};

void MainProgram::errorStop(std::string_view tail, std::string_view text, std::string_view word) {
  LogRecord("----ERROR" + std::string(41, '-'));
  LogRecord("Tovel has exited with the error code " + fio::I(status_, 3) + std::string(tail));
  LogRecord(text);
  LogRecord(kDashes50);
  ENDCODE(status_, word);
  Streams().progress.close();
  throw RunEnded{};
}

void MainProgram::checkBuilt(std::string_view word) {
  std::string& missing = Streams().missingphase;
  if (missing.empty()) return;
  if (status_ == kSuccess) status_ = kComputationFailed;
  const std::string text = "running the " + missing + " phase, which this build lacks.";
  missing.clear();
  errorStop(" while", text, word);
}

void MainProgram::phases() {
  // 1. Input.
  phases_.read(store_, run_, status_);
  checkBuilt(" read");
  if (status_ != kSuccess) errorStop(" while ", "reading the input files.", " read");
  startx_ = store_.PARTICLEDATA.xp;
  starty_ = store_.PARTICLEDATA.yp;

  // 2. Translation between the two solution formats.
  if (R(kRunTranslate)) {
    auto& fws = store_.OUTPUTCONTROL.flag[kOutFwsSolution];
    const bool savedFws = fws;
    if (R(kRunFwsToSolution)) {
      fws = false;
      phases_.readfws(store_, status_);
      checkBuilt(" read solution");
      if (status_ != kSuccess) { fws = savedFws; errorStop(" while", "trying to read the fws solution file.", " read solution"); }
      phases_.writesolution(store_, status_);
      checkBuilt(" read solution");
      fws = savedFws;
    }
    if (R(kRunSolutionToFws)) {
      phases_.readsolution(store_, status_);
      checkBuilt(" read solution");
      if (status_ != kSuccess) errorStop(" while", "trying to read the binary solution file.", " read solution");
      fws = true;
      phases_.writesolution(store_, status_);
      checkBuilt(" read solution");
      fws = savedFws;
    }
    status_ = kSuccess;
  }

  // 3. Superblocks.
  if (store_.SOLVERSETTINGS.superblocks) {
    phases_.initsuperblocks(store_, status_);
    checkBuilt(" superblocks");
    if (status_ != kSuccess) errorStop(" while ", "initializing the superblocks.", " superblocks");
  }

  // 4. Inverse model.
  if (R(kRunInverse) && !R(kRunTranslate)) {
    ProgressWord("inverse");
    Title("Inverse Model----------------------------", "-----------------------------");
    phases_.levenberg(store_, run_, status_);
    checkBuilt(" inverse");
    if (status_ == kSuccess || status_ == kMaxIterations)
      ProgressWord("done");
    else
      errorStop(" during the ", "inverse modeling.", " inverse");
  }

  // 5. Read the solution file.
  if (((!R(kRunColdStart) || !R(kRunSolve)) && !R(kRunInverse)) || R(kRunTranslate)) {
    Title("Reading Solution File------------------", "-----------------------------------");
    phases_.readsolution(store_, status_);
    checkBuilt(" read solution");
    // Any failure stops the run: a solution that was not read must not be used.
    if (status_ != kSuccess) {
      if (status_ != kSolutionFileUnreadable) status_ = kSolutionFileUnreadable;
      errorStop(" while", "trying to read the binary solution file.", " read solution");
    }
    if (store_.SOLVERSETTINGS.superblocks) {
      phases_.initomegaw(store_);
      checkBuilt(" read solution");
      phases_.supercoefficients(store_, -1);
      checkBuilt(" read solution");
    }
  }

  // 6. Solve.
  if (((R(kRunSolve) && !R(kRunInverse)) || R(kRunTranslate)) && !R(kRunUserStop)) {
    Title("Solving----------------------------------", "---------------------------------");
    if (!R(kRunTranslate)) {
      if (store_.SOLVERSETTINGS.solver == 125 && !R(kRunWarmSvd)) {
        ProgressWord("SVDinvert");
        phases_.svd(store_, status_);
        checkBuilt(" solution");
        // A failed decomposition leaves no usable pseudo-inverse.
        if (status_ != kSuccess) errorStop(" during the", "singular value decomposition.", " solution");
        ProgressWord("done");
        status_ = kSuccess;
      }
      ProgressWord("solve");
      phases_.solve(store_, run_, status_, 0, 1);
      checkBuilt(" solution");
      if (status_ != kSuccess && status_ != kMaxIterations) errorStop(" during the", "solution phase.", " solution");
    }
    ProgressWord("done");
    if (O(kOutWriteSolution) || R(kRunTranslate)) {
      int writeStatus = kSuccess;
      phases_.writesolution(store_, writeStatus);
      checkBuilt(" solution");
    }
  }

  // 7. Head comparison.
  if (R(kRunCompareHeads) && !R(kRunInverse) && !R(kRunTranslate)) {
    HeadComparison result;
    phases_.headcompare(store_, status_, 2.0, result);
    checkBuilt(" head");
    if (status_ != kSuccess) errorStop(" while", fio::A("comparing computed to measured heads.", 38), " head");
  }

  // 8. Grids.
  if (R(kRunGrid) && !R(kRunUserStop) && !R(kRunTranslate)) {
    ProgressWord("grid");
    Title("Gridding----------------------------------", "--------------------------------");
    if (O(kOutArcBinary) || O(kOutArcAscii) || O(kOutGenerateContours) || O(kOutSurferGrids) || O(kOutAtlasContours)) {
      const int before = status_;
      phases_.grid(store_, status_);
      checkBuilt(" grid");
      if (status_ != kSuccess) errorStop(" while", "creating the grid files.", " grid");
      status_ = before;
    }
    // A stopped grid is incomplete: its writers do not run, so the grid and contour files of
    // an earlier run stay as they were.
    if (R(kRunUserStop)) {
      LogRecord(fio::Record() << "The grid was stopped by the user; no grid or contour files were written.");
    } else {
      Title("Writing Output Grids--------------------", "----------------------------------");
      if (O(kOutArcAscii) || O(kOutArcBinary)) {
        phases_.arcout(store_);
        checkBuilt(" grid");
      }
      if (O(kOutSurferGrids) || O(kOutSurferLayout)) {
        phases_.srfout(store_);
        checkBuilt(" grid");
      }
      if (O(kOutGenerateContours) || O(kOutAtlasContours)) {
        const int before = status_;
        phases_.atlascont(store_, status_);
        checkBuilt(" plot");
        if (status_ != kSuccess) errorStop(" while", "creating the contour files.", " plot");
        status_ = before;
      }
    }
    ProgressWord("done");
  }

  // 9. Transects.
  if (R(kRunTransects)) transects();

  // 10. Zone budgets.
  if (R(kRunZoneBudgets)) {
    phases_.zonebudget(store_);
    checkBuilt(" zone budget");
  }

  // 11. Particle tracking.
  if (R(kRunTrack) && !R(kRunUserStop) && !R(kRunTranslate)) {
    Title("Particle Tracking------------------------", "---------------------------------");
    ProgressWord("track");
    const int before = status_;
    phases_.track(store_, run_, status_);
    ProgressWord("done");
    checkBuilt(" track");
    if (status_ != kSuccess) errorStop(" while doing", "the particle tracking.", " track");
    status_ = before;
  }

  // 12. Transport. Its only failures are a full particle list and a random-number error.
  if (R(kRunTransport)) {
    const int before = status_;
    status_ = kSuccess;
    phases_.transport(store_, run_, status_);
    checkBuilt(" transport");
    if (status_ != kSuccess) errorStop(" while doing", "the solute transport.", " transport");
    status_ = before;
  }

  // 13. Breakthrough curves.
  if (R(kRunBreakthrough) && !R(kRunUserStop)) {
    Title("creating breakthrough curves-------------", "---------------------------------");
    breakthroughLocations();
    phases_.breakthrough(store_);
    checkBuilt(" breakthrough");
  }

  // 14. Resistance check.
  if (R(kRunResistance) && !R(kRunTranslate)) {
    Title("Resistance of Circular Inhomogeneities----", "--------------------------------");
    const int before = status_;
    phases_.resistance(store_, status_);
    checkBuilt(" resist");
    if (status_ != kSuccess) errorStop(" while", "checking the resistance of circular inhomogeneities.", " resist");
    status_ = before;
  }

  // 15. Spatial moments.
  if (R(kRunAnalyze) && !R(kRunTranslate)) {
    const std::string file = fio::Chars("tracks.txt", 50);
    Title("Analyzing Spatial Moments----------", "---------------------------------------");
    const int before = status_;
    phases_.analyze(status_, file);
    checkBuilt(" analyze");
    if (status_ != kSuccess) errorStop(" while", "analyzing the spatial moments.", " analyze");
    store_.plumevelocitywritten = true;
    status_ = before;
  }

  // 16. Histogram.
  if (R(kRunHistogram) && !R(kRunTranslate)) {
    Title("Computing Histogram----------------", "---------------------------------------");
    const int before = status_;
    phases_.histogram(store_, status_);
    checkBuilt(" histogram");
    if (status_ != kSuccess) errorStop(" while", "computing the histogram.", " histogram");
    status_ = before;
  }
}

// Every transect is evaluated before the file is written, so that a run that fails on the
// way leaves no file rather than an empty or partial one (or one of an earlier run).
void MainProgram::transects() {
  const char* name = "TransectAnalysis.csv";
  std::error_code ec;
  std::filesystem::remove(name, ec);
  const std::string sep = ",";
  std::vector<std::string> lines;
  for (int i = 1; i <= store_.ntransects; ++i) {
    phases_.findtransect(store_, i);
    checkBuilt(" transect");
    const TransectRecord& t = store_.TRANSECTDATA(i);
    lines.push_back(fio::A("Transect", 8) + sep + fio::I(t.faceid, 6) + sep + fio::E(t.x1, 11, 3) + sep +
                    fio::E(t.y1, 11, 3) + sep + fio::E(t.x2, 11, 3) + sep + fio::E(t.y2, 11, 3) + sep +
                    fio::I(t.ndiv, 6) + sep + fio::E(t.maxnormal, 20, 8));
    for (int j = 1; j <= t.ndiv; ++j) {
      lines.push_back(fio::I(j, 6) + sep + fio::E(t.xm[j], 11, 3) + sep + fio::E(t.ym[j], 11, 3) + sep +
                      fio::E(t.head[j], 20, 8) + sep + fio::E(-t.qnormal[j], 20, 8) + sep +
                      fio::E(t.qtangential[j], 20, 8));
    }
  }
  if (!fio::WriteRecords(name, lines))
    LogRecord(fio::Record() << "Warning: the transect file " << name << " could not be written.");
}

// The particle starts become the breakthrough locations, also after the tracking moved the
// particles. The location block holds maxbtcpart records; further particles are left out
// with a note in the log.
void MainProgram::breakthroughLocations() {
  BreakthroughLocations& b = store_.BREAKTHROUGH;
  const int n = std::min(store_.PARTICLEDATA.npart, maxbtcpart);
  for (int k = 1; k <= n; ++k) {
    b.loc[At(k)].x = At(k) < startx_.size() ? startx_[At(k)] : 0.0;
    b.loc[At(k)].y = At(k) < starty_.size() ? starty_[At(k)] : 0.0;
  }
  if (store_.PARTICLEDATA.npart > maxbtcpart)
    LogRecord(fio::Record() << "only the first" << maxbtcpart << " particles are used as breakthrough locations");
  b.count = n;
  b.parameter = 100.0;
}

void MainProgram::closingBlock() {
  if (R(kRunUserStop)) {
    LogRecord("----STOP" + std::string(42, '-'));
    LogRecord("Tovel was stopped prematurely due to an");
    LogRecord("user-specified stop.");
    LogRecord(kDashes50);
  } else {
    LogRecord("----DONE" + std::string(42, '-'));
    LogRecord("Tovel has completed the execution with the");
    LogRecord("error code " + fio::I(status_, 3));
    LogRecord(kDashes50);
  }
  ENDCODE(status_, " done");
  Streams().progress.close();
}

int MainProgram::run() {
  int err = 0, rank = 0, size = 1;
  MPI_INIT(err);
  MPI_COMM_RANK(0, rank, err);
  MPI_COMM_SIZE(0, size, err);
  if (size > maxprocessors) {
    ConsoleRecord(fio::Record() << "to many processors");
    return kComputationFailed;
  }
  Streams().process = rank;
  Streams().log.open(kLogFile);
  Streams().progress.open(kProgressFile, fio::Status::Unknown, true);
  HEADEROUT(Streams().console ? *Streams().console : std::cout);
  ClearStore(store_);
  run_ = RunState{};
  run_.solve.checkpoint = [](Store& store) {
    int written = kSuccess;
    WRITESOLUTIONFILE(store, written);
  };
  Streams().missingphase.clear();
  Title("Reading Input ------------------------------", "------------------------------");
  try {
    try {
      phases();
    } catch (const RunEnded&) {
      throw;
    } catch (const std::exception& e) {
      // Whatever fails, the run ends with its status line and "finished".
      LogRecord(fio::Record() << "internal error: " << e.what());
      if (status_ == kSuccess || status_ == kMaxIterations) status_ = kComputationFailed;
      errorStop(" while", "running the engine.", " internal");
    }
    closingBlock();
  } catch (const RunEnded&) {
  }
  MPI_FINALIZE(err);
  return status_;
}

}  // namespace

int TOVEL(const Phases& phases) {
  MainProgram program(phases);
  return program.run();
}

void ENDCODE(int status, std::string_view word) {
  RunIO& streams = Streams();
  const std::filesystem::path log = streams.log.isOpen() ? streams.log.path() : std::filesystem::path(kLogFile);
  streams.log.close();
  std::vector<std::string> records;
  {
    fio::TextReader in;
    if (in.open(log)) {
      std::string record;
      while (in.nextChars(record, 256)) records.push_back(record);
    }
  }
  fio::TextWriter out;
  out.open(log);
  out.write(fio::Record() << status << word);
  for (const std::string& record : records) out.write(record);
  out.close();
  ProgressWord("finished");
}

void HEADEROUT(std::ostream& stream) {
  const auto put = [&stream](const fio::Record& r) { stream << r.str() << '\n'; };
  put(fio::Record() << std::string(41, '-') << std::string(33, '-'));
  put(fio::Record() << "TOVEL version 3.0");
  put(fio::Record() << " ");
  put(fio::Record() << "Win32 computer program for analytic-based");
  put(fio::Record() << "modeling of single-layer groundwater flow");
  put(fio::Record() << "in heterogeneous aquifers with particle");
  put(fio::Record() << "tracking, capture-zone delineation,");
  put(fio::Record() << "and parameter estimation");
  put(fio::Record() << " ");
  put(fio::Record() << std::string(40, '-') << std::string(34, '-'));
  stream.flush();
}

void MPI_INIT(int&) {}
void MPI_FINALIZE(int&) {}
void MPI_COMM_RANK(int, int& rank, int&) { rank = 0; }
void MPI_COMM_SIZE(int, int& size, int&) { size = 1; }
void MPI_BCAST(void*, int, int, int, int, int&) {}

}  // namespace tovel
