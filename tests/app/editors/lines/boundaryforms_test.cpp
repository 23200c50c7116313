// What the discharge-specified boundary, the thin inhomogeneity and the headwater dialogs do
// beyond the frame.
#include "editors/lines/boundaryforms.h"
#include "lineformfixture.h"
#include "model/modEditElementsDelete.h"

namespace korvane {
namespace {

using namespace lineforms_test;
using namespace ElementType;

using Boundaries = LineForms;

// The sign is a meaningful input here, so -3 is stored as typed, unlike the thin inhomogeneity's
// values. Text that is no number stores 0 but stays in the box, so the user can correct it. None
// of this redraws the map.
TEST_F(Boundaries, TheNormalDischargeKeepsItsSignAndLettersStoreZero) {
  const int index = Digitise(Qnorm, {{0, 0}, {10, 0}});
  frmElemQnorm form(st);
  form.SetIndex(index);
  form.Load();
  EXPECT_EQ(form.Caption(), " Normal Discharge-Specified");
  EXPECT_EQ(form.Text("txtQnorm"), "0");
  EXPECT_EQ(form.Text("lblQNorm"), "Normal Discharge [L\xc2\xb2/T]");
  const int redraws = Redraws();
  form.SetText("txtQnorm", "-3");
  EXPECT_EQ(st.model.NormalFluxBoundaries[index].NormalDischarge, -3.0);
  form.SetText("txtQnorm", "abc");
  EXPECT_EQ(st.model.NormalFluxBoundaries[index].NormalDischarge, 0.0);
  EXPECT_EQ(form.Text("txtQnorm"), "abc");
  EXPECT_EQ(Redraws(), redraws);
  form.QueryUnload();
  EXPECT_TRUE(ts.dialogs.Messages().empty());
}

// The aquifer's conductivity is set before the element is made and loaded, because a new
// inhomogeneity takes its value from there. The form needs its index before Load. The accessor r()
// looks the record up on each call instead of keeping a reference.
struct ThinInhomDialog : LineForms {
  frmElemThinInhom form{st};
  int index = 0;
  ThinInhomDialog() {
    st.model.Aquifer.Conductivity = 12.0;
    index = Digitise(ThinInhom, {{0, 0}, {10, 0}});
    form.SetIndex(index);
    form.Load();
  }
  ThinInhomRecord& r() { return st.model.ThinInhoms[index]; }
};

// The copied conductivity of 12 is left untouched, which is just the situation the closing notice
// is meant for: an inhomogeneity equal to its surroundings has no effect.
TEST_F(ThinInhomDialog, ANewOneTakesTheAquifersConductivityAndWarnsOfIt) {
  EXPECT_EQ(r().Conductivity, 12.0);
  EXPECT_EQ(r().Thickness, 1.0);
  EXPECT_EQ(form.Text("txtCond"), "12");
  EXPECT_EQ(form.Text("lblCond"), "Conductivity [L/T]");
  EXPECT_EQ(form.Text("lblThick"), "Thickness [L]");
  EXPECT_FALSE(form.Control("txtCond").back.has_value());
  TakeMessages();
  form.QueryUnload();
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{"Inhomogeneity has same conductivity as aquifer"});
}

// The conductivity still equals the aquifer's 12, so the other closing notice would apply as well;
// the zero thickness takes precedence and is the only one shown.
TEST_F(ThinInhomDialog, AZeroThicknessGivesOnlyItsWarning) {
  form.SetText("txtThick", "0");
  TakeMessages();
  form.QueryUnload();
  ASSERT_EQ(ts.dialogs.shown.size(), 1u);
  EXPECT_EQ(ts.dialogs.shown[0].text, "Zero Thickness Entered. Please Modify Later.");
  EXPECT_EQ(ts.dialogs.shown[0].flags, platform::mb::OKOnly + platform::mb::Exclamation);
}

// A minus sign is dropped in both the box and the record. Letters differ: they store 0 and the box
// keeps them.
TEST_F(ThinInhomDialog, ANegativeEntryBecomesItsMagnitude) {
  form.SetText("txtCond", "-5");
  EXPECT_EQ(form.Text("txtCond"), "5");
  EXPECT_EQ(r().Conductivity, 5.0);
  form.SetText("txtThick", "-0.25");
  EXPECT_EQ(r().Thickness, 0.25);
  form.SetText("txtCond", "x");
  EXPECT_EQ(r().Conductivity, 0.0);
  EXPECT_EQ(form.Text("txtCond"), "x");
}

TEST_F(ThinInhomDialog, TheRangeColoursTheConductivityAndTheDatabaseFillsIt) {
  form.Click("picPelvane");
  EXPECT_EQ(range.calls, (std::vector<std::pair<int, int>>{{ThinInhom, index}}));
  EXPECT_EQ(form.Control("txtCond").back, st.colours.CalibrationRangeColour);
  // A range dialog that is not accepted takes the mark away again.
  range.accepted = false;
  form.Click("picPelvane");
  EXPECT_FALSE(form.Control("txtCond").back.has_value());

  form.Click("picGMDB");  // nothing chosen
  // With nothing chosen the record keeps its 12, which was also handed to the database dialog as
  // the current value.
  EXPECT_EQ(r().Conductivity, 12.0);
  EXPECT_EQ(media.calls.back(), (std::pair<double, int>{12.0, frmGMDatabaseInterface::Conductivity}));
  media.chosen = 0.004;
  form.Click("picGMDB");
  EXPECT_EQ(r().Conductivity, 0.004);
  TakeMessages();
  // No notice this time, because 0.004 differs from the aquifer's conductivity.
  form.QueryUnload();
  EXPECT_TRUE(TakeMessages().empty());
}

TEST_F(ThinInhomDialog, AStoredRangeShowsOnOpening) {
  // The fixture has already opened the form on a new element. It is closed and the editing flag
  // set before the second Load, so that the record is opened as an existing one with its stored
  // range.
  form.QueryUnload();
  r().HasCalibRange = true;
  st.model.EditingExistingElement = true;
  form.Load();
  EXPECT_EQ(form.Control("txtCond").back, st.colours.CalibrationRangeColour);
}

struct HeadwaterDialog : LineForms {
  frmElemHeadwater form{st};
};

// Coordinates are shown to four decimals, so 12.34567 reads 12.3457, and the inflow starts at 0.
TEST_F(HeadwaterDialog, ANewOneOpensAtItsClickWithNoInflow) {
  const int index = Digitise(Headwater, {{12.34567, 40}});
  form.SetIndex(index);
  form.Load();
  EXPECT_EQ(form.Caption(), " Headwaters");
  EXPECT_EQ(form.Text("txtInfo0"), "12.3457");
  EXPECT_EQ(form.Text("txtInfo1"), "40");
  EXPECT_EQ(form.Text("txtInfo2"), "0");
  EXPECT_EQ(form.Text("lblInfo2"), "Q [L\xc2\xb3/T]");
}

// The inflow is stored as a magnitude, and unlike the normal discharge its change redraws the map.
// At least one redraw is required, not an exact number.
TEST_F(HeadwaterDialog, ANegativeInflowBecomesPositiveAndRedraws) {
  const int index = Digitise(Headwater, {{10, 40}});
  form.SetIndex(index);
  form.Load();
  const int redraws = Redraws();
  form.SetText("txtInfo2", "-5");
  EXPECT_EQ(form.Text("txtInfo2"), "5");
  EXPECT_EQ(st.model.Headwaters[index].Inflow, 5.0);
  EXPECT_GT(Redraws(), redraws);
  form.SetText("txtInfo0", "33");
  EXPECT_EQ(st.model.Headwaters[index].X, 33.0);
}

// Deleting index 0 closes the gap: the elements at x = 2 and x = 3 move down to indexes 0 and 1.
// An index kept from before a deletion therefore points to another element.
TEST_F(HeadwaterDialog, DeletingTheFirstOfThreeAsksNothing) {
  for (double x : {1.0, 2.0, 3.0}) Digitise(Headwater, {{x, 5}});
  TakeMessages();
  modEditElements::DeleteElement(st, Headwater, 0, true, false);
  EXPECT_TRUE(TakeMessages().empty());
  ASSERT_EQ(st.model.Headwaters.Count(), 2);
  EXPECT_EQ(st.model.Headwaters[0].X, 2.0);
  EXPECT_EQ(st.model.Headwaters[1].X, 3.0);
}

}  // namespace
}  // namespace korvane
