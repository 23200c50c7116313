// Property groups of a mesh: removal and renumbering, the property file written and read back,
// assignment by point and the flood fill over connected elements of one group.
#include <gtest/gtest.h>

#include <deque>
#include <random>
#include <set>

#include "meshes/modMesh.h"
#include "scratch.h"
#include "teststate.h"
#include "trimesh.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;
using testing_support::readFile;
using testing_support::writeFile;

// Checks the property set of a triangular mesh, in which an element holds one group number for
// each property type. Meshes are generated as FTM text and go through the real parser, so a parser
// failure shows up here first. The fixture seeds background groups 0 to 4 from the aquifer, and
// added groups are numbered from 5. Tests then change the assignment directly or through modMesh
// and compare it with a snapshot, a file read back or an independent walk over the neighbours.
MeshRecord Mesh(int nx, int ny, double h = 1.0) {
  MeshRecord mesh;
  std::string message;
  EXPECT_TRUE(modMesh::ParseMeshFTM(testing_support::MakeTriMesh(nx, ny, h, 0.5, 0.5, 0.2, 3).Ftm(), mesh, message));
  return mesh;
}

// The mesh has 4 by 3 squares of two triangles, hence 24 elements. The four aquifer values differ
// from each other, so a value landing under the wrong property type is noticed.
struct Groups {
  doubles::TestState t;
  MeshRecord mesh = Mesh(4, 3);  // 24 elements
  MeshPropertySet set;
  Groups() {
    t.st.model.Aquifer.Conductivity = 12.0;
    t.st.model.Aquifer.Thickness = 30.0;
    t.st.model.Aquifer.BaseElevation = -4.0;
    t.st.model.Aquifer.Porosity = 0.25;
    // This has to follow the aquifer assignments, because the background groups take their values
    // at this call.
    modMesh::InitMeshProperties(t.st, set, mesh);
  }
  // Returns a reference, so a test can put an element into a group without going through modMesh.
  // The types are 0 conductivity, 1 thickness, 2 base, 3 porosity and 4 storage.
  std::vector<int>& Of(int type) { return set.ElementGroup[static_cast<std::size_t>(type)]; }
};

TEST(MeshGroups, BackgroundGroupsTakeTheAquifersValues) {
  Groups g;
  EXPECT_EQ(g.set.NumGroups, 5);
  EXPECT_EQ(g.set.NumElements, 24);
  EXPECT_EQ(g.set.GroupType, (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(g.set.GroupValue, (std::vector<double>{12.0, 30.0, -4.0, 0.25, 0.0}));
  // A background group has the same number as its type, so the list for type t starts out filled
  // with t.
  for (int t = 0; t < 5; ++t) EXPECT_EQ(g.Of(t), std::vector<int>(24, t));
}

TEST(MeshGroups, RemovingAGroupReturnsItsElementsAndRenumbersTheRest) {
  Groups g;
  modMesh::AddPropertyGroup(g.set, 0, 50.0);  // 5
  modMesh::AddPropertyGroup(g.set, 1, 10.0);  // 6
  modMesh::AddPropertyGroup(g.set, 1, 20.0);  // 7
  g.Of(0)[3] = 5;
  g.Of(1)[1] = 6;
  g.Of(1)[2] = 7;
  g.Of(1)[9] = 7;
  MeshPropertySet before = g.set;
  // Groups 0 and 4 are the ends of the background range, 8 is one past the last of the eight
  // groups, and -1 is below them all. Each request must leave the set untouched.
  for (int group : {0, 4, 8, -1}) {
    modMesh::RemovePropertyGroup(g.set, group);
    EXPECT_EQ(g.set, before) << group;
  }
  // Removing 6 closes the gap: element 1 falls back to background 1, former group 7 becomes 6, and
  // group 5, below the gap, keeps its number.
  modMesh::RemovePropertyGroup(g.set, 6);
  EXPECT_EQ(g.set.NumGroups, 7);
  EXPECT_EQ(g.Of(1)[1], 1);  // back to the thickness background
  EXPECT_EQ(g.Of(1)[2], 6);  // the former group 7
  EXPECT_EQ(g.Of(1)[9], 6);
  EXPECT_EQ(g.Of(0)[3], 5);
  // Type and value move down together with the number, so slot 6 now describes the former group 7.
  EXPECT_EQ(g.set.GroupType[6], 1);
  EXPECT_EQ(g.set.GroupValue[6], 20.0);

  // The file written and read back gives the same assignment.
  testing_support::ScratchFolder folder{false};
  const fs::path file = folder.path() / "sub.ftq";
  ASSERT_TRUE(modMesh::WriteFTQFile(g.t.st, file, g.mesh, g.set, 0.5));
  MeshPropertySet read;
  // Starts at a value other than the one written, so the 0.5 below can only come from the file.
  double weight = 0.0;
  modMesh::ReadFTQFile(g.t.st, file, g.mesh, read, weight);
  EXPECT_EQ(weight, 0.5);
  EXPECT_EQ(read, g.set);
}

TEST(MeshGroups, ThePropertyFileLayout) {
  Groups g;
  // Fractions are written without a leading zero, and porosity comes before base although its type
  // number is higher.
  EXPECT_EQ(modMesh::FTQFileText(g.set, 0.5),
            "NumElems 24\nTimeWeight .5\nBackgroundCond 12\nBackgroundThickness 30\nBackgroundPorosity .25\n"
            "BackgroundBase -4\nBackgroundStorage 0\n");
  modMesh::AddPropertyGroup(g.set, 3, 0.3);
  // 23 members give two full lines of ten and a last line of three. Element 23 stays in the
  // background and is not listed.
  for (int e = 0; e < 23; ++e) g.Of(3)[static_cast<std::size_t>(e)] = 5;
  const std::string text = modMesh::FTQFileText(g.set, 0.5);
  EXPECT_NE(text.find("ElementPoroGroup .3\n 0 1 2 3 4 5 6 7 8 9\n 10 11 12 13 14 15 16 17 18 19\n 20 21 22\n&\n"),
            std::string::npos)
      << text;
}

TEST(MeshGroups, ReadingChecksTheElementCountAndSkipsStrayNumbers) {
  Groups g;
  testing_support::ScratchFolder folder{false};
  const fs::path file = folder.path() / "sub.ftq";
  // With 24 elements the valid numbers are 0 to 23, so 99 and -1 are dropped. The blank line does
  // not end the list, since 5 after it still counts.
  writeFile(file, "NumElems 24\n\nComment here\nBackgroundCond 3\nElementCondGroup 7\n 1 2 99 -1 x 3.6\n\n 5\n&\n");
  MeshPropertySet read;
  double weight = 0.0;
  modMesh::ReadFTQFile(g.t.st, file, g.mesh, read, weight);
  EXPECT_EQ(read.GroupValue[0], 3.0);
  // Five backgrounds plus the one conductivity group, which therefore gets number 5.
  EXPECT_EQ(read.NumGroups, 6);
  std::set<int> members;
  for (int e = 0; e < 24; ++e)
    if (read.ElementGroup[0][static_cast<std::size_t>(e)] == 5) members.insert(e);
  EXPECT_EQ(members, (std::set<int>{0, 1, 2, 4, 5}));  // "x" counts as 0, 3.6 as 4
  EXPECT_TRUE(g.t.dialogs.Messages().empty());

  // The set from the first read is used again, so its conductivity of 3 has to give way to the
  // aquifer's 12 when the count is refused.
  writeFile(file, "NumElems 25\nBackgroundCond 3\n");
  modMesh::ReadFTQFile(g.t.st, file, g.mesh, read, weight);
  EXPECT_EQ(g.t.dialogs.Messages().back(), "ReadFTQFile: Incorrect number of elements");
  EXPECT_EQ(read.GroupValue[0], 12.0);  // the aquifer's, not the file's
  EXPECT_FALSE(modMesh::WriteFTQFile(g.t.st, file, g.mesh, read, 0.5));
  EXPECT_EQ(g.t.dialogs.Messages().back(),
            "Cannot write FTQ file - property arrays and triangular mesh do not have same number of elements");

  writeFile(file, "NumElems\n");
  modMesh::ReadFTQFile(g.t.st, file, g.mesh, read, weight);
  EXPECT_NE(g.t.dialogs.Messages().back().find("modMesh::ReadFTQFile"), std::string::npos);
  modMesh::ReadFTQFile(g.t.st, folder.path() / "none.ftq", g.mesh, read, weight);
  EXPECT_EQ(g.t.dialogs.Messages().back(), "File " + (folder.path() / "none.ftq").string() + " does not exist");
}

TEST(MeshGroups, APointJoinsTheGroupOfItsType) {
  Groups g;
  modMesh::AddPropertyGroup(g.set, 2, 1.0);
  int last = 0;
  const int e = modMesh::FindMeshElement(g.mesh, 2.1, 1.3, last);
  ASSERT_GE(e, 0);
  // No property type is passed. It follows from group 5 being of type 2, so only the base
  // assignment of the element changes.
  modMesh::SetElementGroupAtPoint(2.1, 1.3, g.set, g.mesh, 5, last);
  EXPECT_EQ(g.Of(2)[static_cast<std::size_t>(e)], 5);
  EXPECT_EQ(g.Of(0)[static_cast<std::size_t>(e)], 0);
  // No group, no element, or a mesh not loaded: nothing.
  const MeshPropertySet before = g.set;
  // Groups run from 0 to 5 here, so 6 is the first number that does not exist.
  modMesh::SetElementGroupAtPoint(2.1, 1.3, g.set, g.mesh, 6, last);
  modMesh::SetElementGroupAtPoint(-50.0, 1.3, g.set, g.mesh, 1, last);
  g.mesh.Loaded = false;
  modMesh::SetElementGroupAtPoint(2.1, 1.3, g.set, g.mesh, 1, last);
  EXPECT_EQ(g.set, before);
}

// The elements connected to the start across shared sides within one group, by a plain
// breadth-first walk.
std::set<int> Region(const MeshRecord& mesh, const std::vector<int>& groups, int start) {
  // The start is marked as seen before the walk, so a neighbour leading back to it does not queue
  // it again.
  std::set<int> seen{start};
  std::deque<int> queue{start};
  while (!queue.empty()) {
    const int e = queue.front();
    queue.pop_front();
    for (int n : mesh.Elements[static_cast<std::size_t>(e)].Neighbours) {
      // The range test must come first, because a negative neighbour would otherwise index the
      // group list.
      if (n < 0 || n >= mesh.NumElements || groups[static_cast<std::size_t>(n)] != groups[static_cast<std::size_t>(start)])
        continue;
      // The insertion succeeds only the first time, so an element enters the queue at most once
      // and the walk ends.
      if (seen.insert(n).second) queue.push_back(n);
    }
  }
  return seen;
}

TEST(MeshGroups, TheFillReachesExactlyTheConnectedRegionOfItsGroup) {
  doubles::TestState t;
  MeshRecord mesh = Mesh(250, 200, 1.0);  // 100,000 triangles
  MeshPropertySet set;
  modMesh::InitMeshProperties(t.st, set, mesh);
  // These become groups 5, 6 and 7. The patches use only 5 and 6, so a 7 found later was put there
  // by the fill.
  for (double v : {1.0, 2.0, 3.0}) modMesh::AddPropertyGroup(set, 0, v);
  // Random patches of groups 5 and 6 on the background.
  std::mt19937_64 random(2);
  std::uniform_int_distribution<int> pick(0, 9);
  auto& groups = set.ElementGroup[0];
  // About 40 percent go to group 5, a fifth of the rest (12 percent) to group 6, and 48 percent
  // stay in the background.
  for (int& g : groups) g = pick(random) < 4 ? 5 : (pick(random) < 2 ? 6 : 0);
  const double x = 125.3, y = 100.2;
  int last = 0;
  const int start = modMesh::FindMeshElement(mesh, x, y, last);
  ASSERT_GE(start, 0);
  // The expected region must be taken before the fill, which overwrites the group numbers the walk
  // compares.
  const std::set<int> region = Region(mesh, groups, start);
  const std::vector<int> before = groups;
  const std::vector<int> thickness = set.ElementGroup[1];
  t.map.ClearRecord();
  modMesh::FillGroupAtPoint(t.st, x, y, set, mesh, 7, last);
  for (int e = 0; e < mesh.NumElements; ++e) {
    const bool reached = region.count(e) != 0;
    ASSERT_EQ(groups[static_cast<std::size_t>(e)], reached ? 7 : before[static_cast<std::size_t>(e)]) << e;
    // The marks stay on the mesh after the fill, 1 for reached and 0 for the others.
    ASSERT_EQ(mesh.Elements[static_cast<std::size_t>(e)].FillMark, reached ? 1.0 : 0.0) << e;
  }
  EXPECT_EQ(set.ElementGroup[1], thickness);
  EXPECT_FALSE(t.map.primitives.empty());

  // A fill with the start's own group changes nothing but reaches the whole region.
  const std::vector<int> now = groups;
  const std::set<int> same = Region(mesh, groups, start);
  modMesh::FillGroupAtPoint(t.st, x, y, set, mesh, 7, last);
  EXPECT_EQ(groups, now);
  int marked = 0;
  for (const MeshElement& e : mesh.Elements) marked += e.FillMark == 1.0 ? 1 : 0;
  // A fill that took the target number as a sign of an element already done would stop at the
  // start. The marks show that it went on.
  EXPECT_EQ(marked, static_cast<int>(same.size()));
}

}  // namespace
}  // namespace korvane
