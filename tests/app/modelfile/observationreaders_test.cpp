// The observation readers: the keyword observations file with its boreholes, the plain head
// file that falls back to it, and what a rejected file leaves; the files the writers make read
// back to the same records.
#include <gtest/gtest.h>

#include "common/modCommonFunctions.h"
#include "modelfile/modCreateInput.h"
#include "modelfilefixture.h"

namespace {

using namespace korvane;
using namespace modelfile_test;
namespace fs = std::filesystem;

// The tests compare whole messages for equality, so the path passed here must be the very one
// given to the reader.
std::string Rejection(const fs::path& path) {
  return "Observation file (" + path.string() +
         ") incorrectly formatted-should be either space delimited: {X Y Head [Name]} or in .kwo format specified "
         "within Korvane manual.";
}

// A model whose map and tree have recorded nothing yet.
struct Fresh : Model {
  // Emptying both lists here lets a test compare them for equality after its read. The dialogs are
  // not emptied, so a message check covers the set-up as well.
  Fresh() {
    doubles().graphicsWindow.calls.clear();
    doubles().objectManager.updatedTrees.clear();
  }
};

// The names come in store order, one for each head, so comparing the list checks the number and
// order of the heads as well as their names.
std::vector<std::string> HeadNames(const ModelStore& m) {
  std::vector<std::string> names;
  for (const ObservationRecord& obs : m.HeadObservations) names.push_back(obs.Name);
  return names;
}

// The five counts compare as one value. Tests fill them by position, so {2, 1, 1, 1, 2} means two
// heads, one each of base flow, gradient and lake flux, and two boreholes; a change of order here
// must be made in CountsOf and in every such list.
struct Counts {
  int heads, baseFlows, gradients, lakes, boreholes;
  bool operator==(const Counts&) const = default;
};
Counts CountsOf(const ModelStore& m) {
  return {m.HeadObservations.Count(), m.BaseFlowObservations.Count(), m.GradientObservations.Count(),
          m.LakeObservations.Count(), m.Boreholes.Count()};
}
// GoogleTest finds this operator through the namespace of Counts and uses it to print both sides
// when a comparison fails.
std::ostream& operator<<(std::ostream& out, const Counts& c) {
  return out << c.heads << " heads, " << c.baseFlows << " base flows, " << c.gradients << " gradients, " << c.lakes
             << " lake fluxes, " << c.boreholes << " boreholes";
}

// Some lines are here to be passed over: "HeadObs 1 2" is one word short of a record and
// "Something else here" has no known keyword, yet neither costs the file, as both have three
// words. The lone "Borehole" is accepted although it is a single word, and gives a borehole with
// an empty name.
const char* const kEveryKind =
    "HeadObs 100 250.5 12.25 Well at  the mill\n"
    "HeadObs 1 2 3\n"
    "HeadObs 1 2\n"
    "\n"
    "BaseflowObs 1 2 300 G1\n"
    "GradientObs 5 6 0.001 90 Slope\n"
    "LakeFluxObs 7 8 -0.5 Pond\n"
    "Something else here\n"
    "* KRVN borehl_: True 100\n"
    "Borehole BH 1\n"
    " 12 13 2\n"
    "&\n"
    " 10 1 .3 5 95 Sand and gravel\n"
    " 1 .1 .4 2 90\n"
    "&\n"
    "Borehole\n"
    " 1 1 0\n"
    "&\n"
    "&\n";

TEST(ObservationReaders, KeywordFileOfEveryKind) {
  Fresh model;
  const fs::path file = model.folder() / "Observations.dat";
  testing_support::writeFile(file, kEveryKind);
  ASSERT_TRUE(modReadInput::ReadObservationFile(model.st(), file));
  const ModelStore& m = model.st().model;
  EXPECT_EQ(CountsOf(m), (Counts{2, 1, 1, 1, 2}));
  // A name is the words after the value joined by single blanks; four words give an empty name.
  EXPECT_EQ(HeadNames(m), (std::vector<std::string>{"Well at the mill", ""}));
  EXPECT_EQ(m.HeadObservations[0].Value, 12.25);
  EXPECT_EQ(m.HeadObservations[0].Direction, 0.0);
  EXPECT_EQ(m.BaseFlowObservations[0].Value, 300.0);
  EXPECT_EQ(m.BaseFlowObservations[0].Name, "G1");
  // The file gives the direction in degrees and the record keeps it in radians: 90 becomes pi / 2.
  EXPECT_DOUBLE_EQ(m.GradientObservations[0].Direction, 3.14159265359 / 2.0);
  EXPECT_EQ(m.GradientObservations[0].Value, 0.001);
  EXPECT_EQ(m.LakeObservations[0].Flux, -0.5);
  EXPECT_EQ(m.LakeObservations[0].Name, "Pond");
  const BoreholeRecord& hole = m.Boreholes[0];
  EXPECT_EQ(hole.Name, "BH 1");
  EXPECT_EQ(hole.StratumCount, 2);
  EXPECT_TRUE(hole.MeasuredFromSurface);
  EXPECT_EQ(hole.SurfaceElevation, 100.0);
  // The bottom is the fifth number of a level line less the surface elevation from the tag: 95 -
  // 100 = -5 and 90 - 100 = -10. It does not come from the fourth number, which would put the
  // second bottom at -5 - 2 = -7.
  EXPECT_EQ(hole.StratumBottom, (std::vector<double>{-5.0, -10.0}));
  // The formation name is whatever follows the five numbers, so the second level line, which has
  // nothing more, gives an empty name instead of failing.
  EXPECT_EQ(hole.FormationName, (std::vector<std::string>{"Sand and gravel", ""}));
  EXPECT_EQ(hole.Porosity, (std::vector<double>{0.3, 0.4}));
  // The tag carries to every later borehole of the file.
  EXPECT_TRUE(m.Boreholes[1].MeasuredFromSurface);
  EXPECT_EQ(m.Boreholes[1].Name, "");
  EXPECT_EQ(model.doubles().dialogs.Messages(), std::vector<std::string>{});
  EXPECT_EQ(model.doubles().objectManager.updatedTrees, (std::vector<int>{400, 402, 404, 405}));
  // The file stores seven records but the map is redrawn once, for the file as a whole.
  EXPECT_EQ(model.doubles().graphicsWindow.calls, std::vector<std::string>{"Redraw ReadObservationFile"});
}

TEST(ObservationReaders, ABadLineRejectsTheFileAndTakesBackOnlyWhatThisReadAdded) {
  struct Case {
    const char* name;
    const char* bad;
  };
  // Each case puts one bad line among good ones. The "&" is rejected because it stands outside a
  // borehole block, where it is just a line of one word; inside a block the same line is a normal
  // separator. The other cases put a bad number in the value, the direction and a coordinate.
  const Case cases[] = {
      {"a line of two words", "HeadObs 1\n"},
      {"a line of one word", "&\n"},
      {"a head that is not a number", "HeadObs 1 2 x3 name\n"},
      {"a gradient direction that is not a number", "GradientObs 1 2 3 east\n"},
      {"a base flow at x1", "BaseflowObs x1 2 3\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh model;
    ModelStore& m = model.st().model;
    // These two records go straight into the store before the read, so a reader that emptied its
    // lists on rejection, instead of cutting them back to their earlier length, would fail the
    // test.
    m.HeadObservations[m.HeadObservations.Append()] = {9, 9, 9, 0, "earlier"};
    m.LakeObservations[m.LakeObservations.Append()] = {9, 9, 0, 1, "earlier"};
    const fs::path file = model.folder() / "o.kwo";
    // Ahead of the bad line, each of the four observation lists gains a record that must go again:
    // heads 1 + 1 - 1 = 1, base flows 0 + 1 - 1 = 0. The good head after it must not turn up
    // either, as the reading stops at the bad line.
    testing_support::writeFile(file, std::string("HeadObs 1 2 3 a\nBaseflowObs 1 2 3 b\nGradientObs 1 2 3 4 g\n"
                                                 "LakeFluxObs 1 2 3 l\nBorehole B\n 1 2 0\n&\n&\n") +
                                         c.bad + "HeadObs 4 5 6 after\n");
    EXPECT_FALSE(modReadInput::ReadObservationFile(model.st(), file));
    EXPECT_EQ(model.doubles().dialogs.Messages(), std::vector<std::string>{Rejection(file)});
    // The borehole read before the bad line stays.
    EXPECT_EQ(CountsOf(m), (Counts{1, 0, 0, 1, 1}));
    EXPECT_EQ(HeadNames(m), std::vector<std::string>{"earlier"});
    // A rejected file does not redraw the map, even though a borehole was added.
    EXPECT_EQ(model.doubles().graphicsWindow.calls, std::vector<std::string>{});
  }
}

TEST(ObservationReaders, ABadBoreholeIsDroppedAndTheRestRead) {
  struct Case {
    const char* name;
    const char* block;
  };
  // Each block is faulty in its own way, but its "&" lines must still be consumed with it: one
  // left over would be a line of a single word, which rejects the whole file. The last block has
  // no closing "&", so the next keyword line has to end it.
  const Case cases[] = {
      {"coordinates of two words", "Borehole Bad\n 1 2\n&\n 1 1 1 1 1 s\n&\n"},
      {"a level count of 1.5", "Borehole Bad\n 1 2 1.5\n&\n 1 1 1 1 1 s\n&\n"},
      {"a negative level count", "Borehole Bad\n 1 2 -1\n&\n&\n"},
      {"a level line of four words", "Borehole Bad\n 1 2 2\n&\n 1 1 1 1 1 s\n 1 1 1 1\n&\n"},
      {"fewer level lines than levels", "Borehole Bad\n 1 2 3\n&\n 1 1 1 1 1 s\n&\n"},
      {"a block cut short by the next record", "Borehole Bad\n 1 2 3\n&\n 1 1 1 1 1 s\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh model;
    const fs::path file = model.folder() / "o.kwo";
    // A good borehole comes before the bad block and a head and another borehole after it, so the
    // test shows both that earlier records stay and that the reading picks up at the right line.
    testing_support::writeFile(file, std::string("Borehole Good 1\n 5 6 1\n&\n 1 2 .3 4 5 Clay\n&\n") + c.block +
                                         "HeadObs 4 5 6 after\nBorehole Good 2\n 7 8 0\n&\n&\n");
    // Dropping a borehole is no rejection: the read returns true and, as checked below, shows no
    // message.
    EXPECT_TRUE(modReadInput::ReadObservationFile(model.st(), file));
    const ModelStore& m = model.st().model;
    std::vector<std::string> names;
    for (const BoreholeRecord& hole : m.Boreholes) names.push_back(hole.Name);
    EXPECT_EQ(names, (std::vector<std::string>{"Good 1", "Good 2"}));
    // In the case cut short, the head line is the one that ends the block, so it must be handed
    // back to the main reading and not lost with the borehole.
    EXPECT_EQ(m.HeadObservations.Count(), 1);
    EXPECT_EQ(model.doubles().dialogs.Messages(), std::vector<std::string>{});
  }
}

// A borehole line with nothing after it fails before its block has a line: the reading ends
// (it once read that line again for ever) and keeps what came before.
TEST(ObservationReaders, ABoreholeLineAtTheEndOfTheFileEndsTheReading) {
  // The three tails differ in how the file ends: no line break after the last line, a line break,
  // and a line break with no name given.
  for (const char* tail : {"Borehole Bad", "Borehole Bad\n", "Borehole\n"}) {
    SCOPED_TRACE(tail);
    Fresh model;
    const fs::path file = model.folder() / "o.kwo";
    testing_support::writeFile(file, std::string("HeadObs 4 5 6 before\n") + tail);
    EXPECT_TRUE(modReadInput::ReadObservationFile(model.st(), file));
    EXPECT_EQ(model.st().model.HeadObservations.Count(), 1);
    EXPECT_EQ(model.st().model.Boreholes.Count(), 0);
  }
}

TEST(ObservationReaders, EmptyLinesArePassedOver) {
  // One empty line must not cost the file: the model would open without its observations and
  // the next save lose them.
  Fresh model;
  const fs::path file = model.folder() / "Observations.dat";
  // A line of blanks counts as empty too. The second record ends in a carriage return and line
  // feed, and its name must still be "b" without the carriage return.
  testing_support::writeFile(file, "\nHeadObs 1 2 3 a\n\n   \nHeadObs 4 5 6 b\r\n\n");
  EXPECT_TRUE(modReadInput::ReadObservationFile(model.st(), file));
  EXPECT_EQ(HeadNames(model.st().model), (std::vector<std::string>{"a", "b"}));

  // The plain form is checked by its names, not only by the absence of messages. If the empty line
  // made it fall back, the keyword reader would pass over "1 2 3 a" as a line without a known
  // keyword and return no heads, silently.
  Model plain;
  testing_support::writeFile(plain.folder() / "Head.dat", "1 2 3 a\n\n4 5 6 b\n\n");
  modReadInput::ReadObsFile(plain.st(), plain.folder() / "Head.dat", false);
  EXPECT_EQ(HeadNames(plain.st().model), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(plain.doubles().dialogs.Messages(), std::vector<std::string>{});
}

TEST(ObservationReaders, PlainHeadFileByItsDelimiterAndItsFallBack) {
  struct Case {
    const char* name;
    const char* file;
    const char* text;
    std::vector<std::string> names;  // the head observations read
    bool rejected;
  };
  // The ending .CSV in capitals shows that the case of the extension does not matter. In
  // "4,5,6,B,C" the fields after the head are joined by a blank into the name "B C", as words are
  // in a file delimited by blanks. The keyword file is no plain list, so it reaches the keyword
  // reader through the fall back.
  const Case cases[] = {
      {"blanks", "Head.dat", "1 2 3 Well A\n4 5 6\n", {"Well A", ""}, false},
      {"commas of a csv file", "heads.CSV", "1,2,3,Well A\n4,5,6,B,C\n", {"Well A", "B C"}, false},
      // Only a file named csv is cut at commas: this one falls back, and its line of two words
      // rejects it.
      {"commas of a dat file", "Head.dat", "1,2,3,Well A\n", {}, true},
      {"a keyword file", "obs.kwo", "HeadObs 1 2 3 k\nGradientObs 1 2 3 4 g\n", {"k"}, false},
      // The heads of the first two lines are taken back; the keyword reader rejects the third.
      {"a third line of two words", "Head.dat", "1 2 3 a\n4 5 6 b\n7 8\n", {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh model;
    const fs::path file = model.folder() / c.file;
    testing_support::writeFile(file, c.text);
    modReadInput::ReadObsFile(model.st(), file, true);
    EXPECT_EQ(HeadNames(model.st().model), c.names);
    // A rejected file gives exactly one message, so the failed plain attempt must stay silent and
    // leave the report to the keyword reader.
    EXPECT_EQ(model.doubles().dialogs.Messages(),
              c.rejected ? std::vector<std::string>{Rejection(file)} : std::vector<std::string>{});
  }
}

// A plain head file whose values are NaN or infinite reads nothing and says which line: the
// keyword form would pass over every such line without a word.
TEST(ObservationReaders, APlainHeadFileOfValuesThatAreNoFiniteNumbers) {
  struct Case {
    const char* name;
    const char* text;
    int line;
  };
  const Case cases[] = {
      {"only NaN", "NaN NaN NaN\nnan nan nan\n", 1},
      {"only infinities", "inf -inf Infinity\n", 1},
      {"a NaN head after good lines", "1 2 3 a\n\n4 5 NaN b\n", 3},
      {"an exponent beyond the doubles", "1 2 3\n4 5 1e999\n", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh model;
    const fs::path file = model.folder() / "Head.dat";
    testing_support::writeFile(file, c.text);
    modReadInput::ReadObsFile(model.st(), file, false);
    // It is all or nothing: the good heads ahead of the bad line, as in the last two cases, are
    // not kept.
    EXPECT_EQ(model.st().model.HeadObservations.Count(), 0);
    EXPECT_EQ(model.doubles().dialogs.Messages(),
              std::vector<std::string>{"Observation file (" + file.string() + ") line " + std::to_string(c.line) +
                                       " holds a value that is not a finite number (NaN or infinite); no "
                                       "observation of the file was read."});
  }
}

TEST(ObservationReaders, ASecondImportAppendsOrReplacesTheFourListsButNotTheBoreholes) {
  const std::string text =
      "HeadObs 1 2 3 h\nBaseflowObs 1 2 3 b\nGradientObs 1 2 3 4 g\nLakeFluxObs 1 2 3 l\nBorehole B\n 1 2 0\n&\n&\n";
  struct Case {
    platform::Answer answer;
    Counts counts;
  };
  // The first import leaves one of each. No appends, giving 1 + 1 = 2 everywhere; Yes empties the
  // four observation lists first, so they end at 1 while the boreholes still grow to 2; Cancel
  // reads nothing.
  const Case cases[] = {
      {platform::Answer::No, {2, 2, 2, 2, 2}},
      {platform::Answer::Yes, {1, 1, 1, 1, 2}},
      {platform::Answer::Cancel, {1, 1, 1, 1, 1}},
  };
  for (const Case& c : cases) {
    Fresh model;
    const fs::path file = model.folder() / "obs.kwo";
    testing_support::writeFile(file, text);
    modReadInput::ReadObsFile(model.st(), file, true);
    // The answer is queued only for the second import. The first finds empty lists and asks
    // nothing, which the single expected message confirms.
    model.doubles().dialogs.QueueAnswer(c.answer);
    modReadInput::ReadObsFile(model.st(), file, true);
    EXPECT_EQ(CountsOf(model.st().model), c.counts);
    EXPECT_EQ(model.doubles().dialogs.Messages(),
              std::vector<std::string>{
                  "Do you wish to overwrite the existing set of observations? (Select no to append)"});
  }
}

TEST(ObservationReaders, MissingFileIsNamed) {
  Fresh model;
  // A missing file gives one message and no fall back, which would have reported it a second time.
  // The next call shows that the keyword reader makes the same check when called directly.
  modReadInput::ReadObsFile(model.st(), model.folder() / "Gone.dat", true);
  EXPECT_FALSE(modReadInput::ReadObservationFile(model.st(), model.folder() / "Gone.kwo"));
  EXPECT_EQ(model.doubles().dialogs.Messages(),
            (std::vector<std::string>{(model.folder() / "Gone.dat").string() + " does not exist.",
                                      (model.folder() / "Gone.kwo").string() + " does not exist."}));
}

TEST(ObservationReaders, WrittenFilesReadBackTheSameRecords) {
  Fresh model;
  ModelStore& m = model.st().model;
  // The first name has several words and the second is empty, the two forms a name at the end of a
  // line could lose.
  m.HeadObservations[m.HeadObservations.Append()] = {100.0, 250.5, 12.25, 0.0, "Well at the mill"};
  m.HeadObservations[m.HeadObservations.Append()] = {-1.0, 0.5, -3.0, 0.0, ""};
  m.BaseFlowObservations[m.BaseFlowObservations.Append()] = {20.0, 30.0, 1500.0, 0, 0, "Gauge 4"};
  m.GradientObservations[m.GradientObservations.Append()] = {5.0, 6.0, 0.001, kPi, "Slope"};
  // Neither 1/3 nor pi/3 can be stored exactly, so this record shows what is lost through the
  // written text and the change between radians and degrees (pi/3 is 60 degrees).
  m.GradientObservations[m.GradientObservations.Append()] = {5.0, 6.0, 1.0 / 3.0, kPi / 3.0, "Third"};
  m.LakeObservations[m.LakeObservations.Append()] = {50.0, 25.0, 0, -0.5, "Pond flux"};
  BoreholeRecord& hole = m.Boreholes[m.Boreholes.Append()];
  // The levels agree with each other: measured from the surface, thicknesses of 5 and 7.5 put the
  // bottoms at -5 and at -5 - 7.5 = -12.5.
  hole = {12.0, 13.0, "BH 1", {-5.0, -12.5}, 100.0, true, {"Sand and gravel", "Clay"}, {10.0, 0.1}, {1.0, 0.01},
          {0.3, 0.4}, {5.0, 7.5}, 2};
  modCreateInput::WriteObservationsFile(model.st());
  modCreateInput::WriteHeadFile(model.st());

  Model keyword;
  // The files are read into separate models, so whatever is found there can only have come from
  // the text. The keyword file must give back every kind of record, the plain file only the heads.
  ASSERT_TRUE(modReadInput::ReadObservationFile(keyword.st(), model.folder() / "Observations.dat"));
  Model plain;
  modReadInput::ReadObsFile(plain.st(), model.folder() / "Head.dat", false);
  const ModelStore& k = keyword.st().model;
  ASSERT_EQ(CountsOf(k), CountsOf(m));
  for (const ModelStore* read : std::initializer_list<const ModelStore*>{&k, &plain.st().model}) {
    ASSERT_EQ(read->HeadObservations.Count(), 2);
    for (int i = 0; i < 2; ++i) {
      const ObservationRecord& a = m.HeadObservations[i];
      const ObservationRecord& b = read->HeadObservations[i];
      EXPECT_EQ(b.X, a.X);
      EXPECT_EQ(b.Y, a.Y);
      // Exact equality is fair here, since values such as 12.25 and 250.5 are exact both in binary
      // and in short decimal text.
      EXPECT_EQ(b.Value, a.Value);
      EXPECT_EQ(b.Name, a.Name);
    }
  }
  EXPECT_EQ(k.BaseFlowObservations[0].Name, "Gauge 4");
  for (int i = 0; i < 2; ++i) {
    // Gradients are compared within a tolerance because of the rounding of 1/3 and of the angles.
    EXPECT_NEAR(k.GradientObservations[i].Value, m.GradientObservations[i].Value, 1e-15);
    EXPECT_NEAR(k.GradientObservations[i].Direction, m.GradientObservations[i].Direction, 1e-12);
  }
  EXPECT_EQ(k.LakeObservations[0].Flux, -0.5);
  const BoreholeRecord& back = k.Boreholes[0];
  EXPECT_EQ(back.StratumBottom, hole.StratumBottom);
  EXPECT_EQ(back.Conductivity, hole.Conductivity);
  EXPECT_EQ(back.Thickness, hole.Thickness);
  EXPECT_EQ(back.FormationName, hole.FormationName);

  // Once read, the records write the same files again and read back to themselves.
  const std::string observations = testing_support::readFile(model.folder() / "Observations.dat");
  // The second save goes to a folder of its own, so the first file stays in place. The folder is
  // created before the writer runs.
  keyword.st().workspace.ModelDirectory = model.folder() / "again";
  fs::create_directory(keyword.st().workspace.ModelDirectory);
  modCreateInput::WriteObservationsFile(keyword.st());
  Model twice;
  ASSERT_TRUE(modReadInput::ReadObservationFile(twice.st(), keyword.st().workspace.ModelDirectory / "Observations.dat"));
  EXPECT_EQ(HeadNames(twice.st().model), HeadNames(k));
  EXPECT_EQ(twice.st().model.Boreholes[0].FormationName, back.FormationName);
  // The same bytes: no name gains a blank at a save.
  EXPECT_EQ(testing_support::readFile(keyword.st().workspace.ModelDirectory / "Observations.dat"), observations);
}

}  // namespace
