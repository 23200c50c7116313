// The shapefiles of rivers, wells and thin inhomogeneities: the table rows as stored, byte for
// byte, and the files as GDAL's ogrinfo reads them.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "../../../converter/ogrfixtures.h"
#include "editors/lines/elementshapefiles.h"
#include "lineformfixture.h"
#include "scratch.h"

namespace korvane {
namespace {

using namespace lineforms_test;
using namespace ElementType;
namespace fs = std::filesystem;

// Checks the exported shapefiles in two ways. The wells table is compared byte for byte: DbfRows
// cuts the rows out of the .dbf using the sizes in its header, and Padded builds the fixed-width
// fields expected. The rivers and thin inhomogeneities go through ogrinfo, whose printed text
// lands in a file beside the shapefiles and is searched for the expected values.
std::string FileText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The rows of a dBASE table as stored: each the deletion blank followed by its fields.
std::vector<std::string> DbfRows(const fs::path& file) {
  const std::string bytes = FileText(file);
  // Joins two bytes, low byte first, so 83 followed by 0 reads as 83. The cast through unsigned
  // char keeps bytes above 127 from turning negative and filling the upper bits.
  const auto u16 = [&](std::size_t at) {
    return static_cast<std::size_t>(static_cast<unsigned char>(bytes[at])) |
           static_cast<std::size_t>(static_cast<unsigned char>(bytes[at + 1])) << 8;
  };
  // Only the low two bytes of the record count are read, which suits tables of fewer than 65536
  // rows.
  const std::size_t count = u16(4), header = u16(8), length = u16(10);
  std::vector<std::string> rows;
  for (std::size_t r = 0; r < count; ++r) rows.push_back(bytes.substr(header + r * length, length));
  return rows;
}

// Cuts text that is too long and fills short text with blanks, on the left when right is set: "0"
// at width 8 becomes seven blanks and the digit.
std::string Padded(const std::string& text, std::size_t width, bool right = false) {
  if (text.size() >= width) return text.substr(0, width);
  const std::string blanks(width - text.size(), ' ');
  return right ? blanks + text : text + blanks;
}

struct Shapefiles : LineForms {
  testing_support::ScratchFolder folder{false};
};

TEST_F(Shapefiles, WellsCarryTheSignedDischargeAndTheirFlags) {
  const int a = Digitise(Well, {{100, 200}});
  const int b = Digitise(Well, {{-3, 4.5}});
  // The name is longer than its 40-character field. The row expected below keeps 39 letters and
  // one blank.
  st.model.Wells[a].Name = std::string(45, 'w');
  st.model.Wells[a].Discharge = 100.0;
  st.model.Wells[a].Radius = 0.1;
  st.model.Wells[b].Name = "Injector";
  // Both wells store a discharge of 100. The Inject flag decides the sign in the table: -100.0
  // without it, 100.0 with it.
  st.model.Wells[b].Discharge = 100.0;
  st.model.Wells[b].Inject = true;
  st.model.Wells[b].CaptureZone = true;
  st.model.Wells[b].Radius = 1.234567891;
  ASSERT_TRUE(elementShapefiles::CreateWellShapefile(st, folder.path()));
  const std::vector<std::string> rows = DbfRows(folder.path() / "Wells.dbf");
  ASSERT_EQ(rows.size(), 2u);
  // The radius 0.1 and 1.234567891 in single precision, with at most eight decimals.
  EXPECT_EQ(rows[0], " " + Padded("0", 8, true) + Padded(std::string(39, 'w'), 40) + Padded("-100.0", 16) +
                         Padded("0.1", 16) + "N" + "N");
  EXPECT_EQ(rows[1], " " + Padded("1", 8, true) + Padded("Injector", 40) + Padded("100.0", 16) +
                         Padded("1.23456788", 16) + "Y" + "N");
  EXPECT_TRUE(fs::exists(folder.path() / "Wells.shp"));
  EXPECT_TRUE(fs::exists(folder.path() / "Wells.shx"));
}

TEST_F(Shapefiles, RiversAndThinInhomogeneitiesReadBackByOgrinfo) {
  if (!pellock::testing::HaveCommand("ogrinfo")) GTEST_SKIP() << "ogrinfo is not installed";
  const int river = Digitise(River, {{0, 0}, {10, 5}, {20, 0}});
  st.model.Rivers[river].Name = "Creek";
  st.model.Rivers[river].Kind = RiverKind::SurfaceDrain;
  st.model.Rivers[river].BedConductivity = 1.234567891;
  const int thin = Digitise(ThinInhom, {{1, 3}, {2, 4}});
  st.model.ThinInhoms[thin].Conductivity = 1.234567891;
  st.model.ThinInhoms[thin].Thickness = 0.5;
  // The second element gives the row with KRVN_ID 1, since the numbering starts at 0.
  Digitise(ThinInhom, {{5, 5}, {6, 6}});
  ASSERT_TRUE(elementShapefiles::CreateRiverShapeFile(st, folder.path()));
  ASSERT_TRUE(elementShapefiles::CreateThinInhomShapeFile(st, folder.path()));
  const auto run = [&](const std::string& name) {
    const fs::path text = folder.path() / (name + ".txt");
    // Error output joins the same file, so a failed read shows its reason in the test message.
    const std::string command = "ogrinfo -al " + pellock::testing::Quoted((folder.path() / (name + ".shp")).string()) +
                                " > " + pellock::testing::Quoted(text.string()) + " 2>&1";
    // An ASSERT cannot stand here, because it needs a function returning void and this lambda
    // returns the text.
    EXPECT_EQ(std::system(command.c_str()), 0);
    return FileText(text);
  };
  const std::string rivers = run("Rivers");
  EXPECT_NE(rivers.find("Type (String) = Surface_Drain"), std::string::npos) << rivers;
  EXPECT_NE(rivers.find("NumVertex (Integer) = 3"), std::string::npos) << rivers;
  EXPECT_NE(rivers.find("K (Real) = 1.23456788"), std::string::npos) << rivers;
  EXPECT_NE(rivers.find("LINESTRING (0 0,10 5,20 0)"), std::string::npos) << rivers;
  const std::string thins = run("ThinInhomogeneities");
  EXPECT_NE(thins.find("Feature Count: 2"), std::string::npos) << thins;
  EXPECT_NE(thins.find("KRVN_ID (Integer) = 1"), std::string::npos) << thins;
  // The record's Thickness of 0.5 is written to the column named Width.
  EXPECT_NE(thins.find("Width (Real) = 0.5"), std::string::npos) << thins;
  EXPECT_NE(thins.find("LINESTRING (1 3,2 4)"), std::string::npos) << thins;
}

}  // namespace
}  // namespace korvane
