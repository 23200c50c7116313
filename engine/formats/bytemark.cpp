/*
 * Strips a leading UTF-8 byte-order mark from a view or a stream.
 */
#include "formats/bytemark.h"

#include <algorithm>

namespace tovel {

std::string_view WithoutByteOrderMark(std::string_view text) {
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  return text;
}

void SkipByteOrderMark(std::istream& in) {
  const std::istream::pos_type start = in.tellg();
  char head[kByteOrderMark.size()] = {};
  in.read(head, static_cast<std::streamsize>(kByteOrderMark.size()));
  if (in.gcount() == static_cast<std::streamsize>(kByteOrderMark.size()) &&
      std::equal(kByteOrderMark.begin(), kByteOrderMark.end(), head))
    return;
  // A file shorter than the mark sets failbit, and seekg does nothing until that is cleared.
  in.clear();
  in.seekg(start);
}

}  // namespace tovel
