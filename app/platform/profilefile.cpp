/*
 * Looks up and replaces single values in a text file of bracketed sections and key=value lines.
 * Lookup and write share the same line parsers, so they agree on what counts as a section, an
 * entry or a comment. A write works on the list of raw lines, which keeps the comments, blank
 * lines and order of everything it does not touch. Nothing is held in memory between calls except
 * the path.
 */
#include "platform/profilefile.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <optional>
#include <sstream>
#include <system_error>
#include <vector>

#include "formats/bytemark.h"

namespace korvane::platform {

namespace fs = std::filesystem;

namespace {

std::string Trim(const std::string& text) {
  const auto blank = [](unsigned char c) { return c == ' ' || c == '\t' || c == '\r'; };
  std::size_t b = 0, e = text.size();
  while (b < e && blank(static_cast<unsigned char>(text[b]))) ++b;
  while (e > b && blank(static_cast<unsigned char>(text[e - 1]))) --e;
  return text.substr(b, e - b);
}

bool SameName(const std::string& a, const std::string& b) {
  // The sizes are compared first because std::equal reads as many characters from b as a has.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

std::vector<std::string> ReadLines(const fs::path& path) {
  std::vector<std::string> lines;
  std::ifstream in(path, std::ios::binary);
  // A mark left in place would keep the first line from starting with '[' and so hide its section.
  tovel::SkipByteOrderMark(in);
  std::string line;
  while (std::getline(in, line)) {
    // Binary mode keeps the carriage return of a CR LF line end. Dropping it here means that a
    // write gives the file plain LF ends.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// The section named by a line "[name]"; nothing for any other line.
std::optional<std::string> SectionOf(const std::string& line) {
  const std::string t = Trim(line);
  if (t.size() < 2 || t.front() != '[') return std::nullopt;
  const std::size_t close = t.find(']');
  if (close == std::string::npos) return std::nullopt;
  // Text after the bracket is ignored: "[ Main ] x" names the section "Main".
  return Trim(t.substr(1, close - 1));
}

// The key of a line "key=value" and its value; nothing for a comment or a line without "=".
std::optional<std::pair<std::string, std::string>> EntryOf(const std::string& line) {
  const std::string t = Trim(line);
  if (t.empty() || t.front() == ';') return std::nullopt;
  const std::size_t equals = t.find('=');
  if (equals == std::string::npos) return std::nullopt;
  // Only the first "=" separates, so "a = b=c" gives the key "a" and the value "b=c".
  return std::make_pair(Trim(t.substr(0, equals)), Trim(t.substr(equals + 1)));
}

}  // namespace

bool ProfileFile::Exists() const {
  std::error_code ec;
  return fs::is_regular_file(path_, ec);
}

std::string ProfileFile::GetString(const std::string& section, const std::string& key, int size) const {
  bool inSection = false;
  for (const std::string& line : ReadLines(path_)) {
    if (const auto name = SectionOf(line)) {
      // A heading that occurs twice opens the section again, and the first matching key in file
      // order wins.
      inSection = SameName(*name, section);
      continue;
    }
    if (!inSection) continue;
    const auto entry = EntryOf(line);
    if (entry && SameName(entry->first, key)) {
      // One character is kept back for the terminator of a buffer: size 10 leaves nine characters,
      // size 1 or less leaves none.
      const std::size_t room = size > 1 ? static_cast<std::size_t>(size - 1) : 0;
      return entry->second.substr(0, room);
    }
  }
  return {};
}

bool ProfileFile::WriteString(const std::string& section, const std::string& key, const std::string& value) {
  std::vector<std::string> lines = ReadLines(path_);
  const std::string entry = key + "=" + value;
  // The line after the section's last entry, and whether the key was found and replaced.
  std::optional<std::size_t> sectionEnd;
  bool inSection = false;
  bool replaced = false;
  for (std::size_t i = 0; i < lines.size() && !replaced; ++i) {
    if (const auto name = SectionOf(lines[i])) {
      inSection = SameName(*name, section);
      if (inSection) sectionEnd = i + 1;
      continue;
    }
    if (!inSection) continue;
    const auto found = EntryOf(lines[i]);
    if (found && SameName(found->first, key)) {
      lines[i] = entry;
      replaced = true;
    } else if (!Trim(lines[i]).empty()) {
      // Moves past each line that is not blank, comments too, so a new entry goes before the blank
      // lines that end the section. With "[A]", "x=1", "", "[B]" the value goes 1, then 2, and the
      // entry lands between "x=1" and the blank line.
      sectionEnd = i + 1;
    }
  }
  if (!replaced) {
    if (sectionEnd) {
      lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(*sectionEnd), entry);
    } else {
      lines.push_back("[" + section + "]");
      lines.push_back(entry);
    }
  }

  std::ostringstream text;
  for (const std::string& line : lines) text << line << '\n';
  const fs::path temporary = fs::path(path_).concat(".new");
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out << text.str();
    // Closing flushes the buffer, so a full disk shows in the stream's state before the old file
    // is replaced.
    out.close();
    if (!out) {
      std::error_code ec;
      fs::remove(temporary, ec);
      return false;
    }
  }
  std::error_code ec;
  fs::rename(temporary, path_, ec);
  if (ec) {
    fs::remove(temporary, ec);
    return false;
  }
  return true;
}

fs::path SettingsFileLocation(const fs::path& programFolder, const fs::path& configFolder, const std::string& name) {
  const fs::path probe = programFolder / (name + ".probe");
  bool writable = false;
  {
    std::ofstream out(probe, std::ios::binary | std::ios::app);
    // Opening for append creates the probe file, which is the test itself. The block closes the
    // stream before the file is removed.
    writable = static_cast<bool>(out);
  }
  std::error_code ec;
  if (writable) {
    fs::remove(probe, ec);
    return programFolder / name;
  }
  // An error here is not reported; it shows later, when WriteString cannot open its file and
  // returns false.
  fs::create_directories(configFolder, ec);
  return configFolder / name;
}

}  // namespace korvane::platform
