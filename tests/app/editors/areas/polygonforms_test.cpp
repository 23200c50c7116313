// The polygonal and base/thickness inhomogeneity dialogs: defaults, the node editor, the
// closing checks that warn and those that keep the dialog open.
#include <gtest/gtest.h>

#include "editors/areas/polygonforms.h"
#include "geometry/modGeometryPolygon.h"
#include "model/elementtypes.h"
#include "model/modelstore.h"
#include "rings.h"
#include "teststate.h"

namespace korvane {
namespace {

// Drives the polygonal and base inhomogeneity dialogs through their control names, with no window,
// and checks what reaches the model record, the message list and the object manager. NewElement
// fixes the order the forms rely on: create the record, give it a ring, then load, because loading
// fills the node list from the ring. Reopen loads the same form as for a stored element, so the
// values put into the record by a test are kept. Closing reports whether the dialog closed, stayed
// open, or stayed open without a refresh. All tests share one state, so messages are cleared
// between the steps of a test.
class PolygonFormsTest : public ::testing::Test {
 protected:
  PolygonFormsTest() {
    t.st.model.Aquifer.Conductivity = 2.0;
    t.st.model.Aquifer.Porosity = 0.3;
    t.st.model.Aquifer.BaseElevation = -10.0;
    t.st.model.Aquifer.Thickness = 25.0;
  }
  // A 20 x 20 square digitised as the map window does, closed by a repeat of node 1.
  static PolygonRecord Square() {
    PolygonRecord ring = doubles::SquareRing(0, 0, 20);
    ring.area = 400.0;
    return ring;
  }
  template <class Form>
  int NewElement(Form& form, PolygonRecord& (*ring)(ModelStore&, int)) {
    t.st.model.EditingExistingElement = false;
    const int index = form.CreateElem();
    // The accessor picks the record list, so one helper serves both kinds of inhomogeneity. It can
    // be called only now, since the index exists only after CreateElem.
    ring(t.st.model, index) = Square();
    form.Load();
    return index;
  }
  static PolygonRecord& PolyRing(ModelStore& m, int i) { return m.PolyInhoms[i].Polygon; }
  static PolygonRecord& BaseRing(ModelStore& m, int i) { return m.BaseInhoms[i].Polygon; }
  void Reopen(AreaForm& form) {
    t.st.model.EditingExistingElement = true;
    form.Load();
  }
  doubles::TestState t;
};

TEST_F(PolygonFormsTest, NewPolygonalInhomogeneityTakesItsDefaults) {
  PolyInhomForm form(t.st);
  const int index = NewElement(form, PolyRing);
  const PolyInhomRecord& r = t.st.model.PolyInhoms[index];
  EXPECT_EQ(r.Name, "Inhom #1");
  // Ten times the aquifer's 2.0, while the porosity below is the aquifer's own 0.3.
  EXPECT_DOUBLE_EQ(r.Conductivity, 20.0);
  EXPECT_DOUBLE_EQ(r.Porosity, 0.3);
  // The closing repeat of node 1 is listed too, so a square gives five entries. A leading space is
  // part of each entry's text.
  EXPECT_EQ(form.Control("cmbNodeIDs").items,
            (std::vector<std::string>{" 1", " 2", " 3", " 4", " 5"}));
  EXPECT_EQ(form.Control("cmbNodeIDs").selected, 0);
  EXPECT_EQ(form.Text("txtInhomInfo0"), "0");
  EXPECT_EQ(form.Text("lblInhCond"), "Conductivity [L/T]");
}

TEST_F(PolygonFormsTest, PorosityChecksOnClosing) {
  PolyInhomForm form(t.st);
  NewElement(form, PolyRing);
  struct Case {
    const char* porosity;
    AreaForm::Closing closing;
    const char* message;
    std::size_t trees;
  };
  // The limit of 1 is itself allowed. A porosity above 1 keeps the dialog open but still updates
  // the object tree, while zero stops the closing before that update, hence the last column's 0.
  const Case cases[] = {
      {"1", AreaForm::Closing::Closed, nullptr, 1},
      {"1.0001", AreaForm::Closing::KeptOpen,
       "The inhomogeneity porosity cannot be greater than 1. Please revise.", 1},
      {"0", AreaForm::Closing::KeptOpenNoRefresh,
       "The inhomogeneity porosity cannot be zero. Please revise.", 0},
      {"-0.2", AreaForm::Closing::Closed, nullptr, 1},  // stored as 0.2
  };
  for (const Case& c : cases) {
    // The same form is closed four times, so the lists are emptied to count only what this case
    // adds.
    t.dialogs.shown.clear();
    t.objectManager.updatedTrees.clear();
    form.Edit("txtPoro", c.porosity);
    EXPECT_EQ(form.Close(), c.closing) << c.porosity;
    EXPECT_EQ(t.dialogs.Messages(),
              c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{})
        << c.porosity;
    EXPECT_EQ(t.objectManager.updatedTrees.size(), c.trees) << c.porosity;
  }
  EXPECT_EQ(form.Text("txtPoro"), "0.2");
}

TEST_F(PolygonFormsTest, ConductivityChecksOnClosing) {
  PolyInhomForm form(t.st);
  const int index = NewElement(form, PolyRing);
  // The record is changed without the form, so Reopen has to load it again. Loading keeps the
  // minus sign, and the closing check then refuses it.
  t.st.model.PolyInhoms[index].Conductivity = -4.0;  // as read from a model file
  Reopen(form);
  EXPECT_EQ(form.Close(), AreaForm::Closing::KeptOpen);
  EXPECT_EQ(t.dialogs.Messages(),
            std::vector<std::string>{"Negative Conductivity Entered. Please Modify."});
  t.dialogs.shown.clear();
  // Equal to the aquifer's 2.0, which gives a message but does not hold the dialog open.
  form.Edit("txtInhomCond", "2");
  EXPECT_EQ(form.Close(), AreaForm::Closing::Closed);
  EXPECT_EQ(t.dialogs.Messages(),
            std::vector<std::string>{"Inhomogeneity has same conductivity as aquifer"});
  // Closing an element opened for editing sets the screen mode; Reopen raised that flag.
  EXPECT_EQ(t.graphicsWindow.screenMode, 2);
}

TEST_F(PolygonFormsTest, NodeEditorKeepsTheRingClosed) {
  PolyInhomForm form(t.st);
  const int index = NewElement(form, PolyRing);
  const PolygonRecord& ring = t.st.model.PolyInhoms[index].Polygon;
  // Entry 4 is the closing node. Its boxes are disabled because it has to stay equal to node 0 and
  // is moved only through it.
  form.Select("cmbNodeIDs", 4);
  EXPECT_FALSE(form.Control("txtInhomInfo0").enabled);
  EXPECT_FALSE(form.Control("txtInhomInfo1").enabled);
  form.Select("cmbNodeIDs", 0);
  EXPECT_TRUE(form.Control("txtInhomInfo0").enabled);
  // Typed coordinates are rounded to four decimals, so -10.123456 becomes -10.1235. The edit
  // writes both ends of the ring and then recomputes the area.
  form.Edit("txtInhomInfo0", "-10.123456");
  EXPECT_DOUBLE_EQ(ring.x[0], -10.1235);
  EXPECT_DOUBLE_EQ(ring.x[4], -10.1235);
  EXPECT_DOUBLE_EQ(ring.area, std::abs(modGeometry::CalcPolygonArea(ring)));
  // Moving the corner (0, 0) out to x = -10.1235 adds a triangle of base 10.1235 and height 20:
  // 400 + 101.235 = 501.235.
  EXPECT_NEAR(std::abs(ring.area), 20.0 * 20.0 + 0.5 * 10.1235 * 20.0, 1e-9);

  // With no node selected an edit has no target: the user is told, the box is emptied and the ring
  // stays as it was.
  form.Select("cmbNodeIDs", -1);
  form.Edit("txtInhomInfo1", "5");
  EXPECT_EQ(t.dialogs.Messages(), std::vector<std::string>{"Must select node first"});
  EXPECT_EQ(t.dialogs.shown[0].flags, platform::mb::OKOnly);
  EXPECT_EQ(form.Text("txtInhomInfo1"), "");
  EXPECT_DOUBLE_EQ(ring.y[0], 0.0);
}

TEST_F(PolygonFormsTest, OpeningRecomputesTheAreaAndNothingElse) {
  PolyInhomForm form(t.st);
  const int index = NewElement(form, PolyRing);
  PolyInhomRecord& r = t.st.model.PolyInhoms[index];
  // Both values are made wrong on purpose. The area must be worked out again on loading, but the
  // zero porosity must stay, though closing would refuse it.
  r.Polygon.area = 0.0;
  r.Porosity = 0.0;
  PolyInhomRecord expected = r;
  expected.Polygon.area = modGeometry::CalcPolygonArea(r.Polygon);
  Reopen(form);
  EXPECT_EQ(r, expected);
  EXPECT_EQ(form.Text("txtPoro"), "0");
}

TEST_F(PolygonFormsTest, MediaDatabaseTakesConductivityAndPorosity) {
  PolyInhomForm form(t.st);
  const int index = NewElement(form, PolyRing);
  // Replaces the media database dialog with a ready answer, which counts because accepted is set.
  form.tools.importAllFromGMDB = [] {
    MediumChoice m;
    m.accepted = true;
    m.horizontalK = 0.5;
    m.porosity = 0.35;
    return m;
  };
  form.Click("picGMDB");
  EXPECT_DOUBLE_EQ(t.st.model.PolyInhoms[index].Conductivity, 0.5);
  EXPECT_DOUBLE_EQ(t.st.model.PolyInhoms[index].Porosity, 0.35);
}

TEST_F(PolygonFormsTest, BaseInhomogeneityWarnsButCloses) {
  BaseInhomForm form(t.st);
  const int index = NewElement(form, BaseRing);
  const BaseInhomRecord& r = t.st.model.BaseInhoms[index];
  EXPECT_EQ(r.Name, "Base Inhom #1");
  EXPECT_DOUBLE_EQ(r.Base, -10.0);
  EXPECT_DOUBLE_EQ(r.Thickness, 25.0);
  EXPECT_EQ(form.Text("lblBase"), "Base [L]");
  EXPECT_EQ(form.Close(), AreaForm::Closing::Closed);
  EXPECT_EQ(t.dialogs.Messages(),
            std::vector<std::string>{"Base inhomogeneity has same base and thickness as aquifer"});

  // Zero and negative thickness share one warning, and neither keeps the dialog open.
  for (const char* thickness : {"0", "-1"}) {
    t.dialogs.shown.clear();
    form.Edit("txtThick", thickness);
    EXPECT_EQ(form.Close(), AreaForm::Closing::Closed);
    EXPECT_EQ(t.dialogs.Messages(),
              std::vector<std::string>{"Negative or zero thickness Entered. Please Modify Later."});
  }
  // Unlike the porosity box, this one does not drop the minus sign.
  EXPECT_DOUBLE_EQ(r.Thickness, -1.0) << "kept negative";
  form.Edit("txtBase", "-3.5");
  EXPECT_DOUBLE_EQ(r.Base, -3.5);
  EXPECT_EQ(form.Text("txtBase"), "-3.5");
}

TEST_F(PolygonFormsTest, BaseInhomogeneityNodeZeroMovesTheClosingNode) {
  BaseInhomForm form(t.st);
  const int index = NewElement(form, BaseRing);
  const PolygonRecord& ring = t.st.model.BaseInhoms[index].Polygon;
  // No Select is needed, as loading has already chosen node 0.
  form.Edit("txtInhomInfo1", "-5");
  EXPECT_DOUBLE_EQ(ring.y[0], -5.0);
  EXPECT_DOUBLE_EQ(ring.y[4], -5.0);
  // The corner drops from (0, 0) to (0, -5), which adds a triangle of 0.5 * 5 * 20 = 50, so the
  // area is 450.
  EXPECT_NEAR(std::abs(ring.area), 400.0 + 0.5 * 5.0 * 20.0, 1e-9);
}

}  // namespace
}  // namespace korvane
