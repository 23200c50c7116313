#include "common/modCreateInputNumbers.h"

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
  try {
    return vb::CDbl(text);
  } catch (const vb::VbError&) {
    return 0.0;
  }
}

bool IsNumeric(std::string_view text) {
  if (text.find_first_of("dD&") != std::string_view::npos) return false;
  try {
    vb::CDbl(text);
    return true;
  } catch (const vb::VbError&) {
    return false;
  }
}

}  // namespace korvane::modCreateInput
