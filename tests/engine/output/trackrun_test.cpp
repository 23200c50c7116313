// The tracking road of the main program, end to end: a model file with particles and no
// run-mode words solves, grids and tracks; a user stop during the tracking keeps the earlier
// track files and ends with the STOP block; the README example through the engine program.
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "base/random.h"
#include "base/runio.h"
#include "base/status.h"
#include "driver/driver.h"
#include "examplerun.h"
#include "scratch.h"
#include "stopconsole.h"
#include "trackfixture.h"
#include "wellflow.h"

namespace {

using namespace tovel;
using testing_support::readFile;
using testing_support::readLines;
using testing_support::rtrim;
using Lines = std::vector<std::string>;

Lines Trimmed(const std::string& file) {
  Lines out;
  for (const std::string& l : readLines(file)) out.push_back(rtrim(l));
  return out;
}

// The words of progress.out, each data record shown as "#".
Lines ProgressShape() {
  Lines shape;
  for (const std::string& l : Trimmed(kProgressFile)) {
    const std::string s = l.size() > 1 && l[0] == ' ' && std::isalpha(static_cast<unsigned char>(l[1])) ? l : "#";
    if (s == "#" && !shape.empty() && shape.back() == "#") continue;
    shape.push_back(s);
  }
  return shape;
}

bool Has(const Lines& lines, const std::string& text) {
  return std::find(lines.begin(), lines.end(), text) != lines.end();
}

class TrackRunTest : public trackfixture::TrackingTest {
 protected:
  // The well in uniform flow with three particles upstream of the well and two output times.
  void WriteModel(const std::string& run, const std::string& time = "TIME 200 2\n") {
    testing_support::writeFile(kInputFile, run + model_.input() + "WINDOW 20 10 0.5 100 50\nPOROSITY 0.3\n" +
                                               "REFERENCEPOINT 60 55 " + std::to_string(model_.head(60.0, 55.0)) +
                                               "\nPARTICLE -30 10 west\nPARTICLE -30 0\nPARTICLE 10 -20\n" + time +
                                               "ASCIITRACKON\nENDINPUT\n");
  }
  wellflow::Model model_;
};

TEST_F(TrackRunTest, ModelWithParticlesSolvesGridsAndTracks) {
  WriteModel("");
  ASSERT_EQ(TOVEL(), kSuccess);
  EXPECT_EQ(ProgressShape(), (Lines{" solve", "#", " done", " grid", "#", " done", " track", "#", " done", " finished"}));
  const Lines progress = Trimmed(kProgressFile);
  const auto track = std::find(progress.begin(), progress.end(), " track");
  ASSERT_NE(track, progress.end());
  EXPECT_EQ(Lines(track + 1, track + 4), (Lines{"     1     3", "     2     3", "     3     3"}));
  const Lines log = Trimmed(kLogFile);
  ASSERT_FALSE(log.empty());
  std::istringstream first(log.front());
  int status = 0;
  std::string word;
  first >> status >> word;
  EXPECT_EQ(status, kSuccess);
  EXPECT_EQ(word, "done");
  EXPECT_TRUE(Has(log, "----DONE" + std::string(42, '-')));
  EXPECT_NE(console_.str().find(" Particle Tracking"), std::string::npos);
  const Lines bna = readLines("tracks.bna");
  ASSERT_EQ(bna.size(), 3u * 4);
  EXPECT_EQ(bna[0].substr(0, 21), "\"Particle     1 west ");
  EXPECT_EQ(readLines("tracks.txt").size(), 1u + 3 * 3);
  EXPECT_TRUE(std::filesystem::exists("head.grd"));
}

// The stop is noticed after the second of three particles: no track file is touched, the
// phase ends with "done" and the run with the STOP block.
TEST_F(TrackRunTest, UserStopDuringTrackingKeepsTheEarlierFilesAndIsReported) {
  WriteModel("SOLVEANDTRACK\n");
  ASSERT_EQ(TOVEL(), kSuccess);
  std::map<std::string, std::string> earlier;
  for (const char* name : {"tracks.bna", "tracks.txt", "tracks.tmp", "lagrangecovar.dat"}) earlier[name] = readFile(name);

  stopconsole::StopWhenShown buffer("at particle           2");
  std::ostream console(&buffer);
  Streams().console = &console;
  WriteModel("SOLVEANDTRACK\n", "TIME 300 2\n");  // complete files would differ
  const int status = TOVEL();
  Streams().console = &console_;
  ASSERT_TRUE(buffer.fired());
  EXPECT_EQ(status, kSuccess);
  EXPECT_FALSE(std::filesystem::exists(kStopFile));
  for (const auto& [name, bytes] : earlier) EXPECT_EQ(readFile(name), bytes) << name;

  const Lines log = Trimmed(kLogFile);
  EXPECT_TRUE(Has(log, "----STOP" + std::string(42, '-')));
  EXPECT_TRUE(Has(log, "user-specified stop."));
  EXPECT_FALSE(Has(log, "----DONE" + std::string(42, '-')));
  const Lines progress = Trimmed(kProgressFile);
  const auto track = std::find(progress.begin(), progress.end(), " track");
  ASSERT_NE(track, progress.end());
  EXPECT_EQ(Lines(track + 1, progress.end()), (Lines{"     1     3", "     2     3", " done", " finished"}));
}

// The README example through the engine program: it solves, grids and tracks its particles
// and lists tracks.bna among what it wrote.
TEST(TrackProgram, ReadmeExampleTracksItsParticles) {
  const char* bin = std::getenv("TOVEL_BIN");
  if (bin == nullptr || *bin == '\0') GTEST_SKIP() << "TOVEL_BIN not set";
  testing_support::ScratchFolder folder;
  EXPECT_EQ(examplerun::Run(bin, "river").first, kSuccess);
  EXPECT_EQ(readLines(kProgressFile).back(), " finished");
  const Lines bna = readLines("tracks.bna");
  ASSERT_FALSE(bna.empty());
  const int points = -std::stoi(bna[0].substr(105));
  EXPECT_EQ(points, 101);
  EXPECT_EQ(bna.size() % static_cast<std::size_t>(points + 1), 0u);
  EXPECT_GE(bna.size() / static_cast<std::size_t>(points + 1), 3u);
}

}  // namespace
