/*
 * Turns files into the layers of a plot and sets their contour levels. A layer starts in NewLayer,
 * takes its data from a reader, and ends with extents that cover that data; input that cannot be
 * used is thrown as an AutomationError, so no half-built layer is returned. PlotExtents later
 * merges the extents into the rectangle the page is scaled to. Levels come from SetLevels by two
 * routes: ContourLayer derives them from the grid's value range, and GenerateLevels replaces them
 * from a caller's range.
 */
#include "gis/ui/surferlayers.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "common/modFileManagement.h"
#include "common/modGraphicsOutputColours.h"
#include "drawing/modContour.h"
#include "drawing/modGraphicsOutputBasemap.h"
#include "drawing/modGridOutput.h"
#include "geometry/modGeometryExtents.h"
#include "gis/ui/ogrdrawing.h"
#include "model/modelstate.h"

namespace korvane::standin {

namespace fs = std::filesystem;

// Builds the error but does not throw it; the caller does. The detail goes in brackets after the
// reason and is dropped when empty.
platform::AutomationError FileError(const fs::path& file, const std::string& reason, const std::string& detail) {
  std::string text = file.string() + ": " + reason;
  if (!detail.empty()) text += " (" + detail + ")";
  return platform::AutomationError(kFileError, text);
}

// Layers without extents are passed over, so the result stays as reset when nothing has any;
// WorldOf in the layout page tests for that.
ExtentsRecord PlotExtents(const SurferPlot& plot) {
  ExtentsRecord extents;
  modGeometry::ResetExtents(extents);
  for (const auto& map : plot.shapes)
    for (const auto& layer : map->layers)
      if (!modGeometry::IsEmptyExtents(layer->extents)) modGeometry::MergeExtents(extents, layer->extents);
  return extents;
}

namespace {

// Goes by the name alone, in either case (MAP.BNA passes); the content is not looked at.
bool IsBna(const fs::path& file) {
  std::string extension = file.extension().string();
  // The unsigned char matters: tolower is undefined for a negative char.
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension == ".bna";
}

void MustExist(const fs::path& file) {
  if (!modFileManagement::FileExists(file)) throw FileError(file, "the file does not exist");
}

GridRecord ReadGrid(const ModelState& st, const fs::path& file) {
  MustExist(file);
  GridRecord grid;
  // With fewer than two nodes in a direction there is no cell to contour or fill.
  if (!modGridOutput::ReadSurferGrid(st, file, grid, false) || grid.NX() < 2 || grid.NY() < 2)
    throw FileError(file, "it is no Surfer grid that can be read");
  return grid;
}

// The order is north, east, west, south.
ExtentsRecord GridExtents(const GridRecord& grid) { return {grid.YMax(), grid.XMax(), grid.XMin(), grid.YMin()}; }

std::shared_ptr<SurferLayer> NewLayer(SurferLayer::Kind kind) {
  auto layer = std::make_shared<SurferLayer>();
  layer->kind = kind;
  // PostLayer grows these extents point by point, so they must start out empty.
  modGeometry::ResetExtents(layer->extents);
  return layer;
}

// The levels at the interval from the first, in black with the default ramp's fills.
void SetLevels(SurferLayer& layer, double first, double interval, int count) {
  layer.levels.clear();
  const ColorRampTable ramp = DefaultRamp();
  for (int k = 0; k < count; ++k) {
    ContourLevel level;
    // Multiplying from first keeps rounding errors from adding up; the ascending order is what the
    // fill's binary search relies on.
    level.value = first + k * interval;
    // Five levels take the ramp at 0, 0.25, 0.5, 0.75 and 1; a single level takes 0, which avoids
    // dividing by zero.
    level.fill = modGraphicsOutput::ColorRamp(count > 1 ? static_cast<double>(k) / (count - 1) : 0.0, ramp);
    layer.levels.push_back(level);
  }
}

}  // namespace

std::shared_ptr<SurferLayer> BaseLayer(const ModelState& st, const fs::path& file) {
  MustExist(file);
  auto layer = NewLayer(SurferLayer::Kind::Base);
  if (IsBna(file)) {
    modGraphicsOutput::ReadBNAFile(st, file, layer->drawing, file.filename().string());
    if (!layer->drawing.Loaded) throw FileError(file, "it holds no basemap records");
  } else {
    layer->drawing = ReadDrawing(file).geometry;
  }
  const MapDataRecord& d = layer->drawing;
  // A drawing of nothing but texts opens without error and is refused here.
  if (d.PolylineCount + d.PolygonCount + d.PointCount + d.EllipseCount == 0)
    throw FileError(file, "it holds no lines, polygons or points");
  layer->extents = d.Extents;
  return layer;
}

std::shared_ptr<SurferLayer> ContourLayer(const ModelState& st, const fs::path& file) {
  auto layer = NewLayer(SurferLayer::Kind::Contour);
  layer->grid = ReadGrid(st, file);
  layer->extents = GridExtents(layer->grid);
  // Surfer's own levels: the round interval of the value range.
  const double zMin = layer->grid.ZMin(), zMax = layer->grid.ZMax();
  double interval = 0.0, first = zMin;
  modContour::NaturalContours(st, zMin, zMax, interval, first);
  // The 1e-9 saves a last level that rounding would lose: from 0 to 0.3 by 0.1 the quotient is
  // just under 3, yet four levels result. Without a positive interval there is one level, at
  // first.
  const int count = interval > 0.0 ? static_cast<int>(std::floor((zMax - first) / interval + 1e-9)) + 1 : 1;
  SetLevels(*layer, first, interval, std::max(count, 1));
  return layer;
}

std::shared_ptr<SurferLayer> VectorLayer(const ModelState& st, const fs::path& xGrid, const fs::path& yGrid) {
  auto layer = NewLayer(SurferLayer::Kind::Vector);
  layer->grid = ReadGrid(st, xGrid);
  layer->secondGrid = ReadGrid(st, yGrid);
  const tovel::NodeGrid& a = layer->grid.grid;
  const tovel::NodeGrid& b = layer->secondGrid.grid;
  // The bounds are compared exactly, so the first grid's extents serve for both.
  if (a.columns != b.columns || a.rows != b.rows || a.xmin != b.xmin || a.xmax != b.xmax || a.ymin != b.ymin ||
      a.ymax != b.ymax)
    throw FileError(yGrid, "its nodes are not those of " + xGrid.string());
  layer->extents = GridExtents(layer->grid);
  return layer;
}

std::shared_ptr<SurferLayer> PostLayer(const ModelState& st, const fs::path& table, int zColumn) {
  MustExist(table);
  if (zColumn < 3) throw platform::AutomationError(kInvalidArgument, "The column of the classed values must follow x and y");
  auto layer = NewLayer(SurferLayer::Kind::Post);
  modGraphicsOutput::XYZSeriesRecord& posts = layer->posts;
  // The column counts from 0 here: column 3 is passed as 2.
  if (!modGraphicsOutput::ReadXYZFile(st, table, "", posts, 0, zColumn - 1))
    throw FileError(table, "it is no table of x, y and column " + std::to_string(zColumn));
  posts.positiveColour = kRed;
  posts.negativeColour = RGB(0, 0, 255);
  for (int i = 0; i < posts.count; ++i)
    modGeometry::ExtendExtentsByPoint(layer->extents, posts.x[static_cast<std::size_t>(i)],
                                      posts.y[static_cast<std::size_t>(i)]);
  return layer;
}

void GenerateLevels(SurferLayer& layer, double minimum, double maximum, double interval) {
  // Written as negated comparisons so that NaN is refused too.
  if (!(interval > 0.0) || !(maximum >= minimum) || !std::isfinite(maximum - minimum))
    throw platform::AutomationError(kInvalidArgument, "Invalid procedure call or argument");
  // Kept as a double until the limit is checked, since converting a value too large for int is
  // undefined. From 0 to 10000 by 1 makes 10001 levels and is refused, leaving the layer's old
  // levels in place.
  const double count = std::floor((maximum - minimum) / interval + 1e-9) + 1.0;
  if (count > kMostLevels) throw platform::AutomationError(kInvalidArgument, "Too many contour levels");
  SetLevels(layer, minimum, interval, static_cast<int>(count));
}

}  // namespace korvane::standin
