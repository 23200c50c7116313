#include "driver/driver.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <utility>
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

// A file of the run could not be created, written or closed: named on the console and in the
// log (unless the log is the file that fails), and kept for the main program, which fails the
// run after the phase.
void WriteFailed(const std::filesystem::path& path) {
  static bool reporting = false;
  RunIO& streams = Streams();
  if (std::find(streams.unwritten.begin(), streams.unwritten.end(), path) == streams.unwritten.end())
    streams.unwritten.push_back(path);
  if (reporting) return;
  reporting = true;
  const std::string text = "could not write the file " + path.string() + " (disk full, file too large or no permission)";
  ConsoleRecord(fio::Record() << text);
  if (path != streams.log.path()) LogRecord(fio::Record() << text);
  reporting = false;
}

class MainProgram {
 public:
  MainProgram(const Phases& phases) : phases_(phases) {}
  int run();
  bool stopped() const { return R(kRunUserStop); }

 private:
  bool R(int k) const { return store_.run(k); }
  bool O(int k) const { return store_.out(k); }
  void errorStop(std::string_view tail, std::string_view text, std::string_view word);
  // After a phase: a phase that this build lacks, or a file that could not be written, ends
  // the run.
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
  bool failedAlone_ = false;  // an internal error of this process ends every process
  int checkpointpass_ = 0;    // the pass of the last checkpoint written, 0 for none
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
  RunIO& streams = Streams();
  // Only process 0 writes files: a file it could not write ends the run of every process.
  if (SHAREFLAG(!streams.unwritten.empty())) {
    status_ = kFileNotOpened;
    const std::string name = streams.unwritten.empty() ? std::string() : streams.unwritten.front().string();
    streams.unwritten.clear();
    errorStop(" while", "writing the file " + name + ".", word);
  }
  std::string& missing = streams.missingphase;
  if (missing.empty()) return;
  if (status_ == kSuccess) status_ = kComputationFailed;
  const std::string text = "running the " + missing + " phase, which this build lacks.";
  missing.clear();
  errorStop(" while", text, word);
}

void MainProgram::phases() {
  // 1. Input.
  phases_.read(store_, run_, status_);
  store_.SOLVECONTROL.process = Streams().process;
  store_.SOLVECONTROL.nprocesses = ProcessCount();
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
    // The other processes read what process 0 wrote.
    BARRIER();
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
        BARRIER();
        ProgressWord("done");
        status_ = kSuccess;
      }
      ProgressWord("solve");
      phases_.solve(store_, run_, status_, 0, 1);
      checkBuilt(" solution");
      if (status_ != kSuccess && status_ != kMaxIterations) errorStop(" during the", "solution phase.", " solution");
    }
    ProgressWord("done");
    // A stopped solve is incomplete: the solution file of an earlier run stays as it was.
    if (R(kRunUserStop) && !R(kRunTranslate)) {
      if (checkpointpass_ > 0)
        LogRecord(fio::Record() << "The solution was stopped by the user; the solution file holds the checkpoint of pass"
                                << checkpointpass_ << ".");
      else
        LogRecord(fio::Record() << "The solution was stopped by the user; the solution file was not written.");
    } else if (O(kOutWriteSolution) || R(kRunTranslate)) {
      int writeStatus = kSuccess;
      phases_.writesolution(store_, writeStatus);
      checkBuilt(" solution");
      if (writeStatus != kSuccess) {
        status_ = writeStatus;
        errorStop(" while", "writing the solution file.", " solution");
      }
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
    // A stop during the grid keeps the writers running: the files hold the rows evaluated
    // before it, the later nodes blank. The stop itself ends the run after the transects and
    // zone budgets.
    if (R(kRunUserStop))
      LogRecord(fio::Record() << "The grid was stopped by the user; the grid and contour files hold the rows "
                                 "evaluated before the stop, the other nodes blank.");
    {
      Title("Writing Output Grids--------------------", "----------------------------------");
      const bool writer = Streams().process == 0;
      if (O(kOutArcAscii) || O(kOutArcBinary)) {
        if (writer) phases_.arcout(store_);
        checkBuilt(" grid");
      }
      if (O(kOutSurferGrids) || O(kOutSurferLayout)) {
        if (writer) phases_.srfout(store_);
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
  if (Streams().process == 0) std::filesystem::remove(name, ec);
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
  checkBuilt(" done");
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
  const bool writer = rank == 0;
  // Only process 0 writes files, the log, the progress stream and the console.
  static std::ostream discard(nullptr);
  std::ostream* console = Streams().console;
  if (!writer) Streams().console = &discard;
  if (size > maxprocessors) {
    ConsoleRecord(fio::Record() << "to many processors");
    Streams().console = console;
    MPI_FINALIZE(err);
    return kComputationFailed;
  }
  Streams().process = rank;
  fio::SetWritesDiscarded(!writer);
  Streams().unwritten.clear();
  fio::SetWriteFailureHandler(WriteFailed);
  // Both streams are flushed record by record, so that a kill keeps everything logged so far.
  // A folder where they cannot be written gets no run at all: said on the console.
  const bool opened = !writer || (Streams().log.open(kLogFile, fio::Status::Unknown, true) &&
                                  Streams().progress.open(kProgressFile, fio::Status::Unknown, true));
  if (!SHAREFLAG(opened)) {
    Streams().log.close();
    fio::SetWriteFailureHandler(nullptr);
    ConsoleRecord(fio::Record() << "Tovel cannot write its files in the folder "
                                << std::filesystem::current_path().string() << "; nothing was run.");
    Streams().console = console;
    MPI_FINALIZE(err);
    return kFileNotOpened;
  }
  if (writer) {
    Streams().log.write(std::string(kStatusLineLength, ' '));
    Streams().logreserved = true;
  }
  Streams().unwritten.clear();
  HEADEROUT(Streams().console ? *Streams().console : std::cout);
  ClearStore(store_);
  run_ = RunState{};
  checkpointpass_ = 0;
  run_.solve.checkpoint = [this](Store& store, int pass) {
    int written = kSuccess;
    WriteCheckpoint(store, pass, written);
    if (written == kSuccess) checkpointpass_ = pass;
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
      // A process that fails alone would leave the others waiting in an exchange.
      failedAlone_ = ProcessCount() > 1;
      errorStop(" while", "running the engine.", " internal");
    }
    closingBlock();
  } catch (const RunEnded&) {
  }
  if (failedAlone_) ABORTALL(RunExitCode(status_, false));
  fio::SetWriteFailureHandler(nullptr);
  fio::SetWritesDiscarded(false);
  Streams().console = console;
  MPI_FINALIZE(err);
  return status_;
}

}  // namespace

int TOVEL(const Phases& phases, int* exitcode) {
  MainProgram program(phases);
  const int status = program.run();
  if (exitcode) *exitcode = RunExitCode(status, program.stopped());
  return status;
}

int RunExitCode(int status, bool userstop) {
  if (status == kSuccess || status == kMaxIterations) return userstop ? kExitUserStop : 0;
  return status < 0 && status > -256 ? -status : 1;
}

void ENDCODE(int status, std::string_view word) {
  RunIO& streams = Streams();
  // The log belongs to process 0.
  if (streams.process != 0) return;
  const std::filesystem::path log = streams.log.isOpen() ? streams.log.path() : std::filesystem::path(kLogFile);
  const bool reserved = std::exchange(streams.logreserved, false);
  streams.log.close();
  const std::string statusline = (fio::Record() << status << word).str();
  // The log is copied record by record (never held whole) behind the status line into the
  // scratch file, which then replaces it.
  bool copied = false;
  {
    fio::TextReader in;
    fio::TextWriter out;
    if (in.open(log) && out.open(kLogScratchFile)) {
      out.write(statusline);
      std::string record;
      bool skip = reserved;
      while (out.good() && in.nextChars(record, 256)) {
        if (!std::exchange(skip, false)) out.write(record);
      }
      in.close();
      copied = out.close();
      std::error_code ec;
      if (copied) std::filesystem::rename(kLogScratchFile, log, ec);
      if (ec) copied = false;
    }
    std::error_code ec;
    if (!copied) std::filesystem::remove(kLogScratchFile, ec);
  }
  // No room for the copy: the status line goes into the reserved first record in place.
  if (!copied && reserved) {
    std::fstream file(log, std::ios::binary | std::ios::in | std::ios::out);
    std::string line = statusline.substr(0, kStatusLineLength);
    line.resize(kStatusLineLength, ' ');
    if (file.is_open()) file.write(line.data(), static_cast<std::streamsize>(line.size()));
  }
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

}  // namespace tovel
