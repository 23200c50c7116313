// Writing a whole file at once through a temporary file beside it.
#include <fstream>
#include <system_error>

#include "common/modFileManagement.h"

namespace korvane::modFileManagement {

// The text goes to a temporary file in the same folder, and only a complete one is renamed over
// the target, so a failed write leaves the earlier file in place. message is set only on failure.
bool WriteWholeFile(const std::filesystem::path& file, std::string_view text, std::string& message) {
  namespace fs = std::filesystem;
  fs::path temporary = file;
  temporary += ".KRVNwrite.tmp";
  const auto fail = [&](const std::string& reason) {
    // Kept apart so that a failed removal cannot replace the reason being reported.
    std::error_code ignored;
    fs::remove(temporary, ignored);
    message = "The file " + file.string() + " could not be written: " + reason + ".";
    return false;
  };
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) return fail("it cannot be created");
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Closing flushes the buffered bytes, so a full disk may show only here; the stream is
    // therefore tested after it.
    out.close();
    if (!out) return fail("writing it failed");
  }
  std::error_code ec;
  fs::rename(temporary, file, ec);
  if (ec) return fail(ec.message());
  return true;
}

}  // namespace korvane::modFileManagement
