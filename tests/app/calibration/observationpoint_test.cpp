// The single-observation editor and the concentration point dialog without their windows: the
// texts of each kind, the place beside the point, the observed series read from the model
// folder and the charts built from them.
#include <gtest/gtest.h>

#include "calibration/frmObsPoint.h"
#include "calibration/modObservations.h"
#include "scratch.h"
#include "teststate.h"

namespace korvane {
namespace {

using namespace ElementType;

// Members are initialised in the order they are declared, so t has to come before st, and st
// before form, which is built on that state. The scratch folder becomes the model directory before
// each test, so a series written there is the one the form reads when it loads.
class ObservationPoint : public ::testing::Test {
 protected:
  doubles::TestState t;
  State& st = t.st;
  testing_support::ScratchFolder folder{false};
  frmObsPoint form{st};
  void SetUp() override { st.workspace.ModelDirectory = folder.path(); }
  // The index alone does not tell a head from a lake observation. The kind reaches the form
  // through the graphics window's pickType, which therefore has to be set before Load.
  void Open(int type, int index) {
    t.graphicsWindow.pickType = type;
    form.SetThisObsPoint(index);
    form.Load();
  }
  // Replaces the whole series file; the form sees the new text only at the next Open.
  void Heads(const std::string& text) { testing_support::writeFile(folder.path() / "transient_heads.csv", text); }
};

TEST_F(ObservationPoint, EachKindHasItsCaptionAndFormat) {
  // The value column and the shown column differ on purpose: 12.34567891 loses its last decimal,
  // and 0.0004 is too small for the format and appears as 0.0.
  const struct {
    int type;
    const char* caption;
    const char* label;
    double value;
    const char* shown;
  } cases[] = {{HeadObs, "Head Observation", "Head [L]", 12.34567891, "12.3456789"},
               {BaseFlowObs, "Base Flow Observation", "Flow[L\xC2\xB3/T]", 0.5, "0.5"},
               {GradientObs, "Gradient Observation", "Gradient", 0.0004, "0.0"},
               {LakeObs, "Lake Observation", "Flux[L\xC2\xB3/T]", -2.25, "-2.25"}};
  for (const auto& c : cases) {
    const int index = frmObservations::NewObservation(st, c.type, 30.0, 70.0);
    frmObservations::ObservedValue(st, c.type, index) = c.value;
    Open(c.type, index);
    EXPECT_EQ(form.Text("Caption"), c.caption);
    // Only the first four characters are compared, which tells Head, Flow, Grad and Flux apart and
    // keeps the two-byte superscript 3 out of the comparison.
    EXPECT_EQ(form.Text("lblInfo2").substr(0, 4), std::string(c.label).substr(0, 4)) << c.caption;
    EXPECT_EQ(form.Text("txtInfo3"), c.shown) << c.caption;
    // Opening stores nothing: a gradient shown as 0.0 keeps its value.
    EXPECT_EQ(frmObservations::ObservedValue(st, c.type, index), c.value) << c.caption;
    EXPECT_EQ(form.WidthTwips(), 2820);
  }
}

TEST_F(ObservationPoint, ItSitsBesideThePointOrInTheMiddle) {
  frmObservations::NewHeadObs(st, 25.0, 75.0);
  // 6000 twips over 100 units make 60 twips per unit. The point (25, 75) is 25 x 60 = 1500 from
  // the left and, as twips count downwards, (100 - 75) x 60 = 1500 from the top; the form adds 200
  // and 500 to these.
  form.SetPictureTwips(6000, 6000);  // the view 0..100 square
  Open(HeadObs, 0);
  EXPECT_EQ(form.LeftTwips(), 200 + 1500);
  EXPECT_EQ(form.TopTwips(), 500 + 1500);
  // X = 500 is outside the view 0..100, so no place beside the point exists and both coordinates
  // fall back to half the picture, 3000.
  st.model.HeadObservations[0].X = 500.0;
  Open(HeadObs, 0);
  EXPECT_EQ(form.LeftTwips(), 3000);
  EXPECT_EQ(form.TopTwips(), 3000);
}

TEST_F(ObservationPoint, AnIndexBeyondTheListOpensTheEditor) {
  // The model has no head observation yet, so index 0 is already one past the end. The form then
  // asks to be unloaded and opens the list editor modelessly in its place.
  Open(HeadObs, 0);
  EXPECT_TRUE(form.ShowsList());
  EXPECT_TRUE(form.UnloadRequested());
  EXPECT_EQ(t.elementDialogs.calls, std::vector<std::string>{"ShowDialog frmObservations modeless"});
}

TEST_F(ObservationPoint, EditsGoIntoTheRecord) {
  frmObservations::NewHeadObs(st, 25.0, 75.0);
  Open(HeadObs, 0);
  // Set after Open, so that only the edits below can be what clears it: the grid interpolated from
  // the observations no longer matches them.
  st.grids.ObservedHeadGrid.Loaded = true;
  form.SetText("txtInfo0", "Well 7");
  form.SetText("txtInfo1", "33.5");
  // Text that is no number leaves the value at 0.0 and raises no error in the editor.
  form.SetText("txtInfo3", "abc");
  EXPECT_EQ(st.model.HeadObservations[0].Name, "Well 7");
  EXPECT_EQ(st.model.HeadObservations[0].X, 33.5);
  EXPECT_EQ(st.model.HeadObservations[0].Value, 0.0);
  EXPECT_FALSE(st.grids.ObservedHeadGrid.Loaded);
}

TEST_F(ObservationPoint, TransientHeadsAreReadPerObservation) {
  for (int i = 0; i < 3; ++i) frmObservations::NewHeadObs(st, 10.0 * i, 10.0);
  st.model.Solution.Transient = true;
  // Three observations need four fields a row, the time and one head each. The row at time 2 has
  // five and is the file's fourth line, counting the header, which is the line number the message
  // gives.
  Heads("t,a,b,c\n0,1,2,3\n1,4,5,6\n2,7,8,9,10\n3,1,1,1\n");
  Open(HeadObs, 1);
  EXPECT_EQ(form.WidthTwips(), 11100);
  EXPECT_EQ(t.dialogs.Messages(), std::vector<std::string>{
                                      "Transient head observation data file improperly formatted (" +
                                      (folder.path() / "transient_heads.csv").string() + ", line 4)"});
  ASSERT_EQ(form.Chart().curves.size(), 1u);
  // Observation 1 is the third field, behind the time and observation 0. The rows before the bad
  // one are kept, and reading ends there: the well-formed row at time 3 is not in the curve.
  EXPECT_EQ(form.Chart().curves[0].points, (std::vector<std::pair<double, double>>{{0, 2}, {1, 5}}));
  // The heads run from 2 to 5, a range of 3. The top is 2 + 3.3 = 5.3 and the height is negative
  // because it is measured downwards: 5.3 - 3.63 = 1.67 is the lower edge, so the curve has a
  // margin on both sides.
  EXPECT_DOUBLE_EQ(form.Chart().top, 2 + 1.1 * 3);
  EXPECT_DOUBLE_EQ(form.Chart().height, -1.21 * 3);

  const struct {
    const char* file;
    bool scaled;
    std::size_t curves;
  } cases[] = {{"t,a,b,c\n0,1,4,3\n1,4,4,6\n", false, 0},  // equal heads: no scale, nothing drawn
               {"t,a,b,c\n0,1,0,3\n1,4,0,6\n", true, 0},   // all 0: only the zero line
               {"t,a,b,c\n5,1,0,3\n", true, 0}};           // one row: no segment
  for (const auto& c : cases) {
    Heads(c.file);
    t.dialogs.shown.clear();
    Open(HeadObs, 1);
    EXPECT_EQ(form.Chart().scaled, c.scaled) << c.file;
    EXPECT_EQ(form.Chart().curves.size(), c.curves) << c.file;
    EXPECT_TRUE(t.dialogs.shown.empty()) << c.file;
  }
  // The last case has a single row at time 5. The width is that time itself, not the difference
  // between the last and the first row, which would be 0.
  EXPECT_EQ(form.Chart().width, 5.0);

  std::filesystem::remove(folder.path() / "transient_heads.csv");
  Open(HeadObs, 1);
  EXPECT_EQ(t.dialogs.Messages().back(), "The file " + (folder.path() / "transient_heads.csv").string() + "does not exist");
  // A base flow in a transient model has no chart.
  frmObservations::NewBaseFlowObs(st, 1, 1);
  // The model is still transient here, so it is the kind that decides: the form goes back from
  // 11100 to the narrow 2820 twips.
  Open(BaseFlowObs, 0);
  EXPECT_FALSE(form.ShowsChart());
  EXPECT_EQ(form.WidthTwips(), 2820);
}

TEST_F(ObservationPoint, ConcentrationsOfEverySpeciesAtAPoint) {
  frmObsConcentration conc{st};
  // No concentration point exists yet, so index 0 is out of range and the load ends with the
  // message.
  conc.SetThisConcObsPoint(0);
  conc.Load();
  EXPECT_EQ(t.dialogs.Messages(), std::vector<std::string>{"Invalid N"});

  for (int i = 0; i < 2; ++i) frmObservations::NewObsPoint(st, 10.123456 * (i + 1), 5.0);
  st.model.Transport.SpeciesCount = 3;
  // 2 points x 3 species + 1 = 7 fields; species 2 of point 1 is field 1 + 1 x 3 + 2 = 6.
  testing_support::writeFile(folder.path() / "observed_conc.csv", "t,1,2,3,4,5,6\n0,1,2,3,4,5,6\n10,1,2,3,4,5,9\n");
  t.dialogs.shown.clear();
  conc.SetThisConcObsPoint(1);
  conc.Load();
  EXPECT_TRUE(t.dialogs.shown.empty());
  ASSERT_EQ(conc.Chart().curves.size(), 3u);
  EXPECT_EQ(conc.Chart().curves[2].points, (std::vector<std::pair<double, double>>{{0, 6}, {10, 9}}));
  EXPECT_EQ(conc.Chart().curves[0].colour, RGB(255, 0, 0));
  // One scale serves all three curves: 9 is the largest value of any species, and the top is a
  // tenth above it, 9.9.
  EXPECT_DOUBLE_EQ(conc.Chart().top, 1.1 * 9);
  EXPECT_EQ(conc.Text("txtCoords0"), "20.2469");
  // The exact comparison holds because doubling a binary floating-point number loses nothing: 2 x
  // 10.123456 is the same double as 20.246912.
  EXPECT_EQ(st.model.ConcObsPoints[1].X, 20.246912);  // shown rounded, stored as it was

  // A missing file is reported once for the drawing, not once per species.
  std::filesystem::remove(folder.path() / "observed_conc.csv");
  conc.Load();
  EXPECT_EQ(t.dialogs.Messages().size(), 1u);
}

}  // namespace
}  // namespace korvane
