// The reader of the transport input: the settings, lists, zones, sources and sink
// concentrations that the writer writes, and the older words of the transport engine.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <unordered_map>
#include <vector>

#include "common/messages.h"
#include "common/modCommonFunctions.h"
#include "common/modCreateInputNumbers.h"
#include "common/modFileManagement.h"
#include "geometry/modGeometryPolygon.h"
#include "geometry/modGeometryPolyline.h"
#include "model/modEditElementsCreate.h"
#include "model/windowcalls.h"
#include "modelfile/GridFilesInterface.h"
#include "modelfile/MeshFilesInterface.h"
#include "modelfile/modAdditionalCommands.h"
#include "modelfile/modReadInput.h"
#include "modelfile/modTransportInput.h"
#include "platform/vbruntime.h"

namespace korvane::modTransportInput {

namespace {

using modCommonFunctions::RoundToCoordFormat;
using modCreateInput::NumToText;
using modReadInput::LeadingNumber;

constexpr double kForever = 1E+99;

double Num(std::string_view word) {
  double value = 0.0;
  return modReadInput::PlainDecimal(word, value) ? value : modCreateInput::TextToNum(word);
}

// True when the whole word is a number (an optional sign, digits with one optional point, an
// optional exponent).
bool IsNumber(std::string_view word) {
  if (!word.empty() && word.front() == '+') word.remove_prefix(1);
  if (word.empty()) return false;
  double value = 0.0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  return error == std::errc() && end == word.data() + word.size();
}

// A number rounded to a whole number, halves to even, within the 16-bit range; false beyond it.
bool ToInteger(double value, int& result) {
  const double rounded = vb::RoundHalfEven(value);
  if (!(rounded >= -32768.0 && rounded <= 32767.0)) return false;
  result = static_cast<int>(rounded);
  return true;
}

bool Near(double a, double b) { return std::abs(a - b) <= 1e-9 * std::max({1.0, std::abs(a), std::abs(b)}); }

// The segments of the rivers, lake shores and horizontal wells, found by their first end: a
// line sink of the transport input names its flow element by the segment it was written for,
// and a model may hold a million of them. Square cells over the plane hold the segments whose
// first end lies in them; a look-up visits the cells of the box that Near's tolerance (and a
// slack beyond the rounding of its edges) spans around the point, one cell mostly.
class SegmentIndex {
 public:
  // A flow element's line, as the store holds it: the transport input changes no element's
  // nodes, so that its segments are read from there rather than copied.
  struct Line {
    const double* xs;
    const double* ys;
    SpeciesValues* conc;
    int order;  // rivers, then lakes, then horizontal wells, each in the store's order
  };
  // A segment: from node `node` of its line to the next.
  struct Segment {
    int line;
    int node;
  };

  explicit SegmentIndex(ModelStore& m) {
    // The segments are counted first, so that a line of a million vertices is not moved as the
    // list grows.
    std::size_t count = 0;
    const auto segmentsOf = [](int nodes) { return nodes > 1 ? static_cast<std::size_t>(nodes - 1) : 0; };
    for (const RiverRecord& river : m.Rivers) count += river.Disabled ? 0 : segmentsOf(HeldNodes(river.Line));
    for (const LakeRecord& lake : m.Lakes) count += lake.Disabled ? 0 : segmentsOf(HeldNodes(lake.Outline));
    for (const HorWellRecord& well : m.HorWells) count += well.Disabled ? 0 : 1;
    segments_.reserve(count);
    // Cells a hundred times Near's tolerance at the largest coordinate: only segments that begin
    // at (nearly) one point share a cell, however the elements lie, and a look-up's box rarely
    // crosses an edge of a cell.
    double largest = 1.0;
    const auto addLine = [&](const auto& xs, const auto& ys, int nodes, SpeciesValues& conc) {
      const int line = static_cast<int>(lines_.size());
      lines_.push_back({xs.data(), ys.data(), &conc, line});
      for (int i = 0; i + 1 < nodes; ++i) {
        segments_.push_back({line, i});
        const double x1 = xs[static_cast<std::size_t>(i)], y1 = ys[static_cast<std::size_t>(i)];
        if (std::isfinite(x1) && std::isfinite(y1)) largest = std::max({largest, std::abs(x1), std::abs(y1)});
      }
    };
    for (RiverRecord& river : m.Rivers) {
      if (!river.Disabled) addLine(river.Line.x, river.Line.y, HeldNodes(river.Line), river.Conc);
    }
    for (LakeRecord& lake : m.Lakes) {
      if (!lake.Disabled) addLine(lake.Outline.x, lake.Outline.y, HeldNodes(lake.Outline), lake.Conc);
    }
    for (HorWellRecord& well : m.HorWells) {
      if (!well.Disabled) addLine(well.Ends.x, well.Ends.y, 2, well.Conc);
    }
    largest_ = largest;
    cell_ = 1e-7 * largest;
    perUnit_ = 1.0 / cell_;
    next_.assign(segments_.size(), kEnd);
    cells_.reserve(segments_.size());
    for (std::size_t i = 0; i < segments_.size(); ++i) {
      const double x1 = X1(i), y1 = Y1(i);
      const bool finite = std::isfinite(x1) && std::isfinite(y1);
      cells_.push_back(finite ? KeyOf(x1, y1) : 0);
      if (!finite) elsewhere_.push_back(i);
    }
    // Segments whose cells run one way, each after the one before (a river whose first ends
    // run along x or, across a column of cells, along y), hold a cell each: they are found in
    // their own list by a binary search, without a table. The lists of the cells are the same.
    if (elsewhere_.empty()) {
      const auto strictly = [this](auto before) {
        return std::adjacent_find(cells_.begin(), cells_.end(), [&](auto a, auto b) { return !before(a, b); }) ==
               cells_.end();
      };
      if (strictly(std::less<>())) {
        ordered_ = Ordered::Ascending;
      } else if (strictly(std::greater<>())) {
        ordered_ = Ordered::Descending;
      }
    }
    if (ordered_ != Ordered::No) {
      next_.assign(segments_.size(), kAlone);
      return;
    }
    // The segments are put in their cells a group of the table's slots after another, so that
    // the table is filled a part at a time; the segments of one cell keep their order.
    first_.Reserve(segments_.size());
    const std::vector<modReadInput::CellTable::Placed> placed = first_.InSlotOrder([this](auto emit) {
      std::size_t skip = 0;  // the next of the segments elsewhere, which are in no cell
      for (std::size_t i = 0; i < cells_.size(); ++i) {
        if (skip < elsewhere_.size() && elsewhere_[skip] == i) {
          ++skip;
        } else {
          emit(cells_[i], static_cast<int>(i));
        }
      }
    });
    // A segment's list entry lies far from the one before in this order, and is fetched a few
    // segments ahead, with its cell's filter bit.
    constexpr std::size_t kFetch = 16;
    for (std::size_t k = 0; k < placed.size(); ++k) {
      if (k + kFetch < placed.size()) {
        __builtin_prefetch(&next_[static_cast<std::size_t>(placed[k + kFetch].item)], 1);
        first_.Prefetch(placed[k + kFetch].cell);
      }
      const auto i = static_cast<std::size_t>(placed[k].item);
      int& first = first_.FirstToSet(placed[k].cell);
      if (first >= 0 && next_[static_cast<std::size_t>(first)] == kAlone) {
        next_[static_cast<std::size_t>(first)] = kEnd;  // no longer alone
      }
      next_[i] = first >= 0 ? first : kAlone;
      first = static_cast<int>(i);
    }
  }

  // The concentrations of the first flow element with this segment; none without one.
  SpeciesValues* Find(double x1, double y1, double x2, double y2) const {
    const Line* found = nullptr;
    const auto consider = [&](std::size_t i) {
      const Segment& s = segments_[i];
      const Line& line = lines_[static_cast<std::size_t>(s.line)];
      const auto a = static_cast<std::size_t>(s.node);
      if ((found == nullptr || line.order < found->order) && Near(line.xs[a], x1) && Near(line.ys[a], y1) &&
          Near(line.xs[a + 1], x2) && Near(line.ys[a + 1], y2)) {
        found = &line;
      }
    };
    for (std::size_t i : elsewhere_) consider(i);
    // No first end in a cell lies as far out as a point beyond the largest coordinate.
    const double farthest = std::max(std::abs(x1), std::abs(y1));
    if (std::isfinite(farthest) && farthest <= 1.000001 * largest_) {
      // A first end near (x1, y1) lies within Near's tolerance of it, which is at most this: a
      // hundredth of a cell, so that the box spans a cell or two each way.
      const double reach = 1.001e-9 * std::max(1.0, farthest) + 1e-12 * cell_;
      const std::int64_t c0 = Cell(x1 - reach), c1 = Cell(x1 + reach), r0 = Cell(y1 - reach), r1 = Cell(y1 + reach);
      for (std::int64_t c = c0; c <= c1; ++c) {
        for (std::int64_t r = r0; r <= r1; ++r) {
          for (int i = FirstOfCell(modReadInput::CellTable::KeyOf(c, r)); i >= 0;
               i = next_[static_cast<std::size_t>(i)]) {
            consider(static_cast<std::size_t>(i));
          }
        }
      }
    }
    return found == nullptr ? nullptr : found->conc;
  }

 private:
  std::int64_t Cell(double value) const {
    // The edges of the cells fall between round numbers (at no ratio of small whole numbers of
    // a cell), so that ends at round coordinates lie inside their cells, not on their edges,
    // where a look-up takes two cells.
    constexpr double kEdgeOffset = 0.3819660112501051;
    // A product with the cells per unit rather than a quotient by the cell: either is monotone
    // in the coordinate, which is all that a look-up's box and the ends' cells need to meet.
    return modReadInput::CellTable::CellOf(value * perUnit_ + kEdgeOffset);
  }
  modReadInput::CellTable::Key KeyOf(double x, double y) const {
    return modReadInput::CellTable::KeyOf(Cell(x), Cell(y));
  }
  // The first segment of a cell: a neighbour of the segment found alone in its cell last, when
  // it is alone in this cell (the line sinks follow the segments' order, one way or the other,
  // and a cell found so needs no visit to the table); from the table otherwise.
  int FirstOfCell(modReadInput::CellTable::Key key) const {
    for (const std::ptrdiff_t step : {1, -1, 2, -2, 0}) {
      const std::ptrdiff_t i = static_cast<std::ptrdiff_t>(recent_) + step;
      if (i < 0 || i >= static_cast<std::ptrdiff_t>(segments_.size())) continue;
      const auto at = static_cast<std::size_t>(i);
      if (next_[at] == kAlone && cells_[at] == key) {
        recent_ = at;
        return static_cast<int>(at);
      }
    }
    const int first = ordered_ != Ordered::No ? OrderedFirst(key) : first_.First(key);
    if (first >= 0 && next_[static_cast<std::size_t>(first)] == kAlone) recent_ = static_cast<std::size_t>(first);
    return first;
  }
  // The segment of a cell when the segments' cells run one way: the one with this key, or -1.
  int OrderedFirst(modReadInput::CellTable::Key key) const {
    const auto at = ordered_ == Ordered::Ascending ? std::lower_bound(cells_.begin(), cells_.end(), key)
                                                   : std::lower_bound(cells_.begin(), cells_.end(), key, std::greater<>());
    return at != cells_.end() && *at == key ? static_cast<int>(at - cells_.begin()) : -1;
  }

  // The first end of a segment.
  double X1(std::size_t i) const {
    const Segment& s = segments_[i];
    return lines_[static_cast<std::size_t>(s.line)].xs[static_cast<std::size_t>(s.node)];
  }
  double Y1(std::size_t i) const {
    const Segment& s = segments_[i];
    return lines_[static_cast<std::size_t>(s.line)].ys[static_cast<std::size_t>(s.node)];
  }

  std::vector<Line> lines_;
  std::vector<Segment> segments_;
  double largest_ = 1.0;  // the largest size of a coordinate of a first end, at least 1
  double cell_ = 1.0;
  double perUnit_ = 1.0;  // 1 / cell_
  // The end of a cell's list, and the end of the list of a segment alone in its cell.
  static constexpr int kEnd = -1;
  static constexpr int kAlone = -2;
  modReadInput::CellTable first_;  // the last segment put in each cell
  std::vector<int> next_;          // the segment before it in its cell, or kEnd or kAlone
  std::vector<modReadInput::CellTable::Key> cells_;  // the cell of each segment's first end
  mutable std::size_t recent_ = 0;  // the segment found alone in its cell last
  std::vector<std::size_t> elsewhere_;  // segments whose first end is no finite point
  // Whether the segments' cells run one way (every segment then alone in its cell, and no
  // table), and which.
  enum class Ordered { No, Ascending, Descending };
  Ordered ordered_ = Ordered::No;
};

class Reader;
using Handler = void (Reader::*)();

class Reader {
 public:
  Reader(ModelState& state, const std::filesystem::path& path, modReadInput::FileText text,
         modReadInput::WellIndex* wells)
      : st(state), file_(path), lines_(state, std::move(text), path), wellIndex_(wells != nullptr ? *wells : lines_.wellIndex) {}

  void Run();
  bool Refused() const { return refused_; }
  const std::string& Report() const { return report_; }

 private:
  static const std::unordered_map<std::string_view, Handler>& Keywords();
  static const std::unordered_map<std::string_view, Handler>& Tags();

  // One line of the file outside any block; false at "End" and "EndInput".
  bool ReadLine();
  // Takes the next line as the current one; false at the end of the file.
  bool Next() { return lines_.NextLine(); }
  // The next line of a block: false at the end of the file and at a line whose first word
  // holds "&" (which is taken). Empty lines are passed over.
  bool NextBlockLine() { return lines_.NextBlockLine(); }
  // Runs the handler of the current line, which opens a block.
  void Handle(Handler handler);
  // Passes over the rest of the current block, up to and including its "&" line.
  void SkipBlock() {
    while (NextBlockLine()) {
    }
  }
  void Unread() { lines_.UnreadLine(); }
  // Refuses the current line: the report names the file, the line and why.
  void Refuse(const std::string& reason);
  // A message box of the reader, and the refusal of the line that caused it.
  void RefuseWithMessage(const std::string& message) {
    MsgBox(st, message);
    Refuse(message);
  }
  std::string_view W(int i) const { return words_.at(static_cast<std::size_t>(i)); }
  // The words from `first` on, each followed by one blank; "Disable" and "disable" set
  // `disabled`.
  std::string Name(int first, bool& disabled) const;
  int SpeciesCount() const { return std::clamp(st.model.Transport.SpeciesCount, 0, 7); }
  // Appends a new record of the type, as the map window does, and gives its index.
  int Create(int typeId);
  // Ring lines "x y" up to the block's "&"; the ring is closed when it has a node.
  void ReadRing(PolygonRecord& ring);
  // The concentration lines "conc [sorbed]" of a source zone, up to its "&".
  void ReadZoneConcentrations(SpeciesValues& conc, SpeciesValues& sorbed, int maxWords, const std::string& surplus);
  // The value lines of an analytic source up to its "&"; three words carry the decay chain of a
  // parent-daughter source.
  void ReadSourceValues(SpeciesValues& values, bool pdDecay, const std::string& surplus);
  // The per-species lines of a sink, up to its "&", into conc (null: passed over).
  void ReadSinkConcentrations(SpeciesValues* conc);

  // Settings.
  void Ignore() {}
  void Diagnostics() { st.model.Transport.Settings.DiagnosticsOnly = true; }
  void MeshBNA() { st.model.Transport.Settings.MeshBNAOutput = true; }
  void MeshDXF() { st.model.Transport.Settings.MeshDXFOutput = true; }
  void InitialConditions();
  void TransportParams();
  void AdvectionParams();
  void DispersionParams();
  void TemporalWeight();
  void UpstreamWeight();
  void OutputTimes();
  void ConcentGrid();
  void GridFile();
  void MeshFile();
  void Window();
  void AnalyticalParams();
  // Lists.
  void SpeciesList();
  void BackgroundConcentrations();
  void SoilList();
  void SorptionIsotherms();
  void CationExchange();
  // Zones and sources.
  void SourceZone();
  void EllSourceZone();
  void PlaneSource();
  void PointSource();
  void SoilZone();
  void EllSoilZone();
  void StreamlineStartFace();
  void InjectionFrontStart();
  void ConcObsPoints();
  void PointSourceSink();
  void LinearSourceSink();
  // One block of each; the next line of a run of them.
  void PointSink();
  void LineSink();
  bool NextBlockOfRun(std::string_view keyword);
  // Tags.
  void ShowMesh();
  void MeshBoundary();
  void Spacing();

  ModelState& st;
  const std::filesystem::path file_;
  // The file's lines, taken one by one as the model file's are; the current line is the line
  // reader's own.
  modReadInput::ModelFileReader lines_;
  std::string_view& line_ = lines_.line;
  std::vector<std::string_view>& words_ = lines_.words;
  int& n_ = lines_.n;
  int& lineNumber_ = lines_.lineNumber;
  bool refused_ = false;
  std::string report_;
  // The segments that line sinks name, made at the first line sink.
  std::optional<SegmentIndex> segments_;
  // The wells by position for the point sinks: the model file reader's, or the line reader's own.
  modReadInput::WellIndex& wellIndex_;

  // The word of the last keyword line and its handler.
  std::string_view lastKeyword_;
  Handler lastHandler_ = nullptr;

  int placement_ = 2;
  bool speciesListRead_ = false;
  bool soilListRead_ = false;
  int reactions_ = 0;
  int lastFront_ = -1;  // the injection front the last start face of this file went into
};

const std::unordered_map<std::string_view, Handler>& Reader::Keywords() {
  static const std::unordered_map<std::string_view, Handler> table = {
      {"LiterConversionFactor", &Reader::Ignore},
      {"PrintGridDiagnostics", &Reader::Ignore},
      {"FiniteElementParams", &Reader::Ignore},
      {"PatchSourceParams", &Reader::Ignore},
      {"PointSourceParams", &Reader::Ignore},
      // The method's fixed parameters and the sorbed plots follow from the method and the
      // isotherms, which are read from their own lines.
      {"MMOCParams", &Reader::Ignore},
      {"RandomWalkParams", &Reader::Ignore},
      {"PlotSorbedConcentrations", &Reader::Ignore},
      {"DiagnosticsOnly", &Reader::Diagnostics},
      {"MeshBNAOutputOn", &Reader::MeshBNA},
      {"MeshDXFOutputOn", &Reader::MeshDXF},
      {"ImportInitialConditions", &Reader::InitialConditions},
      {"TransportParams", &Reader::TransportParams},
      {"AdvectionParams", &Reader::AdvectionParams},
      {"DispersionParams", &Reader::DispersionParams},
      {"TemporalWeight", &Reader::TemporalWeight},
      {"UpstreamWeight", &Reader::UpstreamWeight},
      {"OutputTimes", &Reader::OutputTimes},
      {"ConcentGrid", &Reader::ConcentGrid},
      {"ConcGridFile", &Reader::GridFile},
      {"ReadFDGridFromFile", &Reader::GridFile},
      {"ReadFEMeshFromFile", &Reader::MeshFile},
      {"Window", &Reader::Window},
      {"AnalyticalParams", &Reader::AnalyticalParams},
      {"SpeciesList", &Reader::SpeciesList},
      {"BackgroundConcentrations", &Reader::BackgroundConcentrations},
      {"SoilList", &Reader::SoilList},
      {"SorptionIsotherms", &Reader::SorptionIsotherms},
      {"CationExchangeRxN", &Reader::CationExchange},
      {"InitConcZone", &Reader::SourceZone},
      {"SourceZone", &Reader::SourceZone},
      {"ContaminatedRecharge", &Reader::SourceZone},
      {"EllSourceZone", &Reader::EllSourceZone},
      {"EllContaminatedRecharge", &Reader::EllSourceZone},
      {"2DPlaneSource", &Reader::PlaneSource},
      {"2DHeavisidePlaneSource", &Reader::PlaneSource},
      {"PDDecaySolution", &Reader::PlaneSource},
      {"PDDecayPlaneSource", &Reader::PlaneSource},
      {"2DInitialPointSource", &Reader::PointSource},
      {"2DConstantPointSource", &Reader::PointSource},
      {"2DPointSource", &Reader::PointSource},
      {"PDDecayPointSource", &Reader::PointSource},
      {"SoilZone", &Reader::SoilZone},
      {"EllSoilZone", &Reader::EllSoilZone},
      {"StreamlineStartFace", &Reader::StreamlineStartFace},
      {"ConcObsPoints", &Reader::ConcObsPoints},
      {"PointSourceSink", &Reader::PointSourceSink},
      {"LinearSourceSink", &Reader::LinearSourceSink},
  };
  return table;
}

const std::unordered_map<std::string_view, Handler>& Reader::Tags() {
  static const std::unordered_map<std::string_view, Handler> table = {
      {"injfrnt:", &Reader::InjectionFrontStart}, {"showmsh:", &Reader::ShowMesh}, {"concmsh:", &Reader::MeshBoundary}, {"spc_ref:", &Reader::Spacing},
      {"spc_bnd:", &Reader::Spacing},  {"spc_inh:", &Reader::Spacing},      {"spc_lak:", &Reader::Spacing},
      {"spc_riv:", &Reader::Spacing},  {"spc_src:", &Reader::Spacing},      {"spc_thn:", &Reader::Spacing},
      {"spc_wel:", &Reader::Spacing},
  };
  return table;
}


void Reader::Refuse(const std::string& reason) {
  refused_ = true;
  report_ += file_.string() + ", line " + NumToText(lineNumber_) + ": " + reason + ": \"" + std::string(line_) + "\"\n";
}

std::string Reader::Name(int first, bool& disabled) const {
  std::string name;
  for (int i = first; i < n_; ++i) {
    if (W(i) == "Disable" || W(i) == "disable") {
      disabled = true;
    } else {
      if (!name.empty()) name += ' ';
      name += W(i);
    }
  }
  return name;
}

int Reader::Create(int typeId) {
  modEditElements::CreateElement(st, typeId);
  int index = -1;
  ForElementArray(st.model, typeId, [&](auto& array) { index = array.Count() - 1; });
  return index;
}

void Reader::Run() {
  while (Next()) {
    try {
      // "End" stops the reading there, and nothing is refreshed.
      if (!ReadLine()) return;
    } catch (const modReadInput::NonFiniteNumberError& e) {
      Refuse("\"" + e.word() + "\" is not a finite number");
    } catch (const std::exception&) {
      Refuse("the line cannot be used");
    }
  }
  if (lines_.cutBlockLine > 0) {
    refused_ = true;
    report_ += file_.string() + ", line " + NumToText(lines_.LineCount()) +
               ": the file ends inside the block that begins at line " + NumToText(lines_.cutBlockLine) + ": \"" +
               lines_.cutBlockText + "\"\n";
  }
  RedrawMap(st, "ReadTransportFile", 0);
  UpdateObjectTree(st, 0);
  if (st.windows.graphicsWindow != nullptr) st.windows.graphicsWindow->ResetButtons();
}

bool Reader::ReadLine() {
  if (n_ == 0) return true;
  // The first word, looked at several times: a line of words always has it.
  const std::string_view first = words_[0];
  if (first == "rem") return true;
  if (first == "*") {
    if (n_ == 1) return true;
    if (W(1) == "KRVN" || W(1) == "QFW") {
      const auto tag = Tags().find(W(2));
      if (tag != Tags().end()) Handle(tag->second);
      return true;
    }
    std::string joined;
    for (int i = 0; i < n_; ++i) {
      if (i > 0) joined += ' ';
      joined += W(i);
    }
    if (joined == "* " + std::string(67, '*') || joined.rfind("* Input File Created by ", 0) == 0) return true;
    // A disabled additional command comes back as a command whose text is the whole line.
    modAdditionalCommands::AddCommand(st, std::string(line_), placement_);
    return true;
  }
  if (first == "End" || first == "EndInput") return false;
  // Earlier saves wrote a start face whose first x is negative with the keyword run into it.
  static constexpr std::string_view kFace = "StreamlineStartFace";
  if (first.size() > kFace.size() && first.substr(0, kFace.size()) == kFace && first[kFace.size()] == '-') {
    words_.insert(words_.begin() + 1, first.substr(kFace.size()));
    words_[0] = kFace;
    ++n_;
  }
  // The lines come in runs of one keyword: the handler of the last one is kept.
  const std::string_view keywordWord = words_[0];
  if (keywordWord != lastKeyword_) {
    const auto keyword = Keywords().find(keywordWord);
    if (keyword == Keywords().end()) {
      modAdditionalCommands::AddCommand(st, std::string(line_), placement_);
      return true;
    }
    lastKeyword_ = keywordWord;
    lastHandler_ = keyword->second;
  }
  Handle(lastHandler_);
  return true;
}

void Reader::Handle(Handler handler) {
  lines_.blockLine = lineNumber_;
  lines_.blockText = line_;
  (this->*handler)();
  lines_.blockLine = 0;
}

// ---- settings ----

void Reader::InitialConditions() {
  TransportSettings& s = st.model.Transport.Settings;
  s.ImportInitialConditions = true;
  s.InitialConditionsFile = (file_.parent_path() / "InitialConcs.csv").string();
}

void Reader::TransportParams() {
  if (n_ != 3) return Refuse("\"TransportParams\" takes a method and a time step");
  static const std::unordered_map<std::string_view, int> kMethods = {
      {"RandomWalk", TransportMethod::RandomWalk}, {"Streamline", TransportMethod::Streamline},
      {"MMOC", TransportMethod::MMOC},             {"MOC", TransportMethod::MOC},
      {"Eulerian", TransportMethod::Eulerian},     {"Analytic", TransportMethod::Analytical},
      {"Analytical", TransportMethod::Analytical}};
  const auto method = kMethods.find(W(1));
  TransportSettings& s = st.model.Transport.Settings;
  s.TransportMethod = method != kMethods.end() ? method->second : TransportMethod::None;
  s.TransportTimeStep = Num(W(2));
}

void Reader::AdvectionParams() {
  if (n_ != 4) return Refuse("\"AdvectionParams\" takes a step kind, a time step and a space step");
  TransportSettings& s = st.model.Transport.Settings;
  if (W(1) == "Variable") s.AdvectionStepKind = 0;
  if (W(1) == "Constant") s.AdvectionStepKind = 1;
  if (W(1) == "ConstantSpace" || W(1) == "ConstantSpaceStep") s.AdvectionStepKind = 2;
  s.AdvectionTimeStep = Num(W(2));
  s.AdvectionSpaceStep = Num(W(3));
}

void Reader::DispersionParams() {
  if (n_ < 2) return Refuse("\"DispersionParams\" takes a method and up to three dispersivities");
  const int last = std::min(n_, 5);
  for (int i = 2; i < last; ++i) {
    if (!IsNumber(W(i))) return Refuse("a dispersivity is not a number");
  }
  TransportSettings& s = st.model.Transport.Settings;
  if (W(1) == "Eulerian") s.DispersionMethod = 0;
  if (W(1) == "Lagrangian") s.DispersionMethod = 1;
  if (W(1) == "Analytic" || W(1) == "Analytical") s.DispersionMethod = 2;
  for (int i = 2; i < last; ++i) s.Dispersivity[static_cast<std::size_t>(i - 2)] = Num(W(i));
}

void Reader::TemporalWeight() {
  if (n_ != 2) return Refuse("\"TemporalWeight\" takes one value");
  st.model.Transport.Settings.TemporalWeight = Num(W(1));
}

void Reader::UpstreamWeight() {
  if (n_ != 2) return Refuse("\"UpstreamWeight\" takes one value");
  st.model.Transport.Settings.UpstreamWeight = Num(W(1));
}

void Reader::OutputTimes() {
  TransportSettings& s = st.model.Transport.Settings;
  if (n_ == 2) s.TransportWriteInterval = LeadingNumber(W(1));
  std::vector<double> times;
  while (NextBlockLine()) {
    if (n_ != 1) {
      Refuse("an output time line holds one time");
      continue;
    }
    if (times.size() >= 32767) {
      Refuse("too many output times");
      continue;
    }
    times.push_back(Num(W(0)));
  }
  s.TransportOutputTimeCount = static_cast<int>(times.size());
  times.push_back(0.0);  // the spare entry
  s.TransportOutputTimes = std::move(times);
}

void Reader::ConcentGrid() {
  if (n_ != 6) return Refuse("\"ConcentGrid\" takes north, south, east, west and a resolution");
  for (int i = 1; i < 6; ++i) {
    if (!IsNumber(W(i))) return Refuse("a grid value is not a number");
  }
  int resolution = 0;
  if (!ToInteger(Num(W(5)), resolution)) return Refuse("the grid resolution is out of range");
  GridFrame& grid = st.model.Transport.Grid;
  grid.window = {Num(W(1)), Num(W(3)), Num(W(4)), Num(W(2))};
  grid.resolution = resolution;
  st.model.Transport.Settings.TransportDiscretisation = TransportDiscretisation::Grid;
}

void Reader::GridFile() {
  TransportStore& t = st.model.Transport;
  // Without the grid editor the grid the store holds stays the transport grid.
  if (st.windows.gridFiles != nullptr) {
    st.windows.gridFiles->ReadFDGrid(1, "none");
    if (!t.Grid.isValid) return Refuse("the transport grid file concgrid.fwg cannot be read");
  }
  t.Settings.TransportDiscretisation = TransportDiscretisation::Grid;
}

// The transport domain is the mesh, and ConcMesh.ftm of the model folder, when there is one,
// becomes the transport mesh. A model whose mesh boundary is drawn but not yet generated has
// no mesh file and keeps the mesh as its domain.
void Reader::MeshFile() {
  st.model.Transport.Settings.TransportDiscretisation = TransportDiscretisation::Mesh;
  const std::filesystem::path file = st.workspace.ModelDirectory / "ConcMesh.ftm";
  if (st.windows.meshFiles != nullptr && modFileManagement::FileExists(file))
    st.windows.meshFiles->ReadmeshFTM(modFileManagement::ResolveFileName(file), st.model.TransportMesh);
}

void Reader::Window() {
  if (n_ != 6) return Refuse("\"Window\" takes the centre, the cell size and the cell counts");
  int nx = 0;
  int ny = 0;
  if (!ToInteger(LeadingNumber(W(4)), nx) || !ToInteger(LeadingNumber(W(5)), ny)) {
    return Refuse("a cell count is out of range");
  }
  nx = std::max(16, nx);
  ny = std::max(16, ny);
  const double x = Num(W(1));
  const double y = Num(W(2));
  const double size = Num(W(3));
  TransportSettings& s = st.model.Transport.Settings;
  s.AnalyticWindow.north = RoundToCoordFormat(st, y + ny * size / 2.0);
  s.AnalyticWindow.south = RoundToCoordFormat(st, y - ny * size / 2.0);
  s.AnalyticWindow.east = RoundToCoordFormat(st, x + nx * size / 2.0);
  s.AnalyticWindow.west = RoundToCoordFormat(st, x - nx * size / 2.0);
  s.AnalyticResolution = std::max(nx, ny);
  s.TransportDiscretisation = TransportDiscretisation::AnalyticWindow;
}

void Reader::AnalyticalParams() {
  TransportSettings& s = st.model.Transport.Settings;
  int precision = s.AnalyticPrecision;
  if (n_ == 3 && (!IsNumber(W(2)) || !ToInteger(Num(W(2)), precision))) {
    return Refuse("the analytical precision is not a whole number");
  }
  s.AnalyticFlowKind = 0;
  if (n_ == 2 || n_ == 3) {
    if (W(1) == "NonUniform") s.AnalyticFlowKind = 1;
  }
  if (n_ == 3) s.AnalyticPrecision = precision;
}

// ---- lists ----

void Reader::SpeciesList() {
  TransportStore& t = st.model.Transport;
  while (NextBlockLine()) {
    if (n_ < 3) {
      Refuse("a species line holds a name and three numbers");
      continue;
    }
    if (!speciesListRead_) {
      speciesListRead_ = true;
      t.SpeciesCount = 0;
    }
    if (t.SpeciesCount >= TransportStore::kMaxSpecies) {
      RefuseWithMessage("Too Many Species in input file. Extra species will be ignored");
      continue;
    }
    // The writer marks a disabled species by the word "Disabled" between name and numbers.
    SpeciesRecord& sp = t.Species[static_cast<std::size_t>(t.SpeciesCount)];
    sp.Name.clear();
    sp.Disabled = false;
    for (int i = 0; i < n_ - 3; ++i) {
      std::string upper(W(i));
      std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
      if (upper.find("DISABLED") != std::string::npos) {
        sp.Disabled = true;
      } else {
        if (!sp.Name.empty()) sp.Name += ' ';
        sp.Name += W(i);
      }
    }
    sp.DiffusionCoeff = Num(W(n_ - 3));
    sp.DecayRate = Num(W(n_ - 2));
    sp.MolecularWeight = Num(W(n_ - 1));
    ++t.SpeciesCount;
  }
  for (SoilTypeRecord& soil : t.SoilTypes) {
    soil.Isotherms.resize(static_cast<std::size_t>(std::max(t.SpeciesCount, 1)) + 1);
  }
}

void Reader::BackgroundConcentrations() {
  TransportStore& t = st.model.Transport;
  int j = 0;
  while (NextBlockLine()) {
    if (j >= SpeciesCount()) {
      Refuse("more background concentrations than species");
      continue;
    }
    t.Species[static_cast<std::size_t>(j++)].BackgroundConc = Num(W(0));
  }
}

void Reader::SoilList() {
  TransportStore& t = st.model.Transport;
  while (NextBlockLine()) {
    if (n_ < 2) {
      Refuse("a soil line holds a name and a bulk density");
      continue;
    }
    if (!soilListRead_) {
      soilListRead_ = true;
      t.SoilTypes.Clear();
    }
    SoilTypeRecord& soil = t.SoilTypes[t.SoilTypes.Append()];
    for (int i = 0; i < n_ - 1; ++i) {
      if (i > 0) soil.Name += ' ';
      soil.Name += W(i);
    }
    soil.BulkDensity = Num(W(n_ - 1));
    soil.Isotherms.assign(static_cast<std::size_t>(std::max(t.SpeciesCount, 1)) + 1, SorptionIsotherm{});
  }
  placement_ = 3;
}

void Reader::SorptionIsotherms() {
  TransportStore& t = st.model.Transport;
  while (NextBlockLine()) {
    int soil = -1;
    int species = -1;
    if (n_ < 4 || !ToInteger(LeadingNumber(W(0)), soil) || !ToInteger(LeadingNumber(W(1)), species)) {
      Refuse("an isotherm line holds a soil, a species, a kind and its values");
      continue;
    }
    if (soil < 0 || soil >= t.SoilTypes.Count()) {
      RefuseWithMessage("Isotherm references non-existent soil type. Will not read.");
      continue;
    }
    if (species < 0 || species >= t.SpeciesCount) {
      RefuseWithMessage("Isotherm references non-existent contaminant species. Will not read.");
      continue;
    }
    SorptionIsotherm iso;
    if (W(2) == "Linear" && n_ == 4) {
      iso = {IsothermKind::Linear, Num(W(3)), 1.0, 0.0};
    } else if (W(2) == "Freundlich" && n_ == 5) {
      iso = {IsothermKind::Freundlich, Num(W(3)), Num(W(4)), 0.0};
    } else if (W(2) == "Langmuir" && n_ == 5) {
      iso = {IsothermKind::Langmuir, Num(W(3)), 1.0, Num(W(4))};
    } else {
      Refuse("an isotherm is \"Linear K\", \"Freundlich K n\" or \"Langmuir K capacity\"");
      continue;
    }
    std::vector<SorptionIsotherm>& list = t.SoilTypes[soil].Isotherms;
    if (list.size() <= static_cast<std::size_t>(species)) list.resize(static_cast<std::size_t>(species) + 1);
    list[static_cast<std::size_t>(species)] = iso;
  }
  placement_ = 3;
}

void Reader::CationExchange() {
  TransportStore& t = st.model.Transport;
  if (reactions_ >= TransportStore::kCationExchanges) {
    RefuseWithMessage("A model holds at most " + NumToText(TransportStore::kCationExchanges) +
                      " cation-exchange reactions. The extra reaction will be ignored");
    SkipBlock();
    return;
  }
  CationExchangeRecord& rx = t.CationExchanges[static_cast<std::size_t>(reactions_++)];
  if (n_ == 1) rx.Active = true;
  if (n_ >= 2 && (W(1) == "Disable" || W(1) == "Disabled")) rx.Active = false;
  rx.CationCount = 0;
  rx.Selectivity[0] = 0.0;
  if (!NextBlockLine()) return;
  int soil = -1;
  if (n_ == 3 && ToInteger(LeadingNumber(W(2)), soil)) {
    rx.CEC = Num(W(0));
    rx.AnionActivity = Num(W(1));
    rx.SoilType = soil;
  } else {
    Refuse("a cation-exchange reaction starts with its capacity, anion activity and soil type");
  }
  while (NextBlockLine()) {
    int cation = -1;
    int valence = 0;
    if (n_ != 3 || !ToInteger(Num(W(0)), cation) || !ToInteger(LeadingNumber(W(1)), valence)) {
      Refuse("a cation line holds a species, a valence and a selectivity");
      continue;
    }
    if (cation < 0 || cation >= SpeciesCount()) {
      Refuse("a cation is a species of the species list");
      continue;
    }
    if (rx.CationCount >= static_cast<int>(rx.Cations.size())) {
      Refuse("a reaction holds at most " + NumToText(static_cast<int>(rx.Cations.size())) + " cations");
      continue;
    }
    const auto k = static_cast<std::size_t>(rx.CationCount++);
    rx.Cations[k] = cation;
    rx.Valence[k] = valence;
    rx.Selectivity[k] = Num(W(2));
  }
}

// ---- zones and sources ----

void Reader::ReadRing(PolygonRecord& ring) {
  modGeometry::PolygonNodeAppender nodes(st, ring);
  while (NextBlockLine()) {
    if (n_ != 2) {
      Refuse("a node line holds x and y");
      continue;
    }
    nodes.Add(Num(W(0)), Num(W(1)));
  }
  nodes.Close();
}

void Reader::ReadZoneConcentrations(SpeciesValues& conc, SpeciesValues& sorbed, int maxWords,
                                    const std::string& surplus) {
  int j = 0;
  while (NextBlockLine()) {
    if (n_ > maxWords) {
      Refuse("a concentration line holds the concentration and the sorbed concentration");
      continue;
    }
    if (j >= SpeciesCount()) {
      RefuseWithMessage(surplus);
      continue;
    }
    conc[static_cast<std::size_t>(j)] = Num(W(0));
    if (n_ >= 2) sorbed[static_cast<std::size_t>(j)] = Num(W(1));
    ++j;
  }
}

void Reader::SourceZone() {
  const int index = Create(ElementType::SourceZone);
  SourceZoneRecord& zone = st.model.SourceZones[index];
  zone.SourceKind = W(0) == "SourceZone"             ? SourceZoneKind::ConstantSource
                    : W(0) == "ContaminatedRecharge" ? SourceZoneKind::ContaminatedRecharge
                                                     : SourceZoneKind::InitialConditions;
  zone.Name = Name(1, zone.Disabled);
  if (zone.Name.empty()) zone.Name = "Source Zone #" + NumToText(st.model.SourceZones.Count());
  Next();  // the start and end time lines
  Next();
  ReadRing(zone.Outline);
  ReadZoneConcentrations(zone.Conc, zone.Sorbed, 2, "more species than supposed to");
}

void Reader::EllSourceZone() {
  const int index = Create(ElementType::EllSourceZone);
  EllSourceZoneRecord& zone = st.model.EllSourceZones[index];
  const bool recharge = W(0) == "EllContaminatedRecharge";
  zone.Name = Name(1, zone.Disabled);
  if (zone.Name.empty()) zone.Name = "Ell. Source Zone #" + NumToText(st.model.EllSourceZones.Count());
  Next();  // the start time
  Next();  // the end time: 0 for initial conditions, 1E+99 for a source
  const bool initial = n_ == 1 && Num(W(0)) == 0.0;
  zone.SourceKind = recharge  ? SourceZoneKind::ContaminatedRecharge
                    : initial ? SourceZoneKind::InitialConditions
                              : SourceZoneKind::ConstantSource;
  if (!NextBlockLine()) return;
  if (n_ == 5) {
    EllipseRecord& e = zone.Ellipse;
    e.xc = RoundToCoordFormat(st, Num(W(0)));
    e.yc = RoundToCoordFormat(st, Num(W(1)));
    e.a = Num(W(2));
    e.b = Num(W(3));
    e.angle = Num(W(4)) * kPi / 180.0;
  } else {
    Refuse("an ellipse line holds the centre, the two semi-axes and the angle");
  }
  ReadZoneConcentrations(zone.Conc, zone.Sorbed, 2, "Elliptical source zone has more species than it is supposed to");
}

void Reader::ReadSourceValues(SpeciesValues& values, bool pdDecay, const std::string& surplus) {
  TransportStore& t = st.model.Transport;
  int j = 0;
  while (NextBlockLine()) {
    if (n_ > 1 && !(pdDecay && n_ <= 3)) {
      Refuse("a source line holds one value per species");
      continue;
    }
    if (j >= SpeciesCount()) {
      RefuseWithMessage(surplus);
      continue;
    }
    int daughter = j + 1;
    if (n_ == 3 && (!ToInteger(LeadingNumber(W(2)), daughter) || daughter < 0 || daughter >= SpeciesCount())) {
      Refuse("a daughter is a species of the species list");
      continue;
    }
    const auto k = static_cast<std::size_t>(j);
    values[k] = Num(W(0));
    if (n_ >= 2) {
      t.DaughterYield[k] = Num(W(1));
      t.DaughterSpecies[k] = daughter;
    }
    ++j;
  }
}

void Reader::PlaneSource() {
  const int index = Create(ElementType::PlaneSource);
  PlaneSourceRecord& src = st.model.PlaneSources[index];
  const bool plain = W(0) == "2DPlaneSource";
  src.PDDecay = W(0) == "PDDecaySolution" || W(0) == "PDDecayPlaneSource";
  src.SourceKind = plain ? PlaneSourceKind::ConstantConcentration : PlaneSourceKind::Pulse;
  src.ExtraValue = 0.0;
  src.Name = Name(1, src.Disabled);
  if (src.Name.empty()) src.Name = "Plane Source #" + NumToText(st.model.PlaneSources.Count());
  src.Segment.nDefined = 2.0;
  if (!NextBlockLine()) return Refuse("a plane source needs its end points and times");
  const bool timed = n_ == 6 || (!plain && n_ == 7);
  const bool untimed = n_ == 4 || (plain && n_ == 5);
  if (timed || untimed) {
    src.Segment.x = {Num(W(0)), Num(W(2))};
    src.Segment.y = {Num(W(1)), Num(W(3))};
    src.StartTime = timed ? Num(W(4)) : 0.0;
    src.EndTime = timed ? Num(W(5)) : kForever;
    if (n_ == 7) src.ExtraValue = Num(W(6));
    if (n_ == 5) src.ExtraValue = Num(W(4));
    if (n_ == 5 && src.ExtraValue != 0.0) {
      src.SourceKind = PlaneSourceKind::WithExtraValue;
    } else if (src.EndTime >= kForever) {
      // A release without end is a constant-concentration source.
      src.SourceKind = PlaneSourceKind::ConstantConcentration;
    }
  } else {
    Refuse("a plane source line holds the two end points, the start and the end time");
  }
  ReadSourceValues(src.Conc, src.PDDecay, "Analytical plane source zone has more species than exist");
}

void Reader::PointSource() {
  const int index = Create(ElementType::PointSource);
  PointSourceRecord& src = st.model.PointSources[index];
  const std::string_view keyword = W(0);
  src.PDDecay = keyword == "PDDecayPointSource";
  src.SourceKind = keyword == "2DConstantPointSource" ? PointSourceKind::Pulse : PointSourceKind::InstantaneousSpill;
  src.Name = Name(1, src.Disabled);
  if (src.Name.empty()) src.Name = "Point Source #" + NumToText(st.model.PointSources.Count());
  const bool bySpan = keyword == "2DPointSource" || keyword == "PDDecayPointSource";
  if (!NextBlockLine()) return Refuse("a point source needs its position and times");
  if (n_ >= 2 && n_ <= 5) {
    src.Position = {Num(W(0)), Num(W(1))};
    if (n_ >= 4) {
      src.StartTime = Num(W(2));
      src.EndTime = Num(W(3));
    } else {
      src.StartTime = 0.0;
      src.EndTime = src.SourceKind == PointSourceKind::Pulse ? kForever : 0.0;
    }
    // The writer gives a spill its start time as end; any other span is a release.
    if (bySpan && src.EndTime != src.StartTime) src.SourceKind = PointSourceKind::Pulse;
  } else {
    Refuse("a point source line holds x, y, the start and the end time");
  }
  ReadSourceValues(src.Mass, src.PDDecay, "Analytical source zone has more species than exist");
}

void Reader::SoilZone() {
  const int index = Create(ElementType::SoilZone);
  SoilZoneRecord& zone = st.model.SoilZones[index];
  zone.Name = Name(1, zone.Disabled);
  if (zone.Name.empty()) zone.Name = "SoilZone #" + NumToText(st.model.SoilZones.Count());
  if (!NextBlockLine()) return;
  int soil = 0;
  if (n_ == 1 && ToInteger(Num(W(0)), soil)) {
    if (soil < 0 || soil >= st.model.Transport.SoilTypes.Count()) {
      MsgBox(st, "Soil Zone (" + zone.Name + ") references non-existent soil type. Will now refer to soil zero");
      soil = 0;
    }
    zone.SoilType = soil;
  } else {
    Refuse("a soil zone starts with its soil type");
  }
  ReadRing(zone.Outline);
}

void Reader::EllSoilZone() {
  const int index = Create(ElementType::EllSoilZone);
  EllSoilZoneRecord& zone = st.model.EllSoilZones[index];
  zone.Name = Name(1, zone.Disabled);
  if (zone.Name.empty()) zone.Name = "Ell. Soil Zone #" + NumToText(st.model.EllSoilZones.Count());
  while (NextBlockLine()) {
    int soil = 0;
    if (n_ != 6 || !ToInteger(LeadingNumber(W(2)), soil)) {
      Refuse("an elliptical soil zone line holds the centre, the soil type, the semi-axes and the angle");
      continue;
    }
    if (soil < 0 || soil >= st.model.Transport.SoilTypes.Count()) {
      MsgBox(st, "Soil Zone (" + zone.Name + ") references non-existent soil type. Will now refer to soil zero");
      soil = 0;
    }
    EllipseRecord& e = zone.Ellipse;
    e.xc = RoundToCoordFormat(st, Num(W(0)));
    e.yc = RoundToCoordFormat(st, Num(W(1)));
    zone.SoilType = soil;
    e.a = Num(W(3));
    e.b = Num(W(4));
    e.angle = Num(W(5)) * kPi / 180.0;
  }
}

void Reader::StreamlineStartFace() {
  if (n_ != 6) return Refuse("a start face holds two end points and a particle count");
  for (int i = 1; i <= 4; ++i) {
    if (!IsNumber(W(i))) return Refuse("a start face coordinate is not a number");
  }
  ModelStore& m = st.model;
  const double x1 = Num(W(1)), y1 = Num(W(2)), x2 = Num(W(3)), y2 = Num(W(4));
  // Consecutive faces that meet are the segments of one front, as the writer wrote them; the
  // writer's tag line before each front ends the one before.
  if (lastFront_ >= 0 && lastFront_ < m.InjectionFronts.Count()) {
    PolylineRecord& front = m.InjectionFronts[lastFront_];
    const int last = HeldNodes(front) - 1;
    if (last >= 0 && Near(front.x[static_cast<std::size_t>(last)], RoundToCoordFormat(st, x1)) &&
        Near(front.y[static_cast<std::size_t>(last)], RoundToCoordFormat(st, y1))) {
      modGeometry::AddPolylineNode(st, front, x2, y2);
      return;
    }
  }
  lastFront_ = Create(ElementType::InjectionFront);
  if (lastFront_ < 0) return;
  PolylineRecord& front = m.InjectionFronts[lastFront_];
  front = PolylineRecord{};
  modGeometry::AddPolylineNode(st, front, x1, y1);
  modGeometry::AddPolylineNode(st, front, x2, y2);
}

void Reader::ConcObsPoints() {
  while (NextBlockLine()) {
    if (n_ != 2) {
      Refuse("a monitoring point line holds x and y");
      continue;
    }
    ConcObsPointRecord& point = st.model.ConcObsPoints[st.model.ConcObsPoints.Append()];
    point.X = Num(W(0));
    point.Y = Num(W(1));
  }
}

void Reader::ReadSinkConcentrations(SpeciesValues* conc) {
  int j = 0;
  for (;;) {
    // The usual line, one plain decimal word, is read as it is taken.
    double value = 0.0;
    int places = 0;
    const bool plain = lines_.NextPlainLine(1, &value, &places);
    if (!plain && !NextBlockLine()) break;
    if (n_ != 1) {
      Refuse("a sink concentration line holds one value");
      continue;
    }
    if (j >= SpeciesCount()) {
      Refuse("more sink concentrations than species");
      continue;
    }
    if (conc != nullptr) (*conc)[static_cast<std::size_t>(j)] = plain ? value : Num(W(0));
    ++j;
  }
}

// The sinks come in runs of blocks, each opened by its keyword alone on a line: the next such
// line is taken and its block read by the same handler, as the reading loop would take the line
// and hand it to the handler of its keyword, which the loop keeps for a run.
bool Reader::NextBlockOfRun(std::string_view keyword) {
  if (!lines_.NextPlainKeywordLine(keyword, 0, nullptr, nullptr)) return false;
  lines_.blockLine = lineNumber_;
  lines_.blockText = line_;
  return true;
}

void Reader::PointSourceSink() {
  do {
    PointSink();
  } while (NextBlockOfRun("PointSourceSink"));
}

void Reader::LinearSourceSink() {
  do {
    LineSink();
  } while (NextBlockOfRun("LinearSourceSink"));
}

void Reader::PointSink() {
  double values[3];
  int places[3];
  const bool plain = lines_.NextPlainLine(3, values, places);
  if (!plain) Next();
  SpeciesValues* target = nullptr;
  if (n_ == 3) {
    const double x = plain ? values[0] : Num(W(0)), y = plain ? values[1] : Num(W(1)),
                 r = plain ? values[2] : Num(W(2));
    // The sink belongs to the last well within its radius and a tenth.
    ElementArray<WellRecord>& wells = st.model.Wells;
    wellIndex_.Update(wells);
    int last = -1;
    wellIndex_.ForWellsNear(x, y, r + 0.1, [&](int i) {
      // The sinks mostly follow the wells' order: the record of a well a few places on, far in
      // the memory of a million wells, is fetched for a sink ahead.
      wells.Prefetch(i + modReadInput::kWellsAhead);
      const double dx = wells[i].X - x, dy = wells[i].Y - y;
      if (dx * dx + dy * dy < (r + 0.1) * (r + 0.1)) last = std::max(last, i);
    });
    if (last >= 0) target = &wells[last].Conc;
  } else {
    Refuse("a point sink holds x, y and the radius");
  }
  if (n_ == 0 || W(0).find('&') == std::string::npos) SkipBlock();
  ReadSinkConcentrations(target);
}

void Reader::LineSink() {
  double values[4];
  int places[4];
  const bool plain = lines_.NextPlainLine(4, values, places);
  if (!plain && !NextBlockLine()) return Refuse("a line sink needs its end points");
  SpeciesValues* target = nullptr;
  if (n_ == 4) {
    // The flow element the writer wrote the segment for: a river, a lake shore or a
    // horizontal well, in the writer's order.
    if (!segments_) segments_.emplace(st.model);
    if (!plain) {
      for (int i = 0; i < 4; ++i) values[i] = Num(W(i));
    }
    target = segments_->Find(values[0], values[1], values[2], values[3]);
  } else {
    Refuse("a line sink holds its two end points");
  }
  SkipBlock();
  ReadSinkConcentrations(target);
}

// ---- tags ----

// The faces after this tag begin a front of their own.
void Reader::InjectionFrontStart() { lastFront_ = -1; }

void Reader::ShowMesh() {
  if (n_ != 4) return Refuse("\"showmsh:\" takes True or False");
  bool show = false;
  if (W(3) == "True") {
    show = true;
  } else if (W(3) == "False") {
    show = false;
  } else if (IsNumber(W(3))) {
    show = Num(W(3)) != 0.0;
  } else {
    return Refuse("\"showmsh:\" takes True or False");
  }
  st.view.ShowTransportMesh = show;
}

void Reader::MeshBoundary() {
  MeshGenerationSettings& mesh = st.model.Transport.Mesh;
  if (n_ < 4 || W(3).find('&') != std::string::npos) return;
  modGeometry::PolygonNodeAppender boundary(st, mesh.Boundary);
  while (true) {
    if (!Next()) {
      Refuse("the transport mesh boundary ends without its closing line");
      break;
    }
    const bool tag = n_ >= 3 && W(0) == "*" && (W(1) == "KRVN" || W(1) == "QFW") && W(2) == "concmsh:";
    if (!tag) {
      Refuse("the transport mesh boundary ends without its closing line");
      Unread();
      break;
    }
    if (n_ >= 4 && W(3).find('&') != std::string::npos) break;
    if (n_ != 5) {
      Refuse("a mesh boundary node holds x and y");
      continue;
    }
    boundary.Add(Num(W(3)), Num(W(4)));
  }
  boundary.Close();
  mesh.BoundaryDefined = true;
}

void Reader::Spacing() {
  if (n_ != 4 || !IsNumber(W(3))) return Refuse("a spacing tag takes one number");
  MeshGenerationSettings& mesh = st.model.Transport.Mesh;
  const double v = Num(W(3));
  const std::string_view tag = W(2);
  if (tag == "spc_ref:") mesh.ReferenceSpacing = v;
  if (tag == "spc_bnd:") mesh.DomainSpacing = v;
  if (tag == "spc_inh:") mesh.InhomSpacing = v;
  if (tag == "spc_lak:") mesh.LakeSpacing = v;
  if (tag == "spc_riv:") mesh.RiverSpacing = v;
  if (tag == "spc_thn:") mesh.ThinInhomSpacing = v;
  if (tag == "spc_wel:") mesh.WellSpacing = v;
  if (tag == "spc_src:") {
    mesh.UseSourceSpacing = !(v < 0.0);
    mesh.SourceSpacing = v < 0.0 ? -v : v;
  }
}

}  // namespace

bool ReadTransportFile(ModelState& st, const std::filesystem::path& file, std::string& message,
                       modReadInput::WellIndex* wells) {
  message.clear();
  const std::filesystem::path path = modFileManagement::ResolveFileName(file);
  if (!modFileManagement::FileExists(path)) {
    message = "The transport input file " + file.string() + " does not exist.";
    return false;
  }
  modReadInput::FileText text;
  if (!modReadInput::ReadTextFile(path, text)) {
    message = "The transport input file " + file.string() + " cannot be read.";
    return false;
  }
  Reader reader(st, path, std::move(text), wells);
  reader.Run();
  message = reader.Report();
  return !reader.Refused();
}

}  // namespace korvane::modTransportInput
