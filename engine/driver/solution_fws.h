// "solution.fws": solutions exchanged with the older engine family, read by the READFWS
// phase and written by WRITESOLUTIONFILE when the fws switch is on.
#pragma once

#include "base/store.h"

namespace tovel {

// Reads "solution.fws" into the model.
void READFWS(Store& store, int& status);

// Writes "solution.fws".
bool WRITEFWS(Store& store);

// Whether the first line's midpoint, moved one length unit perpendicular to the line towards
// increasing y, lies inside the string (the sum of the angles its lines subtend there is
// above 1.98 pi). inside is a logical: -1 true, 0 false; a vertical first line gives false.
void INSIDESTRING(const StringRecord& string, const Store& store, int& inside);

// True when "solution.fws" lists the lines of string s last line first: a closed string (the
// first line's start equals the last line's end exactly) whose inside test fails.
bool FwsReversed(const Store& store, int s);

// The same for the two boundary strings of area sink a: the inside test of its outer string,
// without the closedness check.
bool FwsAreaReversed(const Store& store, int a);

// Writes "solution.fws" (called by WRITESOLUTIONFILE when the fws switch is on); false, with a
// log message, when it could not be written (an earlier file then stays whole).
bool WRITEFWS(Store& store);

}  // namespace tovel
