// Sequential text and unformatted files, and little-endian byte helpers.
#include "formats/fortio_files.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <exception>
#include <limits>
#include <stdexcept>
#include <system_error>

#include "formats/bytemark.h"

namespace tovel::fio {

namespace {

// The bytes a binary writer gathers before it writes them.
constexpr std::size_t kPiece = std::size_t{1} << 20;

// The bytes go through memcpy, so neither alignment nor aliasing matters; a big-endian machine
// swaps them end for end. An int32 of 1 gives 01 00 00 00 on either kind.
template <class T>
void AppendLE(std::string& out, T v) {
  char bytes[sizeof(T)];
  std::memcpy(bytes, &v, sizeof(T));
  if constexpr (std::endian::native == std::endian::big) {
    for (std::size_t i = 0; i < sizeof(T) / 2; ++i) std::swap(bytes[i], bytes[sizeof(T) - 1 - i]);
  }
  out.append(bytes, sizeof(T));
}

template <class T>
T FromLE(const char* p) {
  char bytes[sizeof(T)];
  std::memcpy(bytes, p, sizeof(T));
  if constexpr (std::endian::native == std::endian::big) {
    for (std::size_t i = 0; i < sizeof(T) / 2; ++i) std::swap(bytes[i], bytes[sizeof(T) - 1 - i]);
  }
  T v;
  std::memcpy(&v, bytes, sizeof(T));
  return v;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Text files.

namespace {

// One handler for the whole process, null until it is set; a failure then shows only in the return
// values.
WriteFailureHandler& Handler() {
  static WriteFailureHandler handler = nullptr;
  return handler;
}

bool& Discarded() {
  static bool discarded = false;
  return discarded;
}

// Opens out for writing at path, or at its temporary file under Replace (target then names
// the file to replace).
bool OpenOutput(std::ofstream& out, const std::filesystem::path& path, Status status, std::filesystem::path& opened,
                std::filesystem::path& target) {
  target.clear();
  opened = path;
  // Success with out still closed: the writers take a closed stream as the sign to drop records,
  // and their close() then returns true.
  if (Discarded()) return true;
  if (status == Status::Replace) {
    target = path;
    opened = ReplacementPath(path);
  }
  // Binary mode keeps the LF line ends from being translated on platforms that would write CRLF.
  out.open(opened, std::ios::binary | std::ios::out | (status == Status::Append ? std::ios::app : std::ios::trunc));
  if (!out.is_open()) {
    ReportWriteFailure(path);
    return false;
  }
  return true;
}

// Closes out; renames a Replace file over its target when all went well, removes it when not.
// True when every write and the closing succeeded. A failure already reported while writing
// (failed) is not reported again.
bool CloseOutput(std::ofstream& out, const std::filesystem::path& path, const std::filesystem::path& target,
                 bool failed, bool remove) {
  // Closing writes out what is still buffered and can itself fail, so the stream state is tested
  // only afterwards.
  out.close();
  bool ok = !failed && !out.fail();
  std::error_code ec;
  if (!target.empty()) {
    if (ok && !remove) {
      std::filesystem::rename(path, target, ec);
      if (ec) ok = false;
    }
    // A failed rename comes here too, so the temporary file does not stay behind. The target
    // itself is not deleted, even with remove.
    if (!ok || remove) std::filesystem::remove(path, ec);
  } else if (remove) {
    std::filesystem::remove(path, ec);
  }
  if (!ok && !failed) ReportWriteFailure(target.empty() ? path : target);
  return ok;
}

}  // namespace

void SetWritesDiscarded(bool discarded) { Discarded() = discarded; }
bool WritesDiscarded() { return Discarded(); }

void SetWriteFailureHandler(WriteFailureHandler handler) { Handler() = handler; }

void ReportWriteFailure(const std::filesystem::path& path) {
  if (Handler()) Handler()(path);
}

// Appends to the whole name, so grid.asc gives grid.asc.writing. The result lies in the same
// directory, which lets the rename replace the target without copying.
std::filesystem::path ReplacementPath(const std::filesystem::path& path) {
  std::filesystem::path temp = path;
  temp += ".writing";
  return temp;
}

TextWriter::~TextWriter() {
  // The count is compared with the one at opening, not with zero: a writer opened and destroyed
  // inside cleanup code during unwinding sees the same count twice and still closes normally.
  if (!target_.empty() && std::uncaught_exceptions() > exceptions_)
    abandon();
  else
    close();
}

bool TextWriter::open(const std::filesystem::path& path, Status status, bool flushEach) {
  close();
  std::error_code ec;
  // Existence is tested before the opening, which would itself create the file.
  const bool exists = std::filesystem::exists(path, ec);
  if (status == Status::Old && !exists) return false;
  if (status == Status::New && exists) return false;
  failed_ = false;
  exceptions_ = std::uncaught_exceptions();
  if (!OpenOutput(out_, path, status, path_, target_)) return false;
  flushEach_ = flushEach;
  scratch_ = status == Status::Scratch;
  return true;
}

void TextWriter::write(std::string_view record) {
  if (!out_.is_open()) return;
  out_.write(record.data(), static_cast<std::streamsize>(record.size()));
  out_.put('\n');
  if (flushEach_) out_.flush();
  // The stream stays in its failed state after the first error, so failed_ keeps later records
  // from reporting the same file again.
  if (!out_ && !failed_) {
    failed_ = true;
    ReportWriteFailure(target_.empty() ? path_ : target_);
  }
}

void TextWriter::rewrite(std::string_view record) {
  if (!out_.is_open()) return;
  // The end of what the file held: beyond the new record it is cut off.
  const std::streamoff before = out_.tellp();
  // The old content is overwritten in place. If it held 12 bytes and the new record takes 8 with
  // its LF, before is 12 and after is 8, and the last 4 bytes are cut off below.
  out_.seekp(0);
  write(record);
  // The record must be in the file before the resize; bytes still buffered would otherwise be
  // written after the cut.
  out_.flush();
  const std::streamoff after = out_.tellp();
  if (out_ && before > after) {
    std::error_code ec;
    std::filesystem::resize_file(path_, static_cast<std::uintmax_t>(after), ec);
    // Marks the stream as failed, so that the test below reports a failed cut like a failed write.
    if (ec) out_.setstate(std::ios::badbit);
  }
  if (!out_ && !failed_) {
    failed_ = true;
    ReportWriteFailure(target_.empty() ? path_ : target_);
  }
}

bool TextWriter::close(bool remove) {
  if (!out_.is_open()) return !failed_;
  const bool ok = CloseOutput(out_, path_, target_, failed_, remove || scratch_);
  scratch_ = false;
  target_.clear();
  return ok;
}

// Passing remove for a Replace file makes CloseOutput delete the temporary file instead of
// renaming it.
void TextWriter::abandon() { close(!target_.empty()); }

bool WriteRecords(const std::filesystem::path& path, const std::vector<std::string>& records) {
  TextWriter file;
  if (!file.open(path, Status::Replace)) return false;
  for (const std::string& record : records) file.write(record);
  return file.close();
}

bool WriteBytes(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream out;
  std::filesystem::path opened, target;
  if (!OpenOutput(out, path, Status::Replace, opened, target)) return false;
  // The stream was not opened in this case; writing to it would set its error state and be
  // reported as a failure.
  if (WritesDiscarded()) return true;
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return CloseOutput(out, opened, target, false, false);
}

std::string UnreadableTextEncoding(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::string head(4096, '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  // Short files set failbit on the read, but gcount still holds what was read. A file that did not
  // open leaves head empty, which ends in the empty answer below.
  head.resize(static_cast<std::size_t>(in.gcount()));
  const auto starts = [&head](std::string_view mark) { return head.starts_with(mark); };
  using namespace std::string_view_literals;
  // The UTF-32 little-endian mark begins with the UTF-16 one, FF FE, so it has to be tested first.
  // The sv suffix keeps the NUL bytes, at which a plain C string would end.
  if (starts("\xFF\xFE\0\0"sv)) return "UTF-32, little-endian, with a byte-order mark";
  if (starts("\0\0\xFE\xFF"sv)) return "UTF-32, big-endian, with a byte-order mark";
  if (starts("\xFF\xFE"sv)) return "UTF-16, little-endian, with a byte-order mark";
  if (starts("\xFE\xFF"sv)) return "UTF-16, big-endian, with a byte-order mark";
  std::size_t even = 0, odd = 0;
  // Counts NUL bytes by the parity of their offset: "AB" in little-endian UTF-16 is 41 00 42 00,
  // with NULs at offsets 1 and 3 and none at even ones.
  for (std::size_t i = 0; i < head.size(); ++i)
    if (head[i] == '\0') ++(i % 2 == 0 ? even : odd);
  if (even == 0 && odd == 0) return {};
  // ASCII characters in UTF-16 have one NUL byte each, the second (little-endian) or the
  // first (big-endian) of their two.
  if (even == 0) return "UTF-16, little-endian, without a byte-order mark";
  if (odd == 0) return "UTF-16, big-endian, without a byte-order mark";
  return "binary, with NUL bytes";
}

bool TextReader::open(const std::filesystem::path& path) {
  close();
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return false;
  in_.open(path, std::ios::binary);
  records_ = 0;
  if (!in_.is_open()) return false;
  skipByteOrderMark();
  return true;
}

// A UTF-8 byte-order mark at the start of the file is no part of the first record.
void TextReader::skipByteOrderMark() { SkipByteOrderMark(in_); }

// A record ends at LF, CR LF or a lone CR (old Macintosh files).
bool TextReader::next(std::string& record) {
  // Characters come straight from the stream buffer, so the stream state changes only when no
  // record is left. "a" followed by LF gives one record and then false; an empty line gives an
  // empty record and true.
  record.clear();
  if (!in_.is_open()) return false;
  std::streambuf* buf = in_.rdbuf();
  using traits = std::char_traits<char>;
  int c = buf->sbumpc();
  if (c == traits::eof()) {
    in_.setstate(std::ios::eofbit);
    return false;
  }
  while (c != traits::eof() && c != '\n' && c != '\r') {
    record.push_back(static_cast<char>(c));
    c = buf->sbumpc();
  }
  // The character after a CR is only looked at and is consumed just when it is LF, so a lone CR
  // does not swallow the first character of the next record.
  if (c == '\r' && buf->sgetc() == '\n') buf->sbumpc();
  unended_ = c == traits::eof();
  ++records_;
  return true;
}

bool TextReader::nextChars(std::string& record, int n) {
  if (!next(record)) return false;
  // One resize both pads and cuts; n of zero or less gives an empty record, though the line is
  // still consumed.
  record.resize(static_cast<std::size_t>(n > 0 ? n : 0), ' ');
  return true;
}

void TextReader::rewind() {
  if (!in_.is_open()) return;
  // The state left by reaching the end is cleared first, since a seek on a failed stream does
  // nothing.
  in_.clear();
  in_.seekg(0);
  records_ = 0;
  unended_ = false;
  skipByteOrderMark();
}

void TextReader::close() {
  if (in_.is_open()) in_.close();
  in_.clear();
  records_ = 0;
  unended_ = false;
}

// ---------------------------------------------------------------------------------------
// Unformatted records.

BinaryRecord& BinaryRecord::operator<<(std::int32_t v) {
  AppendLE(data_, v);
  return *this;
}

BinaryRecord& BinaryRecord::operator<<(float v) {
  AppendLE(data_, v);
  return *this;
}

BinaryRecord& BinaryRecord::operator<<(double v) {
  AppendLE(data_, v);
  return *this;
}

// Real part first, 16 bytes in all; get() for a complex reads them in the same order.
BinaryRecord& BinaryRecord::operator<<(std::complex<double> v) {
  AppendLE(data_, v.real());
  AppendLE(data_, v.imag());
  return *this;
}

BinaryRecord& BinaryRecord::bytes(std::string_view text) {
  data_ += text;
  return *this;
}

namespace {

template <class T>
bool Extract(const std::string& data, std::size_t& pos, T& v) {
  // The first test keeps the unsigned subtraction from wrapping around when pos lies past the end,
  // as it can after the payload is shortened through data().
  if (pos > data.size() || data.size() - pos < sizeof(T)) return false;
  v = FromLE<T>(data.data() + pos);
  pos += sizeof(T);
  return true;
}

}  // namespace

bool BinaryRecord::get(std::int32_t& v) { return Extract(data_, pos_, v); }
bool BinaryRecord::get(float& v) { return Extract(data_, pos_, v); }
bool BinaryRecord::get(double& v) { return Extract(data_, pos_, v); }

bool BinaryRecord::get(std::complex<double>& v) {
  // Both parts are checked for at once, so a failed call does not consume the real part alone.
  if (remaining() < 2 * sizeof(double)) return false;
  double re = 0, im = 0;
  Extract(data_, pos_, re);
  Extract(data_, pos_, im);
  v = {re, im};
  return true;
}

bool BinaryRecord::getBytes(std::string& text, std::size_t n) {
  if (remaining() < n) return false;
  text.assign(data_, pos_, n);
  pos_ += n;
  return true;
}

BinaryWriter::~BinaryWriter() {
  if (out_.is_open() && !target_.empty() && std::uncaught_exceptions() > exceptions_) {
    // Gathered records are dropped here, where close() would first flush them to a file about to
    // be deleted.
    pending_.clear();
    CloseOutput(out_, path_, target_, failed_, true);
    target_.clear();
  } else {
    close();
  }
}

bool BinaryWriter::open(const std::filesystem::path& path, Status status) {
  close();
  failed_ = false;
  pending_.clear();
  exceptions_ = std::uncaught_exceptions();
  // Any status other than Replace is opened as Unknown, which cuts an existing file to nothing.
  return OpenOutput(out_, path, status == Status::Replace ? Status::Replace : Status::Unknown, path_, target_);
}

void BinaryWriter::write(const BinaryRecord& record) {
  if (!out_.is_open()) return;
  // One record holds less than 2 GB; longer records would need continuation markers.
  if (record.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
    throw std::length_error("unformatted record longer than 2 GB");
  // The size test above makes this cast exact. An int32 and a double make a payload of 12 bytes,
  // framed by two markers of value 12: 20 bytes in the file.
  const auto marker = static_cast<std::int32_t>(record.size());
  AppendLE(pending_, marker);
  pending_.append(record.data());
  AppendLE(pending_, marker);
  if (pending_.size() >= kPiece) flush();
}

void BinaryWriter::flush() {
  if (pending_.empty()) return;
  out_.write(pending_.data(), static_cast<std::streamsize>(pending_.size()));
  // Cleared even after a failed write, so that memory does not grow while the caller goes on
  // writing.
  pending_.clear();
  if (!out_ && !failed_) {
    failed_ = true;
    ReportWriteFailure(target_.empty() ? path_ : target_);
  }
}

bool BinaryWriter::close(bool remove) {
  if (!out_.is_open()) {
    pending_.clear();
    return !failed_;
  }
  // Must precede CloseOutput: it writes the last piece and may set failed_, which decides whether
  // the file is renamed into place.
  flush();
  const bool ok = CloseOutput(out_, path_, target_, failed_, remove);
  target_.clear();
  return ok;
}

bool BinaryReader::open(const std::filesystem::path& path) {
  close();
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return false;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec) return false;
  in_.open(path, std::ios::binary);
  if (!in_.is_open()) return false;
  // The size at opening is the budget against which next() checks each announced length.
  left_ = size;
  damaged_ = false;
  return true;
}

bool BinaryReader::next(BinaryRecord& record) {
  record.data().clear();
  record.rewind();
  // Nothing left exactly at a record boundary is the normal end, and damaged() stays false.
  if (!in_.is_open() || damaged_ || left_ == 0) return false;
  char marker[4];
  // The leading marker must announce a payload that the rest of the file can hold, and the
  // trailing marker must repeat it; anything else is a damaged file.
  if (left_ < 8 || !in_.read(marker, 4)) return fail();
  const std::int32_t length = FromLE<std::int32_t>(marker);
  // The 8 bytes are the two markers: with 20 bytes left, a length of at most 12 is accepted. The
  // test comes before the resize, so a damaged length cannot ask for memory beyond the size of the
  // file.
  if (length < 0 || static_cast<std::uintmax_t>(length) > left_ - 8) return fail();
  std::string& data = record.data();
  data.resize(static_cast<std::size_t>(length));
  if (!in_.read(data.data(), length) || !in_.read(marker, 4) || FromLE<std::int32_t>(marker) != length) {
    data.clear();
    return fail();
  }
  left_ -= static_cast<std::uintmax_t>(length) + 8;
  return true;
}

// Lets next() record the damage and return false in one step; the flag holds until the next open()
// or close().
bool BinaryReader::fail() {
  damaged_ = true;
  return false;
}

// Resets the damage flag as well, so damaged() has to be asked before closing.
void BinaryReader::close() {
  if (in_.is_open()) in_.close();
  in_.clear();
  left_ = 0;
  damaged_ = false;
}

// ---------------------------------------------------------------------------------------

void PutLE(std::string& out, std::int16_t v) { AppendLE(out, v); }
// The argument's type alone sets the width written: 4 bytes for an int32 or a float, 8 for a
// double.
void PutLE(std::string& out, std::int32_t v) { AppendLE(out, v); }
void PutLE(std::string& out, float v) { AppendLE(out, v); }
void PutLE(std::string& out, double v) { AppendLE(out, v); }

namespace {

// The same bounds check as Extract, over a view and a position that the caller keeps; successive
// GetLE calls with one pos walk through the data.
template <class T>
bool TakeLE(std::string_view data, std::size_t& pos, T& v) {
  if (pos > data.size() || data.size() - pos < sizeof(T)) return false;
  v = FromLE<T>(data.data() + pos);
  pos += sizeof(T);
  return true;
}

}  // namespace

bool GetLE(std::string_view data, std::size_t& pos, std::int16_t& v) { return TakeLE(data, pos, v); }
bool GetLE(std::string_view data, std::size_t& pos, std::int32_t& v) { return TakeLE(data, pos, v); }
bool GetLE(std::string_view data, std::size_t& pos, float& v) { return TakeLE(data, pos, v); }
bool GetLE(std::string_view data, std::size_t& pos, double& v) { return TakeLE(data, pos, v); }

}  // namespace tovel::fio
