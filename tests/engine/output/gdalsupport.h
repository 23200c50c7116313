// What GDAL makes of a grid file: its driver, size, georeference, nodata value and the value
// at a point, read from the output of gdalinfo and gdallocationinfo.
#pragma once

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <regex>
#include <string>

namespace gdalsupport {

inline bool HaveGdal() { return std::system("command -v gdalinfo >/dev/null 2>&1 && command -v gdallocationinfo >/dev/null 2>&1") == 0; }

inline std::string Run(const std::string& command) {
  std::string out;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return out;
  char buffer[4096];
  while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
  pclose(pipe);
  return out;
}

struct Georeference {
  int width = 0, height = 0;
  double originX = 0, originY = 0, pixelX = 0, pixelY = 0;
  std::string driver;
  bool nodataBlank = false;
};

inline Georeference Info(const std::string& file) {
  const std::string text = Run("gdalinfo '" + file + "'");
  Georeference g;
  std::smatch m;
  const std::string num = "([-+0-9.eE]+)";
  if (std::regex_search(text, m, std::regex("Driver: ([^/\\n]+)"))) g.driver = m[1];
  if (std::regex_search(text, m, std::regex("Size is (\\d+), (\\d+)"))) {
    g.width = std::stoi(m[1]);
    g.height = std::stoi(m[2]);
  }
  if (std::regex_search(text, m, std::regex("Origin = \\(" + num + "," + num + "\\)"))) {
    g.originX = std::stod(m[1]);
    g.originY = std::stod(m[2]);
  }
  if (std::regex_search(text, m, std::regex("Pixel Size = \\(" + num + "," + num + "\\)"))) {
    g.pixelX = std::stod(m[1]);
    g.pixelY = std::stod(m[2]);
  }
  if (std::regex_search(text, m, std::regex("NoData Value=" + num))) g.nodataBlank = std::abs(std::stod(m[1]) / 1.70141e38 - 1.0) < 1e-6;
  EXPECT_GT(g.width, 0) << text;
  return g;
}

// The value GDAL reads at the georeferenced point (x, y).
inline double ValueAt(const std::string& file, double x, double y) {
  const std::string out = Run("gdallocationinfo -valonly -geoloc '" + file + "' " + std::to_string(x) + " " + std::to_string(y));
  return std::stod(out);
}

}  // namespace gdalsupport
