// The pipelines that join river ends to lakes: which river ends qualify, the direction along
// the fall of the river's heads, and their lines in the engine input.
#include <fstream>

#include "modelfile/modCheckInputPipelines.h"
#include "modelfile/modModelFolderFiles.h"
#include "modelfilefixture.h"

namespace modelfile_test {
namespace {

using namespace korvane;
using korvane::modCheckInput::BuildPipelines;

// A river needs one entry for each node in every list, so depths, extractions and locks are filled
// to the number of nodes; the caller must give as many heads as nodes.
int AddRiver(State& st, std::vector<PointRecord> nodes, std::vector<double> heads) {
  const int i = st.model.Rivers.Append();
  RiverRecord& r = st.model.Rivers[i];
  for (const PointRecord& p : nodes) {
    r.Line.x.push_back(p.x);
    r.Line.y.push_back(p.y);
  }
  r.Line.nNodes = static_cast<int>(nodes.size());
  r.Heads = heads;
  r.Depths.assign(nodes.size(), 0.0);
  r.Extractions.assign(nodes.size(), 0.0);
  r.Locks.assign(nodes.size(), false);
  return i;
}

std::vector<SegmentRecord> Pipes(const State& st) {
  std::vector<SegmentRecord> out;
  for (const PipelineRecord& p : st.model.Pipelines) out.push_back(p.Segment);
  return out;
}

// The order of the ends is the direction of flow: Pipe(10, 0, 0, 0) and Pipe(0, 0, 10, 0) are
// different segments.
SegmentRecord Pipe(double x0, double y0, double x1, double y1) {
  SegmentRecord s;
  s.x = {x0, x1};
  s.y = {y0, y1};
  return s;
}

TEST(Pipelines, ARiverEndWithinFifteenPercentOfACircularLakeJoinsIt) {
  struct Case {
    double distance;
    bool joins;
  };
  // With a radius of 10 the limit is 11.5 from the centre: ends at 11 and at exactly 11.5 join,
  // one at 12 does not. The far end at 50 is out of reach in each case.
  for (const Case c : {Case{1.1, true}, Case{1.15, true}, Case{1.2, false}}) {
    Model model;
    State& st = model.st();
    st.model.CirLakes[st.model.CirLakes.Append()].Circle = {0, 0, 10};
    AddRiver(st, {{10 * c.distance, 0}, {50, 0}}, {3, 5});
    BuildPipelines(st);
    EXPECT_EQ(st.model.Pipelines.Count(), c.joins ? 1 : 0) << c.distance;
  }
}

TEST(Pipelines, RunAlongTheFallOfTheRiverAndTakeTheFirstEndWhenBothQualify) {
  Model model;
  State& st = model.st();
  st.model.CirLakes[st.model.CirLakes.Append()].Circle = {0, 0, 10};
  AddRiver(st, {{50, 0}, {10, 0}}, {5, 3});             // falls towards the lake: into it
  AddRiver(st, {{0, 10}, {0, 50}}, {5, 3});             // rises towards it: out of it
  AddRiver(st, {{9, 0}, {20, 20}, {0, 9}}, {4, 4, 4});  // both ends in, level
  AddRiver(st, {{-50, -50}}, {1});                      // one node: never
  BuildPipelines(st);
  // Pipes meet the lake at its centre, not its rim. The third river has both ends 9 from the
  // centre but gets a single pipe, from its first node, and level heads count as flowing into the
  // lake.
  EXPECT_EQ(Pipes(st), (std::vector<SegmentRecord>{Pipe(10, 0, 0, 0), Pipe(0, 0, 0, 10), Pipe(9, 0, 0, 0)}));
  // Rebuilt from scratch at every call.
  BuildPipelines(st);
  EXPECT_EQ(st.model.Pipelines.Count(), 3);
}

TEST(Pipelines, EllipsesComeFirstAndPolygonalLakesJoinOnlyWhenResistanceSpecified) {
  Model model;
  State& st = model.st();
  st.model.CirLakes[st.model.CirLakes.Append()].Circle = {100, 0, 10};
  st.model.EllLakes[st.model.EllLakes.Append()].Ellipse = {0, 0, 0, 10, 5};
  // Heads fall from 2 to 1, so water leaves the ellipse's centre for (0, 5) and enters the
  // circle's centre from (100, 10). The ellipse's pipe comes first although the circle was added
  // earlier.
  AddRiver(st, {{0, 5}, {100, 10}}, {2, 1});  // from the ellipse's rim to the circle's
  const int lake = st.model.Lakes.Append();
  LakeRecord& l = st.model.Lakes[lake];
  l.Outline = Ring(st, {{200, 0}, {220, 0}, {220, 20}, {200, 20}});
  l.Kind = LakeKind::HeadSpecified;
  AddRiver(st, {{300, 0}, {220, 20}}, {5, 4});
  BuildPipelines(st);
  EXPECT_EQ(Pipes(st), (std::vector<SegmentRecord>{Pipe(0, 0, 0, 5), Pipe(100, 10, 100, 0)}));

  l.Kind = LakeKind::ResistanceSpecified;
  // The pipe ends at the corner of this inner ring, (219, 19), not at the outline's corner (220,
  // 20) where the river stops.
  l.Offset = Ring(st, {{201, 1}, {219, 1}, {219, 19}, {201, 19}});
  BuildPipelines(st);
  EXPECT_EQ(Pipes(st).back(), Pipe(220, 20, 219, 19));
  // Moving the river's end 0.00002 off the outline's corner is enough to lose the pipe, leaving
  // the two of the first river.
  st.model.Rivers[1].Line.x[1] = 220.00002;
  BuildPipelines(st);
  EXPECT_EQ(st.model.Pipelines.Count(), 2);
}

TEST(Pipelines, AreWrittenIntoTheEngineInput) {
  Model model;
  State& st = model.st();
  st.workspace.ActiveModel()->Name = "Pipes";
  st.model.CirLakes[st.model.CirLakes.Append()].Circle = {150, 250, 80};
  // The first node is about 70.7 from the centre, within 1.15 * 80 = 92, and heads fall away from
  // the lake, so the written line starts at the centre: 150 250, then 100 200.
  AddRiver(st, {{100, 200}, {300, 400}}, {5, 3});
  CountFlowElements(st);
  ASSERT_TRUE(modFileManagement::WriteModelFiles(st, false));
  std::ifstream in(model.folder() / "tovel.dat");
  std::string line;
  std::vector<std::string> pipelines;
  while (std::getline(in, line))
    if (line.rfind("Pipeline", 0) == 0) pipelines.push_back(line);
  EXPECT_EQ(pipelines, (std::vector<std::string>{"Pipeline 150 250 100 200"}));
}

}  // namespace
}  // namespace modelfile_test
