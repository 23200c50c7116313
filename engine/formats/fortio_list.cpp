// List-directed input and the number conversion shared by every reader.
#include "formats/fortio_list.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace tovel::fio {

namespace {

using Field = ListReader::Field;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool EndsValue(char c) { return IsBlank(c) || c == ',' || c == '/'; }

// Reads one field from rec at pos. `more` fetches the next record into rec when the
// current one is used up (a statement's items continue onto following records); it returns
// false at the end of the input. A repeat count "r*" before the value (or before nothing,
// for r null values) goes to repeat; it is 1 without one and 0 for a count that is no
// positive integer.
template <class More>
Field ScanField(std::string& rec, std::size_t& pos, bool& have, More more, std::string& text, bool& quoted, int& repeat) {
  text.clear();
  quoted = false;
  repeat = 1;
  for (;;) {
    if (!have) {
      if (!more(rec)) return Field::End;
      have = true;
      pos = 0;
    }
    while (pos < rec.size() && IsBlank(rec[pos])) ++pos;
    if (pos < rec.size()) break;
    have = false;
  }
  if (rec[pos] == ',') {
    ++pos;
    return Field::Null;
  }
  if (rec[pos] == '/') {
    pos = rec.size();
    return Field::Slash;
  }
  std::size_t digitsEnd = pos;
  while (digitsEnd < rec.size() && rec[digitsEnd] >= '0' && rec[digitsEnd] <= '9') ++digitsEnd;
  if (digitsEnd > pos && digitsEnd < rec.size() && rec[digitsEnd] == '*') {
    const auto r = std::from_chars(rec.data() + pos, rec.data() + digitsEnd, repeat);
    if (r.ec != std::errc() || repeat < 1) repeat = 0;
    pos = digitsEnd + 1;
    if (pos >= rec.size() || EndsValue(rec[pos])) {
      // "r*" alone: r null values; its separator is consumed as after a value.
      while (pos < rec.size() && IsBlank(rec[pos])) ++pos;
      if (pos < rec.size() && rec[pos] == ',') ++pos;
      return Field::Null;
    }
  }
  if (rec[pos] == '\'' || rec[pos] == '"') {
    // A quoted string; a doubled quote stands for one, and the string may go on into the
    // following records.
    const char quote = rec[pos++];
    quoted = true;
    for (;;) {
      if (pos >= rec.size()) {
        if (!more(rec)) break;  // an unterminated string ends with the input
        pos = 0;
        continue;
      }
      const char c = rec[pos++];
      if (c == quote) {
        if (pos < rec.size() && rec[pos] == quote) {
          text.push_back(quote);
          ++pos;
          continue;
        }
        break;
      }
      text.push_back(c);
    }
  } else if (rec[pos] == '(') {
    // A complex "(re, im)", whose blanks and comma belong to it; it may span records.
    for (;;) {
      if (pos >= rec.size()) {
        if (!more(rec)) break;
        pos = 0;
        continue;
      }
      const char c = rec[pos++];
      text.push_back(c);
      if (c == ')') break;
    }
  }
  // Any further characters up to the separator belong to this field.
  while (pos < rec.size() && !EndsValue(rec[pos])) text.push_back(rec[pos++]);
  // The separator after a value: blanks and at most one comma (a slash stays for the next field).
  while (pos < rec.size() && IsBlank(rec[pos])) ++pos;
  if (pos < rec.size() && rec[pos] == ',') ++pos;
  return Field::Value;
}

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

}  // namespace

std::optional<int> ToInt(std::string_view field) {
  field = Trimmed(field);
  if (field.size() > 1 && field.front() == '+' && field[1] != '-') field.remove_prefix(1);
  int value = 0;
  const auto r = std::from_chars(field.data(), field.data() + field.size(), value);
  if (r.ec != std::errc() || r.ptr != field.data() + field.size()) return std::nullopt;
  return value;
}

// Fortran real forms: [sign] digits [. digits] [exponent], with at least one digit in the
// mantissa; the exponent is a letter e, E, d, D, q or Q with an optional sign, or a sign
// alone, followed by digits.
std::optional<double> ToDouble(std::string_view field) {
  field = Trimmed(field);
  std::string canonical;
  std::size_t i = 0;
  if (i < field.size() && (field[i] == '+' || field[i] == '-')) {
    if (field[i] == '-') canonical.push_back('-');
    ++i;
  }
  int mantissaDigits = 0;
  bool point = false;
  for (; i < field.size(); ++i) {
    const char c = field[i];
    if (c >= '0' && c <= '9') {
      ++mantissaDigits;
      canonical.push_back(c);
    } else if (c == '.' && !point) {
      point = true;
      canonical.push_back(c);
    } else {
      break;
    }
  }
  if (mantissaDigits == 0) return std::nullopt;
  if (i < field.size()) {
    const char c = field[i];
    if (c == 'e' || c == 'E' || c == 'd' || c == 'D' || c == 'q' || c == 'Q') ++i;
    else if (c != '+' && c != '-') return std::nullopt;
    canonical.push_back('e');
    if (i < field.size() && (field[i] == '+' || field[i] == '-')) canonical.push_back(field[i++]);
    const std::size_t digitsStart = i;
    while (i < field.size() && field[i] >= '0' && field[i] <= '9') canonical.push_back(field[i++]);
    if (i == digitsStart || i != field.size()) return std::nullopt;
  }
  double value = 0;
  const auto r = std::from_chars(canonical.data(), canonical.data() + canonical.size(), value);
  if (r.ptr != canonical.data() + canonical.size()) return std::nullopt;
  if (r.ec == std::errc::result_out_of_range) {
    // Underflow reads as zero; overflow is no number a model can use.
    const std::size_t e = canonical.find('e');
    if (e == std::string::npos || canonical.compare(e + 1, 1, "-") != 0) return std::nullopt;
    return canonical.front() == '-' ? -0.0 : 0.0;
  }
  if (r.ec != std::errc()) return std::nullopt;
  return value;
}

std::size_t LastFieldWidth(std::string_view record) {
  std::size_t k = record.size();
  while (k > 0 && record[k - 1] == ' ') --k;
  while (k > 0 && record[k - 1] != ' ') --k;
  while (k > 0 && record[k - 1] == ' ') --k;
  return record.size() - k;
}

void ListReader::begin() {
  haveRecord_ = false;  // the rest of the previous statement's last record is skipped
  slash_ = false;
  endOfFile_ = false;
  repeat_ = 0;
}

ListReader::Field ListReader::nextField(std::string& field, bool& quoted) {
  if (slash_) return Field::Slash;
  if (repeat_ > 0) {
    --repeat_;
    field = repeatField_;
    quoted = repeatQuoted_;
    return repeatKind_;
  }
  auto more = [this](std::string& rec) { return file_.next(rec); };
  int count = 1;
  const Field kind = ScanField(record_, pos_, haveRecord_, more, field, quoted, count);
  if (kind == Field::Slash) slash_ = true;
  if (count == 0) {
    // A repeat count that is no positive integer: the field is no value of any kind.
    return Field::Invalid;
  }
  if (count > 1) {
    repeat_ = count - 1;
    repeatKind_ = kind;
    repeatField_ = field;
    repeatQuoted_ = quoted;
  }
  return kind;
}

namespace {

// Stores the value of one field in an item; false at the end of the input or when the
// field is no value of the item's kind.
template <class T, class Convert>
bool ListItem(ListReader::Field kind, bool& endOfFile, T& value, Convert convert) {
  switch (kind) {
    case Field::End:
      endOfFile = true;
      return false;
    case Field::Invalid:
      return false;
    case Field::Null:
    case Field::Slash:
      return true;  // the item keeps its value
    case Field::Value: {
      auto v = convert();
      if (!v) return false;
      value = *v;
      return true;
    }
  }
  return false;
}

}  // namespace

bool ListReader::item(int& value) {
  std::string field;
  bool quoted = false;
  const Field kind = nextField(field, quoted);
  return ListItem(kind, endOfFile_, value, [&]() { return quoted ? std::nullopt : ToInt(field); });
}

bool ListReader::item(double& value) {
  std::string field;
  bool quoted = false;
  const Field kind = nextField(field, quoted);
  return ListItem(kind, endOfFile_, value, [&]() { return quoted ? std::nullopt : ToDouble(field); });
}

bool ListReader::item(std::complex<double>& value) {
  std::string field;
  bool quoted = false;
  const Field kind = nextField(field, quoted);
  return ListItem(kind, endOfFile_, value, [&]() -> std::optional<std::complex<double>> {
    if (quoted || field.size() < 2 || field.front() != '(' || field.back() != ')') return std::nullopt;
    const std::string_view inner(field.data() + 1, field.size() - 2);
    const std::size_t comma = inner.find(',');
    if (comma == std::string_view::npos) return std::nullopt;
    const auto re = ToDouble(inner.substr(0, comma));
    const auto im = ToDouble(inner.substr(comma + 1));
    if (!re || !im) return std::nullopt;
    return std::complex<double>(*re, *im);
  });
}

bool ListReader::item(std::string& value) {
  std::string field;
  bool quoted = false;
  const Field kind = nextField(field, quoted);
  return ListItem(kind, endOfFile_, value, [&]() { return std::optional<std::string>(field); });
}

bool ParseList(std::string_view text, std::vector<double>& values, std::size_t limit) {
  values.clear();
  std::string rec(text);
  std::size_t pos = 0;
  bool have = true;
  auto none = [](std::string&) { return false; };
  std::string field;
  bool quoted = false;
  for (;;) {
    int count = 1;
    const Field kind = ScanField(rec, pos, have, none, field, quoted, count);
    if (kind == Field::End || kind == Field::Slash) return true;
    if (kind == Field::Null || quoted || count < 1) return false;
    const auto v = ToDouble(field);
    if (!v) return false;
    if (static_cast<std::size_t>(count) > limit - values.size()) return false;
    values.insert(values.end(), static_cast<std::size_t>(count), *v);
  }
}

}  // namespace tovel::fio
