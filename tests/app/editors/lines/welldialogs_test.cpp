// The vertical well, its pumping schedule and the horizontal well dialogs without a window.
#include "editors/lines/wellforms.h"
#include "lineformfixture.h"
#include "model/modEditElementsDelete.h"
#include "model/modSchedules.h"
#include "recordingmlslice.h"

namespace korvane {
namespace {

using namespace lineforms_test;
using namespace ElementType;

// Digitise adds the record and Load fills it, so once Open returns, text set on a control goes
// straight to that well. The level column is a recorder that keeps the levels it was given and
// lets a test click them. The schedule form is handed over in the constructor, so it is in place
// before a test clicks picSchedule.
struct WellDialog : LineForms {
  frmElemWell form{st};
  doubles::RecordingMLSlice slice;
  frmSchedule schedule{st};
  WellDialog() {
    form.SetLevelColumn(&slice);
    form.SetScheduleForm(&schedule);
  }
  int Open() {
    const int index = Digitise(Well, {{10, 20}});
    form.SetIndex(index);
    form.Load();
    return index;
  }
  // Looks the record up afresh on each call, so a test can go on using r(first) after a second
  // Open has added another well.
  WellRecord& r(int i) { return st.model.Wells[i]; }
};

TEST_F(WellDialog, ANewWellTakesTheDialogsValues) {
  const int i = Open();
  EXPECT_EQ(form.Caption(), " Pumping Well");
  EXPECT_EQ(r(i).Name, "Well #1");
  // The dialog's radius, not the 0.2 of the new record's values.
  EXPECT_EQ(r(i).Radius, 0.1);
  EXPECT_EQ(form.Text("txtInfo2"), ".1");
  EXPECT_EQ(r(i).ScheduleIndex, -1);
  EXPECT_EQ(r(i).CaptureParticles, 6);
  EXPECT_FALSE(r(i).CaptureZone);
  // A new well has exactly its first ten screen flags set, whatever the number of layers in the
  // model; the eleventh is off.
  for (int k = 0; k < 10; ++k) EXPECT_TRUE(r(i).Screened[k]) << k;
  EXPECT_FALSE(r(i).Screened[10]);
  EXPECT_EQ(form.Text("lblWellType2"), "Well Radius [L]");
  EXPECT_EQ(form.Text("lblWellType7"), "Discharge [L\xc2\xb3/T]");
  EXPECT_EQ(form.Width(), frmElemWell::kSingleLayerWidth);
  EXPECT_FALSE(form.Control("MLSlice1").visible);
}

// The text is read as far as it forms a number: leading blanks are skipped, "12abc" gives 12,
// "1e2" gives 100 and text without a number gives 0. The sign is dropped on storing, because the
// direction of flow lives in Inject, which stays false after "-250" until the option is chosen.
TEST_F(WellDialog, ANegativeDischargeIsStoredAsItsMagnitudeAndTheBoxKeepsTheText) {
  const int i = Open();
  struct Case {
    const char* typed;
    double stored;
  };
  for (const Case& c : {Case{"-250", 250.0}, Case{"  12abc", 12.0}, Case{"abc", 0.0}, Case{"1e2", 100.0}}) {
    form.SetText("txtWellDis", c.typed);
    EXPECT_EQ(r(i).Discharge, c.stored) << c.typed;
    EXPECT_EQ(form.Text("txtWellDis"), c.typed);
  }
  EXPECT_FALSE(r(i).Inject);
  form.SetValue("optInject1", 1);
  EXPECT_TRUE(r(i).Inject);
  EXPECT_EQ(form.Value("optInject0"), 0);
}

TEST_F(WellDialog, CaptureAllGivesANewWellItsZoneAndUntickingClearsTheModelsFlag) {
  st.model.Tracking.CaptureAll = true;
  st.model.Tracking.ParticlesPerWell = 12;
  const int first = Open();
  EXPECT_TRUE(r(first).CaptureZone);
  EXPECT_EQ(r(first).CaptureParticles, 12);
  EXPECT_EQ(form.Value("chkCaptureZone"), 1);
  // The same form object serves both wells, so the first is closed before the second is opened.
  form.QueryUnload();
  const int second = Open();
  form.SetValue("chkCaptureZone", 0);
  EXPECT_FALSE(r(second).CaptureZone);
  EXPECT_FALSE(st.model.Tracking.CaptureAll);
  // Unticking one well turns off the model's flag for all wells but leaves the zones already given
  // to other wells as they are.
  EXPECT_TRUE(r(first).CaptureZone);
}

TEST_F(WellDialog, KindsShowTheirFieldAndTovelDisablesHeadSpecified) {
  st.model.Solution.Engine = Engine::Tovel;
  const int i = Open();
  EXPECT_FALSE(form.Control("optWell1").enabled);
  // This rate is stored now so that switching back from head to discharge below has a value other
  // than the head to show.
  form.SetText("txtWellDis", "40");
  form.QueryUnload();
  // A stored head-specified well is shown with its option selected, though disabled.
  r(i).Kind = WellKind::Head;
  r(i).Head = 7.5;
  // Makes Load show the stored kind and head instead of treating the well as new.
  st.model.EditingExistingElement = true;
  form.Load();
  EXPECT_EQ(form.Value("optWell1"), 1);
  EXPECT_FALSE(form.Control("optWell1").enabled);
  EXPECT_EQ(form.Text("txtWellDis"), "7.5");
  EXPECT_EQ(form.Text("lblWellType7"), "Reference Head [L]");
  // Discharge and head are separate fields behind one text box. Changing the kind swaps the box
  // from 7.5 to 40, and the head is still 7.5 at the end of the test.
  form.SetValue("optWell0", 1);
  EXPECT_EQ(r(i).Kind, WellKind::Discharge);
  EXPECT_EQ(form.Text("txtWellDis"), "40");
  EXPECT_EQ(form.Value("optWell1"), 0);
  form.SetValue("optWell2", 1);
  EXPECT_FALSE(form.Control("txtWellDis").enabled);
  EXPECT_TRUE(form.Control("picSchedule").visible);
  EXPECT_EQ(r(i).Head, 7.5);
}

TEST_F(WellDialog, TheConcentrationButtonServesOnlyInjectingWells) {
  Open();
  EXPECT_FALSE(form.Control("cmdAssignConc").enabled);
  EXPECT_TRUE(form.Control("picWell0").visible);
  form.SetValue("optInject1", 1);
  EXPECT_TRUE(form.Control("cmdAssignConc").enabled);
  EXPECT_TRUE(form.Control("picWell1").visible);
  form.Click("cmdAssignConc");
  EXPECT_EQ(conc.shown, 1);
  // Going back to extraction has to disable the button again, so the state follows the option both
  // ways and is not set just once.
  form.SetValue("optInject0", 1);
  EXPECT_FALSE(form.Control("cmdAssignConc").enabled);
}

TEST_F(WellDialog, TwoLevelsWithoutScreensDisableTheWell) {
  AquiferSettings& a = st.model.Aquifer;
  a.LayerCount = 2;
  a.BaseElevation = 50.0;
  a.LayerThickness[0] = 10.0;
  a.LayerThickness[1] = 20.0;
  a.AquitardThickness[0] = 5.0;
  const int i = Open();
  EXPECT_EQ(form.Width(), frmElemWell::kLayeredWidth);
  EXPECT_FALSE(form.Control("optWell2").enabled);
  ASSERT_EQ(slice.n, 2);
  EXPECT_EQ(slice.showType, MLSliceInterface::WellScreens);
  // The base elevation is the bottom of the first layer, and further layers hang below it. Layer 0
  // runs from 50 up to 50 + 10 = 60. The aquitard of 5 puts the top of layer 1 at 45, and its
  // thickness of 20 puts the bottom at 25.
  EXPECT_EQ(slice.tops[0], 60.0);
  EXPECT_EQ(slice.bottoms[0], 50.0);
  EXPECT_EQ(slice.tops[1], 45.0);
  EXPECT_EQ(slice.bottoms[1], 25.0);
  slice.ClickLevel(0);
  EXPECT_FALSE(r(i).Screened[0]);
  // Flags beyond the model's two layers stay set. The closing check must therefore look only at
  // existing layers, or this well would still count as screened.
  EXPECT_TRUE(r(i).Screened[9]);
  slice.ClickLevel(1);
  // Empties the recorder so that the comparison below sees only what closing the form says.
  TakeMessages();
  form.QueryUnload();
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{"No screened interval specified. Well will be disabled"});
  EXPECT_TRUE(r(i).Disabled);
}

TEST_F(WellDialog, TheScheduleButtonCreatesAndLinksOneSchedule) {
  const int i = Open();
  form.SetValue("optWell2", 1);
  form.Click("picSchedule");
  EXPECT_EQ(r(i).ScheduleIndex, 0);
  EXPECT_EQ(st.model.Schedules.Count(), 1);
  // The second click finds the well already linked, so it opens schedule 0 again and adds none.
  form.Click("picSchedule");
  EXPECT_EQ(st.model.Schedules.Count(), 1);
  EXPECT_EQ(schedule.Index(), 0);
}

// The record is changed after Open, since loading a new well writes the dialog's own values into
// it. Passing -1 as the schedule index asks for a new schedule for the well, and s() then follows
// the index the form holds.
struct ScheduleDialog : WellDialog {
  int well = 0;
  ScheduleDialog() {
    well = Open();
    r(well).Name = "North well";
    r(well).Inject = true;
    r(well).Discharge = 4.0;
    ts.graphicsWindow.pickInd = well;
    schedule.SetIndex(-1, well, 0);
    schedule.Load();
  }
  TimeSeriesRecord& s() { return st.model.Schedules[schedule.Index()]; }
};

TEST_F(ScheduleDialog, ANewScheduleShowsOnePeriodAndItsChart) {
  EXPECT_EQ(schedule.Text("Text2"), "North well");
  EXPECT_EQ(schedule.Text("Text1"), "4");
  // Row 0 of the grid holds the headings, so one period makes two rows.
  ASSERT_EQ(schedule.Grid().size(), 2u);
  EXPECT_EQ(schedule.Grid()[0], (std::vector<std::string>{"ID", "Time", "Pumping Rate[L\xc2\xb3/T]"}));
  EXPECT_EQ(schedule.Grid()[1], (std::vector<std::string>{"1", "10", "0"}));
  // The chart divides the schedule's total time into 100 steps and samples the start of each. With
  // an end time of 10 the step is 0.1, so the last label is 9.9 and not 10.
  ASSERT_EQ(schedule.ChartLabels().size(), 100u);
  EXPECT_EQ(schedule.ChartLabels().front(), ".0");
  EXPECT_EQ(schedule.ChartLabels()[5], ".5");
  EXPECT_EQ(schedule.ChartLabels().back(), "9.9");
  EXPECT_EQ(schedule.ChartValueTitle(), "Pumping Rate [L\xc2\xb3/T]");
  EXPECT_EQ(schedule.GridWidth(), 2570);
}

TEST_F(ScheduleDialog, PeriodsAreAddedTypedAndRemoved) {
  schedule.Click("cmdAddTime");
  ASSERT_EQ(schedule.Grid().size(), 3u);
  EXPECT_EQ(schedule.Grid()[2], (std::vector<std::string>{"2", "20", "0"}));
  // Row 2 under the heading row is the second period, so the typed rate lands in Rates[1].
  schedule.SelectCell(2, 2);
  schedule.SetText("txtTimeGrid", "-3");
  EXPECT_EQ(s().Rates[1], 3.0);
  // Unlike the discharge box of the well dialog, this box is rewritten with the magnitude that was
  // stored.
  EXPECT_EQ(schedule.Text("txtTimeGrid"), "3");
  // The chart steps up after time 10: samples at 0 to 19.8 in steps of 0.2.
  EXPECT_EQ(schedule.ChartValues()[50], 0.0);
  // Sample 50 lies at 50 * 0.2 = 10, which still belongs to the first period; sample 51 at 10.2 is
  // the first with the new rate.
  EXPECT_EQ(schedule.ChartValues()[51], 3.0);
  schedule.Click("cmdRemoveTime");
  EXPECT_EQ(s().IntervalCount, 1);
  // The last remaining period cannot be removed.
  schedule.Click("cmdRemoveTime");
  EXPECT_EQ(s().IntervalCount, 1);
  EXPECT_EQ(schedule.Grid().size(), 2u);
}

TEST_F(ScheduleDialog, TheGridWidensFromTwelvePeriods) {
  // The schedule starts with one period, so ten clicks make eleven, the largest count that keeps
  // the narrow grid.
  for (int k = 1; k < 11; ++k) schedule.Click("cmdAddTime");
  EXPECT_EQ(s().IntervalCount, 11);
  EXPECT_EQ(schedule.GridWidth(), 2570);
  schedule.Click("cmdAddTime");
  EXPECT_EQ(schedule.GridWidth(), 2820);
}

TEST_F(ScheduleDialog, TheInitialRateIsStoredAsAMagnitude) {
  schedule.SetText("Text1", "-7");
  EXPECT_EQ(r(well).Discharge, 7.0);
  // Dropping the sign must not turn an injecting well into an extracting one.
  EXPECT_TRUE(r(well).Inject);
  schedule.SetText("Text1", "");
  EXPECT_EQ(r(well).Discharge, 0.0);
}

TEST_F(ScheduleDialog, DeletingAWellRemovesItsScheduleAndRenumbersTheRest) {
  const int second = Open();
  modSchedules::SetIndex(st, -1, second);
  const int third = Open();
  modSchedules::SetIndex(st, -1, third);
  ASSERT_EQ(st.model.Schedules.Count(), 3);
  // The fixture's well and the two added here hold schedules 0, 1 and 2. Deleting the middle well
  // removes schedule 1, moves the third well to index 1 and must lower its link from 2 to 1, or it
  // would point past the end.
  modEditElements::DeleteElement(st, Well, second, false, false);
  EXPECT_EQ(st.model.Schedules.Count(), 2);
  EXPECT_EQ(r(0).ScheduleIndex, 0);
  EXPECT_EQ(r(1).ScheduleIndex, 1);
}

// The aquifer conductivity is set before Load, because that is when a new horizontal well copies
// it.
struct HorWellDialog : LineForms {
  frmElemHorWell form{st};
  int index = 0;
  HorWellDialog() {
    st.model.Aquifer.Conductivity = 3.5;
    index = Digitise(HorWell, {{0, 0}, {40, 30}});
    form.SetIndex(index);
    form.Load();
  }
  HorWellRecord& r() { return st.model.HorWells[index]; }
};

TEST_F(HorWellDialog, ANewWellTakesTheAquiferConductivityAndClosesQuietly) {
  EXPECT_EQ(r().Conductivity, 3.5);
  EXPECT_EQ(r().Thickness, 0.0);
  EXPECT_EQ(form.Text("txtInfo0"), "0");
  form.SelectItem("cmbNodeIDs", 1);
  EXPECT_EQ(form.Text("txtInfo0"), "40");
  EXPECT_EQ(form.Text("txtInfo1"), "30");
  form.SetText("txtPump", "-25");
  // The sign is kept here, whereas the vertical well stores a magnitude and a separate direction.
  EXPECT_EQ(r().Discharge, -25.0);
  EXPECT_EQ(form.Text("lblPump"), "Pumping Rate [L\xc2\xb3/T]:");
  TakeMessages();
  form.QueryUnload();
  // The thickness is still 0 at this point, so a zero thickness alone raises no warning.
  EXPECT_TRUE(TakeMessages().empty());
}

// Of the three faults only a zero conductivity disables the well; negative values are reported and
// left in the record.
TEST_F(HorWellDialog, CasingWarningsOnClosing) {
  struct Case {
    const char* k;
    const char* thickness;
    std::vector<std::string> messages;
    bool disabled;
  };
  const std::string zero =
      "Conductivity of zero entered for casing. The horizontal well will be disabled. Please Modify Later.";
  for (const Case& c : {Case{"0", "1", {zero}, true},
                        Case{"-1", "1", {"Negative Conductivity Entered. Please Modify Later."}, false},
                        Case{"2", "-1", {"Negative Thickness Entered. Please Modify Later."}, false}}) {
    // All cases share one record, and the first leaves it disabled.
    r().Disabled = false;
    st.model.EditingExistingElement = true;
    form.Load();
    form.SetText("txtCond", c.k);
    form.SetText("txtThick", c.thickness);
    TakeMessages();
    form.QueryUnload();
    EXPECT_EQ(TakeMessages(), c.messages) << c.k;
    EXPECT_EQ(r().Disabled, c.disabled) << c.k;
  }
}

TEST_F(HorWellDialog, TheLevelButtonsStopAtTheEnds) {
  st.model.Aquifer.LayerCount = 3;
  st.model.EditingExistingElement = true;
  // The fixture loaded the form before the layer count was raised, so it is loaded again to show
  // the level buttons.
  form.Load();
  EXPECT_TRUE(form.Control("cmdNextAquifer").visible);
  form.Click("cmdPrevAquifer");
  EXPECT_EQ(r().Layer, 0);
  EXPECT_EQ(form.Text("txtLevel"), "Layer  1");
  form.Click("cmdNextAquifer");
  form.Click("cmdNextAquifer");
  form.Click("cmdNextAquifer");
  // Layers count from 0 in the record and from 1 in the text. Three steps up from layer 0 stop at
  // 2, the last of three layers.
  EXPECT_EQ(r().Layer, 2);
  EXPECT_EQ(form.Text("txtLevel"), "Layer  3");
}

TEST_F(HorWellDialog, ACoordinateWithoutAnEndPointIsRefused) {
  form.SelectItem("cmbNodeIDs", -1);
  TakeMessages();
  form.SetText("txtInfo0", "5");
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{"Must select node first"});
  // The refused text changes nothing in the record; the same text is stored once an end point is
  // selected.
  EXPECT_EQ(r().Ends.x[0], 0.0);
  form.SelectItem("cmbNodeIDs", 0);
  form.SetText("txtInfo0", "5");
  EXPECT_EQ(r().Ends.x[0], 5.0);
}

}  // namespace
}  // namespace korvane
