// Vertical wells of every kind, horizontal wells and headwaters: written and read back into a
// fresh model, and the lines of the blocks.
#include <gtest/gtest.h>

#include <functional>

#include "model/modElementRecords.h"
#include "model/modSchedules.h"
#include "modelfilefixture.h"
#include "platform/vbruntime.h"

namespace {

using namespace korvane;
using namespace modelfile_test;

// A well as the well dialog leaves a new one: no schedule, screened in every layer.
WellRecord& AddWell(State& st, const std::string& name, double x, double y, double q) {
  // CreateElem returns the index of the new record. Callers set further fields through the
  // returned reference before they add another well, so no reference is relied on after the store
  // has grown; new cases should keep to that order.
  WellRecord& w = st.model.Wells[modElementRecords::CreateElem(st, ElementType::Well)];
  w.Name = name;
  w.X = x;
  w.Y = y;
  w.Discharge = q;
  w.Radius = 0.2;
  // Ten layers are marked whatever the layer count is, so a case may choose its number of layers
  // and then switch off single screens. Screened must have room for ten flags.
  std::fill_n(w.Screened.begin(), 10, true);
  return w;
}

HorWellRecord& AddHorWell(State& st, const std::string& name, double q) {
  HorWellRecord& w = st.model.HorWells[modElementRecords::CreateElem(st, ElementType::HorWell)];
  w.Name = name;
  w.Discharge = q;
  // The ends are held by coordinate and not by point: x is 0 and 30, y is 0 and 40, which is the
  // line from (0, 0) to (30, 40).
  w.Ends = {{0.0, 30.0}, {0.0, 40.0}, 2.0};
  return w;
}

// The order of these cases matters: the test of the written lines picks some by index (5, 6, 11,
// 13 and 14). Add new cases at the end, or correct those indices.
const StoreCase kBlocks[] = {
    {"discharge well", [](State& st) { AddWell(st, "W1", 10.5, 20.25, 500.0); }},
    {"injection well", [](State& st) { AddWell(st, "Recharge well", 1.0, 2.0, 500.0).Inject = true; }},
    {"head-specified well", [](State& st) {
       // The discharge stays 0 because a head-specified well is written with its head in the place
       // where other wells have their discharge.
       WellRecord& w = AddWell(st, "H1", 3.0, 4.0, 0.0);
       w.Kind = WellKind::Head;
       w.Head = 12.5;
     }},
    {"head-specified wells kept for Tovel, one with a capture zone", [](State& st) {
       st.model.Solution.Engine = Engine::Tovel;
       WellRecord& w = AddWell(st, "Spring well", 3.0, 4.0, 0.0);
       w.Kind = WellKind::Head;
       w.Head = -12.5;
       w.CaptureZone = true;
       w.CaptureParticles = 7;
       // A plain well between two head-specified ones makes the file switch from tag lines to
       // ordinary lines and back, and the records must still return in this order.
       AddWell(st, "W2", 50.0, 60.0, 25.0);
       WellRecord& off = AddWell(st, "Off", 30.0, 40.0, 0.0);
       off.Kind = WellKind::Head;
       off.Head = 8.0;
       off.Disabled = true;
     }},
    {"head-specified well kept for Tovel in two layers", [](State& st) {
       st.model.Solution.Engine = Engine::Tovel;
       st.model.Aquifer.LayerCount = 2;
       WellRecord& w = AddWell(st, "H2", 3.0, 4.0, 0.0);
       w.Kind = WellKind::Head;
       w.Head = 9.0;
       // The first layer is the one without a screen, so the tag lines have to carry the screens
       // as well as the head.
       w.Screened[0] = false;
     }},
    {"disabled transient well of two periods", [](State& st) {
       WellRecord& w = AddWell(st, "T1", 5.0, 6.0, 80.0);
       w.Kind = WellKind::Transient;
       w.Disabled = true;
       // The well refers to its schedule by index, so the schedule is created first and then given
       // its second period.
       w.ScheduleIndex = modSchedules::AddNewTimeSeries(st, 0);
       modSchedules::AddTSInterval(st, w.ScheduleIndex);
       // The arrays have one entry more than there are periods. The last 0 is that spare entry and
       // not a third period; the lines written are 10 100 and 20 50.
       st.model.Schedules[0].EndTimes = {10.0, 20.0, 0.0};
       st.model.Schedules[0].Rates = {100.0, 50.0, 0.0};
     }},
    {"well screened in two of three layers", [](State& st) {
       st.model.Aquifer.LayerCount = 3;
       AddWell(st, "M1", 7.0, 8.0, 40.0).Screened[1] = false;
     }},
    {"injection well of a layered model", [](State& st) {
       st.model.Aquifer.LayerCount = 2;
       AddWell(st, "M2", 7.0, 8.0, 40.0).Inject = true;
     }},
    {"well with a capture zone", [](State& st) {
       WellRecord& w = AddWell(st, "C1", 100.0, 100.0, 60.0);
       w.CaptureZone = true;
       w.CaptureParticles = 6;
     }},
    {"disabled well with a capture zone for Tovel", [](State& st) {
       st.model.Solution.Engine = Engine::Tovel;
       WellRecord& w = AddWell(st, "C2", 100.0, 100.0, 60.0);
       w.Disabled = true;
       w.CaptureZone = true;
       w.CaptureParticles = 9;
     }},
    {"disabled well with a capture zone for Ferrow", [](State& st) {
       // Unlike the case before it, this one leaves the engine of a new model in place, so the
       // same disabled well is written under both engines.
       WellRecord& w = AddWell(st, "C3", 100.0, 100.0, 60.0);
       w.Disabled = true;
       w.CaptureZone = true;
       w.CaptureParticles = 9;
     }},
    {"horizontal well with a casing", [](State& st) {
       HorWellRecord& w = AddHorWell(st, "HW1", 100.0);
       w.Conductivity = 2.0;
       w.Thickness = 0.5;
       // The well's own precision is written behind the closing sign of its block, as in "& 2".
       w.Precision = 2;
     }},
    {"horizontal well without a casing", [](State& st) { AddHorWell(st, "HW2", -25.0).Disabled = true; }},
    {"horizontal well in the second of two layers", [](State& st) {
       st.model.Aquifer.LayerCount = 2;
       // Layers count from 0 in the record and from 1 in the file, so layer 1 is written as 2.
       AddHorWell(st, "HW3", 100.0).Layer = 1;
     }},
    {"horizontal well with a casing in the second of three layers", [](State& st) {
       st.model.Aquifer.LayerCount = 3;
       HorWellRecord& w = AddHorWell(st, "HW4", 100.0);
       w.Layer = 1;
       w.Conductivity = 3.0;
       w.Thickness = 0.25;
     }},
    {"headwaters", [](State& st) {
       // Append returns the index of the new entry, which is filled straight away.
       st.model.Headwaters[st.model.Headwaters.Append()] = {1.0, 2.0, 3.0};
       st.model.Headwaters[st.model.Headwaters.Append()] = {-4.5, 0.0, 0.125};
     }},
};

TEST(WellBlocks, EveryKindSurvivesWritingAndReading) {
  ForEachRoundTrip(kBlocks, [](const ModelStore& a, const ModelStore& b) {
    // A name read back ends in a blank.
    ExpectSameRecords(a.Wells, b.Wells, [](WellRecord& w) { w.Name += " "; });
    ExpectSameRecords(a.HorWells, b.HorWells, [](HorWellRecord& w) { w.Name += " "; });
    ExpectSameRecords(a.Headwaters, b.Headwaters);
    ExpectSameRecords(a.Schedules, b.Schedules);
    // Headwaters are left out of the sum: they are not elements and do not advance the counter.
    EXPECT_EQ(b.ElementCounter, a.Wells.Count() + a.HorWells.Count());
  });
}

Lines Elements(State& st) {
  // The section starts with the StartElements line itself and stops before the particle comment,
  // so expected lists open with the former and leave out the latter.
  return Section(WriteText(st), "StartElements", "* KRVN comment: -------PARTICLE");
}

TEST(WellBlocks, LinesOfTheBlocks) {
  struct Case {
    const char* name;
    std::function<void(State&)> set;
    Lines lines;
  };
  // The expected lines fix the number format: no zero before the point, and injection as a
  // negative discharge. A horizontal well adds its layer as the last number when the model has
  // more than one layer, after conductivity and thickness if it has a casing: " 100 3 .25 2" is
  // layer 2.
  const Case cases[] = {
      {"well", [](State& st) { AddWell(st, "W1", 10.5, 20.25, 500.0); },
       {"StartElements", "Well W1", " 10.5 20.25  500 .2", "&"}},
      {"injection well", [](State& st) { AddWell(st, "W1", 10.0, 20.0, 500.0).Inject = true; },
       {"StartElements", "Well W1", " 10 20  -500 .2", "&"}},
      {"disabled transient well", kBlocks[5].set,
       {"StartElements", "TransientWell Disable T1", " 5 6  80 .2", "  10 100", "  20 50", "&"}},
      {"three-layer well", kBlocks[6].set,
       {"StartElements", "ML_Well M1", " 7 8  40 .2", " screened", " -no_screen-", " screened", "&"}},
      {"horizontal well of two layers without casing", kBlocks[13].set,
       {"StartElements", "HWell HW3", " 100 2", " 0 0", " 30 40", "&"}},
      {"horizontal well with casing", kBlocks[11].set,
       {"StartElements", "HWell HW1", " 100 2 .5", " 0 0", " 30 40", "& 2"}},
      {"horizontal well of three layers with casing", kBlocks[14].set,
       {"StartElements", "HWell HW4", " 100 3 .25 2", " 0 0", " 30 40", "&"}},
      {"headwater", [](State& st) { st.model.Headwaters[st.model.Headwaters.Append()] = {1.0, 2.0, 3.0}; },
       {"StartElements", "HDwater 1 2 3"}},
  };
  for (const Case& c : cases) {
    Model model;
    c.set(model.st());
    EXPECT_EQ(Elements(model.st()), c.lines) << c.name;
  }
}

TEST(WellBlocks, HeadSpecifiedWellsReachNoTovelRunButTravelInTagLines) {
  Model model;
  State& st = model.st();
  st.model.Solution.Engine = Engine::Tovel;
  // The head-specified well comes first and the plain well second, so the expected lines show both
  // forms side by side: tagged lines for H1, ordinary ones for W2.
  WellRecord& head = AddWell(st, "H1", 3.0, 4.0, 0.0);
  head.Kind = WellKind::Head;
  head.Head = 12.5;
  head.CaptureZone = true;
  head.CaptureParticles = 5;
  AddWell(st, "W2", 1.0, 1.0, 5.0);
  const std::string text = WriteText(st);
  // The tag goes before each line of the block, the closing sign included, and the text behind it
  // is an ordinary HSWell block.
  EXPECT_EQ(Section(text, "StartElements", "* KRVN comment: -------PARTICLE"),
            (Lines{"StartElements", "* KRVN hswell_: HSWell H1", "* KRVN hswell_:  3 4  12.5 .2",
                   "* KRVN hswell_: &", "Well W2", " 1 1  5 .2", "&"}));
  // Tovel would trace the zone from another well.
  const Lines lines = SplitLines(text);
  // Whole lines are compared because the plain text is also contained in the starred line; a
  // search within the text would find it in both.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "* CaptureZone 3 4 5"), 1) << text;
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "CaptureZone 3 4 5"), 0) << text;
  EXPECT_EQ(model.doubles().dialogs.Messages(),
            (std::vector<std::string>{"Head-Specified Wells Not Allowed In Tovel. Will not be written"}));
}

TEST(WellBlocks, KeptHeadWellLinesOutOfPlaceAreReported) {
  struct Case {
    std::string text;
    int wells;
    // The report quotes a refused line without its tag and with a blank after it, and gives its
    // number counted from one.
    std::string report;
  };
  // A tag line may open only a head-specified block, so Well A behind the tag creates nothing. In
  // the last case the keyword line has already made the well, and it stays although its data line
  // of three words is refused.
  const Case cases[] = {
      // The kept block ends at its "&" line; an ordinary line ends it too, and is read.
      {"* KRVN hswell_: HSWell A\n* KRVN hswell_:  1 2 3 .2\n* KRVN hswell_: &\n", 1, ""},
      {"* KRVN hswell_: HSWell A\n* KRVN hswell_:  1 2 3 .2\nWell B\n 1 2 3 .2\n&\n", 2, ""},
      {"* KRVN hswell_: Well A\n", 0, " line 1: Well A \n"},
      {"* KRVN hswell_: HSWell A\n* KRVN hswell_:  1 2 3\n", 1, " line 2: 1 2 3 \n"},
  };
  for (const Case& c : cases) {
    Model model;
    const ReadResult result = ReadText(model.st(), c.text);
    EXPECT_EQ(model.st().model.Wells.Count(), c.wells) << c.text;
    // The check of the kind needs a first well, and the case with the refused keyword has none.
    if (c.wells > 0) {
      EXPECT_EQ(model.st().model.Wells[0].Kind, WellKind::Head) << c.text;
    }
    EXPECT_EQ(result.unrecognized, c.report) << c.text;
  }
}

TEST(WellBlocks, NameReadBackKeepsItsBlankAndStaysTheSame) {
  Model first;
  AddWell(first.st(), "W1", 1.0, 2.0, 3.0);
  const auto second = RoundTrip(first.st());
  // The second trip starts from a name that already ends in a blank. It must not gain another, or
  // names would grow with each saving.
  const auto third = RoundTrip(second->st());
  EXPECT_EQ(second->st().model.Wells[0].Name, "W1 ");
  EXPECT_EQ(third->st().model.Wells[0].Name, "W1 ");
}

TEST(WellBlocks, ReadingWellBlocks) {
  struct Case {
    std::string text;
    std::string name;
    double discharge;
    bool inject;
    std::string report;
  };
  // A Disable marker is dropped wherever it stands among the words: "x Disable y" leaves "x y ".
  // The value -7 is stored as a discharge of 7 with the inject flag set. A data line of three
  // words is refused and leaves the discharge at 0, while an extra line after a good one is
  // refused without touching the values read.
  const Case cases[] = {
      {"Well\n 1 2 12abc .2\n&\n", "Well # 1", 12.0, false, ""},
      {"WELL x Disable y\n 1 2 -5x .2\n&\n", "x y ", 5.0, false, ""},
      {"well\n 1 2 -7 .2\n&\n", "Well # 1", 7.0, true, ""},
      {"Well a\n 1 2 3\n", "a ", 0.0, false, " line 2: 1 2 3 \n"},
      {"Well a\n 1 2 3 4\n 5 6\n", "a ", 3.0, false, " line 3: 5 6 \n"},
  };
  for (const Case& c : cases) {
    Model model;
    const ReadResult result = ReadText(model.st(), c.text);
    ASSERT_EQ(model.st().model.Wells.Count(), 1) << c.text;
    const WellRecord& w = model.st().model.Wells[0];
    EXPECT_EQ(w.Name, c.name) << c.text;
    EXPECT_EQ(w.Discharge, c.discharge) << c.text;
    EXPECT_EQ(w.Inject, c.inject) << c.text;
    EXPECT_EQ(result.unrecognized, c.report) << c.text;
  }
}

// The first well makes room for the run of well blocks it sees ahead; whether that count is
// right, too small or too large, the wells read are those of the lines, in their order.
TEST(WellBlocks, WellsOfARunAreReadWhateverTheRunAheadCounts) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::string> names;
    std::string report;
  };
  // The texts make the lines ahead differ from a plain run of Well blocks: another keyword between
  // them, leading blanks, other spellings, a missing end. Wellb creates no well, so the next
  // unnamed one is still number 2.
  const Case cases[] = {
      {"a run", "Well a\n 1 2 3 .2\n&\nWell b\n 4 5 6 .2\n&\nWell c\n 7 8 9 .2\n&\n", {"a ", "b ", "c "}, ""},
      {"CR LF line ends and no final line end", "Well a\r\n 1 2 3 .2\r\n&\r\n\r\nWell b\r\n 4 5 6 .2\r\n&",
       {"a ", "b "}, ""},
      {"a run broken by another keyword", "Well a\n 1 2 3 .2\n&\nPrecision 4\nWell b\n 4 5 6 .2\n&\nWell c\n 7 8 9 .2\n&\n",
       {"a ", "b ", "c "}, ""},
      {"keyword lines opening with blanks", "Well a\n 1 2 3 .2\n&\n Well b\n 4 5 6 .2\n&\n  Well c\n 7 8 9 .2\n&\n",
       {"a ", "b ", "c "}, ""},
      {"words that begin with the keyword", "Well a\n 1 2 3 .2\n&\nWellb\nWell\n 4 5 6 .2\n&\n", {"a ", "Well # 2"}, ""},
      {"other spellings and kinds", "Well a\n 1 2 3 .2\n&\nWELL b\n 4 5 6 .2\n&\nHSWell c\n 7 8 9 .2\n&\n",
       {"a ", "b ", "c "}, ""},
      {"a block cut short", "Well a\n 1 2 3 .2\n&\nWell b\n 4 5 6\n&\nWell c\n", {"a ", "b ", "c "},
       " line 5: 4 5 6 \n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Model model;
    const ReadResult result = ReadText(model.st(), c.text);
    std::vector<std::string> names;
    for (const WellRecord& w : model.st().model.Wells) names.push_back(w.Name);
    EXPECT_EQ(names, c.names);
    EXPECT_EQ(result.unrecognized, c.report);
    // The second well stands at (4, 5) in each text that has nothing refused. Where a data line
    // was refused it has no such position, so that case is left out.
    if (names.size() >= 2 && c.report.empty()) {
      EXPECT_EQ(model.st().model.Wells[1].X, 4.0);
      EXPECT_EQ(model.st().model.Wells[1].Y, 5.0);
    }
  }
}

TEST(WellBlocks, TransientWellPeriodsAsTheirLinesGiveThem) {
  Model model;
  // The empty line uses up period 0, which keeps the end time 10 and rate 0 of a new schedule.
  // Then 30 9 and 40 8 fill the next two, and the line of words between them adds no period.
  ReadText(model.st(), "TransientWell\n 1 2 3 .2\n\n  30 9\n bad line here\n  40 8\n&\nPrecision 4\n");
  const ModelStore& m = model.st().model;
  ASSERT_EQ(m.Schedules.Count(), 1);
  EXPECT_EQ(m.Wells[0].ScheduleIndex, 0);
  EXPECT_EQ(m.Schedules[0].IntervalCount, 3);  // the empty line kept period 0 of a new schedule
  // Three periods, four entries: the last 0 is the spare one behind the periods.
  EXPECT_EQ(m.Schedules[0].EndTimes, (std::vector<double>{10.0, 30.0, 40.0, 0.0}));
  EXPECT_EQ(m.Schedules[0].Rates, (std::vector<double>{0.0, 9.0, 8.0, 0.0}));
  // The keyword after the block is read as usual, which shows that the closing sign ended the list
  // of periods.
  EXPECT_EQ(m.Solution.Precision, 4);
}

TEST(WellBlocks, HorizontalWellLayerNumbersAreHeldToTheModelsLayers) {
  struct Case {
    std::string data;
    int layer;
  };
  // File layers count from 1, so 2 becomes 1. With two layers, 5 is held to the last one, and 0
  // and -3 to the first. In the line of four numbers the layer is the fourth, not the second:
  // reading the second would give 0.
  for (const Case& c : {Case{" 100 2", 1}, Case{" 100 5", 1}, Case{" 100 0", 0}, Case{" 100 -3", 0},
                        Case{" 100 2.6x", 1}, Case{" 100 1 1 2", 1}}) {
    Model model;
    // The layer count is set before the read because the layer numbers are limited by it.
    model.st().model.Aquifer.LayerCount = 2;
    ReadText(model.st(), "HWell H\n" + c.data + "\n 0 0\n 1 1\n&\n");
    ASSERT_EQ(model.st().model.HorWells.Count(), 1) << c.data;
    EXPECT_EQ(model.st().model.HorWells[0].Layer, c.layer) << c.data;
    EXPECT_EQ(model.st().model.HorWells[0].Name, "H ") << c.data;
  }
}

TEST(WellBlocks, DefaultNamesOfUnnamedWells) {
  Model model;
  ReadText(model.st(), "Well\n 1 2 3 .2\n&\nWell\n 1 2 3 .2\n&\nHWell\n 1\n 0 0\n 1 1\n&\n");
  EXPECT_EQ(model.st().model.Wells[1].Name, "Well # 2");
  // Horizontal wells are numbered by themselves: this is the third element but the first
  // horizontal well. The two default names also differ in the blank after the number sign.
  EXPECT_EQ(model.st().model.HorWells[0].Name, "HorWell #1");
}

TEST(WellBlocks, TransientWellWithoutItsScheduleIsAWritingError) {
  Model model;
  WellRecord& w = AddWell(model.st(), "T", 0.0, 0.0, 1.0);
  // The kind alone is changed and no schedule is created, so the writer has no periods to write
  // and must throw instead of leaving a block without them.
  w.Kind = WellKind::Transient;
  EXPECT_THROW(WriteText(model.st()), vb::VbError);
}

TEST(WellBlocks, HeadwaterLinesOfAnotherWordCountAreIgnored) {
  Model model;
  // A headwater needs exactly three numbers. The lines with two and with four create no record and
  // are not reported either, so the single record comes from the last line.
  const ReadResult result = ReadText(model.st(), "Headwater 1 2\nHdWater 1 2 3 4\nHDwater 5 6 7\n");
  ASSERT_EQ(model.st().model.Headwaters.Count(), 1);
  EXPECT_EQ(model.st().model.Headwaters[0], (HeadwaterRecord{5.0, 6.0, 7.0}));
  EXPECT_EQ(result.unrecognized, "");
  EXPECT_EQ(model.st().model.ElementCounter, 0);
}

}  // namespace

// The span only refers to the array and copies nothing. That holds because kBlocks lives as long
// as the program, and it also means that a case added above reaches the callers of this function.
std::span<const modelfile_test::StoreCase> modelfile_test::WellBlockCases() { return kBlocks; }
