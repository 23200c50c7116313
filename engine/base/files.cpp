/*
 * Finds files whose names differ from the requested one only in case, by scanning the folder when
 * the exact name is absent. File system errors go into error codes, so a missing folder yields the
 * name unchanged.
 */
#include "base/files.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <system_error>

namespace tovel {

namespace {

bool EqualIgnoringCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // tolower is undefined for negative values, which a plain char above 127 can have.
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

std::filesystem::path ResolveInput(const std::filesystem::path& name) {
  std::error_code ec;
  if (std::filesystem::exists(name, ec)) return name;
  // A bare name has an empty parent path, which cannot be listed; the match is later returned bare
  // too, without a "./" prefix.
  const std::filesystem::path folder = name.has_parent_path() ? name.parent_path() : std::filesystem::path(".");
  const std::string wanted = name.filename().string();
  std::filesystem::directory_iterator it(folder, ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    const std::string candidate = it->path().filename().string();
    if (EqualIgnoringCase(candidate, wanted)) return name.has_parent_path() ? folder / candidate : std::filesystem::path(candidate);
  }
  return name;
}

bool FileExists(const std::filesystem::path& name) {
  std::error_code ec;
  // A directory of that name does not count as a file.
  return std::filesystem::is_regular_file(ResolveInput(name), ec);
}

}  // namespace tovel
