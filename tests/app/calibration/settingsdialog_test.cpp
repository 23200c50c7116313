// The calibration settings dialog and the calibration wizard without their windows.
#include <gtest/gtest.h>

#include "calibration/PlvSettings.h"
#include "calibration/frmPelvaneDialog.h"
#include "calibration/frmPelvaneWizard.h"
#include "calibration/modCalibrationGroups.h"
#include "calibration/modPelvaneRun.h"
#include "model/modEditElementsNames.h"
#include "teststate.h"

namespace korvane {
namespace {

using namespace ElementType;
using platform::Answer;

// Exercises the settings form and the wizard through control names, checking both what the
// controls show and what reaches the shared state. SetUp prepares the calibration and its groups,
// the helpers add elements, and a test then loads a form, since Load is what fills the lists from
// the model. Questions are answered from a queue filled beforehand, and messages collect until
// Take empties them. The Wizard fixture further down reuses the same state with the other form.
class Settings : public ::testing::Test {
 protected:
  doubles::TestState t;
  State& st = t.st;
  void SetUp() override {
    ResetCalibration(st.calibration, "tovel");
    PlvMain::InitAllGroups(st);
    st.model.Aquifer.Conductivity = 10.0;
  }
  // Returns the index of the new river. Its bed conductivity 2 lies inside the range 1 to 3, so a
  // calibrated river starts with consistent bounds.
  int River(const char* name, int kind, bool calibrated) {
    const int i = st.model.Rivers.Append();
    RiverRecord& r = st.model.Rivers[i];
    r.Name = name;
    r.Kind = kind;
    r.HasCalibRange = calibrated;
    r.BedConductivity = 2.0;
    r.RangeLow = 1.0;
    r.RangeHigh = 3.0;
    return i;
  }
  int Poly(const char* name, bool calibrated) {
    const int i = st.model.PolyInhoms.Append();
    st.model.PolyInhoms[i].Name = name;
    st.model.PolyInhoms[i].HasCalibRange = calibrated;
    st.model.PolyInhoms[i].Conductivity = 7.0;
    return i;
  }
  // Hands over the messages and clears the record, so that each check sees only what was said
  // since the previous Take.
  std::vector<std::string> Take() {
    auto m = t.dialogs.Messages();
    t.dialogs.shown.clear();
    return m;
  }
};

TEST_F(Settings, TheListsOfferTheCalibratableElementsByFamily) {
  River("Head river", RiverKind::HeadSpecified, false);
  River("Bed river", RiverKind::ResistanceSpecified, false);
  River("Calibrated river", RiverKind::HeadSpecified, true);
  Poly("Sand", false);
  const int zone = st.model.AreaSinks.Append();
  st.model.AreaSinks[zone].Name = "Points zone";
  st.model.AreaSinks[zone].IsUniform = false;
  frmPelvaneDialog form(st);
  form.Load();
  EXPECT_EQ(form.Caption(), "  Pelvane Calibration Settings");
  // The order is by family, not by creation: the rivers were appended before Sand, yet Sand comes
  // first. The uncalibrated head river and the area sink that is not uniform are left out.
  EXPECT_EQ(form.Control("lstStaticElements").items,
            (std::vector<std::string>{"Sand", "Bed river", modEditElements::GetElementName(st, Aquifer, 0)}));
  EXPECT_EQ(form.Control("lstCalibElements").items, std::vector<std::string>{"Calibrated river"});

  // ">>" moves the selected element over and "<<" back.
  form.SelectItem("lstStaticElements", 0);
  EXPECT_EQ(form.Text("lblElemName"), "Sand");
  // An element outside the calibration shows no range, but its present value 7 still appears as
  // the initial guess.
  EXPECT_EQ(form.Text("txtLowRange"), "not applicable");
  EXPECT_EQ(form.Text("lblInitialGuess"), "7");
  EXPECT_EQ(form.Text("lblParamType"), "conductivity");
  form.Click("cmdAddToCalibration");
  EXPECT_TRUE(st.model.PolyInhoms[0].HasCalibRange);
  EXPECT_EQ(form.Control("lstCalibElements").items, (std::vector<std::string>{"Sand", "Calibrated river"}));
  EXPECT_EQ(t.objectManager.updatedTrees.back(), PolyInhom);
  form.SelectItem("lstCalibElements", 1);
  // Selecting in one list clears the selection in the other, so that a single element is current
  // for the labels and buttons.
  EXPECT_EQ(form.Value("lstStaticElements"), -1);
  EXPECT_EQ(form.Text("lblParamType"), "bed conductivity");
  EXPECT_EQ(form.Text("lblGrouping"), "none");
  EXPECT_TRUE(form.Control("txtLowRange").enabled);
  // Typing a bound stores both boxes as the element's range.
  form.SetText("txtLowRange", "0.5");
  EXPECT_EQ(st.model.Rivers[2].RangeLow, 0.5);
  EXPECT_EQ(st.model.Rivers[2].RangeHigh, 3.0);
  form.Click("cmdRemoveSelected");
  EXPECT_FALSE(st.model.Rivers[2].HasCalibRange);
  // A head river, no longer calibrated, is in neither list.
  EXPECT_EQ(form.Control("lstCalibElements").items, std::vector<std::string>{"Sand"});
  // The two left are the bed river and the aquifer; Sand has moved to the calibrated list.
  EXPECT_EQ(form.Control("lstStaticElements").items.size(), 2u);
  EXPECT_EQ(form.Text("lblElemName"), "none selected");
}

// A range that a run would refuse (here a leaky lake's, read with the model) is listed with the
// calibrated elements, in the order of the run, so that "<<" can take it away.
TEST_F(Settings, ARangeTheRunRefusesIsListedAndCanBeTakenAway) {
  Poly("Sand", true);
  const int lake = st.model.Lakes.Append();
  LakeRecord& pond = st.model.Lakes[lake];
  pond.Name = "Leaky pond";
  pond.Kind = LakeKind::ResistanceSpecified;
  pond.HasCalibRange = true;
  st.model.Aquifer.HasCalibrationRange = true;
  frmPelvaneDialog form(st);
  form.Load();
  EXPECT_EQ(form.Control("lstCalibElements").items,
            (std::vector<std::string>{"Sand", "Leaky pond", modEditElements::GetElementName(st, Aquifer, 0)}));
  form.SelectItem("lstCalibElements", 1);
  form.Click("cmdRemoveSelected");
  EXPECT_FALSE(pond.HasCalibRange);
  EXPECT_EQ(form.Control("lstCalibElements").items,
            (std::vector<std::string>{"Sand", modEditElements::GetElementName(st, Aquifer, 0)}));
  EXPECT_EQ(form.Control("lstStaticElements").items, std::vector<std::string>{}) << "a lake joins no calibration";
}

TEST_F(Settings, AGroupedElementShowsItsGroupAndCannotChangeItsOwnRange) {
  Poly("Sand", true);
  Poly("Gravel", true);
  frmPelvaneDialog form(st);
  form.Load();
  // Item 0 of the box is "none", so item 2 is the second group, stored at Groups[1].
  form.SelectItem("cmbGroup", 2);
  EXPECT_TRUE(form.Control("txtGroupName").enabled);
  EXPECT_EQ(form.Text("txtGroupName"), "Grouping #2");
  EXPECT_EQ(form.Text("lblGrpParamType"), "Empty group");
  EXPECT_FALSE(form.Control("cmdDissolveGroup").enabled);
  // A group is chosen but no calibrated element is selected yet, so there is nothing to add.
  EXPECT_FALSE(form.Control("cmdAddToGroup").enabled);
  form.SelectItem("lstCalibElements", 1);
  EXPECT_TRUE(form.Control("cmdAddToGroup").enabled);
  // The queued No does not keep the element out of the group: the count checked below is 1.
  t.dialogs.QueueAnswer(Answer::No);
  form.Click("cmdAddToGroup");
  Take();
  form.SetText("txtGroupLow", "2");
  form.SetText("txtGroupHigh", "20");
  form.SetText("txtGroupInitGuess", "9");
  form.SetText("txtGroupName", "Coarse");
  const CalibrationGroup& g = st.calibration.Groups[1];
  EXPECT_EQ(g.Name, "Coarse");
  EXPECT_EQ((std::array<double, 3>{g.Low, g.InitialGuess, g.High}), (std::array<double, 3>{2, 9, 20}));
  form.SelectItem("lstCalibElements", 1);
  // For a grouped element the boxes show the group's 2, 20 and 9 instead of its own values; its
  // conductivity, for one, is 7. They are disabled because the range now belongs to the group.
  EXPECT_EQ(form.Text("txtLowRange"), "2");
  EXPECT_EQ(form.Text("txtHighRange"), "20");
  EXPECT_EQ(form.Text("lblInitialGuess"), "9");
  EXPECT_EQ(form.Text("lblGrouping"), "Coarse");
  EXPECT_FALSE(form.Control("txtLowRange").enabled);
  EXPECT_FALSE(form.Control("txtHighRange").enabled);
  EXPECT_TRUE(form.Control("cmdRemoveFromGroup").enabled);
  EXPECT_EQ(form.Text("lblNumInGroup"), "1");
  EXPECT_EQ(form.Text("lblGrpParamType"), "Conductivity");
  EXPECT_TRUE(form.Control("cmdDissolveGroup").enabled);

  // "none" disables every group box.
  form.SelectItem("cmbGroup", 0);
  EXPECT_FALSE(form.Control("txtGroupLow").enabled);
  EXPECT_EQ(form.Text("txtGroupName"), "none selected");
  EXPECT_EQ(form.Text("lblNumInGroup"), "N/A");
  EXPECT_EQ(form.Text("txtGroupInitGuess"), "N/A");
  EXPECT_EQ(g.InitialGuess, 9.0);  // filling the boxes stored nothing
  // Picking "none" gives group number -1 (item 0 less one), which is refused with a message.
  // Gravel, index 1, is still the selected element.
  form.Click("cmdAddToGroup");
  EXPECT_EQ(Take(), std::vector<std::string>{"cmdAddToGroup: invalid index (1) or group number (-1)"});
  // Removal goes by the selected element's own group, so it works while the group box stands at
  // "none". The element's range can be edited again afterwards.
  form.Click("cmdRemoveFromGroup");
  EXPECT_EQ(g.MemberCount, 0);
  EXPECT_TRUE(form.Control("txtLowRange").enabled);
}

TEST_F(Settings, TheAlgorithmPageStoresTheMethodAndRefusesBadSettings) {
  frmPelvaneDialog form(st);
  form.Load();
  EXPECT_EQ(form.Value("optProgType0"), 1);
  EXPECT_TRUE(form.Control("fraLevMarq").visible);
  EXPECT_EQ(form.Text("txtLevMar0"), "10");
  EXPECT_EQ(form.Text("txtLevMar3"), "0.0001");
  form.SetText("txtLevMar0", "0");
  // A refused entry leaves the stored lambda at 10, while the box keeps the typed 0 for the user
  // to correct.
  EXPECT_EQ(Take(), std::vector<std::string>{"Invalid initial lambda!"});
  EXPECT_EQ(PlvAlgGroup::GetInitialLambda(st), 10.0);
  EXPECT_EQ(form.Text("txtLevMar0"), "0");
  form.SetText("txtLevMar0", "2.5abc");  // the leading number
  EXPECT_EQ(PlvAlgGroup::GetInitialLambda(st), 2.5);

  // Position k holds the number of the button that selects program type k + 1: button 4 gives type
  // 1, button 0 gives type 3. The buttons are not in the order of the types.
  const int options[] = {4, 5, 0, 2, 1, 3};
  for (int k = 0; k < 6; ++k) {
    form.SetValue("optProgType" + std::to_string(options[k]), 1);
    EXPECT_EQ(PlvModelGroup::GetProgramType(st), k + 1) << options[k];
    for (int o = 0; o < 6; ++o) EXPECT_EQ(form.Value("optProgType" + std::to_string(o)), o == options[k] ? 1 : 0);
    // Type 3 has a frame of its own, types 4 to 6 share the general one, and types 1 and 2 show
    // neither.
    EXPECT_EQ(form.Control("fraLevMarq").visible, k + 1 == 3);
    EXPECT_EQ(form.Control("fraOptimization").visible, k + 1 >= 4);
  }
  // Button 2 stands at position 3 of the table above, so this is type 4, the type whose iteration
  // limit is read below.
  form.SetValue("optProgType2", 1);
  EXPECT_EQ(form.Text("fraOptimization"), "Powell Paramters");
  EXPECT_EQ(form.Text("lblMethodName"), "Powell");
  EXPECT_EQ(form.Text("txtGenOpt1"), "20");
  form.SetText("txtGenOpt1", "12.5");  // halves to even
  EXPECT_EQ(PlvAlgGroup::GetMaxIterations(st, 4), 12);
  // Unlike "2.5abc", this text has no number at its start and is refused.
  form.SetText("txtGenOpt0", "x");
  EXPECT_EQ(Take(), std::vector<std::string>{"Invalid convergence value!"});
}

TEST_F(Settings, StatisticsAreStoredByTheirBoxes) {
  frmPelvaneDialog form(st);
  form.Load();
  EXPECT_EQ(form.Value("chkStdDev"), 1);
  EXPECT_EQ(form.Value("chkNormPlot"), 0);
  EXPECT_FALSE(form.Control("txtCiPct").enabled);
  form.Click("cmdUncheckAll");
  for (int i = 0; i < 11; ++i) EXPECT_FALSE(PlvMathGroup::GetStat(st, i)) << i;
  form.Click("cmdCalcAllStats");
  for (int i = 0; i < 11; ++i) EXPECT_TRUE(PlvMathGroup::GetStat(st, i)) << i;
  // The percentage box was disabled with the default statistics and becomes usable once all of
  // them are switched on.
  EXPECT_TRUE(form.Control("txtCiPct").enabled);
  form.SetText("txtCiPct", "90");
  EXPECT_EQ(st.calibration.Settings.ConfidencePct, 90.0);
  // 100 is refused without changing the stored 90.
  form.SetText("txtCiPct", "100");
  EXPECT_EQ(st.calibration.Settings.ConfidencePct, 90.0);
  // Tab values count from 0 and the frames from 1, so value 3 shows frame 4.
  form.SetValue("tabPelvane", 3);
  EXPECT_TRUE(form.Control("fraDirections4").visible);
  EXPECT_FALSE(form.Control("fraDirections1").visible);
}

// The form is built with the fixture, before SetUp and before a test adds elements. It therefore
// has to be loaded after the model is filled.
class Wizard : public Settings {
 protected:
  frmPelvaneWizard form{st};
};

TEST_F(Wizard, TheButtonsFollowThePage) {
  form.Load();
  EXPECT_EQ(form.Caption(), "  Pelvane Calibration Wizard");
  EXPECT_FALSE(form.Control("cmdBack").visible);
  EXPECT_FALSE(form.Control("cmdBack").enabled);
  for (int p = 1; p <= 5; ++p) {
    form.Click("cmdForward");
    EXPECT_EQ(form.Page(), p);
    EXPECT_TRUE(form.Control("fraDirections" + std::to_string(p)).visible);
    EXPECT_FALSE(form.Control("fraDirections" + std::to_string(p - 1)).visible);
    EXPECT_TRUE(form.Control("cmdBack").visible);
  }
  EXPECT_FALSE(form.Control("cmdForward").visible);
  // On the last page the cancel button becomes the one that starts the calibration; going back a
  // page restores its old meaning.
  EXPECT_EQ(form.Text("cmdCancel"), "Calibrate");
  form.Click("cmdBack");
  EXPECT_EQ(form.Text("cmdCancel"), "Cancel");
  EXPECT_TRUE(form.Control("cmdForward").visible);
  // Cancel before the last page closes without a run.
  form.Click("cmdCancel");
  EXPECT_TRUE(form.CloseRequested());
  form.QueryUnload();
  // Finish is called after the form is unloaded and decides whether to run. Having been cancelled
  // on page 4, it stays silent.
  form.Finish();
  EXPECT_TRUE(Take().empty());
  // Calibrate on the last page closes and runs.
  form.Load();
  // Loading clears the earlier close request, so the same form object can be used again.
  EXPECT_FALSE(form.CloseRequested());
  for (int p = 1; p <= 5; ++p) form.Click("cmdForward");
  form.Click("cmdCancel");
  form.QueryUnload();
  form.Finish();
  // The test sets up no observations, so this message is the sign that a run was attempted.
  EXPECT_EQ(Take(), std::vector<std::string>{modPelvaneRun::kNoObservationsMessage});
}

TEST_F(Wizard, RangesOfThePageOfParameters) {
  Poly("Sand", true);
  Poly("Gravel", true);
  st.model.PolyInhoms[0].RangeLow = 1.0;
  st.model.PolyInhoms[0].RangeHigh = 9.0;
  t.dialogs.QueueAnswer(Answer::Yes);
  // Gravel, element 1, joins the first group. Take then drops whatever was said, so the later
  // checks start from an empty record.
  modCalibrationGroups::AddToCalibrationGroup(st, 0, PolyInhom, 1);
  Take();
  form.Load();
  EXPECT_EQ(form.Control("lstElements").items, (std::vector<std::string>{"Sand", "Gravel"}));
  EXPECT_EQ(form.Text("txtLowRange"), "none selected");
  // The first line, ungrouped: typing its low bound changes its range.
  form.SelectItem("lstElements", 0);
  EXPECT_EQ(form.Text("txtLowRange"), "1");
  EXPECT_EQ(form.Text("txtParamType"), "conductivity");
  form.SetText("txtLowRange", "0.5");
  EXPECT_EQ(st.model.PolyInhoms[0].RangeLow, 0.5);
  EXPECT_EQ(st.model.PolyInhoms[0].RangeHigh, 9.0);
  // A grouped one: the click asks nothing; an edit asks, and No stores nothing.
  form.SelectItem("lstElements", 1);
  EXPECT_TRUE(Take().empty());
  t.dialogs.QueueAnswer(Answer::No);
  form.SetText("txtLowRange", "3");
  EXPECT_EQ(Take(), std::vector<std::string>{frmPelvaneWizard::kLowQuestion});
  EXPECT_EQ(st.calibration.Groups[0].Low, 0.0);
  t.dialogs.QueueAnswer(Answer::Yes);
  form.SetText("txtHighRange", "30");
  EXPECT_EQ(Take(), std::vector<std::string>{frmPelvaneWizard::kHighQuestion});
  // Low becomes 3 although only the high bound was edited: the box still held the "3" refused
  // before, and Yes stores both boxes.
  EXPECT_EQ(st.calibration.Groups[0].Low, 3.0);
  EXPECT_EQ(st.calibration.Groups[0].High, 30.0);
  // Removing the last: the list empties, the boxes keep what they showed.
  form.Click("cmdRemoveSelected");
  // Taking an element out of the calibration also takes it out of its group.
  EXPECT_EQ(st.calibration.Groups[0].MemberCount, 0);
  form.SelectItem("lstElements", 0);
  form.Click("cmdRemoveSelected");
  EXPECT_TRUE(form.Control("lstElements").items.empty());
  EXPECT_EQ(form.Text("txtLowRange"), "0.5");
}

}  // namespace
}  // namespace korvane
