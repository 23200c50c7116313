// Transects, zone budgets, capture zones, single particles and circles and lines of particles:
// written and read back into a fresh model, and their lines.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "geometry/modGeometryPolygon.h"
#include "geometry/modGeometryPolyline.h"
#include "model/modElementRecords.h"
#include "modelfilefixture.h"

namespace {

using namespace korvane;
using namespace modelfile_test;

void AddTransect(State& st, const std::vector<PointRecord>& nodes) {
  PolylineRecord& line = st.model.Transects[modElementRecords::CreateElem(st, ElementType::Transect)].Line;
  for (const PointRecord& p : nodes) modGeometry::AddPolylineNode(st, line, p.x, p.y);
}

// The vector is taken by value because the first node is added again at its end to close the ring:
// four corners give a ring of five nodes. The list must hold at least one node, since front() of
// an empty vector is undefined.
void AddZone(State& st, std::vector<PointRecord> nodes) {
  PolygonRecord& ring = st.model.ZoneBudgets[modElementRecords::CreateElem(st, ElementType::ZoneBudget)].Zone;
  nodes.push_back(nodes.front());
  for (const PointRecord& p : nodes) modGeometry::AddPolygonNode(st, ring, p.x, p.y);
}

// The whole record is assigned at once, so a caller that wants the group disabled sets the flag
// afterwards, through the returned reference. Names count from 1 while the index counts from 0:
// the group at index 0 is "Circle of Particles #1". The written tag carries no name, so the name
// is made from the position alone.
PartCirRecord& AddCircle(State& st, CircleRecord circle, int count) {
  const int index = modElementRecords::CreateElem(st, ElementType::PartCircle);
  PartCirRecord& group = st.model.PartCircles[index];
  group = {"Circle of Particles #" + std::to_string(index + 1), circle, count};
  return group;
}

PartLineRecord& AddLine(State& st, SegmentRecord ends, int count) {
  const int index = modElementRecords::CreateElem(st, ElementType::PartLine);
  PartLineRecord& group = st.model.PartLines[index];
  group = {"Line of Particles #" + std::to_string(index + 1), ends, count};
  return group;
}

const StoreCase kTracking[] = {
    {"transect of three nodes", [](State& st) { AddTransect(st, {{0, 0}, {10, 0}, {10, 10.5}}); }},
    {"two transects that touch end to start", [](State& st) {
       // The first transect ends at (10, 0), where the second begins. The shared point alone would
       // join them; the transect number on each face line keeps the two apart when they are read.
       AddTransect(st, {{0, 0}, {10, 0}});
       AddTransect(st, {{10, 0}, {20, 5}, {30, 5}});
     }},
    {"counter-clockwise zone budgets", [](State& st) {
       // The corners run counter-clockwise because a clockwise ring is turned round when it is
       // written. The ring read back would then hold its nodes in another order than the stored
       // one.
       AddZone(st, {{0, 0}, {4, 0}, {4, 3}, {0, 3}});
       AddZone(st, {{10, 10}, {12.5, 10}, {11, 12}});
     }},
    {"single particles", [](State& st) {
       st.model.Particles[st.model.Particles.Append()] = {1.5, 2.25};
       st.model.Particles[st.model.Particles.Append()] = {-3.0, 4.0};
     }},
    {"circles of particles", [](State& st) {
       AddCircle(st, {0.0, 0.0, 10.0}, 8);
       AddCircle(st, {50.5, -20.0, 2.5}, 3).Disabled = true;
       // The largest count the reader accepts; a group of 101 is refused.
       AddCircle(st, {5.0, 5.0, 1.0}, 100);
     }},
    {"lines of particles", [](State& st) {
       // The braces hold the two x values and then the two y values, so this line of ten particles
       // runs from (0, 0) to (10, 0), and the last one below from (-1, 2) to (1, 2).
       AddLine(st, {{0.0, 10.0}, {0.0, 0.0}, 2.0}, 10);
       AddLine(st, {{1.0, 1.0}, {2.0, 3.0}, 2.0}, 1).Disabled = true;
       AddLine(st, {{-1.0, 1.0}, {2.0, 2.0}, 2.0}, 1);
     }},
    {"particles of every kind", [](State& st) {
       AddCircle(st, {0.0, 0.0, 10.0}, 4).Disabled = true;
       AddLine(st, {{0.0, 10.0}, {0.0, 0.0}, 2.0}, 2);
       st.model.Particles[st.model.Particles.Append()] = {7.0, 8.0};
       // A group without a particle is still a record to be kept: a count of 0 lies within the
       // range the reader accepts.
       AddCircle(st, {1.0, 1.0, 1.0}, 0);
     }},
};

TEST(TrackingBlocks, EveryKindSurvivesWritingAndReading) {
  ForEachRoundTrip(kTracking, [](const ModelStore& a, const ModelStore& b) {
    ExpectSameRecords(a.Transects, b.Transects);
    ExpectSameRecords(a.ZoneBudgets, b.ZoneBudgets);
    ExpectSameRecords(a.Particles, b.Particles);
    ExpectSameRecords(a.PartCircles, b.PartCircles);
    ExpectSameRecords(a.PartLines, b.PartLines);
    // The element counter of the model read must stand at zero, whatever number of elements the
    // text brought in.
    EXPECT_EQ(b.ElementCounter, 0);
  });
}

// The section begins with the line `from` itself and stops before `to`. Tests that want everything
// up to the end of the text pass "Zzz" as `to`.
Lines Between(State& st, const std::string& from, const std::string& to) { return Section(WriteText(st), from, to); }

TEST(TrackingBlocks, TransectSegmentsAreAnalysisFacesOfOneNumber) {
  Model model;
  AddTransect(model.st(), {{0, 0}, {10, 0}, {10, 10.5}});
  AddTransect(model.st(), {{10, 10.5}, {0, 0}});
  // A transect of three nodes gives two faces, each with both of its end points. The leading
  // number is the transect's position counted from 0, so the second transect has number 1 although
  // it starts where the first one ends.
  EXPECT_EQ(Between(model.st(), "StartElements", "* KRVN"),
            (Lines{"StartElements", "AnalysisFace 0 0 0 10 0 100", "AnalysisFace 0 10 0 10 10.5 100",
                   "AnalysisFace 1 10 10.5 0 0 100"}));
}

TEST(TrackingBlocks, FacesJoinOnlyWithinTheirTransect) {
  struct Case {
    std::string faces;
    std::vector<int> nodes;  // per transect
  };
  // In the third case both faces carry number 0, but the second starts at (5, 5) and not at (1,
  // 0), so a new transect begins. In the last case the middle line is a word short and is passed
  // over without a report; the face after it starts at (1, 0), still the open end, and brings the
  // third node. Had the short line been taken, the end would have moved to (2, 0) and the next
  // face would have begun a second transect.
  const Case cases[] = {
      {"AnalysisFace 0 0 0 1 0 100\nAnalysisFace 0 1 0 2 0 100\n", {3}},
      {"AnalysisFace 0 0 0 1 0 100\nAnalysisFace 1 1 0 2 0 100\n", {2, 2}},
      {"AnalysisFace 0 0 0 1 0 100\nAnalysisFace 0 5 5 2 0 100\n", {2, 2}},
      {"AnalysisFace 0 0 0 1 0 100\nAnalysisFace 0 1 0 2 0\nAnalysisFace 0 1 0 3 0 7\n", {3}},
  };
  for (const Case& c : cases) {
    Model model;
    const ReadResult result = ReadText(model.st(), c.faces);
    const ElementArray<TransectRecord>& transects = model.st().model.Transects;
    // This has to stop the test on a mismatch, since the loop below indexes the expected node
    // counts by transect.
    ASSERT_EQ(transects.Count(), static_cast<int>(c.nodes.size())) << c.faces;
    for (int i = 0; i < transects.Count(); ++i) EXPECT_EQ(transects[i].Line.nNodes, c.nodes[static_cast<std::size_t>(i)]);
    EXPECT_EQ(result.unrecognized, "") << c.faces;
  }
}

TEST(TrackingBlocks, ClockwiseZoneBudgetIsWrittenCounterClockwiseAndReadBackClosed) {
  Model model;
  AddZone(model.st(), {{0, 0}, {0, 3}, {4, 3}, {4, 0}});
  // The stored ring is walked backwards without its closing node, so the block starts at (4, 0),
  // the last distinct corner, and has four node lines before the "&". The reader repeats (4, 0) at
  // the end, which makes the five nodes checked below.
  EXPECT_EQ(Between(model.st(), "ZoneBudget ", "* KRVN"), (Lines{"ZoneBudget ", " 4 0", " 4 3", " 0 3", " 0 0", "&"}));
  const auto read = RoundTrip(model.st());
  ASSERT_EQ(read->st().model.ZoneBudgets.Count(), 1);
  const PolygonRecord& ring = read->st().model.ZoneBudgets[0].Zone;
  EXPECT_EQ(ring.nNodes, 5);
  EXPECT_EQ(ring.x, (std::vector<double>{4, 4, 0, 0, 4}));
  EXPECT_EQ(ring.y, (std::vector<double>{0, 3, 3, 0, 0}));
  EXPECT_FALSE(modGeometry::IsPolygonClockwise(ring));
}

TEST(TrackingBlocks, ZoneBudgetEndedByAMalformedLineStaysOpen) {
  Model model;
  const ReadResult result = ReadText(model.st(), "ZoneBudget \n 0 0\n 4 0\n 4 3 1\n 0 3\n&\n");
  const PolygonRecord& ring = model.st().model.ZoneBudgets[0].Zone;
  EXPECT_EQ(ring.nNodes, 2);
  EXPECT_EQ(result.unrecognized, " line 4: 4 3 1 \n");
}

TEST(TrackingBlocks, CircleOfEightParticlesIsWrittenAsItsParticlesBetweenItsTags) {
  Model model;
  AddCircle(model.st(), {0.0, 0.0, 10.0}, 8);
  // The particles stand at equal angles, counter-clockwise from the positive x axis. Eight of them
  // make steps of 45 degrees, so the second lies at 10 cos 45 = 7.0711 in both x and y.
  EXPECT_EQ(Between(model.st(), "* KRVN partcir: 0 0 10 8 on", "Zzz"),
            (Lines{"* KRVN partcir: 0 0 10 8 on", "Particle 10 0", "Particle 7.0711 7.0711", "Particle 0 10",
                   "Particle -7.0711 7.0711", "Particle -10 0", "Particle -7.0711 -7.0711", "Particle 0 -10",
                   "Particle 7.0711 -7.0711", "* KRVN pgrpdon: "}));
  const auto read = RoundTrip(model.st());
  EXPECT_EQ(read->st().model.PartCircles.Count(), 1);
  EXPECT_EQ(read->st().model.PartCircles[0].Count, 8);
  // The group comes back from its tag; the eight particle lines before the closing tag must not be
  // stored a second time as single particles.
  EXPECT_EQ(read->st().model.Particles.Count(), 0);
}

TEST(TrackingBlocks, LinesOfParticlesEndOnTheirEndPointsAndDisabledGroupsWriteTheirTagOnly) {
  Model model;
  State& st = model.st();
  st.model.Particles[st.model.Particles.Append()] = {9.0, 9.0};
  AddLine(st, {{0.0, 4.0}, {0.0, 2.0}, 2.0}, 3).Disabled = true;
  AddLine(st, {{0.0, 4.0}, {0.0, 2.0}, 2.0}, 3);
  AddLine(st, {{1.0, 5.0}, {1.0, 5.0}, 2.0}, 1);
  // Three particles divide the line from (0, 0) to (4, 2) into two equal steps, so the middle one
  // is at (2, 1). A lone particle has no step to take and sits on the first end, (1, 1). A
  // disabled group has neither particle lines nor a closing tag, and the single particle comes
  // before the groups.
  EXPECT_EQ(Between(st, "Time 100 100", "Zzz"),
            (Lines{"Time 100 100", "Particle 9 9", "* KRVN partlin: 0 0 4 2 3 disabled", "* KRVN partlin: 0 0 4 2 3 on",
                   "Particle 0 0", "Particle 2 1", "Particle 4 2", "* KRVN pgrpdon: ", "* KRVN partlin: 1 1 5 5 1 on",
                   "Particle 1 1", "* KRVN pgrpdon: "}));
}

TEST(TrackingBlocks, GroupsOfAnImpossibleParticleCountAreRefusedAndTheirParticlesKept) {
  struct Case {
    std::string count;
    bool accepted;
  };
  // Whole counts from 0 to 100 are accepted. With a refused count the tag is reported and no group
  // is made, so the two particle lines after it are read as single particles.
  for (const Case& c : {Case{"100", true}, Case{"0", true}, Case{"101", false}, Case{"-1", false},
                        Case{"2.5", false}, Case{"many", false}, Case{"1E+09", false}}) {
    Model model;
    const std::string tag = "* KRVN partcir: 0 0 1 " + c.count + " on";
    const ReadResult result = ReadText(model.st(), tag + "\nParticle 1 0\nParticle -1 0\n* KRVN pgrpdon: \n");
    const ModelStore& m = model.st().model;
    EXPECT_EQ(m.PartCircles.Count(), c.accepted ? 1 : 0) << c.count;
    EXPECT_EQ(m.Particles.Count(), c.accepted ? 0 : 2) << c.count;
    EXPECT_EQ(result.unrecognized.empty(), c.accepted) << c.count;
    Model line;
    // Lines of particles keep to the same range of counts, here without particle lines or a
    // closing tag after the tag.
    ReadText(line.st(), "* KRVN partlin: 0 0 1 1 " + c.count + " on\n");
    EXPECT_EQ(line.st().model.PartLines.Count(), c.accepted ? 1 : 0) << c.count;
  }
}

TEST(TrackingBlocks, CaptureZoneLinesByEngine) {
  struct Case {
    int engine;
    bool disabled;
    std::string line;
  };
  // Tovel's line does not carry the well's .3, and a disabled one is written as a comment, which
  // the reader must still recognise. The other engines' lines end in .3 and mark a disabled zone
  // with a word.
  const Case cases[] = {
      {Engine::Tovel, false, "CaptureZone 100 50 6"},
      {Engine::Tovel, true, "* CaptureZone 100 50 6"},
      {Engine::Ferrow, false, "CaptureZone 100 50 6 .3"},
      {Engine::Ferrow, true, "CaptureZone  Disabled 100 50 6 .3"},
      {Engine::TimML, true, "CaptureZone  Disabled 100 50 6 .3"},
  };
  for (const Case& c : cases) {
    Model model;
    State& st = model.st();
    st.model.Solution.Engine = c.engine;
    WellRecord& w = st.model.Wells[modElementRecords::CreateElem(st, ElementType::Well)];
    w = {"W", 100.0, 50.0, 10.0, WellKind::Discharge, 0.0, 0.3};
    w.Disabled = c.disabled;
    w.CaptureZone = true;
    w.CaptureParticles = 6;
    EXPECT_EQ(Between(st, "Time 100 100", "Zzz"), (Lines{"Time 100 100", c.line}));
    const auto read = RoundTrip(st);
    ASSERT_EQ(read->st().model.Wells.Count(), 1);
    EXPECT_TRUE(read->st().model.Wells[0].CaptureZone) << c.line;
    EXPECT_EQ(read->st().model.Wells[0].CaptureParticles, 6) << c.line;
    EXPECT_EQ(read->st().model.Wells[0].Disabled, c.disabled) << c.line;
  }
}

TEST(TrackingBlocks, CaptureZoneGoesToEveryWellWithinItsRadius) {
  Model model;
  // Seen from (0, 0), well a is at distance 0 and well c at 1.5, both within their radius of 2,
  // while well b is at 1. The second capture-zone line has no count and the third has too many
  // words, so neither changes the 7 that a and c were given.
  ReadText(model.st(),
           "Well a\n 0 0 1 2\n&\nWell b\n 1 0 1 .5\n&\nWell c\n 0 1.5 1 2\n&\n"
           "CaptureZone 0 0 7\nCaptureZone 1 2\nCaptureZone Disabled 0 0 3 1 9\n");
  const ElementArray<WellRecord>& wells = model.st().model.Wells;
  EXPECT_EQ(wells[0].CaptureParticles, 7);
  EXPECT_FALSE(wells[1].CaptureZone);  // 1 from the centre, radius .5
  EXPECT_EQ(wells[2].CaptureParticles, 7);
}

// A run of capture-zone lines is read line by line in one pass where the lines are of the usual
// form: the wells, the report of malformed lines (with their line numbers) and what a line gives
// back to the reading loop are those of the same lines read one at a time, each after an empty
// line (which the loop passes over, so that every capture-zone line reaches its handler alone).
TEST(TrackingBlocks, ARunOfCaptureZoneLinesReadsAsItsLinesOneByOne) {
  const std::string wells =
      "Well a\n 0 0 1 2\n&\nWell b\n 10 0 1 .5\n&\nWell c\n 0 10 1 2\n&\nWell d\n 32767 0 1 1\n&\n";
  // With halves rounded to even, 9.5 gives 10 and 6.5 gives 6. At the edges 32767.5 gives 32768,
  // one beyond the 16-bit range, while -32768.5 gives -32768, which is still within it.
  const std::vector<std::string> runs[] = {
      {"CaptureZone 0 0 7", "CaptureZone 10 0 8", "CaptureZone 0 10 9", "CaptureZone 32767 0 5"},
      // Blanks, carriage returns, signs, points and counts to be rounded, halves to even.
      {"CaptureZone  0   0  7  ", "CaptureZone 10 0 8\r", "CaptureZone +0.0 10.000 9.5", "CaptureZone -0 -0 6.5",
       "CaptureZone 10. .0 -2.5", "CaptureZone 32767.0 0 0"},
      // The edges of the 16-bit count: the lines beyond it are reported.
      {"CaptureZone 0 0 32767", "CaptureZone 10 0 -32768", "CaptureZone 0 10 32767.5", "CaptureZone 0 0 -32768.5",
       "CaptureZone 10 0 32768", "CaptureZone 0 10 32767.4", "CaptureZone 0 0 1e9", "CaptureZone 0 0 99999"},
      // Lines of other forms amid the run: words that are no plain decimals, other word counts,
      // the disabled and commented forms, other letter cases, other keywords and tags.
      {"CaptureZone 0 0 7", "CaptureZone 1e1 0 3", "CaptureZone 0 10 4 2", "CaptureZone 0 0", "CaptureZone 10 0 2x",
       "CaptureZone Disabled 0 0 5", "* CaptureZone 10 0 6", "capturezone 0 10 8", "CaptureZone  0 0 1 .5 6",
       "CaptureZoneX 0 0 3", " CaptureZone 10 0 4", "CaptureZone\t0 10 5", "CaptureZone 0 0 1234567890123456",
       "Particle 1 2", "CaptureZone 10 0 12", "* KRVN comment: x", "CaptureZone 0 10 13", "CaptureZone 1 2 3 4 5"},
  };
  for (const std::vector<std::string>& lines : runs) {
    std::string run = wells, alone = wells;
    for (const std::string& line : lines) {
      run += line + "\n";
      alone += "\n" + line + "\n";
    }
    SCOPED_TRACE(run);
    Model inRun, oneByOne;
    const ReadResult runResult = ReadText(inRun.st(), run);
    const ReadResult aloneResult = ReadText(oneByOne.st(), alone);
    EXPECT_EQ(inRun.st().model.Wells.Count(), 4);
    for (int i = 0; i < inRun.st().model.Wells.Count(); ++i) {
      EXPECT_EQ(inRun.st().model.Wells[i], oneByOne.st().model.Wells[i]) << "well " << i;
    }
    EXPECT_EQ(inRun.st().model.Particles.Count(), oneByOne.st().model.Particles.Count());
    EXPECT_EQ(inRun.st().model.AdditionalCommands, oneByOne.st().model.AdditionalCommands);
    // Line k of the capture-zone lines is line 12 + k of the run and line 12 + 2k of the other.
    std::string expected;
    std::istringstream entries(aloneResult.unrecognized);
    for (std::string entry; std::getline(entries, entry);) {
      const std::size_t colon = entry.find(':');
      ASSERT_EQ(entry.rfind(" line ", 0), 0u) << entry;
      const int number = std::stoi(entry.substr(6, colon - 6));
      ASSERT_EQ((number - 12) % 2, 0) << entry;
      expected += " line " + std::to_string(12 + (number - 12) / 2) + entry.substr(colon) + "\n";
    }
    EXPECT_EQ(runResult.unrecognized, expected);
  }
}

TEST(TrackingBlocks, ParticleLinesOfTheirForms) {
  Model model;
  // The third coordinate of the 3D form is dropped, and a lower-case keyword with a label after
  // the numbers still counts. The line with one coordinate adds no particle and is not kept as an
  // additional command either.
  ReadText(model.st(), "Particle 1 2\nParticle3D 3 4 5\nparticle 6 7 a label\nParticle 8\n");
  EXPECT_EQ(model.st().model.Particles.Count(), 3);
  EXPECT_EQ(model.st().model.Particles[1], (ParticleRecord{3.0, 4.0}));
  EXPECT_TRUE(model.st().model.AdditionalCommands.empty());
}

}  // namespace

// Makes the table reachable from outside the unnamed namespace. The span owns nothing, but it
// stays valid because the array has static storage.
std::span<const modelfile_test::StoreCase> modelfile_test::TrackingBlockCases() { return kTracking; }
