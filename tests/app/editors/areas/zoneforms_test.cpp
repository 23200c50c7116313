// The circular recharge zone dialog and the saltwater values.
#include <gtest/gtest.h>

#include "editors/areas/saltwater.h"
#include "editors/areas/zoneforms.h"
#include "model/elementtypes.h"
#include "model/modelstore.h"
#include "rings.h"
#include "teststate.h"
#include "workspace/modIniFile.h"

namespace korvane {
namespace {

// Covers four dialogs without windows: the circular recharge zone, the saltwater values, the
// polygonal recharge or leakage zone and the variable inhomogeneity. Each zone fixture has a
// helper that creates the record, gives it its shape and loads the form as for a new element. The
// two polygon dialogs also hold control points, which the map adds through NewPoint and MovePoint
// while the dialog is hidden. Shown then brings the dialog back, and must list the new points
// without resetting an element that is already loaded.
class CirZoneTest : public ::testing::Test {
 protected:
  int NewZone() {
    t.st.model.EditingExistingElement = false;
    const int index = form.CreateElem();
    // The shape goes in between creating and loading, as when the map has drawn it, so that the
    // boxes show it.
    zone(index).Circle = {50, 50, 10};
    form.Load();
    return index;
  }
  CircleElementRecord& zone(int i) { return t.st.model.CirAreaSinks[i]; }
  doubles::TestState t;
  // Declared after t because it is built on t.st: members are made in this order and destroyed in
  // reverse.
  frmElemCirASink form{t.st};
};

TEST_F(CirZoneTest, NewZoneIsARechargeZoneWithRateZero) {
  // These two settings turn the unit in the labels into m/d. Without them the labels show the
  // general L/T.
  t.st.workspace.LengthUnit = 3;
  t.st.workspace.TimeUnit = 2;
  const int i = NewZone();
  EXPECT_EQ(zone(i).Name, "Cir. Recharge Zone #1");
  EXPECT_TRUE(zone(i).IsRecharge);
  EXPECT_DOUBLE_EQ(zone(i).Rate, 0.0);
  EXPECT_TRUE(form.Control("optRecharge1").checked);
  EXPECT_FALSE(form.Control("optRecharge0").checked);
  EXPECT_EQ(form.Text("lblLeak"), "Recharge [m/d]:");
  EXPECT_TRUE(form.Control("picRecharge1").visible);
  EXPECT_FALSE(form.Control("picRecharge0").visible);
}

TEST_F(CirZoneTest, RadiusCentreAndRate) {
  const int i = NewZone();
  // The radius does not lose its minus sign as the rate does: -5 is below the lower limit and
  // becomes 1e-8, not 5.
  for (const char* text : {"-5", "0", "abc"}) {
    form.Edit("txtInfo2", text);
    EXPECT_DOUBLE_EQ(zone(i).Circle.r, 1e-8) << text;
  }
  form.Edit("txtInfo2", "250");
  EXPECT_DOUBLE_EQ(zone(i).Circle.r, 100.0);
  form.Edit("txtInfo0", "12.34567");
  EXPECT_DOUBLE_EQ(zone(i).Circle.x, 12.3457);
  // The rate is stored without its sign, and the box is rewritten to match.
  form.Edit("txtAreaSinkLeak", "-0.002");
  EXPECT_DOUBLE_EQ(zone(i).Rate, 0.002);
  EXPECT_EQ(form.Text("txtAreaSinkLeak"), "0.002");

  // Changing to leakage switches the label and the picture but leaves the rate at 0.002.
  form.Check("optRecharge0", true);
  EXPECT_FALSE(zone(i).IsRecharge);
  EXPECT_EQ(form.Text("lblLeak"), "Leakage [L/T]:");
  EXPECT_TRUE(form.Control("picRecharge0").visible);
  EXPECT_DOUBLE_EQ(zone(i).Rate, 0.002);

  const CircleElementRecord before = zone(i);
  // Neither the transient box nor the schedule picture changes the record, and the box does not
  // stay checked.
  form.Check("chkTransient", true);
  form.Click("picSchedule");
  EXPECT_EQ(zone(i), before);
  EXPECT_FALSE(form.Control("chkTransient").checked);
  EXPECT_EQ(form.Close(), AreaForm::Closing::Closed);
  EXPECT_TRUE(t.dialogs.Messages().empty());
}

TEST_F(CirZoneTest, OpeningAWideZoneKeepsItsRadius) {
  const int i = NewZone();
  zone(i).Circle.r = 500.0;
  t.st.model.EditingExistingElement = true;
  form.Load();
  EXPECT_DOUBLE_EQ(zone(i).Circle.r, 500.0);
  EXPECT_EQ(form.Text("txtInfo2"), "500");
  // Typing the very value already stored is still an edit, so the limit of 100 now applies.
  form.Edit("txtInfo2", "500");
  EXPECT_DOUBLE_EQ(zone(i).Circle.r, 100.0);
}

TEST(SaltwaterTest, ValuesAreStoredAsTypedAndTheSeaLevelOutlivesANewModel) {
  doubles::TestState t;
  modIniFile::ResetModelDefaults(t.st);
  frmAssignSaltwaterProps form(t.st);
  form.Load();
  EXPECT_EQ(form.Text("txtCoastal1"), "1.035");
  EXPECT_EQ(form.Text("lblCoastal0"), "Sea Level [L]:");
  EXPECT_EQ(form.Text("lblCoastal1"), "Brine Spec. Gravity:");
  form.Edit("txtCoastal0", "2");
  // Text that is not a number is stored as 0, with no message.
  form.Edit("txtCoastal1", "brine");
  EXPECT_DOUBLE_EQ(t.st.model.Aquifer.SeaLevel, 2.0);
  EXPECT_DOUBLE_EQ(t.st.model.Aquifer.SeawaterGravity, 0.0);
  // A sea level may lie below zero, so its sign is kept.
  form.Edit("txtCoastal0", "-1.5");
  EXPECT_DOUBLE_EQ(t.st.model.Aquifer.SeaLevel, -1.5);
  form.Edit("txtCoastal0", "2");
  // The reset brings the gravity back from 0 to 1.035 but keeps the sea level of 2 typed just
  // before.
  modIniFile::ResetModelDefaults(t.st);  // the next new model
  form.Load();
  EXPECT_EQ(form.Text("txtCoastal0"), "2");
  EXPECT_EQ(form.Text("txtCoastal1"), "1.035");
}

class AreaSinkTest : public ::testing::Test {
 protected:
  AreaSinkTest() {
    t.st.workspace.LengthUnit = 3;
    t.st.workspace.TimeUnit = 2;
  }
  int NewZone() {
    t.st.model.EditingExistingElement = false;
    const int index = form.CreateElem();
    // The ring starts at (10, 10) with sides of 80, so its far corner is (90, 90).
    zone(index).Polygon = doubles::SquareRing(10, 10, 80);
    form.Load();
    return index;
  }
  AreaSinkRecord& zone(int i) { return t.st.model.AreaSinks[i]; }
  doubles::TestState t;
  frmElemAreaSink form{t.st};
};

TEST_F(AreaSinkTest, LeakageZoneFlagIsConsumedByTheNextOpening) {
  // Three zones come first, so that the fourth shows its number following the position in the list
  // whatever its kind.
  for (int k = 0; k < 3; ++k) NewZone();
  // Must be set before the zone is loaded. That loading uses it up, so the fifth zone is a
  // recharge zone again.
  form.NewZoneIsLeakage = true;
  const int fourth = NewZone();
  EXPECT_EQ(zone(fourth).Name, "Leakage Zone #4");
  EXPECT_FALSE(zone(fourth).IsRecharge);
  EXPECT_TRUE(form.Control("optRecharge0").checked);
  EXPECT_EQ(form.Text("chkLeak"), "Uniform Leakage [m/d]:");
  EXPECT_EQ(form.Text("lblLeakPts3"), "Leakage [m/d]");
  EXPECT_FALSE(form.NewZoneIsLeakage);
  const int fifth = NewZone();
  EXPECT_EQ(zone(fifth).Name, "Recharge Zone #5");
  EXPECT_TRUE(form.Control("optRecharge1").checked);

  // Opening an existing zone consumes the flag and leaves the zone as it is.
  form.NewZoneIsLeakage = true;
  const AreaSinkRecord before = zone(1);
  t.st.model.EditingExistingElement = true;
  form.SetIndex(1);
  form.Load();
  EXPECT_FALSE(form.NewZoneIsLeakage);
  EXPECT_EQ(zone(1), before);
}

TEST_F(AreaSinkTest, NewZoneIsUniformWithThePointControlsDisabled) {
  const int i = NewZone();
  EXPECT_DOUBLE_EQ(zone(i).Rate, 0.0);
  EXPECT_TRUE(zone(i).IsUniform);
  EXPECT_TRUE(form.Control("chkLeak").checked);
  // A uniform zone has one rate and no use for points, so the point controls are off while the
  // rate box stays on.
  for (const char* name : {"fraControlPts", "txtLeakInfo0", "txtLeakInfo2", "cmdDigitize", "cmbPointIDs"})
    EXPECT_FALSE(form.Control(name).enabled) << name;
  EXPECT_FALSE(form.Control("picUC2").visible);
  EXPECT_TRUE(form.Control("picPelvane").visible);
  EXPECT_TRUE(form.Control("txtAreaSinkLeak").enabled);
}

TEST_F(AreaSinkTest, UniformSwitchKeepsRateAndPoints) {
  const int i = NewZone();
  form.Edit("txtAreaSinkLeak", "-0.003");
  EXPECT_DOUBLE_EQ(zone(i).Rate, 0.003);
  // Set by hand so that adding a point has something to clear.
  zone(i).HasCalibRange = true;
  form.NewPoint(20.123456, 30.5);
  EXPECT_FALSE(zone(i).HasCalibRange) << "a zone with points loses its range";
  EXPECT_DOUBLE_EQ(zone(i).ControlPoints[0].x, 20.123456) << "a digitised point is not rounded";
  // A new point starts at 0 and does not take over the zone's rate of 0.003.
  EXPECT_DOUBLE_EQ(zone(i).ControlValues[0], 0.0);
  // The switch only changes which controls are enabled. The rate and the point are both kept, so
  // the user can go back and forth.
  form.Check("chkLeak", false);
  EXPECT_FALSE(zone(i).IsUniform);
  EXPECT_TRUE(form.Control("cmdDigitize").enabled);
  EXPECT_FALSE(form.Control("txtAreaSinkLeak").enabled);
  form.Check("chkLeak", true);
  EXPECT_DOUBLE_EQ(zone(i).Rate, 0.003);
  EXPECT_EQ(zone(i).ControlPointCount, 1);
  form.MovePoint(i, 0, 40.123456, 50.987654);
  EXPECT_DOUBLE_EQ(zone(i).ControlPoints[0].x, 40.1235) << "a dragged point is rounded";
  EXPECT_DOUBLE_EQ(zone(i).ControlPoints[0].y, 50.9877);
}

TEST_F(AreaSinkTest, EditorsAskForASelectionFirst) {
  const int i = NewZone();
  form.Check("chkLeak", false);
  // The zone has no points yet, so none can be selected and the value has nowhere to go.
  form.Edit("txtLeakInfo2", "5");
  EXPECT_EQ(t.dialogs.Messages(), std::vector<std::string>{"Must select Point first"});
  EXPECT_EQ(t.dialogs.shown[0].flags, platform::mb::OKOnly);
  t.dialogs.shown.clear();
  form.Select("cmbNodeIDs", -1);
  form.Edit("txtInfo0", "5");
  EXPECT_EQ(t.dialogs.Messages(), std::vector<std::string>{"Must select node first"});
  EXPECT_DOUBLE_EQ(zone(i).Polygon.x[0], 10.0);
  form.Select("cmbNodeIDs", 0);
  // This dialog stores the coordinate as typed, without rounding to four decimals, and moves the
  // closing node 4 along with node 0.
  form.Edit("txtInfo0", "12.345678");
  EXPECT_DOUBLE_EQ(zone(i).Polygon.x[0], 12.345678);
  EXPECT_DOUBLE_EQ(zone(i).Polygon.x[4], 12.345678);
}

TEST_F(AreaSinkTest, DigitisingHidesTheDialogAndTheNextShowingListsTheNewPoints) {
  const int i = NewZone();
  form.Check("chkLeak", false);
  form.Click("cmdDigitize");
  // The form cannot hide itself; it leaves a request that its window picks up.
  EXPECT_TRUE(form.TakeHideRequest());
  EXPECT_EQ(t.graphicsWindow.screenMode, 4);
  form.NewPoint(20, 20);
  form.NewPoint(30, 40);
  // The editing flag is still off, so a plain load would give the zone its defaults again. Only
  // the point list may be rebuilt here.
  form.Shown();  // the map's right click shows the dialog again
  EXPECT_EQ(form.Control("cmbPointIDs").items, (std::vector<std::string>{" 1", " 2"}));
  EXPECT_EQ(form.Control("cmbPointIDs").selected, 0);
  EXPECT_EQ(form.Text("txtLeakInfo1"), "20");
  EXPECT_EQ(zone(i).Name, "Recharge Zone #1") << "showing again does not reset the zone";
  EXPECT_FALSE(zone(i).IsUniform);
  form.Select("cmbPointIDs", 1);
  EXPECT_EQ(form.Text("txtLeakInfo1"), "40");
  EXPECT_EQ(t.graphicsWindow.calls.back(), "Redraw cmbpointIDs_Click");
  form.Edit("txtLeakInfo2", "-0.25");
  EXPECT_DOUBLE_EQ(zone(i).ControlValues[1], 0.25);
  double x = 0, y = 0;
  // With 0 as the second argument the third picks a control point, here the second one at (30,
  // 40). With -1 as the third, the second argument picks a ring node, and node 2 is the corner
  // (90, 90).
  form.GetNodeCoords(i, 0, 1, x, y);
  EXPECT_DOUBLE_EQ(x, 30.0);
  form.GetNodeCoords(i, 2, -1, x, y);
  EXPECT_DOUBLE_EQ(x, 90.0);
  // The later point moves down with its value, so the 0.25 goes from slot 1 to slot 0.
  form.DeletePoint(i, 0);
  EXPECT_EQ(zone(i).ControlPointCount, 1);
  EXPECT_DOUBLE_EQ(zone(i).ControlValues[0], 0.25);

  // Digitising abandoned, then another zone opened: that one is loaded.
  form.Click("cmdDigitize");
  const int other = form.CreateElem();
  zone(other).Polygon = doubles::SquareRing(10, 10, 80);
  // CreateElem has moved the form on to the new zone, so this showing has to load it fully, name
  // and defaults included, and not just list points for the old one.
  form.Shown();
  EXPECT_EQ(zone(other).Name, "Recharge Zone #2");
  EXPECT_EQ(form.Text("txtName"), "Recharge Zone #2");
}

class SmoothInhomTest : public ::testing::Test {
 protected:
  int NewInhom() {
    t.st.model.EditingExistingElement = false;
    const int index = form.CreateElem();
    inhom(index).Polygon = doubles::SquareRing(10, 10, 80);
    form.Load();
    return index;
  }
  SmoothInhomRecord& inhom(int i) { return t.st.model.SmoothInhoms[i]; }
  doubles::TestState t;
  frmElemSmoothInhom form{t.st};
};

TEST_F(SmoothInhomTest, PointsTakeTheAquiferConductivityAndKeepDraggedCoordinates) {
  // Has to be set before NewPoint, which copies it into the new point's value.
  t.st.model.Aquifer.Conductivity = 7.5;
  const int i = NewInhom();
  EXPECT_EQ(inhom(i).Name, "Variable Inhom #1");
  EXPECT_EQ(form.Text("lblLeakPts3"), "Cond. [L/T]");
  form.Edit("txtCondInfo2", "3");
  EXPECT_EQ(t.dialogs.Messages(), std::vector<std::string>{"Must select Point first"});
  form.NewPoint(20, 20);
  EXPECT_DOUBLE_EQ(inhom(i).ControlValues[0], 7.5);
  // Here a dragged point keeps all its decimals, unlike in the recharge zone dialog, which rounds
  // it to four.
  form.MovePoint(i, 0, 40.123456, 50.987654);
  EXPECT_DOUBLE_EQ(inhom(i).ControlPoints[0].x, 40.123456);
  EXPECT_DOUBLE_EQ(inhom(i).ControlPoints[0].y, 50.987654);
}

TEST_F(SmoothInhomTest, PointListIsRebuiltWhenShownAgainAfterDigitising) {
  const int i = NewInhom();
  // There is nothing to choose before the first point exists.
  EXPECT_EQ(form.Control("cmbPointIDs").selected, -1);
  form.Click("cmdDigitize");
  EXPECT_TRUE(form.TakeHideRequest());
  // Tells the map which kind of element the digitised points belong to.
  EXPECT_EQ(t.graphicsWindow.drawType, ElementType::SmoothInhom);
  form.NewPoint(20, 20);
  form.NewPoint(60, 70);
  form.Shown();
  EXPECT_EQ(form.Control("cmbPointIDs").items, (std::vector<std::string>{" 1", " 2"}));
  form.Select("cmbPointIDs", 1);
  // Point 2 is at index 1 in the record, and its conductivity is stored without the minus sign.
  form.Edit("txtCondInfo2", "-12");
  EXPECT_DOUBLE_EQ(inhom(i).ControlValues[1], 12.0);
  // Coming back to the front must not jump to the first point, or the next edit would change the
  // wrong one.
  form.Activate();
  EXPECT_EQ(form.Control("cmbPointIDs").selected, 1) << "the chosen point stays chosen";
}

}  // namespace
}  // namespace korvane
