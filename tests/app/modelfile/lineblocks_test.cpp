// Rivers, lakes and line boundaries: every kind written and read back into a fresh model, the
// lines of the blocks, and the forms the reader accepts.
#include <gtest/gtest.h>

#include <functional>

#include "common/modCommonFunctions.h"
#include "geometry/modGeometryPolygon.h"
#include "geometry/modGeometryPolyline.h"
#include "model/modElementRecords.h"
#include "modelfilefixture.h"

namespace {

using namespace korvane;
using namespace modelfile_test;

// The third number is a head for most kinds of river, but AddRiver takes it as an extraction when
// the kind is extraction-specified.
struct Node {
  double x, y, head;
};

// Fills Heads, Extractions, Depths and Locks with one entry per node, in step with the line. The
// reference returned is to the stored record, so a case can go on to set its precision, bed or
// range.
RiverRecord& AddRiver(State& st, const std::string& name, int kind, std::vector<Node> nodes) {
  RiverRecord& r = st.model.Rivers[modElementRecords::CreateElem(st, ElementType::River)];
  r.Name = name;
  r.Kind = kind;
  for (const Node& n : nodes) {
    modGeometry::AddPolylineNode(st, r.Line, n.x, n.y);
    // The third number goes to one list and a zero to the other. Both lists still grow, so that
    // index k means the same node in each.
    r.Heads.push_back(kind == RiverKind::ExtractionSpecified ? 0.0 : n.head);
    r.Extractions.push_back(kind == RiverKind::ExtractionSpecified ? n.head : 0.0);
    // The depth becomes the fourth word of a resistance river's vertex line, as in " 0 0 20 .5".
    r.Depths.push_back(kind == RiverKind::ResistanceSpecified ? 0.5 : 0.0);
    r.Locks.push_back(false);
  }
  return r;
}

// Only x and y of the points are used. The line stays open unless the caller repeats the first
// point.
PolylineRecord Line(const State& st, std::vector<PointRecord> points) {
  PolylineRecord line;
  for (const PointRecord& p : points) modGeometry::AddPolylineNode(st, line, p.x, p.y);
  return line;
}

// Gives the lake a rectangle of 100 by 50 as its outline. Cases that compare written lines put a
// smaller ring in its place.
LakeRecord& AddLake(State& st, const std::string& name, int kind) {
  LakeRecord& lake = st.model.Lakes[modElementRecords::CreateElem(st, ElementType::Lake)];
  lake.Name = name;
  lake.Kind = kind;
  // Ring repeats the first corner at the end, so four corners give an outline of five vertices.
  lake.Outline = Ring(st, {{0, 0}, {100, 0}, {100, 50}, {0, 50}});
  return lake;
}

// What reading gives of a river: the per-node lists end one entry beyond the nodes, the nodes
// of head-specified rivers and surface drains run downstream, and a resistance river has its
// bed's conductance.
RiverRecord AsRead(RiverRecord r) {
  // The count comes from the line, because the per-node lists are made one entry longer below and
  // their sizes would then be one too many.
  const int n = HeldNodes(r.Line);
  const bool downstream = r.Kind == RiverKind::HeadSpecified || r.Kind == RiverKind::SurfaceDrain;
  // Only the two end heads decide, and a tie also reverses: heads 10, 11, 10 turn round, while 20,
  // 15, 12 stay. The river needs at least one node, or Heads[0] would not exist.
  if (downstream && !(r.Heads[0] > r.Heads[static_cast<std::size_t>(n - 1)])) {
    // Each reversal stops after n entries. Depths and Extractions are not turned, because AddRiver
    // fills both with zeros for the two kinds that get here.
    std::reverse(r.Line.x.begin(), r.Line.x.begin() + n);
    std::reverse(r.Line.y.begin(), r.Line.y.begin() + n);
    std::reverse(r.Heads.begin(), r.Heads.begin() + n);
    std::reverse(r.Locks.begin(), r.Locks.begin() + n);
  }
  // resize fills the added entry with zero, or false for the locks, so heads 4, 4, 4 become 4, 4,
  // 4, 0.
  r.Heads.resize(static_cast<std::size_t>(n + 1));
  r.Depths.resize(static_cast<std::size_t>(n + 1));
  r.Extractions.resize(static_cast<std::size_t>(n + 1));
  r.Locks.resize(static_cast<std::size_t>(n + 1));
  // The reader puts a space after each word of a name it reads, so "R2" comes back as "R2 ". The
  // other element kinds get the same adjustment in the round-trip test.
  r.Name += " ";
  // The bed's conductance follows from the bed values, as the river dialog computes it.
  if (r.Kind == RiverKind::ResistanceSpecified) r.Conductance = r.BedConductivity * r.Width / r.BedThickness;
  return r;
}

// Tests below pick cases out of this array by position (1, 2, 4, 5, 6, 8, 12 and 13), so a new
// case belongs at the end. One put in earlier would shift those numbers and pair a model with the
// wrong expected lines.
const StoreCase kBlocks[] = {
    {"head-specified river running downstream", [](State& st) {
       // The heads fall from 20 to 12, so this river keeps its order on the way through the file.
       AddRiver(st, "Upper reach", RiverKind::HeadSpecified, {{0, 0, 20}, {50, 10, 15}, {100, 0, 12}}).Precision = 3;
     }},
    {"head-specified river digitised upstream", [](State& st) {
       // The heads rise from 10 to 18, so the river is written from its last node and AsRead turns
       // the expected record round.
       AddRiver(st, "R2", RiverKind::HeadSpecified, {{0, 0, 10}, {50, 10, 15}, {100, 0, 18}}).Disabled = true;
     }},
    {"surface drain of equal end heads", [](State& st) {
       // The middle head is above both ends, which shows that the direction depends on the ends
       // alone. As these are equal, the river is reversed.
       AddRiver(st, "Drain", RiverKind::SurfaceDrain, {{0, 0, 10}, {50, 10, 11}, {100, 0, 10}});
     }},
    {"extraction-specified river", [](State& st) {
       // One extraction is negative, so the sign has to survive as well. This kind is not turned
       // by AsRead.
       AddRiver(st, "Q", RiverKind::ExtractionSpecified, {{0, 0, 0.5}, {10, 0, -0.25}});
     }},
    {"resistance-specified river with a range", [](State& st) {
       RiverRecord& r = AddRiver(st, "Res", RiverKind::ResistanceSpecified, {{0, 0, 20}, {30, 5, 19}});
       // With these bed values AsRead expects a conductance of 2.5 * 4 / 0.5 = 20. It is not set
       // here, since reading derives it.
       r.BedThickness = 0.5;
       r.Width = 4.0;
       r.BedConductivity = 2.5;
       r.HasCalibRange = true;
       r.RangeLow = 1.0;
       r.RangeHigh = 5.0;
       r.Precision = 2;
     }},
    {"disconnected river", [](State& st) {
       // The heads must fall here. A disconnected river with rising heads comes back turned round,
       // and AsRead does not allow for that with this kind.
       AddRiver(st, "Dry", RiverKind::Disconnected, {{0, 0, 9}, {20, 0, 7}, {40, 5, 4}});
     }},
    {"closed head-specified river", [](State& st) {
       // The last node lies on the first, with head 7 against 10. A closed line with given heads
       // could be taken for a lake on reading, and this one must stay a river.
       AddRiver(st, "Loop", RiverKind::HeadSpecified, {{0, 0, 10}, {50, 0, 9}, {50, 50, 8}, {0, 0, 7}});
     }},
    {"head-specified lake", [](State& st) {
       LakeRecord& lake = AddLake(st, "Pond", LakeKind::HeadSpecified);
       lake.Head = 12.5;
       lake.Precision = 4;
     }},
    {"reservoir with a range", [](State& st) {
       LakeRecord& lake = AddLake(st, "Res", LakeKind::ExtractionSpecified);
       lake.Extraction = 250.0;
       lake.HasCalibRange = true;
       lake.RangeLow = 100.0;
       lake.RangeHigh = 400.0;
     }},
    {"resistance lake", [](State& st) {
       LakeRecord& lake = AddLake(st, "Leaky lake", LakeKind::ResistanceSpecified);
       lake.Head = 30.0;
       lake.BedConductivity = 0.01;
       lake.BedThickness = 2.0;
       lake.Depth = 3.0;
       lake.LeakageFactor = 1.5;
       // The offset ring lies 4.5 inside the outline on every side, so x runs from 4.5 to 95.5 and
       // y from 4.5 to 45.5. Both rings go into the file, so they must differ for a mix-up to
       // show.
       lake.Offset = Ring(st, {{4.5, 4.5}, {95.5, 4.5}, {95.5, 45.5}, {4.5, 45.5}});
       lake.Disabled = true;
     }},
    {"circular lakes", [](State& st) {
       CirLakeRecord& a = st.model.CirLakes[modElementRecords::CreateElem(st, ElementType::CirLake)];
       // Replaces whatever CreateElem put in the record by the type's own defaults. The second
       // lake below keeps what CreateElem left in the fields it does not set.
       a = CirLakeRecord{};
       a.Name = "Round";
       a.Circle = {10, 20, 5};
       a.Head = 7.0;
       a.Depth = 1.0;
       a.BedThickness = 1.0;
       a.Precision = 1;
       CirLakeRecord& b = st.model.CirLakes[modElementRecords::CreateElem(st, ElementType::CirLake)];
       b.Name = "Round res";
       b.Kind = LakeKind::ResistanceSpecified;
       b.Circle = {40, 20, 6};
       b.Head = 7.0;
       b.Depth = 2.0;
       b.BedConductivity = 0.1;
       b.BedThickness = 0.5;
     }},
    {"elliptical lakes of every kind", [](State& st) {
       // The kind also goes into the name, the position and the precision, so no two of the
       // ellipses are alike and a swap of records would fail the comparison.
       for (int kind : {LakeKind::HeadSpecified, LakeKind::ExtractionSpecified, LakeKind::ResistanceSpecified}) {
         EllLakeRecord& e = st.model.EllLakes[modElementRecords::CreateElem(st, ElementType::EllLake)];
         e.Name = "Ellipse " + std::to_string(kind);
         e.Kind = kind;
         e.Ellipse = {100.0 * kind, 50.0, 0.0, 20.0, 10.0};
         e.BedThickness = 1.0;
         e.Precision = kind;
         if (kind == LakeKind::ExtractionSpecified) e.Extraction = 80.0;
         if (kind != LakeKind::ExtractionSpecified) e.Head = 15.0;
         if (kind == LakeKind::ResistanceSpecified) {
           e.Depth = 2.0;
           e.BedConductivity = 0.2;
           e.BedThickness = 0.75;
           e.Disabled = true;
           e.HasCalibRange = true;
           e.RangeLow = 0.1;
           e.RangeHigh = 0.4;
         }
       }
     }},
    {"thin inhomogeneities", [](State& st) {
       // The aquifer's conductivity decides the keyword of a wall. Against 10, the wall of 0.01 is
       // written as LeakyWall, and those of 10 and 50 as Drain, so the equal case falls on the
       // Drain side.
       st.model.Aquifer.Conductivity = 10.0;
       for (double k : {0.01, 10.0, 50.0}) {
         ThinInhomRecord& t = st.model.ThinInhoms[modElementRecords::CreateElem(st, ElementType::ThinInhom)];
         t.Name = "Wall";
         t.Conductivity = k;
         t.Thickness = 0.3;
         // Using k as the y coordinate gives each of the three walls a line of its own.
         t.Line = Line(st, {{0, k}, {10, k}, {20, k + 5}});
         t.RangeLow = t.RangeHigh = 10.0;
       }
       // Index 1 is the wall of conductivity 10, provided that the store held no thin
       // inhomogeneities before this case ran. It alone gets a range, so the file has one hasrnge
       // tag, just before that wall's block.
       ThinInhomRecord& t = st.model.ThinInhoms[1];
       t.HasCalibRange = true;
       t.RangeLow = 5.0;
       t.RangeHigh = 20.0;
       t.Precision = 5;
     }},
    {"normal-discharge and no-flow boundaries", [](State& st) {
       QnormRecord& q = st.model.NormalFluxBoundaries[modElementRecords::CreateElem(st, ElementType::Qnorm)];
       q.Name = "Inflow";
       // The record holds one discharge for the whole line, and the writer repeats it on each
       // vertex line, as in " 0 100 -.5".
       q.NormalDischarge = -0.5;
       q.Line = Line(st, {{0, 0}, {0, 100}});
       q.Precision = 2;
       NoFlowRecord& nf = st.model.NoFlowBoundaries[modElementRecords::CreateElem(st, ElementType::NoFlow)];
       nf.Name = "Bedrock ridge";
       // A no-flow boundary goes into the file as a LeakyWall with thickness .123456 and
       // conductivity 0, and that pair is how the reader knows it again.
       nf.Line = Line(st, {{10, 0}, {10, 50}, {20, 80}});
       nf.Disabled = true;
       nf.Precision = 1;
     }},
};

TEST(LineBlocks, EveryKindSurvivesWritingAndReading) {
  ForEachRoundTrip(kBlocks, [](const ModelStore& a, const ModelStore& b) {
    // The counts are asserted first, because the loop indexes both stores by the same i.
    ASSERT_EQ(b.Rivers.Count(), a.Rivers.Count());
    for (int i = 0; i < a.Rivers.Count(); ++i) EXPECT_EQ(b.Rivers[i], AsRead(a.Rivers[i])) << "river " << i;
    ExpectSameRecords(a.Lakes, b.Lakes, [](LakeRecord& l) { l.Name += " "; });
    ExpectSameRecords(a.CirLakes, b.CirLakes, [](CirLakeRecord& l) { l.Name += " "; });
    ExpectSameRecords(a.EllLakes, b.EllLakes, [](EllLakeRecord& l) { l.Name += " "; });
    ExpectSameRecords(a.ThinInhoms, b.ThinInhoms, [](ThinInhomRecord& t) { t.Name += " "; });
    ExpectSameRecords(a.NormalFluxBoundaries, b.NormalFluxBoundaries, [](QnormRecord& q) { q.Name += " "; });
    ExpectSameRecords(a.NoFlowBoundaries, b.NoFlowBoundaries, [](NoFlowRecord& q) { q.Name += " "; });
    // The counter is checked against the records that were read, not against the written store's
    // counter. An element that is converted while reading must therefore be counted once.
    EXPECT_EQ(b.ElementCounter, b.Rivers.Count() + b.Lakes.Count() + b.CirLakes.Count() + b.EllLakes.Count() +
                                    b.ThinInhoms.Count() + b.NormalFluxBoundaries.Count() +
                                    b.NoFlowBoundaries.Count());
  });
}

// The result starts with the "StartElements" line itself, so every expected list does too. If that
// line is absent the result is empty.
Lines Elements(State& st) { return Section(WriteText(st), "StartElements", "* KRVN comment: -------PARTICLE"); }

TEST(LineBlocks, LinesOfTheBlocks) {
  struct Case {
    const char* name;
    std::function<void(State&)> set;
    Lines lines;
  };
  const Case cases[] = {
      {"river digitised upstream is written from its last node", kBlocks[1].set,
       {"StartElements", "Head Disable R2", " 100 0 18", " 50 10 15", " 0 0 10", "&"}},
      {"river of equal end heads is written from its last node", kBlocks[2].set,
       {"StartElements", "SurfaceDrain Drain", " 100 0 10", " 50 10 11", " 0 0 10", "&"}},
      {"resistance river", kBlocks[4].set,
       {"StartElements", "* KRVN hasrnge: 1 5", "River Res", ".5 4", "2.5", " 0 0 20 .5", " 30 5 19 .5", "& 2"}},
      {"disconnected river", kBlocks[5].set,
       {"StartElements", "* KRVN DisConR: Dry", " Pipeline 0 0 20 0", " Pipeline 20 0 40 5",
        "* KRVN DisConH: 9 7 4", "* KRVN EndDisR:"}},
      {"reservoir A B C is written A B C", [](State& st) {
         LakeRecord& lake = AddLake(st, "Res", LakeKind::ExtractionSpecified);
         // The outline has four vertices, but only three are written: a reservoir's block leaves
         // out the closing corner, while the resistance lake below repeats it.
         lake.Outline = Ring(st, {{0, 0}, {10, 0}, {0, 10}});
         lake.Extraction = 5.0;
       },
       {"StartElements", "Reservoir Res", " 5", " 0 0", " 10 0", " 0 10", "&"}},
      {"resistance lake along its offset ring, its shore in tags", [](State& st) {
         LakeRecord& lake = AddLake(st, "L", LakeKind::ResistanceSpecified);
         lake.Outline = Ring(st, {{0, 0}, {10, 0}, {0, 10}});
         // This ring becomes the vertices of the "Head" block, each with the lake's head of 5. The
         // outline follows in "* KRVN" lines ended by "* KRVN &".
         lake.Offset = Ring(st, {{1, 1}, {8, 1}, {1, 8}});
         lake.Head = 5.0;
         lake.BedConductivity = 0.5;
         lake.BedThickness = 2.0;
         lake.Depth = 1.0;
         lake.LeakageFactor = 0.25;
       },
       {"StartElements", "* KRVN ResistanceLake: ", "* KRVN RLCond: .5", "* KRVN RLThick: 2", "* KRVN RLDepth: 1",
        "* KRVN RLLF: .25", "Head L", " 1 1 5", " 8 1 5", " 1 8 5", " 1 1 5", "&", "* KRVN 0 0", "* KRVN 10 0",
        "* KRVN 0 10", "* KRVN 0 0", "* KRVN &"}},
      {"no-flow boundary as an impermeable leaky wall", kBlocks[13].set,
       {"StartElements", "NormalDischarge Inflow", " 0 0 -.5", " 0 100 -.5", "& 2", "LeakyWall Disable Bedrock ridge",
        " .123456", " 0", " 10 0", " 10 50", " 20 80", "& 1"}},
      {"thin inhomogeneities by their conductivity", kBlocks[12].set,
       {"StartElements", "LeakyWall Wall", " .3", " .01", " 0 .01", " 10 .01", " 20 5.01", "&",
        "* KRVN hasrnge: 5 20", "Drain Wall", " .3", " 10", " 0 10", " 10 10", " 20 15", "& 5", "Drain Wall", " .3",
        " 50", " 0 50", " 10 50", " 20 55", "&"}},
      {"lakes and circles left out without size, pipelines", [](State& st) {
         // A river of one node, a circle without a radius and an ellipse whose last value is 0
         // must leave no line at all in the file.
         AddRiver(st, "one node", RiverKind::HeadSpecified, {{0, 0, 1}});
         st.model.CirLakes[modElementRecords::CreateElem(st, ElementType::CirLake)].Name = "no radius";
         EllLakeRecord& e = st.model.EllLakes[modElementRecords::CreateElem(st, ElementType::EllLake)];
         e.Ellipse = {0, 0, 0, 10, 0};
         // The range is set to show that a skipped ellipse does not leave its hasrnge tag behind,
         // where it would stand before the next element.
         e.HasCalibRange = true;
         // The first pair holds the x of both ends and the second the y, so 1, 2 and 3, 4 are
         // written as "1 3 2 4".
         st.model.Pipelines[st.model.Pipelines.Append()].Segment = {{1, 2}, {3, 4}, 0};
       },
       {"StartElements", "Pipeline 1 3 2 4"}},
  };
  for (const Case& c : cases) {
    Model model;
    c.set(model.st());
    EXPECT_EQ(Elements(model.st()), c.lines) << c.name;
  }
}

// The locks follow the nodes into the file: a river written from its last node keeps every
// lock on the node it belongs to.
TEST(LineBlocks, LocksOfAReversedRiverStayOnTheirNodes) {
  Model model;
  RiverRecord& river = AddRiver(model.st(), "R", RiverKind::HeadSpecified, {{0, 0, 10}, {50, 0, 12}, {100, 0, 15}});
  // The lock is on the node at x = 0. The heads rise from 10 to 15, so the file starts at x = 100
  // and the locks must read U U L.
  river.Locks = {true, false, false};
  const std::string text = WriteText(model.st());
  EXPECT_NE(text.find("* KRVN rivlock:  U U L\n"), std::string::npos) << text;
  const auto read = RoundTrip(model.st());
  const RiverRecord& back = read->st().model.Rivers[0];
  ASSERT_EQ(HeldNodes(back.Line), 3);
  for (int k = 0; k < 3; ++k) {
    // Tests each lock by the position of its node rather than by index, so the check holds
    // whichever way the river runs after reading.
    EXPECT_EQ(back.Locks[static_cast<std::size_t>(k)], back.Line.x[static_cast<std::size_t>(k)] == 0.0) << k;
  }
}

TEST(LineBlocks, DisconnectedRiverKeepsItsHeadsAndItsDirection) {
  Model first;
  AddRiver(first.st(), "Dry", RiverKind::Disconnected, {{0, 0, 4}, {20, 0, 4}, {40, 5, 4}});
  AddRiver(first.st(), "Dry 2", RiverKind::Disconnected, {{0, 0, 2}, {20, 0, 5}});
  const auto second = RoundTrip(first.st());
  const auto third = RoundTrip(second->st());
  // Both texts come from models that were themselves read, so equal lines show that a further trip
  // changes nothing.
  EXPECT_EQ(Elements(second->st()), Elements(third->st()));
  const RiverRecord& equal = third->st().model.Rivers[0];
  // Equal end heads leave a disconnected river in its order, unlike a head-specified river or a
  // surface drain, which would be turned.
  EXPECT_EQ(equal.Line.x, (std::vector<double>{0, 20, 40}));
  EXPECT_EQ(equal.Heads, (std::vector<double>{4, 4, 4, 0}));
  const RiverRecord& rising = third->st().model.Rivers[1];
  EXPECT_EQ(rising.Line.x, (std::vector<double>{20, 0}));  // downstream: from the higher head
  EXPECT_EQ(rising.Heads, (std::vector<double>{5, 2, 0}));
}

TEST(LineBlocks, ClosedRiverStaysARiverAndAHeadLakeBecomesALake) {
  Model model;
  kBlocks[6].set(model.st());
  LakeRecord& lake = AddLake(model.st(), "Pond", LakeKind::HeadSpecified);
  lake.Head = 3.0;
  const auto read = RoundTrip(model.st());
  const ModelStore& m = read->st().model;
  ASSERT_EQ(m.Rivers.Count(), 1);
  EXPECT_EQ(m.Rivers[0].Name, "Loop ");
  EXPECT_EQ(m.Rivers[0].Heads[0], 10.0);
  ASSERT_EQ(m.Lakes.Count(), 1);
  EXPECT_EQ(m.Lakes[0].Name, "Pond ");
  EXPECT_EQ(m.Lakes[0].Head, 3.0);
  // An older file carries closed rivers without the mark: they come back as lakes.
  Model old;
  // The last vertex repeats the first, which closes the line. The lake has a single head and takes
  // it from the last vertex: 7, not 10 or 9.
  ReadText(old.st(), "Head Loop\n 0 0 10\n 50 0 9\n 0 0 7\n&\n");
  ASSERT_EQ(old.st().model.Lakes.Count(), 1);
  EXPECT_EQ(old.st().model.Rivers.Count(), 0);
  EXPECT_EQ(old.st().model.Lakes[0].Head, 7.0);
  // The block is first a river and then a lake, yet it counts as one element.
  EXPECT_EQ(old.st().model.ElementCounter, 1);
}

TEST(LineBlocks, ReadingRiverAndLakeBlocks) {
  const ReadCase cases[] = {
      {"resistance river with one bed line", "River\n 3\n 0 0 5 1\n 1 0 4 1\n&\n",
       [](const ModelStore& m) {
         // A block without a name gets its type and a number counted from 1, with no space at the
         // end.
         EXPECT_EQ(m.Rivers[0].Name, "River #1");
         EXPECT_EQ(m.Rivers[0].BedConductivity, 3.0);
         EXPECT_EQ(m.Rivers[0].Width, 1.0);
       }, ""},
      {"resistance river with its range on the bed line", "* KRVN hasrnge: 7 8\nRIVER a\n 3 1 4\n 0 0 5 1\n 1 0 4 1\n&\n",
       [](const ModelStore& m) {
         EXPECT_TRUE(m.Rivers[0].HasCalibRange);
         // The bed line " 3 1 4" offers a range of 1 to 4, but the tag before the block gave 7 to
         // 8 and takes precedence.
         EXPECT_EQ(m.Rivers[0].RangeLow, 7.0);  // the tag's range stands
         EXPECT_EQ(m.Rivers[0].BedConductivity, 3.0);
       }, ""},
      {"a vertex line of a wrong word count ends the block", "Qspec Q\n 0 0 1\n 1 1\nWell w\n 1 2 3 .1\n&\n",
       [](const ModelStore& m) {
         // The line " 1 1" has two words where a vertex needs three. It ends the river at one node
         // and goes into the report, and the well after it is still read.
         EXPECT_EQ(HeldNodes(m.Rivers[0].Line), 1);
         EXPECT_EQ(m.Wells.Count(), 1);
       }, " line 3: 1 1 \n"},
      {"river locks of a wrong count change nothing",
       "Head a\n 0 0 5\n 1 0 4\n&\n* KRVN rivlock:  L L L\n",
       [](const ModelStore& m) { EXPECT_FALSE(m.Rivers[0].Locks[0]); }, ""},
      {"river locks without a river", "* KRVN rivlock:  L\nWell w\n 1 2 3 .1\n&\n",
       [](const ModelStore& m) { EXPECT_EQ(m.Wells.Count(), 1); }, " line 1: * KRVN rivlock: L \n"},
      {"circular lake of kind 0", "CircularLake\n 1 2 3 4\n& 2\n",
       [](const ModelStore& m) {
         EXPECT_EQ(m.CirLakes[0].Name, "CirLake #1");
         // The third number of the line is not part of the circle: 1 2 3 4 gives the centre 1, 2
         // and the radius 4.
         EXPECT_EQ(m.CirLakes[0].Circle, (CircleRecord{1, 2, 4}));
         EXPECT_EQ(m.CirLakes[0].Depth, 1.0);
         EXPECT_EQ(m.CirLakes[0].Precision, 2);
       }, ""},
      {"resistance lake from hand: shore lines end at any other line",
       "* KRVN ResistanceLake: \n* KRVN RLCond: 2\nHead\n 1 1 5\n 2 1 5\n 1 2 5\n 1 1 5\n&\n* KRVN 0 0\nWell\n 1 2 3 .1\n&\n",
       [](const ModelStore& m) {
         ASSERT_EQ(m.Lakes.Count(), 1);
         EXPECT_EQ(m.Lakes[0].Name, "Lake #1");
         EXPECT_EQ(m.Lakes[0].Kind, LakeKind::ResistanceSpecified);
         EXPECT_EQ(m.Lakes[0].BedConductivity, 2.0);
         // The outline comes from the "* KRVN 0 0" line and the offset from the Head block. The
         // "Well" line ends the shore without a "* KRVN &" and must itself still be read.
         EXPECT_EQ(m.Lakes[0].Outline.x[0], 0.0);
         EXPECT_EQ(m.Lakes[0].Offset.x[0], 1.0);
         EXPECT_EQ(m.Wells.Count(), 1);
         EXPECT_EQ(m.Rivers.Count(), 0);
       }, ""},
      {"old leaky wall without a thickness line", "LEAKY w\n 5\n 0 0\n 1 1\n&\n",
       [](const ModelStore& m) {
         // With one number ahead of the vertices, that number is the conductivity and the
         // thickness becomes 1.
         EXPECT_EQ(m.ThinInhoms[0].Conductivity, 5.0);
         EXPECT_EQ(m.ThinInhoms[0].Thickness, 1.0);
         EXPECT_EQ(HeldNodes(m.ThinInhoms[0].Line), 2);
       }, ""},
      {"hand-written no-flow wall", "LeakyWall\n .123456\n 0\n 0 0\n 1 1\n&\n",
       [](const ModelStore& m) {
         EXPECT_EQ(m.ThinInhoms.Count(), 0);
         ASSERT_EQ(m.NoFlowBoundaries.Count(), 1);
         // The name was given while the block was still a thin inhomogeneity, and the record keeps
         // it after it moves to the no-flow boundaries.
         EXPECT_EQ(m.NoFlowBoundaries[0].Name, "ThinInhom #1");
         EXPECT_EQ(m.ElementCounter, 1);
       }, ""},
      {"normal discharge keeps the last value", "NormalDischarge   a    b\n 0 0 1\n 1 1 2\n&\n",
       [](const ModelStore& m) {
         EXPECT_EQ(m.NormalFluxBoundaries[0].NormalDischarge, 2.0);
         // Runs of spaces between the words of a name shrink to one.
         EXPECT_EQ(m.NormalFluxBoundaries[0].Name, "a b ");
       }, ""},
      {"elliptical lake angle from degrees", "EllipticalLake e\n 1 2 3 4 2 90\n&\n",
       [](const ModelStore& m) { EXPECT_NEAR(m.EllLakes[0].Ellipse.angle, kPi / 2, 1e-15); }, ""},
  };
  ForEachRead(cases);
}

// A river or a ring makes room for the lines ahead before the next "&" of the file; whether
// that count is right, too small (an "&" inside a later word) or too large (a block cut short,
// a line of another word count), the nodes are those of the lines.
TEST(LineBlocks, NodesAreReadWhateverTheLinesAheadCount) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<double> riverX;
    // Includes the closing corner that reading adds, so corners at x = 0, 4, 4 give 0, 4, 4, 0.
    // Left empty, it means that no ring may be read.
    std::vector<double> ringX;
    std::string report;
  };
  const Case cases[] = {
      {"blocks ended by their end lines", "Head r\n 0 0 5\n 1 0 4\n 2 0 3\n&\nInhomogeneity i\n 10\n 0 0\n 4 0\n 4 4\n&\n",
       {0, 1, 2}, {0, 4, 4, 0}, ""},
      {"CR LF line ends and blank lines", "Head r\r\n 0 0 5\r\n\r\n 1 0 4\r\n&\r\nInhomogeneity i\r\n 10\r\n 0 0\r\n\r\n 4 0\r\n 4 4\r\n&",
       {0, 1}, {0, 4, 4, 0}, ""},
      {"an & inside a later word", "Head r\n 0 0 5\n 1 0 4&\n&\nInhomogeneity i\n 10\n 0 0\n 4 0&\n 4 4\n&\n", {0, 1}, {0, 4, 4, 0},
       ""},
      {"a ring cut short", "Head r\n 0 0 5\n 1 0 4\n&\nInhomogeneity i\n 10\n 0 0\n 4 0\n 4 4\n", {0, 1}, {0, 4, 4, 0}, ""},
      {"a river cut short", "Head r\n 0 0 5\n 1 0 4", {0, 1}, {}, ""},
      {"a line of another word count", "Head r\n 0 0 5\n 1 0 4\n 2 0\n 3 0 3\n&\n", {0, 1}, {}, " line 4: 2 0 \n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Model model;
    const ReadResult result = ReadText(model.st(), c.text);
    const ModelStore& m = model.st().model;
    std::vector<double> riverX, ringX;
    // Only the held nodes are compared, since the coordinate arrays may have room beyond them.
    if (m.Rivers.Count() > 0) riverX.assign(m.Rivers[0].Line.x.begin(), m.Rivers[0].Line.x.begin() + HeldNodes(m.Rivers[0].Line));
    if (m.PolyInhoms.Count() > 0) {
      const PolygonRecord& ring = m.PolyInhoms[0].Polygon;
      ringX.assign(ring.x.begin(), ring.x.begin() + HeldNodes(ring));
    }
    EXPECT_EQ(riverX, c.riverX);
    EXPECT_EQ(ringX, c.ringX);
    if (m.Rivers.Count() > 0) {
      // The per-node lists must fit the nodes read plus one entry, however much room was made for
      // them at first.
      EXPECT_EQ(m.Rivers[0].Heads.size(), riverX.size() + 1);
      EXPECT_EQ(m.Rivers[0].Locks.size(), riverX.size() + 1);
    }
    // In the last case only " 2 0" is reported. The " 3 0 3" after it has the right word count but
    // becomes neither a node nor a line of the report.
    EXPECT_EQ(result.unrecognized, c.report);
  }
}

TEST(LineBlocks, RiverLocksOfAWrongCountShowTheMessage) {
  Model model;
  ReadText(model.st(), "Head a\n 0 0 5\n 1 0 4\n&\n* KRVN rivlock:  L L L\n");
  // The tag line has six words and the river two nodes, the two numbers in the message. Nothing
  // goes into the reader's report for this line, so the message is the only sign of it.
  EXPECT_EQ(model.doubles().dialogs.Messages(), (std::vector<std::string>{"RivLock Wrong 6 2"}));
}

TEST(LineBlocks, ZeroThicknessOfAThinInhomogeneityBecomesOne) {
  Model model;
  ThinInhomRecord& t = model.st().model.ThinInhoms[modElementRecords::CreateElem(model.st(), ElementType::ThinInhom)];
  t.Name = "W";
  t.Line = Line(model.st(), {{0, 0}, {1, 1}});
  model.st().workspace.ActiveModel()->LengthUnit = 3;
  // The thickness was left unset above. The call corrects the stored record itself, not just the
  // text written later, so the check below reads the store.
  modCreateInput::PrepareDerivedSettings(model.st());
  EXPECT_EQ(model.st().model.ThinInhoms[0].Thickness, 1.0);
  EXPECT_EQ(model.doubles().dialogs.Messages(), (std::vector<std::string>{"W has zero thickness. Unit thickness is assigned"}));
}

}  // namespace

namespace {

TEST(LineBlocks, TemplateWritesParameterNamesInPlaceOfCalibratedValues) {
  Model model;
  State& st = model.st();
  // The three cases fill different arrays, so each record keeps the index it has in its own case,
  // and the parameter names below rely on that.
  kBlocks[4].set(st);
  kBlocks[8].set(st);
  kBlocks[12].set(st);
  const Lines lines = SplitLines(WriteTemplateText(st));
  // P1_0 is the river's bed conductivity, P4_0 the reservoir's extraction and P5_1 the second
  // wall's conductivity, each with a calibration range. The first wall has none, so its .01 stays
  // a number.
  for (const char* expected : {"P1_0", " P4_0", " P5_1", " .01"}) {
    EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end()) << expected;
  }
}

}  // namespace

// Defined outside the unnamed namespace, because the fixture header declares it for other test
// files. The span refers to the static array, so it stays valid for the whole run.
std::span<const modelfile_test::StoreCase> modelfile_test::LineBlockCases() { return kBlocks; }
