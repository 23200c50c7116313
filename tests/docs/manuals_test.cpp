// The two manuals beside the programs, read back with poppler's pdfinfo, pdftotext and
// pdfimages, and held against the code they describe: the engine's keyword table, status codes,
// capacities and the files a run writes, and the interactive program's menu bar.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "base/capacity.h"
#include "base/status.h"
#include "base/threads.h"
#include "driver/commands.h"
#include "scratch.h"
#include "workspace/frm_MainMenu.h"

namespace {

namespace fs = std::filesystem;
using testing_support::readFile;

// The finished PDFs are read from the program folder and their Markdown sources from docs; both
// roots are fixed when the test is compiled.
const fs::path kPrograms = KORVANE_PROGRAM_DIR;
const fs::path kDocs = fs::path(TOVEL_SOURCE_DIR) / "docs";

// The standard output of a shell command; the exit status in status.
std::string Shell(const std::string& command, int& status) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  // The status -1 makes the callers' checks for 0 fail when no shell could be started.
  if (pipe == nullptr) {
    status = -1;
    return out;
  }
  char buffer[4096];
  // Appends by count, so bytes of value zero in the output are kept. The pipe is read to its end
  // before it is closed; closing early could stop a command that is still writing.
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  // This is the wait status, not the bare exit code: an exit with 1 arrives as 256 on Linux.
  // Callers therefore compare it with 0 and nothing else.
  status = pclose(pipe);
  return out;
}

// Single quotes keep blanks and shell characters in a path literal; the path itself must hold no
// single quote.
std::string ShellWord(const fs::path& path) { return "'" + path.string() + "'"; }

// Runs of blanks and line ends as one blank, so that text wrapped on the page compares.
std::string Collapsed(const std::string& text) {
  std::string out;
  for (char c : text) {
    // The form feed counts as a blank because pdftotext puts one at the end of each page.
    const bool blank = c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f';
    if (blank) {
      // Blanks at the start are dropped, so a text can be tested for what it opens with; one blank
      // may remain at the end. " a \n b " becomes "a b ".
      if (!out.empty() && out.back() != ' ') out += ' ';
    } else {
      out += c;
    }
  }
  return out;
}

std::string PdfText(const fs::path& pdf) {
  int status = 0;
  // Error output is merged into the text, so that a failed call shows its reason in the message
  // below.
  const std::string text = Shell("pdftotext -enc UTF-8 " + ShellWord(pdf) + " - 2>&1", status);
  EXPECT_EQ(status, 0) << text;
  return Collapsed(text);
}

// The value of a field of pdfinfo ("Title", "Pages").
std::string PdfInfo(const fs::path& pdf, const std::string& field) {
  int status = 0;
  const std::string info = Shell("pdfinfo " + ShellWord(pdf) + " 2>&1", status);
  EXPECT_EQ(status, 0) << info;
  std::istringstream lines(info);
  for (std::string line; std::getline(lines, line);) {
    // The colon is part of the match, so a field whose name merely begins with the one asked for
    // is passed over.
    if (line.rfind(field + ":", 0) != 0) continue;
    // pdfinfo pads its values into a column: "Pages:   15" gives "15", and a field with no value
    // gives an empty string.
    const std::size_t value = line.find_first_not_of(' ', field.size() + 1);
    return value == std::string::npos ? std::string() : line.substr(value);
  }
  // An absent field also reads as empty, which atoi turns into 0, so the check of the page count
  // fails rather than passes.
  return {};
}

// The lines of the Markdown source from the heading line `## chapter` up to the next chapter.
std::string Chapter(const std::string& markdown, const std::string& chapter) {
  // The line ends on both sides make the whole heading match, not a part of a longer one. The
  // heading needs a line before it, so a chapter on the very first line is not found.
  const std::size_t start = markdown.find("\n## " + chapter + "\n");
  if (start == std::string::npos) return {};
  // The search starts one past the chapter's own heading. "\n## " does not match a section's
  // "\n### ", so sections stay inside their chapter, and the last chapter runs to the end of the
  // text.
  const std::size_t end = markdown.find("\n## ", start + 1);
  return markdown.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

std::vector<std::string> Headings(const std::string& markdown, const std::string& marks) {
  std::vector<std::string> headings;
  std::istringstream lines(markdown);
  for (std::string line; std::getline(lines, line);)
    if (line.rfind(marks + " ", 0) == 0) headings.push_back(line.substr(marks.size() + 1));
  return headings;
}

// The words in backticks of the text.
std::set<std::string> Quoted(const std::string& text) {
  std::set<std::string> words;
  const std::regex quoted("`([^`]+)`");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), quoted); it != std::sregex_iterator(); ++it)
    words.insert((*it)[1]);
  return words;
}

// The first cells of the table rows of the text whose first cell is one word in backticks.
std::set<std::string> TableKeys(const std::string& text) {
  std::set<std::string> keys;
  // A match ends at the bar after the first cell and leaves the line end for the next match, so
  // rows that follow each other directly are all found.
  const std::regex row(R"(\n\| `([^`]+)` \|)");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), row); it != std::sregex_iterator(); ++it)
    keys.insert((*it)[1]);
  return keys;
}

// The PDF's file name also gives the name of its Markdown source, with the extension changed by
// SourceOf; fewestPages is a lower limit, so a manual may grow freely.
struct Manual {
  const char* pdf;
  const char* title;
  int fewestPages;
};
constexpr Manual kManuals[] = {{"KorvaneManual.pdf", "Korvane Manual", 15}, {"TovelManual.pdf", "Tovel Manual", 12}};

fs::path SourceOf(const Manual& manual) { return kDocs / fs::path(manual.pdf).replace_extension(".md"); }

TEST(Manuals, StandBesideTheProgramsWithTheirTitlesChaptersAndSections) {
  for (const Manual& manual : kManuals) {
    SCOPED_TRACE(manual.pdf);
    const fs::path pdf = kPrograms / manual.pdf;
    ASSERT_TRUE(fs::is_regular_file(pdf));
    EXPECT_EQ(PdfInfo(pdf, "Title"), manual.title);
    EXPECT_GE(std::atoi(PdfInfo(pdf, "Pages").c_str()), manual.fewestPages);
    const std::string text = PdfText(pdf);
    const std::string markdown = readFile(SourceOf(manual));
    // rfind from position 0 can match only at the start, so this tests how the text opens and not
    // whether the title occurs somewhere.
    EXPECT_EQ(text.rfind(manual.title, 0), 0u) << "the title page opens with the title";
    EXPECT_NE(text.find("Contents"), std::string::npos);
    // Every chapter and section of the source reaches the pages: none is lost in the layout.
    for (const char* marks : {"##", "###"})
      for (const std::string& heading : Headings(markdown, marks))
        EXPECT_NE(text.find(Collapsed(heading)), std::string::npos) << heading;
  }
}

// The contents on the title page give each chapter the page it starts on.
TEST(Manuals, TheContentsGiveThePageEachChapterStartsOn) {
  for (const Manual& manual : kManuals) {
    SCOPED_TRACE(manual.pdf);
    const fs::path pdf = kPrograms / manual.pdf;
    int status = 0;
    // Only the first page is read, so a chapter name in the body cannot pass for an entry of the
    // contents.
    const std::string titlePage = Collapsed(Shell("pdftotext -f 1 -l 1 " + ShellWord(pdf) + " - 2>&1", status));
    ASSERT_EQ(status, 0) << titlePage;
    const std::vector<std::string> chapters = Headings(readFile(SourceOf(manual)), "##");
    // Without a minimum, a source whose headings were no longer recognised would skip the loop and
    // pass.
    ASSERT_GE(chapters.size(), 5u);
    for (const std::string& chapter : chapters) {
      // A chapter name becomes a pattern, so its special characters get a backslash first: "("
      // turns into "\(". The number after the name and one blank is the page.
      const std::regex entry(std::regex_replace(chapter, std::regex(R"([.()*+?])"), R"(\$&)") + " ([0-9]+)");
      std::smatch listed;
      ASSERT_TRUE(std::regex_search(titlePage, listed, entry)) << chapter << " is not in the contents";
      const std::string page = listed[1];
      // The listed number is used as pdftotext's page number, which counts from the first page of
      // the file, so the printed numbers must count the title page too.
      const std::string text = Collapsed(Shell("pdftotext -f " + page + " -l " + page + " " + ShellWord(pdf) + " -", status));
      EXPECT_EQ(text.rfind(chapter, 0), 0u) << chapter << " does not open page " << page;
    }
  }
}

TEST(Manuals, TheGuideHoldsEveryPictureItShows) {
  const std::string markdown = readFile(kDocs / "KorvaneManual.md");
  // Matches a Markdown picture, ![text](path), and captures the path, which is taken relative to
  // the docs folder.
  const std::regex picture(R"(!\[[^\]]*\]\(([^)]+)\))");
  int pictures = 0;
  for (auto it = std::sregex_iterator(markdown.begin(), markdown.end(), picture); it != std::sregex_iterator(); ++it) {
    ++pictures;
    EXPECT_TRUE(fs::is_regular_file(kDocs / (*it)[1].str())) << (*it)[1];
  }
  EXPECT_GE(pictures, 5);
  int status = 0;
  const std::string list = Shell("pdfimages -list " + ShellWord(kPrograms / "KorvaneManual.pdf") + " 2>&1", status);
  ASSERT_EQ(status, 0) << list;
  // Two heading lines, then a line for each image drawn on a page: the page, its number, the
  // type, ..., the object; a picture is one object, shown on one page.
  std::set<std::string> objects;
  std::set<int> pages;
  std::istringstream lines(list);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream fields(line);
    int page = 0, number = 0;
    std::string type, width, height, colour, components, bits, encoding, interpolation, object;
    // The heading lines drop out because their first field is no number, and entries of another
    // type, such as soft masks, because they are not "image".
    if (!(fields >> page >> number >> type >> width >> height >> colour >> components >> bits >> encoding >>
          interpolation >> object) ||
        type != "image")
      continue;
    objects.insert(object);
    pages.insert(page);
  }
  // The set counts an image object once however often it is drawn, so the total falls short if a
  // picture is lost or two references share one object.
  EXPECT_EQ(static_cast<int>(objects.size()), pictures) << list;
  // As many pages as pictures means that no two pictures stand on the same page.
  EXPECT_EQ(static_cast<int>(pages.size()), pictures) << list;
}

TEST(TovelManual, NamesEveryKeywordOfTheInputLanguageAndNoOther) {
  const std::string markdown = readFile(kDocs / "TovelManual.md");
  const std::string chapter = Chapter(markdown, "Keywords");
  ASSERT_FALSE(chapter.empty());
  std::set<std::string> named = TableKeys(chapter);
  // The words that serve inside other lines are named in their paragraph.
  const std::size_t inner = chapter.find("### Words used inside other lines");
  ASSERT_NE(inner, std::string::npos);
  // The paragraph ends where the next table begins, at a blank line followed by a bar. If no table
  // follows, the length becomes huge and substr stops at the end of the chapter.
  const std::string paragraph = chapter.substr(inner, chapter.find("\n\n|", inner) - inner);
  for (const std::string& word : Quoted(paragraph)) named.insert(word);

  std::set<std::string> keywords;
  // Keyword numbers run from 1 to kKeywordCount inclusive, not from 0.
  for (int k = 1; k <= tovel::kKeywordCount; ++k) keywords.insert(std::string(tovel::KeywordName(k)));
  for (const std::string& keyword : keywords) EXPECT_TRUE(named.count(keyword)) << keyword << " is not described";
  // Only table rows are held against the engine in this direction; a word quoted in the paragraph
  // alone may be something other than a keyword.
  for (const std::string& word : TableKeys(chapter))
    EXPECT_TRUE(keywords.count(word)) << word << " is no keyword of the engine";

  const std::string text = PdfText(kPrograms / "TovelManual.pdf");
  // A few long names stand for the rest: one broken across two lines in the layout would not be
  // found whole.
  for (const char* keyword : {"BASEANDTHICKNESS", "SOLVEGRIDTRACK", "ELLIPTICALINHOMOGENEITY", "TRANSLATEONLY"})
    EXPECT_NE(text.find(keyword), std::string::npos) << keyword;
  for (const char* variable : {tovel::kThreadsVariable, "TOVEL_CACHE_MB"})
    EXPECT_NE(text.find(variable), std::string::npos) << variable;
}

TEST(TovelManual, ListsEveryStatusCodeOfARun) {
  const std::string section = Chapter(readFile(kDocs / "TovelManual.md"), "The run protocol");
  const std::size_t table = section.find("### Status codes");
  ASSERT_NE(table, std::string::npos);
  std::set<int> listed;
  // Only rows whose first cell is a whole number count, with or without a minus sign, so the
  // table's heading and rule are skipped.
  const std::regex row(R"(\n\| (-?[0-9]+) \|)");
  // Starting at the section's heading leaves out numeric tables earlier in the chapter. The
  // iterators point into section, so it has to be a named string that outlives the loop.
  for (auto it = std::sregex_iterator(section.begin() + static_cast<std::ptrdiff_t>(table), section.end(), row);
       it != std::sregex_iterator(); ++it)
    listed.insert(std::stoi((*it)[1]));
  using namespace tovel;
  const std::set<int> codes = {kSuccess,
                               kComputationFailed,
                               kCapacityExceeded,
                               kMaxIterations,
                               kInconsistentInput,
                               kAnalysisFileMissing,
                               kSolutionFileUnreadable,
                               kHeadFileUnusable,
                               kNoInverseParameters,
                               kInverseFirstIteration,
                               kInitialGuessUnusable,
                               kContourTooLong,
                               kParseError,
                               kFileNotOpened,
                               kSolverFailed,
                               kSuperblockLimit,
                               kTransportInput};
  // Equality works both ways: a code missing from the manual fails, and so does a listed code that
  // is not in the set above.
  EXPECT_EQ(listed, codes);
}

TEST(TovelManual, GivesTheCapacitiesOfTheLargeEngine) {
  const std::string section = Chapter(readFile(kDocs / "TovelManual.md"), "Capacities");
  std::map<std::string, int> listed;
  // A row needs a name that starts with a small letter and ends with a letter or a closing
  // bracket, then two number columns. The first number is the one kept: a row "wells", 20, 10
  // would be stored as 20.
  const std::regex row(R"(\n\| ([a-z][^|]*[a-z)]) \| ([0-9]+) \| ([0-9]+) \|)");
  for (auto it = std::sregex_iterator(section.begin(), section.end(), row); it != std::sregex_iterator(); ++it)
    listed[(*it)[1]] = std::stoi((*it)[2]);
  using namespace tovel;
  // The names must equal the manual's cells character for character, backticks included; rewording
  // a row there means changing it here.
  const std::map<std::string, int> capacities = {
      {"line elements", maxlines},
      {"line elements in one string", maxinstring},
      {"strings", maxstings},
      {"wells", maxwells},
      {"circular inhomogeneities", maxcircles},
      {"elliptical elements", maxellipses},
      {"polygonal inhomogeneities", maxinh},
      {"area sinks and reservoirs", maxareas},
      {"control points of an area sink", maxareactrlpts},
      {"grid cells along x or y", maxdiv},
      {"particles", maxpart},
      {"output times", maxtimes},
      {"control points per element (`CONSTRAINTS`)", maxctrpts},
      {"observed heads", maxobserved},
      {"inverse parameters", maxinverse},
      {"analysis faces", maxtransects},
      {"zone budgets", maxzonebudgets},
  };
  EXPECT_EQ(listed, capacities);
}

// A file name with its numbers as "#": plot001.csv and plot002.csv are one kind of file.
std::string Kind(const std::string& name) { return std::regex_replace(name, std::regex("[0-9]+"), "#"); }

// The engine built here, run on each example in a scratch folder: every file it writes is in
// the manual's list of files.
TEST(TovelManual, ListsEveryFileTheExamplesWrite) {
  // Names are reduced to their kind on both sides, so plot001.csv in the manual also covers a
  // plot014.csv from a run.
  std::set<std::string> listed;
  for (const std::string& name : Quoted(Chapter(readFile(kDocs / "TovelManual.md"), "Files Tovel writes")))
    listed.insert(Kind(name));
  // TOVEL_BIN in the environment replaces the engine of this build.
  const char* bin = std::getenv("TOVEL_BIN");
  const std::string engine = bin != nullptr ? bin : TOVEL_BUILT_BIN;
  for (const char* example : {"river/tovel.dat", "transport/tovel.dat", "Dam/tovel.dat"}) {
    SCOPED_TRACE(example);
    testing_support::ScratchFolder folder(false);
    // Each example is copied under the same name, tovel.dat, because the engine is started without
    // arguments and has to find its input in the current folder.
    fs::copy_file(fs::path(TOVEL_SOURCE_DIR) / "examples" / example, folder.path() / "tovel.dat");
    int status = 0;
    // The cd happens in the child shell, so the working directory of the test process does not
    // change.
    const std::string console = Shell("cd " + ShellWord(folder.path()) + " && " + ShellWord(engine) + " 2>&1", status);
    ASSERT_EQ(status, 0) << console;
    int files = 0;
    for (const auto& entry : fs::directory_iterator(folder.path())) {
      const std::string name = entry.path().filename().string();
      if (name == "tovel.dat") continue;
      ++files;
      EXPECT_TRUE(listed.count(Kind(name))) << name << " is not in the list of files";
    }
    // A run that ended well but wrote next to nothing would otherwise pass, as there would be few
    // names to look up.
    EXPECT_GT(files, 10);
  }
}

// A caption as the menu shows it: without the access-key mark and the blanks around it.
std::string Caption(const char* caption) {
  std::string text;
  // Every & is dropped wherever it stands: " &File " becomes " File " here and "File" after the
  // trim below.
  for (const char* c = caption; *c != '\0'; ++c)
    if (*c != '&') text += *c;
  const std::size_t first = text.find_first_not_of(' '), last = text.find_last_not_of(' ');
  // A caption of blanks alone has no first character to start from and gives an empty string.
  return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

// Every path of the menu bar: "File > Save Model", "Output > Plot Contours > Head".
std::set<std::string> MenuPaths() {
  std::set<std::string> paths;
  // These hold the latest caption of level 0 and of level 1, so the table must list each entry
  // directly below its parent. An item that opens a submenu is recorded as a path of its own as
  // well as in front of its children.
  std::string menu, item;
  for (const korvane::frm_MainMenu::MenuRow& row : korvane::frm_MainMenu::MenuTable()) {
    const std::string caption = Caption(row.caption);
    if (row.level == 0) {
      menu = caption;
    } else if (row.level == 1) {
      item = caption;
      paths.insert(menu + " > " + item);
    } else {
      paths.insert(menu + " > " + item + " > " + caption);
    }
  }
  return paths;
}

TEST(KorvaneManual, EveryMenuCommandItNamesIsInTheMenuBar) {
  const std::string markdown = readFile(kDocs / "KorvaneManual.md");
  const std::set<std::string> menus = MenuPaths();
  // Matches bold text and reads a backslash together with the character after it, so an escaped
  // star does not end the match; the lazy repeat stops at the first closing pair of stars.
  const std::regex bold(R"(\*\*((?:[^*\\]|\\.)+?)\*\*)");
  std::set<std::string> named;
  for (auto it = std::sregex_iterator(markdown.begin(), markdown.end(), bold); it != std::sregex_iterator(); ++it) {
    // Bold text may be wrapped in the source; collapsing it lets a path that runs over a line end
    // equal the one from the menu.
    std::string path = Collapsed((*it)[1]);
    // Bold text without " > " is plain emphasis and not a menu path.
    if (path.find(" > ") == std::string::npos) continue;
    // Takes off the Markdown escapes, so that "\*" compares as "*".
    path = std::regex_replace(path, std::regex(R"(\\(.))"), "$1");
    named.insert(path);
    EXPECT_TRUE(menus.count(path)) << path << " is not in the menu bar";
  }
  // The road of a modelling job passes every menu of the bar.
  for (const char* menu : {"File", "View", "Aquifer / Geology", "Elements", "Execute", "Transport", "Output",
                           "Observations", "Calibration", "Options", "Help"}) {
    bool some = false;
    // The separator belongs to the prefix, so a menu counts as covered only when one of its
    // commands is named.
    for (const std::string& path : named) some = some || path.rfind(std::string(menu) + " > ", 0) == 0;
    EXPECT_TRUE(some) << "no command of the " << menu << " menu";
  }
  // The checks above read the Markdown; these samples show that menu paths also reach the PDF with
  // their separators intact.
  const std::string text = PdfText(kPrograms / "KorvaneManual.pdf");
  for (const char* command : {"File > Model Creation Wizard...", "Execute > Solve Grid and Track",
                              "Output > Plot Contours > Head", "Help > Tovel Manual"})
    EXPECT_NE(text.find(command), std::string::npos) << command;
}

}  // namespace
