#include "gis/dxfstructure.h"

#include <cctype>
#include <cstddef>
#include <string_view>

namespace korvane::dxfstructure {

namespace {

constexpr int kLargestGroupCode = 1071;
constexpr int kComment = 999;
// The characters of a line that are kept: more than any group code or keyword has.
constexpr std::size_t kKept = 32;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// A line as a message shows it: its first characters, anything unprintable as "?".
std::string Shown(std::string_view text, bool cut) {
  std::string shown = "\"";
  for (const char c : text.substr(0, 20)) shown += std::isprint(static_cast<unsigned char>(c)) ? c : '?';
  return shown + (cut || text.size() > 20 ? "...\"" : "\"");
}

// The group code a line holds: a whole number with blanks around it if any; -1 when it holds
// none.
int GroupCode(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty() || text.size() > 4) return -1;
  int code = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return -1;
    code = 10 * code + (c - '0');
  }
  return code <= kLargestGroupCode ? code : -1;
}

// Reads the drawing line by line as its bytes come; keeps only the start of each line.
class Checker {
 public:
  void Feed(std::string_view bytes) {
    for (const char c : bytes) {
      if (Done()) return;
      if (carriageReturn_) {
        carriageReturn_ = false;
        if (c != '\n') {
          Damaged(line_, "a carriage return without a line feed after it");
          return;
        }
        EndLine();
      } else if (c == '\0') {
        Damaged(line_, "a NUL byte, which no ASCII DXF holds");
      } else if (c == '\r') {
        carriageReturn_ = true;
      } else if (c == '\n') {
        EndLine();
      } else {
        if (text_.size() < kKept) text_ += c;
        ++length_;
      }
    }
  }

  // The end of the file.
  void Finish() {
    if (Done()) return;
    if (carriageReturn_) return Damaged(line_, "a carriage return without a line feed after it ends the file");
    if (length_ > 0) EndLine();  // a last line without a line end
    if (Done() || ended_) return;
    const int last = line_ - 1;
    if (last == 0) {
      fault_ = "it is empty";
    } else if (!codeLine_) {
      Damaged(codeLineNumber_, "the file ends after group code " + std::to_string(code_) + ", without its value");
    } else if (place_ != Place::Outside) {
      Damaged(last, "the file ends within the section that line " + std::to_string(sectionLine_) +
                        " opened, without ENDSEC and EOF");
    } else {
      Damaged(last, "the file ends without group 0 EOF, which closes a drawing");
    }
  }

  bool Done() const { return !fault_.empty(); }
  const std::string& Fault() const { return fault_; }

 private:
  enum class Place { Outside, SectionName, InSection };

  void Damaged(int line, const std::string& what) {
    fault_ = "it is damaged at line " + std::to_string(line) + ": " + what;
  }

  // After EOF only the bytes of a line count.
  void EndLine() {
    const int number = line_++;
    if (!ended_) {
      if (codeLine_) {
        Code(number);
      } else {
        Pair(length_ > kKept ? std::string_view() : std::string_view(text_), length_ > kKept);
        codeLine_ = true;
      }
    }
    text_.clear();
    length_ = 0;
  }

  void Code(int number) {
    const bool cut = length_ > kKept;
    code_ = cut ? -1 : GroupCode(text_);
    if (code_ < 0)
      return Damaged(number, Shown(text_, cut) + " stands where a group code (a whole number from 0 to " +
                                 std::to_string(kLargestGroupCode) + ") belongs");
    codeLineNumber_ = number;
    codeLine_ = false;
  }

  // A group code and its value, which is compared with the keywords only when kept whole.
  void Pair(std::string_view value, bool cut) {
    const bool keyword = code_ == 0;
    const auto is = [&](std::string_view word) { return keyword && EqualIgnoringCase(value, word); };
    const std::string opened = std::to_string(sectionLine_);
    switch (place_) {
      case Place::Outside:
        if (is("SECTION")) {
          place_ = Place::SectionName;
          sectionLine_ = codeLineNumber_;
        } else if (is("EOF")) {
          ended_ = true;
        } else if (code_ != kComment) {
          Damaged(codeLineNumber_, "group " + std::to_string(code_) + " " + Shown(text_, cut) +
                                       " stands outside any section");
        }
        return;
      case Place::SectionName:
        if (code_ != 2) return Damaged(codeLineNumber_, "the section that line " + opened + " opened has no name (group 2)");
        place_ = Place::InSection;
        return;
      case Place::InSection:
        if (is("SECTION")) return Damaged(codeLineNumber_, "a section opens within the section that line " + opened + " opened");
        if (is("EOF")) return Damaged(codeLineNumber_, "EOF stands within the section that line " + opened + " opened");
        if (is("ENDSEC")) place_ = Place::Outside;
        return;
    }
  }

  int line_ = 1;                 // the line being read, from 1
  std::string text_;             // its first characters
  std::size_t length_ = 0;       // and its length
  bool carriageReturn_ = false;  // the last byte was a carriage return
  bool codeLine_ = true;         // the line holds a group code (or else its value)
  int code_ = 0;                 // the last group code read
  int codeLineNumber_ = 0;       // and its line
  Place place_ = Place::Outside;
  int sectionLine_ = 0;          // the line of the last SECTION
  bool ended_ = false;           // EOF has been read: what follows is no part of the drawing
  std::string fault_;
};

}  // namespace

std::string StructureFault(std::istream& drawing) {
  std::string buffer(std::size_t{1} << 16, '\0');
  Checker checker;
  bool first = true;
  while (!checker.Done()) {
    drawing.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    std::string_view bytes(buffer.data(), static_cast<std::size_t>(drawing.gcount()));
    if (first) {
      first = false;
      if (bytes.starts_with(kBinarySentinel))
        return "it is a binary DXF, which cannot be read here: save the drawing as an ASCII DXF";
      if (bytes.starts_with(kByteOrderMark)) bytes.remove_prefix(kByteOrderMark.size());
    }
    checker.Feed(bytes);
    if (!drawing) {
      checker.Finish();
      break;
    }
  }
  return checker.Fault();
}

}  // namespace korvane::dxfstructure
