// Shapefiles made by GDAL's ogr2ogr from hand-written GeoJSON or CSV, and the coordinates
// that ogrinfo reports for them: the field's reference writer and reader.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace pellock::testing {

// A path quoted for the shell.
inline std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

inline bool HaveCommand(const std::string& name) {
  return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

// Writes source (a .geojson or .csv name) with its text in folder and turns it into
// folder/name.shp with ogr2ogr and the options; the main file's path.
inline std::filesystem::path Ogr2Ogr(const std::filesystem::path& folder, const std::string& name,
                                     const std::string& source, const std::string& text,
                                     const std::string& options = "") {
  std::ofstream(folder / source, std::ios::binary) << text;
  const std::filesystem::path shp = folder / (name + ".shp");
  const std::string command = "ogr2ogr -f 'ESRI Shapefile' " + Quoted(shp.string()) + " " +
                              Quoted((folder / source).string()) + " " + options + " 2>&1";
  if (std::system(command.c_str()) != 0) return {};
  return shp;
}

// The x, y pairs of every geometry that `ogrinfo -al` lists, in its order.
inline std::vector<std::pair<double, double>> OgrCoordinates(const std::filesystem::path& shp) {
  const std::filesystem::path listing = shp.parent_path() / (shp.stem().string() + ".ogrinfo");
  const std::string command = "ogrinfo -al " + Quoted(shp.string()) + " > " + Quoted(listing.string()) + " 2>&1";
  std::vector<std::pair<double, double>> xy;
  if (std::system(command.c_str()) != 0) return xy;
  std::ifstream in(listing);
  std::string line;
  while (std::getline(in, line)) {
    const std::size_t first = line.find_first_not_of(' ');
    if (first == std::string::npos || first == 0) continue;
    const std::string word = line.substr(first, line.find(' ', first) - first);
    if (word != "POINT" && word != "LINESTRING" && word != "POLYGON" && word != "MULTIPOINT" &&
        word != "MULTILINESTRING" && word != "MULTIPOLYGON") {
      continue;
    }
    std::string numbers = line.substr(line.find('('));
    for (char& c : numbers) {
      if (c == '(' || c == ')' || c == ',') c = ' ';
    }
    std::istringstream values(numbers);
    double x = 0.0, y = 0.0;
    while (values >> x >> y) xy.emplace_back(x, y);
  }
  return xy;
}

// One geometry that `ogrinfo -al` lists: its kind word and its parts (each innermost
// parenthesised list of vertices: a line, a ring or a point), in order.
struct OgrGeometry {
  std::string kind;
  std::vector<std::vector<std::pair<double, double>>> parts;
};

// Every geometry that `ogrinfo -al` lists for the file, in its order.
inline std::vector<OgrGeometry> OgrGeometries(const std::filesystem::path& file) {
  const std::filesystem::path listing = file.parent_path() / (file.filename().string() + ".ogrinfo");
  const std::string command = "ogrinfo -al " + Quoted(file.string()) + " > " + Quoted(listing.string()) + " 2>&1";
  std::vector<OgrGeometry> geometries;
  if (std::system(command.c_str()) != 0) return geometries;
  std::ifstream in(listing);
  std::string line;
  while (std::getline(in, line)) {
    const std::size_t first = line.find_first_not_of(' ');
    const std::size_t open = line.find('(');
    if (first == std::string::npos || first == 0 || open == std::string::npos) continue;
    const std::string word = line.substr(first, line.find(' ', first) - first);
    if (word.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ") != std::string::npos) continue;
    OgrGeometry geometry{word, {}};
    for (std::size_t at = open; (at = line.find('(', at)) != std::string::npos;) {
      const std::size_t start = at + 1;
      if (start < line.size() && line[start] == '(') {
        at = start;
        continue;
      }
      const std::size_t end = line.find(')', start);
      std::string numbers = line.substr(start, end - start);
      for (char& c : numbers) {
        if (c == ',') c = ' ';
      }
      std::istringstream values(numbers);
      std::vector<std::pair<double, double>> part;
      double x = 0.0, y = 0.0;
      while (values >> x >> y) part.emplace_back(x, y);
      geometry.parts.push_back(std::move(part));
      at = end;
    }
    geometries.push_back(std::move(geometry));
  }
  return geometries;
}

}  // namespace pellock::testing
