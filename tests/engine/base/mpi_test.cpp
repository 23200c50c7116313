// The engine on several processes: the dealing of work, and tovel-mpi started by mpirun on
// small models against the serial engine (when MPI is installed).
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "base/mpi.h"
#include "output/gather.h"
#include "engineprocess.h"
#include "scratch.h"

namespace {

namespace fs = std::filesystem;
using namespace testing_support;

// Every item dealt once, in order, in runs whose lengths differ by at most one, the longer
// runs first.
TEST(Dealing, ContiguousRunsCoverEveryItemOnce) {
  struct Case {
    int count, processes;
  };
  for (const Case c : {Case{10, 1}, Case{10, 3}, Case{10, 4}, Case{3, 8}, Case{0, 4}, Case{1000, 8}, Case{64, 64}}) {
    const std::vector<tovel::WorkRange> ranges = tovel::DEALRANGES(c.count, c.processes);
    ASSERT_EQ(static_cast<int>(ranges.size()), c.processes);
    int next = 1, longest = 0;
    for (int p = 0; p < c.processes; ++p) {
      const tovel::WorkRange& r = ranges[static_cast<std::size_t>(p)];
      const int length = r.last - r.first + 1;
      EXPECT_EQ(r.first, next) << c.count << " over " << c.processes << ", process " << p;
      EXPECT_GE(length, 0);
      if (p == 0) longest = length;
      EXPECT_TRUE(length == longest || length == longest - 1) << c.count << " over " << c.processes;
      EXPECT_EQ(length, c.count / c.processes + (p < c.count % c.processes ? 1 : 0));
      next = r.last + 1;
    }
    EXPECT_EQ(next, c.count + 1);
  }
}

// The grid's rows dealt in turn: every row of the window to exactly one process, each
// process's rows in increasing order, the counts differing by at most one.
TEST(Dealing, GridRowsInTurnCoverEveryRowOnce) {
  struct Case {
    int ny, processes;
  };
  for (const Case c : {Case{200, 8}, Case{0, 3}, Case{2, 8}, Case{9, 1}, Case{63, 64}}) {
    tovel::GridData grid;
    grid.ny = c.ny;
    std::vector<int> owner(static_cast<std::size_t>(c.ny + 2), -1);
    int most = 0, least = c.ny + 1;
    for (int p = 0; p < c.processes; ++p) {
      const tovel::GridRows rows = tovel::GRIDROWS(grid, p, c.processes);
      most = std::max(most, rows.count);
      least = std::min(least, rows.count);
      for (int j = 0; j < rows.count; ++j) {
        const int k = rows.row(j);
        ASSERT_GE(k, 1);
        ASSERT_LE(k, c.ny + 1);
        if (j > 0) {
          EXPECT_GT(k, rows.row(j - 1));
        }
        EXPECT_EQ(owner[static_cast<std::size_t>(k)], -1) << "row " << k << " dealt twice";
        owner[static_cast<std::size_t>(k)] = p;
      }
    }
    for (int k = 1; k <= c.ny + 1; ++k) EXPECT_NE(owner[static_cast<std::size_t>(k)], -1) << "row " << k << " not dealt";
    EXPECT_LE(most - least, 1);
  }
}

#ifdef TOVEL_MPI_BIN

// Wells, circles, ellipses, a polygon inhomogeneity and an extraction ditch in uniform flow,
// with a grid and particles; converges under JACOBI as well. With four processes the ditch's
// elements, whose solves join in a chain, would be dealt to two processes.
const char* const kInclusions = R"(BASEANDTHICKNESS 0 30
CONDUCTIVITY 10
UNIFORM 0.5 0.1
REFERENCEPOINT 3000 0 25
WINDOW 0 0 20 40 30
SURFERGRIDSON
SURFERASCIIGRIDS
ATLASCONTON
SOLVEGRIDTRACK
POROSITY 0.3
TIME 5000 10
WELL w1
 -200 100 100 0.3
&
WELL w2
 250 -150 80 0.3
&
WELL w3
 100 250 60 0.3
&
CIRCULARINHOMOGENEITY c1
 -150 -200 30 60
& 3
CIRCULARINHOMOGENEITY c2
 200 150 3 50
& 3
CIRCULARINHOMOGENEITY c3
 0 0 20 40
& 3
ELLIPTICALINHOMOGENEITY e1
 -300 250 25 60 30 20
& 3
ELLIPTICALINHOMOGENEITY e2
 350 -300 4 50 25 -30
& 3
INHOMOGENEITY p
 2
 0 -350
 120 -350
 120 -250
 0 -250
& 3
EXTRACTION ditch
 -400 -400 0.002
 -300 -420 0.002
 -200 -400 0.002
 -100 -430 0.002
&
PARTICLE 380 -100 a 1
PARTICLE 380 0 b 2
PARTICLE 380 100 c 3
PARTICLE 300 200 d 4
PARTICLE 300 -250 e 5
)";

// Two canals of head-specified line sinks beside the inclusions.
const char* const kCanals = R"(HEAD canal west
 -500 -300 24
 -520 -100 24.2
 -510 100 24.4
&
HEAD canal east
 500 -300 22
 480 0 22.2
 520 300 22.4
&
)";

// A model folder, run by the serial engine or by mpirun on n processes.
struct ModelRun {
  ScratchFolder folder{false};
  EngineResult result;

  // An empty model: no tovel.dat at all.
  ModelRun(const std::string& model, int processes) {
    if (!model.empty()) writeFile(folder.path() / "tovel.dat", model);
    EngineRun run;
    run.killAfterSeconds = 120;
    run.binary = processes == 0 ? TOVEL_SERIAL_BIN : TOVEL_MPI_BIN;
    // Waiting processes yield their core: the machine may have fewer cores than processes.
    if (processes > 0)
      run.launcher = {TOVEL_MPIEXEC, "--oversubscribe", "--mca", "mpi_yield_when_idle", "1", "-np", std::to_string(processes)};
    const fs::path previous = fs::current_path();
    fs::current_path(folder.path());
    result = RunEngine(run);
    fs::current_path(previous);
  }
  fs::path file(const char* name) const { return folder.path() / name; }
  std::vector<std::string> lines(const char* name) const {
    std::vector<std::string> out;
    for (const std::string& line : readLines(file(name))) out.push_back(rtrim(line));
    return out;
  }
  std::set<std::string> files() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder.path())) names.insert(entry.path().filename().string());
    return names;
  }
};

// Open MPI refuses to start as root without being told.
class MessagePassing : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (::geteuid() == 0) {
      ::setenv("OMPI_ALLOW_RUN_AS_ROOT", "1", 1);
      ::setenv("OMPI_ALLOW_RUN_AS_ROOT_CONFIRM", "1", 1);
    }
  }
};

// The node values of a text Surfer grid (the rows after the five header lines).
std::vector<double> GridValues(const ModelRun& run, const char* name) {
  std::vector<double> values;
  const std::vector<std::string> lines = readLines(run.file(name));
  for (std::size_t k = 5; k < lines.size(); ++k) {
    std::istringstream words(lines[k]);
    double v = 0.0;
    while (words >> v) values.push_back(v);
  }
  return values;
}

// The status and phase word of the first line of debug.out.
std::string StatusOf(const ModelRun& run) {
  const std::vector<std::string> log = run.lines("debug.out");
  if (log.empty()) return "no status line";
  std::istringstream first(log.front());
  int status = 0;
  std::string word;
  first >> status >> word;
  return std::to_string(status) + " " + word;
}

int Count(const std::vector<std::string>& lines, const std::string& line) {
  return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

// Under JACOBI each pass uses only the previous pass's elements, so dealing the elements out
// changes nothing: the solution file, grids, contours, tracks, reports and the log are the
// serial engine's byte for byte. Only the progress of the grid and the particles (each
// process reports its own share) and the processor time differ. The head-line constants
// (CONSTRAINTS) are dealt out by head line; those runs stop at their iteration limit (-3).
TEST_F(MessagePassing, JacobiRunsGiveTheSerialFilesByteForByte) {
  struct Case {
    const char* name;
    std::string model;
    std::vector<int> processes;
  };
  const std::string canals = std::string(kInclusions) + kCanals + "JACOBI\nMAXIMUMSOLVEITERATIONS 25\n";
  const std::vector<Case> cases = {
      {"inclusions", std::string(kInclusions) + "JACOBI\nENDINPUT\n", {2, 4}},
      {"canals, GAUSS LOCALPOINTS", canals + "CONSTRAINTS 4 GAUSS LOCALPOINTS A1S\nENDINPUT\n", {3}},
      {"canals, PCG ALLPOINTS", canals + "CONSTRAINTS 4 PCG ALLPOINTS A1S\nENDINPUT\n", {3}},
  };
  const std::set<std::string> reported = {"console.txt", "progress.out", "starttrack.tmp", "track.tmp"};
  for (const Case& c : cases) {
    const ModelRun serial(c.model, 0);
    ASSERT_TRUE(serial.result.ran);
    const std::string status = StatusOf(serial);
    ASSERT_TRUE(status == "1 done" || status == "-3 done") << c.name << ": " << status;
    for (const int processes : c.processes) {
      SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(processes) + " processes");
      const ModelRun run(c.model, processes);
      ASSERT_TRUE(run.result.ran);
      EXPECT_EQ(run.result.exitCode, serial.result.exitCode);
      EXPECT_EQ(run.files(), serial.files());
      for (const std::string& name : serial.files()) {
        if (reported.count(name)) continue;
        EXPECT_TRUE(readFile(run.file(name.c_str())) == readFile(serial.file(name.c_str()))) << name << " differs";
      }
      // The pass records are the serial ones; "finished" ends the progress once.
      std::vector<std::string> passes, serialPasses;
      for (const std::string& line : run.lines("progress.out"))
        if (line.size() == 51) passes.push_back(line);
      for (const std::string& line : serial.lines("progress.out"))
        if (line.size() == 51) serialPasses.push_back(line);
      EXPECT_EQ(passes, serialPasses);
      EXPECT_EQ(run.lines("progress.out").back(), " finished");
      EXPECT_EQ(Count(run.lines("progress.out"), " finished"), 1);
    }
  }
}

// The river example (a meandering HEAD string between two wells) with a head grid. Its line
// sinks act on one another over the whole model: solved in Gauss-Seidel order on four
// processes, each of which sees the others' elements one pass late, the unrelaxed passes
// overshoot and grow until the solve diverges.
std::string RiverModel() {
  std::string model = readFile(fs::path(TOVEL_SOURCE_DIR) / "examples" / "river" / "tovel.dat");
  const std::string run = "SOLVEGRIDTRACK";
  const std::size_t at = model.find(run);
  if (at == std::string::npos) return {};
  model.replace(at, run.size(), "SOLVEANDGRID\nSURFERGRIDSON\nSURFERASCIIGRIDS");
  return model;
}

// In Gauss-Seidel order a process sees the elements of the others one pass late: the run
// ends as the serial one does and its heads agree within the solve's tolerance. Only
// process 0 writes: one header on the console, one closing block in the log.
TEST_F(MessagePassing, GaussSeidelRunsAgreeWithTheSerialHeads) {
  struct Case {
    const char* name;
    std::string model;
    std::size_t nodes;
  };
  const std::vector<Case> cases = {
      {"inclusions and canals", std::string(kInclusions) + kCanals + "ENDINPUT\n", 41u * 31u},
      {"river", RiverModel(), 81u * 101u},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_FALSE(c.model.empty());
    const ModelRun serial(c.model, 0);
    ASSERT_TRUE(serial.result.ran);
    ASSERT_EQ(StatusOf(serial), "1 done");
    const std::vector<double> heads = GridValues(serial, "head.grd");
    ASSERT_EQ(heads.size(), c.nodes);
    for (const int processes : {2, 4}) {
      SCOPED_TRACE(std::to_string(processes) + " processes");
      const ModelRun run(c.model, processes);
      ASSERT_TRUE(run.result.ran);
      EXPECT_EQ(run.result.exitCode, 0);
      const std::vector<std::string> log = run.lines("debug.out");
      EXPECT_EQ(StatusOf(run), "1 done");
      EXPECT_EQ(Count(log, "----DONE" + std::string(42, '-')), 1);
      EXPECT_EQ(run.lines("progress.out").back(), " finished");
      EXPECT_EQ(Count(run.lines("console.txt"), " TOVEL version 3.0"), 1);
      EXPECT_EQ(run.files(), serial.files());
      const std::vector<double> got = GridValues(run, "head.grd");
      ASSERT_EQ(got.size(), heads.size());
      double largest = 0.0;
      for (std::size_t k = 0; k < heads.size(); ++k) largest = std::max(largest, std::abs(got[k] - heads[k]));
      EXPECT_LT(largest, 1e-6);
    }
  }
}

// A run that fails ends on every process: the status line and "finished" as in the serial
// engine, also when tovel.dat is missing.
TEST_F(MessagePassing, FailingRunsEndOnEveryProcessAsTheSerialOnes) {
  const std::vector<std::string> models = {std::string(kInclusions) + "WELL broken\n 1 2\n&\nENDINPUT\n", ""};
  for (const std::string& model : models) {
    const ModelRun serial(model, 0);
    const ModelRun mpi(model, 2);
    ASSERT_TRUE(serial.result.ran);
    ASSERT_NE(StatusOf(serial), "1 done");
    ASSERT_TRUE(mpi.result.ran) << "the processes did not end";
    SCOPED_TRACE(StatusOf(serial));
    EXPECT_EQ(mpi.result.exitCode, serial.result.exitCode);
    EXPECT_EQ(StatusOf(mpi), StatusOf(serial));
    EXPECT_EQ(mpi.lines("progress.out").back(), " finished");
  }
}

#endif

}  // namespace
