// Strict readers of the engine's contour files, as a GIS would take them: Atlas BNA
// polylines named " Level " and their level, and ArcInfo GENERATE lines with an id and the
// level, each line closed by "END" and the file by one more "END". A record that does not
// have the exact layout fails the test.
#pragma once

#include <complex>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

#include "formats/fortio.h"
#include "scratch.h"

namespace contourfiles {

using complex = std::complex<double>;

struct FileLine {
  int id = 0;  // GENERATE only
  double level = 0.0;
  std::vector<complex> points;
};

inline std::optional<double> Field(const std::string& line, std::size_t at, std::size_t width) {
  if (line.size() < at + width) return std::nullopt;
  return tovel::fio::ToDouble(line.substr(at, width));
}

// A point line: two E20.8 fields.
inline complex Point(const std::string& line, const std::string& where) {
  const auto x = Field(line, 0, 20), y = Field(line, 20, 20);
  EXPECT_TRUE(line.size() == 40 && x && y) << where << ": not a point line: '" << line << "'";
  return {x.value_or(0.0), y.value_or(0.0)};
}

inline std::vector<FileLine> ReadBna(const std::filesystem::path& path) {
  std::vector<FileLine> lines;
  const auto text = testing_support::readLines(path);
  for (std::size_t k = 0; k < text.size();) {
    const std::string& header = text[k];
    const std::string where = path.string() + " line " + std::to_string(k + 1);
    const auto level = Field(header, 8, 20);
    const int count = header.size() == 50 ? tovel::fio::ToInt(header.substr(30, 20)).value_or(0) : 0;
    if (!(header.compare(0, 8, "\" Level ") == 0 && header.compare(28, 2, " \"") == 0 && level && count < -1)) {
      ADD_FAILURE() << where << ": not a BNA polyline header: '" << header << "'";
      return lines;
    }
    FileLine line;
    line.level = *level;
    const std::size_t n = static_cast<std::size_t>(-count);
    if (k + 1 + n > text.size()) {
      ADD_FAILURE() << where << ": the file ends inside the record";
      return lines;
    }
    for (std::size_t p = 1; p <= n; ++p) line.points.push_back(Point(text[k + p], where));
    lines.push_back(line);
    k += n + 1;
  }
  return lines;
}

inline std::vector<FileLine> ReadGen(const std::filesystem::path& path) {
  std::vector<FileLine> lines;
  const auto text = testing_support::readLines(path);
  std::size_t k = 0;
  for (; k < text.size() && text[k] != "END"; ++k) {
    const std::string where = path.string() + " line " + std::to_string(k + 1);
    const auto id = text[k].size() == 30 ? tovel::fio::ToInt(text[k].substr(0, 10)) : std::nullopt;
    const auto level = Field(text[k], 10, 20);
    if (!id || !level) {
      ADD_FAILURE() << where << ": not a GENERATE line header: '" << text[k] << "'";
      return lines;
    }
    FileLine line{*id, *level, {}};
    for (++k; k < text.size() && text[k] != "END"; ++k) line.points.push_back(Point(text[k], where));
    EXPECT_LT(k, text.size()) << where << ": a line without its END";
    EXPECT_GE(line.points.size(), 2u) << where;
    lines.push_back(line);
  }
  EXPECT_EQ(k + 1, text.size()) << path << ": one END closes the file, nothing follows";
  return lines;
}

}  // namespace contourfiles
