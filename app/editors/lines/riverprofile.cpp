/*
 * Measures a river by the distance along its nodes and draws two pictures against that distance.
 * The profile first finds its vertical range from aquifer base, node elevations and sampled heads,
 * then draws the water line, the bed and the heads. For the chart, ExtractionTable reads and keeps
 * the file's rows, PlaceRows assigns them to segments with the help of SegmentCells, and
 * DrawExtractionChart scales and draws the result. The node distances have to be computed first in
 * both, since markers, row positions and mouse hits all rely on the same measure. The caller owns
 * the table and must keep it between drawings for the stored rows to be reused.
 */
#include "editors/lines/riverprofile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <unordered_map>

#include "common/modCreateInputNumbers.h"
#include "common/modFileManagement.h"
#include "drawing/modGridOutputSampling.h"
#include "formats/bytemark.h"
#include "model/frmElemInhomConductivity.h"

namespace korvane::riverProfile {

namespace {

constexpr Colour kMagenta = RGB(255, 0, 255);
constexpr Colour kBedColour = RGB(200, 150, 125);
constexpr Colour kRed = RGB(255, 0, 0);
constexpr double kBlankAnswer = 1.7014100091878e38;

// Missing entries, a negative index included, read as 0, so the drawing code can walk all nodes
// even when a value list is shorter.
double At(const std::vector<double>& v, int k) {
  return k >= 0 && static_cast<std::size_t>(k) < v.size() ? v[static_cast<std::size_t>(k)] : 0.0;
}

void PrintHint(platform::Picture& picture, const std::string& text) {
  const platform::PictureScale s = picture.Scale();
  picture.SetFontSize(7);
  // Placed relative to whatever scale is set. Under a negative height, adding 0.8 of it moves the
  // text down toward the lower edge.
  picture.Print(s.left + 0.02 * s.width, s.top + 0.8 * s.height, text);
}

double Sample(const ModelState& st, double x, double y, bool blank) {
  const GridRecord& grid = st.grids.HeadGrids[0];
  return modGridOutput::GetGridValue(grid, static_cast<float>(x), static_cast<float>(y), modGridOutput::kBilinear,
                                     blank);
}

}  // namespace

std::vector<double> NodeDistances(const PolylineRecord& line) {
  const int n = line.nNodes;
  // Holds at least one entry, even for a line without nodes, so callers here can take back()
  // without a check.
  std::vector<double> d(static_cast<std::size_t>(std::max(n, 1)), 0.0);
  for (int k = 0; k + 1 < n; ++k) {
    const auto i = static_cast<std::size_t>(k);
    d[i + 1] = d[i] + std::hypot(line.x[i + 1] - line.x[i], line.y[i + 1] - line.y[i]);
  }
  return d;
}

std::vector<int> NodesNear(const std::vector<double>& distances, double x) {
  std::vector<int> near;
  if (distances.empty()) return near;
  // A river 300 long gives a reach of 2. The comparison below is strict, so a river of length 0
  // has reach 0 and yields no node.
  const double reach = distances.back() / 150.0;
  for (std::size_t k = 0; k < distances.size(); ++k)
    if (std::fabs(distances[k] - x) < reach) near.push_back(static_cast<int>(k));
  return near;
}

std::vector<double> DrawRiverProfile(const ModelState& st, const RiverRecord& river, int selectedNode,
                                     platform::Picture& picture) {
  const PolylineRecord& line = river.Line;
  const int n = line.nNodes;
  if (n < 2) return {};
  picture.Clear();
  const std::vector<double> d = NodeDistances(line);
  const bool headsLoaded = st.grids.HeadGrids[0].Loaded;
  // The range: from the aquifer bottom under the nodes up to the highest water level (node
  // elevation or sampled head); a value below the base under its node counts as the base.
  double U = -1e99, B = 1e99;
  for (int k = 0; k + 1 < n; ++k) {
    const auto i = static_cast<std::size_t>(k);
    const double base = frmElemBaseInhom::GetBase(st, line.x[i], line.y[i]);
    double head = Sample(st, line.x[i], line.y[i], true);
    // A blank sample is a huge number. Replacing it by the base keeps it from stretching the
    // vertical range until the river is a flat line.
    if (head >= kBlankAnswer * 0.999) head = base;
    const double elevation = At(river.Heads, k);
    U = std::max(U, std::max(elevation, base));
    B = std::min(B, std::max(elevation, base));
    B = std::min(B, base);
    if (headsLoaded) U = std::max(U, std::max(head, base));
  }
  U = std::max(U, At(river.Heads, n - 1));
  B = std::min(B, At(river.Heads, n - 1));
  const double L = d.back();
  // Without length or height there is nothing to scale to. The picture stays cleared, but the
  // distances are still returned because they are valid.
  if (L == 0.0 || U - B <= 0.0) return d;
  // Leaves 10 % of the range free above and 11 % below. With U = 110 and B = 10 the top is 120,
  // the height -121 and the bottom -1. The negative height makes elevation grow upward.
  picture.SetScale({0.0, U + 0.1 * (U - B), std::max(L, 0.001), -1.21 * (U - B)});
  // The height is 1.21 times the range, so a range below about 0.083 draws nothing more.
  if (!(picture.Scale().height < -0.1)) return d;
  // Marker radii derive from the width, so they stay the same share of the picture for long and
  // short rivers.
  const double r = std::fabs(picture.Scale().width / 200.0);
  const bool surface = river.Kind != RiverKind::ExtractionSpecified && river.Kind != RiverKind::Disconnected;
  if (surface) {
    for (int k = 0; k < n; ++k) {
      const auto i = static_cast<std::size_t>(k);
      const double e = At(river.Heads, k);
      if (k + 1 < n) {
        picture.Line(d[i], e, d[i + 1], At(river.Heads, k + 1), st.colours.RiverColor);
        if (river.Kind == RiverKind::ResistanceSpecified && At(river.Depths, k) > 0.0)
          picture.Line(d[i], e - At(river.Depths, k), d[i + 1], At(river.Heads, k + 1) - At(river.Depths, k + 1),
                       kBedColour);
      }
      picture.Circle(d[i], e, r, kBlack);
      if (k < static_cast<int>(river.Locks.size()) && river.Locks[i]) {
        picture.Circle(d[i], e, 1.5 * r, kMagenta);
        picture.Line(d[i], e, d[i], 0.0, kMagenta);
      }
    }
    if (selectedNode >= 0 && selectedNode < n)
      picture.Circle(d[static_cast<std::size_t>(selectedNode)], At(river.Heads, selectedNode), 2.0 * r, kBlack);
  }
  // Tested after the water line is drawn, so a river without a loaded head grid still shows its
  // elevations, with the hint in place of the heads.
  if (!headsLoaded) {
    PrintHint(picture, "Must plot or re-plot head contours to view modeled head");
    return d;
  }
  const Colour contour = st.grids.HeadGrids[0].ContourColor;
  int j = 0;
  // The heads are sampled at about a hundred equal steps along the whole river, not at the nodes,
  // so variation inside a long segment shows up.
  const float step = static_cast<float>(L / 100.0);
  for (float s = 0.0F; s <= static_cast<float>(L); s += step) {
    while (j < n - 1 && d[static_cast<std::size_t>(j + 1)] < s) ++j;
    // Float rounding can put s slightly past the last distance, which moves j to the last node.
    // That node starts no segment, and reading i + 1 would leave the arrays.
    if (j >= n - 1) break;
    const auto i = static_cast<std::size_t>(j);
    const double length = d[i + 1] - d[i];
    if (length == 0.0) break;
    // The share of the segment already covered: for a segment from 100 to 300, s = 150 gives t =
    // 0.25, and the sample point lies a quarter of the way between its ends.
    const double t = (s - d[i]) / length;
    const double x = line.x[i] + (line.x[i + 1] - line.x[i]) * t;
    const double y = line.y[i] + (line.y[i + 1] - line.y[i]) * t;
    picture.Circle(s, Sample(st, x, y, false), r / 4.0, contour);
    // A length so small that the step becomes 0 in float would leave s at 0 and the loop would not
    // end.
    if (step <= 0.0F) break;
  }
  return d;
}

ExtractionTable::Status ExtractionTable::Load(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) {
    // Forgetting the loaded state forces a fresh read when the file comes back, even with the same
    // time and size.
    loaded_ = false;
    rows_.clear();
    return status_ = Status::Missing;
  }
  const auto time = std::filesystem::last_write_time(file, ec);
  const auto size = std::filesystem::file_size(file, ec);
  // The rows are kept while the file is unchanged.
  if (loaded_ && file == file_ && time == time_ && size == size_) return status_;
  // The file's identity is stored before parsing, so an empty or malformed file is remembered too.
  // The next call returns the same status without opening it again.
  file_ = file;
  time_ = time;
  size_ = size;
  loaded_ = true;
  rows_.clear();
  std::ifstream in(file, std::ios::binary);
  tovel::SkipByteOrderMark(in);
  std::string text;
  if (!std::getline(in, text)) return status_ = Status::Empty;
  std::vector<std::string> words;
  // The first line is a heading: it must split into at least three fields, but its contents are
  // not used.
  if (modFileManagement::TokenizeLine(text, ',', words) < 3) return status_ = Status::BadFormat;
  while (std::getline(in, text)) {
    const int count = modFileManagement::TokenizeLine(text, ',', words);
    if (count < 3) {
      // One short line rejects the whole file. The rows read so far are dropped so that no partial
      // table is left behind.
      rows_.clear();
      return status_ = Status::BadFormat;
    }
    ExtractionRow row;
    row.x = static_cast<float>(modCreateInput::TextToNum(words[0]));
    row.y = static_cast<float>(modCreateInput::TextToNum(words[1]));
    row.extraction = static_cast<float>(modCreateInput::TextToNum(words[2]));
    // The fourth column may be absent, and baseflow is then 0.
    row.baseflow = count >= 4 ? static_cast<float>(modCreateInput::TextToNum(words[3])) : 0.0F;
    rows_.push_back(row);
  }
  return status_ = Status::Read;
}

namespace {

// The segments of a line by the square cells their detour ellipses may reach: the ellipse of
// segment k lies within the square of half side 0.5025 L about the segment's midpoint. A point
// is tested only against the segments listed in its cell, in segment order.
std::size_t Ix(int k) { return static_cast<std::size_t>(k); }

// Narrows the segments worth testing for a point. Each usable segment is entered in all cells its
// square touches, or in everywhere_ if those are too many, so the point's own cell plus
// everywhere_ hold all segments it could lie on. The exact test remains with the caller.
class SegmentCells {
 public:
  SegmentCells(const PolylineRecord& line, const std::vector<double>& d) {
    const int n = line.nNodes;
    double total = 0.0;
    int segments = 0;
    for (int k = 0; k + 1 < n; ++k) {
      const double length = d[Ix(k + 1)] - d[Ix(k)];
      if (length > 0.0 && std::isfinite(length)) {
        total += length;
        ++segments;
      }
    }
    // With no usable segment cell_ stays 0, which ForCandidates takes as a sign to return at once.
    // CellOf would otherwise divide by 0.
    if (segments == 0) return;
    // The mean length as cell size keeps a typical segment in a few cells.
    cell_ = total / segments;
    for (int k = 0; k + 1 < n; ++k) {
      const double length = d[Ix(k + 1)] - d[Ix(k)];
      if (!(length > 0.0) || !std::isfinite(length)) continue;
      const double xm = 0.5 * (line.x[Ix(k)] + line.x[Ix(k + 1)]);
      const double ym = 0.5 * (line.y[Ix(k)] + line.y[Ix(k + 1)]);
      // A detour below 1.005 L describes an ellipse whose long half axis is 0.5025 L, so L = 100
      // gives 50.25. The tiny extra term allows for rounding when the coordinates are large
      // compared with the segment.
      const double half = 0.5025 * length + 1e-9 * (std::fabs(xm) + std::fabs(ym));
      const std::int64_t c0 = CellOf(xm - half), c1 = CellOf(xm + half);
      const std::int64_t r0 = CellOf(ym - half), r1 = CellOf(ym + half);
      // A segment far longer than the cell (a long first reach among short ones) is tested
      // for every point rather than listed in many cells.
      if ((c1 - c0 + 1) * (r1 - r0 + 1) > kMaxCellsPerSegment) {
        everywhere_.push_back(k);
        continue;
      }
      // Segments are added in increasing k, so each cell's list is sorted. The merge in
      // ForCandidates depends on that.
      for (std::int64_t c = c0; c <= c1; ++c)
        for (std::int64_t r = r0; r <= r1; ++r) cells_[Key(c, r)].push_back(k);
    }
  }

  // Calls test(k) for the candidate segments of the point in increasing k.
  template <class Test>
  void ForCandidates(double x, double y, Test test) const {
    if (cell_ <= 0.0 || !std::isfinite(x) || !std::isfinite(y)) return;
    static const std::vector<int> kNone;
    const auto it = cells_.find(Key(CellOf(x), CellOf(y)));
    const std::vector<int>& listed = it != cells_.end() ? it->second : kNone;
    // Both lists are in segment order: merge them.
    std::size_t a = 0, b = 0;
    while (a < listed.size() || b < everywhere_.size()) {
      // Takes the smaller front element, or whatever list is left. A segment is in one list or the
      // other, so no k is tested twice.
      if (b >= everywhere_.size() || (a < listed.size() && listed[a] < everywhere_[b])) {
        test(listed[a++]);
      } else {
        test(everywhere_[b++]);
      }
    }
  }

 private:
  static constexpr std::int64_t kMaxCellsPerSegment = 64;
  std::int64_t CellOf(double v) const {
    const double c = std::floor(v / cell_);
    // The limit keeps the cast defined and the index within 32 bits for Key. Far cells may fall
    // together at the border, which just adds candidates for the exact test to reject.
    return static_cast<std::int64_t>(std::clamp(c, -1e9, 1e9));
  }
  static std::uint64_t Key(std::int64_t c, std::int64_t r) {
    // The column fills the upper 32 bits and the row the lower. The mask matters for negative
    // rows: -1 would otherwise set the upper half too and corrupt the column.
    return (static_cast<std::uint64_t>(c) << 32) ^ (static_cast<std::uint64_t>(r) & 0xffffffffULL);
  }
  double cell_ = 0.0;
  std::unordered_map<std::uint64_t, std::vector<int>> cells_;
  std::vector<int> everywhere_;
};

}  // namespace

ChartPlacement PlaceRows(const PolylineRecord& line, const std::vector<double>& d,
                         const std::vector<ExtractionRow>& rows, bool baseflow) {
  ChartPlacement placement;
  const int n = line.nNodes;
  placement.found.assign(static_cast<std::size_t>(std::max(n - 1, 0)), false);
  const SegmentCells cells(line, d);
  for (const ExtractionRow& row : rows) {
    cells.ForCandidates(row.x, row.y, [&](int k) {
      const auto i = static_cast<std::size_t>(k);
      const double a = std::hypot(row.x - line.x[i], row.y - line.y[i]);
      const double b = std::hypot(row.x - line.x[i + 1], row.y - line.y[i + 1]);
      // Written as a negated comparison so that a NaN distance is rejected as well.
      if (!(a + b < 1.005 * (d[i + 1] - d[i]))) return;
      placement.found[i] = true;
      // The position is the segment's start plus the straight distance to the point. On a segment
      // from 200 to 300, a row 30 from the start and 70.2 from the end passes, as 100.2 < 100.5,
      // and is placed at 230.
      placement.entries.push_back({static_cast<float>(d[i] + a), baseflow ? row.baseflow : row.extraction});
    });
  }
  return placement;
}

ChartResult DrawExtractionChart(const ModelState& st, const RiverRecord& river, int tab, ExtractionTable& table,
                                platform::Picture& picture) {
  ChartResult result;
  picture.Clear();
  if (tab != 1 && tab != 2) return result;
  const std::string folder = st.workspace.ModelDirectory.string();
  switch (table.Load(st.workspace.ModelDirectory / "extract.csv")) {
    case ExtractionTable::Status::Missing:
      result.message = folder + "\\extract.csv does not exist";
      return result;
    case ExtractionTable::Status::Empty:
      result.message = folder + "\\extract.csv is empty";
      return result;
    case ExtractionTable::Status::BadFormat:
      result.message = folder + "\\extract.csv not in correct format";
      return result;
    case ExtractionTable::Status::Read:
      break;
  }
  const PolylineRecord& line = river.Line;
  const int n = line.nNodes;
  result.distances = NodeDistances(line);
  const std::vector<double>& d = result.distances;
  ChartPlacement placement = PlaceRows(line, d, table.Rows(), tab == 2);
  const std::vector<bool>& found = placement.found;
  // Starting the extremes at 0 keeps the zero line inside the range even when all values have the
  // same sign.
  float Pmax = 0.0F, Vmax = 0.0F, Vmin = 0.0F;
  for (const ChartEntry& e : placement.entries) {
    Pmax = std::max(Pmax, e.position);
    Vmax = std::max(Vmax, e.value);
    Vmin = std::min(Vmin, e.value);
  }
  // Moves the entries alone, so the reference to placement.found above stays valid for the check
  // that follows.
  result.placed = std::move(placement.entries);
  const std::vector<ChartEntry>& P = result.placed;
  result.entries = static_cast<int>(P.size());
  const bool all = std::all_of(found.begin(), found.end(), [](bool f) { return f; });
  const bool specified = tab == 1 && river.Kind == RiverKind::ExtractionSpecified;
  if (specified)
    for (int k = 0; k < n; ++k) {
      Vmax = std::max(Vmax, static_cast<float>(At(river.Extractions, k)));
      Vmin = std::min(Vmin, static_cast<float>(At(river.Extractions, k)));
    }
  // A chart needs at least one row on every segment and some spread in the values. The node count
  // is tested separately because all_of is true for an empty list.
  if (Vmax - Vmin <= 0.0F || !all || n < 2) {
    PrintHint(picture, tab == 1 ? "Must re-solve system to view modeled extraction"
                                : "Must re-solve system to view modeled baseflow");
    return result;
  }
  // Every entry at distance 0 gives no width to scale to.
  if (Pmax <= 0.0F) return result;
  // The width ends at the farthest placed row, not at the river's length. The vertical margins are
  // those of the profile.
  picture.SetScale({0.0, Vmax + 0.1 * (Vmax - Vmin), Pmax, -1.21 * (Vmax - Vmin)});
  if (!(picture.Scale().height < -0.1)) return result;
  const double r = std::fabs(picture.Scale().width / 800.0);
  for (const ChartEntry& e : P) picture.Circle(e.position, e.value, r, kMagenta);
  for (int k = 0; k + 1 < n; ++k) {
    const auto i = static_cast<std::size_t>(k);
    if (specified) picture.Line(d[i], At(river.Extractions, k), d[i + 1], At(river.Extractions, k + 1), kBlack);
    picture.Line(d[i], 2.0 * Vmin, d[i], 2.0 * Vmax, kBlack);
  }
  picture.Line(0.0, 0.0, Pmax, 0.0, kRed);
  result.drawn = true;
  return result;
}

}  // namespace korvane::riverProfile
