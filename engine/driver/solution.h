// Solution files. "solution" keeps a solved model (its coefficients) for a later run, in a
// free-format text form or an unformatted form; "solution.fws" exchanges solutions with the
// older engine family. WRITESOLUTIONFILE, READSOLUTIONFILE and READFWS are declared in
// phases.h; this header holds what the two formats share.
//
// The free-format "solution":
//   C; the reference point (x, y); nstrings ncircles nellipses nareas;
//   "strings", per string: i nlines, per line: j line N t, then a(0..N) one per record and
//     the t far-field coefficients one (complex) per record;
//   "circles", per circle: i N, then a(0..N) one (complex) per record;
//   "ellipses", per ellipse: i N, then c_in(0..N) (subtype 1) or c_out(0..N) (lakes and
//     reservoirs), one (complex) per record;
//   "areasinks", per area sink: i m, then the constant rate and gamma(1..m), one per record.
// The unformatted "solution" holds the same records without the four words, and after each
// line's coefficients always the 80 far-field slots. The reader tells the two forms apart by
// the file's content, so a file reads back whatever the switches say now. It also reads the
// unformatted layout without the constant and the reference point (the file starts with the
// four counts), as a model solved elsewhere may hold it: the reference point is then the
// input's and the constant follows from the reference head.
#pragma once

#include "driver/store.h"

namespace tovel {

inline constexpr const char* kSolutionFile = "solution";
inline constexpr const char* kFwsFile = "solution.fws";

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

// Radial elliptical coordinate of the reference point for ellipse e (its etar): the vector
// from the centre to the reference point turned by minus the axis angle.
double ELLIPSEREFERENCEETA(const EllipseRecord& e, const FarFieldData& far);

// Writes "solution.fws" (called by WRITESOLUTIONFILE when the fws switch is on).
void WRITEFWS(Store& store);

}  // namespace tovel
