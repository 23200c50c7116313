// Calls to the operating system that the model store needs.
#pragma once

#include <string>

namespace korvane::modAPIfunct {

// The name of the logged-on user; empty when it cannot be found. Never contains a NUL.
std::string GetWindowsUserName();

}  // namespace korvane::modAPIfunct
