// Surfer grid files: the text form "DSAA", the binary form "DSBB" and the tagged binary form
// "DSRB" of Surfer 7. Each holds the node counts, the window of the outermost nodes, the
// value range and the node values, rows from the south, each row from the west. The engine
// writes DSAA and DSBB; the readers take all three.
#pragma once

#include <filesystem>
#include <functional>

#include "formats/nodegrid.h"

namespace tovel::surfer {

// The value a reader stores for a node it cannot take: a word that is no number (DSAA), a
// value above 1e30 in magnitude or no number (DSBB), no number (DSRB). A value above 1e30
// counts as blank; the Surfer blank 1.70141E+38 of a DSAA or DSRB file is kept as it stands.
inline constexpr double kRejected = 1e38;

// DSAA as the engine writes it: "DSAA", the counts (2I6), then free-format records of the x,
// the y and the z range, then one record per row of E18.10 values. False when the file could
// not be created or written.
bool WriteAsciiGrid(const std::filesystem::path& path, const NodeGrid& grid);

// DSBB: "DSBB", the counts as 16-bit integers, the six range values as 64-bit floats and the
// values as 32-bit floats, all little-endian. False when the file could not be written.
// Both writers write beside the file and rename over it once the grid is complete: a kill or
// a failed write leaves the earlier grid whole.
bool WriteBinaryGrid(const std::filesystem::path& path, const NodeGrid& grid);

// Read: the grid holds the file; Missing, Empty, NotAGrid: the file is absent, empty, or none
// of the forms accepts it; Cancelled: the row progress asked to stop.
enum class GridRead { Read, Missing, Empty, NotAGrid, Cancelled };

// Told after each row of values read, with the rows read so far and the file's row count;
// answering false stops the read.
using RowProgress = std::function<bool(int rowsRead, int rows)>;

// Reads a grid in any of the three forms: DSBB when the file starts with those four bytes,
// else DSAA when it is a text grid (line 1 holds "DSAA", line 2 the counts, lines 3 to 5 the
// x, y and z ranges, then exactly `columns` x `rows` values row by row, however the rows are
// cut into lines, blank lines skipped), else DSRB (the tagged sections "DSRB", "GRID" and
// "DATA"). With headerOnly the values are not read and stay empty. On any result but Read the
// grid is left as it was: a missing or empty file, a file that none of the forms accepts (also
// one that ends before its values, or whose counts cannot fit it), a cancelled read.
GridRead ReadGrid(const std::filesystem::path& path, NodeGrid& grid, bool headerOnly = false,
                  const RowProgress& onRow = {});

}  // namespace tovel::surfer
