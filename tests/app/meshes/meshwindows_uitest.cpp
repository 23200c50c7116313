// The mesh windows on Qt: the generation dialog, the submodel property editor and the grid
// editor driven by clicks and keys, the mesh menu's commands, and (with KORVANE_PICTURES set)
// pictures of a mesh by its side codes, a painted submodel and the grid editor's hint lines.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

#include "geometry/modGeometryGridFrame.h"
#include "meshes/frmGridEditLines.h"
#include "meshes/meshcommands.h"
#include "meshes/modMesh.h"
#include "meshes/ui/meshwindows.h"
#include "model/modElementRecords.h"
#include "platform/ui/qtpicture.h"
#include "scratch.h"
#include "rings.h"
#include "teststate.h"
#include "qt/windowtests.h"
#include "trimesh.h"
#include "workspace/frmSettings_Colors.h"
#include "workspace/frm_MainMenu.h"

namespace korvane {
namespace {

using window_test::Type;

// Drives the mesh windows with real Qt clicks and typed text, then checks what arrives in the
// state, the recorded messages and the drawing double. The fixture registers the windows under
// their dialog names and replaces the engine run by a counter, so no process is started. A
// dialog's target, be it a mesh, a submodel index or a grid, is set through the registry before
// the window is loaded or shown. Pictures are written only when KORVANE_PICTURES names a folder,
// which is created if needed.
void SavePicture(const QImage& image, const char* name) {
  const QByteArray folder = qgetenv("KORVANE_PICTURES");
  if (folder.isEmpty()) return;
  QDir().mkpath(QString::fromUtf8(folder));
  image.save(QString::fromUtf8(folder) + "/" + name + ".png");
}

// The state comes first because the windows are built on it, and the run callback captures the
// fixture to reach its counter.
struct Windows : ::testing::Test {
  doubles::TestState ts;
  State& st = ts.st;
  int runs = 0;
  // The five switches of a run are ignored; a test sees only how often a run was asked for.
  MeshWindows windows{st, [this](bool, bool, bool, bool, bool) { ++runs; }};
  ElementDialogRegistry registry;
  Windows() {
    windows.RegisterWith(registry);
    // The state keeps a plain pointer to the registry. Both are members of the fixture, so they
    // last through the test body.
    st.windows.elementDialogs = &registry;
  }
  // Makes a submodel with 8 by 8 squares of two triangles, 128 elements in all. The properties are
  // initialised after the parse because they need the element count, and they take the aquifer's
  // values as they are at this moment.
  FESubModelRecord& SubModel() {
    const int i = modElementRecords::CreateElem(st, ElementType::FESubModel);
    FESubModelRecord& s = st.model.FESubModels[i];
    std::string message;
    EXPECT_TRUE(modMesh::ParseMeshFTM(testing_support::MakeTriMesh(8, 8, 10.0, 10.0, 10.0, 0.2, 4).Ftm(), s.Mesh, message));
    modMesh::InitMeshProperties(st, s.Properties, s.Mesh);
    // Eight squares of 10 starting at 10 span 80, so the boundary ring coincides with the edge of
    // the mesh.
    s.Generation.Boundary = doubles::SquareRing(10, 10, 80);
    s.Generation.BoundaryDefined = true;
    return s;
  }
};

TEST_F(Windows, TheGenerationDialogShowsTheSettingsAndRunsForTheMesh) {
  st.model.Transport.Mesh.Boundary = doubles::SquareRing(0, 0, 1000);
  st.model.Transport.Mesh.BoundaryDefined = true;
  st.model.Transport.Mesh.MaxNodes = 3000;
  registry.SetMeshInformation("ConcMesh", 605, 0);
  frmMeshGenerateWindow& w = windows.generation();
  w.Load();
  w.show();
  // The sliders show relative spacings in percent: 100 stands for 1.0, and 200 is stored as 2.0
  // below.
  for (int row = 0; row < 7; ++row) EXPECT_EQ(w.slider(row)->value(), 100) << row;
  EXPECT_EQ(w.txtReferenceSpacing()->text(), "100");
  EXPECT_FALSE(w.chkSourceOn()->isChecked());
  EXPECT_FALSE(w.slider(5)->isEnabled());
  // Zero is not accepted: the slider goes to 10 and a message tells the user. That is why the lake
  // spacing ends up as 0.1.
  w.slider(3)->setValue(0);
  EXPECT_EQ(w.slider(3)->value(), 10);
  EXPECT_EQ(ts.dialogs.Messages().back(), "A relative spacing of zero is not allowed.");
  w.slider(0)->setValue(200);
  // Slider 5 belongs to the source spacing and follows this check box, so it becomes usable only
  // after the click.
  QTest::mouseClick(w.chkSourceOn(), Qt::LeftButton);
  EXPECT_TRUE(w.slider(5)->isEnabled());
  // A node limit of zero must be refused before anything starts, so the dialog stays open and the
  // run counter stays at 0.
  Type(w.txtNumNodes(), "0");
  QTest::mouseClick(w.cmdOK(), Qt::LeftButton);
  EXPECT_EQ(ts.dialogs.Messages().back(), "Please specify a maximum number of nodes greater than zero");
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(runs, 0);
  Type(w.txtNumNodes(), "2500");
  QTest::mouseClick(w.cmdOK(), Qt::LeftButton);
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(w.isVisible());
  const MeshGenerationSettings& stored = st.model.Transport.Mesh;
  EXPECT_EQ(stored.MaxNodes, 2500);
  // Slider 3 at 10 divided by 100 gives 0.1, and slider 0 at 200 gives the river spacing of 2.0.
  EXPECT_EQ(stored.LakeSpacing, 0.1);
  EXPECT_EQ(stored.RiverSpacing, 2.0);
  EXPECT_TRUE(stored.UseSourceSpacing);
  EXPECT_EQ(st.model.Solution.Engine, Engine::Ferrow);
}

TEST_F(Windows, CancelKeepsTheSliders) {
  st.model.Transport.Mesh.Boundary = doubles::SquareRing(0, 0, 100);
  registry.SetMeshInformation("ConcMesh", 605, 0);
  frmMeshGenerateWindow& w = windows.generation();
  w.Load();
  w.show();
  // Cancel holds back only the run. The slider's 40 is still stored in the settings, as 0.4.
  w.slider(6)->setValue(40);
  QTest::mouseClick(w.cmdCancel(), Qt::LeftButton);
  EXPECT_EQ(st.model.Transport.Mesh.DomainSpacing, 0.4);
  EXPECT_EQ(runs, 0);
}

TEST_F(Windows, ThePropertyEditorEditsTheSubmodelsGroups) {
  // Has to be set before the submodel is made, since its background conductivity is taken from the
  // aquifer then. The new group below starts from the same 2.
  st.model.Aquifer.Conductivity = 2.0;
  SubModel();
  registry.SetDialogIndex("frmMeshPropEdit", 0);
  registry.ShowDialog("frmMeshPropEdit", false);
  frmMeshPropEditWindow& w = windows.propertyEditor();
  ASSERT_TRUE(w.isVisible());
  EXPECT_EQ(w.txtName()->text(), "FESubmodel_1");
  // The dashes stand for the background group, which has no number of its own in the editor.
  EXPECT_EQ(w.txtGroupNum()->text(), "---");
  EXPECT_EQ(w.lblPropType()->text(), "Conductivity [L/T]");
  QTest::mouseClick(w.button("cmdAddGroup"), Qt::LeftButton);
  // The editor counts groups within the property type, so the first conductivity group shows as 1
  // although it is number 5 in the set.
  EXPECT_EQ(w.txtGroupNum()->text(), "1");
  EXPECT_EQ(w.txtValue()->text(), "2");
  Type(w.txtValue(), "7.5");
  // The typed value goes straight into the set, with no confirming button in between.
  EXPECT_EQ(st.model.FESubModels[0].Properties.GroupValue[5], 7.5);
  Type(w.txtName(), "North pit");
  EXPECT_EQ(st.model.FESubModels[0].Name, "North pit");
  QTest::mouseClick(w.button("cmdDrawOnMesh"), Qt::LeftButton);  // no map attached: nothing
  w.SetMap(&ts.graphicsWindow);
  QTest::mouseClick(w.button("cmdDrawOnMesh"), Qt::LeftButton);
  // Fill is pressed while the drawing mode is already chosen, and the later choice wins: 22 is the
  // fill mode.
  QTest::mouseClick(w.button("cmdFillMesh"), Qt::LeftButton);
  EXPECT_EQ(ts.graphicsWindow.screenMode, 22);
  // Another type: the captions follow, the group buttons step within it.
  w.cmbPropType()->setCurrentIndex(3);
  // Setting the index from code does not send activated, which Qt reserves for a choice by the
  // user, so the signal is sent by hand.
  emit w.cmbPropType()->activated(3);
  EXPECT_EQ(w.lblPropType()->text(), "Porosity [-]");
  EXPECT_EQ(w.button("cmdAddGroup")->text(), "Add New Porosity Group");
  QTest::mouseClick(w.button("cmdAddGroup"), Qt::LeftButton);
  QTest::mouseClick(w.button("cmdAddGroup"), Qt::LeftButton);
  // The set numbers these two groups 6 and 7, but the count starts again within porosity, so the
  // second one shows as 2.
  EXPECT_EQ(w.txtGroupNum()->text(), "2");
  EXPECT_TRUE(w.button("cmdPrevGrp")->isEnabled());
  QTest::mouseClick(w.button("cmdPrevGrp"), Qt::LeftButton);
  EXPECT_EQ(w.txtGroupNum()->text(), "1");
  QTest::mouseClick(w.button("cmdRemoveGroup"), Qt::LeftButton);
  // Five backgrounds, one conductivity group and two porosity groups make 8, and one removal
  // leaves 7.
  EXPECT_EQ(st.model.FESubModels[0].Properties.NumGroups, 7);
  w.close();
}

TEST_F(Windows, WithoutAMeshTheEditorsMeshControlsAreDisabled) {
  modElementRecords::CreateElem(st, ElementType::FESubModel);
  registry.SetDialogIndex("frmMeshPropEdit", 0);
  registry.ShowDialog("frmMeshPropEdit", false);
  frmMeshPropEditWindow& w = windows.propertyEditor();
  EXPECT_FALSE(w.cmbPropType()->isEnabled());
  EXPECT_FALSE(w.button("cmdAddGroup")->isEnabled());
  // The button for a new mesh must stay usable, as it is the way out of having none.
  EXPECT_TRUE(w.button("cmdNewMesh")->isEnabled());
  // The background value is shown even though there are no elements to apply it to.
  EXPECT_EQ(w.txtBackground()->text(), "1");
  w.close();
}

TEST_F(Windows, TheGridEditorChoosesTheGridTheOperationAndPrompts) {
  GridFrame& g = st.model.Transport.Grid;
  g.isValid = true;
  // The counts are cells and the coordinates are lines, so 6 columns need 7 x values and 3 rows
  // need 4 y values.
  g.nx = 6;
  g.ny = 3;
  g.xs = {0, 10, 20, 30, 40, 50, 60};
  g.ys = {0, 10, 20, 30};
  registry.SetEditingGrid(1);
  registry.ShowDialog("frmGridEdit", false);
  frmGridEditWindow& w = windows.gridEditor();
  ASSERT_TRUE(w.isVisible());
  EXPECT_EQ(w.txtTarget()->text(), "Concentration Grid");
  // The labels hold rows, columns and cells in this order: 3, 6 and 3 times 6, which is 18.
  EXPECT_EQ(w.lblInformation(0)->text(), "3");
  EXPECT_EQ(w.lblInformation(1)->text(), "6");
  EXPECT_EQ(w.lblInformation(2)->text(), "18");
  QTest::mouseClick(w.optGridEditType(2), Qt::LeftButton);
  EXPECT_EQ(st.meshes.gridEdit.Operation, 2);
  QTest::mouseClick(w.optRowCol(1), Qt::LeftButton);
  EXPECT_EQ(st.meshes.gridEdit.Direction, frmGridEdit::kColumns);
  EXPECT_FALSE(w.picGrid()->pixmap().isNull());
  // The answer must be queued before the click, because the prompt opens and is answered during
  // it.
  ts.dialogs.QueueInput("12");
  QTest::mouseClick(w.cmdRowColChange(1), Qt::LeftButton);
  EXPECT_EQ(w.lblInformation(1)->text(), "12");
  // The extent from 0 to 60 is kept, so 12 columns are 5 wide and the second line moves from 10 to
  // 5.
  EXPECT_EQ(g.xs[1], 5.0);
  ts.dialogs.QueueInput("30");
  QTest::mouseClick(w.lblInformation(3), Qt::LeftButton);
  EXPECT_EQ(w.lblInformation(3)->text(), "30");
  w.close();
}

TEST_F(Windows, TheMeshMenuLoadsSavesExportsAndDisplays) {
  frm_MainMenu::LoadMenu(st);
  // Goes the way a user would: the row must exist and be reachable before it is chosen. A failed
  // assertion leaves only this lambda, not the test around it.
  const auto Choose = [this](const char* control) {
    const int row = frm_MainMenu::FindMenuRow(control);
    ASSERT_GE(row, 0) << control;
    ASSERT_TRUE(frm_MainMenu::IsMenuItemReachable(st, row)) << control;
    frm_MainMenu::ChooseMenuItem(st, row);
  };
  // The file is picked from a folder outside the model, so finding ConcMesh.ftm in the model
  // folder shows that loading copied it there.
  testing_support::ScratchFolder model{false}, elsewhere{false};
  st.workspace.ModelDirectory = model.path();
  ModelRecord record;
  record.Name = "Site";
  record.Location = model.path().string();
  st.workspace.Models.push_back(record);
  st.workspace.CurrentModelIndex = 0;
  const std::string ftm = testing_support::MakeTriMesh(3, 3, 10.0, 0.0, 0.0, 0.0, 1).Ftm();
  testing_support::writeFile(elsewhere.path() / "site.ftm", ftm);
  // The queued path answers the file dialog that the next menu command opens.
  ts.dialogs.QueueChoice((elsewhere.path() / "site.ftm").string());
  Choose("mnuLoadMesh");
  EXPECT_TRUE(st.model.TransportMesh.Loaded);
  EXPECT_EQ(testing_support::readFile(model.path() / "ConcMesh.ftm"), ftm);
  ts.dialogs.QueueChoice((elsewhere.path() / "copy.ftm").string());
  Choose("mnuSaveMeshAs");
  EXPECT_EQ(testing_support::readFile(elsewhere.path() / "copy.ftm"), ftm);
  Choose("mnuFEFlowExport");
  // Only the start of the export is compared. Both the file name and the title come from the model
  // record's name.
  EXPECT_EQ(testing_support::readFile(model.path() / "Site.fem").rfind("PROBLEM: Site (Generated by Korvane )\n", 0), 0u);
  // The mesh in memory and the discretisation are cleared, so the plot command has to bring both
  // back before it can draw lines.
  st.model.TransportMesh = MeshRecord{};
  st.model.Transport.Settings.TransportDiscretisation = TransportDiscretisation::None;
  ts.map.ClearRecord();
  Choose("mnuPlotMesh");
  EXPECT_EQ(st.model.Transport.Settings.TransportDiscretisation, TransportDiscretisation::Mesh);
  EXPECT_FALSE(ts.map.Lines().empty());
  bool grey = false;  // inner sides in the display's grey, boundary sides (code 1) green
  for (const auto& line : ts.map.Lines()) grey = grey || line.colour == RGB(225, 225, 225);
  EXPECT_TRUE(grey);
}

TEST_F(Windows, Pictures) {
  if (qgetenv("KORVANE_PICTURES").isEmpty()) GTEST_SKIP() << "pictures only on request (KORVANE_PICTURES)";
  frmSettings_Colors::SetDefaultColors(st);  // the group colours, as at start-up
  platform::QtPicture picture(600, 600);
  // The height is negative so that y grows upwards, as on the map. With 600 pixels for 100 units,
  // one unit is 6 pixels.
  picture.SetScale({0.0, 100.0, 100.0, -100.0});
  // Drawing goes to this local picture from here on. The last line puts the recording double back,
  // since the picture is gone when the test ends.
  st.graphics.targets[1] = &picture;
  // A mesh with boundary sides in the codes' colours and a curved side.
  std::string ftm = testing_support::MakeTriMesh(10, 10, 8.0, 10.0, 10.0, 0.25, 6).Ftm();
  MeshRecord mesh;
  std::string message;
  ASSERT_TRUE(modMesh::ParseMeshFTM(ftm, mesh, message));
  for (MeshSide& s : mesh.Sides) {
    const double y = (mesh.Nodes[s.Nodes[0]].Y + mesh.Nodes[s.Nodes[1]].Y) / 2;
    const double x = (mesh.Nodes[s.Nodes[0]].X + mesh.Nodes[s.Nodes[1]].X) / 2;
    // A side without a second element lies on the boundary. The mesh spans 10 to 90, so a midpoint
    // with y below 11 is on the south edge, above 89 on the north, and x below 11 on the west. The
    // east keeps code 0.
    if (s.Elements[1] < 0) s.BoundaryCode = y < 11 ? 1 : y > 89 ? 2 : x < 11 ? 3 : 0;
    // Sides are 8 long, so an arc through both ends needs a radius of at least 4; 6 gives a
    // clearly visible curve.
    if (s.Elements[1] < 0 && x > 89) s.Radius = 6.0;  // curved sides on the east
  }
  picture.Clear();
  modMesh::DrawMesh(st, mesh, RGB(0, 0, 200));
  SavePicture(picture.image(), "mesh-side-codes");
  // A painted submodel: three conductivity groups.
  FESubModelRecord& s = SubModel();
  for (double v : {5.0, 10.0, 20.0}) modMesh::AddPropertyGroup(s.Properties, 0, v);
  // The remainder by 40 makes bands of ten elements: 5 gives group 5 and 15 gives group 6. The
  // rest is group 7 below element 64 and background from there on, so element 30 gets 7 and
  // element 70 gets 0.
  for (int e = 0; e < s.Mesh.NumElements; ++e) s.Properties.ElementGroup[0][static_cast<std::size_t>(e)] = e % 40 < 10 ? 5 : e % 40 < 20 ? 6 : e < 64 ? 7 : 0;
  picture.Clear();
  modMesh::DrawMeshPropertyGroups(st, s.Mesh, s.Properties, 0, -1, true);
  SavePicture(picture.image(), "submodel-painted");
  // The grid editor's hint lines: a refine with a pending line, the cursor near another.
  GridFrame& g = st.model.Transport.Grid;
  g.isValid = true;
  // Eight cells each way need the nine lines given next.
  g.nx = g.ny = 8;
  g.xs = g.ys = {10, 20, 30, 40, 50, 60, 70, 80, 90};
  picture.Clear();
  modGeometry::PlotGridFrame(st, g, RGB(244, 202, 228), 14, 100, false);
  st.meshes.gridEdit = {1, 2, frmGridEdit::kColumns, frmGridEdit::kRefine};
  // The cursor at x 61 lies one unit from the grid line at 60, close enough to show the hint
  // beside an existing line.
  frmGridEdit::ShowGridEditOverlay(st, st.meshes.gridEdit, 61.0, 50.0);
  SavePicture(picture.image(), "grid-editor-hints");
  windows.gridEditor().Open();
  SavePicture(windows.gridEditor().grab().toImage(), "grid-editor-window");
  windows.gridEditor().close();
  registry.SetDialogIndex("frmMeshPropEdit", 0);
  registry.ShowDialog("frmMeshPropEdit", false);
  SavePicture(windows.propertyEditor().grab().toImage(), "property-editor-window");
  windows.propertyEditor().close();
  st.model.Transport.Mesh.Boundary = doubles::SquareRing(10, 10, 80);
  st.model.Transport.Mesh.MaxNodes = 3000;
  registry.SetMeshInformation("ConcMesh", 605, 0);
  windows.generation().Load();
  windows.generation().show();
  SavePicture(windows.generation().grab().toImage(), "generation-window");
  // Closes the dialog without asking for a run, which would otherwise only raise the counter.
  windows.generation().reject();
  st.graphics.targets[1] = &ts.map;
}

}  // namespace
}  // namespace korvane
