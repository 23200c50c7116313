// Times of the mesh module: the point location through the bin index against the search over
// every element at 10^5 and 10^6 triangles (agreeing on every point), the reading of a
// 10^6-triangle mesh file, a mesh-generation block of about 30,000 nodes against pairwise loops
// over its nodes (the same nodes and spacings), and the properties of 10^5 elements taken from
// 200 inhomogeneities.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>

#include "meshes/modAEMMeshGeneration.h"
#include "meshes/modMesh.h"
#include "model/elementtypes.h"
#include "model/modElementRecords.h"
#include "state/state.h"
#include "timing.h"
#include "trimesh.h"

namespace {

using namespace korvane;
using tovel::bench::bestSeconds;

// A parse failure is only reported on stderr; the mesh is returned as the parser left it and the
// benchmark goes on, so check stderr before believing the figures.
MeshRecord Read(const std::string& text) {
  MeshRecord mesh;
  std::string message;
  if (!modMesh::ParseMeshFTM(text, mesh, message)) std::fprintf(stderr, "mesh not read: %s\n", message.c_str());
  return mesh;
}

void PointLocation(int n) {
  const testing_support::TriMesh generated = testing_support::MakeTriMesh(n, n / 2, 1.0, 0.0, 0.0, 0.25, 1);
  const MeshRecord mesh = Read(generated.Ftm());
  std::mt19937_64 random(3);
  std::uniform_real_distribution<double> ux(0.0, n), uy(0.0, n / 2);
  // The search over every element costs in proportion to the mesh, so the larger mesh gets fewer
  // points: 100 points on 10^6 triangles and 1,000 on 10^5 both come to at most about 10^8 element
  // tests.
  const int indexedPoints = 200000, searchedPoints = n > 500 ? 100 : 1000;
  std::vector<std::pair<double, double>> points(indexedPoints);
  for (auto& p : points) p = {ux(random), uy(random)};
  int last = 0;
  // Adds up over all three timed runs, so it can reach 600,000 for 200,000 points. Printing it
  // also keeps the lookups from being optimized away.
  long long found = 0;
  const double indexed = bestSeconds(3, [&] {
    for (const auto& [x, y] : points) found += modMesh::FindMeshElement(mesh, x, y, last) >= 0;
  });
  // Each lookup has its own last element, so neither method can start from one that the other
  // found.
  int lastSearched = 0, lastIndexed = 0, disagree = 0;
  const double searched = bestSeconds(1, [&] {
    for (int k = 0; k < searchedPoints; ++k) {
      const auto& [x, y] = points[static_cast<std::size_t>(k)];
      const int a = modMesh::FindMeshElementBySearch(mesh, x, y, lastSearched);
      // Compares element numbers, not just whether an element was found. This indexed lookup lies
      // inside the timed body, so the searched time includes one per point.
      disagree += a != modMesh::FindMeshElement(mesh, x, y, lastIndexed);
    }
  });
  const double perIndexed = indexed / indexedPoints, perSearched = searched / searchedPoints;
  std::printf("point location, %d triangles: indexed %.3f us, all elements %.1f us a point: %.0f times; %d of %d points "
              "disagree (found %lld)\n",
              mesh.NumElements, perIndexed * 1e6, perSearched * 1e6, perSearched / perIndexed, disagree, searchedPoints,
              found);
}

void ReadLargeFile() {
  // The text is built before the clock starts and parsed from memory, so the figure holds no disk
  // time and no mesh generation.
  const std::string text = testing_support::MakeTriMesh(1000, 500, 1.0, 5.0e5, 4.0e6, 0.3, 2).Ftm();
  MeshRecord mesh;
  const double seconds = bestSeconds(3, [&] { mesh = Read(text); });
  std::printf("reading an ftm of %d triangles (%.0f MB): %.2f s, %.0f MB/s\n", mesh.NumElements, text.size() / 1e6,
              seconds, text.size() / 1e6 / seconds);
}

// The repeats and spacing means by pairwise loops over every chain node, as the request is
// defined: the nodes this gives.
std::vector<modAEMMeshGeneration::BoundaryNode> PairwiseNodes(const modAEMMeshGeneration::MeshGenerationRequest& r) {
  struct Ref {
    std::size_t chain;
    double x, y;
  };
  std::vector<Ref> all;
  // Flattens the chains in order, so a node of an earlier chain always has the lower index.
  for (std::size_t c = 0; c < r.Chains.size(); ++c)
    for (int k = 0; k < r.Chains[c].Nodes.nNodes; ++k)
      all.push_back({c, r.Chains[c].Nodes.x[static_cast<std::size_t>(k)], r.Chains[c].Nodes.y[static_cast<std::size_t>(k)]});
  // A node repeats when an earlier chain has a node less than 0.1 away in both x and y. Nodes of
  // one chain never repeat each other, so a closed ring keeps its last node. Later matches
  // overwrite earlier ones, but only the sign of the entry is used below.
  std::vector<int> repeat(all.size(), -1);
  for (std::size_t p = 0; p < all.size(); ++p)
    for (std::size_t q = 0; q < all.size(); ++q)
      if (all[p].chain < all[q].chain && std::abs(all[p].x - all[q].x) < 0.1 && std::abs(all[p].y - all[q].y) < 0.1)
        repeat[q] = static_cast<int>(p);
  std::vector<modAEMMeshGeneration::BoundaryNode> nodes;
  for (std::size_t q = 0; q < all.size(); ++q) {
    double f = r.Chains[all[q].chain].RelativeSpacing;
    int count = 1;
    // A running mean over all nodes within 0.1, the node itself included, so its own spacing
    // counts twice: 1.0 beside a well of 0.5 gives (1 + 1 + 0.5) / 3 = 0.83. The distance here is
    // a circle, not the box used for repeats: offsets of 0.09 and 0.09 make a repeat but, being
    // 0.127 apart, do not enter the mean.
    for (std::size_t p = 0; p < all.size(); ++p) {
      if (std::hypot(all[p].x - all[q].x, all[p].y - all[q].y) >= 0.1) continue;
      ++count;
      f = ((count - 1) * f + r.Chains[all[p].chain].RelativeSpacing) / count;
    }
    // Repeats are dropped only here, after their spacings have entered the means of the nodes that
    // stay.
    if (repeat[q] < 0) nodes.push_back({all[q].x, all[q].y, f * r.ReferenceSpacing, 1});
  }
  return nodes;
}

void GenerationBlock() {
  State st;
  MeshGenerationSettings g;
  g.Boundary.x = {0, 10000, 10000, 0, 0};
  g.Boundary.y = {0, 0, 10000, 10000, 0};
  g.Boundary.nNodes = 5;
  g.BoundaryDefined = true;
  g.MaxNodes = 30000;
  g.ReferenceSpacing = 10.0;
  g.DomainSpacing = g.RiverSpacing = 1.0;
  g.WellSpacing = 0.5;
  // 300 rivers of 100 nodes; each starts where the one before ended, and a well sits on every
  // tenth river's start.
  std::mt19937_64 random(4);
  std::uniform_real_distribution<double> step(-30.0, 30.0);
  // A random walk shared by all rivers. The clamp keeps it at least 100 inside the square
  // boundary, so no river node coincides with a boundary node.
  double x = 5000.0, y = 5000.0;
  for (int r = 0; r < 300; ++r) {
    RiverRecord& river = st.model.Rivers[modElementRecords::AppendRecord(st, ElementType::River)];
    if (r % 10 == 0) {
      WellRecord& w = st.model.Wells[modElementRecords::AppendRecord(st, ElementType::Well)];
      w.X = x;
      w.Y = y;
    }
    for (int k = 0; k < 100; ++k) {
      river.Line.x.push_back(x);
      river.Line.y.push_back(y);
      x = std::clamp(x + step(random), 100.0, 9900.0);
      y = std::clamp(y + step(random), 100.0, 9900.0);
    }
    river.Line.nNodes = 100;
    // The loop has already stepped past the last stored node. Going back to it makes the next
    // river start at exactly the same coordinates, which gives 299 shared river ends for the
    // repeat search, besides the 30 wells.
    x = river.Line.x.back();
    y = river.Line.y.back();
  }
  modAEMMeshGeneration::MeshGenerationRequest request;
  const double hashed = bestSeconds(3, [&] { modAEMMeshGeneration::BuildRequest(st, g, false, request); });
  std::vector<modAEMMeshGeneration::BoundaryNode> pairwise;
  const double loops = bestSeconds(1, [&] { pairwise = PairwiseNodes(request); });
  // Equal sizes are required first, then exact equality without tolerance. BuildRequest must
  // therefore give the nodes in the same order and add up the spacing means in the same order, or
  // rounding alone could print NO.
  bool same = pairwise.size() == request.Nodes.size();
  for (std::size_t i = 0; same && i < pairwise.size(); ++i)
    same = pairwise[i].X == request.Nodes[i].X && pairwise[i].Y == request.Nodes[i].Y &&
           pairwise[i].Spacing == request.Nodes[i].Spacing;
  std::printf("generation block of %zu nodes (%d repeats, %zu segments): %.3f s; pairwise loops over the nodes alone "
              "%.2f s, %.0f times; same nodes and spacings: %s\n",
              request.Nodes.size(), request.RepeatCount, request.Segments.size(), hashed, loops, loops / hashed,
              same ? "yes" : "NO");
}

void PropertiesFromElements() {
  State st;
  const MeshRecord mesh = Read(testing_support::MakeTriMesh(250, 200, 4.0, 0.0, 0.0, 0.2, 5).Ftm());
  for (int k = 0; k < 200; ++k) {
    PolyInhomRecord& inhom = st.model.PolyInhoms[modElementRecords::AppendRecord(st, ElementType::PolyInhom)];
    // Lays the rectangles out in 20 columns and 10 rows: k = 27 starts at x0 = 350, y0 = 80. Each
    // is 40 by 70 in a cell of 50 by 80, so strips between them belong to no inhomogeneity.
    const double x0 = (k % 20) * 50.0, y0 = (k / 20) * 80.0;
    inhom.Polygon.x = {x0, x0 + 40, x0 + 40, x0, x0};
    inhom.Polygon.y = {y0, y0, y0 + 70, y0 + 70, y0};
    inhom.Polygon.nNodes = 5;
    // Every inhomogeneity has a different conductivity, from 1 to 200, so no two can share a group
    // on equal values.
    inhom.Conductivity = 1.0 + k;
  }
  MeshPropertySet set;
  modMesh::InitMeshProperties(st, set, mesh);
  // Timed once: the call fills the set that InitMeshProperties prepared, and a second run would
  // start from properties already assigned.
  const double seconds = bestSeconds(1, [&] { modAEMMeshGeneration::AssignMeshPropertiesFromElements(st, set, mesh); });
  std::printf("properties of %d elements from 200 inhomogeneities: %.2f s, %d groups\n", mesh.NumElements, seconds,
              set.NumGroups);
}

}  // namespace

int main() {
  PointLocation(316);   // 10^5 triangles
  PointLocation(1000);  // 10^6 triangles
  ReadLargeFile();
  GenerationBlock();
  PropertiesFromElements();
  return 0;
}
