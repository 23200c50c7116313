// The observation files: the keyword observations file (head, base-flow, gradient and
// lake-flux observations and boreholes, one keyword a line) and the plain head file of
// "x y head [name]" lines, which falls back to the keyword form when it is not plain.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <string>
#include <string_view>

#include "common/messages.h"
#include "common/modCommonFunctions.h"
#include "common/modCreateInputNumbers.h"
#include "common/modFileManagement.h"
#include "formats/bytemark.h"
#include "model/windowcalls.h"
#include "modelfile/modReadInput.h"
#include "platform/vbruntime.h"

namespace korvane::modReadInput {

namespace fs = std::filesystem;
using modCreateInput::IsNumeric;

namespace {

// The lines of a text file without their line ends.
std::vector<std::string> FileLines(const fs::path& path) {
  std::vector<std::string> lines;
  std::ifstream in(modFileManagement::ResolveFileName(path), std::ios::binary);
  tovel::SkipByteOrderMark(in);
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

// A name of the words from `first` on, joined by single blanks; no further word gives the empty
// name. The writers put one blank between the value and the name, and files of earlier saves
// that held the name after two blanks read to the same words.
std::string NameFrom(const std::vector<std::string>& words, int n, int first) {
  std::string name;
  for (int i = first; i < n; ++i) {
    if (i > first) name += ' ';
    name += words[static_cast<std::size_t>(i)];
  }
  return name;
}

// "True", "False" or a number (true when not 0); false for any other word.
bool ReadFlag(const std::string& word, bool& flag) {
  if (word == "True" || word == "False") {
    flag = word == "True";
    return true;
  }
  if (!IsNumeric(word)) return false;
  flag = Num(word) != 0.0;
  return true;
}

// The counts of the four observation lists, so that a rejected file takes back what it added.
struct ObservationCounts {
  explicit ObservationCounts(const ModelStore& m)
      : heads(m.HeadObservations.Count()),
        baseFlows(m.BaseFlowObservations.Count()),
        gradients(m.GradientObservations.Count()),
        lakeFluxes(m.LakeObservations.Count()) {}
  void Restore(ModelStore& m) const {
    Truncate(m.HeadObservations, heads);
    Truncate(m.BaseFlowObservations, baseFlows);
    Truncate(m.GradientObservations, gradients);
    Truncate(m.LakeObservations, lakeFluxes);
  }
  template <class Record>
  static void Truncate(ElementArray<Record>& list, int count) {
    while (list.Count() > count) list.Remove(list.Count() - 1);
  }
  int heads, baseFlows, gradients, lakeFluxes;
};

// The keyword file, line by line, with the borehole tag that carries between lines.
class ObservationFileReader {
 public:
  ObservationFileReader(ModelState& st, const fs::path& path) : st_(st), lines_(FileLines(path)) {}

  // False at the first line that rejects the file.
  bool Read();

 private:
  // Takes the next line and cuts it into words; false at the end of the file.
  bool Next() {
    if (next_ >= lines_.size()) return false;
    n_ = modFileManagement::TokenizeLine(lines_[next_++], ' ', w_);
    return true;
  }
  bool Numeric(int first, int count) const {
    for (int i = first; i < first + count; ++i) {
      if (!IsNumeric(w_[static_cast<std::size_t>(i)])) return false;
    }
    return true;
  }
  // A line that starts one of the file's records: where reading goes on after a bad borehole.
  bool StartsRecord() const {
    static const char* const kKeywords[] = {"HeadObs", "BaseflowObs", "GradientObs", "LakeFluxObs", "Borehole"};
    if (n_ == 0) return false;
    if (n_ >= 3 && w_[0] == "*" && w_[1] == "KRVN" && w_[2] == "borehl_:") return true;
    return std::any_of(std::begin(kKeywords), std::end(kKeywords), [&](const char* k) { return w_[0] == k; });
  }
  bool ReadObservation();
  // The block after a "Borehole" line; false, with the borehole left out, when a line of it is
  // not of the block's form.
  bool ReadBorehole(BoreholeRecord& hole);
  // Passes over the lines of a bad borehole block, whose first line follows the "Borehole" line
  // at blockStart, up to the next line that starts a record.
  void SkipBorehole(std::size_t blockStart);

  ModelState& st_;
  const std::vector<std::string> lines_;
  std::size_t next_ = 0;
  std::vector<std::string> w_;
  int n_ = 0;
  bool fromSurface_ = false;
  double surface_ = 0.0;
};

bool ObservationFileReader::Read() {
  while (Next()) {
    // Empty lines are passed over: one of them must not cost the whole file.
    if (n_ == 0) continue;
    if (n_ == 5 && w_[0] == "*" && w_[1] == "KRVN" && w_[2] == "borehl_:") {
      bool flag = false;
      // A tag whose flag is neither a Boolean nor a number is passed over.
      if (ReadFlag(w_[3], flag)) {
        fromSurface_ = flag;
        surface_ = Num(w_[4]);
      }
      continue;
    }
    // A borehole's line is its keyword and its name, which may be one word or none.
    if (w_[0] == "Borehole") {
      BoreholeRecord hole;
      hole.Name = NameFrom(w_, n_, 1);
      const std::size_t blockStart = next_;
      if (ReadBorehole(hole)) {
        st_.model.Boreholes[st_.model.Boreholes.Append()] = std::move(hole);
      } else {
        SkipBorehole(blockStart);
      }
      continue;
    }
    if (n_ < 3 || !ReadObservation()) return false;
  }
  return true;
}

bool ObservationFileReader::ReadObservation() {
  ModelStore& m = st_.model;
  const std::string& key = w_[0];
  const bool flux = key == "BaseflowObs" || key == "LakeFluxObs";
  if (key == "HeadObs" || flux) {
    if (n_ < 4) return true;
    if (!Numeric(1, 3)) return false;
    const double x = Num(w_[1]), y = Num(w_[2]), value = Num(w_[3]);
    const std::string name = NameFrom(w_, n_, 4);
    if (key == "HeadObs") {
      m.HeadObservations[m.HeadObservations.Append()] = {x, y, value, 0.0, name};
    } else if (key == "BaseflowObs") {
      m.BaseFlowObservations[m.BaseFlowObservations.Append()] = {x, y, value, 0, 0, name};
    } else {
      m.LakeObservations[m.LakeObservations.Append()] = {x, y, 0, value, name};
    }
  } else if (key == "GradientObs") {
    if (n_ < 5) return true;
    if (!Numeric(1, 4)) return false;
    m.GradientObservations[m.GradientObservations.Append()] = {
        Num(w_[1]), Num(w_[2]), Num(w_[3]), Num(w_[4]) / 180.0 * kPi, NameFrom(w_, n_, 5)};
  }
  return true;
}

bool ObservationFileReader::ReadBorehole(BoreholeRecord& hole) {
  // A line that starts a record ends a block cut short.
  if (!Next() || StartsRecord() || n_ != 3) return false;
  const double levels = Num(w_[2]);
  // The level count is a whole number of the file's 16-bit range.
  if (!IsNumeric(w_[2]) || levels < 0.0 || levels > 32767.0 || levels != static_cast<int>(levels)) return false;
  hole.X = Num(w_[0]);
  hole.Y = Num(w_[1]);
  hole.StratumCount = static_cast<int>(levels);
  if (!Next() || StartsRecord()) return false;  // the writer's first "&"
  hole.SurfaceElevation = surface_;
  hole.MeasuredFromSurface = fromSurface_;
  const double offset = fromSurface_ ? surface_ : 0.0;
  for (int j = 0; j < hole.StratumCount; ++j) {
    // The writer leaves out the formation name of a level without one: five words.
    if (!Next() || StartsRecord() || n_ < 5) return false;
    hole.Conductivity.push_back(Num(w_[0]));
    hole.VertConductivity.push_back(Num(w_[1]));
    hole.Porosity.push_back(Num(w_[2]));
    hole.Thickness.push_back(Num(w_[3]));
    hole.StratumBottom.push_back(Num(w_[4]) - offset);
    hole.FormationName.push_back(NameFrom(w_, n_, 5));
  }
  // The closing "&"; a line of another kind is left for the main loop.
  if (Next() && (n_ == 0 || w_[0].find('&') == std::string::npos)) --next_;
  return true;
}

void ObservationFileReader::SkipBorehole(std::size_t blockStart) {
  // The line that ended the block may itself start the next record; the "Borehole" line itself
  // is never read again, or a block that fails at once would be read for ever.
  if (next_ > blockStart) --next_;
  while (Next()) {
    if (StartsRecord()) {
      --next_;
      return;
    }
  }
}

void RefreshObservations(const ModelState& st) {
  for (int type : {ElementType::HeadObs, ElementType::BaseFlowObs, ElementType::GradientObs, ElementType::LakeObs}) {
    UpdateObjectTree(st, type);
  }
  RedrawMap(st, "ReadObservationFile", 0);
}

// The file's name ends in "csv": its words are cut at commas.
char DelimiterOf(const fs::path& path) {
  std::string name = path.filename().string();
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  return name.size() >= 3 && name.compare(name.size() - 3, 3, "csv") == 0 ? ',' : ' ';
}

}  // namespace

bool ReadObservationFile(ModelState& st, const fs::path& path) {
  if (!modFileManagement::FileExists(path)) {
    MsgBox(st, path.string() + " does not exist.");
    RefreshObservations(st);
    return false;
  }
  const ObservationCounts before(st.model);
  ObservationFileReader reader(st, path);
  bool read = false;
  try {
    read = reader.Read();
  } catch (const NonFiniteNumberError&) {
    // A borehole's value that is no finite number is a malformed line as any other.
  }
  if (!read) {
    MsgBox(st, "Observation file (" + path.string() +
                   ") incorrectly formatted-should be either space delimited: {X Y Head [Name]} or in .kwo format "
                   "specified within " +
                   st.AppTitle + " manual.");
    // The boreholes read before the bad line stay.
    before.Restore(st.model);
    return false;
  }
  RefreshObservations(st);
  return true;
}

void ReadObsFile(ModelState& st, const fs::path& path, bool ask) {
  ModelStore& m = st.model;
  const auto refresh = [&] {
    UpdateObjectTree(st, ElementType::HeadObs);
    RedrawMap(st, "REadObsFile", 0);
  };
  if (!modFileManagement::FileExists(path)) {
    MsgBox(st, path.string() + " does not exist.");
    refresh();
    return;
  }
  if (ask && m.HeadObservations.Count() > 0) {
    const platform::Answer answer =
        MsgBox(st, "Do you wish to overwrite the existing set of observations? (Select no to append)",
               platform::mb::YesNoCancel + platform::mb::Question);
    if (answer == platform::Answer::Cancel) return;
    if (answer == platform::Answer::Yes) {
      m.HeadObservations.Clear();
      m.BaseFlowObservations.Clear();
      m.GradientObservations.Clear();
      m.LakeObservations.Clear();
    }
  }
  const char delimiter = DelimiterOf(path);
  const int before = m.HeadObservations.Count();
  std::vector<std::string> w;
  int lineNumber = 0;
  for (const std::string& line : FileLines(path)) {
    ++lineNumber;
    const int n = modFileManagement::TokenizeLine(line, delimiter, w);
    // Empty lines are passed over in this form too: the keyword form would pass over every
    // plain line and lose the file.
    if (n == 0) continue;
    const auto numeric = [&](int i) { return IsNumeric(w[static_cast<std::size_t>(i)]); };
    const auto nonFinite = [&](int i) { return modCreateInput::NonFiniteNumber(w[static_cast<std::size_t>(i)]); };
    if (n >= 3 && (nonFinite(0) || nonFinite(1) || nonFinite(2)) && (numeric(0) || nonFinite(0)) &&
        (numeric(1) || nonFinite(1)) && (numeric(2) || nonFinite(2))) {
      // A plain line whose position or head is NaN or infinite: the keyword form would pass
      // over it without a word.
      ObservationCounts::Truncate(m.HeadObservations, before);
      MsgBox(st, "Observation file (" + path.string() + ") line " + std::to_string(lineNumber) +
                     " holds a value that is not a finite number (NaN or infinite); no observation of the file was "
                     "read.");
      return;
    }
    if (n < 3 || !numeric(0) || !numeric(1) || !numeric(2)) {
      ObservationCounts::Truncate(m.HeadObservations, before);
      ReadObservationFile(st, path);
      return;
    }
    m.HeadObservations[m.HeadObservations.Append()] = {Num(w[0]), Num(w[1]), Num(w[2]), 0.0, NameFrom(w, n, 3)};
  }
  refresh();
}

}  // namespace korvane::modReadInput
