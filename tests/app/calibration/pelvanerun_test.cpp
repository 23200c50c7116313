// A calibration run up to the calibration program: the stops and their messages, the
// parameters and observations handed over, the files written and the start; and a whole run
// with a fake calibration program that runs the engine built here on a well in uniform flow.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <sstream>

#include <gtest/gtest.h>

#include "calibration/PlvSettings.h"
#include "calibration/frmPelvaneProgress.h"
#include "calibration/modCalibrationGroups.h"
#include "calibration/modEditElementsCalibration.h"
#include "calibration/modPelvaneRun.h"
#include "model/modElementRecords.h"
#include "pelvanefixture.h"
#include "rings.h"
#include "workspace/frm_MainMenu.h"

namespace korvane {
namespace {

using namespace pelvane_test;
using namespace modPelvaneRun;
using namespace ElementType;

// Takes the place of the progress window. ExecutePelvane calls ShowProgress once the program has
// been started, so the count tells whether a run got that far, and a start that hands over no
// program fails the check here.
struct ProgressDouble : frmPelvaneProgressInterface {
  int shown = 0;
  // Runs inside ShowProgress, and so still within ExecutePelvane. A test uses it to drive a real
  // progress window at the moment when the run would show one.
  std::function<void()> onShow;
  void ShowProgress(platform::RunningProgram* pelvane) override {
    ++shown;
    EXPECT_NE(pelvane, nullptr);
    if (onShow) onShow();
  }
};

// Kept apart from the gtest class so that a table test can make a new one for each case, with its
// own folder, model and message list.
struct RunFixture : PelvaneFixture {
  ProgressDouble progress;
  void Run() { ExecutePelvane(st, &progress); }
  // Writes the range straight into the record, which lets a test store one that is upside down,
  // such as 5 to 1. The index counts from 0 but the name from 1, so the second zone, index 1, is
  // "Sand 2" in the messages.
  int Poly(double k, double low, double high) {
    const int i = st.model.PolyInhoms.Append();
    PolyInhomRecord& r = st.model.PolyInhoms[i];
    r.Name = "Sand " + std::to_string(i + 1);
    r.Conductivity = k;
    r.RangeLow = low;
    r.RangeHigh = high;
    r.HasCalibRange = true;
    return i;
  }
  // Stores the rate and its range with the sign as given, positive for recharge. The change of
  // sign that the calibration program sees is made by the run, not here.
  int Recharge(double rate, double low, double high) {
    const int i = st.model.AreaSinks.Append();
    AreaSinkRecord& r = st.model.AreaSinks[i];
    r.Rate = rate;
    r.RangeLow = low;
    r.RangeHigh = high;
    r.HasCalibRange = true;
    r.IsUniform = true;
    r.IsRecharge = true;
    return i;
  }
  const std::vector<CalibParameter>& Parameters() const { return st.calibration.Settings.Parameters; }
  // A polygonal lake of the kind with a range on its value.
  void RangedLake(int kind) {
    // The range goes to lake 0, not to the index that CreateElem returned, so this works only as
    // the first lake of a model.
    LakeRecord& r = st.model.Lakes[modElementRecords::CreateElem(st, Lake)];
    r.Name = "Pond";
    r.Kind = kind;
    r.Outline = doubles::SquareRing(200, 200, 50);
    r.Offset = doubles::SquareRing(210, 210, 30);
    r.Head = 20;
    r.BedConductivity = 2;
    r.Extraction = 2;
    modEditElements::ChangeElementCalibRange(st, Lake, 0, 1, 5);
  }
  void TwoLayers() {
    AquiferSettings& a = st.model.Aquifer;
    // Each list has one entry per layer, the aquitard lists too, and their last entry is zero. The
    // first layer's conductivity of 10 lies within the range 5 to 20 that the tests give to the
    // aquifer.
    a.LayerCount = 2;
    a.LayerConductivity = {10.0, 5.0};
    a.LayerThickness = {10.0, 10.0};
    a.AquitardThickness = {1.0, 0.0};
    a.AquitardVerticalK = {0.01, 0.0};
  }
};

// Both bases have a member called Run: gtest's own private one and the fixture's. The using
// declaration picks the fixture's; without it a plain Run() in a test would be ambiguous and would
// not compile.
class PelvaneRun : public ::testing::Test, public RunFixture {
 public:
  using RunFixture::Run;
};

// The cases share one fixture, so the loop has to undo what the case before it set. The checks
// after the loop cover all the cases together: no start and no progress window in any of them.
TEST_F(PelvaneRun, EachStopShowsItsMessageAndStartsNothing) {
  const struct {
    const char* model;
    std::function<void(PelvaneRun&)> set;
    std::string message;
  } cases[] = {
      {"TimML", [](PelvaneRun& f) {
         // This model has an observation and a parameter in range, and still stops with the
         // message for no observations, because of its engine alone.
         f.HeadObservation(1, 1, 5);
         f.Poly(1, 0, 2);
         f.st.model.Solution.Engine = Engine::TimML;
       }, kNoObservationsMessage},
      {"no observations", [](PelvaneRun& f) { f.Poly(1, 0, 2); }, kNoObservationsMessage},
      {"nothing calibrated", [](PelvaneRun& f) { f.HeadObservation(1, 1, 5); }, kNoParametersMessage},
      {"range 5 to 1", [](PelvaneRun& f) {
         f.HeadObservation(1, 1, 5);
         // The first zone is in order, so the message has to pick out the second one by name.
         f.Poly(1, 0, 2);
         f.Poly(3, 5, 1);
       }, "Invalid parameter value range (upper bound < lower bound) for the following element : Sand 2"},
      {"initial below the range", [](PelvaneRun& f) {
         f.HeadObservation(1, 1, 5);
         // The initial value 0 lies below the lower bound 1, while the range itself is the right
         // way round.
         f.Poly(0, 1, 5);
       }, "Initial guess for parameter value out of range for the following element : Sand 1"},
  };
  for (const auto& c : cases) {
    PelvaneRun* f = this;
    // Zones, observations, engine and messages all go back to the start. Were the engine left at
    // TimML from the first case, every later case would stop with that case's message.
    f->st.model.PolyInhoms.Clear();
    f->st.model.HeadObservations.Clear();
    f->st.model.Solution.Engine = Engine::Tovel;
    f->t.dialogs.shown.clear();
    c.set(*f);
    Run();
    EXPECT_EQ(Messages(), std::vector<std::string>{c.message}) << c.model;
    // The stops come before the input is written, so a refused run leaves no plvIn.txt that could
    // be taken for a valid one.
    EXPECT_FALSE(fs::exists(folder.path() / "plvIn.txt")) << c.model;
  }
  EXPECT_TRUE(t.shell.watched.empty());
  EXPECT_EQ(progress.shown, 0);
}

TEST_F(PelvaneRun, ATransientModelIsRefusedWithItsOwnTitleAfterTheOldOutputsAreDeleted) {
  // The first four are leftovers of an earlier calibration and have to go even though this run is
  // refused. The last one, head.dat, is there to show that the deletion does not take everything
  // in the folder.
  for (const char* name : {"stop", "plverrors0.txt", "PlvOutput0.txt", "HEADERR.DAT", "head.dat"})
    testing_support::writeFile(folder.path() / name, "x");
  st.model.Solution.Transient = true;
  Run();
  ASSERT_EQ(t.dialogs.shown.size(), 1u);
  EXPECT_EQ(t.dialogs.shown[0].text, kTransientMessage);
  EXPECT_EQ(t.dialogs.shown[0].title, "Flow Model Quality Check");
  EXPECT_NE(t.dialogs.shown[0].flags & platform::mb::Exclamation, 0);
  for (const char* name : {"stop", "plverrors0.txt", "PlvOutput0.txt", "HEADERR.DAT"})
    EXPECT_FALSE(fs::exists(folder.path() / name)) << name;
  EXPECT_TRUE(fs::exists(folder.path() / "head.dat"));
}

TEST_F(PelvaneRun, ARechargeZoneReachesThePelvaneNegatedAloneOrFirstOfItsGroup) {
  HeadObservation(10, 10, 5);
  // Negating turns the range round as well: 0.001 to 0.01 becomes -0.01 to -0.001, with -0.005
  // between them. Had only the signs changed, the lower bound would lie above the upper one.
  Recharge(0.005, 0.001, 0.01);
  Run();
  ASSERT_EQ(Parameters().size(), 1u);
  EXPECT_EQ(Parameters()[0].Name, "PLV_RECHARGE_0");
  // A conductivity carries 2 here, as the next test shows; the negated rate carries 0.
  EXPECT_EQ(Parameters()[0].Transform, 0);
  EXPECT_EQ((std::array<double, 3>{Parameters()[0].Low, Parameters()[0].Initial, Parameters()[0].High}),
            (std::array<double, 3>{-0.01, -0.005, -0.001}));
  // The template carries the name where the engine takes the zone's signed rate.
  EXPECT_NE(testing_support::readFile(folder.path() / "Calib.tpl").find("PLV_RECHARGE_0"), std::string::npos);
  // The names belong to the template alone. The engine's ordinary input, written in the same run,
  // keeps plain numbers.
  EXPECT_EQ(testing_support::readFile(folder.path() / "tovel.dat").find("PLV_"), std::string::npos);

  // The second zone stays free while the first goes into group 0. The free one is therefore listed
  // first and keeps its element index in its name, PLV_RECHARGE_1, although it is now the first
  // parameter.
  Recharge(0.002, 0.0, 1.0);
  // An answer has to be queued before the call that asks for it.
  t.dialogs.QueueAnswer(platform::Answer::Yes);
  modCalibrationGroups::AddToCalibrationGroup(st, 0, AreaSink, 0);
  Run();
  ASSERT_EQ(Parameters().size(), 2u);
  EXPECT_EQ(Parameters()[0].Name, "PLV_RECHARGE_1");
  EXPECT_EQ(Parameters()[1].Name, "PLV_GROUP_0");
  // The group has taken over the range and rate of its first member, zone 0, and these are negated
  // just as they were when the zone stood alone.
  EXPECT_EQ((std::array<double, 3>{Parameters()[1].Low, Parameters()[1].Initial, Parameters()[1].High}),
            (std::array<double, 3>{-0.01, -0.005, -0.001}));
}

TEST_F(PelvaneRun, FreeElementsComeFirstThenOneParameterPerGroup) {
  HeadObservation(10, 10, 5);
  Poly(5, 1, 10);
  Poly(6, 1, 10);
  // The circles get a conductivity and the range flag but no bounds of their own. The bounds come
  // from the group, set below to 0.5 and 9, and the shared conductivity of 2 lies between them.
  for (int i = 0; i < 3; ++i) {
    const int c = st.model.CirInhoms.Append();
    st.model.CirInhoms[c].Conductivity = 2.0;
    st.model.CirInhoms[c].HasCalibRange = true;
  }
  // One answer serves all three additions.
  t.dialogs.QueueAnswer(platform::Answer::Yes);
  for (int i = 0; i < 3; ++i) modCalibrationGroups::AddToCalibrationGroup(st, 3, CirInhom, i);
  st.calibration.Groups[3].Low = 0.5;
  st.calibration.Groups[3].High = 9.0;
  Run();
  ASSERT_EQ(Parameters().size(), 3u);
  EXPECT_EQ(Parameters()[0].Name, "PLV_INHCOND_0");
  EXPECT_EQ(Parameters()[1].Name, "PLV_INHCOND_1");
  // The number is the group's own, 3, and not its place among the parameters or among the groups
  // in use. Three members give one parameter.
  EXPECT_EQ(Parameters()[2].Name, "PLV_GROUP_3");
  for (const CalibParameter& p : Parameters()) EXPECT_EQ(p.Transform, 2);
  EXPECT_EQ(Parameters()[2].Low, 0.5);
  EXPECT_EQ(Parameters()[2].High, 9.0);
  EXPECT_EQ(Parameters()[2].Initial, 2.0);
}

TEST_F(PelvaneRun, HeadObservationsPointIntoTheEnginesResidualTable) {
  for (int i = 0; i < 3; ++i) HeadObservation(10.0 * i, 5, 20.0 + i);
  Poly(5, 1, 10);
  Run();
  // A reference to the list in the settings, so the checks after the second run see the Ferrow
  // entries without fetching the list again.
  const auto& obs = st.calibration.Settings.Observations;
  ASSERT_EQ(obs.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    const CalibObservation& o = obs[static_cast<std::size_t>(i)];
    EXPECT_EQ(o.Name, "HeadObs" + std::to_string(i));
    // Named from the model folder, where the calibration program runs: no blank of the
    // folder's path reaches its input.
    EXPECT_EQ(o.File, "headerr.dat");
    EXPECT_EQ(o.Keyword, "computed");
    EXPECT_EQ(o.Line, i + 2);
    EXPECT_EQ(o.Column, 3);
    EXPECT_EQ(o.Value, 20.0 + i);
    EXPECT_EQ(o.Weight, 1.0);
  }
  st.model.Solution.Engine = Engine::Ferrow;
  Run();
  EXPECT_EQ(obs[2].File, "headerr.csv");
  EXPECT_EQ(obs[2].Keyword, "PLV_NULL");
  EXPECT_EQ(obs[2].Line, 2);

  // The program is started hidden in the model folder, without arguments, then watched.
  ASSERT_EQ(t.shell.watched.size(), 2u);
  EXPECT_EQ(t.shell.watched[0].program, programs.path() / "Pelvane.exe");
  EXPECT_TRUE(t.shell.watched[0].arguments.empty());
  EXPECT_EQ(t.shell.watched[0].folder, folder.path());
  EXPECT_EQ(progress.shown, 2);
  const CalibrationSettings& s = st.calibration.Settings;
  EXPECT_EQ(s.FilePairs[0].Template, "Calib.tpl");
  EXPECT_EQ(s.FilePairs[0].Input, "tovel.dat");
  EXPECT_EQ(s.ObjectiveFunction, 2);
  // No message is expected from either run, and a message that does appear is reported with its
  // text.
  for (const std::string& m : Messages()) ADD_FAILURE() << m;
}

TEST_F(PelvaneRun, WithoutTheProgramTheUserLooksForItAndNoStopsBeforeTheStart) {
  HeadObservation(10, 10, 5);
  Poly(5, 1, 10);
  fs::remove(programs.path() / "Pelvane.exe");
  // The three queued replies follow the dialogs of one round: the user picks a file that is not
  // there, confirms that it cannot be found, then declines to try again.
  t.dialogs.QueueChoice((programs.path() / "other.exe").string());
  t.dialogs.QueueAnswer(platform::Answer::OK);  // "Cannot find ..."
  t.dialogs.QueueAnswer(platform::Answer::No);
  Run();
  EXPECT_EQ(Messages(), (std::vector<std::string>{kNoPelvaneMessage, kTryAgainQuestion}));
  // The program is looked for only after its input is complete, so both files exist although
  // nothing was started.
  EXPECT_TRUE(fs::exists(folder.path() / "Calib.tpl"));
  EXPECT_TRUE(fs::exists(folder.path() / "plvIn.txt"));
  EXPECT_TRUE(t.shell.watched.empty());
  EXPECT_EQ(progress.shown, 0);
}

TEST_F(PelvaneRun, AFailedStartSaysSoAndShowsNoProgressWindow) {
  HeadObservation(10, 10, 5);
  Poly(5, 1, 10);
  // Makes the shell double report that the program could not be started. The run must then stop
  // before ShowProgress, which would otherwise get no program to watch.
  t.shell.watchedStarts = false;
  Run();
  EXPECT_EQ(Messages(), std::vector<std::string>{kStartFailureMessage});
  EXPECT_EQ(progress.shown, 0);
}

TEST_F(PelvaneRun, TheCalibratedListGoesByFamilyThenTheAquifer) {
  // Set first here but expected last: the aquifer closes the list whatever the order in which
  // ranges were given. The other families are also filled in an order different from the expected
  // one.
  st.model.Aquifer.HasCalibrationRange = true;
  const int r = st.model.Rivers.Append();
  st.model.Rivers[r].HasCalibRange = true;
  // A second river without a range, which must not appear in the list.
  st.model.Rivers.Append();
  Recharge(1, 0, 2);
  st.model.ThinInhoms[st.model.ThinInhoms.Append()].HasCalibRange = true;
  Poly(1, 0, 2);
  st.model.EllInhoms[st.model.EllInhoms.Append()].HasCalibRange = true;
  st.model.PilotPoints[st.model.PilotPoints.Append()].HasCalibRange = true;
  st.model.CirInhoms.Append();
  st.model.CirInhoms[st.model.CirInhoms.Append()].HasCalibRange = true;
  for (int type : {BaseInhom, CirAreaSink, BlobLake, EllLake, Lake}) {
    modElementRecords::CreateElem(st, type);
    // The line above creates element 0 of the family and leaves it unflagged; the inner call here
    // creates element 1, and only that one is flagged. Each of these families is therefore
    // expected with index 1, which shows that the list holds real element indices.
    modEditElements::SetElementCalibFlag(st, type, modElementRecords::CreateElem(st, type), true);
  }
  const std::vector<CalibratedElement> expected = {
      {PolyInhom, 0}, {ThinInhom, 0}, {CirInhom, 1},    {PilotPoint, 0}, {EllInhom, 0}, {River, 0},
      {AreaSink, 0},  {Lake, 1},      {EllLake, 1},     {BlobLake, 1},   {CirAreaSink, 1}, {BaseInhom, 1},
      {Aquifer, 0}};
  EXPECT_EQ(FillCalibratedList(st), expected);
}

// The closed form of a well pumping Q at the origin in uniform flow Q0 along x, with the head
// given at a reference point, in a confined aquifer of thickness H and conductivity K.
constexpr double kQ = 100.0, kQ0 = 1.0, kH = 10.0, kRefX = 1000.0, kRefHead = 50.0;
// At the reference point phi equals phiRef and the result is kRefHead. With k = 20 at (100, 50),
// the distance is 111.8, phi is -100 + 75.07 = -24.93 and phiRef is -1000 + 109.94 = -890.06. The
// difference 865.13 over 20 * 10 adds 4.33 to 50, which gives 54.33. The origin itself has no
// value, since the logarithm has none there.
double ClosedFormHead(double k, double x, double y) {
  const double pi = 3.14159265358979;
  const double phi = -kQ0 * x + kQ / (2.0 * pi) * std::log(std::hypot(x, y));
  const double phiRef = -kQ0 * kRefX + kQ / (2.0 * pi) * std::log(kRefX);
  return kRefHead + (phi - phiRef) / (k * kH);
}

TEST_F(PelvaneRun, AWholeRunCalibratesTheAquiferOfAWellInUniformFlow) {
  // Replaces the fixture's engine before anything runs, so the heads checked at the end are
  // computed and not canned.
  UseRealEngine();
  WriteProgram(programs.path() / "Pelvane.exe", kFakePelvane);
  AquiferSettings& a = st.model.Aquifer;
  a.Conductivity = 10.0;
  a.Thickness = kH;
  a.BaseElevation = 0.0;
  a.HasCalibrationRange = true;
  // The initial conductivity 10 lies within 5 to 20, as the run demands. The upper bound, 20, is
  // the value the checks at the end use, so a report made with the initial value would fail them.
  a.CalibrationLow = 5.0;
  a.CalibrationHigh = 20.0;
  FarFieldSettings& f = st.model.FarField;
  f.Mode = 1;
  f.Discharge = kQ0;
  f.FlowAngle = 0.0;
  f.ReferenceMode = 0;
  f.RefX = kRefX;
  f.RefY = 0.0;
  f.RefHead = kRefHead;
  const int w = st.model.Wells.Append();
  st.model.Wells[w].Name = "Pumping well";
  st.model.Wells[w].Discharge = kQ;
  st.model.Wells[w].Radius = 0.3;
  const double points[][2] = {{100, 50}, {-200, -100}, {300, 250}};
  // All three observed heads are the same 51. They only have to exist: the checks below compare
  // the simulated heads with the closed form, not with these.
  for (const auto& p : points) HeadObservation(p[0], p[1], 51.0);

  // The program runs to its end when it is started; the progress window then finds its report.
  t.shell.onStart = [&](const doubles::RecordingShell::Watched& started) {
    // The change of folder is needed because the input names its files relative to the model
    // folder. The quotes keep a path with blanks in one piece.
    const std::string command = "cd '" + started.folder.string() + "' && '" + started.program.string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
  };
  // The real window, driven by hand through the double's hook. It has to outlive Run, since the
  // checks below read the residual lines from it.
  frmPelvaneProgress window(st);
  progress.onShow = [&] {
    // The window is loaded, then activated, and only then ticks, in the order a shown window would
    // go through. The tick is what finds the finished report.
    window.Load();
    window.Activate();
    window.Tick();
  };
  Run();
  ASSERT_EQ(progress.shown, 1);
  EXPECT_EQ(Messages(), std::vector<std::string>{frmPelvaneProgress::kCompleteMessage});
  EXPECT_TRUE(window.WatchEnded());
  // The window opens the report when the run is complete; the last document opened must be that
  // one.
  ASSERT_FALSE(t.documents.opened.empty());
  EXPECT_EQ(t.documents.opened.back().path, folder.path() / "PlvOutput0.txt");

  // The program ran in the model folder with no arguments.
  const auto call = testing_support::readLines(folder.path() / "pelvane_call.txt");
  ASSERT_EQ(call.size(), 2u);
  EXPECT_EQ(fs::path(call[0]), folder.path());
  EXPECT_EQ(testing_support::rtrim(call[1]), (programs.path() / "Pelvane.exe").string());

  // The heads read at the observations' places are the closed form's for the upper bound.
  double lo = 1e300, hi = -1e300;
  // The spread between the lowest and highest expected head sets the tolerance. Here the heads are
  // about 53.43, 54.33 and 55.88, a spread of 2.46, so each may be off by some 2.5e-6.
  for (const auto& p : points) {
    lo = std::min(lo, ClosedFormHead(20.0, p[0], p[1]));
    hi = std::max(hi, ClosedFormHead(20.0, p[0], p[1]));
  }
  ASSERT_GE(window.GetNumRes(), 5);
  for (int i = 0; i < 3; ++i) {
    std::vector<std::string> words;
    std::istringstream line(window.GetResLine(i + 2));
    for (std::string word; line >> word;) words.push_back(word);
    // Name, simulated, observed and residual; the simulated head is the second word.
    ASSERT_EQ(words.size(), 4u) << window.GetResLine(i + 2);
    EXPECT_EQ(words[0], "HeadObs" + std::to_string(i));
    EXPECT_NEAR(std::stod(words[1]), ClosedFormHead(20.0, points[i][0], points[i][1]), 1e-6 * (hi - lo))
        << words[0];
  }
  // The residual lines run up to and include the heading of the next section.
  EXPECT_EQ(window.GetResLine(window.GetNumRes() - 1), "Optimal Parameter Set");
}

// Each range that the engine input cannot carry is refused before anything is written, with a
// message that names the element and says why: a river given a range and then made
// head-specified, lakes other than a polygonal reservoir, a disabled element, the families
// that the Tovel engine does not read, a recharge zone given by control points, and a group
// whose one parameter would stand for a recharge and a leakage zone.
TEST_F(PelvaneRun, ARangeTheEngineInputCannotCarryIsRefusedNamingTheElement) {
  // One text serves several families, so those cases differ only in the element that the message
  // names.
  const std::string noPlace =
      "the engine input has no place for its calibrated value (a river that is not resistance-specified, a lake "
      "that is not a polygonal reservoir, a recharge zone given by control points, an element without size, or a "
      "group member that no longer exists)";
  const struct {
    const char* what;
    std::function<void(RunFixture&)> set;
    std::string reason, name;
  } cases[] = {
      {"a river made head-specified after its range", [](RunFixture& f) {
         RiverRecord& r = f.st.model.Rivers[modElementRecords::CreateElem(f.st, River)];
         r.Name = "Mill race";
         r.Line = {{0, 100}, {0, 0}, 2};
         r.Heads = {20, 20};
         r.Depths = {1, 1};
         r.Extractions = {0, 0};
         r.Locks = {false, false};
         r.BedConductivity = 2;
         // The range has to be given while the river is still resistance-specified. The change of
         // kind two lines below leaves that range in place, which is the state the run must catch.
         r.Kind = RiverKind::ResistanceSpecified;
         modEditElements::ChangeElementCalibRange(f.st, River, 0, 1, 5);
         r.Kind = RiverKind::HeadSpecified;
       }, noPlace, "Mill race"},
      {"a leaky polygonal lake", [](RunFixture& f) { f.RangedLake(LakeKind::ResistanceSpecified); }, noPlace, "Pond"},
      {"a head-specified polygonal lake", [](RunFixture& f) { f.RangedLake(LakeKind::HeadSpecified); }, noPlace,
       "Pond"},
      {"an elliptical lake", [](RunFixture& f) {
         // One elliptical lake of each kind gets a range. The message names the first of them, so
         // a single refusal stops the run.
         for (int kind = 0; kind < 3; ++kind) {
           EllLakeRecord& r = f.st.model.EllLakes[modElementRecords::CreateElem(f.st, EllLake)];
           r.Name = "Oval " + std::to_string(kind);
           r.Kind = kind;
           r.Ellipse = {300.0 * kind, 500, 0, 40, 20};
           r.BedConductivity = 2;
           modEditElements::ChangeElementCalibRange(f.st, EllLake, kind, 1, 5);
         }
       }, noPlace, "Oval 0"},
      {"a free-form lake", [](RunFixture& f) {
         BlobLakeRecord& r = f.st.model.BlobLakes[modElementRecords::CreateElem(f.st, BlobLake)];
         r.Name = "Marsh";
         r.Blob.x = {0, 10, 10};
         r.Blob.y = {0, 0, 10};
         r.Blob.nNodes = 3;
         modEditElements::ChangeElementCalibRange(f.st, BlobLake, 0, 1, 5);
       }, noPlace, "Marsh"},
      {"a recharge zone given by control points", [](RunFixture& f) {
         // The call inside the brackets adds the zone and returns its index, so the flag is
         // cleared on the zone just made. The rate and range are valid; only the missing
         // uniformity makes the run refuse it.
         f.st.model.AreaSinks[f.Recharge(0.002, 0.001, 0.004)].IsUniform = false;
         f.st.model.AreaSinks[0].Name = "Fields";
       }, noPlace, "Fields"},
      {"a disabled inhomogeneity", [](RunFixture& f) { f.st.model.PolyInhoms[f.Poly(2, 1, 5)].Disabled = true; },
       "the element is disabled", "Sand 1"},
      {"a circular recharge zone with Tovel", [](RunFixture& f) {
         CircleElementRecord& r = f.st.model.CirAreaSinks[modElementRecords::CreateElem(f.st, CirAreaSink)];
         r.Name = "Basin";
         r.Circle = {0, 0, 30};
         r.Rate = 0.002;
         modEditElements::ChangeElementCalibRange(f.st, CirAreaSink, 0, 0.001, 0.004);
       }, "the model's engine does not take this element", "Basin"},
      {"a pilot point with Tovel", [](RunFixture& f) {
         CircleElementRecord& r = f.st.model.PilotPoints[modElementRecords::CreateElem(f.st, PilotPoint)];
         r.Name = "PP";
         r.Radius = 20;
         r.Conductivity = 2;
         modEditElements::ChangeElementCalibRange(f.st, PilotPoint, 0, 1, 5);
       }, "the model's engine does not take this element", "PP"},
      {"a base inhomogeneity with Tovel", [](RunFixture& f) {
         BaseInhomRecord& r = f.st.model.BaseInhoms[modElementRecords::CreateElem(f.st, BaseInhom)];
         r.Name = "Step";
         r.Polygon = doubles::SquareRing(0, 0, 50);
         // The base of -2 lies between -4 and -1, so the range is in order and the refusal is due
         // to the engine alone. The Ferrow test below takes the same values.
         r.Base = -2;
         r.Thickness = 12;
         modEditElements::ChangeElementCalibRange(f.st, BaseInhom, 0, -4, -1);
       }, "the model's engine does not take this element", "Step"},
      {"a two-layer aquifer with Tovel", [](RunFixture& f) {
         // The layers come first, since the range is meant for a layered aquifer. With a single
         // layer Tovel does take the parameter, as the whole run above shows.
         f.TwoLayers();
         modEditElements::ChangeElementCalibRange(f.st, Aquifer, 0, 5, 20);
       }, "the model's engine does not take this element", "Aquifer"},
      {"a group of a recharge and a leakage zone", [](RunFixture& f) {
         f.Recharge(0.002, 0.001, 0.004);
         // Both zones have the same rate and range and differ only in this flag. The message names
         // the second member, the one that does not agree with the first.
         f.st.model.AreaSinks[f.Recharge(0.002, 0.001, 0.004)].IsRecharge = false;
         f.st.model.AreaSinks[1].Name = "Seepage";
         f.t.dialogs.QueueAnswer(platform::Answer::Yes);
         modCalibrationGroups::AddToCalibrationGroup(f.st, 0, AreaSink, 0);
         modCalibrationGroups::AddToCalibrationGroup(f.st, 0, AreaSink, 1);
       }, "the one parameter of its group cannot stand for both a recharge and a leakage zone", "Seepage"},
  };
  for (const auto& c : cases) {
    // A new fixture for each case, because the check below wants the whole folder empty and a file
    // from another case would spoil it.
    RunFixture f;
    // An observation in every case, so that none of them stops early for want of one.
    f.HeadObservation(10, 10, 5);
    c.set(f);
    // Drops what the setup itself showed, such as the question asked when a group is made, so that
    // only the run's message is compared.
    f.t.dialogs.shown.clear();
    f.Run();
    EXPECT_EQ(f.Messages(), std::vector<std::string>{std::string(kNotCalibratedMessage) + c.reason +
                                                     ". Please remove its range or change the element : " + c.name})
        << c.what;
    // Stricter than looking for plvIn.txt: neither the engine's input nor a template may have been
    // written.
    EXPECT_TRUE(fs::is_empty(f.folder.path())) << c.what;
    EXPECT_TRUE(f.t.shell.watched.empty()) << c.what;
  }
}

// What Tovel does not read, Ferrow does: its circular recharge zones, pilot points, base
// inhomogeneities and layered aquifer each become a parameter that the template names once,
// a layered aquifer's at its top layer's conductivity.
TEST_F(PelvaneRun, TheFerrowEngineCalibratesWhatTovelDoesNotRead) {
  st.model.Solution.Engine = Engine::Ferrow;
  HeadObservation(10, 10, 5);
  // Must come before the range, so that the aquifer is layered when it gets one.
  TwoLayers();
  modEditElements::ChangeElementCalibRange(st, Aquifer, 0, 5, 20);
  CircleElementRecord& zone = st.model.CirAreaSinks[modElementRecords::CreateElem(st, CirAreaSink)];
  zone.Circle = {0, 0, 30};
  zone.Rate = 0.002;
  zone.IsRecharge = true;
  modEditElements::ChangeElementCalibRange(st, CirAreaSink, 0, 0.001, 0.004);
  CircleElementRecord& point = st.model.PilotPoints[modElementRecords::CreateElem(st, PilotPoint)];
  // Placed away from the circular zone around the origin and from the base polygon, so the
  // elements do not overlap.
  point.Point = {200, 0};
  point.Radius = 20;
  point.Conductivity = 2;
  modEditElements::ChangeElementCalibRange(st, PilotPoint, 0, 1, 5);
  BaseInhomRecord& step = st.model.BaseInhoms[modElementRecords::CreateElem(st, BaseInhom)];
  step.Polygon = doubles::SquareRing(-200, -200, 50);
  step.Base = -2;
  step.Thickness = 12;
  modEditElements::ChangeElementCalibRange(st, BaseInhom, 0, -4, -1);
  Run();
  // If the run was refused, the first message says why; the empty text covers a run that stopped
  // without one.
  ASSERT_EQ(progress.shown, 1) << (Messages().empty() ? "" : Messages().front());
  std::vector<std::string> declared;
  for (const CalibParameter& p : Parameters()) declared.push_back(p.Name);
  // The order is that of the families, with the aquifer last, although the aquifer got its range
  // first and the circular zone was made before the pilot point.
  EXPECT_EQ(declared, (std::vector<std::string>{"PLV_PPOINT_0", "PLV_CIRRECH_0", "PLV_BASE_0", "PLV_AQCOND"}));
  const std::string templ = testing_support::readFile(folder.path() / "Calib.tpl");
  for (const std::string& name : declared) {
    const std::size_t at = templ.find(name);
    EXPECT_NE(at, std::string::npos) << name;
    // A second search, starting one character after the first hit, must find nothing. A name that
    // stood twice would put one calibrated value in two places of the input.
    EXPECT_EQ(templ.find(name, at + 1), std::string::npos) << name << " twice";
  }
  // The name stands where the first layer's conductivity of 10 would, and the .01 after it is the
  // vertical conductivity of the first aquitard from TwoLayers.
  EXPECT_NE(templ.find("Conductivities\n PLV_AQCOND .01\n"), std::string::npos);
}

// A model named "Model 1" in a folder "My Models" with the engine in a folder whose path holds a
// blank, or a model whose name holds a tab: the calibration program's input names only files
// that need no quoting (the template named by the program, the input and the residual tables
// from the model folder, where the program runs), and the stand-in program finds them all and
// runs the engine.
TEST(PelvaneRunNames, BlanksInNamesAndFoldersCalibrate) {
  // A model name without a blank, tab or semicolon gives the template its name, as Valley.tpl
  // does; the other three fall back to tovel.tpl. An empty programs entry keeps the folder of the
  // fixture.
  const struct {
    const char* model;
    const char* subfolder;
    const char* programs;
    const char* templateName;
    bool wholeProgramPath;  // the engine's path keeps its blank, as the rest of its line
  } cases[] = {
      {"Model 1", "My Models/Model 1", "", "tovel.tpl", false},
      {"Valley", "John Smith/Valley", "John Smith/bin", "Valley.tpl", false},
      {"tab\there", "models", "Korvane Programs", "tovel.tpl", true},
      {"a;b", "x", "", "tovel.tpl", false},
  };
  for (const auto& c : cases) {
    PelvaneFixture f;
    const fs::path where = f.folder.path() / c.subfolder;
    fs::create_directories(where);
    ModelRecord& model = f.st.workspace.Models[0];
    model.Name = c.model;
    // The record and the workspace must both point to the new folder, since the fixture had set
    // them up for its own.
    model.Location = where.string();
    f.st.workspace.ModelDirectory = where;
    if (*c.programs != '\0') {
      const fs::path programs = f.folder.path() / c.programs;
      fs::create_directories(programs);
      f.st.workspace.TovelFolder = f.st.workspace.PelvaneFolder = programs;
    }
    // Creating the link fails if the name is taken, so an engine file left by the fixture goes
    // first. In a newly made folder there is nothing to remove, which is no error.
    fs::remove(f.st.workspace.TovelFolder / "tovel");
    fs::create_symlink(EnginePath(), f.st.workspace.TovelFolder / "tovel");
    WriteProgram(f.st.workspace.PelvaneFolder / "Pelvane.exe", kFakePelvane);
    f.HeadObservation(100, 50, 51);
    AquiferSettings& a = f.st.model.Aquifer;
    // Within the range 5 to 20 given below, so the run is not stopped for its initial value.
    a.Conductivity = 10.0;
    a.Thickness = 10.0;
    f.st.model.FarField.Mode = 1;
    f.st.model.FarField.Discharge = 1.0;
    f.st.model.FarField.RefX = 1000.0;
    f.st.model.FarField.RefHead = 50.0;
    modEditElements::ChangeElementCalibRange(f.st, Aquifer, 0, 5, 20);
    f.t.shell.onStart = [](const doubles::RecordingShell::Watched& started) {
      const std::string command = "cd '" + started.folder.string() + "' && '" + started.program.string() + "'";
      ASSERT_EQ(std::system(command.c_str()), 0);
    };
    ProgressDouble progress;
    ExecutePelvane(f.st, &progress);
    // The text after the check is built only when it fails, that is when there is at least one
    // message, so front() is not called on an empty list.
    EXPECT_TRUE(f.Messages().empty()) << c.model << ": " << f.Messages().front();
    // Ends the test here if the run stopped early, since the files and settings read below would
    // not be there.
    ASSERT_EQ(progress.shown, 1) << c.model;
    const CalibrationSettings& s = f.st.calibration.Settings;
    EXPECT_EQ(s.FilePairs[0].Template, c.templateName) << c.model;
    EXPECT_TRUE(fs::exists(where / c.templateName)) << c.model;
    EXPECT_EQ(s.FilePairs[0].Input, "tovel.dat");
    EXPECT_EQ(s.Observations[0].File, "headerr.dat");
    // The engine's path holds no blank, whole or from the model folder, unless its own folder
    // has one: then it stands whole as the rest of its line.
    EXPECT_EQ(s.ModelExecutable.find_first_of(" \t") != std::string::npos, c.wholeProgramPath) << s.ModelExecutable;
    // Works for both forms of the path: a relative one is joined to the model folder, and an
    // absolute one replaces it.
    EXPECT_TRUE(fs::exists(where / s.ModelExecutable)) << s.ModelExecutable;
    // The stand-in ran in the model folder, made the input from the template and ran the
    // engine, which solved it.
    const auto call = testing_support::readLines(where / "pelvane_call.txt");
    ASSERT_FALSE(call.empty()) << c.model;
    EXPECT_EQ(fs::path(call[0]), where);
    const std::vector<std::string> log = testing_support::readLines(where / "debug.out");
    ASSERT_FALSE(log.empty()) << c.model;
    // The log's first line has to begin with the number 1; the text after the number does not
    // count.
    EXPECT_EQ(std::atoi(log.front().c_str()), 1) << log.front();
    const std::vector<std::string> output = testing_support::readLines(where / "PlvOutput0.txt");
    ASSERT_GE(output.size(), 3u) << c.model;
    // Two heading lines come first, so index 2 is the row of the first observation, with its name
    // and then its simulated head.
    std::istringstream row(output[2]);
    std::string name;
    double head = 0.0;
    EXPECT_TRUE(row >> name >> head) << output[2];
    EXPECT_EQ(name, "HeadObs0");
    // A loose bound that tells a computed head from the 0.0 that the variable starts with. The
    // exact heads are checked in the whole run above.
    EXPECT_GT(head, 40.0) << "the engine's head at the observation";
  }
}

// The calibration program reads its input line by line: a name or folder with a line break is
// refused before anything is written or started.
TEST(PelvaneRunNames, ALineBreakInANameOrFolderIsRefusedBeforeAnythingIsWritten) {
  // Each case puts a break in one place: twice in the model's name, once in the model folder and
  // once in the engine's folder. In the first, the text after the break would stand in the input
  // as a line of its own.
  const struct {
    const char* model;
    const char* subfolder;
    const char* programs;
  } cases[] = {
      {"a\nModelExecutable evil.sh\nx", "", ""},
      {"carriage\rreturn", "", ""},
      {"Calib", "line\nbreak", ""},
      {"Calib", "", "engine\nfolder"},
  };
  for (const auto& c : cases) {
    PelvaneFixture f;
    fs::path where = f.folder.path();
    if (*c.subfolder != '\0') {
      where /= c.subfolder;
      fs::create_directories(where);
    }
    if (*c.programs != '\0') {
      // Only the engine's folder moves; the calibration program stays where the fixture put it. A
      // small script takes the engine's place there, so the run does not stop merely because no
      // engine is found.
      f.st.workspace.TovelFolder = f.folder.path() / c.programs;
      fs::create_directories(f.st.workspace.TovelFolder);
      WriteProgram(f.st.workspace.TovelFolder / "tovel", "#!/bin/sh\n");
    }
    ModelRecord& model = f.st.workspace.Models[0];
    model.Name = c.model;
    model.Location = where.string();
    f.st.workspace.ModelDirectory = where;
    f.HeadObservation(1, 1, 5);
    const int i = f.st.model.PolyInhoms.Append();
    // The value 1 lies between 0.5 and 2, and there is one observation, so the name or folder is
    // the only reason left to refuse the run.
    f.st.model.PolyInhoms[i].Conductivity = 1.0;
    f.st.model.PolyInhoms[i].RangeLow = 0.5;
    f.st.model.PolyInhoms[i].RangeHigh = 2.0;
    f.st.model.PolyInhoms[i].HasCalibRange = true;
    ProgressDouble progress;
    ExecutePelvane(f.st, &progress);
    const std::vector<std::string> messages = f.Messages();
    ASSERT_EQ(messages.size(), 1u) << c.model;
    // Searching backwards from position 0 can only match at the very start, so this checks that
    // the message begins with the fixed text. What follows depends on the case.
    EXPECT_EQ(messages[0].rfind(kNameNotForPelvaneMessage, 0), 0u) << messages[0];
    // The search starts two characters after the fixed text, so breaks inside that text or right
    // behind it do not count. From there to the end of the message there must be none.
    EXPECT_EQ(messages[0].find_first_of("\r\n", std::string(kNameNotForPelvaneMessage).size() + 2), std::string::npos)
        << "the name is shown without its line breaks";
    EXPECT_FALSE(fs::exists(where / "plvIn.txt")) << c.model;
    EXPECT_FALSE(fs::exists(where / "tovel.dat")) << c.model;
    EXPECT_TRUE(f.t.shell.watched.empty()) << c.model;
    EXPECT_EQ(progress.shown, 0) << c.model;
  }
}

}  // namespace
}  // namespace korvane

namespace korvane {
namespace {

TEST(EnablePelvane, ShowsOrHidesTheCalibrationItemsOfTheMenus) {
  doubles::TestState t;
  frm_MainMenu::LoadMenu(t.st);
  modPelvaneRun::EnablePelvane(t.st, false);
  // Several of the items share a control name and are told apart by their index: mnuOpenOutput
  // occurs here with 5, 6 and 7.
  const std::pair<const char*, int> items[] = {{"mnuPelvaneWizard", -1}, {"mnuViewInputFile", 2}, {"mnuPlvCalibrate", -1},
                                               {"mnuViewPlvOut", -1},    {"mnuCalibrationSetup", -1},
                                               {"mnuOpenOutput", 5},     {"mnuOpenOutput", 6},
                                               {"mnuOpenOutput", 7},     {"mnuManual", 2}};
  for (const auto& [control, index] : items) EXPECT_FALSE(frm_MainMenu::MenuItem(t.st, control, index).Visible) << control;
  // The neighbour with index 8 and the charts item stay visible, so hiding goes by name and index
  // together and not by the whole group.
  EXPECT_TRUE(frm_MainMenu::MenuItem(t.st, "mnuOpenOutput", 8).Visible);
  EXPECT_TRUE(frm_MainMenu::MenuItem(t.st, "mnuPelvaneCharts").Visible);
  modPelvaneRun::EnablePelvane(t.st, true);
  // The same list is checked again, so each item that was hidden must also come back.
  for (const auto& [control, index] : items) EXPECT_TRUE(frm_MainMenu::MenuItem(t.st, control, index).Visible) << control;
}

TEST(CalibrateMenu, RunsTheCalibrationThroughItsOperation) {
  doubles::TestState t;
  frm_MainMenu::LoadMenu(t.st);
  int runs = 0;
  // Replaces the operation behind the menu item with a counter, so choosing the item starts no
  // real calibration. It is set after LoadMenu and before the choice, and exactly one call is
  // expected.
  t.st.forms.mainWindow.Operations.ExecutePelvane = [&runs](WorkspaceAreaState&) { ++runs; };
  frm_MainMenu::ChooseMenuItem(t.st, frm_MainMenu::FindMenuRow("mnuPlvCalibrate"));
  EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace korvane
