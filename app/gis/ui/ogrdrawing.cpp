#include "gis/ui/ogrdrawing.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include "geometry/modGeometryExtents.h"
#include "gis/dxfstructure.h"
#include "gis/ui/gdalsupport.h"
#include "gis/ui/surferdocument.h"

namespace korvane::standin {

namespace {

// A vertex that is not a finite number (a DXF may carry nan or inf): a basemap cannot hold it.
struct NonFiniteVertex {};

// Reads one geometry into the drawing; collections are taken apart member by member.
// NonFiniteVertex when a vertex is not a finite number.
class GeometryReader {
 public:
  explicit GeometryReader(Drawing& drawing) : d_(drawing) {}

  void Read(const OGRGeometry& geometry) {
    if (geometry.IsEmpty()) {
      ++d_.leftOut.withoutGeometry;
      return;
    }
    if (geometry.Is3D() && HasElevation(geometry)) ++d_.leftOut.elevations;
    if (geometry.hasCurveGeometry()) {
      ++d_.leftOut.curves;
      const std::unique_ptr<OGRGeometry> linear(geometry.getLinearGeometry());
      if (linear) Part(*linear);
      return;
    }
    Part(geometry);
  }

 private:
  void Part(const OGRGeometry& geometry) {
    switch (wkbFlatten(geometry.getGeometryType())) {
      case wkbPoint: {
        const auto& p = *geometry.toPoint();
        Finite(p.getX(), p.getY());
        d_.geometry.Points.push_back({p.getX(), p.getY()});
        d_.geometry.PointCount++;
        modGeometry::ExtendExtentsByPoint(d_.geometry.Extents, p.getX(), p.getY());
        return;
      }
      case wkbLineString:
      case wkbLinearRing: {
        PolylineRecord line;
        Vertices(*geometry.toSimpleCurve(), line);
        if (line.nNodes < 1) return;
        d_.geometry.Polylines.push_back(std::move(line));
        d_.geometry.PolylineCount++;
        return;
      }
      case wkbPolygon:
      case wkbTriangle: {
        const auto& polygon = *geometry.toPolygon();
        bool outer = true;
        for (const OGRLinearRing* ring : polygon) {
          PolygonRecord record;
          Vertices(*ring, record);
          if (!outer) ++d_.leftOut.holes;
          outer = false;
          if (record.nNodes < 1) continue;
          d_.geometry.Polygons.push_back(std::move(record));
          d_.geometry.PolygonCount++;
        }
        return;
      }
      case wkbMultiPoint:
      case wkbMultiLineString:
      case wkbMultiPolygon:
      case wkbGeometryCollection:
        for (const OGRGeometry* member : *geometry.toGeometryCollection()) Part(*member);
        return;
      default:
        ++d_.leftOut.surfaces;
        return;
    }
  }

  template <class Record>
  void Vertices(const OGRSimpleCurve& curve, Record& record) {
    const int n = curve.getNumPoints();
    record.x.reserve(static_cast<std::size_t>(n));
    record.y.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
      Finite(curve.getX(i), curve.getY(i));
      record.x.push_back(curve.getX(i));
      record.y.push_back(curve.getY(i));
      modGeometry::ExtendExtentsByPoint(d_.geometry.Extents, curve.getX(i), curve.getY(i));
    }
    record.nNodes = n;
  }

  static void Finite(double x, double y) {
    if (!std::isfinite(x) || !std::isfinite(y)) throw NonFiniteVertex{};
  }

  // Whether any vertex stands off the plane z = 0 (a flat drawing written in 3D loses nothing).
  static bool HasElevation(const OGRGeometry& geometry) {
    OGREnvelope3D box;
    geometry.getEnvelope(&box);
    return box.MinZ != 0.0 || box.MaxZ != 0.0;
  }

  Drawing& d_;
};

// A feature that stands for a text: the DXF reader gives texts as points with a label style.
bool IsText(OGRFeature& feature) {
  const char* style = feature.GetStyleString();
  return style != nullptr && std::string(style).find("LABEL(") != std::string::npos;
}

void AppendNumber(std::string& text, double value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  text.append(buffer, result.ptr);
}

// The entries of a list that its count names and the list really holds (the program's lists
// keep a spare entry after them).
template <class Record>
std::span<const Record> Held(const std::vector<Record>& list, std::int32_t count) {
  return std::span<const Record>(list.data(), std::min(list.size(), static_cast<std::size_t>(std::max(count, 0))));
}

// A coordinate line: x, a comma and y.
void AppendPair(std::string& text, double x, double y) {
  AppendNumber(text, x);
  text += ',';
  AppendNumber(text, y);
  text += "\r\n";
}

template <class Record>
void AppendVertices(std::string& text, const Record& record) {
  for (int i = 0; i < HeldNodes(record); ++i)
    AppendPair(text, record.x[static_cast<std::size_t>(i)], record.y[static_cast<std::size_t>(i)]);
}

}  // namespace

Drawing ReadDrawing(const std::filesystem::path& file) {
  const GdalErrorCapture errors;
  // A file that GDAL's DXF reader would take (by its name or its first lines) is checked
  // first, since that reader can loop for ever on a damaged one, and is then given to that
  // reader alone.
  // That reader takes a byte-order mark for part of the first group code: it reads what follows
  // the mark.
  const char* const dxfOnly[] = {"DXF", nullptr};
  std::string opened = file.string();
  const bool dxf = GDALIdentifyDriverEx(opened.c_str(), GDAL_OF_VECTOR, dxfOnly, nullptr) != nullptr;
  if (dxf) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw FileError(file, "it cannot be opened");
    if (const std::string fault = dxfstructure::StructureFault(in); !fault.empty()) throw FileError(file, fault);
    in.clear();
    in.seekg(0);
    std::string start(dxfstructure::kByteOrderMark.size(), '\0');
    in.read(start.data(), static_cast<std::streamsize>(start.size()));
    if (in && start == dxfstructure::kByteOrderMark)
      opened = "/vsisubfile/" + std::to_string(start.size()) + "_0," + opened;
  }
  const std::unique_ptr<GDALDataset> dataset(
      GDALDataset::Open(opened.c_str(), GDAL_OF_VECTOR | GDAL_OF_READONLY, dxf ? dxfOnly : nullptr));
  if (!dataset) throw FileError(file, "it is no drawing that can be read", errors.Last());
  Drawing drawing;
  modGeometry::ResetExtents(drawing.geometry.Extents);
  GeometryReader reader(drawing);
  for (OGRLayer* layer : dataset->GetLayers()) {
    layer->ResetReading();
    while (const std::unique_ptr<OGRFeature> feature{layer->GetNextFeature()}) {
      const OGRGeometry* geometry = feature->GetGeometryRef();
      if (IsText(*feature)) {
        ++drawing.leftOut.texts;
      } else if (geometry == nullptr) {
        ++drawing.leftOut.withoutGeometry;
      } else {
        try {
          reader.Read(*geometry);
        } catch (const NonFiniteVertex&) {
          throw FileError(file, "feature " + std::to_string(feature->GetFID()) + " of layer " + layer->GetName() +
                                    " has a vertex that is not a finite number");
        }
      }
    }
  }
  drawing.geometry.Loaded = true;
  return drawing;
}

void AppendGeometry(MapDataRecord& into, const MapDataRecord& from) {
  const auto append = [](auto& list, std::int32_t& count, const auto& source, std::int32_t sourceCount) {
    list.resize(static_cast<std::size_t>(std::max(count, 0)));  // over a spare entry, if any
    for (const auto& entry : Held(source, sourceCount)) list.push_back(entry);
    count = static_cast<std::int32_t>(list.size());
  };
  append(into.Polylines, into.PolylineCount, from.Polylines, from.PolylineCount);
  append(into.Polygons, into.PolygonCount, from.Polygons, from.PolygonCount);
  append(into.Points, into.PointCount, from.Points, from.PointCount);
  append(into.Ellipses, into.EllipseCount, from.Ellipses, from.EllipseCount);
  if (!modGeometry::IsEmptyExtents(from.Extents)) modGeometry::MergeExtents(into.Extents, from.Extents);
}

std::string BnaText(const MapDataRecord& geometry) {
  std::string text;
  int record = 0;
  for (const PolylineRecord& line : Held(geometry.Polylines, geometry.PolylineCount)) {
    text += "\"poly\" ,\"" + std::to_string(++record) + "\" ,-" + std::to_string(HeldNodes(line)) + "\r\n";
    AppendVertices(text, line);
  }
  for (const PolygonRecord& ring : Held(geometry.Polygons, geometry.PolygonCount)) {
    // A code below 3 would make the record a point or an ellipse: a ring too short for a
    // polygon goes as a line.
    const int n = HeldNodes(ring);
    text += "\"poly\" ,\"" + std::to_string(++record) + "\" ," + (n >= 3 ? "" : "-") + std::to_string(n) + "\r\n";
    AppendVertices(text, ring);
  }
  for (const PointRecord& point : Held(geometry.Points, geometry.PointCount)) {
    text += "\"point\" ,\"" + std::to_string(++record) + "\", 1\r\n";
    AppendPair(text, point.x, point.y);
  }
  for (const EllipseRecord& ellipse : Held(geometry.Ellipses, geometry.EllipseCount)) {
    text += "\"ellipse\" ,\"" + std::to_string(++record) + "\", 2\r\n";
    AppendPair(text, ellipse.xc, ellipse.yc);
    AppendPair(text, ellipse.a, ellipse.b);
  }
  return text;
}

}  // namespace korvane::standin
