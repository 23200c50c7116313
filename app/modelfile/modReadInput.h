// Reading a model file back into the model store. Every line is cut into words at blanks and
// classified: empty, "rem" and lone "*" lines are skipped, tag lines ("* KRVN <tag>") go to
// the tag handlers, other comment lines and unknown keywords are kept as additional commands,
// and keyword lines go to the handler of their first word; block handlers read the lines of
// their block themselves. The handlers are split by section and element family, each family
// listing its keywords in a table of its own; one dispatch table joins them.
#pragma once

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "model/modelstate.h"
#include "modelfile/modReadInputWellIndex.h"

namespace korvane::modReadInput {

// The bytes of a text file, read whole into memory that is not written before (a model of a
// million elements is a hundred megabytes), and a NUL byte after them.
struct FileText {
  std::unique_ptr<char[]> bytes;
  std::size_t size = 0;
};

// One read of a model file: its lines, the current line cut into words, and what carries from
// line to line.
class ModelFileReader {
 public:
  // The lines of the text, which the reader keeps; `file` names the file they come from (its
  // folder is the model's location).
  ModelFileReader(ModelState& state, std::string text, std::filesystem::path file);
  ModelFileReader(ModelState& state, FileText text, std::filesystem::path file);
  // The current line and the handler's block line view the text: the reader is not copied.
  ModelFileReader(const ModelFileReader&) = delete;
  ModelFileReader& operator=(const ModelFileReader&) = delete;
  // The lines of the file; none when it cannot be read.
  static ModelFileReader FromFile(ModelState& state, const std::filesystem::path& file);

  // Takes the next line of the file as the current line and cuts it into words; false at the
  // end of the file.
  bool NextLine();
  // A block handler's next line: false at the end of the file and at a line whose first word
  // contains "&" (which is taken). Empty lines are skipped.
  bool NextBlockLine();
  // The number of blocks from the current line on that open with the keyword, up to the first
  // line that is neither one of them nor a line of their blocks (empty, indented or "&"): how
  // many records a run of such blocks will add, for an array to make room for them at once.
  int BlocksAhead(std::string_view keyword) const;
  // The line ends ahead of the current line before the next "&" of the text: at least the lines
  // that a block handler's NextBlockLine will take, as every such line comes before its block's
  // end line, and mostly exactly those. A handler makes room for the block's nodes with it.
  int BlockLinesAhead() const;
  // Takes the next line, as NextLine would (the line, its words and number alike), when it is
  // `count` plain decimal words (see PlainDecimal) with blanks before, between and after them
  // and at most a carriage return before its line end; their values and the digits after their
  // points are given in `values` and `places`. False for any other line, which is then not
  // taken, and while a tag is unwrapped. Such a line is also what NextBlockLine takes: the
  // handlers of the usual lines of numbers read them in one pass, not cut and then read.
  static constexpr int kMaxPlainWords = 8;
  bool NextPlainLine(int count, double* values, int* places);
  // The same for a line that begins with the keyword and then holds `count` plain decimal words
  // as above, blanks before each (none: the keyword alone, blanks after it aside): the keyword is
  // its first word, and the values are those of the words after it. Lines that come in runs of
  // one keyword are read so in one pass.
  bool NextPlainKeywordLine(std::string_view keyword, int count, double* values, int* places);
  // Gives the current line back, so that the next NextLine takes it again.
  void UnreadLine();

  // The number of lines, and whether any holds a word.
  int LineCount() const;
  bool Blank() const;
  // True when the text ends with a line end, as every file this program writes does.
  bool EndsWithLineEnd() const { return endsWithLineEnd_; }
  // True when the file begins with the header this program writes: the banner line and the
  // creator tag.
  bool WrittenByThisProgram() const;

  // The keyword or tag line whose handler is reading (its number, 0 between lines, and its
  // text): the main loop sets it before it calls a handler.
  int blockLine = 0;
  std::string_view blockText;
  // Marks that the file ended inside the block being read; NextLine does so when the file
  // ends while a handler reads. The first such block is kept: its line (0 none) and text.
  void EndsInBlock();
  int cutBlockLine = 0;
  std::string cutBlockText;

  // The word of the last keyword line dispatched as listed, and its handler (null: the line is
  // skipped): the lines of a model come in runs of one keyword, dispatched without a look-up.
  std::string_view lastKeyword;
  void (*lastKeywordHandler)(ModelFileReader&) = nullptr;

  // While set, a line is taken only when it is a tag line of this tag word, and is seen
  // without its three tag words; any other line ends the file for the handler and is given
  // back to the main loop. Blocks that an engine must not see travel as such tag lines.
  std::string_view unwrapTag;

  ModelState& st;
  const std::filesystem::path file;
  std::string_view line;  // the current line, without its line end (a view of the text)
  std::vector<std::string_view> words;  // its words (views of the text), with two empty words after the last
  int n = 0;                            // the number of words
  int lineNumber = 0;              // 1-based number of the current line in the file

  std::string_view Word(int i) const { return words.at(static_cast<std::size_t>(i)); }

  // The decimals that the coordinate format shows (vb::PlanPicture), planned again only when the
  // format changes: a model's wells and nodes each ask for it.
  int CoordinateDecimals();

  // Additional commands are placed after the header (0) until the line "StartElements" or
  // the first gradient or reference-point line, after "StartElements" (1) from then on.
  int placement = 0;
  // A "hasrnge:" tag waiting for the next element that takes a calibration range.
  bool rangePending = false;
  double rangeLow = 0.0;
  double rangeHigh = 0.0;
  bool viewWindowSeen = false;
  bool viewWindowFiveWords = false;
  bool referenceSeen = false;
  bool transportSeen = false;
  // Between a particle-group tag and its "pgrpdon:" tag the particle lines belong to the group,
  // whose tag line is kept.
  bool particleGroupOpen = false;
  // An enabled group's particle lines end in "pgrpdon:"; a file that ends before it is cut.
  bool particleGroupAwaitsEnd = false;
  int particleGroupLine = 0;
  std::string particleGroupText;
  // The banner lines met, and whether the particle tracking section's separator was.
  int banners = 0;
  bool trackingSectionSeen = false;
  // The "ResistanceLake:" tag makes the next "Head" block a resistance-specified lake, with
  // the bed values of the "RLCond:", "RLThick:", "RLDepth:" and "RLLF:" tags.
  bool resistanceLake = false;
  double lakeBedConductivity = 0.0;
  double lakeBedThickness = 0.0;
  double lakeDepth = 0.0;
  double lakeLeakageFactor = 0.0;
  // The coefficient and integer parameter of a "rbfcoef:" tag, for a radial-basis block that
  // begins on the next line.
  int rbfShapeLine = 0;
  double rbfCoefficient = 0.0;
  int rbfAuxSetting = 0;
  // The porosity of a "porosty:" tag, for the next polygonal inhomogeneity; -1 once used.
  double pendingPorosity = 0.0;
  // Closed head-specified rivers that stay rivers ("closriv:"), by index.
  std::vector<int> closedRivers;
  // After a submodel's boundary, the number of its mesh-generation spacings read so far; -1
  // outside them.
  int femodelSpacing = -1;
  // The transect number of the last analysis face read; faces of one number form one transect.
  std::optional<double> lastFaceNumber;
  // The wells by position, for the lines that name a well by where it stands.
  WellIndex wellIndex;
  // The report of malformed lines, shown to the user after reading.
  bool hasUnrecognized = false;
  std::string unrecognized;

 private:
  // The line of the text that begins at `start`, without its line end.
  std::string_view LineFrom(std::size_t start) const;
  // NextPlainLine, after the keyword when one is given.
  bool TakePlainLine(std::string_view keyword, int count, double* values, int* places);

  // The lines are taken from the text as they are read: no table of them is made. The text is
  // one of the two texts the reader holds, either followed by a NUL byte.
  std::string textString_;
  FileText textFile_;
  std::string_view text_;
  // The coordinate format whose decimals were planned last, and those decimals.
  std::string plannedFormat_;
  int plannedDecimals_ = -1;
  bool planned_ = false;
  std::size_t next_ = 0;  // where the next line begins
  int taken_ = 0;         // the lines taken so far
  bool endsWithLineEnd_ = true;
};

namespace detail {

// A plain decimal word as it is scanned: its sign, the whole number of its digits, how many
// digits it has and how many follow its point (-1 without a point).
struct PlainScan {
  std::uint64_t mantissa = 0;
  int digits = 0;
  int decimals = -1;
  bool negative = false;
};

// Scans a sign, digits and one point from `at` on, up to the first other byte (and, when
// kBounded, up to `end`) into a scan not used before; gives where the scan stopped. The digits
// before the point and those after it are scanned by a loop each, one test a digit, and counted
// by where the loop stopped.
template <bool kBounded>
inline const char* ScanPlainDecimal(const char* at, const char* end, PlainScan& scan) {
  const auto more = [&] { return !kBounded || at < end; };
  const auto digits = [&] {
    const char* const first = at;
    for (; more(); ++at) {
      const auto digit = static_cast<unsigned>(static_cast<unsigned char>(*at)) - unsigned{'0'};
      if (digit >= 10) break;
      scan.mantissa = scan.mantissa * 10 + digit;
    }
    return static_cast<int>(at - first);
  };
  if (more() && (*at == '-' || *at == '+')) scan.negative = *at++ == '-';
  scan.digits = digits();
  if (more() && *at == '.') {
    ++at;
    scan.decimals = digits();
    scan.digits += scan.decimals;
  }
  return at;
}

// The value of a scanned plain decimal and the digits after its point: the whole number of its
// digits (at most 15, so exact) over the power of ten of its decimals (exact too), one correctly
// rounded quotient. False for no digits or more than 15.
inline bool PlainScanValue(const PlainScan& scan, double& value, int& places) {
  static constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                            1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  if (scan.digits == 0 || scan.digits > 15) return false;
  const double whole = static_cast<double>(scan.mantissa);
  const double magnitude = scan.decimals > 0 ? whole / kPowersOfTen[scan.decimals] : whole;
  value = scan.negative ? -magnitude : magnitude;
  places = scan.decimals > 0 ? scan.decimals : 0;
  return true;
}

}  // namespace detail

// Inline at every caller, so that its word count (and keyword) is known where its lines are read.
[[gnu::always_inline]] inline bool ModelFileReader::TakePlainLine(std::string_view keyword, int count, double* values,
                                                                  int* places) {
  if (!unwrapTag.empty() || next_ >= text_.size() || count < (keyword.empty() ? 1 : 0) || count > kMaxPlainWords) {
    return false;
  }
  const char* const begin = text_.data() + next_;
  const char* const end = text_.data() + text_.size();
  const char* at = begin;
  // The keyword at the line's start; the blanks before the words after it, or the line's end,
  // are asked for below.
  if (!keyword.empty()) {
    if (static_cast<std::size_t>(end - at) < keyword.size() || std::string_view(at, keyword.size()) != keyword) {
      return false;
    }
    at += keyword.size();
  }
  // The scans stop at the NUL byte after the text, which is no blank, sign, digit or point.
  // The words found, left unset beyond them.
  const char* starts[kMaxPlainWords];
  std::size_t sizes[kMaxPlainWords];
  for (int i = 0; i < count; ++i) {
    // Blanks before the word: at least one after the word (or keyword) before.
    const char* const blanks = at;
    while (*at == ' ') ++at;
    if ((i > 0 || !keyword.empty()) && at == blanks) return false;
    const char* const word = at;
    detail::PlainScan scan;
    at = detail::ScanPlainDecimal<false>(at, nullptr, scan);
    if (!detail::PlainScanValue(scan, values[i], places[i])) return false;
    starts[i] = word;
    sizes[i] = static_cast<std::size_t>(at - word);
  }
  // After the last word: blanks, a carriage return, and the line end or the end of the text.
  while (*at == ' ') ++at;
  if (*at == '\r') ++at;
  if (at < end && *at != '\n') return false;
  const std::size_t first = keyword.empty() ? 0 : 1;
  const auto total = static_cast<std::size_t>(count) + first;
  words.resize(total + 2);
  if (first > 0) words[0] = std::string_view(begin, keyword.size());
  for (std::size_t i = first; i < total; ++i) words[i] = std::string_view(starts[i - first], sizes[i - first]);
  words[total] = {};
  words[total + 1] = {};
  n = static_cast<int>(total);
  line = std::string_view(begin, static_cast<std::size_t>(at - begin));
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  next_ = std::min(static_cast<std::size_t>(at - text_.data()) + 1, text_.size());
  lineNumber = ++taken_;
  return true;
}

[[gnu::always_inline]] inline bool ModelFileReader::NextPlainLine(int count, double* values, int* places) {
  return TakePlainLine({}, count, values, places);
}

[[gnu::always_inline]] inline bool ModelFileReader::NextPlainKeywordLine(std::string_view keyword, int count,
                                                                         double* values, int* places) {
  return TakePlainLine(keyword, count, values, places);
}

// The bytes of a text file after its byte-order mark, read whole; false when the file cannot be
// opened or read.
bool ReadTextFile(const std::filesystem::path& path, FileText& text);

// A handler of the lines that open with a keyword (or of the tag lines with a tag word): it
// reads the current line and, for a block, the lines of the block.
using LineHandler = void (*)(ModelFileReader&);
struct KeywordHandler {
  std::string_view keyword;
  LineHandler read;  // null: the line is skipped
};

// The keywords of each section and family.
std::span<const KeywordHandler> SkippedKeywords();
std::span<const KeywordHandler> GlobalKeywords();
std::span<const KeywordHandler> AquiferKeywords();
std::span<const KeywordHandler> TrackingKeywords();
std::span<const KeywordHandler> WellKeywords();
std::span<const KeywordHandler> ParticleKeywords();
std::span<const KeywordHandler> RiverKeywords();
std::span<const KeywordHandler> LakeKeywords();
std::span<const KeywordHandler> BoundaryKeywords();
std::span<const KeywordHandler> InhomogeneityKeywords();
std::span<const KeywordHandler> RechargeKeywords();
std::span<const KeywordHandler> SubmodelKeywords();
// The tag words ("author_:", "hasrnge:", ...) of the header and of the sections.
std::span<const KeywordHandler> HeaderTags();
std::span<const KeywordHandler> SectionTags();
std::span<const KeywordHandler> ParticleTags();
std::span<const KeywordHandler> WellTags();
std::span<const KeywordHandler> RiverTags();
std::span<const KeywordHandler> LakeTags();
std::span<const KeywordHandler> InhomogeneityTags();
std::span<const KeywordHandler> SubmodelTags();
// The header tags that name files of the model folder: basemaps, the DEM, the georeferenced
// image and the observations, each read when its tag is met.
std::span<const KeywordHandler> FetchTags();

// Reads the model file at the path into the store of the active model, which the caller has
// reset to a new model: the file's name without its extension names the model, the lines are
// read (malformed lines are collected and shown at the end, unknown ones kept as additional
// commands), the files that it names are read, and the map shows the model. A file without the
// view window tag was not written by this program: it is adopted under a name that the user
// gives and written again at once as a model file. False, after its message, when the file does
// not exist.
bool ReadFlowInputFile(ModelState& st, const std::filesystem::path& path);
// The transport input of a model file with the "transpo:" tag: the model's name with the
// extension brl in the model folder.
void ReadTransportInput(ModelFileReader& r);
// The keyword observations file (Observations.dat or a kwo copy) into the observation store:
// head, base-flow, gradient and lake-flux observations by their keywords, boreholes as their
// blocks (a borehole whose block is malformed is left out); names begin with a blank. A line
// of one or two words, or an observation whose numbers are not numbers, rejects the file with
// its message: the observations this call added are taken back (boreholes stay) and the result
// is false. Empty lines and lines of other keywords are passed over. The tree and map refresh.
bool ReadObservationFile(ModelState& st, const std::filesystem::path& path);
// The plain head file ("x y head [name]" a line, cut at commas when its name ends in csv)
// into the head observations; a file not of that form is read by ReadObservationFile instead.
// Asked (and with head observations there) the user chooses to replace the four observation
// lists, to append, or to cancel.
void ReadObsFile(ModelState& st, const std::filesystem::path& path, bool ask);
// Imports vertical wells from the file the user chooses: a header line, then x, y, discharge
// (negative for injection), radius and an optional name per line; the map then shows the
// model.
void ReadWellFile(ModelState& st);

// Reads the lines from the current one to the end of the file or to an "End" or "EndInput"
// line. A line whose handler fails (a number too large for its field, a list beyond its
// bounds) is reported as malformed and the reading goes on.
void ReadModelLines(ModelFileReader& r);
// After the lines: a model file without a reference line takes zero net extraction when it
// has rivers or polygonal lakes, and otherwise a reference point placed far from the model.
void SetDefaultReference(ModelFileReader& r);

// After the lines: every closed head-specified river becomes a head-specified polygonal lake
// (the form in which such lakes travel), unless the file marked it as a closed river.
void FixRiverElements(ModelFileReader& r);

// Reports the current line as malformed: " line N: " and its words, each followed by a blank,
// and the reason when one is given.
void AddUnrecognizedCommand(ModelFileReader& r, const std::string& reason = {});
// After the lines: a file that ends where the model goes on (inside a block or a particle
// group; for a file this program wrote also inside its header, before its particle tracking
// section or inside a line without its line end) was cut short. Reported as the last line's
// entry of the malformed lines; true when it was.
bool ReportEarlyEnd(ModelFileReader& r);
// Keeps the current line as an additional command of the current placement.
void KeepAsCommand(ModelFileReader& r);

// Helpers of the handlers.
// What Num and LeadingNumber throw for a word that writes no finite number
// (modCreateInput::NonFiniteNumber): the files of a model hold none, and it must not pass for a
// 0. The line that holds it is reported with the word.
class NonFiniteNumberError : public std::runtime_error {
 public:
  explicit NonFiniteNumberError(std::string_view word);
  const std::string& word() const { return word_; }

 private:
  std::string word_;
};
// The value of a word of an optional sign and at most 15 digits with at most one point (the
// usual number of a model file), exactly as TextToNum gives it: the whole number of its digits
// over a power of ten, both exact, rounded once. False for a word of any other form.
// The value alone, and the value with the number of digits after the point (0 for a word without
// one). Inline, as Num and LeadingNumber are: they read most words of a model, and most words
// are such.
inline bool PlainDecimal(std::string_view word, double& value, int& places) {
  const char* const end = word.data() + word.size();
  detail::PlainScan scan;
  return detail::ScanPlainDecimal<true>(word.data(), end, scan) == end && detail::PlainScanValue(scan, value, places);
}
inline bool PlainDecimal(std::string_view word, double& value) {
  int places = 0;
  return PlainDecimal(word, value, places);
}
// True when a plain decimal of `places` digits after its point is its own rounding to a
// coordinate format that shows `shown` decimals; the value is then that rounding (a zero without
// its sign). False, with the value unchanged, when it is to be rounded.
bool OwnRounding(double& value, int places, int shown);
// RoundToCoordFormat(Num(word)), where `shown` is the decimals of the coordinate format's plan:
// a plain decimal word with no more decimals than the format shows is the nearest double to a
// decimal of at most 15 digits that the format keeps, and so its own rounding (a zero without
// its sign); any other word is rounded.
double CoordinateNum(const ModelFileReader& r, std::string_view word, int shown);
// The two words as CoordinateNum reads them, true when both are plain decimal words with no more
// decimals than the format shows: each is then its own rounding, and reading them can raise no
// error. False for any other pair, which the caller reads and rounds as it would without this.
bool PlainCoordinates(std::string_view xWord, std::string_view yWord, int shown, double& x, double& y);
// Num and LeadingNumber of a word that is no plain decimal: a plain decimal word is its own
// number, read inline, and any other goes to these.
namespace detail {
double NumOfOtherWord(std::string_view word);
double LeadingNumberOfOtherWord(std::string_view word);
}  // namespace detail
// The number of a word (0 for a word that is not a number); a word of a non-finite number
// throws NonFiniteNumberError.
inline double Num(std::string_view word) {
  double plain = 0.0;
  return PlainDecimal(word, plain) ? plain : detail::NumOfOtherWord(word);
}
// The number at the start of a word: "12abc" gives 12, "abc" 0; a non-finite number throws
// NonFiniteNumberError.
inline double LeadingNumber(std::string_view word) {
  double plain = 0.0;
  return PlainDecimal(word, plain) ? plain : detail::LeadingNumberOfOtherWord(word);
}
// A number rounded to a 16-bit integer, halves to even; a run-time overflow error beyond it.
int Round16(double value);
// A count rounded to a 32-bit integer, halves to even; a run-time overflow error beyond it.
int Round32(double value);
// The name of a block's keyword line: every word after the keyword other than "Disable" or
// "disable", each followed by one blank; those two words set `disabled`.
std::string BlockName(const ModelFileReader& r, bool& disabled, int first = 1);
// Creates an element of the type as the map window does when one is drawn: the record is
// appended, picked and, for a flow element, counted. Returns its index.
int NewElement(ModelFileReader& r, int typeId);
// The precision class of a block's end line ("& 3"; also "&3"); 0 when it has none.
int EndPrecision(const ModelFileReader& r);
// The pending calibration range, when there is one, becomes the element's; it is cleared.
void TakePendingRange(ModelFileReader& r, bool& hasRange, double& low, double& high);
// The default name of an element read without one: the prefix and the type's count.
std::string DefaultName(const ModelFileReader& r, std::string_view prefix, int typeId);
// Removes an element that the reader created and replaced by one of another type (a closed
// river by a lake, a marked leaky wall by a no-flow boundary), as its dialog deletes one, and
// takes it off the flow-element count again.
void RemoveReadElement(ModelFileReader& r, int typeId, int index);
// Reads the vertex lines "x y" of a ring up to the block's end line and closes the ring; a
// line of another word count is reported and gives false, the ring left open.
bool ReadRing(ModelFileReader& r, PolygonRecord& ring);
// A "Head" block read while the resistance-lake tag is pending: the resistance-specified
// polygonal lake and its shore lines.
void ReadResistanceLake(ModelFileReader& r);
// Clears a pending calibration range without using it.
inline void ClearPendingRange(ModelFileReader& r) { r.rangePending = false; }

}  // namespace korvane::modReadInput
