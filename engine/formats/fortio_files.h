// Fortran-style sequential files: text files written and read record by record (LF ends,
// CRLF accepted on reading, statuses old/unknown/new/scratch), unformatted files of records
// with 4-byte little-endian length markers, and little-endian raw values.
#pragma once

#include <complex>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "formats/fortio_format.h"

namespace tovel::fio {

// ---------------------------------------------------------------------------------------
// Files.

// Append opens an existing file at its end (creating it when missing), as position "append".
// Replace writes a temporary file beside the named one and renames it over that file when it
// closes with every record written: a kill or a failed write leaves the old file whole.
enum class Status { Old, Unknown, New, Scratch, Append, Replace };

// A file that cannot be created, written or closed is reported to the handler once per file
// opening, with its path; the engine's main program fails the run on it. Writers of raw bytes
// report through ReportWriteFailure.
using WriteFailureHandler = void (*)(const std::filesystem::path& path);
void SetWriteFailureHandler(WriteFailureHandler handler);
void ReportWriteFailure(const std::filesystem::path& path);
// A process that does not write the files of its run (every process but the first of a
// message-passing run): every output file it opens accepts its records and keeps none, and
// no file is created or replaced.
void SetWritesDiscarded(bool discarded);
bool WritesDiscarded();
// The temporary file of a Replace opening.
std::filesystem::path ReplacementPath(const std::filesystem::path& path);

// A sequential text file opened for writing. Records end with LF. With flushEach, every
// record reaches the file at once (the progress stream, which another process follows).
class TextWriter {
 public:
  TextWriter() = default;
  // Closes the file; a Replace file left by an exception is abandoned, not renamed into place.
  ~TextWriter();
  TextWriter(const TextWriter&) = delete;
  TextWriter& operator=(const TextWriter&) = delete;

  // Status unknown creates the file or rewrites it from its start; old requires it to exist.
  bool open(const std::filesystem::path& path, Status status = Status::Unknown, bool flushEach = false);
  bool isOpen() const { return out_.is_open(); }
  void write(std::string_view record);
  void write(const Record& record) { write(std::string_view(record.str())); }
  // Writes the record over the whole file, which then holds it alone, and flushes it: for a
  // file that shows the last of a sequence of records (opened once, not as Append), as a
  // file opened, written and closed for every record shows it, without the cost of cutting
  // the file and closing it every time.
  void rewrite(std::string_view record);
  void rewrite(const Record& record) { rewrite(std::string_view(record.str())); }
  // Close; with remove the file is deleted (status delete). False when a record or the
  // closing failed (reported to the write-failure handler).
  bool close(bool remove = false);
  // Close a Replace file without renaming it into place: the file it was to replace stays.
  // Any other file is closed as by close().
  void abandon();
  // Every record so far reached the file.
  bool good() const { return !failed_; }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::ofstream out_;
  std::filesystem::path path_;
  std::filesystem::path target_;  // Replace: the file the temporary one replaces
  bool flushEach_ = false;
  bool scratch_ = false;
  bool failed_ = false;
  int exceptions_ = 0;  // exceptions in flight when the file was opened
};

// Writes the records as a new text file that replaces an old one whole (Status::Replace);
// false when the file could not be created, written or renamed into place.
bool WriteRecords(const std::filesystem::path& path, const std::vector<std::string>& records);

// Writes the bytes as a file that replaces an old one whole (Status::Replace): a kill or a
// failed write leaves the old file as it was. False when the file could not be created,
// written or renamed into place (reported to the write-failure handler).
bool WriteBytes(const std::filesystem::path& path, std::string_view bytes);

// The encoding of a text file that the readers cannot take, as words for a message
// ("UTF-16, little-endian, with a byte-order mark"); empty for a file that reads as ASCII or
// UTF-8 (with or without a byte-order mark), and for one that cannot be opened. UTF-16 and
// UTF-32 are told by their byte-order marks, UTF-16 without one by the NUL bytes of its
// ASCII characters; any other NUL byte among the first 4 KB makes the file "binary".
std::string UnreadableTextEncoding(const std::filesystem::path& path);

// A sequential text file opened for reading.
class TextReader {
 public:
  bool open(const std::filesystem::path& path);  // status old
  bool isOpen() const { return in_.is_open(); }
  // Next record without its line end (LF, CRLF or CR); false at the end of the file. A UTF-8
  // byte-order mark at the start of the file is skipped.
  bool next(std::string& record);
  // Next record as exactly n characters: blank-padded, or cut at n (input lines are 256).
  bool nextChars(std::string& record, int n = 256);
  void rewind();
  void close();
  long recordNumber() const { return records_; }
  // The last record read ran to the end of the file without a line end. Every record written
  // here ends with one, so such a record is where a written file was cut.
  bool lastRecordUnended() const { return unended_; }

 private:
  void skipByteOrderMark();
  std::ifstream in_;
  long records_ = 0;
  bool unended_ = false;
};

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
  // As TextWriter's: a Replace file left by an exception is abandoned.
  ~BinaryWriter();
  // Status unknown or replace (see Status).
  bool open(const std::filesystem::path& path, Status status = Status::Unknown);
  bool isOpen() const { return out_.is_open(); }
  // Records are gathered and written in large pieces; a failed piece is reported once.
  void write(const BinaryRecord& record);
  // False when a record or the closing failed (reported to the write-failure handler).
  bool close(bool remove = false);

 private:
  void flush();
  std::ofstream out_;
  std::string pending_;
  std::filesystem::path path_;
  std::filesystem::path target_;
  bool failed_ = false;
  int exceptions_ = 0;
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
void PutLE(std::string& out, std::int16_t v);
void PutLE(std::string& out, std::int32_t v);
void PutLE(std::string& out, float v);
void PutLE(std::string& out, double v);
// The value at byte pos of data, pos then moved past it; false (pos unchanged) when data ends
// before the value does.
bool GetLE(std::string_view data, std::size_t& pos, std::int16_t& v);
bool GetLE(std::string_view data, std::size_t& pos, std::int32_t& v);
bool GetLE(std::string_view data, std::size_t& pos, float& v);
bool GetLE(std::string_view data, std::size_t& pos, double& v);

}  // namespace tovel::fio
