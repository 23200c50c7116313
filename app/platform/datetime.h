// Dates of the model record (created, last edited): the clock and the one text form in which
// the model file carries a date.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace korvane::platform {

using DateTime = std::chrono::sys_seconds;

// The run-time's zero date, 30 December 1899 at midnight: the date of a model whose dates are
// unknown.
DateTime ZeroDate();
// The current date and time, to the second (UTC).
DateTime Now();

// "2024-05-01 13:45:10".
std::string DateText(DateTime date);
// The date of a text in that form, blanks around it ignored; nothing for any other text or an
// impossible date (month 13, 31 April, 24:00:00).
std::optional<DateTime> ParseDate(std::string_view text);

}  // namespace korvane::platform
