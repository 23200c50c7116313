/*
 * Creates, lengthens, shortens and deletes pumping schedules, and keeps the wells' schedule
 * indices in step with the list. Rates and EndTimes hold one element more than IntervalCount, so
 * period p sits at index p and the last element is spare.
 */
#include "model/modSchedules.h"

#include "common/messages.h"

namespace korvane::modSchedules {

int AddNewTimeSeries(ModelState& st, int kind) {
  const int index = st.model.Schedules.Append();
  TimeSeriesRecord& series = st.model.Schedules[index];
  series.SeriesKind = kind;
  series.IntervalCount = 1;
  series.Rates = {0.0, 0.0};
  series.EndTimes = {10.0, 0.0};
  return index;
}

void AddTSInterval(ModelState& st, int schedule) {
  TimeSeriesRecord& series = st.model.Schedules[schedule];
  const int n = series.IntervalCount + 1;
  series.IntervalCount = n;
  series.Rates.resize(static_cast<std::size_t>(n) + 1, 0.0);
  series.EndTimes.resize(static_cast<std::size_t>(n) + 1, 0.0);
  const auto last = static_cast<std::size_t>(n - 1);
  // The former spare element becomes the new period, so both values are overwritten. A first
  // period ending at 10.0 is followed by one ending at 20.0 with the same rate.
  series.Rates[last] = last > 0 ? series.Rates[last - 1] : 0.0;
  series.EndTimes[last] = last > 0 ? series.EndTimes[last - 1] + 10.0 : 10.0;
}

void RemoveTSInterval(ModelState& st, int schedule) {
  TimeSeriesRecord& series = st.model.Schedules[schedule];
  if (series.IntervalCount <= 1) return;
  series.IntervalCount -= 1;
  series.Rates.resize(static_cast<std::size_t>(series.IntervalCount) + 1);
  series.EndTimes.resize(static_cast<std::size_t>(series.IntervalCount) + 1);
}

void DeleteTimeSeries(ModelState& st, int schedule) {
  if (schedule < 0 || schedule >= st.model.Schedules.Count()) return;
  // Deleting schedule 1 turns well indices 0, 1, 2 into 0, -1, 1, matching the list once the later
  // schedules have moved down.
  for (WellRecord& well : st.model.Wells) {
    if (well.ScheduleIndex > schedule) {
      --well.ScheduleIndex;
    } else if (well.ScheduleIndex == schedule) {
      well.ScheduleIndex = -1;
    }
  }
  st.model.Schedules.Remove(schedule);
}

int SetIndex(ModelState& st, int schedule, int well) {
  if (schedule < 0) {
    const int index = AddNewTimeSeries(st, 0);
    st.model.Wells[well].ScheduleIndex = index;
    return index;
  }
  if (schedule >= st.model.Schedules.Count()) {
    MsgBox(st, "Time Series::SetIndex: Should Never Happen");
    return -1;
  }
  return schedule;
}

}  // namespace korvane::modSchedules
