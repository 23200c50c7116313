// The frame of the model check: its progress, its questions and messages in order, its result,
// the end, Cancel, and the engine input written again after the repairs that reach it.
#include <filesystem>
#include <fstream>

#include "checkfixture.h"
#include "scratch.h"

namespace korvane::checktests {
namespace {

// Runs the whole model check on small models and compares what it leaves behind: the message boxes
// in order, the progress calls, the circles on the map and the returned bool, where false refuses
// the engine run. CleanModel gives a baseline without finds, so a test can add one flaw and know
// that the messages come from it. Answers and a cancel must be set up before Check, which asks its
// questions while it runs.
class CheckModel : public CheckTest {
 protected:
  // A river in uniform flow that passes every test.
  void CleanModel() { AddRiver({{10, 10}, {50, 10}, {90, 40}}, {12, 11, 10}); }
};

TEST_F(CheckModel, AnEmptyModelWithoutUniformFlowIsOnlyWarnedAbout) {
  // The fixture starts with uniform flow, so it has to be switched off here. The warning replaces
  // the clean message but does not refuse the run.
  st.model.FarField.Discharge = 0.0;
  EXPECT_TRUE(Check(true));
  EXPECT_EQ(Transcript(), (std::vector<Box>{{"A model without any elements or uniform flow is quite uninteresting. "
                                             "Add some uniform flow.",
                                             kFlow, kWarning}}));
  // The calls are compared in order, including the step from 80 back to 72; with no elements there
  // are no survey entries before 51.
  EXPECT_EQ(t.progressBar.calls,
            (std::vector<std::string>{"setup Checking Input... 0 100 0", "value 51 Checking Intersections...",
                                      "value 70 Checking Zero Length Strings...",
                                      "value 78 Checking Aquifer Properties...", "value 80 Checking Other...",
                                      "value 72 Checking Far Field...", "done"}));
  EXPECT_EQ(t.graphicsWindow.calls.back(), "Redraw CheckInput");
  EXPECT_EQ(t.objectManager.updatedTrees.back(), 0);
}

TEST_F(CheckModel, ACleanModelEndsWithTheCleanMessageOnlyWhenAskedFor) {
  CleanModel();
  EXPECT_TRUE(Check(true));
  EXPECT_EQ(Transcript(), (std::vector<Box>{{"No obvious flaws were detected. Model appears consistent.", kFlow, kPlain}}));
  t.dialogs.shown.clear();
  EXPECT_TRUE(Check(false));
  EXPECT_TRUE(Transcript().empty());
}

TEST_F(CheckModel, WithoutAModelNothingIsShownAndTheRunIsRefused) {
  // The fixture's model record stays in the list; the index alone decides that no model is open.
  // The check leaves before it sets up the progress bar.
  st.workspace.CurrentModelIndex = -1;
  CleanModel();
  EXPECT_FALSE(Check(true));
  EXPECT_TRUE(Transcript().empty());
  EXPECT_TRUE(t.progressBar.calls.empty());
}

TEST_F(CheckModel, TheInsertQuestionComesBeforeTheWarningAboutCurvedCrossings) {
  AddRiver({{0, 50}, {100, 50}});
  AddRiver({{50, 0}, {50, 30}});
  // This line crosses the first river at (20, 50), while the second river ends at y = 30 and
  // touches nothing: one intersection. The circle cuts the first river at x = 75 and x = 85, yet
  // the second message counts that pair of elements once.
  AddNoFlow({{20, 40}, {20, 60}});
  AddCirLake(80, 50, 5);
  t.dialogs.QueueAnswer(platform::Answer::No);
  EXPECT_TRUE(Check());
  EXPECT_EQ(Transcript(),
            (std::vector<Box>{{"1 Intersections of elements (circled in red) have been discovered. Do you wish to "
                               "insert nodes at all intersections?",
                               kFlow, kQuestion},
                              {"1 Intersections with circular or elliptical elements have been found which must be "
                               "modified manually",
                               kFlow, kWarning}}));
  EXPECT_EQ(st.model.Rivers[0].Line.nNodes, 2);
}

TEST_F(CheckModel, ZeroLengthSegmentsStopTheRunOnceAndTheNextCheckPasses) {
  CleanModel();
  AddRiver({{20, 80}, {20, 80}, {60, 80}});
  // The repair succeeds, but this check still refuses the run; only the next one, on the repaired
  // river, returns true.
  EXPECT_FALSE(Check());
  EXPECT_EQ(Transcript(), (std::vector<Box>{{"Zero-length line segments or zero-radius circles (circled in green) have "
                                             "been discovered. They have been deleted automatically.",
                                             kFlow, kPlain}}));
  t.dialogs.shown.clear();
  EXPECT_TRUE(Check());
  EXPECT_TRUE(Transcript().empty());
}

TEST_F(CheckModel, FindsThatStayAreToldToBeRepairedByHand) {
  CleanModel();
  // Both nodes coincide, so deleting one would leave no line at all. The river stays as it is and
  // the message gains its last sentence.
  AddRiver({{20, 80}, {20, 80}});
  EXPECT_FALSE(Check());
  EXPECT_EQ(Transcript().at(0).text,
            "Zero-length line segments or zero-radius circles (circled in green) have been discovered. They have "
            "been deleted automatically. Some could not be deleted and must be repaired by hand.");
}

TEST_F(CheckModel, AskingForTheUnitsOpensTheModelProperties) {
  CleanModel();
  // The length unit is still set: one missing unit is enough for the question.
  st.workspace.Models[0].TimeUnit = 0;
  t.dialogs.QueueAnswer(platform::Answer::Yes);
  EXPECT_TRUE(Check(true));
  EXPECT_EQ(Transcript(),
            (std::vector<Box>{{"This model is currently using dimensionless units. It is reccomended that you specify "
                               "both length and time units before continuing. Do you wish to enter this information "
                               "now?",
                               kFlow, kQuestion}}));
  EXPECT_EQ(t.modelManager.Count("ShowModelProperties"), 1);
}

TEST_F(CheckModel, ACancelEndsTheCheckAndRefusesTheRun) {
  CleanModel();
  AddRiver({{20, 80}, {60, 80}});
  // Two rivers give the survey two updates, so the cancel falls on the last of them, at 50.
  // Nothing is recorded after it, neither "done" nor a redraw.
  t.progressBar.cancelAtUpdate = 2;  // during the survey
  EXPECT_FALSE(Check(true));
  EXPECT_TRUE(Transcript().empty());
  EXPECT_EQ(t.progressBar.calls.back(), "value 50 Checking Rivers...");
  EXPECT_TRUE(t.graphicsWindow.calls.empty());
}

TEST_F(CheckModel, TheSurveyProgressStaysWithinItsHalfOfTheBar) {
  CleanModel();
  AddRiver({{20, 80}, {60, 80}});
  AddCirInhom(40, 40, 2);
  // Add raised the counter to 3. With 1, the elements surveyed outnumber the expected total, so
  // the progress has to be held at 50, and both rivers report exactly that.
  st.model.ElementCounter = 1;  // fewer than the elements
  Check();
  for (const std::string& call : t.progressBar.calls) {
    if (call.find("Checking Rivers") == std::string::npos && call.find("Circular Inhom") == std::string::npos) continue;
    // Skips the six characters of "value "; stod then stops at the blank after the number.
    const double value = std::stod(call.substr(6));
    EXPECT_GE(value, 0.0);
    EXPECT_LE(value, 50.0);
  }
  EXPECT_EQ(std::count(t.progressBar.calls.begin(), t.progressBar.calls.end(), "value 50 Checking Rivers..."), 2);
}

TEST_F(CheckModel, NodesAtOrBelowTheBaseAreCircledInPurpleExceptTheLast) {
  AddRiver({{10, 10}, {20, 10}, {30, 10}}, {0, 5, -1});
  // These heads lie below the base too, but an extraction-specified river gets no circles. In the
  // river above, node 0 is circled for its head of 0, and the last node is left out despite -1.
  AddRiver({{10, 30}, {20, 30}}, {-5, -5}, RiverKind::ExtractionSpecified);
  Check();
  using Circle = std::tuple<double, double, double>;
  EXPECT_EQ(CirclesOf(RGB(255, 0, 255)), (std::vector<Circle>{{10, 10, 100.0 / 150}}));
  EXPECT_EQ(Transcript().at(0).text,
            "River or Lake nodes (circled in purple) have been found with heads less than the base elevation. Please "
            "Modify");
}

TEST_F(CheckModel, OnlyHeadwatersAwayFromEveryRiverNodeAreCircled) {
  CleanModel();
  st.model.Headwaters[st.model.Headwaters.Append()] = {10.2, 10.0, 1.0};  // near node 0
  // The nearest river node, (90, 40), is about 36 away, against 0.2 for the first headwater.
  st.model.Headwaters[st.model.Headwaters.Append()] = {70.0, 70.0, 1.0};
  Check();
  using Circle = std::tuple<double, double, double>;
  EXPECT_EQ(CirclesOf(RGB(255, 0, 255)), (std::vector<Circle>{{70, 70, 0.5}}));
  EXPECT_EQ(Transcript(), (std::vector<Box>{{"The model contains 1 headwater(s) not near a river element node. The rivers "
                                             "will not get additional baseflow from these headwaters",
                                             kFlow, kWarning}}));
}

TEST_F(CheckModel, ARepairThatReachesTheEngineInputWritesItAgain) {
  testing_support::ScratchFolder folder;
  // The local folder hides the fixture's member of the same name, so the model directory must be
  // pointed at it for the paths below to match.
  st.workspace.ModelDirectory = folder.path();
  CleanModel();
  Check();
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "tovel.dat"));

  AddRiver({{20, 80}, {20, 80}, {60, 80}});
  Check();
  ASSERT_TRUE(std::filesystem::exists(folder.path() / "tovel.dat"));
  std::ifstream in(folder.path() / "tovel.dat");
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The repaired river: its first node once.
  std::size_t count = 0;
  // No other node in the model contains this text, so a count of 1 shows that the input was
  // written after the double node was removed.
  for (std::size_t at = text.find("20 80"); at != std::string::npos; at = text.find("20 80", at + 1)) ++count;
  EXPECT_EQ(count, 1u);
}

}  // namespace
}  // namespace korvane::checktests
