// The UTF-8 byte-order mark that some editors put at the start of a text file. It is no part
// of the file's first line: every reader of a text file that comes from outside passes over it.
#pragma once

#include <istream>
#include <string_view>

namespace tovel {

inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The text without a byte-order mark at its start.
std::string_view WithoutByteOrderMark(std::string_view text);

// At the start of a stream: passes over a byte-order mark, and leaves the stream where it was
// when none is there.
void SkipByteOrderMark(std::istream& in);

}  // namespace tovel
