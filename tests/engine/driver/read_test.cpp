// The input reader: defaults, the line loop, the report of unrecognised lines, the generic
// messages of failing lines with their file line numbers, and the missing input file.
#include <cmath>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

#include "driver/driver.h"
#include "driver/input.h"
#include "driver/process.h"
#include "driver/read.h"
#include "input_support.h"

namespace tovel {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing_input::ReadRun;
using testing_input::kBanner;
using testing_input::kDashes;
using testing_input::kWarning;

// An empty input file is valid: the read succeeds without a message, and whatever the store then
// holds comes from the defaults alone. A change to any default checked here alters the result of
// input files that leave out its keyword.
TEST(Read, EmptyFileGivesTheDefaultModel) {
  ReadRun r("");
  EXPECT_EQ(r.status, kSuccess);
  EXPECT_TRUE(r.log.empty());
  const Store& s = r.store;
  EXPECT_EQ(s.GRIDDATA.nx, 100);
  EXPECT_EQ(s.GRIDDATA.ny, 100);
  EXPECT_EQ(s.GRIDDATA.xmin, -10.0);
  EXPECT_EQ(s.GRIDDATA.xmax, 10.0);
  EXPECT_EQ(s.GRIDDATA.ymin, -10.0);
  EXPECT_EQ(s.GRIDDATA.ymax, 10.0);
  // Each switch is compared with the expected set, so one that is wrongly on fails the test just
  // as one that is wrongly off.
  for (int k = 1; k <= 20; ++k) EXPECT_EQ(s.run(k), k == 1 || k == 2 || k == 3 || k == 9) << "run switch " << k;
  for (int k = 1; k <= 16; ++k)
    EXPECT_EQ(s.out(k), k == 1 || k == 2 || k == 7 || k == 11 || k == 15) << "output switch " << k;
  EXPECT_EQ(s.FARFIELDDATA.refhead, 10.0);  // ten times the thickness 1
  EXPECT_EQ(s.SOLVECONTROL.refswitch, 0);
  EXPECT_EQ(s.FARFIELDDATA.headstring, 0);
  EXPECT_EQ(s.AQUIFERDATA.conductivity, 1.0);
  EXPECT_EQ(s.AQUIFERDATA.thickness, 1.0);
  EXPECT_EQ(s.AQUIFERDATA.porosity, 1.0);
  EXPECT_EQ(s.AQUIFERDATA.type, 1);
  EXPECT_EQ(s.PARTICLEDATA.direction, 1.0);
  EXPECT_EQ(s.SOLVECONTROL.maxsolveiterations, 200);
  EXPECT_EQ(s.SOLVECONTROL.minsolveiterations, 10);
  EXPECT_EQ(s.SOLVECONTROL.localsolveiterations, 1);
  EXPECT_EQ(s.SOLVECONTROL.potentialtolerance, 1e-8);
  EXPECT_EQ(s.SOLVECONTROL.seed, 1);
  EXPECT_EQ(s.SOLVERSETTINGS.controlpoints, maxctrpts);
  EXPECT_TRUE(s.SOLVERSETTINGS.aquifertop);
  EXPECT_EQ(s.INVERSEDATA.power, 2.0);
  EXPECT_EQ(s.INVERSEDATA.tolerance, 1e-4);
  EXPECT_EQ(s.INVERSEDATA.maxiterations, 20);
}

// The store is filled with values that differ from the defaults before the read. They must all be
// gone afterwards, so a store can be used for a second read without carrying over wells, switches
// or relaxation factors.
TEST(Read, DefaultsReplaceWhatTheStoreHeld) {
  testing_support::ScratchFolder folder;
  testing_support::writeFile("tovel.dat", "");
  Store store;
  store.GRIDDATA.nx = 7;
  store.RUNFLAGS[kRunInverse] = true;
  store.OUTPUTCONTROL.flag[kOutArcAscii] = true;
  store.AQUIFERDATA.base = 3.0;
  store.nwells = 4;
  store.SOLVERSETTINGS.relaxpar[5] = 0.25;
  int status = 0;
  RunState run;
  READ(store, run, status);
  EXPECT_EQ(status, kSuccess);
  EXPECT_EQ(store.GRIDDATA.nx, 100);
  EXPECT_FALSE(store.run(kRunInverse));
  EXPECT_FALSE(store.out(kOutArcAscii));
  EXPECT_EQ(store.AQUIFERDATA.base, 0.0);
  EXPECT_EQ(store.nwells, 0);
  EXPECT_EQ(store.SOLVERSETTINGS.relaxpar[5], 1.0);
}

// One keyword settles several run switches at once: solve and grid are on, track is off.
TEST(Read, ReadmeExample) {
  ReadRun r("SOLVEANDGRID\nENDINPUT\n");
  EXPECT_EQ(r.status, kSuccess);
  EXPECT_TRUE(r.log.empty());
  EXPECT_TRUE(r.store.run(kRunSolve));
  EXPECT_TRUE(r.store.run(kRunGrid));
  EXPECT_FALSE(r.store.run(kRunTrack));
}

// Either line after endinput would leave a trace if it were handled: a refused conductivity a
// failing status, the unknown words a report in the log. Lower case and CRLF line ends must not
// hide the end keyword.
TEST(Read, LinesAfterEndInputAreNeverRead) {
  ReadRun r("SOLVEONLY\r\nendinput\r\nCONDUCTIVITY -5\r\nthis is not input\r\n");
  EXPECT_EQ(r.status, kSuccess);
  EXPECT_TRUE(r.log.empty());
  EXPECT_EQ(r.store.AQUIFERDATA.conductivity, 1.0);
}

TEST(Read, UnrecognisedBlocksAndTheFailingLineNumber) {
  ReadRun r(
      "REMARK start\n"         // 1
      "unknown words here\n"   // 2
      "\n"                     // 3
      "SOLVEONLY\n"            // 4: closes the first block
      "Solve\n"                // 5: ambiguous, listed, runs SOLVEONLY
      "* comment\n"            // 6: closes the second block
      "CONDUCTIVITY 2.5\n"     // 7
      "\tCONDUCTIVITY 1.0x\n"  // 8: malformed field
      "CONDUCTIVITY 9\n");
  EXPECT_EQ(r.status, kParseError);
  EXPECT_THAT(r.log, ElementsAre(kWarning, "StartUnrecognizedCommands", "   unknown words here", "",
                                 "EndUnrecognizedCommands", kDashes, kWarning, "StartUnrecognizedCommands", "   Solve",
                                 "EndUnrecognizedCommands", kDashes, " can not parse input file at line            8",
                                 " the offensive line reads:", "\tCONDUCTIVITY 1.0x"));
  EXPECT_EQ(r.store.AQUIFERDATA.conductivity, 2.5);
}

// No recognised line follows to close the block and the last line has no line end, so the reader
// must still take "bar baz" and close the block at the end of the file. Neighbouring unrecognised
// lines share one block.
TEST(Read, UnrecognisedLastLineIsClosedAtTheEnd) {
  ReadRun r("SOLVEONLY\r\nfoo\r\nbar baz");
  EXPECT_EQ(r.status, kSuccess);
  EXPECT_THAT(r.log, ElementsAre(kWarning, "StartUnrecognizedCommands", "   foo", "   bar baz",
                                 "EndUnrecognizedCommands", kDashes));
}

TEST(Read, ListedLineIsCutAtOneHundredCharactersAndEchoedInFull) {
  // This word has 120 characters, so 20 of them must be missing from the list. The failing line
  // below has 210 and must be echoed whole.
  const std::string longWord = "X" + std::string(119, 'y');
  const std::string failing = "CONTROL 0 " + std::string(200, 'z');
  ReadRun r(longWord + "\n" + failing + "\n");
  // Five lines belong to the report of the unrecognised word and four to the failing line: its own
  // message, the generic one, the heading and the echo. The indexes below rest on this count.
  ASSERT_EQ(r.log.size(), 9u);
  EXPECT_EQ(r.log[2], "   " + longWord.substr(0, 100));
  EXPECT_EQ(r.log[5], " control par. wrong, line           2");
  EXPECT_EQ(r.log[6], " inconsistent parameters at line            2");
  EXPECT_EQ(r.log[7], " the offensive line reads:");
  EXPECT_EQ(r.log[8], failing.substr(0, 256));
  // The echo is the whole 256-character line, trailing blanks included.
  const auto raw = testing_support::readLines(r.folder.path() / "debug.out");
  EXPECT_EQ(raw.back().size(), 256u);
}

// CompletionChecksStopTheRead uses the same type, but there the tail is the whole log.
struct FailureCase {
  const char* input;
  int status;
  std::vector<std::string> tail;  // the last lines of debug.out
};

// A handler's own message, if it writes one, comes first; the generic message chosen by the status
// follows, then the heading and the echo. In "UNIFORM 1 &" the end mark does not stand in for the
// missing second number. For WINDOW the last number decides: 0 boxes are too few and 100000 too
// many.
TEST(Read, GenericMessagesOfFailingLines) {
  const FailureCase cases[] = {
      {"SOLVEONLY\nUNIFORM 1\n", kParseError,
       {" can not parse input file at line            2", " the offensive line reads:", "UNIFORM 1"}},
      {"UNIFORM 1 &\n", kParseError, {" can not parse input file at line            1", " the offensive line reads:", "UNIFORM 1 &"}},
      {"REMARK\nREMARK\nWINDOW 0 0 1 10 0\n", kInconsistentInput,
       {" to few grid boxes, line           3", " inconsistent parameters at line            3",
        " the offensive line reads:", "WINDOW 0 0 1 10 0"}},
      {"WINDOW 0 0 1 10 100000\n", kCapacityExceeded,
       {" to many grid boxes, line           1", " too many elements at line            1", " the offensive line reads:",
        "WINDOW 0 0 1 10 100000"}},
  };
  for (const FailureCase& c : cases) {
    ReadRun r(c.input);
    EXPECT_EQ(r.status, c.status) << c.input;
    // This must stop the test before the tail is cut out, because a shorter log would put the
    // start iterator before its beginning.
    ASSERT_GE(r.log.size(), c.tail.size()) << c.input;
    const std::vector<std::string> tail(r.log.end() - static_cast<long>(c.tail.size()), r.log.end());
    EXPECT_THAT(tail, ElementsAreArray(c.tail)) << c.input;
  }
}

// With 1 as the second argument the failing PRECISION line still sets the status, but neither its
// messages nor its echo reach the log. Only the report of the unrecognised line is written.
TEST(Read, OtherProcessesWriteOnlyTheUnrecognisedReport) {
  ReadRun r("nothing\nPRECISION 0\n", 1);
  EXPECT_EQ(r.status, kInconsistentInput);
  EXPECT_THAT(r.log, ElementsAre(kWarning, "StartUnrecognizedCommands", "   nothing", "EndUnrecognizedCommands", kDashes));
}

// The failure exit of a line: the generic message of each status, or none.
TEST(ProcessCommandLine, GenericMessageOfEveryStatus) {
  struct Case {
    int status;
    bool suppress;
    std::vector<std::string> expected;
  };
  // The transport and computation statuses have no generic message of their own. The last case has
  // one, "too many elements", but suppress holds it back. The heading and the echo are written in
  // all five cases.
  const Case cases[] = {
      {kFileNotOpened, false, {" could not open file circle.tmp"}},
      {kSuperblockLimit, false, {" too high nestlevel, superblock order, or overspecification            5"}},
      {kTransportInput, false, {}},
      {kComputationFailed, false, {}},
      {kCapacityExceeded, true, {}},
  };
  for (const Case& c : cases) {
    testing_support::ScratchFolder folder;
    Streams().log.open("debug.out");
    InputContext in;
    in.linecounter = 4;
    in.line = fio::Chars("SOME LINE", kLineLength);
    in.status = c.status;
    in.suppress = c.suppress;
    in.filename = "circle.tmp";
    INPUTFAILURE(in);
    Streams().log.close();
    std::vector<std::string> log;
    for (const auto& line : testing_support::readLines("debug.out")) log.push_back(testing_support::rtrim(line));
    std::vector<std::string> expected = c.expected;
    expected.push_back(" the offensive line reads:");
    expected.push_back("SOME LINE");
    EXPECT_THAT(log, ElementsAreArray(expected)) << c.status;
  }
}

// The handler of a keyword family that is not part of the build refuses the line.
TEST(ProcessCommandLine, KeywordNotBuiltFailsItsLine) {
  testing_support::ScratchFolder folder;
  Streams().log.open("debug.out");
  InputContext in;
  in.linecounter = 1;
  in.line = fio::Chars("  WELL 1 2", kLineLength);
  // The refusal sets the status itself and returns false, the same sign of failure that a caller
  // of PROCESSCOMMANDLINE looks for.
  EXPECT_FALSE(KeywordNotBuilt(in, "WELL"));
  EXPECT_EQ(in.status, kInconsistentInput);
  INPUTFAILURE(in);
  Streams().log.close();
  std::vector<std::string> log;
  for (const auto& line : testing_support::readLines("debug.out")) log.push_back(testing_support::rtrim(line));
  EXPECT_THAT(log, ElementsAre(" keyword WELL is not supported by this build, line           2",
                               " inconsistent parameters at line            2", " the offensive line reads:", "  WELL 1 2"));
  // Reporting a line must not advance the counter.
  EXPECT_EQ(in.linecounter, 1);
}

// The log gets one line, without a generic message or an echo, since no input line was at hand.
// The console text has no leading blank and adds a second line that points to the manual.
TEST(Read, MissingInputFileIsReported) {
  ReadRun r(nullptr);
  EXPECT_EQ(r.status, kFileNotOpened);
  EXPECT_THAT(r.log, ElementsAre(" file tovel.dat does not exist."));
  EXPECT_EQ(r.console.str(),
            "file tovel.dat does not exist.\nPlease see Manual.ps or Manual.pdf for instructions how to prepare it.\n");
}

TEST(Read, InputFileNameIgnoresCase) {
  testing_support::ScratchFolder folder;
  testing_support::writeFile("TOVEL.DAT", "CONDUCTIVITY 3\n");
  Store store;
  int status = 0;
  RunState run;
  READ(store, run, status);
  EXPECT_EQ(status, kSuccess);
  // The value 3 differs from the default of 1, so it can only come from the file with the
  // upper-case name.
  EXPECT_EQ(store.AQUIFERDATA.conductivity, 3.0);
}

// Without tovel.dat the run still ends with its status line and "finished".
TEST(Read, MissingInputFileEndsTheRunThroughTheErrorStop) {
  testing_support::ScratchFolder folder;
  std::ostringstream console;
  // The stream is a local object, so the shared pointer has to be cleared after the run, before
  // the object goes out of scope.
  Streams().console = &console;
  const int status = TOVEL();
  Streams().console = nullptr;
  EXPECT_EQ(status, kFileNotOpened);
  const auto log = testing_support::readLines("debug.out");
  // The three lines below are read by index, so a shorter log must end the test here.
  ASSERT_GE(log.size(), 3u);
  // The status line, with -13 and the word read, stands at the top of the log, ahead of the
  // message that explains it.
  EXPECT_THAT(log[0], testing::MatchesRegex(" *-13 read *"));
  EXPECT_EQ(testing_support::rtrim(log[1]), " file tovel.dat does not exist.");
  EXPECT_EQ(testing_support::rtrim(log[2]), "----ERROR-----------------------------------------");
  const auto progress = testing_support::readLines("progress.out");
  ASSERT_FALSE(progress.empty());
  EXPECT_EQ(testing_support::rtrim(progress.back()), " finished");
  EXPECT_THAT(console.str(), testing::HasSubstr("file tovel.dat does not exist."));
}

// Each line here is valid by itself; the fault shows only when the settings are taken together
// after the last line. The log therefore holds a single message, with no line number and no echo.
// In the third case the reference head of 4.5 lies below the base at 5.
TEST(Read, CompletionChecksStopTheRead) {
  const FailureCase cases[] = {
      {"GRIDONLY\nSURFERLAYOUTOFF\nSURFERGRIDSOFF\n", kInconsistentInput, {" no grid style specified"}},
      {"TRACKONLY\nATLASTRACKOFF\n", kInconsistentInput, {" no track style specified"}},
      {"BASEANDTHICKNESS 5 10\nREFERENCEPOINT 0 0 4.5\n", kInconsistentInput,
       {" reference point head below aquifer base"}},
  };
  for (const FailureCase& c : cases) {
    ReadRun r(c.input);
    EXPECT_EQ(r.status, c.status) << c.input;
    EXPECT_THAT(r.log, ElementsAreArray(c.tail)) << c.input;
  }
  // Each output style alone is enough for the grid.
  for (const char* style : {"SURFERASCIIGRIDS", "ATLASCONTON", "ARCINFOGENERATECONTON", "ARCINFOGRIDSBINARYON",
                            "ARCINFOGRIDSASCIION", "SURFERLAYOUTON", "SURFERGRIDSON"}) {
    // The first lines switch off the styles that are on by default, so the one style added last is
    // all that can satisfy the check. For SURFERLAYOUTON and SURFERGRIDSON this also shows that a
    // later line overrides an earlier one.
    ReadRun r(std::string("GRIDONLY\nSURFERLAYOUTOFF\nSURFERGRIDSOFF\n") + style + "\n");
    EXPECT_EQ(r.status, kSuccess) << style;
  }
  // The same holds for tracks, where switching off ATLASTRACK alone leaves no style.
  for (const char* style : {"ARCINFOGENERATETRACKON", "ASCIITRACKON", "ATLASTRACKON"}) {
    ReadRun r(std::string("TRACKONLY\nATLASTRACKOFF\n") + style + "\n");
    EXPECT_EQ(r.status, kSuccess) << style;
  }
}

// The head is entered as an elevation and stored relative to the base: 12 - 5 = 7.
TEST(Read, ReferenceHeadBecomesHeightAboveBase) {
  ReadRun r("BASEANDTHICKNESS 5 10\nREFERENCEPOINT 1 2 12\n");
  EXPECT_EQ(r.status, kSuccess);
  EXPECT_EQ(r.store.FARFIELDDATA.refhead, 7.0);
  EXPECT_EQ(r.store.SOLVECONTROL.refswitch, 1);
  EXPECT_EQ(r.store.FARFIELDDATA.xref, 1.0);
  EXPECT_EQ(r.store.FARFIELDDATA.yref, 2.0);
  ReadRun without("BASEANDTHICKNESS 5 10\n");
  // Without a reference point the default is ten times the thickness, 10 * 10 = 100. It already
  // counts from the base, so the 5 is not subtracted.
  EXPECT_EQ(without.store.FARFIELDDATA.refhead, 100.0);
  EXPECT_EQ(without.store.SOLVECONTROL.refswitch, 0);
}

// A regional gradient of 0.01 in a conductivity of 2 over 5 m gives 0.1 in the direction of
// its azimuth (degrees clockwise from north).
TEST(Read, GradientBecomesUniformFlow) {
  // The east part is 0.1 times the sine of the azimuth and the north part 0.1 times its cosine. At
  // 225 degrees, south-west, both are about -0.0707.
  struct Case {
    double azimuth, qx, qy;
  };
  for (const Case c : {Case{90.0, 0.1, 0.0}, Case{0.0, 0.0, 0.1}, Case{180.0, 0.0, -0.1}, Case{225.0, -0.1 / std::sqrt(2.0), -0.1 / std::sqrt(2.0)}}) {
    // UNIFORM first sets a flow of 7 in both directions, which the later gradient must replace and
    // not add to.
    ReadRun r("UNIFORM 7 7\nCONDUCTIVITY 2\nGRADIENT 0.01 " + std::to_string(c.azimuth) + " 5\n");
    EXPECT_EQ(r.status, kSuccess);
    // The comparison allows a small difference because sine and cosine of a converted angle are
    // rounded: the cosine of 90 degrees does not come out as exactly zero.
    EXPECT_NEAR(r.store.FARFIELDDATA.Qx0, c.qx, 1e-15) << c.azimuth;
    EXPECT_NEAR(r.store.FARFIELDDATA.Qy0, c.qy, 1e-15) << c.azimuth;
  }
}

}  // namespace
}  // namespace tovel
