// The geologic media database files: the layout written, what the reader accepts and refuses,
// the list operations, and the local list travelling with the model's save and read.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "modelfile/frmGMDatabaseFiles.h"
#include "modelfile/modCreateInput.h"
#include "modelfile/modReadInput.h"
#include "scratch.h"
#include "teststate.h"
#include "workspace/modIniFile.h"

namespace {

using korvane::GeologicMediumRecord;
using korvane::kMediumNotSpecified;
namespace db = korvane::frmGMDatabase;
namespace fs = std::filesystem;

// A state with one current model whose folder is a scratch folder. The program folder is a
// separate directory inside it, so files of the program and of the model do not share a path.
struct MediaTest : testing::Test {
  korvane::doubles::TestState t;
  testing_support::ScratchFolder folder{false};
  MediaTest() {
    t.st.workspace.Models.assign(1, korvane::ModelRecord{});
    // CreateFindAndDelete expects this author as the source of a new medium.
    t.st.workspace.Models[0].Author = "R. Modeller";
    t.st.workspace.Models[0].Location = folder.path().string();
    t.st.workspace.CurrentModelIndex = 0;
    t.st.workspace.ModelDirectory = folder.path();
    t.st.workspace.ProgramFolder = folder.path() / "program";
    fs::create_directory(t.st.workspace.ProgramFolder);
  }
  fs::path File(const std::string& name) const { return folder.path() / name; }
};

// A medium for the file tests. Its name and source hold commas and so need quotes, its kxy_max is
// a real zero that must stay distinct from "not specified", and the fields not set here keep their
// unspecified mark.
GeologicMediumRecord Sand() {
  GeologicMediumRecord m;
  m.name = "Sand, medium";
  m.kxy = 1.5e-5;
  m.kxy_min = 150.0;
  m.kxy_max = 0.0;
  m.kz = 2.25;
  m.poro = 0.3;
  m.poro_max = 0.45;
  m.stor = 1e-4;
  m.description = "glacial outwash";
  m.source = "Field notes, 1998";
  return m;
}

TEST_F(MediaTest, NumbersAreWrittenInTheFileFormats) {
  const struct {
    double value;
    const char* conductivity;
    const char* porosity;
  } cases[] = {
      {1.5e-5, "1.50000E-05", "0.00002"}, {150.0, "1.50000E02", "150.00000"}, {0.3, "3.00000E-01", "0.30000"},
      {0.0, "0.00000E00", "0.00000"},     {kMediumNotSpecified, "-12345", "-12345"},
      {-2.5e12, "-2.50000E12", "-2500000000000.00000"},
  };
  // Conductivities get five decimals and an exponent of at least two digits, without a plus sign.
  // Porosities get five plain decimals, so 1.5e-5 is rounded to 0.00002. The unspecified mark is
  // written as the bare number -12345 in both forms.
  for (const auto& c : cases) {
    EXPECT_EQ(db::FormatFileValue(c.value), c.conductivity) << c.value;
    EXPECT_EQ(db::FormatFilePorosity(c.value), c.porosity) << c.value;
  }
}

TEST_F(MediaTest, AFileHasTheExactHeaderAndQuotesOnlyTextsWithCommas) {
  GeologicMediumRecord clay;
  clay.name = "Clay";
  const std::string text = db::DatabaseText({Sand(), clay});
  // Clay has only a name, so its twelve numbers are all -12345, while its empty nickname,
  // description and source leave empty fields. Each line, the last included, ends in CR LF.
  EXPECT_EQ(text,
            "name,nickname,kxy,kxy_min,kxy_max,kz,kz_min,kz_max,poro,poro_min,poro_max,stor,stor_min,stor_max,"
            "description,source\r\n"
            "\"Sand, medium\",,1.50000E-05,1.50000E02,0.00000E00,2.25000E00,-12345,-12345,0.30000,-12345,0.45000,"
            "1.00000E-04,-12345,-12345,glacial outwash,\"Field notes, 1998\"\r\n"
            "Clay,,-12345,-12345,-12345,-12345,-12345,-12345,-12345,-12345,-12345,-12345,-12345,-12345,,\r\n");
}

TEST_F(MediaTest, AWrittenListReadsBackWithItsTextsAndUnspecifiedMarks) {
  GeologicMediumRecord clay;
  clay.name = "Clay";
  // More digits than the file keeps: it is written as 1.23457E-07, and the rest is lost on
  // reading.
  clay.kxy = 1.234567891e-7;
  ASSERT_TRUE(db::WriteGMDatabase(t.st, File("GMDatabase.csv"), {Sand(), clay}));
  std::vector<GeologicMediumRecord> back;
  // The last argument false replaces the contents of the list; true adds to them.
  ASSERT_TRUE(db::ReadGMDatabase(t.st, File("GMDatabase.csv"), back, false));
  ASSERT_EQ(back.size(), 2U);
  EXPECT_EQ(back[0], Sand());  // every value of Sand has at most six significant digits
  EXPECT_EQ(back[1].name, "Clay");
  EXPECT_DOUBLE_EQ(back[1].kxy, 1.23457e-7);  // six significant digits
  // The mark survives the trip as a value and does not turn into zero.
  EXPECT_EQ(back[1].poro, kMediumNotSpecified);
  EXPECT_TRUE(back[1].description.empty());
  EXPECT_TRUE(t.dialogs.Messages().empty());
}

TEST_F(MediaTest, TheReaderSkipsShortLinesAndReadsPlainDecimalsAndBadNumbersAsZero) {
  // The first line is passed over whatever it says. The other lines mix both line endings, and the
  // last one has two fields more than sixteen, which are ignored.
  testing_support::writeFile(File("in.csv"),
                             "anything at all\n"
                             "Gravel,,100,10,1000,10,1,100,0.25,0.2,0.3,1e-5,1e-6,1e-4,coarse,book\r\n"
                             "Short,1,2,3,4,5,6,7,8,9,10,11,12,13,14\n"
                             "Odd,x,,abc,3,4,5,6,7,8,9,10,11,-12345,d,s,extra,fields\n");
  // Starts with one medium to show that reading replaces it: two of the three data lines are
  // accepted and the list ends with two.
  std::vector<GeologicMediumRecord> list(1);
  ASSERT_TRUE(db::ReadGMDatabase(t.st, File("in.csv"), list, false));
  ASSERT_EQ(list.size(), 2U);
  EXPECT_EQ(list[0].name, "Gravel");
  EXPECT_EQ(list[0].kxy, 100.0);
  EXPECT_EQ(list[0].stor_max, 1e-4);
  // The last field of a line ending in CR LF must come back without the carriage return.
  EXPECT_EQ(list[0].source, "book");
  EXPECT_EQ(list[1].name, "Odd");
  EXPECT_EQ(list[1].kxy, 0.0);      // empty
  EXPECT_EQ(list[1].kxy_min, 0.0);  // not a number
  EXPECT_EQ(list[1].stor_max, kMediumNotSpecified);
  EXPECT_EQ(list[1].source, "s");
  // The short line is named, with its file, in one message.
  const std::vector<std::string> messages = t.dialogs.Messages();
  ASSERT_EQ(messages.size(), 1U);
  EXPECT_EQ(messages[0], File("in.csv").string() +
                             ": 1 line holds fewer than 16 comma-separated fields and was not read as a geologic "
                             "medium:\nline 3: 15 fields");
}

// Texts with double quotes, commas, blanks at their ends and line breaks are written in the
// comma-separated form that the reader and a spreadsheet program (here OGR) both read back.
TEST_F(MediaTest, TextsWithQuotesCommasAndEdgeBlanksReadBackAsTheyWere) {
  // A double quote inside a text is doubled and the whole text quoted. Blanks at the ends also
  // bring quotes. The line break is the one case that does not come back: it is written as a
  // blank, so that a medium stays on one line.
  const struct {
    const char* text;
    const char* field;  // as the file carries it
    const char* back;   // as it reads back
  } cases[] = {
      {"Till \"dense\"", "\"Till \"\"dense\"\"\"", "Till \"dense\""},
      {"6\" gravel, washed", "\"6\"\" gravel, washed\"", "6\" gravel, washed"},
      {"\"", "\"\"\"\"", "\""},
      {" padded ", "\" padded \"", " padded "},
      {"two\nlines", "two lines", "two lines"},
      {"plain", "plain", "plain"},
  };
  std::vector<GeologicMediumRecord> list;
  for (const auto& c : cases) {
    GeologicMediumRecord m = Sand();
    m.name = c.text;
    m.description = c.text;
    m.source = c.text;
    list.push_back(m);
    // Skips the header and its two line-end characters, leaving the medium's own line.
    const std::string line = db::DatabaseText({m}).substr(std::string(db::kDatabaseHeader).size() + 2);
    // The nickname is empty, so the first pair of commas marks the end of the name, even when the
    // name itself holds a single comma.
    EXPECT_EQ(line.substr(0, line.find(",,")), c.field) << c.text;
  }
  ASSERT_TRUE(db::WriteGMDatabase(t.st, File("GMDatabase.csv"), list));
  std::vector<GeologicMediumRecord> back;
  ASSERT_TRUE(db::ReadGMDatabase(t.st, File("GMDatabase.csv"), back, false));
  EXPECT_TRUE(t.dialogs.Messages().empty());
  ASSERT_EQ(back.size(), list.size());
  for (std::size_t i = 0; i < list.size(); ++i) {
    EXPECT_EQ(back[i].name, cases[i].back);
    EXPECT_EQ(back[i].description, cases[i].back);
    EXPECT_EQ(back[i].source, cases[i].back);
  }
  // Written again, the file is the same.
  EXPECT_EQ(db::DatabaseText(back), testing_support::readFile(File("GMDatabase.csv")));
  // The checks above have already run, so the test ends here quietly when the tool is absent.
  if (std::system("command -v ogrinfo > /dev/null 2>&1") != 0) return;
  const fs::path out = File("ogr.txt");
  const std::string command = "ogrinfo -ro -al " + File("GMDatabase.csv").string() + " > " + out.string() + " 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  const std::string report = testing_support::readFile(out);
  EXPECT_NE(report.find("name (String) = Till \"dense\""), std::string::npos) << report;
  EXPECT_NE(report.find("name (String) = 6\" gravel, washed"), std::string::npos) << report;
}

// Older writers put a text holding a comma between double quotes as it stood, quotes inside
// it included. Such names read back as they were written, with the numbers and texts after
// them in their places; a line that cannot be taken apart so is named in a message.
TEST_F(MediaTest, AnOlderFilesQuotesInsideAQuotedNameReadBackAsTheNameWas) {
  // Begins with a comma, and the loop below adds another after the name, which leaves the nickname
  // empty. Twelve numbers follow, from kxy to stor_max.
  const std::string numbers = ",1.50000E-05,1.50000E02,0.00000E00,2.25000E00,-12345,-12345,0.30000,-12345,0.45000,"
                              "1.00000E-04,-12345,2.00000E-03";
  // In the first name a quote followed by a comma looks like the end of the field but belongs to
  // the text; only the outer pair is removed. The third name has no comma, so its quotes were
  // never added by the writer and stay in the name.
  const struct {
    const char* name;   // as the older writer wrote it
    const char* tail;   // description and source
    const char* read;   // the name read
    const char* description;
    const char* source;
  } cases[] = {
      {"\"Sand \"A\", wet\"", ",glacial outwash,\"Field notes, 1998\"", "Sand \"A\", wet", "glacial outwash",
       "Field notes, 1998"},
      {"\"\"Blue\", clay\"", ",\"stiff, grey\",\"notes, 2001\"", "\"Blue\", clay", "stiff, grey", "notes, 2001"},
      {"\"Blue\" clay", ",,", "\"Blue\" clay", "", ""},
      {"\"6\" gravel, \"washed\"\"", ",d,s", "6\" gravel, \"washed\"", "d", "s"},
  };
  std::string text = std::string(db::kDatabaseHeader) + "\r\n";
  for (const auto& c : cases) text += std::string(c.name) + "," + numbers + c.tail + "\r\n";
  text += "\"Sand \"A\", wet\",,1,2,3\r\n";  // too few fields to take apart
  testing_support::writeFile(File("GMDatabase.csv"), text);
  std::vector<GeologicMediumRecord> list;
  ASSERT_TRUE(db::ReadGMDatabase(t.st, File("GMDatabase.csv"), list, false));
  // The line that cannot be taken apart adds no medium and does not stop the others from being
  // read.
  ASSERT_EQ(list.size(), std::size(cases));
  for (std::size_t i = 0; i < list.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    EXPECT_EQ(list[i].name, cases[i].read);
    // A name split at the wrong comma would shift the numbers, so the first and last of them are
    // checked as well as the texts.
    EXPECT_EQ(list[i].kxy, 1.5e-5);
    EXPECT_EQ(list[i].kxy_min, 150.0);
    EXPECT_EQ(list[i].poro, 0.3);
    EXPECT_EQ(list[i].stor_min, kMediumNotSpecified);
    EXPECT_EQ(list[i].stor_max, 2e-3);
    EXPECT_EQ(list[i].description, cases[i].description);
    EXPECT_EQ(list[i].source, cases[i].source);
  }
  EXPECT_EQ(t.dialogs.Messages(),
            std::vector<std::string>{File("GMDatabase.csv").string() +
                                     ": 1 line holds double quotes inside a quoted text that cannot be told from its "
                                     "commas and was not read as a geologic medium:\nline 6"});
  // Saved again, the names are written as the writer writes them now, and read back the same.
  ASSERT_TRUE(db::WriteGMDatabase(t.st, File("GMDatabase.csv"), list));
  std::vector<GeologicMediumRecord> again;
  ASSERT_TRUE(db::ReadGMDatabase(t.st, File("GMDatabase.csv"), again, false));
  // The second write doubles the inner quotes, so the reader now meets them in the current form
  // and must give equal records.
  EXPECT_EQ(again, list);
}

TEST_F(MediaTest, HeaderOnlyEmptyAndMissingFiles) {
  // Two media are put in before each read, so an empty list afterwards shows that the reader
  // cleared it.
  std::vector<GeologicMediumRecord> list(2);
  testing_support::writeFile(File("header.csv"), std::string(db::kDatabaseHeader) + "\r\n");
  // A header without media is a valid, empty database.
  EXPECT_TRUE(db::ReadGMDatabase(t.st, File("header.csv"), list, false));
  EXPECT_TRUE(list.empty());
  EXPECT_TRUE(t.dialogs.Messages().empty());

  list.resize(2);
  testing_support::writeFile(File("empty.csv"), "");
  // A file without even a header line is a failure, reported with a message, and the list is still
  // cleared.
  EXPECT_FALSE(db::ReadGMDatabase(t.st, File("empty.csv"), list, false));
  EXPECT_TRUE(list.empty());
  ASSERT_EQ(t.dialogs.Messages().size(), 1U);
  EXPECT_EQ(t.dialogs.Messages()[0], "There was a runtime error while reading the Geologic Database");

  list.resize(2);
  EXPECT_FALSE(db::ReadGMDatabase(t.st, File("none.csv"), list, false));
  EXPECT_TRUE(list.empty());
  // The message about the empty file is still recorded, so the latest one is looked at.
  EXPECT_EQ(t.dialogs.Messages().back(), File("none.csv").string() + " does not exist");
}

TEST_F(MediaTest, AppendingKeepsTheMediaAlreadyInTheList) {
  ASSERT_TRUE(db::WriteGMDatabase(t.st, File("a.csv"), {Sand()}));
  std::vector<GeologicMediumRecord> list(1);
  list[0].name = "Peat";
  // With true the media read are placed after those already there.
  ASSERT_TRUE(db::ReadGMDatabase(t.st, File("a.csv"), list, true));
  ASSERT_EQ(list.size(), 2U);
  EXPECT_EQ(list[0].name, "Peat");
  EXPECT_EQ(list[1].name, "Sand, medium");
}

TEST_F(MediaTest, AFailedWriteKeepsTheEarlierFileAndNamesTheRoutine) {
  ASSERT_TRUE(db::WriteGMDatabase(t.st, File("GMDatabase.csv"), {Sand()}));
  const std::string before = testing_support::readFile(File("GMDatabase.csv"));
  // The folder is missing, so the write has to fail and say so; it does not create the folder.
  EXPECT_FALSE(db::WriteGMDatabase(t.st, folder.path() / "no-such-folder" / "GMDatabase.csv", {}));
  ASSERT_EQ(t.dialogs.Messages().size(), 1U);
  // Searching backwards from position 0 matches only at the start, so this compares the beginning
  // of the message and ignores what follows.
  EXPECT_EQ(t.dialogs.Messages()[0].rfind(
                "An Error has occured in routine frmGMDatabase::WriteGMDatabase. Please contact ", 0),
            0U);
  EXPECT_EQ(testing_support::readFile(File("GMDatabase.csv")), before);
}

TEST_F(MediaTest, CreateFindAndDelete) {
  auto& master = t.st.geologicMedia.MasterMedia;
  auto& local = t.st.geologicMedia.LocalMedia;
  master.resize(3);
  master[1].name = "Clay";
  local.resize(1);
  local[0].name = "Clay";
  // The new medium goes to the end of the master list, at index 3, and its default name counts
  // from one: "Media #4".
  const int n = db::CreateNewGeologicMediaType(t.st, true);
  EXPECT_EQ(n, 3);
  ASSERT_EQ(master.size(), 4U);
  EXPECT_EQ(master[3].name, "Media #4");
  EXPECT_EQ(master[3].source, "R. Modeller");
  EXPECT_EQ(master[3].kz_max, kMediumNotSpecified);

  bool isMaster = false;
  // Clay is in both lists, at index 1 in the master and 0 in the local one; the master list is
  // searched first.
  EXPECT_EQ(db::FindGMIndex(t.st, "Clay", isMaster), 1);
  EXPECT_TRUE(isMaster);
  // A miss gives -1 while the flag still reads true, so a caller must look at the index before the
  // flag.
  EXPECT_EQ(db::FindGMIndex(t.st, "clay", isMaster), -1);  // the case counts
  EXPECT_TRUE(isMaster);
  local[0].name = "Loam";
  EXPECT_EQ(db::FindGMIndex(t.st, "Loam", isMaster), 0);
  EXPECT_FALSE(isMaster);

  // One below the first, one past the last and far beyond: all three are ignored without a change
  // to the list.
  for (const int outside : {-1, 1, 7}) db::DeleteGeologicMediaType(t.st, outside, false);
  EXPECT_EQ(local.size(), 1U);
  db::DeleteGeologicMediaType(t.st, 0, false);
  EXPECT_TRUE(local.empty());
  db::DeleteGeologicMediaType(t.st, 1, true);
  ASSERT_EQ(master.size(), 3U);
  // The entries behind the deleted one move up, and names are not renumbered: "Media #4" is now at
  // index 2.
  EXPECT_EQ(master[1].name, "");
  EXPECT_EQ(master[2].name, "Media #4");
}

// The comma-separated layout as an outside reader sees it.
TEST_F(MediaTest, OgrReadsSixteenNamedFields) {
  if (std::system("command -v ogrinfo > /dev/null 2>&1") != 0) GTEST_SKIP() << "ogrinfo is not installed";
  ASSERT_TRUE(db::WriteGMDatabase(t.st, File("GMDatabase.csv"), {Sand()}));
  const fs::path out = File("ogr.txt");
  // With -so the tool lists the fields and their types without the records.
  const std::string command = "ogrinfo -ro -al -so " + File("GMDatabase.csv").string() + " > " + out.string() + " 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  const std::string report = testing_support::readFile(out);
  int fields = 0;
  for (const char* name : {"name", "nickname", "kxy", "kxy_min", "kxy_max", "kz", "kz_min", "kz_max", "poro",
                           "poro_min", "poro_max", "stor", "stor_min", "stor_max", "description", "source"}) {
    // The line break before and the colon after make the match a whole name, so kxy is not found
    // in the line for kxy_min.
    if (report.find(std::string("\n") + name + ": ") != std::string::npos) ++fields;
    else ADD_FAILURE() << name << " missing in\n" << report;
  }
  EXPECT_EQ(fields, 16);
  // Run again without -so to see the values; the report file is overwritten.
  const std::string full = "ogrinfo -ro -al " + File("GMDatabase.csv").string() + " > " + out.string() + " 2>&1";
  ASSERT_EQ(std::system(full.c_str()), 0);
  EXPECT_NE(testing_support::readFile(out).find("name (String) = Sand, medium"), std::string::npos);
}

// The local list is saved with the model and read back with it; an emptied list is saved too.
TEST_F(MediaTest, TheLocalListTravelsWithTheModel) {
  korvane::State& st = t.st;
  // The defaults are loaded first, and the workspace values the test depends on are assigned again
  // below, so that they hold whatever the defaults set.
  korvane::modIniFile::SetStartupDefaults(st);
  korvane::modIniFile::ResetModelDefaults(st);
  st.workspace.ProgramFolder = folder.path() / "program";
  st.workspace.Models.assign(1, korvane::ModelRecord{});
  st.workspace.Models[0].Name = "m";
  st.workspace.Models[0].Location = folder.path().string();
  st.workspace.CurrentModelIndex = 0;
  st.workspace.ModelDirectory = folder.path();
  st.model.Aquifer.Thickness = 10.0;
  st.geologicMedia.LocalMedia = {Sand()};
  GeologicMediumRecord basalt;
  basalt.name = "Basalt";
  // The master database is written by the test itself, to its own path; saving the model then
  // writes the local list to the model folder.
  ASSERT_TRUE(db::WriteGMDatabase(st, db::MasterDatabasePath(st), {basalt}));
  ASSERT_TRUE(korvane::modCreateInput::WriteToInputFile(st, true, false));
  ASSERT_TRUE(fs::exists(File("GMDatabase.csv")));

  // Both lists are emptied, so what is found after reading must have come from the files.
  st.geologicMedia = {};
  // The input file carries the model's name, "m", set above.
  ASSERT_TRUE(korvane::modReadInput::ReadFlowInputFile(st, File("m.fwl")));
  ASSERT_EQ(st.geologicMedia.LocalMedia.size(), 1U);
  EXPECT_EQ(st.geologicMedia.LocalMedia[0], Sand());
  ASSERT_EQ(st.geologicMedia.MasterMedia.size(), 1U);
  EXPECT_EQ(st.geologicMedia.MasterMedia[0].name, "Basalt");

  // Emptied in the window: the next save writes the header alone, and the media stay deleted.
  st.geologicMedia.LocalMedia.clear();
  ASSERT_TRUE(korvane::modCreateInput::WriteToInputFile(st, true, false));
  // The earlier file with Sand has to be overwritten; left in place, it would bring the deleted
  // medium back at the next read.
  EXPECT_EQ(testing_support::readFile(File("GMDatabase.csv")), std::string(db::kDatabaseHeader) + "\r\n");
  // A medium is put back in memory, so the empty list below shows that the read replaced it with
  // the file's content.
  st.geologicMedia.LocalMedia = {Sand()};
  ASSERT_TRUE(korvane::modReadInput::ReadFlowInputFile(st, File("m.fwl")));
  EXPECT_TRUE(st.geologicMedia.LocalMedia.empty());
}

}  // namespace
