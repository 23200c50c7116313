// The river dialog's pictures: the longitudinal profile of the river (distance along it
// against elevation: the water line through the node elevations, the bed of a resistance
// river, node markers with their locks, and the heads of the last solution sampled from the
// head grid) and the chart of the modeled extraction or baseflow along it, read from the
// engine's extract.csv.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "model/modelstate.h"
#include "platform/picture.h"

namespace korvane::riverProfile {

// The distance of each node from node 0 along the straight segments.
std::vector<double> NodeDistances(const PolylineRecord& line);
// The nodes whose distance lies within L / 150 of x, in node order.
std::vector<int> NodesNear(const std::vector<double>& distances, double x);

// Redraws the profile; selectedNode is the node of the node table's current row (-1 none).
// Returns the node distances (empty for a river of fewer than two nodes, which leaves the
// picture as it was).
std::vector<double> DrawRiverProfile(const ModelState& st, const RiverRecord& river, int selectedNode,
                                     platform::Picture& picture);

// One row of extract.csv: its point, extraction rate per length and baseflow.
struct ExtractionRow {
  float x = 0.0F, y = 0.0F, extraction = 0.0F, baseflow = 0.0F;
};

// The rows of extract.csv, read again only when the file has changed (its time or size).
class ExtractionTable {
 public:
  enum class Status { Read, Missing, Empty, BadFormat };
  // The file's rows; the status tells why there are none.
  Status Load(const std::filesystem::path& file);
  const std::vector<ExtractionRow>& Rows() const { return rows_; }

 private:
  std::filesystem::path file_;
  std::filesystem::file_time_type time_{};
  std::uintmax_t size_ = 0;
  Status status_ = Status::Missing;
  bool loaded_ = false;
  std::vector<ExtractionRow> rows_;
};

// The rows that lie on the river, each at its distance along it: a row lies on segment k when
// its detour through the segment's ends is less than 0.5 % of the segment's length, and a row
// on several segments (at a shared node) is placed on each. Entries are in row order, and for
// one row in segment order. `found` tells for every segment whether a row lay on it. Each row
// is tested only against the segments near it.
struct ChartEntry {
  float position = 0.0F;
  float value = 0.0F;
};
struct ChartPlacement {
  std::vector<ChartEntry> entries;
  std::vector<bool> found;
};
ChartPlacement PlaceRows(const PolylineRecord& line, const std::vector<double>& distances,
                         const std::vector<ExtractionRow>& rows, bool baseflow);

// What the chart of one drawing found.
struct ChartResult {
  std::vector<double> distances;  // the node distances
  std::vector<ChartEntry> placed; // the rows placed on the river, as charted
  int entries = 0;                // the rows placed on the river
  bool drawn = false;             // a scale was set and the chart drawn
  std::string message;            // a message to show (file missing, empty or malformed)
};

// Redraws the chart of tab 1 (extraction) or 2 (baseflow); tab 0 only clears it. The table
// keeps the rows of the model folder's extract.csv between drawings.
ChartResult DrawExtractionChart(const ModelState& st, const RiverRecord& river, int tab, ExtractionTable& table,
                                platform::Picture& picture);

}  // namespace korvane::riverProfile
