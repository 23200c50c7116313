// Picture sizes read from the files' headers, as the program's picture loader gives them:
// the IHDR chunk of a PNG file; any other file is no picture.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/images.h"

namespace korvane::testing_fakes {

class HeaderImages : public platform::Images {
 public:
  bool PixelSize(const std::filesystem::path& image, int& width, int& height) override {
    std::ifstream in(image, std::ios::binary);
    unsigned char header[24] = {};
    if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return false;
    if (header[1] != 'P' || header[2] != 'N' || header[3] != 'G') return false;
    const auto big = [&](int at) {
      return static_cast<int>((std::uint32_t{header[at]} << 24) | (std::uint32_t{header[at + 1]} << 16) |
                              (std::uint32_t{header[at + 2]} << 8) | std::uint32_t{header[at + 3]});
    };
    width = big(16);
    height = big(20);
    return width > 0 && height > 0;
  }
};

// A PNG picture of width x height pixels made by gdal_translate from an ESRI ASCII grid with its
// lower-left corner at (x, y) and square cells; with worldFile GDAL writes its world file
// beside it (".wld"). False when GDAL is not there or fails.
inline bool MakePng(const std::filesystem::path& png, int width, int height, double x, double y, double cell,
                    bool worldFile) {
  const std::filesystem::path grid = png.parent_path() / (png.stem().string() + "-source.asc");
  {
    std::ofstream out(grid, std::ios::binary);
    out << "ncols " << width << "\nnrows " << height << "\nxllcorner " << x << "\nyllcorner " << y
        << "\ncellsize " << cell << "\n";
    for (int j = 0; j < height; ++j) {
      for (int i = 0; i < width; ++i) out << ((i * 7 + j * 13) % 256) << (i + 1 < width ? " " : "\n");
    }
  }
  const std::string command = "gdal_translate -q -of PNG -ot Byte " +
                              std::string(worldFile ? "-co WORLDFILE=YES " : "") + "'" + grid.string() + "' '" +
                              png.string() + "' >/dev/null 2>&1";
  const bool made = std::system(command.c_str()) == 0;
  std::filesystem::remove(grid);
  std::error_code ec;
  std::filesystem::remove(png.string() + ".aux.xml", ec);
  return made && std::filesystem::exists(png);
}

inline bool HaveGdal() { return std::system("command -v gdal_translate >/dev/null 2>&1 && command -v gdalinfo >/dev/null 2>&1") == 0; }

}  // namespace korvane::testing_fakes
