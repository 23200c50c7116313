/*
 * Rebuilds the model's pipelines from nothing, dropping those already listed: at most one straight
 * segment for each pair of a river and a lake. Elliptical, circular and polygonal lakes are taken
 * in turn, each handing JoinRivers a test that also gives the lake's point of the segment.
 */
#include "modelfile/modCheckInputPipelines.h"

#include <cstddef>
#include <functional>

#include "geometry/modGeometryCircle.h"
#include "geometry/modGeometryEllipse.h"
#include "geometry/modGeometryPolygonTests.h"

namespace korvane::modCheckInput {

namespace {

// A circular lake of radius 100 takes river ends up to 115 from its centre, which itself stays
// put.
constexpr double kEnlargement = 1.15;

// Whether a river end lies in the lake, and the lake's point of the pipeline.
using LakeTest = std::function<bool(double x, double y, double& lx, double& ly)>;

void JoinRivers(ModelState& st, const LakeTest& inLake) {
  for (const RiverRecord& river : st.model.Rivers) {
    const int n = HeldNodes(river.Line);
    if (n < 2) continue;
    const auto first = std::size_t{0}, last = static_cast<std::size_t>(n - 1);
    double lx = 0.0, ly = 0.0;
    std::size_t end = first, other = last;
    // The last end is tried only when the first misses, so a river with both ends in one lake gets
    // a single pipeline.
    if (!inLake(river.Line.x[first], river.Line.y[first], lx, ly)) {
      if (!inLake(river.Line.x[last], river.Line.y[last], lx, ly)) continue;
      end = last;
      other = first;
    }
    auto head = [&](std::size_t k) { return k < river.Heads.size() ? river.Heads[k] : 0.0; };
    SegmentRecord& pipe = st.model.Pipelines[st.model.Pipelines.Append()].Segment;
    const double ex = river.Line.x[end], ey = river.Line.y[end];
    // Point order follows falling head: 10 here and 12 at the far end put the river end first and
    // the lake second. Equal heads, or two missing ones counted as 0, do the same.
    if (head(end) <= head(other)) {
      pipe.x = {ex, lx};
      pipe.y = {ey, ly};
    } else {
      pipe.x = {lx, ex};
      pipe.y = {ly, ey};
    }
  }
}

}  // namespace

void BuildPipelines(ModelState& st) {
  ModelStore& m = st.model;
  m.Pipelines.Clear();
  for (int i = 0; i < m.EllLakes.Count(); ++i) {
    EllipseRecord grown = m.EllLakes[i].Ellipse;
    grown.a *= kEnlargement;
    grown.b *= kEnlargement;
    JoinRivers(st, [&](double x, double y, double& lx, double& ly) {
      lx = grown.xc, ly = grown.yc;
      return modGeometry::PointInEllipse(grown, x, y);
    });
  }
  for (int i = 0; i < m.CirLakes.Count(); ++i) {
    CircleRecord grown = m.CirLakes[i].Circle;
    grown.r *= kEnlargement;
    JoinRivers(st, [&](double x, double y, double& lx, double& ly) {
      lx = grown.x, ly = grown.y;
      return modGeometry::PointInCircle(grown, x, y);
    });
  }
  for (int i = 0; i < m.Lakes.Count(); ++i) {
    if (m.Lakes[i].Kind != LakeKind::ResistanceSpecified) continue;
    JoinRivers(st, [&](double x, double y, double& lx, double& ly) {
      const LakeRecord& lake = st.model.Lakes[i];
      // The matched shore node also picks the lake's point; without an offset entry the shore node
      // itself serves.
      const int k = modGeometry::FindPolygonNode(lake.Outline, x, y);
      if (k < 0) return false;
      const auto node = static_cast<std::size_t>(k);
      // The offset ring has one node for each node of the shore.
      lx = node < lake.Offset.x.size() ? lake.Offset.x[node] : lake.Outline.x[node];
      ly = node < lake.Offset.y.size() ? lake.Offset.y[node] : lake.Outline.y[node];
      return true;
    });
  }
}

}  // namespace korvane::modCheckInput
