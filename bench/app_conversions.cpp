// Time of the basemap conversions: a BNA file of 500,000 vertices (in lines of 1,000 vertices)
// converted into the shapefile ConvertedBNA with its table, and a BBM file of as many vertices
// converted into BNA text. Both should take well under 2 s.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "gis/modGraphicsOutputConvert.h"
#include "scratch.h"
#include "state/state.h"

namespace {

namespace fs = std::filesystem;
using namespace korvane;

void WriteBna(const fs::path& path, int lines, int vertices) {
  std::ofstream out(path, std::ios::binary);
  for (int k = 0; k < lines; ++k) {
    out << "\"line " << k << "\",\"\"," << -vertices << '\n';
    for (int i = 0; i < vertices; ++i) out << 1000.5 + i * 0.25 << ',' << 2000.25 + k * 3.5 + (i % 7) << '\n';
  }
}

// Appends v low byte first whatever the machine's byte order: 0x7F01 becomes 01 7F 00 00. The cast
// to unsigned keeps the shifts free of sign extension for negative values.
void Long(std::vector<unsigned char>& bytes, std::int32_t v) {
  for (int b = 0; b < 4; ++b) bytes.push_back(static_cast<unsigned char>(static_cast<std::uint32_t>(v) >> (8 * b)));
}

void WriteBbm(const fs::path& path, int lines, int vertices) {
  std::vector<unsigned char> bytes = {'*', 'B', 'B', 'M'};
  for (int v : {1, 0, 0}) Long(bytes, v);
  bytes.resize(bytes.size() + 240, ' ');
  for (int v : {0, 0, 100, 0, lines, 1, 0, 0, 0, 0}) Long(bytes, v);
  for (int k = 0; k < lines; ++k) {
    for (int v : {0x7F01, 0, 0, 0, vertices, 0, 0, 0, 0}) Long(bytes, v);
    for (int i = 0; i < vertices; ++i) {
      // Coordinates are whole numbers in hundredths: the first x is 100050 for the 1000.5 of the
      // BNA file, and the step of 25 is its 0.25. The largest value, 374681 at the last line, fits
      // easily in 32 bits.
      Long(bytes, 100050 + 25 * i);
      Long(bytes, 200025 + 350 * k + i % 7);
    }
  }
  Long(bytes, 0x7F02);
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
}

// Runs the body once, so a figure includes any first-touch cost of files and memory.
template <class F>
double Seconds(F&& body) {
  const auto start = std::chrono::steady_clock::now();
  body();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main() {
  testing_support::ScratchFolder folder(false);
  const fs::path here = folder.path();
  State st;
  st.workspace.ProgramFolder = here;
  st.workspace.UserDataFolder = here;
  constexpr int kLines = 500;
  constexpr int kVertices = 1000;
  WriteBna(here / "big.bna", kLines, kVertices);
  WriteBbm(here / "big.bbm", kLines, kVertices);
  const double bna = Seconds([&] { modGraphicsOutput::ConvertBNAToShapefile(st, here / "big.bna"); });
  // file_size throws if the shapefile is not in the scratch folder, so a conversion that wrote
  // nothing there ends the program here instead of printing a time.
  std::printf("BNA of %d vertices to shapefile: %.3f s (%.0f ns a vertex), %ju bytes of .shp\n", kLines * kVertices,
              bna, bna * 1e9 / (kLines * kVertices), static_cast<std::uintmax_t>(fs::file_size(here / "ConvertedBNA.shp")));
  const double bbm = Seconds([&] { modGraphicsOutput::ReadBBMFile(st, here / "big.bbm", here / "big2.bna", here / "p.bna"); });
  std::printf("BBM of %d vertices to BNA:       %.3f s (%.0f ns a vertex)\n", kLines * kVertices, bbm,
              bbm * 1e9 / (kLines * kVertices));
  return 0;
}
