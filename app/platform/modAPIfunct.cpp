/*
 * Finds the user's name in the password database where the platform has one, otherwise in
 * environment variables.
 */
#include "platform/modAPIfunct.h"

#include <cstdlib>

#if __has_include(<pwd.h>) && __has_include(<unistd.h>)
#include <pwd.h>
#include <unistd.h>
#define KORVANE_HAVE_PASSWD 1
#endif

namespace korvane::modAPIfunct {

namespace {

std::string UpToNul(const char* text) { return text != nullptr ? std::string(text) : std::string(); }

}  // namespace

std::string GetWindowsUserName() {
#ifdef KORVANE_HAVE_PASSWD
  // The effective user id decides, so the name matches the rights the process runs with.
  if (const passwd* entry = getpwuid(geteuid()); entry != nullptr && entry->pw_name != nullptr) {
    return UpToNul(entry->pw_name);
  }
#endif
  for (const char* variable : {"USER", "LOGNAME", "USERNAME"}) {
    // A variable set to the empty text is passed over like an unset one.
    if (const char* value = std::getenv(variable); value != nullptr && *value != '\0') {
      return UpToNul(value);
    }
  }
  return {};
}

}  // namespace korvane::modAPIfunct
