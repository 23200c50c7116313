// Two models in one process: each has its own store and run state, so solving, evaluating and
// tracking them interleaved gives, bit for bit, what each gives alone.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "base/runstate.h"
#include "base/store.h"
#include "scratch.h"
#include "solvefixture.h"
#include "output/track.h"
#include "solver/solve.h"

namespace tovel {
namespace {

using solvefixture::Head;
using solvefixture::LogCapture;
using solvefixture::Read;
using solvefixture::ReadAndSolve;
using solvefixture::Vertices;
using testing_support::readFile;
using testing_support::ScratchFolder;

// Head lines solved by conjugate gradients with flux relaxation, whose constants are balanced
// from pass to pass: the state a solve carries from pass to pass and from call to call. The
// scale sets the heads and the well's discharge, so that the two models differ in size.
std::string Model(double scale, const std::string& solver) {
  std::string text = "CONSTRAINTS 4 " + solver +
                     "\nMAXIMUMSOLVEITERATIONS 12\nREFERENCEPOINT 3000 0 " + std::to_string(12.0 * scale) +
                     "\nUNIFORM 0.5 0\nBASEANDTHICKNESS 0 " + std::to_string(20.0 * scale) +
                     "\nCONDUCTIVITY 5\nSOLVEONLY\nPRECISION 3\nRELAX 0.5\n";
  for (int s = 0; s < 3; ++s) {
    std::vector<complex> p;
    std::vector<double> h;
    for (int k = 0; k <= 8; ++k) {
      p.push_back({200.0 * s + 30.0 * std::sin(k), -400.0 + 100.0 * k + 40.0 * s});
      h.push_back(scale * (10.0 + 0.1 * k + 0.3 * s));
    }
    text += "HEAD r" + std::to_string(s) + "\n" + Vertices(p, h) + "&\n";
  }
  return text + "WELL w\n 150 0 " + std::to_string(100.0 * scale) + " 0.2\n&\nENDINPUT\n";
}

struct Outcome {
  int status = 0;
  int iterations = 0;
  double largesterror = 0.0;
  std::vector<double> heads;
};

const std::vector<complex> kPoints{{-300.0, 50.0}, {100.0, -200.0}, {150.5, 0.0}, {900.0, 700.0}, {420.0, 380.0}};

std::vector<double> Heads(Store& store) {
  std::vector<double> heads;
  for (const complex z : kPoints) heads.push_back(Head(store, z));
  return heads;
}

void ExpectSame(const Outcome& a, const Outcome& b) {
  EXPECT_EQ(a.status, b.status);
  EXPECT_EQ(a.iterations, b.iterations);
  EXPECT_EQ(a.largesterror, b.largesterror);
  ASSERT_EQ(a.heads.size(), b.heads.size());
  for (std::size_t k = 0; k < a.heads.size(); ++k) EXPECT_EQ(a.heads[k], b.heads[k]) << k;
}

// A model read, solved and evaluated on its own, in a store and run state of its own.
Outcome Alone(const std::string& text) {
  Store store;
  RunState run;
  Outcome out;
  EXPECT_EQ(Read(store, text), kSuccess);
  SOLVE(store, run, out.status, 0, 0);
  out.iterations = run.solve.iterations;
  out.largesterror = run.solve.largesterror;
  out.heads = Heads(store);
  return out;
}

TEST(TwoModels, SolvedAndEvaluatedInterleavedGiveWhatEachGivesAlone) {
  ScratchFolder folder;
  LogCapture log;
  const std::string textA = Model(1.0, "PCG ALLPOINTS Q1S");
  const std::string textB = Model(40.0, "PCG LOCALPOINTS FLUXES");
  const Outcome aloneA = Alone(textA);
  const Outcome aloneB = Alone(textB);
  ASSERT_GT(aloneA.iterations, 2);
  ASSERT_NE(aloneA.heads, aloneB.heads);

  Store storeA, storeB;
  RunState runA, runB;
  ASSERT_EQ(Read(storeA, textA), kSuccess);
  ASSERT_EQ(Read(storeB, textB), kSuccess);
  Outcome A, B;
  // B is solved between A's solve and A's evaluation, and A is solved a second time after B:
  // a solve of one model leaves nothing that the other's solve or evaluation reads.
  SOLVE(storeB, runB, B.status, 0, 0);
  Store againA = storeA;
  SOLVE(storeA, runA, A.status, 0, 0);
  A.iterations = runA.solve.iterations;
  A.largesterror = runA.solve.largesterror;
  B.iterations = runB.solve.iterations;
  B.largesterror = runB.solve.largesterror;
  B.heads = Heads(storeB);
  A.heads = Heads(storeA);
  ExpectSame(A, aloneA);
  ExpectSame(B, aloneB);

  // The same model once more, now after both: its own fresh run state gives the same again.
  RunState againRun;
  Outcome again;
  SOLVE(againA, againRun, again.status, 0, 0);
  again.iterations = againRun.solve.iterations;
  again.largesterror = againRun.solve.largesterror;
  again.heads = Heads(againA);
  ExpectSame(again, aloneA);
}

// Uniform flow past a pumping well, with particles that take a random walk drawn with the
// seed; the scale sets the flow and the well's discharge, so that the two models differ.
std::string TrackingModel(double scale, int seed) {
  return "DUMM " + std::to_string(seed) + "\nREFERENCEPOINT 3000 0 30\nUNIFORM " + std::to_string(0.5 * scale) +
         " 0\nBASEANDTHICKNESS 0 20\nCONDUCTIVITY 5\nPOROSITY 0.3\nSOLVEONLY\nTWEXDIFUSIVITY 0.5\nWELL w\n 150 0 " +
         std::to_string(100.0 * scale) + " 0.2\n&\nPARTICLE -300 10\nPARTICLE -300 -40\nPARTICLE -200 60\n" +
         "TIME 400 4\nASCIITRACKON\nENDINPUT\n";
}

// What one tracking gives: the track file and the particles' end points.
struct Tracks {
  std::string file;
  std::vector<double> x, y;
  bool operator==(const Tracks&) const = default;
};

void PrintTo(const Tracks& t, std::ostream* os) { *os << t.file; }

// A model read and solved in a store and run state of its own; every tracking moves its
// particles on from where the last left them, drawing on from the run's generators.
struct TrackingRun {
  Store store;
  RunState run;
  explicit TrackingRun(const std::string& text) { EXPECT_EQ(ReadAndSolve(store, run, text), kSuccess); }
  Tracks track() {
    int status = kSuccess;
    TRACK(store, run, status);
    EXPECT_EQ(status, kSuccess);
    const ParticleData& d = store.PARTICLEDATA;
    return {readFile("tracks.txt"), d.xp, d.yp};
  }
};

TEST(TwoModels, RandomWalksTrackedInterleavedGiveWhatEachGivesAlone) {
  ScratchFolder folder;
  LogCapture log;
  for (const int seed : {1, 12345}) {  // the engine's own generators and the run-time one
    SCOPED_TRACE(seed);
    const std::string textA = TrackingModel(1.0, seed), textB = TrackingModel(3.0, seed);
    TrackingRun aloneA(textA), aloneB(textB);
    const Tracks a1 = aloneA.track(), a2 = aloneA.track();
    const Tracks b1 = aloneB.track(), b2 = aloneB.track();
    ASSERT_FALSE(a1.file.empty());
    ASSERT_NE(a1, b1);
    ASSERT_NE(a1, a2);

    // Each second tracking draws on from its own run's generators, not from the other's.
    TrackingRun A(textA), B(textB);
    EXPECT_EQ(A.track(), a1);
    EXPECT_EQ(B.track(), b1);
    EXPECT_EQ(A.track(), a2);
    EXPECT_EQ(B.track(), b2);
  }
}

}  // namespace
}  // namespace tovel
