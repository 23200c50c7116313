// The Lakes, Inhomogeneities and Recharge_Leakage shapefiles: the table's header and field
// descriptors byte for byte, and what GDAL's ogrinfo reads back from the three files.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "../../../converter/ogrfixtures.h"
#include "editors/areas/areashapefiles.h"
#include "model/modelstore.h"
#include "scratch.h"
#include "teststate.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;
using pellock::testing::HaveCommand;
using pellock::testing::Quoted;

// Puts records into a test state, has the code under test write them as shapefiles into a scratch
// folder, and checks the result in two independent ways. The raw bytes are read back and compared
// with a table header and field descriptors built here from an expected field list. The same files
// then go through ogrinfo, whose text listing is parsed into features. The byte checks come first
// in each test, so they still run where ogrinfo is absent and the rest is skipped.
std::vector<unsigned char> Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The dBASE III field descriptors as the format lays them out: the name in 11 bytes padded with
// zeros, the type, four reserved bytes, width and decimals, fourteen reserved bytes.
struct Descriptor {
  const char* name;
  char type;
  int width, decimals;
};
// Each field gives 11 + 1 + 4 + 1 + 1 + 14 = 32 bytes, the size ExpectTable counts on. The resize
// pads a short name with zeros but would cut one longer than 11; the names used here have at most
// 10 characters, so a closing zero remains.
std::vector<unsigned char> DescriptorBytes(const std::vector<Descriptor>& fields) {
  std::vector<unsigned char> out;
  for (const Descriptor& f : fields) {
    std::string name(f.name);
    name.resize(11, '\0');
    out.insert(out.end(), name.begin(), name.end());
    out.push_back(static_cast<unsigned char>(f.type));
    out.insert(out.end(), 4, 0);
    out.push_back(static_cast<unsigned char>(f.width));
    out.push_back(static_cast<unsigned char>(f.decimals));
    out.insert(out.end(), 14, 0);
  }
  return out;
}

// Low byte first. The ten lake fields give a header length of 32 + 320 + 1 = 353, stored as 0x61
// 0x01 and read as 97 + 256. The caller must make sure that both bytes exist.
int U16(const std::vector<unsigned char>& b, std::size_t at) { return b[at] | (b[at + 1] << 8); }
long U32(const std::vector<unsigned char>& b, std::size_t at) {
  return static_cast<long>(b[at]) | (static_cast<long>(b[at + 1]) << 8) |
         (static_cast<long>(b[at + 2]) << 16) | (static_cast<long>(b[at + 3]) << 24);
}

// Checks the table's header and descriptors: version 3, the record count, header and record
// lengths, the descriptors, the descriptor end mark.
void ExpectTable(const fs::path& dbf, long records, const std::vector<Descriptor>& fields) {
  const std::vector<unsigned char> b = Bytes(dbf);
  // Guards the fixed offsets read below: 32 header bytes, 32 for each field and the end mark. A
  // file that could not be opened reads as empty and stops here. The assertion leaves only this
  // function, so the calling test goes on.
  ASSERT_GE(b.size(), 33u + 32u * fields.size()) << dbf;
  EXPECT_EQ(b[0], 0x03);
  EXPECT_EQ(U32(b, 4), records);
  EXPECT_EQ(U16(b, 8), static_cast<int>(32 + 32 * fields.size() + 1));
  // Starts at 1 for the deletion flag that precedes the fields of every dBASE record; the lake
  // table comes to 178.
  int recordLength = 1;
  for (const Descriptor& f : fields) recordLength += f.width;
  EXPECT_EQ(U16(b, 10), recordLength);
  const std::vector<unsigned char> expected = DescriptorBytes(fields);
  EXPECT_EQ(std::vector<unsigned char>(b.begin() + 32, b.begin() + 32 + static_cast<long>(expected.size())),
            expected);
  EXPECT_EQ(b[32 + expected.size()], 0x0D);
  // A lower bound, since a dBASE file may carry an end-of-file byte after its last record. Four
  // lakes need 353 + 4 x 178 = 1065 bytes.
  EXPECT_GE(b.size(), 32 + expected.size() + 1 + static_cast<std::size_t>(records * recordLength));
}

const std::vector<Descriptor> kLakeFields = {
    {"KRVN_ID", 'N', 8, 0},    {"Name", 'C', 40, 0},  {"Type", 'C', 40, 0},
    {"Elevation", 'N', 16, 8}, {"Depth", 'N', 16, 8}, {"Extraction", 'N', 16, 8},
    {"K_bed", 'N', 16, 8},     {"Thick_bed", 'N', 16, 8}, {"Precision", 'N', 8, 0},
    {"Disabled", 'L', 1, 0}};

// A square from (x0, 0), clockwise as shapefiles want outer rings. The first corner is repeated to
// close it, and nNodes counts that repeat, hence 5 for four corners.
PolygonRecord Ring(double x0, double side) {
  PolygonRecord r;
  r.x = {x0, x0, x0 + side, x0 + side, x0};
  r.y = {0, side, side, 0, 0};
  r.nNodes = 5;
  return r;
}

// The features ogrinfo lists: their fields by name and their geometry.
struct Feature {
  std::map<std::string, std::string> fields;
  std::string geometry;
};
// The listing goes into a text file beside the shapefile, Lakes.txt for Lakes.shp, with error
// output included. A failing command gives an empty list, so callers assert the count before
// indexing.
std::vector<Feature> Features(const fs::path& shp) {
  const fs::path text = shp.parent_path() / (shp.stem().string() + ".txt");
  const std::string command = "ogrinfo -al " + Quoted(shp.string()) + " > " + Quoted(text.string()) + " 2>&1";
  std::vector<Feature> features;
  if (std::system(command.c_str()) != 0) return features;
  std::ifstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("OGRFeature(", 0) == 0) {
      features.emplace_back();
      continue;
    }
    const std::size_t start = line.find_first_not_of(' ');
    // Until the first feature has begun, the lines describe the layer and are dropped; without
    // this test back() would be called on an empty vector.
    if (features.empty() || start == std::string::npos) continue;
    line = line.substr(start);
    const std::size_t equals = line.find(" = ");
    if (line.rfind("POLYGON", 0) == 0) {
      features.back().geometry = line;
    } else if (equals != std::string::npos && line.find(" (") < equals) {
      // A line such as "K (Real) = 5.00000000" gives the key "K" and the value "5.00000000": the
      // name ends before the bracketed type, the value starts three characters past the equals
      // sign's leading space.
      features.back().fields[line.substr(0, line.find(" ("))] = line.substr(equals + 3);
    }
  }
  return features;
}

class AreaShapefilesTest : public ::testing::Test {
 protected:
  // The test framework builds a new fixture for each test, so records added in one do not reach
  // the next.
  doubles::TestState t;
  testing_support::ScratchFolder folder;
};

TEST_F(AreaShapefilesTest, NoLakesGiveTheHeadersAndNoRecord) {
  ASSERT_TRUE(CreateLakeShapefile(t.st, folder.path()));
  const std::vector<unsigned char> shp = Bytes(folder.path() / "Lakes.shp");
  // 100 bytes is the fixed header of both the .shp and the .shx, so neither holds a record.
  ASSERT_EQ(shp.size(), 100u);
  EXPECT_EQ(U32(shp, 32), 5) << "polygon shapes";
  EXPECT_EQ(Bytes(folder.path() / "Lakes.shx").size(), 100u);
  ExpectTable(folder.path() / "Lakes.dbf", 0, kLakeFields);
}

TEST_F(AreaShapefilesTest, LakesWithTheirKindsReadBackByOgrinfo) {
  // The first three kinds have a type name; 9 stands for a value outside them, whose type is
  // expected to stay blank.
  const int kinds[] = {0, 1, 2, 9};
  for (int k = 0; k < 4; ++k) {
    LakeRecord& r = t.st.model.Lakes[t.st.model.Lakes.Append()];
    r.Name = "Lake " + std::to_string(k);
    r.Outline = Ring(20.0 * k, 10);
    r.Kind = kinds[k];
    r.Head = 10.1;  // stored in single precision
    r.Depth = 2;
    r.Extraction = -150;
    r.BedConductivity = 0.5;
    r.BedThickness = 1;
    r.Precision = k;
    r.Disabled = k == 3;
  }
  ASSERT_TRUE(CreateLakeShapefile(t.st, folder.path()));
  ExpectTable(folder.path() / "Lakes.dbf", 4, kLakeFields);
  if (!HaveCommand("ogrinfo")) GTEST_SKIP() << "ogrinfo is not installed";
  const std::vector<Feature> features = Features(folder.path() / "Lakes.shp");
  ASSERT_EQ(features.size(), 4u);
  const char* types[] = {"Head-Specified", "Extraction-Specified", "Resistance-Specified", nullptr};
  for (std::size_t k = 0; k < 4; ++k) {
    const auto& f = features[k].fields;
    EXPECT_EQ(f.at("KRVN_ID"), std::to_string(k));
    EXPECT_EQ(f.at("Name"), "Lake " + std::to_string(k));
    if (types[k] != nullptr) {
      EXPECT_EQ(f.at("Type"), types[k]);
    } else {
      // A blank text may be left out of the listing, printed empty or printed as (null). The count
      // is tested first because at() throws on a missing key.
      EXPECT_TRUE(f.count("Type") == 0 || f.at("Type").empty() || f.at("Type") == "(null)") << f.at("Type");
    }
    // 10.1 in single precision is 10.100000381..., of which eight decimals are kept.
    EXPECT_NEAR(std::stod(f.at("Elevation")), 10.10000038, 1e-10);
    // -150 and 0.5 are exact in binary, so these need no rounding tolerance, unlike the elevation.
    EXPECT_DOUBLE_EQ(std::stod(f.at("Extraction")), -150.0);
    EXPECT_DOUBLE_EQ(std::stod(f.at("K_bed")), 0.5);
    EXPECT_EQ(f.at("Precision"), std::to_string(k));
    EXPECT_EQ(f.at("Disabled"), k == 3 ? "Y" : "N");
  }
  EXPECT_EQ(features[1].geometry, "POLYGON ((20 0,20 10,30 10,30 0,20 0))");
}

TEST_F(AreaShapefilesTest, InhomogeneitiesAndZonesWithTheEngineSign) {
  for (int k = 0; k < 2; ++k) {
    PolyInhomRecord& r = t.st.model.PolyInhoms[t.st.model.PolyInhoms.Append()];
    r.Name = "Inhom " + std::to_string(k);
    r.Polygon = Ring(20.0 * k, 10);
    r.Conductivity = 2.5 * (k + 1);
    AreaSinkRecord& z = t.st.model.AreaSinks[t.st.model.AreaSinks.Append()];
    z.Name = k == 0 ? "Recharge" : "Leakage";
    z.Polygon = Ring(20.0 * k, 10);
    // Both zones get the same positive rate, so the opposite signs expected below can come only
    // from IsRecharge.
    z.Rate = 0.002;
    z.IsRecharge = k == 0;
  }
  ASSERT_TRUE(CreateInhomShapefile(t.st, folder.path()));
  ASSERT_TRUE(CreateAreaSinkShapefile(t.st, folder.path()));
  ExpectTable(folder.path() / "Inhomogeneities.dbf", 2,
              {{"KRVN_ID", 'N', 8, 0}, {"Name", 'C', 40, 0}, {"K", 'N', 16, 8},
               {"Precision", 'N', 8, 0}, {"Disabled", 'L', 1, 0}});
  ExpectTable(folder.path() / "Recharge_Leakage.dbf", 2,
              {{"KRVN_ID", 'N', 8, 0}, {"Name", 'C', 40, 0}, {"Recharge", 'N', 16, 8},
               {"Precision", 'N', 8, 0}, {"Disabled", 'L', 1, 0}});
  if (!HaveCommand("ogrinfo")) GTEST_SKIP() << "ogrinfo is not installed";
  const std::vector<Feature> inhoms = Features(folder.path() / "Inhomogeneities.shp");
  ASSERT_EQ(inhoms.size(), 2u);
  EXPECT_DOUBLE_EQ(std::stod(inhoms[1].fields.at("K")), 5.0);
  EXPECT_EQ(inhoms[0].geometry, "POLYGON ((0 0,0 10,10 10,10 0,0 0))");
  const std::vector<Feature> zones = Features(folder.path() / "Recharge_Leakage.shp");
  ASSERT_EQ(zones.size(), 2u);
  // Recharge enters the aquifer: negative for the engine; leakage leaves it: positive.
  EXPECT_NEAR(std::stod(zones[0].fields.at("Recharge")), -0.002, 1e-9);
  EXPECT_NEAR(std::stod(zones[1].fields.at("Recharge")), 0.002, 1e-9);
}

}  // namespace
}  // namespace korvane
