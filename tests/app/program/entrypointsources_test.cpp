// Every connection that a window makes to the program's code is an entry point: made with
// platform::ConnectEntry, so that what the slot throws is contained. A plain Qt connect is left
// only for Qt's own slots (QDialog::accept, QWidget::close, ...) and for the program's overrides
// that contain their own bodies; a slot of the program's connected with it would let a failure
// unwind through Qt and end the program.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "scratch.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;

// The program's overrides of Qt's slots whose bodies run as entry points themselves.
const std::set<std::string> kSelfContained = {"&frmSimplify::reject"};

bool IdentifierChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }

// The arguments of the call whose opening parenthesis is at `open`, at the top level.
std::vector<std::string> Arguments(const std::string& text, std::size_t open) {
  std::vector<std::string> arguments(1);
  int depth = 0;
  for (std::size_t i = open; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '(' || c == '[' || c == '{') {
      if (depth++ == 0) continue;
    } else if (c == ')' || c == ']' || c == '}') {
      if (--depth == 0) break;
    } else if (c == ',' && depth == 1) {
      arguments.emplace_back();
      continue;
    }
    arguments.back() += c;
  }
  for (std::string& a : arguments) {
    a.erase(0, a.find_first_not_of(" \n"));
    a.erase(a.find_last_not_of(" \n") + 1);
  }
  return arguments;
}

// The plain connections of a source whose slot is the program's: "line: statement".
std::vector<std::string> PlainConnections(const std::string& text) {
  std::vector<std::string> found;
  const std::string call = "connect(";
  for (std::size_t at = text.find(call); at != std::string::npos; at = text.find(call, at + 1)) {
    if (at > 0 && IdentifierChar(text[at - 1])) continue;  // disconnect(, or another name
    const std::vector<std::string> arguments = Arguments(text, at + call.size() - 1);
    const std::string& slot = arguments.back();
    if (slot.rfind("&Q", 0) == 0 || kSelfContained.count(slot) != 0) continue;
    const auto line = std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n') + 1;
    found.push_back(std::to_string(line) + ": " + text.substr(at, 60));
  }
  return found;
}

TEST(EntryPointSources, TheCheckFindsAPlainConnectionToTheProgramsSlot) {
  EXPECT_EQ(PlainConnections("  connect(ok, &QPushButton::clicked, this, [this] { Save(); });").size(), 1u);
  EXPECT_EQ(PlainConnections("  QObject::connect(t, &QTimer::timeout, this, &frmX::Tick);").size(), 1u);
  EXPECT_TRUE(PlainConnections("  connect(ok, &QPushButton::clicked, this, &QDialog::accept);").empty());
  EXPECT_TRUE(PlainConnections("  platform::ConnectEntry(ok, &QPushButton::clicked, this, [this] { Save(); });").empty());
  EXPECT_TRUE(PlainConnections("  disconnect(widget, nullptr, this, nullptr);").empty());
}

TEST(EntryPointSources, EveryConnectionOfTheWindowsToTheProgramIsAnEntryPoint) {
  const fs::path app = fs::path(TOVEL_SOURCE_DIR) / "app";
  int windows = 0;
  for (const auto& entry : fs::recursive_directory_iterator(app)) {
    const fs::path& path = entry.path();
    const std::string relative = fs::relative(path, app).generic_string();
    // The platform's own Qt code connects Qt to Qt.
    if (path.extension() != ".cpp" || relative.find("/ui/") == std::string::npos || relative.rfind("platform/", 0) == 0)
      continue;
    ++windows;
    for (const std::string& plain : PlainConnections(testing_support::readFile(path)))
      ADD_FAILURE() << relative << ":" << plain;
  }
  EXPECT_GT(windows, 50);
}

}  // namespace
}  // namespace korvane
