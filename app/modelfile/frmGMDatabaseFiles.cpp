#include "modelfile/frmGMDatabaseFiles.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string_view>

#include "common/messages.h"
#include "common/modCreateInputNumbers.h"
#include "common/modFileManagement.h"
#include "formats/bytemark.h"
#include "platform/vbruntime.h"
#include "platform/wholefile.h"

namespace korvane::frmGMDatabase {

namespace fs = std::filesystem;

namespace {

constexpr int kFieldCount = 16;

// The twelve numbers of a medium in file order, and whether each is a porosity.
std::array<double*, 12> Numbers(GeologicMediumRecord& m) {
  return {&m.kxy, &m.kxy_min, &m.kxy_max, &m.kz, &m.kz_min, &m.kz_max,
          &m.poro, &m.poro_min, &m.poro_max, &m.stor, &m.stor_min, &m.stor_max};
}
constexpr bool IsPorosityColumn(int i) { return i >= 6 && i <= 8; }

// A text field as the file carries it, in the comma-separated form that spreadsheet programs
// read: between double quotes when it holds a comma or a double quote, or begins or ends with
// a blank, with each double quote inside doubled. The file has one line per medium, so a line
// break inside a text is written as a blank.
std::string TextField(std::string text) {
  for (char& c : text) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  const bool quoted = text.find_first_of(",\"") != std::string::npos ||
                      (!text.empty() && (text.front() == ' ' || text.back() == ' '));
  if (!quoted) return text;
  std::string field = "\"";
  for (const char c : text) {
    if (c == '"') field += '"';
    field += c;
  }
  return field + "\"";
}

// The file's lines without their line ends; false when the file cannot be read.
bool ReadLines(const fs::path& path, std::vector<std::string>& lines) {
  std::ifstream in(modFileManagement::ResolveFileName(path), std::ios::binary);
  if (!in) return false;
  tovel::SkipByteOrderMark(in);
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) return false;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    start = end + 1;
  }
  return true;
}

// The line as the field cutting takes it: without blanks at its ends.
std::string_view Trimmed(std::string_view line) {
  while (!line.empty() && (line.front() == ' ' || line.front() == '\r')) line.remove_prefix(1);
  while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.remove_suffix(1);
  return line;
}

// Whether every field of the line that begins with a double quote ends with its closing quote
// before a comma or the line's end, a quote inside doubled: the form the writer writes.
bool QuotedAsWritten(std::string_view line) {
  line = Trimmed(line);
  std::size_t at = 0;
  while (true) {
    if (at < line.size() && line[at] == '"') {
      for (++at;; ++at) {
        if (at >= line.size()) return false;  // never closed
        if (line[at] != '"') continue;
        if (at + 1 < line.size() && line[at + 1] == '"') {
          ++at;
          continue;
        }
        ++at;
        break;
      }
      if (at < line.size() && line[at] != ',') return false;
    }
    const std::size_t comma = line.find(',', at);
    if (comma == std::string_view::npos) return true;
    at = comma + 1;
  }
}

bool Quoted(std::string_view piece, bool opening) {
  return !piece.empty() && (opening ? piece.front() : piece.back()) == '"';
}

// The fields of a medium's line as older writers wrote it: a text holding a comma between
// double quotes as it stood, quotes inside it included, so that a quote inside a name could
// not be told from the end of the name. Of the three texts only the name may hold a quote
// (the window never took one in the description or the source), so the line is taken apart
// from its end: the source and the description, each a piece between commas or a run of
// pieces from one that begins with a quote to one that ends with it; before them the twelve
// numbers and the nickname; and the name all that is left, without the quotes round it when
// it held a comma. False when the line cannot be taken apart so.
bool ReadOlderFields(std::string_view line, std::vector<std::string>& fields) {
  line = Trimmed(line);
  std::vector<std::string_view> pieces;
  for (std::size_t at = 0;;) {
    const std::size_t comma = line.find(',', at);
    pieces.push_back(line.substr(at, comma == std::string_view::npos ? std::string_view::npos : comma - at));
    if (comma == std::string_view::npos) break;
    at = comma + 1;
  }
  const auto join = [&](std::size_t first, std::size_t end) {
    std::string text;
    for (std::size_t k = first; k < end; ++k) {
      if (k > first) text += ',';
      text += pieces[k];
    }
    return text;
  };
  // The source, then the description, each ending before piece `end`.
  std::size_t end = pieces.size();
  std::string tail[2];
  for (std::string& text : tail) {
    if (end == 0) return false;
    std::size_t first = end - 1;
    if (Quoted(pieces[first], false)) {
      while (!(Quoted(pieces[first], true) && (first < end - 1 || pieces[first].size() >= 2))) {
        if (first == 0) return false;
        --first;
      }
      text = join(first, end);
      text = text.substr(1, text.size() - 2);
    } else {
      text = std::string(pieces[first]);
    }
    end = first;
  }
  constexpr std::size_t kBetween = 13;  // the nickname and the twelve numbers
  if (end < kBetween + 1) return false;
  const std::size_t nameEnd = end - kBetween;
  std::string name = join(0, nameEnd);
  if (nameEnd > 1) {
    if (name.size() < 2 || name.front() != '"' || name.back() != '"') return false;
    name = name.substr(1, name.size() - 2);
  }
  fields.assign(1, std::move(name));
  for (std::size_t k = nameEnd; k < end; ++k) fields.emplace_back(pieces[k]);
  fields.push_back(std::move(tail[1]));
  fields.push_back(std::move(tail[0]));
  return true;
}

// One message naming the lines that were not read as media (at most ten of them), with the
// file; nothing when there are none.
void ReportRefused(const ModelState& st, const fs::path& path, const std::vector<std::string>& lines,
                   const std::string& what) {
  if (lines.empty()) return;
  const std::size_t count = lines.size();
  std::string text = path.string() + ": " + std::to_string(count) + (count == 1 ? " line holds " : " lines hold ") +
                     what + " and " + (count == 1 ? "was" : "were") + " not read as a geologic medium:";
  for (std::size_t k = 0; k < std::min<std::size_t>(count, 10); ++k) text += "\n" + lines[k];
  if (count > 10) text += "\n... and " + std::to_string(count - 10) + " more";
  MsgBox(st, text);
}

}  // namespace

std::string FormatFileValue(double value) {
  if (value == kMediumNotSpecified) return "-12345";
  return vb::Format(value, "0.00000E-00");
}

std::string FormatFilePorosity(double value) {
  if (value == kMediumNotSpecified) return "-12345";
  return vb::Format(value, "0.00000");
}

std::string DatabaseText(const std::vector<GeologicMediumRecord>& list) {
  std::string text(kDatabaseHeader);
  text += "\r\n";
  for (GeologicMediumRecord medium : list) {
    text += TextField(medium.name) + ",";
    const auto numbers = Numbers(medium);
    for (int i = 0; i < static_cast<int>(numbers.size()); ++i) {
      const double v = *numbers[static_cast<std::size_t>(i)];
      text += "," + (IsPorosityColumn(i) ? FormatFilePorosity(v) : FormatFileValue(v));
    }
    text += "," + TextField(medium.description) + "," + TextField(medium.source) + "\r\n";
  }
  return text;
}

bool ReadGMDatabase(const ModelState& st, const fs::path& path, std::vector<GeologicMediumRecord>& list, bool append,
                    bool reportMissing) {
  if (!append) list.clear();
  if (!modFileManagement::FileExists(path)) {
    if (reportMissing) MsgBox(st, path.string() + " does not exist");
    return false;
  }
  std::vector<std::string> lines;
  if (!ReadLines(path, lines) || lines.empty()) {
    // The header line cannot be read: the file is empty or unreadable.
    MsgBox(st, "There was a runtime error while reading the Geologic Database");
    return false;
  }
  std::vector<std::string> fields;
  std::vector<std::string> tooShort, unreadable;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    fields.clear();
    const std::string number = "line " + std::to_string(i + 1);
    int count = modFileManagement::TokenizeQuotedLine(lines[i], ',', fields, '"', true);
    if (count == 0) continue;  // a blank line
    if (!QuotedAsWritten(lines[i])) {
      // A quote inside a quoted text that was not doubled: an older file's line.
      if (!ReadOlderFields(lines[i], fields)) {
        unreadable.push_back(number);
        continue;
      }
      count = static_cast<int>(fields.size());
    }
    if (count < kFieldCount) {
      // The line is not a medium; it is named in one message after the others are read.
      tooShort.push_back(number + ": " + std::to_string(count) + " fields");
      continue;
    }
    GeologicMediumRecord medium;
    medium.name = fields[0];
    const auto numbers = Numbers(medium);
    for (std::size_t k = 0; k < numbers.size(); ++k) *numbers[k] = modCreateInput::TextToNum(fields[k + 2]);
    medium.description = fields[14];
    medium.source = fields[15];
    list.push_back(std::move(medium));
  }
  ReportRefused(st, path, tooShort, "fewer than " + std::to_string(kFieldCount) + " comma-separated fields");
  ReportRefused(st, path, unreadable, "double quotes inside a quoted text that cannot be told from its commas");
  return true;
}

bool WriteGMDatabase(const ModelState& st, const fs::path& path, const std::vector<GeologicMediumRecord>& list) {
  platform::FileWriteError error;
  if (platform::ReplaceFile(path, DatabaseText(list), error)) return true;
  MsgBox(st, RoutineErrorText(st, "frmGMDatabase::WriteGMDatabase") + "\n\n" + error.Message());
  return false;
}

fs::path MasterDatabasePath(const ModelState& st) { return st.workspace.ProgramFolder / kDatabaseFile; }

fs::path LocalDatabasePath(const ModelState& st) {
  const ModelRecord* model = st.workspace.ActiveModel();
  const fs::path folder = model != nullptr && !model->Location.empty() ? fs::path(model->Location)
                                                                        : st.workspace.ModelDirectory;
  return folder / kDatabaseFile;
}

void ReadGMMasterDatabase(ModelState& st, bool reportMissing) {
  ReadGMDatabase(st, MasterDatabasePath(st), st.geologicMedia.MasterMedia, false, reportMissing);
}

void ReadGMLocalDatabase(ModelState& st) {
  ReadGMDatabase(st, LocalDatabasePath(st), st.geologicMedia.LocalMedia, false);
}

bool WriteMasterGMDatabase(const ModelState& st) {
  return WriteGMDatabase(st, MasterDatabasePath(st), st.geologicMedia.MasterMedia);
}

bool WriteLocalGMDatabase(const ModelState& st) {
  return WriteGMDatabase(st, LocalDatabasePath(st), st.geologicMedia.LocalMedia);
}

bool LocalDatabaseToWrite(const ModelState& st) {
  return !st.geologicMedia.LocalMedia.empty() || modFileManagement::FileExists(LocalDatabasePath(st));
}

int FindGMIndex(const ModelState& st, const std::string& name, bool& isMaster) {
  for (const bool master : {true, false}) {
    const auto& list = st.geologicMedia.List(master);
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (list[i].name == name) {
        isMaster = master;
        return static_cast<int>(i);
      }
    }
  }
  isMaster = true;
  return -1;
}

int CreateNewGeologicMediaType(ModelState& st, bool isMaster) {
  auto& list = st.geologicMedia.List(isMaster);
  const int n = static_cast<int>(list.size());
  GeologicMediumRecord medium;
  medium.name = "Media #" + modCreateInput::NumToText(n + 1);
  if (const ModelRecord* model = st.workspace.ActiveModel()) medium.source = model->Author;
  list.push_back(std::move(medium));
  return n;
}

void DeleteGeologicMediaType(ModelState& st, int index, bool isMaster) {
  auto& list = st.geologicMedia.List(isMaster);
  if (index < 0 || index >= static_cast<int>(list.size())) return;
  list.erase(list.begin() + index);
}

}  // namespace korvane::frmGMDatabase
