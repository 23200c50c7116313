// The field statistics phase on a homogeneous aquifer in uniform flow, whose samples are
// known: the imposed gradient, no covariance, the section files and the console; the
// settings, scale files and velocity scale it refuses, with nothing written.
#include <cmath>
#include <filesystem>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/histgram.h"
#include "formats/fortio.h"
#include "base/status.h"
#include "plumefixture.h"
#include "scratch.h"
#include "solvefixture.h"

namespace tovel {
namespace {

using plumefixture::Fields;
using plumefixture::Numbers;
using solvefixture::LogCapture;
using testing::HasSubstr;
using testing_support::readLines;
using testing_support::ScratchFolder;
using testing_support::writeFile;

// Confined flow in x: Phi = C - Qx0 x, head (Phi + K H^2/2)/(K H), gradient -Qx0/(K H); the
// seepage velocity Qx0/H/n over U.
struct Uniform {
  // With these numbers the whole 0..100 window stays confined: the potential falls from 5000 to
  // 4800, above K H^2/2 = 10 * 400 / 2 = 2000. Changing C, Qx0, K or H must keep that true, or the
  // closed forms below no longer hold.
  double K = 10.0, H = 20.0, n = 0.25, Qx0 = 2.0, C = 5000.0, U = 0.8, L = 2.0;
  // U and L are not part of the store. They reach the phase through the files that WriteScales
  // writes.
  void apply(Store& s) const {
    s.AQUIFERDATA.conductivity = K;
    s.AQUIFERDATA.thickness = H;
    s.AQUIFERDATA.porosity = n;
    s.FARFIELDDATA.Qx0 = Qx0;
    s.FARFIELDDATA.constant = C;
  }
  // With the defaults -2 / (10 * 20) = -0.01.
  double gradient() const { return -Qx0 / (K * H); }
  // With the defaults 2 / 20 / 0.25 / 0.8 = 0.5. It is evaluated at each call, so a test that
  // changes U gets the new expectation.
  double vx() const { return Qx0 / H / n / U; }
};

// What one run of the phase leaves behind, copied out so that it outlives the capture.
struct PhaseRun {
  int status = 0;
  std::vector<std::string> log;
  std::string console;
};

// The capture must exist before HISTGRAM is called and be read before it goes out of scope, hence
// the copies into the result. The files of the run stay in the current folder for the test to
// read.
PhaseRun Histogram(Store& store) {
  PhaseRun r;
  LogCapture capture;
  HISTGRAM(store, r.status);
  r.log = capture.lines();
  r.console = capture.console();
  return r;
}

// The first record gives the window, 20 separations and 10 classes, the second the window again, S
// = 1 and T = 25. The comma in the second record checks that commas separate numbers as blanks do.
const std::string kSettings = "0 100 0 50 20 10\n 0 100, 0 50 1 25\n";

// Writes a complete, usable set of inputs; the refusal cases then spoil or remove one of them. The
// names are relative, so a test creates its ScratchFolder first.
void WriteScales(const Uniform& m, const std::string& settings = kSettings) {
  writeFile("histogram.dat", settings);
  writeFile("analyze.tmp", " " + std::to_string(m.U) + "\n");
  writeFile("size.tmp", " " + std::to_string(m.L) + "\n");
}

TEST(FieldStatistics, HomogeneousAquiferInUniformFlow) {
  ScratchFolder folder;
  const Uniform m;
  Store store;
  m.apply(store);
  store.plumevelocitywritten = true;
  WriteScales(m);
  const PhaseRun r = Histogram(store);
  ASSERT_EQ(r.status, kSuccess) << testing::PrintToString(r.log);
  const std::vector<std::string> gradient = readLines("gradient.tmp");
  ASSERT_EQ(gradient.size(), 1u);
  EXPECT_NEAR(Numbers(gradient[0]).at(0), m.gradient(), 1e-5 * std::abs(m.gradient()));

  // Every sample is the same K, Vx and Vy = 0: no spread, no covariance; h' = 0.
  const std::vector<std::string> vx = readLines("covarvxx.dat");
  // Two headers, the blank line and the lags 0 to 20 make 24 lines.
  ASSERT_EQ(vx.size(), 2u + 1 + 21);
  EXPECT_NEAR(Numbers(vx[0]).at(0), m.vx(), 1e-6 * m.vx());
  EXPECT_EQ(Numbers(vx[0]).at(0), Numbers(vx[0]).at(1));
  for (const char* file : {"covarvxx.dat", "covarvxy.dat", "covarvyx.dat", "covarvyy.dat", "variohhx.dat", "variohhy.dat",
                           "covarhkx.dat", "varionhhx.dat"}) {
    const std::vector<std::string> lines = readLines(file);
    ASSERT_EQ(lines.size(), 24u) << file;
    // Index 3 is lag 0. Only the first 30 characters are split, two fields of 15, because a pair
    // count follows them.
    for (std::size_t k = 3; k < lines.size(); ++k) EXPECT_NEAR(Fields(lines[k].substr(0, 30), 15)[1], 0.0, 1e-20) << file;
  }
  const std::vector<std::string> hc = readLines("covarhcx.dat");
  EXPECT_EQ(Numbers(hc[0]), (std::vector<double>{static_cast<float>(m.K), static_cast<float>(m.K)}));
  // These files have three headers, so the lags start at index 4. A line of exactly 60 characters
  // is four fields with no count behind them.
  for (std::size_t k = 4; k < hc.size(); ++k) EXPECT_EQ(hc[k].size(), 4u * 15);
  // The lag distances are divided by the representative size.
  EXPECT_NEAR(Fields(vx.back().substr(0, 15), 15)[0], 100.0 / m.L, 1e-4);
  // No spread: each density has its whole probability in class 1.
  for (const char* file : {"pdfhc.dat", "pdfvx.dat", "pdfvy.dat"}) {
    const std::vector<std::string> lines = readLines(file);
    ASSERT_EQ(lines.size(), 10u);
    double sum = 0.0;
    for (const std::string& line : lines) sum += Numbers(line).at(1);
    EXPECT_EQ(sum, 1.0) << file;
  }
  EXPECT_EQ(readLines("headvar.dat").size(), 100u);

  // Sections: S = 1 gives two of each orientation, T = 25 gives 26 lag lines across x and
  // 3 along it.
  const std::vector<std::string> sx = readLines("covarsxvxy.dat"), sy = readLines("covarsyvxx.dat");
  // A section block is five lines (blank, title, two of numbers, blank) and then its lags. The
  // blocks across x are 31 lines long, so the second title is at 31 + 1 = 32; those along it are 8
  // long, which puts the second title at 9.
  ASSERT_EQ(sx.size(), 2u * (5 + 26));
  ASSERT_EQ(sy.size(), 2u * (5 + 3));
  EXPECT_EQ(sx[0], "  ");
  EXPECT_EQ(sx[1].substr(0, 31), " section normal to x axis at x=");
  EXPECT_NEAR(Numbers(sx[1].substr(31)).at(0), 0.0, 1e-12);
  // Section positions are in units of the representative size too: x = 100 reads 50, and y = 50
  // below reads 25.
  EXPECT_NEAR(Numbers(sx[32].substr(31)).at(0), 100.0 / m.L, 1e-5);
  EXPECT_EQ(sy[1].substr(0, 31), " section normal to y axis at y=");
  EXPECT_NEAR(Numbers(sy[9].substr(31)).at(0), 50.0 / m.L, 1e-5);
  EXPECT_NEAR(Numbers(sx[2]).at(0), m.vx(), 1e-6);
  EXPECT_EQ(sx[4], "  ");
  for (int l = 0; l <= 25; ++l) {
    const std::vector<double> v = Numbers(sx[static_cast<std::size_t>(5 + l)]);
    EXPECT_NEAR(v.at(0), l * 2.0 / m.L, 1e-12);  // spacing 50/25
    EXPECT_NEAR(v.at(1), 0.0, 1e-12);            // variance minus the variogram
  }
  // Index 7 is the last line of the first block, lag 2: 2 * 4 / 2 = 4.
  EXPECT_NEAR(Numbers(sy[7]).at(0), 2 * 4.0 / m.L, 1e-12);  // spacing 100/25
  for (const char* file : {"pdfsxhc.dat", "pdfsxvx.dat", "pdfsxvy.dat", "pdfsyhc.dat", "pdfsyvx.dat", "pdfsyvy.dat"})
    EXPECT_EQ(readLines(file).size(), 2u * (2 + 10)) << file;

  // The console: one line per lattice row, then the sections.
  std::vector<std::string> console;
  std::istringstream in(r.console);
  for (std::string line; std::getline(in, line);) console.push_back(line);
  // 21 lattice rows for 20 separations, then two sections of each orientation.
  ASSERT_EQ(console.size(), 21u + 4);
  EXPECT_EQ(console[0], (fio::Record() << "column" << 1 << 20).str());
  EXPECT_EQ(console[20], (fio::Record() << "column" << 21 << 20).str());
  EXPECT_EQ(console[21], (fio::Record() << "col" << 1).str());
  EXPECT_EQ(console[24], (fio::Record() << "row" << 2).str());
}

// One spoiled input and the refusal it must give. The function runs only inside the loop, once the
// folder of its case exists.
struct Refusal {
  const char* what;
  std::function<void()> files;
  int status;
  std::string message;
  bool thisRun = true;  // the plume analysis of this run wrote analyze.tmp
};

TEST(FieldStatistics, RefusedSettingsAndScales) {
  const Uniform m;
  // The text is captured by value because the argument is a temporary, gone before the loop calls
  // the function; m outlives the loop and can be held by reference.
  const auto settings = [&m](const std::string& text) { return [&m, text] { WriteScales(m, text); }; };
  // Each case departs from a usable set in one respect, so the refusal can be put down to that.
  // Counts above a capacity and counts of zero or less expect different statuses.
  const std::vector<Refusal> cases = {
      {"no settings", [&] { WriteScales(m); std::filesystem::remove("histogram.dat"); }, kAnalysisFileMissing, "histogram.dat does not exist"},
      {"settings end early", settings("0 100 0 50 20 10\n 0 100 0 50\n"), kInconsistentInput, "read error in histogram.dat"},
      {"settings not numbers", settings("0 100 0 fifty 20 10\n 0 100 0 50 1 25\n"), kInconsistentInput, "read error in histogram.dat"},
      {"separations", settings("0 100 0 50 2001 10\n 0 100 0 50 1 25\n"), kCapacityExceeded, " to many separations"},
      {"classes", settings("0 100 0 50 20 1001\n 0 100 0 50 1 25\n"), kCapacityExceeded, " to many histogram classes"},
      {"section points", settings("0 100 0 50 20 10\n 0 100 0 50 1 10001\n"), kCapacityExceeded, " to many section divisions"},
      {"no separations", settings("0 100 0 50 0 10\n 0 100 0 50 1 25\n"), kInconsistentInput, "histogram.dat: separations"},
      {"no classes", settings("0 100 0 50 20 0\n 0 100 0 50 1 25\n"), kInconsistentInput, "histogram.dat: separations"},
      {"no sections", settings("0 100 0 50 20 10\n 0 100 0 50 0 25\n"), kInconsistentInput, "histogram.dat: separations"},
      {"no section points", settings("0 100 0 50 20 10\n 0 100 0 50 1 -3\n"), kInconsistentInput, "histogram.dat: separations"},
      {"no width", settings("5 5 0 50 20 10\n 0 100 0 50 1 25\n"), kInconsistentInput, "histogram.dat: the field window has no width"},
      {"no velocity file", [&] { WriteScales(m); std::filesystem::remove("analyze.tmp"); }, kAnalysisFileMissing, "analyze.tmp does not exist"},
      {"no velocity file, no plume analysis", [&] { WriteScales(m); std::filesystem::remove("analyze.tmp"); }, kAnalysisFileMissing, "analyze.tmp does not exist", false},
      {"velocity unreadable", [&] { WriteScales(m); writeFile("analyze.tmp", "\n"); }, kInconsistentInput, "read error in histogram.dat"},
      {"velocity zero", [&] { WriteScales(m); writeFile("analyze.tmp", " 0.0\n"); }, kInconsistentInput, "the plume velocity in analyze.tmp"},
      {"no size", [&] { WriteScales(m); std::filesystem::remove("size.tmp"); }, kAnalysisFileMissing, "size.tmp does not exist"},
      {"size truncated", [&] { WriteScales(m); writeFile("size.tmp", ""); }, kInconsistentInput, "read error in histogram.dat"},
      {"size zero", [&] { WriteScales(m); writeFile("size.tmp", " 0.0\n"); }, kCapacityExceeded, "representative size negative"},
      {"size not a number", [&] { WriteScales(m); writeFile("size.tmp", " NaN\n"); }, kInconsistentInput, "read error in histogram.dat"},
  };
  for (const Refusal& c : cases) {
    // A new folder for each case keeps one case's files from satisfying, or failing, the checks of
    // the next.
    ScratchFolder folder;
    Store store;
    m.apply(store);
    store.plumevelocitywritten = c.thisRun;
    c.files();
    const PhaseRun r = Histogram(store);
    EXPECT_EQ(r.status, c.status) << c.what;
    ASSERT_FALSE(r.log.empty()) << c.what;
    // Log lines begin with a blank, hence the added one and the size + 1. Only the start is
    // compared, so the line may go on after the message.
    EXPECT_EQ(r.log[0].substr(0, c.message.size() + 1), " " + c.message) << c.what << ": " << r.log[0];
    // One file from several of the output groups, to show that the refusal comes before the
    // writing starts.
    for (const char* file : {"gradient.tmp", "covarhcx.dat", "headvar.dat", "pdfhc.dat", "covarsxhcy.dat"})
      EXPECT_FALSE(std::filesystem::exists(file)) << c.what << " " << file;
  }
}

// The velocity file that the plume analysis of an earlier run left serves as the scale, and
// the log says where it came from; a third record in histogram.dat is not read.
TEST(FieldStatistics, VelocityFileOfAnEarlierRun) {
  ScratchFolder folder;
  Uniform m;
  Store store;
  m.apply(store);
  // The two candidate scales differ on purpose: 0.4 in analyze.tmp gives a mean velocity of 1.0,
  // while 0.8 from the file named in the third record would give 0.5. The 0.4 has to be written
  // after WriteScales, which puts 0.8 there.
  WriteScales(m, kSettings + "'earlier run.tmp'\n");
  writeFile("analyze.tmp", " 0.4\n");
  writeFile("earlier run.tmp", " 0.8\n");
  const PhaseRun r = Histogram(store);
  ASSERT_EQ(r.status, kSuccess) << testing::PrintToString(r.log);
  EXPECT_THAT(r.log, testing::Contains(" the velocity scale is read from analyze.tmp, which no plume analysis of this "
                                       "run wrote"));
  // Changed only after the run, and only for the expected value.
  m.U = 0.4;
  EXPECT_NEAR(Numbers(readLines("covarvxx.dat")[0]).at(0), m.vx(), 1e-6 * m.vx());
  // Written by this run's plume analysis, it needs no note.
  store.plumevelocitywritten = true;
  // The same store and files again, so the flag is the only input that differs from the first run.
  const PhaseRun again = Histogram(store);
  ASSERT_EQ(again.status, kSuccess);
  for (const std::string& line : again.log) EXPECT_EQ(line.find("velocity scale"), std::string::npos) << line;
}

}  // namespace
}  // namespace tovel
