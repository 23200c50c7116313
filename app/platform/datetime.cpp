/*
 * Converts dates between whole UTC seconds and one fixed text form, and supplies the clock and the
 * zero date. Writing splits a date into its calendar day and time of day. Reading walks the text
 * with one position that both small scanners advance, then checks the ranges before the date is
 * built.
 */
#include "platform/datetime.h"

#include <charconv>
#include <cstdio>

namespace korvane::platform {

namespace {

using namespace std::chrono;

// The unsigned number of exactly `width` digits at `pos`, advancing it.
bool Digits(std::string_view text, std::size_t& pos, std::size_t width, int& value) {
  // Checked first, so that the loop and from_chars stay inside the text.
  if (pos + width > text.size()) return false;
  for (std::size_t i = pos; i < pos + width; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
  }
  std::from_chars(text.data() + pos, text.data() + pos + width, value);
  pos += width;
  return true;
}

bool Literal(std::string_view text, std::size_t& pos, char c) {
  if (pos >= text.size() || text[pos] != c) return false;
  ++pos;
  return true;
}

}  // namespace

DateTime ZeroDate() { return sys_days{year{1899} / December / 30}; }

DateTime Now() { return floor<seconds>(system_clock::now()); }

std::string DateText(DateTime date) {
  // Floor keeps the time of day from going negative before 1970: -1 second gives 1969-12-31 and
  // 23:59:59.
  const sys_days day = floor<days>(date);
  const year_month_day ymd{day};
  const hh_mm_ss<seconds> time{date - day};
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u %02d:%02d:%02d", static_cast<int>(ymd.year()),
                static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                static_cast<int>(time.seconds().count()));
  return text;
}

std::optional<DateTime> ParseDate(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  std::size_t pos = 0;
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  // The chain stops at the first mismatch; its last test refuses anything left after the seconds.
  if (!Digits(text, pos, 4, y) || !Literal(text, pos, '-') || !Digits(text, pos, 2, mo) ||
      !Literal(text, pos, '-') || !Digits(text, pos, 2, d) || !Literal(text, pos, ' ') ||
      !Digits(text, pos, 2, h) || !Literal(text, pos, ':') || !Digits(text, pos, 2, mi) ||
      !Literal(text, pos, ':') || !Digits(text, pos, 2, s) || pos != text.size()) {
    return std::nullopt;
  }
  const year_month_day ymd{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
  // Upper bounds are enough for the time, since Digits accepts no sign.
  if (!ymd.ok() || h > 23 || mi > 59 || s > 59) return std::nullopt;
  return sys_days{ymd} + hours{h} + minutes{mi} + seconds{s};
}

}  // namespace korvane::platform
