// Calibration ranges and groups, the calibration program's settings and its input file.
#include <filesystem>
#include <fstream>
#include <functional>

#include <gtest/gtest.h>

#include "calibration/PlvSettings.h"
#include "calibration/modEditElementsCalibration.h"
#include "model/modEditElementsDelete.h"
#include "model/modElementRecords.h"
#include "scratch.h"
#include "teststate.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;
using namespace modEditElements;
using namespace ElementType;

// Every test gets its own state with freshly reset calibration data. The tests fill the model and
// the groups through st, call the free functions or the Plv setters on it, and read refusals back
// from the recorded dialog messages.
class Calibration : public ::testing::Test {
 protected:
  doubles::TestState t;
  // A reference into t, so t has to stay declared above it: members are initialised in declaration
  // order.
  State& st = t.st;
  void SetUp() override { ResetCalibration(st.calibration, "tovel"); }
  // Puts the element into group g as its next member.
  void Join(int g, int typeId, int index) {
    // Writes the group record directly, without the program's own checks, so a test can set up any
    // membership, including groups that mix kinds.
    CalibrationGroup& group = st.calibration.Groups[static_cast<std::size_t>(g)];
    // A count of 0 means empty whatever the lists still hold. Without the clearing, the first
    // push_back could land behind leftover entries, and the lists would no longer match
    // MemberCount.
    if (group.MemberCount == 0) {
      group.MemberTypes.clear();
      group.MemberIndices.clear();
    }
    group.MemberTypes.push_back(typeId);
    group.MemberIndices.push_back(index);
    ++group.MemberCount;
  }
  std::vector<std::string> Messages() const { return t.dialogs.Messages(); }
};

TEST_F(Calibration, ParameterNamesFollowKindIndexAndGroup) {
  // Indices are 0-based, so four rivers are needed to make river 3 exist; its name carries the
  // same 0-based index.
  for (int i = 0; i < 4; ++i) st.model.Rivers.Append();
  st.model.PolyInhoms.Append();
  EXPECT_EQ(CalibParameterName(st, River, 3), "PLV_RIVCOND_3");
  EXPECT_EQ(CalibParameterName(st, Aquifer, 0), "PLV_AQCOND");
  // The aquifer exists once: its index is ignored, and 0 and 7 give the same name.
  EXPECT_EQ(CalibParameterName(st, Aquifer, 7), "PLV_AQCOND");
  EXPECT_EQ(CalibParameterName(st, PilotPoint, 12), "PLV_PPOINT_12");
  // A kind without a calibration parameter gives the empty name, not a message.
  EXPECT_EQ(CalibParameterName(st, Well, 0), "");
  // A group may mix kinds. Both members then share the one name PLV_GROUP_2, which replaces the
  // name made from kind and index.
  Join(2, River, 3);
  Join(2, PolyInhom, 0);
  EXPECT_EQ(CalibParameterName(st, River, 3), "PLV_GROUP_2");
  EXPECT_EQ(CalibParameterName(st, PolyInhom, 0), "PLV_GROUP_2");
  // Starts at a value neither call returns, so the checks for 2 and -1 show that g is written both
  // when a group is found and when none is.
  int g = 0;
  EXPECT_TRUE(FindCalibGroup(st, PolyInhom, 0, g));
  EXPECT_EQ(g, 2);
  // Inhomogeneity 0 is in a group but river 0 is not: a member matches only when both type and
  // index agree.
  EXPECT_FALSE(FindCalibGroup(st, River, 0, g));
  EXPECT_EQ(g, -1);
}

TEST_F(Calibration, AMemberTakesItsGroupsRangeAndRefusesItsOwn) {
  // The reference stays usable to the end of the test because no other river is appended.
  RiverRecord& river = st.model.Rivers[st.model.Rivers.Append()];
  river.BedConductivity = 4.0;
  river.RangeLow = 1.0;
  river.RangeHigh = 9.0;
  double low = -1, initial = -1, high = -1;
  // Outside a group the bounds are the record's own, and the initial value is the current bed
  // conductivity: 1, 4, 9.
  GetElementCalibRange(st, River, 0, low, initial, high);
  EXPECT_EQ((std::array<double, 3>{low, initial, high}), (std::array<double, 3>{1.0, 4.0, 9.0}));

  // From here the group's range hides the river's. The read gives 0.5, 5, 50, with 5 from the
  // group's InitialGuess, although the river still holds 1, 4, 9.
  Join(1, River, 0);
  ChangeCalibGroupRange(st, 1, 0.5, 50.0);
  st.calibration.Groups[1].InitialGuess = 5.0;
  GetElementCalibRange(st, River, 0, low, initial, high);
  EXPECT_EQ((std::array<double, 3>{low, initial, high}), (std::array<double, 3>{0.5, 5.0, 50.0}));

  // For a member the call returns false, shows one message and leaves the record as it was.
  EXPECT_FALSE(ChangeElementCalibRange(st, River, 0, 2.0, 3.0));
  EXPECT_EQ(Messages(), std::vector<std::string>{kGroupMemberRangeMessage});
  EXPECT_EQ(river.RangeLow, 1.0);
  // Still false, as the bounds above were written straight to the record; the accepted change
  // further down turns it on.
  EXPECT_FALSE(river.HasCalibRange);

  // Clearing the member's flag takes it out; its own range is then its own again.
  SetElementCalibFlag(st, River, 0, false);
  int g = 0;
  EXPECT_FALSE(FindCalibGroup(st, River, 0, g));
  EXPECT_EQ(st.calibration.Groups[1].MemberCount, 0);
  EXPECT_TRUE(ChangeElementCalibRange(st, River, 0, 8.0, 2.0));  // reversed bounds are stored
  EXPECT_TRUE(river.HasCalibRange);
  EXPECT_EQ(river.RangeLow, 8.0);
  // Clearing and setting the flag again keeps the bounds: the 2.0 checked next is the upper bound
  // of the reversed pair 8, 2.
  SetElementCalibFlag(st, River, 0, false);
  SetElementCalibFlag(st, River, 0, true);
  EXPECT_EQ(river.RangeHigh, 2.0);
}

TEST_F(Calibration, RangesOfTheOtherKinds) {
  BaseInhomRecord& base = st.model.BaseInhoms[st.model.BaseInhoms.Append()];
  base.Base = -20.0;
  base.RangeLow = -30.0;
  base.RangeHigh = -10.0;
  double low = 0, initial = 0, high = 0;
  // The initial value of a base inhomogeneity is its Base, here -20 between -30 and -10, so bounds
  // may be negative.
  GetElementCalibRange(st, BaseInhom, 0, low, initial, high);
  EXPECT_EQ((std::array<double, 3>{low, initial, high}), (std::array<double, 3>{-30.0, -20.0, -10.0}));

  // With two layers, the initial value read for the aquifer is that of LayerConductivity[0].
  st.model.Aquifer.LayerCount = 2;
  st.model.Aquifer.LayerConductivity[0] = 7.0;
  EXPECT_TRUE(ChangeElementCalibRange(st, Aquifer, 0, 1.0, 70.0));
  GetElementCalibRange(st, Aquifer, 0, low, initial, high);
  EXPECT_EQ((std::array<double, 3>{low, initial, high}), (std::array<double, 3>{1.0, 7.0, 70.0}));
  EXPECT_TRUE(st.model.Aquifer.HasCalibrationRange);

  // A kind without a range: nothing stored, zeros read.
  st.model.Wells.Append();
  // True here means only that nothing was refused. The three variables still hold 1, 7, 70 from
  // the aquifer, so the zeros below show that the read overwrites them.
  EXPECT_TRUE(ChangeElementCalibRange(st, Well, 0, 1.0, 2.0));
  GetElementCalibRange(st, Well, 0, low, initial, high);
  EXPECT_EQ((std::array<double, 3>{low, initial, high}), (std::array<double, 3>{0.0, 0.0, 0.0}));
}

TEST_F(Calibration, GroupIndicesOutsideTheFiveAreRefused) {
  // The nearest indices on either side of the valid range 0 to 4. Each call shows one message,
  // hence two equal ones.
  for (int g : {5, -1}) ChangeCalibGroupRange(st, g, 1.0, 2.0);
  EXPECT_EQ(Messages(), (std::vector<std::string>(2, "ChangeCalibGroupRange: invalid group index")));
  // The last valid index. The group's name counts from 1, so index 4 is "Grouping #5".
  ChangeCalibGroupRange(st, 4, 1.0, 2.0);
  EXPECT_EQ(st.calibration.Groups[4].High, 2.0);
  EXPECT_EQ(st.calibration.Groups[4].Name, "Grouping #5");
}

TEST_F(Calibration, KindsThatFitGroups) {
  // BaseInhom is false here although it has a range of its own in the test above: having a range
  // does not make a kind fit for a group.
  const struct {
    int type;
    bool calibratable;
    int paramType;  // the parameter type that accepts it, 0 none
  } cases[] = {{River, true, 3},   {PolyInhom, true, 1}, {ThinInhom, true, 1}, {AreaSink, true, 2},
               {CirInhom, true, 1}, {EllInhom, true, 1}, {CirAreaSink, true, 2}, {PilotPoint, true, 1},
               {Aquifer, true, 1}, {Lake, false, 0},    {EllLake, false, 0},   {BlobLake, false, 0},
               {BaseInhom, false, 0}, {Well, false, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(IsCalibratableType(c.type), c.calibratable) << c.type;
    // Parameter type 0 accepts no kind. The p != 0 guard is needed because kinds marked 0 would
    // otherwise be expected to match at p = 0. River, marked 3, is accepted at p = 3 alone.
    for (int p = 0; p <= 4; ++p) EXPECT_EQ(ParamTypeAcceptsElement(p, c.type), p != 0 && p == c.paramType) << c.type << " " << p;
  }
}

TEST_F(Calibration, DeletingAnElementRenumbersTheGroups) {
  for (int i = 0; i < 4; ++i) st.model.Rivers.Append();
  st.model.PolyInhoms.Append();
  st.model.PolyInhoms.Append();
  Join(0, River, 1);
  Join(0, River, 3);
  Join(0, PolyInhom, 1);
  Join(1, River, 2);
  // The deleted river leaves its group and higher river indices drop by one in every group: 3
  // becomes 2 in group 0, and 2 becomes 1 in group 1. Inhomogeneity 1 keeps its index, being of
  // another kind.
  modElementRecords::DeleteElem(st, River, 1);
  const CalibrationGroup& g0 = st.calibration.Groups[0];
  EXPECT_EQ(g0.MemberCount, 2);
  EXPECT_EQ(g0.MemberTypes, (std::vector<int>{River, PolyInhom}));
  EXPECT_EQ(g0.MemberIndices, (std::vector<int>{2, 1}));  // river 3 is now river 2
  EXPECT_EQ(st.calibration.Groups[1].MemberIndices, std::vector<int>{1});
  // This is the former river 2, the only member of group 1. Losing it returns the whole group to
  // its empty state, not just its count to 0.
  modElementRecords::DeleteElem(st, River, 1);
  EXPECT_EQ(st.calibration.Groups[1].MemberCount, 0);
  EXPECT_EQ(st.calibration.Groups[1], EmptyCalibrationGroup(1));
}

// The validating setters: each refusal shows its message once and stores nothing.
TEST_F(Calibration, SettersRefuseInvalidValues) {
  // The two names of a file pair may have 100 characters together: 60 + 40 is accepted, 60 + 41
  // refused.
  const std::string sixty(60, 'a');
  // The order of the rows matters: they run on one state, and accepted calls stay in force for
  // later rows and for the checks after the loop. A new accepted row can therefore change those
  // final values.
  const struct {
    const char* what;
    std::function<bool()> call;
    const char* message;  // null: accepted
  } cases[] = {
      {"type 9", [&] { return PlvModelGroup::SetProgramType(st, 9); }, "SetProgramType() : Invalid value!"},
      {"type -1", [&] { return PlvModelGroup::SetProgramType(st, -1); }, "SetProgramType() : Invalid value!"},
      {"type 0", [&] { return PlvModelGroup::SetProgramType(st, 0); }, nullptr},
      {"type 8", [&] { return PlvModelGroup::SetProgramType(st, 8); }, nullptr},
      {"objective 3", [&] { return PlvModelGroup::SetObjFunc(st, 3); }, "SetObjFunc() : Invalid value!"},
      {"missing program", [&] { return PlvModelGroup::SetExecutable(st, "/no/such/program"); },
       "SetExecutable() : Invalid file!"},
      {"convergence of type 1", [&] { return PlvAlgGroup::SetConvergence(st, 1, 0.5); }, "Invalid algorithm!"},
      {"convergence 0", [&] { return PlvAlgGroup::SetConvergence(st, 1, 0.0); }, "Invalid convergence value!"},
      {"convergence of Powell", [&] { return PlvAlgGroup::SetConvergence(st, 4, 0.5); }, nullptr},
      {"iterations 0", [&] { return PlvAlgGroup::SetMaxIterations(st, 3, 0); },
       "Invalid value for max. # of iterations!"},
      {"1d search of type 3", [&] { return PlvAlgGroup::Set1dSearchConvergence(st, 3, 0.1); }, "Invalid algorithm!"},
      {"lambda scale 1", [&] { return PlvAlgGroup::SetLambdaScaleFactor(st, 1.0); }, "Invalid lambda scale factor!"},
      {"lambda scale 1.0000001", [&] { return PlvAlgGroup::SetLambdaScaleFactor(st, 1.0000001); }, nullptr},
      {"initial lambda 0", [&] { return PlvAlgGroup::SetInitialLambda(st, 0.0); }, "Invalid initial lambda!"},
      {"move limit -1", [&] { return PlvAlgGroup::SetMoveLimit(st, -1.0); }, "Invalid move limit!"},
      {"phi ratio 0", [&] { return PlvAlgGroup::SetLambdaPhiRatio(st, 0.0); }, "Invalid lambda phi ratio!"},
      {"equal names", [&] { return PlvModelGroup::ModifyFilePair(st, 0, "a.tpl", "a.tpl"); },
       "ModifyFilePair() : Unable to modify!"},
      {"a slash", [&] { return PlvModelGroup::ModifyFilePair(st, 0, "sub/a.tpl", "a.dat"); },
       "ModifyFilePair() : Unable to modify!"},
      {"a backslash", [&] { return PlvModelGroup::ModifyFilePair(st, 0, "a.tpl", "sub\\a.dat"); },
       "ModifyFilePair() : Unable to modify!"},
      {"60 + 41", [&] { return PlvModelGroup::ModifyFilePair(st, 0, sixty, std::string(41, 'b')); },
       "ModifyFilePair() : Unable to modify!"},
      {"pair 1", [&] { return PlvModelGroup::ModifyFilePair(st, 1, "a.tpl", "a.dat"); },
       "ModifyFilePair() : Unable to modify!"},
      {"60 + 40", [&] { return PlvModelGroup::ModifyFilePair(st, 0, sixty, std::string(40, 'b')); }, nullptr},
      {"delete from empty", [&] { return PlvParamGroup::DeleteParameter(st, 0); },
       "DeleteParameter() : Unable to delete!"},
      {"delete observation", [&] { return PlvObsGroup::DeleteObservation(st, 0); },
       "DeleteObservation() : Unable to delete!"},
      {"empty parameter", [&] { return PlvParamGroup::AddParameter(st, "", 0, 1, 2, 3); },
       "AddParameter() : Invalid parameter!"},
      {"stat 11", [&] { return PlvMathGroup::SetStat(st, 11, true); }, "SetStat() : Invalid stat index!"},
      {"get stat -1", [&] { return PlvMathGroup::GetStat(st, -1); }, "GetStat() : Invalid stat index!"},
  };
  for (const auto& c : cases) {
    // Taken anew for each row, since earlier accepted rows have already changed the settings.
    const CalibrationSettings before = st.calibration.Settings;
    // Leaves only this row's messages to compare, so a message shown twice would fail the test.
    t.dialogs.shown.clear();
    const bool accepted = c.call();
    if (c.message == nullptr) {
      EXPECT_TRUE(accepted) << c.what;
      EXPECT_TRUE(Messages().empty()) << c.what;
    } else {
      EXPECT_FALSE(accepted) << c.what;
      EXPECT_EQ(Messages(), std::vector<std::string>{c.message}) << c.what;
      EXPECT_EQ(st.calibration.Settings, before) << c.what;
    }
  }
  // The last accepted program type in the table; the refused 9 and -1 left no trace.
  EXPECT_EQ(PlvModelGroup::GetProgramType(st), 8);
  EXPECT_EQ(PlvAlgGroup::GetConvergence(st, 4), 0.5);
  // Type 1 has no convergence value: the setter refuses it, and the getter gives 0 without needing
  // a stored value.
  EXPECT_EQ(PlvAlgGroup::GetConvergence(st, 1), 0.0);
  EXPECT_EQ(PlvAlgGroup::GetLambdaScaleFactor(st), 1.0000001);
  EXPECT_EQ(st.calibration.Settings.FilePairs[0].Template, sixty);
}

TEST_F(Calibration, AParameterNameWithABlankIsRefusedNamingIt) {
  EXPECT_FALSE(PlvParamGroup::AddParameter(st, "PLV GROUP_1", 0, 1, 2, 3));
  // Stops the test here if there is no message, because the next line reads element 0.
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_NE(Messages()[0].find("\"PLV GROUP_1\""), std::string::npos);
  EXPECT_EQ(PlvParamGroup::GetNumParameters(st), 0);
}

TEST_F(Calibration, ListsAppendAndDeleteInOrder) {
  // The arguments after the name are transform, lower bound, initial value, upper bound. The
  // record compared below holds the initial value first, so 1, 2, 3 is stored as 2, 1, 3.
  for (const char* name : {"A", "B", "C"}) ASSERT_TRUE(PlvParamGroup::AddParameter(st, name, 1, 1.0, 2.0, 3.0));
  // Removes B; C moves up to index 1.
  ASSERT_TRUE(PlvParamGroup::DeleteParameter(st, 1));
  ASSERT_EQ(PlvParamGroup::GetNumParameters(st), 2);
  EXPECT_EQ(st.calibration.Settings.Parameters[1], (CalibParameter{"C", 1, 2.0, 1.0, 3.0}));
  // Unlike a parameter, an observation may have an empty name and file.
  EXPECT_TRUE(PlvObsGroup::AddObservation(st, "", 0.0, 0.0, "", "", 0, 0));
  EXPECT_EQ(PlvObsGroup::GetNumObservations(st), 1);
  // Empties the parameter and observation lists and puts the default file pair, extra file and
  // executable back.
  PlvMain::InitAllGroups(st);
  EXPECT_EQ(PlvParamGroup::GetNumParameters(st), 0);
  EXPECT_EQ(PlvObsGroup::GetNumObservations(st), 0);
  EXPECT_EQ(st.calibration.Settings.FilePairs, (std::vector<CalibFilePair>{{"tovel.tpl", "tovel.dat"}}));
  EXPECT_EQ(st.calibration.Settings.ExtraFiles, std::vector<std::string>{"Head.dat"});
  EXPECT_EQ(st.calibration.Settings.ModelExecutable, "tovel");
}

// The defaults, written by hand from the file's layout.
constexpr const char* kDefaultFile =
    "#Configuration File for Pelvane Program\r\n"
    "ProgramType Levenberg-Marquardt\r\n"
    "ModelExecutable tovel\r\n"
    "ModelSubdir .\r\n"
    "ObjectiveFunction wsse\r\n"
    " \r\n"
    "BeginFilePairs\r\n"
    "tovel.tpl ; tovel.dat\r\n"
    "EndFilePairs\r\n"
    " \r\n"
    "BeginExtraFiles\r\n"
    "Head.dat\r\n"
    "EndExtraFiles\r\n"
    " \r\n"
    "#Model Parameters\r\n"
    "BeginParams\r\n"
    "#name  \tinitial value\tlower bound  \tupper bound  \ttransform\r\n"
    "EndParams\r\n"
    " \r\n"
    "#Observations\r\n"
    "BeginObservations\r\n"
    "#obs observed val. obs. weight   File Name Keyword  line column\r\n"
    "EndObservations\r\n"
    " \r\n"
    "#Algorithm Parameters\r\n"
    "BeginLevMar\r\n"
    "InitialLambda 10\r\n"
    "LambdaScaleFactor 1.1\r\n"
    "MoveLimit .1\r\n"
    "AlgorithmConvergenceValue .0001\r\n"
    "LambdaPhiRatio .3\r\n"
    "LambdaRelReduction .01\r\n"
    "MaxLambdas 10\r\n"
    "MaxIterations 30\r\n"
    "EndLevMar\r\n"
    " \r\n"
    "#Math and Statistics Parameters\r\n"
    "BeginMathAndStats\r\n"
    "DiffType forward\r\n"
    "DiffRelIncrement .001\r\n"
    "StdDev\r\n"
    "StdErr\r\n"
    "CorrCoeff\r\n"
    "EndMathAndStats\r\n"
    " \r\n";

TEST_F(Calibration, InputFileOfTheDefaultsIsByteExactAndWrittenOnce) {
  testing_support::ScratchFolder dir(false);
  ASSERT_TRUE(PlvMain::WriteInputFile(st, dir.path()));
  // The second write must replace the first; if it appended, the text would be there twice and the
  // comparison would fail.
  ASSERT_TRUE(PlvMain::WriteInputFile(st, dir.path()));
  EXPECT_EQ(testing_support::readFile(dir.path() / "plvIn.txt"), kDefaultFile);
  // A folder that does not exist makes the write return false.
  EXPECT_FALSE(PlvMain::WriteInputFile(st, dir.path() / "missing"));
}

TEST_F(Calibration, InputFileSectionsFollowTheSettings) {
  ASSERT_TRUE(PlvParamGroup::AddParameter(st, "PLV_GROUP_0", 1, 0.5, 2.0, 40.0));
  PlvObsGroup::AddObservation(st, "ObsPoint #1", 12.25, 1.0, "head.out", "HEAD", 3, 4);
  const std::string text = PlvMain::InputFileText(st);
  // The file has the initial value before the bounds, so the arguments 0.5, 2, 40 appear as 2, .5,
  // 40. Transform 1 is written as log10, and numbers below 1 lose their leading zero.
  EXPECT_NE(text.find("\r\nPLV_GROUP_0\t2\t.5\t40\tnone\tlog10\tnone\r\n"), std::string::npos);
  // The blank in the observation's name becomes an underscore, as blanks separate the fields of
  // the line.
  EXPECT_NE(text.find("\r\nObsPoint_#1 12.25 1 head.out; HEAD 3 4  ','\r\n"), std::string::npos);

  // These two program types have no algorithm section at all, not even its heading.
  for (int type : {0, 8}) {
    st.calibration.Settings.ProgramType = type;
    EXPECT_EQ(PlvMain::InputFileText(st).find("#Algorithm Parameters"), std::string::npos) << type;
  }
  // Type 7 has its own program name but uses the Levenberg-Marquardt block with the same defaults.
  st.calibration.Settings.ProgramType = 7;
  std::string zone = PlvMain::InputFileText(st);
  EXPECT_NE(zone.find("ProgramType ZoneOfConvergence\r\n"), std::string::npos);
  EXPECT_NE(zone.find("BeginLevMar\r\nInitialLambda 10\r\n"), std::string::npos);
  EXPECT_NE(zone.find("EndLevMar\r\n \r\n"), std::string::npos);

  st.calibration.Settings.ProgramType = 5;
  // The one-dimensional search is nested inside the algorithm's block. Small values may appear in
  // exponent form, 1E-06, while .0001 is written out.
  EXPECT_NE(PlvMain::InputFileText(st).find("BeginSteepDescAlg\r\nConvergenceVal 1E-06\r\nMaxIterations 20\r\n"
                                            "Begin1dSearch\r\n1dSearchConvergeVal .0001\r\nEnd1dSearch\r\n"
                                            "EndSteepDescAlg\r\n"),
            std::string::npos);
  st.calibration.Settings.ProgramType = 1;
  EXPECT_NE(PlvMain::InputFileText(st).find("BeginGeneticAlg\r\nPopulationSize 50\r\nMutationRate .05\r\n"
                                            "Survivors 1\r\nEndGeneticAlg\r\n"),
            std::string::npos);

  // Turning on stat 10 adds two lines in different places: the percentage before the list of
  // statistics and Confidence at its end, after the three defaults.
  ASSERT_TRUE(PlvMathGroup::SetStat(st, 10, true));
  EXPECT_NE(PlvMain::InputFileText(st).find("DiffRelIncrement .001\r\nCI_Pct 95\r\nStdDev\r\nStdErr\r\nCorrCoeff\r\n"
                                            "Confidence\r\nEndMathAndStats\r\n"),
            std::string::npos);
}

}  // namespace
}  // namespace korvane
