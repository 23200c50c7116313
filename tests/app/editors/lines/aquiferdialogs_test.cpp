// The aquifer, layered aquifer and far-field dialogs without a window, and the estimates and
// placements the model-file writer takes from them.
#include <cmath>

#include "common/modCreateInputNumbers.h"
#include "editors/lines/aquiferforms.h"
#include "editors/lines/farfieldform.h"
#include "lineformfixture.h"
#include "recordingmlslice.h"

namespace korvane {
namespace {

using namespace lineforms_test;
using namespace ElementType;

// Rounded to eleven decimals, so it is off by about 2e-13. The angle checks below allow 1e-9
// degrees and the position checks 1e-6, far more than this error can cause.
constexpr double kPi = 3.14159265359;

// The LineForms base is built first, so st exists when the form is constructed on it. The
// reference a is the model's own aquifer record, so the tests see at once what the dialog stores
// and can change what it will load.
struct AquiferDialog : LineForms {
  frmElemAquifer form{st};
  AquiferSettings& a = st.model.Aquifer;
  // A head river of two nodes at the head.
  void AddRiver(double head) {
    const int i = Digitise(River, {{0, 0}, {100, 0}});
    RiverRecord& r = st.model.Rivers[i];
    r.Kind = RiverKind::HeadSpecified;
    // The head list is one entry longer than the node count: the two nodes here get three entries.
    r.Heads.assign(static_cast<std::size_t>(r.Line.nNodes) + 1, head);
  }
};

// With base 0 and no river, the estimate is the mean of reference head and thickness: (50 + 100) /
// 2 = 75, and (-150 + 100) / 2 = -25, so a negative result is not clipped. A river head of 30
// gives 30, but no more than the thickness, hence 20 in the fourth case. A river head of -10,
// under the base, is passed over and the result is 75 again.
TEST_F(AquiferDialog, TheSaturatedThicknessEstimate) {
  struct Case {
    double refHead, thickness, riverHead;
    bool river;
    double expected;
  };
  for (const Case& c : {Case{50, 100, 0, false, 75}, Case{-150, 100, 0, false, -25}, Case{50, 100, 30, true, 30},
                        Case{50, 20, 30, true, 20}, Case{50, 100, -10, true, 75}}) {
    // Without this, the river of an earlier case would still count in the next one.
    st.model.Rivers.Clear();
    if (c.river) AddRiver(c.riverHead);
    a.BaseElevation = 0.0;
    a.Thickness = c.thickness;
    st.model.FarField.RefHead = c.refHead;
    form.Load();
    // The same number has to appear in three places: the box, the model record that Load fills,
    // and a fresh calculation.
    EXPECT_EQ(form.Text("txtAvgSatThick"), modCreateInput::NumToText(c.expected)) << c.refHead << " " << c.riverHead;
    EXPECT_EQ(a.SaturatedThickness, c.expected);
    EXPECT_EQ(form.CalculateAvgSaturatedThickness(), c.expected);
  }
  // Specified: the stored value; layered: the top layer's thickness.
  a.SaturatedThicknessMode = 1;
  a.SaturatedThickness = 42.0;
  // The river and reference head of the last case are still in the model, so 42 shows that the
  // specified mode bypasses the estimate.
  EXPECT_EQ(modAquifer::CalculateAvgSaturatedThickness(st), 42.0);
  a.SaturatedThicknessMode = 0;
  a.LayerCount = 2;
  a.LayerThickness[0] = 12.0;
  // The aquifer's own Thickness is still 100 from the last case; with two layers the first layer's
  // 12 is used instead.
  EXPECT_EQ(modAquifer::CalculateAvgSaturatedThickness(st), 12.0);
}

// OK and the close box apply different rules. OK looks at the porosity first and reports one
// message; it refuses 0, 1 and 1.5. The close box accepts a porosity of exactly 1 and reports each
// zero it finds, in the order conductivity, porosity, thickness. All-zero input therefore gives
// one message from OK and three from the close.
TEST_F(AquiferDialog, OKAndTheCloseBoxCheckInTheirOrder) {
  struct Case {
    const char *k, *porosity, *thickness;
    std::vector<std::string> ok;     // OK's message (it stops at the first)
    std::vector<std::string> close;  // the close checks
  };
  const std::string kZero = "The aquifer conductivity cannot be zero. Please revise.";
  const std::string pZero = "The aquifer porosity cannot be zero. Please revise.";
  const std::string tZero = "The aquifer thickness cannot be zero. Please revise.";
  for (const Case& c : {
           Case{"1", "1", "10", {"Porosity out of Range"}, {}},
           Case{"-2", "0.3", "10", {"Negative conductivity of Aquifer. Please Modify."},
                {"Negative conductivity of Aquifer. Please Modify."}},
           Case{"1", "0.3", "-5", {"Negative Thickness of Aquifer. Please Modify."},
                {"Negative Thickness of Aquifer. Please Modify."}},
           Case{"0", "0", "0", {"Porosity out of Range"}, {kZero, pZero, tZero}},
           Case{"1", "1.5", "10", {"Porosity out of Range"}, {"The aquifer porosity cannot be greater than 1. Please revise."}},
       }) {
    form.Load();
    form.SetText("txtAqCond", c.k);
    form.SetText("txtAqPoro", c.porosity);
    form.SetText("txtaqThick", c.thickness);
    // Drops whatever loading and typing may have reported, so that only OK's own message is
    // compared.
    TakeMessages();
    form.OK();
    EXPECT_EQ(TakeMessages(), c.ok) << c.k << " " << c.porosity << " " << c.thickness;
    // QueryUnload returns true only when no close check complained; after a refusal the form must
    // still count as loaded.
    EXPECT_EQ(form.QueryUnload(), c.close.empty());
    EXPECT_EQ(TakeMessages(), c.close) << c.k << " " << c.porosity << " " << c.thickness;
    EXPECT_EQ(form.Loaded(), !c.close.empty());
    // Valid values let a refused form close, so the next case starts by loading a closed dialog.
    form.SetText("txtAqCond", "1");
    form.SetText("txtAqPoro", "0.3");
    form.SetText("txtaqThick", "10");
    form.QueryUnload();
  }
}

// A single-layer aquifer is held twice, in the plain fields and in layer 0. Code that changes one
// of them from this dialog has to change the other as well.
TEST_F(AquiferDialog, EditsMirrorIntoTheTopLayerAndTheVerticalModelSetsThicknessOne) {
  form.Load();
  form.SetText("txtAqCond", "7");
  form.SetText("txtAqPoro", "0.25");
  EXPECT_EQ(a.LayerConductivity[0], 7.0);
  EXPECT_EQ(a.LayerPorosity[0], 0.25);
  EXPECT_TRUE(st.model.AquiferEdited);
  EXPECT_EQ(form.Text("lblBaseElev2"), "Conductivity [L/T]:");
  form.SetValue("chkVerticalFlow", 1);
  EXPECT_TRUE(a.VerticalFlow);
  EXPECT_EQ(a.Thickness, 1.0);
  EXPECT_EQ(a.LayerThickness[0], 1.0);
  EXPECT_EQ(form.Text("txtaqThick"), "1");
  EXPECT_FALSE(form.Control("txtaqThick").enabled);
  // Switching the vertical model off gives the box back to the user but does not restore the
  // earlier thickness, which stays at 1.
  form.SetValue("chkVerticalFlow", 0);
  EXPECT_TRUE(form.Control("txtaqThick").enabled);
  EXPECT_EQ(form.Text("txtaqThick"), "1");
  // Switching to "Specify:" keeps the stored thickness, and typing stores it.
  form.SetValue("optAvgSatThick1", 1);
  EXPECT_EQ(a.SaturatedThicknessMode, 1);
  EXPECT_TRUE(form.Control("txtAvgSatThick").enabled);
  form.SetText("txtAvgSatThick", "33");
  EXPECT_EQ(a.SaturatedThickness, 33.0);
}

// The recording column takes the place of the drawn layer column: tests read the selected level
// and layer count from it and use it to imitate a drag. It is attached in the constructor, before
// a test loads the form.
struct MLAquiferDialog : LineForms {
  frmElemMLAquifer form{st};
  doubles::RecordingMLSlice slice;
  AquiferSettings& a = st.model.Aquifer;
  MLAquiferDialog() { form.SetLevelColumn(&slice); }
  // Two layers of 10 and 20 with an aquitard of 5 between them, 35 in total on a base of 0.
  // Aquitard i belongs to the gap between layers i and i + 1, so only aquitard 0 is filled.
  void TwoLayers() {
    a.LayerCount = 2;
    a.BaseElevation = 0.0;
    a.LayerThickness[0] = 10.0;
    a.LayerPorosity[0] = 0.3;
    a.LayerConductivity[0] = 4.0;
    a.LayerThickness[1] = 20.0;
    a.LayerPorosity[1] = 0.2;
    a.LayerConductivity[1] = 1.0;
    a.AquitardThickness[0] = 5.0;
    a.AquitardPorosity[0] = 0.4;
    a.AquitardVerticalK[0] = 0.01;
  }
};

// Resistance is aquitard thickness over vertical conductivity: 2 / 0.01 = 200. A zero conductivity
// gives 1e9 instead of a division by zero. An aquitard of zero thickness does not give zero
// resistance: the next entry's conductivity then counts too, as changing it from 0.2 to 0 turns
// 450 into 1e9.
TEST_F(MLAquiferDialog, TheAquitardResistance) {
  a.LayerCount = 3;
  struct Case {
    double thickness, kv, kvBelow, layer, layerBelow, expected;
  };
  for (const Case& c : {Case{2, 0.01, 1, 10, 10, 200}, Case{0, 0.1, 0.2, 10, 20, 450}, Case{2, 0, 1, 10, 10, 1e9},
                        Case{0, 0.1, 0, 10, 20, 1e9}}) {
    a.AquitardThickness[0] = c.thickness;
    a.AquitardVerticalK[0] = c.kv;
    a.AquitardVerticalK[1] = c.kvBelow;
    a.LayerThickness[0] = c.layer;
    a.LayerThickness[1] = c.layerBelow;
    // The tolerance scales with the expected value, because the results run from 200 to 1e9.
    EXPECT_NEAR(form.CalcResistance(0), c.expected, 1e-9 * c.expected) << c.thickness << " " << c.kv;
  }
  // Three layers have gaps 0 and 1 only; an index on either side of that range gives 1e30 and not
  // an out-of-range read.
  EXPECT_EQ(form.CalcResistance(2), 1e30);
  EXPECT_EQ(form.CalcResistance(-1), 1e30);
}

// Thickness and porosity include the aquitard: 10 + 5 + 20 = 35, and (10*0.3 + 5*0.4 + 20*0.2) /
// 35 = 9/35. Conductivity and transmissivity use the layers alone, so their divisor is 30, not 35,
// and the transmissivity is 4*10 + 1*20 = 60.
TEST_F(MLAquiferDialog, TheAggregatesOfTheStack) {
  TwoLayers();
  form.UpdateAggregateAqProperties();
  EXPECT_EQ(a.Thickness, 35.0);
  EXPECT_NEAR(a.Porosity, 9.0 / 35.0, 1e-15);
  // The thickness-weighted mean of the layers' conductivities: (4*10 + 1*20) / 30.
  EXPECT_NEAR(a.Conductivity, 2.0, 1e-15);
  EXPECT_EQ(form.Text("txtTransmissivity"), "60.0");
  EXPECT_EQ(form.WriteThicknesses(), " 10  5\r\n 20  1\r\n\r\n");
}

TEST_F(MLAquiferDialog, ShowingALevelRoundsOnlyTheDisplay) {
  TwoLayers();
  a.LayerThickness[1] = 12.346;
  form.Load();
  form.Click("cmdNextAquifer");
  EXPECT_EQ(form.CurrentLevel(), 1);
  EXPECT_EQ(form.Text("txtThick"), "12.35");
  EXPECT_EQ(a.LayerThickness[1], 12.346);
  // The label counts levels from 1 while CurrentLevel counts from 0.
  EXPECT_EQ(form.Text("txtLevel"), "Level  2");
  // The last layer has no aquitard after it, so its vertical conductivity box is hidden.
  EXPECT_FALSE(form.Control("txtKv").visible);
  EXPECT_EQ(slice.selected, 1);
}

// The calibrated conductivity of a layered aquifer is its top layer's: the range button and the
// range's mark go with the top layer's box, whatever the number of layers.
TEST_F(MLAquiferDialog, TheRangeSitsByTheTopLayersConductivity) {
  TwoLayers();
  a.HasCalibrationRange = true;
  form.Load();
  EXPECT_TRUE(form.Control("picPelvane").visible);
  EXPECT_EQ(form.Control("txtCond").back, st.colours.CalibrationRangeColour);
  // The same boxes serve each level, so the mark has to be removed on leaving the first level and
  // set again on coming back.
  form.Click("cmdNextAquifer");
  EXPECT_FALSE(form.Control("picPelvane").visible);
  EXPECT_FALSE(form.Control("txtCond").back.has_value());
  form.Click("cmdPrevAquifer");
  EXPECT_TRUE(form.Control("picPelvane").visible);
  EXPECT_EQ(form.Control("txtCond").back, st.colours.CalibrationRangeColour);
}

// Going from one layer to two needs a Yes; after a No nothing is added. The new layer copies the
// conductivity 5, thickness 30 and porosity 0.25. The new aquitard gets thickness 3, a tenth of
// 30, vertical conductivity 0.05, a hundredth of 5, and the same porosity. Inhomogeneities are
// disabled, not deleted.
TEST_F(MLAquiferDialog, AddingTheFirstLayerAsksAndDisablesTheSingleLayerElements) {
  const int inhom = Digitise(PolyInhom, {{0, 0}, {10, 0}, {10, 10}});
  const int thin = Digitise(ThinInhom, {{0, 0}, {10, 10}});
  a.LayerConductivity[0] = 5.0;
  a.Conductivity = 5.0;
  a.Thickness = 30.0;
  a.Porosity = 0.25;
  form.Load();
  // The answer has to be queued before the click, because the question is asked and answered
  // inside it.
  ts.dialogs.QueueAnswer(platform::Answer::No);
  form.Click("cmdAddLayer");
  EXPECT_EQ(a.LayerCount, 1);
  ts.dialogs.QueueAnswer(platform::Answer::Yes);
  form.Click("cmdAddLayer");
  ASSERT_EQ(a.LayerCount, 2);
  EXPECT_TRUE(st.model.PolyInhoms[inhom].Disabled);
  EXPECT_TRUE(st.model.ThinInhoms[thin].Disabled);
  EXPECT_EQ(a.LayerConductivity[1], 5.0);
  EXPECT_EQ(a.LayerThickness[1], 30.0);
  EXPECT_EQ(a.LayerPorosity[1], 0.25);
  EXPECT_EQ(a.AquitardThickness[0], 3.0);
  EXPECT_EQ(a.AquitardVerticalK[0], 0.05);
  EXPECT_EQ(a.AquitardPorosity[0], 0.25);
  EXPECT_EQ(a.LayerNames[1], "Aquifer # 2");
  // Adding also moves the dialog to the new layer and passes the new count on to the column.
  EXPECT_EQ(form.CurrentLevel(), 1);
  EXPECT_EQ(slice.n, 2);
  // The second Add asks nothing.
  TakeMessages();
  form.Click("cmdAddLayer");
  EXPECT_EQ(a.LayerCount, 3);
  EXPECT_TRUE(TakeMessages().empty());
}

// The refused close moves the dialog to the offending level. This matters for the correction: the
// boxes edit the current level, so typing "2" afterwards repairs the third layer and the next
// close succeeds.
TEST_F(MLAquiferDialog, AZeroConductivityInTheThirdLayerKeepsTheDialogOnThatLevel) {
  TwoLayers();
  a.LayerCount = 3;
  a.LayerThickness[2] = 10.0;
  a.LayerPorosity[2] = 0.3;
  a.LayerConductivity[2] = 0.0;
  // Gives the second gap a thickness, completing the three-layer stack, so that the zero
  // conductivity is the one complaint expected.
  a.AquitardThickness[1] = 1.0;
  form.Load();
  TakeMessages();
  EXPECT_FALSE(form.QueryUnload());
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{"Layer conductivities cannot be zero. Please revise."});
  EXPECT_EQ(form.CurrentLevel(), 2);
  EXPECT_EQ(form.Text("txtLevel"), "Level  3");
  form.SetText("txtCond", "2");
  EXPECT_TRUE(form.QueryUnload());
}

TEST_F(MLAquiferDialog, ReleasingADragInTheColumnTakesBaseAndLayerThicknesses) {
  TwoLayers();
  form.Load();
  // The base moves to 1, and layer 0 becomes 12 - 1 = 11 thick. The aquitard keeps its 5, so a
  // drag of one level does not squeeze its neighbour.
  slice.DragLevel(0, 12.0, 1.0);
  EXPECT_EQ(a.BaseElevation, 1.0);
  EXPECT_EQ(a.LayerThickness[0], 11.0);
  EXPECT_EQ(a.AquitardThickness[0], 5.0);
}

// Off is tested first and then on, so both directions are seen whatever the flag's starting value.
// The flag belongs to the workspace, not to the model.
TEST_F(MLAquiferDialog, EnableTimMLSetsTheFlag) {
  form.EnableTimML(false);
  EXPECT_FALSE(st.workspace.TimMLEnabled);
  form.EnableTimML(true);
  EXPECT_TRUE(st.workspace.TimMLEnabled);
}

struct FarFieldDialog : LineForms {
  frmElemFarField form{st};
  FarFieldSettings& f = st.model.FarField;
};

// The extent is 1000 by 500 with its centre at (500, 250), and the point lands 6000 from that
// centre. A uniform flow at 90 degrees puts it at y = 250 + 6000 = 6250. With zero discharge, or
// in mode 0 whatever the stored angle, it goes along x to 500 + 6000 = 6500.
TEST_F(FarFieldDialog, PlacingFarFollowsTheExtentAndTheFlow) {
  struct Case {
    int mode;
    double discharge, angleDegrees, x, y;
  };
  Digitise(NoFlow, {{0, 0}, {1000, 500}});
  for (const Case& c : {Case{1, 0, 0, 6500, 250}, Case{1, 2, 90, 500, 6250}, Case{0, 0, 90, 6500, 250}}) {
    f.Mode = c.mode;
    f.Discharge = c.discharge;
    f.FlowAngle = c.angleDegrees * kPi / 180.0;
    form.SetFFFar();
    EXPECT_NEAR(f.RefX, c.x, 1e-6) << c.discharge;
    EXPECT_NEAR(f.RefY, c.y, 1e-6) << c.discharge;
  }
}

// Moving the point far away takes its head from surface water where there is some. Without any,
// the 50 entered earlier has to survive; with a river at 20 throughout, the head becomes 20.
TEST_F(FarFieldDialog, PlacingFarKeepsTheHeadWithoutSurfaceWater) {
  f.RefHead = 50.0;
  form.SetFFFar();
  EXPECT_EQ(f.RefX, 200.0);
  EXPECT_EQ(f.RefY, 50.0);
  EXPECT_EQ(f.RefHead, 50.0);
  const int river = Digitise(River, {{0, 0}, {100, 0}});
  st.model.Rivers[river].Heads.assign(3, 20.0);
  form.SetFFFar();
  EXPECT_EQ(f.RefHead, 20.0);
}

// Node 1 is the flow handle: the angle is the direction from the reference point (100, 100) to
// where it is dropped, so (150, 150) gives 45 and (100, 40) gives -90. Dropped on the reference
// point itself, where no direction exists, it gives 0. Node 0 moves the reference point.
TEST_F(FarFieldDialog, DraggingTheFlowHandleTurnsTheFlow) {
  f.RefX = 100.0;
  f.RefY = 100.0;
  struct Case {
    double x, y, degrees;
  };
  for (const Case& c : {Case{50, 100, 180}, Case{100, 40, -90}, Case{100, 100, 0}, Case{150, 150, 45},
                        Case{50, 50, -135}, Case{100, 150, 90}}) {
    form.FFMoveNode(1, c.x, c.y);
    EXPECT_NEAR(f.FlowAngle * 180.0 / kPi, c.degrees, 1e-9) << c.x << " " << c.y;
  }
  form.FFMoveNode(0, 12.5, 7.25);
  EXPECT_EQ(f.RefX, 12.5);
  EXPECT_EQ(f.RefY, 7.25);
}

// Answering Yes converts the gradient into a discharge: conductivity 10 times saturated height 50
// times gradient 0.001 is 0.5.
TEST_F(FarFieldDialog, TheUniformFlowFromTheGradientAndBack) {
  st.model.Aquifer.Conductivity = 10.0;
  st.model.Aquifer.BaseElevation = 0.0;
  f.PlaceFar = false;
  f.RefHead = 50.0;
  f.Gradient = 0.001;
  form.Load();
  ts.dialogs.QueueAnswer(platform::Answer::Yes);
  form.SetValue("optGradient1", 1);
  EXPECT_EQ(f.Mode, 1);
  EXPECT_NEAR(f.Discharge, 0.5, 1e-12);
  EXPECT_TRUE(form.Control("picUC").visible);
  EXPECT_EQ(form.Text("txtUnif0"), ".5");
  // Cleared first, so the 0.001 can only come from converting back: 0.5 / (10 * 50).
  f.Gradient = 0.0;
  modFarField::ConvertUniformToGradient(st);
  EXPECT_EQ(f.Mode, 0);
  EXPECT_NEAR(f.Gradient, 0.001, 1e-15);
}

// The far position is calculated on loading although the boxes only show words. Unchecking the box
// therefore reveals 200, the calculated coordinate, ready for editing.
TEST_F(FarFieldDialog, PlacedFarTheBoxesReadFarAndAreDisabled) {
  f.PlaceFar = true;
  form.Load();
  EXPECT_EQ(form.Text("txtRefPt0"), "far");
  EXPECT_EQ(form.Text("txtRefPt1"), "far");
  EXPECT_EQ(form.Text("txtRefPt2"), "average");
  EXPECT_FALSE(form.Control("txtRefPt2").enabled);
  EXPECT_EQ(form.Value("chkPlaceFar"), 1);
  EXPECT_EQ(f.RefX, 200.0);
  form.SetValue("chkPlaceFar", 0);
  EXPECT_EQ(form.Text("txtRefPt0"), "200");
  EXPECT_TRUE(form.Control("txtRefPt2").enabled);
  form.SetText("txtRefPt2", "-3");
  EXPECT_EQ(f.RefHead, -3.0);
  TakeMessages();
  form.OK();
  EXPECT_EQ(TakeMessages(),
            std::vector<std::string>{"Reference point head is lower than the aquifer base. Must modify before solving."});
}

// The notice comes when the option is chosen and again at each later load, because the mode is
// stored in the model.
TEST_F(FarFieldDialog, NetExtractionWithoutSurfaceWaterGivesItsNotice) {
  form.Load();
  TakeMessages();
  form.SetValue("optRefPt1", 1);
  EXPECT_EQ(f.ReferenceMode, 1);
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{"Only use net extraction if rivers or lakes exist within your model"});
  EXPECT_FALSE(form.Control("cmdDigitizePt").enabled);
  form.QueryUnload();
  form.Load();
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{"Only use net extraction if rivers or lakes exist within your model"});
  // With zero net extraction the point is not picked.
  EXPECT_FALSE(modFarField::FFSelect(st, false, f.RefX, f.RefY, 1.0));
  f.ReferenceMode = 0;
  EXPECT_TRUE(modFarField::FFSelect(st, false, f.RefX, f.RefY, 1.0));
}

// One button serves both ways, so the second click has to return exactly to the starting height.
TEST_F(FarFieldDialog, AdvancedTogglesTheHeight) {
  form.Load();
  EXPECT_EQ(form.Height(), frmElemFarField::kCompactHeight);
  form.Click("cmdAdvanced");
  EXPECT_EQ(form.Height(), frmElemFarField::kExpandedHeight);
  form.Click("cmdAdvanced");
  EXPECT_EQ(form.Height(), frmElemFarField::kCompactHeight);
}

}  // namespace
}  // namespace korvane
