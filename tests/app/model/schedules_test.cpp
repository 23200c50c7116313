/*
 * Creates, extends, assigns and deletes time schedules, which wells refer to by their position in
 * the schedule list, with -1 for none. Since positions shift on deletion, the wells have to be
 * renumbered along with the list. Calls with an index outside the list must leave the list as it
 * is.
 */
#include <gtest/gtest.h>

#include <vector>

#include "model/modElementRecords.h"
#include "model/modSchedules.h"
#include "teststate.h"

namespace korvane {
namespace {

using namespace modSchedules;

TEST(Schedules, NewSchedulesAndStressPeriods) {
  doubles::TestState ts;
  State& st = ts.st;
  const int s = AddNewTimeSeries(st, 0);
  const TimeSeriesRecord& series = st.model.Schedules[s];
  EXPECT_EQ(series.IntervalCount, 1);
  EXPECT_EQ(series.Rates.size(), 2u);
  EXPECT_EQ(series.EndTimes[0], 10.0);
  EXPECT_EQ(series.Rates[0], 0.0);

  st.model.Schedules[s].Rates[0] = 4.0;
  // A new interval repeats the rate before it and ends 10 later, giving 10, 20, 30. The arrays
  // keep one zero entry beyond IntervalCount.
  AddTSInterval(st, s);
  AddTSInterval(st, s);
  EXPECT_EQ(series.IntervalCount, 3);
  EXPECT_EQ(series.EndTimes, (std::vector<double>{10.0, 20.0, 30.0, 0.0}));
  EXPECT_EQ(series.Rates, (std::vector<double>{4.0, 4.0, 4.0, 0.0}));
}

TEST(Schedules, DeletingOneMovesTheLaterIndicesDown) {
  doubles::TestState ts;
  State& st = ts.st;
  for (int i = 0; i < 3; ++i) modElementRecords::CreateElem(st, ElementType::Well);
  st.model.Wells[0].ScheduleIndex = AddNewTimeSeries(st, 0);
  st.model.Wells[1].ScheduleIndex = AddNewTimeSeries(st, 0);
  // Well 1 moves from schedule 1 to 0, while well 2, which had none, must stay at -1 and not be
  // counted down.
  DeleteTimeSeries(st, 0);
  EXPECT_EQ(st.model.Schedules.Count(), 1);
  EXPECT_EQ(st.model.Wells[1].ScheduleIndex, 0);
  EXPECT_EQ(st.model.Wells[0].ScheduleIndex, -1);  // its schedule is gone, not the next one
  EXPECT_EQ(st.model.Wells[2].ScheduleIndex, -1);
  DeleteTimeSeries(st, -1);
  DeleteTimeSeries(st, 5);
  EXPECT_EQ(st.model.Schedules.Count(), 1);
}

TEST(Schedules, SetIndexCreatesAScheduleForAWellWithout) {
  doubles::TestState ts;
  State& st = ts.st;
  modElementRecords::CreateElem(st, ElementType::Well);
  // Passing -1 makes a schedule and links the well to it; passing the existing 0 makes no second
  // one. Index 4 is past the list and gives -1 with a message.
  EXPECT_EQ(SetIndex(st, -1, 0), 0);
  EXPECT_EQ(st.model.Wells[0].ScheduleIndex, 0);
  EXPECT_EQ(SetIndex(st, 0, 0), 0);
  EXPECT_EQ(SetIndex(st, 4, 0), -1);
  EXPECT_EQ(ts.dialogs.Messages(), std::vector<std::string>{"Time Series::SetIndex: Should Never Happen"});
  EXPECT_EQ(st.model.Schedules.Count(), 1);
}

}  // namespace
}  // namespace korvane
