// Opening a model file that is empty or cut short: it is reported with the file and the line,
// and nothing of the model folder is written, so that the last good copy stays.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "modelfile/modReadInput.h"
#include "modelfile/modTransportInput.h"
#include "modelfilefixture.h"

namespace {

using namespace korvane;
using namespace modelfile_test;
namespace fs = std::filesystem;

using Folder = FolderFiles;

std::string EveryElement() {
  return testing_support::readFile(fs::path(TOVEL_SOURCE_DIR) / "tests/fuzz/corpus/modelfile/every-element.fwl");
}

struct Opened {
  std::vector<std::string> messages;
  Folder before;
  Folder after;
};

// Opens `text` as Site.fwl of a model folder whose engine input tovel.dat holds the whole
// model, as a save leaves it.
Opened Open(const std::string& text, const std::string& whole) {
  Model model;
  testing_support::writeFile(model.folder() / "tovel.dat", whole);
  testing_support::writeFile(model.folder() / "Site.fwl", text);
  Opened opened;
  opened.before = FolderContents(model.folder());
  EXPECT_TRUE(modReadInput::ReadFlowInputFile(model.st(), model.folder() / "Site.fwl"));
  opened.messages = model.doubles().dialogs.Messages();
  opened.after = FolderContents(model.folder());
  return opened;
}

// The message that reports the cut, naming the file and the last line; empty when none does.
std::string CutReport(const Opened& opened) {
  for (const std::string& message : opened.messages) {
    if (message.find(": the file ends ") != std::string::npos) return message;
  }
  return "";
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t stop = text.find('\n', start);
    lines.push_back(text.substr(start, stop - start));
    start = stop + 1;
  }
  return lines;
}

TEST(CutModelFile, EveryCutInsideALineIsReportedAndNothingIsWritten) {
  const std::string whole = EveryElement();
  ASSERT_GT(whole.size(), 5000u);
  const Opened intact = Open(whole, whole);
  EXPECT_EQ(CutReport(intact), "");
  EXPECT_EQ(intact.after, intact.before);

  // 45 cuts spread over the file, each inside a line.
  int reported = 0;
  for (int i = 1; i <= 45; ++i) {
    std::size_t size = whole.size() * static_cast<std::size_t>(i) / 46;
    while (whole[size - 1] == '\n' || whole[size] == '\n') ++size;
    SCOPED_TRACE("cut at byte " + std::to_string(size));
    const std::string cut = whole.substr(0, size);
    const Opened opened = Open(cut, whole);
    const std::string report = CutReport(opened);
    const int lines = static_cast<int>(std::count(cut.begin(), cut.end(), '\n')) + 1;
    EXPECT_NE(report.find("Site.fwl:\n"), std::string::npos) << report;
    EXPECT_NE(report.find(" line " + std::to_string(lines) + ": the file ends "), std::string::npos) << report;
    EXPECT_NE(report.find("The engine input "), std::string::npos) << report;
    EXPECT_EQ(opened.after, opened.before);
    reported += report.empty() ? 0 : 1;
  }
  EXPECT_EQ(reported, 45);
}

// A cut at a line end is found wherever the file cannot end: in its header, before its particle
// tracking section, inside a block or a particle group. After the last of these a file cut at
// a line end cannot be told from a whole one.
TEST(CutModelFile, CutsAtALineEndAreReportedWhereTheFileCannotEnd) {
  const std::string whole = EveryElement();
  const std::vector<std::string> lines = Lines(whole);
  const auto tracking = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
    return line.find("-------PARTICLE TRACKING") != std::string::npos;
  });
  ASSERT_NE(tracking, lines.end());
  const std::size_t trackingLine = static_cast<std::size_t>(tracking - lines.begin()) + 1;
  std::string text;
  bool inGroup = false;
  for (std::size_t k = 1; k < lines.size(); ++k) {
    const std::string& line = lines[k - 1];
    text += line + "\n";
    if (line.find("KRVN partcir:") != std::string::npos || line.find("KRVN partlin:") != std::string::npos) {
      inGroup = line.find(" on") != std::string::npos;
    }
    if (line.find("KRVN pgrpdon:") != std::string::npos) inGroup = false;
    if (k >= trackingLine && !inGroup) continue;
    // Every line of the first part, and a sample of those of the particle groups.
    if (k >= trackingLine && k % 7 != 0) continue;
    SCOPED_TRACE("cut after line " + std::to_string(k) + ": " + line);
    const Opened opened = Open(text, whole);
    EXPECT_NE(CutReport(opened).find(" line " + std::to_string(k) + ": the file ends "), std::string::npos)
        << CutReport(opened);
    EXPECT_EQ(opened.after, opened.before);
  }
}

TEST(CutModelFile, AnEmptyFileIsReportedAndNeitherAdoptedNorWritten) {
  for (const std::string text : {"", "\n\n", " \r\n\t\n"}) {
    SCOPED_TRACE("[" + text + "]");
    Model model;
    testing_support::writeFile(model.folder() / "tovel.dat", "the last whole model\n");
    testing_support::writeFile(model.folder() / "Site.fwl", text);
    const Folder before = FolderContents(model.folder());
    ASSERT_TRUE(modReadInput::ReadFlowInputFile(model.st(), model.folder() / "Site.fwl"));
    const std::vector<std::string> messages = model.doubles().dialogs.Messages();
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages[0], "The model file " + (model.folder() / "Site.fwl").string() +
                               " is empty: it holds no model. Nothing has been written; the files of the model "
                               "folder stay as they are until the model is saved. The engine input " +
                               (model.folder() / "tovel.dat").string() + " holds the model as it was last written.");
    EXPECT_EQ(FolderContents(model.folder()), before);
    // Not adopted as a file of another program: no name was asked for.
    EXPECT_TRUE(std::none_of(model.doubles().dialogs.shown.begin(), model.doubles().dialogs.shown.end(),
                             [](const doubles::ShownDialog& d) { return d.kind == doubles::ShownDialog::Kind::Input; }));
    EXPECT_EQ(model.st().workspace.ActiveModel()->Name, "Site");
  }
}

// A file of another program is written as a model file when it is opened, but only when it
// was read whole and held elements.
TEST(CutModelFile, AFileOfAnotherProgramIsWrittenOnlyWhenItWasReadWhole) {
  struct Case {
    const char* name;
    std::string text;
    bool written;
  };
  const std::string well = "Well W1\n 40 50 .3 100\n&\n";
  const Case cases[] = {
      {"whole, with a well", "Formatted\nSolveOnly\nStartElements\n" + well, true},
      {"without elements", "Formatted\nSolveOnly\n", false},
      {"a block cut short", "Formatted\nStartElements\n" + well + "Well W2\n 40 60 .3", false},
      {"a malformed line", "Formatted\nStartElements\n" + well + "Well W2\n 1 2\n&\n", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Model model;
    testing_support::writeFile(model.folder() / "input.dat", c.text);
    model.doubles().dialogs.QueueInput("Adopted");
    ASSERT_TRUE(modReadInput::ReadFlowInputFile(model.st(), model.folder() / "input.dat"));
    EXPECT_EQ(fs::exists(model.folder() / "tovel.dat"), c.written);
    EXPECT_EQ(fs::exists(model.folder() / "Adopted.fwl"), c.written);
    EXPECT_EQ(testing_support::readFile(model.folder() / "input.dat"), c.text);
  }
}

TEST(CutModelFile, ATransportInputCutInsideABlockIsReportedWithItsLine) {
  Model model;
  const fs::path file = model.folder() / "Site.brl";
  testing_support::writeFile(file, "* KRVN comment: a file\nUpstreamWeight .25\nSpeciesList\nA 1 2 3\n");
  std::string message;
  EXPECT_FALSE(modTransportInput::ReadTransportFile(model.st(), file, message));
  EXPECT_NE(message.find(file.string() + ", line 4: the file ends inside the block that begins at line 3: "
                                         "\"SpeciesList\""),
            std::string::npos)
      << message;
  EXPECT_EQ(model.st().model.Transport.Settings.UpstreamWeight, 0.25);
  EXPECT_EQ(model.st().model.Transport.SpeciesCount, 1);
}

}  // namespace
