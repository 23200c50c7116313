/*
 * Posts values from result tables on the map as symbols graded by size and colour, with a legend,
 * and draws transect profiles. The post plots each describe their table in a PostTable; Post reads
 * it into a series and PlotXYChart draws the symbols and then the legend. Symbols and legend share
 * the same colour and size functions, so the legend matches the map as long as both go through
 * them. The legend count in the view state moves each new legend one box to the right. The
 * transect plot reads its own file and draws lines directly.
 */
#include "drawing/modGraphicsOutputPosts.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include "common/messages.h"
#include "common/modCreateInputNumbers.h"
#include "common/modFileManagement.h"
#include "common/modGraphicsOutput.h"
#include "formats/bytemark.h"
#include "geometry/modGeometryPoint.h"
#include "geometry/modGeometryPolygon.h"
#include "model/frmUnitsCalculator.h"
#include "platform/picture.h"
#include "platform/vbruntime.h"

namespace korvane::modGraphicsOutput {

namespace {

constexpr int kPostSymbol = 11;
constexpr double kTwipsPerPixel = 15.0;
constexpr Colour kLegendOutline = 0xD200D2;

std::filesystem::path InModelFolder(const ModelState& st, const char* name) {
  return st.workspace.ModelDirectory / name;
}

// Compares the last three characters exactly, so only lower case counts and no dot is needed.
bool EndsInCsv(const std::string& path) { return path.size() >= 3 && path.compare(path.size() - 3, 3, "csv") == 0; }

// The column is a zero-based word index: 4 means the fifth word of a row.
struct PostTable {
  const char* file;
  int column;
  const char* title;
  int unitsKind;
  Colour positive;
  Colour negative;
};

// The title is passed apart from the table because the transient plot builds its caption at run
// time.
void Post(ModelState& st, const PostTable& table, const std::string& title) {
  XYZSeriesRecord series;
  const bool read = ReadXYZFile(st, InModelFolder(st, table.file), title, series, table.unitsKind, table.column);
  series.positiveColour = table.positive;
  series.negativeColour = table.negative;
  series.gradeColours = series.gradeSizes = series.signedValues = true;
  series.logScale = false;
  // A table that failed or gave no row has nothing to post and no range for a legend.
  if (!read || series.count == 0) return;
  PlotXYChart(st, series);
}

}  // namespace

Colour SelectionWindowColor(const ModelState& st) { return st.colours.ScreenColor == kWhite ? kBlack : kWhite; }

// The series is emptied before the file is looked for. A bad row part way down returns false with
// the earlier rows still in the series and loaded false, so callers must test the result and not
// the count.
bool ReadXYZFile(const ModelState& st, const std::filesystem::path& path, const std::string& title,
                 XYZSeriesRecord& series, int unitsKind, int column) {
  const std::string name = path.string();
  const char separator = EndsInCsv(name) ? ',' : ' ';
  series.count = 0;
  series.x.clear();
  series.y.clear();
  series.z.clear();
  // The range starts inverted so that the first value sets both ends. A file with only a header
  // returns true with count 0 and this inverted range.
  series.zMin = 1e38;
  series.zMax = -1e38;
  series.loaded = false;
  if (!modFileManagement::FileExists(path)) {
    MsgBox(st, name + " does not exist");
    return false;
  }
  const std::filesystem::path resolved = modFileManagement::ResolveFileName(path);
  std::ifstream in(resolved, std::ios::binary);
  tovel::SkipByteOrderMark(in);
  std::string line;
  std::vector<std::string> words;
  const auto next = [&] {
    if (!std::getline(in, line)) return false;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
  };
  if (!in || !next()) {
    MsgBox(st, name + " is empty");
    return false;
  }
  const auto wrongFormat = [&] {
    MsgBox(st, name + " not in correct format");
    return false;
  };
  const int header = modFileManagement::TokenizeLine(line, separator, words);
  // The header's words are not used, only counted: column 4 needs at least five of them.
  if (header < column + 1 || header < 3) return wrongFormat();
  // Every row is kept, however many there are.
  while (next()) {
    const int n = modFileManagement::TokenizeLine(line, separator, words);
    if (n < 3) return wrongFormat();
    // A row that has its coordinates but stops short of the wanted column is skipped, whereas one
    // with fewer than three words ends the read. For column 6, five words are skipped and two are
    // an error.
    if (n < column + 1) continue;
    const double z = modCreateInput::TextToNum(words[static_cast<std::size_t>(column)]);
    series.x.push_back(modCreateInput::TextToNum(words[0]));
    series.y.push_back(modCreateInput::TextToNum(words[1]));
    series.z.push_back(z);
    ++series.count;
    series.zMax = std::max(series.zMax, z);
    series.zMin = std::min(series.zMin, z);
  }
  series.title = title;
  series.unitsKind = unitsKind;
  series.loaded = true;
  return true;
}

// A series with a single value takes the positive colour even when that value is negative;
// otherwise zero counts as positive.
Colour ChartSymbolColor(const XYZSeriesRecord& series, double z) {
  if (series.zMax == series.zMin) return series.positiveColour;
  return z >= 0.0 ? series.positiveColour : series.negativeColour;
}

double ChartSymbolSize(const ModelState& st, const XYZSeriesRecord& series, double z) {
  const double m = st.view.SymbolSize;
  const double zMin = series.zMin;
  const double zMax = series.zMax;
  // A flat range gets a fixed size, which also keeps the divisions below from dividing by zero.
  if (zMax == zMin) return 2.0 * m;
  // With mixed signs the size follows the distance from zero: for a range of -2 to 4, -2 gives
  // 2.316 m and 4 gives 3.966 m.
  if (zMin * zMax < 0.0) return std::abs(z) * 3.3 * m / std::max(std::abs(zMin), std::abs(zMax)) + 0.666 * m;
  // With one sign the size runs from 0.666 m to 3.966 m across the range, and for values at or
  // below zero the lowest is the largest.
  if (zMax > 0.0) return (z - zMin) * 3.3 * m / std::abs(zMax - zMin) + 0.666 * m;
  return (zMax - z) * 3.3 * m / std::abs(zMax - zMin) + 0.666 * m;
}

void PlotXYSymbols(const ModelState& st, const XYZSeriesRecord& series) {
  for (int i = 0; i < series.count; ++i) {
    const std::size_t k = static_cast<std::size_t>(i);
    const double z = series.z[k];
    // The factor 0.8 is repeated in DrawChartLegend and must stay equal there, or the legend shows
    // other sizes than the map.
    modGeometry::PlotPointSymbol(st, {series.x[k], series.y[k]}, ChartSymbolColor(series, z), kPostSymbol,
                                 std::abs(0.8 * ChartSymbolSize(st, series, z)), false, false);
  }
}

void PlotXYChart(ModelState& st, const XYZSeriesRecord& series) {
  // Symbols go first so that the legend lies over those in its corner.
  PlotXYSymbols(st, series);
  DrawChartLegend(st, series);
  RefreshOutputTarget(st);
}

void DrawChartLegend(ModelState& st, const XYZSeriesRecord& series) {
  const platform::Picture* picture = st.graphics.targets[1];
  // A picture without pixels would make the scale factors below divide by zero.
  if (picture == nullptr || picture->PixelWidth() <= 0 || picture->PixelHeight() <= 0) return;
  const platform::PictureScale s = picture->Scale();
  // World units per twip, so the box keeps its size on screen at any zoom: 1900 twips are about
  // 127 pixels. A width of 1000 units over 500 pixels makes the box about 253 units wide.
  const double perTwipX = s.width / (picture->PixelWidth() * kTwipsPerPixel);
  const double perTwipY = s.height / (picture->PixelHeight() * kTwipsPerPixel);
  // Boxes stand side by side from the left edge; with two legends already drawn the next starts
  // 3800 twips in.
  const double left = s.left + st.view.LegendCount * 1900.0 * perTwipX;
  const double right = left + 1900.0 * perTwipX;
  const double top = s.top;
  const double bottom = top + 2800.0 * perTwipY;
  PolygonRecord box;
  box.x = {left, right, right, left, left};
  box.y = {top, top, bottom, bottom, top};
  box.nNodes = 5;
  modGeometry::PlotPolygon(st, box, st.colours.ScreenColor, -1, true, false, false, false);
  modGeometry::PlotPolygon(st, box, kLegendOutline, -1, false, false, false, false);
  const Colour text = st.colours.ScreenColor == kBlack ? kWhite : kBlack;
  const double centre = (left + right) / 2.0;
  DrawText(st, static_cast<float>(centre), static_cast<float>(0.95 * top + 0.05 * bottom), "Legend", 8, text, kCentred);
  DrawText(st, static_cast<float>(centre), static_cast<float>(0.85 * top + 0.15 * bottom), series.title, 8, text,
           kCentred);
  // The entries fill the box from 25 to 88.75 percent of the way down, below the two heading
  // lines.
  const double entryTop = 0.75 * top + 0.25 * bottom;
  const double entryBottom = 0.15 * entryTop + 0.85 * bottom;
  const std::string units = frmUnitsCalculator::UnitsCaption(st, series.unitsKind, false);
  for (int k = 0; k <= 7; ++k) {
    const double f = k / 7.0;
    const double y = (1.0 - f) * entryBottom + f * entryTop;
    // Eight even steps, the minimum at the bottom and the maximum at the top; a range of 0 to 7
    // lists the whole numbers.
    const double value = series.zMin + f * (series.zMax - series.zMin);
    modGeometry::PlotPointSymbol(st, {0.85 * left + 0.15 * right, y}, ChartSymbolColor(series, value), kPostSymbol,
                                 std::abs(0.8 * ChartSymbolSize(st, series, value)), false, false);
    DrawText(st, static_cast<float>(0.65 * left + 0.35 * right), static_cast<float>(y),
             vb::Format(value, "0.00E+00") + " " + units, 8, text, kStartsAtPoint);
  }
  // Counted only after drawing, so a legend left out for want of a picture takes no place.
  ++st.view.LegendCount;
  RefreshOutputTarget(st);
}

void PlotHeadErrors(ModelState& st) {
  const PostTable t{"errors.csv", 4, "Head Errors (SS)", 0, 0xFF0000, 0x7D0000};
  Post(st, t, t.title);
}

void PlotTransientHeadErrors(ModelState& st) {
  const PostTable t{"errors.csv", 6, "", 0, 0xFF00FF, 0xFF00FF};
  const SolutionOptions& s = st.model.Solution;
  // The list is tested before back() because taking the last element of an empty vector is
  // undefined.
  const std::string time = s.Transient && !s.OutputTimes.empty() ? modCreateInput::NumToText(s.OutputTimes.back()) : "0";
  Post(st, t, "Transient Head Err. (t=" + time + ")");
}

void PlotCumulativeExtraction(ModelState& st) {
  const PostTable t{"extract.csv", 3, "Cum. Extraction", 4, 0xFF, 0xFF00};
  Post(st, t, t.title);
}

void PlotExtraction(ModelState& st) {
  const PostTable t{"extract.csv", 2, "Extraction", 3, 0xFF00, 0xFFFF00};
  Post(st, t, t.title);
}

void PlotTransectAnalysis(ModelState& st) {
  const platform::Picture* picture = st.graphics.targets[1];
  // An eighth of the picture's height in world units is the length unit of the profile; without a
  // picture it is 0 and the offsets vanish.
  const double s = (picture != nullptr ? picture->Scale().height : 0.0) / 8.0;
  const std::filesystem::path path = InModelFolder(st, "TransectAnalysis.csv");
  if (!modFileManagement::FileExists(path)) {
    MsgBox(st, "Transect analysis file does not exist");
    return;
  }
  std::ifstream in(modFileManagement::ResolveFileName(path), std::ios::binary);
  tovel::SkipByteOrderMark(in);
  constexpr double kPi = 3.14159265359;
  const Colour colour = SelectionWindowColor(st);
  std::string line;
  std::vector<std::string> f;
  double a = 0.0, q = 0.0, lastX = 0.0, lastY = 0.0;
  // With n at -1, point rows ahead of the first transect header are ignored.
  int n = -1, counter = 0;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const int fields = modFileManagement::TokenizeLine(line, ',', f);
    const auto num = [&](int i) { return modCreateInput::TextToNum(f[static_cast<std::size_t>(i)]); };
    if (fields == 8 || fields == 9) {
      const double x1 = num(2), y1 = num(3), x2 = num(4), y2 = num(5);
      if (x1 == x2) {
        // The offset direction (sin a, cos a) is square to the transect, on its left going from
        // the first end to the second when s is positive. From (0,0) to (10,0), a is a full turn
        // and the offset points along +y. A vertical transect is handled apart because its slope
        // would divide by zero.
        a = y1 <= y2 ? -kPi / 2.0 : kPi / 2.0;
      } else {
        a = kPi - std::atan((y1 - y2) / (x1 - x2));
        if (x1 < x2) a += kPi;
      }
      n = static_cast<int>(vb::RoundHalfEven(num(6)));
      // Dividing by 1.12 makes a value equal to the header's figure reach 1.12 eighths, or 14
      // percent, of the picture height.
      q = std::abs(vb::Val(f[7])) / 1.12;
      counter = 0;
    } else if (fields == 6 && counter <= n) {
      const double x = num(1), y = num(2), v = num(4);
      if (q > 0.0) {
        const double ox = x + v / q * s * std::sin(a);
        const double oy = y + v / q * s * std::cos(a);
        DrawLine(st, x, y, ox, oy, colour);
        // Joins the tips of neighbouring offsets into the profile; the first point has no
        // predecessor.
        if (counter > 0) DrawLine(st, lastX, lastY, ox, oy, colour);
        lastX = ox;
        lastY = oy;
      }
      ++counter;
    }
  }
}

}  // namespace korvane::modGraphicsOutput
