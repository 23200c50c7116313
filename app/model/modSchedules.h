// The pumping schedules of transient wells, held in the model store and referred to by the
// wells' ScheduleIndex.
#pragma once

#include "model/modelstate.h"

namespace korvane::modSchedules {

// Appends a schedule of one stress period (end time 10.0, rate 0.0); returns its index.
int AddNewTimeSeries(ModelState& st, int kind);
// Adds a stress period to the schedule: it keeps the previous rate and ends 10.0 time units
// after the previous period.
void AddTSInterval(ModelState& st, int schedule);
// Removes the last stress period of the schedule; a schedule of one period is kept as it is.
void RemoveTSInterval(ModelState& st, int schedule);
// Removes the schedule; wells that use a later schedule follow it down, and a well that used
// this one has none. Nothing for an index outside the list (-1: a well without a schedule).
void DeleteTimeSeries(ModelState& st, int schedule);
// The schedule a well's schedule dialog shows: a negative index creates one and links it to
// the well; an index beyond the list shows "Time Series::SetIndex: Should Never Happen" and
// gives -1.
int SetIndex(ModelState& st, int schedule, int well);

}  // namespace korvane::modSchedules
