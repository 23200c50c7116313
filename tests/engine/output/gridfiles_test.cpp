// The grid writers of the grid phase: which files the output switches give.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "formats/fortio.h"
#include "gridfixture.h"
#include "output/gridfiles.h"
#include "scratch.h"

namespace {

using testing_support::readFile;
using testing_support::readLines;
using testing_support::ScratchFolder;

// Lists the working folder, subfolders included. The set makes the result independent of the
// listing order, and comparing whole sets also catches a file that should not be there.
std::set<std::string> FilesInFolder() {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(".")) names.insert(entry.path().filename().string());
  return names;
}

// The grid has 5 by 4 nodes. The plane runs from 10 to 20 and the stream function from -20 to -10,
// so a mix-up of their statistics shows. Switches not named keep their defaults.
tovel::Store MakeStore(std::initializer_list<int> switches) {
  tovel::Store s;
  s.GRIDDATA = gridtest::MakeGrid(4, 3, 0.0, 4.0, 0.0, 3.0);
  for (int k : switches) s.OUTPUTCONTROL.flag[static_cast<std::size_t>(k)] = true;
  return s;
}

const std::set<std::string> kLayout{"bound.bna", "lines.bna", "wells.bna", "heter.bna",
                                    "circle.bna", "areas.bna", "ellipse.bna"};
const std::set<std::string> kSurfer{"head.grd", "stream.grd", "Qx.grd", "Qy.grd", "leakage.grd"};

std::set<std::string> Join(std::initializer_list<std::set<std::string>> sets) {
  std::set<std::string> all;
  for (const auto& s : sets) all.insert(s.begin(), s.end());
  return all;
}

TEST(SurferAndEsriOutput, SwitchesChooseTheFiles) {
  using namespace tovel;
  // One combination of switches with the exact set of files it must leave.
  struct Case {
    std::initializer_list<int> switches;
    bool esri;
    std::set<std::string> files;
  };
  // Qx and Qy are kept apart because the Esri writer adds them only with kOutPlotQxQy, while the
  // Surfer writer gives them without that switch.
  const std::set<std::string> ascNoQ{"head.asc", "stream.asc", "leakage.asc"};
  const std::set<std::string> fltNoQ{"head.hdr", "head.flt", "stream.hdr", "stream.flt", "leakage.hdr", "leakage.flt"};
  const std::set<std::string> qAsc{"Qx.asc", "Qy.asc"};
  const std::set<std::string> qFlt{"Qx.hdr", "Qx.flt", "Qy.hdr", "Qy.flt"};
  const Case cases[] = {
      {{}, false, {}},
      {{kOutSurferLayout}, false, kLayout},
      {{kOutSurferGrids}, false, kSurfer},
      {{kOutSurferGrids, kOutSurferAscii, kOutSurferLayout}, false, Join({kSurfer, kLayout})},
      {{kOutArcAscii}, true, ascNoQ},
      {{kOutArcAscii, kOutPlotQxQy}, true, Join({ascNoQ, qAsc})},
      {{kOutArcBinary}, true, fltNoQ},
      {{kOutArcBinary, kOutArcAscii, kOutPlotQxQy}, true, Join({ascNoQ, qAsc, fltNoQ, qFlt})},
  };
  for (const Case& c : cases) {
    // A new folder for each case, or files of the case before would be counted.
    ScratchFolder folder;
    Store s = MakeStore(c.switches);
    // Both writers run in every case, so each must also stay silent when only the other's switches
    // are set.
    ARCOUT(s);
    SRFOUT(s);
    EXPECT_EQ(FilesInFolder(), c.files) << "case " << (&c - cases);
  }
}

TEST(SurferAndEsriOutput, AsciiSwitchChoosesTheSurferForm) {
  for (bool ascii : {false, true}) {
    ScratchFolder folder;
    tovel::Store s = ascii ? MakeStore({tovel::kOutSurferGrids, tovel::kOutSurferAscii}) : MakeStore({tovel::kOutSurferGrids});
    tovel::SRFOUT(s);
    // The first four bytes of a Surfer grid name its form. The file names are the same for both,
    // so only the content can tell them apart.
    for (const std::string& name : kSurfer) EXPECT_EQ(readFile(name).substr(0, 4), ascii ? "DSAA" : "DSBB") << name;
    // The z range of each quantity comes from its statistics.
    if (ascii) {
      std::vector<double> z;
      // In the text form the z range is the fifth line, after the tag, the node counts, the x
      // range and the y range.
      ASSERT_TRUE(tovel::fio::ParseList(readLines("stream.grd")[4], z));
      EXPECT_EQ(z, (std::vector<double>{s.GRIDDATA.GRIDSTATS[5], s.GRIDDATA.GRIDSTATS[6]}));
      ASSERT_TRUE(tovel::fio::ParseList(readLines("leakage.grd")[4], z));
      EXPECT_EQ(z, (std::vector<double>{s.GRIDDATA.GRIDSTATS[3], s.GRIDDATA.GRIDSTATS[4]}));
    } else {
      // In the binary form the tag and two 2-byte counts fill 8 bytes and the x and y ranges four
      // doubles, so the z range starts at 8 + 32 = 40.
      EXPECT_EQ(gridtest::ReadLE<double>(readFile("Qy.grd"), 40), s.GRIDDATA.GRIDSTATS[9]);
      EXPECT_EQ(gridtest::ReadLE<double>(readFile("Qy.grd"), 48), s.GRIDDATA.GRIDSTATS[10]);
    }
  }
}

TEST(SurferAndEsriOutput, QuantityWithoutValuesGivesNoSurferGridButBlankEsriGrids) {
  ScratchFolder folder;
  tovel::Store s = MakeStore({tovel::kOutSurferGrids, tovel::kOutArcAscii});
  tovel::GridData& g = s.GRIDDATA;
  // Sets up what GRID leaves when a model has no area sink: blanks at every node and a minimum
  // above the maximum.
  g.leakage.assign(g.nodes(), tovel::blank);
  g.GRIDSTATS[3] = 1e300;
  g.GRIDSTATS[4] = -1e300;
  testing_support::writeFile("leakage.grd", "an older grid");
  tovel::ARCOUT(s);
  tovel::SRFOUT(s);
  // No grid is written, and the older one must not pass for this run's: it is removed.
  EXPECT_FALSE(std::filesystem::exists("leakage.grd"));
  EXPECT_EQ(readFile("head.grd").substr(0, 4), "DSBB");
  const auto asc = readLines("leakage.asc");
  // Six header lines, then one line for each of the 4 rows of 5 nodes.
  ASSERT_EQ(asc.size(), 6u + 4);
  for (std::size_t l = 6; l < asc.size(); ++l) {
    std::string row;
    for (int i = 0; i < 5; ++i) row += "  0.17014100E+39";
    EXPECT_EQ(asc[l], row);
  }
}

TEST(SurferAndEsriOutput, UnwritableFileDoesNotStopTheOthers) {
  ScratchFolder folder;
  // A folder of that name makes opening head.grd for writing fail, whatever the user's permissions
  // are.
  std::filesystem::create_directory("head.grd");
  tovel::Store s = MakeStore({tovel::kOutSurferGrids});
  tovel::SRFOUT(s);
  EXPECT_TRUE(std::filesystem::is_directory("head.grd"));
  EXPECT_EQ(readFile("leakage.grd").substr(0, 4), "DSBB");
}

}  // namespace
