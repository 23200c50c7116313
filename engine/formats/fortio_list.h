// Fortran list-directed input: items separated by blanks, commas or both, over as many
// records as a read statement needs, with repeat counts, null values and the slash.
#pragma once

#include <complex>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/fortio_files.h"

namespace tovel::fio {

// ---------------------------------------------------------------------------------------
// List-directed input: items separated by blanks, commas or both; one read statement
// starts at a new record and goes on into further records until its items are filled; the
// rest of its last record is skipped. A slash ends the statement early (the remaining items
// keep their values). Repeat counts r*value are honoured.

class ListReader {
 public:
  explicit ListReader(TextReader& file) : file_(file) {}
  // Start a read statement; the items then come from successive fields.
  void begin();
  bool item(int& value);
  bool item(double& value);
  bool item(std::complex<double>& value);  // (re, im)
  bool item(std::string& value);           // a word, or a quoted string
  // Read one statement of the given items.
  template <class... T>
  bool read(T&... values) {
    begin();
    return (item(values) && ...);
  }
  // Line number (1-based) of the record the last item came from.
  long line() const { return file_.recordNumber(); }
  // After an item failed: true when the file ended, false when the field was not a value
  // of the item's kind.
  bool endOfFile() const { return endOfFile_; }
  // The record the last item came from.
  const std::string& record() const { return record_; }

  enum class Field { Value, Null, Slash, End, Invalid };

 private:
  // The next field of the statement: a value (its text, unquoted), a null value (an empty
  // field between commas, left unchanged), the slash, the end of the file, or a field that
  // is no value at all (a repeat count of zero).
  Field nextField(std::string& field, bool& quoted);
  TextReader& file_;
  std::string record_;
  std::size_t pos_ = 0;
  bool haveRecord_ = false;
  bool slash_ = false;
  bool endOfFile_ = false;
  int repeat_ = 0;
  Field repeatKind_ = Field::Value;
  std::string repeatField_;
  bool repeatQuoted_ = false;
};

// List-directed parse of the fields of one text (no further records): values receives every
// number in order (r*v gives r copies) up to the end or a slash. False when a field is not a
// number or is null (an empty field between commas), and when the repeat counts would give
// more than limit values (a corrupt count must not exhaust memory).
bool ParseList(std::string_view text, std::vector<double>& values, std::size_t limit = 100000);

// The width of the last field of a record written in fixed-width fields: its value and the
// blanks before it, back to the previous non-blank character or the start of the record.
// In the last record of a cut file, a width short of the writer's is a value cut short.
std::size_t LastFieldWidth(std::string_view record);

// Number conversion shared by the readers: the whole field must be a number. Fortran forms
// are accepted (d/D/e/E exponents, a sign, a leading or trailing point).
std::optional<double> ToDouble(std::string_view field);
std::optional<int> ToInt(std::string_view field);

}  // namespace tovel::fio
