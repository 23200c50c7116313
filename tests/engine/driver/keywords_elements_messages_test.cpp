// Every refusal of the element keywords: the handler's message with the number of the line
// that holds the offending value, the generic message of the status, the echo of the line,
// and the counts of the store as they were before the failing block.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "formats/fortio.h"
#include "input_support.h"
#include "scratch.h"

namespace tovel {
namespace {

using testing::ElementsAreArray;
using testing_input::ReadRun;

// Every case follows a valid well on lines 1 to 3; line numbers below count within the
// case's own text (1 = the file's line 4).
const char* const kPrefix = "WELL w\n 0 0 1 1\n&\n";
constexpr int kOffset = 3;

// Zero can stand for "no number" because lines count from 1. It must reach freeRecord without the
// offset, or it would become 3 and be printed as a line number.
constexpr int kNoNumber = 0;    // the message carries no line number
// Used with an empty message text. The parse errors in the table are of this kind: the log then
// starts directly with the generic message.
constexpr int kNoMessage = -1;  // only the generic message

struct Case {
  const char* text;
  // Zero-length lines and transects are reported as kCapacityExceeded too, so the generic text
  // expected for them speaks of too many elements although no table is full.
  int status;
  // Spelling and blanks have to match the handler's text exactly. A final blank matters when a
  // number follows, since it then stands inside the finished record and is not trimmed.
  const char* message;
  int messageline;  // line number in the message, kNoNumber or kNoMessage
  int failingline;  // line of the generic message
  const char* echo; // the offending line as echoed
};

const Case kCases[] = {
    // Strings.
    {"INHOMOGENEITY\n -1\n", kInconsistentInput, "negative conductivity", 2, 2, " -1"},
    {"INHOMOGENEITY\n 2 5 5\n", kInconsistentInput, "negative or zero conductivity range, line", 2, 2, " 2 5 5"},
    {"INHOMOGENEITY\n 6 1 5\n", kInconsistentInput, "initial conductivity out of range, line", 2, 2, " 6 1 5"},
    {"INHOMOGENEITY\n 1\n 0 0\n 1 0\n&\n", kInconsistentInput, "to few vertices", 5, 5, "&"},
    {"INHOMOGENEITY\n 1\n 0 0\n 1 0\n 0 0\n&\n", kCapacityExceeded, "zero line length, line ", 6, 6, "&"},
    {"INHOMOGENEITY\n 1\n 0 0\n 1 0\n 0 1\n& 7\n", kInconsistentInput, "precision par. wrong,line", 6, 6, "& 7"},
    {"INHOMOGENEITY\n 1\n 0 0\n 1 0\n 0 1\n& 0\n", kInconsistentInput, "precision par. wrong,line", 6, 6, "& 0"},
    {"HEAD\n 0 0 1\n 0 0 2\n&\n", kCapacityExceeded, "zero line length, line ", 3, 3, " 0 0 2"},
    {"HEAD\n 0 0 1\n&\n", kInconsistentInput, "Needs at least two vertices", kNoNumber, 3, "&"},
    {"JUMPQT\n 0 0 1\n 1 0\n", kParseError, "", kNoMessage, 3, " 1 0"},
    {"QNORMAL\n 0 0 1\n 1 & 1\n", kParseError, "", kNoMessage, 3, " 1 & 1"},
    {"HEAD\n 0 0 1\n 1 1 2\n", kParseError, "", kNoMessage, 4, " 1 1 2"},  // end of file before "&"
    {"HEAD\n", kParseError, "", kNoMessage, 2, "HEAD"},
    {"LEAKYWALL\n 0\n", kInconsistentInput, "negative or zero thickness", 2, 2, " 0"},
    {"LEAKYWALL\n 1\n -1\n", kInconsistentInput, "negative conductivity", 3, 3, " -1"},
    {"LEAKYWALL\n 1\n 5 -2 10\n", kInconsistentInput, "negative conductivity", 3, 3, " 5 -2 10"},
    {"PHREATIC\n 1\n 5 6 6\n", kInconsistentInput, "negative or zero conductivity range, line", 3, 3, " 5 6 6"},
    {"PHREATIC\n 1\n 5 6 7\n", kInconsistentInput, "initial conductivity out of range, line", 3, 3, " 5 6 7"},
    {"LEAKYWALL\n 1\n 1\n 0 0\n&\n", kInconsistentInput, "to few vertices", 5, 5, "&"},
    {"DRAIN\n 1\n 0\n", kInconsistentInput, "zero conductivity", 3, 3, " 0"},
    {"DRAIN\n 1\n 1 0 2\n", kInconsistentInput, "zero conductivity", 3, 3, " 1 0 2"},
    {"RIVER\n -1 1\n", kInconsistentInput, "negative bed thickness ", 2, 2, " -1 1"},
    {"RIVER\n 1 0\n", kInconsistentInput, "negative or zero bed width ", 2, 2, " 1 0"},
    {"RIVER\n 1 1\n 0\n", kInconsistentInput, "negative or zero conductivity ", 3, 3, " 0"},
    {"RIVER\n 1 1\n 1 0 2\n", kInconsistentInput, "negative or zero conductivity ", 3, 3, " 1 0 2"},
    {"RIVER\n 1 1\n 1 2 1\n", kInconsistentInput, "negative or zero range, line", 3, 3, " 1 2 1"},
    {"RIVER\n 1 1\n 3 1 2\n", kInconsistentInput, "initial parameter out of range, line", 3, 3, " 3 1 2"},
    {"RIVER\n 1 1\n 1\n 0 0 5 1\n 1 0 5 -0.1\n", kInconsistentInput, "negative river depth", 5, 5, " 1 0 5 -0.1"},
    {"RIVER\n 1 1\n 1\n 0 0 5 1\n&\n", kInconsistentInput, "Needs at least two vertices", kNoNumber, 5, "&"},
    {"HWELL\n 1\n 0 0\n 0 0\n&\n", kCapacityExceeded, "zero line length, line ", 4, 4, " 0 0"},
    {"HWELL\n 1\n 0 0\n 1 0\n 2 0\n", kParseError, "", kNoMessage, 5, " 2 0"},
    {"HWELL\n 1\n 0 0\n 1 0\n& 6\n", kInconsistentInput, "precision par. wrong,line", 5, 5, "& 6"},
    // Wells, circles and ellipses.
    {"WELL\n 1 2 3 0\n", kInconsistentInput, " well radius<=0, line ", 2, 2, " 1 2 3 0"},
    {"WELL\n 1 2 3 0.1\n 4 5 6 0.1\n", kParseError, "", kNoMessage, 3, " 4 5 6 0.1"},
    {"WELL\n 1 2 3\n", kParseError, "", kNoMessage, 2, " 1 2 3"},
    {"CIRCULARINHOMOGENEITY\n 0 0 -1 1\n", kInconsistentInput, " conductivity<0, line ", 2, 2, " 0 0 -1 1"},
    {"CIRCULARINHOMOGENEITY\n 0 0 1 0\n", kInconsistentInput, " circle radius<=0, line ", 2, 2, " 0 0 1 0"},
    {"CIRCULARINHOMOGENEITY\n 0 0 1 1\n&6\n", kInconsistentInput, "precision par. wrong, line", 3, 3, "&6"},
    {"ELLIPTICALINHOMOGENEITY\n 0 0 -1 5 3 0\n", kInconsistentInput, " conductivity<0, line ", 2, 2,
     " 0 0 -1 5 3 0"},
    {"ELLIPTICALLAKE\n 0 0 -1 5 3 0\n", kInconsistentInput, " head<0, line ", 2, 2, " 0 0 -1 5 3 0"},
    {"ELLIPTICALRESERVOIR\n 0 0 1 0 3 0\n", kInconsistentInput, " long axis<=0, line ", 2, 2, " 0 0 1 0 3 0"},
    {"ELLIPTICALLAKE\n 0 0 1 5 0 0\n", kInconsistentInput, " short axis<=0, line ", 2, 2, " 0 0 1 5 0 0"},
    {"ELLIPTICALINHOMOGENEITY\n 0 0 1 5 5 0\n", kInconsistentInput, " short >= long, line ", 2, 2, " 0 0 1 5 5 0"},
    {"ELLIPTICALLAKE\n 0 0 1 5 3 0\n& 8\n", kInconsistentInput, "precision par. wrong, line", 3, 3, "& 8"},
    {"ELLIPTICALLAKE\n 0 0 1 5 3\n", kParseError, "", kNoMessage, 2, " 0 0 1 5 3"},
    // Area sinks, reservoirs and headwaters.
    {"AREASINK\n 0 0\n 1 0\n&\n", kInconsistentInput, "to few vertices", 4, 4, "&"},
    {"AREASINK\n 0 0\n 1 0\n 1 0\n", kCapacityExceeded, "zero line length, line ", 4, 4, " 1 0"},
    {"AREASINK\n 0 0\n 1 0\n 0 1\n 0 0\n&\n", kCapacityExceeded, "zero line length, line ", 6, 6, "&"},
    {"AREASINK\n 0 0\n 1 0\n 0 1\n&\n&\n", kInconsistentInput, "Needs at least one control point", kNoNumber, 6, "&"},
    {"AREASINK\n 0 0\n 1 0\n 0 1\n&\n 0.1 0.1 1 2 2\n", kInconsistentInput, "negative or zero leakage range, line",
     6, 6, " 0.1 0.1 1 2 2"},
    {"AREASINK\n 0 0\n 1 0\n 0 1\n&\n 0.1 0.1 3 1 2\n", kInconsistentInput, "initial leakage out of range, line", 6,
     6, " 0.1 0.1 3 1 2"},
    {"AREASINK\n 0 0\n 1 0\n 0 1\n&\n 0.1 0.1\n", kParseError, "", kNoMessage, 6, " 0.1 0.1"},
    {"RESERVOIR\n 10 20 5\n", kInconsistentInput, "negative or zero extraction range, line", 2, 2, " 10 20 5"},
    {"RESERVOIR\n 30 5 20\n", kInconsistentInput, "initial extraction out of range, line", 2, 2, " 30 5 20"},
    {"RESERVOIR\n 10\n 0 0\n 1 0\n&\n", kInconsistentInput, "Needs 3 or more vertices", kNoNumber, 5, "&"},
    {"RESERVOIR\n 10\n 0 0\n 1 0\n 0 1\n& 9\n", kInconsistentInput, "precision par. wrong,line", 6, 6, "& 9"},
    {"RESERVOIR\n 10\n 0 0\n 1 0\n 2 0\n&\n", kInconsistentInput, "zero reservoir area, line", 6, 6, "&"},
    {"HDWATER 1 2\n", kParseError, "", kNoMessage, 1, "HDWATER 1 2"},
    {"HDWATER spring 1 2 3\n", kParseError, "", kNoMessage, 1, "HDWATER spring 1 2 3"},
    // Particles, times, faces and zones.
    {"TWEXDIFUSIVITY -1\n", kInconsistentInput, "negative diffusivity, line", 1, 1, "TWEXDIFUSIVITY -1"},
    {"POROSITY 0\n", kInconsistentInput, "porosity out of range, line", 1, 1, "POROSITY 0"},
    {"POROSITY 1.5\n", kInconsistentInput, "porosity out of range, line", 1, 1, "POROSITY 1.5"},
    {"PARTICLE 1\n", kParseError, "", kNoMessage, 1, "PARTICLE 1"},
    {"TIME 10 2\nTIME 10 1\n", kInconsistentInput, " r-v time incorrect, line ", 2, 2, "TIME 10 1"},
    {"TIME 0 3\n", kInconsistentInput, " r-v time must be positive, line ", 1, 1, "TIME 0 3"},
    {"TIME 5 -1\n", kInconsistentInput, " negative number of r-v times, line ", 1, 1, "TIME 5 -1"},
    {"TIME 5 2.5\n", kParseError, "", kNoMessage, 1, "TIME 5 2.5"},
    {"CAPTUREZONE 1 2 0\n", kInconsistentInput, "must specify at least one particle", 1, 1, "CAPTUREZONE 1 2 0"},
    {"ANALYSISFACE 1 0 0 1 0 0\n", kInconsistentInput, "too few divisions, line ", 1, 1, "ANALYSISFACE 1 0 0 1 0 0"},
    {"ANALYSISFACE 1 0 0 1 0\n", kParseError, "", kNoMessage, 1, "ANALYSISFACE 1 0 0 1 0"},
    {"ZONEBUDGET\n 0 0\n 1 0\n&\n", kInconsistentInput, "to few vertices", 4, 4, "&"},
    {"ZONEBUDGET\n 0 0\n 1 0\n 1 0\n", kCapacityExceeded, "zero transect length, line ", 4, 4, " 1 0"},
    {"ZONEBUDGET\n 0 0\n 1 0\n 0 1\n 0 0\n&\n", kCapacityExceeded, "zero transect length, line ", 6, 6, "&"},
};

// Builds the expected text with the same record type the tests use elsewhere for messages, so the
// spacing before a number comes from fio::Record and is not spelled out in the table. Trimming
// comes last: the blank at the end of "negative bed thickness " stays when a number follows, and
// would be lost without one.
std::string freeRecord(const std::string& text, int number) {
  fio::Record record;
  record << text;
  if (number != kNoNumber) record << number;
  return testing_support::rtrim(record.str());
}

// Gives the second message of a refusal, chosen by status alone. The line passed in must already
// include the offset of the prefix.
std::string generic(int status, int line) {
  switch (status) {
    case kParseError:
      return freeRecord("can not parse input file at line ", line);
    case kCapacityExceeded:
      return freeRecord("too many elements at line ", line);
    // Stands for kInconsistentInput, the remaining status in the table. A case with a new status
    // would silently get this text, so it needs a branch of its own.
    default:
      return freeRecord("inconsistent parameters at line ", line);
  }
}

TEST(ElementKeywordMessages, EveryRefusalNamesItsLine) {
  for (const Case& c : kCases) {
    // All cases share this one test body, so the input text is attached to any failure to tell
    // which row it came from. The checks below are non-fatal, and the loop goes on to the
    // remaining rows.
    SCOPED_TRACE(c.text);
    ReadRun r(std::string(kPrefix) + c.text);
    EXPECT_EQ(r.status, c.status);
    std::vector<std::string> expected;
    if (c.messageline != kNoMessage) expected.push_back(freeRecord(c.message, c.messageline == kNoNumber ? kNoNumber : c.messageline + kOffset));
    expected.push_back(generic(c.status, c.failingline + kOffset));
    expected.push_back(" the offensive line reads:");
    expected.push_back(c.echo);
    // Compares the complete log, in order. A message that is missing, repeated or written after
    // the echo fails the case, as does a wrong number.
    EXPECT_THAT(r.log, ElementsAreArray(expected));

    // A failing block leaves the counts as they were before it.
    const Store& s = r.store;
    // The well of the prefix. In the cases that begin with WELL it also shows that the failing
    // well was not added to it.
    EXPECT_EQ(s.nwells, 1);
    EXPECT_EQ(s.nstrings, 0);
    EXPECT_EQ(s.nlines, 0);
    EXPECT_EQ(s.ncircles, 0);
    EXPECT_EQ(s.nellipses, 0);
    // Some area sinks fail on a control point, after their polygon was closed without error. The
    // sink must still not be counted, nor its polygon appear among the strings and lines checked
    // above.
    EXPECT_EQ(s.nareas, 0);
    EXPECT_EQ(s.nzones, 0);
    EXPECT_EQ(s.ntransects, 0);
    // A range that is refused, such as "6 1 5", must not leave a parameter behind.
    EXPECT_EQ(s.INVERSEDATA.npar, 0);
    // The list of elements holds the prefix's well alone. An entry left by a failed block would
    // point to an element that its family does not count.
    EXPECT_EQ(s.OUTPUTCONTROL.nelem, 1);
  }
}

// A face with more than 100 divisions writes its own message and then only the echo.
TEST(ElementKeywordMessages, TooManyDivisionsSuppressesTheGenericMessage) {
  ReadRun r("REMARK\nANALYSISFACE 1 0 0 1 0 101\n");
  EXPECT_EQ(r.status, kCapacityExceeded);
  // The status is kCapacityExceeded, for which the table above expects "too many elements at line"
  // as the second entry. Here the echo follows the handler's message at once, and the exact match
  // fails if the generic text appears.
  EXPECT_THAT(r.log, ElementsAreArray({freeRecord("too many divisions, line ", 2), std::string(" the offensive line reads:"),
                                       std::string("ANALYSISFACE 1 0 0 1 0 101")}));
  EXPECT_EQ(r.store.ntransects, 0);
  // The other side of the limit: 100 divisions are accepted and stored unchanged, so 101 is the
  // first refused value.
  ReadRun full("ANALYSISFACE 1 0 0 1 0 100\n");
  EXPECT_EQ(full.status, kSuccess);
  EXPECT_EQ(full.store.TRANSECTDATA(1).ndiv, 100);
}

}  // namespace
}  // namespace tovel
