/*
 * Checks that the user name lookup returns a non-empty name without a NUL, the same on a repeated
 * call.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/modAPIfunct.h"

namespace korvane {
namespace {

TEST(GetWindowsUserName, TheLoggedOnUserWithoutNul) {
  const std::string name = modAPIfunct::GetWindowsUserName();
  EXPECT_FALSE(name.empty());
  EXPECT_EQ(name.find('\0'), std::string::npos);
  EXPECT_EQ(modAPIfunct::GetWindowsUserName(), name);
}

}  // namespace
}  // namespace korvane
