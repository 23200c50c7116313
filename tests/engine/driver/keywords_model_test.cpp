// The one-line model, run and output keywords: what each stores, and how each refuses bad
// values.
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "driver/commands.h"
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


// One input that uses every settings keyword once; each row names the field it must set.
TEST(ModelKeywords, EveryKeywordLandsInItsField) {
  // Order matters in this input. UNIFORM comes before GRADIENT and FORWARDTRACING before
  // CAPTUREALL, so the later keyword of each pair decides the shared field. The base and the
  // conductivity are given before the lines whose expected results are worked out from them.
  ReadRun r(
      "CONTROL 8\n"
      "BASEANDTHICKNESS -2.5 12\n"
      "CONDUCTIVITY 3.5\n"
      "VERTICAL\n"
      "UNIFORM 0.25 -0.5\n"
      "NETEXTRACTION 42\n"
      "REFERENCEPOINT 100 200 9.5\n"
      "WINDOW 5 5 2 10 4\n"
      "PRECISION 3\n"
      "MAXIMUMSOLVEITERATIONS 77\n"
      "MINIMUMSOLVEITERATIONS 7\n"
      "LOCALSOLVEITERATIONS 3\n"
      "POTENTIALTOLERANCE 1.5d-6\n"
      "RELAX RHS 0.7\n"
      "MOMENT 1.5 -2.5\n"
      "DUMM -12345\n"
      "FORWARDTRACING\n"
      "SECONDDERIVATIVES\n"
      "SIDEDDERIVATIVES\n"
      "TWEXESTIMATEDERIVATIVE\n"
      "TWEXPOWERINVERSE 1.5\n"
      "MAXIMUMITERATIONS 9\n"
      "TOLERANCE 1e-6\n"
      "SOLVEGRIDTRACK\n"
      "TWEXANALYZE\n"
      "TWEXHISTOGRAM\n"
      "RESISTANCE\n"
      "COMPAREHEADON\n"
      "WARMSVD\n"
      "WR_PARAMS\n"
      "ARCFLOWOUTPUT\n"
      "SURFERASCIIGRIDS\n"
      "WRITESOLUTIONOFF\n"
      "FORMATTED\n"
      "PLOTQXQY\n"
      "SILENT\n"
      "SURFER\n"
      "ATLAS\n"
      "ARCINFO\n"
      "CAPTUREALL 6\n"
      "GRADIENT 0.002 90 20\n"
      "ENDINPUT\n");
  // A failed load stops the test here with the log printed, instead of a long list of field
  // mismatches that all have the same cause.
  ASSERT_EQ(r.status, kSuccess) << testing::PrintToString(r.log);
  const Store& s = r.store;
  EXPECT_EQ(s.AQUIFERDATA.base, -2.5);
  EXPECT_EQ(s.AQUIFERDATA.thickness, 12.0);
  EXPECT_EQ(s.AQUIFERDATA.conductivity, 3.5);
  EXPECT_EQ(s.AQUIFERDATA.type, 2);
  EXPECT_EQ(s.FARFIELDDATA.netextraction, 42.0);
  EXPECT_EQ(s.FARFIELDDATA.xref, 100.0);
  EXPECT_EQ(s.FARFIELDDATA.yref, 200.0);
  EXPECT_EQ(s.FARFIELDDATA.refflag, -1);
  EXPECT_EQ(s.FARFIELDDATA.refhead, 12.0);  // 9.5 above the base -2.5
  EXPECT_EQ(s.SOLVECONTROL.refswitch, 1);
  // WINDOW gives a centre, a box size and two box counts, and the store holds the edges. With
  // centre 5, 5 and size 2, 10 boxes span 20, so x runs from 5 - 10 = -5 to 15; 4 boxes span 8, so
  // y runs from 1 to 9.
  EXPECT_EQ(s.GRIDDATA.nx, 10);
  EXPECT_EQ(s.GRIDDATA.ny, 4);
  EXPECT_EQ(s.GRIDDATA.xmin, -5.0);
  EXPECT_EQ(s.GRIDDATA.xmax, 15.0);
  EXPECT_EQ(s.GRIDDATA.ymin, 1.0);
  EXPECT_EQ(s.GRIDDATA.ymax, 9.0);
  EXPECT_EQ(s.SOLVECONTROL.maxsolveiterations, 77);
  EXPECT_EQ(s.SOLVECONTROL.minsolveiterations, 7);
  EXPECT_EQ(s.SOLVECONTROL.localsolveiterations, 3);
  // The input spells the number 1.5d-6, with the Fortran exponent letter, so the number reader has
  // to take d as well as e.
  EXPECT_EQ(s.SOLVECONTROL.potentialtolerance, 1.5e-6);
  // RELAX RHS turns on its own switch and fills slot 2 of relaxpar; the switch for the
  // coefficients must stay off.
  EXPECT_TRUE(s.SOLVERSETTINGS.rhsrelax);
  EXPECT_FALSE(s.SOLVERSETTINGS.coefrelax);
  EXPECT_EQ(s.SOLVERSETTINGS.relaxpar[2], 0.7);
  EXPECT_EQ(s.SOLVECONTROL.xmoment, 1.5);
  EXPECT_EQ(s.SOLVECONTROL.ymoment, -2.5);
  EXPECT_EQ(s.SOLVECONTROL.seed, -12345);
  EXPECT_EQ(s.INVERSEDATA.derivativeorder, 2);
  EXPECT_EQ(s.INVERSEDATA.sidedness, 0);
  EXPECT_EQ(s.INVERSEDATA.derivativemode, 1);
  EXPECT_EQ(s.INVERSEDATA.power, 1.5);
  EXPECT_EQ(s.INVERSEDATA.maxiterations, 9);
  EXPECT_EQ(s.INVERSEDATA.tolerance, 1e-6);
  // CAPTUREALL turned the tracing around after FORWARDTRACING; no well takes particles.
  EXPECT_EQ(s.PARTICLEDATA.direction, -1.0);
  EXPECT_EQ(s.PARTICLEDATA.npart, 0);
  // The gradient replaced UNIFORM: 0.002 x 3.5 x 20 towards the east.
  EXPECT_NEAR(s.FARFIELDDATA.Qx0, 0.14, 1e-15);
  // The components come from an angle in degrees, so rounding can leave a tiny remainder where the
  // exact answer is 0; hence a tolerance and not equality.
  EXPECT_NEAR(s.FARFIELDDATA.Qy0, 0.0, 1e-15);

  // Index 0 is a filler because the switches count from 1. SOLVEGRIDTRACK gives 1 to 3,
  // TWEXANALYZE 4, TWEXHISTOGRAM 5, RESISTANCE 8, COMPAREHEADON 10, WARMSVD 14 and WR_PARAMS 18.
  // Switch 9, the one COLDSTART sets, is on although the input has no COLDSTART line.
  const bool run[21] = {false, true, true, true, true, true, false, false, true, true, true,
                        false, false, false, true, false, false, false, true, false, false};
  for (int k = 1; k <= 20; ++k) EXPECT_EQ(s.run(k), run[k]) << "run switch " << k;
  // SURFER, ATLAS and ARCINFO ran SURFERLAYOUTON, ATLASCONTON and ARCINFOGENERATECONTON.
  const bool out[17] = {false, true, false, true, true, true, true, false,
                        false, false, true, false, true, true, false, false, false};
  // Switches 11 and 15 are off because WRITESOLUTIONOFF and SILENT clear them, while 3, 12 and 13
  // come from SURFERASCIIGRIDS, FORMATTED and PLOTQXQY.
  for (int k = 1; k <= 16; ++k) EXPECT_EQ(s.out(k), out[k]) << "output switch " << k;
}

// Every keyword of the family in one file, each with valid fields: the file loads.
TEST(ModelKeywords, EveryKeywordOfTheFamilyLoads) {
  // Several values sit on the edge of what is accepted, such as TWEXPOWERINVERSE 1,
  // MAXIMUMITERATIONS 1 and TOLERANCE 0; Refusals tries values just beyond some of these edges.
  // Run modes that contradict each other may follow one another, since a mode merely sets
  // switches. ENDINPUT has to stay last.
  const char* lines[] = {
      "CONTROL 1", "BASEANDTHICKNESS 0 1", "CONDUCTIVITY 1", "UNIFORM 0 0", "WINDOW 0 0 1 2 2", "PRECISION 1",
      "SOLVEONLY", "GRIDONLY", "TRACKONLY", "TWEXANALYZE", "TWEXHISTOGRAM", "SOLVEANDGRID", "SOLVEANDTRACK",
      "NETEXTRACTION 0", "FORWARDTRACING", "REVERSETRACING", "WRITESOLUTIONON", "WRITESOLUTIONOFF", "SOLVEGRIDTRACK",
      "WARMSTART", "COLDSTART", "COMPAREHEADON", "COMPAREHEADOFF", "INVERSE", "NOISY", "SILENT", "SECONDDERIVATIVES",
      "FIRSTDERIVATIVES", "CENTRALDERIVATIVES", "SIDEDDERIVATIVES", "TWEXCOMPUTEDERIVATIVE", "TWEXESTIMATEDERIVATIVE",
      "TWEXPOWERINVERSE 1", "TOLERANCE 0", "MAXIMUMITERATIONS 1", "SURFERLAYOUTON", "SURFERLAYOUTOFF", "SURFERGRIDSON",
      "SURFERGRIDSOFF", "ATLASCONTON", "ATLASCONTOFF", "ARCINFOGENERATECONTON", "ARCINFOGENERATECONTOFF",
      "ARCINFOGENERATETRACKON", "ARCINFOGENERATETRACKOFF", "ATLASTRACKON", "ATLASTRACKOFF", "ARCINFOGRIDSBINARYON",
      "ARCINFOGRIDSBINARYOFF", "ARCINFOGRIDSASCIION", "ARCINFOGRIDSASCIIOFF", "ASCIITRACKON", "ASCIITRACKOFF",
      "GRADIENT 0 0 1", "CAPTUREALL 1", "REFERENCEPOINT 0 0 1", "ARCFLOWOUTPUT", "MINIMUMSOLVEITERATIONS 1",
      "MAXIMUMSOLVEITERATIONS 1", "POTENTIALTOLERANCE 0", "LOCALSOLVEITERATIONS 1", "RELAX 1", "MOMENT 0 0",
      "RESISTANCE", "DUMM 1", "FORMATTED", "SURFERASCIIGRIDS", "TRANSLATE", "VERTICAL", "JUSTANALYZE", "PLOTQXQY",
      "SURFER", "ATLAS", "ARCINFO", "WARMSVD", "TRANSPORTONLY", "SOLVEANDTRANSPORT", "BTCONLY", "SOLVEBTC",
      "WR_PARAMS", "WRPARAMSONLY", "TRANSLATEONLY", "SOLVEGRIDTRACK", "ENDINPUT"};
  std::string input;
  for (const char* line : lines) input += std::string(line) + "\n";
  ReadRun r(input);
  EXPECT_EQ(r.status, kSuccess);
  // Only the warning of WARMSTART and the report of the ambiguous words.
  for (const std::string& line : r.log)
    EXPECT_TRUE(line.rfind(" Warning", 0) == 0 || line.rfind("   ", 0) == 0 || line.rfind("----", 0) == 0 ||
                line.find("UnrecognizedCommands") != std::string::npos)
        << line;
  // The 2 comes from the WINDOW line; the default is 100, so the check shows that the fields were
  // really stored and not just passed over.
  EXPECT_EQ(r.store.GRIDDATA.nx, 2);
}

TEST(ModelKeywords, PrecisionClassSetsTheDefaultOrders) {
  ReadRun r("PRECISION 2\n");
  ASSERT_EQ(r.status, kSuccess);
  // No element yet; the class is visible through GETPRECISION's table.
  int l = -1, c = -1, e = -1;
  // GETPRECISION returns three orders through its last three arguments, which start at -1 so that
  // an untouched one would show.
  GETPRECISION(2, l, c, e);
  EXPECT_EQ(l, 5);
  EXPECT_EQ(c, 10);
  EXPECT_EQ(e, 10);
  GETPRECISION(0, l, c, e);
  // The arguments still hold 5, 10 and 10 from the call before, so a call that left them alone
  // would give a sum of 25, not 0.
  EXPECT_EQ(l + c + e, 0);
  GETPRECISION(5, l, c, e);
  EXPECT_EQ(l, 30);
  EXPECT_EQ(c, 100);
  // A class beyond the table leaves the arguments as they were, here 30 from class 5. A caller
  // must therefore check the range itself or start from a usable value; the PRECISION keyword
  // refuses 0 and 6 for its part.
  GETPRECISION(6, l, c, e);
  EXPECT_EQ(l, 30);  // unchanged
}

// Run modes set the listed switches and leave all others alone.
TEST(ModelKeywords, RunModes) {
  // A switch in neither list must keep the value it had before the keyword, so a new mode needs
  // both lists complete.
  struct Case {
    const char* keyword;
    std::vector<int> on, off;
  };
  // The plain modes set some of the switches 1, 2, 3, 15 and 16 and clear the others of that
  // group, so a later mode replaces an earlier one. WR_PARAMS clears nothing and adds to the
  // current mode, whereas WRPARAMSONLY clears the whole group.
  const Case cases[] = {
      {"SOLVEONLY", {1}, {2, 3, 15, 16}},
      {"GRIDONLY", {2}, {1, 3, 15, 16}},
      {"TRACKONLY", {3}, {1, 2, 15, 16}},
      {"SOLVEANDGRID", {1, 2}, {3, 15, 16}},
      {"SOLVEANDTRACK", {1, 3}, {2, 15, 16}},
      {"SOLVEGRIDTRACK", {1, 2, 3}, {15, 16}},
      {"TRANSPORTONLY", {15}, {1, 2, 3, 16}},
      {"SOLVEANDTRANSPORT", {1, 15}, {2, 3, 16}},
      {"BTCONLY", {15, 16}, {1, 2, 3}},
      {"SOLVEBTC", {1, 15, 16}, {2, 3}},
      {"WRPARAMSONLY", {18}, {1, 2, 3, 15, 16}},
      {"TRANSLATEONLY", {7}, {1, 2, 3, 15, 16, 18}},
      {"WR_PARAMS", {18}, {}},
      {"JUSTANALYZE", {4}, {1, 2, 3, 6, 7, 8, 9, 10}},
  };
  // Every switch that a mode may touch starts opposite to what the modes set.
  const std::string prefix = "TWEXHISTOGRAM\nINVERSE\nRESISTANCE\nCOMPAREHEADON\nCOLDSTART\nSOLVEBTC\nWR_PARAMS\n";
  // Two inputs are read for each mode, the second with the keyword added at the end. The expected
  // switches are those of the first run with the two lists laid over them, so the defaults need
  // not be written down here.
  for (const Case& c : cases) {
    ReadRun before(prefix + "ARCINFOGRIDSASCIION\n");
    ReadRun r(prefix + "ARCINFOGRIDSASCIION\n" + c.keyword + "\n");
    ASSERT_EQ(r.status, kSuccess) << c.keyword;
    // There are 21 entries so that a switch number serves directly as the index; entry 0 is not
    // compared.
    std::vector<bool> expected(21);
    for (int k = 1; k <= 20; ++k) expected[static_cast<std::size_t>(k)] = before.store.run(k);
    // For TRACKONLY the first run has 1, 15 and 16 on; this line turns 3 on and the next turns 1,
    // 2, 15 and 16 off. Switch 5, on through TWEXHISTOGRAM, is in neither list and must stay on.
    for (int k : c.on) expected[static_cast<std::size_t>(k)] = true;
    for (int k : c.off) expected[static_cast<std::size_t>(k)] = false;
    for (int k = 1; k <= 20; ++k) EXPECT_EQ(r.store.run(k), expected[static_cast<std::size_t>(k)]) << c.keyword << " switch " << k;
  }
  // Modes do not add up: the tracking asked for by the first line is gone after SOLVEONLY.
  ReadRun last("SOLVEANDTRACK\nSOLVEONLY\n");
  EXPECT_TRUE(last.store.run(kRunSolve));
  EXPECT_FALSE(last.store.run(kRunGrid));
  EXPECT_FALSE(last.store.run(kRunTrack));
}

TEST(ModelKeywords, RunAndOutputSwitches) {
  struct Case {
    const char* keyword;
    bool output;  // OUTPUTCONTROL, else RUNFLAGS
    int flag;
    bool value;
  };
  // INVERSE has two rows because it acts on two switches: it sets 6 and clears 9, the one that
  // COLDSTART sets.
  const Case cases[] = {
      {"TWEXANALYZE", false, 4, true},         {"TWEXHISTOGRAM", false, 5, true},
      {"INVERSE", false, 6, true},             {"INVERSE", false, 9, false},
      {"RESISTANCE", false, 8, true},          {"COLDSTART", false, 9, true},
      {"COMPAREHEADON", false, 10, true},      {"WARMSVD", false, 14, true},
      {"SURFERLAYOUTOFF", true, 1, false},     {"SURFERGRIDSOFF", true, 2, false},
      {"SURFERASCIIGRIDS", true, 3, true},     {"ATLASCONTON", true, 4, true},
      {"ARCINFOGENERATECONTON", true, 5, true}, {"ARCINFOGENERATETRACKON", true, 6, true},
      {"ATLASTRACKOFF", true, 7, false},       {"ARCINFOGRIDSBINARYON", true, 8, true},
      {"ARCINFOGRIDSASCIION", true, 9, true},  {"ASCIITRACKON", true, 10, true},
      {"WRITESOLUTIONOFF", true, 11, false},   {"FORMATTED", true, 12, true},
      {"PLOTQXQY", true, 13, true},            {"SILENT", true, 15, false},
  };
  for (const Case& c : cases) {
    ReadRun r(std::string("SOLVEONLY\n") + c.keyword + "\n");
    ASSERT_EQ(r.status, kSuccess) << c.keyword;
    // The output flag picks the array to look in; the same number means different things in the
    // two, such as 4 for TWEXANALYZE and for ATLASCONTON.
    EXPECT_EQ(c.output ? r.store.out(c.flag) : r.store.run(c.flag), c.value) << c.keyword;
  }
  // The off keywords undo the on keywords.
  struct Pair {
    const char *on, *off;
    bool output;
    int flag;
  };
  // Both words of a pair act on the same switch, also where the names do not show it, as with
  // NOISY and SILENT on output switch 15.
  const Pair pairs[] = {{"SURFERLAYOUTON", "SURFERLAYOUTOFF", true, 1}, {"SURFERGRIDSON", "SURFERGRIDSOFF", true, 2},
                        {"ATLASCONTON", "ATLASCONTOFF", true, 4}, {"ARCINFOGENERATECONTON", "ARCINFOGENERATECONTOFF", true, 5},
                        {"ARCINFOGENERATETRACKON", "ARCINFOGENERATETRACKOFF", true, 6}, {"ATLASTRACKON", "ATLASTRACKOFF", true, 7},
                        {"ARCINFOGRIDSBINARYON", "ARCINFOGRIDSBINARYOFF", true, 8},
                        {"ARCINFOGRIDSASCIION", "ARCINFOGRIDSASCIIOFF", true, 9}, {"ASCIITRACKON", "ASCIITRACKOFF", true, 10},
                        {"WRITESOLUTIONON", "WRITESOLUTIONOFF", true, 11}, {"NOISY", "SILENT", true, 15},
                        {"COMPAREHEADON", "COMPAREHEADOFF", false, 10}};
  for (const Pair& p : pairs) {
    // Each pair is read in both orders. The first keyword puts the switch in the opposite state,
    // so the result must come from the second one and cannot be a default that was there already.
    ReadRun on(std::string("SOLVEONLY\n") + p.off + "\n" + p.on + "\n");
    ReadRun off(std::string("SOLVEONLY\n") + p.on + "\n" + p.off + "\n");
    ASSERT_EQ(on.status, kSuccess) << p.on;
    ASSERT_EQ(off.status, kSuccess) << p.off;
    EXPECT_TRUE(p.output ? on.store.out(p.flag) : on.store.run(p.flag)) << p.on;
    EXPECT_FALSE(p.output ? off.store.out(p.flag) : off.store.run(p.flag)) << p.off;
  }
  // The ambiguous words run the lowest keyword they abbreviate, after the unrecognised report.
  ReadRun words("SOLVEONLY\nSURFERLAYOUTOFF\nSURFERGRIDSOFF\nATLASTRACKOFF\nSurfer\natlas\nArcInfo\n");
  // SURFERLAYOUTOFF cleared this switch earlier in the same input, so it can be on only because
  // the word Surfer ran SURFERLAYOUTON. The mixed case of the three words also shows that keywords
  // match whatever their case.
  EXPECT_TRUE(words.store.out(kOutSurferLayout));
  EXPECT_TRUE(words.store.out(kOutAtlasContours));
  EXPECT_TRUE(words.store.out(kOutGenerateContours));
  // Surfer abbreviates SURFERGRIDSON too, but just one keyword runs, so the grids stay off as
  // SURFERGRIDSOFF left them.
  EXPECT_FALSE(words.store.out(kOutSurferGrids));
  // The block has four records of its own plus one for each listed line: 4 + 3 = 7.
  EXPECT_EQ(words.log.size(), 7u);  // one block listing three lines
}

TEST(ModelKeywords, Tracing) {
  EXPECT_EQ(ReadRun("REVERSETRACING\n").store.PARTICLEDATA.direction, -1.0);
  // Reversing first makes sure that the 1 comes from FORWARDTRACING and not from a default.
  EXPECT_EQ(ReadRun("REVERSETRACING\nFORWARDTRACING\n").store.PARTICLEDATA.direction, 1.0);
}

struct RefusalCase {
  const char* line;
  // The status also selects the generic message that the test expects after the handler's records.
  int status;
  std::vector<std::string> messages;  // the handler's records before the generic message
};

TEST(ModelKeywords, Refusals) {
  // Many rows lie just outside a range: CONTROL 0 and 9 around 1 to 8, PRECISION 0 and 6 around 1
  // to 5. A missing field, a word for a number, 10.5 for a count or a count too large for an int
  // is a parse error without a handler record. The blanks before the line number belong to the
  // compared text and their count differs between messages.
  const RefusalCase cases[] = {
      {"CONTROL 0", kInconsistentInput, {" control par. wrong, line           2"}},
      {"CONTROL 9", kInconsistentInput, {" control par. wrong, line           2"}},
      {"CONTROL", kParseError, {}},
      {"BASEANDTHICKNESS 0 0", kInconsistentInput, {" aquifer thickness<=0, line           2"}},
      {"BASEANDTHICKNESS 0", kParseError, {}},
      {"CONDUCTIVITY 0", kInconsistentInput, {" conductivity<=0, line           2"}},
      {"CONDUCTIVITY -1e-300", kInconsistentInput, {" conductivity<=0, line           2"}},
      {"UNIFORM 1 .", kParseError, {}},
      {"NETEXTRACTION", kParseError, {}},
      {"REFERENCEPOINT 1 2 &", kParseError, {}},
      {"WINDOW 0 0 0 501 501", kInconsistentInput, {" window size<=0, line           2"}},
      {"WINDOW 0 0 -1 10 10", kInconsistentInput, {" window size<=0, line           2"}},
      {"WINDOW 0 0 1 0 10", kInconsistentInput, {" to few grid boxes, line           2"}},
      {"WINDOW 0 0 1 10 -3", kInconsistentInput, {" to few grid boxes, line           2"}},
      {"WINDOW 0 0 1 10 10.5", kParseError, {}},
      {"WINDOW 0 0 1 10 99999999999", kParseError, {}},
      {"PRECISION 0", kInconsistentInput, {" precision par. wrong, line           2"}},
      {"PRECISION 6", kInconsistentInput, {" precision par. wrong, line           2"}},
      {"MAXIMUMSOLVEITERATIONS 0", kInconsistentInput, {" Niter<1, line            2"}},
      {"MINIMUMSOLVEITERATIONS -1", kInconsistentInput, {" Niter<1, line            2"}},
      {"LOCALSOLVEITERATIONS 0", kInconsistentInput, {" Niter<1, line            2"}},
      {"POTENTIALTOLERANCE -1e-9", kInconsistentInput, {" solve toler<0, line            2"}},
      {"MOMENT 1", kParseError, {}},
      {"DUMM 1.5", kParseError, {}},
      {"CAPTUREALL 0", kInconsistentInput, {" must specify at least one particle           2"}},
      {"GRADIENT 0.1 45 0", kInconsistentInput, {" average saturated thickness non-positive           2"}},
      {"TWEXPOWERINVERSE 0.99", kInconsistentInput, {" inverse power must be at least 1           2"}},
      {"MAXIMUMITERATIONS 0", kInconsistentInput, {" 1 iteration is minimum, line            2"}},
      {"TOLERANCE x", kParseError, {}},
      {"TRANSLATE WELL", kInconsistentInput,
       {"----WARNING---------------------------------------", "StartUnrecognizedCommands", "   TRANSLATE WELL",
        " Please specify the translationdirection (SOLTOFWS or FWSTOSOL)           2"}},
  };
  const std::string generic[] = {"", " can not parse input file at line            2", " too many elements at line            2",
                                 " inconsistent parameters at line            2"};
  for (const RefusalCase& c : cases) {
    ReadRun r(std::string("REMARK\n") + c.line + "\nREMARK\n");
    EXPECT_EQ(r.status, c.status) << c.line;
    std::vector<std::string> expected = c.messages;
    expected.push_back(c.status == kParseError ? generic[1] : c.status == kCapacityExceeded ? generic[2] : generic[3]);
    expected.push_back(" the offensive line reads:");
    expected.push_back(c.line);
    // The match covers order and length, so one record too many fails as well, for instance if
    // reading went on after the error.
    EXPECT_THAT(r.log, ElementsAreArray(expected)) << c.line;
  }
  // A tolerance of 0 is accepted, extra fields after the last one are ignored.
  EXPECT_EQ(ReadRun("POTENTIALTOLERANCE 0 and more words\n").status, kSuccess);
  // The highest accepted value, next to the refused 9 in the table.
  EXPECT_EQ(ReadRun("CONTROL 8\n").status, kSuccess);
}

TEST(ModelKeywords, NothingIsStoredBeforeAFailingCheck) {
  // Only the last field is bad. A handler that stored values as it read them would leave nx at 10
  // and xmin at 1 - 5 = -4 instead of the defaults 100 and -10.
  ReadRun r("WINDOW 1 1 1 10 0\n");
  EXPECT_EQ(r.store.GRIDDATA.nx, 100);
  EXPECT_EQ(r.store.GRIDDATA.xmin, -10.0);
  // The base of 4 is valid by itself, yet it must not be kept when the thickness after it is
  // refused.
  ReadRun b("BASEANDTHICKNESS 4 -1\n");
  EXPECT_EQ(b.store.AQUIFERDATA.base, 0.0);
}

TEST(Relax, FactorForms) {
  struct Case {
    const char* line;
    bool coef, rhs, flux;
    double coeffactor, rhsfactor;
  };
  // A bare number goes to the coefficients, and the word for them may be shortened and in lower
  // case. GAUSS needs no number, ignores one that follows and leaves the switches off with both
  // factors at 1.
  const Case cases[] = {
      {"RELAX 0.8", true, false, false, 0.8, 1.0},
      {"RELAX COEFFICIENTS 0.8", true, false, false, 0.8, 1.0},
      {"RELAX coef 0.6", true, false, false, 0.6, 1.0},
      {"RELAX RHS 0.4", false, true, false, 1.0, 0.4},
      {"RELAX GAUSS", false, false, false, 1.0, 1.0},
      {"RELAX GAUSS 0.1", false, false, false, 1.0, 1.0},
  };
  for (const Case& c : cases) {
    ReadRun r(std::string(c.line) + "\n");
    ASSERT_EQ(r.status, kSuccess) << c.line;
    const SolverSettings& s = r.store.SOLVERSETTINGS;
    EXPECT_EQ(s.coefrelax, c.coef) << c.line;
    EXPECT_EQ(s.rhsrelax, c.rhs) << c.line;
    EXPECT_EQ(s.fluxrelax, c.flux) << c.line;
    EXPECT_EQ(s.relaxpar[1], c.coeffactor) << c.line;
    EXPECT_EQ(s.relaxpar[2], c.rhsfactor) << c.line;
  }
}

TEST(Relax, FluxesStoresSevenValues) {
  // The values are, in order, upper threshold, lower threshold, increase, decrease, window, start
  // and cutoff. The window goes to fluxwindow, so the values after it continue at slot 7 of
  // relaxpar and not at 8.
  ReadRun r("RELAX FLUXES 3 2 1.5 0.5 5 1 0.1\n");
  ASSERT_EQ(r.status, kSuccess);
  const SolverSettings& s = r.store.SOLVERSETTINGS;
  EXPECT_TRUE(s.fluxrelax);
  EXPECT_EQ(s.relaxpar[3], 3.0);
  EXPECT_EQ(s.relaxpar[4], 2.0);
  EXPECT_EQ(s.relaxpar[5], 1.5);
  EXPECT_EQ(s.relaxpar[6], 0.5);
  EXPECT_EQ(s.fluxwindow, 5);
  EXPECT_EQ(s.relaxpar[7], 1.0);
  EXPECT_EQ(s.relaxpar[8], 0.1);
  // Slot 1 belongs to the plain coefficient form and keeps its default.
  EXPECT_EQ(s.relaxpar[1], 1.0);
}

TEST(Relax, RefusalsAreFramedByTheBanner) {
  struct Case {
    const char* line;
    std::vector<std::string> records;
    bool fluxswitch;
  };
  // The FLUXES rows spoil one value at a time, so each reaches its own check. The increase must be
  // at least 1, the decrease above 0 and at most 1, and the window from 0 to 50, which is why 51
  // and -1 are tried. The crossed thresholds give a message of two records.
  const Case cases[] = {
      {"RELAX -1", {" nonpositive relaxation, line            1"}, false},
      {"RELAX RHS 0", {" nonpositive relaxation, line            1"}, false},
      {"RELAX FLUXES 0 2 1.5 0.5 5 1 0.1", {" nonpositive upper threshold, line            1"}, true},
      {"RELAX FLUXES 3 0 1.5 0.5 5 1 0.1", {" nonpositive lower threshold, line            1"}, true},
      {"RELAX FLUXES 2 3 1.5 0.5 5 1 0.1", {" lower threshold is higher than upper threshold,", "  line            1"}, true},
      {"RELAX FLUXES 3 2 0 0.5 5 1 0.1", {" nonpositive relaxation increase, line            1"}, true},
      {"RELAX FLUXES 3 2 0.9 0.5 5 1 0.1", {" relaxation increase less than 1, line            1"}, true},
      {"RELAX FLUXES 3 2 1.5 0 5 1 0.1", {" nonpositive relaxation decrease, line            1"}, true},
      {"RELAX FLUXES 3 2 1.5 1.5 5 1 0.1", {" relaxation decrease more than 1, line            1"}, true},
      {"RELAX FLUXES 3 2 1.5 0.5 5 0 0.1", {" nonpositive relaxation start, line            1"}, true},
      {"RELAX FLUXES 3 2 1.5 0.5 5 1 -2", {" nonpositive relaxation cutoff, line            1"}, true},
      {"RELAX FLUXES 3 2 1.5 0.5 51 1 0.1", {" flux window outside 0 to          50, line            1"}, true},
      {"RELAX FLUXES 3 2 1.5 0.5 -1 1 0.1", {" flux window outside 0 to          50, line            1"}, true},
  };
  for (const Case& c : cases) {
    ReadRun r(std::string(c.line) + "\n");
    EXPECT_EQ(r.status, kInconsistentInput) << c.line;
    // The banner and the dashes enclose just the handler's own records; the generic message and
    // the offending line follow after the dashes.
    std::vector<std::string> expected = {kBanner};
    expected.insert(expected.end(), c.records.begin(), c.records.end());
    expected.push_back(kDashes);
    expected.push_back(" inconsistent parameters at line            1");
    expected.push_back(" the offensive line reads:");
    expected.push_back(c.line);
    EXPECT_THAT(r.log, ElementsAreArray(expected)) << c.line;
    // RELAX FLUXES turns its switch on before it checks the values, so the switch stays on after a
    // refusal. The plain and RHS forms leave it off.
    EXPECT_EQ(r.store.SOLVERSETTINGS.fluxrelax, c.fluxswitch) << c.line;
    // The values themselves are not stored when a check fails: slot 3 keeps its default of 1 even
    // where the given upper threshold of 3 was valid.
    EXPECT_EQ(r.store.SOLVERSETTINGS.relaxpar[3], 1.0) << c.line;
  }
  // A missing field fails as a parse error, the switch already set.
  ReadRun r("RELAX FLUXES 3 2 1.5 0.5 5 1\n");
  EXPECT_EQ(r.status, kParseError);
  EXPECT_TRUE(r.store.SOLVERSETTINGS.fluxrelax);
  // With no field at all there is neither a word nor a number to read.
  EXPECT_EQ(ReadRun("RELAX\n").status, kParseError);
  EXPECT_EQ(ReadRun("RELAX A 0.5\n").status, kParseError);  // an ambiguous word is no factor
}

TEST(Translate, DirectionWords) {
  struct Case {
    const char* input;
    bool translate, fwsToSolution, solutionToFws;
    std::size_t logLines;
  };
  // Each direction adds its own switch and clears no other, so two lines can leave both on. A word
  // such as unknown loads without a direction, while WELL, itself a keyword, is refused in the
  // Refusals test. One listed line makes 4 + 1 = 5 records, two share a block of 6, and
  // TRANSLATEONLY is not ambiguous and logs nothing.
  const Case cases[] = {
      // The word abbreviates TRANSLATE and TRANSLATEONLY: every such line is listed as
      // unrecognised and then runs TRANSLATE.
      {"TRANSLATE\n", true, false, false, 5},
      {"TRANSLATE FWSTOSOL\n", true, true, false, 5},
      {"TRANSLATE soltofws\n", true, false, true, 5},
      {"TRANSLATE unknown\n", true, false, false, 5},
      {"TRANSLATE FWSTOSOL\nTRANSLATE SOLTOFWS\n", true, true, true, 6},
      {"Translate FWStoSOL\n", true, true, false, 5},
      {"TRANSLATEONLY\n", true, false, false, 0},
  };
  for (const Case& c : cases) {
    ReadRun r(c.input);
    ASSERT_EQ(r.status, kSuccess) << c.input;
    EXPECT_EQ(r.store.run(kRunTranslate), c.translate) << c.input;
    EXPECT_EQ(r.store.run(kRunFwsToSolution), c.fwsToSolution) << c.input;
    EXPECT_EQ(r.store.run(kRunSolutionToFws), c.solutionToFws) << c.input;
    EXPECT_EQ(r.log.size(), c.logLines) << c.input;
  }
  ReadRun r("Translate FWStoSOL\n");
  // The first two records open the block, so the listed line is at index 2. It is indented by
  // three blanks and keeps the spelling of the input, not a form in capitals.
  EXPECT_EQ(r.log[2], "   Translate FWStoSOL");
}

TEST(WarmStart, WithAndWithoutSolutionFile) {
  // Without a solution file the keyword does not fail the run: it warns and leaves the cold start
  // on.
  ReadRun missing("WARMSTART\n");
  EXPECT_EQ(missing.status, kSuccess);
  EXPECT_TRUE(missing.store.run(kRunColdStart));
  EXPECT_THAT(missing.log, ElementsAre(" Warning: the solution file could not be opened."));

  // The folder comes first, before the files are written, and lives to the end of the test so that
  // both files are in place when READ runs.
  testing_support::ScratchFolder folder;
  // The content is no real solution. The read still succeeds and turns the cold start off, so at
  // this stage it is enough that the file can be opened.
  testing_support::writeFile("Solution", "binary");
  testing_support::writeFile("tovel.dat", "WARMSTART\n");
  Store store;
  int status = 0;
  RunState run;
  // READ is called directly here, on a tovel.dat written by hand, because the solution file has to
  // be there before the keyword is read.
  READ(store, run, status);
  EXPECT_EQ(status, kSuccess);
  EXPECT_FALSE(store.run(kRunColdStart));
}

}  // namespace
}  // namespace tovel
