// The end-term constants every line element keeps for its end points and the reference point
// are current wherever the engine evaluates: after reading models of every string type, after
// the solve picks its own reference point, after phreatic vertices move, after reversed
// boundaries, and after a solution file brings its own reference point.
#include <gtest/gtest.h>

#include <string>

#include "base/status.h"
#include "base/store.h"
#include "driver/solution.h"
#include "elements/line.h"
#include "scratch.h"
#include "solvefixture.h"

namespace tovel {
namespace {

using solvefixture::LogCapture;
using solvefixture::Read;
using solvefixture::ReadAndSolve;
using testing_support::ScratchFolder;

// One string of every type, area sinks and a reservoir (strings 11, 12 and the third
// boundary), with a clockwise inhomogeneity that the reader turns round.
const std::string kEveryStringType =
    "BASEANDTHICKNESS 0 30\nCONDUCTIVITY 10\nUNIFORM 0.1 0.02\nSOLVEONLY\n"
    "INHOMOGENEITY clockwise\n 20\n 500 100\n 500 300\n 700 300\n 700 100\n&\n"
    "HEAD river\n 0 -600 20\n 20 -300 19.8\n -10 0 19.6\n&\n"
    "QNORMAL qn\n 100 -500 0.01\n 200 -480 0.02\n&\n"
    "QTANGENTIAL qt\n 150 150 0.01\n 250 180 0.02\n&\n"
    "EXTRACTION ex\n 300 -200 5\n 350 -100 5\n&\n"
    "LEAKYWALL lw\n 0.5\n 2 1 3\n 1100 0\n 1100 200\n&\n"
    "PHREATIC ph\n 0.25\n 1\n 1200 30\n 1210 28\n 1220 27\n&\n"
    "DRAIN dr\n 2\n 4 9\n 600 -300\n 650 -200\n 700 -100\n& 2\n"
    "RIVER rv\n 1 4\n 3 1 5\n 800 200 22 0\n 900 300 21 1.5\n&\n"
    "JUMPQT jq\n 1000 -200 0.01\n 1000 -100 0.02\n&\n"
    "NORMALDISCHARGE nd\n 200 400 0.2\n 260 450 0.1\n&\n"
    "HWELL hw\n 25 1 2\n 400 -500\n 450 -480\n& 3\n"
    "AREASINK recharge\n -300 -300\n -100 -300\n -100 -100\n -300 -100\n&\n -200 -200 0.001\n&\n"
    "RESERVOIR pond\n 10 5 20\n -600 0\n -500 0\n -500 100\n -600 100\n& 3\n";

TEST(LineConstantsTest, CurrentAfterReadingEveryStringType) {
  ScratchFolder folder;
  LogCapture log;
  struct Case {
    const char* name;
    std::string text;
  };
  // The reference point before the strings, after them, and none (the reader's default).
  for (const Case& c : {Case{"before", "REFERENCEPOINT 3000 200 25\n" + kEveryStringType + "ENDINPUT\n"},
                        Case{"after", kEveryStringType + "REFERENCEPOINT 0 -600 25\nENDINPUT\n"},
                        Case{"none", kEveryStringType + "ENDINPUT\n"}}) {
    Store store;
    ASSERT_EQ(Read(store, c.text), kSuccess) << c.name;
    ASSERT_GE(store.nstrings, 15) << c.name;
    EXPECT_EQ(STALELINECONSTANTS(store), 0) << c.name;
    // A reference point on a vertex: the end that lies on it is left unnormalised.
    const LineRecord& first = store.LINEDATA(store.STRINGDATA(2).line(1));
    if (std::string(c.name) == "after") {
      EXPECT_EQ(first.constants.log1, 0.0);
      EXPECT_NE(first.constants.log2, 0.0);
    }
  }
}

TEST(LineConstantsTest, StaleAfterAnyUnrefreshedChange) {
  ScratchFolder folder;
  LogCapture log;
  Store store;
  ASSERT_EQ(Read(store, "REFERENCEPOINT 3000 200 25\n" + kEveryStringType + "ENDINPUT\n"), kSuccess);
  ASSERT_EQ(STALELINECONSTANTS(store), 0);
  const int l = store.STRINGDATA(2).line(2);
  Store moved = store;
  moved.LINEDATA(l).y1 += 1e-9;
  EXPECT_EQ(STALELINECONSTANTS(moved), l);
  SETLINECONSTANTS(moved.LINEDATA(l), {3000.0, 200.0});
  EXPECT_EQ(STALELINECONSTANTS(moved), 0);
  Store reference = store;
  reference.FARFIELDDATA.yref = 201.0;
  EXPECT_EQ(STALELINECONSTANTS(reference), 1);
  SETLINECONSTANTS(reference);
  EXPECT_EQ(STALELINECONSTANTS(reference), 0);
  Store tampered = store;
  tampered.LINEDATA(l).constants.log2 += 1e-12;
  EXPECT_EQ(STALELINECONSTANTS(tampered), l);
}

// Without a reference point of the input the solve picks one; the constants follow it.
TEST(LineConstantsTest, CurrentAfterTheSolvePicksTheReferencePoint) {
  ScratchFolder folder;
  LogCapture log;
  Store store;
  const std::string text =
      "BASEANDTHICKNESS 0 30\nCONDUCTIVITY 10\nUNIFORM 0.1 0.02\nSOLVEONLY\n"
      "HEAD river\n 0 -600 20\n 20 -300 19.8\n -10 0 19.6\n 15 300 19.4\n&\n"
      "WELL pumping\n 200 0 300 0.3\n&\nENDINPUT\n";
  ASSERT_EQ(Read(store, text), kSuccess);
  const double xref = store.FARFIELDDATA.xref, yref = store.FARFIELDDATA.yref;
  int status = 1;
  RunState run;
  SOLVE(store, run, status, 0, 0);
  ASSERT_EQ(status, kSuccess);
  ASSERT_TRUE(store.FARFIELDDATA.xref != xref || store.FARFIELDDATA.yref != yref);
  EXPECT_EQ(STALELINECONSTANTS(store), 0);
}

// Phreatic strings move their inner vertices between passes.
TEST(LineConstantsTest, CurrentAfterPhreaticVerticesMove) {
  ScratchFolder folder;
  LogCapture log;
  Store store;
  const std::string text =
      "BASEANDTHICKNESS 0 100\nCONDUCTIVITY 1\nUNIFORM 0.05 0\nREFERENCEPOINT 500 0 40\nSOLVEONLY\n"
      "HEAD lake\n -50 -30 41\n -50 30 41\n&\n"
      "PHREATIC two\n 1\n 1\n 0 45\n 10 44\n 20 43\n 30 42\n&\nENDINPUT\n";
  Store read;
  ASSERT_EQ(Read(read, text), kSuccess);
  ASSERT_EQ(ReadAndSolve(store, text), kSuccess);
  const StringRecord& phreatic = store.STRINGDATA(2);
  ASSERT_EQ(phreatic.type, kLeakyWall);
  ASSERT_NE(store.LINEDATA(phreatic.line(2)).y1, read.LINEDATA(read.STRINGDATA(2).line(2)).y1);
  EXPECT_EQ(STALELINECONSTANTS(store), 0);
}

// A solution file brings the reference point it was solved with.
TEST(LineConstantsTest, CurrentAfterReadingASolutionFile) {
  ScratchFolder folder;
  LogCapture log;
  const std::string model =
      "BASEANDTHICKNESS 0 30\nCONDUCTIVITY 10\nUNIFORM 0.1 0.02\nSOLVEONLY\n"
      "HEAD river\n 0 -600 20\n 20 -300 19.8\n -10 0 19.6\n&\nENDINPUT\n";
  Store solved;
  ASSERT_EQ(ReadAndSolve(solved, "REFERENCEPOINT 3000 200 25\n" + model), kSuccess);
  int status = 1;
  WRITESOLUTIONFILE(solved, status);
  ASSERT_EQ(status, kSuccess);
  Store store;
  ASSERT_EQ(Read(store, "REFERENCEPOINT -900 50 25\n" + model), kSuccess);
  READSOLUTIONFILE(store, status);
  ASSERT_EQ(status, kSuccess);
  ASSERT_EQ(store.FARFIELDDATA.xref, 3000.0);
  EXPECT_EQ(STALELINECONSTANTS(store), 0);
}

}  // namespace
}  // namespace tovel
