// Boreholes: the list operations, the new-borehole values, the strata edits of the window and
// its level column, and the measurement mode.
#include <gtest/gtest.h>

#include "editors/frmGMDatabaseInterface.h"
#include "model/elementtypes.h"
#include "recordingmlslice.h"
#include "teststate.h"
#include "xsection/frmObsBorehole.h"

namespace {

using korvane::BoreholeRecord;
using korvane::frmObsBoreholeForm;
using korvane::platform::Answer;
namespace bh = korvane::frmObsBorehole;

// Stands in for the media database window: an import either fills the caller's medium with one
// fixed set and returns true, or returns false and leaves it untouched. The call is counted before
// the refusal, so refused imports count too. The first conductivity is negative so that a test can
// see its sign dropped.
struct MediaChoice : korvane::frmGMDatabaseInterface {
  bool accept = true;
  int asked = 0;
  double ImportFromGMDB(double d, int) override { return d; }
  bool ImportAllFromGMDB(Medium& m) override {
    ++asked;
    if (!accept) return false;
    m = {"Silty clay", -0.02, 0.001, 0.45, 1e-4};
    return true;
  }
};

// The form is built from t.st, so t has to be declared before it. Members are destroyed in reverse
// order, which means the form goes before the column, the media and the state it was given.
struct Borehole : testing::Test {
  korvane::doubles::TestState t;
  korvane::doubles::RecordingMLSlice column;
  MediaChoice media;
  frmObsBoreholeForm form{t.st};
  Borehole() {
    t.st.workspace.Models.assign(1, korvane::ModelRecord{});
    t.st.workspace.Models[0].LengthUnit = 3;
    t.st.workspace.Models[0].TimeUnit = 2;
    t.st.workspace.CurrentModelIndex = 0;
    t.st.workspace.LengthUnit = 3;
    t.st.workspace.TimeUnit = 2;
    // Base 0 plus thickness 100 gives the surface of 100 that a new borehole is expected to take.
    t.st.model.Aquifer.BaseElevation = 0.0;
    t.st.model.Aquifer.Thickness = 100.0;
    t.st.model.Aquifer.Conductivity = 1.0;
    t.st.model.Aquifer.Porosity = 0.3;
    t.st.windows.mediaDatabase = &media;
    form.SetLevelColumn(&column);
  }
  // Looks the record up through the form's index at each call, so it follows whichever borehole
  // was opened last.
  BoreholeRecord& Hole() { return t.st.model.Boreholes[form.Index()]; }
  // A new borehole opened in the window.
  void OpenNew() {
    const int i = bh::CreateBorehole(t.st);
    t.st.model.Boreholes[i].X = 10.0;
    t.st.model.Boreholes[i].Y = 20.0;
    // The flag is set before the form gets its index and loads, and OpenExisting keeps the same
    // order with the flag true.
    t.st.model.EditingExistingElement = false;
    form.ThisBorehole(i);
    form.Load();
  }
  // An existing borehole with the bottoms given.
  void OpenExisting(bool fromSurface, double surface, std::vector<double> bottoms) {
    const int i = bh::CreateBorehole(t.st);
    BoreholeRecord& r = t.st.model.Boreholes[i];
    r.Name = "B";
    r.MeasuredFromSurface = fromSurface;
    r.SurfaceElevation = surface;
    // The count and all the per-stratum lists get the size of the bottoms, so a stratum index is
    // valid in each of them.
    r.StratumCount = static_cast<int>(bottoms.size());
    r.StratumBottom = bottoms;
    r.FormationName.assign(bottoms.size(), "Sand");
    r.Conductivity.assign(bottoms.size(), 2.0);
    r.VertConductivity.assign(bottoms.size(), 0.2);
    r.Porosity.assign(bottoms.size(), 0.25);
    // The stored thickness of 7 differs from what the bottoms in these tests give, so a test can
    // tell a stored thickness from a computed one.
    r.Thickness.assign(bottoms.size(), 7.0);
    t.st.model.EditingExistingElement = true;
    form.ThisBorehole(i);
    form.Load();
  }
};

TEST_F(Borehole, ANewBoreholeTakesTheAquifersValuesAndItsTopAsSurface) {
  OpenNew();
  const BoreholeRecord& r = Hole();
  EXPECT_EQ(r.Name, "Borehole #1");
  EXPECT_EQ(r.StratumCount, 1);
  EXPECT_EQ(r.StratumBottom[0], 0.0);
  EXPECT_EQ(r.FormationName[0], "Default Aquifer");
  EXPECT_EQ(r.Conductivity[0], 1.0);
  EXPECT_EQ(r.VertConductivity[0], 1.0);
  EXPECT_EQ(r.Porosity[0], 0.3);
  EXPECT_EQ(r.Thickness[0], 0.0);
  EXPECT_FALSE(r.MeasuredFromSurface);
  EXPECT_EQ(r.SurfaceElevation, 100.0);  // base + thickness
  t.st.model.Aquifer.BaseElevation = -50.0;
  // The second call adds another record and moves the form to it, so the checks below call Hole()
  // again instead of using r.
  OpenNew();
  EXPECT_EQ(Hole().Name, "Borehole #2");
  // Base -50 plus thickness 100 gives 50, so the aquifer is read when the borehole is created.
  EXPECT_EQ(Hole().SurfaceElevation, 50.0);
  EXPECT_EQ(form.Text("txtInfo0"), "10");
  EXPECT_EQ(form.Text("txtThick"), "not specified");
  EXPECT_EQ(form.Text("Label21"), "Bottom Elev. [m]");
  EXPECT_EQ(form.Text("lblCond1"), "Vert. Conductivity [m/d]:");
  // The column in the strata view: top 10 above the bottom (no DEM), one level.
  EXPECT_EQ(column.showType, korvane::MLSliceInterface::Strata);
  EXPECT_EQ(column.n, 1);
  EXPECT_EQ(column.tops[0], 10.0);
  EXPECT_EQ(column.bottoms[0], -50.0);
}

TEST_F(Borehole, AddedStrataAreFiveDeeperWithTheLastOnesValuesUpToSix) {
  OpenExisting(false, 100.0, {20.0});
  form.Click("cmdAddStratum");
  ASSERT_EQ(Hole().StratumCount, 2);
  // 20 - 5 = 15; the other values are copies of the stratum above.
  EXPECT_EQ(Hole().StratumBottom[1], 15.0);
  EXPECT_EQ(Hole().FormationName[1], "Sand");
  EXPECT_EQ(Hole().Conductivity[1], 2.0);
  EXPECT_EQ(Hole().Thickness[1], 7.0);
  EXPECT_TRUE(form.Control("txtDepth1").visible);
  EXPECT_FALSE(form.Control("txtDepth2").visible);
  // Two strata plus four more make six, the last count reached without a message.
  for (int i = 0; i < 4; ++i) form.Click("cmdAddStratum");
  EXPECT_EQ(Hole().StratumCount, 6);
  EXPECT_TRUE(t.dialogs.Messages().empty());
  // The seventh stratum is refused with a message and the count stays at six.
  form.Click("cmdAddStratum");
  EXPECT_EQ(Hole().StratumCount, 6);
  EXPECT_EQ(t.dialogs.Messages(), std::vector<std::string>{"Cannot add additional strata"});
  EXPECT_TRUE(form.Control("cmdAddStratum").visible);  // hidden only from 10
}

TEST_F(Borehole, SurfaceModeAddsBelowTheOffsetAndRemovesTheLast) {
  OpenExisting(true, 100.0, {-20.0});
  form.Click("cmdAddStratum");
  // The offsets are negative downwards, so the same step of five applies: -20 - 5 = -25.
  EXPECT_EQ(Hole().StratumBottom[1], -25.0);
  form.Click("cmdNextAquifer");
  EXPECT_EQ(form.SelectedStratum(), 1);
  // The removed stratum was the selected one, so the selection has to fall back to index 0.
  form.Click("cmdRemoveStratum");
  EXPECT_EQ(Hole().StratumCount, 1);
  EXPECT_EQ(form.SelectedStratum(), 0);
  // The only remaining stratum cannot be removed; the click leaves the count at 1.
  form.Click("cmdRemoveStratum");
  EXPECT_EQ(Hole().StratumCount, 1);
}

TEST_F(Borehole, SurfaceModeColumnThicknessesAndHeading) {
  OpenExisting(true, 100.0, {-10.0, -30.0});
  EXPECT_EQ(column.n, 2);
  // The first top sits 0.001 above the surface of 100. Each bottom is surface plus offset, 100 -
  // 10 = 90 and 100 - 30 = 70, and the second top is the first bottom.
  EXPECT_DOUBLE_EQ(column.tops[0], 100.001);
  EXPECT_DOUBLE_EQ(column.bottoms[0], 90.0);
  EXPECT_DOUBLE_EQ(column.tops[1], 90.0);
  EXPECT_DOUBLE_EQ(column.bottoms[1], 70.0);
  // Computed from the offsets, not read from the stored 7: 10 for the first level and 30 - 10 = 20
  // for the second.
  EXPECT_EQ(form.Text("txtThick"), "10");
  form.Click("txtDepth1");
  EXPECT_EQ(form.SelectedStratum(), 1);
  EXPECT_EQ(form.Text("txtThick"), "20");
  EXPECT_EQ(form.Text("txtLevel"), "Level 2");
  EXPECT_EQ(form.Text("Label21"), "Bottom Depth -[m]");
  EXPECT_EQ(column.selected, 1);
}

TEST_F(Borehole, TheModeQuestionAnsweredNoKeepsTheMode) {
  OpenExisting(false, 100.0, {50.0, 20.0});
  // The answer is queued first because the question is asked inside SetValue.
  t.dialogs.QueueAnswer(Answer::No);
  form.SetValue("optDepth0", 1);
  EXPECT_EQ(t.dialogs.Messages().back(),
            "Korvane does not currently convert between depths and absolute elevations. Do you wish to continue?");
  EXPECT_FALSE(Hole().MeasuredFromSurface);
  EXPECT_EQ(form.Value("optDepth0"), 0);
  EXPECT_EQ(form.Value("optDepth1"), 1);
  // Putting the options back after a No must not raise the question a second time.
  EXPECT_EQ(t.dialogs.Messages().size(), 1U);
  t.dialogs.QueueAnswer(Answer::Yes);
  form.SetValue("optDepth0", 1);
  EXPECT_TRUE(Hole().MeasuredFromSurface);
  EXPECT_EQ(Hole().StratumBottom, (std::vector<double>{50.0, 20.0}));  // the numbers stay
  EXPECT_TRUE(form.Control("txtSurfaceElev").enabled);
}

TEST_F(Borehole, EditsAreStoredAtOnce) {
  OpenExisting(false, 100.0, {50.0, 20.0});
  // The sign is dropped in both the text box and the record.
  form.SetText("txtPoro", "-3");
  EXPECT_EQ(form.Text("txtPoro"), "3");
  EXPECT_EQ(Hole().Porosity[0], 3.0);
  form.SetText("txtCond1", "0.5");
  EXPECT_EQ(Hole().VertConductivity[0], 0.5);
  // The number is read up to the trailing text, and editing a row's depth also selects that
  // stratum.
  form.SetText("txtDepth1", "12.5 m");
  EXPECT_EQ(Hole().StratumBottom[1], 12.5);
  EXPECT_EQ(form.SelectedStratum(), 1);
  form.SetText("txtFormation0", "Gravel");
  EXPECT_EQ(Hole().FormationName[0], "Gravel");
  form.SetText("txtName", "North hole");
  EXPECT_EQ(Hole().Name, "North hole");
  form.SetText("txtInfo1", "55.25");
  EXPECT_EQ(Hole().Y, 55.25);
}

TEST_F(Borehole, AnAcceptedDatabaseImportFillsTheStratum) {
  OpenExisting(false, 100.0, {50.0, 20.0});
  form.Click("picGMDB1");
  EXPECT_EQ(media.asked, 1);
  EXPECT_EQ(form.SelectedStratum(), 1);
  EXPECT_EQ(Hole().FormationName[1], "Silty clay");
  EXPECT_EQ(Hole().Conductivity[1], 0.02);  // made positive
  EXPECT_EQ(Hole().VertConductivity[1], 0.001);
  EXPECT_EQ(Hole().Porosity[1], 0.45);
  EXPECT_EQ(form.Text("txtFormation1"), "Silty clay");
  // The box shows the number without a leading zero.
  EXPECT_EQ(form.Text("txtCond0"), ".02");
  // A refused import must leave the stratum as it was.
  media.accept = false;
  form.Click("picGMDB0");
  EXPECT_EQ(Hole().FormationName[0], "Sand");
}

TEST_F(Borehole, TheColumnsPressSelectsAndItsReleaseStoresTheBottoms) {
  OpenExisting(true, 100.0, {-10.0, -30.0});
  column.PressLevel(1);
  EXPECT_EQ(form.SelectedStratum(), 1);
  column.DragLevel(1, 90.0, 60.0);
  // The column works in elevations and the record in offsets: 60 - 100 = -40.
  EXPECT_EQ(Hole().StratumBottom[1], -40.0);
}

// A click on the column in the surface mode gives back the bottoms as the window passed them
// (surface + offset): the offsets the user typed are kept exactly, not rewritten with the
// rounding of that sum and difference; a bottom the column moved is still taken.
TEST_F(Borehole, AClickOnTheColumnKeepsTheTypedBottomsExactly) {
  OpenExisting(true, 100.3, {-10.1, -30.7, -45.35});
  const std::vector<double> typed = Hole().StratumBottom;
  // Guards the test itself: if this sum and difference came out exact, the click check below would
  // prove nothing.
  ASSERT_NE(100.3 + -10.1 - 100.3, -10.1);  // the rounding the click must not bring
  column.ClickLevel(1);
  EXPECT_EQ(form.SelectedStratum(), 1);
  EXPECT_EQ(Hole().StratumBottom, typed);
  // Only level 2 moves, its top staying at 100.3 - 30.7 = 69.6. The two untouched offsets are
  // therefore compared exactly, the moved one only to rounding.
  column.DragLevel(2, 69.6, 50.3);
  EXPECT_EQ(Hole().StratumBottom[0], -10.1);
  EXPECT_EQ(Hole().StratumBottom[1], -30.7);
  EXPECT_DOUBLE_EQ(Hole().StratumBottom[2], 50.3 - 100.3);
}

TEST_F(Borehole, PropertiesDeletionAndClosing) {
  OpenExisting(true, 100.0, {-10.0, -30.0, -45.0});
  const int first = form.Index();
  const bh::StratumProperties p = bh::GetProperties(t.st, first, 2);
  EXPECT_EQ(p.K, 2.0);
  EXPECT_EQ(p.Kv, 0.2);
  EXPECT_EQ(p.porosity, 0.25);
  EXPECT_EQ(p.thickness, 7.0);
  EXPECT_ANY_THROW(bh::GetProperties(t.st, first, 5));
  // Only one borehole exists at this point, so first + 1 lies past the list; the check has to come
  // before the next two are opened.
  EXPECT_ANY_THROW(bh::GetProperties(t.st, first + 1, 0));
  OpenExisting(false, 0.0, {1.0});
  OpenExisting(false, 0.0, {2.0});
  // The later boreholes move down one index.
  bh::DeleteBorehole(t.st, 0);
  ASSERT_EQ(t.st.model.Boreholes.Count(), 2);
  EXPECT_EQ(t.st.model.Boreholes[0].StratumBottom, std::vector<double>{1.0});
  EXPECT_EQ(t.st.model.Boreholes[1].StratumBottom, std::vector<double>{2.0});
  // Opening the boreholes may have recorded updates already; clearing them leaves just those made
  // by closing.
  t.objectManager.updatedTrees.clear();
  EXPECT_TRUE(form.QueryUnload());
  EXPECT_EQ(t.objectManager.updatedTrees, std::vector<int>{korvane::ElementType::Borehole});
  EXPECT_EQ(t.graphicsWindow.screenMode, 2);
}

}  // namespace
