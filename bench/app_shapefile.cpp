// Time of writing an element group as a shapefile: 10^4 rivers of 100 nodes each with a table
// of nine columns (the rivers' columns), through the group writer, against writing the same
// bytes of the three files in one stream each. The group writer should take at most three
// times as long.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "gis/modShapefile.h"
#include "scratch.h"
#include "state/state.h"

namespace {

namespace fs = std::filesystem;
using namespace korvane;
using namespace korvane::modShapefile;

// Runs the body once, with no repeats and no best of several, so first-use costs such as creating
// the files are part of the figure. The steady clock keeps a change of the system time out of it.
template <class F>
double Seconds(F&& body) {
  const auto start = std::chrono::steady_clock::now();
  body();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Reads in binary, so the string holds the exact bytes and its size is the file's size. A file
// that cannot be opened gives an empty string, not an error.
std::string Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

int main() {
  testing_support::ScratchFolder folder(false);
  const fs::path here = folder.path();
  State st;
  constexpr int kRivers = 10000;
  constexpr int kNodes = 100;
  std::vector<PolylineRecord> rivers(kRivers);
  std::vector<DbfRow> rows(kRivers);
  for (int r = 0; r < kRivers; ++r) {
    PolylineRecord& line = rivers[static_cast<std::size_t>(r)];
    line.nNodes = kNodes;
    for (int i = 0; i < kNodes; ++i) {
      // Each river starts 3.25 further along x and 0.125 lower in y than the one before, and its y
      // climbs in a sawtooth of seven nodes. For r = 2 and i = 3 the node is (1008.5, 2004.5).
      line.x.push_back(1000.5 + r * 3.25 + i * 0.5);
      line.y.push_back(2000.25 + (i % 7) * 1.5 - r * 0.125);
    }
    // The nine values must stand in the order of the nine fields below; whole numbers are passed
    // as doubles too. The id counts from 0 and the name from 1, so r = 0 gives "River #1".
    rows[static_cast<std::size_t>(r)] = {static_cast<double>(r), "River #" + std::to_string(r + 1),
                                         std::string("Head-Specified"), static_cast<double>(kNodes), 1.0, 10.5, 0.25,
                                         3.0, false};
  }
  const std::vector<DbfField> fields = {
      DbfField::OfKind("KRVN_ID", kDbfInteger),   DbfField::OfKind("Name", kDbfText),
      DbfField::OfKind("Type", kDbfText),         DbfField::OfKind("NumVertex", kDbfInteger),
      DbfField::OfKind("Thickness", kDbfNumber8), DbfField::OfKind("Width", kDbfNumber8),
      DbfField::OfKind("K", kDbfNumber8),         DbfField::OfKind("Precision", kDbfInteger),
      DbfField::OfKind("Disabled", kDbfLogical)};
  const double group = Seconds([&] { WriteShapeGroup(st, here / "Rivers", rivers, fields, rows); });
  std::vector<std::string> files;
  for (const char* extension : {".shp", ".shx", ".dbf"}) files.push_back(Bytes(here / (std::string("Rivers") + extension)));
  // The bytes were read back before this clock starts, so only opening, writing and closing are
  // timed. Each stream closes at the end of its pass through the loop, which keeps its final flush
  // inside the measurement.
  const double plain = Seconds([&] {
    int k = 0;
    for (const char* extension : {".shp", ".shx", ".dbf"}) {
      std::ofstream out(here / (std::string("Plain") + extension), std::ios::binary);
      const std::string& bytes = files[static_cast<std::size_t>(k++)];
      out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
  });
  std::printf("%d rivers of %d nodes with their table: %.3f s; the same %zu + %zu + %zu bytes in one stream each: "
              "%.3f s; ratio %.2f\n",
              kRivers, kNodes, group, files[0].size(), files[1].size(), files[2].size(), plain, group / plain);
  return 0;
}
