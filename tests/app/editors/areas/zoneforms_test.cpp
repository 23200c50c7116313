// The circular recharge zone dialog and the saltwater values.
#include <gtest/gtest.h>

#include "editors/areas/saltwater.h"
#include "editors/areas/zoneforms.h"
#include "model/modelstore.h"
#include "teststate.h"
#include "workspace/modIniFile.h"

namespace korvane {
namespace {

class CirZoneTest : public ::testing::Test {
 protected:
  int NewZone() {
    t.st.model.EditingExistingElement = false;
    const int index = form.CreateElem();
    zone(index).Circle = {50, 50, 10};
    form.Load();
    return index;
  }
  CircleElementRecord& zone(int i) { return t.st.model.CirAreaSinks[i]; }
  doubles::TestState t;
  frmElemCirASink form{t.st};
};

TEST_F(CirZoneTest, NewZoneIsARechargeZoneWithRateZero) {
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
  for (const char* text : {"-5", "0", "abc"}) {
    form.Edit("txtInfo2", text);
    EXPECT_DOUBLE_EQ(zone(i).Circle.r, 1e-8) << text;
  }
  form.Edit("txtInfo2", "250");
  EXPECT_DOUBLE_EQ(zone(i).Circle.r, 100.0);
  form.Edit("txtInfo0", "12.34567");
  EXPECT_DOUBLE_EQ(zone(i).Circle.x, 12.3457);
  form.Edit("txtAreaSinkLeak", "-0.002");
  EXPECT_DOUBLE_EQ(zone(i).Rate, 0.002);
  EXPECT_EQ(form.Text("txtAreaSinkLeak"), "0.002");

  form.Check("optRecharge0", true);
  EXPECT_FALSE(zone(i).IsRecharge);
  EXPECT_EQ(form.Text("lblLeak"), "Leakage [L/T]:");
  EXPECT_TRUE(form.Control("picRecharge0").visible);
  EXPECT_DOUBLE_EQ(zone(i).Rate, 0.002);

  const CircleElementRecord before = zone(i);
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
  form.Edit("txtCoastal1", "brine");
  EXPECT_DOUBLE_EQ(t.st.model.Aquifer.SeaLevel, 2.0);
  EXPECT_DOUBLE_EQ(t.st.model.Aquifer.SeawaterGravity, 0.0);
  form.Edit("txtCoastal0", "-1.5");
  EXPECT_DOUBLE_EQ(t.st.model.Aquifer.SeaLevel, -1.5);
  form.Edit("txtCoastal0", "2");
  modIniFile::ResetModelDefaults(t.st);  // the next new model
  form.Load();
  EXPECT_EQ(form.Text("txtCoastal0"), "2");
  EXPECT_EQ(form.Text("txtCoastal1"), "1.035");
}

}  // namespace
}  // namespace korvane
