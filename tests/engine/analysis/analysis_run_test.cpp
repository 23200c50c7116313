// The analyses through the main program: a tracking run followed by the plume analysis, field
// statistics runs on a homogeneous aquifer and on random fields of circles, and the refusal
// of a velocity file that this run did not write.
#include <cmath>
#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "base/runio.h"
#include "base/status.h"
#include "driver/driver.h"
#include "plumefixture.h"
#include "scratch.h"

namespace tovel {
namespace {

using plumefixture::Numbers;
using testing::HasSubstr;
using testing_support::readFile;
using testing_support::readLines;
using testing_support::rtrim;
using testing_support::ScratchFolder;
using testing_support::writeFile;

struct EngineRun {
  int status = 0;
  std::vector<std::string> log, progress;
  std::string console;
};

EngineRun Engine(const std::string& input) {
  writeFile("tovel.dat", input);
  EngineRun r;
  std::ostringstream console;
  std::ostream* saved = Streams().console;
  Streams().console = &console;
  r.status = TOVEL();
  Streams().console = saved;
  r.console = console.str();
  for (const std::string& line : readLines(kLogFile)) r.log.push_back(rtrim(line));
  for (const std::string& line : readLines(kProgressFile)) r.progress.push_back(rtrim(line));
  return r;
}

// Confined flow of Qx0 = 1 through an aquifer of K = 10, H = 10, porosity 0.25: the pore
// velocity is 0.4.
const std::string kAquifer =
    "BASEANDTHICKNESS 0 10\nCONDUCTIVITY 10\nPOROSITY 0.25\nUNIFORM 1 0\nREFERENCEPOINT 1000 0 50\n";

TEST(AnalysisRuns, TrackingRunFollowedByThePlumeAnalysis) {
  ScratchFolder folder;
  // 200 particles on a line across the flow, spreading with D = 0.01 over 100 output times
  // to t = 50; the representative size 1.
  writeFile("size.tmp", " 1.0\n");
  writeFile("analyze.dat", "2\n5\n10\n0 5 10\n20\n0 0.5 1e4 -100 100\n");
  const EngineRun r = Engine(kAquifer + "SOLVEANDTRACK\nTWEXANALYZE\nASCIITRACKON\nTWEXDIFUSIVITY 0.01\n"
                                        "BOXPARTICLES 0 0 -5 5 1 200\nTIME 50 100\nENDINPUT\n");
  ASSERT_EQ(r.status, kSuccess) << testing::PrintToString(r.log);
  EXPECT_EQ(r.progress.back(), " finished");
  EXPECT_THAT(r.log.front(), HasSubstr("1 done"));
  const std::vector<std::string> velocity = readLines("analyze.tmp");
  ASSERT_EQ(velocity.size(), 1u);
  EXPECT_NEAR(Numbers(velocity[0]).at(0), 0.4, 0.01);
  // The random walk of variance 2 D t: dispersivity D/(U s) = 0.025.
  int reported = 0;
  for (const std::string& line : r.log)
    if (line.rfind(" dimensionless dispersivity:", 0) == 0) {
      EXPECT_NEAR(Numbers(line.substr(28)).at(0), 0.025, 0.01);
      ++reported;
    }
  EXPECT_EQ(reported, 1);
  EXPECT_EQ(readLines("Track.dat").size(), 101u);
}

const std::string kFieldSettings = "0 100 0 50 20 10\n0 100 0 50 1 25\n";

TEST(AnalysisRuns, FieldStatisticsRun) {
  ScratchFolder folder;
  writeFile("histogram.dat", kFieldSettings);
  writeFile("analyze.tmp", " 0.4\n");
  writeFile("size.tmp", " 2.0\n");
  const EngineRun r = Engine(kAquifer + "SOLVEONLY\nTWEXHISTOGRAM\nENDINPUT\n");
  ASSERT_EQ(r.status, kSuccess) << testing::PrintToString(r.log);
  EXPECT_EQ(r.progress.back(), " finished");
  EXPECT_THAT(r.log.front(), HasSubstr("1 done"));
  EXPECT_THAT(r.console, HasSubstr(" Computing Histogram"));
  // Head gradient -Qx0/(K H); seepage velocity over U: 0.4/0.4.
  EXPECT_NEAR(Numbers(readLines("gradient.tmp").at(0)).at(0), -0.01, 1e-7);
  EXPECT_NEAR(Numbers(readLines("covarvxx.dat").at(1)).at(0), 1.0, 1e-6);
}

// Field statistics after the plume analysis of an earlier run take its velocity file.
TEST(AnalysisRuns, VelocityFileOfAnEarlierRunIsRead) {
  ScratchFolder folder;
  writeFile("histogram.dat", kFieldSettings);
  writeFile("analyze.tmp", " 0.4\n");
  writeFile("size.tmp", " 2.0\n");
  const EngineRun r = Engine(kAquifer + "SOLVEONLY\nTWEXHISTOGRAM\nENDINPUT\n");
  ASSERT_EQ(r.status, kSuccess) << testing::PrintToString(r.log);
  EXPECT_THAT(r.log, testing::Contains(HasSubstr("read from analyze.tmp")));
  EXPECT_NEAR(Numbers(readLines("covarvxx.dat").at(1)).at(0), 1.0, 1e-6);
  // Without it the phase stops.
  std::filesystem::remove("analyze.tmp");
  const EngineRun missing = Engine(kAquifer + "SOLVEONLY\nTWEXHISTOGRAM\nENDINPUT\n");
  EXPECT_EQ(missing.status, kAnalysisFileMissing);
  EXPECT_EQ(missing.log.front(), "           -5 histogram");
  EXPECT_THAT(missing.log, testing::Contains(" analyze.tmp does not exist"));
  EXPECT_THAT(missing.log, testing::Contains("computing the histogram."));
  EXPECT_EQ(missing.progress.back(), " finished");
}

// A random field of circles: the variances of the head fluctuation and of the velocity grow
// with the spread of ln K; the same seed gives the same files.
TEST(AnalysisRuns, RandomFieldOfCircles) {
  ScratchFolder folder;
  writeFile("histogram.dat", "5 45 5 45 16 10\n5 45 5 45 1 20\n");
  writeFile("analyze.tmp", " 0.4\n");
  const auto field = [](double sigma) {
    return kAquifer + "PRECISION 2\nDUMM 17\nSOLVEONLY\nTWEXHISTOGRAM\nBOXOFCIRCLES\n 0 50 0 50 2.3 " + std::to_string(sigma) +
           " 0.01 2.5 0.5 40\n&\nENDINPUT\n";
  };
  std::vector<double> headVariance, velocityVariance;
  std::map<std::string, std::string> first;
  const char* files[] = {"covarhcx.dat", "covarvxx.dat", "variohhx.dat", "pdfvx.dat", "headvar.dat", "covarsxvxy.dat"};
  for (const double sigma : {0.2, 0.6, 1.2}) {
    const EngineRun r = Engine(field(sigma));
    ASSERT_EQ(r.status, kSuccess) << sigma << testing::PrintToString(r.log);
    EXPECT_EQ(r.progress.back(), " finished");
    headVariance.push_back(Numbers(readLines("variohhx.dat").at(1)).at(1));
    velocityVariance.push_back(Numbers(readLines("covarvxx.dat").at(1)).at(1));
    if (sigma == 0.6)
      for (const char* f : files) first[f] = readFile(f);
    // Spread densities integrate to 1: the lattice's and each section's.
    for (const char* f : {"pdfhc.dat", "pdfvx.dat", "pdfsxvx.dat", "pdfsyhc.dat"}) {
      const std::vector<std::string> lines = readLines(f);
      const bool sections = std::string(f).rfind("pdfs", 0) == 0;
      const std::size_t block = sections ? 12 : 10, offset = sections ? 2 : 0;
      for (std::size_t b = 0; b < lines.size(); b += block) {
        const double w = Numbers(lines[b + offset + 1]).at(0) - Numbers(lines[b + offset]).at(0);
        double integral = 0.0;
        for (std::size_t c = 0; c < 10; ++c) integral += Numbers(lines[b + offset + c]).at(1) * w;
        EXPECT_NEAR(integral, 1.0, 1e-9) << f << " block " << b / block;
      }
    }
  }
  EXPECT_GT(headVariance[0], 0.0);
  EXPECT_LT(headVariance[0], headVariance[1]);
  EXPECT_LT(headVariance[1], headVariance[2]);
  EXPECT_GT(velocityVariance[0], 0.0);
  EXPECT_LT(velocityVariance[0], velocityVariance[1]);
  EXPECT_LT(velocityVariance[1], velocityVariance[2]);
  ASSERT_EQ(Engine(field(0.6)).status, kSuccess);
  for (const char* f : files) EXPECT_EQ(readFile(f), first[f]) << f;
}

}  // namespace
}  // namespace tovel
