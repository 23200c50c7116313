// The output-time dialog on the flow and the transport list: adding and removing, the
// create-every tool and the cell editor.
#include <gtest/gtest.h>

#include "platform/dialogs.h"
#include "teststate.h"
#include "transport/frmOutputTimes.h"
#include "workspace/modIniFile.h"

namespace korvane {
namespace {

using platform::Answer;

// Drives the output-time dialog, which edits one of two lists in the program state: the transport
// times in the transport settings or the flow times in the solution. Open picks the list and
// brings the dialog up; the tests then click, type and move in the grid and read the result back
// from the state. The transport list is an array with a separate count, so its tests go through
// TransportTimes. The free function TimesEvery, which makes evenly spaced times, is tested by
// itself at the end.
class OutputTimesTest : public ::testing::Test {
 protected:
  OutputTimesTest() {
    modIniFile::SetTransportDefaults(t.st);
    t.st.workspace.TimeUnit = 2;
  }
  // The choice of list goes first so that it is in place when Load and Activate run. A test may
  // call Open again on the same form to change lists.
  void Open(bool flow) {
    form.setTimesForFlow(flow);
    form.Load();
    form.Activate();
  }
  std::vector<double> TransportTimes() {
    const TransportSettings& s = t.st.model.Transport.Settings;
    // Only the first TransportOutputTimeCount entries count as times. The result is a copy, so it
    // has to be fetched again after an edit.
    return {s.TransportOutputTimes.begin(), s.TransportOutputTimes.begin() + s.TransportOutputTimeCount};
  }
  // The order here is increment, start, end, whereas TimesEvery takes start, end, increment. The
  // boxes keep their texts after the click, so a later click alone repeats the same request.
  void CreateEvery(const std::string& increment, const std::string& start, const std::string& end) {
    form.SetText("txtCreateEvery0", increment);
    form.SetText("txtCreateEvery1", start);
    form.SetText("txtCreateEvery2", end);
    form.Click("cmdCreateEvery");
  }
  doubles::TestState t;
  frmOutputTimes form{t.st};
};

TEST_F(OutputTimesTest, ActivationShowsTheListOfTheCaller) {
  // An empty list does not stay empty: opening the dialog puts the single time 0 into it.
  t.st.model.Transport.Settings.TransportOutputTimeCount = 0;
  Open(false);
  EXPECT_EQ(form.Caption(), "Transport Model Output Times");
  EXPECT_EQ(TransportTimes(), std::vector<double>{0.0});
  EXPECT_TRUE(form.Control("txtWriteInterval").visible);
  EXPECT_EQ(form.Text("txtWriteInterval"), "1");
  EXPECT_EQ(form.Text("txtCreateEvery0"), "100");
  EXPECT_EQ(form.Text("txtCreateEvery2"), "1000");
  EXPECT_EQ(form.Text("Label12"), "[d] to");
  EXPECT_EQ(form.Text("lblOut1"), "[d]");
  EXPECT_FALSE(form.Control("txtTimeGrid").visible);
  // Row 0 holds the headings, so the time with index k stands in row k + 1, column 1.
  EXPECT_EQ(form.Grid(), (std::vector<std::array<std::string, 2>>{{"ID", "Time"}, {"1", "0"}}));

  Open(true);
  EXPECT_EQ(form.Caption(), "Flow Model Output Times");
  EXPECT_FALSE(form.Control("txtWriteInterval").visible);
  EXPECT_FALSE(form.Control("lblWriteInt").visible);
}

TEST_F(OutputTimesTest, AddCopiesTheLastAndRemoveKeepsOne) {
  Open(false);
  form.Click("cmdAddTime");
  EXPECT_EQ(TransportTimes(), (std::vector<double>{0.0, 0.0}));
  form.Click("cmdRemoveTime");
  // The second removal finds only one time left, is refused with a message and changes nothing.
  form.Click("cmdRemoveTime");
  EXPECT_EQ(TransportTimes(), std::vector<double>{0.0});
  EXPECT_EQ(t.dialogs.Messages(), std::vector<std::string>{"Brantle requires at least one output time specified"});

  t.st.model.Solution.OutputTimes = {0.0, 5.0};
  t.st.model.Solution.OutputTimeCount = 2;
  Open(true);
  form.Click("cmdRemoveTime");
  form.Click("cmdRemoveTime");
  EXPECT_EQ(t.st.model.Solution.OutputTimes, std::vector<double>{0.0});
  EXPECT_EQ(t.dialogs.Messages().back(), "Ferrow requires at least one output time specified");
  EXPECT_EQ(TransportTimes(), std::vector<double>{0.0}) << "the other list is untouched";
}

TEST_F(OutputTimesTest, CreateEveryMakesWholeIncrementsUpToTheEnd) {
  Open(false);
  CreateEvery("100", "0", "1000");
  EXPECT_TRUE(t.dialogs.Messages().empty());
  const std::vector<double> times = TransportTimes();
  ASSERT_EQ(times.size(), 11u);
  for (int k = 0; k <= 10; ++k) EXPECT_EQ(times[static_cast<std::size_t>(k)], 100.0 * k);
  EXPECT_EQ(form.GridWidthTwips(), 1500);

  // In floating point 0.3 / 0.1 is just below 3, so plain truncation would lose the last time, and
  // 3 * 0.1 is not exactly 0.3. The comparison is exact, so both the count and the last value must
  // allow for round-off.
  CreateEvery("0.1", "0", "0.3");
  EXPECT_EQ(TransportTimes(), (std::vector<double>{0.0, 0.1, 0.2, 0.3}));
  CreateEvery("2", "1", "6");  // the end is no whole number of increments away
  EXPECT_EQ(TransportTimes(), (std::vector<double>{1, 3, 5}));
  // A start equal to the end is accepted and gives that one time.
  CreateEvery("100", "5", "5");
  EXPECT_EQ(TransportTimes(), std::vector<double>{5.0});
  // Eleven times leave the grid at 1500 twips, and the twelfth row widens it to 1750.
  CreateEvery("1", "0", "11");
  EXPECT_EQ(form.GridWidthTwips(), 1750);
}

TEST_F(OutputTimesTest, CreateEveryChecksAndAsksBeforeManyTimes) {
  Open(false);
  CreateEvery("100", "0", "1000");
  t.dialogs.QueueAnswer(Answer::No);
  // The question counts increments, not times: 1000 / 10 is 100, but the list would get 101
  // entries. The ten increments before it raised no question. The answer must be queued before the
  // click that asks.
  CreateEvery("10", "0", "1000");
  EXPECT_EQ(t.dialogs.Messages(),
            std::vector<std::string>{
                "This action will create 100 output times, which may be memory intensive. Do you wish to continue?"});
  EXPECT_EQ(TransportTimes().size(), 11u) << "No keeps the list";
  t.dialogs.QueueAnswer(Answer::Yes);
  form.Click("cmdCreateEvery");
  EXPECT_EQ(TransportTimes().size(), 101u);

  t.dialogs.shown.clear();
  CreateEvery("10", "50", "20");
  CreateEvery("0", "0", "20");
  CreateEvery("-20", "0", "20");  // the box turns it into 20
  EXPECT_EQ(form.Text("txtCreateEvery0"), "20");
  EXPECT_EQ(TransportTimes(), (std::vector<double>{0, 20}));
  EXPECT_EQ(t.dialogs.Messages(), (std::vector<std::string>{"Start time must be earlier than end time.",
                                                            "Time increment must be positive and greater than zero"}));

  // More times than can be held are refused after the question, the list kept.
  t.dialogs.shown.clear();
  t.dialogs.QueueAnswer(Answer::Yes);
  // This asks for about 1e12 times. The first message is the question, answered Yes, and the
  // second is the refusal.
  CreateEvery("1e-9", "0", "1000");
  EXPECT_EQ(t.dialogs.Messages().size(), 2u);
  EXPECT_EQ(TransportTimes(), (std::vector<double>{0, 20}));
}

TEST_F(OutputTimesTest, CellEditorWritesPositiveTimesAndMovesWithTheKeys) {
  Open(false);
  // Fifteen times, 0 to 14, fill rows 1 to 15.
  CreateEvery("1", "0", "14");
  form.ChooseCell(2, 1);
  EXPECT_TRUE(form.Control("txtTimeGrid").visible);
  EXPECT_EQ(form.Text("txtTimeGrid"), "1");
  form.TypeInCell("-20");
  EXPECT_EQ(form.Text("txtTimeGrid"), "20");
  EXPECT_EQ(TransportTimes()[1], 20.0);
  EXPECT_EQ(form.Grid()[2][1], "20");
  // Text that is no number is stored as 0 and not refused.
  form.TypeInCell("abc");
  EXPECT_EQ(TransportTimes()[1], 0.0);

  // The ID column keeps what is typed only in the grid.
  form.ChooseCell(3, 0);
  form.TypeInCell("x");
  EXPECT_EQ(form.Grid()[3][0], "x");
  EXPECT_EQ(TransportTimes()[2], 2.0);

  form.ChooseCell(1, 1);
  // Codes 40 and 13 move down a row and 38 moves up. Ten rows fit in view: row 10 leaves the top
  // at 1, and row 11 scrolls it to 2.
  for (int i = 0; i < 9; ++i) form.CellKeyDown(40);
  EXPECT_EQ(form.CurrentRow(), 10);
  EXPECT_EQ(form.TopRow(), 1);
  form.CellKeyDown(40);
  EXPECT_EQ(form.CurrentRow(), 11);
  EXPECT_EQ(form.TopRow(), 2);
  form.CellKeyDown(13);
  EXPECT_EQ(form.CurrentRow(), 12);
  for (int i = 0; i < 20; ++i) form.CellKeyDown(40);
  EXPECT_EQ(form.CurrentRow(), 15) << "the last row";
  for (int i = 0; i < 20; ++i) form.CellKeyDown(38);
  EXPECT_EQ(form.CurrentRow(), 1);
  EXPECT_EQ(form.TopRow(), 1);
  EXPECT_EQ(form.Text("txtTimeGrid"), "0");
}

TEST_F(OutputTimesTest, ClosingTheFlowListRefreshesTheMapsViewTimes) {
  Open(false);
  form.QueryUnload();
  // Closing the transport list leaves the map window alone; only the flow list causes the call.
  EXPECT_TRUE(t.graphicsWindow.calls.empty());
  Open(true);
  form.QueryUnload();
  EXPECT_EQ(t.graphicsWindow.calls, std::vector<std::string>{"ResetViewTimeInfo"});
}

TEST(TimesEvery, WholeIncrementsWithinRoundOff) {
  EXPECT_EQ(TimesEvery(0, 0.7, 0.1).size(), 8u);
  // The last time must be exactly 0.7, although 7 * 0.1 comes out slightly larger.
  EXPECT_EQ(TimesEvery(0, 0.7, 0.1).back(), 0.7);
  EXPECT_EQ(TimesEvery(0.1, 0.3, 0.1), (std::vector<double>{0.1, 0.2, 0.3}));
  // Half an increment is left over, far more than round-off, so no second time is added.
  EXPECT_EQ(TimesEvery(1, 1.05, 0.1), std::vector<double>{1.0});
  EXPECT_TRUE(TimesEvery(1, 0, 0.1).empty());
}

}  // namespace
}  // namespace korvane
