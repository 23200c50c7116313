// The mesh-generation block from the domain and the elements, the engine input of a generation
// run, and the run of a fake Ferrow engine to its process boundary.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>

#include "meshes/frmMeshGenerate.h"
#include "meshes/meshfiles.h"
#include "meshes/modAEMMeshGeneration.h"
#include "meshes/modMesh.h"
#include "model/modElementRecords.h"
#include "modelfile/modCreateInput.h"
#include "runs/frmEngine_ProgressInterface.h"
#include "runs/modExecuteEngineRun.h"
#include "scratch.h"
#include "rings.h"
#include "teststate.h"
#include "trimesh.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;
using testing_support::readFile;
using testing_support::writeFile;

// A closed ring whose last point repeats the first. The clockwise form replaces the coordinates of
// the ring from SquareRing, going up the left side first, and leaves the rest of the record as it
// was.
PolygonRecord Square(double x0, double y0, double side, bool clockwise = false) {
  PolygonRecord r = doubles::SquareRing(x0, y0, side);
  if (clockwise) {
    r.x = {x0, x0, x0 + side, x0 + side, x0};
    r.y = {y0, y0 + side, y0 + side, y0, y0};
  }
  return r;
}

// The inputs for making a block without running an engine. The settings are a separate record
// handed to the generator, not those stored in the model. The state reference is bound to the
// member before it, so the two must stay in this order.
struct Generation {
  doubles::TestState t;
  ModelState& st = t.st;
  MeshGenerationSettings g;
  Generation() {
    g.Boundary = Square(0, 0, 100);
    g.BoundaryDefined = true;
    // Appears in the block as 3003, on its third line.
    g.MaxNodes = 3000;
    g.ReferenceSpacing = 10.0;
    // With all seven factors at 1, an element gets the reference spacing of 10 until a test
    // changes the factor of its kind.
    for (int row = 0; row < 7; ++row) frmMeshGenerate::RelativeSpacing(g, row) = 1.0;
  }
  // The fifth argument is false for the real block and true for the preview. The block comes back
  // through the last one.
  std::string Block(bool discontinuous = false) {
    std::string block;
    EXPECT_TRUE(modAEMMeshGeneration::GenerateAEMMesh(st, g, discontinuous, "ConcMesh", false, &block));
    return block;
  }
  template <class Record>
  Record& Add(int type, ElementArray<Record>& array) {
    // The type decides which array grows and the returned index is used on the array passed in, so
    // the two arguments must name the same kind of element.
    return array[modElementRecords::AppendRecord(st, type)];
  }
};

// The lines of the block between its "&" lines: part 0 the nodes, part 1 the segments.
std::vector<std::vector<double>> Part(const std::string& block, int part) {
  // Expects exactly three lines ahead of the nodes. With an output switch on, the block has more
  // of them and the surplus would be read as rows, so blocks of that kind are compared as text
  // instead.
  std::istringstream in(block);
  std::string line;
  int ands = 0;
  int skip = 3;  // MeshGenerateOnly, MeshBoundaries, the count
  std::vector<std::vector<double>> rows;
  while (std::getline(in, line)) {
    if (skip-- > 0) continue;
    if (line == "&") {
      ++ands;
      continue;
    }
    if (ands != part) continue;
    std::istringstream words(line);
    // Rows differ in length: a straight segment has three numbers, a curved one has its radius as
    // a fourth. A test must know which it is reading before it takes the fourth.
    std::vector<double> row;
    double v = 0;
    while (words >> v) row.push_back(v);
    rows.push_back(row);
  }
  return rows;
}

TEST(MeshGeneration, TheDomainAloneIsOneClosedChain) {
  Generation f;
  // The ring has five points but four nodes are written, and the last segment, 3 to 0, closes the
  // chain. A node line is x, y, spacing and kind; a segment line is its two nodes and kind.
  EXPECT_EQ(f.Block(),
            "MeshGenerateOnly\nMeshBoundaries ConcMesh\n3003\n"
            " 0 0 10 1\n 100 0 10 1\n 100 100 10 1\n 0 100 10 1\n&\n"
            " 0 1  1\n 1 2  1\n 2 3  1\n 3 0  1\n&\n");
  // A clockwise boundary is written counter-clockwise; the output switches add their lines.
  f.g.Boundary = Square(0, 0, 100, true);
  f.st.model.Transport.Settings.MeshBNAOutput = true;
  f.st.model.Transport.Settings.MeshDXFOutput = true;
  const std::string block = f.Block();
  // Searching backwards from position 0 is a test of how the text begins. The four distinct points
  // appear in reverse, so the chain now starts at 100 0 and the ring's first point, 0 0, comes
  // last.
  EXPECT_EQ(block.rfind("MeshGenerateOnly\nMeshBNAOutputOn\nMeshDXFOutputOn\nMeshBoundaries ConcMesh\n3003\n"
                        " 100 0 10 1\n 100 100 10 1\n 0 100 10 1\n 0 0 10 1\n&\n",
                        0),
            0u)
      << block;
}

// The first river point lies about 0.07 from the well and is merged into its node at 50 50. That
// node is written with 7, between the well's 10 * 0.5 = 5 and the river's 10 * 1.1 = 11. The
// river's last point, at x = 120, lies outside the domain, so neither it nor a segment towards it
// is written. The well appears among the segments as 4 4, a node joined to itself.
TEST(MeshGeneration, ARiverNodeNearAWellUsesTheWellsNodeAndMeanSpacing) {
  Generation f;
  f.g.WellSpacing = 0.5;
  f.g.RiverSpacing = 1.1;
  WellRecord& w = f.Add(ElementType::Well, f.st.model.Wells);
  w.X = w.Y = 50.0;
  RiverRecord& river = f.Add(ElementType::River, f.st.model.Rivers);
  river.Line.x = {50.05, 70.0, 120.0};
  river.Line.y = {50.05, 70.0, 70.0};
  river.Line.nNodes = 3;
  EXPECT_EQ(f.Block(),
            "MeshGenerateOnly\nMeshBoundaries ConcMesh\n3003\n"
            " 0 0 10 1\n 100 0 10 1\n 100 100 10 1\n 0 100 10 1\n 50 50 7 1\n 70 70 11 1\n&\n"
            " 0 1  1\n 1 2  1\n 2 3  1\n 3 0  1\n 4 4  1\n 4 5  1\n&\n");
  // Disabled elements contribute nothing.
  w.Disabled = river.Disabled = true;
  // What remains are the four corners of the domain.
  EXPECT_EQ(Part(f.Block(), 0).size(), 4u);
}

// Conductivity 0 gives a clockwise chain of kind 3 with a radius of 12. Conductivity 5 gives a
// counter-clockwise chain of kind 1 with a radius of -12. Direction, kind and sign of the radius
// have to change together.
TEST(MeshGeneration, CirclesRunBySignOfTheirConductivity) {
  for (double k : {0.0, 5.0}) {
    SCOPED_TRACE(k);
    Generation f;
    f.g.InhomSpacing = 0.5;
    CircleElementRecord& c = f.Add(ElementType::CirInhom, f.st.model.CirInhoms);
    c.Circle = {50.0, 40.0, 12.0};
    c.Conductivity = k;
    const std::string block = f.Block();
    const auto nodes = Part(block, 0);
    const auto segments = Part(block, 1);
    // round(2 pi r / (E s)) + 1 nodes on the circle.
    const int n = static_cast<int>(std::lround(2 * 3.14159265359 * 12.0 / (10.0 * 0.5))) + 1;
    // The circumference is about 75.4 and the spacing 10 * 0.5 = 5, so the quotient of 15.08
    // rounds to 15 and gives 16 nodes. They follow the four corners of the domain.
    ASSERT_EQ(nodes.size(), 4u + n);
    double area = 0.0;
    for (int i = 0; i < n; ++i) {
      const auto& p = nodes[4 + static_cast<std::size_t>(i)];
      const auto& q = nodes[4 + static_cast<std::size_t>((i + 1) % n)];
      EXPECT_NEAR(std::hypot(p[0] - 50.0, p[1] - 40.0), 12.0, 1e-4);
      // Adds up twice the signed area of the polygon, which is negative when its nodes run
      // clockwise.
      area += p[0] * q[1] - q[0] * p[1];
    }
    EXPECT_EQ(area < 0.0, k == 0.0);  // clockwise for an impermeable circle
    ASSERT_EQ(segments.size(), 4u + n);
    for (int i = 0; i < n; ++i) {
      const auto& s = segments[4 + static_cast<std::size_t>(i)];
      EXPECT_EQ(s[2], k == 0.0 ? 3 : 1);
      EXPECT_EQ(s[3], k == 0.0 ? 12.0 : -12.0);
    }
    EXPECT_EQ(segments.back()[1], 4);  // closed back to its first node
  }
}

TEST(MeshGeneration, EllipseNodesLieOnTheEllipse) {
  Generation f;
  EllInhomRecord& e = f.Add(ElementType::EllInhom, f.st.model.EllInhoms);
  // Centre, rotation in radians, then the half axes 30 and 12.
  e.Ellipse = {50.0, 50.0, 0.3, 30.0, 12.0};
  e.Conductivity = 2.0;
  const auto nodes = Part(f.Block(), 0);
  // Without nodes beyond the corners the loop below would check nothing and still pass.
  ASSERT_GT(nodes.size(), 10u);
  for (std::size_t i = 4; i < nodes.size(); ++i) {
    const double dx = nodes[i][0] - 50.0, dy = nodes[i][1] - 50.0;
    // Turns the offset back by the rotation, so that u runs along the long axis and v along the
    // short one.
    const double u = dx * std::cos(0.3) + dy * std::sin(0.3), v = -dx * std::sin(0.3) + dy * std::cos(0.3);
    EXPECT_NEAR(u * u / 900.0 + v * v / 144.0, 1.0, 3e-5) << i;
  }
  // The segments carry the local radius of curvature times -1 (a conductive ellipse): between
  // b^2 / a and a^2 / b.
  for (const auto& s : Part(f.Block(), 1)) {
    // Edges of the domain are straight and have no fourth number, so they must be skipped before
    // the radius is read.
    if (s[0] < 4) continue;
    // The limits are 900 / 12 = 75, at the ends of the short axis, and 144 / 30 = 4.8, at the ends
    // of the long one.
    EXPECT_LE(-s[3], 900.0 / 12.0 + 1e-9);
    EXPECT_GE(-s[3], 144.0 / 30.0 - 1e-9);
  }
}

TEST(MeshGeneration, ASegmentReachedByTwoChainsIsWrittenOnce) {
  Generation f;
  LakeRecord& lake = f.Add(ElementType::Lake, f.st.model.Lakes);
  lake.Outline = Square(20, 20, 20);
  RiverRecord& river = f.Add(ElementType::River, f.st.model.Rivers);
  // Runs from 20 20 to 40 20, exactly along the lower edge of the lake.
  river.Line.x = {20.0, 40.0};
  river.Line.y = {20.0, 20.0};
  river.Line.nNodes = 2;
  const std::string block = f.Block();
  const auto nodes = Part(block, 0);
  const auto segments = Part(block, 1);
  EXPECT_EQ(nodes.size(), 8u);     // the river's two nodes are the lake's
  EXPECT_EQ(segments.size(), 8u);  // the river's segment is a lake edge
  // Compares the segments as unordered pairs, so 4 5 and 5 4 count as the same segment.
  for (std::size_t i = 0; i < segments.size(); ++i)
    for (std::size_t j = i + 1; j < segments.size(); ++j)
      EXPECT_FALSE(std::min(segments[i][0], segments[i][1]) == std::min(segments[j][0], segments[j][1]) &&
                   std::max(segments[i][0], segments[i][1]) == std::max(segments[j][0], segments[j][1]));
}

// Of the four combinations only conductivity 0.1 with the discontinuous option gives kind 2. A
// conductivity equal to the aquifer's 1.0 is not less, so it stays at kind 1.
TEST(MeshGeneration, ThinInhomogeneitiesAreBarriersOnlyWhenLessConductive) {
  for (double k : {0.1, 1.0}) {
    for (bool discontinuous : {false, true}) {
      Generation f;
      f.st.model.Aquifer.Conductivity = 1.0;
      ThinInhomRecord& thin = f.Add(ElementType::ThinInhom, f.st.model.ThinInhoms);
      thin.Line.x = {30.0, 60.0};
      thin.Line.y = {50.0, 50.0};
      thin.Line.nNodes = 2;
      thin.Conductivity = k;
      const std::string block = f.Block(discontinuous);
      const int kind = k < 1.0 && discontinuous ? 2 : 1;
      // Index 4 is the first entry after the four corners or edges of the domain. The node and the
      // segment must carry the same kind.
      EXPECT_EQ(Part(block, 0)[4][3], kind);
      EXPECT_EQ(Part(block, 1)[4][2], kind);
    }
  }
}

TEST(MeshGeneration, WithoutABoundaryNothingIsMade) {
  Generation f;
  // The ring itself stays in the settings, so the flag alone decides.
  f.g.BoundaryDefined = false;
  std::string block = "untouched";
  EXPECT_FALSE(modAEMMeshGeneration::GenerateAEMMesh(f.st, f.g, false, "ConcMesh", false, &block));
  EXPECT_EQ(block, "untouched");
  EXPECT_EQ(f.t.dialogs.Messages(), (std::vector<std::string>{"Cannot generate mesh: boundaries must be specified first"}));
}

TEST(MeshGeneration, ThePreviewListsTheRequest) {
  Generation f;
  f.g.Boundary = Square(10, 10, 80);
  // A preview needs no block to write to. It shows the request as a message and draws it on the
  // map.
  EXPECT_TRUE(modAEMMeshGeneration::GenerateAEMMesh(f.st, f.g, false, "ConcMesh", true, nullptr));
  // The preview has its own layout: nodes are numbered, the name is generatedmesh whatever name
  // was passed, and straight segments end in a radius of 0.
  EXPECT_EQ(f.t.dialogs.Messages().at(0),
            "NumChains: 1\r\nRepeated nodes: 0\r\nMeshBoundaries generatedmesh\r\n0: 10. 10. 10. 1\r\n1: 90. 10. 10. 1\r\n"
            "2: 90. 90. 10. 1\r\n3: 10. 90. 10. 1\r\n&\r\n0 1  1 0\r\n1 2  1 0\r\n2 3  1 0\r\n3 0  1 0\r\n&");
  // Nodes labelled and segments ticked on the map.
  EXPECT_EQ(f.t.map.Prints().size(), 4u);
}

// A model folder with the programs, and the real mesh module in place of the recording one.
class ProgressWindow : public frmEngine_ProgressInterface {
 public:
  // Kept as a count so that a run shown twice is noticed too.
  int shown = 0;
  void ShowRun(platform::RunningProgram*) override { ++shown; }
};

// A model folder, a program folder and the real mesh files, wired together for a whole run. The
// members depend on their order: the state reference needs the test state, and the mesh files need
// that reference.
struct RunFixture {
  testing_support::ScratchFolder folder{false};
  testing_support::ScratchFolder programs{false};
  doubles::TestState t;
  State& st = t.st;
  MeshFiles files{st, st.meshes};
  ProgressWindow progress;
  RunFixture() {
    ModelRecord model;
    model.Name = "Meshing";
    model.Location = folder.path().string();
    st.workspace.Models.push_back(model);
    st.workspace.CurrentModelIndex = 0;
    st.workspace.ModelDirectory = folder.path();
    st.windows.meshFiles = &files;
    st.model.AquiferEdited = true;
    st.workspace.TovelFolder = st.workspace.FerrowFolder = programs.path();
    // The programs have to exist where the settings point, but their content does not matter: the
    // recording shell calls the test's own function in place of a program.
    for (const char* name : {"tovel", "FerrowBrantle.exe"}) writeFile(programs.path() / name, "#!/bin/sh\n");
    // Here the settings go into the model, because the form takes them from there and not from an
    // argument.
    st.model.Transport.Mesh.Boundary = Square(0, 0, 100);
    st.model.Transport.Mesh.BoundaryDefined = true;
    st.model.Transport.Mesh.MaxNodes = 3000;
  }
  // The returned function holds a pointer to this fixture, so it must not be used after the
  // fixture is gone.
  frmMeshGenerate::RunCall Runner() {
    return [this](bool solve, bool grid, bool track, bool transport, bool moment) {
      modExecuteEngine::ExecuteEngine(st, {&st.checkInput, &progress}, solve, grid, track, transport, moment);
    };
  }
};

TEST(MeshGenerationRun, TheFakeEngineFindsOnlyTheBlockAndItsMeshIsLoaded) {
  RunFixture f;
  WellRecord& w = f.st.model.Wells[modElementRecords::AppendRecord(f.st, ElementType::Well)];
  w.X = w.Y = 40.0;
  std::string input;
  // The fake Ferrow engine: it reads the input and writes the mesh, its protocol and the end.
  f.t.shell.onStart = [&](const doubles::RecordingShell::Watched& run) {
    // Read at the moment the engine starts, which shows that the input was complete by then.
    input = readFile(run.folder / "tovel.dat");
    writeFile(run.folder / "ConcMesh.ftm", testing_support::MakeTriMesh(10, 10, 10.0, 0.0, 0.0, 0.2, 3).Ftm());
    writeFile(run.folder / "debug.out", " 1\n");
    writeFile(run.folder / "progress.out", "finished\n");
  };
  // Chooses which mesh the form works on, so it has to come before the form is loaded and the run
  // is started.
  frmMeshGenerate::SetMeshInformation(f.st, f.st.meshes, frmMeshGenerate::kTransportMesh, "", 0);
  frmMeshGenerate::Load(f.st, f.st.meshes);
  bool closed = false;
  // The limit and the spacing arrive as the text of the form's fields. They show up in the input
  // as 3003 and as the 10 on the well's node line.
  ASSERT_TRUE(frmMeshGenerate::Generate(f.st, f.st.meshes, "3000", "10", false, [&] { closed = true; }, f.Runner()));
  EXPECT_TRUE(closed);
  ASSERT_EQ(f.t.shell.watched.size(), 1u);
  EXPECT_EQ(f.t.shell.watched[0].program, f.programs.path() / "FerrowBrantle.exe");
  EXPECT_EQ(f.t.shell.watched[0].folder, f.folder.path());
  EXPECT_EQ(f.progress.shown, 1);
  // The input: the header tags, the global lines, then only the block.
  EXPECT_EQ(input.rfind("* ", 0), 0u);
  // The line breaks on both sides make the search match whole lines.
  const auto formatted = input.find("\nFormatted\n");
  const auto block = input.find("\nMeshGenerateOnly\nMeshBoundaries ConcMesh\n3003\n");
  ASSERT_NE(formatted, std::string::npos);
  ASSERT_NE(block, std::string::npos);
  EXPECT_LT(formatted, block);
  // The well must reach the engine as a mesh node only, not as an element of a flow model.
  EXPECT_EQ(input.find("StartElements"), std::string::npos);
  EXPECT_NE(input.find("\n 40 40 10 1\n"), std::string::npos);
  // The block is the last thing in the input, so nothing may follow its closing line.
  EXPECT_EQ(input.substr(input.size() - 3), "\n&\n");
  // No copy under the model's name.
  EXPECT_FALSE(fs::exists(f.folder.path() / "Meshing.fwl"));
  EXPECT_EQ(f.st.model.Solution.Engine, Engine::Ferrow);
  // The mode belongs to the run alone and must be off again afterwards.
  EXPECT_FALSE(f.st.model.Solution.MeshGenerationMode);
  EXPECT_TRUE(f.st.model.TransportMesh.Loaded);
  // The fake engine's 10 by 10 cells, two triangles each.
  EXPECT_EQ(f.st.model.TransportMesh.NumElements, 200);
  EXPECT_EQ(f.st.model.Transport.Settings.TransportDiscretisation, TransportDiscretisation::Mesh);
}

TEST(MeshGenerationRun, ARequestThatStopsLeavesTheInputAndStartsNoEngine) {
  RunFixture f;
  // Stands for the input of an earlier run, which a stopped request must not overwrite.
  writeFile(f.folder.path() / "tovel.dat", "the last input\n");
  f.st.model.Transport.Mesh.BoundaryDefined = false;
  frmMeshGenerate::SetMeshInformation(f.st, f.st.meshes, frmMeshGenerate::kTransportMesh, "", 0);
  frmMeshGenerate::Generate(f.st, f.st.meshes, "3000", "10", false, {}, f.Runner());
  EXPECT_TRUE(f.t.shell.watched.empty());
  EXPECT_EQ(readFile(f.folder.path() / "tovel.dat"), "the last input\n");
  const auto shown = f.t.dialogs.Messages();
  EXPECT_NE(std::find(shown.begin(), shown.end(), "Cannot generate mesh: boundaries must be specified first"), shown.end());
  EXPECT_FALSE(f.st.model.TransportMesh.Loaded);
}

TEST(MeshGenerationRun, ASubmodelsMeshGoesToThatSubmodelWithFreshGroups) {
  RunFixture f;
  for (int k = 0; k < 2; ++k) {
    const int i = modElementRecords::CreateElem(f.st, ElementType::FESubModel);
    // The squares start at x = 10 and x = 50. The mesh written below starts at 50 10 and spans 30
    // each way, so it fits the second submodel.
    f.st.model.FESubModels[i].Generation.Boundary = Square(10.0 + 40 * k, 10, 30);
    f.st.model.FESubModels[i].Generation.BoundaryDefined = true;
  }
  f.t.shell.onStart = [&](const doubles::RecordingShell::Watched& run) {
    EXPECT_NE(readFile(run.folder / "tovel.dat").find("MeshBoundaries FESubmodel_2\n"), std::string::npos);
    writeFile(run.folder / "FESubmodel_2.ftm", testing_support::MakeTriMesh(3, 3, 10.0, 50.0, 10.0, 0.0, 3).Ftm());
  };
  // The pick on the map is another submodel: the mesh still goes to its owner.
  f.t.graphicsWindow.SetPickType(ElementType::FESubModel);
  f.t.graphicsWindow.SetPickInd(0);
  // The name decides the file that is written and read, and the index 1 the submodel that receives
  // the mesh.
  frmMeshGenerate::SetMeshInformation(f.st, f.st.meshes, frmMeshGenerate::kSubModelMesh, "FESubmodel_2", 1);
  ASSERT_TRUE(frmMeshGenerate::Generate(f.st, f.st.meshes, "500", "5", false, {}, f.Runner()));
  EXPECT_FALSE(f.st.model.FESubModels[0].Mesh.Loaded);
  const FESubModelRecord& second = f.st.model.FESubModels[1];
  EXPECT_TRUE(second.Mesh.Loaded);
  EXPECT_EQ(second.Properties.NumGroups, 5);
  // 3 by 3 cells of two triangles. The properties must be sized to the new mesh, or they would not
  // match its elements.
  EXPECT_EQ(second.Properties.NumElements, 18);
  // The limit typed into the form is stored with the submodel it was meant for.
  EXPECT_EQ(second.Generation.MaxNodes, 500);
}

}  // namespace
}  // namespace korvane
