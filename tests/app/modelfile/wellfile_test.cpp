// The well import: the file chosen in the open-file dialog, its header and well lines, the
// wells it adds and the messages of files it cannot take.
#include <gtest/gtest.h>

#include "modelfilefixture.h"

namespace {

using namespace korvane;
using namespace modelfile_test;
namespace fs = std::filesystem;

// A model whose map and tree have recorded nothing yet.
struct Fresh : Model {
  Fresh() {
    doubles().graphicsWindow.calls.clear();
    doubles().objectManager.updatedTrees.clear();
  }
};

// The map's redraws, without the picks that creating a well records.
std::vector<std::string> Redraws(Fresh& model) {
  std::vector<std::string> redraws;
  for (const std::string& call : model.doubles().graphicsWindow.calls) {
    if (call.rfind("Redraw", 0) == 0) redraws.push_back(call);
  }
  return redraws;
}

// Chooses the file in the dialog and imports it.
void Import(Fresh& model, const fs::path& file) {
  model.doubles().dialogs.QueueChoice(file.string());
  modReadInput::ReadWellFile(model.st());
}

TEST(WellFile, CsvWellsWithTheirNamesDischargesAndInjection) {
  Fresh model;
  const fs::path file = model.folder() / "wells.csv";
  testing_support::writeFile(file, "x,y,q,r,name\n10,20,-250,0.3,pump 3\n30,40,100,0.2\n\n50,60,0,0.1,North, field\n");
  Import(model, file);
  const ModelStore& m = model.st().model;
  ASSERT_EQ(m.Wells.Count(), 3);
  EXPECT_EQ(m.Wells[0].Name, "pump 3");
  EXPECT_EQ(m.Wells[0].X, 10.0);
  EXPECT_EQ(m.Wells[0].Y, 20.0);
  EXPECT_EQ(m.Wells[0].Discharge, 250.0);
  EXPECT_TRUE(m.Wells[0].Inject);
  EXPECT_EQ(m.Wells[0].Radius, 0.3);
  EXPECT_EQ(m.Wells[0].Kind, 0);
  EXPECT_EQ(m.Wells[0].ScheduleIndex, -1);
  EXPECT_EQ(m.Wells[1].Name, "Well #2");
  EXPECT_FALSE(m.Wells[1].Inject);
  EXPECT_EQ(m.Wells[1].Discharge, 100.0);
  // Words of a name keep one blank between them.
  EXPECT_EQ(m.Wells[2].Name, "North field");
  EXPECT_EQ(m.ElementCounter, 3);
  ASSERT_EQ(model.doubles().dialogs.shown.size(), 1u);
  EXPECT_EQ(model.doubles().dialogs.shown[0].title, "Load Well Input File");
  EXPECT_EQ(model.doubles().dialogs.shown[0].text, "All Recognized Formats (*.csv,*.txt)|*.csv;*.txt|");
  EXPECT_EQ(model.doubles().dialogs.shown[0].defaultText, model.folder().string());
  // The map shows the wells with a margin of a tenth of the larger side.
  EXPECT_EQ(model.st().view.ViewWindow, (ExtentsRecord{64.0, 54.0, 6.0, 16.0}));
  EXPECT_EQ(Redraws(model).back(), "Redraw ReadWellFile");
  EXPECT_EQ(model.doubles().objectManager.updatedTrees, std::vector<int>{3});
}

TEST(WellFile, BlankSeparatedFileAndAHeaderOnlyFile) {
  Fresh model;
  const fs::path file = model.folder() / "wells.txt";
  testing_support::writeFile(file, "x y q r\n1 2 5 .5 pump   A\n");
  Import(model, file);
  ASSERT_EQ(model.st().model.Wells.Count(), 1);
  EXPECT_EQ(model.st().model.Wells[0].Name, "pump A");

  Fresh empty;
  const fs::path header = empty.folder() / "header.csv";
  testing_support::writeFile(header, "x,y,q,r\n");
  Import(empty, header);
  EXPECT_EQ(empty.st().model.Wells.Count(), 0);
  // It still zooms (to nothing) and redraws.
  EXPECT_EQ(Redraws(empty), std::vector<std::string>{"Redraw ReadWellFile"});
  EXPECT_EQ(empty.doubles().objectManager.updatedTrees, std::vector<int>{3});
}

// The text in UTF-16 (little-endian, with its byte-order mark), as some spreadsheets save it.
std::string Utf16(const std::string& text) {
  std::string bytes = "\xff\xfe";
  for (char c : text) {
    bytes.push_back(c);
    bytes.push_back('\0');
  }
  return bytes;
}

TEST(WellFile, FilesItCannotTake) {
  const std::string utf16 = Utf16("x,y,q,r\n1,2,3,4\n5,6,7,8\n");
  struct Case {
    const char* name;
    const char* file;      // in the model folder; null: the dialog is cancelled
    const char* text;      // null: no file
    std::string message;   // after the file's path
    int wells;
    bool refreshed;
  };
  const Case cases[] = {
      {"no file chosen", nullptr, nullptr, "No input file selected", 0, false},
      {"missing", "gone.csv", nullptr, " does not exist", 0, false},
      {"empty", "empty.csv", "", " is empty", 0, false},
      {"a header of three words", "short.csv", "x,y,q\n1,2,3,4\n", " not in correct format", 0, false},
      // The wells before the bad line stay and are shown.
      {"a well line of three words", "bad.csv", "x,y,q,r\n1,2,3,4\n5,6,7\n8,9,1,1\n", " not in correct format", 1, true},
      // Words that are no finite number make no well at (0, 0).
      {"UTF-16", "unicode.csv", utf16.c_str(), " not in correct format", 0, true},
      {"NaN-filled", "nan.csv", "x,y,q,r\nNaN,NaN,NaN,NaN\nnan,nan,nan,nan\n", " not in correct format", 0, true},
      {"an infinite radius", "inf.csv", "x,y,q,r\n1,2,3,inf\n", " not in correct format", 0, true},
      {"a radius beyond the doubles", "huge.txt", "x y q r\n1 2 3 1e999\n", " not in correct format", 0, true},
      {"cut after a comma", "cut.csv", "x,y,q,r\n1,2,3,4\n5,6,7,\n", " not in correct format", 1, true},
      {"a position that is text", "text.csv", "x,y,q,r\n1,2,3,4\neast,6,7,8\n", " not in correct format", 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh model;
    const fs::path file = c.file != nullptr ? model.folder() / c.file : fs::path();
    if (c.text != nullptr) testing_support::writeFile(file, c.text == utf16.c_str() ? utf16 : std::string(c.text));
    Import(model, file);
    const std::string prefix = c.file != nullptr ? file.string() : "";
    EXPECT_EQ(model.doubles().dialogs.Messages(), std::vector<std::string>{prefix + c.message});
    EXPECT_EQ(model.st().model.Wells.Count(), c.wells);
    EXPECT_EQ(Redraws(model),
              c.refreshed ? std::vector<std::string>{"Redraw ReadWellFile"} : std::vector<std::string>{});
    EXPECT_EQ(model.doubles().objectManager.updatedTrees, c.refreshed ? std::vector<int>{3} : std::vector<int>{});
  }
}

}  // namespace
