// Through the program that app/main.cpp starts: the window that shows the reading of a model
// file closes when the read ends, before the messages and questions that follow it, whatever
// the file held.
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include "../workspace/windowdriver.h"
#include "qt/programharness.h"
#include "workspace/ui/frm_ProgressBarWindow.h"
#include "workspace/ui/frmModelPropertiesWindow.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;
using namespace window_tests;

// Scripted dialogs that note, at every message, whether the reading window is on the screen.
class WatchingDialogs : public doubles::ScriptedDialogs {
 public:
  // Empty until the test sets it, because the check needs the program, which is built after these
  // dialogs. A message that comes while it is empty is passed on without being noted.
  std::function<bool()> readingShown;
  std::vector<std::string> shownOverReading;
  platform::Answer MessageBox(const std::string& text, int flags, const std::string& title) override {
    if (readingShown && readingShown()) shownOverReading.push_back(text);
    return ScriptedDialogs::MessageBox(text, flags, title);
  }
};

// Puts the little-endian byte order mark first and a zero byte after each character, so "W1"
// becomes FF FE 57 00 31 00. This holds for ASCII text only.
std::string Utf16(const std::string& text) {
  std::string out = "\xFF\xFE";
  for (char c : text) {
    out += c;
    out += '\0';
  }
  return out;
}

TEST(ReadingWindow, ClosesWhenTheReadEndsBeforeWhatFollowsIt) {
  struct Case {
    const char* name;
    std::string bytes;
    const char* firstMessage;
  };
  // The binary case gives its length, 20, because a string built from the bare literal would end
  // at the first zero byte. Its literal is split after \x7f so that the E is not read as another
  // hex digit.
  const Case cases[] = {
      {"UTF-16", Utf16("* KRVN viewwin: 100 100 0 0\nStartElements\nWell W1\n 50 50 .3 100\n&\n"),
       "No elements were in that input file. May be incorrectly formatted or empty"},
      {"binary", std::string("\x7f" "ELF\x02\x01\x01\0\0\0\0\0\0\0\0\0\x03\0>\0", 20),
       "No elements were in that input file. May be incorrectly formatted or empty"},
      {"without units", "* KRVN viewwin: 100 100 0 0\nStartElements\nWell W1\n 50 50 .3 100\n&\n",
       "This model does not currently have units described. Please enter units."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::ScratchFolder scratch{false};
    const fs::path program = scratch.path() / "program";
    const fs::path folder = scratch.path() / "models" / c.name;
    fs::create_directories(program);
    fs::create_directories(folder);
    testing_support::writeFile(folder / "m.fwl", c.bytes);
    // Declared before the program, which holds a pointer to it, and so destroyed after it.
    WatchingDialogs dialogs;
    KorvaneApplication korvane(program_tests::TestOptions(program, &dialogs));
    // The program makes its windows as it starts.
    const auto readingShown = [&korvane] {
      // Looked up at each call, since the pointer may still be null when the lambda is made; null
      // counts as not shown.
      auto* window = dynamic_cast<frm_ProgressBarWindow*>(korvane.state().windows.progressBar);
      return window != nullptr && window->isVisible();
    };
    dialogs.readingShown = readingShown;
    // Starts true, so the check after the start also fails when the properties window never opens
    // and the handler never runs.
    bool readingBehindProperties = true;
    OnModal("frmModelProperties", [&](QWidget* modal) {
      readingBehindProperties = readingShown();
      auto* props = static_cast<frmModelPropertiesWindow*>(modal);
      QTest::keyClick(props->lengthUnits(), Qt::Key_M);
      QTest::keyClick(props->timeUnits(), Qt::Key_D);
      Click(props->acceptButton());
    });
    korvane.Start("\"" + (folder / "m.fwl").string() + "\"");
    // Guards front() below, which is undefined on an empty list; a failure here ends the test
    // without the remaining cases.
    ASSERT_FALSE(dialogs.Messages().empty());
    EXPECT_EQ(dialogs.Messages().front(), c.firstMessage);
    EXPECT_EQ(dialogs.shownOverReading, std::vector<std::string>{});
    EXPECT_FALSE(readingBehindProperties);
    EXPECT_FALSE(readingShown());
  }
}

}  // namespace
}  // namespace korvane
