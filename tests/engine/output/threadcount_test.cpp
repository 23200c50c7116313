// Grids and tracks computed on several threads are those of the serial engine: every file of
// a run is byte for byte the same with 1, 2, 3 and 8 threads (models with wells, line
// elements, polygonal and circular inhomogeneities and an area sink; forward and reverse
// tracing, random walks, a random-number error), through the library and through the
// program with TOVEL_THREADS; the random-walk generator is left as the serial run leaves it;
// the draws of a particle that a zero displacement's sign could change are made for real.
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <limits>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/random.h"
#include "base/runio.h"
#include "base/status.h"
#include "base/threads.h"
#include "driver/driver.h"
#include "engineprocess.h"
#include "output/move.h"
#include "output/track.h"
#include "scratch.h"
#include "trackfixture.h"

namespace {

using namespace tovel;
using testing_support::readFile;
using testing_support::ScratchFolder;
using Files = std::map<std::string, std::string>;

const std::string kAquifer =
    "BASEANDTHICKNESS 0 30\nCONDUCTIVITY 10\nUNIFORM 0.3 0.05\nREFERENCEPOINT 2000 0 25\nPRECISION 2\n"
    "POROSITY 0.3\n";

// A river, two pumping wells and an injection well, a polygonal and a circular
// inhomogeneity and an area sink.
const std::string kElements =
    "HEAD river\n -300 -300 22\n -280 -100 21.5\n -310 100 21\n -290 300 20.5\n&\n"
    "WELL north\n 100 120 150 0.3\n&\nWELL south\n 50 -150 80 0.3\n&\nWELL injection\n -150 0 -40 0.3\n&\n"
    "INHOMOGENEITY clay\n 2\n 0 -60\n 120 -60\n 120 40\n 0 40\n& 3\n"
    "CIRCULARINHOMOGENEITY gravel\n -100 180 40 50\n&\n"
    "AREASINK recharge\n 150 -250\n 280 -250\n 280 -100\n 150 -100\n&\n 215 -175 -0.001\n&\n";

const std::string kParticles =
    "PARTICLE 250 200 a\nPARTICLE 250 100 b\nPARTICLE 250 0 c\nPARTICLE 250 -100 d\nPARTICLE 250 -200 e\n"
    "PARTICLE 200 -180 f\nPARTICLE 60 0 g\nPARTICLE -60 180 h\nPARTICLE -140 5 i\nPARTICLE 110 130 j\n";

const std::string kTrackFiles = "ASCIITRACKON\nATLASTRACKON\nARCINFOGENERATETRACKON\n";

// Every file the run left in the folder but starttrack.tmp, which holds the processor time.
Files FolderFiles(const std::filesystem::path& folder) {
  Files files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name != "starttrack.tmp") files[name] = readFile(entry.path());
  }
  return files;
}

// The files of the program's run of the input with the given thread count, in a folder of its own.
Files RunWithThreads(const std::string& input, int threads) {
  ScratchFolder folder;
  testing_support::writeFile(kInputFile, input);
  std::ostringstream console;
  Streams().console = &console;
  SetThreadCount(threads);
  TOVEL();
  SetThreadCount(0);
  Streams().console = nullptr;
  return FolderFiles(folder.path());
}

void ExpectSameFiles(const Files& serial, const Files& parallel, const std::string& what) {
  std::vector<std::string> names, otherNames;
  for (const auto& [name, text] : serial) names.push_back(name);
  for (const auto& [name, text] : parallel) otherNames.push_back(name);
  EXPECT_EQ(otherNames, names) << what;
  for (const auto& [name, text] : serial) {
    const auto other = parallel.find(name);
    if (other == parallel.end()) continue;
    EXPECT_TRUE(other->second == text) << what << ": " << name << " differs";
  }
}

struct ModelCase {
  const char* name;
  std::string input;
  std::vector<std::string> expected;  // files the run must write
};

TEST(ThreadCount, EveryFileOfARunIsTheSameForAnyThreadCount) {
  const std::vector<ModelCase> cases{
      {"grid and tracks",
       kAquifer + "SOLVEGRIDTRACK\nWINDOW 0 0 10 60 50\nTIME 4000 12\nSURFERGRIDSON\nARCINFOGRIDSASCIION\n" +
           kTrackFiles + kElements + kParticles + "ENDINPUT\n",
       {"head.grd", "stream.grd", "Qx.grd", "Qy.grd", "leakage.grd", "head.asc", "tracks.txt", "tracks.bna",
        "tracks.gen"}},
      {"reverse tracing with travel-time captures",
       kAquifer + "SOLVEANDTRACK\nREVERSETRACING\nTRAVELTIME\nTIME 6000 15\n" + kTrackFiles + kElements +
           kParticles + "ENDINPUT\n",
       {"tracks.txt"}},
      {"random walk (kept serial)",
       kAquifer + "SOLVEANDTRACK\nTWEXDIFUSIVITY 0.5\nDUMM 12345\nTIME 3000 10\n" + kTrackFiles + kElements +
           kParticles + "ENDINPUT\n",
       {"tracks.txt"}},
      {"no random walk, the run-time generator",
       kAquifer + "SOLVEANDTRACK\nDUMM 12345\nTIME 3000 10\n" + kTrackFiles + kElements + kParticles +
           "ENDINPUT\n",
       {"tracks.txt"}},
      {"a seed that gives no random numbers",
       kAquifer + "SOLVEANDTRACK\nDUMM -5\nTIME 3000 10\n" + kTrackFiles + kElements + kParticles + "ENDINPUT\n",
       {"debug.out"}},
      {"particles on x = -0 in reverse tracing",
       "BASEANDTHICKNESS 0 30\nCONDUCTIVITY 10\nUNIFORM 0 0.3\nREFERENCEPOINT 0 1000 25\nPOROSITY 0.3\n"
       "SOLVEANDTRACK\nREVERSETRACING\nTIME 400 4\nASCIITRACKON\n"
       "PARTICLE -0 0 a\nPARTICLE -0 10 b\nPARTICLE 0 20 c\nPARTICLE -0 30 d\nENDINPUT\n",
       {"tracks.txt"}},
  };
  for (const ModelCase& c : cases) {
    const Files serial = RunWithThreads(c.input, 1);
    for (const std::string& name : c.expected) {
      const auto file = serial.find(name);
      ASSERT_NE(file, serial.end()) << c.name << ": no " << name;
      EXPECT_FALSE(file->second.empty()) << c.name << ": " << name;
    }
    for (const int threads : {2, 3, 8})
      ExpectSameFiles(serial, RunWithThreads(c.input, threads), std::string(c.name) + ", " + std::to_string(threads) + " threads");
  }
}

TEST(ThreadCount, RandomErrorOfTrackingIsReportedAsInTheSerialRun) {
  const Files parallel = RunWithThreads(
      kAquifer + "SOLVEANDTRACK\nDUMM -5\nTIME 3000 10\n" + kTrackFiles + kElements + kParticles + "ENDINPUT\n", 8);
  const std::string log = parallel.at("debug.out");
  EXPECT_NE(log.find(" particle           1 could not be tracked"), std::string::npos) << log;
  EXPECT_EQ(parallel.count("tracks.txt"), 0u);
}

// A tracking run without random walk leaves the generator and the seed as the serial run
// does, so that what draws after it draws the same numbers.
TEST(ThreadCount, TrackingLeavesTheGeneratorAsTheSerialRun) {
  for (const int seed : {1, 12345}) {
    std::vector<double> next;
    std::vector<int> seeds;
    for (const int threads : {1, 8}) {
      ScratchFolder folder;
      std::ostringstream console;
      Streams().console = &console;
      Store store;
      RunState run;
      ASSERT_EQ(trackfixture::ReadAndSolve(store, run,
                                           kAquifer + "DUMM " + std::to_string(seed) + "\nTIME 3000 10\n" + kElements +
                                               kParticles + "ENDINPUT\n"),
                kSuccess);
      SetThreadCount(threads);
      int status = kSuccess;
      TRACK(store, run, status);
      SetThreadCount(0);
      Streams().console = nullptr;
      ASSERT_EQ(status, kSuccess);
      seeds.push_back(store.SOLVECONTROL.seed);
      int draw = kSuccess;
      next.push_back(RAN1(run.random, store.SOLVECONTROL.seed, draw));
      ASSERT_EQ(draw, kSuccess);
    }
    EXPECT_EQ(seeds[1], seeds[0]) << seed;
    EXPECT_EQ(next[1], next[0]) << seed;
  }
}

// Counted draws give the zero displacement of a zero diffusivity; a coordinate of -0 would
// take the draw's sign, so such a displacement marks the particle for drawing.
TEST(RandomWalk, CountedDrawsAndTheirSignOfZero) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double s;
    complex z;
    bool dependent;
  };
  const std::vector<Case> cases{
      {0.0, {3.0, -2.0}, false}, {0.0, {0.0, 5.0}, false}, {0.0, {-0.0, 5.0}, true},
      {0.0, {1.0, -0.0}, true},  {-0.0, {-0.0, 1.0}, true}, {nan, {-0.0, 1.0}, false},
  };
  for (const Case& c : cases) {
    RandomWalk walk;
    complex z = c.z;
    int status = 0;
    EXPECT_TRUE(walk.displace(c.s, z, status));
    EXPECT_EQ(status, kSuccess);
    EXPECT_EQ(walk.counted(), 1);
    EXPECT_EQ(walk.drawDependent(), c.dependent) << c.z;
    if (std::isnan(c.s)) {
      EXPECT_TRUE(std::isnan(z.real()) && std::isnan(z.imag()));
    } else {
      EXPECT_EQ(z, c.z);
    }
  }
  RandomWalk walk;
  complex z(1.0, 1.0);
  int status = 0;
  EXPECT_THROW(walk.displace(0.1, z, status), std::logic_error);  // a real walk cannot be counted
}

TEST(RandomWalk, CountedDrawsAreTheDrawsOfTheSerialWalk) {
  RANDOMSTATE drawn, counted;
  int drawnSeed = 12345, countedSeed = 12345, status = 0;
  RandomWalk walk(drawn, drawnSeed);
  complex z(1.0, 2.0);
  for (int k = 0; k < 7; ++k) ASSERT_TRUE(walk.displace(0.0, z, status));
  ASSERT_TRUE(DrawCounted(counted, countedSeed, 7, status));
  EXPECT_EQ(countedSeed, drawnSeed);
  EXPECT_EQ(RAN1(counted, countedSeed, status), RAN1(drawn, drawnSeed, status));
  int bad = -5;
  EXPECT_FALSE(DrawCounted(counted, bad, 1, status));
  EXPECT_EQ(status, kRandomError);
}

// The program reads TOVEL_THREADS; a value that is no thread count is named on the console
// and in the log, and the run goes on with every core.
TEST(ThreadCount, ProgramReadsTheVariable) {
  if (testing_support::EngineBinary().empty()) GTEST_SKIP() << "TOVEL_BIN not set";
  const std::string input = kAquifer + "SOLVEGRIDTRACK\nWINDOW 0 0 10 40 30\nTIME 3000 8\nSURFERGRIDSON\n" +
                            kTrackFiles + kElements + kParticles + "ENDINPUT\n";
  const char* before = std::getenv(kThreadsVariable);
  const std::string saved = before ? before : "";
  std::map<std::string, Files> runs;
  std::map<std::string, std::string> consoles;
  for (const std::string value : {"1", "3", "lots"}) {
    ScratchFolder folder;
    testing_support::writeFile(kInputFile, input);
    setenv(kThreadsVariable, value.c_str(), 1);
    const testing_support::EngineResult result = testing_support::RunEngine();
    ASSERT_TRUE(result.ran) << value;
    EXPECT_EQ(result.exitCode, 0) << value;
    consoles[value] = readFile("console.txt");
    std::filesystem::remove("console.txt");
    runs[value] = FolderFiles(folder.path());
  }
  if (before)
    setenv(kThreadsVariable, saved.c_str(), 1);
  else
    unsetenv(kThreadsVariable);
  ASSERT_EQ(runs["1"].count("head.grd"), 1u);
  ASSERT_EQ(runs["1"].count("tracks.txt"), 1u);
  ExpectSameFiles(runs["1"], runs["3"], "TOVEL_THREADS=3");
  const std::string warning = "Warning: TOVEL_THREADS=\"lots\" is not a number of threads";
  EXPECT_NE(consoles["lots"].find(warning), std::string::npos) << consoles["lots"];
  EXPECT_NE(runs["lots"]["debug.out"].find(warning), std::string::npos);
  EXPECT_EQ(consoles["1"].find("Warning: TOVEL_THREADS"), std::string::npos);
  EXPECT_EQ(runs["lots"]["head.grd"], runs["1"]["head.grd"]);
  EXPECT_EQ(runs["lots"]["tracks.txt"], runs["1"]["tracks.txt"]);
}

}  // namespace
