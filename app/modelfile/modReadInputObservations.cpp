// The observation files beside the model file: the observations file (every kind of
// observation and the boreholes, one keyword a line) and the plain head file.
#include <algorithm>
#include <fstream>

#include "common/messages.h"
#include "common/modCommonFunctions.h"
#include "common/modCreateInputNumbers.h"
#include "common/modFileManagement.h"
#include "modelfile/modReadInput.h"
#include "platform/vbruntime.h"

namespace korvane::modReadInput {

namespace fs = std::filesystem;

namespace {

// The words of a line from `first` on, joined by single blanks.
std::string Rest(const std::vector<std::string>& words, int n, int first) {
  // The bound is n, not the size of the vector. When first is not below n the text is empty, which
  // is how an observation without a name ends up with an empty one.
  std::string text;
  for (int i = first; i < n; ++i) text += (i > first ? " " : "") + words[static_cast<std::size_t>(i)];
  return text;
}

// A word of the number form that TextToNum reads: a sign, digits with one optional point and
// an optional exponent.
bool IsNumber(const std::string& word) {
  std::size_t i = 0;
  // Moves i past a run of digits and returns its length, so zero means that no digit stood there.
  const auto digits = [&] {
    const std::size_t from = i;
    while (i < word.size() && word[i] >= '0' && word[i] <= '9') ++i;
    return i - from;
  };
  if (i < word.size() && (word[i] == '+' || word[i] == '-')) ++i;
  // Digits on both sides of the point are counted together: "5." and ".5" pass, while "." and "-"
  // fail for want of a digit.
  std::size_t mantissa = digits();
  if (i < word.size() && word[i] == '.') {
    ++i;
    mantissa += digits();
  }
  if (mantissa == 0) return false;
  if (i < word.size() && (word[i] == 'e' || word[i] == 'E')) {
    ++i;
    if (i < word.size() && (word[i] == '+' || word[i] == '-')) ++i;
    // An exponent mark needs digits after it, so "3e" and "3e+" are refused.
    if (digits() == 0) return false;
  }
  // The whole word must be used up: "12a" stops at 2 of 3 characters and is no number.
  return i == word.size();
}

// The lines of a text file without their line ends.
std::vector<std::string> FileLines(const fs::path& path) {
  std::vector<std::string> lines;
  // A file that cannot be opened gives an empty list, as the first getline fails.
  std::ifstream in(modFileManagement::ResolveFileName(path), std::ios::binary);
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

// The values of a "borehl_:" line, held until the next "Borehole" line uses them. The flag seen
// tells given values from the defaults.
struct BoreholeTag {
  bool seen = false;
  bool fromSurface = false;
  double surface = 0.0;
};

// A borehole block from its "Borehole" line: the point and level count, "&", one line per
// level, "&". False when the block is cut short or malformed.
bool ReadBorehole(ModelState& st, const std::vector<std::string>& lines, std::size_t& next,
                  const std::string& name, const BoreholeTag& tag) {
  std::vector<std::string> w;
  // Fetches the next line that has words, skipping blank ones; false at the end of the file. It
  // advances the caller's index, so ReadObservationFile goes on after the block.
  const auto take = [&](int& n) {
    while (next < lines.size()) {
      n = modFileManagement::TokenizeLine(lines[next++], ' ', w);
      if (n > 0) return true;
    }
    return false;
  };
  int n = 0;
  if (!take(n) || n != 3 || !IsNumber(w[0]) || !IsNumber(w[1]) || !IsNumber(w[2])) return false;
  BoreholeRecord hole;
  hole.Name = name;
  hole.X = Num(w[0]);
  hole.Y = Num(w[1]);
  const double levels = Num(w[2]);
  // The range is checked before the cast, which keeps the conversion within int. The comparison
  // then refuses fractions: 2.5 casts to 2 and differs.
  if (levels < 0 || levels > 10000 || levels != static_cast<int>(levels)) return false;
  hole.LevelCount = static_cast<int>(levels);
  hole.DepthsFromSurface = tag.seen && tag.fromSurface;
  hole.SurfaceElevation = tag.seen ? tag.surface : 0.0;
  if (!take(n) || w[0] != "&") return false;
  for (int i = 0; i < hole.LevelCount; ++i) {
    // The word count must be tested first, since the check of the five numbers runs to w.begin() +
    // 5.
    if (!take(n) || n < 5 || !std::all_of(w.begin(), w.begin() + 5, IsNumber)) return false;
    hole.Conductivity.push_back(Num(w[0]));
    hole.VerticalConductivity.push_back(Num(w[1]));
    hole.Porosity.push_back(Num(w[2]));
    hole.Thickness.push_back(Num(w[3]));
    // With depths from the surface, the elevation is taken off: surface 100 and a word of 85 store
    // -15. Otherwise the word is stored as it is.
    hole.Depths.push_back(Num(w[4]) - (hole.DepthsFromSurface ? hole.SurfaceElevation : 0.0));
    hole.FormationNames.push_back(Rest(w, n, 5));
  }
  if (!take(n) || w[0] != "&") return false;
  // The record joins the model only after the closing "&", so a block that is cut short leaves no
  // partial borehole.
  const int index = st.model.Boreholes.Append();
  st.model.Boreholes[index] = std::move(hole);
  return true;
}

// One observation line of the observations file; false for a line of another form.
bool ReadObservationLine(ModelState& st, const std::vector<std::string>& w, int n) {
  ModelStore& m = st.model;
  const std::string& key = w[0];
  // True when count words from first on exist and are numbers. The test against n comes first, so
  // no word beyond the line is looked at.
  const auto numbers = [&](int first, int count) {
    for (int i = first; i < first + count; ++i) {
      if (i >= n || !IsNumber(w[static_cast<std::size_t>(i)])) return false;
    }
    return true;
  };
  // A keyword with missing or bad numbers falls through to the plain form, which fails too because
  // its first word is not a number, and so the line is refused.
  if (key == "HeadObs" && numbers(1, 3)) {
    m.HeadObservations[m.HeadObservations.Append()] = {Num(w[1]), Num(w[2]), Num(w[3]), 0.0, Rest(w, n, 4)};
  } else if (key == "BaseflowObs" && numbers(1, 3)) {
    m.BaseFlowObservations[m.BaseFlowObservations.Append()] = {Num(w[1]), Num(w[2]), Num(w[3]), Rest(w, n, 4)};
  } else if (key == "GradientObs" && numbers(1, 4)) {
    // The angle is given in degrees and stored in radians, so 180 becomes pi.
    m.GradientObservations[m.GradientObservations.Append()] = {Num(w[1]), Num(w[2]), Num(w[3]),
                                                               Num(w[4]) * kPi / 180.0, Rest(w, n, 5)};
  } else if (key == "LakeFluxObs" && numbers(1, 3)) {
    LakeObservationRecord& obs = m.LakeObservations[m.LakeObservations.Append()];
    obs.X = Num(w[1]);
    obs.Y = Num(w[2]);
    obs.Flux = Num(w[3]);
    obs.Name = Rest(w, n, 4);
  } else if (numbers(0, 3)) {
    // A line without a keyword, "x y head [name]", counts as a head observation; its name starts
    // one word earlier than in the keyword form.
    m.HeadObservations[m.HeadObservations.Append()] = {Num(w[0]), Num(w[1]), Num(w[2]), 0.0, Rest(w, n, 3)};
  } else {
    return false;
  }
  return true;
}

}  // namespace

// Appends what it reads to the model. A line of too few words ends the reading with success, while
// a malformed one ends it with a message and false; records appended before it stay.
bool ReadObservationFile(ModelState& st, const fs::path& path) {
  const std::vector<std::string> lines = FileLines(path);
  std::vector<std::string> w;
  BoreholeTag tag;
  for (std::size_t next = 0; next < lines.size();) {
    const int n = modFileManagement::TokenizeLine(lines[next++], ' ', w);
    // A borehole's line is its keyword and its name, which may be one word.
    if (n < 3 && !(n == 2 && w[0] == "Borehole")) break;
    bool good = true;
    // A tag line whose values do not fit is skipped and leaves the held tag as it was.
    if (w[0] == "*" && w[1] == "KRVN" && w[2] == "borehl_:") {
      if (n == 5 && (w[3] == "True" || w[3] == "False") && IsNumber(w[4])) {
        tag = {true, w[3] == "True", Num(w[4])};
      }
      continue;
    }
    if (w[0] == "Borehole") {
      good = ReadBorehole(st, lines, next, Rest(w, n, 1), tag);
      // A tag serves one borehole only; the next one without its own tag gets the defaults.
      tag = {};
    } else {
      good = ReadObservationLine(st, w, n);
    }
    if (!good) {
      MsgBox(st, "Observation file (" + path.string() +
                     ") incorrectly formatted-should be either space delimited: {X Y Head [Name]} or in .kwo format "
                     "specified within " +
                     st.AppTitle + " manual.");
      return false;
    }
  }
  return true;
}

void ReadObsFile(ModelState& st, const fs::path& path, bool ask) {
  if (!modFileManagement::FileExists(path)) {
    MsgBox(st, path.string() + " does not exist.");
    return;
  }
  ElementArray<ObservationRecord>& heads = st.model.HeadObservations;
  if (ask && heads.Count() > 0) {
    const platform::Answer answer =
        MsgBox(st, "Do you wish to overwrite the existing set of observations? (Select no to append)",
               platform::mb::YesNoCancel + platform::mb::Question);
    // Cancel leaves before anything changes and Yes empties the set; No falls through and appends,
    // as happens unasked when ask is false or the set is empty.
    if (answer == platform::Answer::Cancel) return;
    if (answer == platform::Answer::Yes) heads.Clear();
  }
  std::vector<std::string> w;
  for (std::string line : FileLines(path)) {
    // Commas count as blanks, so "10,20,5.5" gives three words. This also turns commas inside a
    // name into blanks.
    std::replace(line.begin(), line.end(), ',', ' ');
    const int n = modFileManagement::TokenizeLine(line, ' ', w);
    // Headings and blank lines are passed over and reading goes on, unlike in ReadObservationFile,
    // where a short line ends it.
    if (n < 3 || !IsNumber(w[0]) || !IsNumber(w[1]) || !IsNumber(w[2])) continue;
    heads[heads.Append()] = {Num(w[0]), Num(w[1]), Num(w[2]), 0.0, Rest(w, n, 3)};
  }
}

}  // namespace korvane::modReadInput
