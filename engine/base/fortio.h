// Fortran-compatible text and binary I/O: the one place where the engine formats and reads
// numbers in its files. Every file writer of the engine builds its records here.
//
// Text records come in two forms:
//  - free-format records: a leading blank, then the items in order; text as it is, a 32-bit
//    integer as I12, a 64-bit real as 1PG24.15E3, a complex as "(" re "," im ")";
//  - fixed-format records: no leading blank, laid out by edit descriptors (A, I, F, E, ES, G).
// Number conversion is locale-independent.
#pragma once

#include <complex>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tovel::fio {

// ---------------------------------------------------------------------------------------
// Edit descriptors. A value that does not fit its field gives w asterisks, as Fortran does.

std::string A(std::string_view text);          // A: the text's own length
std::string A(std::string_view text, int w);   // Aw: cut to w, or blank-padded on the left
std::string I(long long value, int w);         // Iw
std::string F(double value, int w, int d);     // Fw.d
std::string E(double value, int w, int d, int e = 0);   // Ew.d, Ew.dEe: 0.ddd...E+xx
std::string ES(double value, int w, int d, int e = 0);  // ESw.d, ESw.dEe: d.ddd...E+xx
// Gw.d, Gw.dEe: the F form with d significant digits followed by 4 (or e+2) blanks when the
// value rounds into [0.1, 10^d), else the E form; zero takes the E form.
std::string G(double value, int w, int d, int e = 0);
// 1PGw.dEe (1PG24.15E3 in free format): the general form with a scale factor 1, which gives
// the E form one digit before the point and d after; the F form is unchanged.
std::string PG(double value, int w, int d, int e = 0);
// n single characters (nA1): the text blank-padded or cut to exactly n characters.
std::string chars(std::string_view text, int n);

// ---------------------------------------------------------------------------------------
// Free-format records.

// A real written so that it reads back to the same double: ES25.16E3 (17 significant
// digits). For files that keep a solution exactly, where the width is free.
struct Exact {
  double value;
};
struct ExactComplex {
  std::complex<double> value;
};
inline Exact exact(double v) { return {v}; }
inline ExactComplex exact(std::complex<double> v) { return {v}; }
template <class T>
const T& exact(const T& v) { return v; }

class Record {
 public:
  Record() : text_(" ") {}
  Record& operator<<(std::string_view text);
  Record& operator<<(const char* text) { return *this << std::string_view(text); }
  Record& operator<<(const std::string& text) { return *this << std::string_view(text); }
  // One character is text (without this a char would be written as an integer).
  Record& operator<<(char c) { return *this << std::string_view(&c, 1); }
  Record& operator<<(int value);                 // I12
  Record& operator<<(long value) = delete;
  Record& operator<<(double value);              // 1PG24.15E3
  Record& operator<<(std::complex<double> value);
  Record& operator<<(Exact item);
  Record& operator<<(ExactComplex item);
  const std::string& str() const { return text_; }
  operator std::string_view() const { return text_; }

 private:
  std::string text_;
};

// The free-format form of one item alone (without the leading blank of a record).
std::string freeItem(int value);
std::string freeItem(double value);

// ---------------------------------------------------------------------------------------
// Files.

enum class Status { Old, Unknown, New, Scratch };

// A sequential text file opened for writing. Records end with LF. With flushEach, every
// record reaches the file at once (the progress stream, which another process follows).
class TextWriter {
 public:
  TextWriter() = default;
  ~TextWriter() { close(); }
  TextWriter(const TextWriter&) = delete;
  TextWriter& operator=(const TextWriter&) = delete;

  // Status unknown creates the file or rewrites it from its start; old requires it to exist.
  bool open(const std::filesystem::path& path, Status status = Status::Unknown, bool flushEach = false);
  bool isOpen() const { return out_.is_open(); }
  void write(std::string_view record);
  void write(const Record& record) { write(std::string_view(record.str())); }
  // Close; with remove the file is deleted (status delete).
  void close(bool remove = false);
  const std::filesystem::path& path() const { return path_; }

 private:
  std::ofstream out_;
  std::filesystem::path path_;
  bool flushEach_ = false;
  bool scratch_ = false;
};

// A sequential text file opened for reading.
class TextReader {
 public:
  bool open(const std::filesystem::path& path);  // status old
  bool isOpen() const { return in_.is_open(); }
  // Next record without its line end (LF or CRLF); false at the end of the file.
  bool next(std::string& record);
  // Next record as exactly n characters: blank-padded, or cut at n (input lines are 256).
  bool nextChars(std::string& record, int n = 256);
  void rewind();
  void close();
  long recordNumber() const { return records_; }

 private:
  std::ifstream in_;
  long records_ = 0;
};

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
bool parseList(std::string_view text, std::vector<double>& values, std::size_t limit = 100000);

// Number conversion shared by the readers: the whole field must be a number. Fortran forms
// are accepted (d/D/e/E exponents, a sign, a leading or trailing point).
std::optional<double> toDouble(std::string_view field);
std::optional<int> toInt(std::string_view field);

// ---------------------------------------------------------------------------------------
// Unformatted sequential files: each record is a 4-byte little-endian length, the payload
// and the length again.

class BinaryRecord {
 public:
  BinaryRecord& operator<<(std::int32_t v);
  BinaryRecord& operator<<(float v);
  BinaryRecord& operator<<(double v);
  BinaryRecord& operator<<(std::complex<double> v);
  BinaryRecord& bytes(std::string_view text);  // raw characters
  // Reading back: each extraction fails (returns false) past the end of the payload.
  bool get(std::int32_t& v);
  bool get(float& v);
  bool get(double& v);
  bool get(std::complex<double>& v);
  bool getBytes(std::string& text, std::size_t n);
  std::size_t size() const { return data_.size(); }
  std::size_t remaining() const { return data_.size() - pos_; }
  const std::string& data() const { return data_; }
  std::string& data() { return data_; }
  void rewind() { pos_ = 0; }

 private:
  std::string data_;
  std::size_t pos_ = 0;
};

class BinaryWriter {
 public:
  bool open(const std::filesystem::path& path);  // status unknown
  bool isOpen() const { return out_.is_open(); }
  void write(const BinaryRecord& record);
  void close(bool remove = false);

 private:
  std::ofstream out_;
  std::filesystem::path path_;
};

class BinaryReader {
 public:
  bool open(const std::filesystem::path& path);  // status old
  bool isOpen() const { return in_.is_open(); }
  // Next record; false at the end of the file or when its markers are damaged (a length
  // beyond the end of the file, or a trailing marker that differs). After damage every
  // further next() is false.
  bool next(BinaryRecord& record);
  bool damaged() const { return damaged_; }
  void close();

 private:
  bool fail();
  std::ifstream in_;
  std::uintmax_t left_ = 0;  // bytes not yet read
  bool damaged_ = false;
};

// Little-endian raw values for files that are plain byte streams (Surfer and ESRI grids).
void putLE(std::string& out, std::int16_t v);
void putLE(std::string& out, std::int32_t v);
void putLE(std::string& out, float v);
void putLE(std::string& out, double v);

}  // namespace tovel::fio
