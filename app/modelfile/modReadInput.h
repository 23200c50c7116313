// Reading a model file back into the model store. Every line is cut into words at blanks and
// classified: empty, "rem" and lone "*" lines are skipped, tag lines ("* KRVN <tag>") go to
// the tag handlers, other comment lines and unknown keywords are kept as additional commands,
// and keyword lines go to the handler of their first word; block handlers read the lines of
// their block themselves. The handlers are split by section and element family, each family
// listing its keywords in a table of its own; one dispatch table joins them.
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/state.h"

namespace korvane::modReadInput {

// One read of a model file: its lines, the current line cut into words, and what carries from
// line to line.
class ModelFileReader {
 public:
  // The lines of the text; `file` names the file they come from (its folder is the model's
  // location).
  ModelFileReader(State& state, std::string_view text, std::filesystem::path file);
  // The lines of the file; none when it cannot be read.
  static ModelFileReader FromFile(State& state, const std::filesystem::path& file);

  // Takes the next line of the file as the current line and cuts it into words; false at the
  // end of the file.
  bool NextLine();
  // A block handler's next line: false at the end of the file and at a line whose first word
  // contains "&" (which is taken). Empty lines are skipped.
  bool NextBlockLine();

  State& st;
  const std::filesystem::path file;
  std::string line;  // the current line, without its line end
  std::vector<std::string> words;  // its words, with two empty words after the last
  int n = 0;                       // the number of words
  int lineNumber = 0;              // 1-based number of the current line in the file

  const std::string& Word(int i) const { return words.at(static_cast<std::size_t>(i)); }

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
  // Between a particle-group tag and its "pgrpdon:" tag the particle lines belong to the group.
  bool particleGroupOpen = false;
  // The transect number of the last analysis face read; faces of one number form one transect.
  std::optional<double> lastFaceNumber;
  // The report of malformed lines, shown to the user after reading.
  bool hasUnrecognized = false;
  std::string unrecognized;

 private:
  std::vector<std::string> lines_;
  std::size_t next_ = 0;
};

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
// The tag words ("author_:", "hasrnge:", ...) of the header and of the sections.
std::span<const KeywordHandler> HeaderTags();
std::span<const KeywordHandler> SectionTags();
std::span<const KeywordHandler> ParticleTags();

// Reads the lines from the current one to the end of the file or to an "End" or "EndInput"
// line. A line whose handler fails (a number too large for its field, a list beyond its
// bounds) is reported as malformed and the reading goes on.
void ReadModelLines(ModelFileReader& r);
// After the lines: a model file without a reference line takes zero net extraction when it
// has rivers or polygonal lakes, and otherwise a reference point placed far from the model.
void SetDefaultReference(ModelFileReader& r);

// Reports the current line as malformed: " line N: " and its words, each followed by a blank.
void AddUnrecognizedCommand(ModelFileReader& r);
// Keeps the current line as an additional command of the current placement.
void KeepAsCommand(ModelFileReader& r);

// Helpers of the handlers.
// The number of a word (0 for a word that is not a number).
double Num(const std::string& word);
// The number at the start of a word: "12abc" gives 12, "abc" 0.
double LeadingNumber(std::string_view word);
// A number rounded to a 16-bit integer, halves to even; a run-time overflow error beyond it.
int Round16(double value);
// The name of a block's keyword line: every word after the keyword other than "Disable" or
// "disable", each followed by one blank; those two words set `disabled`.
std::string BlockName(const ModelFileReader& r, bool& disabled);
// Creates an element of the type as the map window does when one is drawn: the record is
// appended, picked and, for a flow element, counted. Returns its index.
int NewElement(ModelFileReader& r, int typeId);
// Clears a pending calibration range without using it.
inline void ClearPendingRange(ModelFileReader& r) { r.rangePending = false; }

}  // namespace korvane::modReadInput
