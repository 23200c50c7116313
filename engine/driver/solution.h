// Solution files. "solution" keeps a solved model (its coefficients) for a later run, in a
// free-format text form or an unformatted form; "solution.fws" exchanges solutions with the
// older engine family (solution_fws.h).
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

#include "base/store.h"

namespace tovel {

inline constexpr const char* kSolutionFile = "solution";
inline constexpr const char* kFwsFile = "solution.fws";

// The phases: READSOLUTIONFILE reads "solution" in either form, WRITESOLUTIONFILE writes
// it (and "solution.fws" when the fws switch is on).
void READSOLUTIONFILE(Store& store, int& status);
void WRITESOLUTIONFILE(Store& store, int& status);

// The checkpoint that a solve of a large model writes after every pass: WRITESOLUTIONFILE's
// files, "solution" ending in a record with the word "checkpoint" and the pass. Reading such
// a file says in the log that it is the checkpoint of that pass.
void WriteCheckpoint(Store& store, int pass, int& status);

}  // namespace tovel
