// The transport phase's files on a small model whose particles move in closed form: the
// exact layouts of plotNNN.csv and tranNNN.csv, their names, and the console lines.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "output/transport.h"
#include "base/runio.h"
#include "base/status.h"
#include "base/random.h"
#include "output/transport.h"
#include "scratch.h"
#include "solvefixture.h"
#include "trackfixture.h"
#include "transportfixture.h"

namespace tovel {
namespace {

using testing_support::readLines;
using transportfixture::TransportSetup;
using transportfixture::Source;
using Lines = std::vector<std::string>;

// Pore velocity 0.2 along x, steps of 5: the particles move one cell of the 3 by 1 grid over
// x 0..3 a step. Species 1: 4 particles of 2.5 released at the start; species 2: 2 particles
// of 1 at times 0 and 5.
Store SmallModel() {
  Store s;
  trackfixture::ConfinedFlow flow;
  flow.Q0 = {1.0, 0.0};
  flow.apply(s);
  TransportSetup setup{s};
  setup.grid({0.0, 0.0}, 3.0, 1.0, 3, 1).time(15.0, 5.0).species(0.0).species(0.0);
  setup.source(Source{1, {0.5, 0.5}, 2.5, 4}).source(Source{2, {0.5, 0.5}, 1.0, 2, true, 0.0, 7.0});
  setup.plot({0.5, 0.5}).plot({2.2, 0.7}).plot({-1.0, 0.0});
  for (int k = 4; k <= 12; ++k) setup.plot({1.5, 0.5});
  setup.transect({0.5, 0.5}, {2.5, 0.5}, 3).transect({-1.0, 0.0}, {4.0, 0.0}, 2);
  return s;
}

class TransportFilesTest : public testing::Test {
 protected:
  testing_support::ScratchFolder folder_;
  solvefixture::LogCapture log_;
  RunState run_;
};

const std::string k0 = "  0.0000000000E+00,";
const std::string k1 = "  0.1000000000E+01,";
const std::string k25 = "  0.2500000000E+01,";
const std::string k5 = "  0.5000000000E+00,";

TEST_F(TransportFilesTest, PlotAndTransectFilesHaveTheirExactLayouts) {
  Store s = SmallModel();
  testing_support::writeFile("plot013.csv", "of an earlier run\n");
  testing_support::writeFile("plot001.csv", "of an earlier run\n");
  int status = 0;
  TRANSPORT(s, run_, status);
  ASSERT_EQ(status, kSuccess);
  const std::string t5 = "  0.5000000000E+01,", t10 = "  0.1000000000E+02,", t15 = "  0.1500000000E+02,";
  EXPECT_EQ(readLines("plot001.csv"), (Lines{t5 + k0 + k0, t10 + k0 + k0, t15 + k0 + k0}));
  EXPECT_EQ(readLines("plot002.csv"), (Lines{t5 + k0 + k0, t10 + k25 + k1, t15 + k0 + k1}));
  EXPECT_EQ(readLines("plot003.csv"), (Lines{t5 + k0 + k0, t10 + k0 + k0, t15 + k0 + k0})) << "outside the grid";
  EXPECT_EQ(readLines("plot012.csv"), (Lines{t5 + k25 + k1, t10 + k0 + k1, t15 + k0 + k0}));
  EXPECT_EQ(readLines("plot013.csv"), (Lines{"of an earlier run"})) << "no thirteenth plot";
  // The profiles at the end of the run: point number, x, y, distance, one value a species.
  EXPECT_EQ(readLines("tran001.csv"), (Lines{"    1," + k5 + k5 + k0 + k0 + k0,
                                             "    2,  0.1500000000E+01," + k5 + k1 + k0 + k0,
                                             "    3," + k25 + k5 + "  0.2000000000E+01," + k0 + k1}));
  EXPECT_EQ(readLines("tran002.csv"), (Lines{"    1, -0.1000000000E+01," + k0 + k0 + k0 + k0,
                                             "    2,  0.4000000000E+01," + k0 + "  0.5000000000E+01," + k0 + k0}));
  std::istringstream console(log_.console());
  std::vector<std::string> words;
  for (std::string line; std::getline(console, line);) {
    std::istringstream items(line);
    int step = 0;
    std::string a, b;
    double t = 0.0;
    items >> step >> a >> b >> t;
    EXPECT_EQ(a + " " + b, "timesteps done");
    EXPECT_EQ(t, 5.0 * step);
    words.push_back(std::to_string(step));
  }
  EXPECT_EQ(words, (std::vector<std::string>{"1", "2", "3"}));
}

// Without point sources there are no particles: every plot line holds zeros after the time.
TEST_F(TransportFilesTest, WithoutSourcesEveryConcentrationIsZero) {
  Store s = SmallModel();
  s.TRANSPORTDATA.nsources = 0;
  s.TRANSPORTDATA.settings.transect = false;
  s.TRANSPORTDATA.settings.ntt = 0;
  int status = 0;
  TRANSPORT(s, run_, status);
  ASSERT_EQ(status, kSuccess);
  for (int k = 1; k <= 12; ++k) {
    const std::string name = "plot" + std::string(k < 10 ? "00" : "0") + std::to_string(k) + ".csv";
    const Lines lines = readLines(name);
    ASSERT_EQ(lines.size(), 3u) << name;
    for (const std::string& line : lines) EXPECT_EQ(line.substr(19), k0 + k0) << name;
  }
  EXPECT_FALSE(std::filesystem::exists("tran001.csv"));
}

// A full particle list ends the phase with the capacity status; the files keep the steps done.
TEST_F(TransportFilesTest, FullParticleListEndsThePhaseWithTheStepsDoneWritten) {
  Store s = SmallModel();
  s.TRANSPORTDATA.sources(2).srcmult = maxpart / 2 + 1;
  s.TRANSPORTDATA.sources(1).srcmult = 1;
  int status = 0;
  TRANSPORT(s, run_, status);
  EXPECT_EQ(status, kCapacityExceeded);
  EXPECT_EQ(readLines("plot001.csv").size(), 1u);
  EXPECT_TRUE(readLines("tran001.csv").empty()) << "the run ended before the profiles' time";
}

}  // namespace
}  // namespace tovel
