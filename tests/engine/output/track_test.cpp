// The tracking run: the exact layouts of every track file on a small model, the runs without
// particles or output times, the captures at output times and after every sub-step, reverse
// tracking from a pumping well, and the user's stop.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

#include "formats/fortio.h"
#include "base/random.h"
#include "base/runio.h"
#include "base/status.h"
#include "modelfixture.h"
#include "output/track.h"
#include "scratch.h"
#include "stopconsole.h"
#include "trackfixture.h"

namespace tovel {
namespace {

using testing_support::readFile;
using testing_support::readLines;
using testing_support::writeFile;
using Lines = std::vector<std::string>;

const std::string kBlankPoint = "      0.00000000E+00";

void AddParticle(Store& s, complex z, const std::string& text) {
  ParticleData& d = s.PARTICLEDATA;
  const int p = ++d.npart;
  d.reserveParticle(p);
  d.xp[static_cast<std::size_t>(p)] = z.real();
  d.yp[static_cast<std::size_t>(p)] = z.imag();
  d.plabel[static_cast<std::size_t>(p)] = fio::Chars("Particle " + fio::I(p, 5) + " " + text, 100);
}

void SetTimes(Store& s, const std::vector<double>& times) {
  ParticleData& d = s.PARTICLEDATA;
  d.ntimes = static_cast<int>(times.size());
  d.reserveTime(d.ntimes);
  for (int j = 1; j <= d.ntimes; ++j) d.times[static_cast<std::size_t>(j)] = times[static_cast<std::size_t>(j - 1)];
}

void AllTrackFiles(Store& s, bool traveltime) {
  for (const int k : {kOutAtlasTracks, kOutAsciiTracks, kOutGenerateTracks}) s.OUTPUTCONTROL.flag[static_cast<std::size_t>(k)] = true;
  s.SOLVERSETTINGS.traveltime = traveltime;
}

// Uniform flow along x at a pore velocity of 0.2 and a well without discharge (it does not
// disturb the flow, but its radius captures): particle 1 and 2 move 2 length units per output
// time, particle 3 starts inside the well.
Store SmallModel() {
  Store s;
  trackfixture::ConfinedFlow flow;
  flow.Q0 = {1.0, 0.0};
  flow.apply(s);
  modelfixture::Builder{s}.well({100.0, 0.0}, 0.0, 1.0);
  AddParticle(s, {0.0, 0.0}, "first");
  AddParticle(s, {5.0, -3.0}, "");
  AddParticle(s, {100.5, 0.0}, "in the well");
  SetTimes(s, {10.0, 20.0});
  AllTrackFiles(s, true);
  return s;
}

class TrackTest : public testing::Test {
 protected:
  void SetUp() override {
    Streams().console = &console_;
    Streams().progress.open(kProgressFile, fio::Status::Unknown, true);
    Streams().log.open(kLogFile);
  }
  void TearDown() override {
    Streams().progress.close();
    Streams().log.close();
    Streams().console = nullptr;
  }
  int Track(Store& s, int status = kSuccess) {
    TRACK(s, run_, status);
    Streams().progress.close();
    Streams().log.close();
    return status;
  }
  testing_support::ScratchFolder folder_;
  std::ostringstream console_;
  RunState run_;
};

std::string Label(const std::string& text) { return "\"" + fio::Chars(text, 100) + "\"   "; }

TEST_F(TrackTest, TrackFilesHaveTheirExactLayouts) {
  Store s = SmallModel();
  ASSERT_EQ(Track(s), kSuccess);

  EXPECT_EQ(readLines("tracks.bna"),
            (Lines{Label("Particle     1 first") + "        -3",
                   kBlankPoint + kBlankPoint,
                   "      0.20000000E+01" + kBlankPoint,
                   "      0.40000000E+01" + kBlankPoint,
                   Label("Particle     2 ") + "        -3",
                   "      0.50000000E+01     -0.30000000E+01",
                   "      0.70000000E+01     -0.30000000E+01",
                   "      0.90000000E+01     -0.30000000E+01",
                   Label("Particle     3 in the well") + "        -3",
                   "      0.10050000E+03" + kBlankPoint,
                   "      0.10050000E+03" + kBlankPoint,
                   "      0.10050000E+03" + kBlankPoint}));

  const std::string v = "  0.200000E+00,  0.000000E+00,";
  EXPECT_EQ(readLines("tracks.txt"),
            (Lines{"  x,             y,             vx,            vy,            time,         particle",
                   "  0.000000E+00,  0.000000E+00," + v + "  0.000000E+00,    1",
                   "  0.200000E+01,  0.000000E+00," + v + "  0.100000E+02,    1",
                   "  0.400000E+01,  0.000000E+00," + v + "  0.200000E+02,    1",
                   "  0.500000E+01, -0.300000E+01," + v + "  0.000000E+00,    2",
                   "  0.700000E+01, -0.300000E+01," + v + "  0.100000E+02,    2",
                   "  0.900000E+01, -0.300000E+01," + v + "  0.200000E+02,    2",
                   "  0.100500E+03,  0.000000E+00," + v + "  0.000000E+00,    3",
                   "  0.100500E+03,  0.000000E+00," + v + "  0.100000E+02,    3",
                   "  0.100500E+03,  0.000000E+00," + v + "  0.200000E+02,    3"}));

  EXPECT_EQ(readLines("tracks.gen"),
            (Lines{"         1",
                   kBlankPoint + kBlankPoint + kBlankPoint,
                   "      0.20000000E+01" + kBlankPoint + "      0.10000000E+02",
                   "      0.40000000E+01" + kBlankPoint + "      0.20000000E+02",
                   "END",
                   "         2",
                   "      0.50000000E+01     -0.30000000E+01" + kBlankPoint,
                   "      0.70000000E+01     -0.30000000E+01      0.10000000E+02",
                   "      0.90000000E+01     -0.30000000E+01      0.20000000E+02",
                   "END",
                   "         3",
                   "      0.10050000E+03" + kBlankPoint + kBlankPoint,
                   "      0.10050000E+03" + kBlankPoint + "      0.10000000E+02",
                   "      0.10050000E+03" + kBlankPoint + "      0.20000000E+02",
                   "END",
                   "END"}));

  // The particle in the well is caught in its first sub-step: Lmin/V = (2/100/100)/0.2.
  // A particle never captured shows 1e300, whose exponent takes the letter's place.
  EXPECT_EQ(readLines("ttime.dat"),
            (Lines{"              1  0.000000E+00  0.000000E+00  0.400000E+01  0.000000E+00  0.100000+301",
                   "              2  0.500000E+01 -0.300000E+01  0.900000E+01 -0.300000E+01  0.100000+301",
                   "              3  0.100500E+03  0.000000E+00  0.100500E+03  0.000000E+00  0.100000E-02"}));
  EXPECT_EQ(*fio::ToDouble("0.100000+301"), 1e300);

  EXPECT_EQ(readLines("tracks.tmp"), (Lines{"              2              3"}));

  const Lines covar = readLines("lagrangecovar.dat");
  ASSERT_EQ(covar.size(), 3u * 106);
  const std::string four(4 * 13, ' '), zero4 = "   0.0000E+00   0.0000E+00   0.0000E+00   0.0000E+00";
  const std::string zero3 = "   0.0000E+00   0.0000E+00   0.0000E+00";
  for (int p = 0; p < 3; ++p) {
    const auto b = covar.begin() + 106 * p;
    EXPECT_EQ(Lines(b, b + 6), (Lines{" ", "  particle " + fio::I(p + 1, 12), zero4, zero4, " ", zero3}));
    EXPECT_TRUE(std::all_of(b + 6, b + 106, [&](const std::string& l) { return l == zero3; }));
  }

  // Progress: one (2I6) record per particle before it is tracked; the console line; the
  // small progress files.
  EXPECT_EQ(readLines(kProgressFile), (Lines{"     1     3", "     2     3", "     3     3"}));
  EXPECT_NE(console_.str().find(" at particle           2 of           3\n"), std::string::npos);
  EXPECT_EQ(readLines("track.tmp"), (Lines{"            3           3           3"}));
  const Lines start = readLines("starttrack.tmp");
  ASSERT_EQ(start.size(), 1u);
  std::vector<double> seconds;
  EXPECT_EQ(start[0].substr(0, 11), " starttrack");
  EXPECT_TRUE(fio::ParseList(start[0].substr(11), seconds));
  EXPECT_EQ(seconds.size(), 1u);
  EXPECT_TRUE(std::filesystem::exists("tracking.tmp"));
  EXPECT_EQ(std::filesystem::file_size("tracking.tmp"), 0u);

  // The particles stand at their last positions.
  EXPECT_NEAR(s.PARTICLEDATA.xp[1], 4.0, 1e-12);
  EXPECT_NEAR(s.PARTICLEDATA.xp[2], 9.0, 1e-12);
  EXPECT_EQ(s.PARTICLEDATA.xp[3], 100.5);
}

TEST_F(TrackTest, SwitchesSelectTheFiles) {
  Store s = SmallModel();
  s.OUTPUTCONTROL.flag[kOutAsciiTracks] = s.OUTPUTCONTROL.flag[kOutGenerateTracks] = false;
  s.SOLVERSETTINGS.traveltime = false;
  ASSERT_EQ(Track(s), kSuccess);
  for (const char* name : {"tracks.txt", "tracks.tmp", "tracks.gen", "ttime.dat"})
    EXPECT_FALSE(std::filesystem::exists(name)) << name;
  EXPECT_EQ(readLines("tracks.bna").size(), 12u);
  EXPECT_EQ(readLines("lagrangecovar.dat").size(), 3u * 106);
}

TEST_F(TrackTest, RunsWithoutParticlesOrOutputTimes) {
  {
    Store s = SmallModel();
    s.PARTICLEDATA.npart = 0;
    ASSERT_EQ(Track(s), kSuccess);
    EXPECT_EQ(readLines("tracks.tmp"), (Lines{"              2              0"}));
    EXPECT_EQ(readLines("tracks.txt").size(), 1u);
    EXPECT_EQ(readLines("tracks.gen"), (Lines{"END"}));
    for (const char* name : {"tracks.bna", "lagrangecovar.dat", "ttime.dat"}) {
      EXPECT_TRUE(std::filesystem::exists(name)) << name;
      EXPECT_EQ(std::filesystem::file_size(name), 0u) << name;
    }
  }
  SetUp();
  {
    Store s = SmallModel();
    SetTimes(s, {});
    ASSERT_EQ(Track(s), kSuccess);
    const Lines bna = readLines("tracks.bna");
    ASSERT_EQ(bna.size(), 6u);
    EXPECT_EQ(bna[0].substr(105), "        -1");
    EXPECT_EQ(bna[1], kBlankPoint + kBlankPoint);
    for (const std::string& row : readLines("ttime.dat")) EXPECT_EQ(row.substr(71), "  0.100000+301");
  }
}

// Without the travel-time switch sink lines and closed strings are tested at output times
// only; with it after every sub-step.
TEST_F(TrackTest, ClosedStringsCaptureAtOutputTimesOrAfterEverySubStep) {
  for (const bool traveltime : {false, true}) {
    SCOPED_TRACE(traveltime);
    SetUp();
    Store s;
    trackfixture::ConfinedFlow flow;
    flow.Q0 = {1.0, 0.0};
    flow.apply(s);
    // A closed HEAD string of zero strength round the start: it takes no water.
    modelfixture::Builder{s}.string(kHead, modelfixture::Square({-10.0, -10.0}, 20.0), true);
    AddParticle(s, {0.0, 0.0}, "inside");
    SetTimes(s, {10.0, 20.0, 30.0});
    AllTrackFiles(s, traveltime);
    ASSERT_EQ(Track(s), kSuccess);
    std::vector<double> x;
    for (const std::string& row : readLines("tracks.txt")) {
      std::vector<double> values;
      if (fio::ParseList(row, values)) x.push_back(values[0]);
    }
    ASSERT_EQ(x.size(), 4u);
    if (!traveltime) {
      EXPECT_EQ(x, (std::vector<double>{0.0, 2.0, 2.0, 2.0}));  // caught at the first output time
    } else {
      // Caught after the first sub-step, of Lmin/V = (20/100/100)/0.2 = 0.01: at x = Lmin.
      EXPECT_EQ(x[1], 0.002);
      EXPECT_EQ(x[3], x[1]);
      const Lines times = readLines("ttime.dat");
      ASSERT_EQ(times.size(), 1u);
      EXPECT_EQ(times[0].substr(71), "  0.100000E-01");
    }
  }
}

// Reverse tracking from the ring of particles round a pumping well in uniform flow (as
// CAPTUREZONE places them): the well does not capture them, and their paths trace the
// capture zone, within Q/(2 Q0) of the axis and upstream of the well.
TEST_F(TrackTest, ReverseTrackingFromAPumpingWellTracesItsCaptureZone) {
  Store s;
  trackfixture::ConfinedFlow flow;
  flow.Q0 = {1.0, 0.0};
  flow.apply(s);
  const double Q = 200.0, rw = 0.3;
  modelfixture::Builder{s}.well({0.0, 0.0}, Q, rw);
  for (int k = 1; k <= 12; ++k) AddParticle(s, std::polar(rw * 1.0001, 2.0 * trackfixture::kPi * (k - 0.5) / 12), "");
  s.PARTICLEDATA.direction = -1.0;
  SetTimes(s, {2000.0, 4000.0});
  AllTrackFiles(s, true);
  ASSERT_EQ(Track(s), kSuccess);
  const Lines times = readLines("ttime.dat");
  ASSERT_EQ(times.size(), 12u);
  for (const std::string& row : times) EXPECT_EQ(row.substr(71), "  0.100000+301") << row;
  for (int i = 1; i <= 12; ++i) {
    const double x = s.PARTICLEDATA.xp[static_cast<std::size_t>(i)], y = s.PARTICLEDATA.yp[static_cast<std::size_t>(i)];
    EXPECT_LT(std::abs(y), Q / (2.0 * flow.Q0.real())) << i;
    EXPECT_LT(x, -200.0) << i;
  }
}

TEST_F(TrackTest, StopFileAtTheStartLeavesEverythingAsItWas) {
  Store s = SmallModel();
  writeFile(kStopFile, "");
  EXPECT_EQ(Track(s, kMaxIterations), kMaxIterations);
  EXPECT_TRUE(s.run(kRunUserStop));
  EXPECT_FALSE(std::filesystem::exists(kStopFile));
  for (const char* name : {"tracks.bna", "tracks.txt", "tracks.gen", "ttime.dat", "lagrangecovar.dat", "track.tmp"})
    EXPECT_FALSE(std::filesystem::exists(name)) << name;
}

// A stop noticed after a particle ends the run without writing track files: the complete
// files of the earlier run stay, and the log says so.
TEST_F(TrackTest, StopDuringTrackingKeepsTheEarlierFiles) {
  const std::vector<const char*> files{"tracks.bna", "tracks.txt", "tracks.gen", "ttime.dat", "tracks.tmp",
                                       "lagrangecovar.dat"};
  for (const char* name : files) writeFile(name, std::string("earlier ") + name + "\n");
  Store s = SmallModel();
  stopconsole::StopWhenShown buffer("at particle           2");
  std::ostream console(&buffer);
  Streams().console = &console;
  ASSERT_EQ(Track(s), kSuccess);
  ASSERT_TRUE(buffer.fired());
  EXPECT_TRUE(s.run(kRunUserStop));
  EXPECT_FALSE(std::filesystem::exists(kStopFile));
  for (const char* name : files) EXPECT_EQ(readFile(name), std::string("earlier ") + name + "\n") << name;
  EXPECT_EQ(readLines(kProgressFile), (Lines{"     1     3", "     2     3"}));
  const std::string log = readFile(kLogFile);
  EXPECT_NE(log.find("The particle tracking was stopped by the user after particle           2 of           3;"
                     " no track files were written."),
            std::string::npos)
      << log;
  // Particles 1 and 2 were moved, particle 3 was not.
  EXPECT_NEAR(s.PARTICLEDATA.xp[2], 9.0, 1e-12);
  EXPECT_EQ(s.PARTICLEDATA.xp[3], 100.5);
}

TEST_F(TrackTest, RandomNumberErrorFailsTheRun) {
  Store s = SmallModel();
  s.SOLVECONTROL.seed = -3;
  EXPECT_EQ(Track(s), kInconsistentInput);
  EXPECT_FALSE(std::filesystem::exists("tracks.bna"));
  EXPECT_NE(readFile(kLogFile).find("could not be tracked"), std::string::npos);
}

}  // namespace
}  // namespace tovel
