// The dialogs of the layered inhomogeneities: the new element's values from the aquifer, the
// resistance between levels, the level boxes and stepper, the three level columns and what the
// element's column reads back, and the closing checks.
#include <gtest/gtest.h>

#include "editors/areas/mlinhomforms.h"
#include "layeredaquifer.h"
#include "model/elementtypes.h"
#include "model/modelstore.h"
#include "recordingmlslice.h"
#include "teststate.h"

namespace korvane {
namespace {

using doubles::RecordingMLSlice;

// Tests the logic of the layered inhomogeneity dialogs without any windows, with the fixture
// written once as a template for both the polygon and the cylinder form. A form reads and writes
// the element's record in the test state and pushes its levels into recording columns, which keep
// what they were given. Tests edit, click or press a level and then compare record, control texts
// and columns. NewElement or Reopen has to run first, because each sets the editing flag before it
// loads the form.
template <class Form>
class LayeredFormTest : public ::testing::Test {
 protected:
  // The form member already exists when this body runs, but the aquifer is filled before any
  // element is created, which matters because a new element copies its levels from the aquifer.
  LayeredFormTest() {
    areas_test::ThreeLayersInMetresAndDays(t.st);
    form.SetLevelColumns(&aquifer, &copy, &element);
  }
  // Leaves the form loaded on the new element, so a test can edit straight away. No SetIndex is
  // needed, as CreateElem has already pointed the form at the element.
  int NewElement() {
    t.st.model.EditingExistingElement = false;
    const int index = form.CreateElem();
    form.Load();
    return index;
  }
  // Loads a stored element as an existing one. Tests also use it after writing to a record
  // directly, so that the boxes and derived values catch up.
  void Reopen(int index) {
    t.st.model.EditingExistingElement = true;
    form.SetIndex(index);
    form.Load();
  }
  std::vector<std::string> Messages() { return t.dialogs.Messages(); }
  doubles::TestState t;
  RecordingMLSlice aquifer, copy, element;
  // Declared last so that it is built after the state it refers to and destroyed before the
  // columns whose addresses it was given.
  Form form{t.st};
};

using MLInhomTest = LayeredFormTest<frmElemMLInhom>;
using CylinderTest = LayeredFormTest<frmElemMLCirInhom>;

TEST(LevelResistance, AquitardsTouchingLayersAndTheLowestLayer) {
  struct Case {
    const char* name;
    int k;
    // Three values per quantity, one for each level; t holds the aquitard thicknesses, and a zero
    // there means that the layer rests directly on the next one.
    LayerValues h, kv, t;
    double expected;
  };
  // An aquitard gives thickness over vertical conductivity, 2 / 0.01 = 200. A zero conductivity
  // yields 1e9 instead of a division by zero, and a level with no layer below it, or an index of
  // -1, yields 1e30 even though the other arguments are usable.
  const Case cases[] = {
      {"through an aquitard", 0, {10, 20, 5}, {0.01, 0.2, 0}, {2, 0, 0}, 200.0},
      {"layers touching", 0, {10, 20, 5}, {0.1, 0.2, 0}, {0, 0, 0}, 450.0},
      {"no vertical conductivity in the aquitard", 0, {10, 20, 5}, {0, 0.2, 0}, {2, 0, 0}, 1e9},
      {"touching a layer of no vertical conductivity", 0, {10, 20, 5}, {0.1, 0, 0}, {0, 0, 0}, 1e9},
      {"the lowest layer", 2, {10, 20, 5}, {0.1, 0.2, 0.3}, {1, 1, 1}, 1e30},
      {"above the top", -1, {10, 20, 5}, {0.1, 0.2, 0.3}, {1, 1, 1}, 1e30},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(LevelResistance(c.k, 3, c.h, c.kv, c.t), c.expected) << c.name;
}

TEST_F(MLInhomTest, NewElementTakesTheAquifersLevelsWithTenfoldConductivities) {
  const int i = NewElement();
  const MLInhomRecord& r = t.st.model.MLInhoms[i];
  EXPECT_EQ(r.Name, "ML_Inhom. #1");
  EXPECT_EQ(r.BaseElevation, 50.0);
  // Conductivity is the one layer value that is scaled, for example 5 to 50; thicknesses,
  // porosities and the aquitards' vertical conductivity are taken over unchanged.
  for (std::size_t k = 0; k < 3; ++k) {
    EXPECT_DOUBLE_EQ(r.LayerConductivity[k], 10.0 * t.st.model.Aquifer.LayerConductivity[k]) << k;
    EXPECT_EQ(r.LayerThickness[k], t.st.model.Aquifer.LayerThickness[k]) << k;
    EXPECT_EQ(r.AquitardThickness[k], t.st.model.Aquifer.AquitardThickness[k]) << k;
    EXPECT_EQ(r.AquitardConductivity[k], t.st.model.Aquifer.AquitardVerticalK[k]) << k;
    EXPECT_EQ(r.LayerPorosity[k], t.st.model.Aquifer.LayerPorosity[k]) << k;
  }
  EXPECT_EQ(form.Text("txtLevel"), "Level  1");
  EXPECT_EQ(form.Text("txtCond"), "50");
  EXPECT_EQ(form.Text("txtBaseElev"), "50.0");
  EXPECT_EQ(form.Text("txtResistance"), "200.0");  // aquitard 2 of vertical K 0.01
  EXPECT_EQ(form.Text("lblCond"), "Conductivity [m/d]:");
  EXPECT_EQ(form.Text("lblAqThick"), "Aquitard Thickness [m]:");
}

TEST_F(MLInhomTest, ColumnsShowBothStacksOnOneScale) {
  NewElement();
  // Written straight into the record, which the form does not notice by itself; the edit on the
  // next line makes it refill the columns, and the name K=12.5 below depends on that.
  t.st.model.MLInhoms[0].LayerConductivity[1] = 12.5;
  form.Edit("txtBaseElev", "40");  // the element's stack hangs 10 lower than the aquifer's
  for (const RecordingMLSlice* column : {&aquifer, &copy}) {
    EXPECT_EQ(column->showType, MLSliceInterface::LevelNames);
    ASSERT_EQ(column->n, 3);
    // The base elevation is the bottom of the top layer, so the stack is built from there: top 50
    // + 10 = 60, next top 50 - 2 = 48, then 28, 24 and finally 24 - 30 = -6.
    EXPECT_EQ(column->tops[0], 60.0);
    EXPECT_EQ(column->bottoms[0], 50.0);
    EXPECT_EQ(column->tops[1], 48.0);
    EXPECT_EQ(column->bottoms[2], -6.0);
    // This form leaves the aquifer's level names empty, whereas the cylinder form fills them with
    // conductivities.
    EXPECT_EQ(column->names[0], "");
  }
  EXPECT_EQ(element.showType, MLSliceInterface::DragAquitards);
  EXPECT_EQ(element.unitCaption, "[m]");
  EXPECT_EQ(element.tops[0], 50.0);
  EXPECT_EQ(element.bottoms[0], 40.0);
  // From the base of 40 the element runs through 38, 18 and 14 down to 14 - 30 = -16.
  EXPECT_EQ(element.bottoms[2], -16.0);
  EXPECT_EQ(element.names[0], "K=50.0[m/d]");
  EXPECT_EQ(element.names[1], "K=12.5[m/d]");
  EXPECT_EQ(element.names[2], "K=200.0[m/d]");
  // The drawn range spans the whole model: the aquifer's top above the element's.
  EXPECT_EQ(element.zHigh, 60.0);
}

TEST_F(MLInhomTest, LevelBoxesAndStepperFollowTheCurrentLevel) {
  NewElement();
  struct Step {
    // One click and the state expected after it. The steps run in sequence on one form, so each
    // starts from the level the previous one left.
    const char* button;
    int level;
    std::string resistance;
    bool prev, next, aquitard;
  };
  const char* aquitardControls[] = {"lblAquitard", "lblAqThick", "txtAqThick", "lblKv", "txtKv", "lblResistance",
                                    "txtResistance", "picUC0", "picUC1", "picUC2", "picUC3", "picGMDB1"};
  EXPECT_FALSE(form.Control("cmdPrevAquifer").visible);
  // The repeated click on the lowest level must leave it at 2 instead of running past the
  // aquifer's last layer. The long number is 1e30 written out, the resistance of a level with
  // nothing below it.
  const Step steps[] = {
      {"cmdNextAquifer", 1, "40.0", true, true, true},        // aquitard 4 of vertical K 0.1
      {"cmdNextAquifer", 2, "1000000000000000000000000000000.0", true, false, false},
      {"cmdNextAquifer", 2, "1000000000000000000000000000000.0", true, false, false},
      {"cmdPrevAquifer", 1, "40.0", true, true, true},
      {"cmdPrevAquifer", 0, "200.0", false, true, true},
  };
  for (const Step& s : steps) {
    form.Click(s.button);
    SCOPED_TRACE(std::string(s.button) + " to " + std::to_string(s.level));
    EXPECT_EQ(form.CurrentLevel(), s.level);
    EXPECT_EQ(form.Text("txtLevel"), "Level  " + std::to_string(s.level + 1));
    EXPECT_EQ(form.Text("txtResistance"), s.resistance);
    EXPECT_EQ(form.Control("cmdPrevAquifer").visible, s.prev);
    EXPECT_EQ(form.Control("cmdNextAquifer").visible, s.next);
    for (const char* c : aquitardControls) EXPECT_EQ(form.Control(c).visible, s.aquitard) << c;
    // These two stay visible on the lowest layer as well, where the aquitard controls disappear.
    EXPECT_TRUE(form.Control("picGMDB0").visible);
    EXPECT_TRUE(form.Control("txtAqPoro").visible);
    EXPECT_EQ(element.selected, s.level);
    EXPECT_EQ(aquifer.selected, 0);  // set to -1, which the column clamps to its first level
  }
  // The level is passed as an argument, so the lowest one can be asked for although the steps
  // ended on level 0.
  EXPECT_DOUBLE_EQ(form.CalcResistance(2), 1e30);
}

TEST_F(MLInhomTest, EditsStoreIntoTheCurrentLevel) {
  NewElement();
  // Moves to level 1 first, so that a store into the wrong level would show up in level 0, which
  // is checked at the end.
  form.Click("cmdNextAquifer");
  form.Edit("txtCond", "-7.5");
  form.Edit("txtThick", "12.345");
  form.Edit("txtKv", "0.5");
  form.Edit("txtAqThick", "3");
  form.Edit("txtPoro", "0.35");
  form.Edit("txtAqPoro", "0.15");
  const MLInhomRecord& r = t.st.model.MLInhoms[0];
  EXPECT_EQ(r.LayerConductivity[1], 7.5);
  EXPECT_EQ(form.Text("txtCond"), "7.5");  // a negative entry is turned positive in its box
  EXPECT_EQ(r.LayerThickness[1], 12.345);
  EXPECT_EQ(r.AquitardConductivity[1], 0.5);
  EXPECT_EQ(r.AquitardThickness[1], 3.0);
  EXPECT_EQ(r.LayerPorosity[1], 0.35);
  EXPECT_EQ(r.AquitardPorosity[1], 0.15);
  // The box follows both edits of the aquitard: 3 / 0.5 = 6.
  EXPECT_EQ(form.Text("txtResistance"), "6.0");
  EXPECT_EQ(element.names[1], "K=7.5[m/d]");
  EXPECT_EQ(element.bottoms[1], 48.0 - 12.345);
  // Level 0 is untouched.
  EXPECT_EQ(r.LayerConductivity[0], 50.0);
  // The number is read up to the first character that does not belong to it. Unlike a
  // conductivity, an elevation keeps its minus sign.
  form.Edit("txtBaseElev", "-12.5x");
  EXPECT_EQ(r.BaseElevation, -12.5);
}

// The boxes show thicknesses to two decimals, so storing a box's text back on a level change would
// turn 10.125 into 10.13. Stepping and picking levels must therefore not write to the record.
TEST_F(MLInhomTest, SteppingLeavesThicknessesOfThreeDecimalsAlone) {
  const int i = NewElement();
  MLInhomRecord& r = t.st.model.MLInhoms[i];
  r.LayerThickness = {10.125, 20.333, 30.999};
  r.AquitardThickness = {1.005, 2.555, 0.0};
  r.BaseElevation = 49.995;
  // A copy, since r is a reference and would change along with the record.
  const MLInhomRecord before = r;
  Reopen(i);
  EXPECT_EQ(form.Text("txtThick"), "10.13");
  // The double nearest to 1.005 lies slightly below it, so getting 1.01 requires rounding by the
  // decimal digits and not by the exact binary value.
  EXPECT_EQ(form.Text("txtAqThick"), "1.01");
  for (const char* b : {"cmdNextAquifer", "cmdNextAquifer", "cmdPrevAquifer", "cmdPrevAquifer"}) form.Click(b);
  element.PressLevel(2);
  aquifer.PressLevel(1);
  EXPECT_EQ(t.st.model.MLInhoms[i], before);
}

// A press in one column has to reach the form, the boxes and the other column's selection. The
// conductivities 200 and 10 are ten times the aquifer's 20 and 1, which shows that the boxes hold
// the element's values even when the aquifer's column was pressed.
TEST_F(MLInhomTest, ALevelPickedInEitherColumnBecomesTheCurrentOne) {
  NewElement();
  element.PressLevel(2);
  EXPECT_EQ(form.CurrentLevel(), 2);
  EXPECT_EQ(aquifer.selected, 2);
  EXPECT_EQ(form.Text("txtCond"), "200");
  aquifer.PressLevel(1);
  EXPECT_EQ(form.CurrentLevel(), 1);
  EXPECT_EQ(element.selected, 1);
  EXPECT_EQ(form.Text("txtCond"), "10");
  copy.PressLevel(2);  // the copy has no handlers
  EXPECT_EQ(form.CurrentLevel(), 1);
}

TEST_F(MLInhomTest, ADraggedBoundaryChangesBaseAndLayerThicknessesNotAquitards) {
  NewElement();
  form.Click("cmdNextAquifer");
  // The bottom of the top layer dragged from 50 down to 45: the base and both thicknesses of
  // the layers whose boundaries moved follow; the aquitard below keeps its 2.
  element.bottoms[0] = 45.0;
  element.tops[1] = 44.0;
  // The arguments are the level, its new top and its new bottom. Thicknesses come from the drawn
  // boundaries, 60 - 45 = 15 and 44 - 30 = 14. The drawn gaps are now 1 and 6, yet the aquitards
  // keep their stored 2 and 4.
  element.DragLevel(1, 44.0, 30.0);
  const MLInhomRecord& r = t.st.model.MLInhoms[0];
  EXPECT_EQ(r.BaseElevation, 45.0);
  EXPECT_EQ(r.LayerThickness[0], 15.0);
  EXPECT_EQ(r.LayerThickness[1], 14.0);
  EXPECT_EQ(r.LayerThickness[2], 30.0);
  EXPECT_EQ(r.AquitardThickness[0], 2.0);
  EXPECT_EQ(r.AquitardThickness[1], 4.0);
  // The box shows level 1, which the click above made current.
  EXPECT_EQ(form.Text("txtThick"), "14.0");
}

TEST_F(MLInhomTest, ClosingWarnsOfNegativeConductivitiesAndPorositiesOutsideZeroToOne) {
  struct Case {
    const char* name;
    // A plain function pointer is enough because the lambdas capture nothing.
    void (*set)(MLInhomRecord&);
    // The order counts: the conductivity message comes before the porosity one.
    std::vector<std::string> messages;
  };
  const std::string negative = "One or more layers in this inhomogeneity have a negative conductivity. Please repair";
  const std::string porosity =
      "One or more layers in this inhomogeneity have an invalid (negative or >1) porosity. Please repair";
  const Case cases[] = {
      {"porosity of exactly 1", [](MLInhomRecord& r) { r.LayerPorosity[2] = 1.0; }, {}},
      {"porosity 1.01", [](MLInhomRecord& r) { r.LayerPorosity[1] = 1.01; }, {porosity}},
      {"aquitard porosity -0.1", [](MLInhomRecord& r) { r.AquitardPorosity[0] = -0.1; }, {porosity}},
      {"negative K from a file", [](MLInhomRecord& r) { r.LayerConductivity[2] = -1.0; }, {negative}},
      {"both, each once", [](MLInhomRecord& r) {
         r.AquitardConductivity[0] = -1.0;
         r.LayerConductivity[1] = -1.0;
         // Two layers with a bad porosity still give a single message.
         r.LayerPorosity[0] = 2.0;
         r.LayerPorosity[2] = 3.0;
       }, {negative, porosity}},
      {"a level beyond the aquifer's is not checked", [](MLInhomRecord& r) { r.LayerPorosity[3] = 5.0; }, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Shown messages pile up in the test state, so they are cleared before each case.
    t.dialogs.shown.clear();
    // Elements of earlier cases stay in the model with their bad values; a case that expects no
    // message also shows that closing checks just the element being edited.
    const int i = NewElement();
    c.set(t.st.model.MLInhoms[i]);
    // The messages are warnings: the dialog closes even with invalid values.
    EXPECT_EQ(form.Close(), AreaForm::Closing::Closed);
    EXPECT_EQ(Messages(), c.messages);
  }
}

TEST_F(MLInhomTest, NodeEditorMovesTheClosingNodeWithTheFirst) {
  const int i = NewElement();
  PolygonRecord& ring = t.st.model.MLInhoms[i].Polygon;
  ring.x = {0, 10, 10, 0, 0};
  ring.y = {0, 0, 10, 10, 0};
  ring.nNodes = 5;
  // Loading computes the area from the nodes written above, which is why the element is opened
  // again before the area is read.
  Reopen(i);
  EXPECT_EQ(ring.area, 100.0);
  EXPECT_EQ(form.Control("cmbNodeIDs").items.size(), 5u);
  form.Edit("txtInhomInfo0", "-10");
  EXPECT_EQ(ring.x[0], -10.0);
  // The first and last nodes are one corner of the ring, so moving the first without the last
  // would open it.
  EXPECT_EQ(ring.x[4], -10.0);
  // The square becomes a trapezoid with parallel sides of 20 and 10 and a height of 10: (20 + 10)
  // / 2 * 10 = 150.
  EXPECT_EQ(ring.area, 150.0);
}

// A cylinder takes its thicknesses from the aquifer again when it is reopened, so later changes to
// the aquifer's layers reach it.
TEST_F(CylinderTest, NewCylinderAndTheAquifersThicknessesOnReopening) {
  const int i = NewElement();
  MLCirInhomRecord& r = t.st.model.MLCirInhoms[i];
  EXPECT_EQ(r.Name, "Cyl. Inhom. #1");
  EXPECT_EQ(r.LayerConductivity[2], 200.0);
  EXPECT_EQ(aquifer.names[0], "K=5.0[m/d]");
  EXPECT_EQ(aquifer.showType, MLSliceInterface::LevelNames);
  EXPECT_EQ(element.showType, MLSliceInterface::SelectLevel);
  EXPECT_EQ(element.names[2], "K=200.0[m/d]");
  EXPECT_EQ(element.tops[0], 60.0);
  // The aquifer's layers change; the cylinder follows when it is opened again.
  t.st.model.Aquifer.LayerThickness[0] = 12.5;
  t.st.model.Aquifer.AquitardThickness[0] = 3.0;
  Reopen(i);
  EXPECT_EQ(r.LayerThickness[0], 12.5);
  EXPECT_EQ(r.AquitardThickness[0], 3.0);
  EXPECT_EQ(form.Text("txtThick"), "12.5");
  EXPECT_EQ(form.Text("txtAqThick"), "3.0");
  // The base stays at 50, so the top moves to 50 + 12.5 = 62.5 and the second layer's top to 50 -
  // 3 = 47.
  EXPECT_EQ(element.tops[0], 62.5);
  EXPECT_EQ(element.tops[1], 47.0);
}

TEST_F(CylinderTest, EditsAndWhatTheyLeaveAlone) {
  NewElement();
  form.Click("cmdNextAquifer");
  form.Edit("txtCond", "-3");
  form.Edit("txtKv", "0.2");
  form.Edit("txtAqThick", "99");
  const MLCirInhomRecord& r = t.st.model.MLCirInhoms[0];
  EXPECT_EQ(r.LayerConductivity[1], 3.0);
  EXPECT_EQ(r.AquitardConductivity[1], 0.2);
  // The typed 99 is not stored, because a cylinder's thicknesses belong to the aquifer; the
  // resistance is therefore 4 / 0.2 = 20.
  EXPECT_EQ(r.AquitardThickness[1], 4.0);
  EXPECT_EQ(form.Text("txtResistance"), "20.0");
  // A typed radius and the one stored for it. Values above the view's width are cut to it, while
  // zero, negative and unreadable entries become 1e-8, so the radius stays positive.
  struct Radius {
    const char* text;
    double stored;
  };
  // The test state's view is 100 wide.
  for (const Radius c : {Radius{"150", 100.0}, Radius{"0", 1e-8}, Radius{"-5", 1e-8}, Radius{"abc", 1e-8},
                         Radius{"12.5", 12.5}}) {
    form.Edit("txtInfo2", c.text);
    EXPECT_EQ(r.Circle.r, c.stored) << c.text;
  }
  // Closing never shows a message, whatever the conductivities.
  t.st.model.MLCirInhoms[0].LayerConductivity[0] = -4.0;
  EXPECT_EQ(form.Close(), AreaForm::Closing::Closed);
  EXPECT_TRUE(Messages().empty());
}

// The polygon form hides its second database icon on the lowest layer, but the cylinder form keeps
// both of its icons there.
TEST_F(CylinderTest, LowestLayerHidesTheAquitardControlsAndKeepsTheDatabaseIcons) {
  NewElement();
  form.Click("cmdNextAquifer");
  form.Click("cmdNextAquifer");
  for (const char* c : {"lblAquitard", "lblAqThick", "txtAqThick", "lblKv", "txtKv", "lblResistance",
                        "txtResistance", "picUC0", "picUC1", "cmdNextAquifer"})
    EXPECT_FALSE(form.Control(c).visible) << c;
  for (const char* c : {"picPMDB0", "picPMDB1", "cmdPrevAquifer", "txtCond", "txtThick"})
    EXPECT_TRUE(form.Control(c).visible) << c;
}

}  // namespace
}  // namespace korvane
