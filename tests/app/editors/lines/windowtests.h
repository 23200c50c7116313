// The shared window-test helpers under the names the line dialogs' window tests use.
#pragma once

#include "qt/windowtests.h"

namespace korvane::lineforms_test {

using window_test::Child;

inline void Picture(QWidget& window, const char* name) { window_test::SavePicture(window, name); }

}  // namespace korvane::lineforms_test
