#include "common/modCreateInputNumbers.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "platform/vbruntime.h"

namespace korvane::modCreateInput {

namespace {

std::string WithoutSignBlank(std::string text) {
  if (!text.empty() && text.front() == ' ') text.erase(0, 1);
  return text;
}

}  // namespace

std::string NumToText(double value) { return WithoutSignBlank(vb::Str(value)); }
std::string NumToOutsideText(double value) {
  std::string text = NumToText(value);
  const std::size_t point = !text.empty() && text.front() == '-' ? 1 : 0;
  if (point < text.size() && text[point] == '.') text.insert(text.begin() + static_cast<std::ptrdiff_t>(point), '0');
  return text;
}

std::string NumToText(long long value) { return WithoutSignBlank(vb::Str(value)); }

double TextToNum(std::string_view text) {
  // The run-time's reader also takes "D" exponents and "&H" integers, which are no numbers
  // here.
  if (text.find_first_of("dD&") != std::string_view::npos) return 0.0;
  double value = 0.0;
  return vb::TryCDbl(text, value) ? value : 0.0;
}

bool IsNumeric(std::string_view text) {
  if (text.find_first_of("dD&") != std::string_view::npos) return false;
  double value = 0.0;
  return vb::TryCDbl(text, value);
}

bool NonFiniteNumber(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return false;
  text = text.substr(first, text.find_last_not_of(' ') - first + 1);
  if (text.front() == '+') text.remove_prefix(1);
  double value = 0.0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (end != text.data() + text.size()) return false;
  if (ec == std::errc()) return !std::isfinite(value);
  if (ec != std::errc::result_out_of_range) return false;
  // Out of range either way: beyond the doubles, or below them.
  int error = 0;
  double unused = 0.0;
  return !vb::TryCDbl(text, unused, &error) && error == vb::kOverflow;
}

}  // namespace korvane::modCreateInput
