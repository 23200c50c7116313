// The polygonal and circular lake dialogs: the kinds and their controls, the bed values with the
// resistance, leakage factor and offset ring, the lake head from the DEM, the closing checks.
#include <gtest/gtest.h>

#include <cmath>

#include "calibration/frmAssignRange.h"
#include "editors/areas/lakeforms.h"
#include "editors/areas/polygonforms.h"
#include "geometry/modGeometryBlob.h"
#include "geometry/modGeometryIntersections.h"
#include "model/elementtypes.h"
#include "model/modLakeNodes.h"
#include "model/modelstore.h"
#include "rings.h"
#include "teststate.h"

namespace korvane {
namespace {

// The notice test expects this text on closing, and the elevation test strips it from the message
// list. Both compare the whole string, so it must match the dialog's wording exactly.
const std::string kBadOffsetNotice =
    "Leakage factor too large to model as a resistance lake. This indicates that the lake will "
    "have little effect upon the model and may be disabled.";

// Gives a closed square with its first corner at the origin. The area is filled in by hand, so a
// side of 20 carries 400.
PolygonRecord Square(double side) {
  PolygonRecord ring = doubles::SquareRing(0, 0, side);
  ring.area = side * side;
  return ring;
}

// Holds one model state and one polygonal lake dialog per test. The aquifer's conductivity of 5
// and base of 0 enter the leakage factors worked out below, so changing them shifts those expected
// numbers.
class LakeFormTest : public ::testing::Test {
 protected:
  LakeFormTest() {
    t.st.model.Aquifer.Conductivity = 5.0;
    t.st.model.Aquifer.BaseElevation = 0.0;
    t.st.model.Aquifer.Thickness = 20.0;
  }
  // The outline goes in between CreateElem and Load, so that Load already finds the ring when it
  // fills the node list and the derived values. The flag must be false first, because this lake
  // counts as a new one.
  int NewLake(PolygonRecord ring) {
    t.st.model.EditingExistingElement = false;
    const int index = form.CreateElem();
    lake(index).Outline = std::move(ring);
    form.Load();
    return index;
  }
  // Takes the path of opening a stored lake: the flag tells Load that the record exists, and the
  // index must be set before Load reads it.
  void Reopen(int index) {
    t.st.model.EditingExistingElement = true;
    form.SetIndex(index);
    form.Load();
  }
  LakeRecord& lake(int i) { return t.st.model.Lakes[i]; }
  // A DEM over 0..100 with nodes every 10; node (i, j) holds value(i, j).
  template <class F>
  void LoadDEM(F value) {
    // The 11 by 11 nodes span 100 units, which gives the spacing of 10. Values are stored row by
    // row, so node (i, j) sits at j * 11 + i; node (4, 2) is entry 26.
    GridRecord& dem = t.st.grids.TopographyGrid;
    dem.grid.columns = dem.grid.rows = 11;
    dem.grid.xmin = dem.grid.ymin = 0.0;
    dem.grid.xmax = dem.grid.ymax = 100.0;
    dem.grid.values.assign(121, 0.0);
    for (int j = 0; j < 11; ++j)
      for (int i = 0; i < 11; ++i) dem.grid.values[static_cast<std::size_t>(j * 11 + i)] = value(i, j);
    dem.Loaded = true;
  }
  // Uses the same j * 11 + i layout as LoadDEM, which must run first: it sizes the value array,
  // and the index is not checked here.
  void SetDEMNode(int i, int j, double v) {
    t.st.grids.TopographyGrid.grid.values[static_cast<std::size_t>(j * 11 + i)] = v;
  }
  // The state is declared before the form because members are built in this order and destroyed in
  // reverse. The form is constructed from t.st and so must not outlive it.
  doubles::TestState t;
  frmElemLake form{t.st};
};

// Resistance is bed thickness over bed conductivity. A new lake has 1 over 0, for which the fixed
// value 100000 is expected instead of infinity.
TEST_F(LakeFormTest, NewLakeStartsHeadSpecifiedWithItsDerivedValues) {
  const int i = NewLake(Square(20));
  const LakeRecord& r = lake(i);
  EXPECT_EQ(r.Name, "Lake #1");
  EXPECT_EQ(r.Kind, LakeKind::HeadSpecified);
  EXPECT_DOUBLE_EQ(r.BedThickness, 1.0);
  EXPECT_DOUBLE_EQ(r.BedConductivity, 0.0);
  EXPECT_DOUBLE_EQ(r.Resistance, 100000.0);
  EXPECT_TRUE(form.Control("opths0").checked);
  EXPECT_FALSE(form.Control("opths2").checked);
  EXPECT_EQ(form.Text("lblHead"), "Lake Elevation [L]");
  EXPECT_EQ(form.Text("lblExtract"), "Extraction [L\u00B3/T]");
  EXPECT_FALSE(form.Control("picDEM").visible);
  // A square has four corners but five entries, since the closing node, which repeats the first,
  // is listed as well.
  EXPECT_EQ(form.Control("cmbNodeIDs").items,
            (std::vector<std::string>{" 1", " 2", " 3", " 4", " 5"}));
}

TEST_F(LakeFormTest, KindsEnableTheirControls) {
  NewLake(Square(20));
  // The engine input carries a reservoir's extraction and no bed value: only a reservoir shows
  // the calibration range button.
  struct Case {
    const char* option;
    int kind;
    bool head, extraction, bed;
    int picture;
    bool range;
  };
  // The new lake starts at kind 0, so the order 1, 2, 0 makes each Check a real change of kind and
  // ends by returning to the starting one.
  const Case cases[] = {
      {"opths1", 1, false, true, false, 1, true},
      {"opths2", 2, true, false, true, 2, false},
      {"opths0", 0, true, false, false, 0, false},
  };
  for (const Case& c : cases) {
    form.Check(c.option, true);
    EXPECT_EQ(lake(0).Kind, c.kind) << c.option;
    EXPECT_EQ(form.Control("picPelvane").visible, c.range) << c.option;
    EXPECT_EQ(form.Control("txtHead").enabled, c.head) << c.option;
    EXPECT_EQ(form.Control("picUC0").visible, c.head) << c.option;
    EXPECT_EQ(form.Control("txtExtraction").enabled, c.extraction) << c.option;
    EXPECT_EQ(form.Control("picUC1").visible, c.extraction) << c.option;
    // The first two unit pictures belong to the head and the extraction, so the picture for bed
    // box k is number k + 2.
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(form.Control("txtResistance" + std::to_string(k)).enabled, c.bed) << c.option;
      EXPECT_EQ(form.Control("picUC" + std::to_string(k + 2)).visible, c.bed) << c.option;
    }
    for (int k = 0; k < 3; ++k)
      EXPECT_EQ(form.Control("picLake" + std::to_string(k)).visible, k == c.picture) << c.option;
    for (int k = 0; k < 3; ++k)
      EXPECT_EQ(form.Control("opths" + std::to_string(k)).checked, k == c.kind) << c.option;
  }
}

// A reservoir's range is that of its extraction: the range dialog shows the extraction as the
// specified value, stores the bounds, and the extraction box (not the bed conductivity's) is
// marked, on return and whenever the lake is opened.
TEST_F(LakeFormTest, AReservoirsRangeIsThatOfItsExtraction) {
  const int i = NewLake(Square(20));
  form.Check("opths1", true);
  // The extraction of 2 and the bed conductivity of 7 differ on purpose: the dialog's middle value
  // then shows which of the two boxes it was filled from.
  form.Edit("txtExtraction", "2");
  form.Edit("txtResistance0", "7");
  frmAssignRange range(t.st);
  // Plays the user's part in the range dialog. The lake form calls it during the click on
  // picPelvane, so the bounds are stored by the time Click returns, and the returned result tells
  // the form how the dialog ended.
  form.tools.enableRange = [&](int type, int index) {
    range.SetElement(type, index);
    range.Load();
    EXPECT_EQ(range.Text("txtMid"), "2");
    range.SetText("txtLower", "1");
    range.SetText("txtUpper", "5");
    range.Click("cmdOK");
    return range.Result();
  };
  form.Click("picPelvane");
  EXPECT_TRUE(t.dialogs.Messages().empty());
  EXPECT_TRUE(lake(i).HasCalibRange);
  EXPECT_DOUBLE_EQ(lake(i).RangeLow, 1.0);
  EXPECT_DOUBLE_EQ(lake(i).RangeHigh, 5.0);
  EXPECT_EQ(form.Control("txtExtraction").back, t.st.colours.CalibMarkColor);
  EXPECT_FALSE(form.Control("txtResistance0").back.has_value());
  // Loading the lake again shows that the mark comes from the stored range and not just from the
  // click that set it.
  Reopen(i);
  EXPECT_EQ(form.Control("txtExtraction").back, t.st.colours.CalibMarkColor);
  EXPECT_FALSE(form.Control("txtResistance0").back.has_value());
}

// With head 10, depth 2 and base 0 there are 8 units of water-bearing height below the bed.
// Resistance is 1 / 2 = 0.5, and the leakage factor is sqrt(8 x 5 x 0.5) = sqrt(20), about 4.47.
// The ring then lies about 13.42 inside the shore.
TEST_F(LakeFormTest, BedValuesGiveResistanceAndLeakageFactor) {
  const int i = NewLake(Square(100));
  form.Check("opths2", true);
  form.Edit("txtHead", "10");
  form.Edit("txtResistance2", "2");
  form.Edit("txtResistance0", "2");
  // A reference and not a copy, so the checks further down see what each later edit stores.
  const LakeRecord& r = lake(i);
  EXPECT_DOUBLE_EQ(r.Resistance, 0.5);
  EXPECT_NEAR(r.LeakageFactor, std::sqrt(20.0), 1e-12);
  // The offset ring lies three leakage factors inside the shore (rounded to the coordinate
  // format).
  const double d = 3.0 * std::sqrt(20.0);
  ASSERT_EQ(HeldNodes(r.Offset), 5);
  EXPECT_NEAR(r.Offset.x[0], d, 1e-4);
  EXPECT_NEAR(r.Offset.y[0], d, 1e-4);
  EXPECT_NEAR(r.Offset.x[2], 100.0 - d, 1e-4);
  EXPECT_FALSE(form.Control("txtResistance0").back.has_value());

  // Minus zero is the awkward input: dividing 1 by it would give minus infinity. It has to end at
  // the same 100000 as a plain zero.
  form.Edit("txtResistance0", "-0");
  EXPECT_DOUBLE_EQ(r.Resistance, 100000.0);
  // Only the conductivity box drops the sign, in the text as well as in the record. Thickness,
  // head and extraction keep theirs, as the edits below show.
  form.Edit("txtResistance0", "-4");
  EXPECT_EQ(form.Text("txtResistance0"), "4");
  EXPECT_DOUBLE_EQ(r.BedConductivity, 4.0);
  form.Edit("txtResistance1", "-1");
  EXPECT_DOUBLE_EQ(r.BedThickness, -1.0) << "thickness keeps its sign";
  form.Edit("txtHead", "-12");
  EXPECT_DOUBLE_EQ(r.Head, -12.0) << "a negative head keeps its sign";
  EXPECT_EQ(form.Text("txtHead"), "-12");
  form.Edit("txtExtraction", "-3");
  EXPECT_DOUBLE_EQ(r.Extraction, -3.0);
  // Text that is not a number is stored as 0; the previous head of -12 is not kept.
  form.Edit("txtHead", "ten");
  EXPECT_DOUBLE_EQ(r.Head, 0.0);
}

// The inset of 13.4 is more than half the side of 20, so the offset corners pass each other: the
// first lands at 13.4 and the opposite one at 6.6. The ring is still a plain square inside the
// lake, yet it is turned over and cannot be used.
TEST_F(LakeFormTest, NarrowLeakyLakeTurnsTheBedBoxesRedAndGetsTheNotice) {
  const int i = NewLake(Square(20));
  form.Check("opths2", true);
  // Head 10, base 0, depth 0, aquifer K 5, bed K 1: the leakage factor sqrt(10 x 5 x c) is
  // 13.4 / 3 for a bed thickness c = (13.4 / 3)^2 / 50.
  const double lambda = 13.4 / 3.0;
  form.Edit("txtHead", "10");
  // The bed thickness comes to about 0.399. With a bed conductivity of 1 the resistance has the
  // same value, so 10 x 5 x 0.399 gives back the square of the wanted leakage factor.
  form.Edit("txtResistance1", GeneralNumber(lambda * lambda / 50.0));
  form.Edit("txtResistance0", "1");
  ASSERT_NEAR(lake(i).LeakageFactor, lambda, 1e-9);
  for (int k = 0; k < 3; ++k)
    EXPECT_EQ(form.Control("txtResistance" + std::to_string(k)).back, RGB(255, 0, 0));
  EXPECT_EQ(form.Close(), AreaForm::Closing::Closed);
  EXPECT_EQ(t.dialogs.Messages(), std::vector<std::string>{kBadOffsetNotice});
  EXPECT_EQ(t.dialogs.shown[0].flags, platform::mb::OKOnly);

  // The bed values are untouched here, so the offset is as unusable as before; only the disabled
  // flag can account for the missing notice.
  t.dialogs.shown.clear();
  form.Check("chkDisable", true);
  form.Close();
  EXPECT_TRUE(t.dialogs.Messages().empty()) << "a disabled lake gets no notice";

  // Three leakage factors of 4 leave a 12 x 12 square inside: usable, the boxes plain again.
  form.Edit("txtResistance1", GeneralNumber(16.0 / 9.0 / 50.0));
  // The far corner lies at 20 - 4 = 16. The boxes lose their red again because the test of the
  // offset is repeated on an edit, not just on opening or closing.
  EXPECT_NEAR(lake(i).Offset.x[2], 16.0, 1e-9);
  EXPECT_FALSE(form.Control("txtResistance1").back.has_value());
}

// An elevation equal to the base counts as below it. Head 5 with depth 5 puts the bottom at 0,
// which is warned about for kind 2 but not for kind 0, where the depth is not checked. Closing
// still succeeds after a warning.
TEST_F(LakeFormTest, ClosingWarnsOnElevationsAtOrBelowTheBase) {
  const int i = NewLake(Square(50));
  struct Case {
    int kind;
    const char* head;
    const char* depth;
    std::vector<std::string> messages;
  };
  const std::string below = "Lake elevation below aquifer base. Must modify.";
  const std::string bottom = "Lake bottom elevation (elevation-depth) below aquifer base. Must modify.";
  const Case cases[] = {
      {0, "0", "0", {below}},
      {1, "0", "0", {}},  // an extraction lake has no head to check
      {2, "5", "5", {bottom}},
      {0, "5", "5", {}},
      {2, "0", "1", {below, bottom}},
      {2, "10", "2", {}},
  };
  for (const Case& c : cases) {
    form.Check("opths" + std::to_string(c.kind), true);
    form.Edit("txtHead", c.head);
    form.Edit("txtResistance2", c.depth);
    // Resistance falls to 1 / 1000. For head 10 and depth 2 the leakage factor is sqrt(8 x 5 x
    // 0.001) = 0.2, an inset of just 0.6.
    form.Edit("txtResistance0", "1000");  // a narrow offset for the 50 x 50 lake
    t.dialogs.shown.clear();
    // Set again in each round, so that finding it false after Close proves that this closing
    // cleared it.
    t.st.grids.ObservedHeadGrid.Loaded = true;
    EXPECT_EQ(form.Close(), AreaForm::Closing::Closed);
    std::vector<std::string> shown = t.dialogs.Messages();
    // The offset notice is not the subject here. It is dropped only from the end of the list, so
    // this relies on the elevation warnings being shown before it.
    if (!shown.empty() && shown.back() == kBadOffsetNotice) shown.pop_back();
    EXPECT_EQ(shown, c.messages) << c.kind << " " << c.head << " " << c.depth;
    EXPECT_FALSE(t.st.grids.ObservedHeadGrid.Loaded);
  }
  EXPECT_EQ(lake(i).Kind, 2);
}

TEST_F(LakeFormTest, OpeningAnExistingLakeRecomputesFromTheAquifer) {
  const int i = NewLake(Square(100));
  form.Check("opths2", true);
  form.Edit("txtHead", "10");
  form.Edit("txtResistance0", "2");
  lake(i).Kind = 7;  // an unknown code opens as resistance-specified
  // The leakage factor was sqrt(10 x 5 x 0.5) = 5 and becomes sqrt(10 x 20 x 0.5) = 10. A stale
  // stored value would therefore fail the last check.
  t.st.model.Aquifer.Conductivity = 20.0;
  Reopen(i);
  EXPECT_EQ(lake(i).Kind, 2);
  EXPECT_TRUE(form.Control("opths2").checked);
  EXPECT_NEAR(lake(i).LeakageFactor, std::sqrt(10.0 * 20.0 * 0.5), 1e-12);
}

// With TimML the option can no longer be chosen, but a lake already of that kind must show it as
// checked and keep its kind. Opening a lake must not change the model to suit the engine.
TEST_F(LakeFormTest, TimMLDisablesTheExtractionOptionButKeepsAStoredKind) {
  const int i = NewLake(Square(20));
  lake(i).Kind = LakeKind::ExtractionSpecified;
  t.st.model.Solution.Engine = Engine::TimML;
  Reopen(i);
  EXPECT_FALSE(form.Control("opths1").enabled);
  EXPECT_TRUE(form.Control("opths1").checked);
  EXPECT_EQ(lake(i).Kind, LakeKind::ExtractionSpecified);
  t.st.model.Solution.Engine = Engine::Ferrow;
  Reopen(i);
  EXPECT_TRUE(form.Control("opths1").enabled);
}

// Entry 4 is the closing node. Its boxes are locked because it must equal node 0; an edit of node
// 0 writes both, which keeps the ring closed.
TEST_F(LakeFormTest, NodeEditorMovesTheClosingNodeWithTheFirst) {
  const int i = NewLake(Square(20));
  form.Select("cmbNodeIDs", 4);
  EXPECT_FALSE(form.Control("txtLakeInfo0").enabled);
  EXPECT_FALSE(form.Control("txtLakeInfo1").enabled);
  form.Select("cmbNodeIDs", 0);
  form.Edit("txtLakeInfo0", "-3.123456");
  EXPECT_DOUBLE_EQ(lake(i).Outline.x[0], -3.123456) << "not rounded";
  EXPECT_DOUBLE_EQ(lake(i).Outline.x[4], -3.123456);
  // With nothing selected the edit has no node to go to: the user gets a message and the outline
  // keeps its old coordinate.
  form.Select("cmbNodeIDs", -1);
  form.Edit("txtLakeInfo1", "4");
  EXPECT_EQ(t.dialogs.Messages(), std::vector<std::string>{"Must select node first"});
  EXPECT_DOUBLE_EQ(lake(i).Outline.y[0], 0.0);
}

TEST_F(LakeFormTest, NodeMembersRebuildTheOffsetRing) {
  const int i = NewLake(Square(100));
  form.Check("opths2", true);
  form.Edit("txtHead", "10");
  form.Edit("txtResistance0", "2");
  // Comes to 3 x sqrt(25) = 15, so the offset corners of the untouched square lie at 15 and 85.
  const double d = 3.0 * std::sqrt(10.0 * 5.0 * 0.5);  // head 10, depth 0, resistance 0.5
  // Corner 2 moves from (100, 100) to (200, 100). The top edge stays at y = 100, so the offset
  // corner keeps y = 85, while its x goes from 85 to beyond 100 along with the moved corner.
  form.MoveNode(i, 2, 200.0, 100.0, false);
  EXPECT_NEAR(lake(i).Offset.y[2], 100.0 - d, 1e-4);
  EXPECT_GT(lake(i).Offset.x[2], 100.0);
  // A triangle keeps its three vertices; the offset ring is rebuilt all the same.
  PolygonRecord triangle;
  triangle.x = {0, 100, 0, 0};
  triangle.y = {0, 0, 100, 0};
  triangle.nNodes = 4;
  lake(i).Outline = triangle;
  // The ring is emptied first, so the four nodes found after DeleteNode can only come from a
  // rebuild. The outline itself must come through unchanged, since removing a vertex would leave
  // two.
  lake(i).Offset = {};
  form.DeleteNode(i, 1);
  EXPECT_EQ(lake(i).Outline.x, triangle.x);
  EXPECT_EQ(HeldNodes(lake(i).Offset), 4);

  form.ChangeHead(i, 33.0);
  EXPECT_DOUBLE_EQ(lake(i).Head, 33.0);
  // The model holds one lake, so index 5 is out of range. This is reported in a message, and no
  // record is changed.
  form.ChangeHead(5, 1.0);
  EXPECT_EQ(t.dialogs.Messages(), std::vector<std::string>{"Error in LakeArray::ChangeHead"});
}

// The later lakes move down one place and keep their names, so "Lake #2" is found at index 0. The
// spare record must hold no outline left over from the shifted or removed lakes.
TEST_F(LakeFormTest, DeletingTheFirstOfThreeLeavesAnEmptySpare) {
  for (int k = 0; k < 3; ++k) NewLake(Square(20 + k));
  form.DeleteElem(0);
  ASSERT_EQ(t.st.model.Lakes.Count(), 2);
  EXPECT_EQ(lake(0).Name, "Lake #2");
  EXPECT_EQ(t.st.model.Lakes.Spare().Outline.nNodes, 0);
  form.DeleteElem(2);  // not below the count: nothing
  EXPECT_EQ(t.st.model.Lakes.Count(), 2);
}

// The closing node must not count twice. The square's values sort to 1, 2, 3, 5, and with an even
// number the lower middle one, 2, is taken; a second 5 would make it 3. The last case shows
// rounding to two decimals, 12.3456 to 12.35.
TEST_F(LakeFormTest, LakeHeadFromTheDEMIsTheMedianOfTheVertices) {
  // Vertices (10, 10), (50, 10), (50, 50), (10, 50) and for the triangle (10, 10), (50, 10),
  // (10, 50); each DEM node about a vertex carries that vertex's value, the others a high one.
  const auto ring = [](std::vector<double> x, std::vector<double> y) {
    PolygonRecord r;
    r.x = std::move(x);
    r.y = std::move(y);
    r.nNodes = static_cast<int>(r.x.size());
    return r;
  };
  const PolygonRecord square = ring({10, 50, 50, 10, 10}, {10, 10, 50, 50, 10});
  const PolygonRecord triangle = ring({10, 50, 10, 10}, {10, 10, 50, 10});
  struct Case {
    PolygonRecord outline;
    std::vector<double> values;
    double head;
  };
  const Case cases[] = {
      {square, {5, 1, 3, 2}, 2.0},
      {triangle, {4, 9, 6}, 6.0},
      {triangle, {12.3456, 12.3456, 12.3456}, 12.35},
  };
  for (const Case& c : cases) {
    // Refilling the whole grid for each case removes the low values the previous outline left
    // behind. The grid must also be loaded before the lake is opened, or the DEM button would not
    // be shown.
    LoadDEM([](int, int) { return 1000.0; });
    // Stops one short of the end to skip the closing node. The coordinates are multiples of 10, so
    // dividing by the spacing gives the node numbers exactly.
    for (std::size_t k = 0; k + 1 < c.outline.x.size(); ++k)
      SetDEMNode(static_cast<int>(c.outline.x[k] / 10), static_cast<int>(c.outline.y[k] / 10),
                 c.values[k]);
    const int i = NewLake(c.outline);
    EXPECT_TRUE(form.Control("picDEM").visible);
    // Creating and loading the lake may already have refreshed trees; clearing here makes the
    // count of one belong to the click.
    t.objectManager.updatedTrees.clear();
    form.Click("picDEM");
    EXPECT_DOUBLE_EQ(lake(i).Head, c.head);
    EXPECT_EQ(form.Text("txtHead"), GeneralNumber(c.head));
    EXPECT_EQ(t.objectManager.updatedTrees.size(), 1u);
  }
}

TEST_F(LakeFormTest, VerticesOffTheDEMAreLeftOut) {
  LoadDEM([](int, int) { return 7.0; });
  PolygonRecord ring;
  // Two vertices on the DEM (7 and 3), two far outside it.
  ring.x = {20, 40, 500, 500, 20};
  ring.y = {20, 20, 500, 600, 20};
  ring.nNodes = 5;
  // Node (4, 2) is the point (40, 20), the second vertex. The first vertex keeps the 7 of the
  // background.
  SetDEMNode(4, 2, 3.0);
  const int i = NewLake(ring);
  form.AssignDEMelevs(i);
  EXPECT_DOUBLE_EQ(lake(i).Head, 3.0) << "the lower of 3 and 7, not of 0, 0, 3, 7";

  PolygonRecord outside;
  outside.x = {500, 600, 600, 500};
  outside.y = {500, 500, 600, 500};
  outside.nNodes = 4;
  lake(i).Outline = outside;
  lake(i).Head = 12.5;
  form.AssignDEMelevs(i);
  EXPECT_DOUBLE_EQ(lake(i).Head, 12.5) << "no vertex on the DEM: the head stays";
  // Indexes outside the list, on either side, must simply return. Nothing is checked afterwards
  // because reaching the end of the test is the result.
  form.AssignDEMelevs(-1);
  form.AssignDEMelevs(99);
}

// Every pair of different edges tested, the answer the offset test must give.
bool AnyPairCrosses(const ModelState& st, const PolygonRecord& ring) {
  // A closed ring of n held nodes has n - 1 edges, each running from a node to the next. The cost
  // grows with the square of that, which is acceptable for the 200 edges of the largest ring used
  // here.
  const int n = HeldNodes(ring);
  double x = 0, y = 0;
  for (int j = 0; j + 1 < n; ++j)
    for (int k = 0; k + 1 < n; ++k) {
      const auto a = static_cast<std::size_t>(j), b = static_cast<std::size_t>(k);
      // Neighbouring edges share an end point and are tested too. This works only as long as
      // IntersectSegments does not report such a touch, or even a plain round ring would count as
      // crossing itself. The intersection point in x and y is not used.
      if (j != k && modGeometry::IntersectSegments(st, ring.x[a], ring.y[a], ring.x[a + 1], ring.y[a + 1],
                                                   ring.x[b], ring.y[b], ring.x[b + 1], ring.y[b + 1], x, y))
        return true;
    }
  return false;
}

// Compares OffSetIsBad with a slow but simple answer. An offset lies three leakage factors inside
// the shore, so the round lake of radius 50 gets an inset of 3 in the first case and 60, past its
// own centre, in the second.
TEST_F(LakeFormTest, OffsetTestAgreesWithEveryPairOnFoldedRings) {
  // Stars, zigzags and spirals whose rings cross themselves or not, with offsets that fold them
  // or not.
  const double pi = std::acos(-1.0);
  struct Case {
    const char* name;
    int vertices;
    double (*radius)(int k, int n);
    double leakage;
  };
  const Case cases[] = {
      {"round, narrow offset", 200, [](int, int) { return 50.0; }, 1.0},
      {"round, offset past the centre", 200, [](int, int) { return 50.0; }, 20.0},
      {"star", 40, [](int k, int) { return k % 2 ? 20.0 : 50.0; }, 0.5},
      {"star, folded", 40, [](int k, int) { return k % 2 ? 20.0 : 50.0; }, 5.0},
      {"spiral crossing itself", 60, [](int k, int n) { return 10.0 + 40.0 * k / n; }, 0.1},
  };
  for (const Case& c : cases) {
    const int i = NewLake(Square(20));
    LakeRecord& r = lake(i);
    // Kind and leakage factor are written straight to the record, past the boxes that would derive
    // them. The first two cases share one outline and differ only in this factor, so the rebuild
    // has to work from the stored value.
    r.Kind = LakeKind::ResistanceSpecified;
    r.LeakageFactor = c.leakage;
    PolygonRecord ring;
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // name begins with "spiral". Two turns make the closing edge, from the outer end back to the
    // start, cut through the first turn.
    const int turns = std::string(c.name).rfind("spiral", 0) == 0 ? 2 : 1;
    for (int k = 0; k <= c.vertices; ++k) {
      // The last step wraps to vertex 0, which makes the closing node exactly equal to the first.
      // Computing it from the full angle would leave a small rounding gap.
      const int at = k % c.vertices;
      const double a = 2.0 * pi * turns * at / c.vertices;
      ring.x.push_back(50.0 + c.radius(at, c.vertices) * std::cos(a));
      ring.y.push_back(50.0 + c.radius(at, c.vertices) * std::sin(a));
    }
    ring.nNodes = c.vertices + 1;
    r.Outline = ring;
    // Must follow the assignment of outline, kind and leakage factor; before that the record still
    // holds the ring of the 20-unit square.
    modLakeNodes::RebuildOffset(t.st, i);
    bool expected = AnyPairCrosses(t.st, r.Outline) || AnyPairCrosses(t.st, r.Offset);
    double x = 0, y = 0;
    // An offset pushed past the centre can be turned over without crossing itself, as in the
    // second case. The lines joining the first two shore nodes to their offset nodes then cross,
    // which is the only sign of it.
    expected = expected || modGeometry::IntersectSegments(t.st, r.Outline.x[0], r.Outline.y[0], r.Offset.x[0],
                                                          r.Offset.y[0], r.Outline.x[1], r.Outline.y[1],
                                                          r.Offset.x[1], r.Offset.y[1], x, y);
    EXPECT_EQ(modLakeNodes::OffSetIsBad(t.st, i), expected) << c.name;
  }
  // The table holds both answers.
  EXPECT_FALSE(modLakeNodes::OffSetIsBad(t.st, 0));
  // Each case appended one lake to an empty model, so the lake index equals the row of the table.
  EXPECT_TRUE(modLakeNodes::OffSetIsBad(t.st, 1));
  EXPECT_TRUE(modLakeNodes::OffSetIsBad(t.st, 4));
}

// The base is 10 here and not 0, so the closing check is seen to compare the head with the base
// and not merely with zero.
class CirLakeFormTest : public ::testing::Test {
 protected:
  CirLakeFormTest() {
    t.st.model.Aquifer.BaseElevation = 10.0;
    t.st.model.Aquifer.Thickness = 30.0;
  }
  int NewLake(double x, double y, double r) {
    t.st.model.EditingExistingElement = false;
    const int index = form.CreateElem();
    lake(index).Circle = {x, y, r};
    form.Load();
    return index;
  }
  CirLakeRecord& lake(int i) { return t.st.model.CirLakes[i]; }
  doubles::TestState t;
  frmElemCirLake form{t.st};
};

TEST_F(CirLakeFormTest, NewLakeAndItsLabels) {
  // The units are set before the lake is loaded, since the labels checked below are made with the
  // form. These codes give m and d in place of the generic L and T.
  t.st.workspace.LengthUnit = 3;
  t.st.workspace.TimeUnit = 2;
  const int i = NewLake(50, 50, 10);
  EXPECT_EQ(lake(i).Name, "Cir. Lake #1");
  EXPECT_EQ(lake(i).Kind, 0);
  EXPECT_TRUE(form.Control("optType0").checked);
  EXPECT_EQ(form.Text("lblHead"), "Lake Elevation [m]:");
  EXPECT_EQ(form.Text("lblResistance0"), "Bottom Conductivity [m/d]:");
  EXPECT_EQ(form.Text("lblResistance1"), "Bottom Thickness [m]:");
  EXPECT_EQ(form.Text("lblResistance2"), "Depth [m]:");
  EXPECT_EQ(form.Text("lblInfo0"), "Xcenter     ");
  EXPECT_FALSE(form.Control("txtCond").enabled);
  EXPECT_FALSE(form.Control("picUC1").visible);
}

// The second option stores kind 2, not 1: extraction lakes have no option in this dialog.
// Switching back to kind 0 only locks the bed boxes, so the depth of 2 is still there if the user
// changes back.
TEST_F(CirLakeFormTest, OptionsStoreTheTwoKindsAndKeepTheBedValues) {
  const int i = NewLake(50, 50, 10);
  form.Check("optType1", true);
  EXPECT_EQ(lake(i).Kind, 2);
  EXPECT_TRUE(form.Control("txtThick").enabled);
  EXPECT_TRUE(form.Control("picUC3").visible);
  EXPECT_TRUE(form.Control("picLake2").visible);
  form.Edit("txtDepth", "-2");
  EXPECT_EQ(form.Text("txtDepth"), "2");
  EXPECT_DOUBLE_EQ(lake(i).Depth, 2.0);
  form.Edit("txtElev", "-2");
  EXPECT_DOUBLE_EQ(lake(i).Head, -2.0);
  form.Check("optType0", true);
  EXPECT_EQ(lake(i).Kind, 0);
  EXPECT_FALSE(form.Control("txtDepth").enabled);
  EXPECT_DOUBLE_EQ(lake(i).Depth, 2.0);
  // A lake converted from an extraction lake opens as resistance-specified.
  lake(i).Kind = 1;
  t.st.model.EditingExistingElement = true;
  form.Load();
  EXPECT_EQ(lake(i).Kind, 2);
}

// Equality is allowed here, unlike in the polygonal dialog: a head of 10 on a base of 10 passes
// and 9.999 is warned about.
TEST_F(CirLakeFormTest, ClosingChecksTheHeadAgainstTheBaseAtTheCentre) {
  const int i = NewLake(50, 50, 10);
  struct Case {
    double head;
    bool warned;
  };
  const std::string warning = "Circular lake elevation below aquifer base";
  // On the aquifer (base 10), then inside a base/thickness inhomogeneity of base 4.
  for (const Case& c : {Case{10.0, false}, Case{9.999, true}}) {
    t.dialogs.shown.clear();
    form.Edit("txtElev", GeneralNumber(c.head));
    EXPECT_EQ(form.Close(), AreaForm::Closing::Closed);
    EXPECT_EQ(t.dialogs.Messages().size(), c.warned ? 1u : 0u) << c.head;
  }
  EXPECT_EQ(t.dialogs.Messages(), std::vector<std::string>{warning});

  // The square encloses the lake's centre at (50, 50), so its base of 4 replaces the aquifer's 10.
  // A head of 4, far below the aquifer base, now passes.
  BaseInhomRecord& base = t.st.model.BaseInhoms[t.st.model.BaseInhoms.Append()];
  base.Polygon.x = {0, 100, 100, 0, 0};
  base.Polygon.y = {0, 0, 100, 100, 0};
  base.Polygon.nNodes = 5;
  base.Base = 4.0;
  for (const Case& c : {Case{4.0, false}, Case{3.999, true}}) {
    t.dialogs.shown.clear();
    form.Edit("txtElev", GeneralNumber(c.head));
    form.Close();
    EXPECT_EQ(t.dialogs.Messages().size(), c.warned ? 1u : 0u) << c.head;
  }
  EXPECT_EQ(lake(i).Name, "Cir. Lake #1");
}

TEST_F(CirLakeFormTest, LakeHeadFromTheLowestDEMNodeAboutTheCentre) {
  GridRecord& dem = t.st.grids.TopographyGrid;
  dem.grid.columns = dem.grid.rows = 11;
  dem.grid.xmax = dem.grid.ymax = 100.0;
  dem.grid.values.assign(121, 20.0);
  // About the node (5, 5): 7, 6 and 9 among higher values; lower values under the shore only.
  dem.grid.values[5 * 11 + 5] = 7.0;
  dem.grid.values[4 * 11 + 6] = 6.0;
  dem.grid.values[6 * 11 + 4] = 9.0;
  // Node (8, 5) lies at (80, 50), within the radius of 30 but away from the centre. Its value of 1
  // must not win over the 6 beside the centre, so the search does not cover the whole lake.
  dem.grid.values[5 * 11 + 8] = 1.0;
  dem.Loaded = true;
  const int i = NewLake(52, 52, 30);  // the centre falls to node (5, 5)
  EXPECT_TRUE(form.Control("picDEM").visible);
  form.Click("picDEM");
  EXPECT_DOUBLE_EQ(lake(i).Head, 6.0);
  EXPECT_EQ(form.Text("txtElev"), "6");
  // With the centre off the DEM the head becomes 0. The polygonal lake behaves differently and
  // keeps its old head.
  lake(i).Circle = {500, 500, 1};
  form.AssignDEMelevs(i);
  EXPECT_DOUBLE_EQ(lake(i).Head, 0.0);
}

// A centre coordinate is rounded to four decimals. A radius of 500 is stored as 100 at once, but
// the box is only checked for the corrected text after it is left. Text that is not a number gives
// 1e-8, so the radius stays above zero.
TEST_F(CirLakeFormTest, GeometryBoxesFollowTheFrameRules) {
  const int i = NewLake(50, 50, 10);
  form.Edit("txtInfo0", "12.34567");
  EXPECT_DOUBLE_EQ(lake(i).Circle.x, 12.3457);
  form.Edit("txtInfo2", "500");
  EXPECT_DOUBLE_EQ(lake(i).Circle.r, 100.0);
  form.Leave("txtInfo2");
  EXPECT_EQ(form.Text("txtInfo2"), "100");
  form.Edit("txtInfo2", "abc");
  EXPECT_DOUBLE_EQ(lake(i).Circle.r, 1e-8);
}

class EllLakeFormTest : public ::testing::Test {
 protected:
  EllLakeFormTest() {
    t.st.model.Aquifer.Conductivity = 5.0;
    t.st.model.Aquifer.BaseElevation = 0.0;
  }
  int NewLake() {
    t.st.model.EditingExistingElement = false;
    const int index = form.CreateElem();
    lake(index).Ellipse = {50, 50, 0.0, 20, 10};
    form.Load();
    return index;
  }
  void Reopen(int i) {
    t.st.model.EditingExistingElement = true;
    form.SetIndex(i);
    form.Load();
  }
  EllLakeRecord& lake(int i) { return t.st.model.EllLakes[i]; }
  doubles::TestState t;
  frmElemEllLake form{t.st};
};

// Unlike the polygonal lake, which starts with a bed conductivity of 0, this one copies the
// aquifer's 5. The resistance is then 1 / 5 = 0.2 from the start.
TEST_F(EllLakeFormTest, NewLakeTakesTheAquiferConductivityForItsBed) {
  const int i = NewLake();
  const EllLakeRecord& r = lake(i);
  EXPECT_EQ(r.Name, "Ell. Lake. #1");
  EXPECT_EQ(r.Kind, 0);
  EXPECT_DOUBLE_EQ(r.BedConductivity, 5.0);
  EXPECT_DOUBLE_EQ(r.BedThickness, 1.0);
  EXPECT_DOUBLE_EQ(r.Resistance, 0.2);
  EXPECT_EQ(form.Text("lblHead"), "Lake Elevation [L]:");
  EXPECT_EQ(form.Text("lblResistance0"), "Bottom Conductivity [L/T]:");
  EXPECT_EQ(form.Text("lblInfo0"), "Xcenter ");
  EXPECT_FALSE(form.Control("picPelvane").visible);
}

TEST_F(EllLakeFormTest, BedValuesSignsAndAngle) {
  const int i = NewLake();
  form.Check("opths2", true);
  // A leaky elliptical lake does not reach the engine: its bed is not calibrated.
  EXPECT_FALSE(form.Control("picPelvane").visible);
  form.Edit("txtHead", "10");
  form.Edit("txtResistance2", "2");
  form.Edit("txtResistance0", "0.5");
  EXPECT_DOUBLE_EQ(lake(i).Resistance, 2.0);
  // Head 10 less depth 2 over base 0 leaves 8, and 8 x 5 x 2 = 80.
  EXPECT_NEAR(lake(i).LeakageFactor, std::sqrt(80.0), 1e-12);
  form.Edit("txtResistance0", "0");
  EXPECT_DOUBLE_EQ(lake(i).Resistance, 100000.0);
  form.Edit("txtResistance0", "-2");
  EXPECT_EQ(form.Text("txtResistance0"), "2");
  EXPECT_DOUBLE_EQ(lake(i).BedConductivity, 2.0);
  form.Edit("txtResistance1", "-2");
  EXPECT_DOUBLE_EQ(lake(i).BedThickness, -2.0);
  form.Edit("txtHead", "-7");
  EXPECT_DOUBLE_EQ(lake(i).Head, -7.0);

  // The box takes degrees and the record holds radians rounded to four decimals: 90 is stored as
  // 1.5708. Converted back on opening this reads 90.0002, so the small drift is expected.
  form.Edit("txtInfo4", "90");
  EXPECT_DOUBLE_EQ(lake(i).Ellipse.angle, 1.5708);
  Reopen(i);
  EXPECT_EQ(form.Text("txtInfo4"), "90.0002");
  form.Edit("txtInfo2", "zero");
  EXPECT_DOUBLE_EQ(lake(i).Ellipse.a, 1e-8);
}

// No kind of elliptical or free-form lake reaches the engine with a value of its own that a
// calibration could vary: neither shows the range button, and a range read with the lake marks
// no box.
TEST_F(EllLakeFormTest, NoKindHasARangeButton) {
  const int i = NewLake();
  lake(i).HasCalibRange = true;
  for (const char* option : {"opths0", "opths1", "opths2"}) {
    form.Check(option, true);
    EXPECT_FALSE(form.Control("picPelvane").visible) << option;
  }
  Reopen(i);
  for (const char* box : {"txtHead", "txtExtraction", "txtResistance0"}) EXPECT_FALSE(form.Control(box).back) << box;
  frmElemBlobLake blob(t.st);
  // Reopen left the flag true; it has to be cleared before the second dialog creates its own new
  // lake in the same state.
  t.st.model.EditingExistingElement = false;
  blob.CreateElem();
  blob.Load();
  for (const char* option : {"opths0", "opths1", "opths2"}) {
    blob.Check(option, true);
    EXPECT_FALSE(blob.Control("picPelvane").visible) << option;
  }
}

TEST_F(EllLakeFormTest, ExtractionKindHidesTheBedAndKeepsTheValues) {
  // The flag alone is enough for the button to appear; no grid values are needed, as the button is
  // not clicked here.
  t.st.grids.TopographyGrid.Loaded = true;
  const int i = NewLake();
  form.Check("opths2", true);
  form.Edit("txtHead", "10");
  EXPECT_TRUE(form.Control("picDEM").visible);
  form.Check("opths1", true);
  EXPECT_EQ(lake(i).Kind, 1);
  EXPECT_FALSE(form.Control("txtHead").enabled);
  EXPECT_FALSE(form.Control("txtResistance0").enabled);
  EXPECT_FALSE(form.Control("picUC2").visible);
  EXPECT_FALSE(form.Control("picPelvane").visible);
  EXPECT_FALSE(form.Control("picDEM").visible);
  EXPECT_TRUE(form.Control("picUC1").visible);
  EXPECT_DOUBLE_EQ(lake(i).Head, 10.0);
  EXPECT_DOUBLE_EQ(lake(i).BedConductivity, 5.0);
}

// Heads equal to the base are warned about, and for kind 2 with depth 0 the bottom equals the
// head, so both messages appear.
TEST_F(EllLakeFormTest, ClosingWarningsAndTheAquiferFollowedOnOpening) {
  const int i = NewLake();
  struct Case {
    int kind;
    const char* head;
    std::vector<std::string> messages;
  };
  const Case cases[] = {
      {0, "0", {"Lake has elevation below base"}},
      {1, "0", {}},
      {2, "1", {}},
      {2, "0", {"Lake has elevation below base", "Lake has bottom below base"}},
  };
  for (const Case& c : cases) {
    form.Check("opths" + std::to_string(c.kind), true);
    form.Edit("txtHead", c.head);
    t.dialogs.shown.clear();
    EXPECT_EQ(form.Close(), AreaForm::Closing::Closed);
    EXPECT_EQ(t.dialogs.Messages(), c.messages) << c.kind << " " << c.head;
  }
  form.Edit("txtHead", "10");
  // The bed conductivity stays at the 5 copied when the lake was created, so the resistance is
  // still 0.2. Only the aquifer's share changes, giving sqrt(10 x 20 x 0.2) = sqrt(40).
  t.st.model.Aquifer.Conductivity = 20.0;
  Reopen(i);
  EXPECT_NEAR(lake(i).LeakageFactor, std::sqrt(10.0 * 20.0 * 0.2), 1e-12);
  lake(i).Ellipse.xc = 500;
  form.Click("picDEM");
  EXPECT_DOUBLE_EQ(lake(i).Head, 0.0) << "a centre off the DEM gives 0";
}

// Each lake starts with four nodes, 10 units from (50, 50) and in order around it. They are added
// before Load so that the node list is filled from them.
class BlobLakeFormTest : public ::testing::Test {
 protected:
  int NewLake() {
    t.st.model.EditingExistingElement = false;
    const int index = form.CreateElem();
    BlobRecord& blob = lake(index).Blob;
    // The first element is spelled out as a pair to fix the type of the list; bare braces alone
    // would not give one.
    for (const auto& [x, y] : {std::pair{40.0, 50.0}, {50.0, 40.0}, {60.0, 50.0}, {50.0, 60.0}})
      modGeometry::AddBlobNode(t.st, blob, x, y, false);
    form.Load();
    return index;
  }
  BlobLakeRecord& lake(int i) { return t.st.model.BlobLakes[i]; }
  doubles::TestState t;
  frmElemBlobLake form{t.st};
};

TEST_F(BlobLakeFormTest, NewLakeAndItsValues) {
  const int i = NewLake();
  EXPECT_EQ(lake(i).Name, "Blobular Lake #1");
  EXPECT_DOUBLE_EQ(lake(i).BedConductivity, 0.0);
  EXPECT_DOUBLE_EQ(lake(i).Resistance, 100000.0);
  // Four nodes give four entries: a free-form shore has no repeated closing node, unlike a
  // polygonal outline.
  EXPECT_EQ(form.Control("cmbNodeIDs").items, (std::vector<std::string>{" 1", " 2", " 3", " 4"}));
  EXPECT_EQ(form.Control("cmbNodeIDs").selected, -1);
  EXPECT_EQ(form.Text("txtLakeInfo0"), "");
  EXPECT_FALSE(form.Control("cmdDEMEstimate").enabled);
  form.Check("opths1", true);
  // This dialog shows the five unit pictures even for an extraction lake, where the polygonal one
  // hides those of unused boxes.
  for (int k = 0; k < 5; ++k) EXPECT_TRUE(form.Control("picUC" + std::to_string(k)).visible) << k;
  form.Check("opths0", true);
  form.Edit("txtHead", "-3");
  EXPECT_DOUBLE_EQ(lake(i).Head, -3.0) << "a negative head keeps its sign";
  // The button is disabled, but the click still reaches its handler here, which may only show the
  // message and must leave the head alone.
  form.Click("cmdDEMEstimate");
  EXPECT_EQ(t.dialogs.Messages(), std::vector<std::string>{"Not currently enabled"});
  EXPECT_DOUBLE_EQ(lake(i).Head, -3.0);
  t.dialogs.shown.clear();
  form.Edit("txtHead", "0");
  form.Close();
  EXPECT_EQ(t.dialogs.Messages(), std::vector<std::string>{"Lake elevation below aquifer base. Must modify."});
}

TEST_F(BlobLakeFormTest, NodeEditMovesThatNodeOnlyAndRebuildsTheShore) {
  const int i = NewLake();
  form.Edit("txtLakeInfo0", "45");
  EXPECT_EQ(t.dialogs.Messages(), std::vector<std::string>{"Must select node first"});
  EXPECT_DOUBLE_EQ(lake(i).Blob.x[0], 40.0);
  // A copy is needed, because the edit below changes the record in place.
  const BlobRecord before = lake(i).Blob;
  form.Select("cmbNodeIDs", 3);
  EXPECT_TRUE(form.Control("txtLakeInfo0").enabled);
  EXPECT_EQ(form.Text("txtLakeInfo1"), "60");
  // Raises the top node from y = 60 to about 70.12, which has to enlarge the outer radius. The
  // value is stored unrounded, and with no closing node there is no second entry to keep in step.
  form.Edit("txtLakeInfo1", "70.123456");
  EXPECT_DOUBLE_EQ(lake(i).Blob.y[3], 70.123456);
  for (int k = 0; k < 3; ++k) EXPECT_DOUBLE_EQ(lake(i).Blob.y[static_cast<std::size_t>(k)], before.y[static_cast<std::size_t>(k)]);
  EXPECT_GT(lake(i).Blob.outerRadius, before.outerRadius) << "the shore follows the moved node";
}

TEST_F(BlobLakeFormTest, DeletingTheFirstOfTwoLeavesAnEmptySpare) {
  NewLake();
  NewLake();
  form.DeleteElem(0);
  ASSERT_EQ(t.st.model.BlobLakes.Count(), 1);
  EXPECT_EQ(lake(0).Name, "Blobular Lake #2");
  EXPECT_EQ(t.st.model.BlobLakes.Spare().Blob.nNodes, 0);
  // After the first deletion one lake is left, so index 1 is already past the end and the call
  // must change nothing.
  form.DeleteElem(1);
  EXPECT_EQ(t.st.model.BlobLakes.Count(), 1);
}

}  // namespace
}  // namespace korvane
