// Solver and superblock keywords: what each line stores, and the messages of the lines
// that are refused.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "driver/commands.h"
#include "input_support.h"

namespace tovel {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing_input::ReadRun;
using testing_input::kBanner;
using testing_input::kDashes;
using testing_input::kWarning;


// The solver settings that CONSTRAINTS writes.
struct Constraints {
  // constraintsOf and the rows of the case table fill this struct by position. The five switches
  // have the same type, so a member moved here without moving it in both places still compiles and
  // compares the wrong settings.
  int controlpoints, solver;
  bool allpoints, localpoints, a1s, fluxes, q1s;
  // Lets one EXPECT_EQ compare all seven members, so a refused line is also checked for switches
  // it should have left alone.
  bool operator==(const Constraints&) const = default;
};

Constraints constraintsOf(const Store& s) {
  const SolverSettings& v = s.SOLVERSETTINGS;
  return {v.controlpoints, v.solver, v.allpoints, v.localpoints, v.a1s, v.fluxes, v.q1s};
}

// Each row is read as a whole input of one line. The stored settings are compared for accepted and
// refused lines alike, because a refused line keeps what was stored before the error was found.
// The log is compared for refused lines only.
TEST(SolverKeywords, ConstraintsLines) {
  struct Case {
    const char* line;
    int status;
    Constraints expected;
    std::vector<std::string> messages;  // the banner's records, then the generic message
  };
  // The count expected to remain when a line gives no usable one: rows with 0, -2 or no number at
  // all expect this value instead of the number read.
  const int d = maxctrpts;
  // The words are taken by position. In "3 GAUSS Q1S" the word Q1S stands where ALLPOINTS or
  // LOCALPOINTS belongs, so it sets nothing, and the scheme word is then missing: the message asks
  // for A1S or Q1S and q1s stays false. In "3 PCG" the point word itself is missing, which gives
  // the other message.
  const Case cases[] = {
      {"CONSTRAINTS 3 SVD A1S", kSuccess, {3, kw::SVD, false, false, true, false, false}, {}},
      // After SVD no point word is looked for: ALLPOINTS is taken as the scheme word.
      {"CONSTRAINTS 3 SVD ALLPOINTS", kSuccess, {3, kw::SVD, false, false, false, false, false}, {}},
      {"CONSTRAINTS 3 GAUSS ALLPOINTS Q1S", kSuccess, {3, kw::GAUSS, true, false, false, false, true}, {}},
      {"constraints 2 pcg localpoints fluxes", kSuccess, {2, kw::PCG, false, true, false, true, false}, {}},
      {"CONSTRAINTS 1 GAUSS LOCALPOINTS A1S extra words", kSuccess, {1, kw::GAUSS, false, true, true, false, false}, {}},
      // A keyword that is no solver leaves the solver unchanged (none), so no point word.
      {"CONSTRAINTS 2 JACOBI Q1S", kSuccess, {2, 0, false, false, false, false, true}, {}},
      {"CONSTRAINTS 3 GAUSS Q1S",
       kInconsistentInput,
       {3, kw::GAUSS, false, false, false, false, false},
       {" use of explicit flux results not specified,", " line            1", " Choose either A1S or Q1S",
        " inconsistent parameters at line            1"}},
      {"CONSTRAINTS 3 nothing",
       kInconsistentInput,
       {3, 0, false, false, false, false, false},
       {" no solver specified, line            1", " Choose either GAUSS, PCG or SVD",
        " inconsistent parameters at line            1"}},
      {"CONSTRAINTS 3 PCG",
       kInconsistentInput,
       {3, kw::PCG, false, false, false, false, false},
       {" minimization scheme not specified, line            1", " Choose either ALLPOINTS or LOCALPOINTS",
        " inconsistent parameters at line            1"}},
      {"CONSTRAINTS 0 SVD A1S",
       kInconsistentInput,
       {d, 0, false, false, false, false, false},
       {" at least one control point needed, line            1", " inconsistent parameters at line            1"}},
      {"CONSTRAINTS -2 SVD A1S",
       kInconsistentInput,
       {d, 0, false, false, false, false, false},
       {" at least one control point needed, line            1", " inconsistent parameters at line            1"}},
      {"CONSTRAINTS", kParseError, {d, 0, false, false, false, false, false}, {}},
  };
  for (const Case& c : cases) {
    ReadRun r(std::string(c.line) + "\n");
    EXPECT_EQ(r.status, c.status) << c.line;
    EXPECT_EQ(constraintsOf(r.store), c.expected) << c.line;
    if (c.status == kSuccess) {
      EXPECT_TRUE(r.store.SOLVERSETTINGS.constraints) << c.line;
      // The log of an accepted line is not compared here; the empty message list in those rows is
      // just a filler.
      continue;
    }
    std::vector<std::string> expected;
    // An empty list on a refused row stands for the plain parse error, which comes without banner
    // and dashes. The test also guards the end() - 1 below, which needs at least one element.
    if (!c.messages.empty()) {
      expected.push_back(kBanner);
      // The last message goes after the dashes, the others before them. The row "0 SVD A1S" has
      // two messages and so expects six records: banner, control point message, dashes,
      // inconsistent parameters, the offensive line notice and the line itself.
      expected.insert(expected.end(), c.messages.begin(), c.messages.end() - 1);
      expected.push_back(kDashes);
      expected.push_back(c.messages.back());
    } else {
      // The blanks before the number belong to the record, since the number is written
      // right-aligned in a fixed width.
      expected.push_back(" can not parse input file at line            1");
    }
    expected.push_back(" the offensive line reads:");
    expected.push_back(c.line);
    // Order and number of records must match exactly, so an additional message fails the test as
    // well.
    EXPECT_THAT(r.log, ElementsAreArray(expected)) << c.line;
  }
}

// The count and the constraints switch are stored before the words are checked.
TEST(SolverKeywords, ConstraintsKeepsTheCountOfAFailingLine) {
  // The count 2 is valid and is kept although the next word stops the line. A count below 1 is
  // different: the table above expects the default to survive it.
  ReadRun r("CONSTRAINTS 2 nothing\n");
  EXPECT_EQ(r.store.SOLVERSETTINGS.controlpoints, 2);
  EXPECT_TRUE(r.store.SOLVERSETTINGS.constraints);
}

// The second number selects a pair of order and oversampling: 1 gives 10 and 1.4, 2 gives 20 and
// 1.5, 5 gives 60 and 2.0, 9 gives 100 and 3.0. The first number is stored as the level even when
// it is refused, as the rows with 5 and -1 show.
TEST(SolverKeywords, SuperblocksLines) {
  struct Case {
    const char* line;
    int status;
    bool on;
    int level, order;
    // Values such as 1.399999976158142 are single precision 1.4 widened to double. The exact
    // comparison below would fail against a plain 1.4; 1.5, 2.0 and 3.0 are exact in both
    // precisions.
    double oversampling;
    bool implicit;
  };
  // Refused rows show the order of the steps. The bare keyword already leaves the switch on, a
  // missing second number leaves the level stored, and "2 1 nothing" has order 10 and its
  // oversampling stored before the third word is refused. Precision 0 is accepted and turns the
  // switch off, yet level and mode are still stored.
  const Case cases[] = {
      {"SUPERBLOCKS 3 9 EXPLICIT", kSuccess, true, 3, 100, 3.0, false},
      {"SUPERBLOCKS 2 0 IMPLICIT", kSuccess, false, 2, 0, 0.0, true},
      {"SUPERBLOCKS 1 1 IMPLICIT", kSuccess, true, 1, 10, 1.399999976158142, true},
      {"SUPERBLOCKS 2 2 IMPLICIT", kSuccess, true, 2, 20, 1.5, true},
      {"SUPERBLOCKS 3 3 IMPL", kSuccess, true, 3, 30, 1.5, true},
      {"SUPERBLOCKS 4 4 EXPLICIT", kSuccess, true, 4, 40, 1.600000023841858, false},
      {"SUPERBLOCKS 2 5 IMPLICIT", kSuccess, true, 2, 60, 2.0, true},
      // A keyword that is no mode leaves the implicit switch as it was.
      {"SUPERBLOCKS 2 5 JACOBI", kSuccess, true, 2, 60, 2.0, false},
      {"SUPERBLOCKS 2 6 IMPLICIT", kSuperblockLimit, true, 2, 0, 0.0, false},
      {"SUPERBLOCKS 5 1 IMPLICIT", kSuperblockLimit, true, 5, 0, 0.0, false},
      {"SUPERBLOCKS -1 1 IMPLICIT", kSuperblockLimit, true, -1, 0, 0.0, false},
      {"SUPERBLOCKS 2 1 nothing", kSuperblockLimit, true, 2, 10, 1.399999976158142, false},
      {"SUPERBLOCKS 2", kParseError, true, 2, 0, 0.0, false},
      {"SUPERBLOCKS", kParseError, true, 0, 0, 0.0, false},
  };
  for (const Case& c : cases) {
    // The implicit switch starts false in a new run, so the JACOBI row can show that it was left
    // untouched.
    ReadRun r(std::string(c.line) + "\n");
    const SolverSettings& s = r.store.SOLVERSETTINGS;
    EXPECT_EQ(r.status, c.status) << c.line;
    EXPECT_EQ(s.superblocks, c.on) << c.line;
    EXPECT_EQ(s.nestlevel, c.level) << c.line;
    EXPECT_EQ(s.superorder, c.order) << c.line;
    EXPECT_EQ(s.oversampling, c.oversampling) << c.line;
    EXPECT_EQ(s.implicit, c.implicit) << c.line;
  }
}

TEST(SolverKeywords, SuperblocksMessages) {
  const std::string generic = " too high nestlevel, superblock order, or overspecification            2";
  struct Case {
    const char* line;
    std::vector<std::string> records;
  };
  // The records between banner and dashes. A level above 4 and a precision above 5 are refused
  // with different texts, and a missing third word has its own.
  const Case cases[] = {
      {"SUPERBLOCKS 5 1 IMPLICIT",
       {" superblock nesting level invalid  line            2", " Current maximum nestlevel set at            4",
        " Reduce first parameter of SUPERBLOCKS command in file tovel.dat",
        " Change second parameter of SUPERBLOCKS command in file tovel.dat"}},
      {"SUPERBLOCKS 2 6 IMPLICIT",
       {" superblock precision invalid (0-4)  line            2",
        " Change second parameter of SUPERBLOCKS command in file tovel.dat"}},
      {"SUPERBLOCKS 2 1",
       {" superblock coefficient propagation not specified, line            2",
        " Change third parameter of SUPERBLOCKS command in file tovel.dat to either", " EXPLICIT or IMPLICIT"}},
  };
  for (const Case& c : cases) {
    ReadRun r(std::string("REMARK\n") + c.line + "\n");
    std::vector<std::string> expected{kBanner};
    expected.insert(expected.end(), c.records.begin(), c.records.end());
    // The braced list needs one element type throughout, so the literal and c.line are wrapped in
    // std::string to match kDashes and generic.
    for (const std::string& tail : {kDashes, generic, std::string(" the offensive line reads:"), std::string(c.line)})
      expected.push_back(tail);
    EXPECT_THAT(r.log, ElementsAreArray(expected)) << c.line;
  }
}

// Level 0 makes no superblocks, and evaluation through an empty tree would leave out every
// element: the model is solved directly, with a warning.
TEST(SolverKeywords, SuperblocksAtLevelZeroAreSwitchedOff) {
  ReadRun r("SUPERBLOCKS 0 3 IMPLICIT\n");
  EXPECT_EQ(r.status, kSuccess);
  EXPECT_FALSE(r.store.SOLVERSETTINGS.superblocks);
  EXPECT_TRUE(r.store.SOLVERSETTINGS.implicit);
  // Switching off does not undo the line: precision 3 still stores its order of 30.
  EXPECT_EQ(r.store.SOLVERSETTINGS.superorder, 30);
  EXPECT_EQ(r.store.SUPERBLOCKDATA.nblocks, 0);
  // The warning is the whole log. As the line is accepted, there is neither a banner nor an echo
  // of the line.
  EXPECT_THAT(r.log, ElementsAre(" superblock nesting level 0 makes no superblocks; superblocks switched off, line"
                                 "           1"));

  // Precision 0 switches them off without a word; the highest level gives the full tree.
  EXPECT_THAT(ReadRun("SUPERBLOCKS 0 0 IMPLICIT\n").log, ElementsAre());
  ReadRun full("SUPERBLOCKS 4 1 IMPLICIT\n");
  EXPECT_EQ(full.status, kSuccess);
  EXPECT_TRUE(full.store.SOLVERSETTINGS.superblocks);
  // 340 is 4 + 16 + 64 + 256, four levels with four times as many blocks on each as on the one
  // before.
  EXPECT_EQ(full.store.SUPERBLOCKDATA.nblocks, 340);
  // A later line overrides an earlier one.
  ReadRun later("SUPERBLOCKS 0 3 IMPLICIT\nSUPERBLOCKS 2 1 EXPLICIT\n");
  // The first line had switched superblocks off, so the second must switch them on again and not
  // merely store its level.
  EXPECT_TRUE(later.store.SOLVERSETTINGS.superblocks);
  EXPECT_EQ(later.store.SOLVERSETTINGS.nestlevel, 2);
  EXPECT_FALSE(later.store.SOLVERSETTINGS.implicit);
}

TEST(SolverKeywords, Switches) {
  // Empty input shows the starting values. The aquifertop switch starts true, unlike the others,
  // so its keyword has to clear it.
  ReadRun defaults("");
  EXPECT_FALSE(defaults.store.SOLVERSETTINGS.jacobi);
  EXPECT_TRUE(defaults.store.SOLVERSETTINGS.aquifertop);
  EXPECT_FALSE(defaults.store.SOLVERSETTINGS.traveltime);
  EXPECT_FALSE(defaults.store.out(kOutOldStyleSolution));
  EXPECT_FALSE(defaults.store.out(kOutFwsSolution));

  ReadRun r("JACOBI\nTRAVELTIME\nAQUIFERTOP\nOLDSTYLESOLUTION\nFERROWSOLUTION\nSECRETLINE 2 7 0.5 1 2\n");
  ASSERT_EQ(r.status, kSuccess);
  EXPECT_TRUE(r.store.SOLVERSETTINGS.jacobi);
  EXPECT_TRUE(r.store.SOLVERSETTINGS.traveltime);
  EXPECT_FALSE(r.store.SOLVERSETTINGS.aquifertop);
  EXPECT_TRUE(r.store.out(kOutOldStyleSolution));
  EXPECT_TRUE(r.store.out(kOutFwsSolution));
  EXPECT_EQ(r.store.SOLVERSETTINGS.controlpoints, 2);
  // SECRETLINE stores a count of 2 without turning on the constraints switch, whereas CONSTRAINTS
  // sets both.
  EXPECT_FALSE(r.store.SOLVERSETTINGS.constraints);
}

TEST(SolverKeywords, SecretLineNeedsAllFiveNumbersAndAUsableCount) {
  // One line with a number too few, one with the end mark in place of the fifth, and one with a
  // word as the second.
  for (const char* line : {"SECRETLINE 2 7 0.5 1", "SECRETLINE 2 7 0.5 1 &", "SECRETLINE 2 x 0.5 1 2"}) {
    ReadRun r(std::string(line) + "\n");
    EXPECT_EQ(r.status, kParseError) << line;
    // The first number is a good count of 2 in each line, yet the default remains: the count is
    // not stored until the other numbers have been read.
    EXPECT_EQ(r.store.SOLVERSETTINGS.controlpoints, maxctrpts) << line;
  }
  ReadRun zero("SECRETLINE 0 7 0.5 1 2\n");
  // All five numbers can be read here, so a count of 0 is reported as inconsistent input with a
  // banner, not as a parse error.
  EXPECT_EQ(zero.status, kInconsistentInput);
  EXPECT_EQ(zero.store.SOLVERSETTINGS.controlpoints, maxctrpts);
  EXPECT_THAT(zero.log, ElementsAre(kBanner, " at least one control point needed, line            1", kDashes,
                                    " inconsistent parameters at line            1", " the offensive line reads:",
                                    "SECRETLINE 0 7 0.5 1 2"));
}

}  // namespace
}  // namespace tovel
