// Contour files of the grid phase: the lines of every grid quantity at the levels of its
// level file, as Atlas BNA polylines and as ArcInfo GENERATE lines.
#pragma once

#include <filesystem>
#include <vector>

#include "base/store.h"

namespace tovel {

// The contour files of head, stream function, Qx, Qy and leakage (head.bna, head.gen, ...)
// as the Atlas-contour and GENERATE-contour switches ask, each quantity that has values at
// the levels of its level file (head.lvl, ...). Status 1, or -11 when a contour line has too
// many points (the run then ends).
void ATLASCONT(Store& store, int& status);

// Levels that a missing level file is created with.
inline constexpr int kDefaultLevels = 30;

// The levels of a level file: the first number of each line, in file order. Blank lines are
// skipped; the list ends at the end of the file or at the first line that is no number.
std::vector<double> ReadLevels(const std::filesystem::path& file);

// kDefaultLevels levels spread evenly from the minimum to the maximum, both included.
std::vector<double> DefaultLevels(double minimum, double maximum);

// The levels of a quantity: those of its level file when it exists, else the default levels
// over its range, written to a new level file of that name (one level a line, each read back
// exactly).
std::vector<double> ContourLevels(const std::filesystem::path& file, double minimum, double maximum);

}  // namespace tovel
