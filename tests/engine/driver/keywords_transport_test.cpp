// Transport keywords: the blocks they read, what they store and the messages of refused
// lines, which name the line that holds the offending value.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "input_support.h"

namespace tovel {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing_input::ReadRun;
using testing_input::kBanner;
using testing_input::kDashes;
using testing_input::kWarning;


// The log of a block refused with a banner message: the banner, the echo of the line.
std::vector<std::string> bannerLog(const std::string& message, const std::string& line) {
  // Unlike the refusals of the solver keywords, no generic record stands between the dashes and
  // the echo. The line passed in is the data line, not the keyword line.
  return {kBanner, message, kDashes, " the offensive line reads:", line};
}

TEST(TransportKeywords, GridKeepsOriginAndExtentsApart) {
  // The six numbers all differ, so any two fields stored in each other's place are noticed. They
  // are read as origin x and y, cell counts in x and y, then lengths in x and y.
  ReadRun r("TRANSPORTGRID\n 100 200 2 5 50 20\n");
  ASSERT_EQ(r.status, kSuccess) << testing::PrintToString(r.log);
  const TransportSettings& t = r.store.TRANSPORTDATA.settings;
  EXPECT_EQ(t.tx0, 100.0);
  EXPECT_EQ(t.ty0, 200.0);
  EXPECT_EQ(t.tnx, 2);
  EXPECT_EQ(t.tny, 5);
  EXPECT_EQ(t.tlx, 50.0);
  EXPECT_EQ(t.tly, 20.0);
  // Reading a valid grid is what turns the transport run on; GridRefusals checks that a refused
  // one leaves it off.
  EXPECT_TRUE(r.store.run(kRunTransport));
  EXPECT_THAT(r.log, ElementsAre());

  // A negative origin is a valid origin.
  ReadRun negative("TRANSPORTGRID\n -100 -200 1 1 5 5\n");
  EXPECT_EQ(negative.status, kSuccess);
  EXPECT_EQ(negative.store.TRANSPORTDATA.settings.tx0, -100.0);
}

TEST(TransportKeywords, GridRefusals) {
  struct Case {
    const char* data;
    const char* message;
  };
  // The limit lies between the 2 by 5 cells accepted above and the 3 by 4 refused here. The row
  // with 100000 by 100000 cells has a product of 10000000000, too large for a 32-bit integer, and
  // must still be reported as too many. The messages say negative, but zero is refused as well.
  const Case cases[] = {
      {" 0 0 3 4 1 1", " too many grid cells  line            3"},
      {" 0 0 0 4 1 1", " # cells in x-direction negative  line            3"},
      {" 0 0 2 -1 1 1", " # cells in y-direction negative  line            3"},
      {" 0 0 2 2 0 1", " length in x-direction negative  line            3"},
      {" 0 0 2 2 1 -1", " length in y-direction negative  line            3"},
      {" 0 0 100000 100000 1 1", " too many grid cells  line            3"},
  };
  for (const Case& c : cases) {
    ReadRun r(std::string("REMARK\nTRANSPORTGRID\n") + c.data + "\n");
    EXPECT_EQ(r.status, kTransportInput) << c.data;
    EXPECT_THAT(r.log, ElementsAreArray(bannerLog(c.message, c.data))) << c.data;
    EXPECT_FALSE(r.store.run(kRunTransport)) << c.data;
  }
  // A missing field or data line: -16 with nothing but the echo.
  for (const char* text : {"TRANSPORTGRID\n 0 0 2 2 1\n", "TRANSPORTGRID\n", "TRANSPORTGRID\n 0 0 2.5 2 1 1\n"}) {
    // The texts have five fields instead of six, no data line, and a cell count of 2.5 where a
    // whole number is needed.
    ReadRun r(text);
    EXPECT_EQ(r.status, kTransportInput) << text;
    // ASSERT, because the next line indexes the log and must not run on an empty one.
    ASSERT_EQ(r.log.size(), 2u) << text;
    EXPECT_EQ(r.log[0], " the offensive line reads:");
  }
}

TEST(TransportKeywords, Time) {
  // The limit itself is allowed: a step as long as the duration passes, and 12 against 10 below
  // does not.
  ReadRun equal("TRANSPORTTIME\n 10 10\n");
  EXPECT_EQ(equal.status, kSuccess);
  EXPECT_EQ(equal.store.TRANSPORTDATA.settings.tduration, 10.0);
  EXPECT_EQ(equal.store.TRANSPORTDATA.settings.tstep, 10.0);

  struct Case {
    const char* data;
    const char* message;
  };
  // The duration is checked first. In " 0 1" the step is also larger than the duration, but the
  // message is about the duration.
  const Case cases[] = {
      {" 10 12", " time step larger than duration  line            2"},
      {" 0 1", " transport duration negative  line            2"},
      {" 10 -1", " time step negative  line            2"},
  };
  for (const Case& c : cases) {
    ReadRun r(std::string("TRANSPORTTIME\n") + c.data + "\n");
    EXPECT_EQ(r.status, kTransportInput) << c.data;
    EXPECT_THAT(r.log, ElementsAreArray(bannerLog(c.message, c.data))) << c.data;
    // Nothing is stored from a refused line, not even the 10 of " 10 12", which is valid taken
    // alone.
    EXPECT_EQ(r.store.TRANSPORTDATA.settings.tduration, 0.0) << c.data;
  }
  EXPECT_EQ(ReadRun("TRANSPORTTIME\n 10\n").status, kTransportInput);
}

TEST(TransportKeywords, SpeciesNamesEndAtTwoBlanks) {
  // The first name is indented and contains a single blank; neither the indent nor the two blanks
  // that end it may change what is stored. The second name starts in the first column.
  ReadRun r("SPECIES\n   Tracer A  0.1 0 0\nchloride ion    2.5e-3 1 2\n&\nPRECISION 0\n");
  EXPECT_EQ(r.status, kInconsistentInput);  // PRECISION 0 on line 5: the block took four lines
  EXPECT_THAT(r.log.front(), testing::EndsWith("line           5"));
  const TransportData& t = r.store.TRANSPORTDATA;
  ASSERT_EQ(t.nspecies, 2);
  // The stored name is filled with blanks to 100 characters, 8 from the name and 92 after it, so
  // code that compares names has to allow for the padding.
  EXPECT_EQ(t.species(1).spname, "Tracer A" + std::string(92, ' '));
  EXPECT_EQ(t.species(1).spdiff, 0.1);
  EXPECT_EQ(t.species(2).spname.substr(0, 13), "chloride ion ");
  EXPECT_EQ(t.species(2).spdiff, 2.5e-3);
  EXPECT_EQ(t.species(2).spcoef2, 1.0);
  EXPECT_EQ(t.species(2).spcoef3, 2.0);

  // With one blank after the name the numbers belong to it.
  ReadRun single("SPECIES\nTracer A 0.1 0 0\n&\n");
  // The whole line is taken as the name, which leaves no numbers to read. That counts as a missing
  // field, so there is an echo but no banner.
  EXPECT_EQ(single.status, kTransportInput);
  EXPECT_THAT(single.log, ElementsAre(" the offensive line reads:", "Tracer A 0.1 0 0"));

  ReadRun negative("SPECIES\nA  0.1 0 0\nB  -0.1 0 0\n&\n");
  EXPECT_EQ(negative.status, kTransportInput);
  EXPECT_THAT(negative.log, ElementsAreArray(bannerLog(" diffusivity is negative  line            3", "B  -0.1 0 0")));

  // A second block replaces the list; the end of the file inside a block is an error.
  ReadRun twice("SPECIES\nA  1 0 0\nB  2 0 0\n&\nSPECIES\nC  3 0 0\n&\n");
  // One species, not three: the second block starts counting again instead of appending.
  EXPECT_EQ(twice.store.TRANSPORTDATA.nspecies, 1);
  EXPECT_EQ(twice.store.TRANSPORTDATA.species(1).spdiff, 3.0);
  EXPECT_EQ(ReadRun("SPECIES\nA  1 0 0\n").status, kTransportInput);
}

TEST(TransportKeywords, TooManySpecies) {
  std::string text = "SPECIES\n";
  for (int i = 1; i <= maxspecies + 1; ++i) text += "S" + std::to_string(i) + "  1 0 0\n";
  ReadRun r(text + "&\n");
  EXPECT_EQ(r.status, kCapacityExceeded);
  // The species read before the surplus one stay in the store.
  EXPECT_EQ(r.store.TRANSPORTDATA.nspecies, maxspecies);
  EXPECT_THAT(r.log, ElementsAre(" too many species, line          12", " too many elements at line           12",
                                 " the offensive line reads:", "S11  1 0 0"));
}

TEST(TransportKeywords, PlotPointsAndTransects) {
  // Two blocks in one input: the first end mark must close the plot list so that the next keyword
  // is recognised. The second mark is indented and has to work all the same.
  ReadRun r("TRANSPORTPLOT\n 1 2\n 3 4\n&\nTRANSPORTTRANSECT\n 10 0 0 5 5\n 2 1 1 2 2\n  &\n");
  ASSERT_EQ(r.status, kSuccess) << testing::PrintToString(r.log);
  const TransportSettings& t = r.store.TRANSPORTDATA.settings;
  EXPECT_TRUE(t.plot);
  ASSERT_EQ(t.nplots, 2);
  // The arrays count from 1, so the second plot point has index 2.
  EXPECT_EQ(t.plotx[2], 3.0);
  EXPECT_EQ(t.ploty[2], 4.0);
  EXPECT_TRUE(t.transect);
  ASSERT_EQ(t.ntt, 2);
  // A transect line gives the number of points, then x and y of its start and of its end.
  EXPECT_EQ(t.tt(1).ttn, 10);
  EXPECT_EQ(t.tt(1).ttx2, 5.0);
  EXPECT_EQ(t.tt(2).tty1, 1.0);

  ReadRun few("TRANSPORTTRANSECT\n 2 0 0 1 1\n 1 0 0 1 1\n&\n");
  EXPECT_EQ(few.status, kTransportInput);
  EXPECT_THAT(few.log, ElementsAreArray(bannerLog(" at least two points needed  line            3", " 1 0 0 1 1")));
  ReadRun many("TRANSPORTTRANSECT\n 101 0 0 1 1\n&\n");
  // Too many points along a transect count as a capacity error, while too few are a transport
  // input error.
  EXPECT_EQ(many.status, kCapacityExceeded);
  EXPECT_EQ(many.log.front(), " too many points along transects line           2");
  EXPECT_EQ(ReadRun("TRANSPORTPLOT\n 1\n&\n").status, kTransportInput);
}

TEST(TransportKeywords, PlotAndTransectCapacities) {
  std::string plots = "TRANSPORTPLOT\n";
  for (int i = 0; i <= maxplots; ++i) plots += " 1 1\n";
  ReadRun p(plots + "&\n");
  EXPECT_EQ(p.status, kCapacityExceeded);
  EXPECT_EQ(p.store.TRANSPORTDATA.settings.nplots, maxplots);
  EXPECT_EQ(p.log.front(), " too many transport plots, line        1001");

  std::string transects = "TRANSPORTTRANSECT\n";
  for (int i = 0; i <= maxtransporttransects; ++i) transects += " 2 0 0 1 1\n";
  ReadRun t(transects + "&\n");
  EXPECT_EQ(t.status, kCapacityExceeded);
  // The transects that fit are kept; the surplus one, again two lines beyond the limit, is named
  // in the message.
  EXPECT_EQ(t.store.TRANSPORTDATA.settings.ntt, maxtransporttransects);
  EXPECT_EQ(t.log.front(), " too many transport transects, line         102");
}

TEST(TransportKeywords, PointSources) {
  // After species, type, position, concentration and multiplier a continuous source also reads
  // start and end time. An instantaneous one stops at the multiplier, so the word after it on the
  // last line does no harm. The rows also hold accepted limits: a concentration of 0, a multiplier
  // of 4000 and a start time of 0.
  ReadRun r("POINTSOURCE\n 1 INSTANTANEOUS 5 6 2.5 10\n 2 CONTINUOUS 7 8 1 4000 0 5\n 3 inst 1 1 0 1 ignored\n&\n");
  ASSERT_EQ(r.status, kSuccess) << testing::PrintToString(r.log);
  const TransportData& t = r.store.TRANSPORTDATA;
  ASSERT_EQ(t.nsources, 3);
  EXPECT_EQ(t.sources(1).srccont, 0);
  EXPECT_EQ(t.sources(1).srcx, 5.0);
  EXPECT_EQ(t.sources(1).srcconc, 2.5);
  EXPECT_EQ(t.sources(1).srcmult, 10.0);
  // Only zero or nonzero is tested, so the test does not depend on which value marks a continuous
  // source.
  EXPECT_NE(t.sources(2).srccont, 0);
  EXPECT_EQ(t.sources(2).srcspecies, 2);
  EXPECT_EQ(t.sources(2).srcstart, 0.0);
  EXPECT_EQ(t.sources(2).srcend, 5.0);
  EXPECT_EQ(t.sources(3).srcspecies, 3);

  struct Case {
    const char* source;
    const char* message;
  };
  // Equal times are refused too, although the message says larger. In the row with times 1 and -5
  // the start also exceeds the end, but the sign is reported, so it is checked first. Species 11
  // is beyond the limit of species; no SPECIES block is read in this test, and IDs 1 to 3 above
  // still pass.
  const Case cases[] = {
      {" 1 CONTINUOUS 0 0 1 1 5 5", " start time larger than end time line            3"},
      {" 1 CONTINUOUS 0 0 1 1 -1 5", " negative start time  line            3"},
      {" 1 CONTINUOUS 0 0 1 1 1 -5", " negative end time  line            3"},
      {" 1 5.0 0 0 1 1", " source type not specified, line            3"},
      {" 0 INSTANTANEOUS 0 0 1 1", " not a valid species ID  line            3"},
      {" 11 INSTANTANEOUS 0 0 1 1", " not a valid species ID  line            3"},
      {" 1 INSTANTANEOUS 0 0 -1 1", " negative concentration  line            3"},
      {" 1 INSTANTANEOUS 0 0 1 4001", " multiplier too large  line            3"},
      {" 1 INSTANTANEOUS 0 0 1 0", " multiplier has to be at least 1  line            3"},
  };
  for (const Case& c : cases) {
    ReadRun bad(std::string("POINTSOURCE\n 1 INSTANTANEOUS 0 0 1 1\n") + c.source + "\n&\n");
    EXPECT_EQ(bad.status, kTransportInput) << c.source;
    EXPECT_THAT(bad.log, ElementsAreArray(bannerLog(c.message, c.source))) << c.source;
    EXPECT_EQ(bad.store.TRANSPORTDATA.nsources, 1) << c.source;
  }
  // A continuous source needs its times.
  EXPECT_EQ(ReadRun("POINTSOURCE\n 1 CONTINUOUS 0 0 1 1 0\n&\n").status, kTransportInput);
}

TEST(TransportKeywords, HundredPointSourcesFitTheHundredAndFirstDoesNot) {
  std::string text = "POINTSOURCE\n";
  for (int i = 0; i < maxpointsources; ++i) text += " 1 INSTANTANEOUS 0 0 1 1\n";
  ReadRun full(text + "&\n");
  // The list may be filled to its last place; the error comes with the next source, not with the
  // one that fills it.
  EXPECT_EQ(full.status, kSuccess);
  EXPECT_EQ(full.store.TRANSPORTDATA.nsources, maxpointsources);

  ReadRun over(text + " 1 INSTANTANEOUS 0 0 1 1\n&\n");
  EXPECT_EQ(over.status, kCapacityExceeded);
  EXPECT_EQ(over.store.TRANSPORTDATA.nsources, maxpointsources);
  EXPECT_THAT(over.log, ElementsAre(" too many point sources, line         102", " too many elements at line          102",
                                    " the offensive line reads:", " 1 INSTANTANEOUS 0 0 1 1"));
}

}  // namespace
}  // namespace tovel
