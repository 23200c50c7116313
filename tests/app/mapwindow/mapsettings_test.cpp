// The snap and pick settings and the label settings with the logic of their dialogs.
#include <gtest/gtest.h>

#include <limits>
#include <utility>

#include "drawing/frmSettings_Labels.h"
#include "mapfixture.h"
#include "mapwindow/frmSettings_SnapEdit.h"

namespace korvane::testing {
namespace {

using namespace ElementType;
using SettingsTest = MapFixture;

TEST_F(SettingsTest, TheDefaultsSnapToRiversAndLakesButNotToPointsCirclesOrRechargeZones) {
  // Clearing every flag first means that a true result in the checks below comes from
  // SetSnapDefaults and not from the state the fixture started with.
  st.snapPick.SnapFlags.fill(false);
  frmSettings_SnapEdit::SetSnapDefaults(st);
  for (int type : {River, Lake, PolyInhom, ThinInhom, Qnorm, HorWell, NoFlow})
    EXPECT_TRUE(IsSnappable(st, type, false)) << type;
  for (int type : {Well, AreaSink, CirInhom, CirLake, EllInhom, EllLake, MLCirInhom})
    EXPECT_FALSE(IsSnappable(st, type, false)) << type;
  // The same type answers differently here: with the third argument true a river no longer snaps,
  // yet it can still be picked.
  EXPECT_FALSE(IsSnappable(st, River, true));
  EXPECT_TRUE(IsPickable(st, River, true));
  EXPECT_TRUE(st.snapPick.SnapOn);
  EXPECT_EQ(st.snapPick.SnapSensitivity, 120);
}

TEST_F(SettingsTest, TheDialogShowsAndAppliesEveryBoxAtOnce) {
  frmSettings_SnapEdit::SetSnapDefaults(st);
  frmSettings_SnapEdit::SnapEditControls c = frmSettings_SnapEdit::LoadControls(st);
  EXPECT_TRUE(c.snapOn);
  EXPECT_TRUE(c.elemSnap[River]);
  EXPECT_FALSE(c.elemSnap[Well]);
  EXPECT_TRUE(c.elemPick[Well]);
  EXPECT_EQ(c.slider, 120);
  st.snapPick.SnapSensitivity = 62.5;
  EXPECT_EQ(frmSettings_SnapEdit::LoadControls(st).slider, 62);  // halves to even

  // The defaults leave rivers pickable, so only this switch and the river's Disabled flag stand
  // between the click at (20, 20), right on a vertex, and the river. The click then falls through
  // to the aquifer.
  frmSettings_SnapEdit::ClickPickDisabled(st, false);
  AddRiver({{20, 20}, {30, 30}});
  st.model.Rivers[0].Disabled = true;
  // The pick tolerance in st.view is refreshed by a redraw, so the map is redrawn before anything
  // is selected.
  map.Redraw("misc", 0);
  map.SetScreenmode(2);
  map.SelectElement(20, 20, false);
  EXPECT_EQ(map.PickType, Aquifer);  // "Can Select Rivers" alone does not pick a disabled river
  frmSettings_SnapEdit::ClickElemSnap(st, Well, true);
  EXPECT_TRUE(IsSnappable(st, Well, false));
  frmSettings_SnapEdit::ClickElemPick(st, 0, false);  // the unused box
  // Both clicks ask for false with a number that belongs to no element type, so PickFlags[21] must
  // still be true afterwards.
  frmSettings_SnapEdit::ClickElemPick(st, 22, false);
  EXPECT_TRUE(st.snapPick.PickFlags[21]);
  frmSettings_SnapEdit::ClickSnap(st, 0, false);
  EXPECT_FALSE(st.snapPick.SnapOn);
}

// A sensitivity beyond the slider's range shows at the nearer end; one that is not a number at
// the default.
TEST_F(SettingsTest, TheSliderShowsASensitivityBeyondItsRangeAtItsEnds) {
  const double inf = std::numeric_limits<double>::infinity();
  // The range is 50 to 200. 1e39 and the infinities do not fit an int, so the limits have to be
  // applied before the conversion. A NaN compares false with both limits and would slip past them,
  // which is why it needs a case of its own.
  for (const auto& [stored, shown] : {std::pair{1e39, 200}, std::pair{inf, 200}, std::pair{200.4, 200},
                                      std::pair{49.6, 50}, std::pair{-inf, 50}, std::pair{-3.0, 50},
                                      std::pair{std::numeric_limits<double>::quiet_NaN(), 120}}) {
    st.snapPick.SnapSensitivity = stored;
    EXPECT_EQ(frmSettings_SnapEdit::LoadControls(st).slider, shown) << stored;
  }
}

TEST_F(SettingsTest, TheSliderSetsTheShareOfTheViewThatPicks) {
  // The view is 1000 high and wide, and the tolerance is that size divided by the slider value:
  // 1000 / 200 = 5 and 1000 / 50 = 20. A higher slider value therefore picks within a smaller
  // distance.
  st.view.ViewWindow = {1000, 1000, 0, 0};
  for (auto [value, tolerance] : {std::pair{200, 5.0}, std::pair{50, 20.0}}) {
    frmSettings_SnapEdit::ChangeSlider(st, value);
    map.Redraw("misc", 0);
    EXPECT_DOUBLE_EQ(st.view.PickTolerance, tolerance);
  }
}

TEST(LabelSettings, BoldStepsReadTheLeadingNumber) {
  // Anything that gives less than 1 becomes 1, text without a number included. A number that is
  // too large also falls back to 1 instead of stopping at some largest step, and text after the
  // number is ignored.
  const std::pair<const char*, int> cases[] = {{"0", 1}, {"-3", 1}, {"abc", 1}, {"2.5", 2}, {"12 x", 12},
                                               {"7", 7},  {"99999", 1}};
  for (auto [text, step] : cases) EXPECT_EQ(frmSettings_Labels::BoldStepOf(text), step) << text;
}

TEST_F(SettingsTest, LabelAllElementsLeavesTheObservationLabelsAndObjectsSetsThem) {
  AddWell(10, 10);
  AddRiver({{0, 0}, {5, 5}});
  // The switch starts off so that LabelAllElements, called with true, would reveal itself if it
  // touched the switch. LabelAllObjects must then turn it on and off together with the element
  // labels.
  st.labels.ShowObservationLabels = false;
  frmSettings_Labels::LabelAllElements(st, true);
  EXPECT_TRUE(st.model.Wells[0].Label);
  EXPECT_TRUE(st.model.Rivers[0].Label);
  EXPECT_FALSE(st.labels.ShowObservationLabels);
  frmSettings_Labels::LabelAllObjects(st, true);
  EXPECT_TRUE(st.labels.ShowObservationLabels);
  frmSettings_Labels::LabelAllObjects(st, false);
  EXPECT_FALSE(st.model.Wells[0].Label);
  EXPECT_FALSE(st.labels.ShowObservationLabels);
  frmSettings_Labels::SetDefaultLabelSettings(st);
  EXPECT_FALSE(st.labels.ShowObservationLabels);  // the defaults leave the switch
  EXPECT_EQ(st.labels.ObservationLabelMode, 1);
}

TEST_F(SettingsTest, LabelModesAreKeptForFlowElementTypesOnly) {
  frmSettings_Labels::SetLabelMode(st, BaseInhom, 1);
  // The mode of a type is kept one slot below the type's number, so BaseInhom is found at
  // BaseInhom - 1 and type 17 at slot 16.
  EXPECT_EQ(st.labels.LabelMode[BaseInhom - 1], 1);
  // Mode 3 is refused and does not overwrite the 1 stored before. The two calls after it pass a
  // mode that would otherwise be accepted, so there it is the type that is refused.
  frmSettings_Labels::SetLabelMode(st, BaseInhom, 3);
  frmSettings_Labels::SetLabelMode(st, 17, 2);
  frmSettings_Labels::SetLabelMode(st, Particle, 2);
  EXPECT_EQ(st.labels.LabelMode[BaseInhom - 1], 1);
  EXPECT_EQ(st.labels.LabelMode[16], 0);
}

}  // namespace
}  // namespace korvane::testing
