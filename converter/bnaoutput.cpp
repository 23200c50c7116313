/*
 * Formats BNA text lines into a memory buffer, writes them to a randomly named temporary file and
 * renames that over the target at the end. Each line writer asks Room for space, formats straight
 * into the buffer and advances used_; Flush hands the bytes to the file. Commit must be the last
 * call, because it closes the file the writers need.
 */
#include "bnaoutput.h"

#include <cerrno>
#include <cstring>
#include <random>
#include <string>
#include <system_error>

#include "errors.h"
#include "formats/signednumber.h"

namespace pellock {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kBufferBytes = 1 << 16;
// The 16 covers a line's fixed text: PointHeader uses all of it (10 characters before its number,
// 6 after), PolyHeader 14 around two numbers. Longer fixed text needs a larger value.
constexpr std::size_t kLongestLine = 2 * tovel::kSignedNumberMax + 16;

char* Append(char* out, const char* text) {
  const std::size_t n = std::strlen(text);
  std::memcpy(out, text, n);
  return out + n;
}

}  // namespace

BnaOutput::BnaOutput(const fs::path& target) : target_(target), buffer_(kBufferBytes) {
  std::random_device random;
  for (int attempt = 0; attempt < 100 && file_ == nullptr; ++attempt) {
    temporary_ = target_;
    temporary_ += "." + std::to_string(random() % 1000000u) + ".tmp";
    errno = 0;
    // The x in the mode makes fopen fail when the name exists, so no other file is overwritten;
    // only that failure is worth another random name.
    file_ = std::fopen(temporary_.string().c_str(), "wbx");
    if (file_ == nullptr && errno != EEXIST) break;
  }
  if (file_ == nullptr) Fail();
}

BnaOutput::~BnaOutput() {
  if (file_ != nullptr) std::fclose(file_);
  if (!committed_) {
    std::error_code ec;
    fs::remove(temporary_, ec);
  }
}

void BnaOutput::Fail() const {
  throw ConverterError(kDeviceIOError, "Pellock::ConvertShapefile", "Cannot write " + target_.string());
}

char* BnaOutput::Room() {
  if (buffer_.size() - used_ < kLongestLine) Flush();
  return buffer_.data() + used_;
}

void BnaOutput::Flush() {
  if (used_ > 0 && std::fwrite(buffer_.data(), 1, used_, file_) != used_) Fail();
  used_ = 0;
}

void BnaOutput::PointHeader(std::int32_t record) {
  char* const start = Room();
  char* out = Append(start, "\"point\" ,\"");
  out = tovel::WriteSignedNumber(out, static_cast<long long>(record));
  out = Append(out, "\", 1\r\n");
  used_ += static_cast<std::size_t>(out - start);
}

void BnaOutput::PolyHeader(std::int32_t record, std::int32_t code) {
  char* const start = Room();
  char* out = Append(start, "\"poly\" ,\"");
  out = tovel::WriteSignedNumber(out, static_cast<long long>(record));
  out = Append(out, "\" ,");
  out = tovel::WriteSignedNumber(out, static_cast<long long>(code));
  out = Append(out, "\r\n");
  used_ += static_cast<std::size_t>(out - start);
}

void BnaOutput::Coordinate(double x, double y) {
  char* const start = Room();
  char* out = tovel::WriteSignedNumber(start, x);
  *out++ = ',';
  out = tovel::WriteSignedNumber(out, y);
  *out++ = '\r';
  *out++ = '\n';
  used_ += static_cast<std::size_t>(out - start);
}

void BnaOutput::Commit() {
  Flush();
  const int closed = std::fclose(file_);
  // Cleared before the check, so that the destructor, which runs after a failed commit, does not
  // close the file twice.
  file_ = nullptr;
  if (closed != 0) Fail();
  std::error_code ec;
  fs::rename(temporary_, target_, ec);
  if (ec) Fail();
  committed_ = true;
}

}  // namespace pellock
