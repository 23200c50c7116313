// The reading loop of the model file: line kinds, the dispatch of keyword and tag lines, and
// the helpers that the handlers of every section share.
#include "modelfile/modReadInput.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "common/modCommonFunctions.h"
#include "common/modCreateInputNumbers.h"
#include "common/modFileManagement.h"
#include "formats/bytemark.h"
#include "geometry/modGeometryPolygon.h"
#include "model/modEditElements.h"
#include "model/modEditElementsCreate.h"
#include "model/modElementRecords.h"
#include "modelfile/modAdditionalCommands.h"
#include "platform/vbruntime.h"

namespace korvane::modReadInput {

namespace {

using Table = std::unordered_map<std::string_view, LineHandler>;

// Joins the tables of the families into one; a keyword listed twice is a fault of the tables.
Table Join(std::initializer_list<std::span<const KeywordHandler>> families) {
  Table table;
  for (std::span<const KeywordHandler> family : families) {
    for (const KeywordHandler& entry : family) {
      if (!table.emplace(entry.keyword, entry.read).second) {
        throw std::logic_error("keyword listed twice: " + std::string(entry.keyword));
      }
    }
  }
  return table;
}

// Every keyword that opens a line, by the family that reads it.
const Table& Keywords() {
  static const Table table = Join({SkippedKeywords(), GlobalKeywords(), AquiferKeywords(), TrackingKeywords(),
                                   WellKeywords(), ParticleKeywords(), RiverKeywords(), LakeKeywords(),
                                   BoundaryKeywords(), InhomogeneityKeywords(), RechargeKeywords(),
                                   SubmodelKeywords()});
  return table;
}

std::string Folded(std::string_view word) {
  std::string folded(word);
  for (char& c : folded) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return folded;
}

// The keywords in lower case, for a word written in another letter case than the spellings
// listed: the engine reads its keywords in any case ("BASEANDTHICKNESS", "PARTICLE"), so a
// hand-written input must not lose them. A folded word that two handlers share is left out.
const std::unordered_map<std::string, LineHandler>& FoldedKeywords() {
  static const auto table = [] {
    std::unordered_map<std::string, LineHandler> folded;
    std::unordered_set<std::string> shared;
    for (const auto& [keyword, read] : Keywords()) {
      const auto [entry, added] = folded.emplace(Folded(keyword), read);
      if (!added && entry->second != read) shared.insert(entry->first);
    }
    for (const std::string& word : shared) folded.erase(word);
    return folded;
  }();
  return table;
}

// Every tag word of a "* KRVN" line.
const Table& Tags() {
  static const Table table = Join({HeaderTags(), FetchTags(), SectionTags(), ParticleTags(), WellTags(),
                                   RiverTags(), LakeTags(), InhomogeneityTags(), SubmodelTags()});
  return table;
}

const std::string kBanner = "* " + std::string(67, '*');

// The words of a line joined by single blanks.
std::string Joined(std::string_view line) {
  std::vector<std::string> words;
  const int n = modFileManagement::TokenizeLine(line, ' ', words);
  std::string joined;
  for (int i = 0; i < n; ++i) joined += (i > 0 ? " " : "") + words[static_cast<std::size_t>(i)];
  return joined;
}

// The banner and the creator lines of older files, which are neither tags nor commands,
// whatever blanks separate their words.
bool IsFrameComment(const std::string& words) {
  return words == kBanner || words == "* Input File Created by Korvane" || words == "* Input File Created by Ferrowvue";
}

bool IsEndOfInput(std::string_view word) {
  const auto same = [word](std::string_view end) {
    return word.size() == end.size() &&
           std::equal(word.begin(), word.end(), end.begin(), [](char a, char b) {
             return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
  };
  return same("End") || same("EndInput");
}

// A handler reads the lines of its block with the block's opening line known.
void Handle(LineHandler read, ModelFileReader& r) {
  r.blockLine = r.lineNumber;
  r.blockText = r.line;
  read(r);
  r.blockLine = 0;
}

void Dispatch(const Table& table, std::string_view word, ModelFileReader& r, bool keepUnknown) {
  const auto entry = table.find(word);
  if (entry == table.end()) {
    if (keepUnknown) KeepAsCommand(r);
    return;
  }
  if (entry->second != nullptr) Handle(entry->second, r);
}

// A keyword line: the handler of its word as listed, or else of its word in another case.
void DispatchKeyword(std::string_view word, ModelFileReader& r) {
  if (word.empty() || word != r.lastKeyword) {
    const auto listed = Keywords().find(word);
    if (listed != Keywords().end()) {
      r.lastKeyword = word;
      r.lastKeywordHandler = listed->second;
    }
  }
  if (!word.empty() && word == r.lastKeyword) {
    if (r.lastKeywordHandler != nullptr) Handle(r.lastKeywordHandler, r);
    return;
  }
  const auto& folded = FoldedKeywords();
  const auto entry = folded.find(Folded(word));
  if (entry == folded.end()) return KeepAsCommand(r);
  if (entry->second != nullptr) Handle(entry->second, r);
}

// The high bit of each byte of a chunk of eight bytes.
constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;

// The high bit of each byte of the chunk that equals `c`, and no other bit: exact, unlike the
// shorter test that may also mark a byte after a match.
std::uint64_t BytesOf(std::uint64_t chunk, unsigned char c) {
  constexpr std::uint64_t kLowBits = ~kHighBits;
  const std::uint64_t x = chunk ^ (0x0101010101010101ULL * c);
  return ~(((x & kLowBits) + kLowBits) | x | kLowBits);
}

// The line ends among the bytes.
std::size_t CountLineEnds(std::string_view bytes) {
  std::size_t count = 0;
  const char* at = bytes.data();
  const char* const end = at + bytes.size();
  for (; end - at >= 8; at += 8) {
    std::uint64_t chunk = 0;
    std::memcpy(&chunk, at, 8);
    // One bit a byte, added up across the bytes by a product.
    count += static_cast<std::size_t>(((BytesOf(chunk, '\n') >> 7) * 0x0101010101010101ULL) >> 56);
  }
  return count + static_cast<std::size_t>(std::count(at, end, '\n'));
}

// The first line end at or after `at`, or `end`: eight bytes at a time, the lines being a few
// dozen bytes long.
const char* LineEndFrom(const char* at, const char* end) {
  for (; end - at >= 8; at += 8) {
    std::uint64_t chunk = 0;
    std::memcpy(&chunk, at, 8);
    const std::uint64_t ends = BytesOf(chunk, '\n');
    if (ends != 0) return at + (std::countr_zero(ends) >> 3);
  }
  while (at < end && *at != '\n') ++at;
  return at;
}

// True when the word holds an "&": a block's end line. A plain loop, the words being short.
bool HoldsAmpersand(std::string_view word) {
  for (const char c : word) {
    if (c == '&') return true;
  }
  return false;
}

// The words of a line cut at blanks alone, as TokenizeLine gives them once the line's ends are
// trimmed of carriage returns too: a carriage return at the line's start or end (of a CRLF line,
// or one standing alone) is no part of its first or last word, and a word of carriage returns
// alone there is none.
void TrimCarriageReturns(std::vector<std::string_view>& words) {
  while (!words.empty() && words.front().front() == '\r') {
    std::string_view& first = words.front();
    first.remove_prefix(std::min(first.find_first_not_of('\r'), first.size()));
    if (!first.empty()) break;
    words.erase(words.begin());
  }
  while (!words.empty() && words.back().back() == '\r') {
    std::string_view& last = words.back();
    const std::size_t keep = last.find_last_not_of('\r');
    last = keep == std::string_view::npos ? std::string_view() : last.substr(0, keep + 1);
    if (!last.empty()) break;
    words.pop_back();
  }
}

// One line of the main loop; false at "End" and "EndInput".
bool ReadLine(ModelFileReader& r) {
  if (r.n == 0 || r.Word(0) == "rem") return true;
  if (r.Word(0) == "*") {
    if (r.n == 1) return true;
    if (r.Word(1) == "KRVN" || r.Word(1) == "QFW") {
      if (ModelRecord* model = r.st.workspace.ActiveModel()) {
        model->Location = r.file.parent_path().string();
      }
      Dispatch(Tags(), r.Word(2), r, false);
    } else if (r.Word(1) == "CaptureZone") {
      Dispatch(Keywords(), "CaptureZone", r, false);  // a disabled well's zone
    } else if (const std::string words = Joined(r.line); words == kBanner) {
      ++r.banners;
    } else if (!IsFrameComment(words)) {
      KeepAsCommand(r);
    }
    return true;
  }
  const std::string_view keyword = r.Word(0);
  // The engine ends its input at these words in any letter case; kept as a command of an
  // input file written by hand ("ENDINPUT"), it would hide the whole model from the engine.
  if (IsEndOfInput(keyword)) return false;
  if (keyword == "Remark" || keyword == "Rem") {
    KeepAsCommand(r);
  } else if (keyword == "StartElements") {
    r.placement = 1;
  } else {
    DispatchKeyword(keyword, r);
  }
  return true;
}

}  // namespace

ModelFileReader::ModelFileReader(ModelState& state, std::string text, std::filesystem::path path)
    : st(state), file(std::move(path)), textString_(std::move(text)), text_(textString_) {
  endsWithLineEnd_ = text_.empty() || text_.back() == '\n';
}

ModelFileReader::ModelFileReader(ModelState& state, FileText text, std::filesystem::path path)
    : st(state), file(std::move(path)), textFile_(std::move(text)), text_(textFile_.bytes.get(), textFile_.size) {
  endsWithLineEnd_ = text_.empty() || text_.back() == '\n';
}

std::string_view ModelFileReader::LineFrom(std::size_t start) const {
  const std::string_view all = text_;
  std::size_t stop = all.find('\n', start);
  if (stop == std::string_view::npos) stop = all.size();
  std::string_view one = all.substr(start, stop - start);
  if (!one.empty() && one.back() == '\r') one.remove_suffix(1);
  return one;
}

int ModelFileReader::LineCount() const {
  return static_cast<int>(CountLineEnds(text_)) + (endsWithLineEnd_ ? 0 : 1);
}

bool ModelFileReader::Blank() const { return text_.find_first_not_of(" \t\r\n") == std::string_view::npos; }

bool ModelFileReader::WrittenByThisProgram() const {
  // The banner, then "* KRVN comment: Input File Created by ..."; a file cut after its banner
  // counts as one of ours too.
  if (text_.empty()) return false;
  std::vector<std::string> words;
  if (modFileManagement::TokenizeLine(LineFrom(0), ' ', words) != 2 || words[0] != "*" ||
      words[1] != std::string(67, '*')) {
    return false;
  }
  const std::size_t second = text_.find('\n') + 1;
  if (second == 0 || second >= text_.size()) return true;
  const int n = modFileManagement::TokenizeLine(LineFrom(second), ' ', words);
  const char* const creator[] = {"*", "KRVN", "comment:", "Input", "File", "Created", "by"};
  if (n < 7) return false;
  for (std::size_t i = 0; i < 7; ++i) {
    if (words[i] != creator[i]) return false;
  }
  return true;
}

int ModelFileReader::CoordinateDecimals() {
  const std::string& format = st.formats.CoordinateFormat;
  if (!planned_ || format != plannedFormat_) {
    plannedFormat_ = format;
    plannedDecimals_ = vb::PlanPicture(format).decimals;
    planned_ = true;
  }
  return plannedDecimals_;
}

void ModelFileReader::EndsInBlock() {
  if (cutBlockLine > 0 || blockLine == 0) return;
  cutBlockLine = blockLine;
  cutBlockText = std::string(blockText);
}

bool ReadTextFile(const std::filesystem::path& path, FileText& text) {
  text = {};
  std::ifstream in(path, std::ios::binary);
  tovel::SkipByteOrderMark(in);
  const std::streampos start = in.tellg();
  in.seekg(0, std::ios::end);
  const std::streampos end = in.tellg();
  in.seekg(start);
  if (!in || start < 0 || end < start) return false;
  // One read at the file's size into memory that nothing fills first, not a copy through a
  // string stream.
  const auto size = static_cast<std::size_t>(end - start);
  text.bytes.reset(new char[size + 1]);
  in.read(text.bytes.get(), static_cast<std::streamsize>(size));
  text.size = static_cast<std::size_t>(in.gcount());
  text.bytes[text.size] = '\0';
  return !in.bad();
}

ModelFileReader ModelFileReader::FromFile(ModelState& state, const std::filesystem::path& path) {
  FileText text;
  ReadTextFile(modFileManagement::ResolveFileName(path), text);
  return ModelFileReader(state, std::move(text), path);
}

bool ModelFileReader::NextLine() {
  if (next_ >= text_.size()) {
    EndsInBlock();
    line = {};
    n = modFileManagement::TokenizeLine("", ' ', words);
    return false;
  }
  // One pass over the line finds its end and its words, as TokenizeLine cuts them: the lines
  // are short, and a search for the line end and a second scan for the words cost twice. The
  // scans stop at the NUL byte after the text; a byte above the blank, as nearly every byte of
  // a word is, is passed over with one test.
  const char* const begin = text_.data() + next_;
  const char* const end = text_.data() + text_.size();
  const char* at = begin;
  words.clear();
  for (;;) {
    while (*at == ' ') ++at;
    if (*at == '\n' || at == end) break;
    const char* const word = at;
    for (;;) {
      while (static_cast<unsigned char>(*at) > static_cast<unsigned char>(' ')) ++at;
      if (*at == ' ' || *at == '\n' || at == end) break;
      ++at;  // another byte below the blank (a carriage return, a tab, a NUL of the text) is one of the word's
    }
    words.emplace_back(word, static_cast<std::size_t>(at - word));
  }
  TrimCarriageReturns(words);
  n = static_cast<int>(words.size());
  words.emplace_back();
  words.emplace_back();
  line = std::string_view(begin, static_cast<std::size_t>(at - begin));
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  next_ = std::min(static_cast<std::size_t>(at - text_.data()) + 1, text_.size());
  lineNumber = ++taken_;
  if (unwrapTag.empty()) return true;
  if (n >= 3 && Word(0) == "*" && Word(1) == "KRVN" && Word(2) == unwrapTag) {
    words.erase(words.begin(), words.begin() + 3);
    n -= 3;
    const std::size_t tag = line.find(unwrapTag);
    line = line.substr(tag + unwrapTag.size() + (tag + unwrapTag.size() < line.size() ? 1 : 0));
    return true;
  }
  UnreadLine();
  return false;
}

int ModelFileReader::BlocksAhead(std::string_view keyword) const {
  if (n == 0 || Word(0) != keyword) return 0;
  int blocks = 1;
  // A scan from line start to line start: the lines are short, and a search call for each line
  // end would cost more than the bytes.
  const char* at = text_.data() + next_;
  const char* const end = text_.data() + text_.size();
  // True when the line ends at `p`: at its line end, a CR before it, or the end of the text.
  const auto lineEnds = [end](const char* p) {
    return p == end || *p == '\n' || (*p == '\r' && (p + 1 == end || p[1] == '\n'));
  };
  while (at < end) {
    // Lines of a block, empty lines and comment or tag lines between the blocks are passed over.
    const char first = *at;
    if (first != ' ' && first != '&' && first != '*' && !lineEnds(at)) {
      const bool opens = static_cast<std::size_t>(end - at) >= keyword.size() &&
                         std::string_view(at, keyword.size()) == keyword &&
                         (lineEnds(at + keyword.size()) || at[keyword.size()] == ' ');
      if (!opens) break;
      ++blocks;
    }
    at = LineEndFrom(at, end) + 1;
  }
  return blocks;
}

int ModelFileReader::BlockLinesAhead() const {
  const std::string_view rest = text_.substr(std::min(next_, text_.size()));
  return static_cast<int>(CountLineEnds(rest.substr(0, rest.find('&'))));
}

void ModelFileReader::UnreadLine() {
  if (taken_ > 0) {
    // Back to the start of the line before the next one: past its line end, if it has one, to
    // the line end before it.
    --taken_;
    std::size_t end = next_;
    if (end > 0 && text_[end - 1] == '\n') --end;
    const std::size_t before = end == 0 ? std::string_view::npos : text_.rfind('\n', end - 1);
    next_ = before == std::string_view::npos ? 0 : before + 1;
  }
  line = {};
  n = modFileManagement::TokenizeLine("", ' ', words);
}

bool ModelFileReader::NextBlockLine() {
  // The usual end line, "&" alone (before a carriage return, the line end or the end of the
  // text), is taken as NextLine would take it, without cutting it into words.
  if (unwrapTag.empty() && next_ < text_.size() && text_[next_] == '&') {
    const char* const begin = text_.data() + next_;
    const char* const end = text_.data() + text_.size();
    const char* at = begin + 1;
    if (at < end && *at == '\r') ++at;
    if (at == end || *at == '\n') {
      const std::string_view endLine(begin, 1);
      words.resize(3);
      words[0] = endLine;
      words[1] = {};
      words[2] = {};
      n = 1;
      line = endLine;
      next_ = std::min(static_cast<std::size_t>(at - text_.data()) + 1, text_.size());
      lineNumber = ++taken_;
      blockLine = 0;
      return false;
    }
  }
  while (NextLine()) {
    if (n == 0) continue;
    if (!HoldsAmpersand(Word(0))) return true;
    // The block is whole; what its handler reads after it may end with the file.
    blockLine = 0;
    return false;
  }
  return false;
}

void ReadModelLines(ModelFileReader& r) {
  // The tables are joined before the first line, so that a fault of theirs reaches the caller
  // rather than being taken for a malformed line.
  Keywords();
  FoldedKeywords();
  Tags();
  // A model file without "PlotQxQy" grids no discharge components.
  r.st.model.Solution.GridQxQy = false;
  while (r.NextLine()) {
    try {
      if (!ReadLine(r)) break;
    } catch (const NonFiniteNumberError& e) {
      AddUnrecognizedCommand(r, "\"" + e.word() + "\" is not a finite number");
      r.blockLine = 0;
    } catch (const std::exception&) {
      AddUnrecognizedCommand(r);
      r.blockLine = 0;
    }
  }
}

void SetDefaultReference(ModelFileReader& r) {
  if (r.referenceSeen) return;
  FarFieldSettings& far = r.st.model.FarField;
  if (r.st.model.Rivers.Count() > 0 || r.st.model.Lakes.Count() > 0) {
    far.ReferenceMode = 1;
  } else {
    far.ReferenceMode = 0;
    far.PlaceFar = true;
  }
}

void AddUnrecognizedCommand(ModelFileReader& r, const std::string& reason) {
  r.hasUnrecognized = true;
  r.unrecognized += " line " + modCreateInput::NumToText(r.lineNumber) + ": ";
  for (int i = 0; i < r.n; ++i) {
    r.unrecognized += r.Word(i);
    r.unrecognized += ' ';
  }
  if (!reason.empty()) r.unrecognized += "(" + reason + ")";
  r.unrecognized += "\n";
}

bool ReportEarlyEnd(ModelFileReader& r) {
  std::string where;
  if (r.cutBlockLine > 0) {
    where = "inside the block that begins at line " + modCreateInput::NumToText(r.cutBlockLine) + " (" +
            Joined(r.cutBlockText) + ")";
  } else if (r.particleGroupAwaitsEnd) {
    where = "inside the particle group that begins at line " + modCreateInput::NumToText(r.particleGroupLine) + " (" +
            Joined(r.particleGroupText) + ")";
  } else if (r.WrittenByThisProgram() && r.banners < 2) {
    where = "inside its header";
  } else if (r.WrittenByThisProgram() && !r.trackingSectionSeen) {
    where = "before its particle tracking section";
  } else if (r.WrittenByThisProgram() && !r.EndsWithLineEnd()) {
    where = "inside its last line, which has no line end";
  } else {
    return false;
  }
  r.hasUnrecognized = true;
  r.unrecognized += " line " + modCreateInput::NumToText(r.LineCount()) + ": the file ends " + where + "\n";
  return true;
}

void KeepAsCommand(ModelFileReader& r) { modAdditionalCommands::AddCommand(r.st, std::string(r.line), r.placement); }

NonFiniteNumberError::NonFiniteNumberError(std::string_view word)
    : std::runtime_error("not a finite number: " + std::string(word)), word_(word) {}

namespace {

// A plain decimal word of no more decimals than the format shows is its own rounding (a zero
// rounds to +0).
bool PlainCoordinate(std::string_view word, int shown, double& value) {
  int places = 0;
  return PlainDecimal(word, value, places) && OwnRounding(value, places, shown);
}

}  // namespace

bool OwnRounding(double& value, int places, int shown) {
  if (shown < 0 || places > shown) return false;
  if (value == 0.0) value = 0.0;
  return true;
}

double CoordinateNum(const ModelFileReader& r, std::string_view word, int shown) {
  double value = 0.0;
  if (PlainCoordinate(word, shown, value)) return value;
  return modCommonFunctions::RoundToCoordFormat(r.st, Num(word));
}

bool PlainCoordinates(std::string_view xWord, std::string_view yWord, int shown, double& x, double& y) {
  return PlainCoordinate(xWord, shown, x) && PlainCoordinate(yWord, shown, y);
}

// The conversion gives 0 for a word that is no number, and for one that is no finite number;
// only a 0 needs the second look.
double detail::NumOfOtherWord(std::string_view word) {
  const double value = modCreateInput::TextToNum(word);
  if (value == 0.0 && modCreateInput::NonFiniteNumber(word)) throw NonFiniteNumberError(word);
  return value;
}

// A plain decimal word is a number whole, the one TextToNum gives it (a discharge, a count): the
// inline part reads those.
double detail::LeadingNumberOfOtherWord(std::string_view word) {
  std::size_t end = 0;
  std::size_t i = 0;
  const auto digits = [&] {
    const std::size_t from = i;
    while (i < word.size() && word[i] >= '0' && word[i] <= '9') ++i;
    return i > from;
  };
  if (i < word.size() && (word[i] == '+' || word[i] == '-')) ++i;
  bool any = digits();
  if (any) end = i;
  if (i < word.size() && word[i] == '.') {
    ++i;
    if (digits() || any) {
      any = true;
      end = i;
    }
  }
  if (any && i < word.size() && (word[i] == 'e' || word[i] == 'E')) {
    ++i;
    if (i < word.size() && (word[i] == '+' || word[i] == '-')) ++i;
    if (digits()) end = i;
  }
  const std::string_view number = any ? word.substr(0, end) : word;
  const double value = any ? modCreateInput::TextToNum(number) : 0.0;
  if (value == 0.0 && modCreateInput::NonFiniteNumber(number)) throw NonFiniteNumberError(word);
  return value;
}

int Round16(double value) { return vb::CInt(value); }

int Round32(double value) { return vb::CLng(value); }

int EndPrecision(const ModelFileReader& r) {
  if (r.n == 0 || r.Word(0).empty() || r.Word(0).front() != '&') return 0;
  const std::string_view rest = r.Word(0).substr(1);
  if (!rest.empty()) return Round16(LeadingNumber(rest));
  return r.n >= 2 ? Round16(LeadingNumber(r.Word(1))) : 0;
}

void TakePendingRange(ModelFileReader& r, bool& hasRange, double& low, double& high) {
  if (r.rangePending) {
    hasRange = true;
    low = r.rangeLow;
    high = r.rangeHigh;
  }
  r.rangePending = false;
}

std::string DefaultName(const ModelFileReader& r, std::string_view prefix, int typeId) {
  return std::string(prefix) + modCreateInput::NumToText(modEditElements::ElementCount(r.st, typeId));
}

std::string BlockName(const ModelFileReader& r, bool& disabled, int first) {
  std::string name;
  for (int i = first; i < r.n; ++i) {
    const std::string_view word = r.Word(i);
    if (word == "Disable" || word == "disable") {
      disabled = true;
    } else {
      name += word;
      name += ' ';
    }
  }
  return name;
}

void RemoveReadElement(ModelFileReader& r, int typeId, int index) {
  const bool editing = r.st.model.EditingExistingElement;
  r.st.model.EditingExistingElement = true;
  modElementRecords::DeleteElem(r.st, typeId, index);
  r.st.model.EditingExistingElement = editing;
  if (modEditElements::IsFlowElementType(typeId)) --r.st.model.ElementCounter;
}

bool ReadRing(ModelFileReader& r, PolygonRecord& ring) {
  modGeometry::PolygonNodeAppender nodes(r.st, ring);
  // The nodes ahead and the closing node.
  nodes.Reserve(HeldNodes(ring) + r.BlockLinesAhead() + 1);
  const int shown = r.CoordinateDecimals();
  double values[2];
  int places[2];
  for (;;) {
    // The usual node line, two plain decimal words, is read as it is taken.
    const bool plain = r.NextPlainLine(2, values, places);
    if (!plain && !r.NextBlockLine()) break;
    if (plain && OwnRounding(values[0], places[0], shown) && OwnRounding(values[1], places[1], shown)) {
      nodes.AddRounded(values[0], values[1]);
      continue;
    }
    if (r.n != 2) {
      AddUnrecognizedCommand(r);
      return false;
    }
    nodes.AddRounded(CoordinateNum(r, r.Word(0), shown), CoordinateNum(r, r.Word(1), shown));
  }
  nodes.Close();
  return true;
}

int NewElement(ModelFileReader& r, int typeId) {
  modEditElements::CreateElement(r.st, typeId);
  return modEditElements::ElementCount(r.st, typeId) - 1;
}

}  // namespace korvane::modReadInput
