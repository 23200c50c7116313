// The layout of the model file: the sections in their order, the header tags, the line kinds
// and how the reader classifies them, additional commands with their placement, the pending
// calibration range and the report of malformed lines.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>

#include "model/modElementRecords.h"
#include "modelfile/modTransportInput.h"
#include "modelfilefixture.h"
#include "platform/datetime.h"

namespace {

using namespace korvane;
using namespace modelfile_test;

const std::string kBanner = "* " + std::string(67, '*');

// Adds `count` lines of the letters of `alphabet` in random order, each of a random length from
// `shortest` to `longest`.
void AddRandomLines(std::mt19937_64& rng, const std::string& alphabet, int shortest, int longest, int count,
                    std::vector<std::string>& lines) {
  std::uniform_int_distribution<std::size_t> letter(0, alphabet.size() - 1);
  std::uniform_int_distribution<int> length(shortest, longest);
  for (int i = 0; i < count; ++i) {
    std::string line;
    for (int k = length(rng); k > 0; --k) line += alphabet[letter(rng)];
    lines.push_back(line);
  }
}

// A small model of one well whose header facts are all set.
void SmallModel(State& st) {
  ModelRecord& record = *st.workspace.ActiveModel();
  record.Author = "Ann Lee";
  record.Created = *platform::ParseDate("2024-05-01 13:45:10");
  record.Description = "River valley";
  record.LengthUnit = 3;
  record.TimeUnit = 2;
  st.view.ViewWindow = {800.0, 800.0, 0.0, 0.0};
  st.view.ShowGrid = true;
  ModelStore& m = st.model;
  m.Solution.Engine = Engine::Tovel;
  m.Run = {true, true, false, false};
  m.AdditionalCommands = {{"Debug on", true, 0}, {"Noisy", false, 1}};
  m.FarField = {1, 0.0, 2.0, 0.0, 10.0, 20.0, 30.0, 0, false};
  WellRecord& well = m.Wells[modElementRecords::CreateElem(st, ElementType::Well)];
  well = {"W1", 250.0, 300.0, 100.0, WellKind::Discharge, 0.0, 0.2};
  m.ElementCounter = 1;
}

TEST(ModelFileLayout, SectionsFollowTheHeaderInOrder) {
  Model model;
  SmallModel(model.st());
  Lines lines = SplitLines(WriteText(model.st()));
  ASSERT_GT(lines.size(), 4u);
  EXPECT_EQ(lines[4].rfind("* KRVN edited_: ", 0), 0u);
  EXPECT_TRUE(platform::ParseDate(lines[4].substr(16)).has_value()) << lines[4];
  lines[4] = "* KRVN edited_: (now)";
  const Lines expected = {
      kBanner,
      "* KRVN comment: Input File Created by Korvane 1.04",
      "* KRVN author_: Ann Lee",
      "* KRVN created: 2024-05-01 13:45:10",
      "* KRVN edited_: (now)",
      "* KRVN descrip: River valley",
      "* KRVN locatio: " + model.folder().string(),
      "* KRVN unittim: 2",
      "* KRVN unitspc: 3",
      "* KRVN viewwin: 800 800 0 0",
      "* KRVN showgrd: 1",
      "* KRVN numelem: 1",
      "* KRVN engine_: Tovel",
      "* KRVN transpo: exists ",
      kBanner,
      "Debug on",
      "Formatted",
      "SolveAndGrid",
      "CompareHeadOff",
      "Precision 3",
      "MaximumSolveIterations 500",
      "MinimumSolveIterations 5",
      "PotentialTolerance 1E-06",
      "FerrowSolution",
      "Window 500 500 10 100 100",
      "PlotQxQy",
      "* KRVN comment: -------AQUIFER / FAR FIELD----------------------",
      "SingleLayer",
      "BaseAndThickness 0 100",
      "Conductivity 1",
      "Porosity .3",
      "Storage 0",
      "ReferencePoint 10 20 30",
      "Uniform 2 0",
      "* KRVN comment: -------ANALYTIC ELEMENTS----------------------",
      "StartElements",
      "* Noisy",
      "Well W1",
      " 250 300  100 .2",
      "&",
      "* KRVN comment: -------PARTICLE TRACKING----------------------",
      "ForwardTracing",
      "Time 100 100",
  };
  EXPECT_EQ(lines, expected);
}

TEST(ModelFileLayout, HeaderTagsReadBackIntoTheModelRecord) {
  Model written;
  SmallModel(written.st());
  Model read;
  ReadText(read.st(), WriteText(written.st()));
  const ModelRecord& r = *read.st().workspace.ActiveModel();
  EXPECT_EQ(r.Author, "Ann Lee");
  EXPECT_EQ(platform::DateText(r.Created), "2024-05-01 13:45:10");
  EXPECT_NE(r.Edited, platform::ZeroDate());
  EXPECT_EQ(r.Description, "River valley");
  EXPECT_EQ(r.LengthUnit, 3);
  EXPECT_EQ(r.TimeUnit, 2);
  // The unit captions of the open model use the units read.
  EXPECT_EQ(read.st().workspace.LengthUnit, 3);
  EXPECT_EQ(read.st().workspace.TimeUnit, 2);
  EXPECT_EQ(r.ElementCount, 1);
  EXPECT_EQ(r.Location, read.folder().string());
  EXPECT_EQ(read.st().view.ViewWindow, (ExtentsRecord{800.0, 800.0, 0.0, 0.0}));
  EXPECT_TRUE(read.st().view.ShowGrid);
  EXPECT_EQ(read.st().model.Solution.Engine, Engine::Tovel);
}

TEST(ModelFileLayout, HeaderTagsOfOtherFormsAndWordCounts) {
  struct Case {
    std::string line;
    std::string author, description;
    int timeUnit;
    bool dateKept;
  };
  const Case cases[] = {
      {"* KRVN author_: Ann   Lee", "Ann Lee", "", 0, false},
      {"* QFW author_: Old Name", "Old Name", "", 0, false},
      {"* KRVN descrip: None Available", "", "None", 0, false},
      {"* KRVN unittim: 2", "", "", 2, false},
      {"* KRVN unittim: 2 3", "", "", 0, false},
      {"* KRVN created: 2024-02-30 10:00:00", "", "", 0, false},
      {"* KRVN created: 2024-02-29 10:00:00", "", "", 0, true},
      {"* KRVN nosuch_: 1", "", "", 0, false},
  };
  for (const Case& c : cases) {
    Model model;
    ReadText(model.st(), c.line + "\n");
    const ModelRecord& r = *model.st().workspace.ActiveModel();
    EXPECT_EQ(r.Author, c.author) << c.line;
    EXPECT_EQ(r.Description, c.description) << c.line;
    EXPECT_EQ(r.TimeUnit, c.timeUnit) << c.line;
    EXPECT_EQ(r.Created != platform::ZeroDate(), c.dateKept) << c.line;
    EXPECT_TRUE(model.st().model.AdditionalCommands.empty()) << c.line;
  }
}

TEST(ModelFileLayout, ViewWindowTagOfOtherWordCountsKeepsTheView) {
  struct Case {
    std::string line;
    bool fiveWords;
  };
  for (const Case& c : {Case{"* KRVN viewwin: 1 2", true}, Case{"* KRVN viewwin: 1 2 3", false}}) {
    Model model;
    model.st().view.ViewWindow = {10.0, 10.0, 0.0, 0.0};
    korvane::modReadInput::ModelFileReader reader(model.st(), c.line + "\n", model.folder() / "m.fwl");
    korvane::modReadInput::ReadModelLines(reader);
    EXPECT_TRUE(reader.viewWindowSeen) << c.line;
    EXPECT_EQ(reader.viewWindowFiveWords, c.fiveWords) << c.line;
    EXPECT_EQ(model.st().view.ViewWindow, (ExtentsRecord{10.0, 10.0, 0.0, 0.0})) << c.line;
  }
}

// Every line with its words spread by runs of blanks and indented.
std::string WithExtraBlanks(const std::string& text) {
  std::string spread;
  for (const std::string& line : SplitLines(text)) {
    std::string wide = "   ";
    for (char c : line) wide += c == ' ' ? std::string("   ") : std::string(1, c);
    spread += wide + "  \r\n";
  }
  return spread;
}

TEST(ModelFileLayout, ExtraBlanksAndLineEndsReadTheSame) {
  Model written;
  State& st = written.st();
  SmallModel(st);
  st.model.AdditionalCommands.clear();
  st.model.Particles[st.model.Particles.Append()] = {5.0, 6.0};
  st.model.Headwaters[st.model.Headwaters.Append()] = {1.0, 2.0, 3.0};
  const std::string text = WriteText(st);
  Model plain, spread;
  ReadText(plain.st(), text);
  ReadText(spread.st(), WithExtraBlanks(text));
  const ModelStore& a = plain.st().model;
  const ModelStore& b = spread.st().model;
  ASSERT_EQ(b.Wells.Count(), 1);
  EXPECT_EQ(a.Wells[0], b.Wells[0]);
  EXPECT_EQ(a.Particles[0], b.Particles[0]);
  EXPECT_EQ(a.Headwaters[0], b.Headwaters[0]);
  EXPECT_EQ(a.Solution, b.Solution);
  EXPECT_EQ(a.Aquifer, b.Aquifer);
  EXPECT_EQ(a.FarField, b.FarField);
  EXPECT_EQ(a.Tracking, b.Tracking);
  EXPECT_EQ(plain.st().workspace.ActiveModel()->Author, spread.st().workspace.ActiveModel()->Author);
  EXPECT_TRUE(b.AdditionalCommands.empty());
}

TEST(AdditionalCommands, DisabledCommandReturnsEnabledWithItsStarTextAndIsWrittenAgainUnchanged) {
  Model written;
  written.st().model.AdditionalCommands = {{"Noisy", false, 1}, {"Debug on", true, 0}};
  const std::string first = WriteText(written.st());
  Model read;
  ReadText(read.st(), first);
  EXPECT_EQ(read.st().model.AdditionalCommands,
            (std::vector<AdditionalCommand>{{"Debug on", true, 0}, {"* Noisy", true, 1}}));
  EXPECT_EQ(read.st().workspace.UnrecognizedCount, 1);  // the comment line is not counted
  const std::string second = WriteText(read.st());
  EXPECT_EQ(Section(second, "StartElements", "* KRVN comment:"), (Lines{"StartElements", "* Noisy"}));
  const Lines afterHeader = Section(second, "Debug on", "Formatted");
  EXPECT_EQ(afterHeader, Lines{"Debug on"});
}

TEST(AdditionalCommands, EveryUnknownLineIsKeptAndWrittenBack) {
  std::string text;
  Lines unknown;
  for (int i = 1; i <= 12; ++i) {
    unknown.push_back("Unknown" + std::to_string(i) + " 1 2");
    text += unknown.back() + "\n";
  }
  Model read;
  ReadText(read.st(), text);
  ASSERT_EQ(read.st().model.AdditionalCommands.size(), 12u);
  EXPECT_EQ(read.st().workspace.UnrecognizedCount, 12);
  const Lines written = SplitLines(WriteText(read.st()));
  const auto header = std::find(written.begin() + 1, written.end(), kBanner);
  ASSERT_NE(header, written.end());
  EXPECT_EQ(Lines(header + 1, header + 13), unknown);
}

TEST(AdditionalCommands, RemLinesVanishWhileOtherCommentFormsAreKept) {
  struct Case {
    std::string line;
    bool kept;
    int counted;
  };
  const Case cases[] = {
      {"rem a note", false, 0},       {"Rem a note", true, 1},      {"Remark a note", true, 1},
      {"REM a note", true, 1},        {"* a note", true, 0},        {"*note", true, 1},
      {"*", false, 0},                {kBanner, false, 0},          {"* Input File Created by Korvane", false, 0},
      {"* Input File Created by Ferrowvue", false, 0},             {"   ", false, 0},
      {"* KRVN comment: a note", false, 0},
  };
  for (const Case& c : cases) {
    Model model;
    ReadText(model.st(), c.line + "\n");
    const auto& commands = model.st().model.AdditionalCommands;
    ASSERT_EQ(commands.size(), c.kept ? 1u : 0u) << c.line;
    if (c.kept) {
      EXPECT_EQ(commands[0], (AdditionalCommand{c.line, true, 0})) << c.line;
    }
    EXPECT_EQ(model.st().workspace.UnrecognizedCount, c.counted) << c.line;
  }
}

TEST(AdditionalCommands, PlacementTurnsToTheBodyAtStartElementsGradientAndReferencePoints) {
  struct Case {
    std::string marker;
    int placement;
  };
  const Case cases[] = {
      {"StartElements", 1},          {"Gradient .001 0 10", 1}, {"ReferencePoint 1 2 3", 1},
      {"RefPt 1 2 3", 1},            {"refpt 1 2 3", 1},        {"FixedConstant 1 2 3", 1},
      {"Gradient .001 0", 1},        {"NetExtraction 0", 0},    {"Uniform 1 0", 0},
  };
  for (const Case& c : cases) {
    Model model;
    ReadText(model.st(), "Before 1\n" + c.marker + "\nAfter 2\n");
    const auto& commands = model.st().model.AdditionalCommands;
    ASSERT_EQ(commands.size(), 2u) << c.marker;
    EXPECT_EQ(commands[0].Placement, 0) << c.marker;
    EXPECT_EQ(commands[1].Placement, c.placement) << c.marker;
  }
}

// The reader takes the lines of its text one by one, without their line ends (LF or CR LF),
// numbers them from 1, and gives back one line or several in turn; a line given back after the
// end of the file is the last line.
TEST(ModelFileReading, LinesAreTakenInTurnAndGivenBack) {
  struct Case {
    std::string text;
    std::vector<std::string> lines;
    bool endsWithLineEnd;
    bool blank;
  };
  const Case cases[] = {
      {"", {}, true, true},
      {"\n", {""}, true, true},
      {" \t\r\n\n", {" \t", ""}, true, true},
      {"one", {"one"}, false, false},
      {"one\n", {"one"}, true, false},
      {"one\r\ntwo", {"one", "two"}, false, false},
      {"one\n\n two  words \r\n\r\nlast\r", {"one", "", " two  words ", "", "last"}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Model model;
    modReadInput::ModelFileReader r(model.st(), c.text, model.folder() / "m.fwl");
    EXPECT_EQ(r.LineCount(), static_cast<int>(c.lines.size()));
    EXPECT_EQ(r.EndsWithLineEnd(), c.endsWithLineEnd);
    EXPECT_EQ(r.Blank(), c.blank);
    r.UnreadLine();  // nothing taken yet: nothing to give back
    for (std::size_t i = 0; i < c.lines.size(); ++i) {
      ASSERT_TRUE(r.NextLine());
      EXPECT_EQ(r.line, c.lines[i]);
      EXPECT_EQ(r.lineNumber, static_cast<int>(i) + 1);
    }
    EXPECT_FALSE(r.NextLine());
    EXPECT_EQ(r.n, 0);
    if (c.lines.empty()) continue;
    // Every line given back, the last first, and taken again in order.
    for (std::size_t back = 1; back <= c.lines.size(); ++back) {
      for (std::size_t k = 0; k < back; ++k) r.UnreadLine();
      for (std::size_t i = c.lines.size() - back; i < c.lines.size(); ++i) {
        ASSERT_TRUE(r.NextLine());
        EXPECT_EQ(r.line, c.lines[i]);
        EXPECT_EQ(r.lineNumber, static_cast<int>(i) + 1);
      }
      EXPECT_FALSE(r.NextLine());
    }
  }
}

// The reader cuts each line into words as it finds the line's end; the words are those of the
// line cutter, whatever blanks and carriage returns stand at the ends, between the words or
// alone, and whether the last line has a line end.
TEST(ModelFileReading, WordsAreTheLineCuttersWords) {
  std::vector<std::string> lines = {
      "",          " ",          "  \r",        "\r",          "\r\r",        "Well w1",     "   0 0  100 .3  ",
      "Well w1\r",  "a\r\r",       "\ra",         "\r\r a b",     "\r \r a \r",    "a \r b",      "a\rb \r\r",
      " \r \r",     "\t a \t",      "&",           "* KRVN x_: 1", "a b c d e f g h i j k l m n",
      // Long words, long runs of blanks, and lines of about eight and sixteen bytes.
      "1234567",   "12345678",   "123456789",   "       \r",   "        x",   "1234567 9abcdefg hij",
      "abcdefgh        ijklmnop        ",          "abcdefghijklmnopqrstuvwxyz0123456789",
      "a       b",  "\r      \r\r       a\r      ", " 9950 9990  .3 &\t 1E+20 -.25e-7",
      // Other bytes below the blank and bytes above 127 are bytes of their words.
      "\x01" "a \x1f" "b\x02", "\x7f \x19 \x1f\x1f", "\xe9t\xe9 \x80\xff", "\t\x0b\x0c \x0b",
  };
  // NUL bytes inside the text, which the cutter must not take for the end of the text.
  lines.push_back(std::string("a\0b \0", 6));
  lines.push_back(std::string("\0", 1));
  lines.push_back(std::string(" \0\0 x\0", 7));
  for (const std::string ending : {"\n", "\r\n", ""}) {
    for (const std::string& text : lines) {
      const std::string file = ending.empty() ? text : text + ending + "next line\n";
      SCOPED_TRACE(testing::PrintToString(file));
      if (file.empty()) continue;
      Model model;
      modReadInput::ModelFileReader r(model.st(), file, model.folder() / "m.fwl");
      const std::string line = text + (ending == "\r\n" ? "\r" : "");
      std::vector<std::string_view> expected;
      const int n = modFileManagement::TokenizeLine(line, ' ', expected);
      ASSERT_TRUE(r.NextLine());
      EXPECT_EQ(r.n, n);
      EXPECT_EQ(r.words, expected);
      if (ending.empty()) continue;
      ASSERT_TRUE(r.NextLine());
      EXPECT_EQ(r.n, 2);
      EXPECT_EQ(r.Word(1), "line");
    }
  }
}

// A line of plain decimal words alone is taken and read in one pass exactly as NextLine takes it
// and PlainDecimal reads its words: the same line, words and number, the same values bit for bit
// and the same places. Any other line is left for NextLine, nothing taken.
TEST(ModelFileReading, PlainLinesAreTakenAsNextLineTakesThem) {
  std::vector<std::string> lines = {
      "", " ", "&", " 0 0  100 .3", " 0 0  100 .3  ", "-1.5 2", " 899.9921 500.0251", "1.", ".5", "-0 +0",
      "-.0 0.", " 9950 9990  .3 &", "1 2 3 4 5 6 7 8 9", "999999999999999 -123456789012345", "1234567890123456 1",
      "12345678901234.5 .000000000000001", "1e3 2", "1 2e", "1 2 \r", "1 2\r ", "1\r 2", "\r1 2", "1\t2", "1 2\t",
      "1..2 3", "1.2.3", "+-1 2", "- 1", "+ .", ". 1", "1 - 2", "0x10 1", "5 nan", "1 2 &", "  3  4  5  6  "};
  // Lines of the characters that the two readers tell apart, in every order up to a length.
  std::mt19937_64 rng(77);
  AddRandomLines(rng, " 09.-+\re\t&", 0, 14, 4000, lines);
  // Lines of numbers of every digit, up to seventeen digits with a point anywhere among them.
  std::uniform_int_distribution<int> wordCount(1, 4);
  std::uniform_int_distribution<int> digitCount(1, 17);
  std::uniform_int_distribution<int> digit(0, 9);
  for (int i = 0; i < 3000; ++i) {
    std::string line;
    for (int w = wordCount(rng); w > 0; --w) {
      std::string word = digit(rng) == 0 ? "-" : "";
      const int count = digitCount(rng);
      const int point = std::uniform_int_distribution<int>(-1, count)(rng);
      for (int k = 0; k < count; ++k) {
        if (k == point) word += '.';
        word += static_cast<char>('0' + digit(rng));
      }
      line += std::string(static_cast<std::size_t>(1 + digit(rng) % 2), ' ') + word;
    }
    lines.push_back(line);
  }
  int taken = 0;
  Model model;
  // Each line alone, and after a keyword (as NextPlainKeywordLine takes it: the keyword its
  // first word; "Kw" alone, "Kw " and "Kw\r" among them, and lines that run on from it).
  for (const std::string keyword : {"", "Kw"}) {
    for (const std::string ending : {"\n", "\r\n", ""}) {
      for (const std::string& text : lines) {
        const std::string file = "first\n" + keyword + text + ending + (ending.empty() ? "" : "next line\n");
        const int first = keyword.empty() ? 0 : 1;
        // After a keyword, also the keyword alone.
        for (int count = 1 - first; count <= 4; ++count) {
          SCOPED_TRACE(testing::PrintToString(file) + " in " + std::to_string(count) + " words");
          modReadInput::ModelFileReader plain(model.st(), file, model.folder() / "m.fwl");
          modReadInput::ModelFileReader general(model.st(), file, model.folder() / "m.fwl");
          ASSERT_TRUE(plain.NextLine());
          ASSERT_TRUE(general.NextLine());
          double values[modReadInput::ModelFileReader::kMaxPlainWords];
          int places[modReadInput::ModelFileReader::kMaxPlainWords];
          const bool took = keyword.empty() ? plain.NextPlainLine(count, values, places)
                                            : plain.NextPlainKeywordLine(keyword, count, values, places);
          const bool more = general.NextLine();
          if (!took) {
            // Nothing taken: the current line stays, and the next is the general reader's.
            EXPECT_EQ(plain.lineNumber, 1);
            EXPECT_EQ(plain.line, "first");
            ASSERT_EQ(plain.NextLine(), more);
          } else {
            ++taken;
            ASSERT_TRUE(more);
            ASSERT_EQ(general.n, count + first);
            if (first > 0) {
              EXPECT_EQ(general.Word(0), keyword);
            }
            for (int i = 0; i < count; ++i) {
              double value = 0.0;
              int place = 0;
              ASSERT_TRUE(modReadInput::PlainDecimal(general.Word(i + first), value, place));
              EXPECT_EQ(std::bit_cast<std::uint64_t>(values[i]), std::bit_cast<std::uint64_t>(value));
              EXPECT_EQ(places[i], place);
            }
          }
          EXPECT_EQ(plain.line, general.line);
          EXPECT_EQ(plain.words, general.words);
          EXPECT_EQ(plain.n, general.n);
          EXPECT_EQ(plain.lineNumber, general.lineNumber);
          // The lines after it are the same.
          while (more && general.NextLine()) {
            ASSERT_TRUE(plain.NextLine());
            EXPECT_EQ(plain.line, general.line);
          }
          EXPECT_FALSE(plain.NextLine());
        }
      }
    }
  }
  // The usual lines of numbers are among those taken, with and without a keyword.
  EXPECT_GT(taken, 6000);
  for (const std::string text : {" 0 0  100 .3", " 0 0  100 .3 \r", " 899.9921 500.0251", "-0 +0 1. .5"}) {
    modReadInput::ModelFileReader r(model.st(), text + "\n", model.folder() / "m.fwl");
    double values[4];
    int places[4];
    std::vector<std::string> words;
    const int count = modFileManagement::TokenizeLine(text, ' ', words);
    EXPECT_TRUE(r.NextPlainLine(count, values, places)) << text;
  }
}

// A block's end line "&" alone is taken by NextBlockLine as the general path takes it (NextLine,
// then the test of its first word): the same result, line, words, number and block line, and
// the same lines after it; so is every other line near it in form, and any line while a tag is
// unwrapped.
TEST(ModelFileReading, EndLinesAreTakenAsNextLineTakesThem) {
  std::vector<std::string> lines = {"&", "&\r", "&\r\r", "& ", "&&", "& 3", "&3", " &", "\r&", "&x", "x&", "", " "};
  std::mt19937_64 rng(78);
  AddRandomLines(rng, "& \r3", 1, 5, 400, lines);
  Model model;
  // The general path: the next line that holds a word, true unless its first word holds "&".
  const auto generalBlockLine = [](modReadInput::ModelFileReader& r) {
    while (r.NextLine()) {
      if (r.n == 0) continue;
      if (r.Word(0).find('&') == std::string_view::npos) return true;
      r.blockLine = 0;
      return false;
    }
    return false;
  };
  for (const std::string ending : {"\n", "\r\n", ""}) {
    for (const std::string& text : lines) {
      for (const bool unwrapping : {false, true}) {
        const std::string file = "Well w1\n" + text + ending + (ending.empty() ? "" : "next line\n");
        SCOPED_TRACE(testing::PrintToString(file) + (unwrapping ? " while a tag is unwrapped" : ""));
        modReadInput::ModelFileReader fast(model.st(), file, model.folder() / "m.fwl");
        modReadInput::ModelFileReader general(model.st(), file, model.folder() / "m.fwl");
        ASSERT_TRUE(fast.NextLine());
        ASSERT_TRUE(general.NextLine());
        for (modReadInput::ModelFileReader* r : {&fast, &general}) {
          r->blockLine = 1;
          if (unwrapping) r->unwrapTag = "hswell_:";
        }
        EXPECT_EQ(fast.NextBlockLine(), generalBlockLine(general));
        EXPECT_EQ(fast.line, general.line);
        EXPECT_EQ(fast.words, general.words);
        EXPECT_EQ(fast.n, general.n);
        EXPECT_EQ(fast.lineNumber, general.lineNumber);
        EXPECT_EQ(fast.blockLine, general.blockLine);
        fast.unwrapTag = {};
        general.unwrapTag = {};
        // The lines after it are the same.
        bool more = true;
        while (more) {
          more = general.NextLine();
          ASSERT_EQ(fast.NextLine(), more);
          EXPECT_EQ(fast.line, general.line);
          EXPECT_EQ(fast.lineNumber, general.lineNumber);
        }
      }
    }
  }
}

// The handlers read a line of plain decimal words in one pass, and every other line word by word:
// the nodes of a ring and of rivers, a well's data line and the transport input's sinks hold the
// same numbers, bit for bit, whichever way their lines are read. A carriage return and a blank
// after a line's last word leave its words as they are but keep it from the one pass.
TEST(ModelFileReading, NumberLinesReadTheSameInOnePassAsWordByWord) {
  const std::vector<std::string> words = {"0",        "-0",    "+0",     "899.9921", "500.0251",  "1.23456789",
                                          "-5.",      ".25",   "-.5",    "1e3",      "2E-2",      "123456789012345",
                                          "1234567890123456", "12.5", "-0.000", "7",        "40.00001",  "3"};
  const auto line = [&](std::size_t from, std::size_t count) {
    std::string text;
    for (std::size_t k = 0; k < count; ++k) text += " " + words[(from + k) % words.size()];
    return text + "\n";
  };
  std::string model = "Inhomogeneity zone\n 2\n";
  for (std::size_t i = 0; i < words.size(); ++i) model += line(i, 2);
  model += "&\nHead r1\n";
  for (std::size_t i = 0; i < words.size(); ++i) model += line(i, 3);
  model += "&\nRiver r2\n 2\n";
  for (std::size_t i = 0; i < words.size(); ++i) model += line(i, 4);
  model += "&\n";
  std::string transport = "SpeciesList\n a 0 0 1\n b 0 0 1\n&\n";
  for (std::size_t i = 0; i < words.size(); ++i) {
    model += "Well w" + std::to_string(i) + "\n" + line(i, 4) + "&\n";
    transport += "PointSourceSink\n" + line(i, 3) + "&\n" + line(i + 1, 1) + line(i + 2, 1) + "&\n";
    // The segment from node i of the rivers to the next.
    const std::string& x1 = words[i];
    const std::string& y1 = words[(i + 1) % words.size()];
    const std::string& y2 = words[(i + 2) % words.size()];
    transport += "LinearSourceSink\n " + x1 + " " + y1 + " " + y1 + " " + y2 + "\n&\n" + line(i + 3, 1) + line(i + 4, 1) + "&\n";
  }
  // The same lines, each number line ending in a carriage return and a blank, and each line of a
  // sink's keyword after a blank (which keeps it from the one pass of a run of sinks).
  const auto wordByWord = [](const std::string& text) {
    std::string out;
    std::istringstream in(text);
    for (std::string each; std::getline(in, each);) {
      const bool sink = each == "PointSourceSink" || each == "LinearSourceSink";
      out += (sink ? " " : "") + each + (each.front() == ' ' ? "\r \n" : "\n");
    }
    return out;
  };
  struct Read {
    Model model;
    std::string report;
  };
  const auto read = [](const std::string& modelText, const std::string& transportText, Read& into) {
    into.report = ReadText(into.model.st(), modelText).unrecognized;
    const std::filesystem::path file = into.model.folder() / "model.brl";
    testing_support::writeFile(file, transportText);
    std::string message;
    modTransportInput::ReadTransportFile(into.model.st(), file, message);
    into.report += message;
  };
  Read plain, general;
  read(model, transport, plain);
  read(wordByWord(model), wordByWord(transport), general);
  const auto bits = [](const auto& values) {
    std::vector<std::uint64_t> out;
    for (const double v : values) out.push_back(std::bit_cast<std::uint64_t>(v));
    return out;
  };
  const ModelStore& a = plain.model.st().model;
  const ModelStore& b = general.model.st().model;
  EXPECT_EQ(plain.report, general.report);
  ASSERT_EQ(a.PolyInhoms.Count(), 1);
  ASSERT_EQ(b.PolyInhoms.Count(), 1);
  EXPECT_EQ(a.PolyInhoms[0].Polygon.nNodes, static_cast<int>(words.size()) + 1);
  EXPECT_EQ(bits(a.PolyInhoms[0].Polygon.x), bits(b.PolyInhoms[0].Polygon.x));
  EXPECT_EQ(bits(a.PolyInhoms[0].Polygon.y), bits(b.PolyInhoms[0].Polygon.y));
  ASSERT_EQ(a.Rivers.Count(), 2);
  ASSERT_EQ(b.Rivers.Count(), 2);
  EXPECT_NE(a.Rivers[0].Conc, SpeciesValues{});  // the line sinks found their river
  for (int k = 0; k < 2; ++k) {
    SCOPED_TRACE(k);
    const RiverRecord& x = a.Rivers[k];
    const RiverRecord& y = b.Rivers[k];
    EXPECT_EQ(x.Line.nNodes, static_cast<int>(words.size()));
    EXPECT_EQ(bits(x.Line.x), bits(y.Line.x));
    EXPECT_EQ(bits(x.Line.y), bits(y.Line.y));
    EXPECT_EQ(bits(x.Heads), bits(y.Heads));
    EXPECT_EQ(bits(x.Depths), bits(y.Depths));
    EXPECT_EQ(bits(x.Conc), bits(y.Conc));
  }
  ASSERT_EQ(a.Wells.Count(), static_cast<int>(words.size()));
  ASSERT_EQ(b.Wells.Count(), a.Wells.Count());
  int withConc = 0;
  for (int i = 0; i < a.Wells.Count(); ++i) {
    SCOPED_TRACE(i);
    const WellRecord& x = a.Wells[i];
    const WellRecord& y = b.Wells[i];
    EXPECT_EQ(bits(std::vector<double>{x.X, x.Y, x.Discharge, x.Radius, x.Head}),
              bits(std::vector<double>{y.X, y.Y, y.Discharge, y.Radius, y.Head}));
    EXPECT_EQ(x.Inject, y.Inject);
    EXPECT_EQ(bits(x.Conc), bits(y.Conc));
    if (x.Conc[0] != 0.0 || x.Conc[1] != 0.0) ++withConc;
  }
  EXPECT_GT(withConc, 0);  // the point sinks found their wells
}

// The blocks of one keyword ahead: from the current line through the lines of their blocks,
// empty lines and comments, to the first line of another kind.
TEST(ModelFileReading, BlocksAheadCountsTheRunOfAKeywordsBlocks) {
  struct Case {
    std::string text;
    int blocks;
  };
  const Case cases[] = {
      {"Well a\n 1 2 3 .2\n&\n", 1},
      {"Well a\n 1 2 3 .2\n&\nWell b\n 1 2 3 .2\n&\nWell\n&", 3},
      {"Well a\r\n 1 2 3 .2\r\n&\r\n\r\n* KRVN hasrnge: 1 2\r\nWell\r\n&\r\n", 2},
      {"Well a\n&\nWellb\nWell c\n&\n", 1},
      {"Well a\r\n&\r\nWell\r\n&\r\n\r\nWell\rb\r\nWell\n", 2},
      {"Well a\n&\n\nWell", 2},
      {"Well a\n&\nPrecision 4\nWell c\n&\n", 1},
      {"Well a\n&\nWELL c\n&\n", 1},
      {"Precision 4\nWell a\n&\n", 0},
      // Blocks whose lines are of every length up to two dozen bytes, the last one open.
      {[] {
         std::string text;
         for (int k = 0; k < 48; ++k) {
           text += "Well " + std::string(static_cast<std::size_t>(k % 24), 'w') + (k % 5 == 0 ? "\r\n" : "\n");
           text += std::string(static_cast<std::size_t>(1 + k % 7), ' ') + std::string(static_cast<std::size_t>(k % 17), '7') + "\n&\n";
         }
         return text + "Well z\n 1 2 3 .2";
       }(),
       49},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.text));
    Model model;
    modReadInput::ModelFileReader r(model.st(), c.text, model.folder() / "m.fwl");
    ASSERT_TRUE(r.NextLine());
    EXPECT_EQ(r.BlocksAhead("Well"), c.blocks);
    EXPECT_EQ(r.lineNumber, 1);  // nothing is taken
    ASSERT_TRUE(r.NextLine());
    EXPECT_EQ(r.lineNumber, 2);
  }
}

// The line ends between the current line and the next "&" of the text: what a block's nodes
// make room for.
TEST(ModelFileReading, BlockLinesAheadCountsTheLineEndsBeforeTheNextAmpersand) {
  struct Case {
    std::string text;
    int lines;
  };
  const Case cases[] = {
      {"Head r\n 0 0 5\n 1 0 4\n&\nHead s\n 0 0 5\n&\n", 2},
      {"Head r\r\n 0 0 5\r\n\r\n 1 0 4\r\n& 3\r\n", 3},
      {"Head r\n 0 0 5\n 1 0 4&\n 2 0 3\n&\n", 1},
      {"Head r\n 0 0 5\n 1 0 4", 1},
      {"Head r\n&\n", 0},
      {"Head r", 0},
      // Many lines of every length up to two dozen bytes.
      {[] {
         std::string text = "Head r\n";
         for (int k = 0; k < 60; ++k) text += std::string(static_cast<std::size_t>(k % 24), k % 3 == 0 ? ' ' : '7') + "\n";
         return text + "& 3\n 1 2\n";
       }(),
       60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.text));
    Model model;
    modReadInput::ModelFileReader r(model.st(), c.text, model.folder() / "m.fwl");
    ASSERT_TRUE(r.NextLine());
    EXPECT_EQ(r.BlockLinesAhead(), c.lines);
  }
}

TEST(ModelFileReading, EndAndEndInputStopTheReading) {
  for (const char* end : {"End", "EndInput"}) {
    Model model;
    ReadText(model.st(), std::string("Precision 4\n") + end + "\nPrecision 2\nUnknown\n");
    EXPECT_EQ(model.st().model.Solution.Precision, 4) << end;
    EXPECT_TRUE(model.st().model.AdditionalCommands.empty()) << end;
  }
}

// What a pending range of a "hasrnge:" tag meets: the aquifer's conductivity takes it after a
// well block, not after the blocks that clear it.
TEST(CalibrationRange, PendingRangeSurvivesWellBlocksAndIsClearedByOthers) {
  struct Case {
    std::string between;
    bool taken;
  };
  const Case cases[] = {
      {"", true},
      {"Well W1\n 1 2  3 .2\n&\n", true},
      {"ML_Well W1\n 1 2  3 .2\n screened\n&\n", true},
      {"TransientWell T\n 1 2  3 .2\n  10 5\n&\n", true},
      {"HWell H\n 5\n 0 0\n 10 0\n&\n", false},
      {"HWell H\n 5\n 0 0\n 1 2 3\n", true},  // ended by a malformed line: still pending
      {"ZoneBudget \n 0 0\n 1 0\n 1 1\n&\n", false},
      {"ZoneBudget \n 0 0\n 1 0 0\n", true},
  };
  for (const Case& c : cases) {
    Model model;
    ReadText(model.st(), "* KRVN hasrnge: 1 5\n" + c.between + "Conductivity 3\n");
    const AquiferSettings& a = model.st().model.Aquifer;
    EXPECT_EQ(a.Conductivity, 3.0) << c.between;
    EXPECT_EQ(a.HasCalibrationRange, c.taken) << c.between;
    if (c.taken) {
      EXPECT_EQ(a.CalibrationLow, 1.0);
      EXPECT_EQ(a.CalibrationHigh, 5.0);
    }
  }
}

TEST(CalibrationRange, RangeTagOfAnotherWordCountIsIgnored) {
  Model model;
  ReadText(model.st(), "* KRVN hasrnge: 1 5 7\nConductivity 3\n");
  EXPECT_FALSE(model.st().model.Aquifer.HasCalibrationRange);
}

TEST(ModelFileReading, MalformedLinesAreReportedWithTheirLineNumbersAndReadingGoesOn) {
  Model model;
  const ReadResult result =
      ReadText(model.st(), "Formatted\nPrecision 3 4\nPrecision 99999\nWindow 1 2 3\nMaximumSolveIterations 77\n");
  EXPECT_EQ(result.unrecognized,
            " line 2: Precision 3 4 \n line 3: Precision 99999 \n line 4: Window 1 2 3 \n");
  EXPECT_EQ(model.st().model.Solution.MaxIterations, 77);
  EXPECT_EQ(model.st().model.Solution.Precision, 3);
}

}  // namespace
