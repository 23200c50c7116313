// The logic of the mesh-generation dialog and of the submodel property editor, and the
// properties of mesh elements taken from the flow elements.
#include <gtest/gtest.h>

#include <set>

#include "meshes/frmMeshGenerate.h"
#include "meshes/frmMeshPropEdit.h"
#include "meshes/modAEMMeshGeneration.h"
#include "meshes/modMesh.h"
#include "model/modEditElementsDelete.h"
#include "model/modElementRecords.h"
#include "rings.h"
#include "teststate.h"
#include "trimesh.h"

namespace korvane {
namespace {

// Checks, without windows, the mesh-generation dialog, the property editor of submodels and the
// transfer of flow-element properties to a mesh. For the dialog, SetMeshInformation chooses the
// mesh that owns the settings, Load brings them into the generation state, and Generate or Close
// hands them back to the owner. The editor acts on the submodel, property type and group held in
// the propEdit state. Groups 0 to 4 are the backgrounds, one for each property type, and groups
// added by the user follow from 5 on.
struct Dialog {
  doubles::TestState t;
  ModelState& st = t.st;
  MeshesState& ms = t.st.meshes;
  int runs = 0;
  // Counts the runs in place of generating a mesh. The lambda holds this object's address, so a
  // Dialog must not be copied or moved.
  frmMeshGenerate::RunCall run = [this](bool, bool, bool, bool, bool) { ++runs; };
  Dialog() {
    st.model.Transport.Mesh.Boundary = doubles::SquareRing(0, 0, 1000);
    st.model.Transport.Mesh.MaxNodes = 3000;
    frmMeshGenerate::SetMeshInformation(st, ms, frmMeshGenerate::kTransportMesh, "", 0);
  }
};

TEST(MeshGenerateDialog, ANeverUsedMeshStartsAtOneAndAFortiethOfItsPerimeter) {
  Dialog d;
  const frmMeshGenerate::DialogValues v = frmMeshGenerate::Load(d.st, d.ms);
  // The sliders show percentages: 100 stands for a relative spacing of 1.
  EXPECT_EQ(v.sliders, (std::array<int, 7>{100, 100, 100, 100, 100, 100, 100}));
  EXPECT_FALSE(v.sourceZonesOn);
  EXPECT_FALSE(v.includeDiscontinuous);
  // The boundary is a square with sides of 1000, so its perimeter is 4000 and a fortieth of that
  // is 100.
  EXPECT_EQ(v.referenceSpacing, "100");
  EXPECT_EQ(v.maxNodes, "3000");
  EXPECT_EQ(d.ms.generation.MeshName, "ConcMesh");
  EXPECT_TRUE(d.ms.generation.MeshInfoSet);
}

TEST(MeshGenerateDialog, ASliderAtZeroIsRefusedAndSetToTen) {
  Dialog d;
  frmMeshGenerate::Load(d.st, d.ms);
  int value = 0;
  // The value is passed by reference, so the handler can move the slider itself: 0 comes back as
  // 10 and is stored as 0.1. Index 3 is the lake spacing and index 0, used below, the river
  // spacing.
  frmMeshGenerate::SliderMoved(d.st, d.ms, 3, value);
  EXPECT_EQ(value, 10);
  EXPECT_EQ(d.ms.generation.Current.LakeSpacing, 0.1);
  EXPECT_EQ(d.t.dialogs.Messages(), (std::vector<std::string>{"A relative spacing of zero is not allowed."}));
  value = 150;
  frmMeshGenerate::SliderMoved(d.st, d.ms, 0, value);
  EXPECT_EQ(d.ms.generation.Current.RiverSpacing, 1.5);
  // Closing without generating keeps the slider's spacings with the owner.
  frmMeshGenerate::Close(d.st, d.ms);
  EXPECT_EQ(d.st.model.Transport.Mesh.RiverSpacing, 1.5);
  // Closing ends the dialog's hold on the mesh, so SetMeshInformation has to be called again
  // before another opening.
  EXPECT_FALSE(d.ms.generation.MeshInfoSet);
}

TEST(MeshGenerateDialog, BadSpacingsAreCorrectedInOrderAndTheRunGoesOn) {
  Dialog d;
  frmMeshGenerate::Load(d.st, d.ms);
  // Both values are written straight into the state, one too large and one negative. A bad spacing
  // is set back to 1 and not to the nearest limit, as the river's 2.5 shows below.
  d.ms.generation.Current.RiverSpacing = 2.5;
  d.ms.generation.Current.WellSpacing = -1.0;
  bool closed = false;
  EXPECT_TRUE(frmMeshGenerate::Generate(d.st, d.ms, "3000", "100", true, [&] { closed = true; }, d.run));
  EXPECT_TRUE(closed);
  EXPECT_EQ(d.runs, 1);
  const auto shown = d.t.dialogs.Messages();
  // More messages may follow the two corrections, so only a minimum is asserted before the first
  // two are read.
  ASSERT_GE(shown.size(), 2u);
  EXPECT_EQ(shown[0], "Bad River Boundary spacing. Will automatically correct");
  EXPECT_EQ(shown[1], "Bad Well Boundary spacing. Will automatically correct");
  EXPECT_EQ(d.st.model.Transport.Mesh.RiverSpacing, 1.0);
  EXPECT_EQ(d.st.model.Solution.Engine, Engine::Ferrow);
  EXPECT_FALSE(d.st.model.Solution.MeshGenerationMode);
  // The discontinuous box was ticked for this run; the next opening shows it unticked.
  EXPECT_TRUE(d.ms.generation.IncludeDiscontinuous);
  frmMeshGenerate::SetMeshInformation(d.st, d.ms, frmMeshGenerate::kTransportMesh, "", 0);
  EXPECT_FALSE(frmMeshGenerate::Load(d.st, d.ms).includeDiscontinuous);
}

TEST(MeshGenerateDialog, NonPositiveNodesOrSpacingKeepTheDialogOpen) {
  struct Case {
    const char* nodes;
    const char* spacing;
    const char* message;
  };
  for (const Case& c : {Case{"0", "10", "Please specify a maximum number of nodes greater than zero"},
                        Case{"abc", "10", "Please specify a maximum number of nodes greater than zero"},
                        Case{"3000", "-1", "Please specify a reference spacing greater than zero"}}) {
    // A new dialog for each case starts with no messages, so the one at index 0 belongs to this
    // case.
    Dialog d;
    bool closed = false;
    EXPECT_FALSE(frmMeshGenerate::Generate(d.st, d.ms, c.nodes, c.spacing, false, [&] { closed = true; }, d.run));
    // Preview applies the same checks to the texts as Generate and must not close the dialog
    // either.
    EXPECT_FALSE(frmMeshGenerate::Preview(d.st, d.ms, c.nodes, c.spacing, [&] { closed = true; }));
    EXPECT_FALSE(closed);
    EXPECT_EQ(d.runs, 0);
    EXPECT_EQ(d.t.dialogs.Messages().at(0), c.message);
  }
}

TEST(MeshGenerateDialog, AnotherMeshTypeIsRefused) {
  Dialog d;
  frmMeshGenerate::SetMeshInformation(d.st, d.ms, 12, "x", 0);
  // Setting an unknown type gives two messages, the second with the number, while returning it
  // gives one.
  frmMeshGenerate::ReturnMeshInformation(d.st, d.ms, 12, 0);
  EXPECT_EQ(d.t.dialogs.Messages(),
            (std::vector<std::string>{"frmMeshGenerate::SetMeshInformation: not a valid mesh type", "GenMeshType: 12",
                                      "frmMeshGenerate::ReturnMeshInformation: not a valid mesh type"}));
}

struct Editor {
  doubles::TestState t;
  ModelState& st = t.st;
  MeshPropEditState& e = t.st.meshes.propEdit;
  // Adds a submodel and makes it the edited one. The result is its index in FESubModels, which
  // shifts when an earlier submodel is deleted.
  int Create() {
    const int i = modElementRecords::CreateElem(st, ElementType::FESubModel);
    e.SubModel = i;
    return i;
  }
  // Gives submodel i a mesh of 6 by 4 cells, two triangles in each, so 48 elements. The properties
  // are set up after the parse because they hold one group number per element. The function
  // returns void because the ASSERT macros require it.
  void GiveMesh(int i) {
    FESubModelRecord& s = st.model.FESubModels[i];
    std::string message;
    ASSERT_TRUE(modMesh::ParseMeshFTM(testing_support::MakeTriMesh(6, 4, 5.0, 0.0, 0.0, 0.1, 9).Ftm(), s.Mesh, message));
    modMesh::InitMeshProperties(st, s.Properties, s.Mesh);
  }
  // Looks the set up at each call, so it follows a change of SubModel.
  MeshPropertySet& Set() { return st.model.FESubModels[e.SubModel].Properties; }
};

TEST(MeshPropEdit, SubmodelsTakeTheFirstUnusedNumber) {
  Editor f;
  f.Create();
  f.Create();
  EXPECT_EQ(f.st.model.FESubModels[f.Create()].Name, "FESubmodel_3");
  f.t.dialogs.QueueAnswer(platform::Answer::Yes);  // a submodel's deletion is always asked
  // Deleting index 0 moves the others down by one and frees number 1. Names are kept, so the next
  // number cannot be taken from the count: 2 + 1 would give FESubmodel_3 a second time.
  modEditElements::DeleteElement(f.st, ElementType::FESubModel, 0, false, true);
  ASSERT_EQ(f.st.model.FESubModels.Count(), 2);
  EXPECT_EQ(f.st.model.FESubModels[0].Name, "FESubmodel_2");
  EXPECT_EQ(f.st.model.FESubModels[1].Name, "FESubmodel_3");
  // A new one does not share the files of FESubmodel_3.
  EXPECT_EQ(f.st.model.FESubModels[f.Create()].Name, "FESubmodel_1");
}

TEST(MeshPropEdit, WithoutAMeshTheControlsWaitAndShowTheAquifer) {
  Editor f;
  f.st.model.Aquifer.Thickness = 42.0;
  f.Create();
  frmMeshPropEdit::Load(f.e);
  frmMeshPropEdit::SetPropertyType(f.e, 1);
  frmMeshPropEdit::Activate(f.st, f.e);
  const frmMeshPropEdit::Display d = frmMeshPropEdit::Refresh(f.st, f.e);
  EXPECT_FALSE(d.meshControlsEnabled);
  EXPECT_EQ(d.groupNumber, "---");
  // Without a mesh there is no background group to read, so the aquifer's thickness is shown for
  // property type 1.
  EXPECT_EQ(d.background, "42");
  EXPECT_EQ(d.name, "FESubmodel_1");
  EXPECT_EQ(d.addCaption, "Add New Thickness Group");
  EXPECT_TRUE(f.st.model.FESubModels[0].Generation.BoundaryDefined);
}

TEST(MeshPropEdit, ANewGroupTakesTheAquifersValueNotTheBackgrounds) {
  Editor f;
  f.st.model.Aquifer.Conductivity = 3.0;
  f.GiveMesh(f.Create());
  frmMeshPropEdit::Load(f.e);
  frmMeshPropEdit::Activate(f.st, f.e);
  // Changes the background group of type 0 alone. The aquifer keeps its 3, which is how the new
  // group's value shows where it came from.
  frmMeshPropEdit::SetBackgroundText(f.st, f.e, "5");
  EXPECT_EQ(f.Set().GroupValue[0], 5.0);
  frmMeshPropEdit::AddGroup(f.st, f.e);
  EXPECT_EQ(f.e.CurrentGroup, 5);
  EXPECT_EQ(f.Set().GroupValue[5], 3.0);
  const frmMeshPropEdit::Display d = frmMeshPropEdit::Refresh(f.st, f.e);
  // The number shown counts the user groups of the current type, so group 5, the first after the
  // five backgrounds, appears as 1.
  EXPECT_EQ(d.groupNumber, "1");
  EXPECT_TRUE(d.groupEnabled);
  EXPECT_EQ(d.value, "3");
  EXPECT_EQ(d.current, f.st.colours.MeshGroupColors[0][1]);
  // The number at the start of the text is taken and the unit after it ignored.
  frmMeshPropEdit::SetValueText(f.st, f.e, "8.5 m/d");
  EXPECT_EQ(f.Set().GroupValue[5], 8.5);
}

TEST(MeshPropEdit, RemovingABackgroundGroupRemovesNothing) {
  Editor f;
  f.GiveMesh(f.Create());
  frmMeshPropEdit::AddGroup(f.st, f.e);
  // Group 2 is a background, so the count stays at 6. Either way the last group ends up selected:
  // 5 after this refusal, and 4 once group 5 has been removed.
  f.e.CurrentGroup = 2;
  frmMeshPropEdit::RemoveGroup(f.st, f.e);
  EXPECT_EQ(f.Set().NumGroups, 6);
  EXPECT_EQ(f.e.CurrentGroup, 5);
  frmMeshPropEdit::RemoveGroup(f.st, f.e);
  EXPECT_EQ(f.Set().NumGroups, 5);
  EXPECT_EQ(f.e.CurrentGroup, 4);
}

TEST(MeshPropEdit, NextAndPreviousStepThroughTheGroupsOfTheType) {
  Editor f;
  f.GiveMesh(f.Create());
  // The three additions become groups 5, 6 and 7. Group 6 belongs to type 1, so stepping through
  // type 0 goes from 5 straight to 7, which is shown as number 2.
  modMesh::AddPropertyGroup(f.Set(), 0, 1.0);
  modMesh::AddPropertyGroup(f.Set(), 1, 2.0);
  modMesh::AddPropertyGroup(f.Set(), 0, 3.0);
  f.e.PropertyType = 0;
  f.e.CurrentGroup = 5;
  EXPECT_TRUE(frmMeshPropEdit::Refresh(f.st, f.e).nextEnabled);
  EXPECT_FALSE(frmMeshPropEdit::Refresh(f.st, f.e).previousEnabled);
  frmMeshPropEdit::NextGroup(f.st, f.e);
  EXPECT_EQ(f.e.CurrentGroup, 7);
  EXPECT_FALSE(frmMeshPropEdit::Refresh(f.st, f.e).nextEnabled);
  EXPECT_EQ(frmMeshPropEdit::Refresh(f.st, f.e).groupNumber, "2");
  frmMeshPropEdit::PreviousGroup(f.st, f.e);
  EXPECT_EQ(f.e.CurrentGroup, 5);
  EXPECT_FALSE(frmMeshPropEdit::Refresh(f.st, f.e).previousEnabled);
}

TEST(MeshPropEdit, RandomizePutsEveryElementIntoAGroupOfTheType) {
  Editor f;
  f.GiveMesh(f.Create());
  // Type 3 then has its background 3 and the groups 5 and 7, while group 6 belongs to type 0 and
  // must not be drawn.
  modMesh::AddPropertyGroup(f.Set(), 3, 0.1);
  modMesh::AddPropertyGroup(f.Set(), 0, 9.0);
  modMesh::AddPropertyGroup(f.Set(), 3, 0.2);
  f.e.PropertyType = 3;
  frmMeshPropEdit::Randomize(f.st, f.e);
  std::set<int> used(f.Set().ElementGroup[3].begin(), f.Set().ElementGroup[3].end());
  // The background takes part in the draw as well. With 48 elements and three groups, an even draw
  // that misses one of them is a matter of about one in a hundred million.
  EXPECT_EQ(used, (std::set<int>{3, 5, 7}));
  // The groups of the other types are not redrawn: type 0 keeps its background for the 48
  // elements.
  EXPECT_EQ(f.Set().ElementGroup[0], std::vector<int>(48, 0));
}

TEST(MeshPropEdit, ObtainingPropertiesAsksOnlyOverUserGroups) {
  Editor f;
  f.GiveMesh(f.Create());
  // With just the backgrounds present there is no user work to lose, so no question is asked.
  frmMeshPropEdit::ObtainPropertiesFromElements(f.st, f.e);
  EXPECT_TRUE(f.t.dialogs.Messages().empty());
  modMesh::AddPropertyGroup(f.Set(), 0, 9.0);
  f.Set().ElementGroup[0][4] = 5;
  // A full copy, so that the answer No can be shown to change nothing in the set.
  const MeshPropertySet before = f.Set();
  f.t.dialogs.QueueAnswer(platform::Answer::No);
  frmMeshPropEdit::ObtainPropertiesFromElements(f.st, f.e);
  EXPECT_EQ(f.t.dialogs.shown.back().title, "Generate Properties from Elements");
  EXPECT_EQ(f.Set(), before);
  f.t.dialogs.QueueAnswer(platform::Answer::Yes);
  frmMeshPropEdit::ObtainPropertiesFromElements(f.st, f.e);
  // No flow element covers the mesh here, so after Yes element 4 goes back from group 5 to the
  // background.
  EXPECT_EQ(f.Set().ElementGroup[0][4], 0);
}

TEST(MeshProperties, ElementsTakeTheGroupsOfTheValuesAtTheirCentroids) {
  doubles::TestState t;
  ModelState& st = t.st;
  st.model.Aquifer.Conductivity = 4.0;
  MeshRecord mesh;
  std::string message;
  // The mesh covers 100 by 100 with cells of 10, each split into two triangles, 200 elements in
  // all.
  ASSERT_TRUE(modMesh::ParseMeshFTM(testing_support::MakeTriMesh(10, 10, 10.0, 0.0, 0.0, 0.0, 1).Ftm(), mesh, message));
  // The two squares have sides of 30 and start at x = 0 and x = 60, so they do not touch. Their
  // values differ by 1e-10, which would show any merging of nearly equal values.
  for (double k : {7.0, 7.0000000001}) {
    PolyInhomRecord& inhom = st.model.PolyInhoms[modElementRecords::AppendRecord(st, ElementType::PolyInhom)];
    inhom.Polygon = doubles::SquareRing(k == 7.0 ? 0.0 : 60.0, 0.0, 30.0);
    inhom.Conductivity = k;
    // With the aquifer's own porosity the inhomogeneities differ from the background in
    // conductivity alone, so no porosity groups are expected.
    inhom.Porosity = st.model.Aquifer.Porosity;
  }
  MeshPropertySet set;
  modMesh::InitMeshProperties(st, set, mesh);
  modMesh::AddPropertyGroup(set, 4, 1e-4);
  // One element gets a user group of type 4, so that a transfer that reset this type would be
  // noticed.
  set.ElementGroup[4][17] = 5;
  modAEMMeshGeneration::AssignMeshPropertiesFromElements(st, set, mesh);
  // One group per inhomogeneity, however close their values; the background outside.
  ASSERT_EQ(set.NumGroups, 8);
  // The eight groups are the five backgrounds, the storage group 5 added above, and one for each
  // inhomogeneity, numbered 6 and 7 in the order the inhomogeneities were appended.
  EXPECT_EQ(set.GroupValue[6], 7.0);
  EXPECT_EQ(set.GroupValue[7], 7.0000000001);
  int inFirst = 0, inSecond = 0, outside = 0;
  for (int e = 0; e < mesh.NumElements; ++e) {
    const int g = set.ElementGroup[0][static_cast<std::size_t>(e)];
    // Each comparison counts as 0 or 1, so the three sums tally the elements by group.
    inFirst += g == 6;
    inSecond += g == 7;
    outside += g == 0;
    EXPECT_EQ(set.ElementGroup[1][static_cast<std::size_t>(e)], 1);
    EXPECT_EQ(set.ElementGroup[3][static_cast<std::size_t>(e)], 3);
  }
  // A square of 30 by 30 covers 9 cells, or 18 triangles. Centroids lie inside their cells, so
  // none falls on a polygon's edge and the counts do not depend on how an edge is treated.
  EXPECT_EQ(inFirst, 18);
  EXPECT_EQ(inSecond, 18);
  EXPECT_EQ(outside, 200 - 36);
  EXPECT_EQ(set.ElementGroup[4][17], 5);  // storage untouched
  const MeshPropertySet once = set;
  // A second transfer must give the same set, so the groups made by the first are not added again.
  modAEMMeshGeneration::AssignMeshPropertiesFromElements(st, set, mesh);
  EXPECT_EQ(set, once);
}

}  // namespace
}  // namespace korvane
