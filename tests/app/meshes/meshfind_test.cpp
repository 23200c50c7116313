// Point location in a triangular mesh: the bin index and the search over every element agree
// with an independent barycentric test; points on sides, curved sides, sides through the
// origin.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>

#include "meshes/modMesh.h"
#include "trimesh.h"

namespace korvane {
namespace {

MeshRecord Read(const std::string& text) {
  MeshRecord mesh;
  std::string message;
  EXPECT_TRUE(modMesh::ParseMeshFTM(text, mesh, message)) << message;
  return mesh;
}

// The triangles strictly containing the point, by barycentric coordinates.
std::vector<int> Containing(const testing_support::TriMesh& m, double x, double y) {
  std::vector<int> found;
  for (std::size_t e = 0; e < m.elements.size(); ++e) {
    const auto& a = m.nodes[static_cast<std::size_t>(m.elements[e][0])];
    const auto& b = m.nodes[static_cast<std::size_t>(m.elements[e][1])];
    const auto& c = m.nodes[static_cast<std::size_t>(m.elements[e][2])];
    const double d = (b.y - c.y) * (a.x - c.x) + (c.x - b.x) * (a.y - c.y);
    const double l1 = ((b.y - c.y) * (x - c.x) + (c.x - b.x) * (y - c.y)) / d;
    const double l2 = ((c.y - a.y) * (x - c.x) + (a.x - c.x) * (y - c.y)) / d;
    const double l3 = 1.0 - l1 - l2;
    if (l1 > 1e-12 && l2 > 1e-12 && l3 > 1e-12) found.push_back(static_cast<int>(e));
  }
  return found;
}

TEST(MeshFind, TheIndexAndTheSearchAgreeWithBarycentricCoordinates) {
  struct Case {
    int nx, ny;
    double x0, y0, jitter;
  };
  // Meshes on the origin (sides on lines through it), far from it, and jittered.
  for (const Case& c : {Case{70, 70, 0.0, 0.0, 0.0}, Case{50, 100, 5.0e5, 4.2e6, 0.3}, Case{100, 50, -300.0, -90.0, 0.25}}) {
    SCOPED_TRACE(c.x0);
    const testing_support::TriMesh generated = testing_support::MakeTriMesh(c.nx, c.ny, 3.0, c.x0, c.y0, c.jitter, 11);
    const MeshRecord mesh = Read(generated.Ftm());
    std::mt19937_64 random(5);
    std::uniform_real_distribution<double> ux(c.x0 - 5.0, c.x0 + 3.0 * c.nx + 5.0);
    std::uniform_real_distribution<double> uy(c.y0 - 5.0, c.y0 + 3.0 * c.ny + 5.0);
    int inside = 0;
    int lastIndexed = 0, lastSearched = 0;
    for (int k = 0; k < 10000; ++k) {
      const double x = ux(random), y = uy(random);
      const std::vector<int> expected = Containing(generated, x, y);
      const int indexed = modMesh::FindMeshElement(mesh, x, y, lastIndexed);
      const int searched = modMesh::FindMeshElementBySearch(mesh, x, y, lastSearched);
      ASSERT_EQ(indexed, searched) << x << " " << y;
      if (expected.size() == 1) {
        ASSERT_EQ(indexed, expected[0]) << x << " " << y;
        ++inside;
      } else if (x < c.x0 || y < c.y0 || x > c.x0 + 3.0 * c.nx || y > c.y0 + 3.0 * c.ny) {
        ASSERT_EQ(indexed, -1) << x << " " << y;
      }
    }
    EXPECT_GT(inside, 9000);
  }
}

TEST(MeshFind, APointOnASharedSideIsInNeitherElement) {
  // Two triangles sharing the side (0,0)-(10,10), a line through the origin.
  const testing_support::TriMesh generated = testing_support::MakeTriMesh(1, 1, 10.0, 0.0, 0.0, 0.0, 1, false);
  const MeshRecord mesh = Read(generated.Ftm());
  int last = 0;
  EXPECT_EQ(modMesh::FindMeshElement(mesh, 5.0, 5.0, last), -1);
  EXPECT_EQ(modMesh::FindMeshElementBySearch(mesh, 5.0, 5.0, last), -1);
  // Both triangles have sides on lines through the origin, and both are found.
  EXPECT_EQ(modMesh::FindMeshElement(mesh, 7.0, 2.0, last), 0);
  EXPECT_EQ(last, 0);
  EXPECT_EQ(modMesh::FindMeshElement(mesh, 2.0, 7.0, last), 1);
  EXPECT_EQ(last, 1);
  // A failed search keeps the remembered element.
  EXPECT_EQ(modMesh::FindMeshElement(mesh, 50.0, 50.0, last), -1);
  EXPECT_EQ(last, 1);
  // A remembered element beyond a smaller mesh stays within it.
  last = 1000;
  EXPECT_EQ(modMesh::FindMeshElementBySearch(mesh, 7.0, 2.0, last), 0);
}

TEST(MeshFind, APointWithinACurvedSidesCircleBelongsToTheNeighbour) {
  // Element 0 (0,0)-(10,0)-(10,10) with side 0 (node 1 to node 2) curved; its neighbour across
  // it is element 1 beyond x = 10.
  const std::string text =
      "4\n2\n5\n0\n"
      "0 0 0 0\n1 10 0 0\n2 10 10 0\n3 20 5 0\n"
      "0 0 1 2 1 -1 -1 0 1 2 0 0 0\n"
      "1 1 3 2 -1 0 -1 3 0 4 0 0 0\n"
      "0 2 1 0 3 0 1 0 8\n"
      "1 2 0 1 -1 0 -1 0\n"
      "2 0 1 2 -1 0 -1 0\n"
      "3 3 2 1 -1 1 -1 0\n"
      "4 1 3 2 -1 1 -1 0\n";
  const MeshRecord mesh = Read(text);
  // Side 0 starts at node 2, not at corner 1 (node 1): R = 8 stays positive, no correction.
  int last = 0;
  EXPECT_EQ(modMesh::FindMeshElement(mesh, 9.0, 5.0, last), 0);
  // Reversed, the side starts at corner 1: R = -8, and a point within 8 of the arc's centre
  // goes to the neighbour.
  MeshRecord reversed = mesh;
  std::swap(reversed.Sides[0].Nodes[0], reversed.Sides[0].Nodes[1]);
  int failed = 0;
  ASSERT_TRUE(modMesh::ComputeSideLines(reversed, failed));
  // The centre: chord from (10,0) to (10,10), t = 10 / -8, f = sqrt(1 - t^2 / 4) / t.
  const double t = 10.0 / -8.0;
  const double f = std::sqrt(1.0 - t * t / 4.0) / t;
  const double cx = 10.0 + f * (0.0 - 10.0), cy = 5.0 + f * 0.0;
  const double nearX = cx - 7.9, farX = cx - 8.1;
  ASSERT_LT(nearX, 10.0);
  ASSERT_GT(farX, 5.0);
  last = 0;
  EXPECT_EQ(modMesh::FindMeshElement(reversed, nearX, cy, last), 1);
  EXPECT_EQ(modMesh::FindMeshElementBySearch(reversed, nearX, cy, last), 1);
  EXPECT_EQ(modMesh::FindMeshElement(reversed, farX, cy, last), 0);
}

// Many elements on three corners far apart: each element's box covers every bin, so each is
// listed once among the wide elements and a point inside is still found.
TEST(MeshFind, ElementsSharingDistantCornersKeepTheIndexSmall) {
  const int count = 100000;
  std::string text = "3\n" + std::to_string(count) + "\n3\n0\n0 0 0 0\n1 1000 0 0\n2 0 1000 0\n";
  for (int e = 0; e < count; ++e) text += std::to_string(e) + " 0 1 2 -1 -1 -1 0 1 2 0 0 0\n";
  text += "0 1 2 0 0 0 -1 0\n1 2 0 1 1 0 -1 0\n2 0 1 2 2 0 -1 0\n";
  const MeshRecord mesh = Read(text);
  const MeshBinIndex& index = mesh.Index;
  EXPECT_LE(index.elements.size() + index.wide.size(), static_cast<std::size_t>(count) * 2);
  EXPECT_LE(index.start.size(), static_cast<std::size_t>(count) * 2);
  EXPECT_EQ(index.wide.size(), static_cast<std::size_t>(count));
  int last = count - 1;
  EXPECT_EQ(modMesh::FindMeshElement(mesh, 100.0, 100.0, last), 0);
  EXPECT_EQ(modMesh::FindMeshElement(mesh, 900.0, 900.0, last), -1);
}

// A long strip: its bins are fewer than one an element along it, and cover it whole, so that a
// point at its far end is found as the search finds it.
TEST(MeshFind, APointAtTheFarEndOfALongStripIsFound) {
  const testing_support::TriMesh generated = testing_support::MakeTriMesh(40000, 1, 3.0, 0.0, 0.0, 0.0, 3);
  const MeshRecord mesh = Read(generated.Ftm());
  std::mt19937_64 random(8);
  std::uniform_real_distribution<double> ux(0.0, 120000.0);
  std::uniform_real_distribution<double> uy(0.0, 3.0);
  int lastIndexed = 0, lastSearched = 0;
  for (int k = 0; k < 300; ++k) {
    const double x = k == 0 ? 119998.5 : ux(random), y = k == 0 ? 0.7 : uy(random);
    const int searched = modMesh::FindMeshElementBySearch(mesh, x, y, lastSearched);
    ASSERT_NE(searched, -1) << x << " " << y;
    ASSERT_EQ(modMesh::FindMeshElement(mesh, x, y, lastIndexed), searched) << x << " " << y;
    // From a far element too, so that the element found last is not the one tried.
    lastIndexed = 0;
  }
}

// A node line whose place is not a number is refused as the other malformed node lines are.
TEST(MeshFind, ANodeAtNoPlaceIsRefused) {
  for (const char* node : {"1 nan 0 0", "1 1000 inf 0", "1 -inf 0 0", "1 1000 0 0 nan 1"}) {
    SCOPED_TRACE(node);
    const std::string text = std::string("3\n1\n3\n0\n0 0 0 0\n") + node +
                             "\n2 0 1000 0\n0 0 1 2 -1 -1 -1 0 1 2 0 0 0\n"
                             "0 1 2 0 0 0 -1 0\n1 2 0 1 1 0 -1 0\n2 0 1 2 2 0 -1 0\n";
    MeshRecord mesh;
    std::string message;
    EXPECT_FALSE(modMesh::ParseMeshFTM(text, mesh, message));
    EXPECT_EQ(message, "Mesh node data was in an incorrect format");
    EXPECT_FALSE(mesh.Loaded);
  }
}

// Nodes at no place or at the doubles' limits beside a mesh (as a mesh built in memory may
// hold): the index is built from what can be binned, and finds what the search finds.
TEST(MeshFind, TheIndexStandsNodesAtNoPlaceOrAtTheLimits) {
  const testing_support::TriMesh generated = testing_support::MakeTriMesh(30, 30, 3.0, 0.0, 0.0, 0.2, 4);
  const MeshRecord read = Read(generated.Ftm());
  const double big = std::numeric_limits<double>::max();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const std::vector<std::vector<std::pair<double, double>>> extras{
      {{nan, 0.0}}, {{0.0, nan}}, {{inf, inf}}, {{-inf, 5.0}}, {{big, big}, {-big, -big}}, {{1e300, 0.0}}, {{nan, nan}, {inf, -big}}};
  for (const auto& extra : extras) {
    MeshRecord mesh = read;
    for (const auto& [x, y] : extra) mesh.Nodes.push_back(MeshNode{x, y});
    modMesh::BuildMeshIndex(mesh);
    ASSERT_FALSE(mesh.Index.start.empty());
    EXPECT_GE(mesh.Index.nx, 1);
    EXPECT_GE(mesh.Index.ny, 1);
    EXPECT_LE(static_cast<std::int64_t>(mesh.Index.nx) * mesh.Index.ny, std::int64_t{1} << 28);
    std::mt19937_64 random(2);
    std::uniform_real_distribution<double> u(-5.0, 95.0);
    int lastIndexed = 0, lastSearched = 0, inside = 0;
    for (int k = 0; k < 500; ++k) {
      const double x = u(random), y = u(random);
      const int searched = modMesh::FindMeshElementBySearch(mesh, x, y, lastSearched);
      ASSERT_EQ(modMesh::FindMeshElement(mesh, x, y, lastIndexed), searched) << x << " " << y;
      inside += searched >= 0 ? 1 : 0;
    }
    EXPECT_GT(inside, 300);
    EXPECT_EQ(modMesh::FindMeshElement(mesh, nan, 1.0, lastIndexed), -1);
    EXPECT_EQ(modMesh::FindMeshElement(mesh, inf, 1.0, lastIndexed), -1);
  }
}

}  // namespace
}  // namespace korvane
