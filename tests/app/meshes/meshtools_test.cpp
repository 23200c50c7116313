// The map window's modes on the real tools: painting (21) and filling (22) a submodel's groups
// by clicks, grid editing (14) with its hint lines in the redraw, and the transport-mesh layer
// that reads ConcMesh.ftm again only when the file changed.
#include <gtest/gtest.h>

#include <thread>

#include "mapwindow/frm_GraphicsWindow.h"
#include "meshes/frmGridEditLines.h"
#include "meshes/frmMeshPropEdit.h"
#include "meshes/meshbackground.h"
#include "meshes/modMesh.h"
#include "model/modElementRecords.h"
#include "scratch.h"
#include "teststate.h"
#include "trimesh.h"

namespace korvane {
namespace {

struct MapTools : ::testing::Test {
  doubles::TestState ts;
  State& st = ts.st;
  GraphicsWindow map{ts.st};
  MeshPropEditTool paint{ts.st, ts.st.meshes};
  GridEditTool grid{ts.st, ts.st.meshes};
  MapTools() {
    st.windows.graphicsWindow = &map;
    map.Load();
    map.tools.meshPropEdit = &paint;
    map.tools.gridEdit = &grid;
  }
  FESubModelRecord& SubModel() {
    const int i = modElementRecords::CreateElem(st, ElementType::FESubModel);
    FESubModelRecord& s = st.model.FESubModels[i];
    std::string message;
    EXPECT_TRUE(modMesh::ParseMeshFTM(testing_support::MakeTriMesh(10, 10, 10.0, 0.0, 0.0, 0.0, 1).Ftm(), s.Mesh, message));
    modMesh::InitMeshProperties(st, s.Properties, s.Mesh);
    map.PickType = ElementType::FESubModel;
    map.PickIndex = i;
    return s;
  }
};

TEST_F(MapTools, PaintingPutsTheElementsUnderTheCursorIntoTheGroup) {
  FESubModelRecord& s = SubModel();
  modMesh::AddPropertyGroup(s.Properties, 1, 55.0);
  st.meshes.propEdit.CurrentGroup = 5;
  st.meshes.propEdit.PropertyType = 1;
  map.SetScreenmode(21);
  int last = 0;
  const int first = modMesh::FindMeshElement(s.Mesh, 12.0, 3.0, last);
  const int second = modMesh::FindMeshElement(s.Mesh, 27.0, 4.0, last);
  ts.map.ClearRecord();
  map.MapPress(1, 0, 12.0, 3.0);
  map.MapMove(1, 0, 27.0, 4.0);  // dragging with the left button paints on
  map.MapMove(0, 0, 55.0, 4.0);  // a move without a button does not
  const auto& thickness = s.Properties.ElementGroup[1];
  EXPECT_EQ(thickness[static_cast<std::size_t>(first)], 5);
  EXPECT_EQ(thickness[static_cast<std::size_t>(second)], 5);
  EXPECT_EQ(std::count(thickness.begin(), thickness.end(), 5), 2);
  // Each painted element is redrawn in its group's colour.
  const auto fills = ts.map.Fills();
  ASSERT_EQ(fills.size(), 2u);
  EXPECT_EQ(fills[0].brush.colour, st.colours.MeshGroupColors[1][1]);
  // The right button paints the background group of the chosen group's type.
  map.MapPress(2, 0, 12.0, 3.0);
  EXPECT_EQ(thickness[static_cast<std::size_t>(first)], 1);
}

TEST_F(MapTools, FillingFloodsTheConnectedRegionOfTheStartsGroup) {
  FESubModelRecord& s = SubModel();
  modMesh::AddPropertyGroup(s.Properties, 0, 5.0);  // 5
  modMesh::AddPropertyGroup(s.Properties, 0, 9.0);  // 6
  auto& k = s.Properties.ElementGroup[0];
  // A wall of group 5 along the column of squares 4 cuts the mesh in two.
  for (int e = 0; e < s.Mesh.NumElements; ++e) {
    const MeshElement& el = s.Mesh.Elements[static_cast<std::size_t>(e)];
    const double cx = (s.Mesh.Nodes[el.Nodes[0]].X + s.Mesh.Nodes[el.Nodes[1]].X + s.Mesh.Nodes[el.Nodes[2]].X) / 3;
    if (cx > 40 && cx < 50) k[static_cast<std::size_t>(e)] = 5;
  }
  st.meshes.propEdit.CurrentGroup = 6;
  map.SetScreenmode(22);
  map.PickIndex = 0;
  map.MapPress(1, 0, 13.0, 17.0);
  for (int e = 0; e < s.Mesh.NumElements; ++e) {
    const MeshElement& el = s.Mesh.Elements[static_cast<std::size_t>(e)];
    const double cx = (s.Mesh.Nodes[el.Nodes[0]].X + s.Mesh.Nodes[el.Nodes[1]].X + s.Mesh.Nodes[el.Nodes[2]].X) / 3;
    EXPECT_EQ(k[static_cast<std::size_t>(e)], cx < 40 ? 6 : cx < 50 ? 5 : 0) << e;
  }
}

TEST_F(MapTools, GridEditingClicksAndHintLinesGoThroughTheMap) {
  GridFrame& g = st.model.Transport.Grid;
  g.isValid = true;
  g.nx = g.ny = 4;
  g.xs = g.ys = {0, 20, 40, 60, 80};
  st.model.Transport.Settings.TransportDiscretisation = TransportDiscretisation::Grid;
  st.meshes.gridEdit.EditedGridType = 1;
  st.meshes.gridEdit.Direction = frmGridEdit::kColumns;
  map.SetScreenmode(14);
  map.GridEditAction = frmGridEdit::kAdd;
  st.meshes.gridEdit.Operation = frmGridEdit::kAdd;
  map.MapPress(1, 0, 30.0, 10.0);
  EXPECT_EQ(g.xs, (std::vector<double>{0, 20, 30, 40, 60, 80}));
  ts.map.ClearRecord();
  map.MapMove(0, 0, 50.0, 10.0);  // the redraw shows where an add would put its line
  bool hint = false;
  for (const auto& line : ts.map.Lines()) hint = hint || (line.colour == RGB(0, 255, 255) && line.x1 == 50.0);
  EXPECT_TRUE(hint);
}

TEST(MeshLayer, TheMeshFileIsReadAgainOnlyWhenItChanges) {
  testing_support::ScratchFolder folder{false};
  doubles::TestState ts;
  ts.st.workspace.ModelDirectory = folder.path();
  MeshBackground layer;
  layer.DrawTransportMesh(ts.st);
  EXPECT_EQ(layer.Reads(), 0);  // no file, no message
  EXPECT_TRUE(ts.dialogs.Messages().empty());
  const std::string small = testing_support::MakeTriMesh(2, 2, 10.0, 0.0, 0.0, 0.0, 1).Ftm();
  testing_support::writeFile(folder.path() / "ConcMesh.ftm", small);
  for (int k = 0; k < 3; ++k) layer.DrawTransportMesh(ts.st);
  EXPECT_EQ(layer.Reads(), 1);
  EXPECT_EQ(ts.st.model.TransportMesh.NumElements, 8);
  // Inner sides in the layer's blue, boundary sides (code 1) green.
  bool blue = false;
  for (const auto& line : ts.map.Lines()) blue = blue || line.colour == RGB(0, 0, 200);
  EXPECT_TRUE(blue);
  testing_support::writeFile(folder.path() / "ConcMesh.ftm", testing_support::MakeTriMesh(3, 2, 10.0, 0.0, 0.0, 0.0, 1).Ftm());
  layer.DrawTransportMesh(ts.st);
  EXPECT_EQ(layer.Reads(), 2);
  EXPECT_EQ(ts.st.model.TransportMesh.NumElements, 12);
  // A file that cannot be read is reported once, not at every redraw.
  testing_support::writeFile(folder.path() / "ConcMesh.ftm", "bad\n");
  for (int k = 0; k < 3; ++k) layer.DrawTransportMesh(ts.st);
  EXPECT_EQ(ts.dialogs.Messages().size(), 1u);
}

}  // namespace
}  // namespace korvane
