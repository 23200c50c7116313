#include "gis/ui/gdalgrid.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include <cpl_string.h>
#include <cpl_vsi.h>
#include <gdal_priv.h>

#include "gis/ui/gdalsupport.h"
#include "gis/ui/surferdocument.h"
#include "model/gridrecord.h"

namespace korvane::standin {

namespace {

// The bytes of every file of the dataset (a raster may keep its values beside its header).
std::uintmax_t DatasetBytes(GDALDataset& dataset, const std::filesystem::path& file) {
  std::uintmax_t bytes = 0;
  char** files = dataset.GetFileList();
  for (char** name = files; name != nullptr && *name != nullptr; ++name) {
    VSIStatBufL stat;
    if (VSIStatL(*name, &stat) == 0 && stat.st_size > 0) bytes += static_cast<std::uintmax_t>(stat.st_size);
  }
  CSLDestroy(files);
  if (bytes == 0) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (!ec) bytes = size;
  }
  return bytes;
}

// How many nodes a byte of the files can hold at most: a USGS DEM writes each elevation as
// text, and no compression that GDAL reads packs more than about a thousand values in a byte.
std::uintmax_t MostNodesPerByte(GDALDataset& dataset) {
  const GDALDriver* driver = dataset.GetDriver();
  const char* name = driver != nullptr ? driver->GetDescription() : "";
  return std::string_view(name) == "USGSDEM" ? 1 : 1024;
}

}  // namespace

tovel::NodeGrid ReadElevationModel(const std::filesystem::path& file) {
  const GdalErrorCapture errors;
  const std::unique_ptr<GDALDataset> dataset(GDALDataset::Open(file.string().c_str(), GDAL_OF_RASTER | GDAL_OF_READONLY));
  if (!dataset || dataset->GetRasterCount() < 1)
    throw FileError(file, "it is no elevation model that can be read", errors.Last());
  const int columns = dataset->GetRasterXSize(), rows = dataset->GetRasterYSize();
  if (columns < 2 || rows < 2) throw FileError(file, "a grid needs at least two nodes in each direction");
  double t[6] = {0.0, 1.0, 0.0, 0.0, 0.0, 1.0};
  dataset->GetGeoTransform(t);  // without georeferencing the nodes stand at the pixel numbers
  if (t[2] != 0.0 || t[4] != 0.0) throw FileError(file, "the raster is rotated, which a Surfer grid cannot hold");
  // The nodes are held twice while they are read: a header that claims more than its files can
  // hold is refused before anything is set aside for them.
  const std::uintmax_t nodes = static_cast<std::uintmax_t>(columns) * static_cast<std::uintmax_t>(rows);
  if (nodes / MostNodesPerByte(*dataset) > DatasetBytes(*dataset, file))
    throw FileError(file, "its header gives " + std::to_string(columns) + " by " + std::to_string(rows) +
                              " nodes, more than the file can hold");

  GDALRasterBand* band = dataset->GetRasterBand(1);
  std::vector<double> pixels(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows));
  if (band->RasterIO(GF_Read, 0, 0, columns, rows, pixels.data(), columns, rows, GDT_Float64, 0, 0) != CE_None)
    throw FileError(file, "its values cannot be read", errors.Last());
  int hasNoData = 0, hasScale = 0, hasOffset = 0;
  const double noData = band->GetNoDataValue(&hasNoData);
  const double scale = band->GetScale(&hasScale);
  const double offset = band->GetOffset(&hasOffset);

  tovel::NodeGrid grid;
  grid.columns = columns;
  grid.rows = rows;
  // Node i of a line at the centre of pixel i; the grid runs west to east and south to north.
  const double x0 = t[0] + 0.5 * t[1], xLast = x0 + (columns - 1) * t[1];
  const double y0 = t[3] + 0.5 * t[5], yLast = y0 + (rows - 1) * t[5];
  grid.xmin = std::min(x0, xLast);
  grid.xmax = std::max(x0, xLast);
  grid.ymin = std::min(y0, yLast);
  grid.ymax = std::max(y0, yLast);
  grid.values.resize(grid.nodes());
  grid.zmin = kGridBlank;
  grid.zmax = -kGridBlank;
  for (int line = 0; line < rows; ++line) {
    const int j = t[5] < 0.0 ? rows - 1 - line : line;
    for (int pixel = 0; pixel < columns; ++pixel) {
      const int i = t[1] < 0.0 ? columns - 1 - pixel : pixel;
      const double raw = pixels[static_cast<std::size_t>(line) * static_cast<std::size_t>(columns) +
                                static_cast<std::size_t>(pixel)];
      double& z = grid.z(i, j);
      if ((hasNoData && raw == noData) || !std::isfinite(raw)) {
        z = kGridBlank;
        continue;
      }
      z = raw * (hasScale ? scale : 1.0) + (hasOffset ? offset : 0.0);
      grid.zmin = std::min(grid.zmin, z);
      grid.zmax = std::max(grid.zmax, z);
    }
  }
  if (grid.zmin > grid.zmax) grid.zmin = grid.zmax = 0.0;  // every node blank
  return grid;
}

}  // namespace korvane::standin
