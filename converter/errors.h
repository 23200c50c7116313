// Failures of the converter: an error number, a source naming class and member
// ("CShapeFile::Item") and a description. The converter's own numbers are counted above the
// base for user-defined errors; the run-time's numbers are small and positive. A member that
// passes a failure on may replace its source.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>

namespace pellock {

constexpr std::int32_t kUserErrorBase = -2147221504;

enum ErrorNumber : std::int32_t {
  kSubscriptOutOfRange = 9,
  kDeviceIOError = 57,
  kInputPastEndOfFile = 62,
  kPathFileAccessError = 75,
  kObjectNotSet = 91,
  kInvalidFileSpec = kUserErrorBase + 515,
  kRecordMismatch = kUserErrorBase + 517,
  kOffsetBeyondFile = kUserErrorBase + 518,
  kRecordTooShort = kUserErrorBase + 519,
  kWrongObjectType = kUserErrorBase + 527,
};

class ConverterError : public std::runtime_error {
 public:
  ConverterError(std::int32_t number, std::string source, const std::string& description)
      : std::runtime_error(description), number_(number), source_(std::move(source)) {}
  std::int32_t number() const { return number_; }
  const std::string& source() const { return source_; }
  std::string description() const { return what(); }
  // The same failure under another source.
  ConverterError WithSource(std::string source) const { return {number_, std::move(source), what()}; }

 private:
  std::int32_t number_;
  std::string source_;
};

}  // namespace pellock
