// The head file and the observations file written beside the model file.
#include <gtest/gtest.h>

#include "common/modCommonFunctions.h"
#include "modelfilefixture.h"
#include "platform/vbruntime.h"

namespace {

using namespace korvane;
using namespace modelfile_test;

// Reads a file back from the model's own folder, so a comparison with its lines also checks their
// order and number, not just that a line is present.
Lines FileLines(const Model& model, const char* name) { return testing_support::readLines(model.folder() / name); }

TEST(ObservationFiles, HeadObservationInBothFiles) {
  Model model;
  ModelStore& m = model.st().model;
  // Append's result is the index of the new record. The fourth value, 0.0 here, appears in neither
  // file.
  m.HeadObservations[m.HeadObservations.Append()] = {100.0, 250.5, 12.25, 0.0, "Well at school"};
  // With an empty name the blank before it is still written, so the expected lines end in a space.
  m.HeadObservations[m.HeadObservations.Append()] = {-1.0, 0.5, -3.0, 0.0, ""};
  modCreateInput::WriteHeadFile(model.st());
  modCreateInput::WriteObservationsFile(model.st());
  EXPECT_EQ(FileLines(model, "Head.dat"), (Lines{"100 250.5 12.25 Well at school", "-1 .5 -3 "}));
  EXPECT_EQ(FileLines(model, "Observations.dat"),
            (Lines{"HeadObs 100 250.5 12.25 Well at school", "HeadObs -1 .5 -3 "}));
}

// The records are added with the head observation last, yet its line comes first: the file groups
// lines by kind, whatever the order of adding.
TEST(ObservationFiles, ObservationsByKind) {
  Model model;
  ModelStore& m = model.st().model;
  m.BaseFlowObservations[m.BaseFlowObservations.Append()] = {1.0, 2.0, 0.75, 0, 0, "Mill creek"};
  // The direction is held in radians and written in degrees, so kPi becomes 180 and kPi / 2
  // becomes 90.
  m.GradientObservations[m.GradientObservations.Append()] = {3.0, 4.0, 0.001, kPi, "G1"};
  m.GradientObservations[m.GradientObservations.Append()] = {3.0, 4.0, 2.0, kPi / 2.0, "G2"};
  // The third value, 3, is not written. The flux keeps its leading zero (-0.5), while the base
  // flow above is written as .75.
  m.LakeObservations[m.LakeObservations.Append()] = {5.0, 6.0, 3, -0.5, "Pond"};
  m.HeadObservations[m.HeadObservations.Append()] = {7.0, 8.0, 9.0, 0.0, "H"};
  modCreateInput::WriteObservationsFile(model.st());
  EXPECT_EQ(FileLines(model, "Observations.dat"),
            (Lines{"HeadObs 7 8 9 H", "BaseflowObs 1 2 .75 Mill creek", "GradientObs 3 4 0.001 180 G1",
                   "GradientObs 3 4 2.0 90 G2", "LakeFluxObs 5 6 -0.5 Pond"}));
}

TEST(ObservationFiles, GradientsAndLakeFluxesReadBackToFifteenDigits) {
  struct Case {
    double value;
    const char* text;
  };
  // A whole number gains ".0" and a fraction keeps its leading zero, but the exponent form stays
  // as it is: 1E-07.
  const Case cases[] = {
      {0.001, "0.001"},        {2.0, "2.0"},           {-0.5, "-0.5"},        {0.12345, "0.12345"},
      {1e-7, "1E-07"},         {0.1234567, "0.1234567"}, {-4.2e-6, "-4.2E-06"}, {123456.789012, "123456.789012"},
      {1.0 / 3.0, "0.333333333333333"},
  };
  for (const Case& c : cases) {
    const std::string text = modCreateInput::ObservedValueText(c.value);
    EXPECT_EQ(text, c.text);
    // The comparison is with the number NumToText's text gives, not with c.value, because fifteen
    // digits of 1/3 do not read back to the same double.
    EXPECT_EQ(modCreateInput::TextToNum(text), modCreateInput::TextToNum(modCreateInput::NumToText(c.value))) << text;
  }
}

TEST(ObservationFiles, BoreholeBlocksGiveTheirLevelsAsWritten) {
  Model model;
  ModelStore& m = model.st().model;
  BoreholeRecord& hole = m.Boreholes[m.Boreholes.Append()];
  // With the flag true, the 100 is added to each level: 5 is written as 105 and -2.5 as 97.5.
  hole = {10.0, 20.0, "BH 1", {5.0, -2.5}, 100.0, true, {"Sand", "Clay lens"}, {12.0, 0.01}, {1.2, 0.001},
          {0.3, 0.45}, {4.0, 2.5}, 2};
  BoreholeRecord& plain = m.Boreholes[m.Boreholes.Append()];
  // With the flag false the level stays 5, and the 100 appears only in the block's first line.
  plain = {1.0, 2.0, "BH2", {5.0}, 100.0, false, {"Gravel"}, {50.0}, {5.0}, {0.25}, {3.0}, 1};
  modCreateInput::WriteObservationsFile(model.st());
  EXPECT_EQ(FileLines(model, "Observations.dat"),
            (Lines{"* KRVN borehl_: True 100", "Borehole BH 1", " 10 20 2", "&", " 12 1.2 .3 4 105 Sand",
                   " .01 .001 .45 2.5 97.5 Clay lens", "&", "* KRVN borehl_: False 100", "Borehole BH2", " 1 2 1",
                   "&", " 50 5 .25 3 5 Gravel", "&"}));
}

TEST(ObservationFiles, WrittenWithTheModelFileWhenThereAreObservations) {
  Model none;
  const std::string plain = WriteText(none.st());
  EXPECT_EQ(plain.find("ObservationFileExists"), std::string::npos);
  EXPECT_EQ(plain.find("observs:"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(none.folder() / "Observations.dat"));

  Model boreholes;
  ModelStore& m = boreholes.st().model;
  // A borehole alone is enough for the observations file. Having no layers, it writes its closing
  // "&" straight after the first one.
  m.Boreholes[m.Boreholes.Append()] = {1.0, 2.0, "B", {}, 0.0, false, {}, {}, {}, {}, {}, 0};
  const std::string text = WriteText(boreholes.st());
  EXPECT_NE(text.find("* KRVN observs: exists \n"), std::string::npos);
  EXPECT_EQ(Section(text, "ObservationFileExists", "Precision"), (Lines{"ObservationFileExists", "CompareHeadOff"}));
  EXPECT_EQ(FileLines(boreholes, "Observations.dat"),
            (Lines{"* KRVN borehl_: False 0", "Borehole B", " 1 2 0", "&", "&"}));
  // This must be checked before the head observation is added, since the next WriteText puts
  // Head.dat in this same folder.
  EXPECT_FALSE(std::filesystem::exists(boreholes.folder() / "Head.dat"));

  m.HeadObservations[m.HeadObservations.Append()] = {1.0, 2.0, 3.0, 0.0, "H"};
  m.Solution.CompareHeads = true;
  // WriteText also writes the files beside the model, so this call produces the Head.dat read
  // next.
  EXPECT_EQ(Section(WriteText(boreholes.st()), "ObservationFileExists", "Precision"),
            (Lines{"ObservationFileExists", "CompareHeadOn"}));
  EXPECT_EQ(FileLines(boreholes, "Head.dat"), Lines{"1 2 3 H"});
}

TEST(ObservationFiles, AFolderThatCannotTakeTheFileIsAWritingError) {
  Model model;
  // The subfolder is never created, so opening the file fails and the writer must throw rather
  // than return quietly.
  model.st().workspace.ModelDirectory = model.folder() / "missing";
  EXPECT_THROW(modCreateInput::WriteHeadFile(model.st()), vb::VbError);
}

}  // namespace
