// The calibration program's report as the result charts read it.
#include <gtest/gtest.h>

#include "calibration/modPelvaneReport.h"
#include "scratch.h"
#include "teststate.h"

namespace korvane {
namespace {

using modPelvaneReport::ParsePelvaneOutputFile;

// Parse writes the text to PlvOutput0.txt and reads it into r, which lives as long as the test. A
// second Parse therefore starts from the results of the first unless the test resets r.
class Report : public ::testing::Test {
 protected:
  testing_support::ScratchFolder folder{false};
  doubles::TestState t;
  State& st = t.st;
  CalibrationResults r;
  void Parse(const std::string& text) {
    testing_support::writeFile(folder.path() / "PlvOutput0.txt", text);
    ParsePelvaneOutputFile(st, folder.path() / "PlvOutput0.txt", r);
  }
  // Empties the list after copying it, so a later check sees only the messages shown since this
  // call.
  std::vector<std::string> Take() {
    auto m = t.dialogs.Messages();
    t.dialogs.shown.clear();
    return m;
  }
  std::string ReadError() const { return modPelvaneReport::kReadErrorMessage + st.SupportContact; }
};

constexpr const char* kReport =
    "Pelvane report\n"
    "Number of Parameters : 2\n"
    "Number of Observations : 3\n"
    "Number of Observations : 7 extra\n"  // six words: skipped
    "Observation Residuals\n"
    "Name Simulated Observed Residual\n"
    "HeadObs0 10.5 11 0.5\n"
    "BFObs0 1 2 3\n"
    "HeadObs1 20 19 -1 more\n"
    "HeadObs1 20.25 19.5 -0.75\n"
    "\n"
    "Normalized Residuals\n"
    "ordered expected\n"
    "-1.5 -1.2\n"
    "0.5 0.4\n"
    "end\n"
    "Optimal Parameter Set\n"
    "Name  Value\n"
    "PLV_AQCOND = 12.5\n"
    "PLV_GROUP_0 = 0.003\n"
    "Number of Observations : 2\n"  // the set was full: this line is read anew
    "Linear Confidence Intervals\n"
    "Name Lower Upper\n"
    "PLV_GROUP_0 11 14\n"
    "PLV_AQCOND 0.001 0.005\n";

TEST_F(Report, TheSectionsFillTheirTablesAsTheLinesStand) {
  Parse(kReport);
  EXPECT_TRUE(Take().empty());
  EXPECT_EQ(r.NumParameters, 2);
  EXPECT_EQ(r.NumObservations, 2);
  // Three observations were announced when the residual table was read, and its rows count from 1,
  // so it has 3 + 1 rows. The later count of 2 changes NumObservations but leaves the table's size
  // alone.
  ASSERT_EQ(r.ObsResiduals.size(), 4u);
  EXPECT_EQ(r.ObsResiduals[1][1], 10.5);
  EXPECT_EQ(r.ObsResiduals[1][2], 11.0);
  // Row 2 comes from the second HeadObs1 line. The first one has five words instead of four and is
  // passed over, and the BFObs0 line takes no row.
  EXPECT_EQ(r.ObsResiduals[2][1], 20.25);
  EXPECT_EQ(r.ObsResiduals[2][2], 19.5);
  EXPECT_EQ(r.ObsResiduals[3][1], 0.0);  // no line for it
  EXPECT_EQ(r.ObsResiduals[3][2], 0.0);
  EXPECT_EQ(r.NormResiduals[1][1], -1.5);
  EXPECT_EQ(r.NormResiduals[2][2], 0.4);
  EXPECT_EQ(r.NormResiduals[3][1], 0.0);
  // Names and values count from 0, unlike the residual rows, and the list ends with one empty name
  // beyond the two parameters.
  EXPECT_EQ(r.ParamNames, (std::vector<std::string>{"PLV_AQCOND", "PLV_GROUP_0", ""}));
  EXPECT_EQ(r.OptimalValues[0], 12.5);
  EXPECT_EQ(r.OptimalValues[1], 0.003);
  // The intervals pair by position, not by name.
  EXPECT_EQ(r.LowerCI[0], 11.0);
  EXPECT_EQ(r.UpperCI[0], 14.0);
  EXPECT_EQ(r.LowerCI[1], 0.001);
  EXPECT_EQ(r.UpperCI[1], 0.005);
}

TEST_F(Report, ALongOptimalSetLeavesTheNextLineToBeExaminedAgain) {
  // With one parameter the set is full after "A = 1", so the line that follows is taken as a count
  // and gives 4.
  Parse("Number of Parameters : 1\nOptimal Parameter Set\nName Value\nA = 1\nNumber of Observations : 4\n");
  EXPECT_EQ(r.ParamNames[0], "A");
  EXPECT_EQ(r.NumObservations, 4);
}

TEST_F(Report, ReadErrorsKeepWhatWasReadBefore) {
  const struct {
    const char* text;
  } cases[] = {
      {"Number of Observations : 1\nNormalized Residuals\na b\n1 2\n3 4\n"},  // beyond the last row
      {"Number of Observations : 2\nObservation Residuals\nN S O R\nHeadObs0 x 1 2\n"},  // not a number
      {"Number of Observations : 0\nObservation Residuals\nN S O R\n"},  // no observations
      {"Number of Parameters : -1\n"},
      {"Number of Parameters : 40000\n"},
      {"Number of Observations : 30000\nObservation Residuals\nN S O R\n"},  // more rows than lines
  };
  for (const auto& c : cases) {
    // Without the reset, a count or table from the case before could decide how this text is read.
    r = CalibrationResults{};
    Parse(c.text);
    EXPECT_EQ(Take(), std::vector<std::string>{ReadError()}) << c.text;
  }
  r = CalibrationResults{};
  Parse("Number of Observations : 1\nNormalized Residuals\na b\n1 2\n3 4\n");
  // The second value line overruns the single announced observation, yet the values of the first
  // line stay in the table.
  EXPECT_EQ(r.NormResiduals[1][1], 1.0);
  Take();
  // Headings whose column line is too short leave the tables at zero.
  Parse("Number of Observations : 2\nObservation Residuals\nN S O\nHeadObs0 1 2 3\n"
        "Normalized Residuals\na b c\n1 2\n");
  EXPECT_EQ(r.ObsResiduals[1][1], 0.0);
  // The parse before left 1.0 here and r was not reset, so the zero shows that the old table does
  // not survive this parse.
  EXPECT_EQ(r.NormResiduals[1][1], 0.0);
  EXPECT_TRUE(Take().empty());
}

TEST_F(Report, AMissingReportSaysSoAndKeepsTheResults) {
  Parse(kReport);
  std::filesystem::remove(folder.path() / "PlvOutput0.txt");
  // Called directly, because Parse would write the file again.
  ParsePelvaneOutputFile(st, folder.path() / "PlvOutput0.txt", r);
  EXPECT_EQ(Take(), std::vector<std::string>{(folder.path() / "PlvOutput0.txt").string() + " does not exist"});
  EXPECT_EQ(r.NumObservations, 2);
  // A count line with a number and letters takes its leading number, halves to even.
  Parse("Number of Parameters : 2.5abc\nOne\nTwo\n");
  EXPECT_EQ(r.NumParameters, 2);
}

}  // namespace
}  // namespace korvane
