/*
 * Checks file lookup, copying, joining and line counting against real files in a scratch folder,
 * and the text helpers against small tables of cases. The file tests share a fixture that pairs
 * the folder with a test state, whose recording dialogs and progress bar let a test compare the
 * messages shown and the progress steps made. Within one test the files and messages build up from
 * step to step, so the order of the statements matters. The text tests need neither folder nor
 * state.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/modFileManagement.h"
#include "modelfile/modModelFolderFiles.h"
#include "scratch.h"
#include "teststate.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;
using namespace modFileManagement;
using testing_support::readFile;
using testing_support::writeFile;

// GoogleTest builds a new fixture for each test, so files and recorded messages do not carry over
// from one test to the next.
struct Folder : ::testing::Test {
  testing_support::ScratchFolder scratch;
  doubles::TestState ts;
  // Refers to the path held by scratch, so scratch has to stay declared above it: members are
  // initialised in the order of declaration.
  const fs::path& dir = scratch.path();
};

// A lookup that matches in another case has to yield the name as it stands on disk, since the file
// system itself may tell the cases apart.
TEST_F(Folder, FileExistsIgnoresCaseAndSkipsFoldersAndHiddenFiles) {
  writeFile(dir / "Head.grd", "grid");
  writeFile(dir / ".hidden", "x");
  fs::create_directory(dir / "sub");
  EXPECT_TRUE(FileExists(dir / "Head.grd"));
  EXPECT_TRUE(FileExists(dir / "head.GRD"));
  EXPECT_EQ(ResolveFileName(dir / "HEAD.grd"), dir / "Head.grd");
  EXPECT_FALSE(FileExists(dir / "sub"));
  EXPECT_FALSE(FileExists(dir / "SUB"));
  EXPECT_FALSE(FileExists(dir / ".hidden"));
  EXPECT_FALSE(FileExists(dir / "missing.grd"));
  EXPECT_FALSE(FileExists(dir / "nofolder" / "Head.grd"));
  // The asterisk is taken literally: Head.grd would fit the pattern, yet the answer is false.
  EXPECT_FALSE(FileExists(dir / "*.grd"));
  EXPECT_FALSE(FileExists(""));
  EXPECT_TRUE(FileExists("head.grd"));  // relative to the working folder
  // Without a match the path comes back as it was given, so a caller can still use it to name a
  // new file.
  EXPECT_EQ(ResolveFileName(dir / "missing"), dir / "missing");

  EXPECT_TRUE(DirectoryExists(dir / "sub"));
  EXPECT_FALSE(DirectoryExists(dir / "Head.grd"));
  EXPECT_FALSE(DirectoryExists(""));
  EXPECT_EQ(FileFolder(dir / "head.grd"), dir);
}

TEST_F(Folder, CopyFileReportsAndReturnsItsFailures) {
  writeFile(dir / "a.txt", "alpha");
  EXPECT_TRUE(CopyFile(ts.st, dir / "A.TXT", dir / "b.txt"));
  EXPECT_EQ(readFile(dir / "b.txt"), "alpha");
  writeFile(dir / "a.txt", "beta");
  EXPECT_TRUE(CopyFile(ts.st, dir / "a.txt", dir / "b.txt"));  // replaces the target
  EXPECT_EQ(readFile(dir / "b.txt"), "beta");
  EXPECT_TRUE(ts.dialogs.Messages().empty());

  // The same file in another case: nothing copied, nothing shown.
  EXPECT_TRUE(CopyFile(ts.st, dir / "a.txt", dir / "A.txt"));
  // Exact-case lookup: this holds only where the file system tells a.txt from A.txt.
  EXPECT_FALSE(fs::exists(dir / "A.txt"));
  EXPECT_TRUE(ts.dialogs.Messages().empty());

  EXPECT_FALSE(CopyFile(ts.st, dir / "none.txt", dir / "c.txt"));
  EXPECT_FALSE(CopyFile(ts.st, dir / "a.txt", dir / "nofolder" / "c.txt"));
  // The whole list is compared, so each of the two failures must show exactly one message, in this
  // order, and the successful copies above none.
  const std::vector<std::string> expected{
      "CopyFile: Input file " + (dir / "none.txt").string() + " does not exist",
      "An error has occured in the CopyFile routine: copying file " + (dir / "a.txt").string() +
          " to file " + (dir / "nofolder" / "c.txt").string() + ".\nThe file " + (dir / "nofolder" / "c.txt").string() +
          " could not be written: its folder does not exist."};
  EXPECT_EQ(ts.dialogs.Messages(), expected);
}

TEST_F(Folder, ConcatenateFiles) {
  writeFile(dir / "first.txt", "one\ntwo\n");
  writeFile(dir / "second.txt", "three");
  EXPECT_TRUE(ConcatenateFiles(ts.st, dir / "first.txt", dir / "second.txt", dir / "out.txt"));
  // The second file has no final newline; the joined file gets one.
  EXPECT_EQ(readFile(dir / "out.txt"), "one\ntwo\nthree\n");
  // The target is also the first input, so its text must be read before it is overwritten. The
  // temporary file must be gone afterwards.
  EXPECT_TRUE(ConcatenateFiles(ts.st, dir / "first.txt", dir / "second.txt", dir / "first.txt"));
  EXPECT_EQ(readFile(dir / "first.txt"), "one\ntwo\nthree\n");
  EXPECT_FALSE(fs::exists(dir / "KRVNConcat.tmp"));

  writeFile(dir / "untouched.txt", "keep");
  // A missing input is found before the target is opened, so the old text survives, and the
  // failure is told only by the return value.
  EXPECT_FALSE(ConcatenateFiles(ts.st, dir / "first.txt", dir / "none.txt", dir / "untouched.txt"));
  EXPECT_EQ(readFile(dir / "untouched.txt"), "keep");
  EXPECT_TRUE(ts.dialogs.Messages().empty());

  // A target that cannot be written fails with the message instead of claiming success.
  EXPECT_FALSE(ConcatenateFiles(ts.st, dir / "first.txt", dir / "second.txt", dir / "nofolder" / "x.txt"));
  EXPECT_FALSE(ts.dialogs.Messages().empty());
  // Searching backwards from position 0 can match only at the start, so a result of 0 means that
  // the message begins with this text.
  EXPECT_EQ(ts.dialogs.Messages().back().rfind("An error has occured in the ConcatenateFiles routine", 0), 0u);
}

TEST_F(Folder, CopyDirectory) {
  fs::create_directory(dir / "src");
  fs::create_directory(dir / "dst");
  EXPECT_TRUE(CopyDirectory(ts.st, dir / "src", dir / "dst"));
  // An empty source still counts as success, and the bar is shown with a total of 0 and hidden
  // again.
  EXPECT_EQ(ts.progressBar.calls,
            (std::vector<std::string>{"show Copying Directory Contents 0 0", "hide"}));

  // Drops the calls of the first copy, so that the list compared below holds those of the second
  // alone.
  ts.progressBar.calls.clear();
  writeFile(dir / "src" / "a.fwl", "model");
  writeFile(dir / "src" / "b.grd", "grid");
  writeFile(dir / "src" / ".hidden", "x");
  fs::create_directory(dir / "src" / "inner");
  writeFile(dir / "dst" / "a.fwl", "old");
  EXPECT_TRUE(CopyDirectory(ts.st, dir / "src", dir / "dst"));
  EXPECT_EQ(readFile(dir / "dst" / "a.fwl"), "model");
  EXPECT_EQ(readFile(dir / "dst" / "b.grd"), "grid");
  EXPECT_FALSE(fs::exists(dir / "dst" / ".hidden"));
  EXPECT_FALSE(fs::exists(dir / "dst" / "inner"));
  // The total is 2 for four entries in src: the hidden file and the inner folder are left out of
  // the count as well as of the copy.
  EXPECT_EQ(ts.progressBar.calls, (std::vector<std::string>{"show Copying Directory Contents 0 2",
                                                            "update 1", "update 2", "hide"}));

  EXPECT_FALSE(CopyDirectory(ts.st, dir / "src", dir / "nofolder"));
  ASSERT_EQ(ts.dialogs.shown.size(), 1u);
  EXPECT_EQ(ts.dialogs.shown[0].title, "Cannot Copy File(s)!");
  EXPECT_EQ(ts.dialogs.shown[0].text, "Path Not found");
  // The bar must be hidden on the failing path too, or it would stay on screen.
  EXPECT_EQ(ts.progressBar.calls.back(), "hide");
}

// Each engine has its own solution file: an empty file named solution is enough for Tovel but does
// not count for Ferrow, and neither file counts for TimML.
TEST_F(Folder, SolutionFileAndLineCounts) {
  ts.st.workspace.ModelDirectory = dir;
  ts.st.model.Solution.Engine = Engine::Tovel;
  EXPECT_FALSE(SolutionFileExists(ts.st));
  writeFile(dir / "solution", "");
  EXPECT_TRUE(SolutionFileExists(ts.st));
  ts.st.model.Solution.Engine = Engine::Ferrow;
  EXPECT_FALSE(SolutionFileExists(ts.st));
  writeFile(dir / "Solution.fws", "");
  EXPECT_TRUE(SolutionFileExists(ts.st));
  ts.st.model.Solution.Engine = Engine::TimML;
  EXPECT_FALSE(SolutionFileExists(ts.st));

  writeFile(dir / "three.txt", "a\r\nb\nc");
  writeFile(dir / "empty.txt", "");
  // A last line without a newline counts, so the two line ends here give 3.
  EXPECT_EQ(CountFileLines(dir / "three.txt"), 3);
  EXPECT_EQ(CountFileLines(dir / "empty.txt"), 0);
  // A missing file gives 0 like an empty one, so the count cannot tell the two apart.
  EXPECT_EQ(CountFileLines(dir / "missing.txt"), 0);
}

TEST(TextHelpers, ExtensionsAndFixedWidths) {
  // Trailing blanks, as in fixed-width text, are not part of the extension.
  EXPECT_EQ(FileExtension("basemap 1.bna   "), "bna");
  EXPECT_EQ(FileExtension("model.fwl"), "fwl");
  EXPECT_EQ(FileExtension("ab"), "ab");
  EXPECT_EQ(PadString("ab", 5, true), "ab   ");
  EXPECT_EQ(PadString("ab", 5, false), "   ab");
  // Padding leaves text that is too long whole, whereas FitText cuts it to the width.
  EXPECT_EQ(PadString("abcdef", 5, false), "abcdef");
  EXPECT_EQ(FitText("abcdef", 4), "abcd");
  EXPECT_EQ(FitText("ab", 4), "ab  ");
}

TEST(TokenizeLine, Cases) {
  const struct {
    const char* line;
    char delimiter;
    bool keepEmpty;
    std::vector<std::string> words;
  } cases[] = {
      {"one  two three", ' ', false, {"one", "two", "three"}},
      {"", ' ', false, {}},
      {"   ", ' ', false, {}},
      {"single", ' ', false, {"single"}},
      {"  River 3  ", ' ', false, {"River", "3"}},
      {"a,,b", ',', false, {"a", "b"}},
      {"a,,b", ',', true, {"a", "", "b"}},
      {"a,b,", ',', true, {"a", "b", ""}},
      {"x, y ,z", ',', false, {"x", " y ", "z"}},
      {"a\tb c", ' ', false, {"a\tb", "c"}},
      {"1 2 3\r", ' ', false, {"1", "2", "3"}},
  };
  // The words and the two empty words after them, in an array of strings or of views.
  const auto expectWords = [](const auto& c, int count, const auto& words) {
    // The assertions come before the indexing below; a failed one leaves only this lambda, so the
    // remaining cases still run.
    ASSERT_EQ(count, static_cast<int>(c.words.size())) << c.line;
    // Two more places than words: "a,,b" with empty words kept gives a count of 3 and an array of
    // 5.
    ASSERT_EQ(words.size(), c.words.size() + 2) << c.line;
    for (std::size_t i = 0; i < c.words.size(); ++i) EXPECT_EQ(words[i], c.words[i]) << c.line;
    EXPECT_EQ(words[c.words.size()], "") << c.line;
    EXPECT_EQ(words[c.words.size() + 1], "") << c.line;
  };
  for (const auto& c : cases) {
    std::vector<std::string> words{"stale"};
    // The array is passed by reference, so the lambda sees it after the cut, whichever argument is
    // evaluated first.
    expectWords(c, TokenizeLine(c.line, c.delimiter, words, c.keepEmpty), words);
  }
  // One array cut again and again, as a reader cuts its lines, after lines of more and of fewer
  // words (and of words longer than a short string holds): only the new line's words are there,
  // as strings or as views of the line.
  std::vector<std::string> reused;
  std::vector<std::string_view> views{"stale"};
  const std::string longer = "first " + std::string(40, 'x') + " y z w";
  for (int pass = 0; pass < 2; ++pass) {
    for (const auto& c : cases) {
      // The first pass cuts five words beforehand. The second puts the case's own line in front,
      // so "single" follows a line of six words that starts with the same word.
      const std::string before = (pass == 0 ? std::string() : std::string(c.line) + " ") + longer;
      TokenizeLine(before, ' ', reused, false);
      expectWords(c, TokenizeLine(c.line, c.delimiter, reused, c.keepEmpty), reused);
      // These views point into before, which must stay alive until the next call has replaced
      // them.
      TokenizeLine(before, ' ', views, false);
      expectWords(c, TokenizeLine(c.line, c.delimiter, views, c.keepEmpty), views);
    }
  }
}

TEST(TokenizeQuotedLine, Cases) {
  const struct {
    const char* line;
    bool keepEmpty;
    std::vector<std::string> fields;
  } cases[] = {
      {"\"Sand, fine\",12.5,,\"Clay\"", true, {"Sand, fine", "12.5", "", "Clay"}},
      {"plain,\"a,b,c\",last", false, {"plain", "a,b,c", "last"}},
      {"one,two", false, {"one", "two"}},
      {"\"whole\"", false, {"whole"}},
      // A quote never closed keeps the rest of the line rather than losing it.
      {"a,b,\"open, still", false, {"a", "b", "open, still"}},
      {"\"open", false, {"open"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> fields;
    const int count = TokenizeQuotedLine(c.line, ',', fields, '"', c.keepEmpty);
    ASSERT_EQ(count, static_cast<int>(c.fields.size())) << c.line;
    // Here the array has one place more than the count, not two as with TokenizeLine.
    ASSERT_EQ(fields.size(), c.fields.size() + 1) << c.line;
    for (std::size_t i = 0; i < c.fields.size(); ++i) EXPECT_EQ(fields[i], c.fields[i]) << c.line;
  }
  std::vector<std::string> untouched{"kept"};
  // An empty line returns 0 and leaves the array as it was, so a caller must go by the count;
  // TokenizeLine clears old words instead.
  EXPECT_EQ(TokenizeQuotedLine("", ',', untouched, '"'), 0);
  EXPECT_EQ(untouched, std::vector<std::string>{"kept"});
}

// Quotes at either end are dropped and those inside are replaced by the given text, but both kinds
// are counted: a"b"c becomes a+b+c with 2.
TEST(StripQuotes, Cases) {
  const struct {
    const char* word;
    const char* result;
    int quotes;
  } cases[] = {
      {"\"abc\"", "abc", 2}, {"\"abc", "abc", 1},   {" fine\"", " fine", 1},
      {"ab\"cd", "ab+cd", 1}, {"plain", "plain", 0}, {"a\"b\"c", "a+b+c", 2},
  };
  for (const auto& c : cases) {
    // Starts at a value that is no count, so the case without quotes proves that 0 is really
    // written.
    int quotes = -1;
    EXPECT_EQ(StripQuotes(c.word, '"', "+", quotes), c.result) << c.word;
    EXPECT_EQ(quotes, c.quotes) << c.word;
  }
}

}  // namespace
}  // namespace korvane
