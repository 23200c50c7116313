#include "modelfile/frmGMDatabaseFiles.h"

#include <array>
#include <fstream>
#include <iterator>
#include <sstream>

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
  std::string refused;
  int refusedCount = 0;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    fields.clear();
    const int count = modFileManagement::TokenizeQuotedLine(lines[i], ',', fields, '"', true);
    if (count == 0) continue;  // a blank line
    if (count < kFieldCount) {
      // The line is not a medium; it is named in one message after the others are read.
      if (++refusedCount <= 10) {
        refused += "\nline " + std::to_string(i + 1) + ": " + std::to_string(count) + " fields";
      }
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
  if (refusedCount > 0) {
    if (refusedCount > 10) refused += "\n... and " + std::to_string(refusedCount - 10) + " more";
    MsgBox(st, path.string() + ": " + std::to_string(refusedCount) +
                   (refusedCount == 1 ? " line holds" : " lines hold") + " fewer than " + std::to_string(kFieldCount) +
                   " comma-separated fields and " + (refusedCount == 1 ? "was" : "were") +
                   " not read as a geologic medium:" + refused);
  }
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
