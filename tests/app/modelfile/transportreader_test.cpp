// The transport reader line by line: its settings, tags, lists, zones and sources, the end of
// the file, the report of lines it refuses and the import through the menu.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "model/modElementRecords.h"
#include "modelfile/modTransportInput.h"
#include "modelfilefixture.h"

namespace modelfile_test {
namespace {

namespace fs = std::filesystem;
using korvane::State;
namespace tm = korvane::TransportMethod;
namespace io = korvane::modTransportInput;

// A model whose map and tree have recorded nothing yet.
struct Fresh : Model {
  // The lists are emptied once the Model base is built, so the exact comparisons in the tests see
  // the calls made by the read and not those made while the model was set up.
  Fresh() {
    doubles().graphicsWindow.calls.clear();
    doubles().objectManager.updatedTrees.clear();
  }
};

// Reads the text as a transport input of the model; the report of refused lines.
std::string Read(Model& model, const std::string& text, bool* read = nullptr) {
  // The file lies in the model's own folder, and its path can turn up in the report. Tests that
  // compare the reports of two models must therefore strip the folder first.
  const fs::path file = model.folder() / "model.brl";
  testing_support::writeFile(file, text);
  std::string message;
  // Success and report come back apart: the text is returned, the flag goes out through the
  // optional pointer, and a null pointer means the caller does not want it.
  const bool ok = io::ReadTransportFile(model.st(), file, message);
  if (read != nullptr) *read = ok;
  return message;
}

// Each case must give an empty report as well as the right settings, so a line that is passed
// over, such as a tag of another program, has to be passed over without a word.
TEST(TransportReader, SettingsAndTags) {
  struct Case {
    const char* name;
    std::string text;
    std::function<void(const State&)> check;
  };
  const Case cases[] = {
      {"lattice: nx raised to 16", "Window 100 200 10 4 30\n",
       [](const State& st) {
         // The third word, 10, is the spacing. The 4 columns asked for are raised to 16 and span
         // 16 * 10 = 160, while the 30 rows span 30 * 10 = 300.
         const korvane::TransportSettings& s = st.model.Transport.Settings;
         EXPECT_EQ(s.AnalyticWindow.east - s.AnalyticWindow.west, 160.0);
         EXPECT_EQ(s.AnalyticWindow.north - s.AnalyticWindow.south, 300.0);
         EXPECT_EQ(s.AnalyticResolution, 30);
         EXPECT_EQ(s.TransportDiscretisation, korvane::TransportDiscretisation::AnalyticWindow);
       }},
      {"source spacing -3: off", "* KRVN spc_src: -3\n",
       [](const State& st) {
         // The sign carries the switch and the magnitude carries the spacing: -3 is stored as 3
         // with the use of it turned off.
         EXPECT_EQ(st.model.Transport.Mesh.SourceSpacing, 3.0);
         EXPECT_FALSE(st.model.Transport.Mesh.UseSourceSpacing);
       }},
      {"source spacing 0: on", "* KRVN spc_src: 0\n",
       [](const State& st) {
         // Zero is not negative, so it leaves the switch on although the spacing itself is 0.
         EXPECT_EQ(st.model.Transport.Mesh.SourceSpacing, 0.0);
         EXPECT_TRUE(st.model.Transport.Mesh.UseSourceSpacing);
       }},
      {"a tag of another program", "* OTHER spc_ref: 7\n",
       [](const State& st) { EXPECT_EQ(st.model.Transport.Mesh.ReferenceSpacing, 0.0); }},
      {"unknown method", "TransportParams Unknown .5\n",
       [](const State& st) {
         // A method name that is not known gives None without the line being refused, and the word
         // after it is still read: .5 becomes a time step of 0.5.
         EXPECT_EQ(st.model.Transport.Settings.TransportMethod, tm::None);
         EXPECT_EQ(st.model.Transport.Settings.TransportTimeStep, 0.5);
       }},
      {"ConstantSpace", "AdvectionParams ConstantSpace 1 2\n",
       [](const State& st) { EXPECT_EQ(st.model.Transport.Settings.AdvectionStepKind, 2); }},
      {"ConstantSpaceStep", "AdvectionParams ConstantSpaceStep 1 2\n",
       [](const State& st) { EXPECT_EQ(st.model.Transport.Settings.AdvectionStepKind, 2); }},
      {"output times emptied, interval kept", "OutputTimes\n&\n",
       [](const State& st) {
         // An empty block sets the count to 0, but the keyword line has no word for the interval,
         // which stays at 1.
         EXPECT_EQ(st.model.Transport.Settings.TransportOutputTimeCount, 0);
         EXPECT_EQ(st.model.Transport.Settings.TransportWriteInterval, 1.0);
       }},
      {"output times with an interval", "OutputTimes 2.5abc\n 3 \n\n 7 \n&\n",
       [](const State& st) {
         // The blank line between 3 and 7 is skipped and takes no slot, so 7 is the second time at
         // index 1. The interval 2.5abc is read up to its first letter, as 2.5.
         EXPECT_EQ(st.model.Transport.Settings.TransportOutputTimeCount, 2);
         EXPECT_EQ(st.model.Transport.Settings.TransportOutputTimes[1], 7.0);
         EXPECT_EQ(st.model.Transport.Settings.TransportWriteInterval, 2.5);
       }},
      {"dispersion as far as the words reach", "DispersionParams Lagrangian 7\n",
       [](const State& st) {
         // The line ends after one dispersivity. The first becomes 7, and the second keeps the 0.5
         // it had instead of being cleared.
         EXPECT_EQ(st.model.Transport.Settings.DispersionMethod, 1);
         EXPECT_EQ(st.model.Transport.Settings.Dispersivity[0], 7.0);
         EXPECT_EQ(st.model.Transport.Settings.Dispersivity[1], 0.5);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new model for each case keeps the settings of one text from hiding a failure in the next.
    Fresh model;
    EXPECT_EQ(Read(model, c.text), "");
    c.check(model.st());
  }
}

// Reading can stop in two ways. Running out of lines redraws the map and updates the tree; an End
// line stops the read at once and leaves both untouched.
TEST(TransportReader, TheEndOfTheFileRefreshesAndEndDoesNot) {
  Fresh model;
  EXPECT_EQ(Read(model, "rem only a comment\n* KRVN other: 1\n"), "");
  // The order counts here: one redraw that names its caller, then the buttons. A second redraw or
  // a swapped pair would fail the comparison.
  EXPECT_EQ(model.doubles().graphicsWindow.calls,
            (std::vector<std::string>{"Redraw ReadTransportFile", "ResetButtons"}));
  EXPECT_EQ(model.doubles().objectManager.updatedTrees, std::vector<int>{0});

  Fresh ended;
  // The weight of 1 stands after End, so the .25 found below shows that nothing past that line was
  // read.
  EXPECT_EQ(Read(ended, "TemporalWeight .25\nEnd\nTemporalWeight 1\n"), "");
  EXPECT_EQ(ended.st().model.Transport.Settings.TemporalWeight, 0.25);
  EXPECT_EQ(ended.doubles().graphicsWindow.calls, std::vector<std::string>{});
  EXPECT_EQ(ended.doubles().objectManager.updatedTrees, std::vector<int>{});
}

// A keyword the reader does not know is kept as a command, not refused. Its placement tells on
// which side of the soil list it stood: 2 before the list, 3 after it.
TEST(TransportReader, UnknownKeywordsBecomeAdditionalCommandsPlacedByTheSoilList) {
  Fresh model;
  // The empty isotherm block between Late and Later is there to show that a later list does not
  // move the placement on from 3.
  EXPECT_EQ(Read(model, "Early 1\nSoilList\nSand 1.6\n&\nLate 2\nSorptionIsotherms\n&\nLater 3\n"), "");
  const std::vector<korvane::AdditionalCommand>& commands = model.st().model.AdditionalCommands;
  ASSERT_EQ(commands.size(), 3u);
  EXPECT_EQ(commands[0].Text, "Early 1");
  EXPECT_EQ(commands[0].Placement, 2);
  EXPECT_EQ(commands[1].Placement, 3);
  EXPECT_EQ(commands[2].Placement, 3);
}

TEST(TransportReader, SpeciesAndSoilNamesAreTheirWordsJoinedByOneBlank) {
  Fresh model;
  State& st = model.st();
  // The last three words of a species line are its numbers and the words before them make up the
  // name, so a name may hold blanks. The two blanks in the second name come back as one.
  EXPECT_EQ(Read(model, "SpeciesList\nBenzene Disabled 1e-9 0.01 78.1\nEthyl  benzene 0 0 106\n&\n"
                        "SoilList\nGrey clay 1.8\n&\n"),
            "");
  const korvane::TransportStore& t = st.model.Transport;
  ASSERT_EQ(t.SpeciesCount, 2);
  EXPECT_EQ(t.Species[0].Name, "Benzene");
  // The marker word sets the flag and is taken out of the name; otherwise writing the species
  // again would put a second marker on its line.
  EXPECT_TRUE(t.Species[0].Disabled);
  EXPECT_EQ(t.Species[0].DiffusionCoeff, 1e-9);
  EXPECT_EQ(t.Species[0].DecayRate, 0.01);
  EXPECT_EQ(t.Species[0].MolecularWeight, 78.1);
  EXPECT_EQ(t.Species[1].Name, "Ethyl benzene");
  EXPECT_FALSE(t.Species[1].Disabled);
  ASSERT_EQ(t.SoilTypes.Count(), 1);
  EXPECT_EQ(t.SoilTypes[0].Name, "Grey clay");
  EXPECT_EQ(t.SoilTypes[0].BulkDensity, 1.8);
  // An isotherm for each species and one spare, all of none.
  EXPECT_EQ(t.SoilTypes[0].Isotherms.size(), 3u);

  // The writer's line for the species reads back alike, without a second marker.
  std::string text, message;
  ASSERT_TRUE(io::TransportFileText(st, text, message)) << message;
  // The writer drops the zero before the decimal point and uses a capital exponent, so 0.01 is
  // looked for as .01 and 1e-9 as 1E-09.
  EXPECT_NE(text.find("\n  Benzene Disabled 1E-09 .01 78.1\n"), std::string::npos) << text;
  Model again;
  EXPECT_EQ(Read(again, text), "");
  EXPECT_EQ(again.st().model.Transport.Species[0].Name, "Benzene");
  EXPECT_TRUE(again.st().model.Transport.Species[0].Disabled);
}

// Trouble shows in two separate ways, a message box and a line in the report. A case may have
// both, as the seventh species does, or just one of them, so the two are checked apart.
TEST(TransportReader, ListMessagesAndRefusedLines) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::string> messages;  // the message boxes
    int refused;                        // the lines reported
    std::function<void(const State&)> check;
  };
  // Seven rows against room for six: A to F are kept, while G brings one box and one refused line.
  const std::string sevenSpecies = "SpeciesList\nA 0 0 1\nB 0 0 1\nC 0 0 1\nD 0 0 1\nE 0 0 1\nF 0 0 1\nG 0 0 1\n&\n";
  // Species and soils are numbered from 0, so with two of each the valid numbers are 0 and 1, and
  // 2 is the first one beyond the list.
  const std::string twoSoils = "SpeciesList\nA 0 0 1\nB 0 0 1\n&\nSoilList\nS 1\nT 2\n&\n";
  const Case cases[] = {
      {"seven species", sevenSpecies, {"Too Many Species in input file. Extra species will be ignored"}, 1,
       [](const State& st) { EXPECT_EQ(st.model.Transport.SpeciesCount, 6); }},
      {"isotherm of soil 5 of 2", twoSoils + "SorptionIsotherms\n5 0 Linear 1\n&\n",
       {"Isotherm references non-existent soil type. Will not read."}, 1,
       [](const State& st) { EXPECT_EQ(st.model.Transport.SoilTypes[1].Isotherms[0].Kind, 0); }},
      {"isotherm of species 2 of 2", twoSoils + "SorptionIsotherms\n0 2 Linear 1\n&\n",
       {"Isotherm references non-existent contaminant species. Will not read."}, 1, [](const State&) {}},
      {"Langmuir of four words", twoSoils + "SorptionIsotherms\n0 0 Langmuir 1\n1 1 Langmuir 2 40\n&\n", {}, 1,
       [](const State& st) {
         // The Langmuir row of four words lacks its capacity and is refused, so this isotherm
         // stays at kind 0. The block goes on after it: the next row still sets the capacity of
         // 40.
         EXPECT_EQ(st.model.Transport.SoilTypes[0].Isotherms[0].Kind, 0);
         EXPECT_EQ(st.model.Transport.SoilTypes[1].Isotherms[1].Capacity, 40.0);
       }},
      {"soil zone of soil = count", twoSoils + "SoilZone Lens\n2\n0 0\n1 0\n1 1\n&\n",
       {"Soil Zone (Lens) references non-existent soil type. Will now refer to soil zero"}, 0,
       [](const State& st) {
         // Soil 2 equals the count and so lies just past the end. The zone is kept and moved to
         // soil 0, which is why there is a box but no refused line.
         EXPECT_EQ(st.model.SoilZones[0].SoilType, 0);
         // Three corner lines give an outline of four nodes, one more than the lines.
         EXPECT_EQ(st.model.SoilZones[0].Outline.nNodes, 4);
       }},
      {"elliptical soil zone of soil -1", twoSoils + "EllSoilZone E\n1 2 -1 4 2 30\n&\n",
       {"Soil Zone (E) references non-existent soil type. Will now refer to soil zero"}, 0,
       [](const State& st) {
         // A negative soil number is caught like one that is too large, and the rest of the row is
         // still used: the fourth word, 4, becomes the ellipse's a.
         EXPECT_EQ(st.model.EllSoilZones[0].SoilType, 0);
         EXPECT_EQ(st.model.EllSoilZones[0].Ellipse.a, 4.0);
       }},
      {"cation of a species beyond the list", twoSoils + "CationExchangeRxN\n1 .3 0\n0 1 0.0\n2 1 .5\n1 2 .25\n&\n", {},
       1,
       [](const State& st) {
         const korvane::CationExchangeRecord& rx = st.model.Transport.CationExchanges[0];
         // The row of species 2 is refused and leaves no gap. The row after it takes the next
         // slot, so index 1 holds species 1 with a selectivity of .25.
         EXPECT_EQ(rx.CationCount, 2);
         EXPECT_EQ(rx.Cations[1], 1);
         EXPECT_EQ(rx.Selectivity[1], 0.25);
       }},
      {"daughter beyond the list", twoSoils + "PDDecayPlaneSource P\n0 0 1 1 0 5\n1 .5 1\n2 .5 7\n&\n", {}, 1,
       [](const State& st) {
         // Daughter 7 does not exist among two species, so the second row is refused whole and the
         // second concentration stays 0.
         EXPECT_EQ(st.model.Transport.DaughterSpecies[0], 1);
         EXPECT_EQ(st.model.PlaneSources[0].Conc[1], 0.0);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh model;
    bool read = true;
    const std::string report = Read(model, c.text, &read);
    EXPECT_EQ(model.doubles().dialogs.Messages(), c.messages);
    // A refused line adds one line break to the report, so counting the breaks counts the refused
    // lines.
    EXPECT_EQ(static_cast<int>(std::count(report.begin(), report.end(), '\n')), c.refused) << report;
    // A box alone does not make the read fail: the soil zone cases show a message and still return
    // true.
    EXPECT_EQ(read, c.refused == 0);
    c.check(model.st());
  }
}

// The sinks come in runs of blocks, each after its keyword alone on a line, which the handler of
// the first block reads in turn: the concentrations and the report of refused lines are those of
// the same blocks each handed to the handler by the reading loop (as a keyword line after a
// blank is).
TEST(TransportReader, RunsOfSinkBlocksReadAsTheirBlocksOneByOne) {
  // Two species, so a complete sink block carries two concentration lines, one for each.
  const std::string species = "SpeciesList\n a 0 0 1\n b 0 0 1\n&\n";
  const std::string point0 = "PointSourceSink\n 0 0  .3\n&\n 1\n 2\n&\n";
  const std::string point1 = "PointSourceSink\n 10 0  .3\n&\n 3\n 4\n&\n";
  const std::string line0 = "LinearSourceSink\n 0 20 10 20\n&\n 5\n 6\n&\n";
  const std::string line1 = "LinearSourceSink\n 0 30 10 30\n&\n .5\n .25\n&\n";
  const std::vector<std::string> runs = {
      point0 + point1 + line0 + line1,
      point1 + point0 + point1 + line1 + line0 + line0,
      // Blocks of other forms amid the runs: refused lines, too many concentrations, numbers that
      // are no plain decimals, a keyword line with a word after it or a carriage return, a block
      // whose end line is missing.
      point0 + "PointSourceSink\n 10 0\n&\n 7\n&\n" + point1 + "PointSourceSink\n 0 0 .3\n&\n 1\n 2\n 3\n&\n" + point1,
      point0 + "PointSourceSink\n 1e1 0 3e-1\n&\n 8\n 9e0\n&\n" + "PointSourceSink extra\n 0 0 .3\n&\n 4\n&\n" + point1,
      "PointSourceSink\r\n 0 0  .3\r\n&\r\n 1\r\n&\r\nPointSourceSink  \n 10 0 .3\n&\n 2\n&\n" + line0,
      line0 + "LinearSourceSink\n 0 20 10\n&\n 1\n&\n" + line1 + "LinearSourceSink\n&\n" + line0 + "LinearSourceSink\n",
      point0 + point1 + "PointSourceSink\n 0 0 .3\n&\n 1\n",
  };
  // Gives the model records at the coordinates that the blocks name: wells at x 0 and 10 with
  // radius 0.3, and lines from x 0 to 10 at y 20 and 30. Changing these means changing the block
  // texts too.
  const auto withSinks = [](Model& model) {
    State& st = model.st();
    for (int k = 0; k < 2; ++k) {
      korvane::WellRecord& well = st.model.Wells[korvane::modElementRecords::CreateElem(st, korvane::ElementType::Well)];
      well.X = 10.0 * k;
      well.Radius = 0.3;
      korvane::HorWellRecord& line =
          st.model.HorWells[korvane::modElementRecords::CreateElem(st, korvane::ElementType::HorWell)];
      line.Ends.x = {0.0, 10.0};
      line.Ends.y = {20.0 + 10.0 * k, 20.0 + 10.0 * k};
    }
  };
  for (const std::string& run : runs) {
    SCOPED_TRACE(run);
    std::string oneByOne;
    std::istringstream in(run);
    for (std::string each; std::getline(in, each);) {
      // The blank put before a keyword line keeps it from being taken as part of a run, so the
      // reading loop hands over each block by itself. Other lines are copied as they are.
      oneByOne += (each.rfind("PointSourceSink", 0) == 0 || each.rfind("LinearSourceSink", 0) == 0 ? " " : "") + each;
      // getline reaches the end of the input only on a last line without a line break, so the copy
      // ends just as the original does. This matters for the blocks that are cut short.
      if (!in.eof()) oneByOne += "\n";
    }
    Model inRun, alone;
    withSinks(inRun);
    withSinks(alone);
    // The reports without the folders of the two models.
    const auto inFolder = [](Model& model, std::string report) {
      const std::string folder = model.folder().string();
      // The search starts again from the front after each erase and ends once the folder no longer
      // occurs.
      for (std::size_t at = report.find(folder); at != std::string::npos; at = report.find(folder)) {
        report.erase(at, folder.size());
      }
      return report;
    };
    // Both texts begin with the same species block, and the added blanks do not change the number
    // of lines, so the line numbers in the two reports agree.
    const std::string report = inFolder(inRun, Read(inRun, species + run));
    std::string expected = inFolder(alone, Read(alone, species + oneByOne));
    // The text of a keyword line that a report quotes is its own.
    for (const std::string keyword : {"PointSourceSink", "LinearSourceSink"}) {
      for (std::size_t at = expected.find("\" " + keyword); at != std::string::npos; at = expected.find("\" " + keyword)) {
        // The match begins at the quotation mark, so the blank to remove is one character further
        // on. Once it is gone the pattern no longer fits there, and the loop ends.
        expected.erase(at + 1, 1);
      }
    }
    EXPECT_EQ(report, expected);
    // Two models that both read nothing would agree as well. Fixed values from the first run rule
    // that out: 4 is the second line of point1 and .25 that of line1.
    if (&run == &runs.front()) {
      EXPECT_EQ(inRun.st().model.Wells[1].Conc[1], 4.0);
      EXPECT_EQ(inRun.st().model.HorWells[1].Conc[1], 0.25);
    }
    for (int k = 0; k < 2; ++k) {
      EXPECT_EQ(inRun.st().model.Wells[k].Conc, alone.st().model.Wells[k].Conc) << "well " << k;
      EXPECT_EQ(inRun.st().model.HorWells[k].Conc, alone.st().model.HorWells[k].Conc) << "line " << k;
    }
  }
}

TEST(TransportReader, ZonesAndSourcesWithTheirNamesAndOptions) {
  Fresh model;
  State& st = model.st();
  EXPECT_EQ(Read(model, "SpeciesList\nA 0 0 1\n&\n"
                        "2DPlaneSource Open  trench\n0 0 10 0 0.5\n4\n&\n"
                        "2DPlaneSource\n0 0 10 0\n&\n"
                        "2DHeavisidePlaneSource Disable H\n\n0 0 10 0 1 3\n2\n&\n"
                        "SourceZone disable Z\n 0 \n 1E+99 \n0 0\n1 0\n1 1\n&\n3\n&\n"
                        "2DPointSource\n1 2 3 4\n9\n&\n"),
            "");
  const korvane::ModelStore& m = st.model;
  ASSERT_EQ(m.PlaneSources.Count(), 3);
  const korvane::PlaneSourceRecord& extra = m.PlaneSources[0];
  EXPECT_EQ(extra.Name, "Open trench");
  // The number of values picks the kind: a fifth value, .5, makes this a source with an extra
  // value, while the next block with four is one of constant concentration.
  EXPECT_EQ(extra.SourceKind, korvane::PlaneSourceKind::WithExtraValue);
  // A block that gives no times gets the range from 0 to 1e99.
  EXPECT_EQ(extra.StartTime, 0.0);
  EXPECT_EQ(extra.EndTime, 1e99);
  EXPECT_EQ(extra.ExtraValue, 0.5);
  EXPECT_EQ(extra.Segment.nDefined, 2.0);
  EXPECT_EQ(extra.Conc[0], 4.0);
  EXPECT_EQ(m.PlaneSources[1].SourceKind, korvane::PlaneSourceKind::ConstantConcentration);
  // Default names count from one, so the record at index 1 is #2. The named source before it is
  // counted too.
  EXPECT_EQ(m.PlaneSources[1].Name, "Plane Source #2");
  EXPECT_EQ(m.PlaneSources[2].SourceKind, korvane::PlaneSourceKind::Pulse);
  EXPECT_TRUE(m.PlaneSources[2].Disabled);
  // The sixth value is the end time. The empty line between the keyword and the values is skipped.
  EXPECT_EQ(m.PlaneSources[2].EndTime, 3.0);
  ASSERT_EQ(m.SourceZones.Count(), 1);
  EXPECT_EQ(m.SourceZones[0].Name, "Z");
  // The marker is also taken in small letters, and disable does not become part of the name.
  EXPECT_TRUE(m.SourceZones[0].Disabled);
  EXPECT_EQ(m.SourceZones[0].Outline.nNodes, 4);
  EXPECT_EQ(m.SourceZones[0].Conc[0], 3.0);
  EXPECT_EQ(m.PointSources[0].Name, "Point Source #1");
  // The third word of a point source is its start time, after the two coordinates.
  EXPECT_EQ(m.PointSources[0].StartTime, 3.0);
}

TEST(TransportReader, TheMenuImportCopiesTheFileAndShowsWhatItRefused) {
  Fresh model;
  State& st = model.st();
  st.workspace.Models[0].Name = "Site";
  const fs::path chosen = model.folder() / "elsewhere.dat";
  testing_support::writeFile(chosen, "TemporalWeight .25\nTransportParams\nWindow 1 2 3\n");
  // The import returns false as soon as a line is refused, yet the lines that could be read take
  // effect: the weight below is set.
  EXPECT_FALSE(io::ImportTransportFile(st, chosen));
  // The chosen file is copied into the model's folder under the model's name and read from there,
  // so the messages name Site.brl and not the file that was chosen.
  EXPECT_EQ(testing_support::readFile(model.folder() / "Site.brl"), testing_support::readFile(chosen));
  EXPECT_EQ(st.model.Transport.Settings.TemporalWeight, 0.25);
  const std::vector<std::string> messages = model.doubles().dialogs.Messages();
  ASSERT_EQ(messages.size(), 1u);
  const std::string where = (model.folder() / "Site.brl").string();
  EXPECT_NE(messages[0].find(where + ", line 2: "), std::string::npos) << messages[0];
  EXPECT_NE(messages[0].find(where + ", line 3: "), std::string::npos) << messages[0];

  Model clean;
  clean.st().workspace.Models[0].Name = "Site";
  // The chosen path still lies in the first model's folder and is overwritten here, so this import
  // copies from one model's folder into another's.
  testing_support::writeFile(chosen, "TemporalWeight .25\n");
  EXPECT_TRUE(io::ImportTransportFile(clean.st(), chosen));
  EXPECT_EQ(clean.doubles().dialogs.Messages(), std::vector<std::string>{});
}

}  // namespace
}  // namespace modelfile_test
