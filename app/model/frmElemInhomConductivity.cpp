/*
 * Answers point queries for conductivity and porosity by testing the enabled area elements for
 * containment and keeping the value of the smallest one, with the aquifer's value as the fallback.
 * A smoothly varying element takes its conductivity from a grid in the model folder, or from the
 * mean of its control points where the grid gives none. That grid sits in one process-wide cache
 * behind a mutex, so a query may read a file. The range query scans stored values without a point
 * test.
 */
#include "model/frmElemInhomConductivity.h"

#include <cstddef>
#include <mutex>
#include <system_error>

#include "formats/surfergrid.h"
#include "geometry/modGeometryCircle.h"
#include "geometry/modGeometryEllipse.h"
#include "geometry/modGeometryPolygon.h"
#include "geometry/modGeometryPolygonTests.h"
#include "model/modGridOutputValue.h"

namespace korvane {

namespace {

// Keeps the value of the strictly smallest area offered.
struct Innermost {
  // A start this large lets the first containing element win; the negative value tells the callers
  // that none was offered.
  double area = 1e99;
  double value = -1.0;
  bool found = false;
  void Offer(double a, double v) {
    if (!(a < area)) return;
    area = a;
    value = v;
    found = true;
  }
};

// The level must lie within the array; a negative one would turn into a huge index in the cast.
double Level(const LayerValues& values, int level) {
  return values[static_cast<std::size_t>(level)];
}

// The conductivity grid of the model folder, read once for each state of its file.
class ConductivityGridCache {
 public:
  // The grid, or null when the file is absent or no grid.
  const GridRecord* Get(const std::filesystem::path& file) {
    // The returned pointer refers to the cached record, so the caller must hold Lock() from this
    // call until it has finished with the grid.
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    if (ec) return Forget();
    const auto time = std::filesystem::last_write_time(file, ec);
    if (ec) return Forget();
    // A failed read is remembered as well: checked_ is set and Loaded stays false, so a file that
    // is no grid gives null without another read until its path, size or time changes.
    if (!(checked_ && file == file_ && size == size_ && time == time_)) {
      checked_ = true;
      file_ = file;
      size_ = size;
      time_ = time;
      grid_ = GridRecord{};
      ++reads_;
      grid_.Loaded = tovel::surfer::ReadGrid(file, grid_.grid) == tovel::surfer::GridRead::Read;
    }
    return grid_.Loaded ? &grid_ : nullptr;
  }
  std::int64_t Reads() const { return reads_; }
  std::mutex& Lock() { return lock_; }

 private:
  // Clearing checked_ makes a file that comes back with the same size and time be read again.
  const GridRecord* Forget() {
    checked_ = false;
    grid_ = GridRecord{};
    return nullptr;
  }
  std::mutex lock_;
  bool checked_ = false;
  std::filesystem::path file_;
  std::uintmax_t size_ = 0;
  std::filesystem::file_time_type time_{};
  GridRecord grid_;
  std::int64_t reads_ = 0;
};

ConductivityGridCache& GridCache() {
  static ConductivityGridCache cache;
  return cache;
}

// The conductivity of smoothly varying inhomogeneity i at (x, y): the grid's value inside it,
// where the grid has one there, else the mean of its control points.
double SmoothConductivity(const ModelState& st, int index, double x, double y) {
  const double mean = frmElemSmoothInhom::GetConductivity(st, index, x, y);
  if (st.workspace.ModelDirectory.empty()) return mean;
  ConductivityGridCache& cache = GridCache();
  // Held until the return, since the grid is used after Get and another thread's Get could replace
  // it.
  const std::lock_guard<std::mutex> hold(cache.Lock());
  const GridRecord* grid = cache.Get(st.workspace.ModelDirectory / frmElemSmoothInhom::kConductivityGridFile);
  if (grid == nullptr) return mean;
  const double v = modGridOutput::GetGridValue(*grid, static_cast<float>(x), static_cast<float>(y),
                                               modGridOutput::kBilinear, true);
  return v >= kGridBlankThreshold ? mean : v;
}

}  // namespace

double frmElemSmoothInhom::GetConductivity(const ModelState& st, int index, double, double) {
  const SmoothInhomRecord& r = st.model.SmoothInhoms[index];
  const std::size_t count = static_cast<std::size_t>(r.ControlPointCount > 0 ? r.ControlPointCount : 0);
  // With a count of 5 but only the values 2, 4 and 6 stored, held is 3 and the mean 4; a negative
  // count becomes 0 and gives the aquifer's value.
  const std::size_t held = count < r.ControlValues.size() ? count : r.ControlValues.size();
  if (held == 0) return st.model.Aquifer.Conductivity;
  double sum = 0.0;
  for (std::size_t k = 0; k < held; ++k) sum += r.ControlValues[k];
  return sum / static_cast<double>(held);
}

std::int64_t frmElemSmoothInhom::ConductivityGridReads() {
  ConductivityGridCache& cache = GridCache();
  const std::lock_guard<std::mutex> hold(cache.Lock());
  return cache.Reads();
}

double frmElemInhom::GetConductivity(const ModelState& st, double x, double y, int level) {
  const ModelStore& m = st.model;
  Innermost inner;
  for (const PolyInhomRecord& r : m.PolyInhoms)
    if (!r.Disabled && modGeometry::PointInPolygon(r.Polygon, x, y))
      inner.Offer(modGeometry::CalcPolygonArea(r.Polygon), r.Conductivity);
  for (const CircleElementRecord& r : m.CirInhoms)
    if (!r.Disabled && modGeometry::PointInCircle(r.Circle, x, y))
      inner.Offer(modGeometry::CalcCircleArea(r.Circle), r.Conductivity);
  for (const EllInhomRecord& r : m.EllInhoms)
    if (!r.Disabled && modGeometry::PointInEllipse(r.Ellipse, x, y))
      inner.Offer(modGeometry::CalcEllipseArea(r.Ellipse), r.Conductivity);
  for (int i = 0; i < m.SmoothInhoms.Count(); ++i) {
    const SmoothInhomRecord& r = m.SmoothInhoms[i];
    if (r.Disabled || !modGeometry::PointInPolygon(r.Polygon, x, y)) continue;
    const double area = modGeometry::CalcPolygonArea(r.Polygon);
    // Comparing the area first spares an element that cannot win the lock, the file checks and the
    // interpolation.
    if (area < inner.area) inner.Offer(area, SmoothConductivity(st, i, x, y));
  }
  for (const MLInhomRecord& r : m.MLInhoms)
    if (!r.Disabled && modGeometry::PointInPolygon(r.Polygon, x, y))
      inner.Offer(modGeometry::CalcPolygonArea(r.Polygon), Level(r.LayerConductivity, level));
  for (const MLCirInhomRecord& r : m.MLCirInhoms)
    if (!r.Disabled && modGeometry::PointInCircle(r.Circle, x, y))
      inner.Offer(modGeometry::CalcCircleArea(r.Circle), Level(r.LayerConductivity, level));
  // A negative value in the smallest element leads straight to the aquifer's, not to the next
  // larger element: -5 at area 100 inside 12 at area 1000 does not give 12.
  if (inner.value >= 0.0) return inner.value;
  return m.Aquifer.LayerCount == 1 ? m.Aquifer.Conductivity : Level(m.Aquifer.LayerConductivity, level);
}

// Circular, elliptical and smoothly varying elements take no part here, so a point can get its
// conductivity from a circle and its porosity from a larger polygon around it.
double frmElemInhom::GetPorosity(const ModelState& st, double x, double y, int level) {
  const ModelStore& m = st.model;
  Innermost inner;
  for (const PolyInhomRecord& r : m.PolyInhoms)
    if (!r.Disabled && modGeometry::PointInPolygon(r.Polygon, x, y))
      inner.Offer(modGeometry::CalcPolygonArea(r.Polygon), r.Porosity);
  for (const MLInhomRecord& r : m.MLInhoms)
    if (!r.Disabled && modGeometry::PointInPolygon(r.Polygon, x, y))
      inner.Offer(modGeometry::CalcPolygonArea(r.Polygon), Level(r.LayerPorosity, level));
  for (const MLCirInhomRecord& r : m.MLCirInhoms)
    if (!r.Disabled && modGeometry::PointInCircle(r.Circle, x, y))
      inner.Offer(modGeometry::CalcCircleArea(r.Circle), Level(r.LayerPorosity, level));
  if (inner.value >= 0.0) return inner.value;
  return m.Aquifer.LayerCount == 1 ? m.Aquifer.Porosity : Level(m.Aquifer.LayerPorosity, level);
}

void frmElemInhom::GetMaxAndMinCond(const ModelState& st, double& maximum, double& minimum) {
  const ModelStore& m = st.model;
  const int n = m.Aquifer.LayerCount;
  maximum = minimum = m.Aquifer.Conductivity;
  // From a start of 10, the values 25, 0 and 3 give a maximum of 25 and a minimum of 3; the 0 is
  // passed over.
  const auto offer = [&](double v) {
    if (v > maximum) maximum = v;
    if (v < minimum && v > 0.0) minimum = v;
  };
  // Values stored for levels beyond the aquifer's layer count do not widen the range.
  const auto offerLevels = [&](const LayerValues& values) {
    for (int k = 0; k < n && k < static_cast<int>(values.size()); ++k) offer(Level(values, k));
  };
  if (n > 1) offerLevels(m.Aquifer.LayerConductivity);
  for (const PolyInhomRecord& r : m.PolyInhoms)
    if (!r.Disabled) offer(r.Conductivity);
  for (const CircleElementRecord& r : m.CirInhoms)
    if (!r.Disabled) offer(r.Conductivity);
  for (const EllInhomRecord& r : m.EllInhoms)
    if (!r.Disabled) offer(r.Conductivity);
  for (const SmoothInhomRecord& r : m.SmoothInhoms) {
    if (r.Disabled) continue;
    for (int k = 0; k < r.ControlPointCount && k < static_cast<int>(r.ControlValues.size()); ++k)
      offer(r.ControlValues[static_cast<std::size_t>(k)]);
  }
  for (const MLInhomRecord& r : m.MLInhoms)
    if (!r.Disabled) offerLevels(r.LayerConductivity);
  for (const MLCirInhomRecord& r : m.MLCirInhoms)
    if (!r.Disabled) offerLevels(r.LayerConductivity);
}

}  // namespace korvane
