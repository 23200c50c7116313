#include "geometry/modGeometryBlob.h"

#include <algorithm>
#include <cmath>
#include <random>

#include <gtest/gtest.h>

#include "platform/vbruntime.h"
#include "teststate.h"

namespace korvane {
namespace {

using namespace modGeometry;
using doubles::Primitive;

constexpr Colour kBlue = RGB(0, 0, 255);
constexpr int kBlobLake = 31;
const double kPiExact = std::acos(-1.0);

BlobRecord Blob(const State& st, std::vector<std::pair<double, double>> nodes) {
  BlobRecord blob;
  for (auto [x, y] : nodes) AddBlobNode(st, blob, x, y, st.model.EditingExistingElement);
  return blob;
}

// The ratio of a control node: 1 when the outline passes through it.
double NodeRatio(const BlobRecord& blob, int i) {
  double ratio = 0, angle = 0;
  CalcBlobDistance(blob, blob.x[static_cast<std::size_t>(i)], blob.y[static_cast<std::size_t>(i)],
                   ratio, angle);
  return ratio;
}

TEST(BlobShape, OneAndTwoNodes) {
  doubles::TestState t;
  BlobRecord blob;
  blob.xc = 7;
  AddBlobNode(t.st, blob, 3, 3, t.st.model.EditingExistingElement);
  EXPECT_EQ(blob.innerRadius, 0.0);
  EXPECT_EQ(blob.outerRadius, 0.0);
  EXPECT_EQ(blob.xc, 7.0);  // the centre is not moved

  AddBlobNode(t.st, blob, 3, 7, t.st.model.EditingExistingElement);
  EXPECT_EQ(blob.xc, 3.0);
  EXPECT_EQ(blob.yc, 5.0);
  blob = Blob(t.st, {{0, 0}, {4, 0}});
  EXPECT_EQ(blob.xc, 2.0);
  EXPECT_EQ(blob.yc, 0.0);
  EXPECT_EQ(blob.outerRadius, 2.0);
  EXPECT_EQ(blob.innerRadius, 2.0);
  EXPECT_EQ(blob.nTerms, 1);
  EXPECT_EQ(blob.coefficients.at(0), 2.0);
  // The outline is the circle of radius 2.
  for (double a = -3; a < 3.2; a += 0.5) EXPECT_DOUBLE_EQ(BlobRadius(blob, a), 2.0);
  t.map.ClearRecord();
  PlotBlob(t.st, blob, kBlue, false, false, false, false);
  const auto lines = t.map.Lines();
  ASSERT_GE(lines.size(), 100u);
  for (int i = 0; i < 100; ++i) EXPECT_NEAR(std::hypot(lines[i].x1 - 2, lines[i].y1), 2.0, 1e-12);
  // Counter-clockwise from the x axis.
  EXPECT_NEAR(lines[0].x1, 4.0, 1e-12);
  EXPECT_GT(lines[0].y2, 0.0);
}

TEST(BlobShape, CollinearNodes) {
  doubles::TestState t;
  BlobRecord blob = Blob(t.st, {{0, 0}, {1, 0}, {5, 0}});
  EXPECT_DOUBLE_EQ(blob.xc, 2.5);
  EXPECT_DOUBLE_EQ(blob.yc, 0.0);
  EXPECT_DOUBLE_EQ(blob.outerRadius, 2.5);
  EXPECT_DOUBLE_EQ(blob.innerRadius, 1.5);
  // A node at the centre of the enclosing circle: the series of the two-node blob stays.
  blob = Blob(t.st, {{0, 0}, {4, 0}, {2, 0}});
  EXPECT_EQ(blob.innerRadius, 0.0);
  EXPECT_EQ(blob.nTerms, 1);
  EXPECT_EQ(blob.coefficients.at(0), 2.0);
}

// Three nodes of which the two fitted ones mirror each other about the centre's horizontal:
// a cosine as the second term could not tell their angles apart.
TEST(BlobShape, MirroredNodesFit) {
  doubles::TestState t;
  const BlobRecord blob = Blob(t.st, {{0, 0}, {0, 4}, {3, 2}});
  EXPECT_NEAR(blob.xc, 5.0 / 6.0, 1e-12);
  EXPECT_NEAR(blob.yc, 2.0, 1e-12);
  EXPECT_EQ(blob.nTerms, 2);
  EXPECT_NEAR(NodeRatio(blob, 0), 1.0, 1e-12);
  EXPECT_NEAR(NodeRatio(blob, 1), 1.0, 1e-12);
  // All three lie on the circumcircle, so the outline is that circle.
  EXPECT_NEAR(blob.coefficients[0], blob.outerRadius, 1e-12);
  EXPECT_NEAR(blob.coefficients[1], 0.0, 1e-12);
}

TEST(BlobShape, FiveNodeLake) {
  doubles::TestState t;
  const BlobRecord blob = Blob(t.st, {{60, 60}, {80, 62}, {90, 75}, {75, 85}, {58, 78}});
  EXPECT_EQ(blob.nTerms, 4);
  ASSERT_EQ(blob.coefficients.size(), 5u);
  // The outline passes through the four fitted nodes.
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(NodeRatio(blob, i), 1.0, 1e-12) << i;
  EXPECT_NEAR(NodeRatio(blob, 4), 1.0, 0.15);
  // It is a lake round its centre: positive radius all round, between inner and outer.
  for (int i = 0; i < 360; ++i) {
    const double r = BlobRadius(blob, i * kPiExact / 180);
    EXPECT_GT(r, 0.5 * blob.innerRadius) << i;
    EXPECT_LT(r, 1.2 * blob.outerRadius) << i;
  }
  // Inside it anywhere is a hit on the lake.
  double hits = 0;
  for (int i = 0; i < 36; ++i) {
    doubles::TestState s;
    const double a = i * kPiExact / 18, r = 0.8 * BlobRadius(blob, a);
    hits += HitTestBlob(s.st, s.st.windows.graphicsWindow, kBlobLake, 2, blob, false, false,
                        blob.xc + r * std::cos(a), blob.yc + r * std::sin(a), 0.1);
    ASSERT_EQ(s.graphicsWindow.picks.size(), 1u);
    EXPECT_EQ(s.graphicsWindow.picks[0].node, -1);
  }
  EXPECT_EQ(hits, 36);
}

// Seeded rings of control nodes in general position, each node at its own angle about the
// centre: the fit always solves, and the outline passes through every fitted node.
TEST(BlobShape, FitSolvesForNodesInGeneralPosition) {
  std::mt19937_64 rng(20240528);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  for (int trial = 0; trial < 300; ++trial) {
    doubles::TestState t;
    t.st.graphics.OutputTarget = 0;  // no previews to record
    const int n = 3 + trial % 12;
    std::vector<std::pair<double, double>> nodes;
    for (int i = 0; i < n; ++i) {
      const double a = 2 * kPiExact * (i + 0.6 * (unit(rng) - 0.5)) / n;
      const double r = 5 + 5 * unit(rng);
      nodes.emplace_back(50 + r * std::cos(a), 50 + r * std::sin(a));
    }
    std::shuffle(nodes.begin(), nodes.end(), rng);
    const BlobRecord blob = Blob(t.st, nodes);
    ASSERT_GT(blob.innerRadius, 0.0);
    ASSERT_EQ(blob.nTerms, n - 1);
    double sum = 0;
    for (int k = 0; k < blob.nTerms; ++k) sum += std::fabs(blob.coefficients[k]);
    ASSERT_GT(sum, 0.0) << "trial " << trial << " collapsed";
    for (int i = 0; i < blob.nTerms; ++i)
      ASSERT_NEAR(NodeRatio(blob, i), 1.0, 1e-8) << "trial " << trial << " node " << i;
  }
}

TEST(BlobNodes, InsertDeleteAndMove) {
  doubles::TestState t;
  BlobRecord blob = Blob(t.st, {{0, 0}, {10, 0}, {10, 10}, {0, 10}});
  InsertBlobNode(t.st, blob, 1, 0, 0,
                 t.st.model.EditingExistingElement);  // (0, 0): the midpoint of old nodes 1 and 2
  ASSERT_EQ(blob.nNodes, 5);
  EXPECT_EQ(blob.x[2], 10.0);
  EXPECT_EQ(blob.y[2], 5.0);
  EXPECT_EQ(blob.y[3], 10.0);
  InsertBlobNode(t.st, blob, 4, 1.23456, 9,
                 t.st.model.EditingExistingElement);  // after the last node: before it
  ASSERT_EQ(blob.nNodes, 6);
  EXPECT_EQ(blob.x[4], 1.2346);
  EXPECT_EQ(blob.x[5], 0.0);
  EXPECT_EQ(blob.y[5], 10.0);
  EXPECT_EQ(blob.nTerms, 5);

  MoveBlobNode(t.st, blob, 0, -0.00004, -1, t.st.model.EditingExistingElement);
  EXPECT_EQ(blob.x[0], 0.0);
  EXPECT_EQ(blob.y[0], -1.0);

  // Deleting works down to two nodes.
  blob = Blob(t.st, {{0, 0}, {4, 0}, {2, 3}});
  DeleteBlobNode(t.st, blob, 0, t.st.model.EditingExistingElement);
  ASSERT_EQ(blob.nNodes, 2);
  EXPECT_EQ(blob.x[0], 4.0);
  EXPECT_EQ(blob.xc, 3.0);
  DeleteBlobNode(t.st, blob, 0, t.st.model.EditingExistingElement);
  EXPECT_EQ(blob.nNodes, 2);
  // A control node outside the blob raises the subscript error.
  EXPECT_THROW(MoveBlobNode(t.st, blob, 2, 0, 0, t.st.model.EditingExistingElement), vb::VbError);
  EXPECT_THROW(InsertBlobNode(t.st, blob, 5, 0, 0, t.st.model.EditingExistingElement), vb::VbError);
}

TEST(BlobNodes, EveryEditPreviewsTheEnclosingCircle) {
  doubles::TestState t;
  BlobRecord blob = Blob(t.st, {{40, 40}, {60, 40}});
  t.map.ClearRecord();
  AddBlobNode(t.st, blob, 50, 60, t.st.model.EditingExistingElement);
  MoveBlobNode(t.st, blob, 2, 50, 65, t.st.model.EditingExistingElement);
  DeleteBlobNode(t.st, blob, 1, t.st.model.EditingExistingElement);
  int refreshes = 0;
  for (const auto& p : t.map.primitives) refreshes += p.kind == Primitive::Kind::Refresh;
  EXPECT_EQ(refreshes, 3);
  const auto lines = t.map.Lines();
  ASSERT_EQ(lines.size(), 150u);
  for (const auto& line : lines) EXPECT_EQ(line.colour, kRed);
  // The last preview is the circle on nodes (40, 40) and (50, 65).
  EXPECT_NEAR(std::hypot(lines[149].x2 - 45, lines[149].y2 - 52.5), std::hypot(5, 12.5), 1e-9);
}

TEST(BlobHitTest, NodesLakeAndSnapping) {
  doubles::TestState t;
  const BlobRecord blob = Blob(t.st, {{0, 0}, {4, 0}});  // circle of radius 2 about (2, 0)
  struct Case {
    double x, y;
    bool snap, hit;
    int node;
  };
  const Case cases[] = {
      {4.05, 0, false, true, 1}, {0.05, 0.05, true, true, 0}, {2, 0.5, false, true, -1},
      {2, 2.05, false, true, -1}, {2, 2.2, false, false, 0}, {2, 0.5, true, false, 0},
  };
  for (const Case& c : cases) {
    doubles::TestState s;
    EXPECT_EQ(HitTestBlob(s.st, s.st.windows.graphicsWindow, kBlobLake, 1, blob, c.snap, false, c.x,
                          c.y, 0.1),
              c.hit)
        << c.x << "," << c.y;
    ASSERT_EQ(s.graphicsWindow.picks.size(), c.hit ? 1u : 0u);
    if (c.hit) {
      EXPECT_EQ(s.graphicsWindow.picks[0].node, c.node);
    }
  }
  // The blob asks the snapping permission: a disabled lake without snapping to disabled ones.
  t.st.snapPick.SnapToDisabled = false;
  EXPECT_FALSE(
      HitTestBlob(t.st, t.st.windows.graphicsWindow, kBlobLake, 1, blob, false, true, 2, 0, 0.1));
  t.st.snapPick.SnapToDisabled = true;
  EXPECT_TRUE(
      HitTestBlob(t.st, t.st.windows.graphicsWindow, kBlobLake, 1, blob, false, true, 2, 0, 0.1));

  // A collapsed outline: the ratio is 1e20 and only the nodes are hits.
  BlobRecord flat = blob;
  std::fill(flat.coefficients.begin(), flat.coefficients.end(), 0.0);
  double ratio = 0, angle = 0;
  CalcBlobDistance(flat, 3, 1, ratio, angle);
  EXPECT_EQ(ratio, 1e20);
  EXPECT_NEAR(angle, kPiExact / 4, 1e-12);
  doubles::TestState s;
  EXPECT_FALSE(HitTestBlob(s.st, s.st.windows.graphicsWindow, kBlobLake, 1, flat, false, false, 2,
                           0.5, 0.1));
}

TEST(BlobDraw, OutlineCirclesCentreAndNodes) {
  doubles::TestState t;
  const BlobRecord blob = Blob(t.st, {{40, 50}, {60, 50}, {50, 58}});
  t.map.ClearRecord();
  PlotBlob(t.st, blob, kBlue, false, false, false, false);
  const auto lines = t.map.Lines();
  ASSERT_EQ(lines.size(), 100u + 3 * 2);  // the outline and a plus at each control node
  EXPECT_EQ(lines[0].colour, kBlue);
  EXPECT_EQ(lines[100].colour, 0x7D007D);
  EXPECT_DOUBLE_EQ(lines[100].x1, 40.0 + t.st.view.SymbolSize);
  const auto circles = t.map.Circles();
  ASSERT_EQ(circles.size(), 3u);
  EXPECT_EQ(circles[0].radius, blob.innerRadius);
  EXPECT_EQ(circles[1].radius, blob.outerRadius);
  EXPECT_DOUBLE_EQ(circles[2].radius, 0.6 * t.st.view.SymbolSize);
  for (const auto& c : circles) EXPECT_EQ(c.x1, blob.xc);

  // Filled: no outline; other layers hidden: nothing at all.
  t.map.ClearRecord();
  PlotBlob(t.st, blob, kBlue, true, false, false, false);
  EXPECT_EQ(t.map.Fills().size(), 1u);
  EXPECT_EQ(t.map.Lines().size(), 6u);
  t.map.ClearRecord();
  t.st.colours.OtherLayerVisible = false;
  PlotBlob(t.st, blob, kBlue, true, false, false, true);
  EXPECT_TRUE(t.map.primitives.empty());
  t.st.colours.OtherLayerVisible = true;

  // Edit view: red and thick, node marks and the selected node's rings.
  t.map.ClearRecord();
  PlotBlobNodes(t.st, blob, 2.0, 1, false);
  EXPECT_EQ(t.map.Lines()[0].colour, kRed);
  EXPECT_EQ(t.map.Lines()[0].width, 2);
  const auto editCircles = t.map.Circles();
  ASSERT_EQ(editCircles.size(), 3u + 3 + 2);
  EXPECT_EQ(editCircles[3].radius, 1.0);
  EXPECT_EQ(editCircles[6].x1, 60.0);
  EXPECT_EQ(editCircles[6].radius, 2.0);

  t.map.ClearRecord();
  PlotBlobLabel(t.st, blob, "Blob");
  ASSERT_EQ(t.map.Prints().size(), 1u);
  EXPECT_NEAR(t.map.Prints()[0].x1, blob.xc - 4.0, 1e-4);  // the text ends at the centre
}

TEST(BlobExtents, CentrePlusMinusTheOuterRadius) {
  doubles::TestState t;
  const BlobRecord blob = Blob(t.st, {{0, 0}, {4, 0}});
  ExtentsRecord r;
  GetBlobExtents(blob, r);
  EXPECT_EQ(r.north, 2.0);
  EXPECT_EQ(r.south, -2.0);
  EXPECT_EQ(r.east, 4.0);
  EXPECT_EQ(r.west, 0.0);
  EXPECT_TRUE(BlobInExtents(blob, {1, 11, 3.9, -1}));
  EXPECT_FALSE(BlobInExtents(blob, {1, 11, 4, -1}));
  t.st.snapPick.PickDisabled = false;
  EXPECT_FALSE(BlobInSelectionWindow(t.st, blob, {1, 3, 1, -1}, kBlobLake, true));
  EXPECT_TRUE(BlobInSelectionWindow(t.st, blob, {1, 3, 1, -1}, kBlobLake, false));
}

TEST(EnclosingCircle, ThreePointCircles) {
  // Acute triangle: the circumcircle, against the circumcentre of the textbook formula.
  struct Case {
    PointRecord a, b, c;
  };
  for (const Case& k : {Case{{0, 0}, {4, 0}, {1, 3}}, Case{{1, 7}, {-2, 3}, {5, 2}},
                        Case{{0, 0}, {0, 4}, {3, 2}}, Case{{2, 5}, {6, 5}, {4, 1}}}) {
    CircleRecord c;
    CircleFromThreePoints(k.a, k.b, k.c, c);
    const double d = 2 * (k.a.x * (k.b.y - k.c.y) + k.b.x * (k.c.y - k.a.y) + k.c.x * (k.a.y - k.b.y));
    const auto sq = [](const PointRecord& p) { return p.x * p.x + p.y * p.y; };
    const double ux = (sq(k.a) * (k.b.y - k.c.y) + sq(k.b) * (k.c.y - k.a.y) + sq(k.c) * (k.a.y - k.b.y)) / d;
    const double uy = (sq(k.a) * (k.c.x - k.b.x) + sq(k.b) * (k.a.x - k.c.x) + sq(k.c) * (k.b.x - k.a.x)) / d;
    EXPECT_NEAR(c.x, ux, 1e-12);
    EXPECT_NEAR(c.y, uy, 1e-12);
    for (const PointRecord* p : {&k.a, &k.b, &k.c}) EXPECT_NEAR(std::hypot(p->x - c.x, p->y - c.y), c.r, 1e-12);
  }
  // Collinear: the circle on the longest pair, whichever it is; coincident points too.
  CircleRecord c;
  CircleFromThreePoints({1, 0}, {0, 0}, {5, 0}, c);
  EXPECT_EQ(c.x, 2.5);
  EXPECT_EQ(c.r, 2.5);
  CircleFromThreePoints({0, 0}, {5, 0}, {1, 0}, c);
  EXPECT_EQ(c.x, 2.5);
  CircleFromThreePoints({3, 3}, {3, 3}, {3, 3}, c);
  EXPECT_EQ(c.x, 3.0);
  EXPECT_EQ(c.r, 0.0);
}

// The smallest enclosing circle against a search over every circle on two or three points.
TEST(EnclosingCircle, SmallestOfAllCandidates) {
  std::mt19937_64 rng(7);
  std::uniform_real_distribution<double> coord(-10.0, 10.0);
  for (int trial = 0; trial < 200; ++trial) {
    const int n = 1 + trial % 10;
    std::vector<PointRecord> pts;
    for (int i = 0; i < n; ++i) pts.push_back({coord(rng), coord(rng)});
    CircleRecord c;
    GetEnclosingCircle(pts, n, c);
    const auto holdsAll = [&](const CircleRecord& k) {
      for (const auto& p : pts)
        if (std::hypot(p.x - k.x, p.y - k.y) > k.r * (1 + 1e-9) + 1e-12) return false;
      return true;
    };
    ASSERT_TRUE(holdsAll(c)) << "trial " << trial;
    double best = n == 1 ? 0.0 : 1e300;
    for (int i = 0; i < n; ++i) {
      for (int j = i + 1; j < n; ++j) {
        const CircleRecord k{(pts[i].x + pts[j].x) / 2, (pts[i].y + pts[j].y) / 2,
                             std::hypot(pts[i].x - pts[j].x, pts[i].y - pts[j].y) / 2};
        if (holdsAll(k)) best = std::min(best, k.r);
        for (int m = j + 1; m < n; ++m) {
          CircleRecord three;
          CircleFromThreePoints(pts[i], pts[j], pts[m], three);
          if (holdsAll(three)) best = std::min(best, three.r);
        }
      }
    }
    EXPECT_NEAR(c.r, best, 1e-9) << "trial " << trial;
  }
  CircleRecord none;
  GetEnclosingCircle({}, 0, none);
  EXPECT_EQ(none.x, -1.0);
  EXPECT_EQ(none.r, 0.0);
}

}  // namespace
}  // namespace korvane
